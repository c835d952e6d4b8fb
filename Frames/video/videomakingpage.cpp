/*
 * Lets the user set up an ffmpeg encode of a video with optional subtitles, runs it and reports on
 * it. A change of the video path leads, after a short delay, to a probe whose result in mediaInfo
 * fills the output path, bit rates, size and time range. Start checks the inputs, takes the
 * parameters from the controls and hands them to makingWork, whose signals then feed the log, the
 * progress label and the closing message. Some videos with a variable frame rate go through a
 * conversion first, whose temporary result becomes the input. The encode settings are kept as
 * JSON, both between sessions and in exported files. Many controls react to each other through
 * slots connected by name, so the order in which they are set matters.
 */
#include "Frames/video/videomakingpage.h"

#include "Frames/video/adsettingdialog.h"
#include "Frames/video/advvideomakesettingdialog.h"
#include "Frames/video/avssettingdialog.h"
#include "Frames/video/watermarkdialog.h"
#include "core/common_files.h"
#include "core/common_format.h"
#include "core/common_paths.h"
#include "core/delaytask.h"
#include "core/globalsettings.h"
#include "document/subctx_lines.h"
#include "formats/common_subtitlefiles.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "media/common_mediafiles.h"
#include "media/mediatool.h"
#include "widgets/common_boxes.h"
#include "widgets/common_confirm.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"
#include "widgets/messagewidget.h"
#include "widgets/questionbutton.h"
#include "widgets/subtitletimeedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontInfo>
#include <QIntValidator>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSound>
#include <QSpinBox>
#include <QStyleOption>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

const QColor kFailureColor(QStringLiteral("#ff8888"));
const QColor kSuccessColor(QStringLiteral("#88ff88"));
const QColor kCommandColor(QStringLiteral("#eeee88"));
// The colour appendInfo goes back to after each message.
const QColor kDefaultColor(QStringLiteral("#989898"));
const QSize kToastSize(200, 80);
constexpr int kToastMs = 3000;
// Serves both as the position of the "Original bit rate" entry and as its item data, so the two
// have to stay equal.
constexpr int kKeepBitrateIndex = 5;

struct ModeName {
    int mode;
    const char* name;
};
// These names are written to the saved settings and to exported files. Changing one means that
// existing files no longer select that mode.
constexpr ModeName kModeNames[] = {
    {FFmpegContext::Hwaccel, "gpu"},     {FFmpegContext::Abr, "abr"},
    {FFmpegContext::Crf, "crf"},         {FFmpegContext::TwoPass, "2pass"},
    {FFmpegContext::Gpu2Pass, "gpu-2pass"},
};

QString canonical(const QString& path)
{
    // canonicalFilePath() resolves links and relative parts, and returns an empty text for a file
    // that does not exist. sameFileAsInput relies on both.
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

QString timeText(const QDateTime& time)
{
    // Spans of time are passed as a QDateTime and shown as a time of day, so zero milliseconds
    // since the epoch in UTC reads 00:00:00.
    return time.toString(QStringLiteral("hh:mm:ss"));
}

void aboutBox(QWidget* parent, const QString& text)
{
    Common::MessageBoxRequest request;
    request.icon = QMessageBox::Information;
    request.text = text;
    request.buttons = {Common::MessageBoxButton::standard(QMessageBox::Ok)};
    request.parent = parent;
    Common::execMessageBox(request);
}

} // namespace

// buildForm goes first because init works on the widgets it creates.
VideoMakingPage::VideoMakingPage(QWidget* parent) : QWidget(parent)
{
    buildForm();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_making.qss")));
    resize(1538, 754);
    init();
}

VideoMakingPage::~VideoMakingPage()
{
    // Stored here while the child widgets still exist; QWidget deletes them after this body has
    // ended. init reads the same setting back through applyArgs.
    GlobalSettings::instance()->setValue(GlobalSettings::VideoMakingSetting,
                                         QString::fromUtf8(argsDocument().toJson(QJsonDocument::Compact)));
    // A preview still running is ended with the page, with up to three seconds of waiting so that
    // the process object is not destroyed while its program runs.
    if (previewProcess && previewProcess->state() != QProcess::NotRunning) {
        previewProcess->kill();
        previewProcess->waitForFinished(3000);
    }
}

void VideoMakingPage::init()
{
    setAcceptDrops(true);
    subtitleEndTime = 0;
    for (QPushButton* browse : {browseVideoButton, browseSubtitleButton, browseOutputButton})
        Common::showAsFolderButton(browse);
    encodeButton->hide();
    gpuQuestionButton->setTip(tr("Notice:speed faster, but quality may be lost"));
    audioNormalizeQuestionButton->setTip(tr("Audio normalize, the range is 0-100."));
    audioNormalizeSpin->setEnabled(false);
    // These defaults are set before the slots are connected by name, so they do not set off the
    // reactions below.
    abrRadioButton->setChecked(true);
    videoTimeRadioButton->setChecked(true);
    aspectCheckBox->setChecked(true);

    // The text shown is translated while the item data keeps the untranslated preset name.
    for (const char* preset : {"medium", "ultrafast", "superfast", "veryfast", "faster", "fast", "slow", "slower",
                               "veryslow", "placebo"})
        presetComboBox->addItem(tr(preset), QString::fromLatin1(preset));
    // The item data equals the position in the list. updateBitrateFields chooses by the data,
    // whereas argsDocument and applyArgs expect "Original bit rate" to be the last entry.
    for (const auto& [index, text] : {std::pair<int, QString>{0, tr("Custom bit rate")},
                                      {1, tr("High: 1800K, 192K")}, {2, tr("MidHigh: 1500K, 128K")},
                                      {3, tr("Medium: 1200K, 96K")}, {4, tr("Low: 600K, 48K")},
                                      {5, tr("Original bit rate")}})
        bitrateComboBox->addItem(text, index);
    // The data counts quarter turns, 0 to 3, and the text shows the degrees, 0 to 270.
    for (int index = 0; index < 4; ++index)
        rotateComboBox->addItem(QString::number(index * 90), index);
    // A validator limits what can be typed. Values set by the code with setText are not checked by
    // it.
    videoBitRateEdit->setValidator(new QIntValidator(0, 999999, videoBitRateEdit));
    audioBitRateEdit->setValidator(new QIntValidator(0, 999999, audioBitRateEdit));
    videoWidthEdit->setValidator(new QIntValidator(0, 99999, videoWidthEdit));
    videoHeightEdit->setValidator(new QIntValidator(0, 99999, videoHeightEdit));
    for (QPushButton* avsButton : {avsSettingButton, previewButton, exportAvsButton})
        avsButton->setEnabled(false);
    stoppedByUser = false;

    // The dialogs must exist before the combos are filled, because selecting a codec already calls
    // into advSettingDialog.
    avsSettingDialog = new AvsSettingDialog(this);
    watermarkDialog = new WatermarkDialog(this);
    adSettingDialog = new AdSettingDialog(this);
    advSettingDialog = new AdvVideoMakeSettingDialog(this);
    // Connected by hand because the slot's name does not follow the on_object_signal pattern that
    // connectSlotsByName looks for.
    connect(videoCodecCombo, &QComboBox::currentTextChanged, this, &VideoMakingPage::onVideoCodecChanged);

    makingWork = new FFmpegWork(this);
    connect(makingWork, &FFmpegWork::started, this, &VideoMakingPage::onFFWorkStarted);
    connect(makingWork, &FFmpegWork::outputed, this, &VideoMakingPage::onFFWorkOutputed);
    connect(makingWork, &FFmpegWork::finished, this, &VideoMakingPage::onFFWorkFinished);
    connect(GPU2PassRadio, &QRadioButton::toggled, this, &VideoMakingPage::gpu2passRadioToggled);

    auto* dropProxy = new DragDropProxy(this);
    dropProxy->setTarget(this);
    connect(dropProxy, &DragDropProxy::dropTriggered, this, &VideoMakingPage::onDropped);

    sizeEstimateTask = new DelayTask(DelayTask::Restart, this);
    sizeEstimateTask->setInterval(500);
    // Typing a path probes once, when the typing pauses.
    probeTask = new DelayTask(DelayTask::Restart, this);
    probeTask->setInterval(300);

    // The slots by name come last: filling the combos below runs their reactions once.
    QMetaObject::connectSlotsByName(this);
    // Adding the first container selects it, which fills both codec lists through
    // on_muxFormatCombo_currentIndexChanged.
    for (int id : FFmpegContext::containerIds())
        muxFormatCombo->addItem(FFmpegContext::containerSuffix(id), id);
    bitrateComboBox->setCurrentIndex(kKeepBitrateIndex);
    requestSizeEstimate();
    // Saved settings are applied last so that they replace the defaults above. With nothing usable
    // stored, the defaults stay.
    applyArgs(QJsonDocument::fromJson(GlobalSettings::instance()->value(GlobalSettings::VideoMakingSetting).toUtf8()));
}

void VideoMakingPage::paintEvent(QPaintEvent* event)
{
    // Needed for the style sheet's background, which a plain QWidget subclass does not draw by
    // itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

bool VideoMakingPage::isMaking() const
{
    return making;
}

void VideoMakingPage::setSoundPlayer(std::function<void(const QString&)> player)
{
    soundPlayer = std::move(player);
}

void VideoMakingPage::playSound(const QString& resource) const
{
    // A player set through setSoundPlayer replaces QSound; an empty function brings QSound back.
    if (soundPlayer)
        soundPlayer(resource);
    else
        QSound::play(resource);
}

void VideoMakingPage::appendInfo(const QString& text, const QColor& color)
{
    // The colour applies to text inserted after this call. An invalid QColor means no special
    // colour, and the message then takes the one left by the previous call, normally the default.
    if (color.isValid())
        makingInfoOutput->setTextColor(color);
    makingInfoOutput->append(text);
    if (autoScrollCheck->isChecked())
        makingInfoOutput->moveCursor(QTextCursor::End);
    makingInfoOutput->setTextColor(kDefaultColor);
}

// --- paths ---------------------------------------------------------------------------------

void VideoMakingPage::on_browseVideoButton_clicked()
{
    const QString file = Common::getOpenFileName(this, tr("video file"),
                                                 QFileInfo(videoPathEdit->text()).absolutePath(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (!file.isEmpty())
        videoPathEdit->setText(QDir::toNativeSeparators(file));
}

void VideoMakingPage::on_browseSubtitleButton_clicked()
{
    QString folder;
    // The dialog starts beside the current subtitle, or else beside the video, since the two often
    // lie together.
    if (!subtitlePathEdit->text().isEmpty())
        folder = QFileInfo(subtitlePathEdit->text()).absolutePath();
    else if (!videoPathEdit->text().isEmpty())
        folder = QFileInfo(videoPathEdit->text()).absolutePath();
    const QString file = Common::getOpenFileName(this, tr("subtitle file"), folder,
                                                 Common::fileFilter("SrtAssSubSupZvumlFileFilter"));
    if (!file.isEmpty())
        subtitlePathEdit->setText(QDir::toNativeSeparators(file));
}

void VideoMakingPage::on_browseOutputButton_clicked()
{
    const QString file = Common::getSaveFileName(this, tr("output file"), outputEdit->text(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (!file.isEmpty())
        outputEdit->setText(file);
}

void VideoMakingPage::on_clearPathButton_clicked()
{
    videoPathEdit->clear();
    subtitlePathEdit->clear();
    outputEdit->clear();
}

void VideoMakingPage::on_videoPathEdit_textChanged(const QString& text)
{
    const bool script = Common::isAvsFile(text);
    // These options do not apply to an AviSynth script, so they are disabled and, further down,
    // unchecked. Going back to an ordinary video enables them again but does not restore their
    // checks.
    for (QWidget* control : std::initializer_list<QWidget*>{videoWidthEdit, videoHeightEdit, aspectCheckBox,
                                                           audioNormalizeCheck, rotateCheckBox, watermarkCheckBox,
                                                           adCheckBox, vsfilterCheckBox})
        control->setEnabled(!script);
    if (script) {
        // Handled apart from the loop because for other files this field follows its check box and
        // must not simply be enabled.
        audioNormalizeSpin->setEnabled(false);
        for (QCheckBox* box : {aspectCheckBox, audioNormalizeCheck, rotateCheckBox, watermarkCheckBox, adCheckBox,
                               vsfilterCheckBox})
            box->setChecked(false);
    }
    probeTask->post([this] { probeVideo(); });
}

void VideoMakingPage::probeVideo()
{
    // Start can call this directly while a delayed probe is waiting; stopping the task avoids
    // running it a second time.
    probeTask->stop();
    const QString path = videoPathEdit->text();
    if (!QFileInfo(path).isFile()) {
        // Forgetting the path as well means that the same file is probed again once it is back.
        mediaInfo.clear();
        probedPath.clear();
    } else if (path != probedPath) {
        mediaInfo = MediaTool::mediaInfo(path);
        // Remembered even when the result is cleared below, so an unreadable file is not probed
        // again until the path changes.
        probedPath = path;
        // What neither the probe nor the library could read as media counts as nothing known.
        if (!mediaInfo.value(MediaTool::HasVideo).toBool() && !mediaInfo.value(MediaTool::HasAudio).toBool())
            mediaInfo.clear();
    }
    // All four read the new state, including an empty mediaInfo. They run after a cached probe
    // too, since the field may have changed in between.
    updateOutputPath();
    updateBitrateFields();
    updateResolutionFields();
    updateTimeRange();
}

void VideoMakingPage::updateOutputPath()
{
    const QString video = videoPathEdit->text();
    // The output name is derived anew after each probe and each change of container, replacing the
    // text in the field. Without a video the field is left alone.
    if (!video.isEmpty())
        outputEdit->setText(Common::derivedFilePath(video, tr("_make_version"), muxFormatCombo->currentText()));
}

void VideoMakingPage::updateBitrateFields()
{
    const int preset = bitrateComboBox->currentData().toInt();
    // The fields can be edited for the custom entry, whose data is 0; the other entries dictate
    // the numbers.
    videoBitRateEdit->setEnabled(preset == 0);
    audioBitRateEdit->setEnabled(preset == 0);
    static const QPair<const char*, const char*> presets[] = {
        {"", ""}, {"1800", "192"}, {"1500", "128"}, {"1200", "96"}, {"600", "48"}};
    // Entry 0 of the table is a placeholder that keeps index and preset number equal. The custom
    // preset gets past both branches, so its fields keep their text.
    if (preset >= 1 && preset <= 4) {
        videoBitRateEdit->setText(QLatin1String(presets[preset].first));
        audioBitRateEdit->setText(QLatin1String(presets[preset].second));
    } else if (preset == kKeepBitrateIndex && !mediaInfo.isEmpty()) {
        const QVariant video = mediaInfo.value(MediaTool::VideoBitRate);
        // Without a bit rate for the video stream, the rate of the whole file is used. The probe
        // gives bits per second and the field holds units of 1024: 2500000 becomes 2441.
        const qint64 videoBits = (video.isValid() ? video : mediaInfo.value(MediaTool::OverallBitRate)).toLongLong();
        videoBitRateEdit->setText(QString::number(videoBits / 1024));
        const QVariant audio = mediaInfo.value(MediaTool::AudioBitRate);
        // 160 stands in when the probe has no audio bit rate.
        audioBitRateEdit->setText(audio.isValid() ? QString::number(audio.toLongLong() / 1024)
                                                  : QStringLiteral("160"));
    }
}

void VideoMakingPage::updateResolutionFields()
{
    // Typing a size needs the aspect box to be unchecked and enabled. A script disables that box,
    // so the size stays locked for scripts although the box is unchecked.
    videoWidthEdit->setEnabled(!aspectCheckBox->isChecked() && aspectCheckBox->isEnabled());
    videoHeightEdit->setEnabled(videoWidthEdit->isEnabled());
    // Written on each call, so toggling the aspect box also puts the source's size back. Without
    // media both fields show 0.
    videoWidthEdit->setText(QString::number(mediaInfo.value(MediaTool::DisplayWidth).toInt()));
    videoHeightEdit->setText(QString::number(mediaInfo.value(MediaTool::DisplayHeight).toInt()));
}

void VideoMakingPage::updateTimeRange()
{
    const bool userDefined = userDefineRadioButton->isChecked();
    startTimeEdit->setEnabled(userDefined);
    endTimeEdit->setEnabled(userDefined);
    // For a user-defined range neither branch runs and the typed times remain. With no known
    // duration the video range becomes 0 to 0, which checkInputs refuses.
    if (videoTimeRadioButton->isChecked()) {
        startTimeEdit->setValue(0);
        endTimeEdit->setValue(mediaInfo.value(MediaTool::DurationMs).toInt());
    } else if (subtitleTimeRadioButton->isChecked()) {
        startTimeEdit->setValue(0);
        endTimeEdit->setValue(subtitleEndTime);
    }
}

void VideoMakingPage::onDropped(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(urls.first().toLocalFile());
    // Videos, audio files and scripts go to the video field, and text and image subtitles to the
    // subtitle field. Other types are ignored. Setting the text starts the same reactions as
    // typing it.
    if (Common::isVideoFile(path) || Common::isAudioFile(path))
        videoPathEdit->setText(path);
    else if (Common::isSrtAssOrProjectFile(path) || Common::isImageSubtitleFile(path))
        subtitlePathEdit->setText(path);
    else if (Common::isAvsFile(path))
        videoPathEdit->setText(path);
}

// --- subtitle ------------------------------------------------------------------------------

void VideoMakingPage::on_subtitlePathEdit_textChanged(const QString& subFile)
{
    const int format = SubtitleParserBase::detectFormat(subFile);
    // This format consists of an idx and a sub file, so the pair is checked instead of parsing any
    // text.
    if (format == 9) {
        handleVobSub(subFile);
        return;
    }
    // Nothing is parsed for this format, so the encoding label, the font list and the subtitle end
    // time keep their previous values.
    if (format == 10)
        return;
    loadTextSubtitle(subFile);
}

void VideoMakingPage::handleVobSub(const QString& path)
{
    const QFileInfo chosen(path);
    const bool chosenIdx = path.endsWith(QLatin1String("idx"), Qt::CaseInsensitive);
    const QString partnerSuffix = chosenIdx ? QStringLiteral("sub") : QStringLiteral("idx");
    // completeBaseName() removes just the last suffix, so the partner of a.b.idx is a.b.sub.
    const QFileInfo partner(chosen.absolutePath() + QLatin1Char('/') + chosen.completeBaseName() + QLatin1Char('.')
                            + partnerSuffix);
    // Keeps the setText and clear calls below from starting on_subtitlePathEdit_textChanged again.
    const QSignalBlocker blocker(subtitlePathEdit);
    if (chosen.isFile() && partner.isFile()) {
        // The field ends up naming the sub file whichever of the two was chosen: movie.idx becomes
        // movie.sub.
        if (chosenIdx)
            subtitlePathEdit->setText(QDir::toNativeSeparators(partner.absoluteFilePath()));
        return;
    }
    // If the chosen file exists, the partner is the one missing; otherwise the chosen file itself
    // is reported.
    const QString missing = chosen.isFile() ? partnerSuffix : (chosenIdx ? QStringLiteral("idx") : QStringLiteral("sub"));
    Common::informationBox(tr("Unable to find %1 file").arg(missing), tr("OK"), this);
    subtitlePathEdit->clear();
}

void VideoMakingPage::loadTextSubtitle(const QString& path)
{
    QString text;
    // One call both fills text and returns the name of the encoding for the label.
    encodeLabel->setText(Encoding::readFileAuto(path, text));
    SubCtx::SubtitleData document;
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::createForFile(path));
    // With no parser for the file, the document stays empty, which gives an end time of 0 and no
    // missing fonts.
    if (parser)
        parser->parse(text, document);
    // Takes the latest end over all lines rather than the end of the last line, because lines may
    // overlap or be out of order: ends of 5000, 9000 and 7000 give 9000.
    int end = 0;
    for (const SubCtx::SubtitleDialog& line : qAsConst(document.primaryPart.dialogs))
        end = qMax(end, line.end);
    for (const SubCtx::SubtitlePart& part : qAsConst(document.parts)) {
        for (const SubCtx::SubtitleDialog& line : part.dialogs)
            end = qMax(end, line.end);
    }
    subtitleEndTime = end;
    QString missing;
    for (const QString& font : usedFonts(document)) {
        // Without an exact match Qt would substitute another font, so the name is listed as
        // missing on this machine.
        if (!QFontInfo(QFont(font)).exactMatch())
            missing += font + QLatin1Char('\n');
    }
    fontList->setPlainText(missing);
}

QStringList VideoMakingPage::usedFonts(const SubCtx::SubtitleData& document)
{
    QStringList fonts;
    QSet<QString> seen;
    // The set finds repeats quickly while the list keeps the order of first appearance: style
    // fonts first, then those named inside lines.
    const auto add = [&](const QString& name) {
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            fonts << name;
        }
    };
    for (const SubCtx::SubtitleStyle& style : document.styles)
        add(style.value(QStringLiteral("Fontname")).toString());
    // Captures a font override up to the next backslash or brace: {\fnArial\b1} gives Arial. The
    // quantifier is lazy so that the capture ends at the first such character.
    static const QRegularExpression inlineFont(QStringLiteral("\\\\fn(\\S+?)[\\\\}{]"));
    const auto scan = [&](const QList<SubCtx::SubtitleDialog>& lines) {
        for (const SubCtx::SubtitleDialog& line : lines) {
            const QString joined = SubCtx::joinTexts(line.ext, line.torder == 1);
            // A cheap test that spares lines without an override the regular expression.
            if (!joined.contains(QLatin1String("\\fn")))
                continue;
            auto matches = inlineFont.globalMatch(joined);
            while (matches.hasNext())
                add(matches.next().captured(1));
        }
    };
    scan(document.primaryPart.dialogs);
    for (const SubCtx::SubtitlePart& part : document.parts)
        scan(part.dialogs);
    return fonts;
}

// --- encode controls -----------------------------------------------------------------------

void VideoMakingPage::on_hwaccelRadioButton_toggled(bool checked)
{
    // Switching between radio buttons emits toggled for the one released as well as the one
    // chosen. Reacting to the chosen one is enough, and the same goes for the three slots below.
    if (checked)
        requestSizeEstimate();
}

void VideoMakingPage::on_abrRadioButton_toggled(bool checked)
{
    if (checked)
        requestSizeEstimate();
}

void VideoMakingPage::on_twoPassRadioButton_toggled(bool checked)
{
    if (checked)
        requestSizeEstimate();
}

void VideoMakingPage::gpu2passRadioToggled(bool checked)
{
    if (checked)
        requestSizeEstimate();
}

void VideoMakingPage::on_crfCheck_toggled(bool checked)
{
    crfSpin->setEnabled(checked);
    // Switching to the custom entry can run updateBitrateFields, which enables both bit rate
    // fields. The setEnabled calls therefore have to come after it, or the fields would stay open
    // in CRF mode.
    bitrateComboBox->setCurrentIndex(0);
    bitrateComboBox->setEnabled(!checked);
    videoBitRateEdit->setEnabled(!checked);
    audioBitRateEdit->setEnabled(!checked);
    // CRF aims at a quality instead of a bit rate, so the numbers are emptied and the size
    // estimate reads unknown.
    if (checked) {
        videoBitRateEdit->clear();
        audioBitRateEdit->clear();
    }
    requestSizeEstimate();
}

void VideoMakingPage::on_muxFormatCombo_currentIndexChanged(int /*index*/)
{
    // The available codecs depend on the container, so both lists are rebuilt with the codec id as
    // item data. Selections change along the way, which runs onVideoCodecChanged.
    videoCodecCombo->clear();
    audioCodecCombo->clear();
    const auto codecs = FFmpegContext::containerCodecs(muxFormatCombo->currentData().toInt());
    for (int id : codecs.first)
        videoCodecCombo->addItem(FFmpegContext::videoCodec(id).second, id);
    for (int id : codecs.second)
        audioCodecCombo->addItem(FFmpegContext::audioCodec(id).second, id);
    // The suffix of the output file follows the container.
    updateOutputPath();
}

void VideoMakingPage::onVideoCodecChanged()
{
    const int id = videoCodecCombo->currentData().toInt();
    // The numbers are codec ids, taken from the item data set when the container was chosen, not
    // positions in the list.
    advSettingDialog->setProfileLevelEnabled(id == 0 || id == 1 || id == 7 || id == 10);
    const bool prores422 = id == 18 || id == 19;
    const bool prores4444 = id == 20;
    // These codecs get a fixed pixel format: ids 18 and 19 use 4:2:2 in 10 bits, and id 20 uses
    // 4:4:4 with an alpha channel.
    advSettingDialog->setForcedPixelFormat(prores422    ? QStringLiteral("yuv422p10le")
                                           : prores4444 ? QStringLiteral("yuva444p10le")
                                                        : QString());
    if (prores422 || prores4444)
        audioCodecCombo->setCurrentIndex(audioCodecCombo->findData(0));
}

void VideoMakingPage::on_bitrateComboBox_currentIndexChanged(int /*index*/)
{
    updateBitrateFields();
}

void VideoMakingPage::on_aspectCheckBox_toggled(bool /*checked*/)
{
    updateResolutionFields();
}

void VideoMakingPage::on_timeButtonGroup_buttonToggled(QAbstractButton* /*button*/, bool checked)
{
    // The group reports the button released as well as the one pressed; one update per switch is
    // enough.
    if (checked)
        updateTimeRange();
}

void VideoMakingPage::on_audioNormalizeCheck_toggled(bool checked)
{
    audioNormalizeSpin->setEnabled(checked);
}

void VideoMakingPage::on_rotateCheckBox_toggled(bool checked)
{
    rotateComboBox->setEnabled(checked);
}

void VideoMakingPage::on_watermarkCheckBox_toggled(bool checked)
{
    watermarkButton->setEnabled(checked);
    // Opened from the event loop, once the toggle has been fully handled. With the dialog as
    // context, the call is dropped if the dialog is destroyed first.
    if (checked)
        QTimer::singleShot(0, watermarkDialog, &QWidget::show);
}

void VideoMakingPage::on_watermarkButton_clicked()
{
    watermarkDialog->show();
}

void VideoMakingPage::on_adCheckBox_toggled(bool checked)
{
    adPushButton->setEnabled(checked);
    // Advertisements are joined on the AviSynth route only.
    if (checked)
        vsfilterCheckBox->setChecked(true);
}

void VideoMakingPage::on_adPushButton_clicked()
{
    adSettingDialog->show();
}

void VideoMakingPage::on_vsfilterCheckBox_toggled(bool checked)
{
    for (QPushButton* avsButton : {avsSettingButton, previewButton, exportAvsButton})
        avsButton->setEnabled(checked);
    // The counterpart of on_adCheckBox_toggled: advertisements cannot stay on without this route.
    // The two slots do not call each other endlessly, because toggled is emitted on a real change
    // of state.
    if (!checked)
        adCheckBox->setChecked(false);
    updateResolutionFields();
}

void VideoMakingPage::on_avsSettingButton_clicked()
{
    Common::execDialog(avsSettingDialog);
}

void VideoMakingPage::on_advancedButton_clicked()
{
    advSettingDialog->setVideoFile(videoPathEdit->text());
    // The dialog's arguments are remembered before it opens, so that leaving it without accepting
    // undoes the edits.
    const QStringList saved = advSettingDialog->customArgs();
    if (Common::execDialog(advSettingDialog) != QDialog::Accepted)
        advSettingDialog->setArgs(saved);
}

void VideoMakingPage::on_resetButton_clicked()
{
    abrRadioButton->setChecked(true);
    crfSpin->setValue(23);
    // The container comes before the codecs because changing it rebuilds their lists. Index 0 of
    // the bit rates is the custom entry, so the numbers in the fields stay and become editable,
    // unlike at startup, where the original bit rate is selected.
    for (QComboBox* box : {presetComboBox, muxFormatCombo, videoCodecCombo, audioCodecCombo, bitrateComboBox})
        box->setCurrentIndex(0);
    aspectCheckBox->setChecked(true);
    videoTimeRadioButton->setChecked(true);
    startTimeEdit->reset();
    endTimeEdit->reset();
    audioNormalizeCheck->setChecked(false);
    audioNormalizeSpin->setValue(100);
    rotateCheckBox->setChecked(false);
    rotateComboBox->setCurrentIndex(0);
    for (QCheckBox* box : {watermarkCheckBox, adCheckBox, vsfilterCheckBox, shutdownCheck})
        box->setChecked(false);
    advSettingDialog->resetArgs();
}

// --- size estimate -------------------------------------------------------------------------

void VideoMakingPage::requestSizeEstimate()
{
    // Changes that follow one another quickly, such as typed digits, share one delayed update.
    sizeEstimateTask->post([this] { updateSizeEstimate(); });
}

void VideoMakingPage::updateSizeEstimate()
{
    // An empty field converts to 0, and a zero bit rate leaves the size unknown.
    const qint64 video = videoBitRateEdit->text().toLongLong();
    const qint64 audio = audioBitRateEdit->text().toLongLong();
    const qint64 duration = qint64(endTimeEdit->value()) - startTimeEdit->value();
    QString size = tr("Unknown");
    // Kilobits per second times milliseconds gives bits, and 0.125 turns them into bytes. 1800 and
    // 192 over one minute give 1992 * 0.125 * 60000 = 14940000 bytes. CRF has no target bit rate,
    // so no size can be foretold.
    if (!mediaInfo.isEmpty() && !crfCheck->isChecked() && video > 0 && audio > 0 && duration > 0)
        size = Common::formatFileSize(qint64((video + audio) * 0.125 * duration));
    outputFileSizeLabel->setText(tr("The output file size is about:") + size);
}

void VideoMakingPage::on_videoBitRateEdit_textChanged(const QString& /*text*/)
{
    requestSizeEstimate();
}

void VideoMakingPage::on_audioBitRateEdit_textChanged(const QString& /*text*/)
{
    requestSizeEstimate();
}

void VideoMakingPage::on_startTimeEdit_valueChanged()
{
    requestSizeEstimate();
}

void VideoMakingPage::on_endTimeEdit_valueChanged()
{
    requestSizeEstimate();
}

// --- arguments -----------------------------------------------------------------------------

int VideoMakingPage::encodeMode() const
{
    // Average bit rate is the answer when none of the other modes is checked.
    if (hwaccelRadioButton->isChecked())
        return FFmpegContext::Hwaccel;
    if (crfCheck->isChecked())
        return FFmpegContext::Crf;
    if (twoPassRadioButton->isChecked())
        return FFmpegContext::TwoPass;
    if (GPU2PassRadio->isChecked())
        return FFmpegContext::Gpu2Pass;
    return FFmpegContext::Abr;
}

QJsonDocument VideoMakingPage::argsDocument() const
{
    QJsonObject args;
    const int mode = encodeMode();
    for (const ModeName& entry : kModeNames) {
        if (entry.mode == mode)
            args.insert(QStringLiteral("encodeMode"), QLatin1String(entry.name));
    }
    args.insert(QStringLiteral("crfValue"), crfSpin->value());
    // Stored as the text shown, which is what applyArgs searches for.
    args.insert(QStringLiteral("preset"), presetComboBox->currentText());
    // The choice is stored just as original or not. A fixed preset such as Medium is saved through
    // its numbers and comes back as the custom entry with 1200 and 96.
    args.insert(QStringLiteral("keepBitrate"), bitrateComboBox->currentIndex() == bitrateComboBox->count() - 1);
    args.insert(QStringLiteral("videoBitrate"), videoBitRateEdit->text().toInt());
    args.insert(QStringLiteral("audioBitrate"), audioBitRateEdit->text().toInt());
    args.insert(QStringLiteral("keepResolution"), aspectCheckBox->isChecked());
    args.insert(QStringLiteral("frameWidth"), videoWidthEdit->text().toInt());
    args.insert(QStringLiteral("frameHeight"), videoHeightEdit->text().toInt());
    return QJsonDocument(args);
}

void VideoMakingPage::applyArgs(const QJsonDocument& document)
{
    const QJsonObject args = document.object();
    // Covers a first start without stored settings as well as text that is not a JSON object; the
    // controls stay as they are.
    if (args.isEmpty())
        return;
    const QString mode = args.value(QStringLiteral("encodeMode")).toString();
    const QMap<int, QRadioButton*> modeButtons = {
        {FFmpegContext::Hwaccel, hwaccelRadioButton}, {FFmpegContext::Abr, abrRadioButton},
        {FFmpegContext::Crf, crfCheck},               {FFmpegContext::TwoPass, twoPassRadioButton},
        {FFmpegContext::Gpu2Pass, GPU2PassRadio}};
    // The mode goes first because switching CRF on or off changes the bit rate entry and can clear
    // the fields filled below. An unknown name leaves the mode alone.
    for (const ModeName& entry : kModeNames) {
        if (mode == QLatin1String(entry.name))
            modeButtons.value(entry.mode)->setChecked(true);
    }
    crfSpin->setValue(args.value(QStringLiteral("crfValue")).toInt());
    // A preset that is not in the list leaves the current one selected.
    const int preset = presetComboBox->findText(args.value(QStringLiteral("preset")).toString());
    if (preset >= 0)
        presetComboBox->setCurrentIndex(preset);
    // Must precede the two bit rates, because changing the entry can rewrite both fields.
    bitrateComboBox->setCurrentIndex(args.value(QStringLiteral("keepBitrate")).toBool() ? bitrateComboBox->count() - 1
                                                                                      : 0);
    videoBitRateEdit->setText(QString::number(args.value(QStringLiteral("videoBitrate")).toInt()));
    audioBitRateEdit->setText(QString::number(args.value(QStringLiteral("audioBitrate")).toInt()));
    // Must precede the size, because toggling this box writes the source's size into both fields.
    aspectCheckBox->setChecked(args.value(QStringLiteral("keepResolution")).toBool());
    videoWidthEdit->setText(QString::number(args.value(QStringLiteral("frameWidth")).toInt()));
    videoHeightEdit->setText(QString::number(args.value(QStringLiteral("frameHeight")).toInt()));
}

void VideoMakingPage::on_exportArgsButton_clicked()
{
    QString path = Common::getSaveFileName(this, QString(), QString(), Common::fileFilter("VideoCompressArgsFilter"));
    if (path.isEmpty())
        return;
    // A name typed without a suffix gets .json; any other suffix is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    if (!Common::writeFile(path, argsDocument().toJson(QJsonDocument::Indented)))
        Common::showMessage(this, tr("The file cannot be written."), kToastSize, kToastMs);
}

void VideoMakingPage::on_importArgsButton_clicked()
{
    const QString path =
        Common::getOpenFileName(this, QString(), QString(), Common::fileFilter("VideoCompressArgsFilter"));
    if (!path.isEmpty())
        applyArgs(QJsonDocument::fromJson(Common::readTextFile(path).toUtf8()));
}

// --- running -------------------------------------------------------------------------------

bool VideoMakingPage::sameFileAsInput(const QString& output) const
{
    // An output that does not exist yet has no canonical path and so cannot be one of the inputs.
    const QString target = canonical(output);
    if (target.isEmpty())
        return false;
    // Collects the files the encode would read. Watermark and advertisement files count just while
    // their boxes are checked.
    QStringList inputs{videoPathEdit->text(), subtitlePathEdit->text()};
    if (watermarkCheckBox->isChecked())
        inputs << watermarkDialog->watermarkParams().picture;
    if (adCheckBox->isChecked()) {
        const FFmpegContext::AdParams ad = adSettingDialog->adParams();
        inputs << ad.headVideo << ad.headSubtitle << ad.bodySubtitle << ad.tailVideo << ad.tailSubtitle;
    }
    for (const QString& input : qAsConst(inputs)) {
        // A missing or unset input gives an empty text, which cannot equal the target, known here
        // not to be empty.
        if (canonical(input) == target)
            return true;
    }
    return false;
}

bool VideoMakingPage::checkInputs()
{
    // Shows the reason as a short message and returns false, so each check can refuse in one line.
    const auto refuse = [this](const QString& text) {
        Common::showMessage(this, text, kToastSize, kToastMs);
        return false;
    };
    const QString video = videoPathEdit->text();
    const QString subtitle = subtitlePathEdit->text();
    const QString output = outputEdit->text();
    if (video.isEmpty())
        return refuse(tr("Input video should not be empty!"));
    if (!QFileInfo::exists(video))
        return refuse(tr("Input video file not found!"));
    if (!subtitle.isEmpty() && !QFileInfo::exists(subtitle))
        return refuse(tr("Subtitle file not found!"));
    if (output.isEmpty())
        return refuse(tr("Output file should not be empty!"));
    // Tested before the overwrite question, so the user is not asked to confirm something that is
    // refused anyway.
    if (sameFileAsInput(output))
        return refuse(tr("The output file cannot be one of the input files!"));
    if (QFileInfo::exists(output) && !Common::questionBox(tr("The output file already exists, overwrite?"), this))
        return false;
    // Both times are 0 when no duration is known, for example when the probe could not read the
    // file.
    if (startTimeEdit->value() == 0 && endTimeEdit->value() == 0)
        return refuse(tr("Please set time range!"));
    return true;
}

bool VideoMakingPage::checkExtraInputs()
{
    // Unlike checkInputs, problems here go to the log, which is why Start clears the log before
    // this call and not after it.
    if (watermarkCheckBox->isChecked()) {
        const QString picture = watermarkDialog->watermarkParams().picture;
        if (picture.isEmpty()) {
            appendInfo(tr("Video make failed."), kFailureColor);
            appendInfo(tr("You did not specify a watermark image path. Please deselect the watermark Settings or "
                          "click Watermark Settings to specify a watermark image path"),
                       QColor());
            return false;
        }
        if (!QFileInfo::exists(picture)) {
            appendInfo(tr("Video make failed."), kFailureColor);
            appendInfo(tr("You specified that the watermark image file does not exist, please click watermark "
                          "Settings to change a watermark image path"),
                       QColor());
            return false;
        }
    }
    if (adCheckBox->isChecked()) {
        const FFmpegContext::AdParams ad = adSettingDialog->adParams();
        for (const QString& path : {ad.headVideo, ad.headSubtitle, ad.bodySubtitle, ad.tailVideo, ad.tailSubtitle}) {
            // Each advertisement file is optional: an empty path is accepted, but one that is
            // filled in must exist.
            if (!path.isEmpty() && !QFileInfo::exists(path)) {
                appendInfo(tr("Video make failed."), kFailureColor);
                appendInfo(tr("The AD file %1 you specified does not exist, please click the AD Settings to change")
                               .arg(path),
                           QColor());
                return false;
            }
        }
    }
    return true;
}

void VideoMakingPage::on_startMakingButton_clicked()
{
    // A second click is ignored during the conversion as well as during the encode itself.
    if (conversionWork || making)
        return;
    // A path typed a moment ago is probed now rather than after the pause.
    if (probeTask->isActive())
        probeVideo();
    if (!checkInputs())
        return;
    // Cleared after checkInputs, so a refused start leaves the previous log readable.
    makingInfoOutput->clear();
    if (!checkExtraInputs())
        return;
    appendInfo(tr("Start making..."), QColor());
    // The conversion is needed when three things meet: the AviSynth route is on, its source filter
    // is LSMASHSource, and the probe reported a variable frame rate.
    const bool vfrRoute = vsfilterCheckBox->isChecked() && avsSettingDialog->videoFilter() == AvsSettingDialog::LSMASHSource
                          && mediaInfo.value(MediaTool::VariableFrameRate).toBool();
    if (vfrRoute) {
        appendInfo(QStringLiteral("\n") + tr("The video is vfr, converting to crf..."), QColor());
        // The parameters are taken now and copied into the callback, so changing the controls
        // during the conversion does not affect this run. The lambda is mutable because it edits
        // its copy.
        FFmpegContext::Params params = buildParams();
        startVfrConversion([this, params](bool ok, const QString& convertedPath) mutable {
            if (!ok) {
                appendInfo(QStringLiteral("\n") + tr("Video make failed."), kFailureColor);
                return;
            }
            // Remembered so that onFFWorkFinished deletes the converted file. It takes the place
            // of the first input, and the other parameters stay as they were.
            pendingTempFile = convertedPath;
            params.inputs.first().first = convertedPath;
            making = true;
            makingWork->setParams(params);
            makingWork->start();
        });
        return;
    }
    // Nothing was converted on this route, so there must be no file left for the finish handler to
    // remove.
    pendingTempFile.clear();
    // Set before start(), so that the finished handler is the one to clear it, however early the
    // run ends.
    making = true;
    makingWork->setParams(buildParams());
    makingWork->start();
}

void VideoMakingPage::on_stopMakingButton_clicked()
{
    if (conversionWork)
        conversionWork->stop();
    // Marks the encode as stopped by the user, so that its non-zero exit is not reported as a
    // failure.
    if (making && !conversionWork) {
        stoppedByUser = true;
        makingWork->stop();
    }
}

void VideoMakingPage::onFFWorkOutputed(FFmpegWork::OutputType type, const QString& content)
{
    appendInfo(content, type == FFmpegWork::CommandLine ? kCommandColor : QColor());
    // The sender is the work whose signal is being handled, and the cast gives null when there is
    // none. percent() is a fraction, cut to a whole number: 0.427 shows as 42.
    if (const auto* work = qobject_cast<FFmpegWork*>(sender()))
        showProgress(*work, int(work->percent() * 100), work->remainingTime());
}

void VideoMakingPage::showProgress(const FFmpegWork& work, int percent, const QDateTime& remaining)
{
    QString text = tr("Percent: %1%, cost: %2, remain: %3")
                       .arg(percent)
                       .arg(timeText(work.elapsedTime()), timeText(remaining));
    const FFmpegContext::Params params = work.params();
    // The pass counter starts at 0, so pass 0 is shown as the first of two.
    if (params.rateMode == FFmpegContext::TwoPass || params.rateMode == FFmpegContext::Gpu2Pass)
        text = (params.pass == 0 ? tr("Pass one") : tr("Pass two")) + QLatin1Char(' ') + text;
    progressLabel->setText(text);
}

void VideoMakingPage::onFFWorkFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    making = false;
    // The converted input is removed whether the encode succeeded, failed or was stopped, now that
    // ffmpeg has ended and no longer reads it.
    if (!pendingTempFile.isEmpty()) {
        QFile::remove(pendingTempFile);
        pendingTempFile.clear();
    }
    // Success needs both conditions, since the exit code means nothing after a crash.
    if (exitCode != 0 || exitStatus != QProcess::NormalExit) {
        // A stop gets a line in the log but no sound and no message box. If the encode still ends
        // normally after a stop, it counts as a success.
        if (stoppedByUser)
            appendInfo(QStringLiteral("\n") + tr("Video make Stopped."), kFailureColor);
        else
            finishWithFailure();
    } else {
        // ffmpeg's last status line comes before its final flush, so it rarely says 100 %.
        showProgress(*makingWork, 100, QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
        finishWithSuccess();
    }
    // Reset on each outcome; otherwise a later failure would be reported as a stop.
    stoppedByUser = false;
    progressLabel->clear();
}

void VideoMakingPage::finishWithFailure()
{
    appendInfo(QStringLiteral("\n") + tr("Video make failed."), kFailureColor);
    playSound(QStringLiteral(":sound/video_make_fail.wav"));
    aboutBox(this, tr("Video make failed."));
}

void VideoMakingPage::finishWithSuccess()
{
    if (shutdownCheck->isChecked()) {
        Common::confirmAndRun(tr("Video making is completed, and the machine is about to shut down"), tr("Ok"),
                              tr("Cancle"), 60, [] {
                                  // quit() asks the event loop to end and returns, so the shutdown
                                  // call after it still runs.
                                  QCoreApplication::quit();
                                  Common::shutdownComputer();
                              });
    }
    appendInfo(QStringLiteral("\n") + tr("Video make successfully."), kSuccessColor);
    playSound(QStringLiteral(":sound/video_make_succ.wav"));
    aboutBox(this, tr("Video make successfully."));
}

void VideoMakingPage::simpleMake(const QString& videoFile, const QString& subtitleFile)
{
    videoPathEdit->setText(videoFile);
    // Setting the same text again emits no textChanged, so the slot is called directly. The
    // subtitle is thus read again even when its path is unchanged, as after an edit to the file.
    if (subtitlePathEdit->text() == subtitleFile)
        on_subtitlePathEdit_textChanged(subtitleFile);
    else
        subtitlePathEdit->setText(subtitleFile);
}
