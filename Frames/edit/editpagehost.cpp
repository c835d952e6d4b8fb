/*
 * Puts the dialogs, message boxes, file choosers and menus that the edit page needs behind one
 * host object, so that callers deal in plain values and result codes. Two factory methods build
 * dialogs for the caller to show and pass work to each other, depending on whether a dialog needs
 * arguments. The other methods mostly build a dialog on the stack, run it modally and copy the
 * answers into reference parameters. They share one convention: a result of zero or less from the
 * dialog means it was not accepted, and the caller's values are then left as they were.
 */
#include "Frames/edit/editpagehost.h"

#include "Frames/asseditor/assmaskeditdialog.h"
#include "Frames/asseditor/asspictureeditdialog.h"
#include "Frames/asseditor/assshowdialog.h"
#include "Frames/checker/checkerrordialog.h"
#include "Frames/checker/conflicttermsdialog.h"
#include "Frames/checker/consistencycheckdialog.h"
#include "Frames/checker/subtitlereversecheckdialog.h"
#include "Frames/dubbing/dubbingcontextdialog.h"
#include "Frames/dubbing/dubbingdialogedit.h"
#include "Frames/dubbing/dubbingoptionsdialog.h"
#include "Frames/voices/pronouncingdictionarydialog.h"
#include "Frames/voices/pronouncingdictionaryrelationdialog.h"
#include "table/subtitlemodelbase.h"
#include "Frames/dubbing/dubbingselectdialog.h"
#include "Frames/cloud/filetransfernotifydialog.h"
#include "Frames/cloud/prepareaitransdialog.h"
#include "Frames/cloud/smarttranslatedialog.h"
#include "Frames/cloud/translatebatchdialog.h"
#include "Frames/cloud/translationpropertydialog.h"
#include "Frames/filetools/importfiledialog.h"
#include "Frames/filetools/projectdialog.h"
#include "Frames/linedialogs/chineseconversiondialog.h"
#include "Frames/linedialogs/extendtimedialog.h"
#include "Frames/linedialogs/findreplacedialog.h"
#include "Frames/linedialogs/generateblankvideoprogressdialog.h"
#include "Frames/linedialogs/jumptimedialog.h"
#include "Frames/linedialogs/locatelinedialog.h"
#include "Frames/linedialogs/lookupworddialog.h"
#include "Frames/linedialogs/playercontroldialog.h"
#include "Frames/linedialogs/prependappenddialog.h"
#include "Frames/linedialogs/splitsubtitledialog.h"
#include "Frames/linedialogs/tagfilterdialog.h"
#include "Frames/linedialogs/togglecasedialog.h"
#include "Frames/ocr/grabvideosubtitledialog.h"
#include "Frames/start/shortcutkeynotifydialog.h"
#include "Frames/termbase/termbaselanguagesedit.h"
#include "Frames/termbase/termbasesdialog.h"
#include "Frames/termbase/termeditdialog.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "Frames/termbase/termconflictprocessdialog.h"
#include "Frames/termbase/termscheckdialog.h"
#include "Frames/termbase/typocheckdialog.h"
#include "Frames/timing/hidedialogsettingdialog.h"
#include "Frames/timing/timeproofreaddialog.h"
#include "Frames/video/blankvideooptiondialog.h"
#include "Frames/video/unitconversiondialog.h"
#include "Frames/voices/generatedubvoiceactordialog.h"
#include "Frames/voices/syllableconsistencydialog.h"
#include "Frames/voices/voiceactorlistdialog.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "core/globalsettings.h"
#include "media/generateblankvideo.h"
#include "widgets/common_dialogs.h"
#include "widgets/contentpreviewdialog.h"
#include "widgets/messagewidget.h"
#include "widgets/wordshighlightdialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>

// askYesNo and inform both end up here, and so do question and information, which makes this the
// single point through which the host's message boxes pass.
int EditPageHost::messageBox(const Common::MessageBoxRequest& request)
{
    return Common::execMessageBox(request);
}

QStringList EditPageHost::chooseFiles(const Common::FileChooserRequest& request)
{
    return Common::execFileChooser(request);
}

bool EditPageHost::inputText(QWidget* parent, const QString& title, const QString& label,
                             QString& text)
{
    // The text parameter is both the initial content and the result. The separate flag is needed
    // because an empty string can be a confirmed answer: OK on an empty field returns true with
    // empty text, while Cancel returns false and keeps the old text.
    bool ok = false;
    const QString entered = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    if (ok)
        text = entered;
    return ok;
}

bool EditPageHost::chooseFont(QWidget* parent, QFont& font)
{
    // QFontDialog returns the initial font on Cancel, so only the flag tells a cancelled dialog
    // from a confirmed but unchanged font.
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (ok)
        font = chosen;
    return ok;
}

void EditPageHost::toast(QWidget* parent, const QString& text, const QSize& size,
                         int displayTimeMs)
{
    Common::showMessage(parent, text, size, displayTimeMs);
}

// The dialog is allocated with new and returned without being shown; unless its parent deletes it,
// the caller has to. A null return means that the value matched no case, so callers have to be
// ready for it.
QWidget* EditPageHost::createDialog(Dialog dialog, QWidget* parent)
{
    switch (dialog) {
    case Dialog::SmartTranslate:
        return new SmartTranslateDialog(parent);
    case Dialog::MatchedTerm:
        return new MatchedTermDialog(parent);
    case Dialog::UnitConversion:
        return new UnitConversionDialog(parent);
    case Dialog::AssShow:
        return new AssShowDialog(parent);
    case Dialog::FindReplace:
        return new FindReplaceDialog(parent);
    case Dialog::LookupWord:
        return new LookupWordDialog(parent);
    case Dialog::ChineseConversion:
        return new ChineseConversionDialog(parent);
    case Dialog::JumpTime:
        return new JumpTimeDialog(parent);
    case Dialog::PlayerControl:
        return new PlayerControlDialog(parent);
    case Dialog::CheckError:
        // Unlike its neighbours, this dialog also receives the host itself, so the host has to
        // stay alive for as long as the dialog may use it.
        return new CheckErrorDialog(parent, this);
    case Dialog::WordsHighlight:
        return new WordsHighlightDialog(parent);
    case Dialog::ConsistencyCheck:
        return new ConsistencyCheckDialog(parent);
    case Dialog::TypoCheck:
        return new TypoCheckDialog(parent);
    case Dialog::TermsCheck:
        return new TermsCheckDialog(parent);
    case Dialog::TermConflictProcess:
        return new TermConflictProcessDialog(parent);
    case Dialog::ConflictTerms:
        return new ConflictTermsDialog(parent);
    case Dialog::AssMaskEdit:
        return new AssMaskEditDialog(parent);
    case Dialog::AssPictureEdit:
        return new AssPictureEditDialog(parent);
    case Dialog::GrabVideoSubtitle:
        return new GrabVideoSubtitleDialog(parent);
    case Dialog::LocateLine:
        return new LocateLineDialog(parent);
    case Dialog::FileTransferNotify:
        return new FileTransferNotifyDialog(parent);
    // Keyboard shortcuts.
    case Dialog::ShortcutKeyNotify:
        return new ShortcutKeyNotifyDialog(parent);
    case Dialog::TermBaseLanguages:
        return new TermBaseLanguagesEdit(parent);
    case Dialog::TermBases:
        return new TermBasesDialog(parent);
    case Dialog::TermAdd:
        // Adding and editing share one class; the first argument tells them apart, 0 for TermAdd
        // and 1 for TermEdit.
        return new TermEditDialog(0, parent);
    case Dialog::TermEdit:
        return new TermEditDialog(1, parent);
    case Dialog::TranslationProperty:
        return new TranslationPropertyDialog(parent);
    // AI tools.
    case Dialog::TimeProofread:
        return new TimeProofreadDialog(parent);
    // Timeline buttons.
    case Dialog::HideDialogSetting:
        return new HideDialogSettingDialog(parent);
    // Dubbing and AI listening.
    case Dialog::DubbingWorkspace:
    // These dialogs are built by createDialogWith and get default arguments when requested this
    // way. Each value in this group needs its own case there: without one, its default branch
    // would call back here and the two methods would recurse without end.
    case Dialog::DubbingSelect:
    case Dialog::VoiceActorList:
    case Dialog::VoiceTrackList:
    case Dialog::SyllableConsistency:
    case Dialog::PrepareAITrans:
    case Dialog::ReverseCheck:
    case Dialog::DubbingOptions:
    case Dialog::DubbingLineEdit:
    case Dialog::VoiceActorChooser:
    case Dialog::PronouncingDictionary:
    case Dialog::PronouncingDictionaryRelation:
        return createDialogWith(dialog, parent, DialogArgs());
    }
    return nullptr;
}

// Builds the dialogs that take arguments and hands the remaining values to createDialog, so a
// caller can use this method for either sort. Only some fields of args matter to a given dialog;
// the rest are ignored.
QWidget* EditPageHost::createDialogWith(Dialog dialog, QWidget* parent, const DialogArgs& args)
{
    switch (dialog) {
    case Dialog::DubbingWorkspace: {
        auto* workspace = new DubbingContextDialog(parent, args.mode, args.currentFile,
                                                   args.modified, args.inputArgs);
        // The workspace gets its host after construction, so its constructor cannot rely on having
        // one.
        workspace->setHost(this);
        return workspace;
    }
    case Dialog::DubbingOptions:
        return new DubbingOptionsDialog(parent);
    case Dialog::DubbingLineEdit:
        // This dialog takes the file name by value, so a null currentFile becomes an empty string.
        // The workspace, VoiceActorList and VoiceTrackList cases pass the pointer on as it is.
        return new DubbingDialogEdit(args.model, args.mode,
                                     args.currentFile ? *args.currentFile : QString(), parent);
    case Dialog::VoiceActorChooser:
        // The names cross over here: VoiceActorChooser opens VoiceActorListDialog, while
        // Dialog::VoiceActorList opens GenerateDubVoiceActorDialog. Check which one is meant
        // before changing either case.
        return new VoiceActorListDialog(args.document, parent, QString());
    case Dialog::PronouncingDictionary:
        return new PronouncingDictionaryDialog(args.document.dubDictionaries, 0, {}, parent);
    case Dialog::PronouncingDictionaryRelation: {
        // The pointer is copied into a local so that the lambdas hold the model itself and not a
        // reference to args, which may be gone by the time they run. The model must outlive the
        // dialog. With a null model, reading gives empty dictionaries and writing does nothing.
        SubtitleModelBase* model = args.model;
        return new PronouncingDictionaryRelationDialog(
            [model](const PronouncingDictionaryRelationDialog::Dictionaries& dictionaries) {
                if (model)
                    model->setDubDictionaries(dictionaries);
            },
            [model] {
                return model ? model->documentInfo().dubDictionaries
                             : PronouncingDictionaryRelationDialog::Dictionaries();
            },
            parent);
    }
    case Dialog::DubbingSelect:
        return new DubbingSelectDialog(args.document, parent);
    case Dialog::VoiceActorList:
        return new GenerateDubVoiceActorDialog(args.currentFile, parent, 0);
    case Dialog::VoiceTrackList:
        return new VoiceTrackListDialog(args.currentFile, parent);
    case Dialog::SyllableConsistency:
        return new SyllableConsistencyDialog(parent);
    case Dialog::PrepareAITrans:
        return new PrepareAITransDialog(args.videoPath, args.minutes, parent);
    case Dialog::ReverseCheck:
        return new SubtitleReverseCheckDialog(args.model, parent);
    default:
        // Reached only for values without a case above, and createDialog builds those itself, so
        // the call does not come back here.
        return createDialog(dialog, parent);
    }
}

// Blocks until the dialog closes and returns its raw result code. Ownership does not change, so a
// dialog from createDialog still belongs to its parent or the caller afterwards.
int EditPageHost::execDialog(QDialog* dialog)
{
    return dialog->exec();
}

TranslateBatchDialog* EditPageHost::createTranslateBatchDialog(SubtitleTableView* view,
                                                               qint64 taskId,
                                                               CommonCommandCallBack* callback,
                                                               QWidget* parent)
{
    // Returned without being shown, like the dialogs from createDialog; the parent, if there is
    // one, deletes it.
    return new TranslateBatchDialog(view, taskId, callback, parent);
}

bool EditPageHost::question(const QString& text, QWidget* parent)
{
    return askYesNo(text, parent);
}

void EditPageHost::information(const QString& text, QWidget* parent)
{
    inform(text, parent);
}

QString EditPageHost::saveFileName(const QString& defaultPath, const QString& filter,
                                   QWidget* parent)
{
    Common::FileChooserRequest request;
    request.kind = Common::FileChooserRequest::SaveFile;
    request.parent = parent;
    request.directory = defaultPath;
    request.filter = filter;
    // Goes through chooseFiles, so saving uses the same chooser as opening. A save yields at most
    // one useful path, hence the first entry; an empty list becomes an empty string, which callers
    // have to treat as no choice.
    const QStringList chosen = chooseFiles(request);
    return chosen.isEmpty() ? QString() : chosen.first();
}

bool EditPageHost::askYesNo(const QString& text, QWidget* parent, const QString& title)
{
    // Only a result of 1 counts as yes. Any other value is a no, so a question should be worded so
    // that no is the harmless answer.
    return messageBox(Common::yesNoRequest(text, parent, title)) == 1;
}

void EditPageHost::inform(const QString& text, QWidget* parent, const QString& title)
{
    messageBox(Common::informationRequest(text, QCoreApplication::translate("Common", "OK"),
                                          parent, title));
}

bool EditPageHost::splitLine(QWidget* parent, const SubCtx::SubExtData& text,
                             QList<SubCtx::SubExtData>& pieces)
{
    SplitSubtitleDialog dialog(parent);
    // The line has to be loaded before the dialog runs, as the pieces are read from the same
    // dialog afterwards. The pieces parameter is replaced, not appended to, and stays untouched
    // when the split is not accepted.
    dialog.setDialog(text);
    if (Common::execDialog(&dialog) <= 0)
        return false;
    pieces = dialog.resultDialogs();
    return true;
}

bool EditPageHost::extendTime(QWidget* parent, int currentStartMs, int& extendMs)
{
    ExtendTimeDialog dialog(currentStartMs, parent);
    if (Common::execDialog(&dialog) <= 0)
        return false;
    // The start time only sets up the dialog; the result is handed back separately in extendMs,
    // and applying it to the line is left to the caller.
    extendMs = dialog.extendTime();
    return true;
}

bool EditPageHost::addContent(QWidget* parent, AddContent& result)
{
    PrependAppendDialog dialog(parent);
    if (Common::execDialog(&dialog) <= 0)
        return false;
    // The four texts are filled in whatever the mode is, so the caller has to look at the mode to
    // know how to use them.
    result.mode = dialog.mode();
    result.translationPrepend = dialog.translationPrependText();
    result.translationAppend = dialog.translationAppendText();
    result.originalPrepend = dialog.originalPrependText();
    result.originalAppend = dialog.originalAppendText();
    return true;
}

bool EditPageHost::toggleCase(QWidget* parent, int& mode, int& scope)
{
    ToggleCaseDialog dialog(parent);
    if (Common::execDialog(&dialog) <= 0)
        return false;
    mode = dialog.caseMode();
    scope = dialog.caseScope();
    // Accepting the dialog is not enough: a negative value means that no choice was made, and the
    // method then returns false. Both parameters have been overwritten by that point, so the
    // caller must not use them after a false result.
    return mode >= 0 && scope >= 0;
}

bool EditPageHost::chooseTags(QWidget* parent, const QList<SubCtx::SubtitleTag>& tags,
                              const Tags& preselected, Tags& chosen)
{
    TagFilterDialog dialog(false, parent);
    for (const SubCtx::SubtitleTag& tag : tags)
        dialog.addTag(tag);
    // The preselection comes after the loop, because a tag has to be in the dialog before it can
    // be selected.
    dialog.setSelectedTags(preselected);
    if (Common::execDialog(&dialog) <= 0)
        return false;
    chosen = dialog.selectedTags();
    return true;
}

bool EditPageHost::importText(const QString& path, bool createProject, TextImport& result,
                              QWidget* parent)
{
    // The third argument is the inverse of createProject, so passing true for a new project gives
    // the dialog false here.
    ImportFileDialog dialog(path, false, !createProject, false, QString(), parent, 4);
    if (Common::execDialog(&dialog) <= 0)
        return false;
    // The dialog's yes-or-no answer becomes a number: 1 when ASS is selected, 0 otherwise. All
    // fields are copied while the dialog still exists, since it is destroyed when this method
    // returns.
    result.outputKind = dialog.isAssSelected() ? 1 : 0;
    result.styleTemplatePath = dialog.styleTemplateName();
    result.projectFilePath = dialog.projectFilePath();
    result.languages = dialog.translationProperty();
    result.inputLayout = dialog.inputLayout();
    result.text = dialog.content();
    result.codecName = dialog.codecName();
    return true;
}

bool EditPageHost::chooseBlankVideo(bool hideDuration, BlankVideoOptions& options,
                                    QWidget* parent)
{
    BlankVideoOptionDialog dialog(hideDuration, parent);
    if (Common::execDialog(&dialog) <= 0)
        return false;
    // The options are read from static functions, not from the dialog object, so they reflect
    // stored settings. They must be read after the dialog is accepted to include what the user
    // just chose.
    options.color = BlankVideoOptionDialog::blankVideoColor();
    // Encoders take even sizes only.
    options.width = BlankVideoOptionDialog::blankVideoSize().width() & ~1;
    // Clearing the lowest bit rounds odd sizes down and keeps even ones: 1081 becomes 1080, and
    // 1080 stays 1080.
    options.height = BlankVideoOptionDialog::blankVideoSize().height() & ~1;
    options.frameRate = BlankVideoOptionDialog::blankVideoFrameRate();
    // Filled in even when hideDuration is set, so a caller that hid the field should not take this
    // value for a choice made in this dialog.
    options.durationSeconds = BlankVideoOptionDialog::blankVideoDuration();
    return true;
}

// Returns 1 when the dialog ends with result 1, 0 when the user pressed Cancel, and -1 when it
// ended in any other way. Callers can thus tell a deliberate stop from a failure.
int EditPageHost::runBlankVideo(GenerateBlankVideo* job, QWidget* parent)
{
    GenerateBlankVideoProgressDialog dialog(job, parent);
    bool cancelled = false;
    // The box's only button is its Cancel.
    if (auto* cancel = dialog.findChild<QPushButton*>())
        QObject::connect(cancel, &QPushButton::clicked, [&cancelled] { cancelled = true; });
    Common::execDialog(&dialog);
    // Tested before the flag, so a job that still ends with result 1 counts as done even if Cancel
    // was clicked.
    if (dialog.result() == 1)
        return 1;
    return cancelled ? 0 : -1;
}

int EditPageHost::chooseLocalProject(const std::function<void(int)>& removed, QWidget* parent)
{
    ProjectDialog dialog(GlobalSettings::instance()->memberId, parent);
    // Connected before the dialog runs, because projects are removed while it is open. The
    // callback can therefore fire several times, and also when the method then returns -1, so the
    // caller cannot take -1 to mean that nothing changed. It must be a callable function, as it is
    // invoked without a check.
    QObject::connect(&dialog, &ProjectDialog::projectRemoved, removed);
    if (Common::execDialog(&dialog) <= 0)
        return -1;
    return dialog.selectedProjectId();
}

bool EditPageHost::chooseLanguagePair(TranslationProperty& pair, QWidget* parent)
{
    TranslationPropertyDialog dialog(parent);
    // The pair goes in as the initial choice and comes out replaced only on acceptance, so a
    // cancelled dialog keeps the previous languages.
    dialog.setTranslationProperty(pair);
    if (Common::execDialog(&dialog) <= 0)
        return false;
    pair = dialog.translationProperty();
    return true;
}

QString EditPageHost::previewCharset(const QString& file, QWidget* parent)
{
    ContentPreviewDialog dialog(file, parent);
    if (Common::execDialog(&dialog) <= 0)
        return {};
    // An empty string is also what a dismissed dialog returns, so callers should treat empty as no
    // encoding chosen.
    return dialog.chosenEncoding();
}

bool EditPageHost::inputDouble(QWidget* parent, const QString& title, const QString& label,
                               double& value, double minimum, double maximum, int decimals)
{
    QInputDialog dialog(parent);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    dialog.setInputMode(QInputDialog::DoubleInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    // The range and decimals come before the value, because the input field clamps and rounds a
    // value as it is set. With a range of 0 to 10, a starting value of 12 shows as 10; with only
    // two decimals in force, 0.125 would lose its last digit.
    dialog.setDoubleRange(minimum, maximum);
    dialog.setDoubleDecimals(decimals);
    dialog.setDoubleValue(value);
    if (Common::execDialog(&dialog) <= 0)
        return false;
    // What comes back has passed the same limits, so it lies within the range and has no more than
    // the given number of decimals.
    value = dialog.doubleValue();
    return true;
}

bool EditPageHost::newProjectWithLines(const QString& videoPath, NewProjectInfo& info,
                                       QWidget* parent)
{
    return runNewProjectDialog(1, videoPath, info, parent);
}

QAction* EditPageHost::execMenu(QMenu* menu, const QPoint& globalPos)
{
    // Blocks while the menu is open and returns null when it is dismissed without a choice. The
    // position is in screen coordinates, so a widget position has to be mapped to global first.
    return menu->exec(globalPos);
}
