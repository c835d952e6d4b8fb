// The listen-and-type window around the real player under X11 (xvfb-run): transport buttons and
// the shortcuts from the settings, Escape, the frozen tracker, and the three ways out for the
// text (file, editor, clear).

#include "Frames/linedialogs/listenrecorddialog.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "player/bakaplayer.h"
#include "widgets/sidebaredit.h"
#include "widgets/trackslider.h"
#include "widgets/volumewidget.h"
#include "../player/nullmpvclient.h"
#include "../support/lavfimedia.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Upper limit in milliseconds for one polled wait. The QTRY macros go on as soon as their
// condition holds, so a generous value costs time only when a test fails.
constexpr int kWait = 15000;

GlobalSettings* settings()
{
    return GlobalSettings::instance();
}

} // namespace

class TestListenRecordDialog : public QObject {
    Q_OBJECT

private:
    // Holds the generated clip and the exported files; the folder is removed when the test object
    // is destroyed.
    QTemporaryDir dir;
    QString clip;
    // Built anew by the tests and destroyed in cleanup(), so typed text, focus and bound shortcuts
    // do not pass from one test to the next.
    std::unique_ptr<ListenRecordDialog> dialog;
    QStringList boxes;
    // What the message box handler answers next. In the clear test 0 keeps the text and 1 lets it
    // go.
    int boxAnswer = 0;
    QList<Common::FileChooserRequest> choosers;
    // The path the file chooser handler returns; left empty, it plays a user who cancels.
    QString chosenPath;

    // Searches by object name at any depth below the dialog, so those names are part of what the
    // tests fix. A dialog must exist before this or one of the accessors below is called.
    template <typename T>
    T* child(const char* name) const
    {
        T* found = dialog->findChild<T*>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    SidebarEdit* edit() const { return child<SidebarEdit>("recordEdit"); }
    BakaPlayer* player() const { return dialog->player(); }
    // Takes only shortcuts parented to the dialog itself, in the order they were created. The
    // tests pick them by index, so adding or reordering shortcuts in the dialog shifts those
    // indexes.
    QList<QShortcut*> shortcuts() const { return dialog->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly); }

    void makeDialog()
    {
        dialog = std::make_unique<ListenRecordDialog>();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->activateWindow();
        // Focus checks and shortcuts depend on an active window: without one
        // QApplication::focusWidget() is null.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Loads the clip and waits until it stands paused at its start.
    void loadClip()
    {
        player()->load(clip);
        player()->showVideoPage();
        // Loading is asynchronous, so both sides are awaited: the player knowing the length, and
        // the dialog having enabled its button in response.
        QTRY_VERIFY_WITH_TIMEOUT(player()->totalTime() > 0 && button("playPauseButton")->isEnabled(),
                                 kWait);
        QTest::qWait(1600);
        QTRY_VERIFY_WITH_TIMEOUT(player()->isPaused(), kWait);
    }

    // Waits first for the player and then for the tooltip, which names what the next click will
    // do. That way a caller's next click or key press is not made before the dialog has caught up.
    void startPlaying()
    {
        button("playPauseButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(player()->isPlaying(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(button("playPauseButton")->toolTip(), QStringLiteral("pause"), kWait);
    }

    // Sets the answer for the chooser before the click that asks for it. The file is read straight
    // after click() returns, so the export has to be complete by then; raw bytes are returned so
    // that line ends and encoding stay visible.
    QByteArray exportText(const QString& text, const QString& path)
    {
        edit()->setPlainText(text);
        chosenPath = path;
        button("exportToFileButton")->click();
        return Common::readFile(path);
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole run, so no test builds a player on another
        // platform.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the player needs an X server (xvfb-run)");
        if (!mediaToolsPresent({"ffmpeg"}))
            QSKIP("ffmpeg is needed");
        clip = dir.filePath("clip.mp4");
        // Six seconds leave room for the furthest seek in the tests, to 4000 ms.
        QVERIFY(makeLavfiMedia(clip, {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=6",
                                      "-f", "lavfi", "-i", "sine=duration=6", "-c:v", "libx264",
                                      "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"}));
        // Done once, ahead of the first dialog, because each dialog brings its own player.
        NullMpvClient::install();
        // The handlers stand in for modal windows, which would block the run waiting for a user.
        // They record the request and answer at once; both capture this, and the test object in
        // main() lives through the whole run.
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            boxes << request.text;
            return boxAnswer;
        });
        Common::setFileChooserHandler([this](const Common::FileChooserRequest& request) {
            choosers << request;
            return chosenPath.isEmpty() ? QStringList() : QStringList{chosenPath};
        });
    }

    // Runs before each test and each data row. The handlers stay installed for the whole run, so
    // their records and answers have to be reset here.
    void init()
    {
        boxes.clear();
        choosers.clear();
        chosenPath.clear();
        boxAnswer = 0;
    }

    // Qt Test calls this after a failed test too, so a test that stops halfway does not leave its
    // window open for the next.
    void cleanup() { dialog.reset(); }

    void initialForm()
    {
        makeDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Listen record"));
        QCOMPARE(dialog->styleSheet(), Common::readTextFile(":/qss/listen_record.qss"));
        // Two empty strings would pass the comparison above, so a missing resource is caught here.
        QVERIFY(!dialog->styleSheet().isEmpty());
        QVERIFY(!button("playPauseButton")->isEnabled());
        QVERIFY(button("playPauseButton")->isCheckable());
        QVERIFY(!child<TrackSlider>("videoTracker")->isEnabled());
        QCOMPARE(child<QLineEdit>("videoTimeEdit")->text(), QStringLiteral("00:00:00,000/00:00:00,000"));
        QCOMPARE(child<QComboBox>("speedComboBox")->currentText(), QStringLiteral("1.0"));
        QVERIFY(child<QCheckBox>("clearCheck")->isChecked());
        QVERIFY(dialog->findChild<VolumeWidget*>()->isHidden());
        QCOMPARE(shortcuts().size(), 6);
        // Index 0 is the shortcut bound to the PlayPause setting, expected here at Alt+P, and
        // index 5 is the fixed Down key. Tests that change a setting therefore put the old value
        // back.
        QCOMPARE(shortcuts().at(0)->key(), QKeySequence(QStringLiteral("Alt+P")));
        QCOMPARE(shortcuts().at(5)->key(), QKeySequence(Qt::Key_Down));
    }

    void shortcutsFromSettings_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QKeySequence>("bound");
        // A setting may list several keys separated by semicolons, and the last non-empty one is
        // bound: "F5;Ctrl+P" gives Ctrl+P, while "Alt+P;" ignores the empty tail and gives Alt+P.
        // An empty setting leaves the shortcut without a key.
        QTest::newRow("last of two") << "F5;Ctrl+P" << QKeySequence(QStringLiteral("Ctrl+P"));
        QTest::newRow("trailing separator") << "Alt+P;" << QKeySequence(QStringLiteral("Alt+P"));
        QTest::newRow("empty") << "" << QKeySequence();
    }

    void shortcutsFromSettings()
    {
        QFETCH(QString, value);
        QFETCH(QKeySequence, bound);
        const QString before = settings()->value(GlobalSettings::PlayPause);
        settings()->setValue(GlobalSettings::PlayPause, value);
        dialog = std::make_unique<ListenRecordDialog>();
        // The constructor has read the setting by now. Restoring it before the comparison matters
        // because a failing QCOMPARE returns at once and would leave the changed value for later
        // tests.
        settings()->setValue(GlobalSettings::PlayPause, before);
        QCOMPARE(shortcuts().at(0)->key(), bound);
    }

    void updateShortcutsRebinds()
    {
        makeDialog();
        const QString before = settings()->value(GlobalSettings::ForwardThreeSecond);
        // The empty middle entry is skipped and F8, the last one, is the key expected after the
        // update.
        settings()->setValue(GlobalSettings::ForwardThreeSecond, QStringLiteral("F7;;F8"));
        // A changed setting does not reach an open dialog by itself; the old key stays bound until
        // updateShortcuts() is called.
        QCOMPARE(shortcuts().at(3)->key(), QKeySequence(QStringLiteral("Ctrl+Right")));
        dialog->updateShortcuts();
        QCOMPARE(shortcuts().at(3)->key(), QKeySequence(Qt::Key_F8));
        settings()->setValue(GlobalSettings::ForwardThreeSecond, before);
    }

    void transportAndFocus()
    {
        makeDialog();
        loadClip();
        auto* play = button("playPauseButton");
        QVERIFY(child<TrackSlider>("videoTracker")->isEnabled());
        // The tracker counts in milliseconds, the unit of seek() and currentTime(), so positions
        // can be compared without conversion.
        QCOMPARE(child<TrackSlider>("videoTracker")->maximum(), int(player()->totalTime()));

        // Escape while paused: focus to the controls, the player untouched, the window open.
        edit()->setFocus();
        QTest::keyClick(edit(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), play);
        QVERIFY(player()->isPaused());
        // QDialog closes on Escape by default, so a window still open shows that the dialog
        // handles the key in its own way.
        QVERIFY(dialog->isVisible());

        // Pausing by the button sends the user back to typing.
        startPlaying();
        play->click();
        QTRY_VERIFY_WITH_TIMEOUT(player()->isPaused(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(edit()), kWait);
        QCOMPARE(play->toolTip(), QStringLiteral("play"));

        // Escape while playing pauses and keeps the focus on play/pause.
        startPlaying();
        edit()->setFocus();
        QTest::keyClick(edit(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(player()->isPaused(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(play->toolTip(), QStringLiteral("play"), kWait);
        QCOMPARE(QApplication::focusWidget(), play);
        QVERIFY(dialog->isVisible());
        // The button is checkable, so a pause that did not come from clicking it has to take the
        // check mark back as well.
        QVERIFY(!play->isChecked());

        // The shortcut from the settings plays and pauses, from the text area too.
        edit()->setFocus();
        QTest::keyClick(edit(), Qt::Key_P, Qt::AltModifier);
        // The state is awaited between the two key presses; otherwise the second could arrive
        // while the player still reports the first state.
        QTRY_VERIFY_WITH_TIMEOUT(player()->isPlaying(), kWait);
        QTest::keyClick(edit(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(player()->isPaused(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(edit()), kWait);

        // Seeks: back 3 s from 1.5 s lands on 0; the arrows act once the focus left the text.
        player()->seek(1500);
        // Seeking is asynchronous and lands on a frame. At 25 frames a second these are 40 ms
        // apart, so a margin of 100 ms is enough.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->currentTime() - 1500) < 100, kWait);
        button("dec3sButton")->click();
        // 1500 - 3000 would be -1500, so this also covers the lower limit of a backward seek.
        QTRY_VERIFY_WITH_TIMEOUT(player()->currentTime() < 100, kWait);
        play->setFocus();
        // Right moves one second forward, from about 0 to about 1000 ms. Down then hands the focus
        // back to the text.
        QTest::keyClick(play, Qt::Key_Right);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->currentTime() - 1000) < 100, kWait);
        QTest::keyClick(play, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit()));
        QTest::keyClick(edit(), Qt::Key_Right);
        // Gives an unwanted seek time to show up. With the focus in the text, Right belongs to the
        // cursor and the position must stay near 1000 ms.
        QTest::qWait(300);
        QVERIFY(qAbs(player()->currentTime() - 1000) < 100);

        // Stop resets the read-outs; play/pause stays usable.
        button("stopButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(child<QLineEdit>("videoTimeEdit")->text(),
                                  QStringLiteral("00:00:00,000/00:00:00,000"), kWait);
        QVERIFY(!child<TrackSlider>("videoTracker")->isEnabled());
        // Unlike in the fresh form, where nothing was loaded and the button is disabled, the clip
        // can be started again after a stop.
        QVERIFY(play->isEnabled());
    }

    void trackerFrozenWhileHeld()
    {
        makeDialog();
        loadClip();
        auto* tracker = child<TrackSlider>("videoTracker");
        player()->seek(2000);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(tracker->value() - 2000) < 100, kWait);
        // Stands for a user holding the handle with the mouse.
        tracker->setSliderDown(true);
        player()->seek(4000);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->currentTime() - 4000) < 100, kWait);
        // Lets the player's own time reports arrive first; the direct call below then makes sure
        // at least one update is tried while the handle is held.
        QTest::qWait(700);
        dialog->onVideoTimeChanged();
        QVERIFY(qAbs(tracker->value() - 2000) < 100);
        tracker->setSliderDown(false);
        // The next update after the release brings the tracker to the position reached meanwhile,
        // 4000 ms. The clip is paused, so that position does not drift.
        dialog->onVideoTimeChanged();
        QVERIFY(qAbs(tracker->value() - 4000) < 100);
    }

    void exportToFileWritesCrLfUtf8()
    {
        makeDialog();
        const QString path = dir.filePath("record.txt");
        // Four bytes are expected: the single line feed becomes CR LF, with no byte order mark in
        // front and no line end added at the close.
        QCOMPARE(exportText(QStringLiteral("a\nb"), path), QByteArray("\x61\x0D\x0A\x62"));
        QCOMPARE(choosers.size(), 1);
        QCOMPARE(choosers.at(0).kind, Common::FileChooserRequest::SaveFile);
        QCOMPARE(choosers.at(0).caption, QStringLiteral("Export to file"));
        QCOMPARE(choosers.at(0).filter, QStringLiteral("Text file (*.txt);;all files (*.*)"));
        // "clearCheck" is ticked by default, so a successful export empties the text; the second
        // half of the test unticks it and the text stays.
        QVERIFY(edit()->toPlainText().isEmpty());
        QVERIFY(boxes.isEmpty());

        child<QCheckBox>("clearCheck")->setChecked(false);
        // Each of these characters takes three bytes in UTF-8, so 300000 bytes must arrive
        // complete, replacing the shorter file written before at the same path.
        const QString long_text = QString(100000, QChar(0x542C));
        QCOMPARE(exportText(long_text, path), long_text.toUtf8());
        QCOMPARE(edit()->toPlainText(), long_text);
    }

    void failedExportKeepsTextAndSaysSo()
    {
        makeDialog();
        const QString plainFile = dir.filePath("plain");
        QVERIFY(Common::writeFile(plainFile, "x"));
        // A path below a regular file cannot be created whatever rights the user has, so the
        // failure is certain even when the tests run as root.
        const QString path = plainFile + "/out.txt";
        exportText(QStringLiteral("keep me"), path);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.at(0).contains(path), qPrintable(boxes.at(0)));
        // "clearCheck" is still ticked here: the text may go only after the file has really been
        // written.
        QCOMPARE(edit()->toPlainText(), QStringLiteral("keep me"));
    }

    void cancelledExportChangesNothing()
    {
        makeDialog();
        edit()->setPlainText(QStringLiteral("text"));
        // init() left chosenPath empty, so the chooser reports no file.
        button("exportToFileButton")->click();
        QCOMPARE(edit()->toPlainText(), QStringLiteral("text"));
        QVERIFY(boxes.isEmpty());
    }

    void exportToEditorEmitsAndHides_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << "one\ntwo";
        // Empty text is handed over as well; the signal is not held back for it.
        QTest::newRow("empty") << "";
    }

    void exportToEditorEmitsAndHides()
    {
        QFETCH(QString, text);
        makeDialog();
        edit()->setPlainText(text);
        QSignalSpy requested(dialog.get(), &ListenRecordDialog::textLoadRequested);
        button("exportToEditorButton")->click();
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.at(0).at(0).toString(), text);
        QVERIFY(!dialog->isVisible());
        QVERIFY(edit()->toPlainText().isEmpty());
    }

    void closeOnlyHides()
    {
        makeDialog();
        edit()->setPlainText(QStringLiteral("draft"));
        // Closing must leave the object usable: the draft survives and the same dialog is shown
        // again below.
        dialog->close();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(edit()->toPlainText(), QStringLiteral("draft"));
        QSignalSpy more(dialog.get(), &ListenRecordDialog::moreShortcutKeySetting);
        dialog->show();
        button("moreButton")->click();
        QCOMPARE(more.size(), 1);
        QVERIFY(!dialog->isVisible());
    }

    void clearAsksFirst()
    {
        makeDialog();
        edit()->setPlainText(QStringLiteral("draft"));
        boxAnswer = 0;
        button("clearButton")->click();
        // Comparing the whole list also proves that exactly one question was asked.
        QCOMPARE(boxes, QStringList{QStringLiteral("Are you sure to clear?")});
        QCOMPARE(edit()->toPlainText(), QStringLiteral("draft"));
        boxAnswer = 1;
        button("clearButton")->click();
        QVERIFY(edit()->toPlainText().isEmpty());
    }

    void volumePopupToggles()
    {
        makeDialog();
        auto* popup = dialog->findChild<VolumeWidget*>();
        button("volumeButton")->click();
        QVERIFY(popup->isVisible());
        // Volume 0 must reach the button as its "mute" property, which links the popup back to the
        // window.
        popup->applyVolume(0);
        QCOMPARE(button("volumeButton")->property("mute").toBool(), true);
        button("volumeButton")->click();
        QVERIFY(popup->isHidden());
    }
};

int main(int argc, char** argv)
{
    // The player needs the X server that xvfb-run provides, whatever the test default.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The platform plugin is chosen while QApplication is constructed, so the variable has to be
    // set before this line.
    QApplication app(argc, argv);
    // Declared after the application, the test object is destroyed before it, so no widget it
    // still owns outlives QApplication.
    TestListenRecordDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listenrecorddialog.moc"
