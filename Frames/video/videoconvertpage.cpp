/*
 * Runs ffmpeg to convert one video with the codecs, size, frame rate, speed and sound settings
 * picked in the form. Setting the video or the output format derives the output path; start checks
 * both paths, turns the form into arguments and launches the one QProcess member. From then on the
 * signals of the process drive the page: standard error is parsed for the input's length and the
 * current position, and the finish and error handlers write the outcome to the log. inputDuration
 * and lastStdErr carry what was read from one handler call to the next.
 */
#include "Frames/video/videoconvertpage.h"

#include "Frames/video/videotoolcommon.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "media/ffmpeglaunch.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOption>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Gives six significant digits without trailing zeros: 30.0 becomes 30, while 23.976 stays as it
// is.
QString shortNumber(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

VideoConvertPage::VideoConvertPage(QWidget* parent)
    : QWidget(parent), convertProcess(new QProcess(this))
{
    buildForm();
    setAcceptDrops(true);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_making.qss")));

    videoFormatComboBox->addItems({"auto", "copy", "h264", "hevc", "mpeg4", "libxvid"});
    audioFormatComboBox->addItems({"auto", "copy", "mp3", "aac", "ac3", "flac", "libvorbis", "libopus"});
    outputFormatComboBox->addItems({"mp4", "mkv", "avi", "flv", "gif", "3gp", "swf", "wmv"});
    // Connected after the items are added, so filling the list does not yet touch the output path.
    // An index of -1 gives an empty text, which updateOutputPath ignores.
    connect(outputFormatComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { updateOutputPath(outputFormatComboBox->itemText(index)); });
    // A suffix typed into the box changes no index by itself; the filter picks it up when the box
    // loses focus.
    outputFormatComboBox->installEventFilter(this);

    connect(convertProcess, &QProcess::started, this, &VideoConvertPage::onStarted);
    connect(convertProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &VideoConvertPage::onFinished);
    connect(convertProcess, &QProcess::errorOccurred, this, &VideoConvertPage::onErrorOccurred);
    connect(convertProcess, &QProcess::readyReadStandardError, this, &VideoConvertPage::onReadyReadStdErr);
    connect(convertProcess, &QProcess::readyReadStandardOutput, this, &VideoConvertPage::onReadyReadStdOut);

    // The boxes start unchecked and clicked is not sent for changes made in code, so the slots are
    // called once by hand to disable their fields.
    on_videoSettingCheckBox_clicked(false);
    on_audioSettingCheckBox_clicked(false);

    auto* proxy = new DragDropProxy(this);
    proxy->setTarget(this);
    connect(proxy, &DragDropProxy::dropTriggered, this, [this](QDropEvent* event) {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty())
            setVideoFile(urls.first().toLocalFile());
    });
}

void VideoConvertPage::buildForm()
{
    setObjectName(QStringLiteral("VideoConvertPage"));
    setWindowTitle(tr("VideoConvertPage"));
    resize(1209, 754);
    auto* page = new QVBoxLayout(this);
    page->setSpacing(20);
    page->setContentsMargins(20, 20, 20, 20);
    auto* grid = new QGridLayout;
    grid->setSpacing(18);
    page->addLayout(grid);

    // Builds one row of label, edit and browse button and returns the edit for the member. The
    // object names matter, as on_browseVideoButton_clicked and on_browseOutputButton_clicked are
    // bound through them.
    auto pathRow = [this, grid](int row, const char* labelName, const QString& text,
                                const char* editName, const char* buttonName) {
        grid->addWidget(Common::named(new QLabel(text, this), labelName), row, 0);
        auto* edit = Common::named(new QLineEdit(this), editName);
        edit->setFixedHeight(28);
        grid->addWidget(edit, row, 1);
        auto* browse = Common::named(new QPushButton(this), buttonName);
        browse->setFixedSize(20, 13);
        grid->addWidget(browse, row, 2);
        return edit;
    };
    videoPathEdit = pathRow(0, "videoLabel", tr("video"), "videoPathEdit", "browseVideoButton");
    outputPathEdit = pathRow(1, "outputLabel", tr("output"), "outputPathEdit", "browseOutputButton");

    auto rowOf = [this](int spacing) {
        auto* row = new QHBoxLayout;
        row->setSpacing(spacing);
        return row;
    };
    auto labelled = [this](QHBoxLayout* row, const char* labelName, const QString& text, QWidget* field) {
        row->addWidget(Common::named(new QLabel(text, this), labelName));
        field->setFixedHeight(28);
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(field);
    };
    auto editableCombo = [this](const char* name) {
        auto* combo = Common::named(new QComboBox(this), name);
        combo->setEditable(true);
        return combo;
    };
    auto spinBox = [this](const char* name, int minimum, int maximum, int value) {
        auto* spin = Common::named(new QSpinBox(this), name);
        spin->setRange(minimum, maximum);
        spin->setValue(value);
        return spin;
    };

    grid->addWidget(Common::named(new QLabel(tr("format setting"), this), "subtitleTrackLabel"), 2, 0);
    auto* formats = rowOf(10);
    // The format boxes are editable, so a codec or suffix missing from the list can be typed; the
    // arguments and the output path are built from the text.
    videoFormatComboBox = editableCombo("videoFormatComboBox");
    audioFormatComboBox = editableCombo("audioFormatComboBox");
    outputFormatComboBox = editableCombo("outputFormatComboBox");
    labelled(formats, "videoFormatLabel", tr("video format"), videoFormatComboBox);
    labelled(formats, "label", tr("audio format"), audioFormatComboBox);
    labelled(formats, "label_2", tr("output format"), outputFormatComboBox);
    grid->addLayout(formats, 2, 1, 1, 2);

    videoSettingCheckBox = Common::named(new QCheckBox(tr("video setting"), this), "videoSettingCheckBox");
    grid->addWidget(videoSettingCheckBox, 3, 0);
    auto* video = rowOf(10);
    videoWidthSpinBox = spinBox("videoWidthSpinBox", 16, 65535, 1280);
    videoHeightSpinBox = spinBox("videoHeightSpinBox", 16, 65535, 720);
    frameRateComboBox = editableCombo("frameRateComboBox");
    // Index 0 must stay the entry that keeps the source rate, because convertArguments leaves out
    // -r for it. The others need the number first and a space before the unit.
    frameRateComboBox->addItems({"Original", "1 fps", "2 fps", "3 fps", "5 fps", "10 fps", "12 fps",
                                 "15 fps", "20 fps", "23.976 fps", "24 fps", "25 fps", "29.97 fps",
                                 "30 fps", "48 fps", "50 fps", "59.94 fps", "60 fps"});
    videoBitrateSpinBox = spinBox("videoBitrateSpinBox", 0, 65535, 6400);
    speedSpinBox = Common::named(new QDoubleSpinBox(this), "doubleSpinBox");
    speedSpinBox->setDecimals(2);
    // The lower bound keeps the speed above zero, which the division in setpts and the logarithm
    // in atempoFilters depend on.
    speedSpinBox->setRange(0.01, 100);
    speedSpinBox->setValue(1);
    labelled(video, "label_3", tr("video width"), videoWidthSpinBox);
    labelled(video, "label_4", tr("video height"), videoHeightSpinBox);
    labelled(video, "label_5", tr("frame rate"), frameRateComboBox);
    labelled(video, "label_6", tr("video bitrate"), videoBitrateSpinBox);
    video->addWidget(Common::named(new QLabel(tr("kb/s"), this), "label_11"));
    labelled(video, "label_8", tr("speed"), speedSpinBox);
    grid->addLayout(video, 3, 1, 1, 2);

    audioSettingCheckBox = Common::named(new QCheckBox(tr("audio setting"), this), "audioSettingCheckBox");
    grid->addWidget(audioSettingCheckBox, 4, 0);
    auto* audio = rowOf(10);
    sampleRateComboBox = Common::named(new QComboBox(this), "sampleRateComboBox");
    sampleRateComboBox->addItems({"8000 Hz", "11025 Hz", "12000 Hz", "16000 Hz", "22050 Hz",
                                  "24000 Hz", "32000 Hz", "44100 Hz", "48000 Hz"});
    channelsComboBox = Common::named(new QComboBox(this), "channelsComboBox");
    channelsComboBox->addItems({"Stereo", "Mono"});
    audioBitrateSpinBox = spinBox("audioBitrateSpinBox", 128, 65535, 1024);
    labelled(audio, "label_7", tr("sample rate"), sampleRateComboBox);
    labelled(audio, "label_9", tr("channels"), channelsComboBox);
    labelled(audio, "label_10", tr("audio bitrate"), audioBitrateSpinBox);
    grid->addLayout(audio, 4, 1, 1, 2);

    auto* buttons = rowOf(6);
    startConvertButton = Common::named(new QPushButton(tr("start convert"), this), "startConvertButton");
    auto* stop = Common::named(new QPushButton(tr("stop"), this), "stopConvertButton");
    for (QPushButton* button : {startConvertButton, stop}) {
        button->setMinimumSize(96, 28);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 5, 0, 1, 3);

    makingInfoOutput = Common::named(new QTextEdit(this), "makingInfoOutput");
    makingInfoOutput->setReadOnly(true);
    page->addWidget(makingInfoOutput);
    // Runs last, when the named children exist; the stop button, kept in no member, gets its slot
    // only through this call.
    QMetaObject::connectSlotsByName(this);
}

// A QWidget subclass does not draw its style sheet background by itself, so the style is asked to
// paint it first.
void VideoConvertPage::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

bool VideoConvertPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == outputFormatComboBox && event->type() == QEvent::FocusOut)
        updateOutputPath(outputFormatComboBox->currentText());
    return QWidget::eventFilter(watched, event);
}

void VideoConvertPage::on_videoSettingCheckBox_clicked(bool checked)
{
    for (QWidget* field : std::initializer_list<QWidget*>{videoWidthSpinBox, videoHeightSpinBox,
                                                          frameRateComboBox, videoBitrateSpinBox,
                                                          speedSpinBox})
        field->setEnabled(checked);
}

void VideoConvertPage::on_audioSettingCheckBox_clicked(bool checked)
{
    for (QWidget* field : std::initializer_list<QWidget*>{sampleRateComboBox, channelsComboBox,
                                                          audioBitrateSpinBox})
        field->setEnabled(checked);
}

void VideoConvertPage::on_browseVideoButton_clicked()
{
    const QString path = Common::getOpenFileName(
        this, tr("video file"), QFileInfo(videoPathEdit->text()).absolutePath(),
        Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        setVideoFile(path);
}

void VideoConvertPage::on_browseOutputButton_clicked()
{
    if (isRunning()) {
        VideoToolCommon::toast(this, tr("Is Running"));
        return;
    }
    const QString path = Common::getSaveFileName(this, tr("output file"), outputPathEdit->text(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        outputPathEdit->setText(path);
}

void VideoConvertPage::setVideoFile(const QString& path)
{
    videoPathEdit->setText(path);
    updateOutputPath(outputFormatComboBox->currentText());
}

void VideoConvertPage::updateOutputPath(const QString& suffix)
{
    if (videoPathEdit->text().isEmpty() || suffix.isEmpty())
        return;
    const QFileInfo video(videoPathEdit->text());
    outputPathEdit->setText(QDir(video.absolutePath())
                                .filePath(video.completeBaseName() + tr("_convert_version")
                                          + QLatin1Char('.') + suffix));
}

// Splits a speed into factors whose product is the speed, as a single atempo filter takes nothing
// below 0.5. The whole part of log2 gives the number of steps of 2 or 0.5, and the fraction gives
// one last factor between 0.5 and 2. Speed 5 has a log2 of about 2.32, so the result is 2, 2,
// 1.25; speed 0.3 has about -1.74 and gives 0.5, 0.6.
QStringList VideoConvertPage::atempoFilters(double speed)
{
    const float exponent = std::log2(float(speed));
    const float whole = std::trunc(exponent);
    const float rest = std::pow(2.0f, exponent - whole);
    const int count = int(std::fabs(whole));
    // At speed 1 the step is 1 but the loop does not run, so the list still holds the single
    // factor 1.000000.
    const float step = std::pow(2.0f, float(exponent > 0 ? 1 : exponent < 0 ? -1 : 0));
    QStringList factors;
    for (int i = 0; i < count; ++i)
        factors << QString::asprintf("%f", double(step));
    factors << QString::asprintf("%f", double(rest));
    return factors;
}

QStringList VideoConvertPage::convertArguments() const
{
    // The input comes first and the output last; ffmpeg applies the options between them to the
    // output.
    QStringList arguments{QStringLiteral("-i"), FFmpegLaunch::fileArgument(videoPathEdit->text())};
    // With an empty name or auto the option is left out and ffmpeg picks the codec for the output
    // format.
    auto codec = [&arguments](const char* option, const QString& name) {
        if (!name.isEmpty() && name != QLatin1String("auto"))
            arguments << QLatin1String(option) << name;
    };
    codec("-c:v", videoFormatComboBox->currentText());
    codec("-c:a", audioFormatComboBox->currentText());
    if (videoSettingCheckBox->isChecked()) {
        const double speed = speedSpinBox->value();
        // Dividing the timestamps speeds the picture up, and the atempo chain below changes the
        // sound by the same factor, so both stay in step. A speed of 1.5 gives setpts=PTS/1.5 and
        // atempo=1.500000.
        arguments << QStringLiteral("-vf")
                  << QStringLiteral("scale=%1:%2, setpts=PTS/%3")
                         .arg(videoWidthSpinBox->value())
                         .arg(videoHeightSpinBox->value())
                         .arg(shortNumber(speed));
        QStringList chain;
        for (const QString& factor : atempoFilters(speed))
            chain << QStringLiteral("atempo=") + factor;
        arguments << QStringLiteral("-af") << chain.join(QLatin1Char(','));
        if (frameRateComboBox->currentIndex() != 0) {
            const QString rate = frameRateComboBox->currentText().split(QLatin1Char(' ')).first();
            arguments << QStringLiteral("-r") << shortNumber(rate.toDouble());
        }
        arguments << QStringLiteral("-vb") << QString::number(videoBitrateSpinBox->value()) + QLatin1Char('k');
    }
    if (audioSettingCheckBox->isChecked()) {
        arguments << QStringLiteral("-ar")
                  << QString::number(sampleRateComboBox->currentText().split(QLatin1Char(' ')).first().toInt());
        const QString channels = channelsComboBox->currentText();
        if (channels == QLatin1String("Stereo"))
            arguments << QStringLiteral("-ac") << QStringLiteral("2");
        else if (channels == QLatin1String("Mono"))
            arguments << QStringLiteral("-ac") << QStringLiteral("1");
        arguments << QStringLiteral("-ab") << QString::number(audioBitrateSpinBox->value()) + QLatin1Char('k');
    }
    // -strict -2 admits encoders that ffmpeg marks as experimental, faststart moves the index of
    // an MP4 to the front, and -y overwrites without asking, which matters because the process is
    // opened read-only and could not be sent an answer.
    arguments << QStringLiteral("-strict") << QStringLiteral("-2") << QStringLiteral("-movflags")
              << QStringLiteral("faststart") << QStringLiteral("-y")
              << FFmpegLaunch::fileArgument(outputPathEdit->text());
    return arguments;
}

void VideoConvertPage::on_startConvertButton_clicked()
{
    if (isRunning()) {
        VideoToolCommon::toast(this, tr("Is Running"));
        return;
    }
    const QString input = videoPathEdit->text();
    const QString output = outputPathEdit->text();
    // The checks stop at the first failure. Input and output must differ, since ffmpeg cannot
    // convert a file in place.
    if (!VideoToolCommon::checkPath(this, input, tr("video"), false)
        || !VideoToolCommon::checkPath(this, output, tr("subtitle output"), true)
        || VideoToolCommon::outputIsInput(this, output, input))
        return;
    const QStringList arguments = convertArguments();
    const QString program = Common::toolPath(QStringLiteral("ffmpeg"));
    convertProcess->setObjectName(QStringLiteral("convert"));
    // Stays disabled until onFinished runs or onErrorOccurred reports a failed start.
    startConvertButton->setEnabled(false);
    makingInfoOutput->clear();
    makingInfoOutput->setTextColor(QColor(VideoToolCommon::logGrey()));
    makingInfoOutput->append(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QLatin1Char('\n'));
    convertProcess->start(program, FFmpegLaunch::adapt(arguments), QIODevice::ReadOnly);
}

void VideoConvertPage::on_stopConvertButton_clicked()
{
    // kill gives ffmpeg no chance to complete the output file. QProcess then reports a crash, so
    // onErrorOccurred runs as well as onFinished, and the latter enables the start button.
    if (isRunning())
        convertProcess->kill();
}

void VideoConvertPage::onStarted()
{
    qDebug() << "start video convert";
    // -1 stands for a length not yet read; without the reset, the percentage of a new job could be
    // worked out from the length of the previous one.
    inputDuration = -1;
}

// Puts the colour back to grey afterwards, because the text colour stays in force for whatever is
// appended next.
void VideoConvertPage::appendColored(const QString& text, const QString& color)
{
    makingInfoOutput->setTextColor(QColor(color));
    makingInfoOutput->append(text);
    makingInfoOutput->setTextColor(QColor(VideoToolCommon::logGrey()));
}

void VideoConvertPage::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    startConvertButton->setEnabled(true);
    qDebug() << "finished" << exitCode << exitStatus;
    makingInfoOutput->append(tr("\nProcess finished exitcode=%1.").arg(exitCode)
                             + VideoToolCommon::verdict(exitCode));
    // Exit code 1 is ffmpeg's usual failure code; the details shown are the last chunk of standard
    // error, not the whole output.
    if (exitCode == 1) {
        appendColored(convertProcess->errorString(), QStringLiteral("red"));
        appendColored(QString::fromUtf8(lastStdErr), QStringLiteral("red"));
    }
    makingInfoOutput->moveCursor(QTextCursor::End);
}

void VideoConvertPage::onErrorOccurred(QProcess::ProcessError error)
{
    qDebug() << "error occured:" << error;
    appendColored(convertProcess->errorString(), QStringLiteral("red"));
    appendColored(QString::fromUtf8(lastStdErr), QStringLiteral("red"));
    // A program that never started sends no finished signal.
    if (error == QProcess::FailedToStart)
        startConvertButton->setEnabled(true);
}

void VideoConvertPage::onReadyReadStdErr()
{
    // ffmpeg writes both its log and its progress to standard error. The chunk is kept before
    // parsing so that a later failure can show it, even if it holds no progress line and adds
    // nothing to the log here.
    lastStdErr = convertProcess->readAllStandardError();
    makingInfoOutput->setTextColor(QColor(VideoToolCommon::logGrey()));
    const QString chunk = QString::fromUtf8(lastStdErr);
    const int duration = VideoToolCommon::inputDurationMs(chunk);
    // The length is usually printed in an earlier chunk than the progress lines, so it is
    // remembered between calls.
    if (duration >= 0)
        inputDuration = duration;
    const VideoToolCommon::ProgressLine progress = VideoToolCommon::progressLine(chunk);
    if (!progress.matched)
        return;
    const QString format = QStringLiteral("hh:mm:ss.zzz");
    QString total;
    QString percent;
    if (inputDuration != -1) {
        total = QTime(0, 0).addMSecs(inputDuration).toString(format);
        // A length of 0 would divide by zero, so the percentage stays empty then. At 30000 of
        // 120000 ms the result is 25.00; the float conversion comes before the multiplication, as
        // an int product would overflow beyond 21474836 ms, about six hours.
        if (inputDuration > 0)
            percent = QString::number(float(progress.timeMs) * 100 / float(inputDuration), 'f', 2);
    }
    makingInfoOutput->append(tr("Current Time=%1 Total Time=%2 Percent=%3%")
                                 .arg(QTime(0, 0).addMSecs(progress.timeMs).toString(format), total, percent)
                             + QStringLiteral(" FPS=") + progress.fps + QLatin1Char(' ') + tr("Speed=")
                             + progress.speed + QLatin1Char(' '));
    makingInfoOutput->moveCursor(QTextCursor::End);
}

void VideoConvertPage::onReadyReadStdOut()
{
    makingInfoOutput->setTextColor(QColor(VideoToolCommon::logGrey()));
    // insertPlainText continues the current line where append would start a new paragraph, so
    // output split between two reads is not broken up.
    makingInfoOutput->insertPlainText(QString::fromUtf8(convertProcess->readAllStandardOutput()));
    makingInfoOutput->moveCursor(QTextCursor::End);
    makingInfoOutput->setTextColor(QColor(VideoToolCommon::logGrey()));
}
