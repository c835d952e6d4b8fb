// The settings file "settings.ini": the settings a file holds, saved to a new file and loaded
// again, must save to the same file.

#include "core/globalsettings.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QFile>

namespace {

// Loads the file at the settings path, then saves the settings into a fresh file there.
QByteArray loadAndSave()
{
    GlobalSettings* settings = GlobalSettings::instance();
    settings->load();
    const QString path = GlobalSettings::settingsFilePath();
    QFile::remove(path);
    settings->save();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    FuzzSupport::writeFile(GlobalSettings::settingsFilePath(), FuzzSupport::bytes(data, size));
    const QByteArray first = loadAndSave();
    const QByteArray second = loadAndSave();
    FuzzSupport::expectSame(QString::fromUtf8(first), QString::fromUtf8(second),
                            "saved settings load differently");
    return 0;
}
