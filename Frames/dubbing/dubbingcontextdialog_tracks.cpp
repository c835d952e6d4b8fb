// Vocal separation and the sound tracks of the separation page: the separated tracks, which one
// is the background, patching a range of the music, playing a track, and the choice kept beside
// each video.

#include "Frames/dubbing/dubbingcontextdialog.h"

#include "ui_dubbingcontextdialog.h"

#include "Frames/dubbing/separationstatefile.h"
#include "core/common_paths.h"
#include "media/mediatool.h"
#include "media/videopreview.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformwidget.h"
#include "timeline/axispaneldub.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

namespace {

// In milliseconds, so a 12-second video still gets a 60-second timeline, and so does a file whose
// duration comes back as 0.
constexpr int kMinimumTimelineMs = 60000;
constexpr int kTracksForReplace = 3;
const char kFailureStyle[] = "QLabel { color:#ed554e }";

// A range whose two ends are equal counts as no selection, whatever its position.
bool hasRange(const AudioWaveformItemWidget* track)
{
    const QPair<int, int> range = track->waveformWidget()->selectedTimeRange();
    return range.first != range.second;
}

// The sound a track plays: the audio a video's waveform was made from, else its own file.
QString soundFileOf(const AudioWaveformItemWidget* track)
{
    const AudioWaveformWidget* waveform = track->waveformWidget();
    return waveform->audioFile().isEmpty() ? waveform->sourceFile() : waveform->audioFile();
}

} // namespace

// The main track comes first, then the separated ones in their current order.
QList<AudioWaveformItemWidget*> DubbingContextDialog::allTracks() const
{
    QList<AudioWaveformItemWidget*> tracks{m_mainTrack};
    return tracks + m_separationTracks;
}

void DubbingContextDialog::setEliminateNotify(const QString& text, bool failure)
{
    // The empty style sheet matters: without it, the red of an earlier failure would stay on the
    // next ordinary message.
    ui->eliminateNotifyLabel->setStyleSheet(failure ? QString::fromLatin1(kFailureStyle) : QString());
    ui->eliminateNotifyLabel->setText(text);
}

// The tracks of the previous separation stay until the new one has succeeded.
void DubbingContextDialog::on_eliminatePushButton_clicked()
{
    const QString video = ui->videoPathEdit->text().trimmed();
    if (video.isEmpty() || !checkAudioStream())
        return;
    const QString target =
        Common::derivedFilePath(video, tr("_dub_audio"), QStringLiteral("flac"));
    emit eliminateVocals(video, m_audioStreamIndex, target, false);
    setEliminateNotify(tr("Separating vocals from music ..."), false);
    // The buttons stay off until onEliminateVocalsFinished, which turns them on before it looks at
    // the result, so a failed run releases them too.
    setOutputButtonsEnabled(false);
}

void DubbingContextDialog::onEliminateVocalsFinished(bool succ, const QString& errMsg,
                                                     const QStringList& files)
{
    setOutputButtonsEnabled(true);
    // A non-empty message counts as failure even when succ is true; the old files and tracks are
    // then left as they were.
    if (!succ || !errMsg.isEmpty()) {
        setEliminateNotify(errMsg.isEmpty() ? tr("Voice removal failed, please try again") : errMsg,
                           true);
        return;
    }
    setEliminateNotify(tr("Successful voice removal"), false);
    // Has to run while m_trackFiles still holds the previous list. A path that appears in both
    // lists now holds the new result, so deleting it would destroy the separation just made.
    for (const QString& old : qAsConst(m_trackFiles)) {
        if (!files.contains(old))
            QFile::remove(old);
    }
    m_trackFiles = files;
    loadSeparationTracks();
    m_separationTracks.first()->setChecked(true);
}

void DubbingContextDialog::loadSeparationTracks()
{
    // The shorter list sets the count, so neither spare files nor spare widgets lead to an index
    // out of range.
    const int n = qMin(m_trackFiles.size(), m_separationTracks.size());
    for (int i = 0; i < n; ++i) {
        AudioWaveformItemWidget* track = m_separationTracks.at(i);
        track->waveformWidget()->setMediaDuration(0);
        track->loadFile(m_trackFiles.at(i));
        track->checkBox()->setEnabled(true);
    }
}

// Patches the selected range of the first separated track with sound from the track that carries
// the selection. The work is done by whoever receives replaceAudioChanged; onReplaceAudioFinished
// ends the busy state set here.
void DubbingContextDialog::onReplaceSelected()
{
    if (m_trackFiles.size() < kTracksForReplace)
        return;
    AudioWaveformItemWidget* source = nullptr;
    // Separated tracks are searched before the main one, which serves only when none of them has a
    // range.
    for (AudioWaveformItemWidget* track : qAsConst(m_separationTracks)) {
        if (hasRange(track)) {
            source = track;
            break;
        }
    }
    if (!source && hasRange(m_mainTrack))
        source = m_mainTrack;
    if (!source)
        return;
    const QPair<int, int> range = source->waveformWidget()->selectedTimeRange();
    AudioWaveformWidget* music = m_separationTracks.first()->waveformWidget();
    // The range goes over as time and is turned into pixels by the music waveform itself, because
    // pixel positions in one widget need not mean the same time in another.
    music->setSelectedPixelRange({music->timeToPixels(range.first), music->timeToPixels(range.second)});
    music->update();
    setEliminateNotify(tr("Replacing sound ..."), false);
    setOutputButtonsEnabled(false);
    // Gives -1 for the main track, which has no entry in m_trackFiles; its sound then comes from
    // soundFileOf.
    const int index = m_separationTracks.indexOf(source);
    const QString sourceFile = index >= 0 ? m_trackFiles.value(index) : soundFileOf(source);
    // Keeps the length within both sounds: with music of 180000 ms and a source of 179960 ms,
    // 179960 is sent.
    const int shorter = qMin(music->mediaDuration(), source->waveformWidget()->mediaDuration());
    emit replaceAudioChanged(range.first, range.second, shorter, m_trackFiles.first(), sourceFile);
}

// Success is judged by the tracks still being there: the worker's file says nothing certain.
void DubbingContextDialog::onReplaceAudioFinished(const QString& file)
{
    Q_UNUSED(file)
    setOutputButtonsEnabled(true);
    AudioWaveformWidget* music = m_separationTracks.first()->waveformWidget();
    // Takes back the range that onReplaceSelected copied onto the music track.
    music->setSelectedPixelRange({0, 0});
    if (!m_trackFiles.isEmpty()) {
        setEliminateNotify(tr("Replace success"), false);
        // The path is the same as before the patch and only the contents are new, so the duration
        // is reset before the file is loaded again.
        music->setMediaDuration(0);
        m_separationTracks.first()->loadFile(m_trackFiles.first());
    } else {
        setEliminateNotify(tr("Replace failure"), false);
    }
    music->update();
}

// Keeps the selection on one track at a time, which lets onReplaceSelected and onPlayRangeTrack
// simply take the first range they find.
void DubbingContextDialog::onTrackRangeChanged(AudioWaveformItemWidget* source)
{
    for (AudioWaveformItemWidget* track : allTracks()) {
        if (track != source)
            track->waveformWidget()->setSelectedPixelRange({0, 0});
    }
    ui->tableWidget->viewport()->update();
    for (AudioWaveformItemWidget* track : allTracks())
        track->waveformWidget()->update();
}

// Makes the track at index the first one, and thereby the music that is patched and offered as
// background. Index 0 is already there, and a negative one names no separated track.
void DubbingContextDialog::onQueryTopping(int index)
{
    if (index <= 0 || index >= m_trackFiles.size() || index >= m_separationTracks.size())
        return;
    // Widget and file must trade places together, since position i in one list stands for position
    // i in the other.
    m_separationTracks.at(index)->swapWith(m_separationTracks.first());
    m_trackFiles.swapItemsAt(0, index);
}

// An index of -1 means the main track; from 0 up it is a position in m_trackFiles.
void DubbingContextDialog::playTrack(AudioWaveformItemWidget* track, int index, bool whole)
{
    const QString file = index >= 0 ? m_trackFiles.value(index) : soundFileOf(track);
    // The pair -1, -1 asks playAudioRange for the whole sound instead of a range.
    const QPair<int, int> range = whole ? qMakePair(-1, -1) : track->waveformWidget()->selectedTimeRange();
    // The playback state is kept on the main track whichever track sounds. The index is stored
    // before playback starts, while "play" is set only if it did start.
    m_mainTrack->setProperty("curAudio", index);
    if (playAudioRange(file, range.first, range.second))
        m_mainTrack->setProperty("play", true);
}

void DubbingContextDialog::onPlayPauseTrack()
{
    for (int i = 0; i < m_separationTracks.size(); ++i) {
        if (m_separationTracks.at(i)->showFocus()) {
            playTrack(m_separationTracks.at(i), i, true);
            return;
        }
    }
    if (m_mainTrack->showFocus())
        playTrack(m_mainTrack, -1, true);
}

void DubbingContextDialog::onPlayRangeTrack()
{
    if (hasRange(m_mainTrack)) {
        playTrack(m_mainTrack, -1, false);
        return;
    }
    for (int i = 0; i < m_separationTracks.size(); ++i) {
        if (hasRange(m_separationTracks.at(i))) {
            playTrack(m_separationTracks.at(i), i, false);
            return;
        }
    }
}

// Runs once the path has stopped changing; the path is the one captured at the change.
void DubbingContextDialog::checkVideo(const QString& path)
{
    if (m_videoExists)
        m_dubPanel->setDuration(qMax(MediaTool::mediaDuration(path), kMinimumTimelineMs));
    QStringList collected;
    for (int i = 0; i < m_separationTracks.size(); ++i) {
        const QString numbered = Common::derivedFilePath(
            path, QStringLiteral("_accompaniment%1").arg(i), QStringLiteral("flac"));
        if (QFileInfo::exists(numbered))
            collected << numbered;
    }
    const QString plain =
        Common::derivedFilePath(path, QStringLiteral("_accompaniment"), QStringLiteral("flac"));
    // The unnumbered file only fills a place the numbered ones left free.
    if (collected.size() < m_separationTracks.size() && QFileInfo::exists(plain))
        collected << plain;
    // Must be set before loadSeparationState, which passes the number of files on to the reader.
    m_trackFiles = collected;
    const QString order = loadSeparationState(path);
    if (!order.isEmpty()) {
        QStringList arranged;
        // Each digit is a position in collected: the order "201" puts the third file first, then
        // the first, then the second.
        for (const QChar digit : order)
            arranged << collected.at(digit.digitValue());
        m_trackFiles = arranged;
    }
    loadSeparationTracks();
}

QString DubbingContextDialog::loadSeparationState(const QString& videoPath)
{
    const SeparationStateFile::State state =
        SeparationStateFile::read(videoPath, m_dubMode, m_trackFiles.size());
    // With no stored choice, the first separated track is preselected and the files keep the order
    // in which they were found.
    if (!state.exists) {
        m_separationTracks.first()->setChecked(true);
        return {};
    }
    // A state without a music choice leaves the check boxes alone, but its order is still
    // returned.
    if (state.hasMusic)
        (state.music ? m_separationTracks.first() : m_mainTrack)->setChecked(true);
    return state.order;
}

QString DubbingContextDialog::saveSeparationState(const QString& videoPath)
{
    QString order;
    const int n = qMin(m_trackFiles.size(), m_separationTracks.size());
    // Takes the last character before the extension, so names ending in _accompaniment2,
    // _accompaniment1 and _accompaniment0 give "210", which checkVideo uses to restore that
    // arrangement.
    for (int i = 0; i < n; ++i)
        order += QFileInfo(m_trackFiles.at(i)).completeBaseName().right(1);
    const bool music = m_separationTracks.first()->isChecked();
    // A failed write is only logged; the caller gets the order either way.
    if (!SeparationStateFile::write(videoPath, m_dubMode, order, music))
        qWarning() << "separation choice not written beside" << videoPath;
    return order;
}

QString DubbingContextDialog::backgroundTrack() const
{
    // Without a separated file on disk there is no background at all, even when the main track is
    // checked.
    if (m_trackFiles.isEmpty() || !QFileInfo::exists(m_trackFiles.first()))
        return {};
    if (m_mainTrack->isChecked())
        return soundFileOf(m_mainTrack);
    return m_trackFiles.first();
}
