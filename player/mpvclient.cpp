/*
 * Forwards each call to one libmpv handle through the object that MpvLibrary supplies, and chooses
 * which MpvApi a new player gets. A missing library or handle shows up as error codes or null.
 * Options are accepted until initialize succeeds; after that they are refused, as is waiting for
 * events with a timeout. The render context hangs on the handle, so teardown frees it first and
 * then ends the core.
 */
#include "player/mpvclient.h"

#include "player/mpvlibrary.h"

#include <QtGlobal>

namespace {

// A static inside the function is built on first use, so setting a factory does not depend on the
// order in which globals are initialised.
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
    // The flag becomes true only for a valid integer. In a debug build an unset variable or plain
    // text therefore ends the program, as 1 does; otherwise only a nonzero number does.
    const int strict = qEnvironmentVariableIntValue("ZORVU_STRICT_PLAYER", &set);
#ifdef QT_NO_DEBUG
    return set && strict != 0;
#else
    return !set || strict != 0;
#endif
}

int refuseWaitingCall(const char* call, const char* name)
{
    // qFatal does not return, so the lines below run only when the call is merely to be refused.
    if (waitingCallEndsProgram())
        qFatal("%s(%s) would wait for the running player core", call, name);
    qCritical("%s(%s) would wait for the running player core: refused", call, name);
    return MPV_ERROR_INVALID_PARAMETER;
}

} // namespace

std::unique_ptr<MpvApi> MpvApi::make()
{
    // An empty std::function tests false, which is how clearing the factory brings the real client
    // back.
    if (factoryRef())
        return factoryRef()();
    return std::make_unique<MpvClient>();
}

bool MpvApi::readyToMake()
{
    return factoryRef() || MpvLibrary::tried();
}

void MpvApi::setFactory(Factory factory)
{
    factoryRef() = std::move(factory);
}

// m_handle is created through m_mpv, so m_mpv must stay declared first: members are initialised in
// the order of their declaration.
MpvClient::MpvClient()
    : m_mpv(MpvLibrary::get()), m_handle(m_mpv ? m_mpv->create() : nullptr)
{
}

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
    const int result = m_mpv->initialize(m_handle);
    // libmpv reports errors as negative codes. A failed start leaves the flag false, so options
    // are still passed on.
    m_initialized = result >= 0;
    return result;
}

int MpvClient::setOptionString(const char* name, const char* value)
{
    if (!m_handle)
        return MPV_ERROR_UNINITIALIZED;
    if (m_initialized)
        return refuseWaitingCall("mpv_set_option_string", name);
    return m_mpv->setOptionString(m_handle, name, value);
}

int MpvClient::setOption(const char* name, mpv_format format, void* data)
{
    if (!m_handle)
        return MPV_ERROR_UNINITIALIZED;
    if (m_initialized)
        return refuseWaitingCall("mpv_set_option", name);
    return m_mpv->setOption(m_handle, name, format, data);
}

int MpvClient::observeProperty(uint64_t reply, const char* name, mpv_format format)
{
    return m_handle ? m_mpv->observeProperty(m_handle, reply, name, format)
                    : MPV_ERROR_UNINITIALIZED;
}

int MpvClient::requestLogMessages(const char* level)
{
    return m_handle ? m_mpv->requestLogMessages(m_handle, level) : MPV_ERROR_UNINITIALIZED;
}

void MpvClient::setWakeupCallback(void (*callback)(void*), void* data)
{
    if (m_handle)
        m_mpv->setWakeupCallback(m_handle, callback, data);
}

mpv_event* MpvClient::waitEvent(double timeout)
{
    if (!m_handle)
        return nullptr;
    // A negative timeout, which libmpv takes as waiting without limit, is refused here along with
    // positive ones.
    if (timeout != 0) {
        refuseWaitingCall("mpv_wait_event", "timeout");
        return nullptr;
    }
    return m_mpv->waitEvent(m_handle, 0);
}

// A result of 0 means only that the request was accepted; the outcome arrives later in an event
// that carries reply.
int MpvClient::commandAsync(uint64_t reply, const char** args)
{
    return m_handle ? m_mpv->commandAsync(m_handle, reply, args) : MPV_ERROR_UNINITIALIZED;
}

int MpvClient::setPropertyAsync(uint64_t reply, const char* name, mpv_format format, void* data)
{
    return m_handle ? m_mpv->setPropertyAsync(m_handle, reply, name, format, data)
                    : MPV_ERROR_UNINITIALIZED;
}

int MpvClient::getPropertyAsync(uint64_t reply, const char* name, mpv_format format)
{
    return m_handle ? m_mpv->getPropertyAsync(m_handle, reply, name, format)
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
    return m_mpv->renderContextCreate(&m_renderContext, m_handle, params);
}

void MpvClient::setRenderUpdateCallback(void (*callback)(void*), void* data)
{
    // Without a context the callback is dropped, not remembered, so it must be set after
    // createRenderContext succeeds.
    if (m_renderContext)
        m_mpv->renderContextSetUpdateCallback(m_renderContext, callback, data);
}

int MpvClient::render(mpv_render_param* params)
{
    return m_renderContext ? m_mpv->renderContextRender(m_renderContext, params)
                           : MPV_ERROR_UNINITIALIZED;
}

void MpvClient::freeRenderContext()
{
    if (!m_renderContext)
        return;
    m_mpv->renderContextFree(m_renderContext);
    // Clearing the pointer makes a second call do nothing and render return an error instead of
    // using freed memory.
    m_renderContext = nullptr;
}

void MpvClient::terminateDestroy()
{
    // The render context must go first; the caller frees it with its GL context current.
    freeRenderContext();
    if (!m_handle)
        return;
    m_mpv->terminateDestroy(m_handle);
    // With the handle null, later calls stop at their checks, and the destructor may follow an
    // explicit call without ending the core twice.
    m_handle = nullptr;
}
