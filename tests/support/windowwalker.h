/*
 * Pairs window names with functions that build them, and drives a built window through its stacked
 * pages while calling back at each stop. A test calls prepareWindowWalk first and skips when it
 * returns false, takes its rows from addWalkedWindowRows, then builds the window at the row's
 * index and hands it to walkSections with its own check as the callback. The walker* helpers
 * supply the sample file, tags and project path that some constructors or lists need. The window
 * list, the project path and the handlers set up for the walk are shared by the whole process, so
 * they carry over from one row to the next.
 */
#pragma once
// The windows a user can open, each built as the program builds it, and a walk through every
// section of one: each page of each stacked widget in turn, nested ones included. The checks of
// the look (texts that fit, style rules that match, readable texts) share this list.

#include "Frames/asseditor/assmaskeditdialog.h"
#include "Frames/asseditor/asspictureeditdialog.h"
#include "Frames/asseditor/assshowdialog.h"
#include "Frames/asseditor/assshowvtohdialog.h"
#include "Frames/asseditor/assstylemanagerdialog.h"
#include "Frames/checker/checkerrordialog.h"
#include "Frames/cloud/setuplockpassworddialog.h"
#include "Frames/dubbing/dubbingcontextdialog.h"
#include "Frames/filetools/mergesubtitledialog.h"
#include "Frames/filetools/mixsubtitledialog.h"
#include "Frames/filetools/projectdialog.h"
#include "Frames/filetools/subtitleconvertbatchdialog.h"
#include "Frames/linedialogs/ccoptiondialog.h"
#include "Frames/linedialogs/chineseconversiondialog.h"
#include "Frames/linedialogs/extendtimedialog.h"
#include "Frames/linedialogs/findreplacedialog.h"
#include "Frames/linedialogs/generateblankvideoprogressdialog.h"
#include "Frames/linedialogs/inputtemplatenamedialog.h"
#include "Frames/linedialogs/insertmultilinesdialog.h"
#include "Frames/linedialogs/jumptimedialog.h"
#include "Frames/linedialogs/listenrecorddialog.h"
#include "Frames/linedialogs/locatelinedialog.h"
#include "Frames/linedialogs/lookupworddialog.h"
#include "Frames/linedialogs/mixoptiondialog.h"
#include "Frames/linedialogs/mixsubtitletexteditdialog.h"
#include "Frames/linedialogs/newprojectdialog.h"
#include "Frames/linedialogs/offsettimedialog.h"
#include "Frames/linedialogs/playercontroldialog.h"
#include "Frames/linedialogs/postilmanagerdialog.h"
#include "Frames/linedialogs/prependappenddialog.h"
#include "Frames/linedialogs/punctfiltersettingdialog.h"
#include "Frames/linedialogs/splitsubtitledialog.h"
#include "Frames/linedialogs/srtstyleeditdialog.h"
#include "Frames/linedialogs/tagcreatedialog.h"
#include "Frames/linedialogs/tageditdialog.h"
#include "Frames/linedialogs/tagfilterappliedrangedialog.h"
#include "Frames/linedialogs/tagfilterdialog.h"
#include "Frames/linedialogs/tagmanagerdialog.h"
#include "Frames/linedialogs/tagmodedialog.h"
#include "Frames/linedialogs/togglecasedialog.h"
#include "Frames/ocr/exportgraphicdialog.h"
#include "Frames/start/messagedialog.h"
#include "Frames/start/settingpage.h"
#include "Frames/start/shortcutkeynotifydialog.h"
#include "Frames/start/startpagewidget.h"
#include "Frames/start/webdataclearoptiondialog.h"
#include "Frames/termbase/termscheckpage.h"
#include "Frames/termbase/typocheckdialog.h"
#include "Frames/video/audiocompressdialog.h"
#include "Frames/video/compressionqueuedialog.h"
#include "Frames/video/mkvtomp4dialog.h"
#include "Frames/video/replaceaudiodialog.h"
#include "Frames/video/statisticsdialog.h"
#include "Frames/video/subtitletrackingdialog.h"
#include "Frames/video/videoconcatdialog.h"
#include "Frames/video/videoconvertpage.h"
#include "Frames/video/videocutpage.h"
#include "Frames/video/videoextractpage.h"
#include "Frames/video/videofaststartdialog.h"
#include "Frames/video/videoinfopage.h"
#include "Frames/video/videomuxdialog.h"
#include "Frames/video/videowatermarkremovepage.h"
#include "Frames/video/watermarkdialog.h"
#include "Frames/videoplayerwrapwidget.h"
#include "Frames/voices/generatedubvoiceactordialog.h"
#include "Frames/voices/pronouncingdictionaryrelationdialog.h"
#include "Frames/voices/syllableconsistencydialog.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "app/mainwindow.h"
#include "ass/assstyleeditdialog.h"
#include "ass/newstyletemplatedialog.h"
#include "ass/stylepreviewdialog.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "tests/support/mainwindowtesting.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_placement.h"
#include "widgets/commonfindreplacedialog.h"
#include "widgets/customprogressdialog.h"
#include "widgets/dialogeditpopupwindow.h"
#include "widgets/languagesupportdialog.h"
#include "widgets/wordshighlightdialog.h"

#include <QCoreApplication>
#include <QLayout>
#include <QList>
#include <QStackedWidget>
#include <QtTest>

#include <functional>

// The name becomes the test row's name, so it has to differ between entries; dialogs listed more
// than once carry a suffix such as "0" or ", new row". Each call of make builds a new widget, and
// the list keeps no pointer to it, so the caller decides how long it lives.
struct WalkedWindow {
    const char* name;
    std::function<QWidget*()> make;
};

// The smallest file the style manager is given here: a 1920 by 1080 script resolution and the one
// default style, so its list has an entry to show.
inline SubCtx::SubtitleData walkerAssFile()
{
    SubCtx::SubtitleData file;
    file.subType = 1;
    file.scriptInfo.insert(QStringLiteral("PlayResX"), 1920);
    file.scriptInfo.insert(QStringLiteral("PlayResY"), 1080);
    file.styles = {AssStyleManagerDialog::defaultStyle()};
    return file;
}

// A top-level tag and one below it, so the tag lists show their rows.
inline QList<SubCtx::SubtitleTag> walkerTags()
{
    SubCtx::SubtitleTag top;
    top.color = QColor(QStringLiteral("#e0443e"));
    top.name = QStringLiteral("Translation error");
    // Starts as a copy of the parent, then takes its own colour and name. The link between the two
    // is the parent's name in top, not a pointer, so the text there has to equal the parent's name
    // exactly.
    SubCtx::SubtitleTag below = top;
    below.top = top.name;
    below.color = QColor(QStringLiteral("#3988fb"));
    below.name = QStringLiteral("Wrong term");
    return {top, below};
}

// Works for any dialog with an addTag that can take just a tag. Tags go in with the parent first,
// in the order walkerTags returns them, and the same pointer comes back with its own type, so a
// list entry can build, fill and return a dialog in one expression.
template <typename Dialog>
Dialog* withWalkerTags(Dialog* dialog)
{
    for (const SubCtx::SubtitleTag& tag : walkerTags())
        dialog->addTag(tag);
    return dialog;
}

// The dialogs that keep a pointer to the project's path read it for as long as they live.
inline QString* walkerProjectPath()
{
    // Static, so the address stays valid however long a dialog keeps it. The dialogs given this
    // pointer share one string, so a change made through it by one is seen by the others.
    static QString path;
    return &path;
}

// The main window (its tabs, feature pages and the edit page's panels are its sections), the
// dialogs of the edit page and the start page, and the video tool windows.
inline const QList<WalkedWindow>& walkedWindows()
{
    // Built once, on the first call. That stores only the names and functions; no window exists
    // until an entry's make is called, so the list can be read for its names without building any
    // widget.
    static const QList<WalkedWindow> all = {
        // Its feature pages wait for their first use; the walk uses them all.
        {"MainWindow",
         [] {
             auto* window = new MainWindow;
             // Asks for each page from the first tab to the last, both included, so that their
             // stacks exist before the walk looks for them. The loop steps through the enum by
             // number, so a tab placed outside the range from StartTab to SpleeterTab would not be
             // asked for here.
             for (int tab = ZORVU::StartTab; tab <= ZORVU::SpleeterTab; ++tab)
                 window->pageOfTab(tab);
             return window;
         }},
        {"SettingPage", [] { return new SettingPage; }},
        {"StartPageWidget", [] { return new StartPageWidget; }},
        {"MessageDialog", [] { return new MessageDialog(QStringLiteral("Notice"), QStringLiteral("Text")); }},
        {"ShortcutKeyNotifyDialog", [] { return new ShortcutKeyNotifyDialog; }},
        {"WebDataClearOptionDialog", [] { return new WebDataClearOptionDialog; }},
        {"CCOptionDialog", [] { return new CCOptionDialog; }},
        {"ChineseConversionDialog", [] { return new ChineseConversionDialog; }},
        {"ExtendTimeDialog", [] { return new ExtendTimeDialog(0); }},
        {"FindReplaceDialog", [] { return new FindReplaceDialog; }},
        {"GenerateBlankVideoProgressDialog", [] { return new GenerateBlankVideoProgressDialog(nullptr); }},
        {"InputTemplateNameDialog", [] { return new InputTemplateNameDialog(QString()); }},
        {"InsertMultiLinesDialog", [] { return new InsertMultiLinesDialog; }},
        {"JumpTimeDialog", [] { return new JumpTimeDialog; }},
        {"ListenRecordDialog", [] { return new ListenRecordDialog; }},
        {"LocateLineDialog", [] { return new LocateLineDialog; }},
        {"LookupWordDialog", [] { return new LookupWordDialog; }},
        {"MixOptionDialog", [] { return new MixOptionDialog; }},
        {"MixSubtitleTextEditDialog", [] { return new MixSubtitleTextEditDialog; }},
        {"NewProjectDialog 0", [] { return new NewProjectDialog(0); }},
        {"NewProjectDialog 1", [] { return new NewProjectDialog(1); }},
        {"NewProjectDialog 2", [] { return new NewProjectDialog(2); }},
        {"OffsetTimeDialog", [] { return new OffsetTimeDialog(0); }},
        {"PlayerControlDialog", [] { return new PlayerControlDialog; }},
        {"PostilManagerDialog", [] { return new PostilManagerDialog(1, false); }},
        {"PrependAppendDialog", [] { return new PrependAppendDialog; }},
        {"PunctFilterSettingDialog", [] { return new PunctFilterSettingDialog; }},
        {"SplitSubtitleDialog", [] { return new SplitSubtitleDialog; }},
        {"SrtStyleEditDialog", [] { return new SrtStyleEditDialog({}); }},
        {"TagCreateDialog", [] {
             return new TagCreateDialog(QString(), Qt::red, {QStringLiteral("Tag")},
                                        {QStringLiteral("Tag")});
         }},
        {"TagEditDialog", [] { return new TagEditDialog(QStringLiteral("Tag"), Qt::red, {}); }},
        {"TagFilterAppliedRangeDialog", [] { return new TagFilterAppliedRangeDialog; }},
        {"TagFilterDialog", [] { return withWalkerTags(new TagFilterDialog(true)); }},
        {"TagManagerDialog", [] {
             // Written out rather than passed through withWalkerTags because addTag is called with
             // a second argument here.
             auto* dialog = new TagManagerDialog(nullptr);
             for (const SubCtx::SubtitleTag& tag : walkerTags())
                 dialog->addTag(tag, false);
             return dialog;
         }},
        {"TagModeDialog", [] { return withWalkerTags(new TagModeDialog); }},
        {"ToggleCaseDialog", [] { return new ToggleCaseDialog; }},
        {"AssStyleManagerDialog", [] { return new AssStyleManagerDialog(walkerAssFile()); }},
        {"AssMaskEditDialog", [] { return new AssMaskEditDialog; }},
        {"AssShowVToHDialog", [] {
             // With a translation language, so both labels show.
             TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
             // languages is a reference into the global settings, so the assignment changes the
             // setting for the whole process. The dialog has to be constructed between the change
             // and the restore; putting the old value back before returning keeps the windows
             // built later from seeing language 1.
             const int kept = languages.translationLanguage;
             languages.translationLanguage = 1;
             auto* dialog = new AssShowVToHDialog;
             languages.translationLanguage = kept;
             return dialog;
         }},
        {"AssStyleEditDialog", [] {
             return new AssStyleEditDialog(AssStyleManagerDialog::defaultStyle(), QSize(1920, 1080),
                                           {}, true);
         }},
        {"NewStyleTemplateDialog", [] { return new NewStyleTemplateDialog({}); }},
        {"StylePreviewDialog", [] { return new StylePreviewDialog(nullptr, true); }},
        {"ExportGraphicDialog", [] { return new ExportGraphicDialog; }},
        {"VideoPlayerWrapWidget", [] { return new VideoPlayerWrapWidget; }},
        {"CommonFindReplaceDialog", [] { return new CommonFindReplaceDialog; }},
        {"CustomProgressDialog", [] { return new CustomProgressDialog(QStringLiteral("Loading, please wait")); }},
        {"DialogEditPopupWindow", [] { return new DialogEditPopupWindow; }},
        {"LanguageSupportDialog", [] { return new LanguageSupportDialog(GuideSubLinkType(19)); }},
        {"WordsHighlightDialog", [] { return new WordsHighlightDialog; }},
        {"SetupLockPasswordDialog", [] { return new SetupLockPasswordDialog(-1, true, false); }},
        // The edit page's checkers and effect editors.
        {"CheckErrorDialog", [] { return new CheckErrorDialog; }},
        {"TypoCheckDialog", [] { return new TypoCheckDialog; }},
        {"SyllableConsistencyDialog", [] { return new SyllableConsistencyDialog; }},
        {"AssShowDialog", [] { return new AssShowDialog; }},
        {"AssPictureEditDialog", [] { return new AssPictureEditDialog; }},
        {"ProjectDialog", [] { return new ProjectDialog(0); }},
        {"WatermarkDialog", [] { return new WatermarkDialog; }},
        // The dubbing workspace and its voice lists.
        {"DubbingContextDialog", [] {
             return new DubbingContextDialog(nullptr, 0, walkerProjectPath(), {}, {});
         }},
        {"GenerateDubVoiceActorDialog", [] {
             return new GenerateDubVoiceActorDialog(walkerProjectPath(), nullptr);
         }},
        {"VoiceTrackListDialog", [] { return new VoiceTrackListDialog(walkerProjectPath(), nullptr); }},
        // A new character's row shows its own Ok and Cancel buttons.
        {"GenerateDubVoiceActorDialog, new row", [] {
             // Calls the button's slot directly, so the new row is already there when the window
             // is handed over. The plain entry for the same dialog above covers the state without
             // such a row, which is why both are listed.
             auto* dialog = new GenerateDubVoiceActorDialog(walkerProjectPath(), nullptr);
             dialog->on_newButton_clicked();
             return dialog;
         }},
        {"VoiceTrackListDialog, new row", [] {
             auto* dialog = new VoiceTrackListDialog(walkerProjectPath(), nullptr);
             dialog->on_newButton_clicked();
             return dialog;
         }},
        {"PronouncingDictionaryRelationDialog", [] {
             // The two callbacks stand between the dialog and its stored dictionaries: the first
             // discards whatever it is given, the second hands back a default-constructed value.
             // The walk therefore stores nothing through them, and the two names set below give
             // the dialog something to list.
             auto* dialog = new PronouncingDictionaryRelationDialog(
                 [](const PronouncingDictionaryRelationDialog::Dictionaries&) {},
                 [] { return PronouncingDictionaryRelationDialog::Dictionaries(); });
             dialog->setStringList({QStringLiteral("names"), QStringLiteral("places")});
             return dialog;
         }},
        // The video tool windows, in the order of their tiles.
        {"VideoConvertPage", [] { return new VideoConvertPage; }},
        {"VideoConcatDialog", [] { return new VideoConcatDialog; }},
        {"CompressionQueueDialog", [] { return new CompressionQueueDialog; }},
        {"VideoCutPage", [] { return new VideoCutPage; }},
        {"VideoExtractPage", [] { return new VideoExtractPage; }},
        {"VideoMuxDialog", [] { return new VideoMuxDialog; }},
        {"VideoInfoPage", [] { return new VideoInfoPage; }},
        {"MergeSubtitleDialog", [] { return new MergeSubtitleDialog; }},
        {"ReplaceAudioDialog", [] { return new ReplaceAudioDialog; }},
        {"AudioCompressDialog", [] { return new AudioCompressDialog; }},
        {"MixSubtitleDialog", [] { return new MixSubtitleDialog; }},
        {"SubtitleConvertBatchDialog", [] { return new SubtitleConvertBatchDialog; }},
        {"VideoFastStartDialog", [] { return new VideoFastStartDialog; }},
        {"MkvToMp4Dialog", [] { return new MkvToMp4Dialog; }},
        {"StatisticsDialog", [] { return new StatisticsDialog; }},
        {"VideoWatermarkRemovePage", [] { return new VideoWatermarkRemovePage; }},
        {"SubtitleTrackingDialog", [] { return new SubtitleTrackingDialog; }},
        {"TermsCheckPage", [] { return new TermsCheckPage; }},
    };
    return all;
}

// The walk shows the windows on an X server, whose fonts the program measures with, under the
// application's sheet; web pages point at a closed port and every box and chooser answers at
// once. False where there is no X server.
inline bool prepareWindowWalk()
{
    // Checked before anything is changed, so a false result leaves the application's style and
    // handlers as they were. The platform name is only known once the application object exists,
    // so call this after it has been made.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    pointWebPagesAtClosedPort();
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    Common::fitWindowsIntoScreens(qApp);
    // The handlers stay installed after this function returns, so they also cover boxes raised
    // while a window is being constructed. They answer 0, which for a dialog is the value of
    // QDialog::Rejected.
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
    Common::setDialogHandler([](QDialog*) { return 0; });
    return true;
}

// One test row per walked window, by its name, holding its index.
inline void addWalkedWindowRows()
{
    // The column has to exist before the first row is added. Rows carry an index rather than the
    // function itself, so the test fetches an int and looks the entry up in walkedWindows(), whose
    // order does not change while the process runs.
    QTest::addColumn<int>("index");
    for (int index = 0; index < walkedWindows().size(); ++index)
        QTest::newRow(walkedWindows().at(index).name) << index;
}

// Lets every layout settle after a section changes.
inline void settleWindow(QWidget* window)
{
    // Posted events go first, because a page change queues layout requests rather than laying out
    // at once. Activating the layouts then forces any that are still pending, and the last round
    // delivers events which that work has queued. Without this, a check could measure the sizes
    // from before the change.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    for (QLayout* layout : window->findChildren<QLayout*>())
        layout->activate();
    QCoreApplication::processEvents();
}

namespace WindowWalk {

// A stack inside another stack below `scope` is walked when its own page shows.
inline bool nestedBelow(const QWidget* stack, const QWidget* scope)
{
    // Starts at the parent and stops short of scope, so neither the stack itself nor scope counts.
    // Say page P holds stack B, and a page of B holds stack C: with P as the scope, B gives false
    // and C gives true, because B lies between. The stack that P belongs to is above the scope and
    // is never reached.
    for (const QWidget* up = stack->parentWidget(); up && up != scope; up = up->parentWidget()) {
        if (qobject_cast<const QStackedWidget*>(up))
            return true;
    }
    return false;
}

// Visits the pages of the outermost stacks below scope and calls itself with each page as the new
// scope for the stacks inside it. Stacks side by side are walked one after the other, not in
// combination: 3 pages and 2 pages give 5 visits, not 6. If the second of 3 pages holds a stack of
// 2, that also makes 5: the 3 outer pages plus the 2 inner ones. The list of stacks is taken up
// front, so visit must not delete any of them.
inline void walkStacks(QWidget* window, QWidget* scope, const std::function<void()>& visit)
{
    for (QStackedWidget* stack : scope->findChildren<QStackedWidget*>()) {
        // isVisibleTo asks whether the stack would show if the window did, so a stack that is
        // hidden, or lies on a page not currently chosen, is passed over. Nested ones get their
        // turn in the recursion, once their page is current. QTabWidget keeps its pages in a
        // QStackedWidget too, so tabs are found the same way.
        if (!stack->isVisibleTo(window) || nestedBelow(stack, scope))
            continue;
        // An empty stack gives -1 here; the loop then does not run and setting -1 back has no
        // effect.
        const int shown = stack->currentIndex();
        for (int page = 0; page < stack->count(); ++page) {
            stack->setCurrentIndex(page);
            settleWindow(window);
            visit();
            // Has to follow setCurrentIndex, since stacks on this page only pass the visibility
            // test while it is the current one. The inner stacks are back on their own pages
            // before the outer one moves on.
            walkStacks(window, stack->widget(page), visit);
        }
        // Restored and settled before the next stack is looked at, so a neighbour is walked with
        // this one in its first state, and its visibility is judged from there too.
        stack->setCurrentIndex(shown);
        settleWindow(window);
    }
}

} // namespace WindowWalk

// Calls `visit` with the window as it first shows, then once for each page of each stacked
// widget, nested ones included; every stack is left on the page it showed.
inline void walkSections(QWidget* window, const std::function<void()>& visit)
{
    settleWindow(window);
    visit();
    // The window is both arguments at first. In the recursion only scope narrows to a page; window
    // stays the same, as the widget that visibility is judged against and that gets settled. With
    // one stack of 3 pages, visit runs 4 times in all: once above and once for each page, the page
    // shown at first being seen twice.
    WindowWalk::walkStacks(window, window, visit);
}
