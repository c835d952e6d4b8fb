#pragma once
// Read access to the parts of a zip package (the office formats are zips of XML parts).

#include <QByteArray>
#include <QString>

#include <memory>

class ZipPackage {
public:
    static constexpr qint64 kDefaultMaxPartSize = 256 * 1024 * 1024;

    // Larger parts are refused rather than unpacked into memory.
    explicit ZipPackage(const QString& path, qint64 maxPartSize = kDefaultMaxPartSize);
    ~ZipPackage();

    bool isOpen() const { return m_zip != nullptr; }
    // False, with `bytes` empty, when the part is missing, too large or damaged.
    bool readPart(const QString& name, QByteArray& bytes);
    // Whether the last readPart refused its part for unpacking to more than the limit.
    bool partTooLarge() const { return m_partTooLarge; }

private:
    struct Closer {
        void operator()(void* zip) const;
    };
    std::unique_ptr<void, Closer> m_zip;
    qint64 m_maxPartSize;
    bool m_partTooLarge = false;
};
