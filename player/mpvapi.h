#pragma once
// The libmpv calls of one client handle, behind an interface so tests can record what the
// player asks for. The handle and its render context belong to the object.

#include <mpv/client.h>
#include <mpv/render.h>

#include <functional>
#include <memory>

class MpvApi {
public:
    using Factory = std::function<std::unique_ptr<MpvApi>()>;

    virtual ~MpvApi() = default;

    // A libmpv handle for a new player: the factory's product, else the real client.
    static std::unique_ptr<MpvApi> make();
    // Tests put their own API under every player created afterwards; an empty one restores libmpv.
    static void setFactory(Factory factory);

    virtual bool hasHandle() const = 0;
    virtual int initialize() = 0;
    virtual int setOptionString(const char* name, const char* value) = 0;
    virtual int setOption(const char* name, mpv_format format, void* data) = 0;
    virtual int observeProperty(uint64_t reply, const char* name, mpv_format format) = 0;
    virtual int requestLogMessages(const char* level) = 0;
    virtual void setWakeupCallback(void (*callback)(void*), void* data) = 0;
    virtual mpv_event* waitEvent(double timeout) = 0;
    virtual int command(const char** args) = 0;
    virtual int commandAsync(uint64_t reply, const char** args) = 0;
    virtual int setPropertyAsync(uint64_t reply, const char* name, mpv_format format, void* data) = 0;
    virtual int setPropertyString(const char* name, const char* value) = 0;
    virtual int getProperty(const char* name, mpv_format format, void* data) = 0;
    // The result is released with freeString.
    virtual char* getPropertyString(const char* name) = 0;
    virtual void freeString(char* text) = 0;
    virtual void freeNodeContents(mpv_node* node) = 0;

    virtual bool hasRenderContext() const = 0;
    virtual int createRenderContext(mpv_render_param* params) = 0;
    virtual void setRenderUpdateCallback(void (*callback)(void*), void* data) = 0;
    virtual int render(mpv_render_param* params) = 0;
    virtual void freeRenderContext() = 0;
    // Ends the core: its threads, the open file and the audio device go with it.
    virtual void terminateDestroy() = 0;
};
