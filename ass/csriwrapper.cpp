/*
 * Opens ASS text as a CSRI instance and draws it over a background image or a checkerboard.
 * Synchronous callers set the content and then render, measure glyphs or swap events, all under
 * m_lock. Queued requests go through m_queue, under a lock of its own, to run(), which makes the
 * same calls on the wrapper's thread and emits each picture. No method holds both locks, so adding
 * a request does not wait for a render in progress.
 */
#include "ass/csriwrapper.h"

#include "ass/csriloader.h"
#include "ass/csrirenderers.h"

#include <QDebug>

#include <QVector>

#include <cstring>

namespace {

// 32 x 32 squares of grey 128 and 192, 128 at the top left; the fourth byte is 255. Two rows
// make the whole board.
void fillCheckerboard(QImage& image)
{
    // The image must have four bytes per pixel, as rows are copied whole. At y 0, x 40 lies in
    // square 1 and is light (192); at y 40 the second row applies and the same x is dark (128).
    const int width = image.width();
    QVector<QRgb> rows[2] = {QVector<QRgb>(width), QVector<QRgb>(width)};
    for (int x = 0; x < width; ++x) {
        const bool light = (x / 32) % 2 == 1;
        rows[0][x] = light ? qRgb(192, 192, 192) : qRgb(128, 128, 128);
        rows[1][x] = light ? qRgb(128, 128, 128) : qRgb(192, 192, 192);
    }
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), rows[(y / 32) % 2].constData(), size_t(width) * 4);
}

void copyBackground(QImage& image, const QImage& background)
{
    // Scaling to exactly the image's size, whatever the proportions, is what lets the rows be
    // copied one to one below.
    QImage scaled = background.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.depth() != 32)
        scaled = scaled.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), scaled.constScanLine(y), size_t(image.width()) * 4);
}

} // namespace

// Any mode but 0 is stored as 1, so the later lookup in liveRenderer asks for the same renderer.
CsriWrapper::CsriWrapper(int renderMode)
    : m_renderMode(renderMode == 0 ? 0 : 1)
{
    qRegisterMetaType<CsriWrapper::RenderMode>("CsriWrapper::RenderMode");
    m_renderer = CsriRenderers::renderer(m_renderMode);
}

CsriWrapper::~CsriWrapper()
{
    // run() has no event loop for quit() to end; it is wait() that holds the destructor until the
    // queue is drained, so the thread cannot touch members that are gone.
    if (isRunning()) {
        quit();
        wait();
    }
    QMutexLocker lock(&m_lock);
    closeInstance();
}

// After a release of the renderer list the old handle is dead; the registry loads again.
csri_rend* CsriWrapper::liveRenderer()
{
    if (!CsriLoader::isListed(m_renderer))
        m_renderer = CsriRenderers::renderer(m_renderMode);
    return m_renderer;
}

// Call with m_lock held, since liveRenderer may replace m_renderer. Null when there is no renderer
// or it lacks the extension.
zorvue_csri_glyph_ext* CsriWrapper::glyphExtension()
{
    return static_cast<zorvue_csri_glyph_ext*>(csri_query_ext(liveRenderer(), ZORVUE_CSRI_GLYPH_EXT));
}

void CsriWrapper::closeInstance()
{
    if (m_instance)
        csri_close(m_instance);
    m_instance = nullptr;
}

bool CsriWrapper::setContent(const QString& assText)
{
    if (assText.isEmpty())
        return false;
    // The three bytes are the UTF-8 byte order mark, which tells the renderer the encoding of the
    // text.
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + assText.toUtf8();
    QMutexLocker lock(&m_lock);
    // Storage size and glyph report were set on the instance closed here, so callers must set them
    // again after each new content. The frame size is kept in the wrapper and survives.
    closeInstance();
    csri_openflag threadRenderer = {ZORVUE_CSRI_THREAD_RENDERER, {}, nullptr};
    m_instance = csri_open_mem(liveRenderer(), bytes.constData(), size_t(bytes.size()),
                               m_threadRenderer ? &threadRenderer : nullptr);
    if (!m_instance) {
        qDebug() << "csri_open_mem error:";
        return false;
    }
    return true;
}

void CsriWrapper::setThreadRenderer(bool own)
{
    QMutexLocker lock(&m_lock);
    m_threadRenderer = own;
}

void CsriWrapper::setSize(int width, int height)
{
    QMutexLocker lock(&m_lock);
    m_width = width;
    m_height = height;
}

void CsriWrapper::setStorageSize(int width, int height)
{
    QMutexLocker lock(&m_lock);
    if (m_instance)
        csri_storage_size(m_instance, unsigned(width), unsigned(height));
}

QImage CsriWrapper::render(double seconds, const QImage& background)
{
    QMutexLocker lock(&m_lock);
    QImage image;
    if (m_width > 0 && m_height > 0)
        image = QImage(m_width, m_height, QImage::Format_RGB32);
    // Covers a size that is not positive as well as a picture that could not be allocated.
    if (image.isNull()) {
        m_image = QImage();
        return m_image;
    }
    if (background.isNull())
        fillCheckerboard(image);
    else
        copyBackground(image, background);
    if (m_instance) {
        // On a little-endian machine a Format_RGB32 pixel lies in memory as blue, green, red and a
        // fourth byte, which is this CSRI format, so the renderer can draw straight into the
        // image.
        const csri_fmt format = {CSRI_F_BGR_, uint32_t(m_width), uint32_t(m_height)};
        csri_request_fmt(m_instance, &format);
        csri_frame frame {};
        frame.pixfmt = CSRI_F_BGR_;
        frame.planes[0] = image.bits();
        frame.strides[0] = image.bytesPerLine();
        csri_render(m_instance, &frame, seconds);
        // Drawing may change the fourth byte; over the checkerboard it is set back to 255.
        if (background.isNull()) {
            for (int y = 0; y < m_height; ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < m_width; ++x)
                    row[x] |= 0xFF000000u;
            }
        }
    }
    m_image = image;
    return m_image;
}

bool CsriWrapper::hasInstance() const
{
    QMutexLocker lock(&m_lock);
    return m_instance != nullptr;
}

// The callback runs inside render() and reportGlyphs() while m_lock is held. The mutex is not
// recursive, so a callback that calls a locking method of this wrapper would deadlock.
bool CsriWrapper::setGlyphReport(zorvue_csri_glyph_func* callback, void* user)
{
    QMutexLocker lock(&m_lock);
    if (!m_instance)
        return false;
    auto* report = glyphExtension();
    if (!report || !report->set_glyph_callback)
        return false;
    report->set_glyph_callback(m_instance, callback, user);
    return true;
}

bool CsriWrapper::reportGlyphs(double seconds)
{
    QMutexLocker lock(&m_lock);
    if (!m_instance || m_width <= 0 || m_height <= 0)
        return false;
    auto* report = glyphExtension();
    if (!report || !report->report_glyphs)
        return false;
    // The layout depends on the frame size, so the size is requested before the report just as
    // before a render.
    const csri_fmt format = {CSRI_F_BGR_, uint32_t(m_width), uint32_t(m_height)};
    if (csri_request_fmt(m_instance, &format) != 0)
        return false;
    report->report_glyphs(m_instance, seconds);
    return true;
}

bool CsriWrapper::replaceEvents(const QString& eventLines)
{
    const QByteArray bytes = eventLines.toUtf8();
    QMutexLocker lock(&m_lock);
    if (!m_instance)
        return false;
    auto* report = glyphExtension();
    if (!report || !report->replace_events)
        return false;
    return report->replace_events(m_instance, bytes.constData(), size_t(bytes.size()));
}

void CsriWrapper::requestRender(double seconds, const QString& content, bool reload)
{
    bool startThread = false;
    {
        QMutexLocker lock(&m_queueLock);
        m_lastSeconds = seconds;
        m_lastReload = reload;
        if (!content.isEmpty())
            m_lastContent = content;
        m_queue.append({m_lastSeconds, m_lastContent, m_lastReload});
        // Only the request that finds no consumer starts the thread; later ones are picked up by
        // the run in progress.
        startThread = !m_consuming;
        m_consuming = true;
    }
    // A run that found the queue empty may not have returned yet.
    if (startThread) {
        // QThread ignores start() while the thread is running; without this wait the request could
        // stay queued with m_consuming set and no run to take it.
        wait();
        start(QThread::InheritPriority);
    }
}

// A request made before any content has nothing to render: it is dropped, so it cannot hold
// up the requests behind it.
bool CsriWrapper::takeRequest(RenderRequest& request)
{
    QMutexLocker lock(&m_queueLock);
    while (!m_queue.isEmpty() && m_queue.first().content.isEmpty())
        m_queue.removeFirst();
    // The flag is cleared under the same lock as the queue check. A request is thus either seen
    // here or finds the flag false and starts a new run.
    if (m_queue.isEmpty()) {
        m_consuming = false;
        return false;
    }
    request = m_queue.takeFirst();
    // Uses the newest text instead of the one queued, so a backlog does not reopen outdated
    // scripts; time and reload flag stay the request's own.
    request.content = m_lastContent;
    return true;
}

void CsriWrapper::run()
{
    RenderRequest request;
    while (takeRequest(request)) {
        // Changed text without reload leaves the open script in place. If opening fails, the
        // render below still emits the bare checkerboard.
        if (!hasInstance() || request.reload)
            setContent(request.content);
        emit renderedImage(render(request.seconds, QImage()));
    }
}
