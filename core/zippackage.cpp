/*
 * Opens a zip archive through minizip and unpacks one named part at a time into memory, holding
 * both the declared and the real size to the limit. The archive handle is closed by the Closer of
 * the smart pointer, and a failed open leaves it null, which readPart answers with false.
 */
#include "core/zippackage.h"

#include <QFile>
#include <minizip/unzip.h>

void ZipPackage::Closer::operator()(void* zip) const
{
    unzClose(zip);
}

ZipPackage::ZipPackage(const QString& path, qint64 maxPartSize)
    : m_zip(unzOpen64(QFile::encodeName(path).constData()))
    , m_maxPartSize(maxPartSize)
{
}

ZipPackage::~ZipPackage() = default;

bool ZipPackage::readPart(const QString& name, QByteArray& bytes)
{
    bytes.clear();
    m_partTooLarge = false;
    unzFile zip = m_zip.get();
    unz_file_info64 info;
    if (!zip || unzLocateFile(zip, name.toUtf8().constData(), 1) != UNZ_OK
        || unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    m_partTooLarge = info.uncompressed_size > quint64(m_maxPartSize);
    if (m_partTooLarge || unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    bytes.reserve(int(info.uncompressed_size));
    char buffer[64 * 1024];
    int read = 0;
    // The stored size may understate what the part really unpacks to.
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        // Tested before the append, so `bytes` never grows past the limit.
        m_partTooLarge = bytes.size() + qint64(read) > m_maxPartSize;
        if (m_partTooLarge)
            break;
        bytes.append(buffer, read);
    }
    // Also checks the part's CRC once it has been read to the end.
    const bool whole = read == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
    // A negative read or a stop at the limit skipped the close above, and the part must not stay
    // open.
    if (read != 0)
        unzCloseCurrentFile(zip);
    if (!whole)
        bytes.clear();
    return whole;
}
