/*
 * Checks that a list of find/replace pairs survives the trip to a text file and back. The tests
 * either save pairs and then inspect the bytes or load them again, or put raw bytes on disk
 * through writeBytes and compare what load makes of them. Each slot ending in _data fills a table,
 * and Qt Test runs the slot of the same name once for each of its rows. The files share one
 * temporary folder, which goes away with the test object.
 */
#include "Frames/linedialogs/findreplacetemplate.h"

#include <QTemporaryDir>
#include <QtTest>

using Pairs = QList<FindReplaceTemplate::Pair>;

class TestFindReplaceTemplate : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // QVERIFY cannot be used here because it returns without a value, so a failed or short write
    // aborts the run. The QFile is destroyed on return, which flushes and closes it before load
    // opens the path.
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return path;
    }

private slots:
    void savesTheWrittenForm()
    {
        const QString path = m_dir.filePath("pairs.txt");
        QVERIFY(FindReplaceTemplate::save(path, {{"a", "b"}, {"c", "d"}}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The literal is split after the BOM because a hex escape takes every hex digit that
        // follows, and the letter a would become part of it. Each text ends in CRLF and an empty
        // line closes each pair, the last one too.
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF" "a\r\nb\r\n\r\nc\r\nd\r\n\r\n"));
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE(FindReplaceTemplate::load(path), (Pairs{{"a", "b"}, {"c", "d"}}));
    }

    void readsBack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Pairs>("pairs");
        QTest::newRow("LF only") << QByteArray("a\nb\n\nc\nd\n\n") << Pairs{{"a", "b"}, {"c", "d"}};
        QTest::newRow("CR only") << QByteArray("a\rb\r\rc\rd\r\r") << Pairs{{"a", "b"}, {"c", "d"}};
        QTest::newRow("no break") << QByteArray("a b c") << Pairs{};
        QTest::newRow("empty") << QByteArray() << Pairs{};
        // The block rule: blocks "", "" and "\r\n", the last of two empty lines.
        QTest::newRow("breaks only") << QByteArray("\r\n\r\n\r\n\r\n\r\n") << Pairs{{"", ""}};
        // Three breaks follow a: its own end, the end of the empty second text, and the separator.
        // Closing the block at the first two would lose that empty text and shift c out of place.
        QTest::newRow("empty to-text first")
            << QByteArray("\xEF\xBB\xBF" "a\r\n\r\n\r\nc\r\nd\r\n\r\n") << Pairs{{"a", ""}, {"c", "d"}};
        // Only the first two lines of a block count, so x is dropped. The last block has no
        // closing break and still gives its pair.
        QTest::newRow("extra lines of a block ignored")
            << QByteArray("a\r\nb\r\nx\r\n\r\nc\r\nd") << Pairs{{"a", "b"}, {"c", "d"}};
        // There is no BOM and the bytes are not valid UTF-8, so load has to fall back to GBK.
        QTest::newRow("GBK") << QByteArray("\xd7\xd6\xc4\xbb\r\n\xd7\xd6\r\n\r\n")
                             << Pairs{{QString::fromUtf8("字幕"), QString::fromUtf8("字")}};
    }

    void readsBack()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Pairs, pairs);
        QCOMPARE(FindReplaceTemplate::load(writeBytes("read.txt", bytes)), pairs);
    }

    // Only the written form reads back exactly: the file may then be written anew.
    void exactnessOfTheReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Pairs>("pairs");
        QTest::addColumn<bool>("exact");
        QTest::newRow("written form") << QByteArray("\xEF\xBB\xBF" "a\r\nb\r\n\r\n") << Pairs{{"a", "b"}} << true;
        // Exactness is about the texts, not the bytes: LF breaks and a missing BOM still count as
        // exact because no text is lost.
        QTest::newRow("LF only") << QByteArray("a\nb\n\n") << Pairs{{"a", "b"}} << true;
        QTest::newRow("empty") << QByteArray() << Pairs{} << true;
        QTest::newRow("bare BOM") << QByteArray("\xEF\xBB\xBF") << Pairs{} << true;
        // Once CRLF is the break, a bare LF is part of a text. The second block therefore runs
        // from favour to honor and has one text with line breaks inside, which save would turn
        // into spaces.
        QTest::newRow("pair added with LF breaks")
            << QByteArray("\xEF\xBB\xBF" "colour\r\ncolor\r\n\r\nfavour\nfavor\n\nhonour\r\nhonor\r\n\r\n")
            << Pairs{{"colour", "color"}, {"favour\nfavor\n\nhonour", "honor"}} << false;
        // A line holding a space is not empty, so it separates nothing. All five lines form one
        // block, and c and d are lost as extra lines.
        QTest::newRow("blank separator holding a space")
            << QByteArray("a\r\nb\r\n \r\nc\r\nd\r\n\r\n") << Pairs{{"a", "b"}} << false;
        QTest::newRow("extra lines") << QByteArray("a\r\nb\r\nx\r\n\r\n") << Pairs{{"a", "b"}} << false;
    }

    void exactnessOfTheReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Pairs, pairs);
        QFETCH(bool, exact);
        // Starts as the opposite of the expected value, so a load that never sets the flag fails.
        bool readExactly = !exact;
        QCOMPARE(FindReplaceTemplate::load(writeBytes("exact.txt", bytes), &readExactly), pairs);
        QCOMPARE(readExactly, exact);
    }

    void missingFileHoldsNoPair()
    {
        QCOMPARE(FindReplaceTemplate::load(m_dir.filePath("none.txt")), Pairs{});
    }

    void lineBreaksInsideTextsBecomeSpaces()
    {
        const QString path = m_dir.filePath("breaks.txt");
        QVERIFY(FindReplaceTemplate::save(path, {{"a\nb", "c\r\nd"}, {"e", ""}}));
        // CRLF inside a text counts as one break and gives one space, not two.
        QCOMPARE(FindReplaceTemplate::load(path), (Pairs{{"a b", "c d"}, {"e", ""}}));
    }

    void saveBelowAPlainFileFails()
    {
        // A plain file cannot have children, so creating the folder fails whatever rights the user
        // running the test has.
        const QString blocker = writeBytes("plain", "x");
        QVERIFY(!FindReplaceTemplate::save(blocker + "/sub/pairs.txt", {{"a", "b"}}));
    }
};

QTEST_MAIN(TestFindReplaceTemplate)
#include "tst_findreplacetemplate.moc"
