#include "app/mainwindowform.h"

#include "Frames/cloud/aitranslatesubtitle.h"
#include "Frames/dubbing/smartdubbing.h"
#include "Frames/dubbing/spleeterguipage.h"
#include "Frames/edit/subtitleeditpage.h"
#include "Frames/ocr/grabvideosubtitlewrappage.h"
#include "Frames/start/browserpage.h"
#include "Frames/start/settingpage.h"
#include "Frames/start/startpagewidget.h"
#include "Frames/timing/listenrecordpage.h"
#include "Frames/timing/manualtimeproofreadwidget.h"
#include "Frames/timing/timeproofreadwrappage.h"
#include "Frames/transfer/filetransferpage.h"
#include "Frames/video/videomakingpage.h"
#include "Frames/video/videotoolpage.h"
#include "Frames/voices/texttospeechwidget.h"


void MainWindowForm::setupUi(QDialog* window)
{
    Ui::MainWindowClass::setupUi(window);
    startPage = addPage<StartPageWidget>("startPage");
    subtitleEditPage = addPage<SubtitleEditPage>("subtitleEditPage");
    browserPage = addPage<BrowserPage>("browserPage");
    fileTransferPage = addPage<FileTransferPage>("fileTransferPage");
    addWaitingPage(&videoMakingPage, "videoMakingPage");
    videoToolPage = addPage<VideoToolPage>("videoToolPage");
    addWaitingPage(&settingPage, "settingPage");
    addWaitingPage(&manualDictation, "manualDictation");
    addWaitingPage(&manualTimeProofread, "manualTimeProofread");
    addWaitingPage(&aiGrabPage, "aiGrabPage");
    AITranslateSubtitlePage = addPage<AITranslateSubtitle>("AITranslateSubtitlePage");
    addWaitingPage(&smartDubbingPage, "smartDubbingPage");
    timeProofreadPage = addPage<TimeProofreadWrapPage>("timeProofreadPage");
    textToSpeechPage = addPage<TextToSpeechWidget>("textToSpeechPage");
    addWaitingPage(&spleeterGuiPage, "spleeterGuiPage");
}

bool MainWindowForm::isWaiting(int index) const
{
    return m_waitingPages.contains(index);
}

// The page takes its place's index; the place is never the current page here, as every switch
// makes the page before the stack turns to it.
QWidget* MainWindowForm::makeWaitingPage(int index)
{
    const std::function<QWidget*()> make = m_waitingPages.take(index);
    if (!make)
        return nullptr;
    QWidget* place = mainStackedPanel->widget(index);
    QWidget* page = make();
    mainStackedPanel->insertWidget(index, page);
    mainStackedPanel->removeWidget(place);
    delete place;
    return page;
}

template <typename Page>
Page* MainWindowForm::addPage(const char* name)
{
    Page* page = makePage<Page>(name);
    mainStackedPanel->addWidget(page);
    return page;
}

template <typename Page>
void MainWindowForm::addWaitingPage(Page** slot, const char* name)
{
    const int index = mainStackedPanel->addWidget(new QWidget(mainStackedPanel));
    m_waitingPages.insert(index, [this, slot, name] { return *slot = makePage<Page>(name); });
}

template <typename Page>
Page* MainWindowForm::makePage(const char* name)
{
    auto* page = new Page(mainStackedPanel);
    // A page that gives itself window flags is still a page of the stack, as the stack's taking
    // of a page made on its own would have it.
    if (page->isWindow())
        page->setWindowFlags(page->windowFlags() & ~Qt::WindowType_Mask);
    page->setObjectName(QLatin1String(name));
    // The stack is as large as its largest page. A page's parts change while it is built out of
    // sight, and its layouts keep the sizes they measured before: they measure again.
    for (QWidget* part : page->template findChildren<QWidget*>())
        part->updateGeometry();
    return page;
}
