#pragma once
// The tile of one sub-unit in the sub-unit list. Its look waits for the task pages; it carries the
// sub-unit's record and shows its name.

#include "Frames/cloud/subunitinfo.h"

#include <QFrame>

class QLabel;

class SubUnitWidget : public QFrame {
    Q_OBJECT
public:
    explicit SubUnitWidget(QWidget* parent = nullptr);

    void setSubUnitInfo(const SubUnitInfo& info);
    SubUnitInfo subUnitInfo() const;
    SubUnitInfo& info();
    void setSelected(bool selected);
    bool isSelected() const;

signals:
    void clicked(SubUnitWidget* widget);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    SubUnitInfo m_info;
    QLabel* m_name = nullptr;
    bool m_selected = false;
};
