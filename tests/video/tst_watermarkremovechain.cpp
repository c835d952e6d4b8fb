// The delogo chain of the watermark masks and the argument lists of the run and the preview.

#include "Frames/video/videowatermarkremovepage.h"
#include "Frames/video/watermarkmaskeditlist.h"

#include <QTest>

// The functions under test are static and return strings, lists or pairs, so the chain and the
// arguments are compared as text and ffmpeg is not run. filterChain() turns the masks into delogo
// filters, and previewSpan() gives previewArguments() the seconds to show.
class TestWatermarkRemoveChain : public QObject {
    Q_OBJECT

    // The two masks of the worked example, in a 1920 x 1080 video.
    static void fillExample(WatermarkMaskEditList& list)
    {
        // The editor rectangle can stay empty, because the chain is built from videoRect, which is
        // in pixels of the video.
        WatermarkMaskEdit* first = list.add({});
        first->videoRect = QRect(20, 30, 200, 60);
        first->appendRange("00:00:01,500", "00:00:10,000");
        first->appendRange("00:01:00,000", "00:01:05,250");
        WatermarkMaskEdit* second = list.add({});
        second->videoRect = QRect(1000, 40, 180, 50);
        second->appendRange("00:00:00,000", "00:00:04,500");
    }

private slots:
    void exampleChain_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("chain");
        // Filters are joined with commas and the ranges of one mask with "+", so the sum is
        // non-zero while t is in one of them. The run keeps fractions: 1.5 and 65.25.
        QTest::newRow("run") << false
                             << "delogo=x=20:y=30:w=200:h=60:enable='between(t,1.5,10)+between(t,60,65.25)',"
                                "delogo=x=1000:y=40:w=180:h=50:enable='between(t,0,4.5)'";
        // The preview widens a range to whole seconds, start down and end up: 1.5 becomes 1, 65.25
        // becomes 66 and 4.5 becomes 5.
        QTest::newRow("preview") << true
                                 << "delogo=x=20:y=30:w=200:h=60:enable='between(t,1,10)+between(t,60,66)',"
                                    "delogo=x=1000:y=40:w=180:h=50:enable='between(t,0,5)'";
    }
    void exampleChain()
    {
        QFETCH(bool, preview);
        QFETCH(QString, chain);
        WatermarkMaskEditList list;
        fillExample(list);
        QCOMPARE(VideoWatermarkRemovePage::filterChain(list, 1920, 1080, preview), chain);
    }

    void masksTakingPart()
    {
        WatermarkMaskEditList list;
        // A mask without ranges is put before and after the two of the example. Both must drop out
        // without leaving a stray comma at either end.
        list.add({})->videoRect = QRect(5, 5, 10, 10);
        fillExample(list);
        list.add({})->videoRect = QRect(50, 50, 10, 10);
        const QString chain = VideoWatermarkRemovePage::filterChain(list, 1920, 1080, false);
        QVERIFY(chain.startsWith("delogo=x=20:y=30"));
        QVERIFY(!chain.endsWith(','));
        QCOMPARE(chain.count("delogo"), 2);

        WatermarkMaskEditList bare;
        bare.add({});
        QCOMPARE(VideoWatermarkRemovePage::filterChain(bare, 640, 480, false), QString());
        // In picture mode there is no time line, so a mask without ranges takes part and its
        // filter has no enable expression.
        bare.pictureMode = true;
        QCOMPARE(VideoWatermarkRemovePage::filterChain(bare, 640, 480, false),
                 QStringLiteral("delogo=x=1:y=1:w=100:h=100"));
    }

    void edgesMoveInside_data()
    {
        QTest::addColumn<QRect>("videoRect");
        QTest::addColumn<QString>("filter");
        // In a 320 x 240 picture the inner area ends at column 318 and row 238.
        QTest::newRow("left and top") << QRect(0, 0, 50, 40) << "delogo=x=1:y=1:w=49:h=39";
        // Columns 300..319 are cut to 300..318, 19 wide, and rows 200..239 to 200..238, 39 high.
        // delogo rebuilds the area from the pixels around it, so a border of one pixel must
        // remain.
        QTest::newRow("right and bottom") << QRect(300, 200, 20, 40) << "delogo=x=300:y=200:w=19:h=39";
        // 1..318 is 318 columns and 1..238 is 238 rows, the largest area that keeps a border on
        // the four sides.
        QTest::newRow("whole frame") << QRect(0, 0, 320, 240) << "delogo=x=1:y=1:w=318:h=238";
        QTest::newRow("inside") << QRect(10, 10, 20, 20) << "delogo=x=10:y=10:w=20:h=20";
    }
    void edgesMoveInside()
    {
        QFETCH(QRect, videoRect);
        QFETCH(QString, filter);
        WatermarkMaskEditList list;
        list.pictureMode = true;
        list.add({})->videoRect = videoRect;
        QCOMPARE(VideoWatermarkRemovePage::filterChain(list, 320, 240, false), filter);
    }

    void longTimesKeepSixDigits()
    {
        WatermarkMaskEditList list;
        WatermarkMaskEdit* mask = list.add({});
        mask->videoRect = QRect(10, 10, 20, 20);
        // The start is 3600 + 120 + 3.456 = 3723.456 s, written with six digits as 3723.46. The
        // end, 3724.001, becomes 3724 in the same way.
        mask->appendRange("01:02:03,456", "01:02:04,001");
        QCOMPARE(VideoWatermarkRemovePage::filterChain(list, 320, 240, false),
                 QStringLiteral("delogo=x=10:y=10:w=20:h=20:enable='between(t,3723.46,3724)'"));
        // Whole seconds are taken from the exact time, not the six-digit text: 3724.001 rounds up
        // to 3725, although the run prints it as 3724.
        QCOMPARE(VideoWatermarkRemovePage::filterChain(list, 320, 240, true),
                 QStringLiteral("delogo=x=10:y=10:w=20:h=20:enable='between(t,3723,3725)'"));
    }

    void manyRanges()
    {
        WatermarkMaskEditList list;
        WatermarkMaskEdit* mask = list.add({});
        // Range i runs from second 2i to 2i + 1, so the ranges do not touch and the last one, i =
        // 199, is 398 to 399.
        for (int i = 0; i < 200; ++i) {
            const QString start = QTime(0, 0).addSecs(i * 2).toString("hh:mm:ss,zzz");
            mask->appendRange(start, QTime(0, 0).addSecs(i * 2 + 1).toString("hh:mm:ss,zzz"));
        }
        const QString chain = VideoWatermarkRemovePage::filterChain(list, 640, 480, false);
        QCOMPARE(chain.count("between(t,"), 200);
        QVERIFY(chain.endsWith("between(t,398,399)'"));
        QCOMPARE(VideoWatermarkRemovePage::previewSpan(list), qMakePair(0, 399));
    }

    void previewSpanIsClamped_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("durationMs");
        QTest::addColumn<QStringList>("timeArguments");
        // The span (3, 5) is widened by 5 seconds at both ends. 3 - 5 is below zero and becomes 0,
        // and 5 + 5 = 10, so 10 seconds are shown.
        QTest::newRow("early start") << "00:00:03,000" << "00:00:04,200" << 60000
                                     << QStringList{"-ss", "0", "-t", "10"};
        // The end 29.5 rounds up to 30, and 5 more would pass the video. 30900 ms counts as 30
        // whole seconds, so the length is 30 - 15 = 15.
        QTest::newRow("end of the video") << "00:00:20,000" << "00:00:29,500" << 30900
                                          << QStringList{"-ss", "15", "-t", "15"};
        // 25 + 5 = 30 is within the 60 seconds, and 30 - 15 = 15 without any clamping.
        QTest::newRow("inside") << "00:00:20,000" << "00:00:25,000" << 60000
                                << QStringList{"-ss", "15", "-t", "15"};
    }
    void previewSpanIsClamped()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, durationMs);
        QFETCH(QStringList, timeArguments);
        WatermarkMaskEditList list;
        WatermarkMaskEdit* mask = list.add({});
        mask->appendRange(start, end);
        const QStringList arguments = VideoWatermarkRemovePage::previewArguments(
            "in.mp4", VideoWatermarkRemovePage::previewSpan(list), durationMs, "delogo");
        // After -i, -ss is an output option: ffmpeg decodes from the beginning and drops frames up
        // to that point, so t in the filter still counts from the start of the video.
        QCOMPARE(arguments, QStringList({"-i", "in.mp4"}) + timeArguments + QStringList({"-vf", "delogo"}));
    }

    void previewSpanCoversEveryMask()
    {
        WatermarkMaskEditList list;
        fillExample(list);
        // The earliest start is the second mask's 0 and the latest end is the first mask's 65.25,
        // rounded up to 66.
        QCOMPARE(VideoWatermarkRemovePage::previewSpan(list), qMakePair(0, 66));
        WatermarkMaskEditList none;
        none.add({});
        QCOMPARE(VideoWatermarkRemovePage::previewSpan(none), qMakePair(0, 0));
    }

    void runArguments()
    {
        // The rate is divided by 1024 and cut to a whole number: 1000000 / 1024 = 976.56, so 976k.
        // The audio is copied as it is, and -y lets ffmpeg overwrite the output.
        QCOMPARE(VideoWatermarkRemovePage::runArguments("/v/in.mp4", 1000000, "delogo=x=1", "/v/out.mp4"),
                 QStringList({"-i", "/v/in.mp4", "-vb", "976k", "-vf", "delogo=x=1", "-c:a", "copy", "-y",
                              "/v/out.mp4"}));
        // A rate of zero is passed on as 0k; the option is not left out. Index 3 is the value that
        // follows -vb.
        QCOMPARE(VideoWatermarkRemovePage::runArguments("a", 0, "c", "b").at(3), QStringLiteral("0k"));
    }
};

QTEST_MAIN(TestWatermarkRemoveChain)
#include "tst_watermarkremovechain.moc"
