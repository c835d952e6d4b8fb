#pragma once
// The libmpv calls of one client handle, behind an interface so tests can record what the
// player asks for. The handle and its render context belong to the object.
//
// Only calls that never wait for the player core are offered. The video is drawn on the GUI
// thread, and libmpv's core may be waiting for that thread to draw (the threading notes of
// mpv/render.h): a call that waited for the core there could wait for ever, and the window
// with it. Requests go out asynchronously and their answers come back as reply events. Options
// are set before `initialize` only, while no core runs yet.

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
    // `make` may be called on the GUI thread: a test's factory is set, or libmpv is loaded
    // (see MpvLibrary).
    static bool readyToMake();
    // Tests put their own API under every player created afterwards; an empty one restores libmpv.
    static void setFactory(Factory factory);

    virtual bool hasHandle() const = 0;
    virtual int initialize() = 0;
    virtual int setOptionString(const char* name, const char* value) = 0;
    virtual int setOption(const char* name, mpv_format format, void* data) = 0;
    virtual int observeProperty(uint64_t reply, const char* name, mpv_format format) = 0;
    virtual int requestLogMessages(const char* level) = 0;
    virtual void setWakeupCallback(void (*callback)(void*), void* data) = 0;
    // With timeout 0 only: the GUI thread takes what has arrived and never waits for more.
    virtual mpv_event* waitEvent(double timeout) = 0;
    virtual int commandAsync(uint64_t reply, const char** args) = 0;
    virtual int setPropertyAsync(uint64_t reply, const char* name, mpv_format format, void* data) = 0;
    virtual int getPropertyAsync(uint64_t reply, const char* name, mpv_format format) = 0;

    virtual bool hasRenderContext() const = 0;
    virtual int createRenderContext(mpv_render_param* params) = 0;
    virtual void setRenderUpdateCallback(void (*callback)(void*), void* data) = 0;
    virtual int render(mpv_render_param* params) = 0;
    virtual void freeRenderContext() = 0;
    // Ends the core: its threads, the open file and the audio device go with it. The render
    // context goes first, so the core no longer waits for the thread that drew.
    virtual void terminateDestroy() = 0;
};
