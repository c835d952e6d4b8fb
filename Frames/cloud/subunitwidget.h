#pragma once
// The tile of one sub-unit: its name, its time span in minutes and its row range. The look comes
// from the edit page's style sheet; "selected" is a dynamic property of the tile.

#include "Frames/cloud/subunitinfo.h"

#include <QWidget>

class QFrame;
class QLabel;

class SubUnitWidget : public QWidget {
    Q_OBJECT
public:
    explicit SubUnitWidget(QWidget* parent = nullptr);

    void setSubUnitInfo(const SubUnitInfo& info);
    SubUnitInfo subUnitInfo() const;
    void setSelected(bool selected);
    bool isSelected() const;
    // The label keeps its text while the count is 0 or less.
    void setRowRange(int firstRow, int rowCount);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showRowRange();

    QFrame* m_frame = nullptr;
    QLabel* m_progressLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_rowScopeLabel = nullptr;
    bool m_selected = false;
    SubUnitInfo m_info;
};
