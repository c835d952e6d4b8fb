#include "player/mpvwidget.h"

#include "player/mpvapi.h"
#include "player/playerutil.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QTimer>
#include <QDebug>

#include <mpv/render_gl.h>

#include <algorithm>
#include <clocale>
#include <vector>

namespace {

const QString kRenderContextOption = QStringLiteral("opengl-cb");
constexpr uint64_t kCommandReply = 1;
constexpr uint64_t kPropertyReply = 2;
constexpr int kIdleEvent = 11;
constexpr int kFrameStepTimeoutMs = 1000;

// The words stay alive as long as this object; `args` is the null-terminated array libmpv takes.
struct CommandWords {
    explicit CommandWords(const QStringList& words)
    {
        bytes.reserve(words.size());
        for (const QString& word : words)
            bytes.push_back(word.toUtf8());
        for (const QByteArray& word : bytes)
            args.push_back(word.constData());
        args.push_back(nullptr);
    }
    std::vector<QByteArray> bytes;
    std::vector<const char*> args;
};

void wakeup(void* widget)
{
    QMetaObject::invokeMethod(static_cast<MpvWidget*>(widget), "on_mpv_events",
                              Qt::QueuedConnection);
}

void renderUpdate(void* widget)
{
    QMetaObject::invokeMethod(static_cast<MpvWidget*>(widget), "maybeUpdate", Qt::AutoConnection);
}

void* glProcAddress(void*, const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

const mpv_node* mapValue(const mpv_node& map, const char* key)
{
    if (map.format != MPV_FORMAT_NODE_MAP)
        return nullptr;
    for (int i = 0; i < map.u.list->num; ++i) {
        if (qstrcmp(map.u.list->keys[i], key) == 0)
            return &map.u.list->values[i];
    }
    return nullptr;
}

QString nodeString(const mpv_node& map, const char* key)
{
    const mpv_node* value = mapValue(map, key);
    return value && value->format == MPV_FORMAT_STRING ? QString::fromUtf8(value->u.string) : QString();
}

qint64 nodeInt(const mpv_node& map, const char* key)
{
    const mpv_node* value = mapValue(map, key);
    return value && value->format == MPV_FORMAT_INT64 ? value->u.int64 : 0;
}

double nodeDouble(const mpv_node& map, const char* key)
{
    const mpv_node* value = mapValue(map, key);
    return value && value->format == MPV_FORMAT_DOUBLE ? value->u.double_ : 0;
}

bool nodeFlag(const mpv_node& map, const char* key)
{
    const mpv_node* value = mapValue(map, key);
    return value && value->format == MPV_FORMAT_FLAG && value->u.flag != 0;
}

// The map entries of an array node, in order; nothing for any other node.
std::vector<const mpv_node*> arrayMaps(const mpv_node& array)
{
    std::vector<const mpv_node*> maps;
    if (array.format != MPV_FORMAT_NODE_ARRAY)
        return maps;
    for (int i = 0; i < array.u.list->num; ++i) {
        if (array.u.list->values[i].format == MPV_FORMAT_NODE_MAP)
            maps.push_back(&array.u.list->values[i]);
    }
    return maps;
}

} // namespace

MpvWidget::MpvWidget(QWidget* parent) : QOpenGLWidget(parent)
{
    Mpv::registerMetaTypes();
    // libmpv reads and writes numbers with the C library; Qt set the locale from the environment.
    std::setlocale(LC_NUMERIC, "C");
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
    if (!api->hasHandle()) {
        qDebug() << "could not create mpv context";
        return;
    }
    if (api->initialize() < 0) {
        qDebug() << "could not initialize mpv context";
        return;
    }
    connect(this, SIGNAL(frameSwapped()), this, SLOT(swapped()));
    configure();
}

MpvWidget::~MpvWidget()
{
    if (api->hasHandle())
        api->setWakeupCallback(nullptr, nullptr);
    disconnect(m_contextConnection);
    freeRenderContext();
    api->terminateDestroy();
}

void MpvWidget::configure()
{
    const std::pair<const char*, const char*> options[] = {
        {"hwdec", "auto"},         {"input-cursor", "no"},         {"cursor-autohide", "no"},
        {"ytdl", "no"},            {"sub-auto", "no"},             {"force-rgba-osd-rendering", ""},
        {"hr-seek", "yes"},        {"hr-seek-framedrop", "no"}};
    for (const auto& [name, value] : options)
        api->setOptionString(name, value);

    const std::pair<const char*, mpv_format> observed[] = {
        {"duration", MPV_FORMAT_DOUBLE},     {"time-pos", MPV_FORMAT_DOUBLE},
        {"audio-pts", MPV_FORMAT_DOUBLE},    {"stream-pos", MPV_FORMAT_DOUBLE},
        {"playback-time", MPV_FORMAT_DOUBLE}, {"volume", MPV_FORMAT_DOUBLE},
        {"sid", MPV_FORMAT_INT64},           {"aid", MPV_FORMAT_INT64},
        {"sub-visibility", MPV_FORMAT_FLAG}, {"ao-mute", MPV_FORMAT_FLAG},
        {"core-idle", MPV_FORMAT_FLAG},      {"paused-for-cache", MPV_FORMAT_FLAG},
        {"ab-loop-a", MPV_FORMAT_DOUBLE},    {"ab-loop-b", MPV_FORMAT_DOUBLE}};
    for (const auto& [name, format] : observed)
        api->observeProperty(0, name, format);

    api->requestLogMessages("info");
    setMsgLevel(QStringLiteral("info"));
    api->setWakeupCallback(wakeup, this);

    double volumeMax = 300.0;
    api->setOption("volume-max", MPV_FORMAT_DOUBLE, &volumeMax);
    double subFontSize = 45.0;
    api->setOption("sub-font-size", MPV_FORMAT_DOUBLE, &subFontSize);
    api->setOptionString("af", "scaletempo");
    useAudioPts = false;
}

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

bool MpvWidget::renderContextMode() const
{
    return m_renderOption == kRenderContextOption;
}

// ---- display ----

bool MpvWidget::event(QEvent* event)
{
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

void MpvWidget::initializeGL()
{
    if (!renderContextMode() || !api->hasHandle())
        return;
    mpv_opengl_init_params glParams{glProcAddress, nullptr};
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
    m_contextConnection = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
                                  &MpvWidget::freeRenderContext, Qt::DirectConnection);
    renderReady = true;
    emit initializeFinished();
}

void MpvWidget::freeRenderContext()
{
    if (!api->hasRenderContext())
        return;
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
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()),
                       static_cast<int>(width() * devicePixelRatio),
                       static_cast<int>(height() * devicePixelRatio), 0};
    int flipY = 1;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    api->render(params);
    emit tryToGetTime();
}

void MpvWidget::swapped() {}

void MpvWidget::maybeUpdate()
{
    if (renderContextMode())
        update();
}

// ---- events ----

void MpvWidget::on_mpv_events()
{
    while (api->hasHandle()) {
        mpv_event* event = api->waitEvent(0);
        if (!event || event->event_id == MPV_EVENT_NONE || event->event_id == MPV_EVENT_SHUTDOWN)
            break;
        handleEvent(*event);
    }
}

void MpvWidget::handleEvent(const mpv_event& event)
{
    switch (static_cast<int>(event.event_id)) {
    case MPV_EVENT_LOG_MESSAGE:
        if (event.data)
            emit messageSignal(QString::fromUtf8(static_cast<mpv_event_log_message*>(event.data)->text));
        break;
    case MPV_EVENT_START_FILE:
        changePlayState(Mpv::Loaded);
        endFrameStep(false);
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<mpv_event_end_file*>(event.data);
        if (end && (end->reason == MPV_END_FILE_REASON_EOF || end->reason == MPV_END_FILE_REASON_STOP
                    || end->reason == MPV_END_FILE_REASON_ERROR))
            changePlayState(Mpv::Stopped);
        seekUnderWay = false;
        endFrameStep(false);
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        changePlayState(Mpv::Started);
        applySeekLead();
        applyVideoStartDelay();
        LoadFileInfo();
        SetProperties();
        if (!subtitleFile.isEmpty() && !file.isEmpty() && QFileInfo::exists(file))
            AddSubtitleTrack(subtitleFile);
        break;
    case kIdleEvent:
        fileInfo.length = 0;
        setTime(0);
        changePlayState(Mpv::Idle);
        seekUnderWay = false;
        endFrameStep(false);
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        seekUnderWay = false;
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        if (event.data)
            handlePropertyChange(event);
        break;
    default:
        break;
    }
}

void MpvWidget::handlePropertyChange(const mpv_event& event)
{
    const auto* property = static_cast<mpv_event_property*>(event.data);
    const QByteArray name(property->name);
    const mpv_format format = property->format;
    const void* data = property->data;
    if (name == "sid") {
        if (format == MPV_FORMAT_INT64 && data)
            setSid(static_cast<int>(*static_cast<const int64_t*>(data)));
        QTimer::singleShot(500, this, &MpvWidget::reloadExternalSubtitle);
        return;
    }
    if (!data)
        return;
    if (format == MPV_FORMAT_DOUBLE) {
        const double value = *static_cast<const double*>(data);
        if ((name == "playback-time" && !useAudioPts) || (name == "audio-pts" && useAudioPts))
            updatePosition(value);
        else if (name == "volume")
            setVolume(static_cast<int>(value));
    } else if (format == MPV_FORMAT_INT64 && name == "aid") {
        setAid(static_cast<int>(*static_cast<const int64_t*>(data)));
    } else if (format == MPV_FORMAT_FLAG) {
        const bool value = *static_cast<const int*>(data) != 0;
        if (name == "sub-visibility")
            setSubtitleVisibility(value);
        else if (name == "ao-mute")
            setMute(value);
    }
}

void MpvWidget::updatePosition(double seconds)
{
    const double a = std::max(0.0, qAbs(seconds) - videoStartDelay);
    const bool moved = qAbs(a - timeSeconds) > samePositionSeconds;
    emit msecsTimeChanged(static_cast<qint64>(a * 1000 + 0.5));
    time = static_cast<int>(a);
    emit timeChanged(time);
    timeSeconds = a;
    lastRelativePosition = static_cast<int>(seconds - videoStartDelay);
    if (moved)
        noteFrameShown();
    // The first position after a frame step that differs from where it started is the frame
    // it shows; a seek still under way may report its target once more.
    if (frameStepping && qAbs(a - frameStepStart) > samePositionSeconds)
        endFrameStep(true);
}

void MpvWidget::changePlayState(Mpv::PlayState s)
{
    playState = s;
    emit playStateChanged(s);
}

// ---- subtitles ----

int MpvWidget::lastExternalSubtitleId() const
{
    mpv_node tracks;
    if (!readNode("track-list", &tracks))
        return -1;
    int id = -1;
    for (const mpv_node* track : arrayMaps(tracks)) {
        if (nodeString(*track, "type") == QLatin1String("sub") && nodeFlag(*track, "external"))
            id = static_cast<int>(nodeInt(*track, "id"));
    }
    freeNode(&tracks);
    return id;
}

void MpvWidget::reloadExternalSubtitle()
{
    const int id = lastExternalSubtitleId();
    if (id >= 0)
        syncCommand({QStringLiteral("sub-reload"), QString::number(id)});
}

void MpvWidget::setSubtitleFile(const QString& path)
{
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    subtitleFile = path;
    AddSubtitleTrack(path);
}

void MpvWidget::AddSubtitleTrack(const QString& f)
{
    if (f.isEmpty())
        return;
    const int id = lastExternalSubtitleId();
    if (PlayerUtil::isValidUrl(f) || QFile::exists(f)) {
        if (id >= 0)
            syncCommand({QStringLiteral("sub-reload"), QString::number(id)});
        else
            syncCommand({QStringLiteral("sub-add"), f});
    } else if (id >= 0) {
        syncCommand({QStringLiteral("sub-remove"), QString::number(id)});
    }
}

// ---- readers ----

bool MpvWidget::readNode(const char* name, mpv_node* node) const
{
    return api->hasHandle() && api->getProperty(name, MPV_FORMAT_NODE, node) >= 0;
}

void MpvWidget::freeNode(mpv_node* node) const
{
    api->freeNodeContents(node);
}

QString MpvWidget::getPropertyString(const QString& name) const
{
    if (!api->hasHandle())
        return QString();
    char* text = api->getPropertyString(name.toUtf8().constData());
    if (!text)
        return QString();
    const QString result = QString::fromUtf8(text);
    api->freeString(text);
    return result;
}

double MpvWidget::estimatedVfFps() const
{
    double fps = 0;
    if (!api->hasHandle() || api->getProperty("estimated-vf-fps", MPV_FORMAT_DOUBLE, &fps) < 0)
        return 0;
    return fps;
}

void MpvWidget::LoadFileInfo()
{
    fileInfo.mediaTitle = getPropertyString(QStringLiteral("media-title"));
    double length = 0;
    if (!api->hasHandle() || api->getProperty("duration", MPV_FORMAT_DOUBLE, &length) < 0)
        length = 0;
    fileInfo.length = std::max(0.0, length - videoStartDelay);
    LoadVideoParams();
    LoadMetadata();
    emit fileInfoChanged(fileInfo);
}

void MpvWidget::LoadVideoParams()
{
    fileInfo.videoParams.codec = getPropertyString(QStringLiteral("video-codec"));
    mpv_node params;
    if (readNode("video-params", &params)) {
        if (params.format == MPV_FORMAT_NODE_MAP) {
            Mpv::VideoParams& video = fileInfo.videoParams;
            video.aspect = nodeDouble(params, "aspect");
            video.width = static_cast<int>(nodeInt(params, "w"));
            video.height = static_cast<int>(nodeInt(params, "h"));
            video.dwidth = static_cast<int>(nodeInt(params, "dw"));
            video.dheight = static_cast<int>(nodeInt(params, "dh"));
        }
        freeNode(&params);
    }
    emit videoParamsChanged(fileInfo.videoParams);
}

void MpvWidget::LoadAudioParams()
{
    fileInfo.audioParams.codec = getPropertyString(QStringLiteral("audio-codec"));
    mpv_node params;
    if (readNode("audio-params", &params)) {
        if (params.format == MPV_FORMAT_NODE_MAP) {
            fileInfo.audioParams.samplerate = static_cast<int>(nodeInt(params, "samplerate"));
            fileInfo.audioParams.channels = static_cast<int>(nodeInt(params, "channel-count"));
        }
        freeNode(&params);
    }
    emit audioParamsChanged(fileInfo.audioParams);
}

void MpvWidget::LoadMetadata()
{
    fileInfo.metadata.clear();
    mpv_node metadata;
    if (!readNode("metadata", &metadata))
        return;
    if (metadata.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < metadata.u.list->num; ++i) {
            const mpv_node& value = metadata.u.list->values[i];
            if (value.format == MPV_FORMAT_STRING)
                fileInfo.metadata.insert(QString::fromUtf8(metadata.u.list->keys[i]),
                                         QString::fromUtf8(value.u.string));
        }
    }
    freeNode(&metadata);
}

void MpvWidget::LoadTracks()
{
    fileInfo.tracks.clear();
    mpv_node tracks;
    if (readNode("track-list", &tracks)) {
        for (const mpv_node* entry : arrayMaps(tracks)) {
            Mpv::Track track;
            track.id = static_cast<int>(nodeInt(*entry, "id"));
            track.type = nodeString(*entry, "type");
            track.srcId = static_cast<int>(nodeInt(*entry, "src-id"));
            track.title = nodeString(*entry, "title");
            track.lang = nodeString(*entry, "lang");
            track.albumart = nodeFlag(*entry, "albumart");
            track.isDefault = nodeFlag(*entry, "default");
            track.external = nodeFlag(*entry, "external");
            track.externalFilename = nodeString(*entry, "external-filename");
            track.codec = nodeString(*entry, "codec");
            fileInfo.tracks.append(track);
        }
        freeNode(&tracks);
    }
    emit trackListChanged(fileInfo.tracks);
}

void MpvWidget::LoadChapters()
{
    fileInfo.chapters.clear();
    mpv_node chapters;
    if (readNode("chapter-list", &chapters)) {
        for (const mpv_node* entry : arrayMaps(chapters))
            fileInfo.chapters.append({nodeString(*entry, "title"),
                                      static_cast<int>(nodeDouble(*entry, "time"))});
        freeNode(&chapters);
    }
    emit chaptersChanged(fileInfo.chapters);
}

void MpvWidget::LoadOsdSize()
{
    if (!api->hasHandle())
        return;
    int64_t width = 0;
    int64_t height = 0;
    if (api->getProperty("osd-width", MPV_FORMAT_INT64, &width) >= 0)
        osdWidth = static_cast<int>(width);
    if (api->getProperty("osd-height", MPV_FORMAT_INT64, &height) >= 0)
        osdHeight = static_cast<int>(height);
}

void MpvWidget::SetProperties()
{
    if (fileOpen()) {
        asyncDouble("volume", volume);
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
    const QString text = QString::fromUtf8(mpv_error_string(error));
    if (!text.isEmpty())
        emit messageSignal(text + QLatin1Char('\n'));
}

void MpvWidget::ShowText(const QString& text, int duration)
{
    if (!text.isEmpty())
        emit onShowText(text, duration);
}

// ---- low-level calls ----

int MpvWidget::syncCommand(const QStringList& words)
{
    if (!api->hasHandle())
        return MPV_ERROR_UNINITIALIZED;
    CommandWords command(words);
    const int result = api->command(command.args.data());
    HandleErrorCode(result);
    return result;
}

void MpvWidget::asyncCommand(const QStringList& words)
{
    if (!api->hasHandle() || waitForFrameStep([this, words] { asyncCommand(words); }))
        return;
    CommandWords command(words);
    api->commandAsync(kCommandReply, command.args.data());
}

void MpvWidget::asyncFlag(const char* name, bool value)
{
    if (!api->hasHandle() || waitForFrameStep([this, name, value] { asyncFlag(name, value); }))
        return;
    // Paused, libmpv drops a step it has not finished.
    if (value && qstrcmp(name, "pause") == 0)
        framesOwed = 0;
    int flag = value ? 1 : 0;
    api->setPropertyAsync(kPropertyReply, name, MPV_FORMAT_FLAG, &flag);
}

void MpvWidget::asyncDouble(const char* name, double value)
{
    if (api->hasHandle())
        api->setPropertyAsync(kPropertyReply, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvWidget::setOptionDouble(const char* name, double value)
{
    if (api->hasHandle())
        api->setOption(name, MPV_FORMAT_DOUBLE, &value);
}

double MpvWidget::readSpeed() const
{
    double value = speed;
    if (!api->hasHandle() || api->getProperty("speed", MPV_FORMAT_DOUBLE, &value) < 0)
        return speed;
    return value;
}

void MpvWidget::Command(const QStringList& strlist)
{
    asyncCommand(strlist);
}

void MpvWidget::Command(const char* args[])
{
    if (api->hasHandle())
        HandleErrorCode(api->command(args));
}

void MpvWidget::AsyncCommand(const char* args[])
{
    if (api->hasHandle())
        api->commandAsync(kCommandReply, args);
}

void MpvWidget::SetOption(const QString& key, const QString& val)
{
    if (api->hasHandle())
        HandleErrorCode(api->setOptionString(key.toUtf8().constData(), val.toUtf8().constData()));
}

void MpvWidget::SetOption(const QString& key, double val)
{
    if (api->hasHandle())
        HandleErrorCode(api->setOption(key.toUtf8().constData(), MPV_FORMAT_DOUBLE, &val));
}

void MpvWidget::MsgLevel(const QString& level)
{
    if (api->hasHandle())
        api->requestLogMessages(level.toUtf8().constData());
    setMsgLevel(level);
}

// ---- setters ----

void MpvWidget::setFileInfo() { emit fileInfoChanged(fileInfo); }
void MpvWidget::setPlayState(Mpv::PlayState s) { changePlayState(s); }
void MpvWidget::setFile(const QString& s) { file = s; emit fileChanged(s); }
void MpvWidget::setPath(const QString& s) { path = s; emit pathChanged(s); }
void MpvWidget::setScreenshotFormat(const QString& s) { screenshotFormat = s; emit screenshotFormatChanged(s); }
void MpvWidget::setScreenshotTemplate(const QString& s) { screenshotTemplate = s; emit screenshotTemplateChanged(s); }
void MpvWidget::setScreenshotDir(const QString& s) { screenshotDir = s; emit screenshotDirChanged(s); }
void MpvWidget::setVo(const QString& s) { vo = s; emit voChanged(s); }
void MpvWidget::setMsgLevel(const QString& s) { msgLevel = s; emit msgLevelChanged(s); }
void MpvWidget::setSpeed(double d) { speed = d; emit speedChanged(d); }
void MpvWidget::setTime(int i) { time = i; emit timeChanged(i); }
void MpvWidget::setVolume(int i) { volume = i; emit volumeChanged(i); }
void MpvWidget::setIndex(int i) { index = i; emit indexChanged(i); }
void MpvWidget::setVid(int i) { vid = i; emit vidChanged(i); }
void MpvWidget::setAid(int i) { aid = i; emit aidChanged(i); }
void MpvWidget::setSid(int i) { sid = i; emit sidChanged(i); }
void MpvWidget::setSubtitleVisibility(bool b) { subtitleVisibility = b; emit subtitleVisibilityChanged(b); }
void MpvWidget::setMsecsTime(qint64 s) { emit msecsTimeChanged(s); }

void MpvWidget::setMute(bool b)
{
    if (b == mute)
        return;
    mute = b;
    emit muteChanged(b);
}
