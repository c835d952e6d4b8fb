// Our CSRI renderer over libass: one renderer, "libass", whose specific name is libass's version.
// The library and its font set-up are shared by all instances behind one lock: setting them up
// costs milliseconds, a warm render of a short event a few microseconds. An instance opened with
// the thread-renderer flag uses a library and renderer of its opening thread instead, so that
// exports can render on several threads at once.

#include "ass/csri.h"
#include "glyphreport.h"

extern "C" {
#include <ass/ass.h>
}

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

struct Shared {
    std::mutex lock;
    ASS_Library* library = nullptr;
    ASS_Renderer* renderer = nullptr;

    Shared() = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared()
    {
        if (renderer)
            ass_renderer_done(renderer);
        if (library)
            ass_library_done(library);
    }
};

struct Logging {
    std::mutex lock;
    csri_logging_func* log = nullptr;
    void* logUser = nullptr;
};

Logging& logging()
{
    static Logging state;
    return state;
}

// Lives as long as the process: instances may still close while the plug-in unloads.
std::shared_ptr<Shared> shared()
{
    static std::shared_ptr<Shared>* state = new std::shared_ptr<Shared>(std::make_shared<Shared>());
    return *state;
}

// Freed when its thread has ended and the last instance opened on it has closed.
std::shared_ptr<Shared> threadRenderer()
{
    thread_local std::shared_ptr<Shared> state = std::make_shared<Shared>();
    return state;
}

bool wantsThreadRenderer(const csri_openflag* flags)
{
    for (; flags; flags = flags->next) {
        if (flags->name && std::strcmp(flags->name, ZORVUE_CSRI_THREAD_RENDERER) == 0)
            return true;
    }
    return false;
}

struct Instance {
    std::shared_ptr<Shared> state;
    ASS_Track* track = nullptr;
    unsigned width = 0;
    unsigned height = 0;
    unsigned storageWidth = 0;
    unsigned storageHeight = 0;
    zorvue_csri_glyph_func* glyphCallback = nullptr;
    void* glyphUser = nullptr;
    std::unique_ptr<GlyphReport> glyphReport; // made at the first report
};

int g_rendererHandle; // the address is the renderer handle

const char* versionText()
{
    static const std::string text = [] {
        const int version = ass_library_version();
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%x.%x.%x", (version >> 28) & 0xF,
                      (version >> 20) & 0xFF, (version >> 12) & 0xFF);
        return std::string(buffer);
    }();
    return text.c_str();
}

// libass levels run from 0 (fatal) to 7 (debug); CSRI's from 0 (debug) to 4 (error).
int severityOf(int level)
{
    if (level <= 1)
        return 4;
    if (level == 2)
        return 3;
    if (level <= 4)
        return 2;
    return level <= 6 ? 1 : 0;
}

// Called with a renderer's lock held. Without a callback the message is dropped: libass would
// otherwise print every script it reads.
void forwardMessage(int level, const char* format, va_list args, void*)
{
    Logging& state = logging();
    std::lock_guard<std::mutex> lock(state.lock);
    if (!state.log)
        return;
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0)
        return;
    std::vector<char> text(size_t(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    state.log(state.logUser, severityOf(level), text.data());
}

// Called with the state's lock held.
bool setUp(Shared& state)
{
    if (state.renderer)
        return true;
    if (!state.library) {
        state.library = ass_library_init();
        if (!state.library)
            return false;
        ass_set_message_cb(state.library, forwardMessage, nullptr);
    }
    state.renderer = ass_renderer_init(state.library);
    if (!state.renderer)
        return false;
    ass_set_fonts(state.renderer, nullptr, "sans-serif", ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
    return true;
}

void setLogCallback(csri_logging_func* func, void* appdata)
{
    Logging& state = logging();
    std::lock_guard<std::mutex> lock(state.lock);
    state.log = func;
    state.logUser = appdata;
}

csri_logging_ext g_loggingExt = {setLogCallback};

void setGlyphCallback(csri_inst* inst, zorvue_csri_glyph_func* func, void* user)
{
    auto* instance = static_cast<Instance*>(inst);
    if (!instance)
        return;
    std::lock_guard<std::mutex> lock(instance->state->lock);
    instance->glyphCallback = func;
    instance->glyphUser = user;
}

// Called with the instance's renderer lock held, after the frame's own render. The report's
// font faces are one set for every renderer, so reports take turns.
void reportGlyphs(Shared& state, Instance& instance, long long ms)
{
    static std::mutex facesLock;
    std::lock_guard<std::mutex> lock(facesLock);
    if (!instance.glyphReport)
        instance.glyphReport = std::make_unique<GlyphReport>(state.library, instance.track);
    const std::vector<zorvue_csri_glyph> glyphs =
        instance.glyphReport->measure(state.renderer, ms, int(instance.height));
    instance.glyphCallback(instance.glyphUser, glyphs.data(), glyphs.size());
}

// Called with the instance's renderer lock held: the renderer takes the instance's sizes.
long long prepareRender(Shared& state, const Instance& instance, double time)
{
    ass_set_frame_size(state.renderer, int(instance.width), int(instance.height));
    ass_set_storage_size(state.renderer, int(instance.storageWidth), int(instance.storageHeight));
    return std::llround(time * 1000.0);
}

void reportGlyphsOnly(csri_inst* inst, double time)
{
    auto* instance = static_cast<Instance*>(inst);
    if (!instance || instance->width == 0 || instance->height == 0)
        return;
    Shared& state = *instance->state;
    std::lock_guard<std::mutex> lock(state.lock);
    if (!state.renderer || !instance->glyphCallback)
        return;
    reportGlyphs(state, *instance, prepareRender(state, *instance, time));
}

bool replaceEvents(csri_inst* inst, const char* lines, size_t length)
{
    auto* instance = static_cast<Instance*>(inst);
    if (!instance || !lines || length > size_t(INT32_MAX))
        return false;
    std::vector<char> text(lines, lines + length);
    text.push_back('\0');
    std::lock_guard<std::mutex> lock(instance->state->lock);
    instance->glyphReport.reset();
    ass_flush_events(instance->track);
    ass_process_data(instance->track, text.data(), int(length));
    // As a script read whole numbers its events.
    for (int i = 0; i < instance->track->n_events; ++i)
        instance->track->events[i].ReadOrder = i;
    return instance->track->n_events > 0;
}

zorvue_csri_glyph_ext g_glyphExt = {setGlyphCallback, reportGlyphsOnly, replaceEvents};

csri_info g_info = {"libass", nullptr, "libass subtitle renderer", "", ""};

// Coverage times the colour's opacity, as libass documents its images.
void blend(const ASS_Image* image, csri_frame* frame, unsigned width, unsigned height)
{
    const uint32_t colour = image->color;
    const int red = colour >> 24, green = (colour >> 16) & 0xFF, blue = (colour >> 8) & 0xFF;
    const int opacity = 255 - int(colour & 0xFF);
    if (opacity == 0)
        return;
    for (int y = 0; y < image->h; ++y) {
        const int frameY = image->dst_y + y;
        if (frameY < 0 || unsigned(frameY) >= height)
            continue;
        const unsigned char* coverage = image->bitmap + ptrdiff_t(y) * image->stride;
        unsigned char* row = frame->planes[0] + ptrdiff_t(frameY) * frame->strides[0];
        for (int x = 0; x < image->w; ++x) {
            const int frameX = image->dst_x + x;
            if (frameX < 0 || unsigned(frameX) >= width || coverage[x] == 0)
                continue;
            const int k = coverage[x] * opacity; // 0 to 255 * 255
            unsigned char* pixel = row + frameX * 4;
            if (pixel[3] == 255) {
                pixel[0] = (uint8_t)((k * blue + (65025 - k) * pixel[0] + 32512) / 65025);
                pixel[1] = (uint8_t)((k * green + (65025 - k) * pixel[1] + 32512) / 65025);
                pixel[2] = (uint8_t)((k * red + (65025 - k) * pixel[2] + 32512) / 65025);
                continue;
            }
            // A see-through background: the fourth byte keeps the coverage and the colours stay
            // straight (not premultiplied), so the picture can be laid over anything later.
            const int below = pixel[3] * (65025 - k) / 255; // 0 to 255 * 255
            const int total = k + below;
            pixel[0] = (uint8_t)((k * blue + below * pixel[0] + total / 2) / total);
            pixel[1] = (uint8_t)((k * green + below * pixel[1] + total / 2) / total);
            pixel[2] = (uint8_t)((k * red + below * pixel[2] + total / 2) / total);
            pixel[3] = (uint8_t)((total + 127) / 255);
        }
    }
}

// Called with the state's lock held; the track is freed when no instance can be made.
csri_inst* instanceOf(std::shared_ptr<Shared> state, ASS_Track* track)
{
    if (!track)
        return nullptr;
    auto* instance = new (std::nothrow) Instance;
    if (!instance) {
        ass_free_track(track);
        return nullptr;
    }
    instance->state = std::move(state);
    instance->track = track;
    return instance;
}

} // namespace

extern "C" {

csri_inst* csri_open_file(csri_rend* renderer, const char* filename, csri_openflag* flags)
{
    if (renderer != &g_rendererHandle || !filename)
        return nullptr;
    std::shared_ptr<Shared> state = wantsThreadRenderer(flags) ? threadRenderer() : shared();
    std::lock_guard<std::mutex> lock(state->lock);
    if (!setUp(*state))
        return nullptr;
    ASS_Track* track = ass_read_file(state->library, const_cast<char*>(filename), nullptr);
    return instanceOf(std::move(state), track);
}

csri_inst* csri_open_mem(csri_rend* renderer, const void* data, size_t length,
                         csri_openflag* flags)
{
    if (renderer != &g_rendererHandle || !data)
        return nullptr;
    const char* bytes = static_cast<const char*>(data);
    if (length >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
        bytes += 3;
        length -= 3;
    }
    std::vector<char> text(bytes, bytes + length);
    text.push_back('\0');
    std::shared_ptr<Shared> state = wantsThreadRenderer(flags) ? threadRenderer() : shared();
    std::lock_guard<std::mutex> lock(state->lock);
    if (!setUp(*state))
        return nullptr;
    ASS_Track* track = ass_read_memory(state->library, text.data(), length, nullptr);
    return instanceOf(std::move(state), track);
}

void csri_close(csri_inst* inst)
{
    auto* instance = static_cast<Instance*>(inst);
    if (!instance)
        return;
    const std::shared_ptr<Shared> state = instance->state;
    {
        std::lock_guard<std::mutex> lock(state->lock);
        instance->glyphReport.reset();
        ass_free_track(instance->track);
    }
    delete instance;
}

int csri_request_fmt(csri_inst* inst, const csri_fmt* fmt)
{
    auto* instance = static_cast<Instance*>(inst);
    if (!instance || !fmt || fmt->pixfmt != CSRI_F_BGR_ || fmt->width == 0 || fmt->height == 0)
        return -1;
    instance->width = fmt->width;
    instance->height = fmt->height;
    return 0;
}

int csri_storage_size(csri_inst* inst, unsigned width, unsigned height)
{
    auto* instance = static_cast<Instance*>(inst);
    if (!instance)
        return -1;
    instance->storageWidth = width;
    instance->storageHeight = height;
    return 0;
}

void csri_render(csri_inst* inst, csri_frame* frame, double time)
{
    auto* instance = static_cast<Instance*>(inst);
    if (!instance || !frame || frame->pixfmt != CSRI_F_BGR_ || !frame->planes[0]
        || instance->width == 0 || instance->height == 0)
        return;
    Shared& state = *instance->state;
    std::lock_guard<std::mutex> lock(state.lock);
    if (!state.renderer)
        return;
    const long long ms = prepareRender(state, *instance, time);
    for (const ASS_Image* image = ass_render_frame(state.renderer, instance->track, ms, nullptr);
         image; image = image->next)
        blend(image, frame, instance->width, instance->height);
    if (instance->glyphCallback)
        reportGlyphs(state, *instance, ms);
}

void* csri_query_ext(csri_rend* renderer, csri_ext_id extname)
{
    if (!extname || (renderer && renderer != &g_rendererHandle))
        return nullptr;
    if (std::strcmp(extname, "csri.logging") == 0)
        return &g_loggingExt;
    if (renderer && std::strcmp(extname, ZORVUE_CSRI_GLYPH_EXT) == 0)
        return &g_glyphExt;
    return nullptr;
}

csri_info* csri_renderer_info(csri_rend* renderer)
{
    if (renderer != &g_rendererHandle)
        return nullptr;
    g_info.specific = versionText();
    return &g_info;
}

csri_rend* csri_renderer_byname(const char* name, const char* specific)
{
    if (!name || std::strcmp(name, g_info.name) != 0)
        return nullptr;
    if (specific && std::strcmp(specific, versionText()) != 0)
        return nullptr;
    return &g_rendererHandle;
}

csri_rend* csri_renderer_default()
{
    return &g_rendererHandle;
}

csri_rend* csri_renderer_next(csri_rend*)
{
    return nullptr;
}

} // extern "C"
