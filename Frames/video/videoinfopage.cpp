/*
 * Loads one media file at a time and turns the media-information library's reports into text and
 * labels. loadMediaFile drives everything: it opens the path in the library, asks for a JSON
 * report, falls back to an XML one when the JSON yields no summary, and then appends the full
 * report below. Both parsers return the summary as text and, as a side effect, set the frame rate
 * box and the rate mode label. A change of the frame rate box, by a parser or by the user,
 * recomputes the length of one frame. The resolution comes from a second source, MediaTool.
 */
#include "Frames/video/videoinfopage.h"

#include "core/common_files.h"
#include "media/mediainfolist.h"
#include "media/mediatool.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QComboBox>
#include <QDomDocument>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Elements are matched by local name: the library's XML carries a default namespace.
void collectTracks(const QDomElement& parent, QList<QDomElement>& tracks)
{
    // Walks depth first, so the tracks come out in document order whatever level they sit at.
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // localName() is empty for elements created without namespace handling, hence the fallback
        // to the tag name.
        const QString name = child.localName().isEmpty() ? child.tagName() : child.localName();
        if (name == QLatin1String("track"))
            tracks << child;
        collectTracks(child, tracks);
    }
}

// Looks at direct children and takes the first match. A missing element gives an empty text, which
// readGeneral can be told to skip.
QString childText(const QDomElement& track, const QString& name)
{
    for (QDomElement child = track.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString local = child.localName().isEmpty() ? child.tagName() : child.localName();
        if (local == name)
            return child.text();
    }
    return {};
}

} // namespace

// buildForm has to run first, because the rest of the constructor uses the widgets it creates. It
// also connects the named slots, so filling the frame rate box afterwards selects the first entry
// and writes its frame length: 23.976 gives 1000 / 23.976 = 41.7, shown as 42 ms.
VideoInfoPage::VideoInfoPage(QWidget* parent, const QString& mediaInfoLibrary)
    : QWidget(parent), mediaInfo(std::make_unique<MediaInfoList>(mediaInfoLibrary))
{
    buildForm();
    setAcceptDrops(true);
    // The dialog flag makes this a window of its own even when it has a parent.
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_making.qss")));

    auto* hint = new QLabel(tr("Open a file or a directory, or simply drag n drop files in the window."), this);
    hint->setAlignment(Qt::AlignCenter);
    infoBrowser = new QTextBrowser(this);
    mediaInfoStackedWidget->setStyleSheet(QStringLiteral("QTextBrowser{font-family:Courier New;font-size:16px;}"));
    // The order of the two pages matters: the hint becomes index 0 and is shown at first, the
    // browser becomes index 1, which loadMediaFile switches to.
    mediaInfoStackedWidget->addWidget(hint);
    mediaInfoStackedWidget->addWidget(infoBrowser);

    fpsCombo->setView(new QListView(fpsCombo));
    fpsCombo->addItems({"23.976", "24", "25", "29.97", "30", "59.94", "60"});

    auto* proxy = new DragDropProxy(this);
    proxy->setTarget(this);
    connect(proxy, &DragDropProxy::dropTriggered, this, [this](QDropEvent* event) {
        // When several files are dropped, the first one is loaded and the others are ignored.
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty())
            loadMediaFile(urls.first().toLocalFile());
    });
}

// Defined here because the header only forward-declares MediaInfoList, and unique_ptr needs the
// complete type to delete it.
VideoInfoPage::~VideoInfoPage() = default;

void VideoInfoPage::buildForm()
{
    setObjectName(QStringLiteral("VideoInfoPage"));
    setWindowTitle(tr("VideoInfoPage"));
    resize(1209, 754);
    auto* page = Common::named(new QVBoxLayout(this), "verticalLayout_2");
    page->setSpacing(10);
    page->setContentsMargins(20, 20, 20, 20);
    auto* grid = Common::named(new QGridLayout, "gridLayout");
    grid->setSpacing(18);
    grid->addWidget(Common::named(new QLabel(tr("video"), this), "videoLabel"), 0, 0);
    videoPathEdit = Common::named(new QLineEdit(this), "videoPathEdit");
    videoPathEdit->setFixedHeight(28);
    grid->addWidget(videoPathEdit, 0, 1);
    auto* browse = Common::named(new QPushButton(this), "browseVideoButton");
    browse->setFixedSize(20, 13);
    grid->addWidget(browse, 0, 2);
    auto* top = Common::named(new QHBoxLayout, "horizontalLayout_2");
    top->addLayout(grid);
    page->addLayout(top);

    auto* frame = Common::named(new QFrame(this), "frame");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* row = Common::named(new QHBoxLayout(frame), "horizontalLayout");
    row->setSpacing(6);
    row->setContentsMargins(11, 11, 11, 11);
    row->addWidget(Common::named(new QLabel(tr("Frame rate instruction"), frame), "label"));
    fpsCombo = Common::named(new QComboBox(frame), "fpsCombo");
    // Editable, so that a rate outside the preset list can be typed by the user or set from a
    // report.
    fpsCombo->setEditable(true);
    fpsCombo->setMinimumSize(80, 28);
    row->addWidget(fpsCombo);
    fpsDescLabel = Common::named(new QLabel(frame), "fpsDescLabel");
    row->addWidget(fpsDescLabel);
    row->addStretch();
    videoResolutionLabel = Common::named(new QLabel(frame), "videoResolutionLabel");
    row->addWidget(videoResolutionLabel);
    row->addStretch();
    frameRateModeLabel = Common::named(new QLabel(frame), "frameRateModeLabel");
    scanTypeLabel = Common::named(new QLabel(frame), "scanTypeLabel");
    for (QLabel* label : {frameRateModeLabel, scanTypeLabel}) {
        label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        row->addWidget(label);
    }
    row->addStretch();
    page->addWidget(frame);

    mediaInfoStackedWidget = Common::named(new QStackedWidget(this), "mediaInfoStackedWidget");
    mediaInfoStackedWidget->setFrameShape(QFrame::StyledPanel);
    mediaInfoStackedWidget->setFrameShadow(QFrame::Raised);
    mediaInfoStackedWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    page->addWidget(mediaInfoStackedWidget);
    // Finds children by object name, so it must stay after the last widget is created. Renaming an
    // object or its on_..._... slot breaks the connection without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void VideoInfoPage::paintEvent(QPaintEvent* event)
{
    // A plain QWidget subclass does not paint its style sheet background by itself; drawing
    // PE_Widget does that.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void VideoInfoPage::on_browseVideoButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("video file"),
                                                 QFileInfo(videoPathEdit->text()).absolutePath(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        loadMediaFile(path);
}

void VideoInfoPage::on_fpsCombo_currentTextChanged(const QString&)
{
    updateFrameDuration();
}

void VideoInfoPage::updateFrameDuration()
{
    // Text that is no number, or a rate outside 1 to 1000, counts as 25 fps and shows 40 ms. This
    // also keeps zero out of the division. The result is rounded to whole milliseconds: 59.94
    // gives 16.68, shown as 17.
    bool isNumber = false;
    double rate = fpsCombo->currentText().toDouble(&isNumber);
    if (!isNumber || rate < 1 || rate > 1000)
        rate = 25;
    fpsDescLabel->setText(tr("fps, the duration of a frame is %1 ms.").arg(qRound(1000 / rate)));
}

void VideoInfoPage::loadMediaFile(const QString& path)
{
    videoPathEdit->setText(path);
    mediaInfoStackedWidget->setCurrentIndex(1);
    infoBrowser->clear();
    // A new file's reports may leave these unaddressed; the last file's values must not stay.
    frameRateModeLabel->clear();
    scanTypeLabel->clear();
    // The previous file is closed before the new one is opened, so that the reports cover just
    // this path.
    mediaInfo->closeAll();
    mediaInfo->open(path);
    // The report format is an option of the library and has to be set before inform() is called.
    mediaInfo->setOption(QStringLiteral("Inform"), QStringLiteral("JSON"));
    // Without a loaded library the parser receives an empty text and returns an empty summary,
    // which leads on to the XML attempt.
    QString summary = parseJsonInfo(mediaInfo->isLoaded() ? mediaInfo->inform() : QString());
    if (summary.isEmpty()) {
        mediaInfo->setOption(QStringLiteral("Inform"), QStringLiteral("MIXML"));
        summary = parseXmlInfo(mediaInfo->isLoaded() ? mediaInfo->inform() : QString());
    }
    infoBrowser->setText(summary);
    infoBrowser->append(QStringLiteral("\n====") + tr("Detail information") + QStringLiteral("===="));
    mediaInfo->setOption(QStringLiteral("Inform"), QString());
    mediaInfo->setOption(QStringLiteral("Complete"), QStringLiteral("0"));
    const QString report = mediaInfo->inform();
    infoBrowser->append(report);
    // Appending leaves the view at the end of the long report; this brings the summary back into
    // sight.
    infoBrowser->moveCursor(QTextCursor::Start);
    // A plain word search over the whole report, not a lookup in one track. Interlaced is tested
    // first, so it wins when both words occur. Without the "Scan type" text the label stays
    // cleared.
    if (report.contains(QLatin1String("Scan type"))) {
        if (report.contains(QLatin1String("Interlaced")))
            scanTypeLabel->setText(tr("Interlaced"));
        else if (report.contains(QLatin1String("Progressive")))
            scanTypeLabel->setText(tr("Progressive"));
    }
    // Properties that are absent convert to 0, so a file without a picture shows 0x0.
    const QMap<int, QVariant> properties = MediaTool::mediaInfo(path);
    videoResolutionLabel->setText(tr("Video Resolution: %1x%2")
                                      .arg(properties.value(MediaTool::DisplayWidth).toInt())
                                      .arg(properties.value(MediaTool::DisplayHeight).toInt()));
}

QString VideoInfoPage::bitRateText(qint64 bitsPerSecond)
{
    // Units are powers of 1024 and the limits are exclusive: 2500000 becomes 2.4Mb/s, 128000
    // becomes 125Kb/s, and exactly 1048576 still reads 1024Kb/s.
    if (bitsPerSecond > 1048576)
        return QString::number(double(bitsPerSecond) / 1048576, 'f', 1) + QStringLiteral("Mb/s");
    if (bitsPerSecond > 1024)
        return QString::number(double(bitsPerSecond) / 1024, 'f', 0) + QStringLiteral("Kb/s");
    return QString::number(bitsPerSecond) + QStringLiteral("b/s");
}

QString VideoInfoPage::formatFileSize(qint64 bytes)
{
    // Limits are inclusive here, unlike in bitRateText. The result carries no B, which readGeneral
    // appends: 1536 gives 1.5K and is shown as 1.5KB, while 500 gives 500 and is shown as 500B.
    if (bytes >= 1073741824)
        return QString::number(double(bytes) / 1073741824, 'f', 1) + QLatin1Char('G');
    if (bytes >= 1048576)
        return QString::number(double(bytes) / 1048576, 'f', 1) + QLatin1Char('M');
    if (bytes >= 1024)
        return QString::number(double(bytes) / 1024, 'f', 1) + QLatin1Char('K');
    return QString::number(bytes);
}

// Hours go on past 23, so a long recording still reads as its length.
QString VideoInfoPage::durationText(double seconds) const
{
    const qint64 ms = qint64(seconds * 1000);
    // Each part is the remainder left by the next larger unit, except the hours. For 3725.5
    // seconds, ms is 3725500 and the parts are 1, 62 % 60 = 2, 3725 % 60 = 5 and 500.
    const qint64 parts[] = {ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
    const QString units[] = {tr("Hour"), tr("Minute"), tr("Second"), tr("millisecond")};
    QString text;
    for (int i = 0; i < 4; ++i) {
        // Parts that are zero are left out, so exactly one hour shows just the hour, and a length
        // below one millisecond gives an empty text.
        if (parts[i] > 0)
            text += QString::number(parts[i]) + units[i];
    }
    return text;
}

void VideoInfoPage::readGeneral(const QString& key, const QString& value, QStringList& lines, bool skipEmpty)
{
    // The XML route passes true because childText returns an empty text for missing elements. The
    // JSON route tests for the key itself and passes false.
    if (skipEmpty && value.isEmpty())
        return;
    if (key == QLatin1String("Format"))
        lines << tr("Format:") + value;
    else if (key == QLatin1String("OverallBitRate"))
        lines << tr("OverallBitRate:") + bitRateText(value.toLongLong());
    else if (key == QLatin1String("FileSize"))
        lines << tr("FileSize:") + formatFileSize(value.toLongLong()) + QLatin1Char('B');
    else if (key == QLatin1String("Duration"))
        lines << tr("Time:") + durationText(value.toDouble());
}

void VideoInfoPage::readFrameRateMode(const QString& mode)
{
    // Any other mode, including a missing one, empties the label.
    if (mode == QLatin1String("VFR"))
        frameRateModeLabel->setText(tr("Dynamic Frame Rate"));
    else if (mode == QLatin1String("CFR"))
        frameRateModeLabel->setText(tr("Fixed Frame Rate"));
    else
        frameRateModeLabel->clear();
}

QString VideoInfoPage::parseJsonInfo(const QString& report)
{
    // Text that is not valid JSON, or has no "media" object, ends up as an empty object here, and
    // the empty return makes loadMediaFile try XML.
    const QJsonObject media = QJsonDocument::fromJson(report.toUtf8()).object().value(QStringLiteral("media")).toObject();
    if (media.isEmpty())
        return {};
    QStringList lines{media.value(QStringLiteral("@ref")).toString()};
    const QString generalKeys[] = {"Format", "OverallBitRate", "FileSize", "Duration"};
    for (const QJsonValue& value : media.value(QStringLiteral("track")).toArray()) {
        const QJsonObject track = value.toObject();
        const QString type = track.value(QStringLiteral("@type")).toString();
        if (type == QLatin1String("General")) {
            // The lines follow the order of generalKeys, not the order in the report.
            for (const QString& key : generalKeys) {
                if (track.contains(key))
                    readGeneral(key, track.value(key).toString(), lines, false);
            }
            // The box keeps its text when the key is absent. A Video track that comes later in the
            // report overwrites the rate set here.
            if (track.contains(QStringLiteral("FrameRate")))
                fpsCombo->setCurrentText(track.value(QStringLiteral("FrameRate")).toString());
        } else if (type == QLatin1String("Video")) {
            if (track.contains(QStringLiteral("FrameRate")))
                fpsCombo->setCurrentText(track.value(QStringLiteral("FrameRate")).toString());
            readFrameRateMode(track.value(QStringLiteral("FrameRate_Mode")).toString());
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString VideoInfoPage::parseXmlInfo(const QString& report)
{
    QDomDocument document;
    // The second argument turns on namespace processing, which fills the local names that
    // collectTracks and childText compare. Text that cannot be parsed gives an empty summary.
    if (!document.setContent(report, true))
        return {};
    QList<QDomElement> tracks;
    collectTracks(document.documentElement(), tracks);
    QStringList lines;
    const QString generalKeys[] = {"Format", "OverallBitRate", "FileSize", "Duration"};
    for (const QDomElement& track : qAsConst(tracks)) {
        const QString type = track.attribute(QStringLiteral("type"));
        if (type == QLatin1String("General")) {
            for (const QString& key : generalKeys)
                readGeneral(key, childText(track, key), lines, true);
            // Unlike in the JSON route, a missing rate is written as an empty text, for which
            // updateFrameDuration assumes 25 fps.
            fpsCombo->setCurrentText(childText(track, QStringLiteral("FrameRate")));
        } else if (type == QLatin1String("Video")) {
            fpsCombo->setCurrentText(childText(track, QStringLiteral("FrameRate")));
            readFrameRateMode(childText(track, QStringLiteral("FrameRate_Mode")));
        }
    }
    return lines.join(QLatin1Char('\n'));
}
