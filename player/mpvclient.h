#pragma once
// The real libmpv behind MpvApi: every call forwards to the library, which the first client
// loads; without it the client has no handle.

#include "player/mpvapi.h"

struct MpvLibrary;

class MpvClient : public MpvApi {
public:
    MpvClient();
    ~MpvClient() override;
    MpvClient(const MpvClient&) = delete;
    MpvClient& operator=(const MpvClient&) = delete;

    bool hasHandle() const override;
    int initialize() override;
    // Refused once the core runs: an option set then waits for the core like a property.
    int setOptionString(const char* name, const char* value) override;
    int setOption(const char* name, mpv_format format, void* data) override;
    int observeProperty(uint64_t reply, const char* name, mpv_format format) override;
    int requestLogMessages(const char* level) override;
    void setWakeupCallback(void (*callback)(void*), void* data) override;
    // A timeout other than 0 is refused: it would wait for the core.
    mpv_event* waitEvent(double timeout) override;
    int commandAsync(uint64_t reply, const char** args) override;
    int setPropertyAsync(uint64_t reply, const char* name, mpv_format format, void* data) override;
    int getPropertyAsync(uint64_t reply, const char* name, mpv_format format) override;

    bool hasRenderContext() const override;
    int createRenderContext(mpv_render_param* params) override;
    void setRenderUpdateCallback(void (*callback)(void*), void* data) override;
    int render(mpv_render_param* params) override;
    void freeRenderContext() override;
    void terminateDestroy() override;

private:
    const MpvLibrary* m_mpv;
    mpv_handle* m_handle = nullptr;
    mpv_render_context* m_renderContext = nullptr;
    bool m_initialized = false;
};
