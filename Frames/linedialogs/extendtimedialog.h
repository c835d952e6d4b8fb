#pragma once
// Asks for a duration to add to the end of the selected lines; the opener applies it.

#include <QDialog>

class SubtitleTimeEdit;

class ExtendTimeDialog : public QDialog {
    Q_OBJECT
public:
    // The start time is accepted for symmetry with the offset dialog and not used.
    explicit ExtendTimeDialog(int startTime, QWidget* parent = nullptr);

    int extendTime() const;

private slots:
    void on_OkButton_clicked();
    void on_closeButton_clicked();

private:
    SubtitleTimeEdit* m_timeEdit;
    int m_extendTime = 0;
};
