/*
 * Runs the graphic subtitle export of AppWorker against an ExportGraphicDialog whose frame source
 * is replaced by a lambda, so each test decides what a frame returns and which image it delivers.
 * Some tests call renderPgsFrame directly and inspect the raw pixel buffer it fills. Others run
 * doExportPgs over a range of frames and look at the finished signal, the written file and the
 * order of the frame requests. The last one repeats the export with the worker on a second thread
 * and reads the resulting segments back from the file.
 */
#include "app/appworker.h"
#include "Frames/ocr/exportgraphicdialog.h"
#include "widgets/common_boxes.h"
#include "tests/support/pgssegments.h"

#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 8;
// With 16 by 8 pixels of 4 bytes the picture takes 512 bytes, so a guarded buffer has 576. A write
// past the picture, for example by copying a larger image unscaled, changes the tail.
constexpr int kGuardBytes = 64;
constexpr quint8 kGuard = 0xCD;

QImage filled(QSize size, QImage::Format format, QColor colour)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// A white rectangle of 8 by 4 pixels, x 4 to 11 and y 2 to 5, on a transparent ground. Having
// visible pixels, it makes a frame that must differ from an empty one.
QImage block()
{
    QImage image = filled({kWidth, kHeight}, QImage::Format_ARGB32, Qt::transparent);
    for (int y = 2; y < 6; ++y) {
        for (int x = 4; x < 12; ++x)
            image.setPixelColor(x, y, Qt::white);
    }
    return image;
}

// A frame buffer with guard bytes behind it, prefilled so that untouched bytes show.
std::vector<quint8> frameBuffer()
{
    return std::vector<quint8>(kWidth * kHeight * 4 + kGuardBytes, kGuard);
}

// Checks only the bytes from 512 on. What the renderer left in the picture itself is for the
// caller to check.
bool guardIntact(const std::vector<quint8>& buffer)
{
    for (size_t i = kWidth * kHeight * 4; i < buffer.size(); ++i) {
        if (buffer[i] != kGuard)
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to supply the
// rows for the test of the same name.
class TestAppWorkerPgs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void stopEndsWithMinusOne_data();
    void stopEndsWithMinusOne();
    void frameWithoutSubtitlesIsAllZero();
    void imageIsConverted_data();
    void imageIsConverted();
    void dialogWithoutImage_data();
    void dialogWithoutImage();
    void exportOnTheWorkerThread();

private:
    // Shared by the tests that write files, and deleted with its contents when the test object
    // goes. Each export therefore needs a file name of its own.
    QTemporaryDir m_dir;
};

void TestAppWorkerPgs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The dialog reports the end of an export in a box.
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
}

void TestAppWorkerPgs::stopEndsWithMinusOne_data()
{
    // The export covers frames 0 to 10, so -1 matches no frame, 3 falls inside the run and 10 is
    // the last frame. The result and the file are separate columns because a stop can report -1
    // and still leave a complete file.
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("fileWritten");

    QTest::newRow("no stop") << -1 << 0 << true;
    QTest::newRow("stop mid-run") << 3 << -1 << false;
    // The stop arrives while the last frame renders: the encoder finishes and succeeds.
    QTest::newRow("stop on the last frame") << 10 << -1 << true;
}

void TestAppWorkerPgs::stopEndsWithMinusOne()
{
    QFETCH(int, stopAt);
    QFETCH(int, result);
    QFETCH(bool, fileWritten);

    AppWorker worker;
    ExportGraphicDialog dialog;
    QList<int> frames;
    // The lambda runs within doExportPgs and records each request, which later shows how far the
    // export got.
    dialog.setFrameSource([&](int, int, int frame, bool, QImage& image) {
        frames.append(frame);
        // The call is queued, so it does not run inside this callback. It takes effect once the
        // worker's events are processed, which has to happen during doExportPgs, since the test
        // calls that directly and reads the result right after it.
        if (frame == stopAt)
            QMetaObject::invokeMethod(&worker, &AppWorker::doExportPgsStop, Qt::QueuedConnection);
        image = block();
        return 1;
    });
    // Qt Test fails the test if an announced message does not come, so it is announced only for
    // the row that stops before the last frame.
    if (stopAt >= 0 && stopAt < 10)
        QTest::ignoreMessage(QtCriticalMsg, "Error reading frame.");
    QSignalSpy finished(&worker, &AppWorker::exportPgsFinished);
    // The row's name serves as the file name. With a shared name, the file left by one row would
    // spoil the check that a stopped export leaves none.
    const QString path = m_dir.filePath(QTest::currentDataTag());
    worker.doExportPgs(path, 25, 1, 0, 10, kWidth, kHeight, &dialog);

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    QCOMPARE(QFile::exists(path), fileWritten);
    // Both ends of the range count: a full run asks for 11 frames, and a stop at frame 3 ends
    // after frames 0 to 3, which is 4 requests.
    QCOMPARE(frames.size(), stopAt >= 0 && stopAt < 10 ? stopAt + 1 : 11);
}

void TestAppWorkerPgs::frameWithoutSubtitlesIsAllZero()
{
    AppWorker worker;
    ExportGraphicDialog dialog;
    // The source delivers a visible image but answers 0. The answer has to win, so none of the
    // white pixels may reach the buffer.
    dialog.setFrameSource([](int, int, int, bool, QImage& image) {
        image = block();
        return 0;
    });
    std::vector<quint8> buffer = frameBuffer();
    QCOMPARE(worker.renderPgsFrame(&dialog, buffer.data(), kWidth, kHeight, 7, false), 0);
    // The buffer starts out as 0xCD throughout, so zeros prove that the renderer cleared the
    // picture and did not just leave it alone.
    QVERIFY(std::all_of(buffer.begin(), buffer.begin() + kWidth * kHeight * 4,
                        [](quint8 byte) { return byte == 0; }));
    QVERIFY(guardIntact(buffer));
}

void TestAppWorkerPgs::imageIsConverted_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QColor>("expected");

    const QSize size(kWidth, kHeight);
    QTest::newRow("same size and format")
        << filled(size, QImage::Format_ARGB32, QColor(10, 20, 30, 255)) << QColor(10, 20, 30, 255);
    // Half-transparent colours lose precision here: red 128 at alpha 128 is stored as 64, and 64 *
    // 255 / 128 gives 127.5 on the way back.
    QTest::newRow("premultiplied")
        << filled(size, QImage::Format_ARGB32_Premultiplied, QColor(128, 64, 0, 128))
        << QColor(128, 64, 0, 128);
    QTest::newRow("no alpha channel")
        << filled(size, QImage::Format_RGB32, QColor(1, 2, 3)) << QColor(1, 2, 3, 255);
    QTest::newRow("24-bit rows")
        << filled(size, QImage::Format_RGB888, QColor(40, 50, 60)) << QColor(40, 50, 60, 255);
    // Since the test compares all 128 pixels, a 5 by 3 image has to be stretched over the whole
    // picture, not placed in a corner.
    QTest::newRow("smaller image")
        << filled({5, 3}, QImage::Format_ARGB32, QColor(90, 80, 70, 200))
        << QColor(90, 80, 70, 200);
    QTest::newRow("larger image")
        << filled({64, 40}, QImage::Format_ARGB32_Premultiplied, QColor(0, 0, 255, 255))
        << QColor(0, 0, 255, 255);
}

void TestAppWorkerPgs::imageIsConverted()
{
    QFETCH(QImage, image);
    QFETCH(QColor, expected);
    AppWorker worker;
    ExportGraphicDialog dialog;
    QSize asked;
    dialog.setFrameSource([&](int width, int height, int, bool, QImage& answer) {
        // Records the size the dialog was asked for. It must be the target size, even when the
        // image that comes back has another one.
        asked = QSize(width, height);
        answer = image;
        return 1;
    });
    std::vector<quint8> buffer = frameBuffer();
    QCOMPARE(worker.renderPgsFrame(&dialog, buffer.data(), kWidth, kHeight, 0, true), 0);
    QCOMPARE(asked, QSize(kWidth, kHeight));
    QVERIFY(guardIntact(buffer));
    // Blue, green, red, alpha; premultiplied values come back within one step.
    const int channels[4] = {expected.blue(), expected.green(), expected.red(), expected.alpha()};
    for (int pixel = 0; pixel < kWidth * kHeight; ++pixel) {
        for (int c = 0; c < 4; ++c) {
            // Pixels are read as one unbroken run of 4 bytes each, so the renderer may leave no
            // padding between rows. Pixel 17, the second of row 1, starts at byte 68.
            const int actual = buffer[size_t(pixel) * 4 + c];
            if (std::abs(actual - channels[c]) > 1)
                QFAIL(qPrintable(QStringLiteral("pixel %1 byte %2: %3 instead of %4")
                                     .arg(pixel).arg(c).arg(actual).arg(channels[c])));
        }
    }
}

void TestAppWorkerPgs::dialogWithoutImage_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QImage>("image");
    // Each row must end in -1: a failure answer even though an image is there, a success answer
    // with a null image, and an answer other than -1, 0 and 1.
    QTest::newRow("rendering failed") << -1 << block();
    QTest::newRow("rendered without an image") << 1 << QImage();
    QTest::newRow("unknown answer") << 2 << block();
}

void TestAppWorkerPgs::dialogWithoutImage()
{
    QFETCH(int, answer);
    QFETCH(QImage, image);
    AppWorker worker;
    ExportGraphicDialog dialog;
    dialog.setFrameSource([&](int, int, int, bool, QImage& rendered) {
        rendered = image;
        return answer;
    });
    std::vector<quint8> buffer = frameBuffer();
    QCOMPARE(worker.renderPgsFrame(&dialog, buffer.data(), kWidth, kHeight, 0, true), -1);
    QVERIFY(guardIntact(buffer));
}

void TestAppWorkerPgs::exportOnTheWorkerThread()
{
    QThread thread;
    // The worker has no parent, because moveToThread refuses an object that has one. It is
    // therefore deleted by hand below.
    auto* worker = new AppWorker;
    worker->moveToThread(&thread);
    thread.start();
    ExportGraphicDialog dialog;
    QMutex mutex;
    QList<bool> rereading;
    bool onWorkerThread = true;
    dialog.setFrameSource([&](int, int, int frame, bool reread, QImage& image) {
        // The callback runs on the worker thread while the lists belong to the test's thread,
        // hence the lock. The checks below read them without it, which is fine once the thread has
        // ended.
        QMutexLocker lock(&mutex);
        rereading.append(reread);
        onWorkerThread = onWorkerThread && QThread::currentThread() == &thread;
        if (frame < 3)
            return 0;
        image = block();
        return 1;
    });
    // The worker lives in another thread, so the automatic connection queues the call and the emit
    // below returns without waiting for the export.
    connect(&dialog, &ExportGraphicDialog::exportPgs, worker, &AppWorker::doExportPgs);
    connect(worker, &AppWorker::exportPgsFinished, &dialog,
            &ExportGraphicDialog::onExportPgsFinished);
    QSignalSpy finished(worker, &AppWorker::exportPgsFinished);

    const QString path = m_dir.filePath("threaded.sup");
    emit dialog.exportPgs(path, 25, 1, 0, 5, kWidth, kHeight, &dialog);
    QVERIFY(finished.wait(30000));
    // The event loop is ended and the thread joined before the delete, as a QObject must not be
    // destroyed while its own thread may still be handling its events.
    thread.quit();
    QVERIFY(thread.wait(30000));
    delete worker;

    QCOMPARE(finished.first().first().toInt(), 0);
    // Only the first of the six frames, 0 to 5, is requested with the reread flag set.
    QCOMPARE(rereading, (QList<bool>{true, false, false, false, false, false}));
    QVERIFY(onWorkerThread);
    // Frames 3 to 5 show the block, so one event from frame 3 to 6.
    QStringList compositions;
    for (const PgsSegments::Segment& pcs :
         PgsSegments::ofType(PgsSegments::parseFile(path), PgsSegments::Pcs))
        compositions.append(QString::number(pcs.pts));
    // Times count in a 90 kHz clock: frame 3 at 25 frames per second is 0.12 s, or 10800, and the
    // end after frame 5 is 0.24 s, or 21600. Equal frames in between add no composition.
    QCOMPARE(compositions, (QStringList{"10800", "21600"}));
}

QTEST_MAIN(TestAppWorkerPgs)
#include "tst_appworker_pgs.moc"
