#pragma once
// Asks how many blank lines to insert, where, with which default text and duration. The table's
// insert operation adds them.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QRadioButton;
class QSpinBox;
class SubtitleTimeEdit;

class InsertMultiLinesDialog : public QDialog {
    Q_OBJECT
public:
    explicit InsertMultiLinesDialog(QWidget* parent = nullptr);

    int lineCount() const;
    bool isDurationSet() const;
    QString durationText() const;
    bool isInsertBehind() const;
    bool isOrderFill() const;

private slots:
    void on_setDurationCheck_stateChanged(int state);
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void buildForm();

    QRadioButton* m_behindButton;
    QButtonGroup* m_positionGroup;
    QSpinBox* m_lineCountEdit;
    QCheckBox* m_setDurationCheck;
    SubtitleTimeEdit* m_durationEdit;
    QRadioButton* m_orderButton;
    QButtonGroup* m_contentGroup;
    int m_lineCount = 0;
    bool m_durationSet = false;
    QString m_durationText;
    bool m_insertBehind = true;
};
