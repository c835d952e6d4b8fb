#pragma once
// The settings shared by every task made from one folder: language direction, the folder, an
// optional password for the video and audio tasks and a deadline. The caller scans the folder.

#include "Frames/cloud/taskform.h"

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
    TaskForm::PasswordRows m_password;
    QDateTimeEdit* m_deadlineEdit = nullptr;
    BatchSettings m_settings;
};
