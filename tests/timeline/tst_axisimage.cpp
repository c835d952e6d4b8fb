// Timeline pictures: trimming in-process, chunks, copies, and holding pixels only while used.
#include "timeline/axisimage.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Pictures are written into one temporary directory that lasts for the whole run, so each test
// picks file names of its own. They reach AxisImage in two ways: create turns a PNG into a trimmed
// raw file, and setRawFile takes raw RGBA bytes directly. Pixels come into memory through load or
// acquirePixels.
class TestAxisImage : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A transparent picture with an opaque band of rows [top, bottom] from column left onwards.
    QString makePng(const QString& name, int width, int height, int top, int bottom, int left = 0)
    {
        QImage picture(width, height, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        // Both bounds are inclusive, and a top below the bottom paints nothing. Red holds the
        // column and green the row, each modulo 256, so a pixel tells where in the source it came
        // from.
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x < width; ++x)
                picture.setPixelColor(x, y, QColor(x % 256, y % 256, 7, 255));
        }
        const QString file = path(name);
        picture.save(file);
        return file;
    }

    // Writes opaque RGBA rows, four bytes a pixel, without any header. missingBytes cuts the end
    // of the file to make one of the wrong size. The file is closed when the function returns, so
    // its full size is on disk for the caller.
    QString makeRaw(const QString& name, int width, int height, int missingBytes = 0)
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        QByteArray bytes(width * height * 4 - missingBytes, '\0');
        // The bound i + 3 keeps a last pixel that was cut short from being written past the end of
        // the array.
        for (int i = 0; i + 3 < bytes.size(); i += 4) {
            bytes[i] = char((i / 4) % width % 256); // red carries the column
            bytes[i + 3] = char(255);
        }
        file.write(bytes);
        return file.fileName();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void transparentRowsAreTrimmed()
    {
        const QString png = makePng("band.png", 300, 40, 10, 29);
        AxisImage image = AxisImage::create(png, 300, 40);
        QVERIFY(image.isValid());
        QCOMPARE(image.width(), 300);
        // Rows 10 to 29 are 20 rows. The raw file keeps just these, 300 * 20 * 4 = 24,000 bytes,
        // and lies next to the PNG with its suffix changed.
        QCOMPARE(image.height(), 20);
        QCOMPARE(image.rawFile(), path("band.raw"));
        QCOMPARE(QFileInfo(image.rawFile()).size(), qint64(300 * 20 * 4));
        image.acquirePixels();
        // Row 0 of the trimmed picture is row 10 of the source, hence green 10.
        QCOMPARE(image.chunks().first().pixelColor(5, 0), QColor(5, 10, 7, 255));
    }

    void leadingTransparentColumnsKeepTheFullWidth()
    {
        // Cropping to the bounding box would start at column 50 and lose the width.
        const QString png = makePng("late.png", 200, 16, 4, 11, 50);
        AxisImage image = AxisImage::create(png, 200, 16);
        QVERIFY(image.isValid());
        QCOMPARE(image.width(), 200);
        QCOMPARE(image.height(), 8);
        image.acquirePixels();
        // Column 10 lies left of the opaque part and stays transparent, and column 60 is still
        // column 60. The first kept row is source row 4, hence green 4.
        QCOMPARE(image.chunks().first().pixelColor(10, 0).alpha(), 0);
        QCOMPARE(image.chunks().first().pixelColor(60, 0), QColor(60, 4, 7, 255));
    }

    void palettedAndGreyPicturesBecomeRgba()
    {
        QImage paletted(40, 12, QImage::Format_Indexed8);
        // Index 0 is transparent and index 1 opaque, so trimming has to look at the colours behind
        // the indices. Rows 3 to 5 remain, and row 1 of the result is source row 4.
        paletted.setColorTable({qRgba(0, 0, 0, 0), qRgba(200, 10, 20, 255)});
        paletted.fill(0);
        for (int y = 3; y <= 5; ++y) {
            for (int x = 0; x < 40; ++x)
                paletted.setPixel(x, y, 1);
        }
        QVERIFY(paletted.save(path("paletted.png")));
        AxisImage image = AxisImage::create(path("paletted.png"), 40, 12);
        QCOMPARE(image.height(), 3);
        image.acquirePixels();
        QCOMPARE(image.chunks().first().pixelColor(7, 1), QColor(200, 10, 20, 255));

        // A grey picture has no alpha channel, so each pixel counts as opaque and no row is cut.
        // Grey 90 becomes 90 in all three colours.
        QImage grey(30, 6, QImage::Format_Grayscale8);
        grey.fill(90);
        QVERIFY(grey.save(path("grey.png")));
        AxisImage greyImage = AxisImage::create(path("grey.png"), 30, 6);
        QCOMPARE(greyImage.height(), 6);
        greyImage.acquirePixels();
        QCOMPARE(greyImage.chunks().first().pixelColor(29, 5), QColor(90, 90, 90, 255));
    }

    void fullyTransparentPictureIsKeptUncut()
    {
        // Top 1 and bottom 0 leave the picture without an opaque row. The result keeps all 10
        // rows, since trimming would leave a height of 0.
        const QString png = makePng("empty.png", 64, 10, 1, 0);
        const AxisImage image = AxisImage::create(png, 64, 10);
        QVERIFY(image.isValid());
        QCOMPARE(image.height(), 10);
    }

    void unreadablePicturesGiveAnEmptyImage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << QByteArray();
        // The length is given because the literal contains NUL bytes, which would otherwise end
        // it. Eight signature bytes, four for the chunk length and four for its type make 16, and
        // the header data that should follow is absent.
        QTest::newRow("truncated") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }

    void unreadablePicturesGiveAnEmptyImage()
    {
        QFETCH(QByteArray, bytes);
        const QString png = path(QStringLiteral("broken_%1.png").arg(bytes.size()));
        // The row with no bytes writes no file, so create is given a path that does not exist. In
        // the other row the file is closed at the end of this block, before create reads it.
        if (!bytes.isEmpty()) {
            QFile file(png);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
        QVERIFY(!AxisImage::create(png, 10, 10).isValid());
    }

    void rawFileMustHaveItsExactSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("missingBytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("exact") << 8 << 4 << 0 << true;
        // 8 * 4 pixels need 128 bytes, and a file of 127 is refused.
        QTest::newRow("one byte short") << 8 << 4 << 1 << false;
        QTest::newRow("width 0") << 0 << 4 << 0 << false;
    }

    void rawFileMustHaveItsExactSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, missingBytes);
        QFETCH(bool, accepted);
        // Width and missing bytes are both in the name, so no row reuses another's file. For width
        // 0 the file is made one pixel wide and holds 16 bytes, so it exists and is not empty when
        // the width is refused.
        const QString raw = makeRaw(QStringLiteral("size_%1_%2.raw").arg(width).arg(missingBytes),
                                    std::max(width, 1), height, missingBytes);
        AxisImage image;
        QCOMPARE(image.setRawFile(raw, width, height, false), accepted);
        QCOMPARE(image.isValid(), accepted);
    }

    void chunkWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("widths");
        // Chunks are 1024 columns wide and the last one takes the rest: 2500 - 2048 = 452. A
        // multiple of 1024, as in the next row, leaves no empty chunk at the end.
        QTest::newRow("2500") << 2500 << QList<int>{1024, 1024, 452};
        QTest::newRow("2048") << 2048 << QList<int>{1024, 1024};
        QTest::newRow("10") << 10 << QList<int>{10};
    }

    void chunkWidths()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, widths);
        AxisImage image;
        QVERIFY(image.setRawFile(makeRaw(QStringLiteral("w%1.raw").arg(width), width, 3), width, 3, false));
        QVERIFY(image.load());
        QList<int> got;
        for (const QImage& chunk : image.chunks())
            got << chunk.width();
        QCOMPARE(got, widths);
        // The last column of the last chunk holds the picture's last column.
        const QImage& last = image.chunks().last();
        // For width 2500 the last column is 2499, column 451 of the third chunk, and its red is
        // 2499 % 256 = 195.
        QCOMPARE(last.pixelColor(last.width() - 1, 2).red(), (width - 1) % 256);
    }

    void rawFileShortenedAfterItWasAcceptedFailsToLoad()
    {
        const QString raw = makeRaw("shrunk.raw", 16, 4);
        AxisImage image;
        QVERIFY(image.setRawFile(raw, 16, 4, false));
        // The file was 256 bytes when it was accepted and is 255 now. The earlier size check does
        // not cover this, so load itself has to fail and leave no chunks behind.
        QFile::resize(raw, 16 * 4 * 4 - 1);
        QVERIFY(!image.load());
        QVERIFY(image.isEmpty());
    }

    void rowsAreFoundWhenAsked()
    {
        const QString png = makePng("rows.png", 20, 12, 3, 8);
        AxisImage trimmed = AxisImage::create(png, 20, 12);
        AxisImage image;
        // Write the untrimmed picture as raw and let load find the rows.
        QImage picture(png);
        // The raw format has its bytes in the order red, green, blue, alpha, so the picture is
        // converted before its rows are written out as they stand.
        picture = picture.convertToFormat(QImage::Format_RGBA8888);
        QFile file(path("rows_full.raw"));
        file.open(QIODevice::WriteOnly);
        for (int y = 0; y < picture.height(); ++y)
            file.write(reinterpret_cast<const char*>(picture.constScanLine(y)), 20 * 4);
        // Closing writes out what is still buffered. setRawFile compares the size on disk, 20 * 12
        // * 4 = 960 bytes, and would refuse a shorter file.
        file.close();
        // The last argument asks load to look for the opaque rows. The file keeps all 12 rows,
        // while the loaded chunks hold rows 3 to 8.
        QVERIFY(image.setRawFile(file.fileName(), 20, 12, true));
        QVERIFY(image.load());
        QCOMPARE(image.firstRow(), 3);
        QCOMPARE(image.lastRow(), 8);
        QCOMPARE(image.chunks().first().height(), 6);
        QCOMPARE(trimmed.height(), 6);
    }

    void copyAcrossChunkBorders_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("w");
        QTest::addColumn<QList<int>>("pieces");
        QTest::addColumn<int>("firstRed");
        // The first chunk ends at column 1023, so it gives 24 columns and the second one 76.
        QTest::newRow("1000 to 1099") << 1000 << 100 << QList<int>{24, 76} << 1000 % 256;
        // A start left of 0 is moved to 0 without shortening the width: columns 0 to 49 are
        // copied, not 0 to 39.
        QTest::newRow("left of 0") << -10 << 50 << QList<int>{50} << 0;
        // The width is cut at the picture's end: 2000 to 2047 from the second chunk and 2048 to
        // 2499 from the third.
        QTest::newRow("past the right edge") << 2000 << 1000 << QList<int>{48, 452} << 2000 % 256;
        // A slice that starts and ends on chunk borders is a single piece, with no empty ones
        // around it.
        QTest::newRow("on a border") << 1024 << 1024 << QList<int>{1024} << 1024 % 256;
    }

    void copyAcrossChunkBorders()
    {
        QFETCH(int, x);
        QFETCH(int, w);
        QFETCH(QList<int>, pieces);
        QFETCH(int, firstRed);
        // The function runs once for each row of the table. The static makes the raw file once and
        // lets the later rows read it again.
        static const QString raw = makeRaw("copy.raw", 2500, 4);
        AxisImage image;
        QVERIFY(image.setRawFile(raw, 2500, 4, false));
        QVERIFY(image.load());
        const AxisImage slice = image.copy(x, 1, w, 2);
        QList<int> got;
        for (const QImage& chunk : slice.chunks())
            got << chunk.width();
        QCOMPARE(got, pieces);
        int total = 0;
        for (int piece : pieces)
            total += piece;
        QCOMPARE(slice.width(), total);
        QCOMPARE(slice.height(), 2);
        QCOMPARE(slice.chunks().first().pixelColor(0, 0).red(), firstRed);
    }

    void pixelsAreHeldWhileUsed()
    {
        AxisImage image;
        QVERIFY(image.setRawFile(makeRaw("use.raw", 30, 2), 30, 2, false));
        // Uses are counted: after two acquires the first release keeps the pixels and the second
        // drops them. A third must leave the count at 0, or the next acquire would not bring it
        // back to 1.
        image.acquirePixels();
        image.acquirePixels();
        image.releasePixels();
        QVERIFY(!image.isEmpty());
        image.releasePixels();
        QVERIFY(image.isEmpty());
        image.releasePixels();
        QCOMPARE(image.useCount(), 0);
        image.acquirePixels();
        // A copy takes the loaded chunks but not the count, so it starts with no uses of its own.
        const AxisImage copy = image;
        QCOMPARE(copy.useCount(), 0);
        QCOMPARE(copy.chunks().size(), 1);
    }

    void drawStretchesOverTheTarget()
    {
        AxisImage image;
        // 2048 columns make two chunks, which share the 512 target pixels, 256 each. Pixel 300
        // therefore falls in the second chunk.
        QVERIFY(image.setRawFile(makeRaw("draw.raw", 2048, 2), 2048, 2, false));
        QVERIFY(image.load());
        QImage canvas(512, 4, QImage::Format_ARGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        image.draw(&painter, QRect(0, 0, 512, 4));
        painter.end();
        QCOMPARE(canvas.pixelColor(511, 2).alpha(), 255);
        QVERIFY(canvas.pixelColor(300, 2).red() < 256);
    }

    void createAsyncCallsBackOnTheContextThread()
    {
        const QString png = makePng("async.png", 50, 10, 2, 5);
        // This object lives in the test's thread, and the callback is expected to run there.
        QObject context;
        AxisImage result;
        QThread* thread = nullptr;
        AxisImage::createAsync(png, 50, 10, &context, [&](const AxisImage& image) {
            result = image;
            thread = QThread::currentThread();
        });
        // The callback arrives through the event loop, which this macro keeps running while it
        // waits. The thread is compared afterwards, when the callback has set it.
        QTRY_VERIFY(result.isValid());
        QCOMPARE(thread, QThread::currentThread());
        QCOMPARE(result.height(), 4);
    }

    void twoHourWaveformFromOurToolLoads()
    {
        const QString tool = QCoreApplication::applicationDirPath() + "/../bin/audiowaveform";
        if (!QFileInfo::exists(tool))
            QSKIP("audiowaveform is not built");
        const QString wav = path("two_hours.wav");
        QProcess ffmpeg;
        // 7200 seconds at 50 pixels per second give the 360,000 columns that are asked of the tool
        // below.
        ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                "sine=frequency=440:sample_rate=8000:duration=7200", "-ac", "1", wav});
        QVERIFY(ffmpeg.waitForFinished(120000));
        if (ffmpeg.exitCode() != 0)
            QSKIP("ffmpeg cannot make the sine");
        const QString png = path("two_hours.png");
        QProcess waveform;
        waveform.start(tool, {"-i", wav, "-o", png, "--pixels-per-second", "50", "-w", "360000",
                              "-h", "128", "--no-axis-labels"});
        QVERIFY(waveform.waitForFinished(240000));
        QCOMPARE(waveform.exitCode(), 0);
        AxisImage image = AxisImage::create(png, 360000, 128);
        QVERIFY(image.isValid());
        QCOMPARE(image.width(), 360000);
        image.acquirePixels();
        // 351 full chunks cover 359,424 columns, and the 352nd holds the remaining 576. The height
        // is not compared, as it depends on how many rows are trimmed.
        QCOMPARE(image.chunks().size(), 352);
        QCOMPARE(image.chunks().last().width(), 360000 - 351 * 1024);
        image.releasePixels();
        QVERIFY(image.isEmpty());
    }
};

QTEST_MAIN(TestAxisImage)
#include "tst_axisimage.moc"
