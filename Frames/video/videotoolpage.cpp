/*
 * Fills a three-column grid with tool tiles and opens the window behind a tile when it is clicked.
 * The constructor sizes the window cache, fillItems turns a static table into items, and
 * buildTiles turns those items into widgets, so the three have to run in that order. A click calls
 * the item's closure, which goes through toolWindow to buildToolWindow on first use and to the
 * cached pointer after that. One tile has no window and instead asks the owner, by signals, to
 * switch tab and load a page. The tool windows are created without a parent, so the page deletes
 * them itself.
 */
#include "Frames/video/videotoolpage.h"

#include "Frames/filetools/mergesubtitledialog.h"
#include "Frames/filetools/mixsubtitledialog.h"
#include "Frames/filetools/subtitleconvertbatchdialog.h"
#include "Frames/linedialogs/listenrecorddialog.h"
#include "Frames/termbase/termscheckpage.h"
#include "Frames/video/audiocompressdialog.h"
#include "Frames/video/compressionqueuedialog.h"
#include "Frames/video/mkvtomp4dialog.h"
#include "Frames/video/replaceaudiodialog.h"
#include "Frames/video/statisticsdialog.h"
#include "Frames/video/subtitletrackingdialog.h"
#include "Frames/video/videoconcatdialog.h"
#include "Frames/video/videoconvertpage.h"
#include "Frames/video/videocutpage.h"
#include "Frames/video/videoextractpage.h"
#include "Frames/video/videofaststartdialog.h"
#include "Frames/video/videoinfopage.h"
#include "Frames/video/videomuxdialog.h"
#include "Frames/video/videotoolitemwidget.h"
#include "Frames/video/videowatermarkremovepage.h"
#include "core/common_files.h"
#include "core/globalsettings.h"

#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each value before WindowCount is both the index of a window in the cache and a choice in
// buildToolWindow. WindowCount has to stay last: with Convert at 0 and Terms at 18 it is 19, the
// size of the cache. The order of the tiles comes from the table in fillItems, not from here.
enum Window {
    Convert, Concat, Extract, Cut, Mux, Info, ListenRecord, MergeSubtitles, ReplaceAudio,
    AudioCompress, MixSubtitles, CompressionQueue, ConvertBatch, FastStart, MkvToMp4, Statistics,
    WatermarkRemove, Tracking, Terms, WindowCount
};

// The grid reads as one when every tile takes the size of the one that needs the most room.
void giveOneSize(const QList<VideoToolItemWidget*>& tiles)
{
    // The width is settled before the height because a description wraps: a tile widened to the
    // common width may need fewer lines than at its own, so heights measured earlier could be too
    // large.
    int width = 0;
    for (VideoToolItemWidget* tile : tiles) {
        // Polishing applies the style sheet's font now; the tiles are not shown yet, and the hint
        // could otherwise be measured with another font.
        tile->ensurePolished();
        width = std::max(width, tile->sizeHint().width());
    }
    int height = 0;
    for (VideoToolItemWidget* tile : tiles) {
        tile->setMinimumWidth(width);
        height = std::max(height, tile->sizeHint().height());
    }
    // A minimum is enough to fix the size, since the tiles have a Fixed size policy and their
    // sizeHint never goes below their minimum.
    for (VideoToolItemWidget* tile : tiles)
        tile->setMinimumHeight(height);
}

} // namespace

VideoToolPage::VideoToolPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoToolPage"));
    resize(1155, 863);
    setWindowTitle(tr("VideoToolPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("videoToolFrame"));
    frame->setMinimumHeight(400);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    videoToolFrame = frame;
    layout->addWidget(frame);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_tool.qss")));

    // The entries start as null, which toolWindow reads as not built yet.
    windows = QVector<QWidget*>(WindowCount);
    fillItems();
    buildTiles();
}

VideoToolPage::~VideoToolPage()
{
    // Tools that were never opened are still null here, and deleting null does nothing. A tool
    // window must not delete itself when closed, or this would delete it a second time.
    qDeleteAll(windows);
}

// One name for one tool: the window a tile opens is called what the tile says.
QWidget* VideoToolPage::toolWindow(int window, const QString& title)
{
    if (!windows.at(window)) {
        windows[window] = buildToolWindow(window);
        windows[window]->setWindowTitle(title);
    }
    return windows.at(window);
}

QWidget* VideoToolPage::buildToolWindow(int window)
{
    switch (window) {
    case Convert: return new VideoConvertPage;
    case Concat: return new VideoConcatDialog;
    case Extract: return new VideoExtractPage;
    case Cut: {
        auto* cutPage = new VideoCutPage;
        // The cut page gets the notice only once it exists; a shortcutsApply sent before it is
        // built does not reach it.
        connect(this, &VideoToolPage::shortcutsApply, cutPage, &VideoCutPage::updateShortcuts);
        return cutPage;
    }
    case Mux: return new VideoMuxDialog;
    case Info: return new VideoInfoPage;
    case ListenRecord: {
        auto* listenRecord = new ListenRecordDialog;
        // Signal joined to signal: the owner can connect to this page at once, before the dialog
        // is built.
        connect(listenRecord, &ListenRecordDialog::textLoadRequested, this,
                &VideoToolPage::listenRecordLoadRequested);
        connect(listenRecord, &ListenRecordDialog::moreShortcutKeySetting, this,
                &VideoToolPage::setShortcutsRequested);
        return listenRecord;
    }
    case MergeSubtitles: return new MergeSubtitleDialog;
    case ReplaceAudio: return new ReplaceAudioDialog;
    case AudioCompress: return new AudioCompressDialog;
    case MixSubtitles: return new MixSubtitleDialog;
    case CompressionQueue: return new CompressionQueueDialog(nullptr);
    case ConvertBatch: return new SubtitleConvertBatchDialog;
    case FastStart: return new VideoFastStartDialog;
    case MkvToMp4: return new MkvToMp4Dialog;
    case Statistics: return new StatisticsDialog;
    case WatermarkRemove: return new VideoWatermarkRemovePage;
    case Tracking: return new SubtitleTrackingDialog;
    // Terms lands here, and so would a value added to the enum without a case of its own.
    default: return new TermsCheckPage;
    }
}

void VideoToolPage::fillItems()
{
    struct Tile {
        const char* image;
        const char* name;
        const char* info;
        int window; // -1: the tile runs an action instead
    };
    // QT_TR_NOOP only marks the texts for translation; the table keeps the source strings and tr()
    // looks them up when the items are made.
    static const Tile tiles[] = {
        {"video_convert", QT_TR_NOOP("Video Convert"), QT_TR_NOOP("Video Convert Description"), Convert},
        {"video_batch", QT_TR_NOOP("Video concat"), QT_TR_NOOP("Video concat Description"), Concat},
        {"compression_queue", QT_TR_NOOP("Compression queue"), QT_TR_NOOP("Compression queue description"), CompressionQueue},
        {"video_cut", QT_TR_NOOP("Video Cut"), QT_TR_NOOP("Video Cut Description"), Cut},
        {"video_extract", QT_TR_NOOP("Video Extract"), QT_TR_NOOP("Video Extract Description"), Extract},
        {"video_merge", QT_TR_NOOP("Video Merge"), QT_TR_NOOP("Video Merge Description"), Mux},
        {"video_info", QT_TR_NOOP("Video Info"), QT_TR_NOOP("Video Info Description"), Info},
        {"listen_record", QT_TR_NOOP("Listen record"), QT_TR_NOOP("Listen record Description"), ListenRecord},
        {"merge_subtitles", QT_TR_NOOP("Merge subtitles"), QT_TR_NOOP("Merge subtitles description"), MergeSubtitles},
        {"replace_audio", QT_TR_NOOP("Replace audio"), QT_TR_NOOP("Replace audio description"), ReplaceAudio},
        {"audio_compress", QT_TR_NOOP("Audio compress"), QT_TR_NOOP("Audio compress description"), AudioCompress},
        {"mix_subtitle", QT_TR_NOOP("Mix subtitles"), QT_TR_NOOP("Mix subtitles description"), MixSubtitles},
        {"subtitle_convert_batch", QT_TR_NOOP("Subtitle convert batch"),
         QT_TR_NOOP("Subtitle convert batch description"), ConvertBatch},
        {"video_fast_start", QT_TR_NOOP("Video fast start"), QT_TR_NOOP("Video fast start description"), FastStart},
        {"mkv_to_mp4", QT_TR_NOOP("Mkv to mp4 tool"), QT_TR_NOOP("Mkv to mp4 tool description"), MkvToMp4},
        {"statistics", QT_TR_NOOP("Statistics tool"), QT_TR_NOOP("Statistics tool description"), Statistics},
        {"removewatermark", QT_TR_NOOP("Remove watermark tool"), QT_TR_NOOP("Remove watermark tool description"),
         WatermarkRemove},
        {"find_edit_points", QT_TR_NOOP("Find edit points"),
         QT_TR_NOOP("Find and mark the subtitles that need to be rotated again according to the video before "
                    "and after editing and the subtitle project file before editing"),
         Tracking},
        {"imt_to_zvuml", QT_TR_NOOP("Iyuno imt file to zvuml project file"),
         QT_TR_NOOP("Iyuno imt file to zvuml project file description"), -1},
        {"replace_terms", QT_TR_NOOP("Batch term correction"),
         QT_TR_NOOP("Batch replace text with inconsistent terminology in multiple engineering files"), Terms}};
    for (const Tile& tile : tiles) {
        VideoToolItem item;
        item.image = QStringLiteral(":/icons/%1.png").arg(QLatin1String(tile.image));
        item.name = tr(tile.name);
        item.info = tr(tile.info);
        // Either window or action is set, never both; buildTiles tests window to decide what a
        // click does.
        if (tile.window >= 0) {
            item.window = [this, window = tile.window, title = item.name] {
                return toolWindow(window, title);
            };
        } else {
            item.action = [this] { openImtConversionPage(); };
        }
        items << item;
    }
}

void VideoToolPage::buildTiles()
{
    auto* grid = new QGridLayout(videoToolFrame);
    grid->setVerticalSpacing(25);
    QList<VideoToolItemWidget*> tiles;
    for (int i = 0; i < items.size(); ++i) {
        const VideoToolItem& item = items.at(i);
        // The grid moves the tile from the page to videoToolFrame when it is added, since the
        // layout belongs to that frame.
        auto* tile = new VideoToolItemWidget(this);
        tiles << tile;
        tile->setToolImage(item.image);
        tile->setToolName(item.name);
        tile->setToolInfo(item.info);
        // The closure is copied into the connection, and calling it is what builds the tool if it
        // does not exist yet.
        if (item.window) {
            connect(tile, &QPushButton::clicked, this,
                    [window = item.window] { showToolWindow(window()); });
        } else {
            connect(tile, &QPushButton::clicked, this, item.action);
        }
        // Three to a row, filled from the left: the tile with index 7 goes to row 2, column 1.
        grid->addWidget(tile, i / 3, i % 3);
    }
    giveOneSize(tiles);
}

void VideoToolPage::showToolWindow(QWidget* window)
{
    // show() alone leaves a minimized window minimized. Clearing just that flag keeps the others,
    // so a maximized window comes back maximized.
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    else
        window->show();
    window->raise();
}

void VideoToolPage::openImtConversionPage()
{
    emit switchTab(ZORVU::OnlineProcessTab);
    emit navigate(GlobalSettings::instance()->value(GlobalSettings::MainHost)
                  + QStringLiteral("/imediatrans/index.html"));
}

void VideoToolPage::paintEvent(QPaintEvent* event)
{
    // A plain QWidget subclass does not paint its style-sheet background by itself, so it is drawn
    // here as PE_Widget.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
