/*
 * Checks which characters may stand in XML 1.0 text: kept() returns the text without the forbidden
 * ones, and firstForbidden() gives the index of the first of them, or -1.
 */
#include "formats/xmlcharacters.h"

#include <QtTest>

class TestXmlCharacters : public QObject
{
    Q_OBJECT

private slots:
    void kept_data();
    void kept();
};

void TestXmlCharacters::kept_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("firstForbidden");
    QTest::newRow("plain") << "Hello, 你好" << "Hello, 你好" << -1;
    QTest::newRow("tab, line feed and return stay") << "a\tb\nc\rd" << "a\tb\nc\rd" << -1;
    // The index counts UTF-16 units of the input: "a" is 0 and U+0001 is 1. Two more controls
    // follow, yet only the first is reported.
    QTest::newRow("controls go") << QString("a") + QChar(0x01) + "b" + QChar(0x0B) + QChar(0x1F)
                                 << "ab" << 1;
    QTest::newRow("null goes") << QString("a") + QChar(0) << "a" << 1;
    QTest::newRow("DEL and C1 controls stay") << QString("a") + QChar(0x7F) + QChar(0x85)
                                              << QString("a") + QChar(0x7F) + QChar(0x85) << -1;
    QTest::newRow("non-characters go") << QString(QChar(0xFFFE)) + "x" + QChar(0xFFFF) << "x" << 0;
    QTest::newRow("lone high surrogate goes") << QString("x") + QChar(0xD800) << "x" << 1;
    QTest::newRow("lone low surrogate goes") << QString(QChar(0xDC00)) + "x" << "x" << 0;
    // The two halves of U+1F600. Each alone is forbidden, as the rows above show, but together
    // they form one allowed character, so units cannot be judged one by one.
    const QString pair = QString(QChar(0xD83D)) + QChar(0xDE00);
    QTest::newRow("surrogate pair stays") << pair + "x" << pair + "x" << -1;
    QTest::newRow("empty") << "" << "" << -1;
}

void TestXmlCharacters::kept()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(int, firstForbidden);
    QCOMPARE(XmlCharacters::kept(text), result);
    QCOMPARE(XmlCharacters::firstForbidden(text), firstForbidden);
}

QTEST_GUILESS_MAIN(TestXmlCharacters)
#include "tst_xmlcharacters.moc"
