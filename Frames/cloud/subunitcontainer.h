#pragma once
// The sub-unit list of a cloud task: one tile per part, the current one selected, and the row
// ranges that number the table rows of each part.

#include "Frames/cloud/subunitinfo.h"

#include <QList>
#include <QScrollArea>

class QHBoxLayout;
class SubUnitWidget;

class SubUnitContainer : public QScrollArea {
    Q_OBJECT
public:
    explicit SubUnitContainer(QWidget* parent = nullptr);

    void setupContent();
    void clear();
    SubUnitWidget* addSubUnit(const SubUnitInfo& info);
    int count() const;
    int currentIndex() const;
    QList<SubUnitWidget*> subUnitWidgets() const;
    // 1 when `index` is outside the list.
    int subUnitStartRow(int index) const;
    // Adds `delta` to the rows of sub-unit `index`, moves the later ones and returns its start
    // row (1 when there is no such sub-unit).
    int adjustRowCount(int index, int delta);
    void changeCurrentSubUnit(int index, bool emitSignal);
    void changeCurrentSubUnitWidget(SubUnitWidget* widget, bool emitSignal);
    void setCurrentSubUnit(int index, bool emitSignal);
    // The sub-unit whose rows hold line number `lineNumber`, or -1.
    int locateRow(int lineNumber) const;

signals:
    void subUnitWidgetSelectionChanged(int index);

private:
    QWidget* m_content = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QList<SubUnitWidget*> m_widgets;
    int m_current = -1;
};
