// The local record store "local.db": the records a file holds, saved and opened again, must save
// the same records; every list is read on the way.

#include "core/localstorage.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens the file, reads every list and saves it; gives what was saved.
QByteArray openAndSave(const QString& path)
{
    LocalStorage storage;
    storage.open(path);
    storage.localProjects();
    storage.uploadTasks();
    storage.downloadTasks();
    storage.attachVideoHistory();
    storage.taskProjects(-1);
    storage.flush();
    return contents(path);
}

// A damaged file is kept aside under a new name each time; so many would slow every later run.
void removeKeptAside(const QString& path)
{
    const QFileInfo info(path);
    QDir folder = info.dir();
    for (const QString& name : folder.entryList({info.fileName() + ".corrupt-*"}, QDir::Files))
        folder.remove(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const QString path =
        FuzzSupport::fileWith(QStringLiteral("local.db"), FuzzSupport::bytes(data, size));
    const QByteArray first = openAndSave(path);
    const QByteArray second = openAndSave(path);
    // Qt orders keys that hold a zero character differently from save to save; compared as
    // documents, the order does not count.
    if (QJsonDocument::fromJson(first) != QJsonDocument::fromJson(second))
        FuzzSupport::fail("saved records open differently", QString::fromUtf8(first),
                          QString::fromUtf8(second));
    removeKeptAside(path);
    return 0;
}
