#pragma once
// Read access to the parts of a zip package (the office formats are zips of XML parts).

#include <QByteArray>
#include <QString>

#include <memory>

class ZipPackage {
public:
    explicit ZipPackage(const QString& path);
    ~ZipPackage();

    bool isOpen() const { return m_zip != nullptr; }
    // False, with `bytes` empty, when the part is missing, too large or damaged.
    bool readPart(const QString& name, QByteArray& bytes);

private:
    struct Closer {
        void operator()(void* zip) const;
    };
    std::unique_ptr<void, Closer> m_zip;
};
