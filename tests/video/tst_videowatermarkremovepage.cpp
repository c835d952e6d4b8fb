// The watermark removal page with the real player and ffmpeg: opening files, the masks and their
// ranges, the shortcuts, and removal runs whose output is compared frame by frame.

#include "../support/lavfimedia.h"
#include "../support/manualtimetesting.h"
#include "Frames/video/videowatermarkmaskeditwidget.h"
#include "Frames/video/videowatermarkremovepage.h"
#include "Frames/video/watermarkmaskeditlist.h"
#include "core/common_paths.h"
#include "player/bakaplayer.h"
#include "player/player.h"
#include "widgets/common_dialogs.h"
#include "widgets/subtitletimeedit.h"

#include <QApplication>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// Every frame of a video as packed RGB.
QList<QByteArray> decodeFrames(const QString& path, int width, int height)
{
    QProcess ffmpeg;
    ffmpeg.start(Common::toolPath("ffmpeg"),
                 {"-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    // Output is buffered while waiting, so one read afterwards gets everything. If ffmpeg cannot
    // start, the buffer is empty and so is the returned list.
    ffmpeg.waitForFinished(60000);
    const QByteArray all = ffmpeg.readAllStandardOutput();
    // Three bytes per pixel without row padding: 320 x 240 gives 230400 bytes. The caller's size
    // must be the video's own, or the stream is cut at the wrong places.
    const int frameSize = width * height * 3;
    QList<QByteArray> frames;
    // A trailing piece shorter than a frame is dropped.
    for (int at = 0; at + frameSize <= all.size(); at += frameSize)
        frames << all.mid(at, frameSize);
    return frames;
}

// Output that is not valid JSON yields an empty object, from which a missing number reads as 0, so
// the size checks on it fail.
QJsonObject probe(const QString& path)
{
    QProcess ffprobe;
    ffprobe.start(Common::toolPath("ffprobe"),
                  {"-v", "quiet", "-show_streams", "-show_format", "-of", "json", path});
    ffprobe.waitForFinished(30000);
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

// The largest channel difference inside (or, with outside, outside) every given area.
int largestDifference(const QByteArray& a, const QByteArray& b, int width, const QList<QRect>& areas,
                      bool outside)
{
    int largest = 0;
    // Taken from the first buffer alone: 230400 / (320 * 3) = 240 rows. The second must be at
    // least as long, since it is read at the same offsets.
    const int height = a.size() / (width * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool in = false;
            for (const QRect& area : areas)
                in = in || area.contains(x, y);
            // One test serves both modes: with outside false it skips pixels in no area, with
            // outside true it skips pixels in at least one.
            if (in == outside)
                continue;
            for (int c = 0; c < 3; ++c) {
                // Pixel (10, 2), channel 1, at width 320 is byte (2 * 320 + 10) * 3 + 1 = 1951.
                // The uchar casts matter because a plain char may be signed, and 200 would then
                // read as -56.
                const int at = (y * width + x) * 3 + c;
                largest = qMax(largest, qAbs(int(uchar(a.at(at))) - int(uchar(b.at(at)))));
            }
        }
    }
    return largest;
}

} // namespace

// Drives a real page through its named child widgets and reads the results back from the mask
// list, the range list, the toasts and the written files. initTestCase makes two clips that the
// tests share, while init and cleanup give every test a fresh page. Most video tests begin with
// openVideo, which returns once the first mask has its range. Tests of a removal run click start,
// attach a spy to the task the page then holds, and wait for its exit signal before looking at the
// output.
class TestVideoWatermarkRemovePage : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString tenSeconds;
    QString boxes;
    std::unique_ptr<VideoWatermarkRemovePage> page;
    std::unique_ptr<ScriptedBoxes> boxesAnswered;

    // Searches all descendants by type and object name and gives null when nothing matches. The
    // tests use the result directly, so renaming a widget in the page means changing the names
    // here too.
    template <typename T>
    T* child(const char* name) const
    {
        return page->findChild<T*>(QLatin1String(name));
    }
    WatermarkMaskEditList* masks() const { return page->maskEditor()->maskList(); }
    QListWidget* rangeList() const { return child<QListWidget>("partTimeList"); }

    void makePage()
    {
        page = std::make_unique<VideoWatermarkRemovePage>();
        auto* player = page->findChild<BakaPlayer*>();
        // Set before a file is opened, so playback needs neither a sound device nor a hardware
        // decoder.
        player->player()->setOption("ao", "null");
        player->player()->setOption("hwdec", "no");
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    // Opens a video and waits for its probe to give the first mask its whole-video range.
    void openVideo(const QString& path)
    {
        page->openFile(path);
        // Polls with the event loop running. Tests that count ranges afterwards rely on starting
        // from exactly one.
        QTRY_COMPARE(masks()->current->rangeCount(), 1);
    }

private slots:
    void initTestCase()
    {
        if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
            QSKIP("ffmpeg and ffprobe are needed");
        // 100 frames at 320 x 240. The pathRefusals rows spell this file name out, so the two must
        // agree.
        tenSeconds = folder.filePath("ten.mp4");
        QVERIFY(makeLavfiMedia(tenSeconds, {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=10:duration=10",
                                            "-c:v", "libx264", "-pix_fmt", "yuv420p"}));
        // A grey picture with a red box top left and a blue one bottom right.
        boxes = folder.filePath("boxes.mp4");
        QVERIFY(makeLavfiMedia(
            boxes, {"-f", "lavfi", "-i",
                    "color=c=gray:size=320x240:rate=10:duration=3,"
                    "drawbox=x=10:y=10:w=40:h=30:color=red:t=fill,"
                    "drawbox=x=250:y=180:w=40:h=30:color=blue:t=fill",
                    // A constant rate, so the copy's "-vb" from the probe leaves the grey untouched.
                    "-c:v", "libx264", "-pix_fmt", "yuv420p", "-b:v", "500k", "-minrate", "500k",
                    "-maxrate", "500k", "-bufsize", "100k", "-x264-params", "nal-hrd=cbr"}));
        // The frame index dialog runs for real; its index of these clips builds at once.
        Common::setDialogHandler([](QDialog* dialog) { return dialog->exec(); });
    }
    void init()
    {
        // Made before the page and released after it, so it is there for the page's whole life.
        boxesAnswered = std::make_unique<ScriptedBoxes>();
        makePage();
    }
    void cleanup()
    {
        page.reset();
        boxesAnswered.reset();
    }

    void pictureOpensInPictureMode()
    {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = folder.filePath("still.png");
        QVERIFY(picture.save(path));
        page->openFile(path);
        QVERIFY(masks()->pictureMode);
        // A still picture has no timeline, so the group and the range list must both be disabled.
        QVERIFY(!child<QGroupBox>("groupBox_2")->isEnabled());
        QVERIFY(!rangeList()->isEnabled());
        QCOMPARE(page->maskEditor()->image().size(), QSize(200, 100));
        // The proposed output sits beside the input, with "_removewatermark" put between base name
        // and suffix.
        QCOMPARE(child<QLineEdit>("outputPathEdit")->text(), folder.filePath("still_removewatermark.png"));
        // Polled, unlike the checks above, because the pixel width may arrive after openFile
        // returns. The mask counts are read once it has.
        QTRY_COMPARE(page->videoPixelWidth(), 200);
        QCOMPARE(masks()->size(), 1);
        QCOMPARE(masks()->current->rangeCount(), 0);
    }

    void filesThatAreNeitherAreIgnored()
    {
        const QString text = folder.filePath("notes.txt");
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hello");
        file.close();
        // A text file, a folder, and a missing file whose name contains ".png" but ends in .txt.
        // None of them may add a mask or fill the path field.
        for (const QString& path : {text, folder.path(), folder.filePath("missing.png.txt")})
            page->openFile(path);
        QCOMPARE(masks()->size(), 0);
        QVERIFY(child<QLineEdit>("videoPathEdit")->text().isEmpty());
    }

    void videoOpensWithACentredMask()
    {
        openVideo(tenSeconds);
        QVERIFY(!masks()->pictureMode);
        QCOMPARE(masks()->size(), 1);
        QCOMPARE(page->videoPixelWidth(), 320);
        // Centred by (320 - 100) / 2 = 110 and (240 - 100) / 2 = 70.
        QCOMPARE(masks()->current->videoRect, QRect(110, 70, 100, 100));
        QCOMPARE(masks()->current->ranges.first(),
                 WatermarkMaskEdit::Range("00:00:00,000", "00:00:10,000"));
        // The list row is the range's two stamps followed by its length, so a change of wording or
        // separator in the page shows up here.
        QCOMPARE(rangeList()->item(0)->text(),
                 QStringLiteral("00:00:00,000-00:00:10,000, Duration:00:00:10,000"));
        QVERIFY(child<QGroupBox>("groupBox_2")->isEnabled());
    }

    void spinsAreClampedToTheFrame_data()
    {
        QTest::addColumn<QString>("spinName");
        QTest::addColumn<int>("value");
        QTest::addColumn<QRect>("used");
        // 320 x 240, mask 110, 70, 100 x 100: the right edge may reach column 318, the bottom
        // row 238; a mask past them keeps its size and moves inside.
        QTest::newRow("left fits") << "leftSpin" << 218 << QRect(218, 70, 100, 100);
        // 220 + 100 would end at 320, past 318, so left falls back to 318 - 100 = 218.
        QTest::newRow("left too far") << "leftSpin" << 220 << QRect(218, 70, 100, 100);
        // Growing the width moves the mask rather than cutting it: 110 + 210 is past 318, so left
        // becomes 318 - 210 = 108.
        QTest::newRow("width too wide") << "widthSpin" << 210 << QRect(108, 70, 210, 100);
        // Here moving is not enough: left stops at 1, and the width is cut to 318 - 1 = 317.
        QTest::newRow("wider than the frame") << "widthSpin" << 5000 << QRect(1, 70, 317, 100);
        QTest::newRow("top fits") << "topSpin" << 138 << QRect(110, 138, 100, 100);
        QTest::newRow("top too far") << "topSpin" << 200 << QRect(110, 138, 100, 100);
        // The same rule downwards: 70 + 170 is past 238, so top becomes 238 - 170 = 68.
        QTest::newRow("height too high") << "heightSpin" << 170 << QRect(110, 68, 100, 170);
    }
    void spinsAreClampedToTheFrame()
    {
        QFETCH(QString, spinName);
        QFETCH(int, value);
        QFETCH(QRect, used);
        openVideo(tenSeconds);
        child<QSpinBox>(qPrintable(spinName))->setValue(value);
        // The mask is checked first, then the four spins, because a corrected value must also be
        // written back to the fields the user sees.
        QCOMPARE(masks()->current->videoRect, used);
        const QRect shown(child<QSpinBox>("leftSpin")->value(), child<QSpinBox>("topSpin")->value(),
                          child<QSpinBox>("widthSpin")->value(), child<QSpinBox>("heightSpin")->value());
        QCOMPARE(shown, used);
    }

    void rangesStayInStep()
    {
        openVideo(tenSeconds);
        auto* start = child<SubtitleTimeEdit>("startTimeLineEdit");
        auto* end = child<SubtitleTimeEdit>("endTimeLineEdit");
        auto* append = child<QPushButton>("timeAppendButton");
        // Values are milliseconds, so 1000 and 5500 become 00:00:01,000 and 00:00:05,500.
        start->setValue(1000);
        end->setValue(5500);
        append->click();
        start->setValue(7000);
        end->setValue(7000); // refused: no length
        append->click();
        WatermarkMaskEdit* mask = masks()->current;
        // The whole-video range from opening plus the one accepted append. The list widget and the
        // mask hold separate copies, so both are counted after each change.
        QCOMPARE(rangeList()->count(), 2);
        QCOMPARE(mask->rangeCount(), 2);
        QCOMPARE(rangeList()->item(1)->text(),
                 QStringLiteral("00:00:01,000-00:00:05,500, Duration:00:00:04,500"));

        // Row 0 is the whole-video range, so the appended one must move up to index 0 in the
        // widget and in the mask alike.
        rangeList()->item(0)->setSelected(true);
        child<QPushButton>("timeRemoveButton")->click();
        QCOMPARE(rangeList()->count(), 1);
        QCOMPARE(mask->ranges.value(0), WatermarkMaskEdit::Range("00:00:01,000", "00:00:05,500"));
        QCOMPARE(mask->rangeCount(), 1);

        // Emitting the signal stands in for a real double click; it must copy the row's times back
        // into the two edit fields.
        emit rangeList()->itemDoubleClicked(rangeList()->item(0));
        QCOMPARE(start->text(), QStringLiteral("00:00:01,000"));
        QCOMPARE(end->text(), QStringLiteral("00:00:05,500"));

        child<QPushButton>("timeClearButton")->click();
        QCOMPARE(rangeList()->count(), 0);
        QCOMPARE(mask->rangeCount(), 0);
    }

    void impossibleTimesAreRefused()
    {
        openVideo(tenSeconds);
        // Minutes and seconds of 99 are out of range, and both fields hold the same text. The
        // append must be refused with the toast for an end that is not after its start.
        child<SubtitleTimeEdit>("startTimeLineEdit")->setText("99:99:99,999");
        child<SubtitleTimeEdit>("endTimeLineEdit")->setText("99:99:99,999");
        ToastRecorder toasts(page.get());
        child<QPushButton>("timeAppendButton")->click();
        QCOMPARE(toasts.texts, QStringList{"end time must greater than start time"});
        // Still the one range that opening the video gave.
        QCOMPARE(masks()->current->rangeCount(), 1);
    }

    void switchingMasksRefillsTheList()
    {
        openVideo(tenSeconds);
        WatermarkMaskEdit* first = masks()->current;
        WatermarkMaskEdit* second = masks()->add(QRect(10, 10, 40, 40));
        // The count of 2 below depends on this call giving the new mask a first range; the next
        // line appends the second.
        page->onCreateMaskRect(second);
        second->appendRange("00:00:02,000", "00:00:03,000");
        page->onSwitchMaskRect(second);
        QCOMPARE(rangeList()->count(), 2);
        masks()->current = first;
        // Goes through the editor's signal, where the step before called the slot directly, so the
        // connection is tested as well. The mask is made current first.
        emit page->maskEditor()->switchMaskRect(first);
        QCOMPARE(rangeList()->count(), 1);
        QVERIFY(rangeList()->item(0)->text().startsWith("00:00:00,000-00:00:10,000"));
    }

    void deleteInAFilteredFieldRemovesOneMask()
    {
        openVideo(tenSeconds);
        masks()->add(QRect(10, 10, 40, 40));
        masks()->add(QRect(60, 10, 40, 40));
        // Pausing brings up the mask editor, which the next line confirms before the key is sent.
        page->onPaused(true);
        QVERIFY(page->maskEditor()->isVisible());
        auto* left = child<QSpinBox>("leftSpin");
        left->setFocus();
        QTest::keyClick(left, Qt::Key_Delete);
        // Three masks less one. A key press handled both by the focused field and by the page
        // would leave 1.
        QCOMPARE(masks()->size(), 2);
    }

    void shortcutsFollowTheSetting()
    {
        // Collects the shortcuts afresh on each call, so it reflects what the page holds after a
        // settings change.
        auto keys = [this] {
            QStringList texts;
            for (QShortcut* shortcut : page->findChildren<QShortcut*>())
                texts << shortcut->key().toString(QKeySequence::PortableText);
            return texts;
        };
        // Only the part after ";;" becomes a shortcut. The page must follow the change while open,
        // without being rebuilt.
        GlobalSettings::instance()->setValue(GlobalSettings::ForwardOneKeyFrame, "Ctrl+F9;;Ctrl+Alt+K");
        QVERIFY(keys().contains("Ctrl+Alt+K"));
        QVERIFY(!keys().contains("Ctrl+F9"));
        // Without a separator the whole text is the key, and the previous shortcut has to
        // disappear.
        GlobalSettings::instance()->setValue(GlobalSettings::ForwardOneKeyFrame, "F7");
        QVERIFY(keys().contains("F7"));
        QVERIFY(!keys().contains("Ctrl+Alt+K"));
        // Replacing the configurable shortcuts must leave the Delete one in place.
        QVERIFY(keys().contains(QKeySequence(QKeySequence::Delete).toString(QKeySequence::PortableText)));
    }

    void runCleansOnlyTheMaskedAreas()
    {
        openVideo(boxes);
        // Reuses the mask that opening created and replaces its rectangle and range. At ten frames
        // a second, 0 to 1.2 seconds covers frames 0 to 11.
        WatermarkMaskEdit* red = masks()->current;
        red->videoRect = QRect(6, 6, 48, 38);
        red->ranges = {{"00:00:00,000", "00:00:01,200"}};
        WatermarkMaskEdit* blue = masks()->add({});
        blue->videoRect = QRect(246, 176, 48, 38);
        // From 1.8 seconds to the end, so frames 13 to 17 lie in neither range and must keep both
        // boxes.
        blue->ranges = {{"00:00:01,800", "00:00:03,000"}};
        const QString output = folder.filePath("cleaned.mp4");
        child<QLineEdit>("outputPathEdit")->setText(output);
        child<QPushButton>("startRemoveWatermark")->click();
        // The task exists as soon as the click returns. The spy is attached before the event loop
        // runs again, so the exit signal cannot slip past.
        QVERIFY(page->removalTask());
        QSignalSpy exits(page->removalTask(), &WatermarkRemoveTask::exit);
        QVERIFY(!child<QPushButton>("startRemoveWatermark")->isEnabled());
        QVERIFY(exits.wait(60000));
        QCOMPARE(exits.at(0).at(0).toInt(), 0);

        const QJsonObject stream = probe(output).value("streams").toArray().at(0).toObject();
        QCOMPARE(stream.value("width").toInt(), 320);
        QCOMPARE(stream.value("height").toInt(), 240);
        const QList<QByteArray> before = decodeFrames(boxes, 320, 240);
        const QList<QByteArray> after = decodeFrames(output, 320, 240);
        // Frames are paired by index below, so a dropped or repeated one would make the comparison
        // meaningless.
        QCOMPARE(after.size(), before.size());
        const QRect redArea(6, 6, 48, 38);
        const QRect blueArea(246, 176, 48, 38);
        const QList<QRect> areas{redArea, blueArea};
        for (int i = 0; i < before.size(); ++i) {
            const QByteArray& a = before.at(i);
            const QByteArray& b = after.at(i);
            // Checked on every frame: outside both masks a channel may differ by at most 3, which
            // leaves room for the loss of encoding again.
            QVERIFY2(largestDifference(a, b, 320, areas, true) <= 3, qPrintable(QString::number(i)));
            const QString frame = QString::number(i);
            // Frames 12 and 18 lie on the ranges' ends, where the rounding of stamps decides.
            if (i != 12)
                QVERIFY2((largestDifference(a, b, 320, {redArea.adjusted(10, 8, -10, -8)}, false) > 40) == (i < 12),
                         qPrintable(frame));
            // The inset leaves columns 256 to 283 and rows 184 to 205, wholly within the blue box,
            // so its edges play no part. Frame 17 must stay within 40 of the source, while frame
            // 19 must differ by more.
            if (i != 18)
                QVERIFY2((largestDifference(a, b, 320, {blueArea.adjusted(10, 8, -10, -8)}, false) > 40) == (i > 18),
                         qPrintable(frame));
        }
        const QString pane = child<QTextEdit>("makingInfoOutput")->toPlainText();
        QVERIFY(pane.contains("Current Time="));
        QVERIFY(pane.contains("Process finished exitcode=0.success."));
        // The button was disabled during the run and has to come back once the process has ended.
        QVERIFY(child<QPushButton>("startRemoveWatermark")->isEnabled());
    }

    void noUsableMaskLeavesTheOutputAlone()
    {
        openVideo(tenSeconds);
        // Leaves the mask in place but without a range, which is the case both start buttons must
        // refuse.
        child<QPushButton>("timeClearButton")->click();
        const QString output = folder.filePath("kept.mp4");
        // QFile::copy does not overwrite, so a file already there would make the copy fail.
        QFile::remove(output);
        QVERIFY(QFile::copy(tenSeconds, output));
        child<QLineEdit>("outputPathEdit")->setText(output);
        ToastRecorder toasts(page.get());
        child<QPushButton>("startRemoveWatermark")->click();
        child<QPushButton>("startPreviewRemoveWatermark")->click();
        // One toast for the run and one for the preview, and neither may leave a task behind.
        QCOMPARE(toasts.texts, (QStringList{"No mask has a time range.", "No mask has a time range."}));
        QVERIFY(!page->removalTask());
        QVERIFY(!page->previewRun());
        QFile kept(output);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QFile original(tenSeconds);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // The whole content is compared, which shows that the refusal came before the existing
        // output was opened for writing.
        QVERIFY(kept.readAll() == original.readAll());
    }

    void pathRefusals_data()
    {
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("toast");
        // Names in the rows are relative to the temporary folder; the test adds the folder part.
        QTest::newRow("empty video") << "" << "out.mp4" << "video input file_path cann't be empty.";
        QTest::newRow("missing video") << "gone.mp4" << "out.mp4" << "video input file_path does not exist.";
        QTest::newRow("output in a missing folder") << "ten.mp4" << "no/such/out.mp4"
                                                    << "output input file_path is invalid.";
    }
    void pathRefusals()
    {
        QFETCH(QString, video);
        QFETCH(QString, output);
        QFETCH(QString, toast);
        openVideo(tenSeconds);
        // The fields are changed after opening, to replace what the page filled in. An empty name
        // is passed on as it is, because filePath would turn it into the folder's path.
        child<QLineEdit>("videoPathEdit")->setText(video.isEmpty() ? video : folder.filePath(video));
        child<QLineEdit>("outputPathEdit")->setText(folder.filePath(output));
        ToastRecorder toasts(page.get());
        child<QPushButton>("startRemoveWatermark")->click();
        // Exactly one toast, so a refusal must end the start attempt instead of going on to the
        // next check.
        QCOMPARE(toasts.texts, QStringList{toast});
        QVERIFY(!page->removalTask());
    }

    void relativeOutputIsWrittenWhereItWasChecked()
    {
        openVideo(tenSeconds);
        // Half a second of masking is enough, as this test looks at where the file lands and not
        // at its picture.
        masks()->current->ranges = {{"00:00:00,000", "00:00:00,500"}};
        // Changes the directory of the whole process, so the bare file name below resolves to the
        // temporary folder.
        QDir::setCurrent(folder.path());
        child<QLineEdit>("outputPathEdit")->setText("relative_out.mp4");
        child<QPushButton>("startRemoveWatermark")->click();
        QSignalSpy exits(page->removalTask(), &WatermarkRemoveTask::exit);
        QVERIFY(exits.wait(60000));
        QVERIFY(QFileInfo::exists(folder.filePath("relative_out.mp4")));
        // The log must name the full path, although the field held only a relative one.
        QVERIFY(child<QTextEdit>("makingInfoOutput")->toPlainText().contains(folder.filePath("relative_out.mp4")));
    }

    void floodOfErrorOutputIsSkipped()
    {
        // Calls the slot directly with 5 MiB of text that has no line break, followed by one
        // progress line.
        page->onReadyReadStdErr(QString(5 * 1024 * 1024, QLatin1Char('x')) + "\nframe=  10 fps=143 q=28.0 "
                                "size=  1kB time=00:01:02.50 bitrate= 1.0kbits/s speed=5.71x    \n");
        // Equality shows that nothing of the flood reaches the pane. The summary pads the time
        // from 62.50 seconds to three decimals and carries over the rate and the speed.
        QCOMPARE(child<QTextEdit>("makingInfoOutput")->toPlainText(),
                 QStringLiteral("Current Time=00:01:02.500 FPS=143 Speed=5.71x "));
    }

    void closingKeepsTheRunGoing()
    {
        openVideo(tenSeconds);
        child<QLineEdit>("outputPathEdit")->setText(folder.filePath("closed.mp4"));
        child<QPushButton>("startRemoveWatermark")->click();
        QSignalSpy exits(page->removalTask(), &WatermarkRemoveTask::exit);
        // Closing only hides the page. Its widgets and the task live on, which the stop clicks
        // below depend on.
        page->close();
        QVERIFY(page->isHidden());
        child<QPushButton>("stopRemoveWatermarkButton")->click();
        // A second click while the run is stopping must not produce a second exit; the spy's count
        // of 1 checks this.
        child<QPushButton>("stopRemoveWatermarkButton")->click();
        QVERIFY(exits.wait(60000));
        QCOMPARE(exits.size(), 1);
        QVERIFY(child<QPushButton>("startRemoveWatermark")->isEnabled());
    }
};

int main(int argc, char** argv)
{
    // The player needs the X server that xvfb-run provides, whatever the test default.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("SDL_VIDEODRIVER", "dummy");
    // Constructed after the variables are set, because the platform is chosen in this constructor.
    // The test object comes later and is therefore destroyed first.
    QApplication app(argc, argv);
    TestVideoWatermarkRemovePage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videowatermarkremovepage.moc"
