/*
 * Builds and runs one ffmpeg command whose picture is an endless lavfi colour source, with
 * optional sound and optional burnt-in subtitles. The start slot checks the fields, works out the
 * length, collects the arguments and hands them to ffmpegWork. Its signals then feed the log, and
 * onFFmpegWorkFinished ends the job by clearing jobActive, which until then blocks a second start.
 * The slots of the child controls are connected by object name, so a name set in the constructor
 * and the slot's name must change together.
 */
#include "Frames/video/audiocompressdialog.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "formats/subtitleparserbase.h"
#include "media/common_mediafiles.h"
#include "media/ffmpegcontext.h"
#include "media/ffmpegfilters.h"
#include "media/ffmpeglaunch.h"
#include "media/mediatool.h"
#include "project/subtitlemakehelper.h"
#include "widgets/colorbutton.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"
#include "widgets/messagewidget.h"

#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

#include <memory>

namespace {

QPushButton* pushButton(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Lays out one row as label, field over two columns and folder button. The field alone is
// returned, as it is what the dialog keeps to read and write.
QLineEdit* pathRow(QGridLayout* grid, int row, const QString& text, const char* editName,
                   const char* buttonName, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(editName));
    grid->addWidget(new QLabel(text, parent), row, 0);
    grid->addWidget(edit, row, 1, 1, 2);
    grid->addWidget(Common::folderButton(buttonName, parent), row, 3);
    return edit;
}

QSpinBox* sizeSpin(const char* name, int value, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // The range comes before the value: a new spin box ends at 99 and would cut 1280 down to that.
    s->setRange(2, 10000);
    s->setValue(value);
    return s;
}

} // namespace

AudioCompressDialog::AudioCompressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      ffmpegWork(new FFmpegWork(this))
{
    setWindowTitle(tr("Audio compress"));
    resize(889, 581);
    auto* grid = new QGridLayout(this);
    audioFileEdit = pathRow(grid, 0, tr("Audio file"), "audioFileEdit", "audioBrowseButton", this);
    subtitleFileEdit = pathRow(grid, 1, tr("Subtitle file"), "subtitleFileEdit", "subtitleBrowseButton", this);
    outputFileEdit = pathRow(grid, 2, tr("Output file"), "outputFileEdit", "outputFileBrowseButton", this);
    videoWidthSpin = sizeSpin("videoWidthSpin", 1280, this);
    videoHeightSpin = sizeSpin("videoHeightSpin", 720, this);
    grid->addWidget(new QLabel(tr("Video width"), this), 3, 0);
    grid->addWidget(videoWidthSpin, 3, 1);
    grid->addWidget(new QLabel(tr("Video height"), this), 4, 0);
    grid->addWidget(videoHeightSpin, 4, 1);
    videoBgColorButton = new ColorButton(this, true);
    videoBgColorButton->setObjectName(QStringLiteral("videoBgColorButton"));
    videoBgColorButton->setColor(QColor(QStringLiteral("#000")));
    grid->addWidget(new QLabel(tr("Video background color"), this), 5, 0);
    grid->addWidget(videoBgColorButton, 5, 1);
    transparentBgCheck = new QCheckBox(tr("Transparent background"), this);
    transparentBgCheck->setObjectName(QStringLiteral("transparentBgCheck"));
    grid->addWidget(transparentBgCheck, 6, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pushButton("startCompressButton", tr("Start compress"), this));
    buttons->addWidget(pushButton("stopCompressButton", tr("Stop compress"), this));
    grid->addLayout(buttons, 7, 0, 1, 4);
    outputInfoEdit = new QPlainTextEdit(this);
    outputInfoEdit->setObjectName(QStringLiteral("outputInfoEdit"));
    outputInfoEdit->setReadOnly(true);
    grid->addWidget(outputInfoEdit, 8, 0, 1, 4);

    connect(ffmpegWork, &FFmpegWork::started, this, &AudioCompressDialog::onFFmpegWorkStarted);
    connect(ffmpegWork, &FFmpegWork::outputed, this, &AudioCompressDialog::onFFmpegWorkOutputed);
    connect(ffmpegWork, &FFmpegWork::finished, this, &AudioCompressDialog::onFFmpegWorkFinished);
    // A missing ffmpeg reports only this; the log then ends as after a failed run.
    connect(ffmpegWork, &FFmpegWork::errorOccurred, this, [this](QProcess::ProcessError error) {
        // QProcess reports finished after a crash but not after a failed start. Passing other
        // errors on as well would log the end of a job twice.
        if (error == QProcess::FailedToStart)
            onFFmpegWorkFinished(-1, QProcess::CrashExit);
    });

    auto* proxy = new DragDropProxy(this);
    proxy->setTarget(this);
    connect(proxy, &DragDropProxy::dropTriggered, this, [this](QDropEvent* event) {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (urls.isEmpty())
            return;
        // Only the first dropped file is used, and one that is neither sound nor subtitle is
        // ignored. Setting the audio field also runs its textChanged slot, which fills in the
        // output path.
        const QString path = QDir::toNativeSeparators(urls.first().toLocalFile());
        if (Common::isAudioFile(path))
            audioFileEdit->setText(path);
        else if (Common::isSrtAssOrProjectFile(path))
            subtitleFileEdit->setText(path);
    });
    // Has to stay behind the creation and naming of the children, since it connects just those
    // that exist at this moment.
    QMetaObject::connectSlotsByName(this);
}

QString AudioCompressDialog::colorSource(const QColor& color, int width, int height, bool transparent)
{
    return QStringLiteral("color=c=%1%2:s=%3x%4%5")
        .arg(color.name(), transparent ? QStringLiteral("@0.0") : QString())
        .arg(width)
        .arg(height)
        .arg(transparent ? QStringLiteral(",format=rgba") : QString());
}

QString AudioCompressDialog::subtitleSpanSeconds(const QString& subtitlePath)
{
    const std::unique_ptr<SubtitleParserBase> parser(
        SubtitleParserBase::create(SubtitleParserBase::detectFormat(subtitlePath)));
    SubCtx::SubtitleData document;
    parser->parse(Common::readTextFile(subtitlePath, QStringLiteral("UTF-8")), document);
    const QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    if (lines.isEmpty())
        return {};
    // Takes the maximum over all lines, because the last line in the file need not end last and a
    // line's end may lie before its start. Lines ending at 83456 and 5000 ms give "83.456";
    // 3723456 ms is rounded to "3723.46".
    int last = 0;
    for (const SubCtx::SubtitleDialog& line : lines)
        last = qMax(last, qMax(line.start, line.end));
    return QString::number(float(last) / 1000, 'g', 6);
}

QString AudioCompressDialog::audioSeconds(const QString& audioPath)
{
    const int ms = MediaTool::mediaDuration(audioPath);
    // A length of zero or less counts as unknown, and the start slot then writes no -t. 61250 ms
    // gives "61.25".
    return ms > 0 ? QString::number(float(ms) / 1000, 'g', 6) : QString();
}

// Runs on any change of the field, typed, browsed or dropped. Once the text names an existing file
// the output path is replaced, including one entered by hand, so a custom output has to be chosen
// after the audio.
void AudioCompressDialog::on_audioFileEdit_textChanged(const QString& text)
{
    const QFileInfo info(text);
    if (info.isFile())
        outputFileEdit->setText(Common::derivedFilePathFromInfo(info, tr("_BlankVideo"), QStringLiteral("mp4")));
}

void AudioCompressDialog::on_audioBrowseButton_clicked()
{
    const QString path = Common::getOpenFileName(this, QString(), QString(), Common::fileFilter("AudioFileFilter"));
    // An empty path means the file dialog was cancelled; the field then keeps its text.
    if (!path.isEmpty())
        audioFileEdit->setText(QDir::toNativeSeparators(path));
}

void AudioCompressDialog::on_subtitleBrowseButton_clicked()
{
    const QString path = Common::getOpenFileName(this, QString(), QString(),
                                                 Common::fileFilter("SrtAssZvumlFileFilter"));
    if (!path.isEmpty())
        subtitleFileEdit->setText(QDir::toNativeSeparators(path));
}

void AudioCompressDialog::on_outputFileBrowseButton_clicked()
{
    const QString path = Common::getSaveFileName(this, QString(), QString(), Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        outputFileEdit->setText(QDir::toNativeSeparators(path));
}

void AudioCompressDialog::toast(const QString& text)
{
    Common::showMessage(this, text, QSize(200, 80), 3000);
}

// The subtitle is first made and then prepared for ffmpeg, and an empty path from either step
// counts as failure. Nothing has been appended to the arguments in that case.
bool AudioCompressDialog::appendSubtitleFilter(const QString& subtitle, bool transparent,
                                               QStringList& arguments)
{
    const QString made = SubtitleMakeHelper::makeSubtitle(subtitle, false);
    const QString prepared = made.isEmpty() ? QString() : FFmpegContext::prepareSubtitleFile(made, 0);
    if (prepared.isEmpty()) {
        toast(tr("The subtitle file cannot be read!"));
        return false;
    }
    // By default the subtitles filter leaves the alpha channel untouched, so on a fully
    // transparent picture the text would stay invisible; ":alpha=1" makes it write alpha as well.
    arguments << QStringLiteral("-vf")
              << FFmpegFilters::subtitlesFilter(prepared, transparent ? QStringLiteral(":alpha=1")
                                                                         : QString());
    return true;
}

void AudioCompressDialog::on_startCompressButton_clicked()
{
    // isRunning alone would let a second click through while the process is still coming up, and
    // that click would replace the arguments of the pending job.
    if (jobActive || ffmpegWork->isRunning())
        return;
    const QString audio = audioFileEdit->text().trimmed();
    const QString subtitle = subtitleFileEdit->text().trimmed();
    if (audio.isEmpty() && subtitle.isEmpty()) {
        toast(tr("Please input a audio file or a subtitle file!"));
        return;
    }
    const bool transparent = transparentBgCheck->isChecked();
    const QString output = outputFileEdit->text().trimmed();
    if (output.isEmpty()) {
        toast(tr("Please input a output file!"));
        return;
    }
    // ffmpeg's -shortest runs well past the end of the sound with an endless colour source, so
    // the sound's own length is given too.
    QString seconds = audio.isEmpty() ? QString() : audioSeconds(audio);
    // Without sound the colour source is the only input and has no end, so -t alone stops the job;
    // that is why a subtitle file without lines is refused. With sound the subtitles do not affect
    // the length, and lines after its end are cut off.
    if (audio.isEmpty()) {
        seconds = subtitleSpanSeconds(subtitle);
        if (seconds.isEmpty()) {
            toast(tr("The subtitle file has no lines!"));
            return;
        }
    }
    outputInfoEdit->clear();
    // ffmpeg applies options to the next file named, so "-f lavfi" must stand right before the
    // colour input and must not reach the audio input that follows.
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          colorSource(videoBgColorButton->color(), videoWidthSpin->value(),
                                      videoHeightSpin->value(), transparent)};
    if (!audio.isEmpty())
        arguments << QStringLiteral("-i") << FFmpegLaunch::fileArgument(audio);
    // Leaves before jobActive is set, so after a failed preparation the button works again at
    // once.
    if (!subtitle.isEmpty() && !appendSubtitleFilter(subtitle, transparent, arguments))
        return;
    // libx264 cannot store an alpha channel, png can; a transparent background would be lost
    // otherwise.
    arguments << QStringLiteral("-c:v") << (transparent ? QStringLiteral("png") : QStringLiteral("libx264"));
    if (!audio.isEmpty())
        arguments << QStringLiteral("-c:a") << QStringLiteral("aac");
    if (!seconds.isEmpty())
        arguments << QStringLiteral("-t") << seconds;
    arguments << QStringLiteral("-shortest");
    // Without a known rate the encoder's own default stands; "0k" would be refused.
    const int audioBitRate = audio.isEmpty() ? 0 : MediaTool::mediaInfo(audio).value(MediaTool::AudioBitRate).toInt();
    // The division drops the remainder: 192000 gives "187k", and a reading below 1024 adds no -ab.
    if (audioBitRate / 1024 > 0)
        arguments << QStringLiteral("-ab") << QStringLiteral("%1k").arg(audioBitRate / 1024);
    // -y overwrites an existing output, where ffmpeg would otherwise ask. The output path comes
    // last because the options before it apply to it.
    arguments << QStringLiteral("-y") << FFmpegLaunch::fileArgument(output);
    ffmpegWork->setArguments(arguments);
    // Set before start, so that a failure reported from within that call can clear the flag; set
    // afterwards it would stay true and block later jobs.
    jobActive = true;
    ffmpegWork->start();
}

// jobActive is not touched here; it falls when the end of the process is reported.
void AudioCompressDialog::on_stopCompressButton_clicked()
{
    if (ffmpegWork->isRunning())
        ffmpegWork->stop();
}

void AudioCompressDialog::onFFmpegWorkOutputed(FFmpegWork::OutputType, const QString& text)
{
    // appendPlainText opens a new paragraph itself, so line ends in the output would show as blank
    // lines. Scrolling follows the append because the maximum grows with the text.
    outputInfoEdit->appendPlainText(text.trimmed());
    outputInfoEdit->verticalScrollBar()->setValue(outputInfoEdit->verticalScrollBar()->maximum());
}

void AudioCompressDialog::onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    jobActive = false;
    // Success needs both a zero code and a normal exit. The failed start arrives here as -1 with
    // CrashExit and so logs the error text.
    outputInfoEdit->appendPlainText(exitCode == 0 && exitStatus == QProcess::NormalExit
                                        ? tr("Compress completed.")
                                        : tr("Compress error."));
}
