#pragma once
// One cloud task before it is created: name, kind, language direction, files, an optional
// encryption password and a deadline. Only checks its input; talks to no server.

#include <QDateTime>
#include "Frames/cloud/taskform.h"

#include <QDialog>
#include <QMetaType>
#include <QString>

#include <functional>

class DragDropProxy;
class QComboBox;
class QDateTimeEdit;
class QDropEvent;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class TaskEditDialog : public QDialog {
    Q_OBJECT
public:
    struct TaskData {
        QString taskName;
        int taskType = 0; // 1 document, 2 video and audio, 3 attachment; 0 none
        int languages = -1; // (source << 16) | target; target == source: no translation
        QString videoFile;
        QString subtitleFile;
        QString docFile;
        QString password; // empty: not encrypted
        int duration = 0; // ms
        QString deadline; // "yyyy-MM-dd HH:mm"
    };

    static constexpr const char* DeadlineFormat = "yyyy-MM-dd HH:mm";

    explicit TaskEditDialog(QWidget* parent = nullptr);

    void setTaskData(const TaskData& data);
    TaskData taskData() const;

    // The clock the deadline editors start from and never go below; tests pin it.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);
    static QDateTime now();

    // Shared with the batch dialog, whose language, password and deadline rows behave the same.
    static int packLanguages(int source, int target);
    static void fillLanguageBoxes(QComboBox* from, QComboBox* to);
    // Shows every target again, then hides the chosen source there and selects "No translation".
    static void followSource(QComboBox* from, QComboBox* to);
    static bool languagesChosen(QComboBox* from, QComboBox* to);
    static void markLanguageBoxes(QComboBox* from, QComboBox* to);
    static void setupDeadline(QDateTimeEdit* edit);
    static QString errorMark();
    static QString redNotice(const QString& text);
    static QString starred(const QString& text);

public slots:
    void on_taskTypeCombo_currentIndexChanged(int index);
    void on_browseVideoFileButton_clicked();
    void on_browseSubtitleFileButton_clicked();
    void on_browseDocFileButton_clicked();
    void on_okButton_clicked();
    void on_closeButton_clicked();
    void on_fromLanguageCombo_currentIndexChanged(int index);
    void onPwdRaidoBtnClicked();

private:
    void buildForm();
    void setPasswordVisible(bool visible);
    void clearMarks();
    void browseInto(QLineEdit* edit, const char* filterKey);
    void takeNameFrom(const QString& path);
    void onDrop(QDropEvent* event);
    void setVideoRowsVisible(bool visible);

    QLineEdit* m_taskNameEdit = nullptr;
    QComboBox* m_taskTypeCombo = nullptr;
    QLabel* m_nameNotify = nullptr;
    QComboBox* m_fromCombo = nullptr;
    QComboBox* m_toCombo = nullptr;
    QLabel* m_languageNotify = nullptr;
    QLabel* m_videoLabel = nullptr;
    QLineEdit* m_videoEdit = nullptr;
    QPushButton* m_videoBrowse = nullptr;
    QLabel* m_subtitleLabel = nullptr;
    QLineEdit* m_subtitleEdit = nullptr;
    QPushButton* m_subtitleBrowse = nullptr;
    QLabel* m_docLabel = nullptr;
    QLineEdit* m_docEdit = nullptr;
    QPushButton* m_docBrowse = nullptr;
    TaskForm::PasswordRows m_password;
    QDateTimeEdit* m_deadlineEdit = nullptr;
    DragDropProxy* m_dropProxy = nullptr;
};

Q_DECLARE_METATYPE(TaskEditDialog::TaskData)
