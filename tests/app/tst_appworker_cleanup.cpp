/*
 * Checks that AppWorker deletes files past a given age from a folder tree, and that it creates the
 * temporary folder. No test waits for files to age: cleanOldFiles is handed a later "now", counted
 * from the creation time of files just made.
 */
#include "app/appworker.h"
#include "core/common_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// The folders are made first, because opening a QFile for writing creates none.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Falls back to the modification time where the file system keeps no creation time. The newest is
// taken so that 25 hours later every file is over a day old; counted from an older one, the
// youngest might fall short.
QDateTime newestCreation(const QStringList& paths)
{
    QDateTime newest;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const QDateTime t = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
        if (!newest.isValid() || t > newest)
            newest = t;
    }
    return newest;
}

} // namespace

class TestAppWorkerCleanup : public QObject {
    Q_OBJECT

private slots:
    void removesOnlyFilesOlderThanTheAge()
    {
        QTemporaryDir root;
        const QString top = root.filePath("top.tmp");
        const QString nested = root.filePath("a/b/nested.tmp");
        touch(top);
        touch(nested);
        QDir().mkpath(root.filePath("empty"));
        const QDateTime created = newestCreation({top, nested});

        // Seen 23 hours after creation, nothing is a day old yet.
        QVERIFY(AppWorker::cleanOldFiles(root.path(), 1, created.addSecs(23 * 3600)));
        QVERIFY(QFile::exists(top));
        QVERIFY(QFile::exists(nested));

        QVERIFY(AppWorker::cleanOldFiles(root.path(), 1, created.addSecs(25 * 3600)));
        QVERIFY(!QFile::exists(top));
        QVERIFY(!QFile::exists(nested));
        // Folders stay, even the ones emptied now.
        QVERIFY(QFileInfo(root.filePath("a/b")).isDir());
        QVERIFY(QFileInfo(root.filePath("empty")).isDir());
    }

    void missingFolderIsReported()
    {
        QTemporaryDir root;
        QVERIFY(!AppWorker::cleanOldFiles(root.filePath("absent"), 1));
    }

    void initEnvCreatesTheTemporaryFolderOnTheWorkerThread()
    {
        // Removed first, so that finding the folder later proves that initEnv made it.
        QDir(Common::tempPath()).removeRecursively();
        QThread thread;
        thread.start();
        AppWorker worker;
        worker.moveToThread(&thread);
        // Blocks until initEnv has run, so the check needs no wait. The worker must live on
        // another, running thread, or this call would never return.
        QMetaObject::invokeMethod(&worker, "initEnv", Qt::BlockingQueuedConnection);
        QVERIFY(QFileInfo(Common::tempPath()).isDir());
        thread.quit();
        QVERIFY(thread.wait(1000));
    }
};

QTEST_GUILESS_MAIN(TestAppWorkerCleanup)
#include "tst_appworker_cleanup.moc"
