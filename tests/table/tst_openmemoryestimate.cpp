// The memory an open will need, judged from the file before it is read: the lines counted in
// a sample of its head and scaled to its size.

#include "table/openmemoryestimate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestOpenMemoryEstimate : public QObject
{
    Q_OBJECT

private slots:
    void linesAreCountedFromTheHead_data();
    void linesAreCountedFromTheHead();
    void freeMemoryDecides();

private:
    QTemporaryDir m_dir;
};

void TestOpenMemoryEstimate::linesAreCountedFromTheHead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("lines");
    QTest::addColumn<double>("tolerance");
    const QByteArray srt("1\n00:00:01,000 --> 00:00:02,000\nA line of the film\n\n");
    QTest::newRow("short SubRip, every line seen") << "short.srt" << srt << 40 << 0.0;
    // Far beyond the sample: the head's count is scaled to the whole file.
    QTest::newRow("long SubRip") << "long.srt" << srt << 60000 << 0.01;
    QTest::newRow("ASS events")
        << "film.ass" << QByteArray("\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi") << 500
        << 0.0;
    QTest::newRow("project lines")
        << "film.zvuml" << QByteArray("<line><start-time>1</start-time></line>\n") << 300 << 0.0;
    QTest::newRow("format without a counted line")
        << "film.sbv" << QByteArray("0:00:01.000,0:00:02.000\nHi\n\n") << 0 << 0.0;
}

void TestOpenMemoryEstimate::linesAreCountedFromTheHead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, line);
    QFETCH(int, lines);
    QFETCH(double, tolerance);
    QFile file(m_dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(line.repeated(qMax(lines, 10)));
    file.close();
    const OpenMemoryEstimate estimate(file.fileName());
    QVERIFY2(qAbs(estimate.rows() - lines) <= lines * tolerance,
             qPrintable(QString::number(estimate.rows())));
    QCOMPARE(estimate.neededBytes(), estimate.rows() * OpenMemoryEstimate::kPeakBytesPerRow);
}

void TestOpenMemoryEstimate::freeMemoryDecides()
{
    QFile file(m_dir.filePath(QStringLiteral("film.srt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("1\n00:00:01,000 --> 00:00:02,000\nHi\n\n").repeated(1000));
    file.close();
    const OpenMemoryEstimate estimate(file.fileName());
    QVERIFY(OpenMemoryEstimate::availableBytes() > 0); // this machine's own figure
    OpenMemoryEstimate::setAvailableSource([&] { return estimate.neededBytes(); });
    QVERIFY(estimate.fits());
    OpenMemoryEstimate::setAvailableSource([&] { return estimate.neededBytes() - 1; });
    QVERIFY(!estimate.fits());
    // Where the figure cannot be read, nothing is refused for it.
    OpenMemoryEstimate::setAvailableSource([] { return qint64(-1); });
    QVERIFY(estimate.fits());
    OpenMemoryEstimate::setAvailableSource({});
}

QTEST_MAIN(TestOpenMemoryEstimate)
#include "tst_openmemoryestimate.moc"
