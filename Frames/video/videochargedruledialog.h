#pragma once
// The two thresholds of the charging rule: the seconds of a started minute that cost nothing and
// those from which the whole minute is charged.

#include <QDialog>

class QLabel;
class QSpinBox;

class VideoChargedRuleDialog : public QDialog {
    Q_OBJECT
public:
    explicit VideoChargedRuleDialog(QWidget* parent = nullptr);

    // The lower value first, so an upper value below it is raised to it.
    void setValues(int ignored, int halfOne);
    int ignoredValue() const;
    int halfOneValue() const;

private slots:
    void on_ignoredSpin_valueChanged(int value);
    void on_halfOneSpin_valueChanged(int value);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void refreshLabels();

    QSpinBox* m_ignoredSpin;
    QSpinBox* m_halfOneSpin;
    QLabel* m_ignoredLabel;
    QLabel* m_halfOneLabel;
};
