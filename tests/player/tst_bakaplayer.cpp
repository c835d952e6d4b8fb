// The player front end: play ranges, throttled time, forwarded keys, restarts, keys and
// watermarks, full-screen toasts and frame-accurate stepping, through a recording libmpv.

#include "core/globalsettings.h"
#include "media/videoframeinfo.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "recordingmpvapi.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Each test drives a real BakaPlayer whose libmpv is the recording one. Input comes in three ways:
// calls on the front end, positions set straight on the widget by report, and events pushed into
// the recording and delivered by on_mpv_events. The results are read from the recorded calls and
// from signal spies. The helpers clear the recorded calls when they are done, so a test compares
// just what it caused itself; calls that matter have to be made after the last helper that clears.
class TestBakaPlayer : public QObject {
    Q_OBJECT

private:
    // Not owned: the factory gives the object away, and this keeps a plain pointer to it. It is
    // usable between init and cleanup, and the next init replaces it.
    RecordingMpvApi* api = nullptr;
    std::unique_ptr<BakaPlayer> front;

    MpvWidget* mpv() const { return front->player()->mpvWidget(); }

    // A started 10-second file, held paused the way a freshly loaded file is.
    void startFile()
    {
        // A test that has already loaded a file keeps it, so calling load first and then startFile
        // does not open the file twice.
        if (!front->isLoaded())
            front->load("/tmp/clip.mp4");
        // Delivered by the pump below: the player reads the length, and that read is what makes
        // the recording send the first restart.
        api->pushFileLoaded(10);
        mpv()->on_mpv_events();
        // libmpv answers the seek the start sent, then restarts playback there.
        api->pushSimple(MPV_EVENT_PLAYBACK_RESTART);
        mpv()->on_mpv_events();
        api->calls.clear();
    }

    // Stands in for a position from libmpv without going through the event queue. Both forms are
    // set, seconds and milliseconds, so 1500 gives 1.5 and 1500.
    void report(qint64 ms)
    {
        mpv()->timeSeconds = ms / 1000.0;
        mpv()->setMsecsTime(ms);
    }

    // The sent seeks without their first word: {"seek", "1", "absolute+exact"} is returned as
    // {"1", "absolute+exact"}, the form exactSeek builds. Other commands, frame steps among them,
    // are left out, so an empty result does not mean that nothing was sent.
    QList<QStringList> seeks() const
    {
        QList<QStringList> found;
        for (const QStringList& words : api->callsOf("async")) {
            if (words.first() == "seek")
                found << words.mid(1);
        }
        return found;
    }

    // Unlike seeks, this keeps the command word, so the expected lists start with "loadfile".
    QList<QStringList> loadfiles() const
    {
        QList<QStringList> found;
        for (const QStringList& words : api->callsOf("async")) {
            if (words.first() == "loadfile")
                found << words;
        }
        return found;
    }

    // The first file is opened again a moment after it was opened; a test that spans that
    // moment has it done first.
    void passReopening()
    {
        // The reopening is started by the player itself, so the event loop has to run until its
        // loadfile appears.
        QTRY_VERIFY_WITH_TIMEOUT(!loadfiles().isEmpty(), 5000);
        // What replacing a file looks like from outside: the old one ends with a stop, then the
        // new one starts, loads and shows a frame. Without these events the player would still be
        // waiting for the file.
        api->pushEndFile(MPV_END_FILE_REASON_STOP);
        api->pushSimple(MPV_EVENT_START_FILE);
        api->pushSimple(MPV_EVENT_FILE_LOADED);
        api->pushSimple(MPV_EVENT_PLAYBACK_RESTART);
        mpv()->on_mpv_events();
        api->calls.clear();
    }

    static QStringList exactSeek(const QString& position) { return {position, "absolute+exact"}; }

    // Ten frames at 25 fps, key frames at 0, 0.2 and 0.32 seconds.
    void fillIndex()
    {
        // Frame i stands at i * 0.04 seconds, which puts frame 3 at 0.12, frame 5 at 0.2 and the
        // last, frame 9, at 0.36. The expected seek targets in the tests below come from this
        // table.
        const QSharedPointer<VideoFrameInfo> index = front->frameInfo();
        for (int i = 0; i < 10; ++i) {
            VideoFrameInfo::Frame frame;
            // Display and decoding order are the same here, as in a stream without reordered
            // frames.
            frame.orderTime = frame.ptsTime = frame.dtsTime = i * 0.04;
            frame.keyFrame = i == 0 || i == 5 || i == 8;
            index->addPacket(frame);
        }
        index->setFrameCount(10);
    }

    // Positions the player at `ms` and lets the front end note the current frame.
    void standAt(qint64 ms)
    {
        // frameCounterText is called for its effect, not its text: steps start from the frame it
        // notes. The clear comes last and also drops whatever the test sent before, such as a
        // play.
        report(ms);
        front->frameCounterText();
        api->calls.clear();
    }

private slots:
    void init()
    {
        // The factory has to be in place before BakaPlayer is built, since that is when the widget
        // asks for its libmpv.
        MpvApi::setFactory([this] {
            auto recording = std::make_unique<RecordingMpvApi>();
            api = recording.get();
            return recording;
        });
        front = std::make_unique<BakaPlayer>();
        // Emptied at once, so the lambda, which captures this object, serves just the one player
        // built above.
        MpvApi::setFactory({});
        // Drops the options and observations sent while the player was set up.
        api->calls.clear();
    }

    // Destroying the front end also ends timers and reopenings still pending, so they cannot reach
    // into the next test.
    void cleanup() { front.reset(); }

    void theIndexProbeGivesTheStartDelay_data()
    {
        QTest::addColumn<QString>("indexed");
        QTest::addColumn<double>("delay");
        QTest::newRow("the same file, at once") << "/tmp/late.ts" << 0.5;
        QTest::newRow("another file, after its own probe") << "/tmp/other.ts" << 0.0;
    }

    void theIndexProbeGivesTheStartDelay()
    {
        QFETCH(QString, indexed);
        QFETCH(double, delay);
        const QSharedPointer<VideoFrameInfo> index = front->frameInfo();
        index->setVideoFile(indexed);
        // The stream starts at 1.9 seconds and the container at 1.4, so the picture is late by
        // 0.5. That delay belongs to the indexed file and must not be applied when another one is
        // loaded.
        const QJsonObject probe{
            {"format", QJsonObject{{"start_time", "1.400000"}, {"duration", "10.0"}}},
            {"streams", QJsonArray{QJsonObject{{"start_time", "1.900000"}}}}};
        index->setStartFromProbe(probe, 10.0);
        front->load("/tmp/late.ts");
        // QCOMPARE compares doubles relative to their size, which leaves no tolerance around zero;
        // adding 1 to both sides gives the 0.0 row the same tolerance as the other.
        QCOMPARE(mpv()->videoStartDelaySeconds() + 1, delay + 1);
    }

    // The end is noticed from reported positions, which rarely hit it exactly: 1500 lies inside
    // the range, and 2040 is the first report past 2000. It ends the range once and pauses.
    void playRangeEndsByPosition()
    {
        startFile();
        QSignalSpy ended(front.get(), &BakaPlayer::playRangeEnded);
        QSignalSpy rangeTimes(front.get(), &BakaPlayer::playRangeTimeChanged);
        front->playRange(1000, 2000);
        QCOMPARE(seeks(), (QList<QStringList>{exactSeek("1")}));
        QVERIFY(front->isPlaying());
        report(1500);
        QVERIFY(ended.isEmpty());
        report(2040);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(rangeTimes.size(), 2);
        QVERIFY(front->isPaused());
        QVERIFY(!front->isPlayRangeActive());
    }

    void playRangeWithoutEndNeverEnds()
    {
        startFile();
        QSignalSpy ended(front.get(), &BakaPlayer::playRangeEnded);
        // An end of 0 means an open range, not one that is over at once, so even 9000 leaves it
        // active.
        front->playRange(1000, 0);
        report(9000);
        QVERIFY(ended.isEmpty());
        QVERIFY(front->isPlayRangeActive());
    }

    void seekAndRange()
    {
        startFile();
        front->setTotalTime(10000);
        QSignalSpy ended(front.get(), &BakaPlayer::playRangeEnded);
        front->playRange(1000, 2000);
        // 1500 lies between 1000 and 2000, so the range goes on. 5000 lies outside and ends it,
        // but unlike an end reached by playing it does not pause.
        front->seek(1500);
        QVERIFY(ended.isEmpty());
        front->seek(5000);
        QCOMPARE(ended.size(), 1);
        QVERIFY(front->isPlaying());
        api->calls.clear();
        // Beyond the total time of 10000 set above, so the request is dropped and not cut down to
        // the end.
        front->seek(20000);
        QVERIFY(seeks().isEmpty());
    }

    void intensiveTimeThrottles()
    {
        startFile();
        front->setIntensiveTime(true, 500);
        front->play();
        QSignalSpy times(front.get(), &BakaPlayer::timeChanged);
        QSignalSpy intensive(front.get(), &BakaPlayer::intensiveTimeChanged);
        // Steps of 100 up to 2000 make 20 reports. The intensive signal carries all of them, while
        // with an interval of 500 the ordinary one fires three times.
        for (qint64 ms = 100; ms <= 2000; ms += 100)
            report(ms);
        QCOMPARE(intensive.size(), 20);
        QCOMPARE(times.size(), 3);
        // Paused, the interval no longer applies: all five reports from 2100 to 2500 reach the
        // ordinary signal, so a step of a single frame is not swallowed.
        front->pause();
        times.clear();
        for (qint64 ms = 2100; ms <= 2500; ms += 100)
            report(ms);
        QCOMPARE(times.size(), 5);
    }

    void forwardedKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("control");
        QTest::newRow("one frame") << "Shift+F9" << int(GlobalSettings::ForwardOneFrame);
        QTest::newRow("two settings") << "Shift+F10" << int(GlobalSettings::PlayPause);
        QTest::newRow("volume down") << "Shift+F11" << int(GlobalSettings::VolumeDown);
        QTest::newRow("no match") << "Shift+F12" << -1;
    }

    void forwardedKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, control);
        GlobalSettings* settings = GlobalSettings::instance();
        settings->setValue(GlobalSettings::ForwardOneFrame, "Shift+F9");
        // This key is also given to IncSpeed10 below. A key shared by two settings must send one
        // control, here PlayPause, and not both.
        settings->setValue(GlobalSettings::PlayPause, "Shift+F10");
        settings->setValue(GlobalSettings::IncSpeed10, "Shift+F10");
        settings->setValue(GlobalSettings::VolumeDown, "Shift+F11");
        QSignalSpy controls(front.get(), &BakaPlayer::playControl);
        front->onKeyPress(key);
        if (control < 0) {
            QVERIFY(controls.isEmpty());
            return;
        }
        QCOMPARE(controls.size(), 1);
        QCOMPARE(controls.at(0).at(0).toInt(), control);
        // The comparison above takes its number from the enum, so it would still pass if the enum
        // were renumbered. This pins the value that the signal carries.
        QCOMPARE(int(GlobalSettings::ForwardOneFrame), 103);
    }

    void restartAfterStop()
    {
        // Loaded before startFile, which then skips its own load.
        front->load("/tmp/clip.mp4");
        startFile();
        QSignalSpy stops(front.get(), &BakaPlayer::stopped);
        api->pushEndFile(MPV_END_FILE_REASON_EOF);
        mpv()->on_mpv_events();
        QCOMPARE(stops.size(), 1);
        // The restart comes later than the stop, from the event loop. It opens the same file with
        // no further words, unlike the reopening of the first file, which adds a start position.
        QTRY_COMPARE_WITH_TIMEOUT(loadfiles(), (QList<QStringList>{{"loadfile", "/tmp/clip.mp4"}}),
                                  1000);
    }

    // A file asked for after the stop, still opening when the restart runs, is opened once.
    void restartAfterANewLoadLeavesItsOpen()
    {
        front->load("/tmp/clip.mp4");
        startFile();
        api->pushEndFile(MPV_END_FILE_REASON_EOF);
        mpv()->on_mpv_events();
        front->load("/tmp/other.mp4");
        // Long enough for the restart to run; it must find the new file still opening and add no
        // second loadfile.
        QTest::qWait(300);
        QCOMPARE(loadfiles(), (QList<QStringList>{{"loadfile", "/tmp/other.mp4"}}));
    }

    // A file opened again (the reload of the first file) is already open when the restart runs:
    // toggling pause there would let it run a frame.
    void restartWhileAnotherFileIsOpenOnlyPauses()
    {
        front->load("/tmp/clip.mp4");
        startFile();
        api->pushEndFile(MPV_END_FILE_REASON_STOP);
        mpv()->on_mpv_events();
        // Puts the widget into the state of an open file without a loadfile, so the restart set
        // off by the stop above finds it started.
        mpv()->setPlayState(Mpv::Started);
        api->calls.clear();
        QTest::qWait(300);
        QCOMPARE(api->calls, (QList<QStringList>{{"prop-async", "pause", "1"}}));
        QVERIFY(front->isPaused());
    }

    // The page answers a start by playing and pausing within the same notification; the
    // front end must end up with the state the video widget ends up with.
    void startWithoutPendingPauseEndsPaused()
    {
        startFile();
        mpv()->setPlayState(Mpv::Started);
        QCOMPARE(mpv()->getPlayState(), Mpv::Paused);
        QVERIFY(front->isPaused());
    }

    void closeMediaInStoppedHandlerPreventsRestart()
    {
        front->load("/tmp/clip.mp4");
        startFile();
        // A direct connection, so closeMedia runs inside the stopped signal, before the restart
        // has its turn in the event loop.
        connect(front.get(), &BakaPlayer::stopped, front.get(), &BakaPlayer::closeMedia);
        api->pushEndFile(MPV_END_FILE_REASON_EOF);
        mpv()->on_mpv_events();
        QTest::qWait(300);
        QVERIFY(!loadfiles().contains(QStringList{"loadfile", "/tmp/clip.mp4"}));
        QVERIFY(!front->isLoaded());
    }

    // A close while nothing plays has no stop to hold back: a later file still restarts.
    void closeMediaWhileStoppedKeepsLaterRestart()
    {
        // Called with no file loaded, so no stop follows it. If the close left a mark behind, it
        // would suppress the restart expected at the end of this test.
        front->closeMedia();
        front->load("/tmp/clip.mp4");
        startFile();
        api->pushEndFile(MPV_END_FILE_REASON_EOF);
        mpv()->on_mpv_events();
        QTRY_COMPARE_WITH_TIMEOUT(loadfiles(), (QList<QStringList>{{"loadfile", "/tmp/clip.mp4"}}),
                                  500);
    }

    // The first file, opened before the picture was set up, is opened again where it then
    // stands; the pages see neither a stop nor a new start.
    void firstFileReopensWhereItStands()
    {
        startFile();
        // The position reported last, 3000 ms, is the one that has to come back as "start=3" in
        // the reopening loadfile.
        report(3000);
        QSignalSpy stops(front.get(), &BakaPlayer::stopped);
        QSignalSpy loads(front.get(), &BakaPlayer::loaded);
        QTRY_COMPARE_WITH_TIMEOUT(loadfiles(),
                                  (QList<QStringList>{{"loadfile", "/tmp/clip.mp4", "replace", "start=3"}}),
                                  5000);
        // The replaced file's end arrives as an ordinary stop event, and the player has to
        // recognise it as part of its own reopening. The spies were made after the first start, so
        // they count this one alone.
        api->pushEndFile(MPV_END_FILE_REASON_STOP);
        api->pushSimple(MPV_EVENT_START_FILE);
        api->pushSimple(MPV_EVENT_FILE_LOADED);
        mpv()->on_mpv_events();
        QVERIFY(stops.isEmpty());
        QVERIFY(loads.isEmpty());
        QVERIFY(front->isPaused());
    }

    void keyedLoadAndWatermark()
    {
        GlobalSettings::instance()->userLabel = "Ann (42)";
        QVERIFY(front->load("/tmp/a.mp4", "00ff"));
        // The key and the watermark have to be the first two options sent for the file. Later ones
        // are not compared.
        QCOMPARE(api->callsOf("option").mid(0, 2),
                 (QList<QStringList>{{"demuxer-lavf-o", "decryption_key=00ff"},
                                     {"lavfi-complex", Player::watermarkGraph("Ann (42)")}}));
        api->calls.clear();
        QVERIFY(front->load("/tmp/b.mp4"));
        // A load without a key removes the watermark but keeps the key: no new "demuxer-lavf-o" is
        // sent, and decryptionKey still returns the old one.
        QCOMPARE(api->callsOf("option"), (QList<QStringList>{{"lavfi-complex", ""}}));
        QCOMPARE(front->decryptionKey(), QString("00ff"));
    }

    // Emptied, the key leaves neither itself nor its watermark to the next file without one.
    void emptyKeyClearsKeyAndWatermark()
    {
        GlobalSettings::instance()->userLabel = "Ann (42)";
        QVERIFY(front->load("/tmp/a.mp4", "00ff"));
        api->calls.clear();
        QVERIFY(front->setDecryptionKey(QString()));
        QCOMPARE(api->callsOf("option"),
                 (QList<QStringList>{{"demuxer-lavf-o", ""}, {"lavfi-complex", ""}}));
        QVERIFY(front->decryptionKey().isEmpty());
        api->calls.clear();
        QVERIFY(front->load("/tmp/b.mp4"));
        // Both options were emptied when the key was, so the next load has nothing left to reset.
        QVERIFY(api->callsOf("option").isEmpty());
    }

    void nonHexKeyIsRefused()
    {
        // The key is checked before anything else happens: no call reaches libmpv, no file counts
        // as loaded, and the refused key is not remembered.
        QVERIFY(!front->load("/tmp/a.mp4", "not-a-key"));
        QVERIFY(api->calls.isEmpty());
        QVERIFY(!front->isLoaded());
        QVERIFY(front->decryptionKey().isEmpty());
    }

    void hideControlsWhileWindowedShowsToast()
    {
        front->show();
        // A label counts as visible only when its window is shown too, so the window has to be up
        // before the toast is looked for.
        QVERIFY(QTest::qWaitForWindowExposed(front.get()));
        front->hideFullScreenControls(false);
        bool shown = false;
        for (QLabel* label : front->findChildren<QLabel*>())
            shown = shown || (label->text() == "Video is not in fullscreen" && label->isVisible());
        QVERIFY(shown);
        // isHidden asks whether the bar itself was hidden, whatever its parents show, which
        // isVisible would not tell apart.
        QVERIFY(front->player()->findChild<QWidget*>("seekBar")->isHidden());
    }

    void fullScreenEnterAndClose()
    {
        front->show();
        QVERIFY(QTest::qWaitForWindowExposed(front.get()));
        front->showVideoPage();
        front->toggleFullScreen();
        QVERIFY(front->isFullScreen());
        auto* stack = front->player()->parentWidget();
        // The close has to be refused while full screen: close returns false, the player goes back
        // to its window, and that window stays visible.
        QVERIFY(!stack->close());
        QVERIFY(!front->isFullScreen());
        QVERIFY(front->isVisible());
    }

    void srtStyle()
    {
        front->applySrtStyle({{"sub-font-size", "abc"}, {"sub-bold", "yes"}, {"sub-margin-x", "7"}});
        const QList<QStringList> options = api->callsOf("option");
        // The full set of 19 options goes out even though three were given, in a fixed order that
        // the indexes below rely on.
        QCOMPARE(options.size(), 19);
        QCOMPARE(options.at(0), (QStringList{"sub-ass-override", "yes"}));
        QCOMPARE(options.at(5), (QStringList{"sub-font", "Microsoft YaHei"}));
        // Text that is not a number is sent as 0 and does not fall back to a default. Options the
        // caller left out do get one, such as 3 for the border and 22 for the vertical margin.
        QCOMPARE(options.at(6), (QStringList{"sub-font-size", "0"}));
        QCOMPARE(options.at(8), (QStringList{"sub-bold", "yes"}));
        QCOMPARE(options.at(9), (QStringList{"sub-italic", "no"}));
        QCOMPARE(options.at(10), (QStringList{"sub-border-size", "3"}));
        QCOMPARE(options.at(17), (QStringList{"sub-margin-x", "7"}));
        QCOMPARE(options.at(18), (QStringList{"sub-margin-y", "22"}));
    }

    void accurateSeekByTrend_data()
    {
        QTest::addColumn<int>("msec");
        QTest::addColumn<int>("trend");
        QTest::addColumn<QString>("target");
        // 50 ms lies between frames at 40 and 80: the next one is 0.08, and the nearest is 0.04,
        // 10 ms away against 30. Before is strict, so from exactly 40 it goes to the frame at 0.
        QTest::newRow("at or after") << 50 << int(VideoFrameInfo::AtOrAfter) << "0.08";
        QTest::newRow("nearest") << 50 << int(VideoFrameInfo::Nearest) << "0.04";
        QTest::newRow("before") << 40 << int(VideoFrameInfo::Before) << "0";
    }

    void accurateSeekByTrend()
    {
        QFETCH(int, msec);
        QFETCH(int, trend);
        QFETCH(QString, target);
        fillIndex();
        startFile();
        front->setTotalTime(10000);
        // Frame 3 is none of the targets, so each row needs a real seek.
        standAt(120);
        front->accurateSeek(msec, static_cast<VideoFrameInfo::StuTimeTrend>(trend));
        QCOMPARE(seeks(), (QList<QStringList>{exactSeek(target)}));
    }

    void seekFrameBounds()
    {
        fillIndex();
        startFile();
        // Neither 0 nor 10, one past the last frame, sends anything. Numbers count from zero, so
        // frame 3 is the one at 3 * 0.04 = 0.12.
        front->seekFrame(0);
        front->seekFrame(10);
        QVERIFY(seeks().isEmpty());
        front->seekFrame(3);
        QCOMPARE(seeks(), (QList<QStringList>{exactSeek("0.12")}));
    }

    // While playing every step is an exact seek; paused steps forward are below.
    void dropRuleOnInnerFrames()
    {
        fillIndex();
        startFile();
        front->play();
        standAt(120);
        front->stepForwardFrames(1);
        // No new position has been reported since the first step, so the player still stands on
        // frame 3 and drops this repeat: one seek to 0.16 and none to 0.2.
        front->stepForwardFrames(1);
        QCOMPARE(seeks(), (QList<QStringList>{exactSeek("0.16")}));
        api->calls.clear();
        front->stepBackwardFrames(1);
        // Steps back are not dropped. Both start from frame 3, the last one noted, and so both go
        // to 0.08.
        front->stepBackwardFrames(1);
        QCOMPARE(seeks(), (QList<QStringList>{exactSeek("0.08"), exactSeek("0.08")}));
    }

    void noDropOnFirstFrame()
    {
        fillIndex();
        startFile();
        front->play();
        // On the first frame the drop rule does not hold: the repeated step is sent again, to the
        // same 0.04.
        standAt(0);
        front->seekNextFrame();
        front->seekNextFrame();
        QCOMPARE(seeks(), (QList<QStringList>{exactSeek("0.04"), exactSeek("0.04")}));
    }

    void pausedStepForward_data()
    {
        QTest::addColumn<qint64>("at");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("seek");
        // No seek means libmpv's own frame step; 0 frames is seekNextFrame.
        QTest::newRow("next frame") << qint64(120) << 0 << "paused" << QString();
        QTest::newRow("one frame") << qint64(120) << 1 << "paused" << QString();
        QTest::newRow("from the first frame") << qint64(0) << 1 << "paused" << QString();
        QTest::newRow("two frames") << qint64(120) << 2 << "paused" << "0.2";
        // 130 ms is not on a frame, so a native step is not used here; the player seeks to the
        // next frame, at 0.16.
        QTest::newRow("between two frames") << qint64(130) << 1 << "paused" << "0.16";
        QTest::newRow("playing") << qint64(120) << 1 << "playing" << "0.16";
        QTest::newRow("seek under way") << qint64(120) << 1 << "seeking" << "0.16";
    }

    void pausedStepForward()
    {
        QFETCH(qint64, at);
        QFETCH(int, frames);
        QFETCH(QString, state);
        QFETCH(QString, seek);
        fillIndex();
        startFile();
        // The state is set up before standAt, whose clear removes the pause or seek sent for it.
        // The seek gets no restart event, so it is still under way when the step is asked for.
        if (state == "playing")
            front->play();
        else if (state == "seeking")
            mpv()->Seek(at / 1000.0);
        standAt(at);
        if (frames == 0)
            front->seekNextFrame();
        else
            front->stepForwardFrames(frames);
        if (seek.isEmpty()) {
            // From a pause the step is played at libmpv's top speed.
            QCOMPARE(api->calls, (QList<QStringList>{{"prop-async", "speed", "100"}, {"async", "frame_step"}}));
            // The step stays open until a new position arrives, which this test never sends.
            QVERIFY(mpv()->isFrameStepping());
        } else {
            QCOMPARE(seeks(), (QList<QStringList>{exactSeek(seek)}));
        }
    }

    void frameStepLanding_data()
    {
        QTest::addColumn<double>("landed");
        QTest::addColumn<QList<QStringList>>("after");
        // The step was played at libmpv's top speed; the chosen speed comes back first.
        const QStringList speed{"prop-async", "speed", "1"};
        // From frame 3 at 0.12 the step aims at 0.16. A landing of 0.1605 is half a millisecond
        // off and accepted; 0.2 is frame 5, one too far, and is put right with an exact seek.
        QTest::newRow("on the frame") << 0.16 << QList<QStringList>{speed};
        QTest::newRow("within a millisecond") << 0.1605 << QList<QStringList>{speed};
        QTest::newRow("on another frame")
            << 0.2 << QList<QStringList>{speed, {"async", "seek", "0.16", "absolute+exact"}};
    }

    void frameStepLanding()
    {
        QFETCH(double, landed);
        QFETCH(QList<QStringList>, after);
        fillIndex();
        startFile();
        standAt(120);
        front->seekNextFrame();
        api->calls.clear();
        // Sent as a property change through the queue, not with report, because the arrival of
        // this event is what ends the step.
        api->pushProperty("playback-time", landed);
        mpv()->on_mpv_events();
        QCOMPARE(api->calls, after);
        QVERIFY(!mpv()->isFrameStepping());
    }

    // libmpv lets a seek cancel the pause that ends a step, and swallows an unpause sent
    // during one: what the pages ask meanwhile goes out once the frame is shown.
    void commandsWaitForFrameStep()
    {
        fillIndex();
        startFile();
        standAt(0);
        front->seekNextFrame();
        // A second step during the first is dropped and not held back: neither list below has
        // another frame_step or a seek to 0.08.
        front->seekNextFrame();
        front->seekFrame(5);
        front->play();
        QCOMPARE(api->calls, (QList<QStringList>{{"prop-async", "speed", "100"}, {"async", "frame_step"}}));
        // The front end shows the state that was asked for at once, though the unpause has not
        // been sent yet.
        QVERIFY(front->isPlaying());
        api->pushProperty("playback-time", 0.04);
        mpv()->on_mpv_events();
        // The speed first; the play is then checked against the step's own pause.
        QCOMPARE(api->calls, (QList<QStringList>{{"prop-async", "speed", "100"},
                                                 {"async", "frame_step"},
                                                 {"prop-async", "speed", "1"},
                                                 {"async", "seek", "0.2", "absolute+exact"},
                                                 {"prop-async", "pause", "0"},
                                                 {"get", "pause"}}));
    }

    void frameStepWithoutFrameGivesWay()
    {
        fillIndex();
        startFile();
        // The wait below can last up to three seconds, in which the reopening of the first file
        // would add its own calls to the exact list compared at the end.
        passReopening();
        standAt(120);
        front->seekNextFrame();
        // Held back while the step is open, since no frame has been reported. It goes out after
        // the seek to 0.16 that replaces the step, so the player ends at 0.4, the later request.
        front->seek(400);
        QTRY_VERIFY_WITH_TIMEOUT(!mpv()->isFrameStepping(), 3000);
        const QList<QStringList> sent = api->calls;
        // A seek sent while libmpv may still step would cancel the step's pause.
        QCOMPARE(sent, (QList<QStringList>{{"prop-async", "speed", "100"},
                                           {"async", "frame_step"},
                                           {"prop-async", "speed", "1"},
                                           {"async", "seek", "0.16", "absolute+exact"},
                                           {"async", "seek", "0.4", "absolute+exact"},
                                           {"prop-async", "pause", "1"}}));
    }

    void stopEndsFrameStep()
    {
        fillIndex();
        startFile();
        standAt(120);
        front->seekNextFrame();
        // Held back by the open step. The stop has to discard it, as the file it was meant for is
        // over.
        front->seek(400);
        api->pushEndFile(MPV_END_FILE_REASON_EOF);
        mpv()->on_mpv_events();
        QVERIFY(!mpv()->isFrameStepping());
        // Leaves time for a timer of the abandoned step to send something late.
        QTest::qWait(1200);
        QVERIFY(seeks().isEmpty());
    }

    void nFramesAndKeyFrames()
    {
        fillIndex();
        startFile();
        // Stands at the given position, which also clears the calls, then runs the step, so each
        // result holds the seeks of that one step.
        const auto stepFrom = [this](qint64 ms, void (BakaPlayer::*step)()) {
            standAt(ms);
            (front.get()->*step)();
            return seeks();
        };
        standAt(40);
        // From frame 1 at 0.04 to frame 4 at 0.16. Though paused, a step of more than one frame is
        // a single exact seek and not a series of native steps.
        front->stepForwardFrames(3);
        QCOMPARE(seeks(), (QList<QStringList>{exactSeek("0.16")}));
        // Within 10 ms of the key frame at 0.2 that one is skipped.
        QCOMPARE(stepFrom(195, &BakaPlayer::seekNextKeyFrame), (QList<QStringList>{exactSeek("0.32")}));
        // 300 ms lies between the key frames at 0.2 and 0.32, so the one before it is 0.2.
        QCOMPARE(stepFrom(300, &BakaPlayer::seekPreviousKeyFrame), (QList<QStringList>{exactSeek("0.2")}));
        // Past the last frame nothing is sent.
        QVERIFY(stepFrom(360, &BakaPlayer::seekNextFrame).isEmpty());
    }

    void frameBackStepPauses()
    {
        fillIndex();
        startFile();
        front->play();
        // There is no frame before the first, so the step back does nothing but pause. From frame
        // 3 further down it seeks to frame 2 at 0.08.
        standAt(0);
        front->frameBackStep();
        QCOMPARE(api->calls, (QList<QStringList>{{"prop-async", "pause", "1"}}));
        standAt(120);
        front->frameBackStep();
        QCOMPARE(seeks(), (QList<QStringList>{exactSeek("0.08")}));
    }

    void withoutIndex()
    {
        startFile();
        front->setTotalTime(10000);
        standAt(120);
        QCOMPARE(front->frameCounterText(), QString("000000/000000"));
        // Without indexed frames these three have no target time to compute and send nothing at
        // all.
        front->stepForwardFrames(1);
        front->seekNextKeyFrame();
        front->seekFrame(2);
        QVERIFY(api->calls.isEmpty());
        // The two calls that still work do without the index: the seek takes the requested 1234 ms
        // as it is, not moved to a frame, and the step back is left to libmpv's own command.
        front->accurateSeek(1234, VideoFrameInfo::Nearest);
        front->frameBackStep();
        QCOMPARE(api->callsOf("async"),
                 (QList<QStringList>{{"seek", "1.234", "absolute+exact"}, {"frame_back_step"}}));
    }
};

// Creates the application object the widgets need and runs the private slots as tests. The moc
// output is included below because a class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(TestBakaPlayer)
#include "tst_bakaplayer.moc"
