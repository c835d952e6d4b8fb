// The track extraction window on a Matroska file made by mkvmerge (video, audio, subtitles and
// two attachments, one with a name that points outside) and an MP4 with timed-text subtitles.

#include "Frames/video/videoextractpage.h"
#include "core/common_paths.h"
#include "media/mediatool.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/manualtimetesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

// Drives the track extraction window through its own widgets and checks the files and log that
// real ffmpeg and mkvtoolnix runs leave behind. initTestCase builds the input media once in a
// shared temporary folder, and the tests read it from there, so a test that could overwrite an
// input works on a copy. A typical test makes a fresh page, lists files and waits for their
// probes, sets the output folder, ticks rows of the track combo and presses start. Waiting is done
// on the page's videoAppended and runEnded signals. Ticked rows are plain indexes, so they depend
// on the order of tracks in the generated files.
class TestVideoExtractPage : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Gives seven combo rows: streams at 0 to 4, then the two attachments again at 5 and 6. The
    // row numbers passed to tick() rely on this order.
    QString matroska;
    QString mp4;

    template <typename T>
    static T* child(QWidget* page, const char* name)
    {
        // Matches both the type and the object name, at any depth below the page, and gives
        // nullptr if nothing fits. The names used in the tests must therefore equal the object
        // names set by the page.
        return page->findChild<T*>(QLatin1String(name));
    }

    static bool run(const QString& tool, const QStringList& arguments)
    {
        // Starts as a failure, so a tool that never reports an exit code is not taken for a
        // success. mkvmerge exits with 1 on mere warnings, and those count as failure here too.
        int code = -1;
        Common::runProcess(Common::toolPath(tool), arguments, 60000, &code);
        return code == 0;
    }

    // Returns void because QVERIFY leaves the function with a bare return. The file is closed by
    // its destructor, so the bytes are on disk before a tool is started on them.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The position of a text in this list is the row number that tick() expects.
    static QStringList comboTexts(VideoExtractPage& page)
    {
        QStringList texts;
        auto* combo = child<QComboBox>(&page, "trackComboBox");
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

    // Waits for `listed` new rows (every path by default).
    void list(VideoExtractPage& page, const QStringList& paths, int listed = -1)
    {
        // The spy has to exist before addVideos(), or a row announced early would be missed.
        QSignalSpy appended(&page, &VideoExtractPage::videoAppended);
        page.addVideos(paths);
        // Passes as soon as the count is reached, so a surplus row that arrives later has to be
        // caught by a separate look at the list.
        QTRY_COMPARE_WITH_TIMEOUT(appended.size(), listed < 0 ? paths.size() : listed, 20000);
    }

    // Sets the state of the whole combo, not just of the given rows: anything not named is
    // unticked, and an empty list clears all.
    static void tick(VideoExtractPage& page, const QList<int>& rows)
    {
        // The check marks live in the items of a QStandardItemModel. With any other model class
        // the cast gives nullptr and the next line stops here.
        auto* model = qobject_cast<QStandardItemModel*>(child<QComboBox>(&page, "trackComboBox")->model());
        QVERIFY(model);
        for (int row = 0; row < model->rowCount(); ++row)
            model->item(row)->setCheckState(rows.contains(row) ? Qt::Checked : Qt::Unchecked);
    }

    // For runs that go on after the click. wait() needs a signal that arrives after it is called,
    // so a run that ends inside click() would time out here; runEndsAtAFaultyRow counts the signal
    // itself for that reason.
    static void extract(VideoExtractPage& page)
    {
        QSignalSpy ended(&page, &VideoExtractPage::runEnded);
        child<QPushButton>(&page, "startExtractButton")->click();
        QVERIFY(ended.wait(60000));
        QVERIFY(child<QPushButton>(&page, "startExtractButton")->isEnabled());
    }

    // Probes the written file, so a test checks what is in it and not just its name.
    static QString codecOf(const QString& path)
    {
        return MediaTool::mediaInfo(path).value(MediaTool::VideoCodec).toString();
    }

private slots:
    void initTestCase()
    {
        GlobalSettings::instance()->init();
        // A skip in initTestCase skips all tests of the class, so none of them has to look for the
        // tools again.
        if (!mediaToolsPresent({"ffmpeg", "ffprobe", "mkvmerge", "mkvextract", "mkvinfo"}))
            QSKIP("ffmpeg or mkvtoolnix is not installed");
        const QString av = dir.filePath(QStringLiteral("av.mp4"));
        // Both sources last two seconds. The encoders fix the codec names expected later, h264 and
        // aac.
        QVERIFY(makeLavfiMedia(av, {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=2", "-f",
                                    "lavfi", "-i", "sine=duration=2", "-c:v", "libx264", "-c:a", "aac",
                                    "-shortest"}));
        const QString srt = dir.filePath(QStringLiteral("s.srt"));
        // One cue whose text, hello, is looked for again in the extracted subtitle.
        write(srt, "1\n00:00:00,500 --> 00:00:01,500\nhello\n");
        const QString font = dir.filePath(QStringLiteral("font.ttf"));
        // Not a real font. The MIME type is given to mkvmerge by hand, so the content can be any
        // bytes that are easy to compare after extraction.
        write(font, "FONTBYTES");
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("in")));
        matroska = dir.filePath(QStringLiteral("in/my film.mkv"));
        // mkvmerge options apply to the input file that follows them, so their order matters. The
        // number before the colon is a track of that file: the subtitle's options use 0 although
        // it ends up as stream 2. The same font is attached twice, first under its own file name,
        // then as ../up.ttf.
        QVERIFY(run("mkvmerge", {"-q", "-o", matroska, "--language", "0:eng", "--track-name", "0:Picture",
                                 "--language", "1:jpn", av, "--language", "0:chi", "--track-name", "0:Lines",
                                 srt, "--attachment-mime-type", "font/ttf", "--attach-file", font,
                                 "--attachment-mime-type", "font/ttf", "--attachment-name", "../up.ttf",
                                 "--attach-file", font}));
        mp4 = dir.filePath(QStringLiteral("in/a.mp4"));
        // MP4 has no SubRip track type, so the subtitle is converted to mov_text while picture and
        // sound are copied. The two maps put it behind them, as stream 2.
        QVERIFY(makeLavfiMedia(mp4, {"-i", av, "-i", srt, "-map", "0", "-map", "1", "-c:v", "copy", "-c:a",
                                     "copy", "-c:s", "mov_text"}));
    }

    void descriptorsOfOneFile()
    {
        VideoExtractPage page;
        list(page, {matroska});
        // Attachments show up twice: as streams 3 and 4 with neither language nor codec, and as
        // attachment entries with their own numbers, which start at 1. A track name follows the
        // codec after a space.
        QCOMPARE(comboTexts(page), (QStringList{"Stream:#0:(eng):video:h264 Picture", "Stream:#1:(jpn):audio:aac",
                                                "Stream:#2:(chi):subtitle:subrip Lines",
                                                "Stream:#3:():attachment:", "Stream:#4:():attachment:",
                                                "Attachment:#1:font.ttf", "Attachment:#2:../up.ttf"}));
        QVERIFY(child<QCheckBox>(&page, "selectAllCheckBox")->isEnabled());
        // The output folder is preset to the folder of the listed video.
        QCOMPARE(child<QLineEdit>(&page, "subtitleOutputEdit")->text(), QFileInfo(matroska).absolutePath());
        // Already listed, or twice in one drop: listed once.
        list(page, {mp4, mp4, matroska}, 1);
        // One row from the first call plus mp4 from the second; the repeated mp4 and the known
        // matroska add nothing.
        QCOMPARE(child<QListWidget>(&page, "videoPathList")->count(), 2);
        // With two files there is no single track list to show, so the combo is empty and "select
        // all" is ticked and locked.
        QVERIFY(comboTexts(page).isEmpty());
        QVERIFY(child<QCheckBox>(&page, "selectAllCheckBox")->isChecked());
        QVERIFY(!child<QCheckBox>(&page, "selectAllCheckBox")->isEnabled());
    }

    // An empty toast column means that no message may appear. Descriptors read kind, number,
    // language in brackets, type and codec, separated by colons; the language may be empty, but
    // its brackets stay.
    void suffixTable_data()
    {
        QTest::addColumn<QString>("descriptor");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("toast");
        QTest::newRow("mov_text") << "Stream:#2:():subtitle:mov_text" << "srt" << "";
        QTest::newRow("subrip") << "Stream:#2:(eng):subtitle:subrip" << "srt" << "";
        QTest::newRow("pgs") << "Stream:#3:():subtitle:hdmv_pgs_subtitle" << "sup" << "";
        // A codec the table does not know becomes the suffix itself.
        QTest::newRow("outside the table") << "Stream:#3:():subtitle:dvd_subtitle" << "dvd_subtitle" << "";
        QTest::newRow("matroska") << "Stream:#0:():video:matroska" << "mka" << "";
        QTest::newRow("several extensions") << "Stream:#0:():video:mpegts" << "ts" << "";
        QTest::newRow("empty") << "" << "" << "Subtitle Track is empty";
        QTest::newRow("no hash") << "Stream" << "" << "Parse Error";
        // Three parts, because the language and the codec are left out.
        QTest::newRow("too few parts") << "Stream:#0:video" << "" << "Parse Error";
        QTest::newRow("unknown") << "Stream:#0:():video:unknown" << "" << "Not support format.";
    }
    void suffixTable()
    {
        QFETCH(QString, descriptor);
        QFETCH(QString, extension);
        QFETCH(QString, toast);
        VideoExtractPage page;
        ToastRecorder toasts(&page);
        const QMap<QString, QString> parsed = page.parseStreamDescriptor(descriptor);
        // value() gives an empty string for a missing key, so the error rows pass whether the
        // suffix is absent or empty.
        QCOMPARE(parsed.value(QStringLiteral("real_suffix")), extension);
        // The whole list is compared, so a second message would fail as well.
        QCOMPARE(toasts.texts, toast.isEmpty() ? QStringList() : QStringList{toast});
    }

    void argumentsOfTheTickedStreams()
    {
        VideoExtractPage page;
        list(page, {matroska});
        // This folder need not exist: the arguments are only built, and nothing is run.
        child<QLineEdit>(&page, "subtitleOutputEdit")->setText(QStringLiteral("/out"));
        tick(page, {0, 1, 2});
        // One group per ticked stream: codec option by type, map, then output. The name is the
        // input's base name, _stream#, the stream number and a suffix. Picture and sound keep the
        // container's mkv, while the subtitle gets srt from its codec subrip.
        QCOMPARE(page.extractArguments(0),
                 (QStringList{"-i", matroska, "-c:v", "copy", "-map", "0:0", "-y", "/out/my film_stream#0.mkv",
                              "-c:a", "copy", "-map", "0:1", "-y", "/out/my film_stream#1.mkv", "-c:s", "copy",
                              "-map", "0:2", "-y", "/out/my film_stream#2.srt"}));
        VideoExtractPage text;
        list(text, {mp4});
        child<QLineEdit>(&text, "subtitleOutputEdit")->setText(QStringLiteral("/out"));
        tick(text, {2});
        // mov_text cannot be copied into an .srt file, so this group has srt as codec where the
        // Matroska subtitle has copy.
        QCOMPARE(text.extractArguments(0),
                 (QStringList{"-i", mp4, "-c:s", "srt", "-map", "0:2", "-y", "/out/a_stream#2.srt"}));
    }

    void extractsStreamsAndSafeAttachment()
    {
        VideoExtractPage page;
        list(page, {matroska});
        const QString out = dir.filePath(QStringLiteral("out one"));
        QVERIFY(QDir().mkpath(out));
        child<QLineEdit>(&page, "subtitleOutputEdit")->setText(out);
        // Two streams and the second attachment, so a single run has to do both kinds of
        // extraction.
        tick(page, {0, 2, 6});
        extract(page);
        const QString log = child<QTextEdit>(&page, "makingInfoOutput")->toPlainText();
        QVERIFY2(log.contains(QLatin1String("Process finished exitcode=0.Subtitle export success.")), qPrintable(log));
        QVERIFY(log.contains(QLatin1String("mkv attachment extract success.")));
        QCOMPARE(codecOf(QDir(out).filePath(QStringLiteral("my film_stream#0.mkv"))), QStringLiteral("h264"));
        QFile subtitle(QDir(out).filePath(QStringLiteral("my film_stream#2.srt")));
        QVERIFY(subtitle.open(QIODevice::ReadOnly));
        QVERIFY(subtitle.readAll().contains("hello"));
        // The slash of the attachment's name becomes an underscore, which turns ../up.ttf into
        // .._up.ttf and keeps the file in the chosen folder.
        QFile attachment(QDir(out).filePath(QStringLiteral("my film_attach#2_.._up.ttf")));
        QVERIFY(attachment.open(QIODevice::ReadOnly));
        QCOMPARE(attachment.readAll(), QByteArray("FONTBYTES"));
        // This is where ../up.ttf would lead from the output folder.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("up.ttf"))));
    }

    // The attachment's own name may hold ":" as well.
    void extractsAttachmentNamedWithColons()
    {
        const QString font = dir.filePath(QStringLiteral("font.ttf"));
        const QString colons = dir.filePath(QStringLiteral("in/colons.mkv"));
        // Reuses the subtitle and font written by initTestCase. The subtitle comes first and is
        // therefore row 0.
        QVERIFY(run("mkvmerge", {"-q", "-o", colons, dir.filePath(QStringLiteral("s.srt")),
                                 "--attachment-mime-type", "font/ttf", "--attachment-name", "a:b:c.ttf",
                                 "--attach-file", font}));
        VideoExtractPage page;
        list(page, {colons});
        // Split at every colon this would give five parts. Just the first two colons separate
        // fields; the rest belongs to the name.
        QCOMPARE(comboTexts(page).last(), QStringLiteral("Attachment:#1:a:b:c.ttf"));
        const QString out = dir.filePath(QStringLiteral("out colons"));
        QVERIFY(QDir().mkpath(out));
        child<QLineEdit>(&page, "subtitleOutputEdit")->setText(out);
        tick(page, {0, comboTexts(page).size() - 1});
        extract(page);
        const QString log = child<QTextEdit>(&page, "makingInfoOutput")->toPlainText();
        QVERIFY2(log.contains(QLatin1String("mkv attachment extract success.")), qPrintable(log));
        // Colons are kept in the file name, unlike slashes.
        QFile attachment(QDir(out).filePath(QStringLiteral("colons_attach#1_a:b:c.ttf")));
        QVERIFY(attachment.open(QIODevice::ReadOnly));
        QCOMPARE(attachment.readAll(), QByteArray("FONTBYTES"));
    }

    void extractsEverythingOfSeveralFiles()
    {
        VideoExtractPage page;
        list(page, {matroska, mp4});
        const QString out = dir.filePath(QStringLiteral("out all"));
        QVERIFY(QDir().mkpath(out));
        child<QLineEdit>(&page, "subtitleOutputEdit")->setText(out);
        // Nothing is ticked by hand: with several files listed everything is extracted, and
        // runEnded comes after the last file.
        extract(page);
        const QStringList files = QDir(out).entryList(QDir::Files, QDir::Name);
        // Eight files from two inputs. Matroska streams 3 and 4 leave no _stream# files, because
        // the attachments are written under their attachment numbers.
        QCOMPARE(files, (QStringList{"a_stream#0.mp4", "a_stream#1.mp4", "a_stream#2.srt",
                                     "my film_attach#1_font.ttf", "my film_attach#2_.._up.ttf",
                                     "my film_stream#0.mkv", "my film_stream#1.mkv", "my film_stream#2.srt"}));
        QCOMPARE(MediaTool::mediaInfo(QDir(out).filePath(QStringLiteral("a_stream#1.mp4"))).value(MediaTool::AudioCodec).toString(),
                 QStringLiteral("aac"));
    }

    void runEndsAtAFaultyRow_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("toast");
        QTest::newRow("nothing ticked") << "none" << "No stream selected.";
        QTest::newRow("no output folder") << "folder" << "subtitle output input file_path cann't be empty.";
        QTest::newRow("output onto the input") << "same" << "The output file cannot be one of the input files!";
    }
    void runEndsAtAFaultyRow()
    {
        QFETCH(QString, fault);
        QFETCH(QString, toast);
        QTemporaryDir own;
        const QString input = own.filePath(QStringLiteral("clip.mp4"));
        // A private copy, so that an overwritten input could not spoil the shared mp4 for other
        // tests.
        QVERIFY(QFile::copy(mp4, input));
        VideoExtractPage page;
        ToastRecorder toasts(&page);
        list(page, {input});
        // Starts from a valid choice; each fault below then breaks one condition.
        tick(page, {0});
        if (fault == QLatin1String("none"))
            tick(page, {});
        if (fault == QLatin1String("folder"))
            child<QLineEdit>(&page, "subtitleOutputEdit")->clear();
        if (fault == QLatin1String("same")) {
            // The output name in the chosen folder leads back to the input.
            const QString out = own.filePath(QStringLiteral("out"));
            QVERIFY(QDir().mkpath(out));
            // The output path differs from the input path but opens the same file, so comparing
            // the two path strings would not reveal the clash.
            QVERIFY(QFile::link(input, QDir(out).filePath(QStringLiteral("clip_stream#0.mp4"))));
            child<QLineEdit>(&page, "subtitleOutputEdit")->setText(out);
        }
        QSignalSpy ended(&page, &VideoExtractPage::runEnded);
        child<QPushButton>(&page, "startExtractButton")->click();
        // Checked without waiting: a faulty row ends the run inside click().
        QCOMPARE(ended.size(), 1);
        QCOMPARE(toasts.texts, QStringList{toast});
        QCOMPARE(page.process()->state(), QProcess::NotRunning);
        // The input still has the size of its source, so nothing was written through the link.
        QCOMPARE(QFileInfo(input).size(), QFileInfo(mp4).size());
        QVERIFY(child<QPushButton>(&page, "startExtractButton")->isEnabled());
        QVERIFY(child<QPushButton>(&page, "removeVideoBtn")->isEnabled());
    }

    void listIsLockedDuringARun()
    {
        VideoExtractPage page;
        list(page, {matroska});
        child<QLineEdit>(&page, "subtitleOutputEdit")->setText(dir.filePath(QStringLiteral("out lock")));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("out lock"))));
        tick(page, {0});
        QSignalSpy ended(&page, &VideoExtractPage::runEnded);
        child<QPushButton>(&page, "startExtractButton")->click();
        // No event loop runs between the click and this check, so the page cannot yet have handled
        // the end of the process.
        QVERIFY(!child<QPushButton>(&page, "removeVideoBtn")->isEnabled());
        QVERIFY(!child<QPushButton>(&page, "clearVideoBtn")->isEnabled());
        child<QPushButton>(&page, "stopMakingButton")->click();
        // Stop ends the run at once and unlocks the list, though the process itself may take a
        // little longer to go.
        QCOMPARE(ended.size(), 1);
        QVERIFY(child<QPushButton>(&page, "clearVideoBtn")->isEnabled());
        // Waits for the process before the page that owns it is destroyed.
        QTRY_COMPARE(page.process()->state(), QProcess::NotRunning);
    }

    void failedProbeDoesNotHoldTheQueue()
    {
        const QString broken = dir.filePath(QStringLiteral("in/broken.mp4"));
        write(broken, "not a video");
        VideoExtractPage page;
        QSignalSpy appended(&page, &VideoExtractPage::videoAppended);
        // The broken file comes first and notes.txt is never created, so mp4 is listed only if the
        // queue moves on past both.
        page.addVideos({broken, dir.filePath(QStringLiteral("in/notes.txt")), mp4});
        QVERIFY(appended.wait(20000));
        QCOMPARE(appended.first().first().toString(), mp4);
        QCOMPARE(child<QListWidget>(&page, "videoPathList")->count(), 1);
    }
};

QTEST_MAIN(TestVideoExtractPage)
#include "tst_videoextractpage.moc"
