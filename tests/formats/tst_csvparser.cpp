#include "formats/csvparser.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCsvParser : public QObject
{
    Q_OBJECT

private slots:
    void headerPatterns_data();
    void headerPatterns();
};

void TestCsvParser::headerPatterns_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("pattern"); // 1 to 6, 0 for none
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");

    QTest::newRow("bare, short times")
        << "Number,Start time,End time,Original text(en),Translation text(cn)" << 4 << "en" << "cn";
    QTest::newRow("bare, long times, dubbing columns")
        << "Number,Start time (hh:mm:ss,zzz),End time (hh:mm:ss,zzz),Original text(en),"
           "Translation text(cn),Character,Voice Actor"
        << 2 << "en" << "cn";
    QTest::newRow("all quoted, dubbing columns")
        << "\"Number\",\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\","
           "\"Original text(ja)\",\"Translation text(en)\",\"Character\",\"Voice Actor\""
        << 1 << "ja" << "en";
    QTest::newRow("all quoted")
        << "\"Number\",\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\","
           "\"Original text(ja)\",\"Translation text(en)\",\"More\""
        << 3 << "ja" << "en";
    QTest::newRow("quoted times, empty translation")
        << "Number,\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\",Original text(en),"
           "Translation text()"
        << 6 << "en" << "";
    QTest::newRow("quoted times, empty translation, dubbing columns")
        << "Number,\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\",Original text(en),"
           "Translation text(),Character,Voice Actor"
        << 5 << "en" << "";
    QTest::newRow("bare with an empty translation is no header")
        << "Number,Start time,End time,Original text(en),Translation text()" << 0 << "" << "";
    QTest::newRow("all quoted with an empty translation is no header")
        << "\"Number\",\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\","
           "\"Original text(en)\",\"Translation text()\""
        << 0 << "" << "";
    QTest::newRow("other columns") << "Id,From,To,Text" << 0 << "" << "";
}

// The first pattern that matches names the languages in its groups 1 and 2, and the same
// header decides whether a file is taken as subtitles.
void TestCsvParser::headerPatterns()
{
    QFETCH(QString, header);
    QFETCH(int, pattern);
    QFETCH(QString, original);
    QFETCH(QString, translation);

    const QList<QRegularExpression>& patterns = CsvParser::headerPatterns();
    QCOMPARE(patterns.size(), 6);
    int matched = 0;
    QRegularExpressionMatch match;
    for (int i = 0; i < patterns.size() && !matched; ++i) {
        match = patterns.at(i).match(header);
        if (match.hasMatch())
            matched = i + 1;
    }
    QCOMPARE(matched, pattern);
    if (matched) {
        QCOMPARE(match.captured(1), original);
        QCOMPARE(match.captured(2), translation);
    }

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("lines.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(header.toUtf8() + "\r\n1,00:00:01,000,00:00:02,000,Hello,你好\r\n");
    file.close();
    QCOMPARE(CsvParser::isSubtitleCsv(file.fileName()), pattern != 0);
}

QTEST_GUILESS_MAIN(TestCsvParser)
#include "tst_csvparser.moc"
