#pragma once
// A list handle of the media-information library, loaded at run time through its C interface,
// for the library's whole-file reports (plain text, JSON, XML).

#include <QString>

class MediaInfoList {
public:
    // `libraryName` is what QLibrary looks for; the system's library unless a caller says else.
    explicit MediaInfoList(const QString& libraryName = QStringLiteral("mediainfo"));
    ~MediaInfoList();
    MediaInfoList(const MediaInfoList&) = delete;
    MediaInfoList& operator=(const MediaInfoList&) = delete;

    bool isLoaded() const { return m_handle != nullptr; }
    void closeAll();
    void open(const QString& path);
    void setOption(const QString& option, const QString& value);
    // The report of every open file in the current "Inform" form.
    QString inform() const;

    static QString unloadedText();

    // The library's entry points, resolved once per library name.
    struct Functions;

private:
    const Functions* functions = nullptr;
    void* m_handle = nullptr;
};
