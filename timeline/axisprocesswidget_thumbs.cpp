// The thumbnail strip around a shot change, cached beside the video.

#include "timeline/axisprocesswidget.h"

#include "widgets/common_boxes.h"
#include "core/common_paths.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kThumbnailHeight = 300;
const char kStampFileName[] = "stamp";

// Keeps the aspect ratio at a fixed height and rounds an odd width up to even: 1920x1080 gives
// 533, then 534. The height must not be zero, which showThumbnails checks first.
QSize thumbnailSize(int videoWidth, int videoHeight)
{
    return QSize((videoWidth * kThumbnailHeight / videoHeight + 1) / 2 * 2, kThumbnailHeight);
}

// Names the video's size and modification time: a replaced video must not show old frames.
QByteArray videoStamp(const QString& videoPath)
{
    const QFileInfo info(videoPath);
    return QByteArray::number(info.size()) + ' '
           + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
}

// A stamp file that is missing or cannot be opened counts as a mismatch, which leads to a new
// extraction.
bool stampMatches(const QString& folder, const QByteArray& stamp)
{
    QFile file(QDir(folder).filePath(QLatin1String(kStampFileName)));
    return file.open(QIODevice::ReadOnly) && file.readAll() == stamp;
}

// A failure to open the file is silent; the images can still be shown, and a later call compares
// against whatever stamp is there.
void writeStamp(const QString& folder, const QByteArray& stamp)
{
    QFile file(QDir(folder).filePath(QLatin1String(kStampFileName)));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(stamp);
}

// The name extraction writes the frame under.
QString imageFile(const QString& folder, int frameNumber)
{
    return QDir(folder).filePath(QStringLiteral("%1.jpg").arg(frameNumber));
}

// Extraction keeps images it finds, so stale ones of a replaced video go first.
void removeImages(const QString& folder, const QList<FFmpegDecode::FrameRequest>& requests)
{
    for (const FFmpegDecode::FrameRequest& request : requests)
        QFile::remove(imageFile(folder, request.frameNumber));
}

// This is more than a query: a folder that does not exist is created, parents included, and the
// answer is whether that worked.
bool canCreateIn(const QString& folder)
{
    QDir dir(folder);
    const QFileInfo info(folder);
    return info.isDir() ? info.isWritable() : dir.mkpath(QStringLiteral("."));
}

} // namespace

// For film.mkv at 534x300 the folder is film-thumb/534x300 beside the video, or the same path
// under the temporary folder when the video's own folder cannot be written to. The size in the
// path keeps images of different dimensions apart.
QString AxisProcessWidget::thumbnailFolder(const QString& videoPath, const QSize& size) const
{
    const QFileInfo video(videoPath);
    const QString relative = QStringLiteral("%1-thumb/%2x%3")
                                 .arg(video.completeBaseName())
                                 .arg(size.width())
                                 .arg(size.height());
    const QString beside = QDir(video.absolutePath()).absoluteFilePath(relative);
    return canCreateIn(beside) ? beside : QDir(Common::tempPath()).absoluteFilePath(relative);
}

void AxisProcessWidget::showThumbNotice()
{
    if (m_thumbNotifyLabel->isVisible()) {
        m_thumbNotifyLabel->setText(tr("Generating Preview ..."));
        m_thumbNotifyLabel->adjustSize();
        centreThumbNotice();
    } else {
        m_thumbNotifyLabel->show();
    }
}

// Shows the strip from cached images where possible and extracts them otherwise. It returns only
// after the one second pause and runs an event loop meanwhile, so callers must expect other events
// to be handled during the call.
void AxisProcessWidget::showThumbnails(const QString& videoPath, int videoWidth, int videoHeight,
                                       const QList<FFmpegDecode::FrameRequest>& requests, int shotFrame)
{
    QListWidget* list = listWidget();
    // Must come before thumbnailSize, which divides by the height.
    if (videoWidth <= 0 || videoHeight <= 0) {
        list->clear();
        m_thumbNotifyLabel->setText(tr("The video has no picture size, so no preview can be made"));
        m_thumbNotifyLabel->adjustSize();
        m_thumbNotifyLabel->show();
        centreThumbNotice();
        return;
    }
    const QSize size = thumbnailSize(videoWidth, videoHeight);
    const QString folder = thumbnailFolder(videoPath, size);
    const QByteArray stamp = videoStamp(videoPath);
    const bool stampOk = stampMatches(folder, stamp);
    QList<QPair<QString, FFmpegDecode::FrameRequest>> thumbnails;
    // Images count as cached only if the stamp matches and each requested file exists; a single
    // missing one sends the whole request list to extraction.
    bool allCached = stampOk;
    for (const FFmpegDecode::FrameRequest& request : requests) {
        const QString file = imageFile(folder, request.frameNumber);
        allCached = allCached && QFileInfo::exists(file);
        thumbnails.append({file, request});
    }

    list->clear();
    list->setIconSize(size);
    showThumbNotice();

    if (!allCached) {
        if (!stampOk)
            removeImages(folder, requests);
        // The list built above serves the cached case; extraction gets it empty to fill with its
        // own entries.
        thumbnails.clear();
        const bool extracted = FFmpegDecode::extractFramesAt(videoPath, folder, size, requests, INT_MAX, thumbnails);
        if (!extracted) {
            Common::informationBox(tr("generate thumb image fail"), tr("OK"), this);
            return;
        }
        // Reached only after a successful extraction, as the failure branch returns first.
        writeStamp(folder, stamp);
    }

    QPointer<AxisProcessWidget> guard(this);
    QEventLoop pause;
    QTimer::singleShot(1000, &pause, [this, &pause] {
        m_thumbNotifyLabel->hide();
        pause.quit();
    });
    pause.exec();
    // Events handled during the pause may have deleted this widget; the guard is then null, and
    // filling the list would use a dead object.
    if (!guard)
        return;
    fillThumbnails(thumbnails, size, shotFrame);
}

// Appends to the list without clearing it, so the caller must have emptied it.
void AxisProcessWidget::fillThumbnails(const QList<QPair<QString, FFmpegDecode::FrameRequest>>& thumbnails,
                                       const QSize& size, int shotFrame)
{
    QListWidget* list = listWidget();
    for (const auto& thumbnail : thumbnails) {
        const int frame = thumbnail.second.frameNumber;
        // The red marker goes in just before the shot's frame, as a bar 3 pixels wide and as high
        // as the strip. If the shot frame is not among the thumbnails, no bar appears.
        if (frame == shotFrame) {
            auto* marker = new QListWidgetItem(QStringLiteral(" "), list);
            marker->setBackground(QColor(QStringLiteral("#ff0000")));
            marker->setSizeHint(QSize(3, size.height()));
        }
        // The picture is stretched to the exact size, ignoring the ratio, because the even width
        // can differ slightly from the true one. An image that fails to load gives an empty icon,
        // but its item keeps its full place in the strip.
        const QPixmap picture =
            QPixmap(thumbnail.first).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        auto* item = new QListWidgetItem(QIcon(picture), QString(), list);
        item->setToolTip(QStringLiteral("#frame %1").arg(frame));
        item->setSizeHint(size);
    }
    list->updateGeometry();
}
