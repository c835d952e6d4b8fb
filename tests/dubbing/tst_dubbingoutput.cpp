// The dubbing workspace's output side: the previews with their argument lists (and one real
// block preview), vocal separation through a recording worker with the track files and the
// side file, the checks and arguments of synthesis, and the three paths.

#include "dubbingoutputfixture.h"
#include "../support/readonlyfolder.h"

#include "Frames/dubbing/separationstatefile.h"
#include "Frames/voices/voiceactorlistdialog.h"
#include "core/common_files.h"
#include "media/ffmpegcontext.h"
#include "media/mediatool.h"
#include "timeline/audiowaveformwidget.h"
#include "widgets/dragdropproxy.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDropEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QUrl>

// Every test builds its own workspace through f.build and drives it by its widgets, slots and
// signals. Results of the worker are played by emitting the signals of f.worker from the test,
// while calls to the worker are read from f.log. External programs are replaced by recording tools
// wherever useTools is called.
class TestDubbingOutput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void playDubbing_data();
    void playDubbing();
    void characterListAuditionPlays();
    void playOriginalAndRanges();
    void blockPreviewArguments_data();
    void blockPreviewArguments();
    void blockPreviewRuns();
    void trackPlayMarks_data();
    void trackPlayMarks();
    void separationKeepsTracksUntilSuccess();
    void separationFailureTexts_data();
    void separationFailureTexts();
    void replaceRangeAndTopping();
    void videoCheckCollectsTracks_data();
    void videoCheckCollectsTracks();
    void sideFileWrittenOnVideoChange();
    void outputChecks_data();
    void outputChecks();
    void outputFolderRefused_data();
    void outputFolderRefused();
    void overwriteAsked_data();
    void overwriteAsked();
    void audioOnlyOutput();
    void videoOutputArguments_data();
    void videoOutputArguments();
    void autosaveSubtitleBurnt();
    void stopAndFinish();
    void browseAndDrop_data();
    void browseAndDrop();
    void documentVideoNotice_data();
    void documentVideoNotice();
    void takeOverOnceAfterTyping();
    void defaultOutputNames();
    void missingFontsToast();

private:
    void select(int row);
    void useTools();
    // A 6 s video at 25 fps with sound (or without), named as given, in the test folder.
    QString video(const QString& name, bool sound = true);
    QString audio(const QString& path, double seconds = 1.0);
    // Sets the input video and waits for its delayed check.
    void setVideo(const QString& path);
    void separate(const QStringList& files);
    QLineEdit* edit(const char* name) const { return f.child<QLineEdit>(name); }

    // Shared by all tests: its folder and the media in it stay for the whole run, while the
    // workspace in it is built and deleted per test.
    DubbingOutputFixture f;
    // The recorders are made anew in init, so a run recorded by one test cannot satisfy the next.
    std::unique_ptr<RecordingTool> m_ffplay;
    std::unique_ptr<RecordingTool> m_ffmpeg;
    // Paths the workspace asked to show to the user, gathered by the shower that useTools
    // installs.
    QStringList m_shown;
};

void TestDubbingOutput::initTestCase()
{
    // The bin folder beside the test's own folder goes to the front of PATH, so its programs win
    // over installed ones. This comes before the tools are looked for, and the real ones are
    // needed in any case to make the test media.
    qputenv("PATH", QFile::encodeName(QCoreApplication::applicationDirPath() + "/../bin") + ":"
                        + qgetenv("PATH"));
    QVERIFY(mediaToolsPresent({"ffmpeg", "ffplay", "audiowaveform"}));
    QVERIFY(f.setUp());
}

void TestDubbingOutput::init()
{
    m_ffplay = std::make_unique<RecordingTool>(QStringLiteral("ffplay"));
    m_ffmpeg = std::make_unique<RecordingTool>(QStringLiteral("ffmpeg"));
    m_shown.clear();
    // The log has its own mutex, which is held until init returns, so that the lists and the
    // counter are cleared as one step.
    QMutexLocker lock(&f.log.mutex);
    f.log.eliminations.clear();
    f.log.replacements.clear();
    f.log.syntheses.clear();
    f.log.outputArgs.clear();
    f.log.audioSyntheses.clear();
    f.log.synthesisStops = 0;
}

void TestDubbingOutput::cleanup()
{
    // Runs before the next init replaces the recording tools, so no workspace is left whose
    // resolver could reach for them.
    delete f.workspace;
}

void TestDubbingOutput::cleanupTestCase()
{
    f.tearDown();
}

void TestDubbingOutput::useTools()
{
    // Needs a workspace, so it must follow f.build. Any name other than ffplay gets the ffmpeg
    // recorder. The paths are looked up at each call and not when the resolver is installed.
    f.workspace->setToolResolver([this](const QString& name) {
        return name == QLatin1String("ffplay") ? m_ffplay->path() : m_ffmpeg->path();
    });
    f.workspace->setFileShower([this](const QString& path) { m_shown << path; });
}

void TestDubbingOutput::select(int row)
{
    QTableView* view = f.workspace->tableView();
    // The old selection is cleared first, so exactly one row is selected however often a test
    // calls this.
    view->selectionModel()->clearSelection();
    view->selectionModel()->select(f.model->index(row, SubtitleTableModel::DubIndex),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QString TestDubbingOutput::video(const QString& name, bool sound)
{
    // Files stay in the folder for the whole run, so tests that use one name share the video and
    // whatever lies beside it, such as accompaniment tracks or a side file. A test that depends on
    // those companions should use a name of its own.
    const QString path = f.dir.filePath(name);
    if (QFile::exists(path))
        return path;
    // Each kind is encoded once; every name is a copy.
    const QString made = f.dir.filePath(sound ? QStringLiteral("made-sound.mp4")
                                              : QStringLiteral("made-silent.mp4"));
    // Encoding happens at most once with sound and once without. The early return above matters
    // for the copy too, because QFile::copy does not overwrite an existing file.
    if (!QFile::exists(made)) {
        QStringList arguments{"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=6"};
        if (sound)
            arguments << QStringList{"-f", "lavfi", "-i", "sine=frequency=300:duration=6"};
        arguments << QStringList{"-pix_fmt", "yuv420p", "-shortest"};
        if (!makeLavfiMedia(made, arguments))
            return {};
    }
    return QFile::copy(made, path) ? path : QString();
}

QString TestDubbingOutput::audio(const QString& path, double seconds)
{
    // Missing folders are created first. A failure gives an empty string, which callers check
    // before they rely on the file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return makeLavfiMedia(path, {"-f", "lavfi", "-i", QStringLiteral("sine=duration=%1").arg(seconds)})
        ? path
        : QString();
}

void TestDubbingOutput::setVideo(const QString& path)
{
    auto* panel = f.panel();
    // The duration is reset so that a value above zero can only come from the check of the new
    // path. For a path that does not exist there is no wait. The text must really change:
    // QLineEdit reports no change for an equal text, and the wait would then run out. A failed
    // wait leaves only this helper, and the calling test goes on.
    panel->setDuration(0);
    edit("videoPathEdit")->setText(path);
    if (QFileInfo::exists(path))
        QTRY_VERIFY_WITH_TIMEOUT(panel->duration() > 0, 5000);
}

void TestDubbingOutput::separate(const QStringList& files)
{
    // Plays a successful separation: the flag is true, the message is empty and the files become
    // the tracks. A message would make the workspace treat it as a failure, as
    // separationFailureTexts shows.
    emit f.worker->eliminateVocalsFinished(true, QString(), files);
}

void TestDubbingOutput::playDubbing_data()
{
    // The status decides between a box and playback; an empty box text stands for a line that
    // plays.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("box");
    QTest::newRow("not configured")
        << 0 << "Please first set the \"dubbing options\" and click on \"dubbing\" before "
                "conducting a trial listening";
    QTest::newRow("waiting") << 1 << "Please click on \"dubbing\" before conducting a trial listening";
    QTest::newRow("finished") << 3 << "";
}

void TestDubbingOutput::playDubbing()
{
    QFETCH(int, status);
    QFETCH(QString, box);
    f.build({dubLine(1000, 2000, status, status == 3 ? 500 : 0, f.dubFile)});
    useTools();
    select(0);
    f.workspace->on_playDubbingButton_clicked();
    if (!box.isEmpty()) {
        QCOMPARE(f.host.boxes, QStringList{box});
        // The player would start in its own process, so the check for no run first gives it some
        // time to appear.
        QTest::qWait(200);
        QVERIFY(!m_ffplay->ran());
        return;
    }
    QVERIFY(f.host.boxes.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(m_ffplay->ran(), 15000);
    // The line holds just a file name, and the player must get the full path in the project's
    // dubbing folder.
    QCOMPARE(m_ffplay->arguments(),
             (QStringList{"-i", Common::dubbingFilePath(f.project, f.dubFile), "-autoexit", "-nodisp"}));
}

// The synthetic character list plays its audition through the workspace.
void TestDubbingOutput::characterListAuditionPlays()
{
    f.build({dubLine(1000, 2000, 3, 500, f.dubFile)});
    useTools();
    auto* list = f.workspace->findChild<VoiceActorListDialog*>();
    QVERIFY(list);
    // Only the list's signal is emitted and no row is selected, so the file has to come from the
    // line handed over with it.
    emit list->playSound(f.model->dialogAt(0));
    QTRY_VERIFY_WITH_TIMEOUT(m_ffplay->ran(), 15000);
    QCOMPARE(m_ffplay->arguments().mid(0, 2), (QStringList{"-i", Common::dubbingFilePath(f.project, f.dubFile)}));
}

void TestDubbingOutput::playOriginalAndRanges()
{
    // Quotes, an ampersand and a pipe in the name show that the path travels as one argument and
    // passes through no shell.
    const QString movie = video(QStringLiteral("it's \"a\" & b | c.mp4"));
    // The first line runs from 1000 to 2250, which gives -ss 00:00:01.000 and -t 00:00:01.250. The
    // second starts and ends at 3000, so there is nothing to play.
    f.build({dubLine(1000, 2250), dubLine(3000, 3000)});
    useTools();
    edit("videoPathEdit")->setText(movie);
    select(0);
    f.workspace->on_playOriginalButton_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(m_ffplay->ran(), 15000);
    // Playing the original puts "-extra arg" in front, whereas the direct call of playAudioRange
    // further down expects the list without it.
    QCOMPARE(m_ffplay->arguments(),
             (QStringList{"-extra", "arg", "-i", movie, "-ss", "00:00:01.000", "-t",
                          "00:00:01.250", "-autoexit", "-nodisp", "-seek2any", "true"}));
    // A line without length, or no video, plays nothing.
    m_ffplay->reset();
    select(1);
    f.workspace->on_playOriginalButton_clicked();
    QVERIFY(!f.workspace->playAudioRange(QString()));
    QTest::qWait(300);
    QVERIFY(!m_ffplay->ran());
    // The arguments are start and end, while the player wants start and length: 2000 to 3500
    // becomes -t 00:00:01.500.
    QVERIFY(f.workspace->playAudioRange(movie, 2000, 3500));
    QTRY_VERIFY_WITH_TIMEOUT(m_ffplay->ran(), 15000);
    QCOMPARE(m_ffplay->arguments(),
             (QStringList{"-i", movie, "-ss", "00:00:02.000", "-t", "00:00:01.500", "-autoexit",
                          "-nodisp", "-seek2any", "true"}));
}

void TestDubbingOutput::blockPreviewArguments_data()
{
    // Only the start of the filter graph is compared in full. The video is cut by the seek options
    // of its input, but the accompaniment is a second input read from its beginning and so needs
    // atrim with the block's times, 10 to 16 seconds. For a stretched line the picture is slowed
    // by 1.25 and the sound by the inverse, 1 / 1.25 = 0.8.
    QTest::addColumn<bool>("accompaniment");
    QTest::addColumn<bool>("stretched");
    QTest::addColumn<QString>("graphStart");
    QTest::newRow("video sound") << false << false
                                 << "[0:v]setpts=1*PTS[v0];[0:a]asetpts=PTS-STARTPTS,atempo=1[a0];";
    QTest::newRow("accompaniment") << true << false
                                   << "[0:v]setpts=1*PTS[v0];[1:a]atrim=10.000:16.000,";
    QTest::newRow("stretched line") << false << true
                                    << "[0:v]setpts=1.25000*PTS[v0];[0:a]asetpts=PTS-STARTPTS,atempo=0.80000[a0];";
}

void TestDubbingOutput::blockPreviewArguments()
{
    QFETCH(bool, accompaniment);
    QFETCH(bool, stretched);
    QFETCH(QString, graphStart);
    // The accompaniment row has a video of its own, because the track made beside it would
    // otherwise be found for the other rows as well.
    const QString movie = video(accompaniment ? QStringLiteral("with music.mp4")
                                              : QStringLiteral("it's \"a\" & b | c.mp4"));
    const QString music = Common::derivedFilePath(movie, "_accompaniment0", "flac");
    // Made before setVideo, since the check of the video collects the tracks that lie beside it.
    if (accompaniment)
        QVERIFY(!audio(music).isEmpty());
    // The block spans 10000 to 16000, from the start of the first line to the end of the last. The
    // gaps between the lines show up later as delays.
    QList<SubCtx::SubtitleDialog> lines{dubLine(10000, 11000, 3, 900, "a.flac"),
                                        dubLine(12000, 13000, 3, 900, "b&c.flac"),
                                        dubLine(15000, 16000, 3, 900, "d|e.flac")};
    f.build(lines);
    useTools();
    // The player outlives the encoder, whose end it would otherwise bring.
    m_ffplay->setSleep("1");
    setVideo(movie);
    QCOMPARE(f.workspace->trackFiles(), accompaniment ? QStringList{music} : QStringList());
    ExtraData block;
    block.state = stretched ? ExtraData::StretchPictureProposal : ExtraData::Settled;
    block.dialogs = lines;
    if (stretched) {
        // The stretched block is cut down to its first line, so its range ends at 11 seconds and
        // only a.flac is an input.
        block.dialogs = {lines.first()};
        block.dialogs.first().dubTrans.videoScale = 1.25;
    }
    f.workspace->onPreviewDub(block);
    QTRY_VERIFY_WITH_TIMEOUT(m_ffmpeg->ran() && m_ffplay->ran(), 15000);
    // Both processes run in the folder of the dubbing files, which is why these can be given by
    // bare name. The "x" serves only to get that folder's path.
    const QString folder = QFileInfo(Common::dubbingFilePath(f.project, "x")).absolutePath();
    QCOMPARE(m_ffmpeg->workingFolder(), folder);
    QCOMPARE(m_ffplay->workingFolder(), folder);
    // The single "-" makes the player read its input from the pipe, as the mpegts stream that the
    // encoder writes.
    QCOMPARE(m_ffplay->arguments(),
             (QStringList{"-f", "mpegts", "-autoexit", "-x", "1280", "-y", "720", "-",
                          "-window_title", "preview"}));
    const QStringList arguments = m_ffmpeg->arguments();
    QStringList inputs{"-ss", "00:00:10.000", "-to", stretched ? "00:00:11.000" : "00:00:16.000",
                       "-i", movie};
    if (accompaniment)
        inputs << "-i" << music;
    // The dubbed files are added from the last line to the first. Their order fixes the input
    // numbers used in the graph below.
    if (!stretched)
        inputs << "-i" << "d|e.flac" << "-i" << "b&c.flac";
    inputs << "-i" << "a.flac" << "-filter_complex";
    QCOMPARE(arguments.mid(0, inputs.size()), inputs);
    const QString graph = arguments.value(inputs.size());
    QVERIFY2(graph.startsWith(graphStart), qPrintable(graph));
    if (!stretched) {
        // Input 0 is the video and, if present, input 1 is the accompaniment, so the dubbed files
        // start at 1 or 2. Each delay is the line's start minus the block's start: 15000 - 10000 =
        // 5000 for d|e.flac, then 2000 for b&c.flac and 0 for a.flac, given once per stereo
        // channel.
        const int first = accompaniment ? 2 : 1;
        QVERIFY2(graph.contains(QStringLiteral("[%1]adelay=5000|5000[aud%1];[%2]adelay=2000|2000[aud%2];"
                                               "[%3]adelay=0|0[aud%3];")
                                    .arg(first).arg(first + 1).arg(first + 2)),
                 qPrintable(graph));
    }
    // Nothing without lines or without a video.
    m_ffmpeg->reset();
    // A block without lines is tried while the video is still set, and the full block only after
    // the path is cleared, so each condition is tested by itself.
    f.workspace->onPreviewDub(ExtraData());
    edit("videoPathEdit")->clear();
    f.workspace->onPreviewDub(block);
    QTest::qWait(300);
    QVERIFY(!m_ffmpeg->ran());
}

// ffmpeg into ffplay for real, with SDL's dummy drivers: a 3 s block ends by itself, a second
// preview ends the first, and the stop button ends both processes.
void TestDubbingOutput::blockPreviewRuns()
{
    // Set before the player starts, because a child process takes its environment over at launch.
    // No recording tools are installed here, so the real programs run.
    qputenv("SDL_VIDEODRIVER", "dummy");
    qputenv("SDL_AUDIODRIVER", "dummy");
    const QString movie = video(QStringLiteral("it's \"a\" & b | c.mp4"));
    QList<SubCtx::SubtitleDialog> lines{dubLine(1000, 2500, 3, 500, f.dubFile),
                                        dubLine(2500, 4000, 3, 500, f.dubFile)};
    f.build(lines);
    edit("videoPathEdit")->setText(movie);
    ExtraData block;
    block.dialogs = lines;
    f.workspace->onPreviewDub(block);
    // A QPointer turns null when its object is destroyed. The waits below therefore ask for the
    // process objects to be gone, not merely for the processes to have ended.
    QPointer<QProcess> encoder = f.workspace->previewEncoder();
    QPointer<QProcess> player = f.workspace->previewPlayer();
    QVERIFY(encoder && player);
    QTRY_VERIFY_WITH_TIMEOUT(!encoder && !player, 30000);

    f.workspace->onPreviewDub(block);
    encoder = f.workspace->previewEncoder();
    player = f.workspace->previewPlayer();
    QTRY_VERIFY(player && player->state() == QProcess::Running);
    f.workspace->onPreviewDub(block);
    // The two pointers still refer to the earlier preview here. They are read anew only after that
    // one has gone.
    QTRY_VERIFY_WITH_TIMEOUT(!encoder && !player, 5000);
    encoder = f.workspace->previewEncoder();
    player = f.workspace->previewPlayer();
    QTRY_VERIFY(player && player->state() == QProcess::Running);
    QTest::mouseClick(f.child<QPushButton>("stopBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!encoder && !player, 5000);
}

void TestDubbingOutput::trackPlayMarks_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<int>("mark");
    // The rest of a status line as ffplay prints it. It ends in a carriage return and not a
    // newline, so a reader that waits for whole lines would see nothing.
    const QByteArray tail = " M-A:  0.000 fd=   0 aq=    0KB vq=    0KB sq=    0B f=0/0   \r";
    // The number in front is the position in seconds, so 2.25 puts the mark at 2250 ms. When one
    // read brings several status lines, the last one counts; a position that is no number, or
    // other output, leaves the mark where it was.
    QTest::newRow("time") << "   2.25" + tail << 2250;
    QTest::newRow("last line of a read") << "   1.00" + tail + "   3.50" + tail << 3500;
    QTest::newRow("nan keeps the mark") << "    nan" + tail << 700;
    QTest::newRow("not a status line") << QByteArray("Input #0, flac\n") << 700;
}

void TestDubbingOutput::trackPlayMarks()
{
    QFETCH(QByteArray, status);
    QFETCH(int, mark);
    f.build({dubLine(1000, 2000)});
    useTools();
    m_ffplay->setStandardError(status);
    // The player stays alive for a while after writing its status. Otherwise its end would remove
    // the mark before it could be compared.
    m_ffplay->setSleep("2");
    AudioWaveformWidget* main = f.tracks().first()->waveformWidget();
    QSignalSpy created(main, &AudioWaveformWidget::waveformCreated);
    f.workspace->setAudioFile(Common::dubbingFilePath(f.project, f.dubFile));
    QVERIFY(created.wait(20000));
    // A known starting mark, so that the rows that expect no move have a value to keep.
    main->setPlayTime(700);
    // Pressing the first cell picks the main track as the one that the play button starts.
    emit f.child<QTableWidget>("tableWidget")->cellPressed(0, 0);
    QTest::mouseClick(f.child<QPushButton>("playPauseBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_ffplay->ran(), 15000);
    QTRY_COMPARE(main->playTime(), mark);
    // For the rows that expect 700 the comparison above already holds before any output has
    // arrived. The pause gives the status time to come in, and the second comparison shows that it
    // changed nothing.
    QTest::qWait(300);
    QCOMPARE(main->playTime(), mark);
    QCOMPARE(m_ffplay->arguments().mid(0, 2),
             (QStringList{"-i", main->audioFile()}));
    // The end of the playback takes every mark away.
    QTRY_COMPARE_WITH_TIMEOUT(main->playTime(), -1, 5000);
}

// A new separation leaves the previous tracks in place until it succeeds.
void TestDubbingOutput::separationKeepsTracksUntilSuccess()
{
    const QString movie = video(QStringLiteral("sep film.mp4"));
    f.build({dubLine(1000, 2000)});
    setVideo(movie);
    QTest::mouseClick(f.child<QPushButton>("eliminatePushButton"), Qt::LeftButton);
    // The request reaches the log some time after the click, so its arrival is awaited before it
    // is compared.
    QTRY_COMPARE(f.log.copy(f.log.eliminations).size(), 1);
    QCOMPARE(f.log.copy(f.log.eliminations).first(),
             (QVariantList{movie, 1, QDir::toNativeSeparators(f.dir.filePath("sep film_dub_audio.flac")),
                           false}));
    auto* label = f.child<QLabel>("eliminateNotifyLabel");
    QCOMPARE(label->text(), QStringLiteral("Separating vocals from music ..."));
    QVERIFY(!f.child<QPushButton>("eliminatePushButton")->isEnabled());
    QVERIFY(!f.child<QPushButton>("replaceSelectBtn")->isEnabled());

    // The files are made by the test and handed over as if the worker had written them. They must
    // exist, since the rows draw waveforms from them and the later checks look at them on disk.
    const QStringList first{audio(f.dir.filePath("old0.flac")), audio(f.dir.filePath("old1.flac"))};
    separate(first);
    QCOMPARE(label->text(), QStringLiteral("Successful voice removal"));
    QCOMPARE(f.workspace->trackFiles(), first);
    QList<AudioWaveformItemWidget*> rows = f.tracks();
    // Row 0 is the main track, so separated files fill the rows from 1 on. The first of them is
    // checked by itself.
    QVERIFY(rows.at(1)->isChecked());
    QVERIFY(rows.at(1)->checkBox()->isEnabled() && rows.at(2)->checkBox()->isEnabled());
    // The waveform is made in the background, so the source file of the row is set only after a
    // while.
    QTRY_COMPARE_WITH_TIMEOUT(rows.at(2)->waveformWidget()->sourceFile(), first.at(1), 20000);

    QTest::mouseClick(f.child<QPushButton>("eliminatePushButton"), Qt::LeftButton);
    QTRY_COMPARE(f.log.copy(f.log.eliminations).size(), 2);
    QVERIFY(QFile::exists(first.at(0)) && QFile::exists(first.at(1)));
    // A failure shows the worker's message in red and releases the button, while the tracks and
    // their files stay as they were.
    emit f.worker->eliminateVocalsFinished(false, QStringLiteral("service busy"), {});
    QCOMPARE(label->text(), QStringLiteral("service busy"));
    QCOMPARE(label->styleSheet(), QStringLiteral("QLabel { color:#ed554e }"));
    QCOMPARE(f.workspace->trackFiles(), first);
    QVERIFY(QFile::exists(first.at(0)) && QFile::exists(first.at(1)));
    QVERIFY(f.child<QPushButton>("eliminatePushButton")->isEnabled());

    // The new result contains old1.flac again. Old files are deleted only if the new list does not
    // name them, so old0.flac goes and old1.flac stays.
    const QStringList second{first.at(1), audio(f.dir.filePath("new1.flac")),
                             audio(f.dir.filePath("new2.flac"))};
    separate(second);
    QCOMPARE(f.workspace->trackFiles(), second);
    QVERIFY(!QFile::exists(first.at(0)));
    QVERIFY(QFile::exists(first.at(1)));
}

void TestDubbingOutput::separationFailureTexts_data()
{
    QTest::addColumn<bool>("succ");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no message") << false << "" << "Voice removal failed, please try again";
    QTest::newRow("message") << false << "quota" << "quota";
    // A message counts as a failure even when the flag says success: its text is shown and no
    // track is taken over.
    QTest::newRow("success with a message") << true << "half done" << "half done";
}

void TestDubbingOutput::separationFailureTexts()
{
    QFETCH(bool, succ);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    f.build({dubLine(1000, 2000)});
    // A file is passed in every row, so the empty list afterwards shows that it was ignored and
    // not that none was offered.
    emit f.worker->eliminateVocalsFinished(succ, message, {f.dir.filePath("x.flac")});
    QCOMPARE(f.child<QLabel>("eliminateNotifyLabel")->text(), shown);
    QVERIFY(f.workspace->trackFiles().isEmpty());
}

void TestDubbingOutput::replaceRangeAndTopping()
{
    f.build({dubLine(1000, 2000)});
    // The second file is shorter than the first, 2 seconds against 3, so the length passed on for
    // the replacement can be told apart from that of the first track.
    const QStringList files{audio(f.dir.filePath("t0.flac"), 3), audio(f.dir.filePath("t1.flac"), 2),
                            audio(f.dir.filePath("t2.flac"), 3)};
    separate(files.mid(0, 2));
    QList<AudioWaveformItemWidget*> rows = f.tracks();
    // The selection is set in pixels and read back as times, which needs a known media length.
    QTRY_VERIFY_WITH_TIMEOUT(rows.at(2)->waveformWidget()->mediaDuration() > 0, 20000);
    rows.at(2)->waveformWidget()->setSelectedPixelRange({20, 60});
    QTest::mouseClick(f.child<QPushButton>("replaceSelectBtn"), Qt::LeftButton);
    QTest::qWait(200);
    // With two tracks a selected range and a click start nothing; the same steps with three tracks
    // do so below.
    QVERIFY(f.log.copy(f.log.replacements).isEmpty());

    separate(files);
    for (int i = 1; i < 4; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(rows.at(i)->waveformWidget()->mediaDuration() > 0, 20000);
    // A new range on one track takes it away from the others.
    rows.at(0)->waveformWidget()->setSelectedPixelRange({5, 10});
    rows.at(2)->waveformWidget()->setSelectedPixelRange({20, 60});
    // The signal is emitted by the test once both ranges are set, and the workspace answers it by
    // clearing the other rows.
    emit rows.at(2)->waveformWidget()->rangeChanged();
    // An empty selection is one whose two ends are equal.
    QCOMPARE(rows.at(0)->waveformWidget()->selectedTimeRange().first,
             rows.at(0)->waveformWidget()->selectedTimeRange().second);
    const QPair<int, int> range = rows.at(2)->waveformWidget()->selectedTimeRange();
    QVERIFY(range.first < range.second);
    QTest::mouseClick(f.child<QPushButton>("replaceSelectBtn"), Qt::LeftButton);
    QTRY_COMPARE(f.log.copy(f.log.replacements).size(), 1);
    const int shorter = qMin(rows.at(1)->waveformWidget()->mediaDuration(),
                             rows.at(2)->waveformWidget()->mediaDuration());
    // The call carries both ends of the range, the shorter of the first two tracks' lengths, and
    // then these two files in the order of their rows.
    QCOMPARE(f.log.copy(f.log.replacements).first(),
             (QVariantList{range.first, range.second, shorter, files.at(0), files.at(1)}));
    // The range was chosen on the second track and now shows on the first one too, so the user
    // sees which part is being replaced.
    QCOMPARE(rows.at(1)->waveformWidget()->selectedTimeRange(), range);
    QCOMPARE(f.child<QLabel>("eliminateNotifyLabel")->text(), QStringLiteral("Replacing sound ..."));
    emit f.worker->replaceAudioFinished(files.at(0));
    QCOMPARE(f.child<QLabel>("eliminateNotifyLabel")->text(), QStringLiteral("Replace success"));
    QVERIFY(f.child<QPushButton>("replaceSelectBtn")->isEnabled());

    emit rows.at(3)->queryTopping();
    // Topping swaps the chosen track with the first one and does not shift the rest: t0, t1, t2
    // becomes t2, t1, t0 and not t2, t0, t1.
    QCOMPARE(f.workspace->trackFiles(), (QStringList{files.at(2), files.at(1), files.at(0)}));
}

void TestDubbingOutput::videoCheckCollectsTracks_data()
{
    QTest::addColumn<QStringList>("suffixes");
    QTest::addColumn<QByteArray>("sideFile");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("musicChecked");
    QTest::newRow("only unnumbered") << QStringList{"_accompaniment"} << QByteArray()
                                     << QStringList{"_accompaniment"} << true;
    // There is room for three tracks. Three numbered files fill it and the unnumbered one is left
    // out; with only two numbered files, as in the next row, it takes the last place.
    QTest::newRow("numbered win") << QStringList{"_accompaniment0", "_accompaniment1", "_accompaniment2", "_accompaniment"}
                                  << QByteArray() << QStringList{"_accompaniment0", "_accompaniment1", "_accompaniment2"} << true;
    QTest::newRow("two numbered and unnumbered")
        << QStringList{"_accompaniment0", "_accompaniment2", "_accompaniment"} << QByteArray()
        << QStringList{"_accompaniment0", "_accompaniment2", "_accompaniment"} << true;
    // The digits name the files in the order of the rows, so "102" puts file 1 first, then 0 and
    // 2. The leading bytes are a UTF-8 byte order mark, which must not keep the JSON from being
    // read.
    QTest::newRow("order 102") << QStringList{"_accompaniment0", "_accompaniment1", "_accompaniment2"}
                               << QByteArray("\xEF\xBB\xBF{\"audioSelDub\":\"102\",\"musicDub\":false}")
                               << QStringList{"_accompaniment1", "_accompaniment0", "_accompaniment2"} << false;
    // A digit without a matching file makes the order void, and the files stay as they were found.
    // The music flag is missing here and reads as false, whereas a video with no side file at all
    // has the music checked.
    QTest::newRow("order 9 reads as absent") << QStringList{"_accompaniment0"}
                                             << QByteArray("{\"audioSelDub\":\"9\"}")
                                             << QStringList{"_accompaniment0"} << false;
    // A repeated digit voids the order as well, but the music flag beside it still counts.
    QTest::newRow("order 00") << QStringList{"_accompaniment0", "_accompaniment1"}
                              << QByteArray("{\"audioSelDub\":\"00\",\"musicDub\":true}")
                              << QStringList{"_accompaniment0", "_accompaniment1"} << true;
    // Content that cannot be parsed leaves the order as found and the music unchecked, which
    // differs from having no side file.
    QTest::newRow("side file not json") << QStringList{"_accompaniment0"} << QByteArray("abc")
                                        << QStringList{"_accompaniment0"} << false;
}

void TestDubbingOutput::videoCheckCollectsTracks()
{
    QFETCH(QStringList, suffixes);
    QFETCH(QByteArray, sideFile);
    QFETCH(QStringList, expected);
    QFETCH(bool, musicChecked);
    // The tag of the row goes into the file name, so the tracks and side file of one row are not
    // found by another.
    const QString movie = video(QStringLiteral("collect %1.mp4").arg(QTest::currentDataTag()));
    for (const QString& suffix : suffixes)
        QVERIFY(!audio(Common::derivedFilePath(movie, suffix, "flac"), 0.3).isEmpty());
    if (!sideFile.isEmpty()) {
        // Written before setVideo, because the check of the video reads the side file together
        // with the tracks.
        QFile side(SeparationStateFile::pathFor(movie));
        QVERIFY(side.open(QIODevice::WriteOnly));
        side.write(sideFile);
    }
    f.build({dubLine(1000, 2000)});
    setVideo(movie);
    QStringList files;
    for (const QString& suffix : expected)
        files << Common::derivedFilePath(movie, suffix, "flac");
    QCOMPARE(f.workspace->trackFiles(), files);
    QCOMPARE(f.tracks().at(1)->isChecked(), musicChecked);
    QCOMPARE(f.panel()->duration(), 60000);
    for (int i = 0; i < files.size(); ++i)
        QVERIFY(f.tracks().at(i + 1)->checkBox()->isEnabled());
}

void TestDubbingOutput::sideFileWrittenOnVideoChange()
{
    const QString first = video(QStringLiteral("first.mp4"));
    const QString second = video(QStringLiteral("second.mp4"));
    QStringList files;
    for (int i = 0; i < 3; ++i)
        files << audio(Common::derivedFilePath(first, QStringLiteral("_accompaniment%1").arg(i), "flac"), 0.3);
    f.build({dubLine(1000, 2000)});
    AudioWaveformWidget* main = f.tracks().first()->waveformWidget();
    // The spy is set up before the audio file is given, so the signal cannot be missed. The main
    // track has to be ready before the video is set.
    QSignalSpy created(main, &AudioWaveformWidget::waveformCreated);
    f.workspace->setAudioFile(first);
    QVERIFY(created.wait(30000));
    setVideo(first);
    // Topping the third separated track swaps it with the first, which turns the order 0, 1, 2
    // into 2, 1, 0. That is the "210" expected in the side file.
    emit f.tracks().at(3)->queryTopping();
    QCOMPARE(f.workspace->trackFiles().first(), files.at(2));
    // Leaving a video writes the state of the one left, so the file beside first.mp4 appears only
    // now. The new video has no tracks and starts with an empty list.
    setVideo(second);
    QFile side(SeparationStateFile::pathFor(first));
    QVERIFY(side.open(QIODevice::ReadOnly));
    // Compared byte for byte, including the byte order mark, the order of the keys and the lack of
    // spaces.
    QCOMPARE(side.readAll(), QByteArray("\xEF\xBB\xBF{\"audioSelDub\":\"210\",\"musicDub\":true}"));
    QVERIFY(f.workspace->trackFiles().isEmpty());
}

void TestDubbingOutput::outputChecks_data()
{
    QTest::addColumn<QString>("videoName");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("toast");
    QTest::newRow("video missing") << "missing.mp4" << "" << "out.mp4" << "Input video file not found!";
    QTest::newRow("subtitle missing") << "" << "missing.srt" << "out.mp4" << "Subtitle file not found!";
    QTest::newRow("output empty") << "" << "" << "" << "Output file should not be empty!";
    QTest::newRow("output not media") << "" << "" << "out.txt"
                                      << "The output file format is not supported, please edit it again!";
    QTest::newRow("output is the video") << "checks.mp4" << "" << "checks.mp4"
                                         << "The output file cannot be an input file!";
    // The path takes a detour through a subfolder but ends at the same file, so comparing the
    // texts alone would let the video be overwritten. The test creates the folder "sub" so that
    // the detour can be resolved.
    QTest::newRow("video by another spelling") << "checks.mp4" << "" << "sub/../checks.mp4"
                                               << "The output file cannot be an input file!";
    // Separated tracks are inputs too, so a background track may not be the target either.
    QTest::newRow("output is the background") << "checks.mp4" << "" << "checks_accompaniment0.flac"
                                              << "The output file cannot be an input file!";
}

void TestDubbingOutput::outputChecks()
{
    QFETCH(QString, videoName);
    QFETCH(QString, subtitle);
    QFETCH(QString, output);
    QFETCH(QString, toast);
    QDir(f.dir.path()).mkpath(QStringLiteral("sub"));
    const QString movie = videoName == QLatin1String("missing.mp4") ? f.dir.filePath(videoName)
        : videoName.isEmpty() ? QString() : video(videoName);
    // Each row with a real video also gets a background track, so the checks run with both kinds
    // of input present.
    if (!movie.isEmpty() && QFileInfo::exists(movie))
        QVERIFY(!audio(Common::derivedFilePath(movie, "_accompaniment0", "flac"), 0.3).isEmpty());
    f.build({dubLine(1000, 2000, 3, 500, f.dubFile)});
    useTools();
    setVideo(movie);
    edit("subtitlePathEdit")->setText(subtitle.isEmpty() ? QString() : f.dir.filePath(subtitle));
    edit("outputPathEdit")->setText(output.isEmpty() ? QString() : f.dir.filePath(output));
    // Setting the paths may already have brought notices, and only the one from the output button
    // is of interest.
    f.host.toasts.clear();
    // From this line on the name "video" is the spy and hides the helper method, so the movie has
    // to be made before it.
    QSignalSpy video(f.workspace.data(), &DubbingContextDialog::synthesisOutput);
    QSignalSpy audioOnly(f.workspace.data(), &DubbingContextDialog::synthesisAudioOutput);
    f.workspace->on_synthesisOutputPushButton_clicked();
    // One toast and no box: the first failed check ends the attempt, neither signal is emitted and
    // the button can be used again.
    QCOMPARE(f.host.toasts, QStringList{toast});
    QVERIFY(f.host.boxes.isEmpty());
    QCOMPARE(video.size() + audioOnly.size(), 0);
    QVERIFY(f.child<QPushButton>("synthesisOutputPushButton")->isEnabled());
}

void TestDubbingOutput::outputFolderRefused_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("missing folder") << false;
    QTest::newRow("read-only folder") << true;
}

// A folder that takes no file is named with the system's reason before any work starts.
void TestDubbingOutput::outputFolderRefused()
{
    QFETCH(bool, readOnly);
    const QString folder = f.dir.filePath(readOnly ? "locked" : "gone");
    std::unique_ptr<ReadOnlyFolder> locked;
    if (readOnly) {
        locked = std::make_unique<ReadOnlyFolder>(folder);
        // Some accounts, such as root, may write in spite of the permission bits. The row is then
        // skipped, since no refusal could be seen.
        if (!locked->binds() || !locked->makeReadOnly())
            QSKIP("no folder here can be made read-only");
    }
    f.build({dubLine(1000, 2000, 3, 500, f.dubFile)});
    // Without a video the output is sound only, so the signal for that kind is the one to watch.
    edit("videoPathEdit")->clear();
    edit("outputPathEdit")->setText(QDir::toNativeSeparators(folder + "/dubbed.mp3"));
    QSignalSpy audioOnly(f.workspace.data(), &DubbingContextDialog::synthesisAudioOutput);
    f.workspace->on_synthesisOutputPushButton_clicked();
    QCOMPARE(audioOnly.size(), 0);
    QCOMPARE(f.host.boxes.size(), 1);
    const QString named = "The output folder " + QDir::toNativeSeparators(folder) + " cannot be written: ";
    // The reason after the folder's name comes from the system and differs between platforms, so
    // only its presence is checked.
    QVERIFY2(f.host.boxes.first().startsWith(named) && f.host.boxes.first().size() > named.size(),
             qPrintable(f.host.boxes.first()));
    QVERIFY(f.child<QPushButton>("synthesisOutputPushButton")->isEnabled());
}

void TestDubbingOutput::overwriteAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("started");
    QTest::newRow("no") << 0 << false;
    QTest::newRow("yes") << 1 << true;
}

void TestDubbingOutput::overwriteAsked()
{
    QFETCH(int, answer);
    QFETCH(bool, started);
    f.build({dubLine(1000, 2000, 3, 500, f.dubFile)});
    const QString output = audio(f.dir.filePath("existing.mp3"), 0.2);
    edit("videoPathEdit")->clear();
    edit("outputPathEdit")->setText(output);
    // The answer has to be queued before the click, because the question is asked and answered
    // within the slot.
    f.host.answers = {answer};
    QSignalSpy audioOnly(f.workspace.data(), &DubbingContextDialog::synthesisAudioOutput);
    f.workspace->on_synthesisOutputPushButton_clicked();
    QCOMPARE(f.host.boxes, QStringList{"The output file already exists, overwrite?"});
    // Refusing leaves everything as before the click. Agreeing emits the signal, locks the button
    // and makes the workspace busy.
    QCOMPARE(audioOnly.size(), started ? 1 : 0);
    QCOMPARE(f.child<QPushButton>("synthesisOutputPushButton")->isEnabled(), !started);
    QCOMPARE(f.workspace->isBusy(), started);
}

void TestDubbingOutput::audioOnlyOutput()
{
    f.build({dubLine(1000, 2000, 3, 500, f.dubFile), dubLine(3000, 4000), dubLine(5000, 6000, 1)});
    // Clearing a field that is already empty reports no change, so a text is set first. The change
    // back to empty then brings the default output name, made from the project and ending in .mp3.
    edit("videoPathEdit")->setText(QStringLiteral("x"));
    edit("videoPathEdit")->clear();
    const QString output = QDir::toNativeSeparators(f.dir.filePath("show_dub_version.mp3"));
    QCOMPARE(edit("outputPathEdit")->text(), output);
    f.workspace->on_synthesisOutputPushButton_clicked();
    // Without a video the work goes to the sound-only synthesis, and the list of video syntheses
    // must stay empty. While it runs, separation is locked as well.
    QTRY_COMPARE(f.log.copy(f.log.audioSyntheses).size(), 1);
    QCOMPARE(f.log.copy(f.log.audioSyntheses).first(), (QVariantList{2, output}));
    QVERIFY(f.log.copy(f.log.syntheses).isEmpty());
    QVERIFY(!f.child<QPushButton>("synthesisOutputPushButton")->isEnabled());
    QVERIFY(!f.child<QPushButton>("eliminatePushButton")->isEnabled());
    QVERIFY(f.workspace->isBusy());
}

void TestDubbingOutput::videoOutputArguments_data()
{
    QTest::addColumn<bool>("accompaniment");
    QTest::addColumn<bool>("mainChecked");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("video sound") << false << false << "mp4";
    QTest::newRow("accompaniment") << true << false << "mkv";
    QTest::newRow("main track chosen") << true << true << "mp4";
    // The suffix is in capitals to show that the special audio rate for WebM does not depend on
    // the case.
    QTest::newRow("webm in capitals") << false << false << "WEBM";
}

void TestDubbingOutput::videoOutputArguments()
{
    QFETCH(bool, accompaniment);
    QFETCH(bool, mainChecked);
    QFETCH(QString, suffix);
    const QString movie = video(accompaniment ? QStringLiteral("args music.mp4")
                                              : QStringLiteral("args plain.mp4"));
    const QString music = Common::derivedFilePath(movie, "_accompaniment0", "flac");
    if (accompaniment)
        QVERIFY(!audio(music, 0.3).isEmpty());
    f.build({dubLine(1000, 2000, 3, 500, f.dubFile), dubLine(3000, 4000, 1)});
    AudioWaveformWidget* main = f.tracks().first()->waveformWidget();
    // The main track can be chosen as background only once it has a sound file, so its waveform is
    // awaited before the video is set and the row is checked.
    if (mainChecked) {
        QSignalSpy created(main, &AudioWaveformWidget::waveformCreated);
        f.workspace->setAudioFile(movie);
        QVERIFY(created.wait(30000));
    }
    setVideo(movie);
    if (mainChecked)
        f.tracks().first()->setChecked(true);
    // The first entry of the combo lets the typed bit rates count; without it the original rate
    // would be kept. The first entry of wtCmb does the same for the two weights.
    f.child<QComboBox>("bitrateCmb")->setCurrentIndex(0);
    edit("videoBitrateLe")->setText("900");
    edit("audioBitrateLe")->setText("900");
    f.child<QCheckBox>("resolutionchk")->setChecked(false);
    edit("videoWidthLe")->setText("640");
    edit("videoHeightLe")->setText("360");
    f.child<QComboBox>("wtCmb")->setCurrentIndex(0);
    edit("musicWtLe")->setText("0.7");
    edit("vocalsWtLe")->setText("1.3");
    const QString output = f.dir.filePath("result." + suffix);
    edit("outputPathEdit")->setText(output);
    f.workspace->on_synthesisOutputPushButton_clicked();
    QTRY_COMPARE(f.log.copy(f.log.syntheses).size(), 1);
    // No background is passed when the video's own sound is used. If the main track is checked,
    // its file takes precedence over the separated music.
    const QString background = !accompaniment ? QString() : mainChecked ? main->audioFile() : music;
    const QVariantList call = f.log.copy(f.log.syntheses).first();
    // The fifth value is compared with itself here, as the measured length may differ a little
    // from 6000 ms. The next check allows it a tolerance of 100 ms.
    QCOMPARE(call.mid(0, 5), (QVariantList{2, movie, background, 1, call.at(4)}));
    QVERIFY(qAbs(call.at(4).toInt() - 6000) < 100);
    QCOMPARE(call.at(5).toString(), QStringLiteral("h264"));
    QCOMPARE(call.mid(6), (QVariantList{QString(), output, QString(), false}));
    const OutputVideoArgs args = f.log.copy(f.log.outputArgs).first();
    QVERIFY(!args.keepOriginalBitrate);
    QCOMPARE(args.videoBitrate, QStringLiteral("900k"));
    QString audioRate = QStringLiteral("900k");
    if (suffix == QLatin1String("WEBM")) {
        // Vorbis does not accept every rate, so the typed 900 is limited by two values of the
        // video's media info. The limit works in bits per second, hence 900000 and the division by
        // 1000.
        const QMap<int, QVariant> info = MediaTool::mediaInfo(movie);
        audioRate = QStringLiteral("%1k").arg(QString::number(
            FFmpegContext::clampVorbisBitrate(info.value(16).toInt(), info.value(17).toInt(), 900000) / 1000, 'g'));
        // Makes sure that the limit really changed something. Otherwise the row would pass even if
        // the rate went through untouched.
        QVERIFY(audioRate != QLatin1String("900k"));
    }
    QCOMPARE(args.audioBitrate, audioRate);
    QVERIFY(!args.keepAspectRatio);
    QCOMPARE(args.width, 640);
    QCOMPARE(args.height, 360);
    QVERIFY(args.userWeights);
    QCOMPARE(args.musicWeight, 0.7);
    QCOMPARE(args.vocalsWeight, 1.3);
}

void TestDubbingOutput::autosaveSubtitleBurnt()
{
    const QString movie = video(QStringLiteral("args plain.mp4"));
    const QString subtitle = f.dir.filePath("burn.srt");
    QVERIFY(Common::writeTextFile(subtitle, "1\n00:00:01,000 --> 00:00:02,000\nsaved text\n"));
    // The autosaved copy lies beside the subtitle with ".~a~" appended. The two texts differ, so
    // the subtitle that was burnt shows which of them was read.
    QVERIFY(Common::writeTextFile(subtitle + ".~a~", "1\n00:00:01,000 --> 00:00:02,000\nautosaved text\n"));
    f.build({dubLine(1000, 2000, 3, 500, f.dubFile)});
    setVideo(movie);
    edit("subtitlePathEdit")->setText(subtitle);
    edit("outputPathEdit")->setText(f.dir.filePath("burnt.mp4"));
    f.workspace->on_synthesisOutputPushButton_clicked();
    QTRY_COMPARE(f.log.copy(f.log.syntheses).size(), 1);
    // The seventh value of the call is the path of the prepared subtitle, which is empty when none
    // is given, as in videoOutputArguments.
    const QString made = f.log.copy(f.log.syntheses).first().at(6).toString();
    QVERIFY(!made.isEmpty());
    const QString text = Common::readTextFile(made, QString());
    QVERIFY2(text.contains("autosaved text"), qPrintable(text));
}

void TestDubbingOutput::stopAndFinish()
{
    f.build({dubLine(1000, 2000, 3, 500, f.dubFile)});
    useTools();
    edit("videoPathEdit")->clear();
    edit("outputPathEdit")->setText(f.dir.filePath("stop.mp3"));
    f.workspace->on_synthesisOutputPushButton_clicked();
    QVERIFY(f.workspace->isBusy());
    // A status of -1 reports a failure: its text goes to the progress label in red.
    emit f.worker->synthesisOutputUpdateStatus(-1, QStringLiteral("Create failure"));
    auto* progress = f.child<QLabel>("progressNotifyLabel");
    QCOMPARE(progress->text(), QStringLiteral("Create failure"));
    QCOMPARE(progress->styleSheet(), QStringLiteral("QLabel{color:red}"));
    f.workspace->on_synthesisOutputStopPushButton_clicked();
    // The output button is released as soon as stop is pressed, without waiting for the worker to
    // confirm the end with synthesisTerminated.
    QVERIFY(f.child<QPushButton>("synthesisOutputPushButton")->isEnabled());
    // The counter is wrapped in a list because it is read through the same copy function as the
    // lists of the log.
    QTRY_COMPARE(f.log.copy(QList<int>{f.log.synthesisStops}).first(), 1);
    emit f.worker->synthesisTerminated();
    QCOMPARE(progress->text(), QStringLiteral("Synthesis output terminated!"));
    QVERIFY(!f.workspace->isBusy());

    // The worker's end is only played by a signal and no stop.mp3 is written, so the repeated
    // starts bring no question about overwriting.
    f.workspace->on_synthesisOutputPushButton_clicked();
    emit f.worker->synthesisOutputFinished(true, f.dir.filePath("stop.mp3"));
    QCOMPARE(m_shown, QStringList{f.dir.filePath("stop.mp3")});
    QVERIFY(!f.workspace->isBusy());
    f.workspace->on_synthesisOutputPushButton_clicked();
    emit f.worker->synthesisOutputFinished(false, QString());
    // The failed run shows a box and no file. The list still holds only the path from the
    // successful run before it.
    QCOMPARE(f.host.boxes, QStringList{"Create failure"});
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(f.child<QPushButton>("synthesisOutputPushButton")->isEnabled());
}

void TestDubbingOutput::browseAndDrop_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("field");
    QTest::newRow("video") << "drop film.mp4" << "videoPathEdit";
    QTest::newRow("project") << "other.zvuml" << "subtitlePathEdit";
    QTest::newRow("ass") << "lines.ass" << "subtitlePathEdit";
    QTest::newRow("image") << "picture.png" << "";
}

void TestDubbingOutput::browseAndDrop()
{
    QFETCH(QString, file);
    QFETCH(QString, field);
    const QString path = file.endsWith(".mp4") ? video(file) : f.dir.filePath(file);
    // The files hold just an "x", so the field they land in can be decided by their names alone.
    // The video row uses a real film.
    if (!file.endsWith(".mp4"))
        QVERIFY(Common::writeTextFile(path, "x"));
    f.build({dubLine(1000, 2000)});
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // The event keeps only a pointer to the mime data, so that object must live until the signal
    // has been handled.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    auto* proxy = f.workspace->findChild<DragDropProxy*>();
    QVERIFY(proxy);
    emit proxy->dropTriggered(&drop);
    // The field that does not match must stay empty, and a picture fills neither of the two.
    for (const char* name : {"videoPathEdit", "subtitlePathEdit"})
        QCOMPARE(edit(name)->text(), field == QLatin1String(name) ? QDir::toNativeSeparators(path) : QString());

    // The choosers fill the same fields.
    f.host.files = QStringList{path, path, f.dir.filePath("chosen.mp4")};
    // The three choosers are opened in the order of the prepared answers: video, subtitle, output.
    f.workspace->on_videoPathPushButton_clicked();
    f.workspace->on_subtitlePathPushButton_clicked();
    f.workspace->on_outputPathPushButton_clicked();
    QCOMPARE(edit("videoPathEdit")->text(), path);
    QCOMPARE(edit("subtitlePathEdit")->text(), path);
    QCOMPARE(edit("outputPathEdit")->text(), f.dir.filePath("chosen.mp4"));
    const QList<Common::FileChooserRequest> requests = f.host.chooserRequests;
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests.at(0).caption, QStringLiteral("video file"));
    QVERIFY(requests.at(0).filter.contains("*.mp4"));
    QCOMPARE(requests.at(1).caption, QStringLiteral("subtitle file"));
    QCOMPARE(requests.at(1).directory, f.dir.path());
    QVERIFY(requests.at(1).filter.contains("*.zvuml"));
    // The output is asked for with a save dialog, so a name that does not exist yet can be
    // entered.
    QCOMPARE(requests.at(2).kind, Common::FileChooserRequest::SaveFile);
    QCOMPARE(requests.at(2).caption, QStringLiteral("output file"));
}

void TestDubbingOutput::documentVideoNotice_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QStringList>("toasts");
    QTest::newRow("found") << true << true << QStringList();
    QTest::newRow("missing while shown") << false << true << QStringList{"Input video file not found!"};
    QTest::newRow("missing while hidden") << false << false << QStringList();
}

void TestDubbingOutput::documentVideoNotice()
{
    QFETCH(bool, exists);
    QFETCH(bool, visible);
    QFETCH(QStringList, toasts);
    const QString movie = exists ? video(QStringLiteral("notice.mp4")) : f.dir.filePath("gone.mp4");
    f.build({dubLine(1000, 2000)});
    edit("subtitlePathEdit")->setText(f.dir.filePath("a.srt"));
    f.workspace->setVisible(visible);
    // Cleared after the window is shown or hidden, so only notices caused by the document's new
    // video are counted.
    f.host.toasts.clear();
    emit f.model->videoFileChanged(movie);
    QCOMPARE(f.host.toasts, toasts);
    // A missing film is not put into the field, whether or not the toast appears. The subtitle
    // path is cleared in either case, as it belonged to the video before.
    QCOMPARE(edit("videoPathEdit")->text(), exists ? movie : QString());
    QVERIFY(edit("subtitlePathEdit")->text().isEmpty());
}

// Typing runs the video check once, a second after the last key; the same path again takes
// nothing over.
void TestDubbingOutput::takeOverOnceAfterTyping()
{
    const QString movie = video(QStringLiteral("typed.mp4"));
    f.build({dubLine(1000, 2000)});
    // The duration serves as a witness: it is set to 0, and only a run of the video check raises
    // it again.
    f.panel()->setDuration(0);
    edit("videoPathEdit")->setFocus();
    QTest::keyClicks(edit("videoPathEdit"), movie);
    // The output name and the separation button follow the text at once; only the check of the
    // file is delayed.
    QCOMPARE(edit("outputPathEdit")->text(), QDir::toNativeSeparators(f.dir.filePath("typed_dub_version.mp4")));
    QVERIFY(f.child<QPushButton>("eliminatePushButton")->isEnabled());
    // 600 ms is less than the delay of one second, so the check must not have run yet.
    QTest::qWait(600);
    QCOMPARE(f.panel()->duration(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(f.panel()->duration(), 60000, 3000);
    // A name typed by the user, which a second takeover of the video would replace with the
    // default.
    edit("outputPathEdit")->setText(QStringLiteral("mine.mp4"));
    f.panel()->setDuration(0);
    // The trailing spaces change the text but not the path, so neither the output name nor the
    // duration may change.
    f.workspace->setVideoPath(movie + QStringLiteral("  "));
    QCOMPARE(edit("outputPathEdit")->text(), QStringLiteral("mine.mp4"));
    // Longer than the delay, so a check started by mistake would have finished and raised the
    // duration by now.
    QTest::qWait(1300);
    QCOMPARE(f.panel()->duration(), 0);
}

void TestDubbingOutput::defaultOutputNames()
{
    const QString movie = video(QStringLiteral("named.mp4"));
    f.build({dubLine(1000, 2000)});
    edit("videoPathEdit")->setText(movie);
    // With a video the default name takes over its folder, its base name and its suffix. Once the
    // field is cleared, the project gives the name and the suffix becomes mp3.
    QCOMPARE(edit("outputPathEdit")->text(), QDir::toNativeSeparators(f.dir.filePath("named_dub_version.mp4")));
    QVERIFY(f.child<QPushButton>("useSubtitlePushButton")->isEnabled());
    edit("videoPathEdit")->clear();
    QCOMPARE(edit("outputPathEdit")->text(), QDir::toNativeSeparators(f.dir.filePath("show_dub_version.mp3")));
    QVERIFY(!f.child<QPushButton>("eliminatePushButton")->isEnabled());
    f.workspace->on_useSubtitlePushButton_clicked();
    // The button enters the project file itself as the subtitle and not an exported one.
    QCOMPARE(edit("subtitlePathEdit")->text(), QDir::toNativeSeparators(f.project));
}

void TestDubbingOutput::missingFontsToast()
{
    // Any installed family will do, since the test needs one name that must not be reported.
    // Without a single font it cannot run.
    const QString installed = QFontDatabase().families().value(0);
    QVERIFY(!installed.isEmpty());
    const QString ass = f.dir.filePath("fonts.ass");
    // Fonts are named both in the styles and in \fn tags. NoSuchFontAlpha appears in both places
    // and must be reported once, NoSuchFontBeta only in a tag. The installed family is also given
    // in capitals and followed by another tag, so the comparison must ignore case and the name
    // must end at the backslash. Passing both texts to one arg() call fills them in a single pass,
    // so a percent sign in a family name does no harm.
    QVERIFY(Common::writeTextFile(ass, QStringLiteral(
        "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
        "Style: Default,NoSuchFontAlpha,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\n"
        "Style: Other,%1,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\n\n"
        "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\fnNoSuchFontBeta}one\n"
        "Dialogue: 0,0:00:03.00,0:00:04.00,Other,,0,0,0,,{\\fn%2\\b1}two {\\fnNoSuchFontAlpha}x\n")
        .arg(installed, installed.toUpper())));
    f.build({dubLine(1000, 2000)});
    f.host.toasts.clear();
    edit("subtitlePathEdit")->setText(ass);
    // The missing names are listed in the order they are met, each followed by a newline.
    QCOMPARE(f.host.toasts, QStringList{"Font Not Exist:NoSuchFontAlpha\nNoSuchFontBeta\n"});
    f.host.toasts.clear();
    // This file is never written, and a subtitle that cannot be read reports no missing fonts.
    edit("subtitlePathEdit")->setText(f.dir.filePath("unreadable.ass"));
    QVERIFY(f.host.toasts.isEmpty());
}

QTEST_MAIN(TestDubbingOutput)
#include "tst_dubbingoutput.moc"
