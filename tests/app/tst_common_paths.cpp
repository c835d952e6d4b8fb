/*
 * Checks the folder, file name, identifier and digest helpers of Common against the real file
 * system and environment. The run needs ZORVU_DATA_ROOT set beforehand, because folders() takes
 * its expected paths from it. Two tests change environment variables of the whole process and put
 * them back before comparing, since a failing QCOMPARE returns at once and would leave the change
 * to later tests. Files are created in temporary folders, except for one placed beside the
 * executable.
 */
#include "core/common_paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestCommonPaths : public QObject {
    Q_OBJECT

private slots:
    void folders();
    void dataRootWithoutVariable();
    void appDirPath();
    void toolPath();
    void derivedFilePath_data();
    void derivedFilePath();
    void dubbingFilePath_data();
    void dubbingFilePath();
    void createUuid();
    void randomHexString_data();
    void randomHexString();
    void timestampId();
    void fileMd5();
    void fileMd5WithoutResult_data();
    void fileMd5WithoutResult();
};

void TestCommonPaths::folders()
{
    const QString root = qEnvironmentVariable("ZORVU_DATA_ROOT");
    QVERIFY(!root.isEmpty());
    QCOMPARE(Common::appName(), QStringLiteral("ZORVU"));
    QCOMPARE(Common::dataRootPath(), root);
    QCOMPARE(Common::tempPath(), root + QStringLiteral("/temp"));
    QCOMPARE(Common::logPath(), root + QStringLiteral("/log"));
    QCOMPARE(Common::avsCachePath(), root + QStringLiteral("/avs_cache"));
    // The archives folder does not follow the data root; it stays in the application's own data
    // location.
    QCOMPARE(Common::archivesPath(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/archives"));
}

void TestCommonPaths::dataRootWithoutVariable()
{
    const QByteArray root = qgetenv("ZORVU_DATA_ROOT");
    // The variable is set to an empty value rather than removed, and that must lead to the default
    // folder.
    qputenv("ZORVU_DATA_ROOT", QByteArray());
    const QString path = Common::dataRootPath();
    qputenv("ZORVU_DATA_ROOT", root);
    QCOMPARE(path, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                       + QStringLiteral("/ZORVU"));
}

void TestCommonPaths::appDirPath()
{
    QCOMPARE(Common::appDirPath(), QCoreApplication::applicationDirPath());
}

// Checks the search order: an executable file beside the application comes first, then PATH, then
// an empty string.
void TestCommonPaths::toolPath()
{
    // A name of this run only, so no other test sees the file beside the executable.
    const QString name = QStringLiteral("zorvue-tool-%1").arg(QCoreApplication::applicationPid());
    QTemporaryDir pathFolder;
    QVERIFY(pathFolder.isValid());
    const QString onPath = pathFolder.filePath(name);
    QFile pathTool(onPath);
    QVERIFY(pathTool.open(QIODevice::WriteOnly));
    pathTool.close();
    // The search skips files without execute permission, so the copy on PATH needs it from the
    // start.
    QVERIFY(pathTool.setPermissions(pathTool.permissions() | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The new folder goes in front and the old entries stay behind it.
    qputenv("PATH", QFile::encodeName(pathFolder.path()) + ':' + path);

    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    QFile tool(beside);
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.close();
    // The file beside the application exists but is not executable yet, so the one on PATH must be
    // found.
    const QString notExecutable = Common::toolPath(name);
    tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);
    const QString executable = Common::toolPath(name);
    QVERIFY(tool.remove());
    // Looked up again after the removal, which shows that the earlier answer is not kept.
    const QString afterRemoval = Common::toolPath(name);
    qputenv("PATH", path);

    QCOMPARE(notExecutable, onPath);
    QCOMPARE(executable, beside);
    QCOMPARE(afterRemoval, onPath);
    // PATH is back to its old value and the file beside the application is gone, so nothing is
    // left to find.
    QCOMPARE(Common::toolPath(name), QString());
}

void TestCommonPaths::derivedFilePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Only the last suffix is replaced: a.b.c keeps a.b, then gets _x and .wav.
    QTest::newRow("two suffixes") << QStringLiteral("/media/a.b.c") << QStringLiteral("/media/a.b_x.wav");
    QTest::newRow("no suffix") << QStringLiteral("/media/clip") << QStringLiteral("/media/clip_x.wav");
    // A relative path comes back absolute, resolved against the current folder.
    QTest::newRow("relative") << QStringLiteral("sub/a.mp4")
                              << QDir::currentPath() + QStringLiteral("/sub/a_x.wav");
}

void TestCommonPaths::derivedFilePath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(Common::derivedFilePath(path, QStringLiteral("_x"), QStringLiteral("wav")), expected);
    // The variant taking a QFileInfo must agree with the one taking a path.
    QCOMPARE(Common::derivedFilePathFromInfo(QFileInfo(path), QStringLiteral("_x"), QStringLiteral("wav")),
             expected);
}

void TestCommonPaths::dubbingFilePath_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("expected");
    // The folder sits beside the project and is named after it, without its suffix and with
    // -dubbing added.
    QTest::newRow("project") << QStringLiteral("/work/show.zvuml")
                             << QStringLiteral("/work/show-dubbing/line 1.wav");
    // The autosave ending is dropped before the suffix, so an autosave shares the folder of its
    // project.
    QTest::newRow("autosave") << QStringLiteral("/work/show.zvuml.~a~")
                              << QStringLiteral("/work/show-dubbing/line 1.wav");
    // The ending is matched by case. Here .~A~ counts as an ordinary suffix, and .zvuml stays in
    // the folder name.
    QTest::newRow("capital autosave kept") << QStringLiteral("/work/show.zvuml.~A~")
                                           << QStringLiteral("/work/show.zvuml-dubbing/line 1.wav");
}

void TestCommonPaths::dubbingFilePath()
{
    QFETCH(QString, project);
    QFETCH(QString, expected);
    QCOMPARE(Common::dubbingFilePath(project, QStringLiteral("line 1.wav")), expected);
}

void TestCommonPaths::createUuid()
{
    // Braces around lower-case hex digits in groups of 8, 4, 4, 4 and 12.
    const QRegularExpression form(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    const QString first = Common::createUuid();
    QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
    QVERIFY(Common::createUuid() != first);
}

void TestCommonPaths::randomHexString_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("key") << 32;
    // A negative length acts like zero and gives an empty string.
    QTest::newRow("negative") << -4;
}

void TestCommonPaths::randomHexString()
{
    QFETCH(int, length);
    const QString text = Common::randomHexString(length);
    QCOMPARE(text.size(), qMax(length, 0));
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]*$")).match(text).hasMatch(), qPrintable(text));
    // Two results are compared only at 32 digits, where a chance repeat is practically impossible.
    // Single digits would match once in 16 runs, and empty strings are equal.
    if (length == 32)
        QVERIFY(Common::randomHexString(length) != text);
}

void TestCommonPaths::timestampId()
{
    // Day, hours, minutes, seconds and year of the UTC time as one number, plus the epoch milliseconds.
    auto digitsOf = [](const QDateTime& time) {
        // The day and year are not padded but the time is: 5 March 2026, 07:08:09 gives 5, 070809
        // and 2026, so 50708092026.
        return QString::number(time.date().day()) + time.toString(QStringLiteral("hhmmss"))
            + QString::number(time.date().year());
    };
    // The id holds the time of a moment inside the call, so the clock is read on both sides to
    // bracket it.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QString id = Common::timestampId();
    const QDateTime after = QDateTime::currentDateTimeUtc();

    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+$")).match(id).hasMatch(), qPrintable(id));
    bool matches = false;
    // The second may change during the call, so the digits of either reading may be the ones used.
    for (const QDateTime& time : {before, after}) {
        // Taking the digits away leaves the milliseconds. The year fills the last four places, so
        // digits that are one second off shift the rest by 10000, normally far outside the
        // bracket.
        const qint64 rest = qint64(id.toULongLong() - digitsOf(time).toULongLong());
        matches = matches || (rest >= before.toMSecsSinceEpoch() && rest <= after.toMSecsSinceEpoch());
    }
    QVERIFY2(matches, qPrintable(id));
}

void TestCommonPaths::fileMd5()
{
    QCOMPARE(Common::fileMd5(QStringLiteral(ZORVUE_TEST_DATA_DIR "/md5_sample.txt")),
             QStringLiteral("9e107d9d372bb6826bd81d3542a419d6"));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile empty(folder.filePath(QStringLiteral("empty")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // An empty file still has a digest, unlike the paths in fileMd5WithoutResult.
    QCOMPARE(Common::fileMd5(empty.fileName()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));

    // Several read blocks, the last one partial.
    QByteArray bytes(9 * 1024 * 1024 + 17, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 4096);
    QFile large(folder.filePath(QStringLiteral("large.bin")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    QCOMPARE(large.write(bytes), qint64(bytes.size()));
    // Closing flushes the buffered data, so the digest is taken over the whole file.
    large.close();
    QCOMPARE(Common::fileMd5(large.fileName()),
             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
}

void TestCommonPaths::fileMd5WithoutResult_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("unreadable") << QStringLiteral("unreadable");
    QTest::newRow("read error") << QStringLiteral("read error");
}

void TestCommonPaths::fileMd5WithoutResult()
{
    // None of these may hang or give the digest of nothing.
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Nothing creates this file, so the path serves the missing case as it is; the other kinds
    // replace it.
    QString path = folder.filePath(QStringLiteral("missing.bin"));
    if (kind == QLatin1String("folder")) {
        path = folder.path();
    } else if (kind == QLatin1String("read error")) {
        // Opens, then fails the first read: nothing is mapped at address 0.
        path = QStringLiteral("/proc/self/mem");
    } else if (kind == QLatin1String("unreadable")) {
        QFile file(folder.filePath(QStringLiteral("locked.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("secret");
        file.close();
        // Only the owner's write permission is left, so opening for reading fails for an ordinary
        // user.
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        // A user such as root can open the file anyway, and then the case cannot be produced.
        if (file.open(QIODevice::ReadOnly))
            QSKIP("this user reads files regardless of their mode");
        path = file.fileName();
    }
    QCOMPARE(Common::fileMd5(path), QString());
}

QTEST_GUILESS_MAIN(TestCommonPaths)
#include "tst_common_paths.moc"
