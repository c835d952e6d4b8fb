#pragma once
// Renders ASS script text into pictures through one CSRI instance. Callers drive it
// synchronously from their own thread; the queued path renders on the wrapper's own thread.

#include "ass/csri.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

class CsriWrapper : public QThread
{
    Q_OBJECT

public:
    enum RenderMode { Libass = 0, VsFilterMod = 1 };
    Q_ENUM(RenderMode)

    // 0 the libass renderer, anything else the VSFilterMod one (libass here).
    explicit CsriWrapper(int renderMode);
    ~CsriWrapper() override;

    // False for an empty text (the earlier script stays) and when the renderer refuses it (no
    // script is open then).
    bool setContent(const QString& assText);
    // Later contents open on a renderer of the opening thread's own, so that wrappers used on
    // different threads render at the same time (our libass plug-in; others ignore it).
    void setThreadRenderer(bool own);
    void setSize(int width, int height);
    // Applies to the script open now; call it after setContent.
    void setStorageSize(int width, int height);
    // The subtitles due at that time over the background stretched to the frame size, or over
    // a grey checkerboard when the background is null.
    QImage render(double seconds, const QImage& background);
    bool hasInstance() const;

    // Installs our plug-in's glyph report on the open script; false when there is none or the
    // renderer lacks the report.
    bool setGlyphReport(zorvue_csri_glyph_func* callback, void* user);
    // Calls the installed glyph report for the subtitles due at that time at the frame size,
    // drawing no picture; false when there is no script, frame or report.
    bool reportGlyphs(double seconds);
    // Swaps the open script's events for `eventLines`, keeping its header and styles as read;
    // false when there is no script, the renderer cannot, or no event was read.
    bool replaceEvents(const QString& eventLines);

    // An empty content renders the last one given again.
    void requestRender(double seconds, const QString& content, bool reload);

signals:
    void renderedImage(const QImage& image);

protected:
    void run() override;

private:
    struct RenderRequest {
        double seconds = 0.0;
        QString content;
        bool reload = false;
    };

    csri_rend* liveRenderer();
    zorvue_csri_glyph_ext* glyphExtension();
    void closeInstance();
    bool takeRequest(RenderRequest& request);

    mutable QMutex m_lock; // the instance, the renderer, the frame size and the kept image
    csri_inst* m_instance = nullptr;
    csri_rend* m_renderer = nullptr;
    const int m_renderMode;
    bool m_threadRenderer = false;
    int m_width = 1280;
    int m_height = 720;
    QImage m_image;

    QMutex m_queueLock;
    double m_lastSeconds = 0.0;
    QString m_lastContent;
    bool m_lastReload = false;
    QList<RenderRequest> m_queue;
    bool m_consuming = false; // the wrapper's thread is taking requests
};

Q_DECLARE_METATYPE(CsriWrapper::RenderMode)
