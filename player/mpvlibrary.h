#pragma once
// libmpv's entry points, looked up when a player first needs them. Linked with the program,
// libmpv and the libraries it brings would all be mapped and set up before its first window.

#include <mpv/client.h>
#include <mpv/render.h>

#include <QFuture>

struct MpvLibrary {
    // The entry points, or null when libmpv cannot be loaded. The first call loads the library;
    // a call on another thread meanwhile waits for that load.
    static const MpvLibrary* get();
    // A load has ended, well or not: `get` answers at once.
    static bool tried();
    // Loads the library on a worker thread, once; the future ends with that load.
    static QFuture<void> loadInBackground();

    decltype(&mpv_create) create;
    decltype(&mpv_initialize) initialize;
    decltype(&mpv_terminate_destroy) terminateDestroy;
    decltype(&mpv_set_option) setOption;
    decltype(&mpv_set_option_string) setOptionString;
    decltype(&mpv_observe_property) observeProperty;
    decltype(&mpv_request_log_messages) requestLogMessages;
    decltype(&mpv_set_wakeup_callback) setWakeupCallback;
    decltype(&mpv_wait_event) waitEvent;
    decltype(&mpv_command_async) commandAsync;
    decltype(&mpv_set_property_async) setPropertyAsync;
    decltype(&mpv_get_property_async) getPropertyAsync;
    decltype(&mpv_error_string) errorString;
    decltype(&mpv_render_context_create) renderContextCreate;
    decltype(&mpv_render_context_set_update_callback) renderContextSetUpdateCallback;
    decltype(&mpv_render_context_render) renderContextRender;
    decltype(&mpv_render_context_free) renderContextFree;
};
