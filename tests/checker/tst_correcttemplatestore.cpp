// The cache files of cloud check templates and the trust given to template bytes and numbers.
#include "Frames/checker/correcttemplatestore.h"
#include "core/globalsettings.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace Store = CorrectTemplateStore;

// The tests share one temporary folder and QtTest runs them in the order of declaration. The tests
// before cacheWriteMakesTheFolderAndReplaces() must not create the cache folder, because that test
// begins by checking that it does not exist.
class TestCorrectTemplateStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cacheFileNames_data();
    void cacheFileNames();
    void cachePathsStayInTheFolder_data();
    void cachePathsStayInTheFolder();
    void cacheWriteMakesTheFolderAndReplaces();
    void onlyObjectsAreTemplates_data();
    void onlyObjectsAreTemplates();
    void templateFilesAreCapped();
    void serviceNumbers_data();
    void serviceNumbers();
    void fetchableAddresses_data();
    void fetchableAddresses();

private:
    QTemporaryDir m_dir;
};

void TestCorrectTemplateStore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Has to come before the first request for a cache path, so that the cache lands below the
    // temporary folder. The "user" folder is only named here, not created.
    GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, m_dir.filePath("user"));
}

void TestCorrectTemplateStore::cacheFileNames_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << qint64(7) << "abc" << "7_abc.json";
    QTest::newRow("no name") << qint64(7) << QString() << "7_.json";
    // 2^53 + 1 would lose its last digit if the id passed through a double.
    QTest::newRow("64-bit id") << qint64(9007199254740993LL) << "x" << "9007199254740993_x.json";
    // Each separator becomes an underscore. The dots may stay, because without separators they are
    // just characters of a file name.
    QTest::newRow("separators") << qint64(1) << "../../x" << "1_.._.._x.json";
    QTest::newRow("backslash") << qint64(1) << "a\\b" << "1_a_b.json";
    // A name that is nothing but ".." is replaced as a whole by one underscore, which follows the
    // one after the id.
    QTest::newRow("dot dot") << qint64(2) << ".." << "2__.json";
    QTest::newRow("dot") << qint64(2) << "." << "2__.json";
    // The explicit length of 6 keeps the text from ending at the embedded NUL. NUL, newline and
    // DEL each become an underscore.
    QTest::newRow("nul and control") << qint64(3) << QString::fromUtf8("a\0b\nc\x7f", 6)
                                     << "3_a_b_c_.json";
    QTest::newRow("non-ASCII") << qint64(4) << QString::fromUtf8("校对 模板") << QString::fromUtf8("4_校对 模板.json");
    // The name part is cut to 100 characters; the id and the extension come on top of that.
    QTest::newRow("300 characters") << qint64(5) << QString(300, QLatin1Char('n'))
                                    << "5_" + QString(100, QLatin1Char('n')) + ".json";
    // The emoji takes two UTF-16 units, at positions 99 and 100, and the limit falls between them.
    // The whole pair is dropped, leaving 99 characters rather than half a symbol at the end.
    QTest::newRow("surrogate pair at the cut")
        << qint64(6) << QString(99, QLatin1Char('n')) + QString::fromUtf8("😀tail")
        << "6_" + QString(99, QLatin1Char('n')) + ".json";
}

void TestCorrectTemplateStore::cacheFileNames()
{
    QFETCH(qint64, id);
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QCOMPARE(Store::cacheFileName(id, name), fileName);
}

void TestCorrectTemplateStore::cachePathsStayInTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("relative") << "../../x";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("dot dot") << "..";
    // 300 characters, so this name has to be both cleaned of separators and cut.
    QTest::newRow("long with separators") << QString("../").repeated(100);
}

void TestCorrectTemplateStore::cachePathsStayInTheFolder()
{
    QFETCH(QString, name);
    const QString path = Store::cachePath(7, name);
    QVERIFY(!path.isEmpty());
    // absolutePath() is the folder that holds the file; it equals the cache folder only if no part
    // of the name acted as a path.
    QCOMPARE(QFileInfo(path).absolutePath(), QDir::cleanPath(m_dir.filePath("user/correct_template")));
    QVERIFY(QFileInfo(path).fileName().startsWith("7_"));
}

void TestCorrectTemplateStore::cacheWriteMakesTheFolderAndReplaces()
{
    const QString path = Store::cachePath(7, QStringLiteral("abc"));
    // Asking for a path creates nothing; the folder appears with the first write, together with
    // its missing parent.
    QVERIFY(!QFileInfo::exists(Store::cacheFolder()));
    QVERIFY(Store::writeCache(path, R"({"a":1})"));
    // Shorter or equal content must not leave anything of the old file, so the second write
    // replaces it completely.
    QVERIFY(Store::writeCache(path, R"({"b":2})"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(R"({"b":2})"));
    // Exactly one file may remain, so a temporary file left over from writing would fail here.
    QCOMPARE(QDir(Store::cacheFolder()).entryList(QDir::Files), QStringList{"7_abc.json"});
    QVERIFY(!Store::writeCache(QString(), "{}"));
}

void TestCorrectTemplateStore::onlyObjectsAreTemplates_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("object") << QByteArray(R"({"ZeroDuration":{"enabled":true}})") << true;
    QTest::newRow("empty object") << QByteArray("{}") << true;
    // This is valid JSON, but the top level has to be an object.
    QTest::newRow("array") << QByteArray(R"([{"ZeroDuration":{}}])") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // An error page may arrive in place of a template; it does not parse and is refused.
    QTest::newRow("html") << QByteArray("<html><body>502 Bad Gateway</body></html>") << false;
    QTest::newRow("cut off") << QByteArray(R"({"ZeroDuration":{"enabl)") << false;
    // The explicit length of 5 keeps the bytes after the leading NUL.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\x01", 5) << false;
    QTest::newRow("number") << QByteArray("42") << false;
}

void TestCorrectTemplateStore::onlyObjectsAreTemplates()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, trusted);
    // Filled beforehand so that the check below can see that refused bytes leave the caller's
    // object as it was.
    QJsonObject object{{"kept", true}};
    QCOMPARE(Store::parseTemplate(bytes, object), trusted);
    if (!trusted)
        QCOMPARE(object, (QJsonObject{{"kept", true}}));
}

void TestCorrectTemplateStore::templateFilesAreCapped()
{
    QJsonObject object;
    const QString small = m_dir.filePath("small.json");
    const QString empty = m_dir.filePath("empty.json");
    const QString large = m_dir.filePath("large.json");
    // Succeeds only if every byte was accepted. The file closes when the lambda returns, which
    // flushes it before anything reads it back.
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(small, R"({"ZeroDuration":{"enabled":true}})"));
    QVERIFY(write(empty, QByteArray()));
    // A valid object just over the limit: the size alone refuses it.
    QByteArray padded = "{\"x\":\"" + QByteArray(int(Store::kMaxTemplateBytes), 'a') + "\"}";
    // The file is the limit plus the 8 bytes of JSON around the padding.
    QVERIFY(write(large, padded));
    padded.clear();

    QVERIFY(Store::readTemplateFile(small, object));
    QVERIFY(object.contains("ZeroDuration"));
    QVERIFY(!Store::readTemplateFile(empty, object));
    QVERIFY(!Store::readTemplateFile(large, object));
    QVERIFY(!Store::readTemplateFile(m_dir.filePath("missing.json"), object));
    // The path of a folder exists but cannot be read as a file, so a check for existence alone
    // would not be enough.
    QVERIFY(!Store::readTemplateFile(m_dir.path(), object));
    QVERIFY(!Store::readTemplateFile(QString(), object));
}

void TestCorrectTemplateStore::serviceNumbers_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<qint64>("number");
    QTest::newRow("integer") << QJsonValue(7) << qint64(7);
    // The value is far beyond 32 bits but still exact as a double.
    QTest::newRow("milliseconds") << QJsonValue(qint64(1735660800123LL)) << qint64(1735660800123LL);
    // Written as a string, the number keeps a digit that a double would lose.
    QTest::newRow("digits") << QJsonValue("9007199254740993") << qint64(9007199254740993LL);
    QTest::newRow("negative digits") << QJsonValue("-1") << qint64(-1);
    // The whole string has to be a number: "7x" gives 0, not 7. As 0 also stands for missing
    // values and other types, a caller cannot tell these from a real 0.
    QTest::newRow("not digits") << QJsonValue("7x") << qint64(0);
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << qint64(0);
    QTest::newRow("bool") << QJsonValue(true) << qint64(0);
    QTest::newRow("object") << QJsonValue(QJsonObject{{"a", 1}}) << qint64(0);
}

void TestCorrectTemplateStore::serviceNumbers()
{
    QFETCH(QJsonValue, value);
    QFETCH(qint64, number);
    QCOMPARE(Store::int64Of(value), number);
}

void TestCorrectTemplateStore::fetchableAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("fetchable");
    QTest::newRow("http") << "http://127.0.0.1:8080/t/7.json" << true;
    QTest::newRow("https") << "https://cdn.example.test/a%20b.json" << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    // Without a scheme and a host there is nothing to fetch from.
    QTest::newRow("relative") << "/t/7.json" << false;
    QTest::newRow("ftp") << "ftp://example.test/t.json" << false;
    // The third slash starts the path, so the host is empty although the scheme is accepted.
    QTest::newRow("no host") << "http:///t.json" << false;
}

void TestCorrectTemplateStore::fetchableAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, fetchable);
    QCOMPARE(Store::isFetchableUrl(url), fetchable);
}

// Nothing here needs widgets, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestCorrectTemplateStore)
#include "tst_correcttemplatestore.moc"
