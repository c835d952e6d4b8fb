/*
 * Turns the output of a separation into rows of the input table and remembers which version the
 * user chose. Both a fresh separation and restoreResults build their rows with makeResultRow,
 * which tags, connects and loads them. Loading runs in the background, so clearing the notice and
 * swapping in a remembered version wait for waveformCreated. The choice is kept in a small side
 * file next to the input: selectedVersion works it out from the row colours, and restoreResults
 * repeats it as a swap with row 0 of that kind.
 */
#include "Frames/dubbing/spleeterguipage.h"
#include "ui_spleeterguipage.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "formats/encoding.h"
#include "media/spleeterhelper.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformwidget.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>
#include <QTimer>

namespace {
// Main music and voice rows get this background; it moves with the audio when rows swap, so it
// marks the row holding version 0.
const QColor mainRowColor(QStringLiteral("#353260"));
// Versions 0, 1 and 2; a kind is restored only when all of them are on disk.
constexpr int restoredVersions = 3;
// A side file is two small numbers; anything larger is not one.
constexpr qint64 sideFileLimit = 4096;

// Replaces the last suffix by the tail and stays in the input's folder: a.b.mp4 with
// "_vocals.flac" gives a.b_vocals.flac.
QString besideInput(const QString& inputFile, const QString& tail)
{
    const QFileInfo info(inputFile);
    return QDir::toNativeSeparators(info.path() + "/" + info.completeBaseName() + tail);
}

// Writes a UTF-8 byte order mark and then compact JSON, for example {"audioSel":2,"vocalsSel":0}.
// The text is put together by hand so that equal choices give equal bytes, which
// saveResultSelection compares.
QByteArray sideFileContent(int audioSel, int vocalsSel)
{
    return QByteArray("\xEF\xBB\xBF") + QByteArray("{\"audioSel\":") + QByteArray::number(audioSel)
        + QByteArray(",\"vocalsSel\":") + QByteArray::number(vocalsSel) + '}';
}

// Gives music and voice version in that order. A file that is too large, unreadable or lacks
// either key counts as {0, 0}, which means that nothing is swapped.
QPair<int, int> readSideFile(const QString& path)
{
    if (QFileInfo(path).size() > sideFileLimit)
        return {0, 0};
    QString text;
    if (Encoding::readFileAuto(path, text).isEmpty())
        return {0, 0};
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    if (!object.contains(QStringLiteral("audioSel")) || !object.contains(QStringLiteral("vocalsSel")))
        return {0, 0};
    return {object.value(QStringLiteral("audioSel")).toInt(), object.value(QStringLiteral("vocalsSel")).toInt()};
}
} // namespace

QString SpleeterGuiPage::sideFilePath(const QString& inputFile)
{
    // The input's suffix becomes part of the name, so song.mp4 uses song_mp4.spleeter and song.wav
    // beside it uses song_wav.spleeter.
    return besideInput(inputFile, "_" + QFileInfo(inputFile).suffix() + ".spleeter");
}

QString SpleeterGuiPage::resultFilePath(const QString& inputFile, const QString& kind, int version)
{
    return besideInput(inputFile, QStringLiteral("_%1%2.flac").arg(kind).arg(version));
}

void SpleeterGuiPage::onInputCreated(bool loaded)
{
    if (!loaded)
        return;
    AudioWaveformWidget* input = rowItem(ui->inputTableWidget, 0)->waveformWidget();
    input->setAutoGain(true);
    // Read after automatic gain is switched on and before the results are restored, since
    // makeResultRow hands this value to each row.
    m_inputGain = input->gain();
    restoreResults(input->sourceFile());
}

AudioWaveformItemWidget* SpleeterGuiPage::makeResultRow(const QString& file, int kind, int index)
{
    // Only version 0 gets the Music or Voice track type; the others are standby rows, which are
    // also given a tooltip on their topping button.
    const int trackType = index == 0 ? (kind == MusicKind ? AudioWaveformItemWidget::Music : AudioWaveformItemWidget::Voice)
                                     : AudioWaveformItemWidget::Standby;
    AudioWaveformItemWidget* row = addRow(ui->inputTableWidget, 0, trackType, index);
    if (index != 0)
        row->toppingButton()->setToolTip(kind == MusicKind ? tr("Use this version of music")
                                                           : tr("Use this version of voice"));
    row->setTag(kind);
    AudioWaveformWidget* waveform = row->waveformWidget();
    waveform->setGain(m_inputGain);
    connect(waveform, &AudioWaveformWidget::setDuration, this, &SpleeterGuiPage::setInputDuration);
    connect(waveform, &AudioWaveformWidget::rangeSelectModeChanged, this, &SpleeterGuiPage::inputDragCheck);
    connectSelection(ui->inputTableWidget, waveform);
    connect(row, &AudioWaveformItemWidget::focusChanged, this, &SpleeterGuiPage::inputDragCheck);
    connect(row, &AudioWaveformItemWidget::queryDownloadFile, this, &SpleeterGuiPage::saveWave);
    connect(row, &AudioWaveformItemWidget::queryTopping, this, &SpleeterGuiPage::toppingInputStandby);
    // addRow has just appended the row, so it is the last one. It is hidden at once when the combo
    // box shows the other kind.
    ui->inputTableWidget->setRowHidden(ui->inputTableWidget->rowCount() - 1, kind != currentKind());
    // Loading starts after the connections above are made, so the length the waveform reports
    // reaches setInputDuration.
    row->loadFile(file);
    row->setHScale(tableHScale(ui->inputTableWidget));
    return row;
}

void SpleeterGuiPage::on_startSeparationButton_clicked()
{
    AudioWaveformItemWidget* input = rowItem(ui->inputTableWidget, 0);
    if (!input)
        return;
    removeResultRows();
    setControlsEnabled(false);
    // Shows the voice versions first. New music rows therefore start hidden until the combo box is
    // switched.
    ui->comboBox->setCurrentIndex(1);
    setInputNotify(true, tr("Separating vocals from music ..."));
    const QString audio = input->waveformWidget()->audioFile();
    if (!audio.isEmpty() && QFileInfo(audio).isFile()) {
        // Taken before the separation, because the input row may hold another file by the time it
        // returns; result names and the later comparison need the original path.
        const QString source = input->waveformWidget()->sourceFile();
        SpleeterHelper helper(&m_stop, m_terminater, this);
        QString error;
        const SpleeterHelper::SeparationResult result =
            helper.separate(audio, Common::fileMd5(audio), besideInput(source, "_accompaniment.flac"),
                            besideInput(source, "_vocals.flac"), true, SpleeterHelper::AllVocals, error);
        // The rows load in the background: "Loading ..." while they do, then no notice. An
        // error stays, so the user sees why versions are missing.
        m_clearNoticeWhenLoaded = error.isEmpty();
        if (error.isEmpty())
            setInputNotify(true, tr("Separation completed"));
        else
            setInputNotify(false, error);
        // Waiting half a second keeps "Loading ..." from flashing up when the rows finish quickly.
        // The flag is checked again because the notice may have been settled in the meantime.
        QTimer::singleShot(500, this, [this] {
            if (m_clearNoticeWhenLoaded && resultRowsLoading())
                setInputNotify(true, tr("Loading ..."));
        });
        // Another input opened meanwhile: these versions are not its own. Their files stay on
        // disk and come back when that input is opened again.
        const bool sameInput = inputFile() == source;
        // The index counts every listed version, so a missing file keeps the others' numbers.
        for (int i = 0; i < result.first.size(); ++i) {
            if (sameInput && QFileInfo::exists(result.first.at(i)))
                watchLoading(makeResultRow(result.first.at(i), MusicKind, i));
        }
        for (int i = 0; i < result.second.size(); ++i) {
            if (sameInput && QFileInfo::exists(result.second.at(i)))
                watchLoading(makeResultRow(result.second.at(i), VoiceKind, i));
        }
        // Needed when no row is still loading at this point, as no later waveformCreated signal
        // would then clear the notice.
        clearNoticeOnceLoaded();
    }
    setControlsEnabled(true);
}

void SpleeterGuiPage::watchLoading(AudioWaveformItemWidget* row)
{
    connect(row->waveformWidget(), &AudioWaveformWidget::waveformCreated, this,
            &SpleeterGuiPage::clearNoticeOnceLoaded);
}

// Row 0 is left out: only the versions count, not the input's own waveform.
bool SpleeterGuiPage::resultRowsLoading() const
{
    for (int i = 1; i < ui->inputTableWidget->rowCount(); ++i) {
        AudioWaveformItemWidget* row = rowItem(ui->inputTableWidget, i);
        if (row && row->waveformWidget()->isRunning())
            return true;
    }
    return false;
}

// Runs after each watched waveform and acts only when the last one is done. The flag is lowered so
// that later loads do not wipe a newer notice.
void SpleeterGuiPage::clearNoticeOnceLoaded()
{
    if (!m_clearNoticeWhenLoaded || resultRowsLoading())
        return;
    m_clearNoticeWhenLoaded = false;
    setInputNotify(true, QString());
}

void SpleeterGuiPage::restoreResults(const QString& inputFile)
{
    const QString side = sideFilePath(inputFile);
    const QPair<int, int> selection = QFileInfo::exists(side) ? readSideFile(side) : qMakePair(0, 0);
    const QList<std::tuple<int, QString, int>> kinds = {{MusicKind, QStringLiteral("accompaniment"), selection.first},
                                                        {VoiceKind, QStringLiteral("vocals"), selection.second}};
    for (const auto& [kind, name, selected] : kinds) {
        QStringList files;
        for (int i = 0; i < restoredVersions; ++i) {
            const QString file = resultFilePath(inputFile, name, i);
            if (QFileInfo::exists(file))
                files << file;
        }
        // With the full set present, list index and version number agree. If version 1 were
        // missing, version 2 would move to index 1 and a stored choice would point at the wrong
        // file.
        if (files.size() != restoredVersions)
            continue;
        AudioWaveformItemWidget* main = nullptr;
        AudioWaveformItemWidget* flagged = nullptr;
        for (int j = 0; j < restoredVersions; ++j) {
            AudioWaveformItemWidget* row = makeResultRow(files.at(j), kind, j);
            if (j == 0)
                main = row;
            if (j == selected)
                flagged = row;
        }
        // A stored number outside 0 to 2 leaves flagged null, and 0 makes both the same row; in
        // either case the files keep their order.
        if (main && flagged && main != flagged)
            swapOnceLoaded(main, flagged);
    }
}

// Swapping before both waveforms exist would swap empty data; whichever ends last does it.
void SpleeterGuiPage::swapOnceLoaded(AudioWaveformItemWidget* main, AudioWaveformItemWidget* flagged)
{
    AudioWaveformWidget* first = main->waveformWidget();
    AudioWaveformWidget* second = flagged->waveformWidget();
    // The handler has to disconnect connections that exist only after it has been passed to
    // connect. Both copies of it share this list, which is filled afterwards.
    const auto connections = QSharedPointer<QList<QMetaObject::Connection>>::create();
    const auto swapWhenBothLoaded = [main, flagged, first, second, connections] {
        if (!first->isWaveformLoaded() || !second->isWaveformLoaded())
            return;
        // Both links are cut before the swap, so a later waveformCreated from either row cannot
        // swap the audio back.
        for (const QMetaObject::Connection& connection : *connections)
            QObject::disconnect(connection);
        main->swapWith(flagged);
    };
    *connections << connect(first, &AudioWaveformWidget::waveformCreated, this, swapWhenBothLoaded)
                 << connect(second, &AudioWaveformWidget::waveformCreated, this, swapWhenBothLoaded);
}

// Counts the loaded rows of one kind until it meets the main colour. If version 0 was swapped with
// version 2, the colour sits on the third row and the result is 2; without a coloured row it is 0.
int SpleeterGuiPage::selectedVersion(int kind) const
{
    int position = 0;
    for (int i = 1; i < ui->inputTableWidget->rowCount(); ++i) {
        AudioWaveformItemWidget* row = rowItem(ui->inputTableWidget, i);
        if (!row || row->tag() != kind || row->waveformWidget()->sourceFile().isEmpty())
            continue;
        if (row->waveformWidget()->backgroundColor() == mainRowColor)
            return position;
        ++position;
    }
    return 0;
}

void SpleeterGuiPage::saveResultSelection(const QString& inputFile)
{
    const QString path = sideFilePath(inputFile);
    // Only the input row is present, so there is no choice to record and an existing side file
    // keeps its content.
    if (ui->inputTableWidget->rowCount() == 1)
        return;
    const QByteArray content = sideFileContent(selectedVersion(MusicKind), selectedVersion(VoiceKind));
    // An unchanged choice leaves the file and its time stamp alone.
    if (Common::readFile(path) == content)
        return;
    Common::writeFile(path, content);
}
