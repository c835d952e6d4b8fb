#pragma once
// The settings shared by every task made from one folder: language direction, the folder, an
// optional password for the video and audio tasks and a deadline. The caller scans the folder.

#include <QDialog>
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

class TaskBatchEditDialog : public QDialog {
    Q_OBJECT
public:
    struct BatchSettings {
        QString folder;
        QString password;
        int languages = -1;
        QString deadline;
    };

    explicit TaskBatchEditDialog(QWidget* parent = nullptr);

    BatchSettings batchSettings();

public slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();
    void on_addDirButton_clicked();
    void on_fromLanguageCombo_currentIndexChanged(int index);
    void onPwdRaidoBtnClicked();

private:
    void buildForm();
    void setPasswordVisible(bool visible);
    void clearMarks();

    QComboBox* m_fromCombo = nullptr;
    QComboBox* m_toCombo = nullptr;
    QLabel* m_languageNotify = nullptr;
    QLineEdit* m_folderEdit = nullptr;
    QLabel* m_folderNotify = nullptr;
    QRadioButton* m_noRadio = nullptr;
    QRadioButton* m_yesRadio = nullptr;
    QLabel* m_pwdLabel = nullptr;
    QLineEdit* m_pwdEdit = nullptr;
    QLabel* m_confirmLabel = nullptr;
    QLineEdit* m_confirmEdit = nullptr;
    QLabel* m_pwdNotify = nullptr;
    QDateTimeEdit* m_deadlineEdit = nullptr;
    BatchSettings m_settings;
};
