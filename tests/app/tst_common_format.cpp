/*
 * Checks the size, date, list and pixmap helpers of Common against fixed expected results. Three
 * of the tests are table-driven: Qt Test calls the slot ending in _data first, then runs the slot
 * of the same name once for each row, where QFETCH reads the columns by name. A column name and
 * type must therefore match in both slots. The pixmap test has no table and samples single pixels
 * instead.
 */
#include "core/common_format.h"

#include <QPainter>
#include <QtTest>

class TestCommonFormat : public QObject {
    Q_OBJECT

private slots:
    void formatFileSize_data();
    void formatFileSize();
    void relativeDateText_data();
    void relativeDateText();
    void nextInList_data();
    void nextInList();
    void roundedPixmap();
};

void TestCommonFormat::formatFileSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");

    // Sizes under 1024, negative ones included, stay whole bytes without decimals.
    QTest::newRow("negative") << qint64(-5) << "-5B";
    QTest::newRow("zero") << qint64(0) << "0B";
    QTest::newRow("below a kibibyte") << qint64(1023) << "1023B";
    QTest::newRow("one kibibyte") << qint64(1024) << "1.00KB";
    QTest::newRow("one and a half") << qint64(1536) << "1.50KB";
    QTest::newRow("one mebibyte") << qint64(1048576) << "1.00MB";
    QTest::newRow("mebibytes") << qint64(1048576) * 300 + 524288 << "300.50MB";
    QTest::newRow("one gibibyte") << qint64(1073741824) << "1.00GB";
    // 5 * 1073741824 + 536870912 is 5905580032, which no 32-bit integer holds; the result must
    // still be 5.50GB.
    QTest::newRow("beyond 32 bits") << qint64(1073741824) * 5 + 536870912 << "5.50GB";
    // GB is the largest unit, so 1024 of them do not roll over.
    QTest::newRow("one tebibyte") << qint64(1073741824) * 1024 << "1024.00GB";
}

void TestCommonFormat::formatFileSize()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(Common::formatFileSize(bytes), text);
}

void TestCommonFormat::relativeDateText_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("text");

    const QDate today(2026, 6, 15);
    QTest::newRow("same day") << QDateTime(today, QTime(9, 5, 42)) << today << "09:05";
    QTest::newRow("midnight") << QDateTime(today, QTime(0, 0)) << today << "00:00";
    // Calendar days count, not elapsed hours: 23:59 of the day before is already one day back. The
    // plural stays even for 1.
    QTest::newRow("yesterday late")
        << QDateTime(today.addDays(-1), QTime(23, 59)) << today << "1 days before";
    QTest::newRow("three days") << QDateTime(today.addDays(-3), QTime(12, 0)) << today
                                << "3 days before";
    QTest::newRow("six days") << QDateTime(today.addDays(-6), QTime(12, 0)) << today
                              << "6 days before";
    // From the seventh day on, the text changes from a day count to month and day without leading
    // zeros.
    QTest::newRow("seven days") << QDateTime(today.addDays(-7), QTime(12, 0)) << today << "6-8";
    QTest::newRow("thirty days, same year")
        << QDateTime(today.addDays(-30), QTime(12, 0)) << today << "5-16";
    // 26 days back and in another year, so the year is added.
    QTest::newRow("earlier year")
        << QDateTime(QDate(2025, 12, 25), QTime(12, 0)) << QDate(2026, 1, 20) << "2025-12-25";
    // The day count wins over the change of year: 30 December to 2 January is 3 days.
    QTest::newRow("across new year, days")
        << QDateTime(QDate(2025, 12, 30), QTime(8, 0)) << QDate(2026, 1, 2) << "3 days before";
}

void TestCommonFormat::relativeDateText()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(QDate, today);
    QFETCH(QString, text);
    QCOMPARE(Common::relativeDateText(dateTime, today), text);
}

void TestCommonFormat::nextInList_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("next");

    QTest::newRow("option value") << QStringList{"-c:v", "libx264"} << "-c:v" << "libx264";
    // Nothing follows the item, so the result is empty, the same as for an absent item.
    QTest::newRow("item last") << QStringList{"-i", "in.mp4", "-y"} << "-y" << "";
    QTest::newRow("absent") << QStringList{"-i", "in.mp4"} << "-c:a" << "";
    QTest::newRow("first match") << QStringList{"-i", "a.mp4", "-i", "b.wav"} << "-i" << "a.mp4";
    QTest::newRow("empty list") << QStringList{} << "-i" << "";
}

void TestCommonFormat::nextInList()
{
    QFETCH(QStringList, list);
    QFETCH(QString, item);
    QFETCH(QString, next);
    QCOMPARE(Common::nextInList(list, item), next);
}

void TestCommonFormat::roundedPixmap()
{
    // Left half blue, right half green, square: stretching shows in the wide result.
    QPixmap source(10, 10);
    source.fill(Qt::blue);
    {
        QPainter painter(&source);
        painter.fillRect(5, 0, 5, 10, Qt::green);
    }
    const QImage rounded = Common::roundedPixmap(source, QSize(40, 20), 8, 8).toImage();
    QCOMPARE(rounded.size(), QSize(40, 20));
    // With a radius of 8 the outermost corner pixels lie outside the arcs and must be fully
    // transparent.
    for (const QPoint& corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 19), QPoint(39, 19)})
        QCOMPARE(qAlpha(rounded.pixel(corner)), 0);
    // Scaled to the height alone, the square would be 20 pixels wide and, if centred, cover x 10
    // to 29. Colour at x 8 and 31 shows that the picture fills the width.
    QCOMPARE(rounded.pixelColor(8, 10), QColor(Qt::blue));
    QCOMPARE(rounded.pixelColor(31, 10), QColor(Qt::green));
    // Row 10 lies between the corner arcs (rows 0 to 7 and 12 to 19), so even the edge pixel is
    // opaque.
    QCOMPARE(qAlpha(rounded.pixel(0, 10)), 255);

    // A default QSize is -1 by -1, which must give a null pixmap.
    QVERIFY(Common::roundedPixmap(source, QSize(), 4, 4).isNull());
}

// QPixmap needs a GUI application object, which the guiless main does not create.
QTEST_MAIN(TestCommonFormat)
#include "tst_common_format.moc"
