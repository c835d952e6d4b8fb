#pragma once
// The main window's form and its pages. Each page is made with the page stack as its parent:
// a page made on its own and handed to the stack afterwards has its whole tree styled twice.

#include "ui_mainwindow.h"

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

    StartPageWidget* startPage = nullptr;
    SubtitleEditPage* subtitleEditPage = nullptr;
    BrowserPage* browserPage = nullptr;
    FileTransferPage* fileTransferPage = nullptr;
    VideoMakingPage* videoMakingPage = nullptr;
    VideoToolPage* videoToolPage = nullptr;
    SettingPage* settingPage = nullptr;
    ListenRecordPage* manualDictation = nullptr;
    ManualTimeProofreadWidget* manualTimeProofread = nullptr;
    GrabVideoSubtitleWrapPage* aiGrabPage = nullptr;
    AITranslateSubtitle* AITranslateSubtitlePage = nullptr;
    SmartDubbing* smartDubbingPage = nullptr;
    TimeProofreadWrapPage* timeProofreadPage = nullptr;
    TextToSpeechWidget* textToSpeechPage = nullptr;
    SpleeterGuiPage* spleeterGuiPage = nullptr;

private:
    template <typename Page>
    Page* addPage(const char* name);
};
