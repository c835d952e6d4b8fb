#include "core/zippackage.h"

#include <QFile>
#include <minizip/unzip.h>

namespace {
// Larger parts are refused rather than unpacked into memory.
const qint64 kMaxPartSize = 256 * 1024 * 1024;
} // namespace

void ZipPackage::Closer::operator()(void* zip) const
{
    unzClose(zip);
}

ZipPackage::ZipPackage(const QString& path)
    : m_zip(unzOpen64(QFile::encodeName(path).constData()))
{
}

ZipPackage::~ZipPackage() = default;

bool ZipPackage::readPart(const QString& name, QByteArray& bytes)
{
    bytes.clear();
    unzFile zip = m_zip.get();
    unz_file_info64 info;
    if (!zip || unzLocateFile(zip, name.toUtf8().constData(), 1) != UNZ_OK
        || unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || info.uncompressed_size > quint64(kMaxPartSize) || unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    bytes.reserve(int(info.uncompressed_size));
    char buffer[64 * 1024];
    int read = 0;
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        if (bytes.size() + qint64(read) > kMaxPartSize)
            break;
        bytes.append(buffer, read);
    }
    // Also checks the part's CRC once it has been read to the end.
    const bool whole = read == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
    if (read != 0)
        unzCloseCurrentFile(zip);
    if (!whole)
        bytes.clear();
    return whole;
}
