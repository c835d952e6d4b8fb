/*
 * Maps a conversion number to an OpenCC configuration file in the system data folder and holds the
 * library handle made from it. `open` has to succeed before `convert` gives any text; that handle
 * then serves later calls until `close`, another `open` or the destructor releases it.
 */
#include "formats/openccwrapper.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <opencc.h>

namespace {

// Debian's configuration files name their dictionaries relative to themselves, so the
// library resolves them from an absolute path without a change of working directory.
const char kOpenCCDataFolder[] = "/usr/share/opencc";

QString configFileName(int kind)
{
    static const QHash<int, QString> files = {
        {0, QStringLiteral("s2t.json")},   {1, QStringLiteral("t2s.json")},
        {2, QStringLiteral("s2tw.json")},  {3, QStringLiteral("tw2s.json")},
        {4, QStringLiteral("s2hk.json")},  {5, QStringLiteral("hk2s.json")},
        {6, QStringLiteral("s2twp.json")}, {7, QStringLiteral("tw2sp.json")},
        {8, QStringLiteral("t2tw.json")},  {9, QStringLiteral("t2hk.json")},
    };
    // A kind outside the table gives a null string, which `open` turns into false.
    return files.value(kind);
}

// opencc_open signals failure with the pointer value -1, so a null test alone would accept a
// failed open.
const opencc_t kOpenFailed = reinterpret_cast<opencc_t>(-1);

} // namespace

OpenCCWrapper::OpenCCWrapper(QObject* parent)
    : QObject(parent), m_configFolder(QString::fromLatin1(kOpenCCDataFolder))
{
}

OpenCCWrapper::~OpenCCWrapper()
{
    close();
}

bool OpenCCWrapper::open(int kind)
{
    // Released before any check, so a failed open leaves no conversion active instead of the
    // former one.
    close();
    const QString fileName = configFileName(kind);
    if (fileName.isEmpty())
        return false;
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(m_configFolder + '/' + fileName));
    if (!QFileInfo::exists(path))
        return false;
    const opencc_t converter = opencc_open(QFile::encodeName(path).constData());
    if (converter == kOpenFailed)
        return false;
    m_converter = converter;
    return true;
}

QString OpenCCWrapper::convert(const QString& text)
{
    if (!m_converter)
        return {};
    const QByteArray input = text.toUtf8();
    char* output = opencc_convert_utf8(m_converter, input.constData(),
                                       static_cast<size_t>(input.size()));
    if (!output) {
        qWarning() << "Chinese conversion failed:" << opencc_error();
        return {};
    }
    // The text is copied into a QString first, because the library's buffer is gone after the free
    // below.
    const QString converted = QString::fromUtf8(output);
    opencc_convert_utf8_free(output);
    return converted;
}

void OpenCCWrapper::close()
{
    if (!m_converter)
        return;
    opencc_close(m_converter);
    // Null marks the wrapper as closed, so the destructor may call this again after an explicit
    // close.
    m_converter = nullptr;
}
