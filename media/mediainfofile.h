#pragma once
// One file opened with the media-information library, loaded at run time through its C
// interface. Every value reads as empty text when the library or the file cannot be opened.

#include <QString>

class MediaInfoFile {
public:
    enum StreamKind {
        General = 0,
        Video = 1,
        Audio = 2,
    };

    // Opens with the option "Complete" set, so every parameter is available.
    explicit MediaInfoFile(const QString& path);
    ~MediaInfoFile();
    MediaInfoFile(const MediaInfoFile&) = delete;
    MediaInfoFile& operator=(const MediaInfoFile&) = delete;

    static bool libraryLoaded();
    bool isOpen() const;
    // The first stream of the kind.
    QString value(StreamKind kind, const QString& parameter) const;

private:
    void* m_handle = nullptr;
    bool m_open = false;
};
