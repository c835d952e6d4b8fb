/*
 * Checks the text that imageToAssDrawing() makes of a picture, then the two threads that work with
 * such drawings. Expected strings are put together from kRowStart, pixelText() and kRowEnd, and
 * one test renders the drawing with libass and compares it with the picture. The Picture2AssTask
 * tests use HeldConverter, whose semaphores let the test stop the worker inside a conversion and
 * send requests at a known moment.
 */
#include "ass/asstask.h"
#include "ass/csriwrapper.h"
#include "ass/imagetoassdrawing.h"
#include "ass/picture2ass.h"
#include "ass/picture2asstask.h"

#include <QRegularExpression>
#include <QSemaphore>
#include <QtTest>

#include <atomic>

namespace {

// Row start and row end are 21 and 7 characters long; these 28 per row are used in the size checks
// below.
const QString kRowStart = QStringLiteral("{\\p1\\bord0\\shad0\\fs1}");
const QString kRowEnd = QStringLiteral("{\\p0}\\N");

// fill() takes the colour as the raw pixel value, which in ARGB32 has straight alpha. The
// premultiplied values in the expected drawings therefore come from the conversion under test.
QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// One pixel is a unit square of 39 characters. Colour is written blue first, and alpha is inverted
// because 00 is opaque in ASS: an image alpha of 128 becomes 255 - 128 = 127, written 7F.
QString pixelText(const char* bgr, const char* alpha)
{
    return QStringLiteral("{\\1c&H%1\\1a&H%2}m 0 0 l 0 1 1 1 1 0").arg(QLatin1String(bgr), QLatin1String(alpha));
}

// PlayResX and PlayResY equal the picture size, so one drawing unit is one picture pixel, and \an7
// with \pos(0,0) ties the drawing to the top left corner. The text goes in last because each arg()
// call fills the lowest marker left, so a percent marker inside it would be taken by a later call.
QString script(int width, int height, const QString& text)
{
    return QStringLiteral(
               "[Script Info]\nScriptType: v4.00+\nPlayResX: %1\nPlayResY: %2\n"
               "ScaledBorderAndShadow: yes\n\n[V4+ Styles]\n"
               "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
               "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
               "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
               "Style: Default,DejaVu Sans,1,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
               "100,100,0,0,1,0,0,7,0,0,0,1\n\n[Events]\n"
               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
               "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\an7\\pos(0,0)}%3\n")
        .arg(width)
        .arg(height)
        .arg(text);
}

// The first conversion waits until the test lets it go; the others return at once.
class HeldConverter : public Picture2Ass
{
public:
    void convert() override
    {
        // Counted before started is released, so a test that has acquired started already sees
        // this call in calls.
        ++calls;
        started.release();
        // Only the first call takes from proceed, so one release is enough for a whole test.
        // Released before the worker starts, it keeps even the first call from waiting.
        if (calls == 1)
            proceed.acquire();
    }

    // Atomic because the worker thread counts while the test thread reads.
    std::atomic<int> calls {0};
    QSemaphore started;
    QSemaphore proceed;
};

} // namespace

class TestPicture2Ass : public QObject
{
    Q_OBJECT

private slots:
    void drawingExamples_data();
    void drawingExamples();
    void rowsInOrder();
    void largePictureIsRefused();
    void drawingRenderedByLibassIsThePicture();
    void assTaskEmitsTheDrawing();
    void requestsDuringConversionGiveOneMore();
    void requestOnIdleWorkerIsServedAtOnce();
    void stopEndsTheWorkerWithoutTerminate();
    void destructorStopsARunningWorker();
};

void TestPicture2Ass::drawingExamples_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QString>("drawing");

    QTest::newRow("opaque red") << filled(1, 1, qRgb(255, 0, 0))
                                << kRowStart + pixelText("0000FF", "00") + kRowEnd + QLatin1Char('\n');
    // White with alpha 0 is expected as black, since premultiplying by 0 clears every channel.
    QTest::newRow("transparent") << filled(1, 1, qRgba(255, 255, 255, 0))
                                 << kRowStart + pixelText("000000", "FF") + kRowEnd + QLatin1Char('\n');
    // Half-transparent white is stored premultiplied: 0x80 alpha, 0x80 per channel.
    QTest::newRow("premultiplied") << filled(1, 1, qRgba(255, 255, 255, 128))
                                   << kRowStart + pixelText("808080", "7F") + kRowEnd + QLatin1Char('\n');
    // Three different channel values show the order: red 12, green 34 and blue 56 are written
    // 563412.
    QTest::newRow("colour order") << filled(1, 1, qRgb(0x12, 0x34, 0x56))
                                  << kRowStart + pixelText("563412", "00") + kRowEnd + QLatin1Char('\n');
    // A picture without pixels still gives the closing line feed, unlike a refused one, which
    // gives an empty string.
    QTest::newRow("null image") << QImage() << QStringLiteral("\n");
    QTest::newRow("0 x 0") << QImage(0, 0, QImage::Format_ARGB32) << QStringLiteral("\n");
    // The bytes of an indexed image are palette positions, so they have to be looked up in the
    // colour table before they are written as colours.
    QTest::newRow("indexed picture") << filled(1, 1, qRgb(0, 255, 0)).convertToFormat(QImage::Format_Indexed8)
                                     << kRowStart + pixelText("00FF00", "00") + kRowEnd + QLatin1Char('\n');
}

void TestPicture2Ass::drawingExamples()
{
    QFETCH(QImage, image);
    QFETCH(QString, drawing);
    QCOMPARE(imageToAssDrawing(image), drawing);
}

void TestPicture2Ass::rowsInOrder()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(1, 0, 0));
    image.setPixel(1, 0, qRgb(2, 0, 0));
    image.setPixel(2, 0, qRgb(3, 0, 0));
    image.setPixel(0, 1, qRgb(4, 0, 0));
    image.setPixel(1, 1, qRgb(5, 0, 0));
    image.setPixel(2, 1, qRgb(6, 0, 0));
    const QString text = imageToAssDrawing(image);
    QCOMPARE(text, kRowStart + pixelText("000001", "00") + pixelText("000002", "00") + pixelText("000003", "00") + kRowEnd
                       + kRowStart + pixelText("000004", "00") + pixelText("000005", "00") + pixelText("000006", "00")
                       + kRowEnd + QLatin1Char('\n'));
    // Two rows of 28, six pixels of 39 and the line feed make 291 characters.
    QCOMPARE(text.size(), 2 * 28 + 6 * 39 + 1);
}

void TestPicture2Ass::largePictureIsRefused()
{
    // An expected message has to be announced before the call that logs it, and the test also
    // fails if it doesn't arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^imageToAssDrawing: a picture of 4000x4000 pixels"));
    QCOMPARE(imageToAssDrawing(filled(4000, 4000, qRgb(1, 2, 3))), QString());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^imageToAssDrawing: a picture of 1001x1000 pixels"));
    QCOMPARE(imageToAssDrawing(filled(1001, 1000, qRgb(1, 2, 3))), QString());
    QCOMPARE(imageToAssDrawing(filled(1000, 1, qRgb(1, 2, 3))).size(), 28 + 1000 * 39 + 1);
}

// libass draws squares this small about 1/64 pixel off their place, which changes a channel by
// up to 5 at the real size; four times larger, each square's centre shows its own colour.
void TestPicture2Ass::drawingRenderedByLibassIsThePicture()
{
    const int kScale = 4;
    QImage picture(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y) {
        // Neighbours differ by 16 in red or green, far more than the tolerance below, so a square
        // drawn one pixel off would be noticed. The blue sum reaches 270 in the last corner and
        // wraps to 14.
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, qRgb(x * 16, y * 16, (x * 7 + y * 11) % 256));
    }
    QString drawing = imageToAssDrawing(picture);
    drawing.chop(1); // the closing line feed ends the Dialogue line
    CsriWrapper renderer(0);
    renderer.setSize(16 * kScale, 16 * kScale);
    QVERIFY(renderer.setContent(script(16, 16, drawing)));
    QImage black(16 * kScale, 16 * kScale, QImage::Format_RGB32);
    black.fill(Qt::black);
    // One second lies inside the event, which script() shows from 0 to 5 seconds.
    const QImage rendered = renderer.render(1.0, black);
    int largest = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Samples the middle of each 4 x 4 block: picture pixel (3, 0) is read at (14, 2).
            const QRgb p = rendered.pixel(x * kScale + kScale / 2, y * kScale + kScale / 2), q = picture.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    QVERIFY2(largest <= 2, qPrintable(QStringLiteral("largest channel difference %1").arg(largest)));
}

void TestPicture2Ass::assTaskEmitsTheDrawing()
{
    const QImage image = filled(2, 2, qRgb(255, 0, 0));
    AssTask task(image, nullptr);
    // The spy records in the thread that emits, so no event loop is needed here, but its list may
    // only be read once wait() has returned.
    QSignalSpy spy(&task, &AssTask::output);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^AssTask Cost time: \\d+ milliseconds$"));
    task.start();
    QVERIFY(task.wait(5000));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), imageToAssDrawing(image));

    // A refused picture still gives one output signal, with empty text, so a listener learns that
    // the work has ended.
    AssTask large(filled(4000, 4000, qRgb(1, 2, 3)), nullptr);
    QSignalSpy largeSpy(&large, &AssTask::output);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^imageToAssDrawing: a picture of 4000x4000 pixels"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^AssTask Cost time: \\d+ milliseconds$"));
    large.start();
    QVERIFY(large.wait(5000));
    QCOMPARE(largeSpy.count(), 1);
    QCOMPARE(largeSpy.first().first().toString(), QString());
}

void TestPicture2Ass::requestsDuringConversionGiveOneMore()
{
    // Declared before the task, so it is destroyed after it; the worker uses it through a plain
    // pointer.
    HeldConverter converter;
    Picture2AssTask task(&converter, nullptr);
    // Requested before start(), so the request has to be kept until the worker runs.
    task.requestConvert();
    task.start(QThread::InheritPriority);
    // The first request must have been taken by now. Otherwise the three below could merge with it
    // and only one conversion would run.
    QVERIFY(converter.started.tryAcquire(1, 5000));
    task.requestConvert();
    task.requestConvert();
    task.requestConvert();
    converter.proceed.release();
    QVERIFY(converter.started.tryAcquire(1, 5000));
    QVERIFY(!converter.started.tryAcquire(1, 1500)); // longer than one idle wait
    // Four requests give two conversions: the held one, and one for the three that came while it
    // ran.
    QCOMPARE(converter.calls.load(), 2);
    QVERIFY(!task.takeRequest());
    task.requestStop();
    QVERIFY(task.wait(5000));
}

void TestPicture2Ass::requestOnIdleWorkerIsServedAtOnce()
{
    HeldConverter converter;
    converter.proceed.release();
    Picture2AssTask task(&converter, nullptr);
    task.start();
    QTest::qWait(100); // the worker is waiting for work now
    QElapsedTimer timer;
    timer.start();
    task.requestConvert();
    QVERIFY(converter.started.tryAcquire(1, 5000));
    // Fails if the worker sees the request only when a longer idle wait runs out instead of being
    // woken by it.
    QVERIFY2(timer.elapsed() < 500, qPrintable(QString::number(timer.elapsed())));
    task.requestStop();
    QVERIFY(task.wait(5000));
}

void TestPicture2Ass::stopEndsTheWorkerWithoutTerminate()
{
    Picture2AssTask task(nullptr, nullptr);
    task.start();
    QTest::qWait(100);
    task.requestConvert(); // without a converter a request is only taken
    QTest::qWait(100);
    // Nothing is left to take, so the worker has consumed the request although it had nothing to
    // convert with.
    QVERIFY(!task.takeRequest());
    QElapsedTimer timer;
    timer.start();
    task.requestStop();
    QVERIFY(task.wait(5000));
    QVERIFY2(timer.elapsed() < 500, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(task.isFinished());
}

void TestPicture2Ass::destructorStopsARunningWorker()
{
    HeldConverter converter;
    auto* task = new Picture2AssTask(&converter, nullptr);
    task->requestConvert();
    task->start();
    QVERIFY(converter.started.tryAcquire(1, 5000));
    task->requestConvert();
    converter.proceed.release();
    delete task; // waits for the conversion running now; the stop wins over the waiting request
    // The worker is free to go on as soon as proceed is released, so it may take the second
    // request before the destructor asks it to stop. Both 1 and 2 calls are therefore right.
    QVERIFY(converter.calls.load() <= 2);
}

QTEST_MAIN(TestPicture2Ass)
#include "tst_picture2ass.moc"
