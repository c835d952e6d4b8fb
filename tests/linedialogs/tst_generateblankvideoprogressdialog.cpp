// The blank-video dialog around the ffmpeg job: Debian's ffmpeg, and a stand-in that fails.

#include "Frames/linedialogs/generateblankvideoprogressdialog.h"
#include "core/common_paths.h"
#include "media/generateblankvideo.h"
#include "modalanswer.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/stubffmpeg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Most cases run the dialog modally through execGuarded and check both the returned code and
// result(). The dialog gets only a pointer to the job, so each job is declared first and is
// destroyed after the dialog.
class TestGenerateBlankVideoProgressDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void form();
    void progress_data();
    void progress();
    void makesVideo();
    void cancelKillsFFmpeg();
    void failingFFmpeg();
    void missingFFmpeg();
    void noJobWaitsForCancel();

private:
    // The input is generated by ffmpeg's lavfi color source, so no media file is needed; 3 seconds
    // at 25 frames per second make 75 frames. With -y an existing file is overwritten, where
    // ffmpeg would otherwise ask.
    QStringList blankVideoArguments(int seconds, const QString& path) const
    {
        return {"-f", "lavfi", "-i",
                QStringLiteral("color=c=black:s=320x240:r=25:d=%1").arg(seconds), "-c:v",
                "libx264", "-y", path};
    }

    QTemporaryDir folder;
};

void TestGenerateBlankVideoProgressDialog::initTestCase()
{
    QVERIFY(folder.isValid());
    QVERIFY(QDir().mkpath(Common::dataRootPath()));
}

void TestGenerateBlankVideoProgressDialog::form()
{
    GenerateBlankVideoProgressDialog dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("GenerateBlankVideoProgressDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Blank Video"));
    QCOMPARE(dialog.size(), QSize(306, 130));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(child<QLabel>(&dialog, "label_2")->text(),
             QStringLiteral("A blank video is being created, please wait"));
    QCOMPARE(child<QPushButton>(&dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.result(), 0);
}

void TestGenerateBlankVideoProgressDialog::progress_data()
{
    QTest::addColumn<float>("share");
    QTest::addColumn<int>("shown");
    // The share becomes a percentage by cutting, not rounding: 0.999 gives 99.9 and shows 99, so
    // the bar is not full before the end.
    QTest::newRow("a quarter") << 0.25f << 25;
    QTest::newRow("nearly done") << 0.999f << 99;
    // QProgressBar ignores values outside its range, so 120 has to be limited to 100 first or the
    // bar would not move.
    QTest::newRow("past the end") << 1.2f << 100;
}

void TestGenerateBlankVideoProgressDialog::progress()
{
    QFETCH(float, share);
    QFETCH(int, shown);
    GenerateBlankVideoProgressDialog dialog(nullptr);
    dialog.onProgressed(share);
    QCOMPARE(child<QProgressBar>(&dialog, "progressBar")->value(), shown);
}

void TestGenerateBlankVideoProgressDialog::makesVideo()
{
    if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
        QSKIP("ffmpeg and ffprobe are needed");
    const QString path = folder.filePath(QStringLiteral("blank.mp4"));
    GenerateBlankVideo job(3);
    job.setArguments(blankVideoArguments(3, path));
    GenerateBlankVideoProgressDialog dialog(&job);
    QCOMPARE(execGuarded(dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.result(), 1);
    // These options make ffprobe print the bare number of seconds and a line break, hence the
    // trimming below.
    const QString duration = Common::runProcess(
        Common::toolPath(QStringLiteral("ffprobe")),
        {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path}, 20000);
    // The tolerance of 0.1 s is two and a half frames. Output that is not a number converts to 0,
    // misses 3 by far and is printed with the failure.
    QVERIFY2(qAbs(duration.trimmed().toDouble() - 3) < 0.1, qPrintable(duration));
}

void TestGenerateBlankVideoProgressDialog::cancelKillsFFmpeg()
{
    if (!mediaToolsPresent({QStringLiteral("ffmpeg")}))
        QSKIP("ffmpeg is needed");
    const QString path = folder.filePath(QStringLiteral("long.mp4"));
    // The -re added below is an input option, so it must stand ahead of -i at the front of the
    // list.
    GenerateBlankVideo job(600);
    // Read at its own pace, so ten minutes take ten minutes.
    job.setArguments(QStringList{"-re"} + blankVideoArguments(600, path));
    GenerateBlankVideoProgressDialog dialog(&job);
    // The timer fires inside the dialog's modal loop. A failing QVERIFY leaves only the lambda,
    // and the cancel click is then not made.
    QTimer::singleShot(500, &dialog, [&] {
        QVERIFY(job.isRunning());
        child<QPushButton>(&dialog, "cancelButton")->click();
    });
    QCOMPARE(execGuarded(dialog), int(QDialog::Rejected));
    QCOMPARE(dialog.result(), 0);
    // The process may end a little after the dialog has closed, so this keeps processing events
    // until it does.
    QTRY_VERIFY_WITH_TIMEOUT(!job.isRunning(), 5000);
    // The killed run's end reaches the dialog no more.
    emit job.finished(0, QProcess::NormalExit);
    // Exit code 0 with a normal exit is how a good run ends, so a connection still in place could
    // turn the result to 1.
    QCOMPARE(dialog.result(), 0);
}

void TestGenerateBlankVideoProgressDialog::failingFFmpeg()
{
    // The stub has to be in place before the job is constructed, as the job may look up its
    // program there.
    StubFFmpeg ffmpeg;
    ffmpeg.setExitCode(1);
    GenerateBlankVideo job(3);
    job.setArguments(blankVideoArguments(3, folder.filePath(QStringLiteral("failed.mp4"))));
    GenerateBlankVideoProgressDialog dialog(&job);
    QCOMPARE(execGuarded(dialog), int(QDialog::Rejected));
    QCOMPARE(dialog.result(), 0);
    // One call shows that the rejection came from a run that failed, not from a program that never
    // started, and that there was no second try.
    QCOMPARE(ffmpeg.callCount(), 1);
}

void TestGenerateBlankVideoProgressDialog::missingFFmpeg()
{
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    // PATH points to an empty folder only while the job is constructed, so the test relies on the
    // lookup happening there. It is restored at once so that later code finds its tools again.
    qputenv("PATH", QFile::encodeName(empty.path()));
    GenerateBlankVideo job(3);
    qputenv("PATH", path);
    GenerateBlankVideoProgressDialog dialog(&job);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(execGuarded(dialog), int(QDialog::Rejected));
    // QProcess sends no finished signal for a program that cannot start, so the dialog must end by
    // another route. The limit fails a dialog that closes only very late.
    QVERIFY(clock.elapsed() < 20000);
    QCOMPARE(dialog.result(), 0);
}

void TestGenerateBlankVideoProgressDialog::noJobWaitsForCancel()
{
    GenerateBlankVideoProgressDialog dialog(nullptr);
    // Without a job nothing can finish or fail, so the dialog must still be open after 300 ms and
    // close only through the button.
    QTimer::singleShot(300, &dialog, [&] {
        QVERIFY(dialog.isVisible());
        child<QPushButton>(&dialog, "cancelButton")->click();
    });
    QCOMPARE(execGuarded(dialog), int(QDialog::Rejected));
    QCOMPARE(dialog.result(), 0);
}

QTEST_MAIN(TestGenerateBlankVideoProgressDialog)
#include "tst_generateblankvideoprogressdialog.moc"
