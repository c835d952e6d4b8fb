/*
 * Encodes a time range of a video with ffmpeg and either burns the subtitle into the picture or
 * writes the lines of that range to separate ASS and SRT files. The widgets hold the job's
 * settings: setters fill them, and the start button reads them back, builds the arguments and
 * starts the media tool. The tool's signals bring progress and completion back here. The running
 * flag decides whether the button starts or stops, and the temporary subtitle copy lives from the
 * start of a job until its completion.
 */
#include "Frames/video/videoclipdialog.h"

#include "ass/assstylemanager.h"
#include "ass/styletemplatecombobox.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "document/subctx_bilingualstyles.h"
#include "document/subctx_overridetags.h"
#include "document/subctx_time.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "media/ffmpegcontext.h"
#include "media/ffmpegfilters.h"
#include "media/mediatool.h"
#include "project/subtitlemakehelper.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/elidedlabel.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

#include <memory>

namespace {

// Both numbers are passed to the subtitle parsers as they are, so they must agree with the
// parsers' own format numbering.
constexpr int kAssFormat = 1;
constexpr int kSrtFormat = 0;
constexpr int kRowHeight = 28;

// Returns the widget with its own type, so that it can be created, named and assigned in one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Writes milliseconds as the seconds ffmpeg expects, with a point in any locale: 12345 becomes
// 12.345.
QString seconds(int ms)
{
    return QString::number(ms / 1000.0, 'f', 3);
}

// Gives the common path when both names lead to the same existing file, with links and relative
// parts resolved, and an empty string otherwise. A file that does not exist has no canonical path
// and so never counts as the same.
QString sameCanonical(const QString& a, const QString& b)
{
    const QString left = QFileInfo(a).canonicalFilePath();
    return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath() ? left : QString();
}

// The three leading bytes are the UTF-8 byte order mark, by which programs can recognise the
// encoding.
void writeWithBom(const QString& path, const QString& text)
{
    Common::writeFile(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

} // namespace

VideoClipDialog::VideoClipDialog(QWidget* parent) : QDialog(parent), mediaTool(new MediaTool(this))
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Video clip"));
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_making.qss")));
    buildForm();
    resize(518, 397);
    rangeFromEdit->reset();
    rangeToEdit->reset();
    subMakedRadio->setChecked(true);
    // Set by hand because the slots are not connected yet: checking the radio button above does
    // not reach them.
    subtitleTypeFrame->setEnabled(false);
    assCheck->setChecked(true);
    startStopButton->setText(tr("Start"));
    connect(mediaTool, &MediaTool::progress, this, &VideoClipDialog::onVideoMakeProgress);
    connect(mediaTool, &MediaTool::completed, this, &VideoClipDialog::onVideoMakeCompleted);
    // Comes after buildForm, since it finds the widgets by the names given there.
    QMetaObject::connectSlotsByName(this);
}

// Creates the widgets, names them for the automatic slot connection and lays them out. It must run
// before anything else in the constructor touches a member widget.
void VideoClipDialog::buildForm()
{
    const auto label = [this](const char* name, const QString& text) { return named(new QLabel(text, this), name); };
    auto* sources = named(new QGroupBox(tr("Subtitle and Video"), this), "groupBox");
    subtitleLabel = named(new ElidedLabel(sources), "subtitleLabel");
    videoLabel = named(new ElidedLabel(sources), "videoLabel");
    rangeFromEdit = named(new SubtitleTimeEdit(sources), "rangeFromEdit");
    rangeToEdit = named(new SubtitleTimeEdit(sources), "rangeToEdit");
    rangeFromEdit->setMaximumWidth(100);
    rangeToEdit->setMaximumWidth(100);
    // The labels start as children of the dialog; adding them to this grid moves them under the
    // group box.
    auto* sourceGrid = new QGridLayout(sources);
    sourceGrid->addWidget(label("label", tr("Subtitle file:")), 0, 0);
    sourceGrid->addWidget(subtitleLabel, 0, 1, 1, 3);
    sourceGrid->addWidget(label("label_2", tr("Video file:")), 1, 0);
    sourceGrid->addWidget(videoLabel, 1, 1, 1, 3);
    sourceGrid->addWidget(label("label_3", tr("Time range:")), 2, 0);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(rangeFromEdit);
    rangeRow->addWidget(label("label_4", tr("To")));
    rangeRow->addWidget(rangeToEdit);
    rangeRow->addStretch();
    sourceGrid->addLayout(rangeRow, 2, 1, 1, 3);

    auto* options = named(new QGroupBox(tr("Option"), this), "groupBox_2");
    subMakedRadio = named(new QRadioButton(tr("Subtitle maked into video"), options), "subMakedRadio");
    subSeparatedRadio = named(new QRadioButton(tr("Subtitle separated from video"), options), "subSeparatedRadio");
    // Holds the format choices in one frame, so that a single call can enable or disable them
    // together.
    subtitleTypeFrame = named(new QFrame(options), "subtitleTypeFrame");
    assCheck = named(new QCheckBox(tr("ASS"), subtitleTypeFrame), "assCheck");
    assTemplateLabel = named(new QLabel(tr("Style template"), subtitleTypeFrame), "assTemplateLabel");
    assTemplateCombo = named(new StyleTemplateComboBox(subtitleTypeFrame), "assTemplateCombo");
    assTemplateCombo->setMinimumWidth(80);
    srtCheck = named(new QCheckBox(tr("SRT"), subtitleTypeFrame), "srtCheck");
    auto* typeRow = new QHBoxLayout(subtitleTypeFrame);
    typeRow->addWidget(assCheck);
    typeRow->addWidget(assTemplateLabel);
    typeRow->addWidget(assTemplateCombo, 1);
    typeRow->addWidget(srtCheck);
    auto* optionLayout = new QVBoxLayout(options);
    optionLayout->addWidget(subMakedRadio);
    optionLayout->addWidget(subSeparatedRadio);
    optionLayout->addWidget(subtitleTypeFrame);

    outputEdit = named(new QLineEdit(this), "outputEdit");
    auto* browse = Common::folderButton("browseButton", this);
    infoLabel = label("infoLabel", {});
    startStopButton = named(new QPushButton(tr("Start/Stop"), this), "startStopButton");
    auto* close = named(new QPushButton(tr("Close"), this), "closeButton");
    for (QPushButton* button : {startStopButton, close})
        button->setFixedSize(70, kRowHeight);
    for (QWidget* row : std::initializer_list<QWidget*>{outputEdit, rangeFromEdit, rangeToEdit, assTemplateCombo})
        row->setFixedHeight(kRowHeight);

    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(label("label_5", tr("Output:")));
    outputRow->addWidget(outputEdit, 1);
    outputRow->addWidget(browse);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(infoLabel, 1);
    buttons->addWidget(startStopButton);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sources);
    layout->addWidget(options);
    layout->addLayout(outputRow);
    layout->addStretch();
    layout->addLayout(buttons);
}

// The label is also the store for the path: startJob reads it back from the text.
void VideoClipDialog::setVideoFile(const QString& path)
{
    videoLabel->setText(path);
    videoLabel->setToolTip(path);
}

// Reloads the template list for each file, so that the item for keeping the original styles is
// offered only when the subtitle is detected as ASS.
void VideoClipDialog::setSubtitleFile(const QString& path)
{
    subtitleLabel->setText(path);
    subtitleLabel->setToolTip(path);
    assTemplateCombo->reload();
    if (SubtitleParserBase::detectFormat(path) == kAssFormat)
        assTemplateCombo->insertKeepOriginalItem();
}

void VideoClipDialog::setTimeRange(int from, int to)
{
    rangeFromEdit->setValue(from);
    rangeToEdit->setValue(to);
}

// The name is fixed except for the suffix, so a later job with the same kind of subtitle reuses
// the same file.
QString VideoClipDialog::tempSubtitlePath(const QString& suffix)
{
    return QDir::toNativeSeparators(GlobalSettings::instance()->value(GlobalSettings::UserDataPath)
                                    + QStringLiteral("/temp_clip.") + suffix);
}

// Puts the options between input and output, because ffmpeg applies options to the next file
// named. The file's metadata and chapters are dropped, and faststart moves the index to the front
// so that playback can begin before the whole file is loaded.
QStringList VideoClipDialog::clipArguments(const QString& video, const QString& subtitleFilter, int from, int to,
                                           const QString& output)
{
    QStringList args{QStringLiteral("-i"),           video,
                     QStringLiteral("-vcodec"),      QStringLiteral("libx264"),
                     QStringLiteral("-acodec"),      QStringLiteral("libfdk_aac"),
                     QStringLiteral("-map_metadata"), QStringLiteral("-1"),
                     QStringLiteral("-map_chapters"), QStringLiteral("-1"),
                     QStringLiteral("-movflags"),    QStringLiteral("faststart")};
    // Standing after the input, -ss makes ffmpeg decode from the beginning and discard up to the
    // start, so the subtitle filter still sees the times of the source. A range of 60000 to 75500
    // gives -ss 60.000 -t 15.500; an end before the start leaves both out and the whole video is
    // encoded.
    if (to >= from)
        args << QStringLiteral("-ss") << seconds(from) << QStringLiteral("-t") << seconds(to - from);
    if (!subtitleFilter.isEmpty())
        args << QStringLiteral("-vf") << subtitleFilter;
    args << QStringLiteral("-y") << output;
    return args;
}

// Builds the burn-in filter with the detected encoding, the shaping mode from the settings and the
// fonts folder of the application.
QString VideoClipDialog::subtitlesFilter(const QString& copyPath, const QString& charset)
{
    const QString shaping = GlobalSettings::instance()->value(GlobalSettings::SubtitleShapingMode);
    const QString fonts = Common::appDirPath() + QStringLiteral("/fonts");
    // Escaping has two levels: each path is escaped as an option value, since a colon as in a
    // drive letter would end it, and the whole is then quoted for the filter graph. Forward
    // slashes are used because a backslash is itself an escape character there.
    return QStringLiteral("subtitles=")
           + FFmpegFilters::quoteForGraph(FFmpegFilters::escapeOptionValue(QDir::fromNativeSeparators(copyPath))
                                          + QStringLiteral(":charenc=") + charset + QStringLiteral(":shaping=")
                                          + shaping + QStringLiteral(":fontsdir=")
                                          + FFmpegFilters::escapeOptionValue(fonts));
}

// Keeps only lines that lie wholly within the range; one that crosses a border is dropped, not
// shortened. For 10000 to 20000, a line from 9500 to 11000 goes, while one from 10000 to 20000
// stays.
void VideoClipDialog::keepLinesInRange(SubCtx::SubtitleData& document, int from, int to)
{
    const auto outside = [from, to](const SubCtx::SubtitleDialog& line) { return line.start < from || line.end > to; };
    document.primaryPart.dialogs.erase(
        std::remove_if(document.primaryPart.dialogs.begin(), document.primaryPart.dialogs.end(), outside),
        document.primaryPart.dialogs.end());
    // The other parts go through the same test as the primary one.
    for (SubCtx::SubtitlePart& part : document.parts)
        part.dialogs.erase(std::remove_if(part.dialogs.begin(), part.dialogs.end(), outside), part.dialogs.end());
}

void VideoClipDialog::on_subSeparatedRadio_toggled(bool checked)
{
    subtitleTypeFrame->setEnabled(checked);
}

void VideoClipDialog::on_assCheck_toggled(bool checked)
{
    assTemplateLabel->setEnabled(checked);
    assTemplateCombo->setEnabled(checked);
}

void VideoClipDialog::on_browseButton_clicked()
{
    const QString folder = Common::getExistingDirectory(this, tr("Select a dir"), QString());
    // Cancelling the chooser gives an empty path, and the folder entered before is kept.
    if (!folder.isEmpty())
        outputEdit->setText(QDir::toNativeSeparators(folder));
}

void VideoClipDialog::on_startStopButton_clicked()
{
    if (!running) {
        startJob();
        return;
    }
    // Stopping does not reset the state here; the button and the flag change back when the tool
    // reports completion.
    if (Common::questionBox(tr("Stop making?"), this))
        mediaTool->stop();
}

void VideoClipDialog::on_closeButton_clicked()
{
    close();
}

// Ignores the event and hides the window instead, so the dialog, its form and the media tool live
// on and the completion of a stopped job can still clean up. If the user declines to stop, the
// window stays open.
void VideoClipDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (running) {
        if (!Common::questionBox(tr("Stop making?"), this))
            return;
        mediaTool->stop();
    }
    hide();
}

// ffmpeg's subtitle filter picks its reader from the content, so a project goes in as ASS.
QString VideoClipDialog::prepareBurnInCopy(const QString& subtitle)
{
    // When the conversion of a project yields no path, the project file itself is copied.
    QString source = subtitle;
    if (Common::isProjectFile(subtitle) || Common::isAutoSaveProjectFile(subtitle)) {
        const QString ass = SubtitleMakeHelper::makeTemplateAss(subtitle, QSize(), true, {});
        if (!ass.isEmpty())
            source = ass;
    }
    // The previous copy may have had another suffix, so removing the new name alone would leave it
    // behind.
    if (!tempCopy.isEmpty())
        QFile::remove(tempCopy);
    tempCopy = tempSubtitlePath(QFileInfo(source).suffix());
    // QFile::copy refuses to overwrite, so an old file of this name must go first.
    QFile::remove(tempCopy);
    QFile::copy(source, tempCopy);
    return tempCopy;
}

// Checks the output before anything is created or started, so the early returns leave no temporary
// copy and no changed state.
void VideoClipDialog::startJob()
{
    const QString video = QDir::fromNativeSeparators(videoLabel->text());
    const QString subtitle = QDir::fromNativeSeparators(subtitleLabel->text());
    const QString folder = QDir::fromNativeSeparators(outputEdit->text().trimmed());
    if (folder.isEmpty()) {
        Common::informationBox(tr("Output path should not be empty."), tr("OK"), this);
        return;
    }
    const int from = SubCtx::parseTime(rangeFromEdit->text());
    const int to = SubCtx::parseTime(rangeToEdit->text());
    // One stamp serves the video and the separate subtitle files, so the results of a job can be
    // matched. At 14:05:09, film.mp4 becomes film-clip-140509.mp4.
    const QString stamp = QTime::currentTime().toString(QStringLiteral("HHmmss"));
    const QString output = folder + QLatin1Char('/') + QFileInfo(video).completeBaseName() + QStringLiteral("-clip-")
                           + stamp + QLatin1Char('.') + QFileInfo(video).suffix();
    // Needed because ffmpeg is told to overwrite its output without asking. A new file name
    // passes, as it has no canonical path yet.
    if (!sameCanonical(output, video).isEmpty() || !sameCanonical(output, subtitle).isEmpty()) {
        Common::informationBox(tr("The output file cannot be one of the input files!"), tr("OK"), this);
        return;
    }
    QString filter;
    if (subMakedRadio->isChecked()) {
        const QString copy = prepareBurnInCopy(subtitle);
        QString text;
        // The file is read only to learn its encoding; the text is not used. In the separate mode
        // the filter stays empty and no -vf is passed.
        filter = subtitlesFilter(copy, Encoding::readFileAuto(copy, text));
    }
    mediaTool->setArguments(clipArguments(video, filter, from, to, output));
    mediaTool->start();
    running = true;
    startStopButton->setText(tr("Stop"));
    // Written now and not on completion, so these files do not depend on how the encoding ends.
    if (subSeparatedRadio->isChecked())
        writeSeparateFiles(subtitle, folder, stamp, from, to);
}

// Parses the subtitle once, trims it and writes the chosen formats from the same document. ASS has
// to come first, because the SRT step strips the tags from that document.
void VideoClipDialog::writeSeparateFiles(const QString& subtitle, const QString& folder, const QString& stamp,
                                         int from, int to) const
{
    QString text;
    Encoding::readFileAuto(subtitle, text);
    SubCtx::SubtitleData document;
    std::unique_ptr<SubtitleParserBase> source(SubtitleParserBase::createForFile(subtitle));
    source->parse(text, document);
    keepLinesInRange(document, from, to);
    const QString base = folder + QLatin1Char('/') + QFileInfo(subtitle).completeBaseName() + QStringLiteral("-clip-")
                         + stamp;
    // Remembers for the SRT step whether a template has been applied.
    bool styled = false;
    if (assCheck->isChecked()) {
        const QString name = assTemplateCombo->currentTemplate();
        SubCtx::SubtitleData templateDocument;
        // With no template name, or one that cannot be loaded, the document keeps the styles it
        // has.
        styled = !name.isEmpty() && AssStyleManager::instance()->templateData(name, templateDocument);
        if (styled)
            SubCtx::applyBilingualStyles(document, templateDocument,
                                         GlobalSettings::instance()->translationProperty);
        // A source without styles, such as an SRT file, would leave the ASS output with none, so
        // the default header fills in. The check follows the template, which may already have
        // supplied some.
        if (document.styles.isEmpty())
            document.initDefaultAssHeader();
        QString out;
        std::unique_ptr<SubtitleParserBase>(SubtitleParserBase::create(kAssFormat))
            ->save(document, out, false, false, 0, false, false);
        writeWithBom(base + QStringLiteral(".ass"), out);
    }
    if (srtCheck->isChecked()) {
        // A template puts reset tags into the texts, which an SRT file must not carry either.
        if (source->format() == kAssFormat || styled) {
            SubCtx::removeTagsFromDialogs(document.primaryPart.dialogs);
            for (SubCtx::SubtitlePart& part : document.parts)
                SubCtx::removeTagsFromDialogs(part.dialogs);
        }
        QString out;
        std::unique_ptr<SubtitleParserBase>(SubtitleParserBase::create(kSrtFormat))
            ->save(document, out, false, false, 0, false, false);
        writeWithBom(base + QStringLiteral(".srt"), out);
    }
}

// The tool reports a fraction of the whole: 0.4567 is shown as 45.67%.
void VideoClipDialog::onVideoMakeProgress(float fraction)
{
    infoLabel->setText(tr("Making progress: %1%").arg(QString::number(fraction * 100, 'f', 2)));
}

void VideoClipDialog::onVideoMakeCompleted(int exitCode, QProcess::ExitStatus exitStatus)
{
    running = false;
    startStopButton->setText(tr("Start"));
    // The crash is tested first because an exit code has meaning only after a normal exit.
    if (exitStatus == QProcess::CrashExit)
        infoLabel->setText(tr("Make interupted."));
    else
        infoLabel->setText(exitCode == 0 ? tr("Make completed.") : tr("Make failed."));
    // ffmpeg reads the copy while it runs, so it can be removed only now. Clearing the path tells
    // the next job that there is nothing left to delete.
    if (!tempCopy.isEmpty()) {
        QFile::remove(tempCopy);
        tempCopy.clear();
    }
}
