// The track table as the dubbing workspace builds it: a one-column table with the time ruler
// as its header, a sound-track row and a standby row, and the dubbing timeline lying over the
// sound track with a proposal bar open. ZORVUE_SCREENSHOT_DIR keeps a picture for a reviewer.
#include "core/common_files.h"
#include "timeline/audioaxisitemwidget.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformrenderer.h"
#include "timeline/audiowaveformwidget.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispaneldub.h"
#include "timeline/bubbletipswidget.h"
#include "timelinetesting.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include <cmath>

namespace {
// Twenty seconds give a strip about 1000 pixels wide at the strip's 50 pixels a second, so it
// nearly fills the 1100 pixel table without scrolling.
constexpr int durationMs = 20000;
constexpr int nameColumn = AudioAxisItemWidget::nameColumnWidth;

// Speech-like bursts: a loud stretch for each line, quiet between them.
QString writeSpeech(const QString& path)
{
    // Point p stands for 20 ms, so p / 50.0 is its time in seconds. Each 4 s cycle is loud for 2.6
    // s: point 50 (1 s) gets envelope 0.9, point 175 (3.5 s) gets 0.08. The wobble stays between
    // 0.5 and 1, so the peak is at most 0.9 of 32767 and cannot overflow qint16.
    const auto burst = [](int p) {
        const double t = p / 50.0;
        const double envelope = std::fmod(t, 4.0) < 2.6 ? 0.9 : 0.08;
        const double wobble = 0.5 + 0.5 * std::abs(std::sin(p * 0.37) * std::cos(p * 0.11));
        const auto peak = qint16(32767 * envelope * wobble);
        return qMakePair(qint16(-peak * 0.9), peak);
    };
    // One point per 20 ms makes 1000 points for the whole duration. A failed write gives an empty
    // path.
    return writeWaveform(path, durationMs / 20, burst) ? path : QString();
}

// The key is a small number cast to the key type. It serves purely as an identity here, so the
// test can name the same block again later by casting the same number.
DialogBlock* line(quintptr key, int start, int end, const QString& text)
{
    auto* block = new DialogBlock;
    block->key = reinterpret_cast<BlockKeyType>(key);
    block->start = start;
    block->end = end;
    block->translation = text;
    return block;
}
}

class TestAudioTrackTable : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // With the application's style sheet, as the program shows it.
    void initTestCase() { qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss"))); }
    // The style sheet belongs to the whole application, so it is taken off again at the end.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void dubbingTimelineOverTheSoundTrack()
    {
        QTableWidget table(2, 1);
        table.resize(1100, 250);
        auto* axis = new AudioAxisItemWidget(Qt::Horizontal, &table);
        table.setHorizontalHeader(axis);
        table.verticalHeader()->hide();
        table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        axis->setAxisDuration(durationMs);
        axis->setFixedHeight(axis->sizeHint().height());

        auto* soundTrack = new AudioWaveformItemWidget;
        auto* standby = new AudioWaveformItemWidget;
        soundTrack->setTrackType(2, AudioWaveformItemWidget::SoundTrack, 0);
        standby->setTrackType(2, AudioWaveformItemWidget::Standby, 1);
        // Both rows need the same duration as the ruler, or their strips would not line up with
        // it.
        for (AudioWaveformItemWidget* row : {soundTrack, standby}) {
            row->setFileControlsVisible(false);
            row->setAxisDuration(durationMs);
        }
        QVERIFY(soundTrack->waveformWidget()->renderer()->load(writeSpeech(m_dir.filePath("speech.dat"))));
        table.setCellWidget(0, 0, soundTrack);
        table.setCellWidget(1, 0, standby);
        // The size hints are read after the duration is set and the file controls are hidden,
        // because both change them.
        table.setColumnWidth(0, soundTrack->sizeHint().width());
        table.setRowHeight(0, soundTrack->sizeHint().height());
        table.setRowHeight(1, 80);

        // The host scrolls nothing itself and lets the table's strips show through.
        auto* host = new AxisContainer(table.viewport());
        host->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        host->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        host->setFrameShape(QFrame::NoFrame);
        host->viewport()->setAutoFillBackground(false);
        auto* panel = new AxisPanelDub;
        host->setAxisPanel(panel);
        panel->setAutoFillBackground(false);
        panel->setDuration(durationMs);
        panel->setMediaDuration(durationMs);
        const QStringList texts{"We never should have come here.", "Keep your voice down, they can hear us.",
                                "Then let them listen.", "Over there, by the river!"};
        // Line i starts at i * 4000 + 300 and lasts 2.5 s, but the second runs from 4300 to 8400
        // and so overlaps the third, which starts at 8300, by 100 ms. The stretch from 2800 to
        // 4300 stays free for the checks below.
        for (int i = 0; i < texts.size(); ++i)
            panel->addBlock(line(quintptr(i + 1), i * 4000 + 300, i * 4000 + (i == 1 ? 4400 : 2800), texts.at(i)));
        panel->setPanelMinimumHeight(122);
        // The proposal fits the second line: its first range is the block as it stands, 4300 to
        // 8400, and its second ends at 8300, where the third line begins.
        ExtraData speedUp;
        speedUp.state = ExtraData::SpeedUpProposal;
        speedUp.rows = {1};
        speedUp.firstStart = 4300;
        speedUp.firstEnd = 8400;
        speedUp.secondStart = 4300;
        speedUp.secondEnd = 8300;
        speedUp.lowRatio = 0.8;
        speedUp.highRatio = 1.2;
        panel->setExtraData(reinterpret_cast<BlockKeyType>(quintptr(2)), speedUp);
        // This connection carries a range dragged on the panel to the sound track; the last check
        // of the test depends on it.
        QObject::connect(panel, &AxisPanelDub::rangeChanged, soundTrack, &AudioWaveformItemWidget::onRangeChanged);

        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // Mapping waits until the table is exposed, since the cell widgets have their final places
        // only after layout.
        const QPoint stripTopLeft = soundTrack->waveformWidget()->mapTo(table.viewport(), QPoint(0, 0));
        // The host takes the strip's left edge and width, so an x on the panel is the same x on
        // the strip. Its 122 pixels of height match the panel's minimum and leave room below the
        // strip for the proposal bar.
        host->setGeometry(stripTopLeft.x(), stripTopLeft.y(), soundTrack->waveformWidget()->width(), 122);
        host->show();
        panel->selectBlock(reinterpret_cast<BlockKeyType>(quintptr(2)));
        QTRY_VERIFY(panel->buttonBar() && panel->buttonBar()->isVisible());

        const QImage shot = table.grab().toImage();
        const QString folder = qEnvironmentVariable("ZORVUE_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            QVERIFY(shot.save(folder + QStringLiteral("/audiotracktable.png")));

        // The picture is in table coordinates, while stripTopLeft is relative to the viewport,
        // which lies below the header.
        const QPoint origin = table.viewport()->mapTo(&table, QPoint(0, 0)) + stripTopLeft;
        // The ruler's background over the strips, the sound track's colour between blocks.
        QCOMPARE(shot.pixelColor(table.viewport()->mapTo(&table, QPoint(nameColumn + 300, 0)).x(), 2),
                 QColor("#3d3d3d"));
        // 3500 ms lies in the gap between the first two lines, and the quiet waveform there stays
        // near the zero line, so y = 3 shows bare background.
        QCOMPARE(shot.pixelColor(origin + QPoint(panel->timeToPixels(3500), 3)), QColor("#227349"));
        // A block is darker than the bare track below it.
        QVERIFY(shot.pixelColor(origin + QPoint(panel->timeToPixels(1000), 45)).lightness()
                < QColor("#227349").lightness());
        const QRect bar(panel->buttonBar()->mapTo(&table, QPoint(0, 0)), panel->buttonBar()->size());
        // The bar must clear the sound track's row and open over the standby row.
        QVERIFY(bar.top() > origin.y() + 51);
        QCOMPARE(barButtons(panel->buttonBar()), (QStringList{"previewButton", "adjustSpeedButton", "rejectButton"}));

        // A range selected over empty space of the timeline reaches the sound track's strip.
        const int x = panel->timeToPixels(3300);
        // 3300 ms is in the free gap. At 50 pixels a second the 30 pixel drag covers 600 ms and
        // ends at 3900, still before the second line.
        QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, QPoint(x, 20));
        // The event is built by hand so that it reports the left button as held, which is what
        // makes it a drag.
        QMouseEvent move(QEvent::MouseMove, QPoint(x + 30, 20), panel->mapToGlobal(QPoint(x + 30, 20)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
        QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, QPoint(x + 30, 20));
        QCOMPARE(soundTrack->waveformWidget()->selectedPixelRange(), (QPair<int, int>(x, x + 30)));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here as
// well.
QTEST_MAIN(TestAudioTrackTable)
#include "tst_audiotracktable.moc"
