// The video widget's words to libmpv and its state mirror, through a recording libmpv.

#include "player/mpvwidget.h"
#include "recordingmpvapi.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Drives an MpvWidget against a RecordingMpvApi, which writes down what the widget asks of libmpv
// and holds the events and property values a test wants libmpv to give back. A test queues events,
// lets the widget take them with pump, then compares the recorded calls, the signals and the
// widget's getters. A recorded call is a list of words that starts with its kind, such as "async"
// or "prop-async"; callsOf picks one kind and leaves that word out. Each test row starts with a
// new widget and an empty record.
class TestMpvWidget : public QObject {
    Q_OBJECT

private:
    // Borrowed: the factory hands the recording over as a unique_ptr and keeps this plain pointer
    // to it. It is set again whenever a factory that captures it runs, and is of no use once the
    // recording's owner has gone.
    RecordingMpvApi* api = nullptr;
    std::unique_ptr<MpvWidget> widget;

    // The factory is installed just for the constructor and taken out again, so that a widget
    // built elsewhere does not redirect api. The new widget exists before the assignment destroys
    // the old one, so api already points at the new recording by then.
    void makeWidget(bool withHandle = true)
    {
        MpvApi::setFactory([this, withHandle] {
            auto recording = std::make_unique<RecordingMpvApi>();
            recording->handle = withHandle;
            api = recording.get();
            return recording;
        });
        widget = std::make_unique<MpvWidget>();
        MpvApi::setFactory({});
        // Construction itself sends options and observes properties. Dropping those calls lets a
        // test compare the whole record with what it caused itself.
        api->calls.clear();
    }

    // A short cut to an open file: the state is set by hand, without the load events, and whatever
    // that sends is dropped. No length, codec or position is known afterwards unless the test
    // pushes it.
    void openFile()
    {
        widget->setPlayState(Mpv::Started);
        api->calls.clear();
    }

    // Takes the queued events at once, without waiting for a wakeup to come through the event
    // loop. Answers to asynchronous requests arrive here too, so a value asked for is confirmed or
    // refused after a pump, not when the setter returns.
    void pump() { widget->on_mpv_events(); }

    static QString emptyFile(const QTemporaryDir& dir, const QString& name)
    {
        const QString file = dir.filePath(name);
        // The unnamed QFile closes at the end of the statement, which leaves an empty file on disk
        // for code that checks that a path exists.
        QFile(file).open(QIODevice::WriteOnly);
        return file;
    }

    // One entry of libmpv's track-list. The external flag decides the subtitle tests below: tracks
    // from a file of their own are reloaded or removed, those inside the video are left alone.
    static QVariantMap subTrack(int id, bool external)
    {
        return QVariantMap{{"id", id}, {"type", "sub"}, {"external", external}};
    }

private slots:
    void init() { makeWidget(); }
    void cleanup() { widget.reset(); }

    void constructionOptionsInOrder()
    {
        // Not makeWidget, which would clear the very calls looked at here.
        MpvApi::setFactory([this] {
            auto recording = std::make_unique<RecordingMpvApi>();
            api = recording.get();
            return recording;
        });
        widget = std::make_unique<MpvWidget>();
        MpvApi::setFactory({});
        const QList<QStringList> options = api->callsOf("option");
        QCOMPARE(options.first(), (QStringList{"hwdec", "auto"}));
        QVERIFY(options.contains(QStringList{"hr-seek-framedrop", "no"}));
        // The last three options are compared by position, so an option appended behind them fails
        // here, while one added in the middle passes.
        QCOMPARE(options.at(options.size() - 3), (QStringList{"volume-max", "300"}));
        QCOMPARE(options.at(options.size() - 2), (QStringList{"sub-font-size", "45"}));
        QCOMPARE(options.last(), (QStringList{"af", "scaletempo"}));
        QCOMPARE(api->callsOf("observe").size(), 28);
        QCOMPARE(api->callsOf("log"), (QList<QStringList>{{"info"}}));
        QVERIFY(api->wakeupCallback);
    }

    void destructionRemovesCallbackAndTerminates()
    {
        bool terminated = false;
        struct Watch : RecordingMpvApi {
            bool* flag;
            // True needs both: the handle is terminated, and the wakeup callback is gone by then.
            // With the callback still set, libmpv could wake a widget that is being destroyed. If
            // this is not called at all, the flag keeps its false.
            void terminateDestroy() override { *flag = wakeupCallback == nullptr; }
        };
        MpvApi::setFactory([&terminated] {
            auto watch = std::make_unique<Watch>();
            watch->flag = &terminated;
            return watch;
        });
        { MpvWidget player; }
        MpvApi::setFactory({});
        QVERIFY(terminated);
    }

    void positionUpdate_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<qint64>("msecs");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<double>("timeSeconds");
        QTest::addColumn<int>("relative");
        // The milliseconds are rounded and lose their sign: -1.2345 s is 1234.5 ms, which gives
        // 1235, and the sign is left to the relative position, -1. In the rows below, 0.4 ms
        // rounds to 0 and 0.5 ms to 1, while timeSeconds keeps the unrounded value.
        QTest::newRow("negative") << -1.2345 << qint64(1235) << 1 << 1.2345 << -1;
        QTest::newRow("below half a millisecond") << 0.0004 << qint64(0) << 0 << 0.0004 << 0;
        QTest::newRow("half a millisecond") << 0.0005 << qint64(1) << 0 << 0.0005 << 0;
    }

    void positionUpdate()
    {
        QFETCH(int, relative);
        QFETCH(double, timeSeconds);
        QFETCH(int, seconds);
        QFETCH(qint64, msecs);
        QFETCH(double, position);
        QSignalSpy msecsSpy(widget.get(), &MpvWidget::msecsTimeChanged);
        QSignalSpy secondsSpy(widget.get(), &MpvWidget::timeChanged);
        api->pushProperty("playback-time", position);
        pump();
        QCOMPARE(msecsSpy.value(0).value(0).toLongLong(), msecs);
        QCOMPARE(secondsSpy.value(0).value(0).toInt(), seconds);
        QCOMPARE(widget->timeSeconds, timeSeconds);
        QCOMPARE(widget->getLastRelativePosition(), relative);
    }

    // Both positions are reported by libmpv, but one of them at a time moves the widget. At first
    // audio-pts is ignored; after the switch playback-time is, so of 2.0 and 3.0 just the second
    // comes out, as 3000 ms.
    void positionSourceFollowsAudioClockSwitch()
    {
        QSignalSpy msecs(widget.get(), &MpvWidget::msecsTimeChanged);
        api->pushProperty("audio-pts", 1.0);
        pump();
        QCOMPARE(msecs.size(), 0);
        widget->setUseAudioPts(true);
        api->pushProperty("playback-time", 2.0);
        api->pushProperty("audio-pts", 3.0);
        pump();
        QCOMPARE(msecs.size(), 1);
        QCOMPARE(msecs.at(0).at(0).toLongLong(), qint64(3000));
    }

    void burstOfPositionsIsOnePump()
    {
        QSignalSpy msecs(widget.get(), &MpvWidget::msecsTimeChanged);
        // The thousand reports wait in the queue together. One pump has to empty it and pass on
        // every one, so the last, 999 / 100 = 9.99, is where the widget stands.
        for (int i = 0; i < 1000; ++i)
            api->pushProperty("playback-time", i / 100.0);
        pump();
        QCOMPARE(msecs.size(), 1000);
        QCOMPARE(widget->timeSeconds, 9.99);
    }

    void endOfFileByReason_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("state");
        QTest::newRow("eof") << int(MPV_END_FILE_REASON_EOF) << int(Mpv::Stopped);
        QTest::newRow("stop") << int(MPV_END_FILE_REASON_STOP) << int(Mpv::Stopped);
        QTest::newRow("error") << int(MPV_END_FILE_REASON_ERROR) << int(Mpv::Stopped);
        // Quit and redirect do not count as the end of playing: the state set before the event
        // stays.
        QTest::newRow("quit") << int(MPV_END_FILE_REASON_QUIT) << int(Mpv::Playing);
        QTest::newRow("redirect") << int(MPV_END_FILE_REASON_REDIRECT) << int(Mpv::Playing);
    }

    void endOfFileByReason()
    {
        QFETCH(int, state);
        QFETCH(int, reason);
        widget->setPlayState(Mpv::Playing);
        api->pushEndFile(static_cast<mpv_end_file_reason>(reason));
        pump();
        QCOMPARE(int(widget->getPlayState()), state);
    }

    void fileLoadedStartsAndSendsRememberedProperties()
    {
        QSignalSpy states(widget.get(), &MpvWidget::playStateChanged);
        // The length is read when the file loads rather than reported by an event, so it has to
        // stand here before the pump.
        api->properties["duration"] = 3.0;
        api->pushSimple(MPV_EVENT_START_FILE);
        api->pushSimple(MPV_EVENT_FILE_LOADED);
        pump();
        QCOMPARE(states.size(), 2);
        QCOMPARE(states.at(0).at(0).value<Mpv::PlayState>(), Mpv::Loaded);
        QCOMPARE(states.at(1).at(0).value<Mpv::PlayState>(), Mpv::Started);
        QCOMPARE(widget->getFileInfo().length, 3.0);
        // Nothing was set on this widget, so these are its starting values: volume 100, speed 1,
        // sound on. A new file gets them even when they were not changed.
        QVERIFY(api->callsOf("prop-async").contains(QStringList{"volume", "100"}));
        QVERIFY(api->callsOf("async").contains(QStringList{"set", "speed", "1"}));
        QVERIFY(api->callsOf("async").contains(QStringList{"set", "ao-mute", "no"}));
    }

    // Only demuxers that land on any packet get the lead; the others find their key frame.
    void seekLeadByFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("lead");
        QTest::newRow("transport stream") << "mpegts" << "1.04";
        QTest::newRow("program stream") << "mpeg" << "1.04";
        QTest::newRow("matroska") << "matroska,webm" << "0";
        QTest::newRow("mp4") << "mov,mp4,m4a,3gp,3g2,mj2" << "0";
    }

    void seekLeadByFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, lead);
        // With no file open the lead is just remembered. It cannot be sent yet, since its value
        // depends on the format of the file to come.
        widget->setSeekLead(1.04);
        QVERIFY(api->calls.isEmpty());
        api->pushSimple(MPV_EVENT_FILE_LOADED);
        api->pushPropertyNode("file-format", format);
        pump();
        // Collects the leads sent so far, oldest first. callsOf has taken the kind off, so the
        // first word is the property and the last its value.
        const auto leads = [this] {
            QStringList values;
            for (const QStringList& call : api->callsOf("prop-async")) {
                if (call.first() == "hr-seek-demuxer-offset")
                    values << call.last();
            }
            return values;
        };
        QCOMPARE(leads(), QStringList{lead});
        // An index built after the file opened applies at once.
        widget->setSeekLead(2.5);
        // For mpegts the record is now 1.04, 2.5. For mp4 it is 0, 0: the new lead is answered
        // with a setting as well, but the format still holds it at zero.
        QCOMPARE(leads(), (QStringList{lead, lead == "0" ? "0" : "2.5"}));
    }

    // The length goes back to 0 so that nothing is measured against a file that has gone, while
    // the title of that file stays readable.
    void idleResetsOnlyLength()
    {
        api->pushProperty("duration", 3.0);
        api->pushPropertyNode("media-title", QString("clip"));
        pump();
        widget->LoadFileInfo();
        QCOMPARE(widget->getFileInfo().length, 3.0);
        api->pushSimple(static_cast<mpv_event_id>(11));
        pump();
        QCOMPARE(widget->getFileInfo().length, 0.0);
        QCOMPARE(widget->getFileInfo().mediaTitle, QString("clip"));
        QCOMPARE(int(widget->getPlayState()), int(Mpv::Idle));
    }

    void muteNotificationEqualEmitsNothing()
    {
        QSignalSpy mutes(widget.get(), &MpvWidget::muteChanged);
        // The widget starts unmuted, so this report changes nothing and must stay silent; the next
        // one differs and gives one signal.
        api->pushPropertyFlag("ao-mute", false);
        pump();
        QCOMPARE(mutes.size(), 0);
        api->pushPropertyFlag("ao-mute", true);
        pump();
        QCOMPARE(mutes.size(), 1);
    }

    void sidWithoutValueSchedulesReload()
    {
        api->pushPropertyNone("sid");
        pump();
        // The reload goes out from a timer, so the event loop has to run for longer than its
        // delay. After a sid without a value, and with no track list to read, nothing may have
        // been sent.
        QTest::qWait(600);
        pump();
        QVERIFY(api->callsOf("async").isEmpty());
        // Track 2 is external and selected, so it is the one reloaded; track 1 comes from the
        // video itself and is left out of the command.
        api->properties["track-list"] = QVariantList{subTrack(1, false), subTrack(2, true)};
        api->pushPropertyInt("sid", 2);
        pump();
        QTest::qWait(600);
        pump();
        QCOMPARE(api->callsOf("async"), (QList<QStringList>{{"sub-reload", "2"}}));
    }

    // The same existing subtitle file is offered three times: with no file set, with a stream set,
    // and with a local file set. The first two send nothing, not even a question for the track
    // list, and leave nothing behind that the third would send twice.
    void subtitleFileNeedsAnOpenLocalFile()
    {
        const QTemporaryDir dir;
        const QString sub = emptyFile(dir, "a.srt");
        widget->setSubtitleFile(sub);
        widget->setFile("https://example.invalid/stream");
        widget->setSubtitleFile(sub);
        QVERIFY(api->calls.isEmpty());
        widget->setFile(sub);
        widget->setSubtitleFile(sub);
        pump();
        QCOMPARE(api->callsOf("async"), (QList<QStringList>{{"sub-add", sub}}));
    }

    // A path that does not exist cannot be added. If an external subtitle track is there it is
    // taken to be stale and removed, here track 3; with no such track nothing is sent.
    void addSubtitleTrackOfMissingFile()
    {
        widget->AddSubtitleTrack("/nonexistent/a.srt");
        pump();
        QVERIFY(api->callsOf("async").isEmpty());
        api->properties["track-list"] = QVariantList{subTrack(3, true)};
        widget->AddSubtitleTrack("/nonexistent/a.srt");
        pump();
        QCOMPARE(api->callsOf("async"), (QList<QStringList>{{"sub-remove", "3"}}));
    }

    // libmpv loads subtitle files on threads of its own: a reload sent while the add still
    // loads finds no track, and a second add loads a second one. Requests made meanwhile wait,
    // and several make one.
    void subtitleCommandsGoOutOneAtATime()
    {
        const QTemporaryDir dir;
        const QString sub = emptyFile(dir, "a.srt");
        widget->AddSubtitleTrack(sub);
        widget->AddSubtitleTrack(sub);
        widget->AddSubtitleTrack(sub);
        // Three requests, one question: the first asks for the track list, the other two wait.
        // Once the first has led to the add, the two that waited become a single reload of track
        // 2.
        QCOMPARE(api->calls, (QList<QStringList>{{"get", "track-list"}}));
        // The add has loaded the file once libmpv looks again.
        api->properties["track-list"] = QVariantList{subTrack(1, false), subTrack(2, true)};
        pump();
        QCOMPARE(api->callsOf("async"), (QList<QStringList>{{"sub-add", sub}, {"sub-reload", "2"}}));
    }

    void showTextEmptyEmitsNothing()
    {
        QSignalSpy texts(widget.get(), &MpvWidget::onShowText);
        widget->ShowText(QString());
        widget->ShowText("x");
        QCOMPARE(texts.size(), 1);
        // The second argument is how long the text stays, 1000 when the caller gives none.
        QCOMPARE(texts.at(0).at(1).toInt(), 1000);
    }

    void noFileReads()
    {
        // Nothing has been reported yet, so the frame rate reads as 0 and not as an undefined
        // number.
        QCOMPARE(widget->estimatedVfFps(), 0.0);
    }

    void seekWords_data()
    {
        QTest::addColumn<double>("pos");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("osd");
        QTest::addColumn<QStringList>("words");
        // A relative seek carries its sign even for zero, and no flag, since relative is what
        // libmpv's seek does by default. An absolute one has to name its flags.
        QTest::newRow("relative zero") << 0.0 << true << false << QStringList{"seek", "+0"};
        QTest::newRow("relative back") << -5.0 << true << false << QStringList{"seek", "-5"};
        QTest::newRow("absolute") << 12.5 << false << false
                                  << QStringList{"seek", "12.5", "absolute+exact"};
        QTest::newRow("osd") << 12.5 << false << true
                             << QStringList{"osd-msg", "seek", "12.5", "absolute+exact"};
        // Six significant digits, a common default when printing a double, would turn 12345.678
        // into 12345.7, and 10799.96 in the next row into 10800. These rows hold the words to full
        // milliseconds.
        QTest::newRow("to the millisecond, hours in") << 12345.678 << false << false
                                                      << QStringList{"seek", "12345.678", "absolute+exact"};
        QTest::newRow("a film's last frame") << 10799.96 << false << false
                                             << QStringList{"seek", "10799.96", "absolute+exact"};
        QTest::newRow("relative, to the millisecond") << 1234.567 << true << false
                                                      << QStringList{"seek", "+1234.567"};
    }

    void seekWords()
    {
        QFETCH(QStringList, words);
        QFETCH(double, pos);
        QFETCH(bool, relative);
        QFETCH(bool, osd);
        widget->Seek(pos, relative, osd);
        // The first seek comes with no file open and must send nothing. The same call after
        // openFile then gives exactly one command.
        QVERIFY(api->calls.isEmpty());
        openFile();
        widget->Seek(pos, relative, osd);
        QCOMPARE(api->callsOf("async"), (QList<QStringList>{words}));
    }

    // Clamped to a length not known yet, a step would land on 0: it waits for libmpv's answer,
    // unless a seek asked for later takes its place.
    void stepBeforeTheLengthIsKnown_data()
    {
        QTest::addColumn<bool>("thenSeek");
        QTest::addColumn<QList<QStringList>>("seeks");
        QTest::newRow("step") << false << QList<QStringList>{{"5", "absolute+exact"}};
        QTest::newRow("then a seek") << true << QList<QStringList>{{"8", "absolute+exact"}};
    }

    void stepBeforeTheLengthIsKnown()
    {
        QFETCH(bool, thenSeek);
        QFETCH(QList<QStringList>, seeks);
        api->pushSimple(MPV_EVENT_START_FILE);
        pump();
        // Position 2 and a step of 3 make 5 once the length of 30 arrives. In the second row the
        // seek to 8 replaces the waiting step, so neither 5 nor 11 goes out.
        widget->timeSeconds = 2;
        widget->seekClamped(3);
        if (thenSeek)
            widget->Seek(8);
        api->pushFileLoaded(30);
        pump();
        QList<QStringList> sent;
        // Loading sends other commands as well, such as the speed. Those are passed over, and the
        // word "seek" is cut off to match the rows.
        for (const QStringList& words : api->callsOf("async")) {
            if (words.first() == "seek")
                sent << words.mid(1);
        }
        QCOMPARE(sent, seeks);
    }

    void seekClamped_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("delta");
        QTest::addColumn<QString>("target");
        // All rows step from position 2. Here 2 + 10 = 12 is sent as it is; 2 + 40 = 42 is cut to
        // the length, 30; 2 - 10 = -8 is raised to 0.
        QTest::newRow("inside") << 30.0 << 10.0 << "12";
        QTest::newRow("past the end") << 30.0 << 40.0 << "30";
        QTest::newRow("before the start") << 30.0 << -10.0 << "0";
        // A file without a length steps from the position alone.
        QTest::newRow("no length") << 0.0 << 10.0 << "12";
    }

    void seekClamped()
    {
        QFETCH(QString, target);
        QFETCH(double, delta);
        QFETCH(double, length);
        widget->timeSeconds = 2;
        // A step with no file has nothing to step in, so nothing is sent.
        widget->seekClamped(1);
        QVERIFY(api->calls.isEmpty());
        api->pushFileLoaded(length);
        pump();
        // Loading has sent its own commands by now; with them gone, the step below is the single
        // asynchronous call to compare.
        api->calls.clear();
        widget->seekClamped(delta);
        QCOMPARE(api->callsOf("async"),
                 (QList<QStringList>{{"seek", target, "absolute+exact"}}));
    }

    // A file whose length libmpv had not yet when it loaded gets it from the later report.
    void lengthReportedAfterTheStart()
    {
        QSignalSpy infos(widget.get(), &MpvWidget::fileInfoChanged);
        // No duration is in the recording's properties, so the read at load finds none and the
        // length is 0 until the event below. The page learns of the change through
        // fileInfoChanged.
        api->pushSimple(MPV_EVENT_START_FILE);
        api->pushSimple(MPV_EVENT_FILE_LOADED);
        pump();
        QCOMPARE(widget->getFileInfo().length, 0.0);
        api->pushProperty("duration", 12.0);
        pump();
        QVERIFY(!infos.isEmpty());
        QCOMPARE(infos.last().first().value<Mpv::FileInfo>().length, 12.0);
    }

    // A step taken while a seek is on its way goes on from that seek's target: the position
    // libmpv reported before it took the seek is left behind. Two steps go one from the other.
    void stepsGoOnFromASeekUnderWay()
    {
        api->pushFileLoaded(30);
        pump();
        // The stale position. Stepping from it would send 3.12 both times; stepping from the
        // targets sends 0 + 3 = 3 and then 3 + 3 = 6. No pump comes in between, so none of the
        // seeks has been answered when the next step is taken.
        widget->timeSeconds = 0.12;
        api->calls.clear();
        widget->Seek(0);
        widget->seekClamped(3);
        widget->seekClamped(3);
        QCOMPARE(api->callsOf("async"), (QList<QStringList>{{"seek", "0", "absolute+exact"},
                                                            {"seek", "3", "absolute+exact"},
                                                            {"seek", "6", "absolute+exact"}}));
    }

    // A restart libmpv reports before it has answered a seek comes from before the seek, and so
    // does the position reported with it: a step goes on from where the seek goes.
    void restartBeforeTheSeeksAnswerKeepsItUnderWay()
    {
        api->pushFileLoaded(30);
        pump();
        api->calls.clear();
        // Queued before the seek is sent, so the pump delivers it first. If it ended the seek, the
        // step would start from the reported 0.24 and go to 3.24 instead of 3.
        api->pushSimple(MPV_EVENT_PLAYBACK_RESTART);
        widget->Seek(0);
        api->pushProperty("time-pos", 0.24);
        pump();
        QVERIFY(widget->isSeeking());
        widget->seekClamped(3);
        QCOMPARE(api->callsOf("async").last(), (QStringList{"seek", "3", "absolute+exact"}));
    }

    void abLoop()
    {
        // Without a file the two ends are set and no seek is sent. With one open, playback also
        // moves to the start of the loop, 1.5.
        widget->setAbLoop(1.5, 2.25);
        QCOMPARE(api->calls, (QList<QStringList>{{"prop-async", "ab-loop-a", "1.5"},
                                                 {"prop-async", "ab-loop-b", "2.25"}}));
        openFile();
        widget->setAbLoop(1.5, 2.25);
        QCOMPARE(api->calls.last(), (QStringList{"async", "seek", "1.5", "absolute+exact"}));
        widget->clearAbLoop();
        // openFile emptied the record, so the first two property calls are the ends set again just
        // above; what follows them comes from clearAbLoop.
        QCOMPARE(api->callsOf("prop-async").mid(2),
                 (QList<QStringList>{{"ab-loop-a", "-1"}, {"ab-loop-b", "-1"}}));
    }

    // Commands wait for a step only while libmpv can show its frame.
    void commandsAfterFrameStep_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QList<QStringList>>("sent");
        QTest::newRow("with picture") << true << QList<QStringList>{{"frame_step"}};
        QTest::newRow("sound only") << false
                                    << QList<QStringList>{{"frame_step"}, {"seek", "1", "absolute+exact"}};
    }

    void commandsAfterFrameStep()
    {
        QFETCH(bool, picture);
        QFETCH(QList<QStringList>, sent);
        // A reported video codec is how the widget knows that there is a picture. With one, the
        // seek is held back because the step is still under way; without one, the step does not
        // count as running and the seek follows at once.
        if (picture)
            api->pushPropertyNode("video-codec", QString("h264"));
        pump();
        openFile();
        widget->FrameStep();
        widget->Seek(1);
        QCOMPARE(api->callsOf("async"), sent);
        QCOMPARE(widget->isFrameStepping(), picture);
    }

    // From a pause libmpv plays the step at its top speed, so the frame shows once decoded rather
    // than a frame's duration later; the speed chosen comes back when the step lands, before the
    // play pressed meanwhile. That play is checked: libmpv may pause on the stepped frame after
    // it, without reporting a pause in between. A step while playing keeps the speed.
    void frameStepFromAPauseIsHurried_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<double>("chosenSpeed");
        QTest::addColumn<bool>("pausesAfterThePlay");
        QTest::addColumn<QList<QStringList>>("sent");
        const QStringList hurry{"prop-async", "speed", "100"};
        const QStringList step{"async", "frame_step"};
        const QStringList play{"prop-async", "pause", "0"};
        const QStringList check{"get", "pause"};
        // The expected order: the speed is raised before the step goes out, and the chosen one
        // returns before the play, so playback does not resume at the raised speed. The check that
        // follows reads the pause back.
        QTest::newRow("paused") << true << 1.0 << false
                                << QList<QStringList>{hurry, step, {"prop-async", "speed", "1"}, play, check};
        QTest::newRow("paused at half speed")
            << true << 0.5 << false
            << QList<QStringList>{hurry, step, {"prop-async", "speed", "0.5"}, play, check};
        QTest::newRow("paused on the frame after the play")
            << true << 1.0 << true
            << QList<QStringList>{hurry, step, {"prop-async", "speed", "1"}, play, check, play};
        QTest::newRow("playing") << false << 1.0 << false << QList<QStringList>{step, play};
    }

    void frameStepFromAPauseIsHurried()
    {
        QFETCH(bool, paused);
        QFETCH(double, chosenSpeed);
        QFETCH(bool, pausesAfterThePlay);
        QFETCH(QList<QStringList>, sent);
        api->pushPropertyNode("video-codec", QString("h264"));
        pump();
        openFile();
        widget->Speed(chosenSpeed);
        if (paused)
            widget->Pause();
        else
            widget->Play();
        pump();
        // Set as a value to be read, not as an event: the widget can find this pause just by
        // asking, which is what the check after the play is for. The answer makes it send the play
        // a second time.
        if (pausesAfterThePlay)
            api->properties["pause"] = true;
        // The chosen speed and the pause or play of the set-up have been sent by now and must not
        // count.
        api->calls.clear();
        widget->FrameStep();
        widget->Play();
        // A new position is the sign that the stepped frame has arrived. It ends the step and lets
        // the held play go out.
        api->pushProperty("playback-time", 0.04);
        pump();
        // Once more, for answers to what the first pump sent, such as that of the pause check.
        pump();
        QVERIFY(!widget->isFrameStepping());
        QCOMPARE(api->calls, sent);
    }

    // A step that libmpv finishes only after the wait for it gave way pauses libmpv once more:
    // the unpause sent since goes out again. The pause set again when the wait gives way, or a
    // seek, has dropped the step.
    void lateFrameStep_data()
    {
        QTest::addColumn<QString>("during");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<QStringList>>("sent");
        QTest::newRow("unpaused during") << "play" << "" << QList<QStringList>{{"prop-async", "pause", "0"}};
        QTest::newRow("unpaused after") << "" << "play" << QList<QStringList>{};
        QTest::newRow("still paused") << "" << "" << QList<QStringList>{};
        QTest::newRow("seek, then unpaused") << "" << "seek play" << QList<QStringList>{};
    }

    void lateFrameStep()
    {
        QFETCH(QString, during);
        QFETCH(QString, after);
        QFETCH(QList<QStringList>, sent);
        api->pushPropertyNode("video-codec", QString("h264"));
        pump();
        openFile();
        widget->Pause();
        widget->FrameStep();
        if (during == "play")
            widget->Play();
        // No position is pushed, so the step can end here just by the widget's own time limit, for
        // which the event loop has to run. The play held in the first row goes out at that moment,
        // before the record is cleared.
        QTRY_VERIFY_WITH_TIMEOUT(!widget->isFrameStepping(), 3000);
        if (after.contains("seek"))
            widget->Seek(1);
        if (after.contains("play"))
            widget->Play();
        api->calls.clear();
        // The step lands late. The second report, one frame on, makes sure that the unpause is
        // repeated for the landing and not for each position that follows.
        api->pushProperty("playback-time", 0.04);
        pump();
        api->pushProperty("playback-time", 0.08);
        pump();
        QCOMPARE(api->calls, sent);
    }

    // The pause that ends a step can reach libmpv after the unpause sent at the step's end: the
    // first pause reported then is undone once, unless the user paused since.
    void stepPauseAfterTheUnpause_data()
    {
        QTest::addColumn<bool>("pausedSince");
        QTest::addColumn<QList<QStringList>>("sent");
        QTest::newRow("still playing") << false << QList<QStringList>{{"prop-async", "pause", "0"}};
        QTest::newRow("paused since") << true << QList<QStringList>{};
    }

    void stepPauseAfterTheUnpause()
    {
        QFETCH(bool, pausedSince);
        QFETCH(QList<QStringList>, sent);
        api->pushPropertyNode("video-codec", QString("h264"));
        pump();
        openFile();
        widget->Pause();
        widget->FrameStep();
        // Held back until the position below ends the step, so the unpause goes out in that pump
        // and the pause reported later comes after it.
        widget->Play();
        api->pushProperty("playback-time", 0.04);
        pump();
        QVERIFY(!widget->isFrameStepping());
        if (pausedSince)
            widget->Pause();
        api->calls.clear();
        api->pushPropertyFlag("pause", true);
        pump();
        // The same pause a second time. It stands, since an endless answer of unpausing would take
        // away any pause libmpv makes for another reason.
        api->pushPropertyFlag("pause", true);
        pump();
        QCOMPARE(api->calls, sent);
    }

    void framesAndChaptersInAnyState()
    {
        // No codec was reported, so the step does not hold back the calls after it, and as nothing
        // is paused the speed is left alone. None of these asks for an open file, unlike Seek.
        widget->FrameStep();
        widget->FrameBackStep();
        widget->NextChapter();
        widget->PreviousChapter();
        widget->Chapter(-1);
        QCOMPARE(api->calls, (QList<QStringList>{{"async", "frame_step"},
                                                 {"async", "frame_back_step"},
                                                 {"async", "add", "chapter", "1"},
                                                 {"async", "add", "chapter", "-1"},
                                                 {"prop-async", "chapter", "-1"}}));
    }

    void volumeWithoutFile()
    {
        QSignalSpy volumes(widget.get(), &MpvWidget::volumeChanged);
        widget->Volume(350);
        // With no file the volume goes in as an option, cut to the 300 that construction gave as
        // volume-max. The widget still reads and reports the 350 asked for.
        QCOMPARE(api->calls, (QList<QStringList>{{"option", "volume", "300"}}));
        QCOMPARE(widget->getVolume(), 350);
        QCOMPARE(volumes.value(0).value(0).toInt(), 350);
        // Sends a volume without taking it as the user's: with false as the second argument the
        // remembered 350 stays and no signal goes out.
        widget->setMpvVolume(120, false);
        QCOMPARE(api->calls.last(), (QStringList{"option", "volume", "120"}));
        QCOMPARE(widget->getVolume(), 350);
        QCOMPARE(volumes.size(), 1);
    }

    // Above the most libmpv takes: what was asked for is read until it answers, then the volume
    // it plays is read back.
    void volumeWithFile()
    {
        openFile();
        // The request will be refused, and 100 is what libmpv gives when it is then read. Unlike
        // the option used without a file, the property is sent uncut, as 350.
        api->propertyResults["volume"] = MPV_ERROR_PROPERTY_ERROR;
        api->properties["volume"] = 100.0;
        QSignalSpy texts(widget.get(), &MpvWidget::onShowText);
        widget->Volume(350, true);
        QCOMPARE(api->calls, (QList<QStringList>{{"prop-async", "volume", "350"}}));
        QCOMPARE(texts.value(0).value(0).toString(), QString("Volume: 350%"));
        QCOMPARE(widget->getVolume(), 350);
        pump();
        QCOMPARE(widget->getVolume(), 100);
    }

    // Two quick presses each go from the one before, not from what libmpv last reported, and a
    // report it sent before it took a request does not undo it; a later report is taken.
    void requestedValuesHoldUntilAnswered()
    {
        openFile();
        // These two reports are queued ahead of the requests, so the pump delivers them before the
        // answers. From 100 the presses ask for 105 and then 110; taking the old report would drop
        // the volume back to 100 and undo the mute.
        api->pushProperty("volume", 100.0);
        api->pushPropertyFlag("ao-mute", false);
        widget->Volume(widget->getVolume() + 5);
        widget->Volume(widget->getVolume() + 5);
        widget->Mute(!widget->getMute());
        pump();
        QCOMPARE(widget->getVolume(), 110);
        QVERIFY(widget->getMute());
        api->pushProperty("volume", 90.0);
        api->pushPropertyFlag("ao-mute", false);
        pump();
        QCOMPARE(widget->getVolume(), 90);
        QVERIFY(!widget->getMute());
    }

    void muteWithAndWithoutFile()
    {
        QSignalSpy mutes(widget.get(), &MpvWidget::muteChanged);
        widget->Mute(true);
        // Already muted, so this adds no signal. Without a file the choice is just remembered, and
        // nothing reaches libmpv.
        widget->Mute(true);
        QCOMPARE(mutes.size(), 1);
        QVERIFY(api->calls.isEmpty());
        openFile();
        widget->Mute(false);
        QCOMPARE(api->calls, (QList<QStringList>{{"prop-async", "ao-mute", "0"}}));
        QVERIFY(!widget->getMute());
        QCOMPARE(mutes.size(), 2);
    }

    void speedSteps_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("sent");
        // The steps start from speed 1: a tenth up is 1.1, a tenth down 0.9, twice is 2 and half
        // is 0.5.
        QTest::newRow("inc") << "incSpeed10" << "1.1";
        QTest::newRow("dec") << "decSpeed10" << "0.9";
        QTest::newRow("double") << "doubleSpeed" << "2";
        QTest::newRow("halve") << "halveSpeed" << "0.5";
        QTest::newRow("normal") << "normalSpeed" << "1";
    }

    void speedSteps()
    {
        QFETCH(QString, sent);
        QFETCH(QString, step);
        openFile();
        // The method is looked up by name at run time, so these must stay slots or invokable.
        // Renaming one still compiles and fails here.
        QVERIFY(QMetaObject::invokeMethod(widget.get(), step.toLatin1()));
        QCOMPARE(api->calls, (QList<QStringList>{{"async", "set", "speed", sent}}));
    }

    // The speed asked for is what the page reads until libmpv refuses it.
    void refusedSpeedIsReadBack()
    {
        openFile();
        widget->Speed(0.1);
        pump();
        // Set after the first pump, so the speed 0.1 was accepted and just the next one is
        // refused. A tenth down from 0.1 is 0, which the widget shows until the refusal arrives;
        // then it reports a message and reads 0.1 back.
        api->commandResults["set"] = MPV_ERROR_PROPERTY_ERROR;
        api->properties["speed"] = 0.1;
        QSignalSpy speeds(widget.get(), &MpvWidget::speedChanged);
        QSignalSpy messages(widget.get(), &MpvWidget::messageSignal);
        widget->decSpeed10();
        QCOMPARE(widget->getSpeed(), 0.0);
        pump();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(widget->getSpeed(), 0.1);
        QCOMPARE(speeds.last().value(0).toDouble(), 0.1);
    }

    void interpolate()
    {
        api->pushPropertyNode("current-vo", QString("gpu,null"));
        pump();
        widget->Interpolate(true);
        // Asking twice must not append the suffix twice. It goes onto each output in the
        // comma-separated list, and switching it off restores the list as it was.
        widget->Interpolate(true);
        QCOMPARE(widget->getVo(), QString("gpu:interpolation,null:interpolation"));
        QCOMPARE(api->callsOf("option").last(),
                 (QStringList{"vo", "gpu:interpolation,null:interpolation"}));
        widget->Interpolate(false);
        QCOMPARE(widget->getVo(), QString("gpu,null"));
    }

    void commandListKeepsUtf8()
    {
        // Given as a list, an argument reaches libmpv whole: the space and the apostrophe do not
        // split it, and the characters outside ASCII keep their bytes.
        widget->Command(QStringList{"show-text", "张三 O'Brien"});
        QCOMPARE(api->calls, (QList<QStringList>{{"async", "show-text", "张三 O'Brien"}}));
    }

    void addAudioTrack_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("external");
        QTest::addColumn<QString>("text");
        // Both accepted rows carry the language ja, so this one shows that "external" takes its
        // place in the text. A refused add shows no text and gives one message instead.
        QTest::newRow("external") << 0 << true << "2: dub (external)";
        QTest::newRow("language") << 0 << false << "2: dub (ja)";
        QTest::newRow("refused") << int(MPV_ERROR_LOADING_FAILED) << true << "";
    }

    void addAudioTrack()
    {
        QFETCH(QString, text);
        QFETCH(bool, external);
        QFETCH(int, result);
        const QVariantMap first{{"id", 1}, {"type", "audio"}, {"title", "main"}};
        api->properties["track-list"] = QVariantList{first};
        api->pushPropertyNode("track-list", QVariantList{first});
        pump();
        api->commandResults["audio-add"] = result;
        // libmpv lists the new track once the add has succeeded. The widget knew track 1
        // beforehand, so the one it announces is track 2.
        if (result == 0)
            api->properties["track-list"] = QVariantList{
                first, QVariantMap{{"id", 2}, {"type", "audio"}, {"title", "dub"}, {"lang", "ja"},
                                   {"external", external}}};
        QSignalSpy texts(widget.get(), &MpvWidget::onShowText);
        QSignalSpy messages(widget.get(), &MpvWidget::messageSignal);
        widget->AddAudioTrack("/tmp/dub.m4a");
        pump();
        QCOMPARE(texts.value(0).value(0).toString(), text);
        QCOMPARE(messages.size(), result == 0 ? 0 : 1);
    }

    void overlayStride()
    {
        widget->AddOverlay(1, 10, 20, "/tmp/o.bgra", 0, 64, 32);
        // The last word is the length of a row in bytes, worked out from the width: 64 pixels of 4
        // bytes in bgra make 256.
        QCOMPARE(api->calls, (QList<QStringList>{{"async", "overlay_add", "1", "10", "20",
                                                  "/tmp/o.bgra", "0", "bgra", "64", "32", "256"}}));
    }

    void playlist()
    {
        const QTemporaryDir dir;
        emptyFile(dir, "b.mkv");
        emptyFile(dir, "notes");
        // Standard input and addresses come back as they are, whatever the case of the scheme, and
        // leave the path empty, because there is no folder to list.
        QCOMPARE(widget->LoadPlaylist("-"), QString("-"));
        QCOMPARE(widget->LoadPlaylist("HTTP://host/x"), QString("HTTP://host/x"));
        QVERIFY(widget->getPath().isEmpty());
        QCOMPARE(widget->LoadPlaylist(dir.path()), QString("b.mkv"));
        // The path is kept with its closing slash, so a file name can be appended directly.
        QCOMPARE(widget->getPath(), dir.path() + "/");
        QCOMPARE(widget->LoadPlaylist(dir.filePath("notes")), QString("notes"));
        QSignalSpy texts(widget.get(), &MpvWidget::onShowText);
        // A missing file gives a null name and a text for the viewer.
        QCOMPARE(widget->LoadPlaylist(dir.filePath("missing")), QString());
        QCOMPARE(texts.value(0).value(0).toString(), QString("File does not exist"));
        widget->setFile("notes");
        QCOMPARE(widget->PopulatePlaylist(), QString("b.mkv"));
    }

    void playFileInFolder()
    {
        const QTemporaryDir dir;
        widget->setPath(dir.path() + "/");
        QSignalSpy texts(widget.get(), &MpvWidget::onShowText);
        // The name is looked up in the folder set above. A file deleted since it was listed gives
        // false and a text, and libmpv is not asked to load it.
        QVERIFY(!widget->PlayFile("gone.mp4"));
        QCOMPARE(texts.value(0).value(0).toString(), QString("File no longer exists"));
        QVERIFY(api->calls.isEmpty());
    }

    void playPauseAndRewind()
    {
        widget->PlayPause();
        QVERIFY(api->calls.isEmpty());
        widget->setFile("/tmp/a.mp4");
        // With a file set but not open, play means load. The call above had no file at all and did
        // nothing.
        widget->PlayPause();
        QCOMPARE(api->callsOf("async"), (QList<QStringList>{{"loadfile", "/tmp/a.mp4"}}));
        widget->setPlayState(Mpv::Playing);
        widget->setTime(1);
        // This close to the start, with the position at 1, going back further means closing: the
        // file is forgotten and playback stopped.
        widget->Rewind();
        QVERIFY(widget->getFile().isEmpty());
        QCOMPARE(api->calls.last(), (QStringList{"async", "stop"}));
    }

    // Opened again where it stands: the pages see no stop and no start, what they ask meanwhile
    // waits for the file, and the subtitle file goes back onto it. A file that fails to open
    // again stops, and takes those requests with it.
    void reopenInPlace_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("opens");
        QTest::newRow("paused") << false << true;
        QTest::newRow("playing") << true << true;
        QTest::newRow("failing") << false << false;
    }

    void reopenInPlace()
    {
        QFETCH(bool, playing);
        QFETCH(bool, opens);
        const QTemporaryDir dir;
        const QString video = emptyFile(dir, "a.mp4");
        const QString sub = emptyFile(dir, "a.srt");
        widget->setFile(video);
        api->pushFileLoaded(10);
        pump();
        widget->setSubtitleFile(sub);
        playing ? widget->Play() : widget->Pause();
        // The position that becomes start=3 in the load command.
        api->pushProperty("playback-time", 3.0);
        pump();
        api->calls.clear();
        QSignalSpy states(widget.get(), &MpvWidget::playStateChanged);
        widget->reopenInPlace(video);
        // Comes while the file is being opened again, so it must not go out at once: the
        // comparison below still finds the load alone.
        widget->Seek(5);
        QCOMPARE(api->callsOf("async"),
                 (QList<QStringList>{{"loadfile", video, "replace", "start=3"}}));
        // Replacing a file makes libmpv end the old one before it starts the new. That end must
        // not be taken for a stop, or the pages would see one.
        api->pushEndFile(MPV_END_FILE_REASON_STOP);
        api->pushSimple(MPV_EVENT_START_FILE);
        if (opens)
            api->pushSimple(MPV_EVENT_FILE_LOADED);
        else
            api->pushEndFile(MPV_END_FILE_REASON_ERROR);
        pump();
        const QList<QStringList> sent = api->callsOf("async").mid(1);
        if (!opens) {
            QCOMPARE(states.size(), 1);
            QCOMPARE(widget->getPlayState(), Mpv::Stopped);
            QVERIFY(sent.isEmpty());
            // The checks below are for a file that has opened.
            return;
        }
        QVERIFY(states.isEmpty());
        QCOMPARE(widget->getPlayState(), playing ? Mpv::Playing : Mpv::Paused);
        QCOMPARE(sent, (QList<QStringList>{{"seek", "5", "absolute+exact"}, {"sub-add", sub}}));
        // The volume and the mute are not sent again, unlike for a file loaded from new: libmpv
        // keeps them across the replacement.
        QVERIFY(api->callsOf("prop-async").isEmpty());
    }

    void reopenOfAFileNotOpenLoadsIt()
    {
        // setFile alone opens nothing, so there is no position to return to and the plain load
        // goes out, without a start.
        widget->setFile("/tmp/a.mp4");
        widget->reopenInPlace("/tmp/a.mp4");
        QCOMPARE(api->callsOf("async"), (QList<QStringList>{{"loadfile", "/tmp/a.mp4"}}));
    }

    // Loaded anew while it still opens, the file would lose a seek asked for meanwhile: it is
    // opened again once it has loaded, where that seek takes it.
    void reopenWhileOpeningWaitsForTheFile()
    {
        widget->setFile("/tmp/a.mp4");
        api->pushSimple(MPV_EVENT_START_FILE);
        pump();
        widget->reopenInPlace("/tmp/a.mp4");
        widget->Seek(4);
        // The seek goes out at once, while the reopening is held. When the file has loaded, the
        // start is taken from the seek's target, 4, although no position has been reported.
        QCOMPARE(api->callsOf("async"), (QList<QStringList>{{"seek", "4", "absolute+exact"}}));
        api->pushFileLoaded(10);
        pump();
        QCOMPARE(api->callsOf("async").last(),
                 (QStringList{"loadfile", "/tmp/a.mp4", "replace", "start=4"}));
    }

    // The widget draws on the GUI thread, where libmpv's core may be waiting for it to draw:
    // nothing it asks while a video is opened, sought, stepped and replaced may wait for the
    // core. Options go in before the core runs.
    void nothingWaitsForTheCore()
    {
        const QTemporaryDir dir;
        const QString sub = emptyFile(dir, "a.srt");
        MpvApi::setFactory([this] {
            auto recording = std::make_unique<RecordingMpvApi>();
            api = recording.get();
            return recording;
        });
        widget = std::make_unique<MpvWidget>();
        MpvApi::setFactory({});
        // Shows that options are recorded at all, without which the empty list at the end would
        // prove nothing. A widget from makeWidget would come with this record already cleared.
        QVERIFY(!api->callsOf("option").isEmpty());
        widget->setRenderOption("opengl-cb");
        widget->SetOption("demuxer-lavf-o", "decryption_key=00ff");
        widget->SetOption("sub-font-size", 40.0);
        widget->Volume(80);
        widget->setVideoStartDelay(0.5);
        widget->setAbLoop(1, 2);
        widget->clearAbLoop();
        widget->Deinterlace(true);
        widget->Interpolate(true);
        widget->ScreenshotDirectory(dir.path());
        widget->LoadFile(sub);
        api->pushSimple(MPV_EVENT_START_FILE);
        api->pushFileLoaded(10);
        pump();
        widget->setSubtitleFile(sub);
        widget->setSeekLead(0.5);
        widget->Seek(2);
        widget->seekClamped(3);
        widget->FrameBackStep();
        widget->Speed(2);
        widget->Mute(true);
        widget->AddAudioTrack("/tmp/dub.m4a");
        widget->Screenshot();
        widget->AddOverlay(1, 0, 0, "/tmp/o.bgra", 0, 8, 8);
        widget->reopenInPlace(sub);
        pump();
        widget->StopUnload();
        widget->LoadFile(sub);
        pump();
        // The recording keeps options set on a running core, which wait for it, under a kind of
        // their own. One such call anywhere above fails here.
        QVERIFY(api->callsOf("waiting-option").isEmpty());
    }

    // A paused frame is one a step or a seek landed on: drawn at once, it is on screen before
    // the time libmpv would play it at; played frames keep their time.
    void drawnFrameWaitsForItsTimeOnlyWhilePlaying_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("waits");
        QTest::newRow("paused") << int(Mpv::Paused) << "0";
        QTest::newRow("playing") << int(Mpv::Playing) << "1";
    }
    void drawnFrameWaitsForItsTimeOnlyWhilePlaying()
    {
        QFETCH(int, state);
        QFETCH(QString, waits);
        widget->setRenderOption("opengl-cb");
        // The frame needs an area to be drawn into, as the widget is not shown in a window here.
        widget->resize(64, 36);
        widget->setPlayState(Mpv::PlayState(state));
        // Draws at once, without the widget being on screen. Where no OpenGL context can be made
        // the render context stays null, and the row is skipped rather than failed.
        widget->grabFramebuffer();
        if (!api->renderContext)
            QSKIP("no OpenGL context here");
        QCOMPARE(api->callsOf("render"), (QList<QStringList>{{waits}}));
    }

    void windowOptionFallsBackWithoutX11()
    {
        // Asked for an output that draws into a window, the widget must both send and remember the
        // one it fell back to, so that renderOption tells what is in use.
        widget->setRenderOption("gpu");
        QCOMPARE(widget->renderOption(), QString("opengl-cb"));
        QCOMPARE(api->callsOf("option"), (QList<QStringList>{{"vo", "opengl-cb"}}));
    }

    void withoutHandleNothingIsSent()
    {
        makeWidget(false);
        // Marked as open, so that the calls below are not turned away merely for want of a file:
        // it is the absent handle that must stop them. Taking events has to cope with it as well.
        widget->setPlayState(Mpv::Started);
        widget->Seek(1);
        widget->FrameStep();
        widget->Speed(2);
        widget->on_mpv_events();
        QVERIFY(api->calls.isEmpty());
    }
};

QTEST_MAIN(TestMpvWidget)
#include "tst_mpvwidget.moc"
