#include "player/mpvclient.h"

#include <QtGlobal>

namespace {

MpvApi::Factory& factoryRef()
{
    static MpvApi::Factory factory;
    return factory;
}

// A debug build ends the program at a call that would wait for the running core, and so does
// any build where the environment asks for it (the test runner does): such a call is found by a
// test and not by a user whose window stops answering. ZORVU_STRICT_PLAYER=0 only refuses it.
bool waitingCallEndsProgram()
{
    bool set = false;
    const int strict = qEnvironmentVariableIntValue("ZORVU_STRICT_PLAYER", &set);
#ifdef QT_NO_DEBUG
    return set && strict != 0;
#else
    return !set || strict != 0;
#endif
}

int refuseWaitingCall(const char* call, const char* name)
{
    if (waitingCallEndsProgram())
        qFatal("%s(%s) would wait for the running player core", call, name);
    qCritical("%s(%s) would wait for the running player core: refused", call, name);
    return MPV_ERROR_INVALID_PARAMETER;
}

} // namespace

std::unique_ptr<MpvApi> MpvApi::make()
{
    if (factoryRef())
        return factoryRef()();
    return std::make_unique<MpvClient>();
}

void MpvApi::setFactory(Factory factory)
{
    factoryRef() = std::move(factory);
}

MpvClient::MpvClient() : m_handle(mpv_create()) {}

MpvClient::~MpvClient()
{
    terminateDestroy();
}

bool MpvClient::hasHandle() const
{
    return m_handle != nullptr;
}

int MpvClient::initialize()
{
    if (!m_handle)
        return MPV_ERROR_UNINITIALIZED;
    const int result = mpv_initialize(m_handle);
    m_initialized = result >= 0;
    return result;
}

int MpvClient::setOptionString(const char* name, const char* value)
{
    if (!m_handle)
        return MPV_ERROR_UNINITIALIZED;
    if (m_initialized)
        return refuseWaitingCall("mpv_set_option_string", name);
    return mpv_set_option_string(m_handle, name, value);
}

int MpvClient::setOption(const char* name, mpv_format format, void* data)
{
    if (!m_handle)
        return MPV_ERROR_UNINITIALIZED;
    if (m_initialized)
        return refuseWaitingCall("mpv_set_option", name);
    return mpv_set_option(m_handle, name, format, data);
}

int MpvClient::observeProperty(uint64_t reply, const char* name, mpv_format format)
{
    return m_handle ? mpv_observe_property(m_handle, reply, name, format) : MPV_ERROR_UNINITIALIZED;
}

int MpvClient::requestLogMessages(const char* level)
{
    return m_handle ? mpv_request_log_messages(m_handle, level) : MPV_ERROR_UNINITIALIZED;
}

void MpvClient::setWakeupCallback(void (*callback)(void*), void* data)
{
    if (m_handle)
        mpv_set_wakeup_callback(m_handle, callback, data);
}

mpv_event* MpvClient::waitEvent(double timeout)
{
    if (!m_handle)
        return nullptr;
    if (timeout != 0) {
        refuseWaitingCall("mpv_wait_event", "timeout");
        return nullptr;
    }
    return mpv_wait_event(m_handle, 0);
}

int MpvClient::commandAsync(uint64_t reply, const char** args)
{
    return m_handle ? mpv_command_async(m_handle, reply, args) : MPV_ERROR_UNINITIALIZED;
}

int MpvClient::setPropertyAsync(uint64_t reply, const char* name, mpv_format format, void* data)
{
    return m_handle ? mpv_set_property_async(m_handle, reply, name, format, data)
                    : MPV_ERROR_UNINITIALIZED;
}

int MpvClient::getPropertyAsync(uint64_t reply, const char* name, mpv_format format)
{
    return m_handle ? mpv_get_property_async(m_handle, reply, name, format)
                    : MPV_ERROR_UNINITIALIZED;
}

bool MpvClient::hasRenderContext() const
{
    return m_renderContext != nullptr;
}

int MpvClient::createRenderContext(mpv_render_param* params)
{
    if (!m_handle)
        return MPV_ERROR_UNINITIALIZED;
    // libmpv allows one render context per handle.
    if (m_renderContext)
        return MPV_ERROR_INVALID_PARAMETER;
    return mpv_render_context_create(&m_renderContext, m_handle, params);
}

void MpvClient::setRenderUpdateCallback(void (*callback)(void*), void* data)
{
    if (m_renderContext)
        mpv_render_context_set_update_callback(m_renderContext, callback, data);
}

int MpvClient::render(mpv_render_param* params)
{
    return m_renderContext ? mpv_render_context_render(m_renderContext, params)
                           : MPV_ERROR_UNINITIALIZED;
}

void MpvClient::freeRenderContext()
{
    if (!m_renderContext)
        return;
    mpv_render_context_free(m_renderContext);
    m_renderContext = nullptr;
}

void MpvClient::terminateDestroy()
{
    // The render context must go first; the caller frees it with its GL context current.
    freeRenderContext();
    if (!m_handle)
        return;
    mpv_terminate_destroy(m_handle);
    m_handle = nullptr;
}
