// The player control dialog: the interval from the settings (clamped, non-numbers lifted to 1),
// speeds and angles read from the item texts, the player's speed shown, and the audio track
// numbers.

#include "Frames/linedialogs/playercontroldialog.h"
#include "core/globalsettings.h"
#include "modalanswer.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

class TestPlayerControlDialog : public QObject {
    Q_OBJECT

private slots:
    void intervalFromSettings_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("default") << "50" << 50;
        // The allowed range is 1 to 10000, so 20000 comes down to the upper end, and -5 further
        // below comes up to the lower one.
        QTest::newRow("above range") << "20000" << 10000;
        QTest::newRow("not a number") << "abc" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("negative") << "-5" << 1;
        // A fraction is not cut to 12. It counts as no whole number and gives 1, like "abc" and
        // the empty string.
        QTest::newRow("fraction") << "12.5" << 1;
        // The value does not fit an int but is still a number, so it must be clamped to 10000 and
        // not end at 1 as unreadable text does.
        QTest::newRow("past int") << "99999999999" << 10000;
    }

    void intervalFromSettings()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        // Stored before the dialog is built, since the spin box must show the value straight after
        // construction.
        GlobalSettings::instance()->setValue(GlobalSettings::NoticeIntervalOne, stored);
        PlayerControlDialog dialog;
        QCOMPARE(child<QSpinBox>(&dialog, "timeUpdateIntervalSpin")->value(), shown);
    }

    void formDefaults()
    {
        PlayerControlDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Player control"));
        auto* speed = child<QComboBox>(&dialog, "speedCombo");
        // Indexes run from 0 to 17, so item 17 is the last speed. The track box stays empty until
        // setAudioTracks is called.
        QCOMPARE(speed->count(), 18);
        QCOMPARE(speed->currentText(), QStringLiteral("1.0"));
        QCOMPARE(speed->itemText(17), QStringLiteral("15.0"));
        QCOMPARE(child<QComboBox>(&dialog, "rotateCombo")->count(), 4);
        QCOMPARE(child<QComboBox>(&dialog, "audioTrackCombo")->count(), 0);
    }

    void everyIntervalChangeEmits()
    {
        PlayerControlDialog dialog;
        QSignalSpy changes(&dialog, &PlayerControlDialog::timeUpdateChanged);
        auto* spin = child<QSpinBox>(&dialog, "timeUpdateIntervalSpin");
        // QSpinBox signals only real changes, so two different values are needed to count two
        // emissions. The last one must carry 70.
        spin->setValue(7);
        spin->setValue(70);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(1), (QVariantList{true, 70}));
    }

    void speedsAndAnglesFromTexts_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("text");
        // A QVariant column lets one table hold speeds as doubles and angles as ints, so the
        // comparison also checks the type that is emitted.
        QTest::addColumn<QVariant>("emitted");
        QTest::newRow("0.75") << "speedCombo" << "0.75" << QVariant(0.75);
        QTest::newRow("15.0") << "speedCombo" << "15.0" << QVariant(15.0);
        QTest::newRow("270") << "rotateCombo" << "270" << QVariant(270);
    }

    void speedsAndAnglesFromTexts()
    {
        QFETCH(QString, combo);
        QFETCH(QString, text);
        QFETCH(QVariant, emitted);
        PlayerControlDialog dialog;
        QSignalSpy speeds(&dialog, &PlayerControlDialog::speedChanged);
        QSignalSpy angles(&dialog, &PlayerControlDialog::rotateChanged);
        child<QComboBox>(&dialog, qPrintable(combo))->setCurrentText(text);
        // Both signals are watched, and the combo name of the row selects the one that has to fire
        // exactly once.
        QSignalSpy& spy = combo == "speedCombo" ? speeds : angles;
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0), emitted);
    }

    // What the player plays at shows in the box; the player is not told it back.
    void speedShownAsPlayed()
    {
        PlayerControlDialog dialog;
        QSignalSpy speeds(&dialog, &PlayerControlDialog::speedChanged);
        auto* box = child<QComboBox>(&dialog, "speedCombo");
        QStringList shown;
        // 0.1 + 0.2 is slightly more than 0.3 as a double and must still show as "0.3". Whole
        // speeds keep their decimal, so 3.0 shows as "3.0".
        for (double speed : {0.5, 0.25, 0.1 + 0.2, 3.0, 1.0}) {
            dialog.showSpeed(speed);
            shown << box->currentText();
        }
        QCOMPARE(shown, (QStringList{"0.5", "0.25", "0.3", "3.0", "1.0"}));
        // Showing speeds leaves no extra entries behind: the box still has its 18 items.
        QCOMPARE(box->count(), 18);
        // None of the five calls may emit, or the player would be sent its own speed again.
        QCOMPARE(speeds.size(), 0);
        // A choice made in the box must still emit afterwards, so the silence may last only while
        // showSpeed runs.
        box->setCurrentText(QStringLiteral("2.0"));
        QCOMPARE(speeds.size(), 1);
        QCOMPARE(speeds.at(0).at(0).toDouble(), 2.0);
    }

    void audioTracks()
    {
        PlayerControlDialog dialog;
        QSignalSpy tracks(&dialog, &PlayerControlDialog::audioTrackChanged);
        dialog.setAudioTracks({{"Audio track 1: aac", 1}, {"Audio track 2: ac3", 2}});
        auto* box = child<QComboBox>(&dialog, "audioTrackCombo");
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(1), QStringLiteral("Audio track 2: ac3"));
        // Filling the box selects its first item, and this is announced once with that track's
        // number, 1. The signal carries the number given with the item and not its index.
        QCOMPARE(tracks.size(), 1);
        QCOMPARE(tracks.at(0).at(0).toInt(), 1);
        box->setCurrentIndex(1);
        QCOMPARE(tracks.last().at(0).toInt(), 2);
        // Emptying the box emits 0, the number that stands for no track.
        dialog.clearAudioTracks();
        QCOMPARE(box->count(), 0);
        QCOMPARE(tracks.last().at(0).toInt(), 0);
        // Refilling starts again from the first track.
        dialog.setAudioTracks({{"Audio track 1: opus", 1}});
        QCOMPARE(tracks.last().at(0).toInt(), 1);
    }
};

QTEST_MAIN(TestPlayerControlDialog)
#include "tst_playercontroldialog.moc"
