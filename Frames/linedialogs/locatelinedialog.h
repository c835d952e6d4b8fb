#pragma once
// Modeless: asks for the serial number of a line to select. The edit page keeps one instance and
// shows it again where the user last left it.

#include <QDialog>
#include <QPoint>

class QCheckBox;
class QSpinBox;

class LocateLineDialog : public QDialog {
    Q_OBJECT
public:
    explicit LocateLineDialog(QWidget* parent = nullptr);

    // At the saved position while that still lies on a screen, else at the default placement.
    void showAtLastPosition();
    // The receiver of locateRow calls this once it has handled the number.
    void hideUnlessKeptOpen();
    void setVisible(bool visible) override;

signals:
    // The number as typed, as shown in the table's numbering column.
    void locateRow(int row);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_locateButton_clicked();
    void on_cancelButton_clicked();
    void on_checkboxCloseWindow_toggled(bool checked);

private:
    void savePosition();

    QSpinBox* m_spinboxSerialNumber;
    QCheckBox* m_checkboxCloseWindow;
    QPoint m_lastPosition;
    bool m_positionSaved = false;
};
