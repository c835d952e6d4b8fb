/*
 * Stores calls as closures that own copies of their names and values, and later runs them against
 * a real core. Set-up calls go to keep; calls that ask for work go to keepNeeding, which also
 * requests the core once. Then replay empties the list in order, puts setUp before the first call
 * that asks for work, and turns immediate refusals into reply events. Until that happens callers
 * get 0 for what could be stored, so a real error reaches them only through replay.
 */
#include "player/mpvcallqueue.h"

#include <QList>

#include <utility>

namespace {

// A value as libmpv takes it, kept beyond the caller's variable.
class CopiedValue {
public:
    // Check this before constructing: the constructor and data() treat a format they do not name
    // as a double and would read other data through the wrong type.
    static bool copyable(mpv_format format)
    {
        return format == MPV_FORMAT_STRING || format == MPV_FORMAT_FLAG
            || format == MPV_FORMAT_INT64 || format == MPV_FORMAT_DOUBLE;
    }

    CopiedValue(mpv_format format, const void* data) : m_format(format)
    {
        switch (format) {
        case MPV_FORMAT_STRING:
            // For a string, libmpv's data is the address of a char pointer, hence the extra
            // dereference. The assignment copies the characters up to the terminating zero.
            m_text = *static_cast<char* const*>(data);
            break;
        case MPV_FORMAT_FLAG:
            m_flag = *static_cast<const int*>(data);
            break;
        case MPV_FORMAT_INT64:
            m_integer = *static_cast<const int64_t*>(data);
            break;
        default:
            m_number = *static_cast<const double*>(data);
            break;
        }
    }

    mpv_format format() const { return m_format; }

    // Points into this object, so it is called at the moment of sending, once the closure has
    // stopped being moved about.
    void* data()
    {
        switch (m_format) {
        case MPV_FORMAT_STRING:
            // Set afresh on each call, because a copied object would still carry the pointer into
            // the text of the one it came from.
            m_textData = m_text.data();
            return &m_textData;
        case MPV_FORMAT_FLAG:
            return &m_flag;
        case MPV_FORMAT_INT64:
            return &m_integer;
        default:
            return &m_number;
        }
    }

private:
    mpv_format m_format;
    QByteArray m_text;
    char* m_textData = nullptr;
    int m_flag = 0;
    int64_t m_integer = 0;
    double m_number = 0;
};

} // namespace

MpvCallQueue::MpvCallQueue(std::function<void()> needed) : m_needed(std::move(needed)) {}

void MpvCallQueue::keep(Call call)
{
    // After terminateDestroy a call is dropped here, though the methods that queue it still return
    // 0.
    if (!m_destroyed)
        m_calls.push_back(std::move(call));
}

void MpvCallQueue::keepNeeding(Call call)
{
    call.needsCore = true;
    keep(std::move(call));
    // The call is stored first, so a replay started by the callback finds it. Clearing m_needed
    // before running it keeps calls queued from inside the callback from firing it again.
    if (m_needed && !m_destroyed)
        std::exchange(m_needed, nullptr)();
}

bool MpvCallQueue::replay(MpvApi& core, const std::function<void()>& setUp,
                          std::vector<mpv_event>& refused)
{
    std::vector<Call> calls;
    // Swapping the list out leaves m_calls empty, so a call queued while setUp runs joins a new
    // list and cannot invalidate this loop.
    calls.swap(m_calls);
    bool setUpDone = false;
    for (Call& call : calls) {
        // For initialize, option, command, command the order sent is initialize, option, setUp,
        // command, command.
        if (call.needsCore && !std::exchange(setUpDone, true))
            setUp();
        const int result = call.send(core);
        // The calls behind a failed initialize are discarded with the local list.
        if (call.initializes && result < 0)
            return false;
        // Calls without a reply event, such as options, have nothing to imitate, so their errors
        // end here.
        if (result < 0 && call.replyEvent != MPV_EVENT_NONE) {
            mpv_event reply{};
            reply.event_id = call.replyEvent;
            reply.error = result;
            reply.reply_userdata = call.reply;
            refused.push_back(reply);
        }
    }
    // Covers a queue of set-up calls alone: whenever replay returns true, setUp has run exactly
    // once.
    if (!setUpDone)
        setUp();
    return true;
}

bool MpvCallQueue::hasHandle() const
{
    return !m_destroyed;
}

int MpvCallQueue::initialize()
{
    Call call;
    call.send = [](MpvApi& core) { return core.initialize(); };
    call.initializes = true;
    keep(std::move(call));
    return 0;
}

int MpvCallQueue::setOptionString(const char* name, const char* value)
{
    keep({[name = QByteArray(name), value = QByteArray(value)](MpvApi& core) {
        return core.setOptionString(name.constData(), value.constData());
    }});
    return 0;
}

int MpvCallQueue::setOption(const char* name, mpv_format format, void* data)
{
    if (!CopiedValue::copyable(format))
        return MPV_ERROR_OPTION_FORMAT;
    // The lambda is mutable because data() hands out a writable pointer into the captured copy.
    keep({[name = QByteArray(name), value = CopiedValue(format, data)](MpvApi& core) mutable {
        return core.setOption(name.constData(), value.format(), value.data());
    }});
    return 0;
}

int MpvCallQueue::observeProperty(uint64_t reply, const char* name, mpv_format format)
{
    keep({[reply, name = QByteArray(name), format](MpvApi& core) {
        return core.observeProperty(reply, name.constData(), format);
    }});
    return 0;
}

int MpvCallQueue::requestLogMessages(const char* level)
{
    keep({[level = QByteArray(level)](MpvApi& core) {
        return core.requestLogMessages(level.constData());
    }});
    return 0;
}

void MpvCallQueue::setWakeupCallback(void (*callback)(void*), void* data)
{
    // Only the two pointers are kept, so what data points to must still exist when the replay
    // passes them on.
    keep({[callback, data](MpvApi& core) {
        core.setWakeupCallback(callback, data);
        return 0;
    }});
}

mpv_event* MpvCallQueue::waitEvent(double)
{
    return nullptr;
}

int MpvCallQueue::commandAsync(uint64_t reply, const char** args)
{
    QList<QByteArray> words;
    // The argument array ends with a null pointer, which is not stored as a word and has to be put
    // back before sending.
    for (const char** word = args; *word; ++word)
        words << QByteArray(*word);
    keepNeeding({[reply, words](MpvApi& core) {
                     std::vector<const char*> command;
                     for (const QByteArray& word : words)
                         command.push_back(word.constData());
                     command.push_back(nullptr);
                     return core.commandAsync(reply, command.data());
                 },
                 MPV_EVENT_COMMAND_REPLY, reply});
    return 0;
}

int MpvCallQueue::setPropertyAsync(uint64_t reply, const char* name, mpv_format format, void* data)
{
    // This refusal is immediate: nothing is queued, and no reply event follows.
    if (!CopiedValue::copyable(format))
        return MPV_ERROR_PROPERTY_FORMAT;
    const QByteArray property(name);
    Call call{[reply, property, value = CopiedValue(format, data)](MpvApi& core) mutable {
                  return core.setPropertyAsync(reply, property.constData(), value.format(),
                                               value.data());
              },
              MPV_EVENT_SET_PROPERTY_REPLY, reply};
    // An option of the running core sets it up as one set before it runs does.
    if (property.startsWith("options/"))
        keep(std::move(call));
    else
        keepNeeding(std::move(call));
    return 0;
}

int MpvCallQueue::getPropertyAsync(uint64_t reply, const char* name, mpv_format format)
{
    keepNeeding({[reply, name = QByteArray(name), format](MpvApi& core) {
                     return core.getPropertyAsync(reply, name.constData(), format);
                 },
                 MPV_EVENT_GET_PROPERTY_REPLY, reply});
    return 0;
}

bool MpvCallQueue::hasRenderContext() const
{
    return false;
}

int MpvCallQueue::createRenderContext(mpv_render_param*)
{
    return MPV_ERROR_UNINITIALIZED;
}

void MpvCallQueue::setRenderUpdateCallback(void (*)(void*), void*) {}

int MpvCallQueue::render(mpv_render_param*)
{
    return MPV_ERROR_UNINITIALIZED;
}

void MpvCallQueue::freeRenderContext() {}

void MpvCallQueue::terminateDestroy()
{
    m_calls.clear();
    m_destroyed = true;
}
