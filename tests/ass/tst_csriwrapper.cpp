/*
 * Renders ASS scripts over a picture or a checkerboard and compares the resulting images pixel by
 * pixel. A wrapper without a script gives the bare checkerboard, which serves as the baseline for
 * finding where text was drawn. Scripts are set and rendered directly or through the queued
 * request, whose image arrives by signal and must equal the direct one. The list of loaded
 * renderers is shared by all wrappers in the process, and the later tests check that it holds a
 * single plug-in after many wrappers, after a release, and that two threads can render together.
 */
#include "ass/csriwrapper.h"
#include "tests/support/lavfimedia.h"

#include <QtConcurrent>
#include <QtTest>

#include <cstdlib>

namespace {

// The script's resolution equals the wrapper's default frame of 1280 by 720, so coordinates in a
// tag are pixels of the image. The events go right after the Format line and must be whole lines.
QString script(const QString& events)
{
    return QStringLiteral(
               "[Script Info]\nScriptType: v4.00+\nPlayResX: 1280\nPlayResY: 720\n"
               "ScaledBorderAndShadow: yes\n\n[V4+ Styles]\n"
               "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
               "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
               "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
               "Style: Default,DejaVu Sans,60,&H0000FFFF,&H000000FF,&H00000000,&H80000000,0,0,0,0,"
               "100,100,0,0,1,3,2,2,10,10,30,1\n\n[Events]\n"
               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n")
        + events;
}

// Shown from 0 to 5 seconds, which covers each time rendered below. The line break at the end lets
// several be joined.
QString dialogue(const QString& text)
{
    return QStringLiteral("Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,") + text + QLatin1Char('\n');
}

// Red grows to the right, green downwards and blue along the diagonal, so a shift, a flip or
// swapped channels would all change pixels.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    }
    return image;
}

// The box holding every pixel that differs; null when none does.
QRect changedArea(const QImage& a, const QImage& b)
{
    // Starts out null; uniting a null rectangle with a pixel gives that pixel, so the box grows
    // from the first difference.
    QRect area;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // The loops go by the first image, so the second must be at least as large.
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The alpha channel is left out. Identical images give 0, and one pixel that is far off is enough
// for a large result.
int largestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

} // namespace

class TestCsriWrapper : public QObject
{
    Q_OBJECT

private slots:
    void checkerboardWithoutScript();
    void backgroundIsStretched();
    void zeroFrameSizeGivesNullImage();
    void emptyTextKeepsEarlierScript();
    void refusedScriptLeavesNoInstance();
    void positionedTextChangesPixelsNearItsPosition();
    void sameRenderTwiceIsIdentical();
    void queuedPathRendersOnCheckerboard();
    void frameEqualsFfmpegAssFilter();
    void wrappersShareOneLoadOfThePlugin();
    void wrapperRendersAgainAfterRelease();
    void twoThreadsRenderAtOnce();
};

void TestCsriWrapper::checkerboardWithoutScript()
{
    // No size is set, so the image below has the default one.
    CsriWrapper wrapper(0);
    QVERIFY(!wrapper.hasInstance());
    const QImage image = wrapper.render(1.0, QImage());
    QCOMPARE(image.size(), QSize(1280, 720));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.pixel(0, 0), qRgb(128, 128, 128));
    // The squares are 32 pixels wide: one step to the right changes the colour, and a step down as
    // well changes it back.
    QCOMPARE(image.pixel(32, 0), qRgb(192, 192, 192));
    QCOMPARE(image.pixel(32, 32), qRgb(128, 128, 128));
    // Column 1279 / 32 = 39 and row 719 / 32 = 22 add up to an odd number, hence the lighter
    // colour.
    QCOMPARE(image.pixel(1279, 719), qRgb(192, 192, 192));
    for (int y = 0; y < image.height(); y += 37) {
        for (int x = 0; x < image.width(); x += 41)
            QCOMPARE(qAlpha(image.pixel(x, y)), 255);
    }
}

void TestCsriWrapper::backgroundIsStretched()
{
    // Half the frame's size and in another pixel format, red on the left and blue on the right.
    // Stretched twofold, the edge moves from x 320 to 640.
    QImage background(640, 360, QImage::Format_RGB888);
    background.fill(QColor(200, 10, 10));
    for (int y = 0; y < 360; ++y) {
        for (int x = 320; x < 640; ++x)
            background.setPixelColor(x, y, QColor(10, 10, 200));
    }
    CsriWrapper wrapper(0);
    // With a script the picture also passes through the renderer; the text stands at the top, away
    // from the pixels sampled below.
    QVERIFY(wrapper.setContent(script(dialogue(QStringLiteral("{\\pos(640,100)}X")))));
    const QImage image = wrapper.render(1.0, background);
    QCOMPARE(image.size(), QSize(1280, 720));
    QCOMPARE(image.pixel(100, 600), qRgb(200, 10, 10));
    QCOMPARE(image.pixel(1200, 600), qRgb(10, 10, 200));
    // Sampled 40 pixels to either side of the edge, so smoothing at the edge itself does not
    // matter.
    QCOMPARE(image.pixel(600, 700), qRgb(200, 10, 10));
    QCOMPARE(image.pixel(680, 700), qRgb(10, 10, 200));
}

void TestCsriWrapper::zeroFrameSizeGivesNullImage()
{
    CsriWrapper wrapper(0);
    // One zero side is enough.
    wrapper.setSize(0, 720);
    QVERIFY(wrapper.render(1.0, QImage()).isNull());
}

void TestCsriWrapper::emptyTextKeepsEarlierScript()
{
    CsriWrapper wrapper(0);
    QVERIFY(wrapper.setContent(script(dialogue(QStringLiteral("Hello")))));
    const QImage first = wrapper.render(1.0, QImage());
    // Makes sure the text is visible in the first image; otherwise the comparison at the end would
    // hold for two bare checkerboards.
    QVERIFY(!changedArea(first, CsriWrapper(0).render(1.0, QImage())).isNull());
    // Empty text is reported as a failure, yet the script set before stays in use.
    QVERIFY(!wrapper.setContent(QString()));
    QVERIFY(wrapper.hasInstance());
    QCOMPARE(wrapper.render(1.0, QImage()), first);
}

void TestCsriWrapper::refusedScriptLeavesNoInstance()
{
    CsriWrapper wrapper(0);
    QVERIFY(wrapper.setContent(script(dialogue(QStringLiteral("Hello")))));
    // libass takes almost any text; a lone NUL byte is what it refuses.
    QTest::ignoreMessage(QtDebugMsg, "csri_open_mem error:");
    // A string of one character, so it does not count as empty text: it goes to the renderer and
    // is refused there.
    QVERIFY(!wrapper.setContent(QString(QChar(0))));
    // Unlike with empty text, the earlier script is gone, and what is rendered next is the bare
    // checkerboard.
    QVERIFY(!wrapper.hasInstance());
    QCOMPARE(wrapper.render(1.0, QImage()).pixel(0, 0), qRgb(128, 128, 128));
}

void TestCsriWrapper::positionedTextChangesPixelsNearItsPosition()
{
    CsriWrapper wrapper(0);
    // The style's alignment is 2, so the position is the middle of the text's bottom edge and the
    // letter stands above y 100.
    QVERIFY(wrapper.setContent(script(dialogue(QStringLiteral("{\\pos(100,100)}X")))));
    const QRect area = changedArea(wrapper.render(1.0, QImage()), CsriWrapper(0).render(1.0, QImage()));
    QVERIFY(!area.isNull());
    QVERIFY2(QRect(40, 20, 120, 100).contains(area), qPrintable(QStringLiteral("changed %1,%2 %3x%4")
        .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
    // Tests the box around the changed pixels, not the pixel at that point.
    QVERIFY(area.contains(100, 80));
}

void TestCsriWrapper::sameRenderTwiceIsIdentical()
{
    CsriWrapper wrapper(0);
    QVERIFY(wrapper.setContent(script(dialogue(QStringLiteral("Twice")))));
    // Set once before both renders, which must then agree to the last bit.
    wrapper.setStorageSize(1280, 720);
    const QImage first = wrapper.render(2.0, QImage());
    QCOMPARE(wrapper.render(2.0, QImage()), first);
}

void TestCsriWrapper::queuedPathRendersOnCheckerboard()
{
    const QString text = script(dialogue(QStringLiteral("Queued")));
    CsriWrapper direct(0);
    QVERIFY(direct.setContent(text));
    // The queued images are held against this one, rendered at the same time from the same text.
    const QImage expected = direct.render(2.5, QImage());

    CsriWrapper queued(0);
    QSignalSpy rendered(&queued, &CsriWrapper::renderedImage);
    queued.requestRender(1.0, QString(), false); // nothing to render yet: dropped
    queued.requestRender(2.5, text, false);
    // Runs the event loop until the signal arrives. A single image after two requests also shows
    // that the first one gave none.
    QTRY_COMPARE(rendered.size(), 1);
    QCOMPARE(rendered.first().first().value<QImage>(), expected);
    // Here the text is empty too, but the flag asks for the script already set, so the same image
    // comes again.
    queued.requestRender(2.5, QString(), true);
    QTRY_COMPARE(rendered.size(), 2);
    QCOMPARE(rendered.last().first().value<QImage>(), expected);
}

void TestCsriWrapper::frameEqualsFfmpegAssFilter()
{
    if (!mediaToolsPresent({QStringLiteral("ffmpeg")}))
        QSKIP("ffmpeg is not installed");
    QTemporaryDir folder;
    const QString backgroundPath = folder.filePath(QStringLiteral("background.png"));
    const QString scriptPath = folder.filePath(QStringLiteral("script.ass"));
    const QString burntPath = folder.filePath(QStringLiteral("burnt.png"));
    const QImage background = gradient(1280, 720);
    // PNG loses nothing, so ffmpeg and the wrapper start from the same pixels.
    QVERIFY(background.save(backgroundPath));
    // Covers a colour and a transparency changed within the line, a glyph outside the Latin range,
    // and see-through text without border or shadow, where blending shows most.
    const QString text = script(dialogue(QStringLiteral("Hello {\\c&H8040FF&\\alpha&H40&}world 東京"))
                                + dialogue(QStringLiteral("{\\an7\\pos(50,50)\\bord0\\shad0\\1a&HC0&}Glass")));
    QFile file(scriptPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // Closing writes out what is buffered before ffmpeg reads the file.
    file.close();
    QVERIFY(makeLavfiMedia(burntPath, {QStringLiteral("-i"), backgroundPath, QStringLiteral("-vf"),
                                       QStringLiteral("ass=") + scriptPath, QStringLiteral("-frames:v"),
                                       QStringLiteral("1")}));
    // Brought to the wrapper's own format for the comparison.
    const QImage burnt = QImage(burntPath).convertToFormat(QImage::Format_RGB32);

    CsriWrapper wrapper(0);
    QVERIFY(wrapper.setContent(text));
    // Time 0 matches the single frame that ffmpeg was asked for.
    const QImage ours = wrapper.render(0.0, background);
    QCOMPARE(ours.size(), burnt.size());
    // Guards against a hollow match: without any text drawn, both images would equal the
    // background.
    QVERIFY(changedArea(ours, background).height() > 40);
    // Up to two steps out of 255 for each channel are allowed for rounding in the two ways of
    // blending.
    QVERIFY2(largestChannelDifference(ours, burnt) <= 2,
             qPrintable(QString::number(largestChannelDifference(ours, burnt))));
}

void TestCsriWrapper::wrappersShareOneLoadOfThePlugin()
{
    for (int i = 0; i < 5; ++i) {
        // Alternates between the two kinds of renderer, and each wrapper is gone before the next
        // is made.
        CsriWrapper wrapper(i % 2);
        QVERIFY(wrapper.setContent(script(dialogue(QStringLiteral("Once")))));
    }
    csri_rend* head = csri_renderer_default();
    QVERIFY(head);
    QCOMPARE(QByteArray(csri_renderer_info(head)->name), QByteArray("libass"));
    // A single entry: five wrappers of both kinds did not load the plug-in again.
    QVERIFY(!csri_renderer_next(head));
}

void TestCsriWrapper::wrapperRendersAgainAfterRelease()
{
    const QString text = script(dialogue(QStringLiteral("Released")));
    CsriWrapper wrapper(0);
    QVERIFY(wrapper.setContent(text));
    const QImage before = wrapper.render(1.0, QImage());
    // Drops the list of renderers while the wrapper still holds an open script.
    csri_renderer_release();
    QCOMPARE(wrapper.render(1.0, QImage()), before); // the open script keeps working
    // Setting the text opens a new instance, for which the plug-in has to be loaded again, and
    // only once, as the last check shows.
    QVERIFY(wrapper.setContent(text));
    QCOMPARE(wrapper.render(1.0, QImage()), before);
    QVERIFY(csri_renderer_default());
    QVERIFY(!csri_renderer_next(csri_renderer_default()));
}

void TestCsriWrapper::twoThreadsRenderAtOnce()
{
    const QString text = script(dialogue(QStringLiteral("Together {\\fs80}at once")));
    CsriWrapper reference(0);
    QVERIFY(reference.setContent(text));
    const QImage expected = reference.render(1.0, QImage());
    auto renderMany = [&text] {
        CsriWrapper wrapper(0);
        // The result is not looked at here, but a failure would leave the bare checkerboard and be
        // caught by the comparison below.
        wrapper.setContent(text);
        QImage last;
        // Repeated so that the two threads are likely to be rendering at the same moment; each has
        // a wrapper of its own.
        for (int i = 0; i < 20; ++i)
            last = wrapper.render(1.0, QImage());
        return last;
    };
    QFuture<QImage> first = QtConcurrent::run(renderMany);
    QFuture<QImage> second = QtConcurrent::run(renderMany);
    // Waits for the thread to finish before comparing.
    QCOMPARE(first.result(), expected);
    QCOMPARE(second.result(), expected);
}

QTEST_MAIN(TestCsriWrapper)
#include "tst_csriwrapper.moc"
