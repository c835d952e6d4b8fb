// Dubbing from the edit page: the two workspaces (synthetic and cloned voices), the two
// character lists with their keys A, S and C, the character of lines, and the syllable check.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/dubbing/dubbingcontextdialog.h"
#include "Frames/dubbing/dubbingselectdialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/voices/generatedubvoiceactordialog.h"
#include "Frames/voices/syllableconsistencydialog.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "core/globalsettings.h"
#include "net/blockingrequest.h"
#include "net/serverrequest_requests.h"
#include "project/projectmanage.h"
#include "table/mergesubtitlecommand.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QSet>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// For the rest of the program run: the file whose dub target was last chosen, per button, and
// whether the next opening of each workspace is its first.
QString s_lastDubTargetFile;
// Kept apart from the dub file above, so a target chosen behind one button does not stop the other
// button from asking for the same document.
QString s_lastCloneTargetFile;
bool s_firstDubbingShow = true;
bool s_firstCloneDubbingShow = true;

// A clone record's voice; a record without voice has nothing to dub, one that gets its first
// voice waits for dubbing, one that had a voice keeps its state.
void setCloneVoice(SubCtx::DubData& record, const QString& voiceId, const QString& updateMd5)
{
    // A clone record keeps the track's cloneUpdateMd5 in styleCode. Status follows the voice: 0
    // with a voice becomes 1, 2 with another voice stays 2, and an empty voice turns either into
    // 0.
    record.voiceId = voiceId;
    record.styleCode = updateMd5;
    if (voiceId.isEmpty())
        record.status = 0;
    else if (record.status == 0)
        record.status = 1;
}

// Compares just the fields that setSyntheticVoice may overwrite. voiceId, status and text stay
// out, so a difference in those alone does not count as a new voice.
bool sameVoice(const SubCtx::DubData& a, const SubCtx::DubData& b)
{
    return a.lang == b.lang && a.langCode == b.langCode && a.voiceCode == b.voiceCode
        && a.styleCode == b.styleCode && a.speed == b.speed && a.volume == b.volume
        && a.pitch == b.pitch;
}

// Generated audio is never deleted: it was paid for, and an undo gives the old path back. A
// line whose voice changed only forgets it.
void setSyntheticVoice(SubCtx::DubData& record, const SubCtx::VoiceActor& actor)
{
    // The copy has to be taken before the first write, because the comparison at the end needs the
    // old voice and the old audio path.
    const SubCtx::DubData before = record;
    record.lang = actor.language;
    const SubCtx::VoiceCodes codes = SubCtx::splitVoiceCodes(actor.voice);
    // From here on, an empty string or a factor of 1.0 in the actor means it has no setting of its
    // own, and the record keeps its value. A record at speed 1.2 stays at 1.2 under an actor with
    // speed 1.0, but goes to 0.9 under one with 0.9.
    if (!codes.dialect.isEmpty())
        record.langCode = codes.dialect;
    if (!codes.voice.isEmpty())
        record.voiceCode = codes.voice;
    if (!actor.style.isEmpty())
        record.styleCode = actor.style;
    if (actor.speed != 1.0)
        record.speed = actor.speed;
    if (actor.volume != 1.0)
        record.volume = actor.volume;
    if (actor.pitch != 1.0)
        record.pitch = actor.pitch;
    // Every assignment puts the status at 1, even when the voice turns out to be the same; in that
    // case the audio path in text is kept.
    record.status = 1;
    if (!before.text.isEmpty() && !sameVoice(before, record))
        record.text.clear();
}

// Changes the caller's copy of a line and nothing else; bringing it into the table is up to
// applyVoiceCharacter. dubMode 0 stands for synthetic voices, any other value for cloned ones, and
// the name is set in both cases.
void applyCharacter(SubCtx::SubtitleDialog& line, const SubCtx::VoiceCharacter& vc, int dubMode,
                    bool dubTranslation)
{
    line.character = vc.name;
    if (dubMode != 0) {
        // Translation and original both get the cloned voice, so dubTranslation plays no part in
        // this branch.
        for (SubCtx::DubData* record : {&line.cloneTrans, &line.cloneOrigin})
            setCloneVoice(*record, vc.track.voiceId, vc.track.cloneUpdateMd5);
        return;
    }
    // Language 0 marks a character without a synthetic voice: the line takes its name while the
    // dub record keeps what it had. Otherwise just the record of the current dub target changes.
    if (vc.actor.language != 0)
        setSyntheticVoice(dubTranslation ? line.dubTrans : line.dubOrigin, vc.actor);
}

const SubCtx::SubtitleDialog* lineOfItem(QStandardItem* item)
{
    // The cast gives null for a null item as well as for an item of another class, so callers need
    // a single test on the result.
    const auto* lineItem = dynamic_cast<const SubtitleModelItem*>(item);
    return lineItem ? lineItem->dialogPointer() : nullptr;
}

} // namespace

// The workspaces take a while to build and are no use before a document or the page is shown:
// the table asks for them before its first rows go in, as it fills their columns of every row.
void SubtitleEditPage::deferDubbingWorkspaces()
{
    // The maker captures this page and runs when the model asks for it. A model of another class
    // has no such hook, so the workspaces are then built at once.
    if (auto* model = qobject_cast<SubtitleTableModel*>(tableModel()))
        model->setExtDataSourceMaker([this] { makeDubbingWorkspaces(); });
    else
        makeDubbingWorkspaces();
}

// Builds the workspaces on demand, so a caller need not know whether the table has already asked
// for them. Mode 0 gives the synthetic one, any other value the cloned one.
DubbingContextDialog* SubtitleEditPage::dubbingWorkspace(int mode)
{
    makeDubbingWorkspaces();
    return mode == 0 ? m_dubbingWorkspace : m_cloneDubbingWorkspace;
}

void SubtitleEditPage::makeDubbingWorkspaces()
{
    // One pointer is enough as a guard, since both workspaces are made in the same pass. This
    // makes the method cheap to call before each use.
    if (m_dubbingWorkspace)
        return;
    EditPageHost::DialogArgs args;
    // Passed as a pointer to the page's member, so a workspace built early still sees the file
    // that is opened later.
    args.currentFile = &m_currentFile;
    args.modified = [this](bool modified) { updateModified(modified); };
    args.inputArgs = [this] { return extraInputArgs(); };
    // The mode is the sole argument that differs between the two passes. It also selects the pair
    // of members that receives the container and the workspace.
    for (int mode : {0, 1}) {
        auto* container = new QDialog(this);
        container->resize(1118, 850);
        container->setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint
                                  | Qt::WindowCloseButtonHint);
        auto* layout = new QVBoxLayout(container);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        args.mode = mode;
        auto* workspace = qobject_cast<DubbingContextDialog*>(
            m_host->createDialogWith(EditPageHost::Dialog::DubbingWorkspace, container, args));
        Q_ASSERT(workspace);
        layout->addWidget(workspace);
        container->setWindowTitle(workspace->windowTitle());
        workspace->setModel(tableModel());
        connectDubbingWorkspace(workspace);
        (mode == 0 ? m_dubbingContainer : m_cloneDubbingContainer) = container;
        (mode == 0 ? m_dubbingWorkspace : m_cloneDubbingWorkspace) = workspace;
    }
    // The table has a single source for its extra columns, and that is the synthetic workspace;
    // the cloned one is not registered here.
    if (auto* model = qobject_cast<SubtitleTableModel*>(tableModel()))
        model->setExtDataSource(m_dubbingWorkspace);
}

// Routes a workspace's requests to the page, so that edits made there take the same way as edits
// made in the table. Called once for each workspace, right after it is created; a second call
// would double every connection.
void SubtitleEditPage::connectDubbingWorkspace(DubbingContextDialog* workspace)
{
    using W = DubbingContextDialog;
    connect(workspace, &W::batchModifyDub, this, &SubtitleEditPage::pushModifyCommand);
    connect(workspace, &W::batchModifyDubCharacter, this, &SubtitleEditPage::applyVoiceCharacter);
    connect(workspace, &W::addOverlapTag, this, [this](const QList<int>& rows) {
        onAddExtTag(rows, QColor(QStringLiteral("#F08080")), tr("dubbing overlap"));
    });
    connect(workspace, &W::rechargeMessageBox, this, &SubtitleEditPage::rechargeMessageBox);
    connect(workspace, &W::alertAiFunctionDisabled, this,
            &SubtitleEditPage::alertAiFunctionDisabled);
    connect(workspace, &W::mergeMultiDub, this, &SubtitleEditPage::onMergeMultiDub);
    connect(workspace, &W::removeDialogs, this, &SubtitleEditPage::onRemoveDialogs);
    // Undo and redo asked for in a workspace act on the page's own stack, so both windows share
    // one history.
    connect(workspace, &W::tryRedo, m_undoStack, &QUndoStack::redo);
    connect(workspace, &W::tryUndo, m_undoStack, &QUndoStack::undo);
    connect(workspace, &W::locateItemAndSeek, this, &SubtitleEditPage::onLocateItemAndSeek);
    connect(workspace, &W::dialogBlockChanged, this, &SubtitleEditPage::onDialogBlockChanged);
    connect(workspace, &W::sortRequested, this, &SubtitleEditPage::onSubtitleSortRequested);
}

// Runs the checks shared by both dubbing buttons and settles whether the translation or the
// original is dubbed. The caller passes its own remembered file, which is updated here; on false
// the caller must not open its workspace.
bool SubtitleEditPage::passDubbingChecks(QString& lastTargetFile)
{
    if (!GlobalSettings::instance()->hasLogin()) {
        m_host->inform(tr("Please login!"), this);
        return false;
    }
    if (m_currentFile.isEmpty()) {
        m_host->inform(tr("Smart dubbing can only be performed after opening subtitles!"), this);
        return false;
    }
    GlobalSettings* settings = GlobalSettings::instance();
    // A translation language of -1 means there is no translation to choose, so the original is
    // taken without asking. The remembered file stays as it was, and the question still comes once
    // a language is set.
    if (settings->translationProperty.translationLanguage == -1) {
        settings->dubTargetIsTranslation = false;
    } else if (m_currentFile != lastTargetFile) {
        lastTargetFile = m_currentFile;
        EditPageHost::DialogArgs args;
        // A document without parts is all in the table.
        if (!m_projectData.mergedSubtitleData(args.document, true))
            m_projectManage->currentSubtitleData(args.document, false);
        // The dialog is owned here and goes away on every way out of this block, so its choice has
        // to be read before the block ends.
        std::unique_ptr<QWidget> widget(
            m_host->createDialogWith(EditPageHost::Dialog::DubbingSelect, this, args));
        auto* select = qobject_cast<DubbingSelectDialog*>(widget.get());
        // A dialog that could not be created counts as cancelled. The remembered file was set
        // before asking, so it must be cleared again, or the next click would skip the question
        // and use the old target.
        if (!select || m_host->execDialog(select) != QDialog::Accepted) {
            lastTargetFile.clear();
            return false;
        }
        settings->dubTargetIsTranslation = select->isTranslation();
    }
    return checkOfflineOnly();
}

void SubtitleEditPage::showDubbingWorkspace(QDialog* container, DubbingContextDialog* workspace,
                                            bool& firstShow)
{
    // The drag option is reset when the window is opened anew, not when the button merely brings
    // an already visible window back.
    if (!container->isVisible())
        workspace->dragCheckBox()->setChecked(false);
    if (firstShow) {
        firstShow = false;
        container->showMaximized();
    } else {
        // Removes the minimized bit and keeps the rest, so a window that was maximized before it
        // was minimized comes back maximized.
        container->setWindowState((container->windowState() & ~Qt::WindowMinimized)
                                  | Qt::WindowActive);
        container->show();
    }
}

void SubtitleEditPage::on_smartDubbingButton_clicked()
{
    if (!passDubbingChecks(s_lastDubTargetFile))
        return;
    const GlobalSettings* settings = GlobalSettings::instance();
    // The voices needed depend on the language of the text being dubbed, which is why the target
    // must be settled by the checks above before this is read.
    const int language = settings->dubTargetIsTranslation
        ? settings->translationProperty.translationLanguage
        : settings->translationProperty.originalLanguage;
    makeDubbingWorkspaces();
    m_dubbingWorkspace->setDuration(m_videoDuration);
    // The server is asked only when no voices are known for this language. The call blocks up to
    // the wait limit, so the limit is set first, and on failure the workspace is not shown.
    if (!m_dubbingWorkspace->hasVoices(language)) {
        m_dubbingWorkspace->setServerWaitLimit(m_serverWaitLimitMs);
        if (!m_dubbingWorkspace->requestDubInfoBlocking(language)) {
            m_host->inform(tr("Sorry, the current network connection is abnormal, please try "
                              "again later!"),
                           this);
            return;
        }
    }
    m_dubbingWorkspace->refreshDubTable();
    showDubbingWorkspace(m_dubbingContainer, m_dubbingWorkspace, s_firstDubbingShow);
    m_dubbingWorkspace->setAudioFile(m_currentVideo);
}

// Same course as the synthetic button, but with its own remembered file and first-show flag, and
// without asking the server for a voice list.
void SubtitleEditPage::on_smartDubbingNewButton_clicked()
{
    if (!passDubbingChecks(s_lastCloneTargetFile))
        return;
    makeDubbingWorkspaces();
    m_cloneDubbingWorkspace->setDuration(m_videoDuration);
    m_cloneDubbingWorkspace->refreshDubTable();
    showDubbingWorkspace(m_cloneDubbingContainer, m_cloneDubbingWorkspace,
                         s_firstCloneDubbingShow);
    m_cloneDubbingWorkspace->setAudioFile(m_currentVideo);
}

// Gives one character to a set of lines. All changed copies go into a single pushModifyCommand
// call, so the batch is handled as one edit rather than one per row.
void SubtitleEditPage::applyVoiceCharacter(const QList<int>& rows,
                                           const SubCtx::VoiceCharacter& vc, int dubMode)
{
    const SubtitleModelBase* model = tableModel();
    const bool dubTranslation = GlobalSettings::instance()->dubTargetIsTranslation;
    QList<int> changedRows;
    QList<SubCtx::SubtitleDialog> lines;
    changedRows.reserve(rows.size());
    lines.reserve(rows.size());
    for (int row : rows) {
        // Rows out of range are dropped from both lists together, which keeps the row at index i
        // paired with the line at index i.
        if (row < 0 || row >= model->rowCount())
            continue;
        SubCtx::SubtitleDialog line = model->dialogAt(row);
        applyCharacter(line, vc, dubMode, dubTranslation);
        changedRows << row;
        lines << line;
    }
    pushModifyCommand(changedRows, lines);
}

void SubtitleEditPage::on_clearCharacterButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    // Without a selection the current row is cleared; with neither, the list stays empty and no
    // line changes.
    QList<int> rows = selectedRows();
    if (rows.isEmpty() && currentRow() >= 0)
        rows << currentRow();
    // Mode 1 sends the blank character through the clone branch: both clone records lose their
    // voice and fall to status 0, while the voices in dubTrans and dubOrigin remain.
    applyVoiceCharacter(rows, SubCtx::VoiceCharacter(), 1);
}

// Merging needs at least two rows, so smaller selections are ignored. The command goes on the undo
// stack, which runs it on push and owns it from then on.
void SubtitleEditPage::onMergeMultiDub(QTableView* view, const QList<int>& selRows)
{
    if (!checkSubtitleLoaded() || selRows.size() <= 1)
        return;
    m_undoStack->push(new MergeSubtitleCommand(view, selRows,
                                               MergeSubtitleCommand::TextLinePerLine, this));
}

// The value -1 stands for a project that is not online. The handlers below use it to decide
// whether a change of characters must mark the document as modified.
qint64 SubtitleEditPage::characterTaskId()
{
    return isOnlineProject() ? m_projectData.taskId : -1;
}

void SubtitleEditPage::connectCharacterList(VoiceCharacterListDialog* list)
{
    using L = VoiceCharacterListDialog;
    // Closing destroys the list, so it is created and connected again when its button is next
    // used.
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->setModifiedHandler([this](bool modified) { updateModified(modified); });
    list->setModel(tableModel());
    connect(list, &L::filterVoiceCharacter, this, [this](const SubCtx::VoiceCharacter& vc) {
        const SubtitleModelBase* model = tableModel();
        QList<int> rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
            if (line && line->character == vc.name)
                rows << row;
        }
        filterSpecifiedDialogRows(rows);
    });
    connect(list, &L::windowClosed, this, &SubtitleEditPage::releaseCharacterKeys);
    connect(list, &L::voiceCharactersModified, this, [this, list](const SubCtx::SubtitleVoiceCharacters&, qint64 taskId) {
        // The characters are read from the list itself, not from the signal's argument. Only a
        // document without a server task is then marked as modified.
        tableModel()->setVoiceCharacters(list->voiceCharacters(), true, false);
        if (taskId == -1)
            setModified(true, true);
    });
    connect(list, &L::modifySubDataVoiceCharacters, this, &SubtitleEditPage::onCharactersEdited);
    connect(list, &L::playRange, this,
            [this](int from, int to) { ui->videoPlayer->playRange(from, to); });
    // The list reports these keys when it has the focus itself. A key is obeyed only while the
    // page holds its shortcut, that is while its id is not 0.
    connect(list, &L::pressKeyA, this, [this] {
        if (m_characterKeys[0])
            addSelectedLinesToCharacter();
    });
    connect(list, &L::pressKeyS, this, [this] {
        if (m_characterKeys[1])
            assignSelectedCharacter();
    });
    connect(list, &L::pressKeyC, this, [this] {
        if (m_characterKeys[2])
            on_clearCharacterButton_clicked();
    });
}

void SubtitleEditPage::on_characterListButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    // The two lists share the keys A, S and C, and a closing list releases them through
    // windowClosed. So the other list is closed first and the keys are registered last.
    if (m_voiceTrackList)
        m_voiceTrackList->close();
    if (!m_voiceActorList) {
        EditPageHost::DialogArgs args;
        args.currentFile = &m_currentFile;
        auto* list = qobject_cast<GenerateDubVoiceActorDialog*>(
            m_host->createDialogWith(EditPageHost::Dialog::VoiceActorList, this, args));
        if (!list)
            return;
        m_voiceActorList = list;
        list->setExtraInputArgsProvider([this] { return extraInputArgs(); });
        list->setServerWaitLimit(m_serverWaitLimitMs);
        // The main window's relays of these lead back to this page.
        connect(list, &GenerateDubVoiceActorDialog::modifyProjectData, this,
                &SubtitleEditPage::onModifyMainModelData);
        connect(list, &GenerateDubVoiceActorDialog::modifyDialogsVoiceCharacter, this,
                &SubtitleEditPage::onModifyDialogsVoiceCharacterName);
        connectCharacterList(list);
    }
    // Loaded on every click, also for a list that already exists, so that it follows the current
    // task.
    m_voiceActorList->loadVoiceCharacters(characterTaskId());
    m_voiceActorList->showNormal();
    registerCharacterKeys();
}

void SubtitleEditPage::on_cloneTrackButton_clicked()
{
    if (!checkSubtitleLoaded() || !checkLogin() || !checkSubtitleLoaded())
        return;
    // A remembered path is not enough; the file must still be on disk.
    if (m_currentVideo.isEmpty() || !QFileInfo::exists(m_currentVideo)) {
        m_host->inform(tr("Please open the video file before using this feature!"), this);
        return;
    }
    if (!checkContentLock())
        return;
    if (m_voiceActorList)
        m_voiceActorList->close();
    if (!m_voiceTrackList) {
        EditPageHost::DialogArgs args;
        args.currentFile = &m_currentFile;
        auto* list = qobject_cast<VoiceTrackListDialog*>(
            m_host->createDialogWith(EditPageHost::Dialog::VoiceTrackList, this, args));
        if (!list)
            return;
        m_voiceTrackList = list;
        connect(list, &VoiceTrackListDialog::rechargeMessageBox, this,
                &SubtitleEditPage::rechargeMessageBox);
        connect(list, &VoiceTrackListDialog::alertAiFunctionDisabled, this,
                &SubtitleEditPage::alertAiFunctionDisabled);
        connectCharacterList(list);
    }
    // When loading fails, the list object is kept, so the next click goes straight to loading
    // again.
    if (!m_voiceTrackList->loadVoiceCharacters(characterTaskId())) {
        m_host->inform(tr("Unable to obtain server configuration!"), this);
        return;
    }
    m_voiceTrackList->showNormal();
    registerCharacterKeys();
}

void SubtitleEditPage::onCharactersEdited(const SubCtx::SubtitleVoiceCharacters& vcs,
                                          const QList<SubCtx::SubtitleDialog>& lines)
{
    const qint64 taskId = characterTaskId();
    // For an online project the server comes first: if it refuses, neither the table's characters
    // nor the lines are touched, and the two sides do not drift apart.
    if (taskId != -1 && !pushCharacters(taskId, vcs))
        return;
    tableModel()->setVoiceCharacters(vcs, true, false);
    if (taskId == -1)
        setModified(true, true);
    // sender() names the list that raised the signal, so it is meaningful only while this runs as
    // a slot; a direct call would pass null.
    applyModifiedLines(lines, sender());
}

// Sends the full set of characters as pairs of name and voice actor, and waits for the answer.
// Cloned tracks are not part of what is sent. On false the user has already been informed.
bool SubtitleEditPage::pushCharacters(qint64 taskId, const SubCtx::SubtitleVoiceCharacters& vcs)
{
    QList<QPair<QString, QString>> characters;
    for (const SubCtx::VoiceCharacter& vc : vcs)
        characters << qMakePair(vc.name, vc.actor.voiceActor);
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("pushAllCharacters"),
        [&](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::pushAllCharacters(taskId, characters, success, failure);
        },
        m_serverWaitLimitMs);
    if (answer.succeeded)
        return true;
    // The server's own message is preferred; an empty one is taken as a failed connection.
    m_host->inform(answer.text.isEmpty() ? tr("Network abnormal, please try again later")
                                         : answer.text,
                   this);
    return false;
}

void SubtitleEditPage::registerCharacterKeys()
{
    // The list buttons call this on every click, even when the list is already open. Without the
    // release the old ids would be overwritten and their shortcuts could no longer be freed.
    releaseCharacterKeys();
    const Qt::Key keys[] = {Qt::Key_A, Qt::Key_S, Qt::Key_C};
    for (int i = 0; i < 3; ++i)
        m_characterKeys[i] = grabShortcut(QKeySequence(keys[i]), Qt::WindowShortcut);
}

void SubtitleEditPage::releaseCharacterKeys()
{
    // Taken by reference because the stored id must become 0, the mark for a key not held. This
    // also makes a second release harmless.
    for (int& id : m_characterKeys) {
        if (id)
            releaseShortcut(id);
        id = 0;
    }
}

// The result tells the caller whether the shortcut was one of the three character keys and has
// been dealt with.
bool SubtitleEditPage::handleCharacterKey(int shortcutId)
{
    // Released keys are stored as 0, so an id of 0 would otherwise match the first of them and
    // trigger its action.
    if (shortcutId == 0)
        return false;
    if (shortcutId == m_characterKeys[0])
        addSelectedLinesToCharacter();
    else if (shortcutId == m_characterKeys[1])
        assignSelectedCharacter();
    else if (shortcutId == m_characterKeys[2])
        on_clearCharacterButton_clicked();
    else
        return false;
    return true;
}

// The synthetic voices' list first; a list being closed no longer counts.
VoiceCharacterListDialog* SubtitleEditPage::openCharacterList() const
{
    if (m_voiceActorList && m_voiceActorList->isVisible())
        return m_voiceActorList;
    if (m_voiceTrackList && m_voiceTrackList->isVisible())
        return m_voiceTrackList;
    return nullptr;
}

void SubtitleEditPage::addSelectedLinesToCharacter()
{
    VoiceCharacterListDialog* list = openCharacterList();
    // The list must store its pending edits before it receives time slots; if it cannot, nothing
    // is added. This key leaves the lines themselves unchanged, unlike the one that assigns a
    // character.
    if (!list || !list->saveVoiceCharacters())
        return;
    const SubtitleModelBase* model = tableModel();
    for (int row : selectedRows()) {
        if (const SubCtx::SubtitleDialog* line = model->dialogPointer(row))
            list->addTimeSlot(*line);
    }
}

void SubtitleEditPage::assignSelectedCharacter()
{
    if (!checkSubtitleLoaded())
        return;
    VoiceCharacterListDialog* list = openCharacterList();
    if (!list || !list->saveVoiceCharacters())
        return;
    // Read after the save, so that edits still open in the list are part of what the lines
    // receive.
    const SubCtx::VoiceCharacter vc = list->selectedVoiceCharacter();
    // The list the character comes from decides the kind of voice: 0 for the synthetic list, 1 for
    // the cloned one. A nameless character is not assigned, as that would blank the lines' names.
    if (!vc.name.isEmpty())
        applyVoiceCharacter(selectedRows(), vc, list == m_voiceActorList ? 0 : 1);
}

// Returns copies taken from the project's data, matched by exact name. Changing them has no effect
// until they are handed to applyModifiedLines.
QList<SubCtx::SubtitleDialog> SubtitleEditPage::linesOfCharacter(const QString& name)
{
    SubCtx::SubtitleData document;
    m_projectManage->currentSubtitleData(document, true);
    QList<SubCtx::SubtitleDialog> lines;
    for (const SubCtx::SubtitleDialog& line : qAsConst(document.primaryPart.dialogs)) {
        if (line.character == name)
            lines << line;
    }
    return lines;
}

void SubtitleEditPage::onModifyDialogsVoiceCharacterName(const QString& oldName,
                                                          const QString& newName)
{
    QList<SubCtx::SubtitleDialog> lines = linesOfCharacter(oldName);
    for (SubCtx::SubtitleDialog& line : lines) {
        line.character = newName;
        // An empty new name takes the character off its lines, so their cloned voices go too and
        // the status falls to 0. A plain rename leaves the dub records alone.
        if (newName.isEmpty()) {
            for (SubCtx::DubData* record : {&line.cloneTrans, &line.cloneOrigin})
                setCloneVoice(*record, QString(), QString());
        }
    }
    if (!lines.isEmpty())
        applyModifiedLines(lines, nullptr);
}

void SubtitleEditPage::onUpdateDialogsVoiceId(const QString& character, const QString& voiceId)
{
    QList<SubCtx::SubtitleDialog> lines = linesOfCharacter(character);
    // This local copy must live as long as the iterator taken from it, which is used throughout
    // the loop.
    const SubCtx::SubtitleVoiceCharacters characters = tableModel()->documentInfo().characters;
    const auto known = characters.constFind(character);
    for (SubCtx::SubtitleDialog& line : lines) {
        line.dubTrans.voiceId = voiceId;
        line.dubOrigin.voiceId = voiceId;
        // A character unknown to the document still has its id put into dubTrans and dubOrigin.
        // The clone records are skipped, since their voice comes from the character's track and
        // not from the voiceId argument.
        if (known == characters.constEnd())
            continue;
        for (SubCtx::DubData* record : {&line.cloneTrans, &line.cloneOrigin})
            setCloneVoice(*record, known->track.voiceId, known->track.cloneUpdateMd5);
    }
    if (!lines.isEmpty())
        applyModifiedLines(lines, nullptr);
}

void SubtitleEditPage::on_syllableConsistencyButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    // The pointer is tested again afterwards because creating the dialog can fail, in which case
    // nothing is shown.
    if (!m_syllableCheck)
        openSyllableCheck();
    if (m_syllableCheck)
        m_syllableCheck->showNormal();
}

void SubtitleEditPage::openSyllableCheck()
{
    auto* check = qobject_cast<SyllableConsistencyDialog*>(
        m_host->createDialogWith(EditPageHost::Dialog::SyllableConsistency, this, {}));
    if (!check)
        return;
    m_syllableCheck = check;
    connect(check, &SyllableConsistencyDialog::addOverlapTag, this, [this](const QList<int>& rows) {
        onAddExtTag(rows, QColor(QStringLiteral("#F08080")), tr("dubbing overlap"));
    });
    connect(check, &SyllableConsistencyDialog::addTooShortTag, this,
            [this](const QList<int>& rows) {
                onAddExtTag(rows, QColor(QStringLiteral("#B4B400")), tr("dubbing too short"));
            });
    connect(check, &SyllableConsistencyDialog::tableItemSelected, this,
            &SubtitleEditPage::targetItem);
    const SubtitleModelBase* model = tableModel();
    const QList<int> selected = selectedRows();
    QList<int> times;
    for (int row : selected) {
        const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
        if (line)
            times << line->start << line->end;
    }
    // The span runs from the earliest to the latest time in the selection, gaps included. Lines at
    // 1000–2000 and 5000–6000 give 1000 to 6000, so an unselected line at 3000–4000 is covered as
    // well, while one at 5500–6500 is not.
    const int from = times.isEmpty() ? 0 : *std::min_element(times.begin(), times.end());
    const int to = times.isEmpty() ? 0 : *std::max_element(times.begin(), times.end());
    const QSet<int> selectedSet(selected.begin(), selected.end());
    // Without usable times, as when all selected lines are at 0, a span test would accept every
    // line at 0–0. The selected row numbers decide instead.
    const bool noSpan = from == 0 && to == 0;
    // The filter captures its values by copy, so it keeps to the selection as it was when the
    // check was opened. With no selection it accepts no item.
    check->setModel(tableModel(), [from, to, noSpan, selectedSet](QStandardItem* item) {
        const SubCtx::SubtitleDialog* line = lineOfItem(item);
        if (!line || selectedSet.isEmpty())
            return false;
        if (noSpan)
            return selectedSet.contains(item->row());
        return line->start >= from && line->start <= to && line->end >= from && line->end <= to;
    });
    check->setAttribute(Qt::WA_DeleteOnClose);
}
