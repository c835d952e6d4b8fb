// A small CSRI renderer for the loader's tests, built several times with different switches:
// TEST_NAME (and TEST_SECOND_RENDERER), TEST_NO_STORAGE_SIZE, TEST_OPEN_NULL, TEST_LIBRARY.
// It counts the calls that reach it and paints nothing.

#include "ass/csri.h"

#include <cstring>

// csri_query_ext() hands out a pointer to the live object under "test.counters", so later calls
// show up in it without another query.
struct TestPluginCounters {
    int opens = 0;
    int closes = 0;
    int renders = 0;
    int requests = 0;
    int storageSizes = 0;
    csri_logging_func* log = nullptr;
    void* logUser = nullptr;
};

namespace {

TestPluginCounters g_counters;
// Only the addresses of these elements are used, as renderer and instance handles; their values
// are never read.
int g_renderers[2];
int g_instances[64];
int g_nextInstance = 0;

csri_info g_info[2] = {{TEST_NAME, "one", "test renderer", "", ""},
                       {TEST_NAME, "two", "test renderer", "", ""}};
#ifdef TEST_SECOND_RENDERER
constexpr int kRendererCount = 2;
#else
constexpr int kRendererCount = 1;
#endif

// Gives -1 for null and for foreign handles. In a build with one renderer, the address of the
// second slot counts as foreign too.
int indexOf(csri_rend* renderer)
{
    for (int i = 0; i < kRendererCount; ++i) {
        if (renderer == &g_renderers[i])
            return i;
    }
    return -1;
}

void setLogCallback(csri_logging_func* func, void* appdata)
{
    g_counters.log = func;
    g_counters.logUser = appdata;
}

csri_logging_ext g_logging = {setLogCallback};

csri_inst* open(csri_rend* renderer)
{
    if (indexOf(renderer) < 0)
        return nullptr;
    // Counted before the TEST_OPEN_NULL branch, so an open that answers null still counts, while
    // one with an unknown renderer does not.
    ++g_counters.opens;
#ifdef TEST_OPEN_NULL
    return nullptr;
#else
    // Handles are reused in rotation whether or not they were closed: the 65th open returns the
    // first one again.
    return &g_instances[g_nextInstance++ % 64];
#endif
}

} // namespace

extern "C" {

#ifdef TEST_LIBRARY
int csri_library = 1;
#endif

csri_inst* csri_open_file(csri_rend* renderer, const char*, csri_openflag*)
{
    return open(renderer);
}

csri_inst* csri_open_mem(csri_rend* renderer, const void*, size_t, csri_openflag*)
{
    return open(renderer);
}

void csri_close(csri_inst*)
{
    ++g_counters.closes;
}

int csri_request_fmt(csri_inst*, const csri_fmt*)
{
    ++g_counters.requests;
    // A fixed answer whatever the arguments, like the 5 of csri_storage_size().
    return 7;
}

#ifndef TEST_NO_STORAGE_SIZE
int csri_storage_size(csri_inst*, unsigned, unsigned)
{
    ++g_counters.storageSizes;
    return 5;
}
#endif

void csri_render(csri_inst*, csri_frame*, double)
{
    ++g_counters.renders;
}

void* csri_query_ext(csri_rend* renderer, csri_ext_id extname)
{
    // Answered before the renderer is checked, so logging can be set up with a null or unknown
    // handle; the extensions below need a known one.
    if (std::strcmp(extname, "csri.logging") == 0)
        return &g_logging;
    if (indexOf(renderer) < 0)
        return nullptr;
    if (std::strcmp(extname, "test.counters") == 0)
        return &g_counters;
    // Returns the first entry even when asked through the second renderer.
    if (std::strcmp(extname, TEST_NAME) == 0)
        return &g_info[0];
    return nullptr;
}

csri_info* csri_renderer_info(csri_rend* renderer)
{
    const int index = indexOf(renderer);
    return index < 0 ? nullptr : &g_info[index];
}

csri_rend* csri_renderer_next(csri_rend* prev)
{
    if (!prev)
        return &g_renderers[0];
    const int index = indexOf(prev);
    // With two renderers the walk goes null, first, second, null; an unknown handle ends it at
    // once.
    return index >= 0 && index + 1 < kRendererCount ? &g_renderers[index + 1] : nullptr;
}

// Goes through the plug-in's own csri_renderer_next, which the program's copy must not
// replace: the program's answers null for a null handle.
csri_rend* csri_renderer_default()
{
    return csri_renderer_next(nullptr);
}

} // extern "C"
