#include "formats/subtitleparserbase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSubtitleParserBase : public QObject
{
    Q_OBJECT

private slots:
    void detectFormatByEnding_data();
    void detectFormatByEnding();
    void detectFormatOfSub_data();
    void detectFormatOfSub();
};

void TestSubtitleParserBase::detectFormatByEnding_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format");

    QTest::newRow("empty path") << QString() << 0;
    QTest::newRow("srt, upper case") << "/x/EPISODE.SRT" << 0;
    QTest::newRow("utf") << "/x/a.utf" << 0;
    QTest::newRow("ass") << "/x/a.ass" << 1;
    QTest::newRow("ssa") << "/x/a.Ssa" << 1;
    QTest::newRow("vtt") << "/x/a.vtt" << 2;
    QTest::newRow("ttml") << "/x/a.ttml" << 3;
    QTest::newRow("dfxp") << "/x/a.dfxp" << 3;
    QTest::newRow("txt") << "/x/a.txt" << 4;
    QTest::newRow("csv") << "/x/a.csv" << 5;
    QTest::newRow("project") << "/x/a.zvuml" << 6;
    QTest::newRow("stl") << "/x/a.stl" << 7;
    QTest::newRow("idx") << "/x/a.IDX" << 9;
    QTest::newRow("sup") << "/x/a.sup" << 10;
    QTest::newRow("xml") << "/x/a.xml" << 14;
    QTest::newRow("fcpxml") << "/x/a.fcpxml" << 15;
    QTest::newRow("sbv") << "/x/a.sbv" << 16;
    QTest::newRow("autosave project") << "/x/a.zvuml.~a~" << 6;
    QTest::newRow("autosave srt") << "/x/a.srt.~a~" << 0;
    QTest::newRow("autosave ass") << "/x/a.ASS.~A~" << 1;
    QTest::newRow("autosave ssa") << "/x/a.ssa.~a~" << 1;
    QTest::newRow("autosave of a type without one") << "/x/a.vtt.~a~" << 0;
    QTest::newRow("unknown") << "/x/a.mp4" << 0;
    QTest::newRow("no suffix") << "/x/readme" << 0;
}

void TestSubtitleParserBase::detectFormatByEnding()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    QCOMPARE(SubtitleParserBase::detectFormat(path), format);
}

void TestSubtitleParserBase::detectFormatOfSub_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("format");

    QTest::newRow("microdvd") << QByteArray("{1}{25}Hello\n") << 8;
    QTest::newRow("microdvd after a byte-order mark") << QByteArray("\xEF\xBB\xBF{0}{1}x") << 8;
    QTest::newRow("vobsub stream") << QByteArray("\x00\x00\x01\xBA\x44\x00", 6) << 9;
    QTest::newRow("frames not at the start") << QByteArray("\n{1}{25}Hello") << 9;
    QTest::newRow("empty") << QByteArray() << 9;
}

void TestSubtitleParserBase::detectFormatOfSub()
{
    QFETCH(QByteArray, content);
    QFETCH(int, format);

    QTemporaryDir dir;
    const QString path = dir.filePath("movie.SUB");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(SubtitleParserBase::detectFormat(path), format);
}

QTEST_GUILESS_MAIN(TestSubtitleParserBase)
#include "tst_subtitleparserbase.moc"
