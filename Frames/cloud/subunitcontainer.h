#pragma once
// The sub-unit strip of a cloud task: one tile per part, the current one selected, and the row
// ranges that number the table rows of each part, kept contiguous when lines come and go.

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
    SubUnitWidget* currentSubUnitWidget() const;
    // 0 when no tile is current, as for the first.
    int currentIndex() const;
    QList<SubUnitWidget*> subUnitWidgets() const;
    // 1 when `index` is outside the list.
    int subUnitStartRow(int index) const;
    // Adds `delta` to the rows of sub-unit `index`, moves the later ones and returns its start
    // row (1 when there is no such sub-unit).
    int adjustRowCount(int index, int delta);
    // Selects the tile and emits when asked, also when it is current already.
    void setCurrentSubUnitWidget(SubUnitWidget* widget, bool emitSignal);
    void setCurrentSubUnit(int index, bool emitSignal);
    // As the two above, but nothing happens when the tile is current already.
    void changeCurrentSubUnitWidget(SubUnitWidget* widget, bool emitSignal);
    void changeCurrentSubUnit(int index, bool emitSignal);
    // The sub-unit whose rows hold line number `lineNumber`, or -1.
    int locateRow(int lineNumber) const;

signals:
    void subUnitWidgetSelectionChanged(int index);

public slots:
    void onSubUnitWidgetPressed();

private:
    QWidget* m_content = nullptr;
    QHBoxLayout* m_layout = nullptr;
    SubUnitWidget* m_current = nullptr;
};
