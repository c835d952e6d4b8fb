// Steps 1 and 2 of the overlap fix wizard: dubbing a line again, faster, until it fits, and
// slowing the picture under a line after a trial run shows how long it then lasts.

#include "Frames/dubbing/dubbingcontextdialog.h"

#include "ui_dubbingcontextdialog.h"

#include "Frames/dubbing/dubpreviewcommand.h"
#include "Frames/dubbing/dubbingworker.h"
#include "media/common_audio.h"
#include "media/mediatool.h"
#include "table/subtitletablemodel.h"
#include "timeline/axispaneldub.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItem>

namespace {

// Searches, line by line, for a faster dub or a slower picture that removes an overlap. Both
// searches first mark the suitable overlaps with a proposal in the timeline panel, then work
// through them as a chain of asynchronous trials in which each result starts the next candidate. A
// trial that fits stores its values in the proposal only; the model changes when the proposals are
// accepted through batchModifyDub. Candidates are kept as table items and turned into rows again
// at each stage, because rows can move or vanish while a trial runs. A step that finds nothing, or
// whose proposals are all accepted, moves the wizard on, while a failed one stays put so it can be
// run again.
constexpr double kStep = 0.05;
constexpr int kAudioCodecKey = 3;
enum StepStyle { Cleared, Busy, Failed };
// The worker's return code travels in the same int as these values, so the numbers matter: a code
// of 2 from the worker is handled as a network error and 5 as a line given up. A code outside this
// list ends the speed pass as failed.
enum TrialResult { Fits = 0, TooLong = 1, NetworkError = 2, GivenUp = 5, TrialFailed = -1 };
// Not a result: the picture trial runs again with a higher ratio.
constexpr int kSlowerAgain = 100;

// Empty or non-numeric text reads as 0. An upper bound of 0 then lets no positive ratio through.
double boundOf(const QLineEdit* edit)
{
    return edit->text().trimmed().toDouble();
}

// "hh:mm:ss.xx" of ffmpeg's statistics in ms; -1 when it is not a time.
int statisticsTime(const QString& text)
{
    // Text such as "N/A" has a single part and ends here as -1.
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3)
        return -1;
    bool okHours = false;
    bool okMinutes = false;
    bool okSeconds = false;
    const int hours = parts.at(0).toInt(&okHours);
    const int minutes = parts.at(1).toInt(&okMinutes);
    const double seconds = parts.at(2).toDouble(&okSeconds);
    if (!okHours || !okMinutes || !okSeconds)
        return -1;
    // "00:01:02.50" becomes (0 * 60 + 1) * 60 + 2.5 = 62.5 seconds, so 62500 ms. The added 0.5
    // rounds to the nearest millisecond instead of cutting off.
    return static_cast<int>(((hours * 60 + minutes) * 60 + seconds) * 1000 + 0.5);
}

// The final statistics line of an ffmpeg run, whose lines end with "\r" or "\n".
int producedTime(const QString& standardError)
{
    // ffmpeg writes "Lsize=" only in its closing report; running progress lines say "size=" and
    // must not be taken for the result.
    static const QRegularExpression statistics(
        QStringLiteral("Lsize=.+ time=(.+) bitrate=.* speed=.+"));
    const QStringList lines = standardError.trimmed().split(
        QRegularExpression(QStringLiteral("[\\r\\n]")), Qt::SkipEmptyParts);
    // Read from the end, as the closing report stands near the bottom. The first match decides,
    // even when its time cannot be read and the answer is -1.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QRegularExpressionMatch match = statistics.match(*line);
        if (match.hasMatch())
            return statisticsTime(match.captured(1));
    }
    return -1;
}

} // namespace

void DubbingContextDialog::detectSpeed()
{
    SubtitleTableModel* model = tableModel();
    setStepText(ui->adjustSpeedNotifyLabel, Busy, tr("Detecting speed adjustable lines ..."));
    const double low = boundOf(ui->minRangeEdit);
    const double high = boundOf(ui->maxRangeEdit);
    QList<QStandardItem*> candidates;
    for (QStandardItem* item : qAsConst(m_overlapItems)) {
        const int row = rowOfReportedItem(item);
        if (row < 0)
            continue;
        const SubCtx::SubtitleDialog line = model->dialogAt(row);
        const int duration = currentRecord(line).duration;
        // The room for the speech reaches to the start of the next row, silent gap included; the
        // last row has only its own span.
        const int next = row + 1 < model->rowCount() ? model->dialogAt(row + 1).start : line.end;
        const int available = next - line.start;
        // A dub of 2600 ms on a line starting at 1000 with the next at 3000 has 2000 ms of room, a
        // ratio of 1.3. No room at all gives infinity or NaN rather than a crash, because the
        // division is done in double.
        const double ratio = static_cast<double>(duration) / available;
        // The lower bound is exclusive and the upper inclusive. The test is written as a negation
        // so that a NaN ratio is skipped as well.
        if (!(low < ratio && ratio <= high))
            continue;
        ExtraData proposal;
        proposal.state = ExtraData::SpeedUpProposal;
        proposal.rows = {row};
        proposal.dialogs = {line};
        // The first span is the dub as it lasts now, the second the room it must fit into.
        // trySpeed takes its target length from the second.
        proposal.firstStart = line.start;
        proposal.firstEnd = line.start + duration;
        proposal.secondStart = line.start;
        proposal.secondEnd = line.start + available;
        proposal.lowRatio = low;
        proposal.highRatio = high;
        m_dubPanel->setExtraData(item, proposal);
        candidates << item;
    }
    if (candidates.isEmpty()) {
        setStepText(ui->adjustSpeedNotifyLabel, Cleared,
                    tr("%1 adjustable speech speeds detected").arg(0));
        advanceFixStep();
        return;
    }
    // The count lives in a member because the trials end in later worker answers, long after this
    // method has returned.
    m_speedDetectCount = 0;
    m_speedPassRunning = true;
    trySpeed(candidates, 0);
}

// One trial at a time: the worker's answer does not say which request it belongs to.
void DubbingContextDialog::trySpeed(const QList<QStandardItem*>& candidates, int k)
{
    QStandardItem* item = candidates.at(k);
    const int row = rowOfReportedItem(item);
    const ExtraData proposal = m_dubPanel->extraData(item);
    // Checked again for each candidate, since earlier trials took time and the line or its
    // proposal may have gone meanwhile. A mismatch ends the whole pass as failed.
    if (row < 0 || proposal.state != ExtraData::SpeedUpProposal || proposal.rows.size() != 1
        || proposal.dialogs.size() != 1) {
        speedDetectStep(TrialFailed, candidates, k);
        return;
    }
    const int target = proposal.secondEnd - proposal.secondStart;
    // Takes the final result of one candidate. It captures the item and looks up row and proposal
    // afresh instead of relying on those read before the trial.
    const auto finish = [this, candidates, k, item](int result, const QString& file,
                                                    int duration, double speed) {
        // The line may have gone while the worker dubbed it.
        const int row = rowOfReportedItem(item);
        ExtraData settled = m_dubPanel->extraData(item);
        if (row < 0 || settled.dialogs.isEmpty()) {
            speedDetectStep(TrialFailed, candidates, k);
            return;
        }
        if (result != Fits) {
            // Drops the proposal, so that viewing or accepting all later passes over this line.
            settleBlock(row);
        } else {
            // Writes into the copy held by the proposal, which goes back to the panel below. The
            // line in the model keeps its old dub until the proposal is accepted.
            SubCtx::DubData& record = currentRecord(settled.dialogs.first());
            record.text = file;
            record.duration = duration;
            record.speed = speed;
            m_dubPanel->setExtraData(item, settled);
        }
        speedDetectStep(result, candidates, k);
    };
    // Each attempt is the previous speed plus one step; it ends when the speech fits, stops
    // shrinking, or the speed reaches the bound.
    auto attempt = std::make_shared<std::function<void(double, int)>>();
    *attempt = [this, attempt, proposal, row, target, finish](double speed, int previous) {
        SubCtx::SubtitleDialog line = proposal.dialogs.first();
        // A line dubbed at 1.0 is tried at 1.05, then 1.10 and so on; no attempt runs at the speed
        // it already has.
        const double tried = speed + kStep;
        currentRecord(line).speed = tried;
        // Connected before the request is emitted, so that an answer given at once is not missed.
        m_speedTrialAnswer = connect(
            m_dubWorker, &DubbingWorker::dubDialogComplete, this,
            [this, attempt, proposal, target, finish, tried,
             previous](int retCode, const QString&, const QString& file, int duration) {
                // Has to come first: the next attempt stores its own connection in the same
                // member, and a handler left connected would also receive that attempt's answer.
                QObject::disconnect(m_speedTrialAnswer);
                // Fitting is tested before giving up, so a last attempt right at the bound still
                // counts when it fits. An unchanged length means more speed brings nothing. The
                // first attempt compares with 0, which a real dub length does not equal.
                if (retCode != 0)
                    finish(retCode, file, duration, tried);
                else if (duration <= target)
                    finish(Fits, file, duration, tried);
                else if (duration == previous || tried >= proposal.highRatio)
                    finish(GivenUp, file, duration, tried);
                else
                    (*attempt)(tried, duration);
            });
        emit dubDialog(row, line);
    };
    (*attempt)(currentRecord(proposal.dialogs.first()).speed, 0);
}

void DubbingContextDialog::speedDetectStep(int result, const QList<QStandardItem*>& candidates,
                                           int k)
{
    // GivenUp falls through both error branches: the line is not counted, but the pass goes on. A
    // network error or failed trial stops it and leaves the remaining candidates untried.
    if (result == Fits) {
        ++m_speedDetectCount;
    } else if (result == NetworkError) {
        m_speedPassRunning = false;
        setStepText(ui->adjustSpeedNotifyLabel, Failed,
                    tr("Sorry, the current network connection is abnormal, please try again "
                       "later!"));
        return;
    } else if (result != GivenUp) {
        m_speedPassRunning = false;
        setStepText(ui->adjustSpeedNotifyLabel, Failed,
                    tr("Failed to detect the lines with adjustable speed. Please re detect"));
        return;
    }
    if (k + 1 < candidates.size()) {
        trySpeed(candidates, k + 1);
        return;
    }
    m_speedPassRunning = false;
    setStepText(ui->adjustSpeedNotifyLabel, Cleared,
                tr("%1 adjustable speech speeds detected").arg(m_speedDetectCount));
    ui->adjustSpeedNotifyFrame2->show();
    // Viewing starts over from the first proposal of this pass.
    m_speedIndex = -1;
    if (m_speedDetectCount == 0)
        advanceFixStep();
}

void DubbingContextDialog::on_viewEachPushButton2_clicked()
{
    viewNextProposal(m_speedIndex, ExtraData::SpeedUpProposal);
}

void DubbingContextDialog::on_acceptAllPushButton2_clicked()
{
    // A copy, because refreshOverlaps clears and refills m_overlapItems and the handlers of the
    // signal below may lead there.
    const QList<QStandardItem*> items = m_overlapItems;
    for (QStandardItem* item : items) {
        const ExtraData proposal = m_dubPanel->extraData(item);
        if (proposal.state == ExtraData::SpeedUpProposal) {
            m_speedChangeDubbed = true;
            // Sent line by line, while the reset comes after it and covers every overlap, also
            // those without a speed proposal.
            emit batchModifyDub(proposal.rows, proposal.dialogs);
        }
        resetBlockProposal(item, proposal, true);
    }
    setStepText(ui->adjustSpeedNotifyLabel, Cleared,
                tr("%1 adjustable speech speeds detected").arg(0));
    // The overlaps are worked out anew before the wizard moves on, so the next step sees only what
    // is left. The refresh is not forced and does nothing while the window is hidden.
    refreshOverlaps(true, false);
    advanceFixStep();
}

void DubbingContextDialog::detectScale()
{
    SubtitleTableModel* model = tableModel();
    const QString video = ui->videoPathEdit->text().trimmed();
    int hasVideo = 0;
    const QString frameRate = Common::videoConstantFrameRate(video, &hasVideo);
    // There is a picture but no constant frame rate. The step fails without advancing, unlike a
    // file without any picture, which is handled below as nothing to stretch.
    if (hasVideo && frameRate.isEmpty()) {
        setStepText(ui->scaleVideoNotifyLabel, Failed,
                    tr("Your video is of dynamic frame rate and cannot be zoomed."));
        return;
    }
    setStepText(ui->scaleVideoNotifyLabel, Busy, tr("Detecting scalable video lines ..."));
    const double low = boundOf(ui->minRangeEdit2);
    const double high = boundOf(ui->maxRangeEdit2);
    QList<QStandardItem*> candidates;
    for (QStandardItem* item : qAsConst(m_overlapItems)) {
        const int row = rowOfReportedItem(item);
        if (row < 0)
            continue;
        const SubCtx::SubtitleDialog line = model->dialogAt(row);
        const int duration = currentRecord(line).duration;
        const int next = row + 1 < model->rowCount() ? model->dialogAt(row + 1).start : line.end;
        const int available = next - line.start;
        const double ratio = static_cast<double>(duration) / available;
        // On top of the user's bounds the picture must play faster than half speed. A dub of 3000
        // ms in 1400 ms of room would need 1 / 2.14 = 0.47 and is refused even when the upper
        // bound is 3.
        if (!(low < ratio && ratio <= high && 1 / ratio > 0.5))
            continue;
        ExtraData proposal;
        proposal.state = ExtraData::StretchPictureProposal;
        proposal.rows = {row};
        proposal.dialogs = {line};
        proposal.firstStart = line.start;
        proposal.firstEnd = line.start + duration;
        proposal.secondStart = line.start;
        proposal.secondEnd = line.start + available;
        proposal.lowRatio = low;
        proposal.highRatio = high;
        m_dubPanel->setExtraData(item, proposal);
        candidates << item;
    }
    // With nothing to stretch, every remaining overlap is reported as one that cannot be resolved,
    // and the wizard moves on.
    if (candidates.isEmpty() || !hasVideo) {
        setStepText(ui->scaleVideoNotifyLabel, Cleared,
                    tr("%1 extendable screen displays detected").arg(0));
        setStepText(ui->insolubleNotifyLabel, Cleared,
                    tr("%1 overlaps detected cannot be resolved").arg(m_overlapItems.size()));
        advanceFixStep();
        return;
    }
    // The number of successes is handed from trial to trial as an argument, where the speed pass
    // keeps a member.
    tryScale(candidates, 0, 0);
}

void DubbingContextDialog::tryScale(const QList<QStandardItem*>& candidates, int k, int count)
{
    QStandardItem* item = candidates.at(k);
    const int row = rowOfReportedItem(item);
    const ExtraData proposal = m_dubPanel->extraData(item);
    int span = 0;
    int duration = 0;
    // The order matters: dubOverrun is asked only for a row known to be valid, and it fills
    // duration and span. A span of zero or less is refused because it divides the duration below.
    if (row < 0 || proposal.state != ExtraData::StretchPictureProposal || proposal.rows.size() != 1
        || proposal.dialogs.size() != 1 || !dubOverrun(row, nullptr, &duration, &span)
        || span <= 0) {
        scaleDetectStep(TrialFailed, candidates, k, count);
        return;
    }
    // Start and span are read as they are now, not as they were when the proposal was made. The
    // first ratio is exact: 2600 ms over 2000 ms is tried at 1.3.
    const int start = m_subtitleModel->dialogAt(row).start;
    runPictureTrial(candidates, k, count, start, start + span, duration,
                    static_cast<double>(duration) / span, proposal.highRatio);
}

// ffmpeg alone: only its statistics tell how long the slowed picture lasts.
void DubbingContextDialog::runPictureTrial(const QList<QStandardItem*>& candidates, int k,
                                           int count, int start, int end, int target,
                                           double ratio, double maxValue)
{
    const QString video = ui->videoPathEdit->text().trimmed();
    if (!QFileInfo(video).isFile()) {
        onPictureTrialResult(candidates, k, count, TrialFailed, 0, end - start);
        return;
    }
    // Ends the retries once the picture would run below half speed; a ratio of 2.05 gives 0.49.
    // TooLong is not negative, so the pass carries on with the next candidate.
    if (1 / ratio < 0.5) {
        onPictureTrialResult(candidates, k, count, TooLong, 0, end - start);
        return;
    }
    const bool hasAudio = MediaTool::mediaInfo(video).contains(kAudioCodecKey);
    const QString ffmpeg = toolPath(QStringLiteral("ffmpeg"));
    const QStringList arguments = DubPreviewCommand::pictureTrial(video, start, end, ratio, hasAudio);
    qDebug().noquote() << DubPreviewCommand::shellLine(ffmpeg, arguments);
    auto* process = new QProcess(this);
    m_pictureTrial = process;
    // The single way out of a trial. Fits, GivenUp and TrialFailed are reported; anything else,
    // here kSlowerAgain, starts another run with the ratio raised by one step and the same span
    // and target.
    const auto done = [=](int result, int produced) {
        // A crash emits both errorOccurred and finished. Disconnecting on the first of them keeps
        // the candidate from being reported twice, which would start the following trials twice.
        process->disconnect(this);
        // Deleted later, not at once, because this runs inside one of the process's own signals.
        process->deleteLater();
        if (result == TrialFailed || result == Fits || result == GivenUp) {
            onPictureTrialResult(candidates, k, count, result, produced, end - start);
            return;
        }
        runPictureTrial(candidates, k, count, start, end, target, ratio + kStep, maxValue);
    };
    connect(process, &QProcess::errorOccurred, this, [process, done](QProcess::ProcessError) {
        qWarning() << "picture trial:" << process->errorString();
        done(TrialFailed, 0);
    });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [=](int exitCode, QProcess::ExitStatus status) {
                if (status != QProcess::NormalExit || exitCode != 0) {
                    qWarning() << "picture trial:" << process->errorString() << exitCode;
                    done(TrialFailed, 0);
                    return;
                }
                const int produced =
                    producedTime(QString::fromUtf8(process->readAllStandardError()));
                // With a span of 2000 and a target of 2600, a run at 1.3 that yields 2560 ms is
                // too short; 2560 / 2000 = 1.28 is below a bound of 1.5, so it runs again at 1.35.
                // The bound is held against the length really produced, not the ratio asked for.
                if (produced < 0)
                    done(TrialFailed, 0);
                else if (produced >= target)
                    done(Fits, produced);
                else if (static_cast<double>(produced) / (end - start) >= maxValue)
                    done(GivenUp, produced);
                else
                    done(kSlowerAgain, produced);
            });
    process->start(ffmpeg, arguments, QIODevice::ReadOnly);
}

void DubbingContextDialog::onPictureTrialResult(const QList<QStandardItem*>& candidates, int k,
                                                int count, int result, int produced, int span)
{
    QStandardItem* item = candidates.at(k);
    const int row = rowOfReportedItem(item);
    ExtraData proposal = m_dubPanel->extraData(item);
    if (row < 0 || proposal.dialogs.isEmpty()) {
        scaleDetectStep(TrialFailed, candidates, k, count);
        return;
    }
    if (result != Fits) {
        settleBlock(row);
    } else {
        SubCtx::SubtitleDialog& line = proposal.dialogs.first();
        SubCtx::DubData& record = currentRecord(line);
        // The measured length counts, not the ratio that was requested: 2640 ms from a span of
        // 2000 stores a scale of 1.32 and an offset of 640.
        record.videoScale = static_cast<double>(produced) / span;
        record.scaleLinespace = span;
        record.scaleOffset = produced - span;
        // Called before the end is moved, while the line still carries its own times.
        keepOrigin(line);
        line.end = line.start + span;
        // Only the proposal is stored; the model's line stays as it is until the proposal is
        // accepted.
        m_dubPanel->setExtraData(item, proposal);
        ++count;
    }
    scaleDetectStep(result, candidates, k, count);
}

void DubbingContextDialog::scaleDetectStep(int result, const QList<QStandardItem*>& candidates,
                                           int k, int count)
{
    // Only a negative result stops the pass. TooLong and GivenUp are positive and simply go
    // uncounted.
    if (result < 0) {
        setStepText(ui->scaleVideoNotifyLabel, Failed,
                    tr("Failed to detect the lines with scalable video. Please re detect"));
        return;
    }
    if (k + 1 < candidates.size()) {
        tryScale(candidates, k + 1, count);
        return;
    }
    setStepText(ui->scaleVideoNotifyLabel, Cleared,
                tr("%1 extendable screen displays detected").arg(count));
    ui->scaleVideoNotifyFrame2->show();
    m_scaleIndex = -1;
    if (count == 0)
        advanceFixStep();
}

void DubbingContextDialog::on_viewEachPushButton3_clicked()
{
    viewNextProposal(m_scaleIndex, ExtraData::StretchPictureProposal);
}

void DubbingContextDialog::on_acceptAllPushButton3_clicked()
{
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> lines;
    const QList<QStandardItem*> items = m_overlapItems;
    for (QStandardItem* item : items) {
        const ExtraData proposal = m_dubPanel->extraData(item);
        if (proposal.state == ExtraData::StretchPictureProposal) {
            // Rows and lines are gathered in the same order, so that equal positions belong
            // together in the one signal sent after the loop. It is sent even when both lists are
            // empty.
            rows << proposal.rows;
            lines << proposal.dialogs;
        }
        resetBlockProposal(item, proposal, true);
    }
    emit batchModifyDub(rows, lines);
    setStepText(ui->scaleVideoNotifyLabel, Cleared,
                tr("%1 extendable screen displays detected").arg(0));
    refreshOverlaps(true, false);
    advanceFixStep();
}
