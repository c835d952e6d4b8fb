// The page's long-lived child dialogs: made once, hidden, and what their results do to the
// document. Every change is one undo command and respects the document's locks.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/asseditor/assmaskeditdialog.h"
#include "Frames/asseditor/asspictureeditdialog.h"
#include "Frames/asseditor/assshowdialog.h"
#include "Frames/checker/checkerrordialog.h"
#include "Frames/checker/conflicttermsdialog.h"
#include "Frames/checker/consistencycheckdialog.h"
#include "Frames/cloud/filetransfernotifydialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/ocr/grabvideosubtitlewidget.h"
#include "Frames/linedialogs/chineseconversiondialog.h"
#include "Frames/linedialogs/jumptimedialog.h"
#include "Frames/linedialogs/locatelinedialog.h"
#include "Frames/linedialogs/lookupworddialog.h"
#include "Frames/linedialogs/playercontroldialog.h"
#include "Frames/ocr/grabvideosubtitledialog.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "Frames/termbase/termconflictprocessdialog.h"
#include "Frames/termbase/termscheckdialog.h"
#include "Frames/termbase/termscheckwidget.h"
#include "Frames/termbase/typocheckdialog.h"
#include "Frames/video/unitconversiondialog.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "document/subctx_lines.h"
#include "media/videoframeinfo.h"
#include "net/common_web.h"
#include "net/serverrequest_requests.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "project/projectmanage.h"
#include "table/addnewlinescommand.h"
#include "table/modifysubtitlecommand.h"
#include "table/removelinescommand.h"
#include "table/replylinescommand.h"
#include "table/subtitletablemodel.h"
#include "widgets/wordshighlightdialog.h"

#include <QDebug>
#include <QIcon>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidgetItem>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItem>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>

namespace {

using Kind = EditPageHost::Dialog;

// Role under which column 0 of the terms table holds the term's id. targetTerm finds its row
// through it, so whatever fills that table has to store the id under this same role.
constexpr int kTermIdRole = Qt::UserRole + 1;
// Fallback frame size for renderAssPreview, used unless the video info holds both a width (key 11)
// and a height (key 12).
constexpr int kPreviewWidth = 1280;
constexpr int kPreviewHeight = 720;

// The host builds the dialog from its kind and hands back a general type, so T and kind must
// belong together at each call. The cast yields null on a mismatch, which the assertion reports in
// builds that keep assertions. Hiding here lets callers decide when the dialog is first seen.
template <typename T>
T* createHidden(EditPageHost* host, EditPageHost::Dialog kind, QWidget* parent)
{
    auto* dialog = qobject_cast<T*>(host->createDialog(kind, parent));
    Q_ASSERT(dialog);
    dialog->hide();
    return dialog;
}

// Made hidden on the first call; setUp brings it to the page's state of that moment.
template <typename T, typename SetUp>
T* madeOnFirstUse(T*& dialog, EditPageHost* host, EditPageHost::Dialog kind, QWidget* parent,
                  SetUp setUp)
{
    if (!dialog) {
        // The member is assigned before setUp runs, because the set-up code reads it:
        // connectAssEditor, for example, takes its editor from m_assShowDialog. It also means that
        // calling the accessor again during set-up returns this dialog instead of building a
        // second one.
        dialog = createHidden<T>(host, kind, parent);
        setUp(dialog);
    }
    return dialog;
}

// Turns the ASS line break, a backslash followed by a capital N, into a real line feed: "one\Ntwo"
// becomes two lines. The match is case-sensitive, so a backslash with a small n stays as it is.
// The text is taken by value, so the caller's string is untouched.
QString withLineFeeds(QString text)
{
    return text.replace(QLatin1String("\\N"), QLatin1String("\n"));
}

// Type 3 marks a term decision, every other type a spelling decision.
void filterSpellMarks(SubCtx::SubtitleDialog& line, bool dropTermMarks)
{
    // One comparison serves both directions. With dropTermMarks true, a type 3 word gives true !=
    // true and is dropped, while a type 1 word gives false != true and stays. With dropTermMarks
    // false the outcome is reversed: type 3 stays and the others go.
    const auto keep = [dropTermMarks](const SubCtx::SpellWord& word) {
        return (word.type == 3) != dropTermMarks;
    };
    // Both lists are walked through pointers so that the filtered result replaces the list inside
    // the line itself, for the original and the translation alike.
    for (QList<SubCtx::SpellWord>* words :
         {&line.ext.originalSpelling, &line.ext.translationSpelling}) {
        QList<SubCtx::SpellWord> kept;
        for (const SubCtx::SpellWord& word : qAsConst(*words)) {
            if (keep(word))
                kept << word;
        }
        *words = kept;
    }
}

} // namespace

// The dialogs that are quick to build are made with the page; the costly ones on their first
// use, each taking the page's state of that moment.
void SubtitleEditPage::initChildDialogs()
{
    // The dialogs below must all exist before the connect calls at the end, since those use the
    // member pointers without testing them. Dialogs made on first use are not wired here; their
    // accessors do that, and code that may run before they exist tests the pointer first.
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();

    m_lookupWordDialog = createHidden<LookupWordDialog>(m_host, Kind::LookupWord, this);
    m_chineseConversionDialog =
        createHidden<ChineseConversionDialog>(m_host, Kind::ChineseConversion, this);
    m_jumpTimeDialog = createHidden<JumpTimeDialog>(m_host, Kind::JumpTime, this);
    m_wordsHighlightDialog = createHidden<WordsHighlightDialog>(m_host, Kind::WordsHighlight, this);
    m_consistencyCheckDialog =
        createHidden<ConsistencyCheckDialog>(m_host, Kind::ConsistencyCheck, this);
    m_consistencyCheckDialog->setModel(model);
    m_matchedTermDialog = createHidden<MatchedTermDialog>(m_host, Kind::MatchedTerm, this);
    // Keeps the keyboard focus where it is when the dialog appears, so that it can pop up while
    // the user is typing in the page.
    m_matchedTermDialog->setAttribute(Qt::WA_ShowWithoutActivating);
    m_conflictTermsDialog = createHidden<ConflictTermsDialog>(m_host, Kind::ConflictTerms, this);
    m_assMaskEditDialog = createHidden<AssMaskEditDialog>(m_host, Kind::AssMaskEdit, this);
    m_locateLineDialog = createHidden<LocateLineDialog>(m_host, Kind::LocateLine, this);
    m_fileTransferNotifyDialog =
        createHidden<FileTransferNotifyDialog>(m_host, Kind::FileTransferNotify, this);

    // Each of these relies on the dialogs made above. A new connection to a dialog made on first
    // use belongs in that dialog's own connect method, because its pointer is still null at this
    // point.
    connectLineDialogs();
    connectPageLocks();
    connectCheckers();
    connectTermDialogs();
    connectPictureTools();
    deferDubbingWorkspaces();
    initAiTools();
}

// Returns the ASS editor, building it on the first call. Signals sent before that moment had no
// receiver, so the set-up copies the current state by hand: model, frame info, content lock and
// preview aspect. Later lock changes arrive through the connection made in connectAssEditor.
AssShowDialog* SubtitleEditPage::assShowDialog()
{
    return madeOnFirstUse(m_assShowDialog, m_host, Kind::AssShow, this,
                          [this](AssShowDialog* editor) {
                              editor->setModel(ui->subtitleTable->subtitleModel());
                              editor->setFrameInfo(ui->videoPlayer->frameInfo());
                              editor->onSetContentLock(subtitleLock().lockContent);
                              // An aspect of zero or less counts as not set, and the editor then
                              // keeps its own default.
                              if (m_previewAspect > 0)
                                  editor->setPreviewAspect(m_previewAspect);
                              connectAssEditor();
                          });
}

AssPictureEditDialog* SubtitleEditPage::assPictureEditDialog()
{
    return madeOnFirstUse(m_assPictureEditDialog, m_host, Kind::AssPictureEdit, this,
                          [this](AssPictureEditDialog* editor) {
                              if (m_previewAspect > 0)
                                  editor->setPreviewAspect(m_previewAspect);
                              connectPictureEditor();
                          });
}

FindReplaceDialog* SubtitleEditPage::findReplaceDialog()
{
    return madeOnFirstUse(m_findReplaceDialog, m_host, Kind::FindReplace, this,
                          [this](FindReplaceDialog*) { connectFindReplace(); });
}

// A video may have been opened long before this dialog is first wanted, when
// onVideoLoadedForDialogs had no dialog to give the tracks to. The set-up therefore reads the
// stored probe again and shows the player's present speed. After that, the load and unload
// handlers keep the track list current.
PlayerControlDialog* SubtitleEditPage::playerControlDialog()
{
    return madeOnFirstUse(m_playerControlDialog, m_host, Kind::PlayerControl, this,
                          [this](PlayerControlDialog* control) {
                              QList<QPair<QString, int>> tracks;
                              if (!m_currentVideo.isEmpty()
                                  && audioTracksOfProbe(m_videoInfo.value(0).toString(), tracks))
                                  control->setAudioTracks(tracks);
                              control->showSpeed(
                                  ui->videoPlayer->player()->mpvWidget()->getSpeed());
                              connectPlayerControl();
                          });
}

// The checker works on the table's model together with the project data, and its before-check
// handler lets the page store the shown part first. Without that step a check across parts would
// miss edits that are still only in the table.
CheckErrorDialog* SubtitleEditPage::checkErrorDialog()
{
    return madeOnFirstUse(m_checkErrorDialog, m_host, Kind::CheckError, this,
                          [this](CheckErrorDialog* checker) {
                              checker->setModel(ui->subtitleTable->subtitleModel());
                              checker->setProjectInfo(&m_projectData);
                              checker->setBeforeCheckHandler(
                                  [this] { storeShownPartBeforeCheck(); });
                              // This brings the template buttons in line with a login that
                              // happened before the dialog existed. A task id of -1 means that the
                              // project belongs to no task.
                              if (ui->loginButton->isLoggedIn())
                                  checker->updateTemplateButtons(m_projectData.taskId != -1, true);
                              connectErrorChecker();
                          });
}

TypoCheckDialog* SubtitleEditPage::typoCheckDialog()
{
    return madeOnFirstUse(m_typoCheckDialog, m_host, Kind::TypoCheck, this,
                          [this](TypoCheckDialog* typo) {
                              typo->setModel(ui->subtitleTable->subtitleModel());
                              typo->setProjectData(&m_projectData);
                              typo->setTermWordSets(&m_confirmedTermWords, &m_termTranslations);
                              typo->setBeforeCheckHandler([this] { storeShownPartBeforeCheck(); });
                              connectTypoChecker();
                          });
}

// The dialog gets functions rather than values, so each call sees the document, terms, lock and
// permission as they are then, not as they were when the dialog was made. Their order in the
// braces is fixed: document, terms, content lock, edit permission.
TermsCheckDialog* SubtitleEditPage::termsCheckDialog()
{
    return madeOnFirstUse(m_termsCheckDialog, m_host, Kind::TermsCheck, this,
                          [this](TermsCheckDialog* terms) {
                              terms->setProviders(
                                  {[this] {
                                       SubCtx::SubtitleData document;
                                       m_projectManage->currentSubtitleData(document, false);
                                       return document;
                                   },
                                   [this] { return m_allTerms; },
                                   [this] { return checkContentLock(); },
                                   [this] { return checkEditPermission(); }});
                              connectTermsChecker();
                          });
}

TermConflictProcessDialog* SubtitleEditPage::termConflictProcessDialog()
{
    return madeOnFirstUse(m_termConflictProcessDialog, m_host, Kind::TermConflictProcess, this,
                          [this](TermConflictProcessDialog* process) {
                              // When a conflict is settled, the term base's entries leave the
                              // conflict list first, and then its terms are requested from the
                              // server again. The reply comes later, so the list is already
                              // updated while the request is still running.
                              connect(process, &TermConflictProcessDialog::conflictProcessDone,
                                      this, [this](int termBaseId) {
                                          m_conflictTermsDialog->removeTermByTermBaseId(termBaseId);
                                          reloadCloudTermBase(termBaseId);
                                      });
                          });
}

UnitConversionDialog* SubtitleEditPage::unitConversionDialog()
{
    return madeOnFirstUse(m_unitConversionDialog, m_host, Kind::UnitConversion, this,
                          [](UnitConversionDialog*) {});
}

// Returns the subtitle grabber. If a video is already open, the new dialog starts from it at once;
// videos opened later reach it through the videoFileLoaded connection in connectPictureTools,
// which does nothing while the dialog does not exist.
GrabVideoSubtitleDialog* SubtitleEditPage::grabVideoSubtitleDialog()
{
    return madeOnFirstUse(m_grabVideoSubtitleDialog, m_host, Kind::GrabVideoSubtitle, this,
                          [this](GrabVideoSubtitleDialog*) {
                              if (!m_currentVideo.isEmpty())
                                  startGrabbingFromVideo();
                              connectSubtitleGrabber();
                          });
}

// Points the grabber at the open video. The dialog must already exist, because the member is used
// without a test; both callers make sure of that. The reset comes first so that it cannot wipe the
// file and end time set after it. With no entry under key 4 the end time becomes 0.
void SubtitleEditPage::startGrabbingFromVideo()
{
    GrabVideoSubtitleWidget* grab = m_grabVideoSubtitleDialog->widget();
    grab->reset();
    grab->setVideoFile(m_currentVideo);
    grab->setEndTime(m_videoInfo.value(4).toInt());
}

void SubtitleEditPage::connectAssEditor()
{
    AssShowDialog* editor = m_assShowDialog;
    // The edit handlers below call this after their change. Pushing a command on the undo stack
    // runs it at once, so the document already holds the new state when the frame is asked for. It
    // is also called when a handler refused the change, which merely draws the old state again.
    const auto refreshPreview = [editor] { editor->requestFrameLater(true, false); };
    connect(editor, &AssShowDialog::requestFrame, this,
            [this](CsriWrapper::RenderMode mode, int t, QSize, bool isRefresh, bool isScreenShot) {
                renderAssPreview(mode, t, isRefresh, isScreenShot);
            });
    connect(this, &SubtitleEditPage::setContentLock, editor, &AssShowDialog::onSetContentLock);
    connect(editor, &AssShowDialog::modifyCurrentRow, this,
            [this, refreshPreview](int row, const QString& transText, const QString& originText,
                                   const SubCtx::SubtitleDialog& line) {
                // The editor speaks ASS, while the page stores plain line feeds, so both texts are
                // converted before modifyRowTexts compares them with the stored line. Unconverted
                // breaks would make an untouched line of two rows look changed and create a
                // needless undo step.
                modifyRowTexts(row, withLineFeeds(transText), withLineFeeds(originText), line);
                refreshPreview();
            });
    connect(editor, &AssShowDialog::modifyCurrentRowTime, this,
            [this, refreshPreview](int row, int startTime, int endTime) {
                modifyRowTime(row, startTime, endTime);
                refreshPreview();
            });
    connect(editor, &AssShowDialog::modifyCurrentRowStyle, this,
            [this, refreshPreview](int row, const QVariantMap& styles,
                                   const AssShowDialog::AttributeOps& opAttr, int type) {
                modifyRowStyle(row, styles, opAttr, type);
                refreshPreview();
            });
    connect(editor, &AssShowDialog::modifyFileStyle, this,
            [this, refreshPreview](const QString& styleName, const SubCtx::SubtitleStyle& oldStyle,
                                   const SubCtx::SubtitleStyle& newStyle) {
                onModifyFileStyle(styleName, oldStyle, newStyle);
                refreshPreview();
            });
    connect(editor, &AssShowDialog::addNewLines, this, &SubtitleEditPage::addLinesFromAssEditor);
    connect(editor, &AssShowDialog::removeLines, this,
            &SubtitleEditPage::removeLinesFromAssEditor);
    connect(editor, &AssShowDialog::requestFrameInfo, this, [this] {
        const QSharedPointer<VideoFrameInfo> frameInfo = ui->videoPlayer->frameInfo();
        // The index is loaded only if the shared frame info exists, is still empty and a video is
        // open. Repeated requests therefore do not load it again once it has frames.
        if (frameInfo && !frameInfo->hasFrames() && !m_currentVideo.isEmpty())
            loadFrameIndex(m_currentVideo, frameInfo);
    });
    connect(editor, &AssShowDialog::tryOpenPicture, this, &SubtitleEditPage::tryOpenImage2Ass);
    connect(editor, &AssShowDialog::tryRedo, m_undoStack, &QUndoStack::redo);
    connect(editor, &AssShowDialog::tryUndo, m_undoStack, &QUndoStack::undo);
    connect(editor, &AssShowDialog::trySeek, this, [this, refreshPreview](int t) {
        // The screenshots on disk belong to the position being left, so they are removed before
        // the seek. The preview is requested last, after the player has been told the new time.
        Common::clearDirectory(Common::dataRootPath() + QLatin1String("/screenshot"));
        ui->videoPlayer->seek(t);
        refreshPreview();
    });
    connect(editor, &AssShowDialog::addExtTag, this, &SubtitleEditPage::onAddExtTag);
}

void SubtitleEditPage::connectFindReplace()
{
    FindReplaceDialog* find = m_findReplaceDialog;
    connect(find, &FindReplaceDialog::findPrevious, this, &SubtitleEditPage::doFindPrevious);
    connect(find, &FindReplaceDialog::findNext, this, &SubtitleEditPage::doFindNext);
    connect(find, &FindReplaceDialog::filter, this, &SubtitleEditPage::doFilter);
    connect(find, &FindReplaceDialog::replaceSelectedText, this,
            &SubtitleEditPage::doReplaceSelectedText);
    connect(find, &FindReplaceDialog::replaceInSelectedRows, this,
            &SubtitleEditPage::doReplaceInSelectedRows);
    connect(find, &FindReplaceDialog::replaceInAll, this, &SubtitleEditPage::doReplaceInAll);
}

void SubtitleEditPage::connectLineDialogs()
{
    connect(m_lookupWordDialog, &LookupWordDialog::detailRequested, this,
            &SubtitleEditPage::lookUpWordDetail);
    connect(m_chineseConversionDialog, &ChineseConversionDialog::dialogModifyRequested, this,
            &SubtitleEditPage::applyChineseConversion);
    connect(m_jumpTimeDialog, &JumpTimeDialog::jumpTime, ui->videoPlayer,
            [player = ui->videoPlayer](int time) { player->seek(time); });
    connect(m_locateLineDialog, &LocateLineDialog::locateRow, this, &SubtitleEditPage::onLocateRow);
    connect(this, &SubtitleEditPage::appendFileTransferPageError, m_fileTransferNotifyDialog,
            &FileTransferNotifyDialog::onAppendErrorNotify);
}

// Speed travels both ways: the dialog sets it on the player, and the player widget reports its
// actual speed back to the dialog. A change made elsewhere, such as by a shortcut, thus shows up
// here too.
void SubtitleEditPage::connectPlayerControl()
{
    PlayerControlDialog* control = m_playerControlDialog;
    BakaPlayer* player = ui->videoPlayer;
    connect(control, &PlayerControlDialog::timeUpdateChanged, this,
            [player](bool, int interval) {
                player->setIntensiveTime(true, interval);
                // The interval is also saved as a setting, as text, in addition to taking effect
                // on the running player.
                GlobalSettings::instance()->setValue(GlobalSettings::NoticeIntervalOne,
                                                     QString::number(interval));
            });
    connect(control, &PlayerControlDialog::rotateChanged, player, &BakaPlayer::setVideoRotation);
    connect(control, &PlayerControlDialog::speedChanged, player, &BakaPlayer::setSpeed);
    connect(player->player()->mpvWidget(), &MpvWidget::speedChanged, control,
            &PlayerControlDialog::showSpeed);
    connect(control, &PlayerControlDialog::audioTrackChanged, player, &BakaPlayer::setAudioTrack);
}

// Page signals that concern several dialogs or the table header are wired once here. The time lock
// is shown on the header of the start column and the content lock on that of the text column.
void SubtitleEditPage::connectPageLocks()
{
    connect(this, &SubtitleEditPage::videoFileLoaded, this,
            &SubtitleEditPage::onVideoLoadedForDialogs);
    connect(this, &SubtitleEditPage::videoFileUnloaded, this,
            &SubtitleEditPage::onVideoUnloadedForDialogs);
    connect(this, &SubtitleEditPage::setTimeLock, this, [this](bool locked) {
        setHeaderLockIcon(SubtitleTableModel::FromColumn, locked);
    });
    connect(this, &SubtitleEditPage::setContentLock, this, [this](bool locked) {
        setHeaderLockIcon(SubtitleTableModel::DialogColumn, locked);
    });
}

void SubtitleEditPage::connectErrorChecker()
{
    CheckErrorDialog* checker = m_checkErrorDialog;
    connect(checker, &CheckErrorDialog::relateCorrectTemplate, this,
            &SubtitleEditPage::onSaveCorrectTemplateToZvuml);
    connect(checker, &CheckErrorDialog::locateRow, this, &SubtitleEditPage::onLocateRowByDialog);
    connect(checker, &CheckErrorDialog::filterRows, this,
            &SubtitleEditPage::filterSpecifiedDialogRows);
    connect(checker, &CheckErrorDialog::adjustRowSpacing, this,
            &SubtitleEditPage::on_adjustRowSpacingButton_clicked);
    connect(checker, &CheckErrorDialog::eliminateOverlapRows, this,
            &SubtitleEditPage::eliminateOverlapRows);
    connect(checker, &CheckErrorDialog::reverseSubtitleRequested, this,
            &SubtitleEditPage::reverseSubtitles);
}

void SubtitleEditPage::connectCheckers()
{
    WordsHighlightDialog* highlight = m_wordsHighlightDialog;
    connect(highlight, &WordsHighlightDialog::highlightRequested, this,
            &SubtitleEditPage::onWordsHighlightRequested);
    connect(highlight, &WordsHighlightDialog::cancelHighlightRequested, this,
            &SubtitleEditPage::onCancelHighlightRequested);
    connect(highlight, &WordsHighlightDialog::filterRequested, this,
            &SubtitleEditPage::onWordsFilterRequested);

    connect(m_consistencyCheckDialog, &ConsistencyCheckDialog::dialogRowSelected,
            ui->subtitleTable, &SubtitleTableView::selectSingleRow);
    // The results refer to rows of the open subtitle file, so they are dropped when that file is
    // unloaded; otherwise a click could select a row of another document.
    connect(this, &SubtitleEditPage::subtitleFileUnloaded, m_consistencyCheckDialog,
            &ConsistencyCheckDialog::reset);
}

void SubtitleEditPage::connectTypoChecker()
{
    TypoCheckDialog* typo = m_typoCheckDialog;
    // The signal carries no return value, so the answer goes back through a setter. With a direct
    // connection the handler has finished when the signal call returns, and the dialog can read
    // the permission right after sending it.
    connect(typo, &TypoCheckDialog::chkProjectPermission, this,
            [this, typo] { typo->setProjectPermission(checkEditPermission()); });
    connect(typo, &TypoCheckDialog::signalResetSpellRejectAndIgnore, this,
            &SubtitleEditPage::resetSpellMarks);
    connect(typo, &TypoCheckDialog::modifyProjectData, this,
            &SubtitleEditPage::onModifyMainModelData);
    connect(typo, &TypoCheckDialog::locateRow, this, &SubtitleEditPage::onLocateRowByDialog);
    connect(this, &SubtitleEditPage::subtitleFileUnloaded, typo, &TypoCheckDialog::reset);
    // The signal has two overloads, which is why each needs QOverload. This one carries a row and
    // its new texts and goes through modifyRowTexts, with its locks and undo step. The other,
    // without arguments, writes the document to a side file named after the current file plus
    // ".~a~".
    connect(typo,
            QOverload<int, QString, QString, SubCtx::SubtitleDialog&>::of(
                &TypoCheckDialog::saveSubtitleToProject),
            this,
            [this](int row, const QString& translateText, const QString& originText,
                   const SubCtx::SubtitleDialog& line) {
                modifyRowTexts(row, translateText, originText, line);
            });
    connect(typo, QOverload<>::of(&TypoCheckDialog::saveSubtitleToProject), this,
            [this] { m_projectManage->saveSubtitleToFile(m_currentFile + QLatin1String(".~a~")); });
}

void SubtitleEditPage::connectTermsChecker()
{
    TermsCheckWidget* terms = m_termsCheckDialog->widget();
    connect(terms, &TermsCheckWidget::locateRow, this, &SubtitleEditPage::onLocateRowByDialog);
    connect(terms, &TermsCheckWidget::openSubtitleTablePage, this, [this] {
        emit switchTab(ZORVU::MainWindowTab(1));
        switchRibbonPage(0, 0,
                         GlobalSettings::instance()
                             ->value(GlobalSettings::translateTableSection)
                             .toInt(),
                         true);
    });
    connect(terms, &TermsCheckWidget::ignoreDialogTerm, this,
            [this, terms](int dlgRow, const SubCtx::SubtitleDialog& newDlgData) {
                // The success signal is sent only when the change was accepted. It comes back to
                // the terms widget through the connection below, so the widget updates its list
                // after the document has really changed and leaves it alone when the change was
                // refused.
                if (applyModifiedLines({newDlgData}, terms))
                    emit ignoreDialogTermSucc(dlgRow);
            });
    connect(m_termsCheckDialog, &TermsCheckDialog::resetSpellRejectAndIgnore, this,
            [this](bool resetTerm) {
                // Here resetTerm chooses which marks go: true clears the term decisions, false the
                // spelling decisions. The success signal follows only if resetSpellMarks was
                // permitted.
                if (resetSpellMarks(resetTerm))
                    emit resetSpellRejectAndIgnoreSucc();
            });
    connect(this, &SubtitleEditPage::ignoreDialogTermSucc, terms,
            &TermsCheckWidget::onIgnoreDialogTermSucc);
    connect(this, &SubtitleEditPage::resetSpellRejectAndIgnoreSucc, m_termsCheckDialog,
            &TermsCheckDialog::onResetSpellRejectAndIgnoreSucc);
    connect(terms, &TermsCheckWidget::modifyProjectData, this,
            &SubtitleEditPage::onModifyMainModelData);
}

void SubtitleEditPage::connectTermDialogs()
{
    MatchedTermDialog* matched = m_matchedTermDialog;
    connect(matched, &MatchedTermDialog::appendToTranslationRequested, this,
            [this](const QString& text) {
                QPlainTextEdit* edit = translationEdit();
                // This replaces the whole text of the field to add at its end, which also resets
                // the field's own undo history and moves its cursor to the start. The insert
                // handler below instead works at the cursor and replaces a selection if there is
                // one.
                edit->setPlainText(edit->toPlainText() + text);
            });
    connect(matched, &MatchedTermDialog::insertToCursorRequested, this,
            [this](const QString& text) { translationEdit()->insertPlainText(text); });
    connect(matched, &MatchedTermDialog::targetTerm, this, &SubtitleEditPage::targetTerm);
    connect(matched, &MatchedTermDialog::showMatchedTerm, ui->showMatchedTermButton,
            &QAbstractButton::click);
    connect(this, &SubtitleEditPage::showMatchedTerm, matched,
            &MatchedTermDialog::onShowMatchedTerm);

    connect(m_conflictTermsDialog, &ConflictTermsDialog::conflictTermProcessRequested, this,
            &SubtitleEditPage::showTermConflict);
}

void SubtitleEditPage::connectPictureTools()
{
    AssMaskEditDialog* mask = m_assMaskEditDialog;
    connect(mask, &AssMaskEditDialog::switchToAssEditRequested, this, [this, mask] {
        // Leaving through reject() closes the mask editor without sending accepted, so
        // applyMaskEditor does not run and no mask is written when the user only switches editors.
        mask->reject();
        openAssEditor();
    });
    connect(mask, &AssMaskEditDialog::screenshotRequested, this,
            [this, mask] { mask->setScreenshot(screenShotImage()); });
    connect(ui->subtitleTable, &SubtitleTableView::curDialogChanged, this,
            &SubtitleEditPage::followCurrentLineInMaskEditor);
    // The dialog's result reaches the document only through accepted. Cancelling or closing it
    // leaves the document as it was.
    connect(mask, &QDialog::accepted, this, &SubtitleEditPage::applyMaskEditor);
    // A grabber made later starts from the video open then.
    connect(this, &SubtitleEditPage::videoFileLoaded, this, [this] {
        if (m_grabVideoSubtitleDialog)
            startGrabbingFromVideo();
    });
}

void SubtitleEditPage::connectPictureEditor()
{
    AssPictureEditDialog* picture = m_assPictureEditDialog;
    connect(picture, &AssPictureEditDialog::sendInsertCommand, this,
            &SubtitleEditPage::insertPictureLines);
    connect(picture, &AssPictureEditDialog::tryScreenShot, this,
            [this, picture] { picture->setScreenshot(screenShotImage()); });
}

void SubtitleEditPage::connectSubtitleGrabber()
{
    GrabVideoSubtitleWidget* grab = m_grabVideoSubtitleDialog->widget();
    connect(grab, &GrabVideoSubtitleWidget::screenshotRequested, this,
            [this, grab] { grab->setScreenshot(QPixmap::fromImage(screenShotImage())); });
    connect(grab, &GrabVideoSubtitleWidget::fillStartTimeRequested, this,
            [this, grab] { grab->setStartTime(int(ui->videoPlayer->currentTime())); });
    connect(grab, &GrabVideoSubtitleWidget::fillEndTimeRequested, this,
            [this, grab] { grab->setEndTime(int(ui->videoPlayer->currentTime())); });
    connect(grab, &GrabVideoSubtitleWidget::rechargeMessageBox, this,
            &SubtitleEditPage::rechargeMessageBox);
    connect(grab, &GrabVideoSubtitleWidget::alertAiFunctionDisabled, this,
            &SubtitleEditPage::alertAiFunctionDisabled);
}

// Draws one frame of the current document for the ASS editor: choose the background picture,
// choose the renderer, give it the document if asked to, set the size, render and hand over the
// image. Documents of a kind other than 1 have no such preview and are left out at once.
void SubtitleEditPage::renderAssPreview(CsriWrapper::RenderMode mode, int t, bool isRefresh,
                                        bool isScreenShot)
{
    if (ui->subtitleTable->subtitleModel()->documentKind() != 1)
        return;
    QImage background;
    // A new screenshot is taken only on request and its path is remembered, so later calls for
    // other edits draw over the same picture. The file may have been deleted since, hence the test
    // for its existence each time. The message is kept for explicit screenshot requests, so that
    // ordinary redraws stay quiet.
    if (isScreenShot)
        m_assPreviewBackground = screenShotForAss();
    if (!m_assPreviewBackground.isEmpty() && QFileInfo::exists(m_assPreviewBackground))
        background = QImage(m_assPreviewBackground);
    else if (isScreenShot)
        showMessage(tr("Please make sure video loaded."));

    // Without a renderer of its own the second mode is drawn by the first renderer.
    const bool second = mode == CsriWrapper::VsFilterMod && m_renderers[1]->hasInstance();
    CsriWrapper* renderer = m_renderers[second ? 1 : 0];
    // Turning the whole document into text is the costly step, so it is done only when the caller
    // says the content changed. Otherwise the renderer draws from the content it was last given.
    if (isRefresh && !m_currentFile.isEmpty()) {
        SubCtx::SubtitleData document;
        m_projectManage->currentSubtitleData(document, false);
        renderer->setContent(documentText(document, false));
    }
    int width = kPreviewWidth;
    int height = kPreviewHeight;
    // Both keys are needed; a width alone would be combined with a height that does not belong to
    // it. In that case the 1280 by 720 fallback stays in place.
    if (m_videoInfo.contains(11) && m_videoInfo.contains(12)) {
        width = m_videoInfo.value(11).toInt();
        height = m_videoInfo.value(12).toInt();
    }
    renderer->setSize(width, height);
    renderer->setStorageSize(width, height);
    // The time arrives in milliseconds and the renderer takes seconds: 2500 becomes 2.5. Dividing
    // by 1000.0 rather than 1000 keeps the fraction, without which the preview would jump in whole
    // seconds.
    assShowDialog()->setSubtitleImage(renderer->render(t / 1000.0, background));
}

// Stores new texts and their markup for one row as one undo step. It starts from the stored line
// and copies over only the text-related fields, so times and other properties of the passed line
// are ignored. A row of -1 means no current line.
void SubtitleEditPage::modifyRowTexts(int row, QString transText, QString originText,
                                      const SubCtx::SubtitleDialog& line)
{
    if (row == -1)
        return;
    const SubCtx::SubtitleDialog old = ui->subtitleTable->subtitleModel()->dialogAt(row);
    SubCtx::SubtitleDialog changed = old;
    changed.vertical = line.vertical;
    changed.hasRuby = line.hasRuby;
    changed.tagProperties = line.tagProperties;
    changed.ext.translation = transText;
    changed.ext.original = originText;
    changed.ext.originalSpelling = line.ext.originalSpelling;
    changed.ext.translationSpelling = line.ext.translationSpelling;
    changed.ext.translationPieces = line.ext.translationPieces;
    changed.ext.originalPieces = line.ext.originalPieces;
    // Vertical attributes and ruby are taken over only when the incoming line says it uses them.
    // Otherwise the stored ones remain, and turning the feature off does not erase its settings.
    if (line.vertical)
        changed.ext.vertAttr = line.ext.vertAttr;
    if (line.hasRuby)
        changed.ext.ruby = line.ext.ruby;
    if (changed == old)
        return;
    // The content lock protects the original text only: a change to the translation alone goes
    // through while the lock is on. The check follows the comparison with the stored line, so an
    // unchanged line never gets as far as the lock.
    if (isOriginalTextChanged(row, originText) && !checkContentLock())
        return;
    // Set after the comparison on purpose: the list of edits describes how the change came about,
    // and by itself it must not make an otherwise equal line count as changed.
    changed.tagPropertyEdits = line.tagPropertyEdits;
    pushModifyCommand({row}, {changed});
}

void SubtitleEditPage::modifyRowTime(int row, int startTime, int endTime)
{
    if (row == -1)
        return;
    SubCtx::SubtitleDialog changed = ui->subtitleTable->subtitleModel()->dialogAt(row);
    // Unchanged times return before the lock is consulted, so confirming the same values is
    // harmless while times are locked.
    if (changed.start == startTime && changed.end == endTime)
        return;
    if (!checkTimeLock())
        return;
    changed.start = startTime;
    changed.end = endTime;
    pushModifyCommand({row}, {changed});
}

void SubtitleEditPage::modifyRowStyle(int row, const QVariantMap& styles,
                                      const QStack<QPair<QString, QVariant>>& opAttr, int type)
{
    if (row == -1)
        return;
    // The type packs two numbers: the high half is what to change, the low 16 bits the index of a
    // ruby item. 0x30002, for example, gives kind 3 and index 2. Kind 1 sets the line's ASS
    // fields, 2 its vertical attributes, and 3 the attributes of that one ruby item.
    const int kind = type >> 16;
    const int rubyIndex = type & 0xFFFF;
    const SubCtx::SubtitleDialog old = ui->subtitleTable->subtitleModel()->dialogAt(row);
    SubCtx::SubtitleDialog changed = old;
    if (kind == 1) {
        changed.assFields = styles;
        if (changed.assFields == old.assFields)
            return;
    } else if (kind == 2) {
        changed.ext.vertAttr = styles;
        changed.tagPropertyEdits = opAttr.toList();
        if (changed.ext.vertAttr == old.ext.vertAttr)
            return;
    } else if (kind == 3) {
        QMap<int, SubExtRubyItem> items = changed.ext.ruby.items();
        // The test must come before the brackets below, because QMap's operator[] inserts a
        // default item for a missing key and would add a ruby entry that nobody made.
        if (!items.contains(rubyIndex))
            return;
        if (items.value(rubyIndex).attributes == styles)
            return;
        items[rubyIndex].attributes = styles;
        // The items were taken as a copy, so the edited map has to be put back or the change would
        // be lost.
        changed.ext.ruby.setItems(items);
        changed.tagPropertyEdits = opAttr.toList();
    }
    pushModifyCommand({row}, {changed});
}

void SubtitleEditPage::pushModifyCommand(const QList<int>& rows,
                                         const QList<SubCtx::SubtitleDialog>& lines)
{
    if (rows.isEmpty())
        return;
    // The stack takes ownership of the command and runs it immediately, so the table has changed
    // when this returns. Rows and lines run in parallel: lines[i] is the new content of rows[i].
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, rows, lines, this));
}

void SubtitleEditPage::addLinesFromAssEditor(int insertedRow,
                                             const QList<SubCtx::SubtitleDialog>& lines)
{
    if (!checkProjectCreated(true) || !checkContentLock())
        return;
    m_undoStack->push(new AddNewLinesCommand(ui->subtitleTable, insertedRow, lines,
                                             QStringLiteral("-1"), this, {}, false));
}

void SubtitleEditPage::removeLinesFromAssEditor(const QList<int>& rows)
{
    if (!checkProjectCreated(true) || !checkContentLock() || rows.isEmpty())
        return;
    m_undoStack->push(new RemoveLinesCommand(ui->subtitleTable, rows, this));
}

void SubtitleEditPage::eliminateOverlapRows(const QList<int>& rows)
{
    if (rows.isEmpty() || !checkTimeLock())
        return;
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    QList<int> changedRows;
    QList<SubCtx::SubtitleDialog> lines;
    for (int row : rows) {
        // The first row has no line before it whose end could be moved.
        if (row - 1 < 0)
            continue;
        SubCtx::SubtitleDialog previous = model->dialogAt(row - 1);
        // The earlier line is cut, not the later one moved: if row 5 starts at 10000, row 4 ends
        // at 9999. Only ends are written and only starts are read, so neighbouring rows in the
        // list do not influence each other, and their order does not matter.
        previous.end = model->dialogAt(row).start - 1;
        changedRows << row - 1;
        lines << previous;
    }
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, changedRows, lines, this));
}

void SubtitleEditPage::reverseSubtitles(const QList<int>& rows)
{
    // Swapping changes the original text, so unlike a mere translation edit this needs the content
    // to be unlocked. All rows go into one command, and a single undo turns them all back.
    if (rows.isEmpty() || !checkContentLock())
        return;
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    QList<SubCtx::SubtitleDialog> lines;
    for (int row : rows) {
        SubCtx::SubtitleDialog line = model->dialogAt(row);
        std::swap(line.ext.translation, line.ext.original);
        lines << line;
    }
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, rows, lines, this));
}

// The checks read the stored parts; the shown part's edits live only in the table until then.
void SubtitleEditPage::storeShownPartBeforeCheck()
{
    if (m_projectData.partCount() < 2)
        return;
    m_projectData.storePartData(ui->subtitleTable->subtitleData());
}

// Clears one sort of mark in the whole project: the shown part through the model, the other parts
// directly in their stored lines. No undo command is pushed here. It returns false only when
// editing is not permitted; a document without lines still counts as success.
bool SubtitleEditPage::resetSpellMarks(bool resetTerm)
{
    if (!checkEditPermission())
        return false;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    bool marked = false;
    for (int row = 0; row < model->rowCount(); ++row) {
        SubCtx::SubtitleDialog line = model->dialogAt(row);
        filterSpellMarks(line, resetTerm);
        model->updateDialog(row, line, true);
    }
    const int currentPart = m_projectData.currentPartIndex();
    if (model->rowCount() > 0) {
        m_projectData.markPartModified(currentPart);
        marked = true;
    }
    QList<ProjectPart>& parts = m_projectData.partList();
    for (int index = 0; index < parts.size(); ++index) {
        // The shown part was already handled through the model above, which holds its current
        // lines. Here only the parts that are not on display remain.
        if (index == currentPart)
            continue;
        QList<SubCtx::SubtitleDialog>& lines = parts[index].data.primaryPart.dialogs;
        for (SubCtx::SubtitleDialog& line : lines)
            filterSpellMarks(line, resetTerm);
        if (!lines.isEmpty()) {
            m_projectData.markPartModified(index);
            marked = true;
        }
    }
    // The page is marked as modified once at the end, and only if some part has lines; an empty
    // project stays unmodified.
    if (marked)
        setModified(true, false);
    return true;
}

// The list items do not carry the id themselves; it sits as a property on the widget placed in
// each item, so items without a widget are passed over. Returns null when the base is not in the
// list, which callers must test.
QListWidgetItem* SubtitleEditPage::termBaseListItemById(qint64 termBaseId) const
{
    for (int row = 0; row < ui->termBaseList->count(); ++row) {
        QListWidgetItem* item = ui->termBaseList->item(row);
        const QWidget* widget = ui->termBaseList->itemWidget(item);
        if (widget && widget->property("termBaseId").toLongLong() == termBaseId)
            return item;
    }
    return nullptr;
}

void SubtitleEditPage::targetTerm(qint64 termBaseId, qint64 termId)
{
    QListWidgetItem* item = termBaseListItemById(termBaseId);
    if (!item)
        return;
    if (!ui->smartBaseButton->isChecked()) {
        // setChecked does not send clicked, so the button's handler is called by hand; otherwise
        // the button would look pressed without its action having run. Both are skipped when the
        // button is already checked.
        ui->smartBaseButton->setChecked(true);
        on_smartBaseButton_clicked();
    }
    ui->termBaseList->setCurrentItem(item);
    // The model is fetched only after the term base has been made current, since that selection
    // may change what the table shows. An id that is not found leaves the base selected and no
    // term highlighted.
    const QAbstractItemModel* terms = ui->termsTable->model();
    if (!terms)
        return;
    for (int row = 0; row < terms->rowCount(); ++row) {
        const QModelIndex index = terms->index(row, 0);
        if (index.data(kTermIdRole).toLongLong() == termId) {
            ui->termsTable->selectRow(row);
            ui->termsTable->scrollTo(index);
            return;
        }
    }
}

void SubtitleEditPage::reloadCloudTermBase(qint64 termBaseId)
{
    qint64 taskId = -1;
    QString token;
    getTaskIdAndName(taskId, token);
    // The reply arrives later, when the page may already be gone. The callback therefore holds a
    // QPointer, which becomes null when the page is deleted, instead of this. On an error only a
    // warning is logged and the terms already loaded stay.
    QPointer<SubtitleEditPage> page(this);
    ServerRequest::queryTerms(
        {termBaseId}, taskId, token,
        [page](const QJsonDocument& reply) {
            if (page)
                page->updateTermBasesFromJson(
                    reply.object().value(QStringLiteral("data")).toArray());
        },
        [](int code, const QString& message) {
            qWarning() << "ServerRequest::queryTerms error" << code << message;
        });
}

// The keyword is encoded here and once more with the other pairs, as the lookup page expects.
void SubtitleEditPage::lookUpWordDetail(const QString& word, const QString& from,
                                        const QString& to)
{
    // Percent-encoding yields plain ASCII, so reading it as Latin-1 loses nothing. A space in the
    // word is "%20" at this stage and becomes "%2520" once the percent sign is encoded again with
    // the other pairs.
    Common::UrlQuery query{
        {QStringLiteral("from"), from},
        {QStringLiteral("to"), to},
        {QStringLiteral("keyword"), QString::fromLatin1(QUrl::toPercentEncoding(word))},
        {QStringLiteral("isShowSub"), QStringLiteral("1")},
    };
    if (m_projectData.taskId != -1)
        query << qMakePair(QStringLiteral("taskId"), QString::number(m_projectData.taskId));
    const QString base = GlobalSettings::instance()->value(GlobalSettings::QueryWordsUrl);
    emit navigate(Common::appendUrlQuery(base, query));
    emit switchTab(ZORVU::MainWindowTab(3));
}

void SubtitleEditPage::applyChineseConversion(int row, const SubCtx::SubtitleDialog& newDlgData)
{
    // Each lock is asked for only if the converted line touches what it protects. A conversion
    // that changes only the translation thus passes with both locks on.
    if (isLineTimeChanged(row, newDlgData.start, newDlgData.end) && !checkTimeLock())
        return;
    if (isOriginalTextChanged(row, newDlgData.ext.original) && !checkContentLock())
        return;
    m_undoStack->push(new ReplyLinesCommand(ui->subtitleTable, row, newDlgData, this,
                                            m_chineseConversionSession));
    ui->subtitleTable->selectRow(row);
}

// Track n is the n-th audio stream, whatever the streams' own indexes.
bool SubtitleEditPage::audioTracksOfProbe(const QString& probeJson,
                                          QList<QPair<QString, int>>& tracks)
{
    const QJsonDocument probe = QJsonDocument::fromJson(probeJson.toUtf8());
    const QJsonArray streams = probe.object().value(QStringLiteral("streams")).toArray();
    // Unreadable JSON ends up here too, as an empty array. False leaves the caller's list
    // untouched, whereas true with an empty list means that the streams were read and none of them
    // is audio.
    if (streams.isEmpty())
        return false;
    tracks.clear();
    for (const QJsonValue& value : streams) {
        const QJsonObject stream = value.toObject();
        if (stream.value(QStringLiteral("codec_type")).toString() != QLatin1String("audio"))
            continue;
        // Counting the audio streams found so far gives the number. For the streams video, aac,
        // subtitle, ac3 the result is track 1 for aac and track 2 for ac3, although they stand at
        // positions 1 and 3 in the file.
        const int number = tracks.size() + 1;
        tracks << qMakePair(tr("Audio track %1: %2")
                                .arg(number)
                                .arg(stream.value(QStringLiteral("codec_name")).toString()),
                            number);
    }
    return true;
}

void SubtitleEditPage::onVideoLoadedForDialogs()
{
    QList<QPair<QString, int>> tracks;
    if (!audioTracksOfProbe(m_videoInfo.value(0).toString(), tracks))
        return;
    // The pointer is tested instead of calling playerControlDialog(), which would build the dialog
    // for every opened video. If it does not exist yet, its set-up reads the same tracks later.
    if (m_playerControlDialog)
        m_playerControlDialog->setAudioTracks(tracks);
    toolbarButton(QStringLiteral("close_video"))->setEnabled(true);
    toolbarButton(QStringLiteral("Remove project"))->setEnabled(true);
    updateVideoAndSubtitleDuration();
}

void SubtitleEditPage::onVideoUnloadedForDialogs()
{
    if (m_playerControlDialog)
        m_playerControlDialog->clearAudioTracks();
    toolbarButton(QStringLiteral("close_video"))->setEnabled(false);
    // The dialogs made on first use look at this path to decide whether a video is open, so
    // clearing it keeps one made afterwards from starting with the closed video.
    m_currentVideo.clear();
    updateVideoAndSubtitleDuration();
}

void SubtitleEditPage::setHeaderLockIcon(int column, bool locked)
{
    // A column without a header item gives null and is ignored. An empty QIcon removes the lock
    // again.
    QStandardItem* header = ui->subtitleTable->subtitleModel()->horizontalHeaderItem(column);
    if (header)
        header->setIcon(locked ? QIcon(QStringLiteral(":/icons/lock.png")) : QIcon());
}

// Keeps the open mask editor on the table's current line; while it is hidden there is nothing to
// follow. With row -1 an empty line stands in, so its default times are used and there is no text
// to find a mask in.
void SubtitleEditPage::followCurrentLineInMaskEditor(int row)
{
    if (!m_assMaskEditDialog->isVisible())
        return;
    const SubCtx::SubtitleDialog line =
        row == -1 ? SubCtx::SubtitleDialog() : ui->subtitleTable->subtitleModel()->dialogAt(row);
    AssMaskSettings settings = m_assMaskEditDialog->maskSettings();
    settings.start = line.start;
    settings.end = line.end;
    m_assMaskEditDialog->createButton()->show();
    const bool hasMask = findMaskDrawing(SubCtx::joinTexts(line.ext, true), settings);
    // Modifying is offered only if the line's text already contains a mask drawing, while creating
    // is offered for any line.
    m_assMaskEditDialog->modifyButton()->setVisible(hasMask);
    m_assMaskEditDialog->setMaskSettings(settings);
}

// Runs when the mask editor is accepted. Modify mode replaces the current line and create mode
// inserts a new one; any other mode leaves the document alone. Either way the content must be
// unlocked.
void SubtitleEditPage::applyMaskEditor()
{
    if (!checkContentLock())
        return;
    const int row = ui->subtitleTable->currentRow();
    const int mode = m_assMaskEditDialog->resultMode();
    if (mode == AssMaskEditDialog::ModifyMode) {
        m_undoStack->push(new ModifySubtitleCommand(
            ui->subtitleTable, {row}, {m_assMaskEditDialog->maskDialog()}, this));
    } else if (mode == AssMaskEditDialog::CreateMode) {
        // With no current row the line goes after the last one (row 0 of an empty table).
        const int insertRow = row == -1 ? ui->subtitleTable->subtitleModel()->rowCount() : row;
        m_undoStack->push(new AddNewLinesCommand(ui->subtitleTable, insertRow,
                                                 {m_assMaskEditDialog->maskDialog()},
                                                 QStringLiteral("-1"), this, m_tagModeTags, false));
    }
}

void SubtitleEditPage::insertPictureLines()
{
    if (!checkContentLock())
        return;
    // The accessor does not build anything here, since this slot is reached from a signal of the
    // existing dialog. Empty text and text without a usable line both end before the push, so no
    // empty undo step appears.
    const QString text = assPictureEditDialog()->assText();
    if (text.isEmpty())
        return;
    const QList<SubCtx::SubtitleDialog> lines = assPictureEditDialog()->parseAssLines(text);
    if (lines.isEmpty())
        return;
    // With no current row, currentRow() is -1 and the lines go to the top, at row 0. This differs
    // from applyMaskEditor, which then inserts after the last line.
    const int row = qMax(0, ui->subtitleTable->currentRow());
    m_undoStack->push(new AddNewLinesCommand(ui->subtitleTable, row, lines, QStringLiteral("-1"),
                                             this, m_tagModeTags, false));
}

QImage SubtitleEditPage::screenShotImage()
{
    // The screenshot comes as a file path and is loaded from there. An empty path or an unreadable
    // file gives a null image, which callers pass on as it is.
    return QImage(screenShotForAss());
}

void SubtitleEditPage::showTermConflict(qint64 baseId, const TBCtx::Term& term)
{
    TermConflictProcessDialog* dialog = termConflictProcessDialog();
    // The dialog is kept between uses, so it has to be given the new conflict before it is shown.
    // Its outcome comes back through the conflictProcessDone connection made in
    // termConflictProcessDialog.
    dialog->resetTermConflict(baseId, term);
    m_host->execDialog(dialog);
}

void SubtitleEditPage::appendConflictTerm(qint64 baseId, const QString& baseName,
                                          const TBCtx::Term& term)
{
    // Terms may arrive one after another, so the dialog is shown for the first and then left as it
    // is while more are appended.
    if (m_conflictTermsDialog->isHidden())
        m_conflictTermsDialog->show();
    m_conflictTermsDialog->appendTerm(baseId, baseName, term);
}

void SubtitleEditPage::clearConflictTerms()
{
    m_conflictTermsDialog->clearTerms();
}
