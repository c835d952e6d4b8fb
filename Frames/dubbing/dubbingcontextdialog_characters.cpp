// Characters and their two lists, the pronunciation dictionaries of lines, and the merge,
// remove and clear requests the host carries out.

#include "Frames/dubbing/dubbingcontextdialog.h"

#include "ui_dubbingcontextdialog.h"

#include "Frames/dubbing/dubbingworker.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/voices/pronouncingdictionarydialog.h"
#include "Frames/voices/pronouncingdictionaryrelationdialog.h"
#include "Frames/voices/voiceactorlistdialog.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "core/globalsettings.h"
#include "document/subctx_overridetags.h"
#include "net/blockingrequest.h"
#include "net/serverrequest_requests.h"
#include "table/subtitletablemodel.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

// Built when the workspace first shows or its list is asked for: a workspace that stays closed,
// as the edit page's do until dubbing is used, does without the costliest part of its form. A
// list made late learns the model and the voice trees the workspace received before it.
void DubbingContextDialog::makeCharacterLists()
{
    if (m_characterListsMade)
        return;
    // Set before anything is built, so a nested call that arrives during construction returns at
    // once instead of making a second pair of lists.
    m_characterListsMade = true;
    EditPageHost::DialogArgs args;
    args.currentFile = const_cast<QString*>(m_projectFilePath);
    m_voiceActorList = new VoiceActorListDialog(this);
    // The list gets the address of the workspace's own cache, not a copy, so both look at the same
    // map of voice trees per language.
    m_voiceActorList->setDubInfoMap(&m_dubInfoCache);
    m_voiceActorList->setObjectName(QStringLiteral("voiceActorList"));
    m_voiceTrackList = new VoiceTrackListDialog(args.currentFile, this);
    m_voiceTrackList->setObjectName(QStringLiteral("voiceTrackList"));
    m_voiceTrackList->setModifiedHandler([this](bool modified) {
        // The handler passed to the constructor may be empty, and calling an empty std::function
        // throws.
        if (m_modifiedCallback)
            m_modifiedCallback(modified);
    });
    // The two QPointers have different types, so both are cast to the common base to share one
    // loop and one set of connections.
    for (VoiceCharacterListDialog* list :
         {static_cast<VoiceCharacterListDialog*>(m_voiceActorList.data()),
          static_cast<VoiceCharacterListDialog*>(m_voiceTrackList.data())}) {
        connect(list, &VoiceCharacterListDialog::filterVoiceCharacter, this,
                &DubbingContextDialog::onFilterVoiceCharacter);
        // The signal's character argument is ignored. The captured list tells the handler which of
        // the two to read the characters from.
        connect(list, &VoiceCharacterListDialog::voiceCharactersModified, this,
                [this, list](const SubCtx::SubtitleVoiceCharacters&, qint64 taskId) {
                    onVoiceCharactersModified(list, taskId);
                });
    }
    connect(m_voiceActorList, &VoiceCharacterListDialog::windowClosed, this, [this] {
        // An id of 0 means that no shortcut is held. Clearing it after the release lets the next
        // opening of the list grab the key again.
        if (m_actorListKeyS)
            releaseShortcut(m_actorListKeyS);
        m_actorListKeyS = 0;
    });
    connect(m_voiceTrackList, &VoiceCharacterListDialog::windowClosed, this, [this] {
        // The loop goes over pointers to the ids, so the reset to 0 reaches the members and not a
        // copy.
        for (int* key : {&m_trackListKeyA, &m_trackListKeyS}) {
            if (*key)
                releaseShortcut(*key);
            *key = 0;
        }
    });
    connect(m_voiceActorList, &VoiceActorListDialog::dubDialog, this,
            &DubbingContextDialog::onAuditionRequested);
    connect(m_voiceActorList, &VoiceActorListDialog::requestDubInfo, this,
            &DubbingContextDialog::onRequestDubInfo);
    connect(m_voiceActorList, &VoiceActorListDialog::playSound, this, &DubbingContextDialog::onPlayDub);
    connect(this, &DubbingContextDialog::setItemDubInfo, m_voiceActorList,
            &VoiceActorListDialog::applyDubInfo);
    // The worker must already exist here: connecting a null sender only logs a warning, and
    // audition results would then never reach the list.
    connect(m_dubWorker, &DubbingWorker::dubDialogComplete, m_voiceActorList,
            &VoiceActorListDialog::auditonComple);
    connect(m_voiceTrackList, &VoiceTrackListDialog::rechargeMessageBox, this,
            [this](QWidget* top, int type, int required, int current) {
                emit rechargeMessageBox(top, type, required, current);
                // The request is passed on first, then the surrounding window closes. With a
                // parent that is no QDialog, or with no parent, the cast gives null and nothing
                // closes.
                if (auto* dialog = qobject_cast<QDialog*>(parentWidget()))
                    dialog->close();
            });
    connect(m_voiceTrackList, &VoiceTrackListDialog::alertAiFunctionDisabled, this,
            &DubbingContextDialog::alertAiFunctionDisabled);
    // The video path is read when a range is played, so a video chosen after the list was made is
    // the one heard.
    connect(m_voiceTrackList, &VoiceCharacterListDialog::playRange, this, [this](int from, int to) {
        if (m_subtitleModel)
            playAudioRange(m_subtitleModel->documentInfo().videoPath, from, to);
    });
    if (m_subtitleModel) {
        m_voiceActorList->setModel(m_subtitleModel);
        m_voiceTrackList->setModel(m_subtitleModel);
    }
    // Trees that arrive from now on come through the setItemDubInfo connection above; this loop
    // covers only those cached earlier, one call per language.
    for (auto tree = m_dubInfoCache.cbegin(); tree != m_dubInfoCache.cend(); ++tree)
        m_voiceActorList->applyDubInfo(tree.key(), tree.value());
}

void DubbingContextDialog::on_characterListBtn_clicked()
{
    SubtitleModelBase* model = m_subtitleModel;
    if (!model)
        return;
    makeCharacterLists();
    if (m_dubMode == 1) {
        if (!m_voiceTrackList)
            return;
        // When loading fails, the list is not shown and neither shortcut is grabbed.
        if (!m_voiceTrackList->loadVoiceCharacters(-1)) {
            inform(tr("Unable to obtain server configuration!"), this);
            return;
        }
        m_voiceTrackList->showNormal();
        // The button can be clicked again while the list is open. A second grab would overwrite
        // the stored id, and the first shortcut could no longer be released.
        if (!m_trackListKeyA)
            m_trackListKeyA = grabShortcut(QKeySequence(Qt::Key_A), Qt::WindowShortcut);
        if (!m_trackListKeyS)
            m_trackListKeyS = grabShortcut(QKeySequence(Qt::Key_S), Qt::WindowShortcut);
        return;
    }
    if (!m_voiceActorList)
        return;
    m_voiceActorList->loadVoiceCharacters(-1);
    m_voiceActorList->showNormal();
    m_voiceActorList->setEditButtonsEnabled(true);
    if (!m_actorListKeyS)
        m_actorListKeyS = grabShortcut(QKeySequence(Qt::Key_S), Qt::WindowShortcut);
}

// The synthetic list is asked first; a list that cannot store its edits assigns nothing.
void DubbingContextDialog::assignCharacterByKey()
{
    const QList<int> rows = selectedRows();
    // A visible synthetic list takes the key press for itself: every path in this block returns,
    // so the cloned list below cannot assign as well.
    if (m_voiceActorList && m_voiceActorList->isVisible()) {
        if (!m_voiceActorList->saveVoiceCharacters())
            return;
        const SubCtx::VoiceCharacter character = m_voiceActorList->selectedVoiceCharacter();
        // An empty name means that nothing is selected. Passing it on would send the rows an empty
        // character, much as the clean button does on purpose.
        if (!character.name.isEmpty())
            emit batchModifyDubCharacter(rows, character, 0);
        return;
    }
    if (m_voiceTrackList && m_voiceTrackList->isVisible()
        && m_voiceTrackList->saveVoiceCharacters()) {
        const SubCtx::VoiceCharacter character = m_voiceTrackList->selectedVoiceCharacter();
        if (!character.name.isEmpty())
            emit batchModifyDubCharacter(rows, character, 1);
    }
}

void DubbingContextDialog::addTimeSlotsByKey()
{
    if (!m_voiceTrackList || !m_voiceTrackList->saveVoiceCharacters() || !m_subtitleModel)
        return;
    for (int row : selectedRows())
        m_voiceTrackList->addTimeSlot(m_subtitleModel->dialogAt(row));
}

void DubbingContextDialog::onFilterVoiceCharacter(const SubCtx::VoiceCharacter& character)
{
    QList<int> rows;
    // The model is tested in the loop condition, so without one the row list stays empty and is
    // still handed on as the filter.
    for (int row = 0; m_subtitleModel && row < m_subtitleModel->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = m_subtitleModel->dialogPointer(row);
        // Names are compared exactly, including case. If rows 0 and 3 carry the character's name,
        // the filter gets 0 and 3.
        if (line && line->character == character.name)
            rows << row;
    }
    setSpecifiedRows(rows);
}

void DubbingContextDialog::onVoiceCharactersModified(VoiceCharacterListDialog* list,
                                                     qint64 taskId)
{
    if (!m_subtitleModel)
        return;
    m_subtitleModel->setVoiceCharacters(list->voiceCharacters(), true, false);
    // A change that carries any other task id is stored in the model but does not mark the project
    // as modified here.
    if (taskId == -1)
        notifyModified();
}

// Waits for the server at most the wait limit, through the failure path.
bool DubbingContextDialog::verifyCloneVoices()
{
    if (m_dubMode != 1 || !m_subtitleModel)
        return true;
    // A working copy: the verified flags are set on it and written back only after every voice id
    // has passed, so a false return leaves the model as it was.
    SubCtx::SubtitleVoiceCharacters characters = m_subtitleModel->documentInfo().characters;
    QStringList codes;
    bool allVerified = true;
    for (const SubCtx::VoiceCharacter& character : qAsConst(characters)) {
        // With no characters this stays true and the server is not asked. One unverified character
        // is enough to send all non-empty ids, including those already verified: with v1 verified
        // and v2 not, both are sent.
        allVerified = allVerified && character.track.verified;
        if (!character.track.voiceId.isEmpty())
            codes << character.track.voiceId;
    }
    if (allVerified)
        return true;
    // The ids are captured by reference, so the request has to be started while this function is
    // still running.
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("checkVoiceCode"),
        [&codes](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::checkVoiceCode(codes, success, failure);
        },
        m_serverWaitLimitMs);
    if (!answer.succeeded)
        return false;
    QStringList valid;
    // A reply without a "data" array yields an empty list, and the first character with a voice id
    // then fails the check below.
    for (const QJsonValue& code : answer.reply.object().value(QStringLiteral("data")).toArray())
        valid << code.toString();
    for (SubCtx::VoiceCharacter& character : characters) {
        // A character without a voice id has nothing to look up. It is passed over, keeps its flag
        // and does not fail the check.
        if (character.track.voiceId.isEmpty())
            continue;
        if (!valid.contains(character.track.voiceId))
            return false;
        character.track.verified = true;
    }
    m_subtitleModel->setVoiceCharacters(characters, true, true);
    return true;
}

void DubbingContextDialog::on_cleanCharacterBtn_clicked()
{
    // A default-constructed character stands for none, so the request clears the assignment of the
    // selected rows.
    emit batchModifyDubCharacter(selectedRows(), SubCtx::VoiceCharacter(), m_dubMode);
}

void DubbingContextDialog::on_mergeSubtitleButton_clicked()
{
    const QList<int> rows = selectedRows();
    if (rows.size() >= 2)
        emit mergeMultiDub(ui->tableView, rows);
}

void DubbingContextDialog::on_removeLinesButton_clicked()
{
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty())
        emit removeDialogs(ui->tableView, rows);
}

void DubbingContextDialog::on_pronouncingDictButton_clicked()
{
    SubtitleModelBase* model = m_subtitleModel;
    if (!model)
        return;
    // The dialog gets a document that holds only the dictionaries, so its edits reach the model
    // solely through the write-back below.
    SubCtx::SubtitleData document;
    document.dubDictionaries = model->documentInfo().dubDictionaries;
    // Created without a parent, so the unique_ptr is the sole owner and frees the widget on each
    // return, also when it is not of the expected type.
    std::unique_ptr<QWidget> widget(createDialog(
        static_cast<int>(EditPageHost::Dialog::PronouncingDictionary), nullptr, document));
    auto* dialog = qobject_cast<PronouncingDictionaryDialog*>(widget.get());
    if (!dialog)
        return;
    execDialog(dialog);
    // The result of execDialog is not consulted: the dialog's dictionaries are stored however it
    // was closed.
    model->setDubDictionaries(dialog->dictionaries());
}

bool DubbingContextDialog::spokenTextChanges(const SubCtx::SubtitleDialog& line,
                                             const QSet<qint64>& ids) const
{
    // Override tags are removed once, up front, and the same text is then prepared twice, with the
    // line's present dictionaries and with the given ones. Only the ids differ between the two, so
    // a dictionary that alters nothing in this line gives false.
    QString text = dubText(line);
    SubCtx::replaceAssTags(text, QString());
    SubCtx::SubtitleDialog related = line;
    related.dictIds = ids;
    return m_dubWorker->preparedText(line, text) != m_dubWorker->preparedText(related, text);
}

void DubbingContextDialog::on_relationDictButton_clicked()
{
    const QList<int> rows = selectedRows();
    SubtitleModelBase* model = m_subtitleModel;
    if (rows.isEmpty() || !model)
        return;
    // The dialog has a parent here, yet the unique_ptr may still delete it: a destroyed QObject
    // removes itself from its parent's children, so it is not freed twice.
    std::unique_ptr<QWidget> widget(
        createDialog(static_cast<int>(EditPageHost::Dialog::PronouncingDictionaryRelation), this));
    auto* dialog = qobject_cast<PronouncingDictionaryRelationDialog*>(widget.get());
    if (!dialog)
        return;
    const auto dictionaries = model->documentInfo().dubDictionaries;
    QStringList names;
    for (int row : rows) {
        const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
        for (const SubCtx::PronouncingDictionary& dictionary : dictionaries) {
            // Collects the union over the selected rows, each name once: if one row uses A and B
            // and another B and C, the dialog gets A, B and C.
            if (line && line->dictIds.contains(dictionary.id) && !names.contains(dictionary.name))
                names << dictionary.name;
        }
    }
    dialog->setStringList(names);
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    // The chosen ids replace each row's set and are not merged into it: a line with 1 and 2 ends
    // with 2 and 3 when those are chosen.
    const QSet<qint64> chosen = dialog->selectedIds();
    for (int row : rows) {
        SubCtx::SubtitleDialog line = model->dialogAt(row);
        // Must run before the ids are assigned. Afterwards the line would be compared with itself,
        // the answer would always be false, and an outdated dub would be kept.
        const bool changes = spokenTextChanges(line, chosen);
        line.dictIds = chosen;
        // A reference into the local line, so discarding the dub changes that copy; updateDialog
        // then brings ids and record to the model in one step.
        SubCtx::DubData& record = currentRecord(line);
        // A dub whose spoken text stays the same stays.
        if (changes && record.status == 3)
            discardDub(record);
        model->updateDialog(row, line);
    }
    notifyModified();
    // A discarded dub loses its duration, which can change which lines overrun, so the overlaps
    // are refreshed once after the last row.
    refreshOverlaps(true, false);
}
