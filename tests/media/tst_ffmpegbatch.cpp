/*
 * Runs real ffmpeg processes through a batch and checks its results, its signals and what a stop
 * leaves behind. One test mixes good runs with a failing one and matches each result to its
 * position in the list; the other stops endless runs from a timer while exec is waiting. The
 * process list under /proc then shows whether a child was left over.
 */
#include "media/ffmpegbatch.h"
#include "tests/support/lavfimedia.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Several ffmpeg runs at once against the installed ffmpeg: each result stays with its run, and a
// stop ends every run, started or waiting.
class TestFFmpegBatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void resultsStayWithTheirRuns();
    void stopEndsEveryRun();

private:
    QTemporaryDir folder;
};

namespace {

QStringList silence(const QString& path)
{
    return {"-f", "lavfi", "-i", "anullsrc=r=48000:cl=mono:duration=200ms", "-y", path};
}

// ffmpeg processes whose parent is this test.
QStringList ffmpegChildren()
{
    QStringList children;
    const QString self = QString::number(QCoreApplication::applicationPid());
    // Entries with no stat file to open, or whose process has ended since the listing, are passed
    // over.
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile file("/proc/" + pid + "/stat");
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString stat = QString::fromLatin1(file.readAll());
        // The process name stands in parentheses and may itself hold spaces or a ')', so splitting
        // starts after the last one. From "812 (ffmpeg) S 640 ..." this leaves "S" at 0 and the
        // parent's id, 640, at 1.
        const QStringList fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == self && stat.contains("(ffmpeg)"))
            children << pid;
    }
    return children;
}

} // namespace

void TestFFmpegBatch::initTestCase()
{
    if (!mediaToolsPresent({"ffmpeg"}))
        QSKIP("ffmpeg is not installed");
    QVERIFY(folder.isValid());
}

void TestFFmpegBatch::resultsStayWithTheirRuns()
{
    FFmpegBatch batch(2);
    QSignalSpy ended(&batch, &FFmpegBatch::runEnded);
    const QList<QStringList> runs{silence(folder.filePath("a.wav")),
                                  {"-i", folder.filePath("missing.wav"), "-y", folder.filePath("b.wav")},
                                  silence(folder.filePath("c.wav")), silence(folder.filePath("d.wav"))};
    // One run fails on its missing input, yet exec still gives true; false is what the stop test
    // expects.
    QVERIFY(batch.exec(runs, QSharedPointer<MediaTaskTerminater>::create()));
    QCOMPARE(batch.results().size(), 4);
    QList<int> codes;
    // The exact failure code is ffmpeg's own, so any nonzero code counts as 1.
    for (const FFmpegBatch::Result& result : batch.results())
        codes << (result.exitCode == 0 ? 0 : 1);
    QCOMPARE(codes, (QList<int>{0, 1, 0, 0}));
    QVERIFY(batch.results().at(1).output.contains("missing.wav"));
    // A plain WAV header takes 44 bytes, so an empty file or such a bare header fails.
    for (const char* name : {"a.wav", "c.wav", "d.wav"})
        QVERIFY2(QFileInfo(folder.filePath(name)).size() > 44, name);
    QList<int> indexes;
    for (const QList<QVariant>& signal : ended)
        indexes << signal.at(0).toInt();
    // Runs may end in any order; after sorting, the list shows that each index was signalled
    // exactly once.
    std::sort(indexes.begin(), indexes.end());
    QCOMPARE(indexes, (QList<int>{0, 1, 2, 3}));
}

void TestFFmpegBatch::stopEndsEveryRun()
{
    FFmpegBatch batch(2);
    QSignalSpy ended(&batch, &FFmpegBatch::runEnded);
    // -re reads at playing speed, so 600 s of silence cannot finish before the stop at 300 ms.
    const QStringList endless{"-re", "-f", "lavfi", "-i", "anullsrc", "-t", "600", "-f", "null", "-"};
    const auto terminater = QSharedPointer<MediaTaskTerminater>::create();
    // Must be armed before exec, which returns only when the batch is over; the timer fires from
    // the event loop that runs meanwhile.
    QTimer::singleShot(300, terminater.data(), [terminater] { emit terminater->terminate(); });
    QVERIFY(!batch.exec({endless, endless, endless}, terminater));
    QCOMPARE(ended.count(), 0);
    // The same -1 is expected for a run that was stopped and for one that never started.
    for (const FFmpegBatch::Result& result : batch.results())
        QCOMPARE(result.exitCode, -1);
    // Checked with no wait, so the processes must be gone, and reaped, by the time exec returns.
    QCOMPARE(ffmpegChildren(), QStringList());
}

QTEST_GUILESS_MAIN(TestFFmpegBatch)
#include "tst_ffmpegbatch.moc"
