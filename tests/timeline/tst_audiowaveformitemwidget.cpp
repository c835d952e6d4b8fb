// A track row: the pages, names and colours of each track kind, swapping two rows, the focus
// frame, the size hints and the range forwarded from the dubbing timeline.
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformrenderer.h"
#include "timeline/audiowaveformwidget.h"
#include "timelinetesting.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// Page numbers expected from opsPage(), the page a row shows among its operation controls.
constexpr int pin = 0, check = 1, empty = 2;
// Page numbers expected from filePage(), a separate numbering from the one above.
constexpr int open = 0, save = 1;

// The name must be the object name of a frame that exists in the row, as the result is used
// without a check.
QString frameSheet(const AudioWaveformItemWidget& row, const char* name)
{
    return row.findChild<QFrame*>(name)->styleSheet();
}
}

class TestAudioWaveformItemWidget : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes points of constant height, -1000 to 1000, since these tests care about which data a
    // row holds and not about its shape. A failed write gives an empty path.
    QString dataFile(const QString& name, int points)
    {
        const QString path = m_dir.filePath(name);
        const auto even = [](int) { return qMakePair(qint16(-1000), qint16(1000)); };
        return writeWaveform(path, points, even) ? path : QString();
    }

private slots:
    // Both arguments matter. In mode 0 just the sound track has the open page and the others have
    // save, while the listed rows of modes 1 and 2 all have open. Standby has the pin page in
    // modes 0 and 2 but the check page in mode 1. Kind 7 is unknown: its name stays "[name]" and
    // it gets no colour.
    void trackTypeTable_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("opsPage");
        QTest::addColumn<int>("filePage");
        QTest::addColumn<QString>("colour");
        QTest::newRow("0 sound track") << 0 << 0 << "soundTrack" << empty << open << "rgb(34, 115, 73)";
        QTest::newRow("0 music") << 0 << 1 << "music" << empty << save << "rgb(53, 50, 96)";
        QTest::newRow("0 voice") << 0 << 2 << "voice" << empty << save << "rgb(53, 50, 96)";
        QTest::newRow("0 standby") << 0 << 3 << "standby 2" << pin << save << "rgb(0, 0, 0)";
        QTest::newRow("0 other") << 0 << 7 << "[name]" << pin << save << "";
        QTest::newRow("1 sound track") << 1 << 0 << "soundTrack" << check << open << "rgb(34, 115, 73)";
        QTest::newRow("1 standby") << 1 << 3 << "standby 2" << check << open << "rgb(0, 0, 0)";
        QTest::newRow("2 sound track") << 2 << 0 << "soundTrack" << check << open << "rgb(34, 115, 73)";
        QTest::newRow("2 music") << 2 << 1 << "music" << check << open << "rgb(53, 50, 96)";
        QTest::newRow("2 standby") << 2 << 3 << "standby 2" << pin << open << "rgb(0, 0, 0)";
    }

    void trackTypeTable()
    {
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, opsPage);
        QFETCH(int, filePage);
        QFETCH(QString, colour);
        AudioWaveformItemWidget row;
        // The third argument shows up in the standby name, "standby 2"; the other names do not
        // carry it.
        row.setTrackType(mode, kind, 2);
        QCOMPARE(row.trackType(), kind);
        QCOMPARE(row.name(), name);
        QCOMPARE(row.opsPage(), opsPage);
        QCOMPARE(row.filePage(), filePage);
        const QString frame = frameSheet(row, "frame");
        // An empty colour in the table means that the row must leave the frame without any style
        // sheet.
        if (colour.isEmpty()) {
            QVERIFY(frame.isEmpty());
        } else {
            QCOMPARE(frame, "QFrame#frame { background-color: " + colour + "; }");
            QCOMPARE(frameSheet(row, "frame_2"), "QFrame#frame_2 { background-color: " + colour + "; }");
        }
        QCOMPARE(row.findChild<QLabel*>("waveNameLabel")->styleSheet(),
                 QString("QLabel#waveNameLabel { font-size: 11px; }"));
    }

    // A swap exchanges what is shown: renderer, name, colours, path label and selection. Track
    // type, tag, check mark and operations page belong to the position in the table and stay.
    void swapMovesTheTrackButKeepsTheRow()
    {
        AudioWaveformItemWidget first;
        AudioWaveformItemWidget second;
        first.setTrackType(0, 0, 0);
        second.setTrackType(0, 3, 1);
        first.setTag(1);
        second.setTag(2);
        first.setChecked(true);
        QVERIFY(first.waveformWidget()->renderer()->load(dataFile("first.dat", 100)));
        // The source file is set directly on the renderer, so the row's label is brought up to
        // date by a call of its own.
        first.waveformWidget()->renderer()->setSourceFile("/media/first.mp4");
        first.updateFileLabel();
        // The two selections differ so that an exchange can be told from a copy or from no change.
        first.waveformWidget()->setSelectedPixelRange({10, 20});
        second.waveformWidget()->setSelectedPixelRange({30, 60});
        // Kept to prove that the renderer object itself moves to the other row. A renderer pointer
        // taken before a swap therefore follows the track, not the row.
        AudioWaveformRenderer* firstRenderer = first.waveformWidget()->renderer();

        first.swapWith(&second);
        QCOMPARE(first.name(), QString("standby 1"));
        QCOMPARE(second.name(), QString("soundTrack"));
        QCOMPARE(second.waveformWidget()->renderer(), firstRenderer);
        QCOMPARE(second.waveformWidget()->backgroundColor(), QColor("#227349"));
        QCOMPARE(first.waveformWidget()->backgroundColor(), QColor("#000000"));
        QCOMPARE(frameSheet(second, "frame"), QString("QFrame#frame { background-color: rgb(34, 115, 73); }"));
        QCOMPARE(frameSheet(first, "frame"), QString("QFrame#frame { background-color: rgb(0, 0, 0); }"));
        QCOMPARE(second.findChild<QLabel*>("wavePathLabel")->text(), QString("/media/first.mp4"));
        QCOMPARE(first.findChild<QLabel*>("wavePathLabel")->text(), QString());
        QCOMPARE(first.waveformWidget()->selectedPixelRange(), (QPair<int, int>(30, 60)));
        QCOMPARE(second.waveformWidget()->selectedPixelRange(), (QPair<int, int>(10, 20)));
        // What stays with the rows.
        QCOMPARE(first.trackType(), 0);
        QCOMPARE(second.trackType(), 3);
        QCOMPARE(first.tag(), 1);
        QVERIFY(first.isChecked());
        QVERIFY(!second.isChecked());
        QCOMPARE(first.opsPage(), empty);
        QCOMPARE(second.opsPage(), pin);

        // A null partner must be accepted and change nothing.
        first.swapWith(nullptr);
        QCOMPARE(first.name(), QString("standby 1"));
    }

    // The signal and the new border come with a real change of state; setting the current value
    // again stays silent.
    void focusFrameChangesOnlyOnAChange()
    {
        AudioWaveformItemWidget row;
        QSignalSpy changed(&row, &AudioWaveformItemWidget::focusChanged);
        // A new row has no focus, so this is no change.
        row.setShowFocus(false);
        QCOMPARE(changed.count(), 0);
        // Going through the property name also checks that the property is declared and writes to
        // the same setter state.
        row.setProperty("showFocus", true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(frameSheet(row, "frameBase"), QString("QFrame#frameBase { border: 1px solid white; }"));
        row.setShowFocus(true);
        QCOMPARE(changed.count(), 1);
        row.setShowFocus(false);
        QCOMPARE(frameSheet(row, "frameBase"), QString("QFrame#frameBase { border: none; }"));
    }

    void sizeHintFollowsTheFileControls()
    {
        AudioWaveformItemWidget row;
        row.setAxisDuration(60000);
        // 60000 ms at the default 50 pixels a second make 3000 pixels.
        QCOMPARE(row.waveformWidget()->width(), 3000);
        const int frame = row.findChild<QFrame*>("frame")->width();
        // A new row shows its open button: the row is tall enough for it.
        QVERIFY(!row.findChild<QWidget*>("fileStackedWidget")->isHidden());
        // With the file controls the hint is the name frame, the strip and 2 extra pixels wide and
        // 76 high. Without them the 2 pixels go and the height drops to 50.
        QCOMPARE(row.sizeHint(), QSize(frame + 3000 + 2, 76));
        row.setFileControlsVisible(false);
        QCOMPARE(row.sizeHint(), QSize(3000 + frame, 50));
        QVERIFY(row.findChild<QLabel*>("wavePathLabel")->isHidden());
        // Showing the controls again must give back exactly the first hint.
        row.setFileControlsVisible(true);
        QCOMPARE(row.sizeHint(), QSize(frame + 3000 + 2, 76));
    }

    void scaleReachesTheStrip()
    {
        AudioWaveformItemWidget row;
        row.setAxisDuration(60000);
        // 60 seconds at 20 pixels a second make 1200 pixels.
        row.setHScale(20);
        QCOMPARE(row.hScale(), 20.0f);
        QCOMPARE(row.waveformWidget()->width(), 1200);
        // A difference of 0.005 is too small to count as a new scale, so the old value stays.
        row.setHScale(20.005f);
        QCOMPARE(row.hScale(), 20.0f);
    }

    // The first argument tells the start of a range (0) from its moving end (1), and the second is
    // a pixel column. Column 100 is 2000 ms. The end at 90000 is held at column 2999 of the 3000,
    // which is 59980 ms.
    void rangeFromTheDubbingTimeline()
    {
        AudioWaveformItemWidget row;
        row.setAxisDuration(60000);
        QSignalSpy changed(row.waveformWidget(), &AudioWaveformWidget::rangeChanged);
        row.onRangeChanged(0, 100);
        row.onRangeChanged(1, 150);
        row.onRangeChanged(1, 90000); // past the strip: its last column
        QCOMPARE(row.waveformWidget()->selectedTimeRange(), (QPair<int, int>(2000, 59980)));
        // Three calls give two signals: placing the start does not report a changed range, moving
        // the end does.
        QCOMPARE(changed.count(), 2);
    }

    void buttonsAskTheirQuestions()
    {
        AudioWaveformItemWidget row;
        QSignalSpy topping(&row, &AudioWaveformItemWidget::queryTopping);
        // This spy hides the page constant of the same name inside the test.
        QSignalSpy open(&row, &AudioWaveformItemWidget::queryOpenFile);
        QSignalSpy download(&row, &AudioWaveformItemWidget::queryDownloadFile);
        row.toppingButton()->click();
        row.findChild<QPushButton*>("openWaveButton")->click();
        row.findChild<QPushButton*>("saveWaveButton")->click();
        QCOMPARE(topping.count(), 1);
        QCOMPARE(open.count(), 1);
        QCOMPARE(download.count(), 1);
        // The download signal carries a string, which is empty for a row that has loaded nothing.
        QCOMPARE(download.first().first().toString(), QString());
    }

    void styleSheetIsApplied()
    {
        AudioWaveformItemWidget row;
        QVERIFY(row.styleSheet().contains("image: url(:/icons/topping.svg)"));
        // Loading the pictures proves that the resources are built in. For the SVG a pixmap is
        // requested, because a QIcon made from a file name does not tell by itself whether the
        // file can be drawn.
        QVERIFY(!QPixmap(":/icons/open_wave.png").isNull());
        QVERIFY(!QIcon(":/icons/save_wave.svg").pixmap(16, 16).isNull());
    }
};

QTEST_MAIN(TestAudioWaveformItemWidget)
#include "tst_audiowaveformitemwidget.moc"
