#include "formats/subtitleparserbase.h"

#include "formats/srtparser.h"

#include <QFile>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Keeps the document it was asked to write, so a test sees what reached the writer.
class RecordingParser : public SubtitleParserBase
{
public:
    explicit RecordingParser(int format) : SubtitleParserBase(format) {}

    bool parse(const QString&, SubCtx::SubtitleData&) override { return true; }
    bool parseDialogs(const QString&, QList<SubCtx::SubtitleDialog>&) override { return true; }
    void write(const SubCtx::SubtitleData& document, QString& out, bool, bool, int, bool,
               bool) override
    {
        written = document;
        out = QStringLiteral("written");
    }

    SubCtx::SubtitleData written;
};

} // namespace

class TestSubtitleParserBase : public QObject
{
    Q_OBJECT

private slots:
    void frameRateIsShared();
    void freshParser();
    void createGivesSrtParser_data();
    void createGivesSrtParser();
    void createForFile();
    void saveAppliesReplaceSpaceToACopy_data();
    void saveAppliesReplaceSpaceToACopy();
    void detectFormatByEnding_data();
    void detectFormatByEnding();
    void detectFormatOfSub_data();
    void detectFormatOfSub();
};

void TestSubtitleParserBase::frameRateIsShared()
{
    QCOMPARE(SubtitleParserBase::frameRate(), 23.976);
    SubtitleParserBase::setFrameRate(25.0);
    QCOMPARE(SubtitleParserBase::frameRate(), 25.0);
    SubtitleParserBase::setFrameRate(23.976);
}

void TestSubtitleParserBase::freshParser()
{
    SrtParser parser;
    QCOMPARE(parser.format(), 0);
    QCOMPARE(parser.videoWidth(), 0);
    QCOMPARE(parser.videoHeight(), 0);
    QVERIFY(parser.outputPath().isEmpty());
    QVERIFY(parser.parseIssues().isEmpty());

    parser.setVideoWidth(1920);
    parser.setVideoHeight(1080);
    parser.setOutputPath(QStringLiteral("/x/out.xml"));
    QCOMPARE(parser.videoWidth(), 1920);
    QCOMPARE(parser.videoHeight(), 1080);
    QCOMPARE(parser.outputPath(), QStringLiteral("/x/out.xml"));
}

void TestSubtitleParserBase::createGivesSrtParser_data()
{
    QTest::addColumn<int>("format");

    QTest::newRow("SubRip") << 0;
    QTest::newRow("VobSub") << 9;
    QTest::newRow("PGS") << 10;
    QTest::newRow("EBU STL") << 12;
    QTest::newRow("unrecognised XML") << 14;
    QTest::newRow("title export 100") << 100;
    QTest::newRow("title export 102") << 102;
    QTest::newRow("negative") << -1;
    QTest::newRow("unknown") << 4711;
}

void TestSubtitleParserBase::createGivesSrtParser()
{
    QFETCH(int, format);
    const QSharedPointer<SubtitleParserBase> parser(SubtitleParserBase::create(format));
    QVERIFY(dynamic_cast<SrtParser*>(parser.data()));
    QCOMPARE(parser->format(), 0);
}

void TestSubtitleParserBase::createForFile()
{
    const QSharedPointer<SubtitleParserBase> parser(
        SubtitleParserBase::createForFile(QStringLiteral("/x/episode.SRT")));
    QVERIFY(dynamic_cast<SrtParser*>(parser.data()));
}

void TestSubtitleParserBase::saveAppliesReplaceSpaceToACopy_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("writtenOriginal");
    QTest::addColumn<QString>("writtenTranslation");

    QTest::newRow("enabled") << 0 << true << "Well then" << "好 走吧";
    QTest::newRow("disabled") << 0 << false << "Well,then." << "好，走吧。";
    QTest::newRow("project file") << 6 << true << "Well,then." << "好，走吧。";
}

void TestSubtitleParserBase::saveAppliesReplaceSpaceToACopy()
{
    QFETCH(int, format);
    QFETCH(bool, enabled);
    QFETCH(QString, writtenOriginal);
    QFETCH(QString, writtenTranslation);

    SubCtx::SubtitleData document;
    document.replaceSpace.enable = enabled;
    for (SubCtx::SubPunctProcessRule* rule : {&document.replaceSpace.orig, &document.replaceSpace.trans}) {
        rule->tailCheck = true;
        rule->middleCheck = true;
    }
    SubCtx::SubtitleDialog line;
    line.ext.original = QStringLiteral("Well,then.");
    line.ext.translation = QStringLiteral("好，走吧。");
    document.primaryPart.dialogs = {line, line};
    document.parts.append(document.primaryPart);

    RecordingParser parser(format);
    QString out;
    parser.save(document, out, true, false, 0, false, false);
    QCOMPARE(out, QStringLiteral("written"));
    for (const SubCtx::SubtitleDialog& written :
         parser.written.primaryPart.dialogs + parser.written.parts.first().dialogs) {
        QCOMPARE(written.ext.original, writtenOriginal);
        QCOMPARE(written.ext.translation, writtenTranslation);
    }
    QCOMPARE(document.primaryPart.dialogs.first().ext.original, QStringLiteral("Well,then."));
    QCOMPARE(document.parts.first().dialogs.first().ext.translation, QStringLiteral("好，走吧。"));
}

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
