// The alignment run: each step waits in a local loop that Stop ends through the terminater.

#include "Frames/timing/forcealignresultcheck.h"
#include "Frames/timing/timeproofreadwidget.h"

#include "core/common_paths.h"
#include "core/mediatask.h"
#include "media/common_audio.h"
#include "media/mediatool.h"
#include "net/common_upload.h"
#include "net/forcealigngroup.h"
#include "net/serverrequest_requests.h"
#include "net/uploader.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitlemodelitem.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QCheckBox>
#include <QRegularExpression>
#include <QtDebug>

#include "widgets/subtitletimeedit.h"

namespace {

// Handed to ForceAlignResultCheck as its interval: 5000 ms, or 5 seconds.
constexpr int kResultPollIntervalMs = 5000;

// The log leaves out the value of a decryption key.
QString loggedCommandLine(const QString& program, const QStringList& arguments)
{
    QStringList shown{Common::posixQuoted(program)};
    for (int i = 0; i < arguments.size(); ++i) {
        shown << Common::posixQuoted(arguments.at(i));
        // The option itself is logged and the extra ++i steps over its value, so "-decryption_key
        // K -i a.mp4" appears as "-decryption_key <hidden> -i a.mp4". The bounds check covers an
        // option that stands last without a value.
        if (arguments.at(i) == QLatin1String("-decryption_key") && i + 1 < arguments.size()) {
            shown << QStringLiteral("<hidden>");
            ++i;
        }
    }
    return shown.join(QLatin1Char(' '));
}

// The type is checked first because toInt() turns a missing or textual value into 0, which
// applyFragments() would take for a real time.
bool readTime(const QJsonValue& value, int& ms)
{
    if (!value.isDouble())
        return false;
    ms = value.toInt();
    return true;
}

// Pairs each text with its source item, or with null when there is no source model. Groups and
// lines keep their order, on which the matching of the fragments depends.
QList<ForceAlignGroup> requestGroups(const QList<TimeProofreadWidget::AlignGroup>& groups,
                                     const SubtitleModelBase* source)
{
    QList<ForceAlignGroup> request;
    for (const TimeProofreadWidget::AlignGroup& group : groups) {
        ForceAlignGroup sent{group.voiceCode, {}};
        for (const TimeProofreadWidget::SentLine& line : group.lines)
            sent.lines << qMakePair(source ? source->itemFromIndex(line.line) : nullptr, line.text);
        request << sent;
    }
    return request;
}

} // namespace

// Reads the whole line model and gathers its non-empty texts into runs of equal voice codes.
// Voices A, A, B, A give three groups of 2, 1 and 1 lines; groups are not merged across a
// different voice, so the line order survives. A line with empty text is not sent and does not
// split a group, but it still needs a voice. AllEmpty is reported ahead of VoiceMissing, and in
// both cases groups stays empty.
TimeProofreadWidget::Collected TimeProofreadWidget::collectAlignGroups(QList<AlignGroup>& groups) const
{
    groups.clear();
    bool allVoicesSet = true;
    const QString unknown = tr("unknown");
    QList<QPair<SentLine, QString>> candidates;
    for (int row = 0; row < m_lineModel->rowCount(); ++row) {
        const SubtitleModelItem* item = m_lineModel->sourceItem(row);
        if (!item)
            continue;
        const SubCtx::SubtitleDialog* line = item->dialogPointer();
        const QString voiceCode = line ? line->forceAlign.voiceCode : QString();
        const QString text = m_lineModel->item(row, TimeProofreadModel::OriginTextColumn)->text();
        if (!text.isEmpty())
            candidates.append({SentLine{QPersistentModelIndex(item->index()), text}, voiceCode});
        // A voice column showing the translated "unknown" counts as missing too, even when the
        // line carries a code.
        if (voiceCode.isEmpty()
            || m_lineModel->item(row, TimeProofreadModel::AlignVoiceColumn)->text() == unknown)
            allVoicesSet = false;
    }
    if (candidates.isEmpty())
        return Collected::AllEmpty;
    if (!allVoicesSet)
        return Collected::VoiceMissing;
    for (const auto& candidate : qAsConst(candidates)) {
        if (groups.isEmpty() || groups.last().voiceCode != candidate.second)
            groups.append(AlignGroup{candidate.second, {}});
        groups.last().lines << candidate.first;
    }
    return Collected::Groups;
}

// The key under which a job is requested and its result is later polled. The same audio, range,
// background setting, voices and texts in the same order give the same 32 hex digits; row numbers
// play no part. Changing the order of the addData() calls changes every key.
QString TimeProofreadWidget::textMd5(const QString& audioMd5, int from, int to, bool removeBgm,
                                     const QList<AlignGroup>& groups)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(audioMd5.toUtf8());
    hash.addData(QByteArray::number(from));
    hash.addData(QByteArray::number(to));
    hash.addData(removeBgm ? "1" : "0");
    for (const AlignGroup& group : groups) {
        hash.addData(group.voiceCode.toUtf8());
        for (const SentLine& line : group.lines)
            hash.addData(line.text.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

// Lines edited or removed while the run waited, fragments of another text and fragments with
// times that cannot be are left out.
void TimeProofreadWidget::applyFragments(const QList<SentLine>& sent, const QJsonArray& fragments,
                                         QList<int>& rows, QList<SubCtx::SubtitleDialog>& lines) const
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    const SubtitleModelBase* source = m_lineModel->subtitleModel();
    // Fragment i belongs to sent line i; nothing but the position and the text check below ties
    // them together.
    const int count = qMin(sent.size(), fragments.size());
    for (int i = 0; i < count; ++i) {
        const SentLine& sentLine = sent.at(i);
        if (!source || !m_lineModel->matchesSentText(sentLine.line, sentLine.text))
            continue;
        const QJsonObject fragment = fragments.at(i).toObject();
        QStringList got;
        for (const QJsonValue& piece : fragment.value(QStringLiteral("lines")).toArray())
            got << piece.toString();
        QString expected = sentLine.text;
        // A run of line breaks counts as one, so "a\r\n\r\nb" becomes "a\nb" and matches a
        // fragment whose lines are "a" and "b".
        expected.replace(lineBreaks, QStringLiteral("\n"));
        if (expected != got.join(QLatin1Char('\n')))
            continue;
        int begin = 0;
        int end = 0;
        if (!readTime(fragment.value(QStringLiteral("begin")), begin)
            || !readTime(fragment.value(QStringLiteral("end")), end) || begin < 0 || end < begin)
            continue;
        // A copy of the whole line, so everything but the two times is handed on as it is now in
        // the source model. The model itself is not touched here.
        SubCtx::SubtitleDialog line = source->dialogAt(sentLine.line.row());
        if (line.start == begin && line.end == end)
            continue;
        line.start = begin;
        line.end = end;
        // rows and lines grow together, and entry i of one belongs to entry i of the other. The
        // row is that of the source model, not of the filtered line table.
        rows << sentLine.line.row();
        lines << line;
    }
}

// Call it after each wait, and only once the panel is known to be alive. The signal reaches
// onWorkTerminated() directly, which clears the flag and enables Start again, so a true result
// means the run has been wound up and the caller just returns.
bool TimeProofreadWidget::stopTaken()
{
    if (!m_stopRequested)
        return false;
    emit forceAlignTerminated();
    return true;
}

void TimeProofreadWidget::on_startButton_clicked()
{
    // The panel may be destroyed while run() waits in a local loop; no member may be used after
    // that, not even to clear m_running.
    QPointer<TimeProofreadWidget> guard(this);
    run();
    if (!guard)
        return;
    m_running = false;
    if (m_deleteWhenIdle)
        deleteLater();
}

void TimeProofreadWidget::run()
{
    QPointer<TimeProofreadWidget> guard(this);
    if (!m_lineModel->hasSubtitleModel() || !m_lineModel->subtitleModel()) {
        inform(tr("Please load subtitle file"));
        return;
    }
    // The checks up to the groups come before Start is disabled, so their early returns have
    // nothing to restore.
    if (!checkAudioStream())
        return;
    QList<AlignGroup> groups;
    switch (collectAlignGroups(groups)) {
    case Collected::AllEmpty:
        inform(tr("All text to be aligned is empty"));
        return;
    case Collected::VoiceMissing:
        inform(tr("Some voicecodes are empty"));
        return;
    case Collected::Groups:
        break;
    }
    showNotify(true, tr("Start force align ..."));
    // From here on Stop takes effect, as it looks at this button, and each way out has to enable
    // it again.
    m_startButton->setEnabled(false);
    m_running = true;
    if (stopTaken())
        return;

    showNotify(true, tr("Start create flac ..."));
    QString flacPath;
    const bool extracted = extractFlac(m_lineModel->subtitleModel()->documentInfo().videoPath, flacPath);
    // The guard is tested first, as stopTaken() uses members. Stop is tested before the result
    // because a stopped extraction also returns false and would otherwise be reported as a
    // failure.
    if (!guard || stopTaken())
        return;
    if (!extracted) {
        failRun(tr("Force align failure, unable to extract audio!"));
        return;
    }

    showNotify(true, tr("Start upload audio ..."));
    // An empty checksum skips the upload and ends as an upload failure, unless Stop was pressed.
    const QString audioMd5 = Common::fileMd5(flacPath, m_terminater);
    if (!guard)
        return;
    const bool uploaded = !audioMd5.isEmpty() && uploadFlac(flacPath, audioMd5);
    if (!guard || stopTaken())
        return;
    if (!uploaded) {
        failRun(tr("Upload audio fail!"));
        return;
    }

    // The options and the range are read only now, so changes made during extraction and upload
    // still count. The lines, in contrast, were gathered when the run began.
    const bool removeBgm = m_eliminateBackgroundSoundCheck->isChecked();
    const int from = m_startTimeEdit->value();
    const int to = m_endTimeEdit->value();
    const QString jobMd5 = textMd5(audioMd5, from, to, removeBgm, groups);
    // Flattened in the order in which requestGroups() sends the lines, so that the fragments can
    // be matched by index.
    QList<SentLine> sent;
    for (const AlignGroup& group : qAsConst(groups))
        sent << group.lines;

    showNotify(true, tr("Start calculation force align ..."));
    const bool requested = requestAlignment(audioMd5, from, to, removeBgm, groups, jobMd5);
    if (!guard || stopTaken())
        return;
    if (!requested) {
        failRun(tr("Call doForceAlign fail!"));
        return;
    }

    showNotify(true, tr("Waiting for calculation result ..."));
    QJsonArray fragments;
    const bool arrived = waitForFragments(jobMd5, fragments);
    if (!guard || stopTaken() || !arrived)
        return;
    // With 12 lines sent and 11 fragments back, it is unknown which one is missing, so the whole
    // result is refused. An empty result ends here too, since at least one line was sent.
    if (fragments.size() != sent.size()) {
        failRun(tr("Force align check error!"));
        return;
    }
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> lines;
    applyFragments(sent, fragments, rows, lines);
    // Nothing is emitted when no time changed, and the run still counts as finished. The guard is
    // checked afterwards because a connected slot may delete the panel.
    if (!rows.isEmpty())
        emit batchModifyDialog(rows, lines);
    if (!guard)
        return;
    showNotify(true, tr("Force align finished!"));
    m_startButton->setEnabled(true);
}

// Another video in the same panel is probed anew: its audio may sit in another stream.
bool TimeProofreadWidget::checkAudioStream()
{
    const QString videoPath = m_lineModel->subtitleModel()->documentInfo().videoPath;
    if (videoPath != m_probedVideo) {
        m_audioStreamIndex = -1;
        m_probedVideo = videoPath;
    }
    // A found stream is remembered for this video. After a failed probe, or for a video without
    // audio, the index stays -1 and the next Start probes again.
    if (m_audioStreamIndex != -1)
        return true;
    QMap<int, QVariant> probeInfo;
    int index = -1;
    if (!Common::findAudioStreamIndex(videoPath, index, probeInfo)) {
        inform(tr("Failed to parse input video file!"));
        return false;
    }
    m_audioStreamIndex = index;
    if (m_audioStreamIndex == -1) {
        inform(tr("Input video file does not contain an audio stream!"));
        return false;
    }
    return true;
}

bool TimeProofreadWidget::extractFlac(const QString& videoPath, QString& flacPath)
{
    if (videoPath.isEmpty()) {
        qWarning() << "Failed to detach audio. The input file is incorrect!";
        return false;
    }
    QDir().mkpath(Common::tempPath());
    const QString output = QDir::toNativeSeparators(
        Common::tempPath() + QStringLiteral("/temp_forceAlign_audio_%1.flac").arg(Common::timestampId()));
    // The provider is tested because calling an empty std::function throws.
    QStringList arguments = m_extraInputArgs ? m_extraInputArgs() : QStringList();
    // Only the probed stream is taken, for example "0:1" for index 1, and written as 16 kHz stereo
    // FLAC with 16-bit samples. "-y" keeps ffmpeg from waiting for an answer if the output exists.
    arguments << QStringLiteral("-i") << videoPath << QStringLiteral("-vn") << QStringLiteral("-acodec")
              << QStringLiteral("flac") << QStringLiteral("-ar") << QStringLiteral("16000")
              << QStringLiteral("-map") << QStringLiteral("0:%1").arg(m_audioStreamIndex)
              << QStringLiteral("-ac") << QStringLiteral("2") << QStringLiteral("-sample_fmt")
              << QStringLiteral("s16") << QStringLiteral("-y") << output;
    qInfo().noquote() << loggedCommandLine(QCoreApplication::applicationDirPath() + QStringLiteral("/ffmpeg"),
                                           arguments);
    QPointer<TimeProofreadWidget> guard(this);
    MediaTool tool;
    tool.setArguments(arguments);
    // Starts as a failure, so a wait that ends without setting a code is not taken for success.
    int exitCode = -1;
    MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            // Connected before start() so that an early completion is not missed. On Stop the loop
            // exits at once with -1 and does not wait for the tool to report its end.
            QObject::connect(&tool, &MediaTool::completed, &loop,
                             [&loop](int code) { loop.exit(code); });
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &tool, &MediaTool::stop);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &loop,
                             [&loop] { loop.exit(-1); });
            tool.start();
        },
        -1, &exitCode, m_terminater);
    if (!guard || m_stopRequested)
        return false;
    if (exitCode != 0) {
        qWarning() << "Failed to detach audio.";
        return false;
    }
    flacPath = output;
    return true;
}

bool TimeProofreadWidget::uploadFlac(const QString& flacPath, const QString& audioMd5)
{
    // The callbacks refer to the parameters of this method and to the panel, so they are valid
    // only while uploadOnce() is running.
    Common::SingleUpload upload;
    upload.filePath = flacPath;
    upload.stopped = [this] { return m_stopRequested; };
    upload.alreadyHeld = [&audioMd5] { return Uploader::canFlashUploadForceAlign(audioMd5); };
    upload.configure = [&](Uploader& uploader, const QString& host) {
        uploader.setForceAlignUpload(host, flacPath, audioMd5);
    };
    upload.terminater = m_terminater;
    return Common::uploadOnce(this, upload);
}

// Stop does not cut the request short: its own transfer limit ends it.
bool TimeProofreadWidget::requestAlignment(const QString& audioMd5, int from, int to, bool removeBgm,
                                           const QList<AlignGroup>& groups, const QString& jobMd5)
{
    int lineCount = 0;
    for (const AlignGroup& group : groups)
        lineCount += group.lines.size();
    qInfo().noquote() << QStringLiteral("doForceAlign: audio_md5=%1 from=%2 to=%3 remove_bgm=%4 groups=%5 "
                                        "texts=%6 text_md5=%7")
                             .arg(audioMd5)
                             .arg(from)
                             .arg(to)
                             .arg(removeBgm ? 1 : 0)
                             .arg(groups.size())
                             .arg(lineCount)
                             .arg(jobMd5);
    QPointer<TimeProofreadWidget> guard(this);
    int exitCode = -1;
    MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater>) {
            // The reply may come after the loop or the panel is gone, so the callbacks reach both
            // through QPointer.
            QPointer<QEventLoop> waiting(&loop);
            ServerRequest::doForceAlign(
                audioMd5, from, to, removeBgm ? 1 : 0, requestGroups(groups, m_lineModel->subtitleModel()),
                jobMd5,
                [waiting](const QJsonDocument&) {
                    if (waiting)
                        waiting->exit(0);
                },
                [waiting, guard](int code, const QString& text) {
                    qWarning().noquote() << "ServerRequest::doForceAlign error" << code << text;
                    if (guard)
                        guard->inform(text);
                    if (waiting)
                        waiting->exit(-1);
                });
        },
        -1, &exitCode, m_terminater);
    return guard && exitCode == 0;
}

bool TimeProofreadWidget::waitForFragments(const QString& jobMd5, QJsonArray& fragments)
{
    QPointer<TimeProofreadWidget> guard(this);
    // A child of the panel, so it goes when the panel does; the QPointer then reads null after the
    // wait.
    QPointer<ForceAlignResultCheck> check = new ForceAlignResultCheck(kResultPollIntervalMs, jobMd5, this);
    MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            QObject::connect(check, &ForceAlignResultCheck::finished, &loop, &QEventLoop::quit);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &loop, &QEventLoop::quit);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, check,
                             &ForceAlignResultCheck::stop);
            check->start();
        },
        -1, nullptr, m_terminater);
    if (!guard || !check)
        return false;
    // Stop ends the wait as well and also returns true here, with whatever fragments there are;
    // run() asks stopTaken() before it uses them.
    check->stop();
    fragments = check->fragments();
    delete check;
    return true;
}
