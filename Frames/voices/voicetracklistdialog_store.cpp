// Saving, loading, import and export of the cloned-voice characters, the clone-language list
// and the check of voice ids with the service.

#include "Frames/voices/voicetracklistdialog.h"

#include "ui_voicetracklistdialog.h"

#include "net/blockingrequest.h"
#include "net/common_web.h"
#include "net/serverrequest_requests.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

namespace {

// Only Loaded counts as usable; NeverLoaded and Failed both lead to a new request, so a failed
// attempt is retried at the next call that needs the list.
enum class CloneLanguagesState { NeverLoaded, Loaded, Failed };

// The state and the list are always changed together: languages holds entries only once a whole
// reply has been accepted, and is empty after a failure.
struct CloneLanguages {
    CloneLanguagesState state = CloneLanguagesState::NeverLoaded;
    QList<LanguageInfo> languages;
};

// One list for the whole process, built at the first call, so a dialog opened later reuses what an
// earlier one loaded.
CloneLanguages& cloneLanguages()
{
    static CloneLanguages list;
    return list;
}

// Milliseconds between filling the table and asking the service about the voice ids.
constexpr int kVerifyDelayMs = 100;

// Changed apart from the verified marks and the samples.
bool charactersDiffer(const SubCtx::SubtitleVoiceCharacters& current,
                      const SubCtx::SubtitleVoiceCharacters& saved)
{
    // With equal sizes it is enough to walk the saved keys. Saved {A, B} against current {A, C}
    // has the same size, but B is missing, so the sets differ.
    if (current.size() != saved.size())
        return true;
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        // The contains() test must come first: value() gives a default character for a missing
        // key, which could equal a saved one that is still blank.
        if (!current.contains(it.key()) || current.value(it.key()) != it.value())
            return true;
    }
    return false;
}

// Looks up the saved keys only, which is enough because saveVoiceCharacters() calls it after
// charactersDiffer() has found the same keys on both sides.
bool samplesDiffer(const SubCtx::SubtitleVoiceCharacters& current,
                   const SubCtx::SubtitleVoiceCharacters& saved)
{
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        if (current.value(it.key()).track.samples != it.value().track.samples)
            return true;
    }
    return false;
}

} // namespace

// Returns false when a row refuses its edit or the push fails. In both cases m_savedCharacters
// keeps its old value, so the next save finds the same difference and tries again.
bool VoiceTrackListDialog::saveVoiceCharacters()
{
    // Open edits are committed before the table is read back; the first row that cannot be
    // committed stops the save with nothing sent or emitted.
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        if (rowInEdit(row) && !commitRow(row))
            return false;
    }
    syncCharactersFromTable();
    setEditButtonsEnabled(true);
    const bool changed = charactersDiffer(m_characters, m_savedCharacters);
    // A change in the samples alone is announced through the signal but not pushed to the server.
    const bool samplesChanged = !changed && samplesDiffer(m_characters, m_savedCharacters);
    // A task id of -1 means there is no task to push to; the change is then only emitted.
    if (changed && m_taskId != -1 && !pushCharacters())
        return false;
    if (changed || samplesChanged)
        emit voiceCharactersModified(m_characters, m_taskId);
    // Runs even when no difference was found, so that the saved copy also takes over the marks the
    // comparison leaves out.
    m_savedCharacters = m_characters;
    return true;
}

// Sends the name and voice actor of every character, not just the changed ones, and waits for the
// answer. A failure is shown to the user here, so the caller only has to stop.
bool VoiceTrackListDialog::pushCharacters()
{
    QList<QPair<QString, QString>> pairs;
    for (const SubCtx::VoiceCharacter& character : qAsConst(m_characters))
        pairs << qMakePair(character.name, character.actor.voiceActor);
    const qint64 taskId = m_taskId;
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("pushAllCharacters"),
        [taskId, &pairs](ServerRequest::SuccessCallback success,
                         ServerRequest::FailureCallback failure) {
            ServerRequest::pushAllCharacters(taskId, pairs, success, failure);
        },
        kServerWaitLimitMs);
    if (answer.succeeded)
        return true;
    Common::informationBox(answer.text, tr("Ok"), this);
    return false;
}

// The language list and the model are checked before any member is touched, so a false return
// leaves the dialog's characters, task and rows as they were.
bool VoiceTrackListDialog::loadVoiceCharacters(qint64 taskId)
{
    if (!loadServerCfg())
        return false;
    SubtitleModelBase* source = model();
    if (!source)
        return false;
    // Both copies start equal, which makes the document's state the base that the next save
    // compares with.
    m_characters = m_savedCharacters = source->documentInfo().characters;
    m_taskId = taskId;
    removeAllRows();
    // Collects each character name used by the subtitle lines once, in order of first appearance;
    // lines without a name are skipped.
    QStringList names;
    for (int row = 0; row < source->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = source->dialogPointer(row);
        if (line && !line->character.isEmpty() && !names.contains(line->character))
            names << line->character;
    }
    m_referencedNames = names;
    for (const SubCtx::VoiceCharacter& character : qAsConst(m_characters))
        addRow(character, 0);
    verifyVoiceCodesLater();
    if (ui->tableWidget->rowCount() > 0)
        ui->tableWidget->setCurrentCell(0, 2);
    return true;
}

void VoiceTrackListDialog::removeAllRows()
{
    ui->tableWidget->setRowCount(0);
}

void VoiceTrackListDialog::verifyVoiceCodesLater()
{
    // Passing this as the context drops the call if the dialog is destroyed within the delay. The
    // caller also returns before the blocking request starts.
    QTimer::singleShot(kVerifyDelayMs, this, [this] { verifyVoiceCodes(); });
}

void VoiceTrackListDialog::on_exportButton_clicked()
{
    const QString path = Common::getSaveFileName(
        this, QString(), QString(), QCoreApplication::translate("Application", "JsonFileFilter"));
    if (!path.isEmpty())
        exportTo(path);
}

void VoiceTrackListDialog::exportTo(const QString& path)
{
    // Brings m_characters up to the table first, so the file holds what the table shows and not
    // the state of the last save.
    syncCharactersFromTable();
    writeCharacterFile(path, m_characters);
}

void VoiceTrackListDialog::on_importButton_clicked()
{
    const QString path = Common::getOpenFileName(
        this, QString(), QString(), QCoreApplication::translate("Application", "JsonFileFilter"));
    if (path.isEmpty())
        return;
    importFrom(path);
    verifyVoiceCodesLater();
}

// Slots of the current video stay; slots of another one stay only with their slice file, or
// with the address it can be fetched from again.
void VoiceTrackListDialog::importFrom(const QString& path)
{
    const QString folder = slicesFolder();
    if (!QDir().mkpath(folder))
        return;
    // The file is read into a local set before the rows are removed; an unreadable file therefore
    // leaves the table untouched.
    SubCtx::SubtitleVoiceCharacters imported;
    if (!readCharacterFile(path, imported))
        return;
    removeAllRows();
    const QString videoMd5 = currentVideoMd5();
    for (SubCtx::VoiceCharacter& character : imported) {
        QList<SubCtx::VoiceTrackUploadContent> kept;
        for (const SubCtx::VoiceTrackUploadContent& slot : qAsConst(character.track.samples)) {
            // The empty check matters: without a current video, a slot with no video hash would
            // otherwise match and count as belonging to it.
            const bool ofThisVideo = !videoMd5.isEmpty() && slot.videoMd5 == videoMd5;
            const QString file = sliceFilePath(slot);
            const bool hasFile = !slot.fileMd5.isEmpty() && QFileInfo::exists(file);
            // A slot of this video with neither file nor address is kept but not fetched. One of
            // another video with a hash and an address but no file is kept and downloaded. One of
            // another video without a hash is dropped.
            const bool fetchable = !slot.fileMd5.isEmpty() && !hasFile && !slot.url.isEmpty();
            if (!ofThisVideo && !hasFile && !fetchable)
                continue;
            kept << slot;
            if (!fetchable)
                continue;
            // The download may end after the dialog is gone, so the callbacks hold a guarded
            // pointer and test it. Name and slot are captured by value because the loop's
            // variables do not last that long.
            QPointer<VoiceTrackListDialog> self(this);
            const QString name = character.name;
            Common::startDownload(
                slot.url, file,
                [self, name, slot] {
                    if (!self)
                        return;
                    self->updateSlice(name, slot);
                    // Each finished slice triggers its own save, since downloads can end at
                    // different times.
                    self->saveVoiceCharacters();
                },
                [self](int, const QString&) {
                    if (self)
                        Common::informationBox(tr("Failed to download track time slice!"),
                                               tr("Ok"), self);
                });
        }
        character.track.samples = kept;
    }
    m_characters = imported;
    for (const SubCtx::VoiceCharacter& character : qAsConst(m_characters))
        addRow(character, 0);
    if (ui->tableWidget->rowCount() > 0)
        ui->tableWidget->setCurrentCell(0, 2);
}

namespace {

// The clone languages of a reply: every code must be one the language table knows.
bool acceptCloneLanguages(const QJsonDocument& reply)
{
    CloneLanguages& list = cloneLanguages();
    list.languages.clear();
    for (const QJsonValue& code : reply.object().value(QStringLiteral("data")).toArray()) {
        LanguageInfo language;
        if (!LanguageHelper::instance()->findByCode(code.toString(), &language)) {
            qWarning().noquote()
                << QStringLiteral("VoiceTrackListDialog::loadServerCfg : unknown language %1")
                       .arg(code.toString());
            list.languages.clear();
            list.state = CloneLanguagesState::Failed;
            return false;
        }
        list.languages << language;
    }
    list.state = CloneLanguagesState::Loaded;
    return true;
}

void rejectCloneLanguages(int code, const QString& text)
{
    qWarning().noquote()
        << QStringLiteral("ServerRequest::elevenlabsSupportLanguage error, retCode=%1, errMsg=%2")
               .arg(code)
               .arg(text);
    cloneLanguages().languages.clear();
    cloneLanguages().state = CloneLanguagesState::Failed;
}

} // namespace

// The wait ends through the failure path after the limit, so a silent service cannot hold the
// window.
bool VoiceTrackListDialog::loadServerCfg()
{
    // Once loaded, the list is not requested again, so only the first successful call has to wait.
    if (cloneLanguages().state == CloneLanguagesState::Loaded)
        return true;
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("elevenlabsSupportLanguage"),
        [](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::elevenlabsSupportLanguage(success, failure);
        },
        kServerWaitLimitMs);
    if (answer.succeeded)
        return acceptCloneLanguages(answer.reply);
    rejectCloneLanguages(answer.code, answer.text);
    return false;
}

// Variant that does not block. done runs at once, inside this call, when the list is already
// there; otherwise it runs from the reply. It is not called at all if the request fails or the
// reply is refused, so callers must not rely on it for clean-up.
void VoiceTrackListDialog::requestCloneLanguages(QObject* context, const std::function<void()>& done)
{
    if (cloneLanguagesLoaded()) {
        done();
        return;
    }
    QPointer<QObject> guard(context);
    ServerRequest::elevenlabsSupportLanguage(
        [guard, done](const QJsonDocument& reply) {
            // The reply is stored before the guard is tested, so the list is kept for others even
            // if the context has been destroyed. A null context likewise gets no call on this
            // path.
            if (acceptCloneLanguages(reply) && guard)
                done();
        },
        [](int code, const QString& text) { rejectCloneLanguages(code, text); });
}

bool VoiceTrackListDialog::cloneLanguagesLoaded()
{
    return cloneLanguages().state == CloneLanguagesState::Loaded;
}

// Can block for the length of a request when the list is not loaded yet, and gives an empty list
// if that fails.
QList<LanguageInfo> VoiceTrackListDialog::supportedCloneLanguages()
{
    QList<LanguageInfo> result;
    if (!loadServerCfg())
        return result;
    for (const LanguageInfo& entry : qAsConst(cloneLanguages().languages)) {
        LanguageInfo language;
        // Each entry is looked up again by id, so the result carries what the language table says
        // now; an id it no longer finds is left out.
        if (LanguageHelper::instance()->findById(entry.id, &language))
            result << language;
    }
    return result;
}

// An id the service no longer knows loses it and its audition name; the audition file stays,
// other lines with the same clip may still use it.
bool VoiceTrackListDialog::verifyVoiceCodes()
{
    syncCharactersFromTable();
    // Works on a copy, so the changes reach the table only through updateRow() once a usable
    // answer has come.
    SubCtx::SubtitleVoiceCharacters copy = m_characters;
    bool allVerified = true;
    QStringList codes;
    for (const SubCtx::VoiceCharacter& character : qAsConst(copy)) {
        // One unverified character is enough to send all non-empty ids again, including those
        // verified before. With no characters at all the result is true without a request.
        allVerified = allVerified && character.track.verified;
        if (!character.track.voiceId.isEmpty())
            codes << character.track.voiceId;
    }
    if (allVerified)
        return true;
    QPointer<VoiceTrackListDialog> self(this);
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("checkVoiceCode"),
        [&codes](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::checkVoiceCode(codes, success, failure);
        },
        kServerWaitLimitMs);
    const QJsonValue data = answer.reply.object().value(QStringLiteral("data"));
    // The reply must hold an array before any id is judged; otherwise a malformed answer would
    // look like an empty list of valid ids and clear them all.
    if (!answer.succeeded || !data.isArray()) {
        if (answer.succeeded)
            qWarning() << "ServerRequest::checkVoiceCode error: the reply lists no voice ids";
        return false;
    }
    // The dialog can be destroyed during the wait, so no member may be used before this test.
    if (!self)
        return false;
    QStringList valid;
    for (const QJsonValue& code : data.toArray())
        valid << code.toString();
    // With ids a and b and the reply [a], b loses its id, audition name and update hash, while a
    // stays as it is. Both are then marked verified, as is a character that has no id.
    for (SubCtx::VoiceCharacter& character : copy) {
        SubCtx::VoiceTrack& track = character.track;
        if (!track.voiceId.isEmpty() && !valid.contains(track.voiceId)) {
            track.voiceId.clear();
            track.cloneAudition.clear();
            track.cloneUpdateMd5.clear();
        }
        track.verified = true;
    }
    for (const SubCtx::VoiceCharacter& character : qAsConst(copy))
        updateRow(character);
    return true;
}
