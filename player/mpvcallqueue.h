#pragma once
// The player core before it exists: a player made before libmpv is loaded talks to this, which
// keeps each call with copies of what it points to and hands them to the real core in their
// order once that is made. Every call is taken; nothing is answered meanwhile (no events, no
// render context).

#include "player/mpvapi.h"

#include <QByteArray>

#include <functional>
#include <vector>

class MpvCallQueue : public MpvApi {
public:
    // `needed` runs at the first call that asks the core to do something rather than set it up
    // (a command, a property read or set): the core is wanted from then on.
    explicit MpvCallQueue(std::function<void()> needed);

    // Sends the calls kept to `core`, in their order. `setUp` is called between the calls that
    // set the core up and the first that asks it to do something, as a player that has shown
    // itself makes its render context before it opens a file. A failed `initialize` ends the
    // replay and is false. Calls the core refuses at once get no reply from libmpv, where here
    // they had been taken: their failed replies are added to `refused`, for the player to take
    // as libmpv's.
    bool replay(MpvApi& core, const std::function<void()>& setUp, std::vector<mpv_event>& refused);

    bool hasHandle() const override;
    int initialize() override;
    int setOptionString(const char* name, const char* value) override;
    int setOption(const char* name, mpv_format format, void* data) override;
    int observeProperty(uint64_t reply, const char* name, mpv_format format) override;
    int requestLogMessages(const char* level) override;
    void setWakeupCallback(void (*callback)(void*), void* data) override;
    mpv_event* waitEvent(double timeout) override;
    int commandAsync(uint64_t reply, const char** args) override;
    // The value's formats: string, flag, 64-bit integer and double.
    int setPropertyAsync(uint64_t reply, const char* name, mpv_format format, void* data) override;
    int getPropertyAsync(uint64_t reply, const char* name, mpv_format format) override;

    bool hasRenderContext() const override;
    int createRenderContext(mpv_render_param* params) override;
    void setRenderUpdateCallback(void (*callback)(void*), void* data) override;
    int render(mpv_render_param* params) override;
    void freeRenderContext() override;
    void terminateDestroy() override;

private:
    struct Call {
        std::function<int(MpvApi& core)> send;
        // The event libmpv answers the call with, MPV_EVENT_NONE for none.
        mpv_event_id replyEvent = MPV_EVENT_NONE;
        uint64_t reply = 0;
        bool needsCore = false;
        bool initializes = false;
    };

    void keep(Call call);
    // A call that needs the core: the first one calls `needed`.
    void keepNeeding(Call call);

    std::function<void()> m_needed;
    std::vector<Call> m_calls;
    bool m_destroyed = false;
};
