/*
 * Collects files in a MediaInfoList handle and returns the library's report on all of them.
 * Options and files go in through setOption() and open(), inform() reads the report, and
 * closeAll() empties the list for the next use. Each object owns its handle, while the table of
 * entry points is shared by all objects with the same library name. Without a handle the setters
 * do nothing and inform() returns a fixed message.
 */
#include "media/mediainfolist.h"

#include <QLibrary>

#include <map>
#include <memory>
#include <mutex>
#include <string>

// The signatures differ from those of the single-file interface: open takes options, and inform
// and close take a file index.
struct MediaInfoList::Functions {
    using New = void* (*)();
    using Open = size_t (*)(void*, const wchar_t*, int);
    using Option = const wchar_t* (*)(void*, const wchar_t*, const wchar_t*);
    using Inform = const wchar_t* (*)(void*, size_t, size_t);
    using Close = void (*)(void*, size_t);
    using Delete = void (*)(void*);

    New create = nullptr;
    Open open = nullptr;
    Option option = nullptr;
    Inform inform = nullptr;
    Close close = nullptr;
    Delete destroy = nullptr;

    explicit Functions(const QString& name)
    {
        // The library stays mapped when this QLibrary goes out of scope. If loading fails, all
        // pointers stay null and loaded() is false.
        QLibrary library(name, 0);
        if (!library.load())
            return;
        create = reinterpret_cast<New>(library.resolve("MediaInfoList_New"));
        open = reinterpret_cast<Open>(library.resolve("MediaInfoList_Open"));
        option = reinterpret_cast<Option>(library.resolve("MediaInfoList_Option"));
        inform = reinterpret_cast<Inform>(library.resolve("MediaInfoList_Inform"));
        close = reinterpret_cast<Close>(library.resolve("MediaInfoList_Close"));
        destroy = reinterpret_cast<Delete>(library.resolve("MediaInfoList_Delete"));
    }

    bool loaded() const { return create && open && option && inform && close && destroy; }
};

namespace {

// As a file index, the largest size_t stands for every file in the list.
constexpr size_t kAllFiles = size_t(-1);

std::wstring wide(const QString& text)
{
    return text.toStdWString();
}

// Resolved once per library name for the life of the process, as the library stays mapped.
const MediaInfoList::Functions* functionsOf(const QString& name)
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<MediaInfoList::Functions>> loaded;
    // Held while a table is built, so two threads asking for a new name do not load it twice.
    // Entries are never erased, so the returned pointer stays valid; a failed load is kept as well
    // and not retried.
    const std::lock_guard<std::mutex> lock(mutex);
    auto& slot = loaded[name];
    if (!slot)
        slot = std::make_unique<MediaInfoList::Functions>(name);
    return slot.get();
}

} // namespace

MediaInfoList::MediaInfoList(const QString& libraryName) : functions(functionsOf(libraryName))
{
    // functions itself is never null; a null m_handle is what marks the object as unusable, and
    // isLoaded() reports it.
    if (functions->loaded())
        m_handle = functions->create();
}

MediaInfoList::~MediaInfoList()
{
    if (m_handle)
        functions->destroy(m_handle);
}

QString MediaInfoList::unloadedText()
{
    return QStringLiteral("Unable to load MediaInfo.dll");
}

void MediaInfoList::closeAll()
{
    if (m_handle)
        functions->close(m_handle, kAllFiles);
}

void MediaInfoList::open(const QString& path)
{
    if (m_handle)
        functions->open(m_handle, wide(path).c_str(), 0);
}

void MediaInfoList::setOption(const QString& option, const QString& value)
{
    if (m_handle)
        functions->option(m_handle, wide(option).c_str(), wide(value).c_str());
}

QString MediaInfoList::inform() const
{
    // The message takes the place of a report, so a caller that must tell them apart asks
    // isLoaded().
    if (!m_handle)
        return unloadedText();
    const wchar_t* report = functions->inform(m_handle, kAllFiles, 0);
    return report ? QString::fromWCharArray(report) : QString();
}
