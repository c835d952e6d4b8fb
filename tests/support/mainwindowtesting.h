#pragma once
// Tests of the main window: scripted answers for its message boxes and typed access to its parts.

#include "Frames/cloud/aitranslatesubtitle.h"
#include "Frames/transfer/downloadtaskpopupwidget.h"
#include "Frames/transfer/filetransferpage.h"
#include "Frames/timing/listenrecordpage.h"
#include "Frames/timing/manualtimeproofreadwidget.h"
#include "Frames/dubbing/smartdubbing.h"
#include "Frames/start/browserpage.h"
#include "Frames/start/messagepopup.h"
#include "Frames/start/settingpage.h"
#include "Frames/start/startpagewidget.h"
#include "Frames/edit/subtitleeditpage.h"
#include "Frames/transfer/uploadtaskpopupwidget.h"
#include "Frames/video/videomakingpage.h"
#include "Frames/video/videotoolpage.h"
#include "widgets/common_boxes.h"
#include "core/globalsettings.h"
#include "app/mainwindow.h"
#include "widgets/customprogressbutton.h"

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>

// The main window's web views load the service's pages as they are built, and the start page
// asks the service when a section opens: every web address and the API host point at a closed
// loopback port, so no test reaches beyond this machine.
inline void pointWebPagesAtClosedPort()
{
    const QString closed = QStringLiteral("http://127.0.0.1:9");
    GlobalSettings* settings = GlobalSettings::instance();
    for (GlobalSettings::SettingKey key :
         {GlobalSettings::MainHost, GlobalSettings::WorkHost, GlobalSettings::RequestHost})
        settings->setValue(key, closed);
    for (GlobalSettings::SettingKey key : {GlobalSettings::NavHomeUrl, GlobalSettings::LoginUrl})
        settings->setValue(key, closed + QStringLiteral("/"));
}

// Logged out, with the account flags cleared, as a fresh start leaves them.
inline void resetAccount()
{
    GlobalSettings* settings = GlobalSettings::instance();
    if (settings->hasLogin())
        settings->setLoggedOut();
    settings->setIsSignTranslate(false);
    settings->setHasTtsPermission(false);
}

// Answers boxes from a queue (button index; "No" is 0 and "Yes" 1 in a question) and records
// their texts. An empty queue answers 0.
class BoxScript {
public:
    BoxScript()
    {
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            texts << request.text;
            titles << request.title;
            return answers.isEmpty() ? 0 : answers.takeFirst();
        });
    }
    ~BoxScript() { Common::setMessageBoxHandler({}); }
    BoxScript(const BoxScript&) = delete;
    BoxScript& operator=(const BoxScript&) = delete;

    void clear()
    {
        texts.clear();
        titles.clear();
        answers.clear();
    }

    QList<int> answers;
    QStringList texts;
    QStringList titles;
};

// The window's parts, found by object name as the form and the constructor name them.
struct MainWindowParts {
    explicit MainWindowParts(MainWindow* window) : window(window) {}

    template <typename T> T* part(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    QPushButton* button(const char* name) const { return part<QPushButton>(name); }
    QStackedWidget* stack() const { return part<QStackedWidget>("mainStackedPanel"); }
    StartPageWidget* startPage() const { return part<StartPageWidget>("startPage"); }
    SubtitleEditPage* editPage() const { return part<SubtitleEditPage>("subtitleEditPage"); }
    BrowserPage* browser() const { return part<BrowserPage>("browserPage"); }
    FileTransferPage* transfers() const { return part<FileTransferPage>("fileTransferPage"); }
    // A feature page is made on its first use; asking for it here is such a use.
    template <typename T> T* featurePage(ZORVU::MainWindowTab tab) const
    {
        return qobject_cast<T*>(window->pageOfTab(tab));
    }
    VideoMakingPage* videoMaking() const
    {
        return featurePage<VideoMakingPage>(ZORVU::VideoMakingTab);
    }
    VideoToolPage* videoTools() const { return part<VideoToolPage>("videoToolPage"); }
    SettingPage* settings() const { return featurePage<SettingPage>(ZORVU::SettingsTab); }
    ListenRecordPage* dictation() const
    {
        return featurePage<ListenRecordPage>(ZORVU::ManualDictationTab);
    }
    ManualTimeProofreadWidget* manualTiming() const
    {
        return featurePage<ManualTimeProofreadWidget>(ZORVU::ManualTimeProofreadTab);
    }
    SmartDubbing* smartDubbing() const
    {
        return featurePage<SmartDubbing>(ZORVU::SmartDubbingTab);
    }
    CustomProgressButton* downloadIndicator() const
    {
        return part<CustomProgressButton>("downloadTasksButton");
    }
    CustomProgressButton* uploadIndicator() const
    {
        return part<CustomProgressButton>("uploadTasksButton");
    }
    DownloadTaskPopupWidget* downloadPopup() const
    {
        return window->findChild<DownloadTaskPopupWidget*>();
    }
    UploadTaskPopupWidget* uploadPopup() const { return window->findChild<UploadTaskPopupWidget*>(); }
    MessagePopup* messagePopup() const { return window->findChild<MessagePopup*>(); }
    QLabel* unreadMark() const { return part<QLabel>("newSystemMsgMark"); }

    // The tab button that is checked, empty when none is.
    QString checkedButton() const
    {
        for (const char* name : {"startButton", "subtitleEditButton", "onlineProcessButton",
                                 "fileTransferButton", "videoMakingButton", "videoToolButton",
                                 "settingsButton"}) {
            if (button(name)->isChecked())
                return QLatin1String(name);
        }
        return QString();
    }

    MainWindow* window;
};
