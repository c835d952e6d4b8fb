/*
 * Fills one table of function pointers from libmpv with dlopen and dlsym, in a single attempt per
 * process. `get` runs that attempt behind a once flag and `loadInBackground` calls `get` on a pool
 * thread, so both routes share the same load and the same table. The table is handed out through a
 * pointer set after the last symbol was found: callers see a full table or null.
 */
#include "player/mpvlibrary.h"

#include <QDebug>
#include <QtConcurrent>

#include <atomic>
#include <mutex>

#include <dlfcn.h>

namespace {

MpvLibrary entries;
const MpvLibrary* loaded = nullptr;
std::once_flag loadOnce;
// Atomic, because `tried` reads it without passing through the once flag, possibly while another
// thread is still loading.
std::atomic<bool> loadEnded{false};

template <typename Entry>
bool resolve(void* library, const char* name, Entry& entry)
{
    entry = reinterpret_cast<Entry>(dlsym(library, name));
    if (!entry)
        qWarning() << "libmpv lacks" << name;
    return entry != nullptr;
}

bool resolveAll(void* library, MpvLibrary& table)
{
    // The chain stops at the first missing symbol, so one warning names it and the entries after
    // it stay null.
    return resolve(library, "mpv_create", table.create)
        && resolve(library, "mpv_initialize", table.initialize)
        && resolve(library, "mpv_terminate_destroy", table.terminateDestroy)
        && resolve(library, "mpv_set_option", table.setOption)
        && resolve(library, "mpv_set_option_string", table.setOptionString)
        && resolve(library, "mpv_observe_property", table.observeProperty)
        && resolve(library, "mpv_request_log_messages", table.requestLogMessages)
        && resolve(library, "mpv_set_wakeup_callback", table.setWakeupCallback)
        && resolve(library, "mpv_wait_event", table.waitEvent)
        && resolve(library, "mpv_command_async", table.commandAsync)
        && resolve(library, "mpv_set_property_async", table.setPropertyAsync)
        && resolve(library, "mpv_get_property_async", table.getPropertyAsync)
        && resolve(library, "mpv_error_string", table.errorString)
        && resolve(library, "mpv_render_context_create", table.renderContextCreate)
        && resolve(library, "mpv_render_context_set_update_callback",
                   table.renderContextSetUpdateCallback)
        && resolve(library, "mpv_render_context_render", table.renderContextRender)
        && resolve(library, "mpv_render_context_free", table.renderContextFree);
}

// Every symbol is bound now, on the loading thread, rather than at its first call.
void load()
{
    void* library = dlopen(ZORVUE_MPV_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qWarning() << "libmpv could not be loaded:" << dlerror();
    } else if (resolveAll(library, entries)) {
        loaded = &entries;
    } else {
        // `loaded` stays null here, and later calls of `get` do not try again.
        dlclose(library);
    }
    loadEnded = true;
}

} // namespace

const MpvLibrary* MpvLibrary::get()
{
    std::call_once(loadOnce, load);
    return loaded;
}

bool MpvLibrary::tried()
{
    return loadEnded;
}

QFuture<void> MpvLibrary::loadInBackground()
{
    static const QFuture<void> loading = QtConcurrent::run([] { get(); });
    return loading;
}
