#pragma once
// The real libmpv behind MpvApi: every call forwards to the library.

#include "player/mpvapi.h"

class MpvClient : public MpvApi {
public:
    MpvClient();
    ~MpvClient() override;
    MpvClient(const MpvClient&) = delete;
    MpvClient& operator=(const MpvClient&) = delete;

    bool hasHandle() const override;
    int initialize() override;
    int setOptionString(const char* name, const char* value) override;
    int setOption(const char* name, mpv_format format, void* data) override;
    int observeProperty(uint64_t reply, const char* name, mpv_format format) override;
    int requestLogMessages(const char* level) override;
    void setWakeupCallback(void (*callback)(void*), void* data) override;
    mpv_event* waitEvent(double timeout) override;
    int command(const char** args) override;
    int commandAsync(uint64_t reply, const char** args) override;
    int setPropertyAsync(uint64_t reply, const char* name, mpv_format format, void* data) override;
    int setPropertyString(const char* name, const char* value) override;
    int getProperty(const char* name, mpv_format format, void* data) override;
    char* getPropertyString(const char* name) override;
    void freeString(char* text) override;
    void freeNodeContents(mpv_node* node) override;

    bool hasRenderContext() const override;
    int createRenderContext(mpv_render_param* params) override;
    void setRenderUpdateCallback(void (*callback)(void*), void* data) override;
    int render(mpv_render_param* params) override;
    void freeRenderContext() override;
    void terminateDestroy() override;

private:
    mpv_handle* m_handle = nullptr;
    mpv_render_context* m_renderContext = nullptr;
};
