/*
 * Finds renderer plug-ins below the program's folder and serves the exported CSRI functions by
 * passing calls on to them. Probing a shared object adds its renderers to a linked list; opening a
 * script looks the renderer up there and records the new instance, with its plug-in's functions,
 * in a hash table. Close, render, format and storage-size calls get only an instance handle, which
 * leads through that table to the right plug-in. One recursive mutex guards the list, the table
 * and the log callback, but rendering itself runs outside it.
 */
#include "ass/csriloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <dlfcn.h>
#include <new>

namespace {

using OpenFile = csri_inst* (*)(csri_rend*, const char*, csri_openflag*);
using OpenMem = csri_inst* (*)(csri_rend*, const void*, size_t, csri_openflag*);
using Close = void (*)(csri_inst*);
using StorageSize = int (*)(csri_inst*, unsigned, unsigned);
using RequestFmt = int (*)(csri_inst*, const csri_fmt*);
using Render = void (*)(csri_inst*, csri_frame*, double);
using QueryExt = void* (*)(csri_rend*, csri_ext_id);
using RendererInfo = csri_info* (*)(csri_rend*);
using RendererDefault = csri_rend* (*)();
using RendererNext = csri_rend* (*)(csri_rend*);
using InitStream = csri_inst* (*)(csri_rend*, const void*, size_t, csri_openflag*);

// The functions looked up in one plug-in. probePlugin lists no renderer unless all but storageSize
// were found, so storageSize is the one a caller must test for null.
struct PluginEntries {
    OpenFile openFile = nullptr;
    OpenMem openMem = nullptr;
    Close close = nullptr;
    StorageSize storageSize = nullptr;
    RequestFmt requestFmt = nullptr;
    Render render = nullptr;
    QueryExt queryExt = nullptr;
};

// One listed renderer. The stream records live inside the entry because csri_query_ext returns
// pointers to them; such a pointer is good until csri_renderer_release deletes the entry.
// pluginAssOpen and pluginTextOpen keep the plug-in's own openers, which the copied records no
// longer name.
struct RendererEntry {
    RendererEntry* next = nullptr;
    csri_rend* handle = nullptr;
    PluginEntries entries;
    csri_stream_ext assStream {};
    csri_stream_ext textStream {};
    InitStream pluginAssOpen = nullptr;
    InitStream pluginTextOpen = nullptr;
    csri_info* info = nullptr;
    void* module = nullptr;
};

// Holds copies of the plug-in's functions instead of a pointer to the renderer entry. An instance
// can therefore still be rendered and closed after csri_renderer_release, which deletes the
// entries but leaves the modules loaded.
struct InstanceEntry {
    InstanceEntry* next = nullptr;
    csri_inst* handle = nullptr;
    Close close = nullptr;
    StorageSize storageSize = nullptr;
    RequestFmt requestFmt = nullptr;
    Render render = nullptr;
};

RendererEntry* g_renderers = nullptr;
// Set by lazyLoad alone and not cleared by a release: from then on only csri_init fills the list
// again.
bool g_loaded = false;
InstanceEntry* g_instances[256] = {};
csri_logging_func* g_logCallback = nullptr;
void* g_logUser = nullptr;

using Lock = std::lock_guard<std::recursive_mutex>;

// Only stores the callback. probePlugin hands it on while loading, so a plug-in that is already
// loaded does not learn of a later change.
void setLogCallback(csri_logging_func* func, void* appdata)
{
    Lock lock(CsriLoader::mutex());
    g_logCallback = func;
    g_logUser = appdata;
}

csri_logging_ext g_loggingExt = {setLogCallback};

// Picks the bucket from bits 8 to 15 of the address: a handle ending in 0x12340 gives 0x123,
// masked to 0x23, bucket 35. Returns a reference so that recordInstance and csri_close can change
// the head of the chain itself.
InstanceEntry*& chainOf(csri_inst* inst)
{
    return g_instances[(reinterpret_cast<uintptr_t>(inst) >> 8) & 0xFF];
}

RendererEntry* findRenderer(csri_rend* renderer)
{
    for (RendererEntry* entry = g_renderers; entry; entry = entry->next) {
        if (entry->handle == renderer)
            return entry;
    }
    return nullptr;
}

// Call with the lock held and copy what is needed before letting go: csri_close may delete the
// entry afterwards.
InstanceEntry* findInstance(csri_inst* inst)
{
    for (InstanceEntry* entry = chainOf(inst); entry; entry = entry->next) {
        if (entry->handle == inst)
            return entry;
    }
    return nullptr;
}

// Called with the lock held. A failed allocation closes the new instance again.
csri_inst* recordInstance(csri_inst* inst, const PluginEntries& entries)
{
    if (!inst)
        return nullptr;
    // Without nothrow a failed allocation would throw through the C interface, whose callers
    // expect null.
    auto* entry = new (std::nothrow) InstanceEntry;
    if (!entry) {
        entries.close(inst);
        return nullptr;
    }
    entry->handle = inst;
    entry->close = entries.close;
    entry->storageSize = entries.storageSize;
    entry->requestFmt = entries.requestFmt;
    entry->render = entries.render;
    // Ends on the null link, be it the empty bucket or the last entry's next, so both cases append
    // alike.
    InstanceEntry** link = &chainOf(inst);
    while (*link)
        link = &(*link)->next;
    *link = entry;
    return inst;
}

template <typename Entry>
Entry symbol(void* module, const char* name)
{
    return reinterpret_cast<Entry>(dlsym(module, name));
}

// Loads one shared object and lists its renderers. A file that is no usable plug-in is closed
// again and leaves no trace in the list.
void probePlugin(const QString& path)
{
    // RTLD_NOW makes a plug-in with unresolved functions fail here and not in the middle of a
    // render. RTLD_LOCAL keeps its csri_ names, which are the same as the program's own, out of
    // the global scope.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return;
    // Another loader, not a renderer.
    if (dlsym(module, "csri_library")) {
        dlclose(module);
        return;
    }
    PluginEntries entries;
    entries.queryExt = symbol<QueryExt>(module, "csri_query_ext");
    if (entries.queryExt) {
        // Asked with a null renderer and before the renderers are listed, so messages from that
        // step can already reach the callback.
        auto* logging = static_cast<csri_logging_ext*>(entries.queryExt(nullptr, "csri.logging"));
        if (logging && logging->set_logcallback)
            logging->set_logcallback(g_logCallback, g_logUser);
    }
    entries.openFile = symbol<OpenFile>(module, "csri_open_file");
    entries.openMem = symbol<OpenMem>(module, "csri_open_mem");
    entries.close = symbol<Close>(module, "csri_close");
    entries.storageSize = symbol<StorageSize>(module, "csri_storage_size");
    entries.requestFmt = symbol<RequestFmt>(module, "csri_request_fmt");
    entries.render = symbol<Render>(module, "csri_render");
    const auto info = symbol<RendererInfo>(module, "csri_renderer_info");
    const auto first = symbol<RendererDefault>(module, "csri_renderer_default");
    const auto next = symbol<RendererNext>(module, "csri_renderer_next");
    if (!entries.queryExt || !entries.openFile || !entries.openMem || !entries.close
        || !entries.requestFmt || !entries.render || !info || !first || !next) {
        dlclose(module);
        return;
    }
    // Each renderer goes to the front, so the list runs backwards: a plug-in with renderers A and
    // B, followed by one with C, gives C, B, A, and C becomes the default.
    for (csri_rend* renderer = first(); renderer; renderer = next(renderer)) {
        auto* entry = new (std::nothrow) RendererEntry;
        if (!entry)
            continue;
        entry->handle = renderer;
        entry->entries = entries;
        entry->info = info(renderer);
        entry->module = module;
        entry->next = g_renderers;
        g_renderers = entry;
    }
}

// Depth first; names beginning with "." are skipped. Sorted, so the list order is the same on
// every file system.
void walkFolder(const QString& folder)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        if (entry.isDir())
            walkFolder(entry.filePath());
        else if (entry.fileName().endsWith(QLatin1String(".so"), Qt::CaseSensitive))
            probePlugin(entry.filePath());
    }
}

// Without a QCoreApplication, Qt cannot tell the program's folder; the resolved /proc/self/exe
// link then gives it, without the file name.
QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// Only 1 selects the VSFilterMod folder; any other number means libass.
void loadFolder(int which)
{
    const QString sub = which == 1 ? QStringLiteral("csri/vsfiltermod") : QStringLiteral("csri/libass");
    walkFolder(programFolder() + QLatin1Char('/') + sub);
}

// The flag is set even when no plug-in was found, so an empty folder is searched once and not at
// every query.
void lazyLoad()
{
    if (g_loaded)
        return;
    loadFolder(0);
    g_loaded = true;
}

// Stands in for a plug-in's init_stream so that stream instances are recorded too; csri_render
// would ignore an unrecorded one. The signature has no room to say which stream type was asked
// for, so the template parameter names the member holding the plug-in's opener.
template <InitStream RendererEntry::*kept>
csri_inst* openStream(csri_rend* renderer, const void* header, size_t headerlen,
                      csri_openflag* flags)
{
    Lock lock(CsriLoader::mutex());
    RendererEntry* entry = findRenderer(renderer);
    if (!entry)
        return nullptr;
    return recordInstance((entry->*kept)(renderer, header, headerlen, flags), entry->entries);
}

} // namespace

// A local static is built at its first use, so the lock is ready even for calls made during static
// initialisation.
std::recursive_mutex& CsriLoader::mutex()
{
    static std::recursive_mutex lock;
    return lock;
}

bool CsriLoader::isListed(csri_rend* renderer)
{
    Lock lock(mutex());
    return renderer && findRenderer(renderer);
}

extern "C" {

// Searches the folder at every call, whatever was loaded before. The result is the front of the
// whole list, so when the folder adds nothing an earlier renderer is returned.
csri_rend* csri_init(int which)
{
    Lock lock(CsriLoader::mutex());
    loadFolder(which);
    return g_renderers ? g_renderers->handle : nullptr;
}

csri_rend* csri_renderer_default()
{
    Lock lock(CsriLoader::mutex());
    lazyLoad();
    return g_renderers ? g_renderers->handle : nullptr;
}

csri_rend* csri_renderer_next(csri_rend* prev)
{
    Lock lock(CsriLoader::mutex());
    RendererEntry* entry = findRenderer(prev);
    return entry && entry->next ? entry->next->handle : nullptr;
}

// A null specific accepts any variant of the name; otherwise both strings must match exactly.
csri_rend* csri_renderer_byname(const char* name, const char* specific)
{
    Lock lock(CsriLoader::mutex());
    lazyLoad();
    if (!name)
        return nullptr;
    for (RendererEntry* entry = g_renderers; entry; entry = entry->next) {
        const csri_info* info = entry->info;
        if (!info || !info->name || std::strcmp(info->name, name) != 0)
            continue;
        if (specific && (!info->specific || std::strcmp(info->specific, specific) != 0))
            continue;
        return entry->handle;
    }
    return nullptr;
}

// Returns the first renderer that has every extension asked for. With two names and the second one
// lacking, i stops at 1 and the search moves on; with n_ext 0 the first renderer matches.
csri_rend* csri_renderer_byext(unsigned n_ext, csri_ext_id* ext)
{
    Lock lock(CsriLoader::mutex());
    lazyLoad();
    for (RendererEntry* entry = g_renderers; entry; entry = entry->next) {
        unsigned i = 0;
        while (i < n_ext && entry->entries.queryExt(entry->handle, ext[i]))
            ++i;
        if (i == n_ext)
            return entry->handle;
    }
    return nullptr;
}

// Makes every renderer handle and stream record handed out so far invalid, while open instances
// stay in their table.
void csri_renderer_release()
{
    Lock lock(CsriLoader::mutex());
    while (g_renderers) {
        RendererEntry* next = g_renderers->next;
        delete g_renderers;
        g_renderers = next;
    }
}

csri_info* csri_renderer_info(csri_rend* renderer)
{
    Lock lock(CsriLoader::mutex());
    RendererEntry* entry = findRenderer(renderer);
    return entry ? entry->info : nullptr;
}

csri_inst* csri_open_file(csri_rend* renderer, const char* filename, csri_openflag* flags)
{
    Lock lock(CsriLoader::mutex());
    RendererEntry* entry = findRenderer(renderer);
    if (!entry)
        return nullptr;
    return recordInstance(entry->entries.openFile(renderer, filename, flags), entry->entries);
}

csri_inst* csri_open_mem(csri_rend* renderer, const void* data, size_t length,
                         csri_openflag* flags)
{
    Lock lock(CsriLoader::mutex());
    RendererEntry* entry = findRenderer(renderer);
    if (!entry)
        return nullptr;
    return recordInstance(entry->entries.openMem(renderer, data, length, flags), entry->entries);
}

// A handle that is not in the table is ignored, so closing twice does not reach the plug-in twice.
// Unlike a render, the plug-in's close runs under the lock.
void csri_close(csri_inst* inst)
{
    Lock lock(CsriLoader::mutex());
    InstanceEntry** link = &chainOf(inst);
    while (*link && (*link)->handle != inst)
        link = &(*link)->next;
    InstanceEntry* entry = *link;
    if (!entry)
        return;
    entry->close(inst);
    *link = entry->next;
    delete entry;
}

// The instance functions copy the plug-in's entry under the lock and call it outside, so two
// wrappers render at the same time; a wrapper serialises the use of its own instance.
void csri_render(csri_inst* inst, csri_frame* frame, double time)
{
    Render render = nullptr;
    {
        Lock lock(CsriLoader::mutex());
        const InstanceEntry* entry = findInstance(inst);
        render = entry ? entry->render : nullptr;
    }
    // The lock is released by now, so the caller must keep the instance open until the render
    // returns.
    if (render)
        render(inst, frame, time);
}

int csri_request_fmt(csri_inst* inst, const csri_fmt* fmt)
{
    RequestFmt requestFmt = nullptr;
    {
        Lock lock(CsriLoader::mutex());
        const InstanceEntry* entry = findInstance(inst);
        requestFmt = entry ? entry->requestFmt : nullptr;
    }
    return requestFmt ? requestFmt(inst, fmt) : 0;
}

// The result is 0 both for an unknown instance and for a plug-in that has no such function.
int csri_storage_size(csri_inst* inst, unsigned width, unsigned height)
{
    StorageSize storageSize = nullptr;
    {
        Lock lock(CsriLoader::mutex());
        const InstanceEntry* entry = findInstance(inst);
        storageSize = entry ? entry->storageSize : nullptr;
    }
    return storageSize ? storageSize(inst, width, height) : 0;
}

// The logging record belongs to the program and needs no renderer. The two stream records are
// returned as copies with the opener replaced; other extensions pass through as the plug-in gave
// them.
void* csri_query_ext(csri_rend* renderer, csri_ext_id extname)
{
    Lock lock(CsriLoader::mutex());
    if (!renderer && extname && std::strcmp(extname, "csri.logging") == 0)
        return &g_loggingExt;
    RendererEntry* entry = findRenderer(renderer);
    if (!entry || !extname)
        return nullptr;
    void* record = entry->entries.queryExt(renderer, extname);
    if (!record)
        return nullptr;
    // The cast fits only the two stream names, so nothing is read through it until the name has
    // matched.
    const auto* stream = static_cast<const csri_stream_ext*>(record);
    if (std::strcmp(extname, "csri.stream.ass") == 0) {
        entry->assStream = *stream;
        entry->pluginAssOpen = stream->init_stream;
        // Must follow the copy above, which would otherwise put the plug-in's opener back.
        entry->assStream.init_stream = openStream<&RendererEntry::pluginAssOpen>;
        return &entry->assStream;
    }
    if (std::strcmp(extname, "csri.stream.text") == 0) {
        entry->textStream = *stream;
        entry->pluginTextOpen = stream->init_stream;
        entry->textStream.init_stream = openStream<&RendererEntry::pluginTextOpen>;
        return &entry->textStream;
    }
    return record;
}

} // extern "C"
