/*
 * Takes one video by browsing or dropping, has it probed, and runs ffmpeg on it when the probe
 * finds Matroska. Both ways of choosing lead to chooseFile, whose probe answers later in onProbed;
 * that sets isMkv, without which on_convertButton_clicked does nothing. The path itself lives in
 * fileEdit, where the conversion reads it again. jobActive is set just before ffmpeg starts and
 * cleared in onFFmpegWorkFinished, so a second job can't begin in between.
 */
#include "Frames/video/mkvtomp4dialog.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "media/common_audio.h"
#include "media/ffmpeglaunch.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

MkvToMp4Dialog::MkvToMp4Dialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      ffmpegWork(new FFmpegWork(this))
{
    setWindowTitle(tr("Mkv to mp4"));
    resize(763, 543);
    setAcceptDrops(true);
    auto* grid = new QGridLayout(this);
    fileEdit = new QLineEdit(this);
    fileEdit->setObjectName(QStringLiteral("fileEdit"));
    fileEdit->setReadOnly(true);
    grid->addWidget(new QLabel(tr("Video file:"), this), 0, 0);
    grid->addWidget(fileEdit, 0, 1);
    grid->addWidget(Common::folderButton("browseButton", this), 0, 2);
    outputEdit = new QPlainTextEdit(tr("Drop the video file here."), this);
    outputEdit->setObjectName(QStringLiteral("outputEdit"));
    outputEdit->setReadOnly(true);
    grid->addWidget(outputEdit, 1, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* convert = new QPushButton(tr("Convert"), this);
    convert->setObjectName(QStringLiteral("convertButton"));
    auto* stop = new QPushButton(tr("Stop"), this);
    stop->setObjectName(QStringLiteral("stopConvertButton"));
    buttons->addWidget(convert);
    buttons->addWidget(stop);
    grid->addLayout(buttons, 2, 0, 1, 3);

    connect(ffmpegWork, &FFmpegWork::outputed, this, &MkvToMp4Dialog::onFFmpegWorkOutputed);
    connect(ffmpegWork, &FFmpegWork::finished, this, &MkvToMp4Dialog::onFFmpegWorkFinished);
    // A missing ffmpeg reports only this; the log says so as a failed conversion.
    connect(ffmpegWork, &FFmpegWork::errorOccurred, this, [this](QProcess::ProcessError error) {
        // The values -1 and CrashExit both fail the success test in onFFmpegWorkFinished. That
        // call also clears jobActive; without it a failed start would block Convert for as long as
        // the dialog lives.
        if (error == QProcess::FailedToStart)
            onFFmpegWorkFinished(-1, QProcess::CrashExit);
    });
    auto* proxy = new DragDropProxy(this);
    proxy->setTarget(this);
    connect(proxy, &DragDropProxy::dropTriggered, this, [this](QDropEvent* event) {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (urls.isEmpty())
            return;
        const QString path = urls.first().toLocalFile();
        // The suffix is only a first filter, in either letter case; the probe decides what the
        // file really is. An mp4 is let through so that the user gets an answer about it.
        if (path.endsWith(QLatin1String(".mkv"), Qt::CaseInsensitive)
            || path.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive))
            chooseFile(path);
    });
    // Binds slots such as on_stopConvertButton_clicked to the child with the object name
    // stopConvertButton, so it has to run after the buttons exist and are named. Renaming a button
    // or its slot alone breaks the link.
    QMetaObject::connectSlotsByName(this);
}

// Only the last suffix is dropped: "/v/show.e1.mkv" becomes "/v/show.e1_mp4.mp4". The added "_mp4"
// keeps the result apart from the input even when that is named .mp4, which matters because ffmpeg
// runs with -y and overwrites.
QString MkvToMp4Dialog::outputPath(const QString& input)
{
    const QFileInfo info(QDir::fromNativeSeparators(input));
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_mp4.mp4");
}

// There is no -map, so ffmpeg itself picks one video and one audio stream, and further audio
// tracks are left out. libfdk_aac has to be built into the ffmpeg in use.
QStringList MkvToMp4Dialog::convertArguments(const QString& input, const QString& output)
{
    return {QStringLiteral("-i"), FFmpegLaunch::fileArgument(input), QStringLiteral("-c:v"),
            QStringLiteral("copy"), QStringLiteral("-c:a"), QStringLiteral("libfdk_aac"), QStringLiteral("-y"),
            FFmpegLaunch::fileArgument(output)};
}

void MkvToMp4Dialog::on_browseButton_clicked()
{
    const QStringList files = Common::getOpenFileNames(
        this, tr("Add mkv/mp4 file"), GlobalSettings::instance()->value(GlobalSettings::MkvToMp4LastPath),
        Common::fileFilter("MkvMp4FileFilter"));
    // Cancelling leaves the remembered folder and the current file as they were. Of several chosen
    // files only the first is used.
    if (files.isEmpty())
        return;
    GlobalSettings::instance()->setValue(GlobalSettings::MkvToMp4LastPath,
                                         QFileInfo(files.first()).absolutePath());
    chooseFile(files.first());
}

void MkvToMp4Dialog::chooseFile(const QString& path)
{
    fileEdit->setText(QDir::toNativeSeparators(path));
    // The probe answers after this method has returned, and the dialog may be deleted by then; the
    // QPointer turns null in that case and the answer is dropped.
    QPointer<MkvToMp4Dialog> dialog(this);
    Common::ffprobeJsonAsync(path, [dialog](const QString& json) {
        if (dialog)
            dialog->onProbed(json);
    });
}

void MkvToMp4Dialog::onProbed(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (document.isNull() || document.isEmpty())
        return;
    // A missing key gives an empty object or string further down the chain, so the name ends up
    // empty and the user is told that the file can't be converted.
    const QString name = document.object()
                             .value(QStringLiteral("format"))
                             .toObject()
                             .value(QStringLiteral("format_name"))
                             .toString()
                             .toLower();
    // ffprobe reports a list of names, "matroska,webm" for this container and
    // "mov,mp4,m4a,3gp,3g2,mj2" for mp4, so the test looks for a part and not for equality.
    // Answering no keeps isMkv set, and the Convert button can still start the job later.
    if (name.contains(QLatin1String("matroska"))) {
        isMkv = true;
        if (Common::questionBox(tr("It's a mkv file, convert?"), this))
            on_convertButton_clicked();
        return;
    }
    isMkv = false;
    Common::informationBox(name.contains(QLatin1String("mp4"))
                               ? tr("It's already a mp4 file, no need to convert.")
                               : tr("It's not a mkv or mp4 file, can't be converted."),
                           tr("OK"), this);
}

void MkvToMp4Dialog::on_convertButton_clicked()
{
    const QString input = fileEdit->text();
    if (!isMkv || jobActive || ffmpegWork->isRunning() || input.isEmpty())
        return;
    outputEdit->clear();
    ffmpegWork->setArguments(convertArguments(input, outputPath(input)));
    // Set before start(), so that a failure reported from inside that call can clear it again; set
    // afterwards, it would stay true with no job left to end it.
    jobActive = true;
    ffmpegWork->start();
}

void MkvToMp4Dialog::on_stopConvertButton_clicked()
{
    if (ffmpegWork->isRunning() && Common::questionBox(tr("Are you sure to stop?"), this))
        ffmpegWork->stop();
}

void MkvToMp4Dialog::onFFmpegWorkOutputed(FFmpegWork::OutputType, const QString& text)
{
    outputEdit->appendPlainText(text);
}

// Each end of a job comes through here, a failed start included. The exit code means something
// only after a normal exit, so both are tested.
void MkvToMp4Dialog::onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    jobActive = false;
    outputEdit->appendPlainText(exitCode == 0 && exitStatus == QProcess::NormalExit
                                    ? tr("Convert completed!")
                                    : tr("Convert failed!"));
}
