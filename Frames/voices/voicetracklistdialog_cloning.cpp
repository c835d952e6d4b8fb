// The audio work of the cloned-voice list: the video's audio (plain or vocals only) from the
// worker, slices cut from it, the registration of cloned voices, trial syntheses, playback, and
// the recognition of the characters' lines from their samples.

#include "Frames/voices/voicetracklistdialog.h"

#include "ui_voicetracklistdialog.h"

#include "Frames/dubbing/dubbingworker.h"
#include "Frames/voices/generatedubvoiceactordialog.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/mediataskterminater.h"
#include "media/common_audio.h"
#include "media/ffmpegwork.h"
#include "media/mediatool.h"
#include "media/videopreview.h"
#include "net/serverrequest_requests.h"
#include "project/common_voicecharacters.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_boxes.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include <cmath>

namespace {

// selectedItems() returns one entry per selected cell, so a row selected across four columns shows
// up four times. The row numbers are collected without repeats, and callers compare the size with
// 1 to tell whether exactly one character is chosen.
QList<int> distinctSelectedRows(const QTableWidget* table)
{
    QList<int> rows;
    for (const QTableWidgetItem* item : table->selectedItems()) {
        if (!rows.contains(item->row()))
            rows << item->row();
    }
    return rows;
}


} // namespace

// m_worker must already exist, since both connections name it. Requests and answers travel by
// signal, so the audio work started by prepareAudio is resumed in onEliminateAccompFinished
// instead of after the emit.
void VoiceTrackListDialog::setUpCloning()
{
    m_preview = new VideoPreview(this);
    connect(this, &VoiceTrackListDialog::eliminateAccomp, m_worker, &DubbingWorker::onEliminateAccomp);
    connect(m_worker, &DubbingWorker::eliminateAccompFinished, this,
            &VoiceTrackListDialog::onEliminateAccompFinished);
}

void VoiceTrackListDialog::inform(const QString& text)
{
    Common::informationBox(text, tr("Ok"), this);
}

QString VoiceTrackListDialog::extractedAudioPath() const
{
    const QFileInfo video(m_videoPath);
    // completeBaseName() drops just the last suffix, so "talk.part1.mp4" gives "talk.part1.flac"
    // in the video's own folder.
    return video.absoluteDir().filePath(video.completeBaseName() + QStringLiteral(".flac"));
}

// The mere presence of this file steers prepareAudio: once it exists, later runs cut their slices
// from the vocals even when no separation was asked for.
QString VoiceTrackListDialog::vocalsPath() const
{
    const QFileInfo video(m_videoPath);
    return video.absoluteDir().filePath(video.completeBaseName() + QStringLiteral("_vocals.flac"));
}

// Locks the table together with the buttons that start audio work, so rows cannot be edited by
// hand while a run holds on to them. The trial button is not covered; it is switched separately.
void VoiceTrackListDialog::setActionsEnabled(bool enabled)
{
    ui->tableWidget->setEnabled(enabled);
    ui->cloneButton->setEnabled(enabled);
    ui->separateVoiceButton->setEnabled(enabled);
    ui->dialogRecogniitionButton->setEnabled(enabled);
}

void VoiceTrackListDialog::endCloneRun(bool succeeded)
{
    // m_cloning is read before it is cleared. A run that was not cloning leaves notifyLabel2 alone
    // but still gets its controls back, which lets separation failures end here too.
    if (m_cloning)
        ui->notifyLabel2->setText(succeeded ? tr("Cloning Success") : tr("Cloning failure"));
    m_cloning = false;
    setActionsEnabled(true);
}

// Counterpart of each ++m_busy. Waits can nest: with m_busy at 2 the inner call lowers it to 1 and
// returns, and the outer call carries out the close that was put off.
void VoiceTrackListDialog::endBusy()
{
    if (--m_busy > 0 || !m_closePending)
        return;
    m_closePending = false;
    // The close is queued, not called directly, because the callers are still on the stack and go
    // on using members. With this as context, the timer does nothing if the dialog is gone by
    // then.
    QTimer::singleShot(0, this, [this] { close(); });
}

// Audio and slices

// Slices of other videos' slots stay: they cannot be cut again from this video's audio.
QString VoiceTrackListDialog::prepareSlicesFolder(bool clean)
{
    // Makes sure both working folders exist and returns the slices folder; an empty result means
    // failure, and the user has already been told.
    const QString folder = slicesFolder();
    if (QFileInfo(folder).isDir()) {
        // The video's hash is needed just for cleaning, so it is not asked for otherwise.
        const QString md5 = clean ? currentVideoMd5() : QString();
        for (int row = 0; clean && row < ui->tableWidget->rowCount(); ++row) {
            QListWidget* list = sliceList(row);
            for (int i = 0; list && i < list->count(); ++i) {
                const auto slot = list->item(i)->data(SliceRole).value<SubCtx::VoiceTrackUploadContent>();
                // A slot without a video hash counts as belonging to the current video. Its
                // fileMd5 stays in the item although the file goes; makeSlices notices the absent
                // file and cuts it again.
                if (!slot.fileMd5.isEmpty() && (slot.videoMd5.isEmpty() || slot.videoMd5 == md5))
                    QFile::remove(sliceFilePath(slot));
            }
        }
    } else if (!QDir().mkpath(folder)) {
        inform(tr("Failed to generate temporary directory!"));
        return {};
    }
    const QFileInfo project(projectFilePath());
    // For a project "film.abc" this is the folder "film-dubbing" beside it. It is created here as
    // well, but not returned.
    const QString dubbing =
        project.absoluteDir().filePath(project.completeBaseName() + QStringLiteral("-dubbing"));
    if (!QFileInfo(dubbing).isDir() && !QDir().mkpath(dubbing)) {
        inform(tr("Failed to generate temporary directory!"));
        return {};
    }
    return folder;
}

// Brings the audio and slices up to date, then runs the continuation. If the needed audio file
// exists, all of this happens before returning; otherwise the worker is asked and
// onEliminateAccompFinished carries on. The continuation is called by makeSlices after all slots
// are handled, so a failure on the way means it does not run.
void VoiceTrackListDialog::prepareAudio(bool separate, const Continuation& continuation)
{
    if (m_videoPath.isEmpty() || !QFileInfo::exists(m_videoPath)) {
        inform(tr("Please set the video file first!"));
        m_cloning = false;
        setActionsEnabled(true);
        return;
    }
    const bool vocalsExist = QFileInfo::exists(vocalsPath());
    const bool fromVocals = separate || vocalsExist;
    // With separate false and no vocals file, plain audio is used and the worker runs if the .flac
    // is absent. With separate true and no vocals file, the worker runs even if the plain .flac
    // exists. An existing vocals file settles both cases: vocals are used and no worker is needed.
    const bool workerRuns = fromVocals ? !vocalsExist : !QFileInfo::exists(extractedAudioPath());
    // Old slices are removed when the source changes between plain audio and vocals, so one
    // character's samples do not mix the two. m_slicesFromVocals starts as false, so a first run
    // that finds a vocals file cleans as well.
    if (prepareSlicesFolder(fromVocals != m_slicesFromVocals).isEmpty()) {
        m_cloning = false;
        setActionsEnabled(true);
        return;
    }
    m_slicesFromVocals = fromVocals;
    // Has to be stored before the worker is asked or makeSlices is called, as makeSlices takes it
    // from the member. A null continuation replaces any earlier one.
    m_continuation = continuation;
    if (workerRuns) {
        int streamIndex = -1;
        QMap<int, QVariant> probe;
        if (!Common::findAudioStreamIndex(m_videoPath, streamIndex, probe) || streamIndex == -1) {
            inform(tr("Error parsing video file!"));
            m_cloning = false;
            setActionsEnabled(true);
            return;
        }
        if (m_cloning)
            ui->notifyLabel2->setText(tr("Cloning..."));
        else if (separate)
            ui->notifyLabel->setText(tr("Separating vocals and music..."));
        setActionsEnabled(false);
        // The last argument is onlyExtract, hence the negation: plain extraction when the vocals
        // are not wanted. The controls stay disabled until the worker's answer arrives.
        emit eliminateAccomp(m_videoPath, streamIndex, extractedAudioPath(), vocalsPath(), !fromVocals);
        return;
    }
    if (m_cloning)
        ui->notifyLabel2->setText(tr("Cloning..."));
    // Cutting waits for ffmpeg, and the dialog may be deleted during that wait, so no member may
    // be touched before self is tested.
    QPointer<VoiceTrackListDialog> self(this);
    const bool sliced = makeSlices(fromVocals ? vocalsPath() : extractedAudioPath());
    if (!self)
        return;
    if (!sliced) {
        endCloneRun(false);
        return;
    }
    if (separate)
        ui->notifyLabel->setText(tr("Eliminate succeeded!"));
    // While cloning, the controls stay locked because the registration reply may still be pending;
    // endCloneRun unlocks them.
    if (!m_cloning)
        setActionsEnabled(true);
}

// Success means exactly one output path, which becomes the source of the slices. A worker error,
// an unexpected number of paths and a failed cut all fall through to endCloneRun(false) at the
// bottom.
void VoiceTrackListDialog::onEliminateAccompFinished(bool succ, QString errMsg, QStringList outputPath)
{
    if (!succ) {
        ui->notifyLabel->setText(errMsg);
    } else if (outputPath.size() == 1) {
        if (!m_cloning)
            ui->notifyLabel->setText(tr("Eliminate succeeded!"));
        QPointer<VoiceTrackListDialog> self(this);
        const bool sliced = makeSlices(outputPath.first());
        if (!self)
            return;
        if (sliced) {
            if (!m_cloning)
                setActionsEnabled(true);
            return;
        }
    } else {
        ui->notifyLabel->setText(tr("Unknown error separating vocal and music!"));
    }
    endCloneRun(false);
}

// Cuts what is absent for the current video and gives each such slot its file hash. False means
// the audio, the video hash, the folder or a cut failed; slots finished before that keep their new
// item data.
bool VoiceTrackListDialog::makeSlices(const QString& audio)
{
    if (!QFileInfo::exists(audio) || currentVideoMd5().isEmpty())
        return false;
    // Passing false only ensures the folder exists; cleaning here would delete slices that are
    // still valid.
    const QString folder = prepareSlicesFolder(false);
    if (folder.isEmpty())
        return false;
    const QString md5 = currentVideoMd5();
    const int duration = MediaTool::mediaDuration(audio);
    FFmpegWork work;
    QPointer<VoiceTrackListDialog> self(this);
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        // Guarded separately from the dialog, because a row and its list can disappear during a
        // cut while the dialog lives on.
        QPointer<QListWidget> list = sliceList(row);
        for (int i = 0; list && i < list->count(); ++i) {
            auto slot = list->item(i)->data(SliceRole).value<SubCtx::VoiceTrackUploadContent>();
            // A slot taken from another video cannot be cut from this audio and keeps its old
            // data.
            if (!slot.videoMd5.isEmpty() && slot.videoMd5 != md5)
                continue;
            if (!slot.fileMd5.isEmpty() && QFileInfo::exists(sliceFilePath(slot)))
                continue;
            slot.videoMd5 = md5;
            // The source flag goes into the hash along with the video and the range. Two slots
            // with the same range therefore share one file: the first is cut, the second finds it
            // there and merely stores the hash.
            slot.fileMd5 = Common::audioSliceMd5(md5, slot.from, slot.to, m_slicesFromVocals);
            const QString output = sliceFilePath(slot);
            if (!QFileInfo::exists(output)) {
                const bool cut = cutSlice(work, output, audio, duration, slot.from, slot.to);
                if (!self || m_closePending)
                    return false;
                if (!cut) {
                    inform(tr("Create slices failure!"));
                    return false;
                }
                // Rows may have gone while the cut waited.
                if (!list || i >= list->count())
                    break;
            }
            // slot is a copy of the item's data, so the new hashes are lost unless written back.
            // Cloning and recognition later find the files through them.
            list->item(i)->setData(SliceRole, QVariant::fromValue(slot));
            refreshSliceLabel(list, list->item(i));
        }
    }
    saveVoiceCharacters();
    if (m_continuation) {
        // Copied and cleared before the call, so it runs once and a continuation that starts
        // another prepareAudio does not have its own one wiped afterwards.
        const Continuation continuation = m_continuation;
        m_continuation = nullptr;
        continuation();
    }
    return true;
}

bool VoiceTrackListDialog::cutSlice(FFmpegWork& work, const QString& output, const QString& input,
                                    int duration, int from, int to)
{
    // With a duration of 60000, a slot from 58000 to 60000 passes, while one ending at 60001 is
    // refused. An empty range, from equal to to, gets through this test.
    if (from < 0 || to < from || to > duration) {
        inform(tr("Create slices range error!"));
        return false;
    }
    const QStringList arguments = Common::sliceCutArguments(input, output, duration, from, to);
    qInfo().noquote() << Common::appDirPath() + QStringLiteral("/ffmpeg ")
                             + arguments.join(QLatin1Char(' '));
    work.setArguments(arguments);
    int code = 0;
    // Marks a wait in progress, so that a close meanwhile is put off until endBusy. If the dialog
    // was deleted anyway, the counter went with it and must not be lowered.
    ++m_busy;
    QPointer<VoiceTrackListDialog> self(this);
    code = Common::execFFmpegWork(work, m_terminater);
    if (!self)
        return false;
    endBusy();
    if (code != 0) {
        qWarning().noquote() << work.output();
        return false;
    }
    return true;
}

// Cloning

void VoiceTrackListDialog::on_cloneButton_clicked()
{
    const QList<int> rows = distinctSelectedRows(ui->tableWidget);
    if (rows.size() != 1)
        return;
    const int row = rows.first();
    // Set before prepareAudio, which reads it to choose the label and to decide whether the
    // controls stay locked.
    m_cloning = true;
    setActionsEnabled(false);
    // The character is read when the continuation runs, not at the click, so it includes the file
    // hashes makeSlices has just stored. A false result means no request was sent and the run must
    // be ended here.
    prepareAudio(false, [this, row] {
        if (!cloneCharacter(characterAt(row)))
            endCloneRun(false);
    });
}

// Hashes the joined file hashes in sample order, skipping slots without a file, the same choice
// cloneCharacter makes for its upload. Samples A and B with C absent give the hash of "AB";
// swapping them gives another digest and so a new registration.
QString VoiceTrackListDialog::samplesDigest(const SubCtx::VoiceTrack& track) const
{
    QByteArray names;
    for (const SubCtx::VoiceTrackUploadContent& slot : track.samples) {
        if (!slot.fileMd5.isEmpty() && QFileInfo::exists(sliceFilePath(slot)))
            names += slot.fileMd5.toUtf8();
    }
    return QString::fromLatin1(QCryptographicHash::hash(names, QCryptographicHash::Md5).toHex());
}

bool VoiceTrackListDialog::cloneCharacter(const SubCtx::VoiceCharacter& character)
{
    QStringList files;
    for (const SubCtx::VoiceTrackUploadContent& slot : character.track.samples) {
        if (!slot.fileMd5.isEmpty() && QFileInfo::exists(sliceFilePath(slot)))
            files << QFileInfo(sliceFilePath(slot)).absoluteFilePath();
    }
    if (files.isEmpty()) {
        inform(tr("Error in cloning voice line, slice list is empty!"));
        return false;
    }
    const QString digest = samplesDigest(character.track);
    // The voice already exists and was made from these same samples, so nothing is uploaded and
    // the run ends at once as a success.
    if (!character.track.voiceId.isEmpty() && character.track.cloneUpdateMd5 == digest) {
        setActionsEnabled(true);
        inform(tr("Success in cloning voice line!"));
        endCloneRun(true);
        return true;
    }
    QPointer<VoiceTrackListDialog> self(this);
    // The reply may come after the dialog is gone, hence the guarded pointer. The digest is
    // captured too, so what gets stored describes the samples sent, not those present when the
    // reply arrives.
    ServerRequest::registVoice(
        character.track.voiceId, character.name, files,
        [self, character, digest](const QJsonDocument& reply) {
            if (self)
                self->onRegistered(character, digest, reply);
        },
        [self](int code, const QString& message) {
            if (self)
                self->onRegistrationRefused(code, message);
        });
    return true;
}

void VoiceTrackListDialog::onRegistered(SubCtx::VoiceCharacter character, const QString& digest,
                                        const QJsonDocument& reply)
{
    const QJsonObject data = reply.object().value(QStringLiteral("data")).toObject();
    const QString voiceId = data.value(QStringLiteral("voiceCode")).toString();
    // A reply without a voice id is handled as a refusal; code 0 leads to the general error text.
    if (voiceId.isEmpty()) {
        onRegistrationRefused(0, QStringLiteral("no voiceCode in the reply"));
        return;
    }
    // The character was deleted while the service worked: nothing is left to update.
    if (rowOfName(character.name) < 0) {
        endCloneRun(false);
        return;
    }
    character.track.voiceId = voiceId;
    character.track.cloneUpdateMd5 = digest;
    // The service has just issued this id, so a following trial can skip verifyVoiceCodes.
    character.track.verified = true;
    const QJsonObject urls = data.value(QStringLiteral("uploadFileInfo")).toObject();
    for (SubCtx::VoiceTrackUploadContent& slot : character.track.samples) {
        // The addresses are keyed by file name, so a slot with hash "ab12" looks up "ab12.flac". A
        // slot whose name is not in the reply keeps its previous url.
        const QString fileName = slot.fileMd5 + QStringLiteral(".flac");
        if (QFileInfo::exists(sliceFilePath(slot)) && urls.contains(fileName))
            slot.url = urls.value(fileName).toString();
    }
    updateRow(character);
    saveVoiceCharacters();
    emit updateDialogsVoiceId(character.name, voiceId);
    inform(tr("Success in cloning voice line!"));
    ui->auditionNewButton->setEnabled(true);
    endCloneRun(true);
}

void VoiceTrackListDialog::onRegistrationRefused(int code, const QString& message)
{
    qWarning().noquote() << QStringLiteral("ServerRequest::registVoice error, retCode=%1, errMsg=%2")
                                .arg(code)
                                .arg(message);
    // For code 414 the service's own message is shown; other codes get a general text, with the
    // details in the log.
    inform(code == 414 ? message : tr("Error in cloning voice line!"));
    endCloneRun(false);
}

// Trial synthesis

int VoiceTrackListDialog::trialLanguage() const
{
    if (!model())
        return -1;
    const TranslationProperty languages = model()->documentInfo().languages;
    // Index 1 means the translation; any other index, including no selection, means the original
    // language.
    return ui->transCombo->currentIndex() == 1 ? languages.translationLanguage
                                               : languages.originalLanguage;
}

void VoiceTrackListDialog::on_auditionNewButton_clicked()
{
    const QList<int> rows = distinctSelectedRows(ui->tableWidget);
    if (rows.size() != 1)
        return;
    const int language = trialLanguage();
    const QList<LanguageInfo> supported = supportedCloneLanguages();
    // none_of is true for an empty list, so while no clone languages are known each trial is
    // refused here.
    if (std::none_of(supported.cbegin(), supported.cend(),
                     [language](const LanguageInfo& info) { return info.id == language; })) {
        inform(tr("Clone voice does not support the current language!"));
        return;
    }
    if (ui->textEdit->toPlainText().trimmed().isEmpty()) {
        inform(tr("The current dubbing text is empty, please reselect!"));
        return;
    }
    // The name is kept instead of the row, because verification waits for the service and rows may
    // move or vanish meanwhile. The row is looked up again afterwards.
    const QString name = characterAt(rows.first()).name;
    bool verified = characterAt(rows.first()).track.verified;
    if (!verified) {
        QPointer<VoiceTrackListDialog> self(this);
        ++m_busy;
        verified = verifyVoiceCodes();
        if (!self)
            return;
        endBusy();
    }
    const int row = rowOfName(name);
    if (!verified || row < 0 || m_closePending) {
        if (!m_closePending)
            inform(tr("Error verifying voice track data, unable to clone!"));
        return;
    }
    // auditonComple receives no character, so it finds the row to update through this name.
    m_trialName = name;
    startTrialSynthesis(characterAt(row).track.voiceId);
}

// Wraps the trial text in a subtitle line of its own, so it takes the same route as real dubbing.
// The result comes back through auditonComple.
void VoiceTrackListDialog::startTrialSynthesis(const QString& voiceId)
{
    SubCtx::SubtitleDialog line;
    const QString text = ui->textEdit->toPlainText().trimmed();
    const bool translation = GlobalSettings::instance()->dubTargetIsTranslation;
    (translation ? line.ext.translation : line.ext.original) = text;
    // Text and record must be chosen by the same flag, so that both sit on the same side of the
    // line. The language is taken separately, from the combo.
    SubCtx::DubData& record = translation ? line.cloneTrans : line.cloneOrigin;
    record.lang = trialLanguage();
    LanguageInfo info;
    if (LanguageHelper::instance()->findById(record.lang, &info))
        record.langCode = info.code;
    record.voiceId = voiceId;
    record.status = 1;
    // The line is built here and belongs to no table row, hence -1.
    emit dubDialog(-1, line);
    ui->notifyLabel2->setText(tr("Synthesis..."));
    // Stays off until auditonComple, since m_trialName can hold just one pending trial.
    ui->auditionNewButton->setEnabled(false);
}

void VoiceTrackListDialog::auditonComple(int retCode, QString errStr, QString filepath, int)
{
    ui->auditionNewButton->setEnabled(true);
    if (retCode != 0) {
        ui->notifyLabel2->setText(tr("Synthesis failed"));
        Common::informationBox(errStr.isEmpty() ? tr("Failed to generate temporary dubbing file")
                                                : errStr,
                               tr("Ok"), nullptr);
        if (retCode == 2 && model())
            model()->setDubSerialNo(QString());
        return;
    }
    const int row = rowOfName(m_trialName);
    // The character was deleted or renamed during synthesis, so there is no row to attach the
    // audition to.
    if (row < 0)
        return;
    SubCtx::VoiceCharacter character = characterAt(row);
    character.track.cloneAudition = Common::dubbingFilePath(projectFilePath(), filepath);
    updateRow(character);
    m_characters.insert(character.name, character);
    saveVoiceCharacters();
    ui->notifyLabel2->setText(tr("Successfully synthesized"));
    playFile(character.track.cloneAudition);
}

// Playback

void VoiceTrackListDialog::playFile(const QString& path)
{
    if (QFileInfo::exists(path))
        m_preview->playFile(path);
}

// Prefers the cut file. Without it the range is played from the video itself, but just when the
// slot belongs to this video or names none.
void VoiceTrackListDialog::playSlice(const SubCtx::VoiceTrackUploadContent& slot)
{
    if (!slot.fileMd5.isEmpty() && QFileInfo::exists(sliceFilePath(slot))) {
        playFile(sliceFilePath(slot));
        return;
    }
    if (m_videoPath.isEmpty() || (!slot.videoMd5.isEmpty() && slot.videoMd5 != currentVideoMd5()))
        return;
    // playRange takes a start and a length: a slot from 5000 to 8000 is passed as 5000 and 3000.
    m_preview->playRange(m_videoPath, slot.from, slot.to - slot.from);
}

// Separation and recognition

void VoiceTrackListDialog::on_separateVoiceButton_clicked()
{
    // No continuation: the run ends once the slices are cut. If the vocals file is already there,
    // the worker is skipped.
    prepareAudio(true, nullptr);
}

void VoiceTrackListDialog::on_dialogRecogniitionButton_clicked()
{
    if (!model())
        return;
    const QString folder = slicesFolder();
    prepareAudio(false, [this, folder] { startRecognition(folder); });
}

int VoiceTrackListDialog::recognitionScore() const
{
    bool ok = false;
    const double value = ui->scoreEdit->text().trimmed().toDouble(&ok);
    // "42.5" gives 43, as lround rounds halves away from zero. Empty or unreadable text falls back
    // to 31; no range is enforced here.
    return ok ? int(std::lround(value)) : 31;
}

// Builds one long recording, the video's audio followed by each character's joined samples, and
// tells the recognition where each character's part lies. With audio of 60000 and joins of 5000
// and 3000, the parts are 60000 to 65000 and 65000 to 68000.
void VoiceTrackListDialog::startRecognition(const QString& folder)
{
    const QString audio = extractedAudioPath();
    if (!QFileInfo::exists(audio))
        return;
    setActionsEnabled(false);
    QStringList files{audio};
    // Joins made here; a single slice is its own join and stays.
    QStringList joins;
    int total = MediaTool::mediaDuration(audio);
    // Brings the hashes just stored in the table into m_characters. The loop then walks a copy, so
    // changes during the waits do not disturb it.
    syncCharactersFromTable();
    const SubCtx::SubtitleVoiceCharacters characters = m_characters;
    GenerateDubVoiceActorDialog::SampleOffsets segments;
    GenerateDubVoiceActorDialog::PresetLines preset;
    QPointer<VoiceTrackListDialog> self(this);
    // Held until the last line, so a close during any of the joins or the recognition waits until
    // the temporary joins are removed.
    ++m_busy;
    for (const SubCtx::VoiceCharacter& character : characters) {
        QStringList slices;
        GenerateDubVoiceActorDialog::PresetLines ranges;
        for (const SubCtx::VoiceTrackUploadContent& slot : character.track.samples) {
            const QString path = QDir(folder).filePath(slot.fileMd5 + QStringLiteral(".flac"));
            if (slot.fileMd5.isEmpty() || !QFileInfo::exists(path))
                continue;
            slices << path;
            ranges.insert(qMakePair(slot.from, slot.to), character.name);
        }
        if (slices.isEmpty())
            continue;
        const QString joined = Common::concatAudioFiles(slices);
        if (!self)
            return;
        if (joined.isEmpty() || !QFileInfo::exists(joined))
            continue;
        // Measured on the joined file, not summed from the slots, so the offsets follow the real
        // audio and errors do not build up from one character to the next.
        const int length = MediaTool::mediaDuration(joined);
        segments << qMakePair(character.name, qMakePair(total, total + length));
        total += length;
        // Merged after the join has succeeded, so a character left out of the recording adds no
        // preset lines. The key is the range alone: if two characters share one, the later name
        // wins.
        for (auto it = ranges.cbegin(); it != ranges.cend(); ++it)
            preset.insert(it.key(), it.value());
        files << joined;
        if (slices.size() > 1)
            joins << joined;
    }
    if (!segments.isEmpty() && !m_closePending) {
        const QString joined = Common::concatAudioFiles(files);
        const QString wav = joined.isEmpty() ? QString() : Common::trimAudioSilence(joined);
        if (!self)
            return;
        if (!wav.isEmpty() && QFileInfo::exists(wav) && !m_closePending) {
            // The recognition only reads the project path.
            m_recognition = new GenerateDubVoiceActorDialog(
                const_cast<QString*>(projectFilePathPointer()), this, 1);
            // Closing the list stops a recognition in progress, which lets onStart return and the
            // postponed close go ahead.
            connect(this, &VoiceCharacterListDialog::windowClosed, m_recognition.data(),
                    &GenerateDubVoiceActorDialog::onStop);
            connect(m_recognition.data(), &GenerateDubVoiceActorDialog::notify, ui->notifyLabel,
                    &QLabel::setText);
            m_recognition->setModel(model());
            m_recognition->onStart(recognitionScore(), segments, wav, preset);
            // The recognition dialog is a child of this one and is deleted with it, so self is
            // tested before m_recognition is touched.
            if (!self)
                return;
            delete m_recognition.data();
        }
        QFile::remove(wav);
    }
    for (const QString& join : qAsConst(joins))
        QFile::remove(join);
    if (!m_cloning)
        setActionsEnabled(true);
    endBusy();
}
