#pragma once
// Table widget that reports the source cell of every record of an internal drag and drop before
// it applies the drop, so the owner can reorder its own data.

#include <QTableWidget>

class CustomTableWidget : public QTableWidget {
    Q_OBJECT
public:
    explicit CustomTableWidget(QWidget* parent = nullptr);
    ~CustomTableWidget() override;

signals:
    void dropTriggered(int row, int col);

protected:
    void dropEvent(QDropEvent* event) override;
};
