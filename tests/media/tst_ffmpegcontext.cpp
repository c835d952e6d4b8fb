/*
 * Pins down the fixed tables, the range text format and the default settings of FFmpegContext.
 * Nothing is started here: the tests call static functions or build parameter objects and compare
 * the outcome. Ids used as table keys must keep their meaning, and an unknown id must give an
 * empty result. Ranges are pairs of milliseconds in which an end of -1 means open, and parsing and
 * writing have to agree on that.
 */
#include "media/ffmpegcontext.h"

#include <QtTest>

class TestFFmpegContext : public QObject {
    Q_OBJECT

private slots:
    void codecTables();
    void containers();
    void clampVorbisBitrate_data();
    void clampVorbisBitrate();
    void parseRanges_data();
    void parseRanges();
    void rangesToString();
    void uuidFileName();
    void defaults();
};

using Ranges = QList<FFmpegContext::Range>;

void TestFFmpegContext::codecTables()
{
    QCOMPARE(FFmpegContext::videoCodec(0), qMakePair(QString("libx264"), QString("H264")));
    // The first string can hold encoder options besides the name, so it is split into arguments
    // before comparing.
    QCOMPARE(FFmpegContext::videoCodec(18).first.split(' ', Qt::SkipEmptyParts),
             QStringList({"prores_ks", "-profile:v", "2", "-vendor", "apl0"}));
    // Splitting drops empty pieces, so the trailing space needs a check of its own.
    QCOMPARE(FFmpegContext::videoCodec(18).first.right(1), QString(" "));
    QCOMPARE(FFmpegContext::videoCodec(17).second, QString("SorensonVideo1"));
    // Id 21 lies outside the table and gives two empty strings, as -1 does for audio below.
    QCOMPARE(FFmpegContext::videoCodec(21), qMakePair(QString(), QString()));
    QCOMPARE(FFmpegContext::audioCodec(0), qMakePair(QString("libfdk_aac"), QString("AAC")));
    QCOMPARE(FFmpegContext::audioCodec(10), qMakePair(QString("libopencore_amrnb"), QString("AMR_NB")));
    QCOMPARE(FFmpegContext::audioCodec(-1), qMakePair(QString(), QString()));
}

void TestFFmpegContext::containers()
{
    QCOMPARE(FFmpegContext::containerIds(), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(FFmpegContext::containerSuffix(0), QString("mp4"));
    QCOMPARE(FFmpegContext::containerSuffix(8), QString("ts"));
    QCOMPARE(FFmpegContext::containerSuffix(-1), QString());
    // The lists are compared in order, and they are not sorted by id, so reordering a container's
    // codecs breaks this test.
    QCOMPARE(FFmpegContext::containerCodecs(2),
             qMakePair(QList<int>({0, 1, 2, 3, 4, 5, 18, 19, 20}), QList<int>({0, 3, 4, 2, 1})));
    QCOMPARE(FFmpegContext::containerCodecs(7),
             qMakePair(QList<int>({2, 0, 10, 17, 11, 18, 19, 20}), QList<int>({3, 7, 8, 9, 4, 0, 10})));
    QCOMPARE(FFmpegContext::containerCodecs(9), qMakePair(QList<int>(), QList<int>()));
}

// Covers a request above, inside and below the allowed rates, and two special answers: -1 where
// rate management is not available, and the request unchanged where no template fits the sample
// rate.
void TestFFmpegContext::clampVorbisBitrate_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<double>("request");
    QTest::addColumn<double>("expected");
    QTest::newRow("stereo above both ranges: the any-channel template wins") << 2 << 44100 << 1e6 << 480002.0;
    QTest::newRow("stereo in range") << 2 << 44100 << 128000.0 << 128000.0;
    QTest::newRow("stereo below both ranges") << 2 << 44100 << 10000.0 << 64000.0;
    QTest::newRow("mono at 96 kHz has no management") << 1 << 96000 << 64000.0 << -1.0;
    QTest::newRow("no template applies") << 2 << 300000 << 64000.0 << 64000.0;
}

void TestFFmpegContext::clampVorbisBitrate()
{
    QFETCH(int, channels);
    QFETCH(int, sampleRate);
    QFETCH(double, request);
    QFETCH(double, expected);
    QCOMPARE(FFmpegContext::clampVorbisBitrate(channels, sampleRate, request), expected);
}

void TestFFmpegContext::parseRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Ranges>("expected");
    // The text splits at ';' into three. The first has nothing after the dash, so its end is -1;
    // in the second the short "0" reads as 0 and the end as 5500; "x" has no dash and is dropped.
    QTest::newRow("open end, short start, malformed part")
        << "00:01:00,000-; 0-00:00:05,500 ;x" << Ranges{{60000, -1}, {0, 5500}};
    // 1 h, 2 min and 3.004 s add up to 3600000 + 120000 + 3004 = 3723004 ms.
    QTest::newRow("one-digit hour") << "1:02:03,004-" << Ranges{{3723004, -1}};
    QTest::newRow("unreadable time gives 0") << "abc-00:00:01,000" << Ranges{{0, 1000}};
    QTest::newRow("three pieces skipped") << "0-1-2" << Ranges{};
    QTest::newRow("empty") << "" << Ranges{};
}

void TestFFmpegContext::parseRanges()
{
    QFETCH(QString, text);
    QFETCH(Ranges, expected);
    // Starts with a range already in the list to show that parsing replaces the old content, even
    // when the text is empty.
    Ranges ranges{{1, 2}};
    FFmpegContext::parseRanges(text, ranges);
    QCOMPARE(ranges, expected);
}

void TestFFmpegContext::rangesToString()
{
    QCOMPARE(FFmpegContext::rangesToString({{0, 5500}}), QString("00:00:00,000-00:00:05,500"));
    // An end of -1 writes nothing after the dash, and ';' stands only between ranges, not after
    // the last.
    QCOMPARE(FFmpegContext::rangesToString({{60000, -1}, {3723004, 3724000}}),
             QString("00:01:00,000-;01:02:03,004-01:02:04,000"));
    // The later range comes first on purpose: a round trip must keep the order given and not sort
    // by time.
    Ranges back;
    FFmpegContext::parseRanges(FFmpegContext::rangesToString({{60000, -1}, {1000, 2000}}), back);
    QCOMPARE(back, Ranges({{60000, -1}, {1000, 2000}}));
}

void TestFFmpegContext::uuidFileName()
{
    const QString name = FFmpegContext::uuidFileName("/a.b/c d.Srt");
    // Only the suffix survives, with its letter case; the folder and the base name are replaced by
    // a braced UUID.
    QVERIFY2(QRegularExpression(R"(^\{[0-9a-f-]{36}\}\.Srt$)").match(name).hasMatch(), qPrintable(name));
    // A name without a suffix still ends in a dot, and the dot in the folder "a.b" must not be
    // taken for one.
    QVERIFY(FFmpegContext::uuidFileName("/a.b/noext").endsWith("}."));
    QVERIFY(FFmpegContext::uuidFileName("x.srt") != FFmpegContext::uuidFileName("x.srt"));
}

void TestFFmpegContext::defaults()
{
    const FFmpegContext::Params params;
    QCOMPARE(params.rateMode, int(FFmpegContext::Abr));
    QCOMPARE(params.crf, 23);
    QCOMPARE(params.videoCodecId, 0);
    QCOMPARE(params.audioCodecId, 0);
    QCOMPARE(params.width, -1);
    QCOMPARE(params.height, -1);
    QCOMPARE(params.videoBitrate, -1);
    QCOMPARE(params.audioBitrate, -1);
    QCOMPARE(params.volume, -1);
    QCOMPARE(params.avsAudioSource, 1);
    // 38 characters are a UUID in braces: 32 hex digits, 4 dashes and 2 braces.
    QCOMPARE(params.passLogFile.size(), 38);
    // Each new Params object gets its own log name, so two encodes with default settings do not
    // share one.
    QVERIFY(params.passLogFile != FFmpegContext::Params().passLogFile);
    const FFmpegContext::WatermarkParams watermark;
    QVERIFY(watermark.alignLeft && watermark.alignTop && !watermark.enabled);
    QCOMPARE(watermark.size, QSize(-1, -1));
    QCOMPARE(FFmpegContext::AdParams().tailVideoVolume, -1);
}

QTEST_GUILESS_MAIN(TestFFmpegContext)
#include "tst_ffmpegcontext.moc"
