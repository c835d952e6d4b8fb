#pragma once
// Asks how far to move line times, as a new start of the current line or a signed offset, and
// which lines to move. The opener applies the change.

#include <QDialog>

class QRadioButton;
class SubtitleTimeEdit;

class OffsetTimeDialog : public QDialog {
    Q_OBJECT
public:
    explicit OffsetTimeDialog(int startTime, QWidget* parent = nullptr);

    int newStartTime() const;
    int isOffsetMode() const;
    int offsetTime() const;
    int offsetTarget() const;

private slots:
    void on_newStartRadio_toggled(bool checked);
    void on_offsetStartRadio_toggled(bool checked);
    void on_OkButton_clicked();
    void on_closeButton_clicked();

private:
    void buildForm();
    void restoreChoices();
    QList<QRadioButton*> targetRadios() const;

    QRadioButton* m_newStartRadio;
    QRadioButton* m_offsetStartRadio;
    SubtitleTimeEdit* m_newTimeEdit;
    SubtitleTimeEdit* m_offsetTimeEdit;
    QRadioButton* m_offsetCurrentRadio;
    QRadioButton* m_offsetFollowingRadio;
    QRadioButton* m_offsetAllRadio;
    QRadioButton* m_offsetBetweenTagsRadio;
    int m_target = 0;
    int m_newStartTime;
    int m_offset = 0;
};
