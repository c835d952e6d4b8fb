/*
 * Gathers the state of the page's widgets and setting dialogs into FFmpegContext::Params records
 * and puts them to use. buildParams() makes the record of an encode, which the preview and the
 * script export also turn into AviSynth text. conversionParams() makes a separate, smaller record
 * for a constant-frame-rate copy, run by startVfrConversion() through conversionWork and reported
 * back by callback. Preview and conversion run asynchronously, each tracked by one member pointer.
 */
#include "Frames/video/videomakingpage.h"

#include "Frames/video/adsettingdialog.h"
#include "Frames/video/advvideomakesettingdialog.h"
#include "Frames/video/avssettingdialog.h"
#include "Frames/video/watermarkdialog.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "formats/subtitleparserbase.h"
#include "media/mediatool.h"
#include "project/subtitlemakehelper.h"
#include "widgets/common_filechooser.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QUuid>

#include <memory>

namespace {

// The two format numbers are compared with the result of SubtitleParserBase::detectFormat(), and
// the codec id with the data of the audio codec combo, so they must stay in step with both.
constexpr int kVobSubFormat = 9;
constexpr int kPgsFormat = 10;
constexpr int kOggVorbisId = 1;

} // namespace

// The copy to burn: a "_make" file beside the subtitle where the encoder cannot read it as it is.
QString VideoMakingPage::preparedSubtitle(const QString& path, const QSize& frameSize, QString& forceStyle) const
{
    if (path.isEmpty())
        return path;
    // VobSub and PGS subtitles are pictures with no text to restyle, so their own file is passed
    // on.
    const int format = SubtitleParserBase::detectFormat(path);
    if (format == kVobSubFormat || format == kPgsFormat)
        return path;
    // With vsfilter on, forceStyle is not handed over and stays as the caller left it; the other
    // branch passes it for makeDubbedSubtitle() to fill.
    const QString prepared = vsfilterCheckBox->isChecked()
                                 ? SubtitleMakeHelper::makeTemplateAss(path, frameSize, true, {})
                                 : SubtitleMakeHelper::makeDubbedSubtitle(path, forceStyle, frameSize, true, false, false);
    // A file that cannot be read is handed on, so ffmpeg's own message says why.
    return prepared.isEmpty() ? path : prepared;
}

// More than a getter: it can write a prepared subtitle file and it updates advSettingDialog, so
// call it when a record is really wanted. The prepared subtitle comes first because its path
// serves both as input and as the key of forceStyles.
FFmpegContext::Params VideoMakingPage::buildParams()
{
    FFmpegContext::Params params;
    const bool avs = vsfilterCheckBox->isChecked();
    // Empty or non-numeric text reads as 0 here and in the bitrates below.
    const QSize frameSize(videoWidthEdit->text().toInt(), videoHeightEdit->text().toInt());
    QString forceStyle;
    const QString subtitle = preparedSubtitle(subtitlePathEdit->text(), frameSize, forceStyle);
    params.inputs = {{videoPathEdit->text(), subtitle}};
    params.output = outputEdit->text();
    params.rateMode = encodeMode();
    params.crf = crfSpin->value();
    params.preset = presetComboBox->currentData().toString();
    params.videoCodecId = videoCodecCombo->currentData().toInt();
    params.audioCodecId = audioCodecCombo->currentData().toInt();
    // A field of 2000 becomes 2048000.
    params.videoBitrate = videoBitRateEdit->text().toInt() * 1024;
    params.audioBitrate = audioBitRateEdit->text().toInt() * 1024;
    if (params.audioCodecId == kOggVorbisId) {
        // The clamp works in units of 1000 while the record counts in 1024, hence the conversion
        // back: 128 goes in as 128000 and, if not clamped, ends as 131072, the same as 128 * 1024.
        const double clamped = FFmpegContext::clampVorbisBitrate(mediaInfo.value(MediaTool::Channels).toInt(),
                                                                 mediaInfo.value(MediaTool::SampleRate).toInt(),
                                                                 audioBitRateEdit->text().toInt() * 1000.0);
        params.audioBitrate = int(clamped / 1000 * 1024);
    }
    params.width = frameSize.width();
    params.height = frameSize.height();
    // With videoTimeRadioButton checked, ranges keeps its default; otherwise it holds the one
    // start and end pair.
    if (!videoTimeRadioButton->isChecked())
        params.ranges = {{startTimeEdit->value(), endTimeEdit->value()}};
    if (audioNormalizeCheck->isChecked())
        params.volume = audioNormalizeSpin->value();
    if (rotateCheckBox->isChecked())
        params.rotation = rotateComboBox->currentData().toInt();
    if (watermarkCheckBox->isChecked())
        params.watermarks = {watermarkDialog->watermarkParams()};
    // The ad settings are copied even when the box is off, so readers of the record must look at
    // adEnabled first.
    params.adEnabled = adCheckBox->isChecked();
    params.ad = adSettingDialog->adParams();
    if (avs) {
        params.useAvs = true;
        params.avsVideoSource = avsSettingDialog->videoFilter();
        params.avsAudioSource = avsSettingDialog->audioFilter();
        // A fresh UUID gives each record its own script path, so two jobs do not write to the same
        // script.
        params.avsScriptPath = Common::avsCachePath() + QLatin1Char('/') + QUuid::createUuid().toString()
                               + QStringLiteral(".avs");
    } else if (params.rateMode == FFmpegContext::Hwaccel || params.rateMode == FFmpegContext::Gpu2Pass) {
        // Each of these ffmpeg decoders takes a single codec, so a video in another codec leaves
        // hwDecodeArgs untouched.
        const QString codec = mediaInfo.value(MediaTool::VideoCodec).toString();
        if (codec == QLatin1String("h264"))
            params.hwDecodeArgs = QStringList{QStringLiteral("-c:v"), QStringLiteral("h264_cuvid")};
        else if (codec == QLatin1String("hevc"))
            params.hwDecodeArgs = QStringList{QStringLiteral("-c:v"), QStringLiteral("hevc_cuvid")};
    }
    // The dialog must know the current video before its arguments are read.
    advSettingDialog->setVideoFile(videoPathEdit->text());
    params.extraArgs = advSettingDialog->customArgs();
    // Keyed by the prepared path, the same string as in params.inputs, not by the path typed in
    // the field.
    if (!avs && !forceStyle.isEmpty())
        params.forceStyles.insert(subtitle, forceStyle);
    return params;
}

// The record of the constant-frame-rate copy of the video; its name is new, so no file of the
// user's is overwritten or deleted.
FFmpegContext::Params VideoMakingPage::conversionParams() const
{
    FFmpegContext::Params params;
    const QFileInfo video(videoPathEdit->text());
    params.inputs = {{videoPathEdit->text(), QString()}};
    // completeBaseName() drops just the last suffix, so "a.b.mkv" gives a name starting with
    // "a.b_crf_".
    params.output = QDir::toNativeSeparators(video.absolutePath() + QLatin1Char('/') + video.completeBaseName()
                                             + QStringLiteral("_crf_") + Common::timestampId()
                                             + QStringLiteral(".mp4"));
    // Size and bitrates come from the probed media, not from the page's fields, and the bitrates
    // are taken without the factor of 1024.
    params.width = mediaInfo.value(MediaTool::DisplayWidth).toInt();
    params.height = mediaInfo.value(MediaTool::DisplayHeight).toInt();
    params.videoBitrate = mediaInfo.value(MediaTool::VideoBitRate).toInt();
    params.audioBitrate = mediaInfo.value(MediaTool::AudioBitRate).toInt();
    params.noAutoRotate = true;
    if (!videoTimeRadioButton->isChecked())
        params.ranges = {{startTimeEdit->value(), endTimeEdit->value()}};
    return params;
}

// Returns as soon as the work is started; completion later receives the success flag and the path
// of the copy. Expects no conversion to be under way, since conversionWork is overwritten.
void VideoMakingPage::startVfrConversion(const std::function<void(bool, const QString&)>& completion)
{
    conversionWork = new FFmpegWork(this);
    const FFmpegContext::Params params = conversionParams();
    // Kept by value because the handler runs after this function has returned.
    const QString converted = params.output;
    connect(conversionWork, &FFmpegWork::outputed, this, &VideoMakingPage::onFFWorkOutputed);
    connect(conversionWork, &FFmpegWork::finished, this,
            [this, completion, converted](int exitCode, QProcess::ExitStatus exitStatus) {
                // A crashed process can carry any exit code, so the status is checked too.
                const bool ok = exitCode == 0 && exitStatus == QProcess::NormalExit;
                if (!ok)
                    QFile::remove(converted);
                // The work object is still emitting its signal here, so it must not be deleted on
                // the spot. The pointer is cleared before the callback, which may therefore start
                // another conversion.
                conversionWork->deleteLater();
                conversionWork = nullptr;
                completion(ok, converted);
            });
    conversionWork->setParams(params);
    conversionWork->start();
}

void VideoMakingPage::on_previewButton_clicked()
{
    const QString script = FFmpegContext::buildAvsScript(buildParams());
    // The fixed name means each preview replaces the script of the last one.
    const QString path = Common::avsCachePath() + QStringLiteral("/preview.avs");
    QDir().mkpath(Common::avsCachePath());
    Common::writeFile(path, script.toUtf8());
    startPreview(path);
}

void VideoMakingPage::startPreview(const QString& scriptPath)
{
    // One player at a time: the old process is killed and given up to 3 s to end before its object
    // is deleted.
    if (previewProcess && previewProcess->state() != QProcess::NotRunning) {
        previewProcess->kill();
        previewProcess->waitForFinished(3000);
    }
    delete previewProcess;
    previewProcess = new QProcess(this);
    // mpv opens the script only through AviSynth, which this system does not have.
    auto reported = std::make_shared<bool>(false);
    // The lambda is copied into two connections, so the flag is shared through a pointer; a plain
    // captured bool would be separate in each copy and the message could appear twice.
    const auto report = [this, reported] {
        if (*reported)
            return;
        *reported = true;
        appendInfo(tr("The preview needs AviSynth, which is not available on this system."), QColor());
    };
    // A process that fails to start emits no finished signal, so that case is caught here; a crash
    // is left to the handler below.
    connect(previewProcess, &QProcess::errorOccurred, this, [report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            report();
    });
    connect(previewProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [report](int exitCode, QProcess::ExitStatus exitStatus) {
                if (exitCode != 0 || exitStatus != QProcess::NormalExit)
                    report();
            });
    const QString mpv = Common::toolPath(QStringLiteral("mpv"));
    if (mpv.isEmpty()) {
        report();
        return;
    }
    previewProcess->start(mpv, {scriptPath, QStringLiteral("-hwdec=auto"), QStringLiteral("--sub-auto=no")},
                          QIODevice::ReadWrite);
}

void VideoMakingPage::on_exportAvsButton_clicked()
{
    QString path = Common::getSaveFileName(this, tr("Save"), QString(), Common::fileFilter("AvsFileFilter"));
    if (path.isEmpty())
        return;
    // "clip" becomes "clip.avs", while "clip.txt" keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".avs");
    // The record is built after a path has been chosen, so cancelling causes none of
    // buildParams()'s side effects.
    if (Common::writeFile(path, FFmpegContext::buildAvsScript(buildParams()).toUtf8()))
        Common::showInExplorer(path);
}
