/*
 * Reads single values of a media file through MediaInfo's C functions, found at run time instead
 * of linked. The first use fills one table of entry points for the whole process; each object then
 * holds a handle of its own, from which value() reads and which the destructor closes and deletes.
 * Any failure on the way leaves m_open false, and value() then returns empty text.
 */
#include "media/mediainfofile.h"

#include <QLibrary>

#include <string>

namespace {

// The wide-character entry points: wchar_t is UTF-32 here, so every file name survives.
struct MediaInfoLibrary {
    using New = void* (*)();
    using Open = size_t (*)(void*, const wchar_t*);
    using Option = const wchar_t* (*)(void*, const wchar_t*, const wchar_t*);
    using Get = const wchar_t* (*)(void*, int, size_t, const wchar_t*, int, int);
    using Close = void (*)(void*);
    using Delete = void (*)(void*);

    New create = nullptr;
    Open open = nullptr;
    Option option = nullptr;
    Get get = nullptr;
    Close close = nullptr;
    Delete destroy = nullptr;

    MediaInfoLibrary()
    {
        // The QLibrary destructor does not unload the library, so the resolved pointers stay valid
        // after this constructor.
        QLibrary library(QStringLiteral("mediainfo"), 0);
        if (!library.load())
            return;
        create = reinterpret_cast<New>(library.resolve("MediaInfo_New"));
        open = reinterpret_cast<Open>(library.resolve("MediaInfo_Open"));
        option = reinterpret_cast<Option>(library.resolve("MediaInfo_Option"));
        get = reinterpret_cast<Get>(library.resolve("MediaInfo_Get"));
        close = reinterpret_cast<Close>(library.resolve("MediaInfo_Close"));
        destroy = reinterpret_cast<Delete>(library.resolve("MediaInfo_Delete"));
    }

    // A single missing entry point counts as no library, so callers check once and may then use
    // every pointer.
    bool loaded() const { return create && open && option && get && close && destroy; }
};

const MediaInfoLibrary& library()
{
    // Built on the first call and kept; a failed load is not tried again.
    static const MediaInfoLibrary instance;
    return instance;
}

constexpr int kInfoText = 1;
constexpr int kInfoName = 0;

} // namespace

MediaInfoFile::MediaInfoFile(const QString& path)
{
    const MediaInfoLibrary& mediaInfo = library();
    if (!mediaInfo.loaded())
        return;
    m_handle = mediaInfo.create();
    if (!m_handle)
        return;
    mediaInfo.option(m_handle, L"Complete", L"1");
    // MediaInfo_Open returns the number of files opened, so 0 is a failure.
    m_open = mediaInfo.open(m_handle, path.toStdWString().c_str()) != 0;
}

MediaInfoFile::~MediaInfoFile()
{
    // The handle exists even when the file did not open, so the test is on m_handle and not on
    // m_open.
    if (!m_handle)
        return;
    library().close(m_handle);
    library().destroy(m_handle);
}

bool MediaInfoFile::libraryLoaded()
{
    return library().loaded();
}

bool MediaInfoFile::isOpen() const
{
    return m_open;
}

QString MediaInfoFile::value(StreamKind kind, const QString& parameter) const
{
    if (!m_open)
        return {};
    // The 0 picks the first stream of the kind. The returned text belongs to the library and is
    // copied into a QString straight away.
    const wchar_t* text = library().get(m_handle, kind, 0, parameter.toStdWString().c_str(),
                                        kInfoText, kInfoName);
    return text ? QString::fromWCharArray(text) : QString();
}
