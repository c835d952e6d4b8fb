/*
 * Prepares one media file for upload as a chain of asynchronous steps: digests, ffmpeg copies and
 * checks with the upload server. setSource stores the job, start opens the chain, and each
 * worker's end signal enters a slot that starts the next step or fills m_result. The field step
 * names the step being waited for, so that signals of other steps are dropped. A whole video
 * passes through original digest, audio extraction, audio digest, compression and compressed
 * digest. A run ends in complete, which emits completed.
 */
#include "media/videoprocesstool.h"

#include "media/common_mediafiles.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/md5calculator.h"
#include "media/mediatool.h"
#include "net/uploader.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

// Hex digits of the encryption key: 32 digits are 16 bytes, the 128-bit key that cenc-aes-ctr
// works with.
constexpr int kKeyDigits = 32;
// The width that fitFilter scales to; completeVideoArguments leaves pictures of this width or less
// as they are.
constexpr int kMaxWidth = 720;
// Bits per second, the same rate as the 600k in lowRateArguments, so only a source above that rate
// is held down to it.
constexpr int kLowBitRate = 600000;

// Read from the settings at each call and not kept, so a run started after the data path changes
// uses the new one.
QString compressedRoot()
{
    return GlobalSettings::instance()->value(GlobalSettings::UserDataPath) + QStringLiteral("/compressed");
}

// A picture wider than 16:9 is scaled to width 720, any other to height 404; then padded to
// 720x404 with the picture centred.
QString fitFilter()
{
    // A 1440x720 picture has a = 2, and 18 exceeds 16, so it becomes 720x360 with bars of 22 rows
    // above and below; 640x480 becomes 538x404 with bars at the sides. The -2 keeps the aspect
    // ratio and rounds to an even size, which the usual 4:2:0 H.264 picture needs. The single
    // quotes keep the commas inside if() from splitting the filter chain.
    return QStringLiteral("scale='if(gt(a*9,16),720,-2)':'if(gt(a*9,16),-2,404)', pad=720:404:(ow-iw)/2:(oh-ih)/2");
}

// -vn drops the picture; what remains is 16 kHz, two-channel, 16-bit sound whatever the source
// had.
QStringList flacArguments()
{
    return {QStringLiteral("-vn"), QStringLiteral("-acodec"), QStringLiteral("flac"), QStringLiteral("-ar"),
            QStringLiteral("16000"), QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-sample_fmt"),
            QStringLiteral("s16")};
}

// The -1 in both options tells ffmpeg to take over neither the source's global metadata nor its
// chapters.
QStringList noMetadataArguments()
{
    return {QStringLiteral("-map_metadata"), QStringLiteral("-1"), QStringLiteral("-map_chapters"),
            QStringLiteral("-1")};
}

// faststart moves the MP4 index to the front, so that playback can begin before the whole file has
// arrived. sc_threshold 0 switches off extra key frames at scene changes, which leaves their
// spacing to the regular interval. An ffmpeg built without libfdk_aac cannot run these arguments.
QStringList h264Arguments()
{
    return QStringList{QStringLiteral("-vcodec"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                       QStringLiteral("veryfast"), QStringLiteral("-acodec"), QStringLiteral("libfdk_aac"),
                       QStringLiteral("-keyint_min"), QStringLiteral("5"), QStringLiteral("-sc_threshold"),
                       QStringLiteral("0")}
           + noMetadataArguments() + QStringList{QStringLiteral("-movflags"), QStringLiteral("faststart")};
}

// Allows at most 10 frames from one key frame to the next and sets target rates of 600 kbit/s for
// the picture and 128 kbit/s for the sound. trialVideoArguments writes out the same values itself
// and does not follow a change made here.
QStringList lowRateArguments()
{
    return {QStringLiteral("-g"), QStringLiteral("10"), QStringLiteral("-vb"), QStringLiteral("600k"),
            QStringLiteral("-ab"), QStringLiteral("128k")};
}

QString hexDigest(const Md5Calculator* worker)
{
    return QString::fromLatin1(worker->result().toHex());
}

qint64 fileSize(const QString& path)
{
    return QFileInfo(path).size();
}

} // namespace

// Each step has its own tool or calculator, so a late signal can be told apart by the worker it
// comes from. Progress is passed straight on to a signal of this class, while the ends go to slots
// that drive the chain.
VideoProcessTool::VideoProcessTool(QObject* parent)
    : QObject(parent),
      originalMd5Worker(new Md5Calculator(this)),
      trialAudioTool(new MediaTool(this)),
      trialAudioMd5Worker(new Md5Calculator(this)),
      trialVideoTool(new MediaTool(this)),
      trialVideoMd5Worker(new Md5Calculator(this)),
      audioExtractionTool(new MediaTool(this)),
      extractedAudioMd5Worker(new Md5Calculator(this)),
      videoCompressionTool(new MediaTool(this)),
      compressedVideoMd5Worker(new Md5Calculator(this))
{
    QDir().mkpath(compressedRoot());

    connect(originalMd5Worker, &Md5Calculator::progress, this,
            &VideoProcessTool::calculateOriginalMediaFileMd5Progress);
    connect(originalMd5Worker, &Md5Calculator::finished, this, &VideoProcessTool::onOriginalMd5CalFinished);
    connect(trialAudioTool, &MediaTool::progress, this, &VideoProcessTool::compressTrialAudioProgress);
    connect(trialAudioTool, &MediaTool::completed, this, &VideoProcessTool::onTrialAudioCompressedFinished);
    connect(trialAudioMd5Worker, &Md5Calculator::progress, this, &VideoProcessTool::calculateTrialAudioMd5Progress);
    connect(trialAudioMd5Worker, &Md5Calculator::finished, this, &VideoProcessTool::onTrialAudioMd5CalFinished);
    connect(trialVideoTool, &MediaTool::progress, this, &VideoProcessTool::compressTrialVideoProgress);
    connect(trialVideoTool, &MediaTool::completed, this, &VideoProcessTool::onTrialVideoCompressedFinished);
    connect(trialVideoMd5Worker, &Md5Calculator::progress, this, &VideoProcessTool::calculateTrialVideoMd5Progress);
    connect(trialVideoMd5Worker, &Md5Calculator::finished, this, &VideoProcessTool::onTrialVideoMd5CalFinished);
    connect(audioExtractionTool, &MediaTool::progress, this, &VideoProcessTool::extractCompleteAudioProgress);
    connect(audioExtractionTool, &MediaTool::completed, this, &VideoProcessTool::onCompleteAudioExtractedFinished);
    connect(extractedAudioMd5Worker, &Md5Calculator::progress, this,
            &VideoProcessTool::calculateExtractedCompleteAudioMd5Progress);
    connect(extractedAudioMd5Worker, &Md5Calculator::finished, this,
            &VideoProcessTool::onCompleteExtractedAudioMd5CalFinished);
    connect(videoCompressionTool, &MediaTool::progress, this, &VideoProcessTool::compressCompleteVideoProgress);
    connect(videoCompressionTool, &MediaTool::completed, this, &VideoProcessTool::onCompleteVideoCompressedFinished);
    connect(compressedVideoMd5Worker, &Md5Calculator::progress, this,
            &VideoProcessTool::calculateCompressedCompleteVideoMd5Progress);
    connect(compressedVideoMd5Worker, &Md5Calculator::finished, this,
            &VideoProcessTool::onCompleteCompressedMd5CalFinished);
    // All calculators share this slot, which finds the one concerned through sender().
    for (Md5Calculator* worker : {originalMd5Worker, trialAudioMd5Worker, trialVideoMd5Worker,
                                  extractedAudioMd5Worker, compressedVideoMd5Worker})
        connect(worker, &Md5Calculator::interrupted, this, &VideoProcessTool::onCalMd5Interrupted);
}

VideoProcessTool::~VideoProcessTool()
{
    // The workers are children that QObject deletes later, so the running step is ended here,
    // while this object's fields still exist.
    stop();
}

// Only stores the job. The slots read these fields again at later steps, so a call during a run
// would mix two jobs. A negative taskId makes copyPath name the folder by the source's digest.
void VideoProcessTool::setSource(const QString& source, bool onlyAudio, bool trial, qint64 taskId,
                                 bool encrypt, bool refreshServerFile)
{
    sourceFile = source;
    this->onlyAudio = onlyAudio;
    this->trial = trial;
    this->taskId = taskId;
    this->encrypt = encrypt;
    this->refreshServerFile = refreshServerFile;
}

// Fits every picture, small or large, into 720x404, whereas completeVideoArguments scales only
// wide landscape ones. The -t follows -i and so limits the output to its first 60 seconds. The
// copy's path comes last because ffmpeg applies the options before it to that output.
QStringList VideoProcessTool::trialVideoArguments(const QString& source, const QString& copy)
{
    QStringList arguments{QStringLiteral("-i"), source, QStringLiteral("-t"), QStringLiteral("60")};
    arguments << h264Arguments() << QStringLiteral("-vf") << fitFilter();
    arguments << QStringLiteral("-g") << QStringLiteral("10") << QStringLiteral("-ac") << QStringLiteral("2")
              << QStringLiteral("-vb") << QStringLiteral("600k") << QStringLiteral("-ab") << QStringLiteral("128k");
    arguments << QStringLiteral("-y") << copy;
    return arguments;
}

// The same sound format as the full extraction, cut to the first 60 seconds.
QStringList VideoProcessTool::trialAudioArguments(const QString& source, const QString& copy)
{
    return QStringList{QStringLiteral("-i"), source, QStringLiteral("-t"), QStringLiteral("60")}
           + noMetadataArguments() + flacArguments() + QStringList{QStringLiteral("-y"), copy};
}

QStringList VideoProcessTool::audioExtractionArguments(const QString& source, const QString& copy)
{
    return QStringList{QStringLiteral("-i"), source} + noMetadataArguments() + flacArguments()
           + QStringList{QStringLiteral("-y"), copy};
}

QStringList VideoProcessTool::completeVideoArguments(const QString& source, const QString& copy,
                                                     const QMap<int, QVariant>& info, const QString& key,
                                                     const QString& keyId)
{
    QStringList arguments{QStringLiteral("-i"), source};
    // A long muxing queue keeps ffmpeg from giving up when one stream delivers many packets before
    // the other has begun.
    arguments << h264Arguments() << QStringLiteral("-max_muxing_queue_size") << QStringLiteral("9999");
    const int width = info.value(MediaTool::DisplayWidth).toInt();
    const int height = info.value(MediaTool::DisplayHeight).toInt();
    // Only landscape pictures wider than 720 are fitted: 1280x720 is scaled, while 640x360 and an
    // upright 1080x1920 keep their size. Missing values read as 0 and so add neither this filter
    // nor the rate limit below.
    if (width > kMaxWidth && width > height)
        arguments << QStringLiteral("-vf") << fitFilter();
    if (info.value(MediaTool::OverallBitRate).toLongLong() > kLowBitRate)
        arguments << lowRateArguments();
    arguments << QStringLiteral("-ac") << QStringLiteral("2");
    // An empty key means no encryption. The key id has to be 16 bytes too, which is the length of
    // the MD5 that startCompleteVideoCompression passes in hex.
    if (!key.isEmpty())
        arguments << QStringLiteral("-encryption_scheme") << QStringLiteral("cenc-aes-ctr")
                  << QStringLiteral("-encryption_key") << key << QStringLiteral("-encryption_kid") << keyId;
    arguments << QStringLiteral("-y") << copy;
    return arguments;
}

// Runs the checks that need no worker, then starts the digest of the source. A failed check calls
// complete from inside start, so completed can be emitted before start returns; listeners have to
// be connected beforehand.
void VideoProcessTool::start()
{
    if (running)
        return;
    // Set before the upload query, whose local event loop may deliver another start; that one then
    // returns at the top.
    running = true;
    stopRequested = false;
    m_errorCode = Success;
    step = Step::None;

    uploadHost = Uploader::queryUploadServer();
    if (uploadHost.isEmpty()) {
        qDebug() << "Uploader::queryUploadServer error";
        complete(NoUploadHost);
        return;
    }
    qDebug() << "Uploader::queryUploadServer ok";
    qDebug() << "Upload host:" << uploadHost;
    // The query waits in a local event loop, where a stop may have come.
    if (stopRequested) {
        complete(Stopped);
        return;
    }
    if (!QFileInfo::exists(sourceFile)) {
        complete(SourceMissing);
        return;
    }
    // A team-disk file may be anything; every other upload is made into sound or picture copies.
    // Without the probe nothing can be told, and the copying steps report their own failure.
    if (!refreshServerFile && !Common::toolPath(QStringLiteral("ffprobe")).isEmpty()
        && !MediaTool::hasVideoStream(sourceFile)
        && !MediaTool::hasAudioStream(sourceFile)) {
        complete(NotAudioOrVideo);
        return;
    }
    startMd5(originalMd5Worker, Step::OriginalMd5, sourceFile);
}

void VideoProcessTool::stop()
{
    if (!running)
        return;
    // Set before the workers are told, since an end signal that reaches a slot during these calls
    // has to find it. While no worker runs, as during the upload query, the flag alone carries the
    // stop.
    stopRequested = true;
    // Each stop of a running worker ends the chain through its slot; the others ignore it.
    originalMd5Worker->stop();
    trialAudioTool->stop();
    trialAudioMd5Worker->stop();
    trialVideoTool->stop();
    trialVideoMd5Worker->stop();
    audioExtractionTool->stop();
    extractedAudioMd5Worker->stop();
    videoCompressionTool->stop();
    compressedVideoMd5Worker->stop();
}

// The state is reset before the signal, so a slot on completed can call start at once. Callers
// have to return right after this call, as a new run may already have begun. m_result is left
// alone, so it belongs to this run only when the code is Success.
void VideoProcessTool::complete(int code)
{
    m_errorCode = code;
    step = Step::None;
    running = false;
    emit completed();
}

bool VideoProcessTool::acceptsDigest(Step expected, const Md5Calculator* worker) const
{
    // A digest queued by a run that stop() overtook is not this step's.
    return awaits(expected) && !worker->isRunning();
}

void VideoProcessTool::startMd5(Md5Calculator* worker, Step next, const QString& path)
{
    // Set before the worker starts, so that a signal sent from within its start already finds the
    // step it belongs to.
    step = next;
    // The calculator ignores a missing file; the chain must not wait for it.
    if (!QFileInfo::exists(path)) {
        complete(Md5Interrupted);
        return;
    }
    worker->setFile(path);
    worker->start();
}

void VideoProcessTool::startFFmpeg(MediaTool* tool, Step next, const QString& copy,
                                   const QStringList& arguments, int failureCode)
{
    step = next;
    // copyPath gives an empty path when it could not make the folder.
    if (copy.isEmpty()) {
        complete(failureCode);
        return;
    }
    // A copy left by an earlier run must not pass for this step's.
    QFile::remove(copy);
    tool->setArguments(arguments);
    tool->start();
}

// A source "talk.v2.mov" of task 12 with the suffix "-audio.flac" becomes
// compressed/12/talk.v2-audio.flac, as only the last extension is cut. With a negative taskId the
// folder bears originalMd5, so the source's digest has to be known before this is called.
QString VideoProcessTool::copyPath(const QString& suffix) const
{
    // One folder per task, so sources of the same name never share a copy.
    const QString folder =
        compressedRoot() + QLatin1Char('/') + (taskId >= 0 ? QString::number(taskId) : originalMd5);
    if (!QDir().mkpath(folder))
        return {};
    return QDir::toNativeSeparators(folder + QLatin1Char('/') + QFileInfo(sourceFile).completeBaseName() + suffix);
}

// Shared end of the four ffmpeg steps: checks the exit and the copy, then starts the copy's
// digest. The order of the checks decides which code a run ends with. slotName serves the log
// only.
void VideoProcessTool::ffmpegStepEnded(const char* slotName, int exitCode, QProcess::ExitStatus exitStatus,
                                       int failureCode, const QString& copy, Md5Calculator* md5Worker,
                                       Step md5Step)
{
    qDebug() << slotName << exitCode << exitStatus;
    if (exitCode != 0 || exitStatus == QProcess::CrashExit) {
        // A stopped ffmpeg ends with an error or a crash too; the flag tells this from a real
        // failure.
        complete(stopRequested ? Stopped : failureCode);
        return;
    }
    // A stop can also come when ffmpeg has already ended well, and the chain must still not go on.
    if (stopRequested) {
        complete(Stopped);
        return;
    }
    // A step that reported success without writing its copy has failed all the same.
    const QFileInfo written(copy);
    if (!written.isFile() || written.size() == 0) {
        complete(failureCode);
        return;
    }
    startMd5(md5Worker, md5Step, copy);
}

// Binds the file to the upload host found by start. channel is 7 for a refreshServerFile source, 1
// for extracted audio and 0 for the other files.
VideoProcessTool::FileItem VideoProcessTool::fileItem(const QString& file, const QString& md5,
                                                      const QString& originalMd5, int channel) const
{
    return {QDir::toNativeSeparators(file), md5, originalMd5, uploadHost, channel};
}

// Each result starts from a fresh one, so a field that a branch leaves out does not keep a value
// of an earlier run.
VideoProcessTool::Result VideoProcessTool::newResult() const
{
    Result result;
    result.taskId = taskId;
    return result;
}

// Chooses the branch for the job. With refreshServerFile the source goes as it is; a video
// continues in afterOriginalMd5OfVideo; any other file is treated as audio and is either cut to a
// trial copy or, without trial, passed on unconverted.
void VideoProcessTool::onOriginalMd5CalFinished()
{
    if (!acceptsDigest(Step::OriginalMd5, originalMd5Worker))
        return;
    originalMd5 = hexDigest(originalMd5Worker);
    // The digest slots report a stop as Md5Interrupted, while the ffmpeg steps report Stopped, so
    // a listener has to expect both codes after a stop.
    if (stopRequested || originalMd5.isEmpty()) {
        complete(Md5Interrupted);
        return;
    }

    if (refreshServerFile) {
        // The result is filled whether or not the server holds the file; isFlashUpload carries the
        // answer.
        const bool held = Uploader::canFlashUploadNetDisk(originalMd5);
        qDebug() << "canFlashUpload:" << held;
        Result result = newResult();
        result.originalFile = QDir::toNativeSeparators(sourceFile);
        result.originalFileMd5 = originalMd5;
        result.mainFile = fileItem(sourceFile, originalMd5, originalMd5, 7);
        result.attachedMd5 = originalMd5;
        result.attachedSize = fileSize(sourceFile);
        result.isFlashUpload = held;
        m_result = result;
        // The flag is read after the query, so a stop made meanwhile still counts.
        complete(stopRequested ? Stopped : Success);
        return;
    }

    if (Common::isVideoFile(sourceFile)) {
        qDebug() << "It's a video file";
        qDebug() << "try?" << trial;
        afterOriginalMd5OfVideo();
        return;
    }

    qDebug() << "It's a audio file";
    qDebug() << "try?" << trial;
    if (trial) {
        trialAudioPath = copyPath(QStringLiteral("-audio.flac"));
        startFFmpeg(trialAudioTool, Step::TrialAudio, trialAudioPath, trialAudioArguments(sourceFile, trialAudioPath),
                    TrialAudioFailed);
        return;
    }
    // No ffmpeg step is needed here: the source itself is the main file, and its one digest fills
    // all the MD5 fields that are set.
    Result result = newResult();
    result.originalFile = QDir::toNativeSeparators(sourceFile);
    result.originalFileMd5 = originalMd5;
    result.mainFile = fileItem(sourceFile, originalMd5, QString(), 0);
    result.attachedMd5 = originalMd5;
    result.attachedSize = fileSize(sourceFile);
    m_result = result;
    complete(Success);
}

void VideoProcessTool::afterOriginalMd5OfVideo()
{
    // A trial makes its short copy without asking whether the server already holds the source.
    if (trial) {
        trialVideoPath = copyPath(QStringLiteral("-compressed.mp4"));
        const QStringList arguments = trialVideoArguments(sourceFile, trialVideoPath);
        qDebug() << "args:" << arguments;
        startFFmpeg(trialVideoTool, Step::TrialVideo, trialVideoPath, arguments, TrialVideoFailed);
        return;
    }

    const bool held = Uploader::canFlashUpload(originalMd5, encrypt);
    qDebug() << "canFlashUpload:" << held;
    // The check waits in a local event loop, where a stop may have come.
    if (stopRequested) {
        complete(Stopped);
        return;
    }
    if (held) {
        // The server already has this content, so no copy is made and mainFile and subFile are
        // left unset.
        Result result = newResult();
        result.originalFile = QDir::toNativeSeparators(sourceFile);
        result.originalFileMd5 = originalMd5;
        result.attachedMd5 = originalMd5;
        result.attachedSize = fileSize(sourceFile);
        result.isFlashUpload = true;
        m_result = result;
        complete(Success);
        return;
    }
    // The sound is extracted before any compression: with onlyAudio it is the whole product,
    // otherwise the final result carries it as subFile.
    extractedAudioPath = copyPath(QStringLiteral("-audio.flac"));
    const QStringList arguments = audioExtractionArguments(sourceFile, extractedAudioPath);
    qDebug() << "extract audio args:" << arguments;
    startFFmpeg(audioExtractionTool, Step::AudioExtraction, extractedAudioPath, arguments, AudioExtractionFailed);
}

// The four ffmpeg slots differ only in the failure code, the copy and the next digest they hand to
// ffmpegStepEnded; awaits turns away an end that belongs to another step.
void VideoProcessTool::onTrialAudioCompressedFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (awaits(Step::TrialAudio))
        ffmpegStepEnded("onTrialAudioCompressedFinished", exitCode, exitStatus, TrialAudioFailed, trialAudioPath,
                        trialAudioMd5Worker, Step::TrialAudioMd5);
}

void VideoProcessTool::onTrialVideoCompressedFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (awaits(Step::TrialVideo))
        ffmpegStepEnded("onTrialVideoCompressedFinished", exitCode, exitStatus, TrialVideoFailed, trialVideoPath,
                        trialVideoMd5Worker, Step::TrialVideoMd5);
}

void VideoProcessTool::onCompleteAudioExtractedFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (awaits(Step::AudioExtraction))
        ffmpegStepEnded("onCompleteAudioExtractedFinished", exitCode, exitStatus, AudioExtractionFailed,
                        extractedAudioPath, extractedAudioMd5Worker, Step::ExtractedAudioMd5);
}

void VideoProcessTool::onCompleteVideoCompressedFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (awaits(Step::VideoCompression))
        ffmpegStepEnded("onCompleteVideoCompressedFinished", exitCode, exitStatus, VideoCompressionFailed,
                        compressedVideoPath, compressedVideoMd5Worker, Step::CompressedVideoMd5);
}

void VideoProcessTool::onTrialAudioMd5CalFinished()
{
    if (!acceptsDigest(Step::TrialAudioMd5, trialAudioMd5Worker))
        return;
    qDebug() << "onTrialAudioMd5CalFinished";
    const QString md5 = hexDigest(trialAudioMd5Worker);
    if (stopRequested || md5.isEmpty()) {
        complete(Md5Interrupted);
        return;
    }
    // A trial of an audio file stands for itself: the copy's path and digest fill the original
    // fields as well as the main file.
    Result result = newResult();
    result.originalFile = QDir::toNativeSeparators(trialAudioPath);
    result.originalFileMd5 = md5;
    result.mainFile = fileItem(trialAudioPath, md5, QString(), 0);
    result.attachedMd5 = md5;
    result.attachedSize = fileSize(trialAudioPath);
    m_result = result;
    complete(Success);
}

void VideoProcessTool::onTrialVideoMd5CalFinished()
{
    if (!acceptsDigest(Step::TrialVideoMd5, trialVideoMd5Worker))
        return;
    qDebug() << "onTrialVideoMd5CalFinished";
    const QString md5 = hexDigest(trialVideoMd5Worker);
    if (stopRequested || md5.isEmpty()) {
        complete(Md5Interrupted);
        return;
    }
    // originalFile names the trial copy, while originalFileMd5 keeps the source's digest; the
    // copy's own digest goes into mainFile and attachedMd5.
    Result result = newResult();
    result.originalFile = QDir::toNativeSeparators(trialVideoPath);
    result.originalFileMd5 = originalMd5;
    result.mainFile = fileItem(trialVideoPath, md5, QString(), 0);
    result.attachedMd5 = md5;
    result.attachedSize = fileSize(trialVideoPath);
    m_result = result;
    complete(Success);
}

void VideoProcessTool::onCompleteExtractedAudioMd5CalFinished()
{
    if (!acceptsDigest(Step::ExtractedAudioMd5, extractedAudioMd5Worker))
        return;
    qDebug() << "onCompleteExtractedAudioMd5CalFinished";
    const QString md5 = hexDigest(extractedAudioMd5Worker);
    if (stopRequested || md5.isEmpty()) {
        complete(Md5Interrupted);
        return;
    }
    // The audio's digest is not stored here; it stays in its calculator, where
    // onCompleteCompressedMd5CalFinished reads it again.
    if (!onlyAudio) {
        startCompleteVideoCompression();
        return;
    }
    // With onlyAudio the chain ends here and the extracted sound takes the place of the main file,
    // linked to the source by originalMd5.
    Result result = newResult();
    result.originalFile = QDir::toNativeSeparators(sourceFile);
    result.originalFileMd5 = originalMd5;
    result.mainFile = fileItem(extractedAudioPath, md5, originalMd5, 1);
    result.attachedMd5 = md5;
    result.attachedSize = fileSize(extractedAudioPath);
    m_result = result;
    complete(Success);
}

void VideoProcessTool::startCompleteVideoCompression()
{
    compressedVideoPath = copyPath(QStringLiteral("-compressed.mp4"));
    // A new random key for each encrypted compression, kept in the field because the result has to
    // hand it on: without it the copy cannot be decoded. A run without encryption clears the key
    // of an earlier one, and the empty key also tells completeVideoArguments to leave the
    // encryption options out.
    encryptionKey = encrypt ? Common::randomHexString(kKeyDigits) : QString();
    // The list carries the key, so it is not logged.
    startFFmpeg(videoCompressionTool, Step::VideoCompression, compressedVideoPath,
                completeVideoArguments(sourceFile, compressedVideoPath, MediaTool::mediaInfo(sourceFile),
                                       encryptionKey, originalMd5),
                VideoCompressionFailed);
}

void VideoProcessTool::onCompleteCompressedMd5CalFinished()
{
    if (!acceptsDigest(Step::CompressedVideoMd5, compressedVideoMd5Worker))
        return;
    qDebug() << "onCompleteCompressedMd5CalFinished";
    const QString md5 = hexDigest(compressedVideoMd5Worker);
    if (stopRequested || md5.isEmpty()) {
        complete(Md5Interrupted);
        return;
    }
    Result result = newResult();
    result.originalFile = QDir::toNativeSeparators(sourceFile);
    result.originalFileMd5 = originalMd5;
    result.mainFile = fileItem(compressedVideoPath, md5, originalMd5, 0);
    // The audio calculator has not been started again since its own step, so its result is still
    // the digest of the extracted file.
    result.subFile = fileItem(extractedAudioPath, hexDigest(extractedAudioMd5Worker), originalMd5, 1);
    result.attachedMd5 = originalMd5;
    result.attachedSize = fileSize(compressedVideoPath);
    result.encryptionKey = encryptionKey;
    m_result = result;
    complete(Success);
}

// Ends the run only when the interrupted calculator is the one the current step waits for. An
// interruption queued by an earlier run is dropped when its calculator is already working again.
void VideoProcessTool::onCalMd5Interrupted()
{
    const auto* worker = qobject_cast<const Md5Calculator*>(sender());
    const bool current = (step == Step::OriginalMd5 && worker == originalMd5Worker)
                         || (step == Step::TrialAudioMd5 && worker == trialAudioMd5Worker)
                         || (step == Step::TrialVideoMd5 && worker == trialVideoMd5Worker)
                         || (step == Step::ExtractedAudioMd5 && worker == extractedAudioMd5Worker)
                         || (step == Step::CompressedVideoMd5 && worker == compressedVideoMd5Worker);
    // current is true only when worker equals one of the calculators, so isRunning is not called
    // on a null sender.
    if (running && current && !worker->isRunning())
        complete(Md5Interrupted);
}

// Pairs each progress signal with the text to show for it, so a listener can connect them all in a
// loop. A run passes through only some of the entries: a trial video uses the first, fourth and
// fifth. QT_TR_NOOP only marks the texts for translation, so they still have to go through tr when
// shown.
const QVector<VideoProcessTool::PreparationStep>& VideoProcessTool::preparationSteps()
{
    static const QVector<PreparationStep> list{
        {&VideoProcessTool::calculateOriginalMediaFileMd5Progress, QT_TR_NOOP("Calculating original file MD5")},
        {&VideoProcessTool::compressTrialAudioProgress, QT_TR_NOOP("Compressing trial audio")},
        {&VideoProcessTool::calculateTrialAudioMd5Progress, QT_TR_NOOP("Calculating trial audio MD5")},
        {&VideoProcessTool::compressTrialVideoProgress, QT_TR_NOOP("Compressing trial video")},
        {&VideoProcessTool::calculateTrialVideoMd5Progress, QT_TR_NOOP("Calculating trial video MD5")},
        {&VideoProcessTool::extractCompleteAudioProgress, QT_TR_NOOP("Extracting audio")},
        {&VideoProcessTool::calculateExtractedCompleteAudioMd5Progress, QT_TR_NOOP("Calculating audio MD5")},
        {&VideoProcessTool::compressCompleteVideoProgress, QT_TR_NOOP("Compressing video")},
        {&VideoProcessTool::calculateCompressedCompleteVideoMd5Progress, QT_TR_NOOP("Calculating video MD5")},
    };
    return list;
}
