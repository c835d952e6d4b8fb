// The preview wrapper around the real player under X11 (xvfb-run): opening, stopping in both
// modes, closing, the read-outs, the volume popup and its setting, dropped and chosen files, and
// the frame index with each of its results.

#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "media/videoframeinfo.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "Frames/videoplayerwrapwidget.h"
#include "mpvread.h"
#include "nullmpvclient.h"
#include "widgets/trackslider.h"
#include "widgets/volumewidget.h"
#include "../support/lavfimedia.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Drives a real preview wrapper with synthetic clicks, drops and signals, and checks what it
// shows, what it emits and what libmpv reports. The sample media are made once for the run, while
// each test builds its own wrapper with makeWrapper and cleanup destroys it. openClip is the
// shared way to a loaded, paused clip and needs makeWrapper first. Message boxes and dialogs pass
// through handlers that record them in boxes and dialogs, which init empties before the next test.
// Waits that poll for a result give up after kWait milliseconds.
constexpr int kWait = 15000;

// A stand-in "ffprobe" first on PATH for the life of the object, running `body` as its script.
class ProbeOnPath {
public:
    // When the script cannot be written, PATH stays as it was and the real program remains in use.
    // The object must exist before the clip is opened, since the index is built during opening.
    explicit ProbeOnPath(const QByteArray& body)
    {
        const QString script = folder.filePath(QStringLiteral("ffprobe"));
        if (!Common::writeFile(script, "#!/bin/sh\n" + body + "\n"))
            return;
        // The script is started as a program, so it needs the execute bit besides read and write.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The folder goes in front of the old PATH instead of replacing it, so the script's own
        // commands and other tools are still found.
        qputenv("PATH", QFile::encodeName(folder.path()) + ':' + originalPath);
    }
    // The body runs before the members are destroyed, so PATH stops naming the folder before
    // QTemporaryDir removes it.
    ~ProbeOnPath() { qputenv("PATH", originalPath); }
    // A copy would restore PATH a second time, possibly while another object still relies on its
    // own entry.
    ProbeOnPath(const ProbeOnPath&) = delete;
    ProbeOnPath& operator=(const ProbeOnPath&) = delete;

private:
    QTemporaryDir folder;
    // Read by the member initialiser, hence before the constructor body changes PATH.
    QByteArray originalPath = qgetenv("PATH");
};

GlobalSettings* settings()
{
    return GlobalSettings::instance();
}

} // namespace

class TestVideoPlayerWrapWidget : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString clip;
    QString audio;
    // Null between tests. The accessors below dereference it, so they work only after makeWrapper.
    std::unique_ptr<VideoPlayerWrapWidget> wrap;
    // Texts of the message boxes asked for during the current test, in order.
    QStringList boxes;
    // Class names of the dialogs run during the current test, in order.
    QStringList dialogs;

    // Looks a widget up by type and object name at any depth below the wrapper. Renaming a widget
    // in the form therefore breaks these tests at the assertion, in builds that keep assertions.
    template <typename T>
    T* child(const char* name) const
    {
        T* found = wrap->findChild<T*>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }
    QLineEdit* timeEdit() const { return child<QLineEdit>("videoTimeEdit"); }
    QLineEdit* frameEdit() const { return child<QLineEdit>("videoFrameEdit"); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    // Found by type alone, so it relies on the wrapper having a single VolumeWidget beneath it.
    VolumeWidget* popup() const { return wrap->findChild<VolumeWidget*>(); }
    MpvWidget* mpv() const { return wrap->player()->player()->mpvWidget(); }

    // The client is installed before the wrapper is built because the wrapper has its player from
    // the start: noFileDoesNothing queries it with no file opened. Only frameIndexDone asks for
    // pictures, as it can save a screenshot.
    void makeWrapper(bool pictures = false)
    {
        NullMpvClient::install(pictures);
        wrap = std::make_unique<VideoPlayerWrapWidget>();
        wrap->resize(640, 420);
        wrap->show();
        QVERIFY(QTest::qWaitForWindowExposed(wrap.get()));
    }

    // Opens the clip and waits until the player has started it, past the reopening of the first
    // file in render-context mode.
    void openClip()
    {
        wrap->openVideo(clip);
        // A known duration alone is not enough: the controls must have been enabled as well before
        // a test may click them.
        QTRY_VERIFY_WITH_TIMEOUT(wrap->player()->totalTime() > 0 && button("playPauseButton")->isEnabled(),
                                 kWait);
        // The player can already be paused after the first opening, so testing for pause at once
        // could succeed too early. The fixed wait lets the reopening go by first.
        QTest::qWait(1600);
        QTRY_VERIFY_WITH_TIMEOUT(wrap->player()->isPaused(), kWait);
    }

    void dropUrls(const QList<QUrl>& urls)
    {
        // Lives on the stack: sendEvent delivers both events before it returns, and neither event
        // takes ownership of the data.
        QMimeData data;
        data.setUrls(urls);
        // The toolkit hands a drop only to the widget that took the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(wrap.get(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(wrap.get(), &drop);
    }

private slots:
    // A skip here skips every test in the class, so the tests need not check for the X server or
    // the tools themselves.
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the player needs an X server (xvfb-run)");
        if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
            QSKIP("ffmpeg and ffprobe are needed");
        clip = dir.filePath("clip.mp4");
        // Three seconds at 25 frames a second give the 75 frames that the frame index tests
        // expect. Changing the rate or the duration means changing those numbers and the time
        // pattern in openPlayAndStop.
        QVERIFY(makeLavfiMedia(clip, {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=3",
                                      "-f", "lavfi", "-i", "sine=duration=3", "-c:v", "libx264",
                                      "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"}));
        audio = dir.filePath("tone.wav");
        QVERIFY(makeLavfiMedia(audio, {"-f", "lavfi", "-i", "sine=duration=1"}));
        // Answers with 0 instead of showing a box, which would otherwise wait for a user and stall
        // the run.
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            boxes << request.text;
            return 0;
        });
        // Unlike message boxes, dialogs really run here: the frame index dialog has to do its work
        // and close by itself.
        Common::setDialogHandler([this](QDialog* dialog) {
            dialogs << dialog->metaObject()->className();
            return dialog->exec();
        });
    }

    // Runs before every data row too, so the exact list comparisons see only what that row caused.
    void init()
    {
        boxes.clear();
        dialogs.clear();
    }

    void cleanup()
    {
        wrap.reset();
        // The handler set in chooseFile captures that test's local list by reference, so it must
        // not outlive the test and be called by a later one.
        Common::setFileChooserHandler({});
    }

    void initialForm()
    {
        makeWrapper();
        QCOMPARE(timeEdit()->text(), QStringLiteral("00:00:00,000/00:00:00,000"));
        QVERIFY(timeEdit()->isReadOnly());
        QVERIFY(frameEdit()->isHidden());
        QVERIFY(!button("playPauseButton")->isEnabled());
        QVERIFY(button("playPauseButton")->isCheckable());
        QVERIFY(!child<TrackSlider>("videoTracker")->isEnabled());
        QCOMPARE(button("dec3sButton")->toolTip(), QStringLiteral("back 3s"));
        QCOMPARE(button("stopButton")->size(), QSize(25, 25));
        // isHidden is used rather than isVisible because it tells whether the widget itself was
        // hidden, whatever the state of its parents.
        for (const char* name : {"fillStartTimeButton", "fillEndTimeButton", "dialogTrackButton"})
            QVERIFY(button(name)->isHidden());
        QVERIFY(child<QFrame>("speedFrame")->isHidden());
        QVERIFY(!child<QWidget>("horizontalSpacerWidget")->isHidden());
        QCOMPARE(child<QComboBox>("speedComboBox")->currentText(), QStringLiteral("1.0"));
        QVERIFY(popup()->isHidden());
        QVERIFY(!wrap->styleSheet().isEmpty());

        // With the speed frame shown, the spacer widget disappears: the two are never expected
        // together.
        wrap->setFillButtonsVisible(true);
        wrap->setSpeedVisible(true);
        QVERIFY(!button("dialogTrackButton")->isHidden());
        QVERIFY(!child<QFrame>("speedFrame")->isHidden());
        QVERIFY(child<QWidget>("horizontalSpacerWidget")->isHidden());
        QSignalSpy starts(wrap.get(), &VideoPlayerWrapWidget::fillStartTime);
        QSignalSpy ends(wrap.get(), &VideoPlayerWrapWidget::fillEndTime);
        button("fillStartTimeButton")->click();
        button("fillEndTimeButton")->click();
        // The button starts unchecked, so one click leaves it checked, which isDialogTrackChecked
        // reports below.
        button("dialogTrackButton")->click();
        QCOMPARE(starts.size(), 1);
        QCOMPARE(ends.size(), 1);
        QVERIFY(wrap->isDialogTrackChecked());
    }

    // "You may" + "open" + "a blank video" read as a sentence: a space apart, not glued.
    void openLinkStandsApartFromItsWords()
    {
        // The gap is measured between the drawn words, not between the widgets, because a button
        // is wider than its text.
        makeWrapper();
        const auto label = [this](const char* text) {
            for (QLabel* found : wrap->findChildren<QLabel*>()) {
                if (found->text() == QLatin1String(text))
                    return found;
            }
            // The cast gives both return statements the same type, without which the lambda's
            // return type could not be deduced.
            return static_cast<QLabel*>(nullptr);
        };
        QLabel* before = label("You may");
        QLabel* after = label("a blank video");
        QPushButton* link = nullptr;
        for (QPushButton* found : wrap->findChildren<QPushButton*>()) {
            if (found->text() == QLatin1String("open"))
                link = found;
        }
        QVERIFY(before && after && link);
        const int space = before->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        const int linkText = link->fontMetrics().horizontalAdvance(link->text());
        // Takes the link text as centred in its button. For a button at x 100 and 60 wide, the
        // centre is 129; a text 30 wide then runs from 114 to 144.
        const int linkLeft = link->geometry().center().x() - linkText / 2;
        const int linkRight = linkLeft + linkText;
        const int beforeRight = before->mapTo(wrap.get(), before->contentsRect().topRight()).x();
        const int afterLeft = after->mapTo(wrap.get(), after->contentsRect().topLeft()).x();
        // geometry() is relative to the button's parent, so the mapping starts from that parent
        // and not from the button.
        const int linkLeftInWrap = link->parentWidget()->mapTo(wrap.get(), QPoint(linkLeft, 0)).x();
        const int linkRightInWrap = link->parentWidget()->mapTo(wrap.get(), QPoint(linkRight, 0)).x();
        // Half a space is enough, which leaves room for rounding and font differences. With a
        // space of 4 pixels, a gap of 2 passes and a gap of 1 fails.
        QVERIFY2(linkLeftInWrap - beforeRight >= space / 2,
                 qPrintable(QStringLiteral("%1 px before the link").arg(linkLeftInWrap - beforeRight)));
        QVERIFY2(afterLeft - linkRightInWrap >= space / 2,
                 qPrintable(QStringLiteral("%1 px after the link").arg(afterLeft - linkRightInWrap)));
    }

    void noFileDoesNothing()
    {
        makeWrapper();
        // A missing file, a folder and an empty path must each be turned down without becoming the
        // current file.
        wrap->openVideo(dir.filePath("missing.mp4"));
        wrap->openVideo(dir.path());
        wrap->openVideo(QString());
        QVERIFY(!wrap->player()->isLoaded());
        QVERIFY(wrap->currentFile().isEmpty());
        // Steps and stop with nothing loaded change nothing.
        wrap->onAdd3s();
        wrap->onDec1s();
        wrap->onStop();
        QCOMPARE(timeEdit()->text(), QStringLiteral("00:00:00,000/00:00:00,000"));
    }

    void openPlayAndStop()
    {
        makeWrapper();
        // Attached before the clip is opened, because played is expected during the opening
        // itself.
        QSignalSpy played(wrap.get(), &VideoPlayerWrapWidget::played);
        QSignalSpy paused(wrap.get(), &VideoPlayerWrapWidget::pause);
        openClip();
        QVERIFY(!played.isEmpty());
        QCOMPARE(wrap->currentFile(), QFileInfo(clip).absoluteFilePath());
        auto* tracker = child<TrackSlider>("videoTracker");
        QVERIFY(tracker->isEnabled());
        // The slider counts in milliseconds, so its value can be compared with the player's time
        // directly.
        QCOMPARE(tracker->maximum(), int(wrap->player()->totalTime()));
        QVERIFY(frameEdit()->isHidden());

        // The same file again is not loaded again.
        QSignalSpy loads(wrap->player(), &BakaPlayer::loaded);
        wrap->openVideo(clip);
        // Nothing can be waited for when nothing should happen, so the test gives a wrong load 300
        // ms to show up.
        QTest::qWait(300);
        QCOMPARE(loads.size(), 0);

        button("playPauseButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(wrap->player()->isPlaying(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(button("playPauseButton")->isChecked(), kWait);
        QCOMPARE(button("playPauseButton")->toolTip(), QStringLiteral("pause"));
        QVERIFY(!paused.isEmpty());
        // The signal carries the paused state: false means that playback runs.
        QCOMPARE(paused.last().at(0).toBool(), false);
        QTRY_VERIFY_WITH_TIMEOUT(wrap->player()->currentTime() > 600, kWait);
        // The read-out may be refreshed later than the player's own time, so it gets a wait of its
        // own.
        QTRY_VERIFY_WITH_TIMEOUT(timeEdit()->text() != QStringLiteral("00:00:00,000/00:00:03,000"), kWait);
        // The total may start with 2 or 3 seconds, since the encoded length need not be exactly
        // 3000 ms. A text such as 00:00:00,640/00:00:03,000 matches, while a position of 4 seconds
        // does not.
        const QRegularExpression times(QStringLiteral("^00:00:0[0-3],\\d{3}/00:00:0[23],\\d{3}$"));
        QVERIFY2(times.match(timeEdit()->text()).hasMatch(), qPrintable(timeEdit()->text()));
        QVERIFY(tracker->value() > 0);

        QSignalSpy stopped(wrap.get(), &VideoPlayerWrapWidget::stopped);
        QSignalSpy closed(wrap.get(), &VideoPlayerWrapWidget::closed);
        button("stopButton")->click();
        // stopped may come after the click has returned, and the read-outs are compared only once
        // it has.
        QTRY_VERIFY_WITH_TIMEOUT(!stopped.isEmpty(), kWait);
        QCOMPARE(timeEdit()->text(), QStringLiteral("00:00:00,000/00:00:00,000"));
        QCOMPARE(tracker->value(), 0);
        QVERIFY(!button("playPauseButton")->isChecked());
        // Stopping only stops: the file stays the wrapper's.
        QCOMPARE(closed.size(), 0);
        QCOMPARE(wrap->currentFile(), QFileInfo(clip).absoluteFilePath());
    }

    void stopClosesWhenAsked()
    {
        makeWrapper();
        wrap->setCloseOnStop(true);
        openClip();
        QSignalSpy closed(wrap.get(), &VideoPlayerWrapWidget::closed);
        button("stopButton")->click();
        // Checked without a wait: in this mode the click must have closed the file by the time it
        // returns.
        QCOMPARE(closed.size(), 1);
        QVERIFY(wrap->currentFile().isEmpty());
        QVERIFY(!wrap->player()->isLoaded());
        QVERIFY(!button("playPauseButton")->isEnabled());
        // Closed, the same file opens again.
        openClip();
        QCOMPARE(wrap->currentFile(), QFileInfo(clip).absoluteFilePath());
        wrap->closeVideo();
        // The spy has counted since before the stop, so this is the first close plus the explicit
        // one.
        QCOMPARE(closed.size(), 2);
    }

    // Closing forgets the key and its watermark, in the player and in libmpv, so a file
    // without a key opens plain.
    void closeClearsKey()
    {
        makeWrapper();
        // The clip is not encrypted. The test needs only the key to reach libmpv's options, so
        // that closing has something to clear.
        wrap->openVideo(clip, "00112233445566778899aabbccddeeff");
        QVERIFY(wrap->player()->isLoaded());
        QVERIFY(!mpvProperty(mpv(), "demuxer-lavf-o").toMap().isEmpty());
        wrap->closeVideo();
        QVERIFY(wrap->player()->decryptionKey().isEmpty());
        // Read from libmpv itself, since clearing only the player's copy of the key would still
        // affect the next file.
        QVERIFY(mpvProperty(mpv(), "demuxer-lavf-o").toMap().isEmpty());
        QCOMPARE(mpvProperty(mpv(), "lavfi-complex").toString(), QString());
    }

    void speedFromItemText()
    {
        makeWrapper();
        wrap->setSpeedVisible(true);
        openClip();
        // The speed is taken from the item's text, so the entries must stay readable as numbers:
        // "1.5" has to arrive as 1.5.
        child<QComboBox>("speedComboBox")->setCurrentText(QStringLiteral("1.5"));
        QTRY_COMPARE_WITH_TIMEOUT(mpv()->getSpeed(), 1.5, kWait);
    }

    void volumeBothWays()
    {
        // Stored before the wrapper exists, so that the value comes from the setting and not from
        // a change seen later. Settings outlive the test, so later tests start with the last
        // volume stored here.
        settings()->setValue(GlobalSettings::PlayerVolumeNormalizationValue, QStringLiteral("70"));
        makeWrapper();
        openClip();
        // A loaded file plays at the stored volume.
        QTRY_COMPARE_WITH_TIMEOUT(mpv()->getVolume(), 70, kWait);
        // Attached after loading, so the count below covers only the change made through the
        // popup.
        QSignalSpy shown(mpv(), &MpvWidget::onShowText);

        // From the popup: shown on screen, stored, and the button switched to its mute images.
        popup()->applyVolume(0);
        QCOMPARE(settings()->value(GlobalSettings::PlayerVolumeNormalizationValue), QStringLiteral("0"));
        QCOMPARE(button("volumeButton")->property("mute").toBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(mpv()->getVolume(), 0, kWait);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("Volume: 0%"));
        // Zero is the floor: a further step down changes neither the popup nor the setting.
        wrap->onDecVolume();
        QCOMPARE(popup()->volume(), 0);
        QCOMPARE(settings()->value(GlobalSettings::PlayerVolumeNormalizationValue), QStringLiteral("0"));

        // 300 is the ceiling, so the step up leaves it there and the step down gives 299. Leaving
        // zero also takes the button out of its mute state.
        popup()->applyVolume(300);
        QCOMPARE(button("volumeButton")->property("mute").toBool(), false);
        wrap->onIncVolume();
        QCOMPARE(popup()->volume(), 300);
        QCOMPARE(settings()->value(GlobalSettings::PlayerVolumeNormalizationValue), QStringLiteral("300"));
        wrap->onDecVolume();
        QCOMPARE(popup()->volume(), 299);
        QCOMPARE(settings()->value(GlobalSettings::PlayerVolumeNormalizationValue), QStringLiteral("299"));

        // From another page through the setting: applied quietly.
        shown.clear();
        settings()->setValue(GlobalSettings::PlayerVolumeNormalizationValue, QStringLiteral("40"));
        QTRY_COMPARE_WITH_TIMEOUT(mpv()->getVolume(), 40, kWait);
        // The popup must follow the setting as well, or its next step would start from an outdated
        // volume.
        QTRY_COMPARE_WITH_TIMEOUT(popup()->volume(), 40, kWait);
        QCOMPARE(shown.size(), 0);
    }

    void volumePopupAboveButton()
    {
        makeWrapper();
        button("volumeButton")->click();
        QVERIFY(popup()->isVisible());
        const QPoint corner = button("volumeButton")->mapToGlobal(QPoint(0, 0));
        // Centred over the 25 pixel wide button with a gap of 5 pixels above it. With the button
        // at (200, 400) and a popup of 35 by 120, x is 200 + (25 - 35) / 2 = 195 and y is 400 -
        // 120 - 5 = 275.
        QCOMPARE(popup()->pos(),
                 QPoint(corner.x() + (25 - popup()->width()) / 2, corner.y() - popup()->height() - 5));
        // The wheel over the button turns the popup's slider while it shows.
        const int before = popup()->volume();
        // An angle of 120 is one notch of an ordinary wheel, and it moves the volume by 5. The
        // comparison is relative because the starting volume depends on the stored setting.
        QWheelEvent wheel(QPointF(5, 5), button("volumeButton")->mapToGlobal(QPoint(5, 5)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(button("volumeButton"), &wheel);
        QCOMPARE(popup()->volume(), before + 5);
        button("volumeButton")->click();
        QVERIFY(!popup()->isVisible());
    }

    // The numbers are how often setVideo and setProject must be emitted. Audio is announced as a
    // video, text files as projects, and pictures and folders not at all.
    void dropClassification_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("videos");
        QTest::addColumn<int>("projects");
        QTest::newRow("video") << "clip.mp4" << 1 << 0;
        QTest::newRow("audio") << "tone.wav" << 1 << 0;
        QTest::newRow("text") << "script.txt" << 0 << 1;
        QTest::newRow("project") << "work.zvuml" << 0 << 1;
        QTest::newRow("png picture") << "still.png" << 0 << 0;
        QTest::newRow("jpeg picture") << "still.jpg" << 0 << 0;
        QTest::newRow("folder") << "folder" << 0 << 0;
    }

    void dropClassification()
    {
        QFETCH(QString, name);
        QFETCH(int, videos);
        QFETCH(int, projects);
        QImage picture(64, 36, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(dir.filePath("still.png")));
        QVERIFY(picture.save(dir.filePath("still.jpg")));
        for (const char* file : {"script.txt", "work.zvuml"}) {
            QVERIFY(Common::writeFile(dir.filePath(file), "1\n"));
        }
        // mkpath also succeeds when the folder exists, which matters because the rows share one
        // directory and this runs for each of them.
        QVERIFY(QDir(dir.path()).mkpath("folder"));
        makeWrapper();
        QSignalSpy videoSpy(wrap.get(), &VideoPlayerWrapWidget::setVideo);
        QSignalSpy projectSpy(wrap.get(), &VideoPlayerWrapWidget::setProject);
        const QString path = dir.filePath(name);
        // The clip follows as a second file to show that only the first one counts: dropping
        // still.png with clip.mp4 must announce nothing.
        dropUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(clip)});
        QCOMPARE(videoSpy.size(), videos);
        QCOMPARE(projectSpy.size(), projects);
        // Without this guard, at(0) would be called on an empty spy in the rows that expect no
        // signal.
        if (videos)
            QCOMPARE(videoSpy.at(0).at(0).toString(), path);
        if (projects)
            QCOMPARE(projectSpy.at(0).at(0).toString(), path);
        // Announced only: the host decides what to open.
        QVERIFY(!wrap->player()->isLoaded());
    }

    void dropWithoutLocalFile()
    {
        makeWrapper();
        QSignalSpy videoSpy(wrap.get(), &VideoPlayerWrapWidget::setVideo);
        dropUrls({});
        // A remote address has no local path, so it must not be announced as a video.
        dropUrls({QUrl("https://example.com/clip.mp4")});
        QCOMPARE(videoSpy.size(), 0);
    }

    // hintMode picks the hint set before the chooser opens: 0 leaves the page as built, 1 sets the
    // video hint and 2 the project hint. Only the video hint is expected to bring a file filter.
    void chooseFile_data()
    {
        QTest::addColumn<int>("hintMode");
        QTest::addColumn<bool>("videoFilter");
        QTest::newRow("open page") << 0 << false;
        QTest::newRow("video hint") << 1 << true;
        QTest::newRow("project hint") << 2 << false;
    }

    void chooseFile()
    {
        QFETCH(int, hintMode);
        QFETCH(bool, videoFilter);
        makeWrapper();
        if (hintMode == 1)
            wrap->player()->setVideoDropHint();
        else if (hintMode == 2)
            wrap->player()->setProjectDropHint();
        QList<Common::FileChooserRequest> requests;
        // Answers in place of a real file dialog and keeps the request, so that its caption,
        // parent and filter can be checked.
        Common::setFileChooserHandler([&](const Common::FileChooserRequest& request) {
            requests << request;
            return QStringList{audio};
        });
        QSignalSpy videoSpy(wrap.get(), &VideoPlayerWrapWidget::setVideo);
        // Emits the player's signal directly, which tests the wrapper's reaction without depending
        // on the layout of the open page.
        emit wrap->player()->openFile();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).caption, QStringLiteral("video file"));
        QCOMPARE(requests.at(0).parent, wrap.get());
        QVERIFY(requests.at(0).directory.isEmpty());
        QCOMPARE(requests.at(0).filter.contains(QStringLiteral("*.mp4")), videoFilter);
        QCOMPARE(requests.at(0).filter.isEmpty(), !videoFilter);
        QCOMPARE(videoSpy.size(), 1);
    }

    void frameIndexDone()
    {
        makeWrapper(true);
        // Must come before openClip, since the index is built as part of opening a file.
        wrap->setFrameIndexEnabled(true);
        openClip();
        QCOMPARE(dialogs, QStringList{"LoadFrameInfoProgressDialog"});
        QVERIFY(boxes.isEmpty());
        QCOMPARE(wrap->player()->frameInfo()->frameCount(), 75);
        QVERIFY(!frameEdit()->isHidden());
        QVERIFY2(QRegularExpression("^\\d+/75$").match(frameEdit()->text()).hasMatch(),
                 qPrintable(frameEdit()->text()));
        button("playPauseButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(wrap->player()->currentTime() > 1000, kWait);
        // One second at 25 frames a second is about frame 25. Accepting 20 allows for a read-out
        // that lags a little behind the player.
        QTRY_VERIFY_WITH_TIMEOUT(frameEdit()->text().section('/', 0, 0).toInt() >= 20, kWait);
        wrap->player()->pause();

        // Saves a picture of the window for a person to look at when the variable names a
        // directory; otherwise the step is left out.
        const QString screenshots = qEnvironmentVariable("ZORVUE_SCREENSHOT_DIR");
        if (!screenshots.isEmpty())
            QVERIFY(wrap->screen()->grabWindow(wrap->winId()).save(screenshots + "/videoplayerwrapwidget.png"));

        wrap->closeVideo();
        QVERIFY(frameEdit()->isHidden());
    }

    void frameIndexError()
    {
        // Looked up before the stub is on PATH. A later lookup could find the stub, whose exec
        // would then start itself again and again.
        const QByteArray probe = Common::toolPath("ffprobe").toUtf8();
        // Adds an error line only to the call that lists packets, then hands over to the real
        // program with the same arguments. The index thus gets complete data together with a
        // reported error.
        ProbeOnPath stub("case \"$*\" in *-show_packets*) echo 'Missing key frame' >&2;; esac\nexec '"
                         + probe + "' \"$@\"");
        makeWrapper();
        wrap->setFrameIndexEnabled(true);
        openClip();
        QCOMPARE(boxes, QStringList{"There is an error in your video frame, please use the \"video "
                                    "suppression\" function to re suppress"});
        // The error leads to a warning, not to a refusal: all 75 frames are indexed and the file
        // still plays.
        QCOMPARE(wrap->player()->frameInfo()->frameCount(), 75);
        QVERIFY(!frameEdit()->isHidden());
        QVERIFY(frameEdit()->text().endsWith("/75"));
        button("playPauseButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(wrap->player()->isPlaying(), kWait);
    }

    void frameIndexFailed()
    {
        // The probe fails at once with no output, so there is nothing to build an index from.
        ProbeOnPath stub("exit 1");
        makeWrapper();
        wrap->setFrameIndexEnabled(true);
        openClip();
        QCOMPARE(dialogs, QStringList{"LoadFrameInfoProgressDialog"});
        // A failed probe stays silent, in contrast to a reported frame error, which shows a box.
        QVERIFY(boxes.isEmpty());
        QCOMPARE(wrap->player()->frameInfo()->frameCount(), 0);
        QVERIFY(!wrap->player()->frameInfo()->hasFrames());
        QVERIFY(frameEdit()->isHidden());
        QVERIFY(frameEdit()->text().isEmpty());
        // Losing the index must not cost the file: the clip stays open, only without a frame
        // read-out.
        QCOMPARE(wrap->currentFile(), QFileInfo(clip).absoluteFilePath());
    }
};

int main(int argc, char** argv)
{
    // The player needs the X server that xvfb-run provides, whatever the test default.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Built after the variable is set, because the platform plugin is chosen in this constructor.
    // The test object follows, so its widgets are gone before the application is.
    QApplication app(argc, argv);
    TestVideoPlayerWrapWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videoplayerwrapwidget.moc"
