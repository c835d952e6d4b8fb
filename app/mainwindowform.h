#pragma once
// The main window's form and its pages. Each page is made with the page stack as its parent:
// a page made on its own and handed to the stack afterwards has its whole tree styled twice.
// The pages of the feature tabs wait in the stack as empty places until they are first used,
// so the window shows without building them.

#include "ui_mainwindow.h"

#include <QMap>

#include <functional>

class AITranslateSubtitle;
class BrowserPage;
class FileTransferPage;
class GrabVideoSubtitleWrapPage;
class ListenRecordPage;
class ManualTimeProofreadWidget;
class SettingPage;
class SmartDubbing;
class SpleeterGuiPage;
class StartPageWidget;
class SubtitleEditPage;
class TextToSpeechWidget;
class TimeProofreadWrapPage;
class VideoMakingPage;
class VideoToolPage;

class MainWindowForm : public Ui::MainWindowClass {
public:
    void setupUi(QDialog* window);

    // Whether the stack index holds the place of a page not made yet.
    bool isWaiting(int index) const;
    // Makes the page waiting at the stack index, in its place; null when none waits there.
    QWidget* makeWaitingPage(int index);

    StartPageWidget* startPage = nullptr;
    SubtitleEditPage* subtitleEditPage = nullptr;
    BrowserPage* browserPage = nullptr;
    FileTransferPage* fileTransferPage = nullptr;
    // Null until first used.
    VideoMakingPage* videoMakingPage = nullptr;
    SettingPage* settingPage = nullptr;
    ListenRecordPage* manualDictation = nullptr;
    ManualTimeProofreadWidget* manualTimeProofread = nullptr;
    SpleeterGuiPage* spleeterGuiPage = nullptr;
    GrabVideoSubtitleWrapPage* aiGrabPage = nullptr;
    SmartDubbing* smartDubbingPage = nullptr;
    // Made with the window: the video tools' tiles set its least width, the rest cost little.
    VideoToolPage* videoToolPage = nullptr;
    AITranslateSubtitle* AITranslateSubtitlePage = nullptr;
    TimeProofreadWrapPage* timeProofreadPage = nullptr;
    TextToSpeechWidget* textToSpeechPage = nullptr;

private:
    template <typename Page>
    Page* addPage(const char* name);
    template <typename Page>
    void addWaitingPage(Page** slot, const char* name);
    template <typename Page>
    Page* makePage(const char* name);

    QMap<int, std::function<QWidget*()>> m_waitingPages;
};
