/*
 * Converts short Chinese texts through OpenCCWrapper, which must be opened with a configuration
 * number before convert gives a result. The tests cover each number from 0 to 9, the states before
 * opening, after closing and after a failed open, and texts that are empty, mixed or malformed.
 * One test also makes sure that opening leaves the process's working directory alone.
 */
#include "formats/openccwrapper.h"

#include <QtTest>

class TestChineseConvert : public QObject {
    Q_OBJECT

private slots:
    void convertsThroughEachConfiguration_data();
    void convertsThroughEachConfiguration();
    void nothingOpen();
    void reopeningKeepsOnlyTheLast();
    void workingDirectoryUnchanged();
    void unusualTexts();
};

void TestChineseConvert::convertsThroughEachConfiguration_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    // The number is the argument to open, so the rows also fix which number means which direction.
    QTest::newRow("S2T") << 0 << QStringLiteral("汉字转换测试") << QStringLiteral("漢字轉換測試");
    QTest::newRow("T2S") << 1 << QStringLiteral("漢字轉換測試") << QStringLiteral("汉字转换测试");
    QTest::newRow("S2TW") << 2 << QStringLiteral("着") << QStringLiteral("著");
    QTest::newRow("TW2S") << 3 << QStringLiteral("著") << QStringLiteral("着");
    // Hong Kong uses 衞 where general Traditional text has 衛, which the T2HK row below starts from.
    QTest::newRow("S2HK") << 4 << QStringLiteral("卫生") << QStringLiteral("衞生");
    QTest::newRow("HK2S") << 5 << QStringLiteral("衞生") << QStringLiteral("卫生");
    // The whole word is replaced; converting character by character would give 鼠標.
    QTest::newRow("S2TWP uses Taiwan words") << 6 << QStringLiteral("鼠标") << QStringLiteral("滑鼠");
    QTest::newRow("TW2SP uses mainland words") << 7 << QStringLiteral("滑鼠") << QStringLiteral("鼠标");
    QTest::newRow("T2TW") << 8 << QStringLiteral("僞") << QStringLiteral("偽");
    QTest::newRow("T2HK") << 9 << QStringLiteral("衛生") << QStringLiteral("衞生");
}

void TestChineseConvert::convertsThroughEachConfiguration()
{
    QFETCH(int, kind);
    QFETCH(QString, input);
    QFETCH(QString, output);
    OpenCCWrapper wrapper;
    QVERIFY(wrapper.open(kind));
    QCOMPARE(wrapper.convert(input), output);
}

void TestChineseConvert::nothingOpen()
{
    OpenCCWrapper wrapper;
    // isNull is stricter than isEmpty: a null string signals that no configuration is open.
    QVERIFY(wrapper.convert(QStringLiteral("汉字")).isNull());
    // 10 and -1 lie just outside the valid range on either side.
    QVERIFY(!wrapper.open(10));
    QVERIFY(!wrapper.open(-1));
    QVERIFY(wrapper.convert(QStringLiteral("汉字")).isNull());

    QVERIFY(wrapper.open(0));
    wrapper.close();
    QVERIFY(wrapper.convert(QStringLiteral("汉字")).isNull());
}

void TestChineseConvert::reopeningKeepsOnlyTheLast()
{
    OpenCCWrapper wrapper;
    QVERIFY(wrapper.open(0));
    QVERIFY(wrapper.open(1));
    QCOMPARE(wrapper.convert(QStringLiteral("漢字")), QStringLiteral("汉字"));
    // Simplified text passes through unchanged. If the first configuration were still in use, this
    // would give 漢字.
    QCOMPARE(wrapper.convert(QStringLiteral("汉字")), QStringLiteral("汉字"));

    // A failed open leaves nothing open, even after a good one.
    QVERIFY(!wrapper.open(10));
    QVERIFY(wrapper.convert(QStringLiteral("漢字")).isNull());
}

void TestChineseConvert::workingDirectoryUnchanged()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir::setCurrent(folder.path()));
    // Read back from QDir, not taken from folder.path(), because the system may report the same
    // folder under another spelling, for instance through a symbolic link.
    const QString before = QDir::currentPath();
    OpenCCWrapper wrapper;
    QVERIFY(wrapper.open(2));
    // A failed open has to leave the directory alone just like a successful one.
    QVERIFY(!wrapper.open(10));
    QCOMPARE(QDir::currentPath(), before);
}

void TestChineseConvert::unusualTexts()
{
    OpenCCWrapper wrapper;
    QVERIFY(wrapper.open(0));
    QVERIFY(wrapper.convert(QString()).isEmpty());
    QVERIFY(wrapper.convert(QStringLiteral("")).isEmpty());
    // Override tags, Latin letters and line breaks pass through untouched around the converted
    // characters.
    QCOMPARE(wrapper.convert(QStringLiteral("{\\an8}汉字 abc\n发")),
             QStringLiteral("{\\an8}漢字 abc\n發"));
    // A lone surrogate reaches the library as a replacement character, never as broken bytes.
    const QString converted = wrapper.convert(QStringLiteral("汉") + QChar(0xD800) + QStringLiteral("字"));
    // Only the two ends are compared, so the test does not depend on what stands in for the
    // surrogate. 字 is the same in both scripts.
    QVERIFY(converted.startsWith(QStringLiteral("漢")));
    QVERIFY(converted.endsWith(QStringLiteral("字")));
}

QTEST_GUILESS_MAIN(TestChineseConvert)
#include "tst_chineseconvert.moc"
