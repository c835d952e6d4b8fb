// The side file of a video's separation choice: its name, its bytes, the members of the other
// mode and of other writers kept, and order strings that are not a permutation read as absent.

#include "Frames/dubbing/separationstatefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Writes and reads the small JSON file kept beside a video and compares its bytes and the parsed
// state. Mode 0 uses the members audioSelDub and musicDub, mode 1 audioSelClone and musicClone,
// and both live in the same file. The tests share one video path, so a test that depends on the
// file's content first writes or removes it. The video itself is not created; its path is enough
// to derive the file's name.
class TestSeparationStateFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pathBesideVideo();
    void writesBomAndCompactJson();
    void keepsOtherMembers();
    void readsOrder_data();
    void readsOrder();
    void missingFile();
    void unwritableFolderFails();

private:
    void writeRaw(const QByteArray& bytes);
    QTemporaryDir m_dir;
    QString m_video;
};

void TestSeparationStateFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_video = m_dir.filePath(QStringLiteral("my film.v2.mp4"));
}

// Goes round write() so that a test can plant content write() would not produce. Opening with
// WriteOnly cuts off whatever an earlier test left.
void TestSeparationStateFile::writeRaw(const QByteArray& bytes)
{
    QFile file(SeparationStateFile::pathFor(m_video));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestSeparationStateFile::pathBesideVideo()
{
    // Only the last dot of the name becomes an underscore: "my film.v2.mp4" gives "my
    // film.v2_mp4.spleeterDub".
    QCOMPARE(SeparationStateFile::pathFor(m_video),
             QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("my film.v2_mp4.spleeterDub"))));
}

void TestSeparationStateFile::writesBomAndCompactJson()
{
    // write() keeps the members it finds, so a leftover file would add to the exact bytes compared
    // below.
    QFile::remove(SeparationStateFile::pathFor(m_video));
    QVERIFY(SeparationStateFile::write(m_video, 0, QStringLiteral("102"), true));
    QFile file(SeparationStateFile::pathFor(m_video));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF{\"audioSelDub\":\"102\",\"musicDub\":true}"));
}

void TestSeparationStateFile::keepsOtherMembers()
{
    writeRaw("\xEF\xBB\xBF{\"audioSelDub\":\"01\",\"musicDub\":true,\"other\":[1,2]}");
    QVERIFY(SeparationStateFile::write(m_video, 1, QStringLiteral("10"), false));
    QFile file(SeparationStateFile::pathFor(m_video));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The members come out sorted by name, so the mode 1 pair is interleaved with the mode 0 pair.
    QCOMPARE(file.readAll(),
             QByteArray("\xEF\xBB\xBF{\"audioSelClone\":\"10\",\"audioSelDub\":\"01\","
                        "\"musicClone\":false,\"musicDub\":true,\"other\":[1,2]}"));
    const SeparationStateFile::State clone = SeparationStateFile::read(m_video, 1, 2);
    QCOMPARE(clone.order, QStringLiteral("10"));
    QVERIFY(clone.hasMusic);
    QVERIFY(!clone.music);
}

void TestSeparationStateFile::readsOrder_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("tracks");
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("hasMusic");
    // With 3 tracks the digits 0, 1 and 2 must each occur once. hasMusic tells that the member is
    // there, so it is true although the value is false.
    QTest::newRow("permutation") << QByteArray("\xEF\xBB\xBF{\"audioSelDub\":\"102\",\"musicDub\":false}")
                                 << 3 << "102" << true;
    QTest::newRow("no mark") << QByteArray("{\"audioSelDub\":\"10\"}") << 2 << "10" << false;
    // One track allows only the digit 0.
    QTest::newRow("digit out of range") << QByteArray("{\"audioSelDub\":\"9\"}") << 1 << "" << false;
    QTest::newRow("repeated digit") << QByteArray("{\"audioSelDub\":\"00\"}") << 2 << "" << false;
    QTest::newRow("letters") << QByteArray("{\"audioSelDub\":\"abc\"}") << 3 << "" << false;
    QTest::newRow("longer than the tracks") << QByteArray("{\"audioSelDub\":\"012\"}") << 2 << "" << false;
    QTest::newRow("empty file") << QByteArray() << 2 << "" << false;
    QTest::newRow("not json") << QByteArray("\xEF\xBB\xBFnot json at all") << 2 << "" << false;
    QTest::newRow("music not a bool") << QByteArray("{\"musicDub\":\"yes\"}") << 0 << "" << false;
}

void TestSeparationStateFile::readsOrder()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, tracks);
    QFETCH(QString, order);
    QFETCH(bool, hasMusic);
    writeRaw(bytes);
    const SeparationStateFile::State state = SeparationStateFile::read(m_video, 0, tracks);
    // Empty or unparsable content still counts as an existing file; only its members read as
    // absent.
    QVERIFY(state.exists);
    QCOMPARE(state.order, order);
    QCOMPARE(state.hasMusic, hasMusic);
}

void TestSeparationStateFile::missingFile()
{
    QFile::remove(SeparationStateFile::pathFor(m_video));
    const SeparationStateFile::State state = SeparationStateFile::read(m_video, 0, 3);
    QVERIFY(!state.exists);
    QVERIFY(state.order.isEmpty());
}

void TestSeparationStateFile::unwritableFolderFails()
{
    // write() does not create the missing parent folders and reports the failure by returning
    // false.
    QVERIFY(!SeparationStateFile::write(m_dir.filePath(QStringLiteral("no/such/folder/v.mp4")), 0,
                                        QStringLiteral("0"), true));
}

QTEST_GUILESS_MAIN(TestSeparationStateFile)
#include "tst_separationstatefile.moc"
