/*
 * Drives a libmpv core from a Qt OpenGL widget. Requests go out as asynchronous calls through
 * `api`; libmpv's wakeup brings `on_mpv_events` to the GUI thread, which drains the events into
 * `handleEvent`. From there property changes go to the handlers of one table, replies to the
 * handler stored under their number, and file events move the play state. Until the library is
 * loaded `api` is a queue, which `startCore` swaps for the real client and replays. Reopening,
 * seeking and frame stepping keep their progress in shared members that the same events reset.
 */
#include "player/mpvwidget.h"

#include "player/mpvapi.h"
#include "player/mpvcallqueue.h"
#include "player/mpvlibrary.h"
#include "player/playerutil.h"

#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHash>
#include <QOpenGLContext>
#include <QTimer>
#include <QDebug>

#include <mpv/render_gl.h>

#include <algorithm>
#include <clocale>
#include <utility>
#include <vector>

namespace {

const QString kRenderContextOption = QStringLiteral("opengl-cb");
constexpr int kIdleEvent = 11;
constexpr int kFrameStepTimeoutMs = 1000;
constexpr int kSubtitleReloadDelayMs = 500;
// Numbers handed out by `expectReply` start here, which leaves the lower ones to requests without
// a handler of their own. With `repliesExpected` at 3 the next number is 19.
constexpr uint64_t kFirstTrackedReply = 16;

// The words stay alive as long as this object; `args` is the null-terminated array libmpv takes.
struct CommandWords {
    explicit CommandWords(const QStringList& words)
    {
        bytes.reserve(words.size());
        for (const QString& word : words)
            bytes.push_back(word.toUtf8());
        // The pointers are taken in a second pass, once `bytes` has its final size and its
        // elements no longer move. The words "seek" and "5" give three entries: both words and the
        // closing null.
        for (const QByteArray& word : bytes)
            args.push_back(word.constData());
        args.push_back(nullptr);
    }
    std::vector<QByteArray> bytes;
    std::vector<const char*> args;
};

// libmpv sets an option of the running core through its property of this name.
QByteArray optionProperty(const QString& key)
{
    // The key "vo" becomes "options/vo".
    return QByteArrayLiteral("options/") + key.toUtf8();
}

// libmpv calls this from threads of its own and forbids calling its API from inside the callback,
// so the work is queued to the widget's thread. The slot is looked up by its name at run time:
// renaming it breaks this without a compile error.
void wakeup(void* widget)
{
    QMetaObject::invokeMethod(static_cast<MpvWidget*>(widget), "on_mpv_events",
                              Qt::QueuedConnection);
}

// May arrive on any thread. Off the widget's thread the call is queued, on it `maybeUpdate` runs
// at once, which is fine because that schedules a repaint and does not render inside the callback.
void renderUpdate(void* widget)
{
    QMetaObject::invokeMethod(static_cast<MpvWidget*>(widget), "maybeUpdate", Qt::AutoConnection);
}

// Looks the function up in whatever GL context is current, so libmpv has to be asked to set up its
// renderer while the widget's context is current. Without one the answer is null.
void* glProcAddress(void*, const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

bool madeCore(const MpvApi& core)
{
    if (!core.hasHandle())
        qDebug() << "could not create mpv context";
    return core.hasHandle();
}

// Copies a node tree into Qt values, calling itself for lists and maps, so the result outlives
// libmpv's event. A map with id 1 and lang "en" becomes a QVariantMap holding a qlonglong and a
// QString. A format not listed gives an invalid value.
QVariant nodeValue(const mpv_node& node)
{
    switch (node.format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG:
        return node.u.flag != 0;
    case MPV_FORMAT_INT64:
        return qlonglong(node.u.int64);
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList list;
        for (int i = 0; i < node.u.list->num; ++i)
            list << nodeValue(node.u.list->values[i]);
        return list;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap map;
        for (int i = 0; i < node.u.list->num; ++i)
            map.insert(QString::fromUtf8(node.u.list->keys[i]), nodeValue(node.u.list->values[i]));
        return map;
    }
    default:
        return {};
    }
}

// The value of a property change or of a property read; invalid when libmpv has none.
QVariant propertyValue(const mpv_event_property& property)
{
    if (!property.data)
        return {};
    switch (property.format) {
    case MPV_FORMAT_NODE:
        return nodeValue(*static_cast<const mpv_node*>(property.data));
    case MPV_FORMAT_STRING:
        // For text, `data` points at a char pointer and not at the characters, hence the extra
        // step.
        return QString::fromUtf8(*static_cast<char* const*>(property.data));
    case MPV_FORMAT_FLAG:
        return *static_cast<const int*>(property.data) != 0;
    case MPV_FORMAT_INT64:
        return qlonglong(*static_cast<const int64_t*>(property.data));
    case MPV_FORMAT_DOUBLE:
        return *static_cast<const double*>(property.data);
    default:
        return {};
    }
}

// Compares the stored type and does not ask whether the value converts. An invalid variant
// converts to 0 or false, so without this test a property that has no value would be taken for a
// real zero.
bool holds(const QVariant& value, QMetaType::Type type)
{
    return value.userType() == type;
}

// A number libmpv reports as an integer or, in a map, as a double.
int wholeNumber(const QVariant& value)
{
    // Fractions are cut off: 1920 and 1920.0 both give 1920, and 12.9 gives 12. Text, a flag or a
    // missing entry gives 0.
    return holds(value, QMetaType::LongLong) || holds(value, QMetaType::Double)
               ? static_cast<int>(value.toDouble())
               : 0;
}

// The id of the last external subtitle track of a track list, or -1.
int lastExternalSubtitleId(const QVariant& tracks)
{
    // Later matches overwrite earlier ones, so external subtitle ids 2 and 4 give 4. An invalid
    // value turns into an empty list and leaves -1.
    int id = -1;
    for (const QVariant& entry : tracks.toList()) {
        const QVariantMap track = entry.toMap();
        if (track.value(QStringLiteral("type")).toString() == QLatin1String("sub")
            && track.value(QStringLiteral("external")).toBool())
            id = wholeNumber(track.value(QStringLiteral("id")));
    }
    return id;
}

} // namespace

// One row of the observation table. `format` is the type libmpv converts a change to, yet a
// handler still has to check what it gets, since a property without a value arrives as an invalid
// variant.
struct MpvWidget::ObservedProperty {
    const char* name;
    mpv_format format;
    // Null for a property libmpv is asked to report that the widget does not act on.
    void (*take)(MpvWidget& widget, const QVariant& value);
};

// One table serves three users: `observe` asks libmpv for each row, `handlePropertyChange` finds
// the handler by name, and `changeProperty` feeds a value read back through the same handler. The
// handlers capture nothing, so they fit a plain function pointer and get the widget as an
// argument. A name belongs here once, because the lookup keeps one handler per name.
const std::vector<MpvWidget::ObservedProperty>& MpvWidget::observedProperties()
{
    using W = MpvWidget;
    static const std::vector<ObservedProperty> properties{
        {"duration", MPV_FORMAT_DOUBLE, [](W& w, const QVariant& v) { w.takeDuration(v); }},
        {"time-pos", MPV_FORMAT_DOUBLE, nullptr},
        {"audio-pts", MPV_FORMAT_DOUBLE,
         [](W& w, const QVariant& v) {
             // Two clocks can drive the position, this one and `playback-time`. `useAudioPts` lets
             // one of them through, so `updatePosition` is not fed from both.
             if (w.useAudioPts && holds(v, QMetaType::Double))
                 w.updatePosition(v.toDouble());
         }},
        {"stream-pos", MPV_FORMAT_DOUBLE, nullptr},
        {"playback-time", MPV_FORMAT_DOUBLE,
         [](W& w, const QVariant& v) {
             if (!w.useAudioPts && holds(v, QMetaType::Double))
                 w.updatePosition(v.toDouble());
         }},
        {"volume", MPV_FORMAT_DOUBLE,
         [](W& w, const QVariant& v) {
             // The setter records and announces the value and sends nothing to libmpv itself, so a
             // report is not turned into a new request. A volume of 72.6 is kept as 72.
             if (holds(v, QMetaType::Double))
                 w.setVolume(static_cast<int>(v.toDouble()));
         }},
        {"sid", MPV_FORMAT_INT64, [](W& w, const QVariant& v) { w.takeSid(v); }},
        {"aid", MPV_FORMAT_INT64,
         [](W& w, const QVariant& v) {
             if (holds(v, QMetaType::LongLong))
                 w.setAid(static_cast<int>(v.toLongLong()));
         }},
        {"sub-visibility", MPV_FORMAT_FLAG,
         [](W& w, const QVariant& v) {
             if (holds(v, QMetaType::Bool))
                 w.setSubtitleVisibility(v.toBool());
         }},
        {"ao-mute", MPV_FORMAT_FLAG,
         [](W& w, const QVariant& v) {
             if (holds(v, QMetaType::Bool))
                 w.setMute(v.toBool());
         }},
        {"pause", MPV_FORMAT_FLAG,
         [](W& w, const QVariant& v) {
             if (holds(v, QMetaType::Bool))
                 w.notePauseReported(v.toBool());
         }},
        {"core-idle", MPV_FORMAT_FLAG, nullptr},
        {"paused-for-cache", MPV_FORMAT_FLAG, nullptr},
        {"ab-loop-a", MPV_FORMAT_DOUBLE, nullptr},
        {"ab-loop-b", MPV_FORMAT_DOUBLE, nullptr},
        {"media-title", MPV_FORMAT_NODE,
         [](W& w, const QVariant& v) { w.fileInfo.mediaTitle = v.toString(); }},
        {"metadata", MPV_FORMAT_NODE, [](W& w, const QVariant& v) { w.takeMetadata(v); }},
        {"video-codec", MPV_FORMAT_NODE,
         [](W& w, const QVariant& v) { w.fileInfo.videoParams.codec = v.toString(); }},
        {"video-params", MPV_FORMAT_NODE, [](W& w, const QVariant& v) { w.takeVideoParams(v); }},
        {"audio-codec", MPV_FORMAT_NODE,
         [](W& w, const QVariant& v) { w.fileInfo.audioParams.codec = v.toString(); }},
        {"audio-params", MPV_FORMAT_NODE, [](W& w, const QVariant& v) { w.takeAudioParams(v); }},
        {"track-list", MPV_FORMAT_NODE, [](W& w, const QVariant& v) { w.takeTracks(v); }},
        {"chapter-list", MPV_FORMAT_NODE, [](W& w, const QVariant& v) { w.takeChapters(v); }},
        {"file-format", MPV_FORMAT_NODE, [](W& w, const QVariant& v) { w.takeFileFormat(v); }},
        {"current-vo", MPV_FORMAT_NODE, [](W& w, const QVariant& v) { w.currentVo = v.toString(); }},
        {"estimated-vf-fps", MPV_FORMAT_DOUBLE,
         [](W& w, const QVariant& v) { w.vfFps = holds(v, QMetaType::Double) ? v.toDouble() : 0; }},
        {"osd-width", MPV_FORMAT_INT64, [](W& w, const QVariant& v) { w.osdWidth = wholeNumber(v); }},
        {"osd-height", MPV_FORMAT_INT64, [](W& w, const QVariant& v) { w.osdHeight = wholeNumber(v); }},
    };
    return properties;
}

// The set-up has a fixed order: options while the core does not run yet, then `initialize`, then
// the observers. It is the same for both kinds of `api`; with the queue the steps are kept and
// replayed in `startCore`.
MpvWidget::MpvWidget(QWidget* parent) : QOpenGLWidget(parent)
{
    Mpv::registerMetaTypes();
    // libmpv reads and writes numbers with the C library; Qt set the locale from the environment.
    std::setlocale(LC_NUMERIC, "C");
    // Made before libmpv is loaded, the player talks to a queue until the first request that
    // needs the core; the library is loaded off the GUI thread then (see startCore).
    coreAwaited = !MpvApi::readyToMake();
    // The queue is given the way to start the load, so this class does not have to watch for the
    // first request that needs the core.
    if (coreAwaited)
        api = std::make_unique<MpvCallQueue>([this] { loadCore(); });
    else
        api = MpvApi::make();
    // A step that libmpv never finishes (no frame to show) must not hold commands back for good.
    frameStepTimer = new QTimer(this);
    frameStepTimer->setSingleShot(true);
    frameStepTimer->setInterval(kFrameStepTimeoutMs);
    connect(frameStepTimer, &QTimer::timeout, this, [this] {
        endFrameStep(true);
        // A seek sent while libmpv still steps would cancel the pause that ends the step.
        if (playState == Mpv::Paused)
            asyncFlag("pause", true);
    });
    // Errors reach the daily log; option values never do, so no secret is written there.
    connect(this, &MpvWidget::messageSignal, this,
            [](const QString& m) { qWarning().noquote() << "mpv:" << m.trimmed(); });
    // The widget exists without a core as well. Functions such as `request` and `readProperty`
    // test `hasHandle` and then do nothing, so their callbacks are not called either.
    if (!madeCore(*api))
        return;
    setInitialOptions();
    if (api->initialize() < 0) {
        qDebug() << "could not initialize mpv context";
        return;
    }
    connect(this, SIGNAL(frameSwapped()), this, SLOT(swapped()));
    observe();
}

// The watcher is a child of the widget. If the widget goes before the load ends, the watcher goes
// with it and `startCore` is not called on a dead object, while the load itself runs on.
void MpvWidget::loadCore()
{
    auto* loading = new QFutureWatcher<void>(this);
    // Connected before `setFuture`, so the end of a load that is already over is not missed.
    connect(loading, &QFutureWatcher<void>::finished, this, [this, loading] {
        // The watcher is still emitting its signal here, so it is deleted later, from the event
        // loop.
        loading->deleteLater();
        startCore();
    });
    loading->setFuture(MpvLibrary::loadInBackground());
}

// The core gets what was asked of the queue, in its order; a widget already shown makes its
// render context before the first command reaches the core, as it would have when shown.
void MpvWidget::startCore()
{
    // The real client takes its place in `api` before the replay, so that code the replay runs,
    // such as `initializeGL`, reaches the core. The queue lives on in `queued` until this function
    // returns.
    const std::unique_ptr<MpvApi> queued = std::exchange(api, MpvApi::make());
    // Cleared before the replay, because `initializeGL` returns early while it is set.
    coreAwaited = false;
    if (!madeCore(*api))
        return;
    std::vector<mpv_event> refused;
    // `isValid` is false as long as the widget has no GL context, that is before it is first
    // shown. Nothing is done then: Qt calls `initializeGL` itself once the context exists.
    const auto setUp = [this] {
        if (!renderContextMode() || !isValid())
            return;
        makeCurrent();
        initializeGL();
        doneCurrent();
    };
    // The cast holds because the constructor passes `loadCore` to the queue alone, and this
    // function is called from there: `api` was a MpvCallQueue.
    if (!static_cast<MpvCallQueue&>(*queued).replay(*api, setUp, refused)) {
        qDebug() << "could not initialize mpv context";
        return;
    }
    // Refused requests take the ordinary path of a reply, after the replay is complete. Handlers
    // stored when the requests were made are thus called and removed instead of waiting for good.
    for (const mpv_event& reply : refused)
        handleEvent(reply);
}

// The order matters. First the wakeup callback goes, so libmpv stops calling into the widget. Then
// the context connection is cut, because the base class destroys its GL context after this body
// and would otherwise call a method of an object already half gone. The render context has to be
// freed before the core it belongs to is destroyed.
MpvWidget::~MpvWidget()
{
    if (api->hasHandle())
        api->setWakeupCallback(nullptr, nullptr);
    disconnect(m_contextConnection);
    freeRenderContext();
    api->terminateDestroy();
}

// Before the core runs: afterwards an option would wait for it.
void MpvWidget::setInitialOptions()
{
    // With `sub-auto` off libmpv adds no subtitle files by itself, which leaves the external track
    // to `requestSubtitleWork`. Results are not looked at, so an option that a libmpv does not
    // know is passed over.
    const std::pair<const char*, const char*> options[] = {
        {"hwdec", "auto"},         {"input-cursor", "no"},         {"cursor-autohide", "no"},
        {"ytdl", "no"},            {"sub-auto", "no"},             {"force-rgba-osd-rendering", ""},
        {"hr-seek", "yes"},        {"hr-seek-framedrop", "no"}};
    for (const auto& [name, value] : options)
        api->setOptionString(name, value);
    // The upper end of libmpv's volume range; `SetProperties` bounds the volume to the same 300.
    double volumeMax = 300.0;
    api->setOption("volume-max", MPV_FORMAT_DOUBLE, &volumeMax);
    double subFontSize = 45.0;
    api->setOption("sub-font-size", MPV_FORMAT_DOUBLE, &subFontSize);
    api->setOptionString("af", "scaletempo");
}

void MpvWidget::observe()
{
    // All rows share reply number 0, since a change is matched to its handler by the property's
    // name.
    for (const ObservedProperty& property : observedProperties())
        api->observeProperty(0, property.name, property.format);
    api->requestLogMessages("info");
    setMsgLevel(QStringLiteral("info"));
    api->setWakeupCallback(wakeup, this);
}

// Turns the widget's option into libmpv's `vo` and the options that go with it. The effective
// option is what gets stored, and it may differ from the one asked for: "gpu-hq" on X11 sets `vo`
// to "gpu" and the profile to "gpu-hq", while on another platform it becomes "opengl-cb". A word
// that matches no branch is remembered but sends nothing.
void MpvWidget::setRenderOption(const QString& option)
{
    QString effective = option;
    if (option != kRenderContextOption && QGuiApplication::platformName() != QLatin1String("xcb")) {
        // mpv can draw into a native window only on X11.
        static bool logged = false;
        if (!logged)
            qInfo() << "no X11 window for mpv, the video is drawn through the render API";
        logged = true;
        effective = kRenderContextOption;
    }
    m_renderOption = effective;
    if (effective == QLatin1String("direct3d") || effective == QLatin1String("gpu")) {
        SetOption(QStringLiteral("vo"), QStringLiteral("gpu"));
    } else if (effective == QLatin1String("gpu-hq")) {
        SetOption(QStringLiteral("vo"), QStringLiteral("gpu"));
        SetOption(QStringLiteral("profile"), QStringLiteral("gpu-hq"));
    } else if (effective == kRenderContextOption) {
        SetOption(QStringLiteral("vo"), kRenderContextOption);
    } else if (effective == QLatin1String("libmpv")) {
        SetOption(QStringLiteral("vo"), QStringLiteral("libmpv"));
        SetOption(QStringLiteral("hwdec"), QStringLiteral("auto"));
    } else if (effective == QLatin1String("vulkan")) {
        SetOption(QStringLiteral("vo"), QStringLiteral("gpu"));
        SetOption(QStringLiteral("gpu-api"), QStringLiteral("vulkan"));
    }
    if (renderContextMode() && api->hasRenderContext())
        api->setRenderUpdateCallback(renderUpdate, this);
}

QString MpvWidget::renderOption() const
{
    return m_renderOption;
}

bool MpvWidget::isRenderReady() const
{
    return renderReady;
}

void MpvWidget::setUseAudioPts(bool on)
{
    useAudioPts = on;
}

// Decides who draws. When true, Qt's GL cycle runs and `paintGL` lets libmpv render into the
// widget's framebuffer; otherwise the overrides below leave that cycle out.
bool MpvWidget::renderContextMode() const
{
    return m_renderOption == kRenderContextOption;
}

// ---- display ----

bool MpvWidget::event(QEvent* event)
{
    // Here and in the two handlers below, going past QOpenGLWidget keeps Qt from setting up and
    // painting a framebuffer of its own where libmpv draws into the native window.
    return renderContextMode() ? QOpenGLWidget::event(event) : QWidget::event(event);
}

void MpvWidget::paintEvent(QPaintEvent* event)
{
    if (renderContextMode())
        QOpenGLWidget::paintEvent(event);
    else
        QWidget::paintEvent(event);
}

void MpvWidget::resizeEvent(QResizeEvent* event)
{
    if (renderContextMode())
        QOpenGLWidget::resizeEvent(event);
    else
        QWidget::resizeEvent(event);
}

// Needs the widget's GL context to be current: Qt sees to that when it calls this, `startCore`
// does it by hand. It can run more than once in a widget's life, because a new GL context brings a
// new call; the previous render context has been freed by then through the connection made below.
void MpvWidget::initializeGL()
{
    // While the core is awaited nothing is marked ready. `startCore` comes back here once there is
    // a core to render with.
    if (!renderContextMode() || !api->hasHandle() || coreAwaited)
        return;
    mpv_opengl_init_params glParams{glProcAddress, nullptr};
    // A writable array, because a render parameter carries a plain `void*` and a string literal is
    // const.
    char apiType[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, apiType},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glParams},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (api->createRenderContext(params) < 0) {
        qDebug() << "could not initialize OpenGL";
        return;
    }
    api->setRenderUpdateCallback(renderUpdate, this);
    // Qt replaces the GL context when the widget moves to another window (full screen); the
    // render context holds resources of the old one and libmpv allows only one per handle.
    disconnect(m_contextConnection);
    // The direct connection makes the release run inside the signal, while the old GL context
    // still exists. Queued, it would come after the context is gone and its resources could no
    // longer be freed.
    m_contextConnection = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
                                  &MpvWidget::freeRenderContext, Qt::DirectConnection);
    renderReady = true;
    emit initializeFinished();
}

// Reached both from the end of a GL context and from the destructor. The first test makes a second
// call harmless.
void MpvWidget::freeRenderContext()
{
    if (!api->hasRenderContext())
        return;
    // libmpv deletes its textures and shaders while the render context is freed, and that needs
    // their GL context to be current.
    makeCurrent();
    qDebug() << "release mpv_gl";
    api->freeRenderContext();
    renderReady = false;
}

void MpvWidget::resizeGL(int, int)
{
    if (renderContextMode())
        devicePixelRatio = devicePixelRatioF();
}

void MpvWidget::paintGL()
{
    if (!api->hasRenderContext())
        return;
    // QOpenGLWidget draws into a framebuffer object of its own, so its number is asked for at each
    // paint. The size is in device pixels: a widget of 800 by 450 at a ratio of 1.5 gives 1200 by
    // 675. The last 0 leaves the internal format unstated.
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()),
                       static_cast<int>(width() * devicePixelRatio),
                       static_cast<int>(height() * devicePixelRatio), 0};
    // OpenGL counts rows from the bottom, so without the flip the picture would stand on its head.
    int flipY = 1;
    // libmpv hands a frame over up to its video timing offset before it is due, and the render
    // would wait here, on the GUI thread, until then. Paused, a frame is one a step or a seek
    // landed on and is due now; only played frames keep their time.
    int blockForTargetTime = playState == Mpv::Paused ? 0 : 1;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                 {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blockForTargetTime},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    api->render(params);
    emit tryToGetTime();
}

void MpvWidget::swapped() {}

// `update` just schedules a paint, so several new frames reported before the next one end in a
// single `paintGL`.
void MpvWidget::maybeUpdate()
{
    if (renderContextMode())
        update();
}

// ---- events ----

void MpvWidget::on_mpv_events()
{
    // One wakeup can stand for several events, so the loop runs until libmpv has none left;
    // stopping after the first would leave the rest until the next wakeup. The event belongs to
    // libmpv and is valid until the next `waitEvent`, which is why the handlers copy what they
    // keep. The handle is tested each round because handling an event emits signals, whose slots
    // run inside this loop.
    while (api->hasHandle()) {
        mpv_event* event = api->waitEvent(0);
        if (!event || event->event_id == MPV_EVENT_NONE || event->event_id == MPV_EVENT_SHUTDOWN)
            break;
        handleEvent(*event);
    }
}

void MpvWidget::handleEvent(const mpv_event& event)
{
    // The cast lets `kIdleEvent`, a plain int, stand among the labels of the enum.
    switch (static_cast<int>(event.event_id)) {
    case MPV_EVENT_LOG_MESSAGE:
        if (event.data)
            emit messageSignal(QString::fromUtf8(static_cast<mpv_event_log_message*>(event.data)->text));
        break;
    case MPV_EVENT_START_FILE:
        // A reopening passes through these events in order: `reopenInPlace` sets Ending, the end
        // of the old file is ignored, this start moves on to Opening, and the loaded event
        // finishes it. Leaving early skips the resets below, so the play state does not show a new
        // file.
        if (reopen == Reopen::Ending) {
            reopen = Reopen::Opening;
            break;
        }
        // Marks answers that are still on their way for the previous file as outdated; see
        // `fileLoaded`.
        ++fileGeneration;
        lengthSettled = false;
        reopenWhenLoaded = false;
        heldStepTarget = -1;
        changePlayState(Mpv::Loaded);
        endFrameStep(false);
        break;
    case MPV_EVENT_END_FILE: {
        // The file a reopening replaces ends unseen; the reopened one failing ends as any file.
        if (reopen == Reopen::Ending)
            break;
        // An end during Opening means the reopened file failed. The reopening is closed first,
        // then the event is treated like the end of any file.
        if (reopen == Reopen::Opening)
            endReopen(false);
        const auto* end = static_cast<mpv_event_end_file*>(event.data);
        // Other reasons, such as a redirect to the entries of a playlist, leave the play state
        // alone: another file follows or the player quits.
        if (end && (end->reason == MPV_END_FILE_REASON_EOF || end->reason == MPV_END_FILE_REASON_STOP
                    || end->reason == MPV_END_FILE_REASON_ERROR))
            changePlayState(Mpv::Stopped);
        seekUnderWay = false;
        heldStepTarget = -1;
        endFrameStep(false);
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        // A reopened file does not go through `fileStarts`, so it is not announced as started a
        // second time.
        if (reopen == Reopen::Opening)
            endReopen(true);
        else
            fileLoaded();
        break;
    case kIdleEvent:
        fileInfo.length = 0;
        lengthSettled = false;
        heldStepTarget = -1;
        setTime(0);
        changePlayState(Mpv::Idle);
        seekUnderWay = false;
        endFrameStep(false);
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // With seeks still unanswered this restart may belong to an earlier one, so the flag stays
        // up until a restart arrives with none outstanding.
        if (seeksUnanswered == 0)
            seekUnderWay = false;
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        if (event.data)
            handlePropertyChange(*static_cast<const mpv_event_property*>(event.data));
        break;
    // The three kinds of reply share one path, since the reply number alone tells which request is
    // meant.
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
    case MPV_EVENT_GET_PROPERTY_REPLY:
        answerReply(event);
        break;
    default:
        break;
    }
}

void MpvWidget::handlePropertyChange(const mpv_event_property& property)
{
    // Built at the first change and shared by all widgets. Rows without a handler are left out, so
    // the lookup gives null for them just as for an unknown name.
    static const QHash<QByteArray, void (*)(MpvWidget&, const QVariant&)> takers = [] {
        QHash<QByteArray, void (*)(MpvWidget&, const QVariant&)> byName;
        for (const ObservedProperty& observed : observedProperties()) {
            if (observed.take)
                byName.insert(observed.name, observed.take);
        }
        return byName;
    }();
    const QByteArray name(property.name);
    // Until libmpv has answered a change the widget asked for, what it reports is older.
    if (changesAwaited.count(name))
        return;
    const auto take = takers.value(name);
    if (take)
        take(*this, propertyValue(property));
}

// The pages take a file as started once its length is known: libmpv's answer comes after the
// file has loaded, so it is the file's own length, or none.
void MpvWidget::fileLoaded()
{
    // The answer comes later, and another file may have started by then. If the count was 4 when
    // asked and is 5 at the answer, the length belongs to a file that is gone and is dropped.
    const int generation = fileGeneration;
    readProperty(QStringLiteral("duration"), [this, generation](const QVariant& value) {
        if (generation != fileGeneration)
            return;
        mediaDuration = holds(value, QMetaType::Double) ? value.toDouble() : 0;
        // From now on `takeDuration` announces changes of the length itself. Before this point it
        // just stores them, and `fileStarts` publishes the result.
        lengthSettled = true;
        fileStarts();
    });
}

// The start delay is applied before `LoadFileInfo`, which subtracts it from the length it
// publishes.
void MpvWidget::fileStarts()
{
    changePlayState(Mpv::Started);
    applyVideoStartDelay();
    LoadFileInfo();
    SetProperties();
    attachRememberedSubtitle();
    sendHeldStep();
    // Comes last, when the file has its state and position. The flag is cleared before the call,
    // so one wish leads to one reopening.
    if (std::exchange(reopenWhenLoaded, false))
        reopenInPlace(file);
}

void MpvWidget::updatePosition(double seconds)
{
    // Positions are shown relative to the start delay and do not go below 0. With 12.3456 seconds
    // and a delay of 2, `a` is 10.3456, the signal carries 10346 milliseconds and `time` becomes
    // 10.
    const double a = std::max(0.0, qAbs(seconds) - videoStartDelay);
    // Worked out before `timeSeconds` is overwritten, because it compares with the previous
    // position. Differences up to `samePositionSeconds` count as standing still.
    const bool moved = qAbs(a - timeSeconds) > samePositionSeconds;
    emit msecsTimeChanged(static_cast<qint64>(a * 1000 + 0.5));
    time = static_cast<int>(a);
    emit timeChanged(time);
    timeSeconds = a;
    // Not clamped, unlike `time`: at 0.5 seconds with a delay of 2 this is -1 while `time` is 0.
    lastRelativePosition = static_cast<int>(seconds - videoStartDelay);
    if (moved)
        noteFrameShown();
    // The first position after a frame step that differs from where it started is the frame
    // it shows; a seek still under way may report its target once more.
    if (frameStepping && qAbs(a - frameStepStart) > samePositionSeconds)
        endFrameStep(true);
}

// The signal goes out even when the state stays the same.
void MpvWidget::changePlayState(Mpv::PlayState s)
{
    playState = s;
    emit playStateChanged(s);
}

// ---- reopening ----

void MpvWidget::reopenInPlace(const QString& f)
{
    // The lambda holds its own copy of the name, because it may run long after the caller's string
    // is gone.
    if (waitForPlayer([this, f] { reopenInPlace(f); }))
        return;
    // A file still opening is opened again once it stands somewhere: loaded anew now, it would
    // lose what was asked of it meanwhile.
    if (playState == Mpv::Loaded && f == file) {
        reopenWhenLoaded = true;
        return;
    }
    // Just the file that is running now can be reopened in place; anything else is an ordinary
    // opening.
    if (!fileStarted() || f != file || !api->hasHandle()) {
        LoadFile(f);
        return;
    }
    // Where the player stands, or is on its way to. libmpv keeps its pause over a new file.
    const double position = stepOrigin();
    // Set before the request goes out: when libmpv refuses at once, the handler below runs inside
    // `request` and tests this value.
    reopen = Reopen::Ending;
    // The reopening counts as a seek to `position`, so the flag falls when playback restarts
    // there.
    seekUnderWay = true;
    seekTarget = position;
    framesOwed = 0;
    // The position travels as an option of this one file, so libmpv opens it there and no separate
    // seek has to follow.
    const QString start = QStringLiteral("start=") + mpvPosition(position);
    request({QStringLiteral("loadfile"), path + file, QStringLiteral("replace"), start},
            [this](int error) {
                HandleErrorCode(error);
                // By the time an error is answered the events may have moved the reopening on. It
                // is called off here just when the old file has not been replaced yet.
                if (error < 0 && reopen == Reopen::Ending)
                    endReopen(false);
            });
}

// Opened, the file gets back what went with the one it replaced; commands asked for meanwhile
// go out now. When it failed they go with it.
void MpvWidget::endReopen(bool opened)
{
    // Reset before the waiting commands go out, so that they meet a player that is no longer
    // reopening.
    reopen = Reopen::None;
    if (!opened) {
        waitingCommands.clear();
        return;
    }
    attachRememberedSubtitle();
    sendWaitingCommands();
}

// ---- subtitles ----

void MpvWidget::takeSid(const QVariant& value)
{
    // With subtitles off libmpv reports no number, and `sid` then keeps the last track chosen.
    if (holds(value, QMetaType::LongLong))
        setSid(static_cast<int>(value.toLongLong()));
    // Started for each report, with or without a number. The widget is the timer's context, so a
    // widget destroyed within the delay is not called. Reloads that come due while one is at work
    // are merged in `requestSubtitleWork`.
    QTimer::singleShot(kSubtitleReloadDelayMs, this, &MpvWidget::reloadExternalSubtitle);
}

void MpvWidget::reloadExternalSubtitle()
{
    // A null string stands for a reload, as opposed to attaching a file; `requestSubtitleWork`
    // tells the two apart with `isNull`.
    requestSubtitleWork(QString());
}

// A newly loaded file has lost the external track of the one before, so the remembered subtitle is
// added again after each start and each reopening. It needs a file that exists on disk.
void MpvWidget::attachRememberedSubtitle()
{
    if (!subtitleFile.isEmpty() && !file.isEmpty() && QFileInfo::exists(file))
        AddSubtitleTrack(subtitleFile);
}

void MpvWidget::setSubtitleFile(const QString& path)
{
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    // Remembered first, for later calls of `attachRememberedSubtitle`. An empty path clears the
    // memory and attaches nothing.
    subtitleFile = path;
    AddSubtitleTrack(path);
}

void MpvWidget::AddSubtitleTrack(const QString& f)
{
    if (!f.isEmpty())
        requestSubtitleWork(f);
}

// The widget keeps one external subtitle track: the first attach adds the file, later ones
// reload that track, and a vanished file removes it. libmpv loads subtitle files on threads of
// its own, so a command sent before the previous one is done would find the track half there
// (a reload finds none, a second add loads a second track): one goes out at a time, each after
// a fresh look at the tracks. What is asked meanwhile waits; an attach covers a reload.
void MpvWidget::requestSubtitleWork(const QString& attach)
{
    if (!api->hasHandle())
        return;
    if (subtitleWorkUnderWay) {
        // There is room for one waiting request. If an attach of A waits, a reload leaves it in
        // place, while an attach of B replaces it.
        if (!attach.isNull() || !subtitleWorkWaiting)
            waitingSubtitleAttach = attach;
        subtitleWorkWaiting = true;
        return;
    }
    subtitleWorkUnderWay = true;
    readProperty(QStringLiteral("track-list"), [this, attach](const QVariant& tracks) {
        const int id = lastExternalSubtitleId(tracks);
        const QString track = QString::number(id);
        QStringList words;
        if (attach.isNull()) {
            // A reload without an external track leaves `words` empty, and no command is sent.
            if (id >= 0)
                words = QStringList{QStringLiteral("sub-reload"), track};
        } else if (PlayerUtil::isValidUrl(attach) || QFile::exists(attach)) {
            words = id >= 0 ? QStringList{QStringLiteral("sub-reload"), track}
                            : QStringList{QStringLiteral("sub-add"), attach};
        } else if (id >= 0) {
            words = QStringList{QStringLiteral("sub-remove"), track};
        }
        // The work has to be closed even though nothing was sent. Otherwise the flag would stay up
        // and each later request would just wait.
        if (words.isEmpty()) {
            subtitleWorkDone();
            return;
        }
        // `request` also calls this when libmpv refuses at once, so the flag falls on that path
        // too.
        request(words, [this](int error) {
            HandleErrorCode(error);
            subtitleWorkDone();
        });
    });
}

void MpvWidget::subtitleWorkDone()
{
    subtitleWorkUnderWay = false;
    // Flag and text are emptied before the call, because the new work may set both again for the
    // request after it.
    if (std::exchange(subtitleWorkWaiting, false))
        requestSubtitleWork(std::exchange(waitingSubtitleAttach, QString()));
}

// ---- what the observed properties tell ----

// A length libmpv learns after the file has started reaches the pages too: the answer read at
// the start may have had none.
void MpvWidget::takeDuration(const QVariant& value)
{
    const double before = fileInfo.length;
    // Without a value the length is 0. A duration of 100 with a start delay of 1.5 is published as
    // 98.5, and the clamp keeps an unknown length from turning negative.
    mediaDuration = holds(value, QMetaType::Double) ? value.toDouble() : 0;
    fileInfo.length = std::max(0.0, mediaDuration - videoStartDelay);
    if (lengthSettled && fileInfo.length != before)
        emit fileInfoChanged(fileInfo);
}

void MpvWidget::takeMetadata(const QVariant& value)
{
    fileInfo.metadata.clear();
    const QVariantMap entries = value.toMap();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // Entries that are not text are left out.
        if (holds(it.value(), QMetaType::QString))
            fileInfo.metadata.insert(it.key(), it.value().toString());
    }
}

void MpvWidget::takeVideoParams(const QVariant& value)
{
    const QVariantMap params = value.toMap();
    Mpv::VideoParams& video = fileInfo.videoParams;
    // Absent entries read as 0. When libmpv has no video the whole map is empty, so the sizes of
    // the previous file do not linger. The codec is a property of its own and stays untouched
    // here.
    video.aspect = params.value(QStringLiteral("aspect")).toDouble();
    video.width = wholeNumber(params.value(QStringLiteral("w")));
    video.height = wholeNumber(params.value(QStringLiteral("h")));
    video.dwidth = wholeNumber(params.value(QStringLiteral("dw")));
    video.dheight = wholeNumber(params.value(QStringLiteral("dh")));
    LoadVideoParams();
}

void MpvWidget::takeAudioParams(const QVariant& value)
{
    const QVariantMap params = value.toMap();
    fileInfo.audioParams.samplerate = wholeNumber(params.value(QStringLiteral("samplerate")));
    // `channel-count` is the number; libmpv's `channels` entry is the name of a layout, such as
    // "stereo".
    fileInfo.audioParams.channels = wholeNumber(params.value(QStringLiteral("channel-count")));
    LoadAudioParams();
}

void MpvWidget::takeTracks(const QVariant& value)
{
    // libmpv sends the whole list at each change, so the old one is replaced and not merged.
    fileInfo.tracks.clear();
    for (const QVariant& item : value.toList()) {
        if (!holds(item, QMetaType::QVariantMap))
            continue;
        const QVariantMap entry = item.toMap();
        Mpv::Track track;
        track.id = wholeNumber(entry.value(QStringLiteral("id")));
        track.type = entry.value(QStringLiteral("type")).toString();
        track.srcId = wholeNumber(entry.value(QStringLiteral("src-id")));
        track.title = entry.value(QStringLiteral("title")).toString();
        track.lang = entry.value(QStringLiteral("lang")).toString();
        track.albumart = entry.value(QStringLiteral("albumart")).toBool();
        track.isDefault = entry.value(QStringLiteral("default")).toBool();
        track.external = entry.value(QStringLiteral("external")).toBool();
        track.externalFilename = entry.value(QStringLiteral("external-filename")).toString();
        track.codec = entry.value(QStringLiteral("codec")).toString();
        fileInfo.tracks.append(track);
    }
    LoadTracks();
}

void MpvWidget::takeChapters(const QVariant& value)
{
    fileInfo.chapters.clear();
    for (const QVariant& item : value.toList()) {
        if (!holds(item, QMetaType::QVariantMap))
            continue;
        const QVariantMap entry = item.toMap();
        // Chapter times come as fractions and are cut to whole seconds: 95.7 gives 95.
        fileInfo.chapters.append({entry.value(QStringLiteral("title")).toString(),
                                  wholeNumber(entry.value(QStringLiteral("time")))});
    }
    LoadChapters();
}

void MpvWidget::takeFileFormat(const QVariant& value)
{
    fileFormat = value.toString();
    applySeekLead();
}

// ---- requests ----

uint64_t MpvWidget::expectReply(ReplyHandler handler)
{
    // Numbers go up and are not given out twice, so a late reply cannot reach the handler of a
    // newer request. The handler is stored before the request is sent; a caller whose request is
    // refused has to erase it again.
    const uint64_t reply = kFirstTrackedReply + repliesExpected++;
    pendingReplies.emplace(reply, std::move(handler));
    return reply;
}

void MpvWidget::answerReply(const mpv_event& reply)
{
    // This number is shared by requests of which just the error matters, so there is no handler to
    // look up.
    if (reply.reply_userdata == reportedReply) {
        HandleErrorCode(reply.error);
        return;
    }
    const auto found = pendingReplies.find(reply.reply_userdata);
    // Replies under a number without a handler are dropped here.
    if (found == pendingReplies.end())
        return;
    // Taken out of the map before it runs, because the handler may send requests of its own and so
    // change `pendingReplies` under its feet.
    const ReplyHandler handler = std::move(found->second);
    pendingReplies.erase(found);
    handler(reply);
}

// `done` is called once, with a negative code for a failure: later, when the reply arrives, or
// still inside this call when libmpv refuses. Callers therefore set the state `done` relies on
// beforehand.
void MpvWidget::request(const QStringList& words, std::function<void(int error)> done)
{
    if (!api->hasHandle())
        return;
    const uint64_t reply = expectReply([done](const mpv_event& answer) { done(answer.error); });
    CommandWords command(words);
    const int result = api->commandAsync(reply, command.args.data());
    // A command libmpv refuses at once gets no reply.
    if (result < 0) {
        pendingReplies.erase(reply);
        done(result);
    }
}

// An error can show up in two places: at once as the return value, handled here, or later under
// `reportedReply`, handled in `answerReply`.
void MpvWidget::requestReported(const QStringList& words)
{
    if (!api->hasHandle())
        return;
    CommandWords command(words);
    HandleErrorCode(api->commandAsync(reportedReply, command.args.data()));
}

// Asks for a node whatever the property is, so numbers, text and lists all come back through
// `propertyValue`. A failed read still calls `done`, with an invalid value.
void MpvWidget::readProperty(const QString& name, std::function<void(const QVariant&)> done)
{
    if (!api->hasHandle())
        return;
    const uint64_t reply = expectReply([done](const mpv_event& answer) {
        done(answer.data && answer.error >= 0
                 ? propertyValue(*static_cast<const mpv_event_property*>(answer.data))
                 : QVariant());
    });
    if (api->getPropertyAsync(reply, name.toUtf8().constData(), MPV_FORMAT_NODE) < 0) {
        pendingReplies.erase(reply);
        done(QVariant());
    }
}

void MpvWidget::setPropertyText(uint64_t reply, const char* name, const QString& value)
{
    if (!api->hasHandle())
        return;
    QByteArray text = value.toUtf8();
    char* data = text.data();
    // The text format takes the address of a char pointer, so `data` has to be a variable of its
    // own.
    const int result = api->setPropertyAsync(reply, name, MPV_FORMAT_STRING, &data);
    // For other reply numbers an immediate refusal is passed over.
    if (reply == reportedReply)
        HandleErrorCode(result);
}

void MpvWidget::setOptionDouble(const char* name, double value)
{
    if (api->hasHandle())
        api->setPropertyAsync(propertyReply, optionProperty(QString::fromLatin1(name)).constData(),
                              MPV_FORMAT_DOUBLE, &value);
}

// The value asked for is what the pages read until libmpv has answered; one it refused is read
// back, since libmpv reports no change then.
void MpvWidget::changeProperty(const char* name, const std::function<int(uint64_t reply)>& send)
{
    if (!api->hasHandle())
        return;
    const QByteArray key(name);
    // A count rather than a flag, as changes can overlap. With volume 80 and then 90 asked for,
    // the count is 2; the first answer lowers it to 1 and reports are still ignored, the second
    // removes the entry and they count again.
    ++changesAwaited[key];
    const uint64_t reply = expectReply([this, key](const mpv_event& answer) {
        // Erased at 0, because `handlePropertyChange` tests whether the name is present and not
        // its count.
        if (--changesAwaited[key] == 0)
            changesAwaited.erase(key);
        if (answer.error >= 0)
            return;
        HandleErrorCode(answer.error);
        readProperty(QString::fromLatin1(key), [this, key](const QVariant& value) {
            // A change asked for while the value was being read makes that value outdated; its own
            // answer settles the matter.
            if (changesAwaited.count(key))
                return;
            for (const ObservedProperty& observed : observedProperties()) {
                if (key == observed.name && observed.take)
                    observed.take(*this, value);
            }
        });
    });
    if (send(reply) < 0) {
        // Refused at once, the request gets no reply that could lower the count. Left as it is,
        // the property's reports would be ignored from then on.
        pendingReplies.erase(reply);
        if (--changesAwaited[key] == 0)
            changesAwaited.erase(key);
    }
}

void MpvWidget::changeFlag(const char* name, bool value)
{
    changeProperty(name, [this, name, value](uint64_t reply) {
        // libmpv's flag format is an int, so the address of a bool would not do.
        int flag = value ? 1 : 0;
        return api->setPropertyAsync(reply, name, MPV_FORMAT_FLAG, &flag);
    });
}

void MpvWidget::changeDouble(const char* name, double value)
{
    changeProperty(name, [this, name, value](uint64_t reply) {
        // The captured value is const inside the lambda, while libmpv takes a plain pointer; hence
        // the copy.
        double number = value;
        return api->setPropertyAsync(reply, name, MPV_FORMAT_DOUBLE, &number);
    });
}

void MpvWidget::asyncCommand(const QStringList& words)
{
    // A command that has to wait is kept with a copy of its words and comes through this function
    // again later.
    if (!api->hasHandle() || waitForPlayer([this, words] { asyncCommand(words); }))
        return;
    CommandWords command(words);
    api->commandAsync(commandReply, command.args.data());
}

// A waiting call keeps `name` as a bare pointer, so callers pass a string literal or something
// that lives as long.
void MpvWidget::asyncFlag(const char* name, bool value)
{
    if (!api->hasHandle() || waitForPlayer([this, name, value] { asyncFlag(name, value); }))
        return;
    // Paused, libmpv drops a step it has not finished.
    if (value && qstrcmp(name, "pause") == 0) {
        framesOwed = 0;
        unpauseAfterStep = false;
    }
    int flag = value ? 1 : 0;
    api->setPropertyAsync(propertyReply, name, MPV_FORMAT_FLAG, &flag);
}

void MpvWidget::Command(const QStringList& strlist)
{
    asyncCommand(strlist);
}

// Unlike the form that takes a list, this one goes out without waiting for the player and reports
// its errors. `args` has to end with a null pointer.
void MpvWidget::Command(const char* args[])
{
    if (api->hasHandle())
        HandleErrorCode(api->commandAsync(reportedReply, args));
}

void MpvWidget::AsyncCommand(const char* args[])
{
    if (api->hasHandle())
        api->commandAsync(commandReply, args);
}

// Set through the option's property and not with `setOptionString`, so it also works once the core
// runs. Errors arrive as messages.
void MpvWidget::SetOption(const QString& key, const QString& val)
{
    setPropertyText(reportedReply, optionProperty(key).constData(), val);
}

void MpvWidget::SetOption(const QString& key, double val)
{
    if (api->hasHandle())
        HandleErrorCode(api->setPropertyAsync(reportedReply, optionProperty(key).constData(),
                                              MPV_FORMAT_DOUBLE, &val));
}

// ---- republishing ----

void MpvWidget::LoadFileInfo()
{
    // Worked out again from `mediaDuration`, since the start delay may have changed after the
    // duration was reported.
    fileInfo.length = std::max(0.0, mediaDuration - videoStartDelay);
    LoadVideoParams();
    emit fileInfoChanged(fileInfo);
}

void MpvWidget::LoadVideoParams()
{
    emit videoParamsChanged(fileInfo.videoParams);
}

void MpvWidget::LoadAudioParams()
{
    emit audioParamsChanged(fileInfo.audioParams);
}

void MpvWidget::LoadTracks()
{
    emit trackListChanged(fileInfo.tracks);
}

void MpvWidget::LoadChapters()
{
    emit chaptersChanged(fileInfo.chapters);
}

void MpvWidget::SetProperties()
{
    // With a file open the volume goes through `changeDouble`, which keeps older reports from
    // overwriting it. Without one it is set as an option, bounded so that 350 becomes 300, and
    // announced here because no tracked change follows.
    if (fileOpen()) {
        changeDouble("volume", volume);
    } else {
        setOptionDouble("volume", qBound(0, volume, 300));
        emit volumeChanged(volume);
    }
    Speed(speed);
    if (fileOpen())
        asyncCommand({QStringLiteral("set"), QStringLiteral("ao-mute"),
                      mute ? QStringLiteral("yes") : QStringLiteral("no")});
}

void MpvWidget::HandleErrorCode(int error)
{
    if (error >= 0)
        return;
    const MpvLibrary* mpv = MpvLibrary::get();
    // The text comes from the library's own table; without a library there is none and the error
    // passes without a message. The line break matches libmpv's log lines, which use the same
    // signal.
    const QString text = mpv ? QString::fromUtf8(mpv->errorString(error)) : QString();
    if (!text.isEmpty())
        emit messageSignal(text + QLatin1Char('\n'));
}

void MpvWidget::ShowText(const QString& text, int duration)
{
    if (!text.isEmpty())
        emit onShowText(text, duration);
}

// Asks libmpv for the level and then records it, while `setMsgLevel` alone does just the
// recording.
void MpvWidget::MsgLevel(const QString& level)
{
    if (api->hasHandle())
        api->requestLogMessages(level.toUtf8().constData());
    setMsgLevel(level);
}

// ---- setters ----

void MpvWidget::setFileInfo() { emit fileInfoChanged(fileInfo); }
// The setters from here on record a value and announce it; they do not ask libmpv for anything.
// That is why property handlers can use them for what libmpv reports. Those for plain fields emit
// even when the value is unchanged.
void MpvWidget::setPlayState(Mpv::PlayState s) { changePlayState(s); }
void MpvWidget::setFile(const QString& s) { file = s; emit fileChanged(s); }
void MpvWidget::setPath(const QString& s) { path = s; emit pathChanged(s); }
void MpvWidget::setScreenshotFormat(const QString& s) { screenshotFormat = s; emit screenshotFormatChanged(s); }
void MpvWidget::setScreenshotTemplate(const QString& s) { screenshotTemplate = s; emit screenshotTemplateChanged(s); }
void MpvWidget::setScreenshotDir(const QString& s) { screenshotDir = s; emit screenshotDirChanged(s); }
void MpvWidget::setVo(const QString& s) { vo = s; emit voChanged(s); }
void MpvWidget::setMsgLevel(const QString& s) { msgLevel = s; emit msgLevelChanged(s); }
void MpvWidget::setSpeed(double d) { speed = d; emit speedChanged(d); }
// Moves the time shown, not the playback position.
void MpvWidget::setTime(int i) { time = i; emit timeChanged(i); }
void MpvWidget::setVolume(int i) { volume = i; emit volumeChanged(i); }
void MpvWidget::setIndex(int i) { index = i; emit indexChanged(i); }
void MpvWidget::setVid(int i) { vid = i; emit vidChanged(i); }
void MpvWidget::setAid(int i) { aid = i; emit aidChanged(i); }
void MpvWidget::setSid(int i) { sid = i; emit sidChanged(i); }
void MpvWidget::setSubtitleVisibility(bool b) { subtitleVisibility = b; emit subtitleVisibilityChanged(b); }
// Announces the position without storing it.
void MpvWidget::setMsecsTime(qint64 s) { emit msecsTimeChanged(s); }

void MpvWidget::setMute(bool b)
{
    // Silent when nothing changes, so libmpv's report of a mute the widget already knows brings no
    // second signal.
    if (b == mute)
        return;
    mute = b;
    emit muteChanged(b);
}
