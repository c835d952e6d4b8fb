// The grabbing worker on generated clips with burnt-in texts, against the stand-in service: the
// saved images, the packed and uploaded archive, the recognised lines as SRT, and every ending.

#include "core/globalsettings.h"
#include "media/grabsubtitleworker.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/standinsession.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Lies inside the 320 x 180 frame and surrounds the captions, which clipArguments draws from x 40,
// y 128 at font size 36.
const QRect kTextRect(20, 120, 280, 50);

// White texts on black, each shown for a span of frame numbers (25 frames a second).
struct Caption {
    // Goes into the filter string unescaped, so it must hold no colon, comma, quote or percent
    // mark.
    QString text;
    int firstFrame;
    // Inclusive, as between() counts both ends. A frame lasts 40 ms, so a caption on frames 12 to
    // 36 is visible from 480 ms to 37 * 40 = 1480 ms.
    int lastFrame;
};

// A filled black box hides the moving test pattern before the texts are drawn over it. Quantiser 0
// makes x264 lossless, so compression adds no noise around the letters.
QStringList clipArguments(int seconds, const QList<Caption>& captions)
{
    QStringList filters{QStringLiteral("drawbox=color=black:t=fill")};
    // The single quotes keep the commas of between() from being read as separators in the filter
    // chain, which is itself joined with commas.
    for (const Caption& caption : captions)
        filters << QStringLiteral("drawtext=text=%1:fontcolor=white:fontsize=36:x=40:y=128:"
                                  "enable='between(n,%2,%3)'")
                       .arg(caption.text)
                       .arg(caption.firstFrame)
                       .arg(caption.lastFrame);
    return {"-f", "lavfi", "-i", QStringLiteral("testsrc2=s=320x180:r=25:d=%1").arg(seconds),
            "-vf", filters.join(','), "-c:v", "libx264", "-qp", "0", "-bf", "0", "-g", "25", "-pix_fmt",
            "yuv420p"};
}

// Builds one result message. As the rows of endings use it, code 1 means done, 2 still working and
// 3 failed; subs holds entries of start ms, end ms and text.
QJsonObject ocrAnswer(int code, const QJsonArray& subs)
{
    return {{"type", 25}, {"message", QJsonObject{{"code", code}, {"subs", subs}}}};
}

// A list of one entry; braces around a single array would copy it instead.
QJsonArray single(const QJsonValue& entry)
{
    QJsonArray list;
    list.append(entry);
    return list;
}

// A file that can't be opened reads as empty, so a comparison with expected content fails instead
// of crashing.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A "bsdtar" first on PATH that runs `body` as its shell script.
class StandInPacker {
public:
    explicit StandInPacker(const QByteArray& body) : m_path(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("bsdtar")));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n" + body + "\n");
        // Closing writes out the buffered text, and Linux refuses to run a file that is still open
        // for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The old PATH stays behind the new folder, so the script and the worker still find their
        // other tools. The change affects the whole process, so an object of this class must exist
        // before the packer is started.
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
    }
    // Runs before the members are destroyed, so PATH no longer names the folder when QTemporaryDir
    // deletes it.
    ~StandInPacker() { qputenv("PATH", m_path); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace

// The service and the two clips are set up once and shared. Each test scripts the service's
// answers, builds a worker with worker(), runs it to finished, and then checks the error code, the
// images, the recorded uploads or the SRT file. Runs on the same clip share one image folder and
// one output path, so a test must not rely on results left by another.
class TestGrabSubtitleWorker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fullRunWritesMergedLines();
    void endings_data();
    void endings();
    void unwritableOutput();
    void writesOnlyLinesWithLengthAndText();
    void badVideos_data();
    void badVideos();
    void retryUploadsTheLastArchive();
    void stopDuringFrameReadingKeepsImages();
    void destroyingWhilePackingIsSafe();
    void packerFailure();
    void packerTakesNamesAsNames();

private:
    // An end of 0 leaves the range open: with 0 and 0 the full run finds all three texts. Any
    // other end before the start yields no images.
    std::unique_ptr<GrabSubtitleWorker> worker(const QString& video, int startMs = 0, int endMs = 0);
    // Runs to the end; false when finished did not come.
    bool runToEnd(GrabSubtitleWorker& worker);
    QStringList imageNames(const QString& video) const;

    FakeService m_service;
    QTemporaryDir m_dir;
    QString m_clip;
    QString m_longClip;
};

void TestGrabSubtitleWorker::initTestCase()
{
    // A skip in initTestCase skips all tests of the class, not just this step.
    if (!mediaToolsPresent({"ffmpeg", "bsdtar"}))
        QSKIP("needs ffmpeg and bsdtar");
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GlobalSettings::instance()->webSocketClient()->open();
    // Results are asked for over this socket, so no test may start before the service has counted
    // the connection.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.socketCount(), 1, 10000);
    // The space in the name makes each run, packing included, cope with a path that would split if
    // it were not passed as one argument.
    m_clip = m_dir.filePath("three texts.mp4");
    QVERIFY(makeLavfiMedia(m_clip, clipArguments(6, {{"First", 12, 36},
                                                     {"Second", 50, 74},
                                                     {"Third", 100, 124}})));
    // 120 seconds are 3000 frames, so the second text stays up to the last one. That leaves a long
    // stretch in which stopDuringFrameReadingKeepsImages can interrupt the reading.
    m_longClip = m_dir.filePath("long.mp4");
    QVERIFY(makeLavfiMedia(m_longClip, clipArguments(120, {{"Early", 12, 36},
                                                         {"Lasting", 100, 2999}})));
}

void TestGrabSubtitleWorker::init()
{
    // Recorded requests must go too, since tests compare the exact number of uploads.
    m_service.clearReplies();
    m_service.clearRequests();
    m_service.setOcrCheckAnswers({});
}

std::unique_ptr<GrabSubtitleWorker> TestGrabSubtitleWorker::worker(const QString& video,
                                                                   int startMs, int endMs)
{
    auto made = std::make_unique<GrabSubtitleWorker>();
    made->setVideoFile(video);
    made->setTimeRange(startMs, endMs);
    made->setSubtitleRect(kTextRect);
    // Matches the white font colour in clipArguments.
    made->setSubtitleColor(QColor(255, 255, 255));
    made->setLanguage("en");
    made->setSerialNo("serial-1");
    made->setOutputFile(QFileInfo(video).absolutePath() + "/out.srt");
    // The second value is the limit in ms on waiting for a result; endings cuts it to 400 to reach
    // the timeout.
    made->setResultWait(50, 20000);
    // Both clips lie in one folder and so share out.srt. Without the removal, an old file would
    // pass for output of this run.
    QFile::remove(made->outputFile());
    return made;
}

bool TestGrabSubtitleWorker::runToEnd(GrabSubtitleWorker& worker)
{
    QSignalSpy finished(&worker, &GrabSubtitleWorker::finished);
    worker.startGrab();
    // wait() only notices a signal emitted after it is called, so the worker must report even an
    // early failure, such as a missing video, from the event loop and not inside startGrab.
    return finished.wait(60000);
}

QStringList TestGrabSubtitleWorker::imageNames(const QString& video) const
{
    return QDir(GrabSubtitleWorker::defaultImagesDir(video))
        .entryList({"*.jpg"}, QDir::Files, QDir::Name);
}

void TestGrabSubtitleWorker::fullRunWritesMergedLines()
{
    // The first three entries must become one line from 1000 to 4000 with the first text: the
    // identical text is joined across a 500 ms gap, and "Same texts" follows without one. "Same
    // text." comes 500 ms later and stays apart, and "Other" stays apart although it touches the
    // line before it.
    m_service.setOcrCheckAnswers(single(ocrAnswer(1, QJsonArray{
        QJsonArray{1000, 2000, "Same text"}, QJsonArray{2500, 3000, "Same text"},
        QJsonArray{3000, 4000, "Same texts"}, QJsonArray{4500, 5000, "Same text."},
        QJsonArray{5000, 6000, "Other"}})));
    auto grab = worker(m_clip);
    QSignalSpy stages(grab.get(), &GrabSubtitleWorker::stageChanged);
    QVERIFY(runToEnd(*grab));
    QCOMPARE(grab->errorCode(), GrabSubtitleWorker::NoError);
    // A run that reads the video passes five stages; the retry from a finished archive passes
    // three.
    QCOMPARE(stages.size(), 5);

    // Names are start and end in ms, worked out from the caption frames: 50 to 74 gives 2000 and
    // 75 * 40 = 3000. The order is by text, not by time, so "4000" comes before "480+".
    QCOMPARE(imageNames(m_clip), (QStringList{"2000++3000.jpg", "4000++5000.jpg", "480++1480.jpg"}));

    const QJsonArray uploads = m_service.requestsTo("/pc/batchOcr");
    QCOMPARE(uploads.size(), 1);
    const QJsonArray parts = uploads.at(0).toObject().value("parts").toArray();
    QStringList names;
    for (const QJsonValue& part : parts)
        names << part.toObject().value("name").toString();
    // The order of the parts counts, because the checks below pick the archive and the serial
    // number by position.
    QCOMPARE(names, (QStringList{"zip", "lang", "sk", "serialNo"}));
    const QJsonObject zip = parts.at(0).toObject();
    const QByteArray archive = QByteArray::fromBase64(zip.value("data_base64").toString().toLatin1());
    // The upload is named after the MD5 of its own bytes, so the hash is taken from what the
    // service received.
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Md5).toHex());
    QCOMPARE(zip.value("filename").toString(), md5 + ".zip");
    QCOMPARE(zip.value("headers").toObject().value("content-type").toString(), QString("application/zip"));
    QCOMPARE(parts.at(3).toObject().value("data_text").toString(), QString("serial-1"));
    QCOMPARE(uploads.at(0).toObject().value("sk_ok").toBool(false), true);

    QTemporaryFile zipCopy;
    QVERIFY(zipCopy.open());
    zipCopy.write(archive);
    // Python reads the file as a separate process and would miss bytes still in this one's buffer.
    // The file object stays alive because its destructor deletes the file.
    zipCopy.flush();
    QProcess python;
    python.start("/usr/bin/python3", {"-c", "import sys, zipfile; print('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))",
                                      zipCopy.fileName()});
    QVERIFY(python.waitForFinished(10000));
    // The archive must hold the bare image names without a folder, in sorted order.
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
             imageNames(m_clip));

    // Expects a UTF-8 byte order mark, CRLF line ends and an empty line after the last entry too.
    // The mark is a literal of its own because a hex escape takes in all hex digits that follow:
    // "\xBF1" would be read as one character.
    const QByteArray expected = "\xEF\xBB\xBF"
                                "1\r\n00:00:01,000 --> 00:00:04,000\r\nSame text\r\n\r\n"
                                "2\r\n00:00:04,500 --> 00:00:05,000\r\nSame text.\r\n\r\n"
                                "3\r\n00:00:05,000 --> 00:00:06,000\r\nOther\r\n\r\n";
    QCOMPARE(fileBytes(grab->outputFile()), expected);
}

void TestGrabSubtitleWorker::endings_data()
{
    QTest::addColumn<QJsonArray>("answers");
    QTest::addColumn<QJsonObject>("uploadRule");
    QTest::addColumn<int>("waitLimitMs");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("serverMessage");
    QTest::addColumn<bool>("written");

    const QJsonArray oneLine = single(QJsonArray{0, 1000, "Line"});
    // Code 2 must make the worker ask again; the second answer then completes the run.
    QTest::newRow("still working, then done")
        << QJsonArray{ocrAnswer(2, {}), ocrAnswer(1, oneLine)} << QJsonObject() << 20000
        << int(GrabSubtitleWorker::NoError) << QString() << true;
    // An entry needs three values; here the text is missing. One malformed entry fails the run and
    // leaves no output file.
    QTest::newRow("entry of a wrong length")
        << single(ocrAnswer(1, single(QJsonArray{0, 1000}))) << QJsonObject() << 20000
        << int(GrabSubtitleWorker::ImageOcrError) << QString() << false;
    QTest::newRow("subs entries that are no arrays")
        << single(ocrAnswer(1, single("0,1000,Line"))) << QJsonObject() << 20000
        << int(GrabSubtitleWorker::ImageOcrError) << QString() << false;
    // Times sent as strings are accepted and converted, unlike the malformed entries above.
    QTest::newRow("numbers as strings")
        << single(ocrAnswer(1, single(QJsonArray{"0", "1000", "Line"}))) << QJsonObject() << 20000
        << int(GrabSubtitleWorker::NoError) << QString() << true;
    // A negative time is refused as a bad answer, not moved up to 0.
    QTest::newRow("negative start")
        << single(ocrAnswer(1, single(QJsonArray{-500, 1000, "Line"}))) << QJsonObject() << 20000
        << int(GrabSubtitleWorker::ImageOcrError) << QString() << false;
    // Built by hand because ocrAnswer takes only an array for subs, while this row needs an object
    // there.
    const QJsonObject subsObject{{"type", 25},
                                 {"message", QJsonObject{{"code", 1}, {"subs", QJsonObject{{"0", oneLine}}}}}};
    QTest::newRow("subs that are no list")
        << single(subsObject) << QJsonObject() << 20000
        << int(GrabSubtitleWorker::ImageOcrError) << QString() << false;
    QTest::newRow("service failure")
        << single(ocrAnswer(3, {})) << QJsonObject() << 20000
        << int(GrabSubtitleWorker::ImageOcrError) << QString() << false;
    // An empty result counts as success, yet no file is created.
    QTest::newRow("no line recognised")
        << single(ocrAnswer(1, {})) << QJsonObject() << 20000
        << int(GrabSubtitleWorker::NoError) << QString() << false;
    // The recognition answer is a good one, so the failure can only come from the upload. The desc
    // text of the reply must come out as the server message.
    QTest::newRow("upload refused")
        << single(ocrAnswer(1, oneLine)) << QJsonObject{{"code", 500}, {"desc", "busy"}} << 20000
        << int(GrabSubtitleWorker::ImageOcrError) << QString("busy") << false;
    // With no answer scripted, the run ends at the 400 ms limit, and the message is the worker's
    // own.
    QTest::newRow("no answer within the bound")
        << QJsonArray() << QJsonObject() << 400
        << int(GrabSubtitleWorker::ImageOcrError) << QString("No result from the service.") << false;
}

void TestGrabSubtitleWorker::endings()
{
    QFETCH(QJsonArray, answers);
    QFETCH(QJsonObject, uploadRule);
    QFETCH(int, waitLimitMs);
    QFETCH(int, code);
    QFETCH(QString, serverMessage);
    QFETCH(bool, written);

    m_service.setOcrCheckAnswers(answers);
    // Rows without a rule keep the service's default upload reply.
    if (!uploadRule.isEmpty())
        m_service.setReply("/pc/batchOcr", uploadRule);
    auto grab = worker(m_clip);
    grab->setResultWait(50, waitLimitMs);
    QVERIFY(runToEnd(*grab));
    QCOMPARE(int(grab->errorCode()), code);
    QCOMPARE(grab->serverErrorMessage(), serverMessage);
    QCOMPARE(QFileInfo::exists(grab->outputFile()), written);
}

void TestGrabSubtitleWorker::writesOnlyLinesWithLengthAndText()
{
    // Only the first and last entries may be written: one has equal start and end, one an empty
    // text and one just a space. The rest are numbered afresh, so "Last" becomes 2 and not 5.
    m_service.setOcrCheckAnswers(single(ocrAnswer(1, QJsonArray{
        QJsonArray{0, 1000, "Line"}, QJsonArray{2000, 2000, "No length"}, QJsonArray{3000, 4000, ""},
        QJsonArray{4000, 5000, " "}, QJsonArray{5000, 6000, "Last"}})));
    auto grab = worker(m_clip);
    QVERIFY(runToEnd(*grab));
    QCOMPARE(grab->errorCode(), GrabSubtitleWorker::NoError);
    QCOMPARE(fileBytes(grab->outputFile()), QByteArray("\xEF\xBB\xBF"
                                                       "1\r\n00:00:00,000 --> 00:00:01,000\r\nLine\r\n\r\n"
                                                       "2\r\n00:00:05,000 --> 00:00:06,000\r\nLast\r\n\r\n"));
}

void TestGrabSubtitleWorker::unwritableOutput()
{
    m_service.setOcrCheckAnswers(single(ocrAnswer(1, single(QJsonArray{0, 1000, "Line"}))));
    auto grab = worker(m_clip);
    // The parent folder doesn't exist and must not be created. Recognition itself succeeds, so the
    // error arises only at the last step.
    grab->setOutputFile(m_dir.filePath("no such folder/out.srt"));
    QVERIFY(runToEnd(*grab));
    QCOMPARE(grab->errorCode(), GrabSubtitleWorker::OutputWriteFailed);
    QVERIFY(!grab->outputWritten());
}

void TestGrabSubtitleWorker::badVideos_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("endMs");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("code");

    QTest::newRow("missing video") << "missing.mp4" << 0 << 0 << kTextRect
                                   << int(GrabSubtitleWorker::VideoFileNotExist);
    QTest::newRow("not a video") << "notes.mp4" << 0 << 0 << kTextRect
                                 << int(GrabSubtitleWorker::VideoFileOpenFailed);
    // The file is valid media but has no video stream, which counts as a failure to open.
    QTest::newRow("audio only") << "tone.m4a" << 0 << 0 << kTextRect
                                << int(GrabSubtitleWorker::VideoFileOpenFailed);
    // The last text ends at 125 * 40 = 5000 ms, so nothing is visible between 5200 and 5900.
    QTest::newRow("range without text") << "three texts.mp4" << 5200 << 5900 << kTextRect
                                        << int(GrabSubtitleWorker::NoGrabImages);
    // The two ends are not swapped: a reversed range simply yields no images.
    QTest::newRow("end before start") << "three texts.mp4" << 3000 << 1000 << kTextRect
                                      << int(GrabSubtitleWorker::NoGrabImages);
    QTest::newRow("rectangle outside the frame") << "three texts.mp4" << 0 << 0
                                                 << QRect(400, 300, 100, 40)
                                                 << int(GrabSubtitleWorker::NoGrabImages);
}

void TestGrabSubtitleWorker::badVideos()
{
    QFETCH(QString, video);
    QFETCH(int, startMs);
    QFETCH(int, endMs);
    QFETCH(QRect, rect);
    QFETCH(int, code);

    QFile notes(m_dir.filePath("notes.mp4"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("no video here");
    notes.close();
    const QString tone = m_dir.filePath("tone.m4a");
    // Encoded once and reused by the later rows, while the small notes file is rewritten for each.
    if (!QFileInfo::exists(tone))
        QVERIFY(makeLavfiMedia(tone, {"-f", "lavfi", "-i", "sine=d=1", "-c:a", "aac"}));

    auto grab = worker(m_dir.filePath(video), startMs, endMs);
    grab->setSubtitleRect(rect);
    QVERIFY(runToEnd(*grab));
    QCOMPARE(int(grab->errorCode()), code);
    // None of these cases may get as far as sending anything to the service.
    QCOMPARE(m_service.requestsTo("/pc/batchOcr").size(), 0);
}

void TestGrabSubtitleWorker::retryUploadsTheLastArchive()
{
    auto grab = worker(m_clip);
    // The refusal applies once, so the first run fails at the upload and the second gets through.
    m_service.setReply("/pc/batchOcr", {{"code", 500}, {"desc", "busy"}, {"times", 1}});
    QVERIFY(runToEnd(*grab));
    QCOMPARE(grab->errorCode(), GrabSubtitleWorker::ImageOcrError);
    const QString archive = grab->lastArchivePath();
    QVERIFY(QFileInfo(archive).isFile());

    m_service.setOcrCheckAnswers(single(ocrAnswer(1, single(QJsonArray{0, 1000, "Line"}))));
    // With reading off, the worker goes straight to uploading the archive of the previous run,
    // which is why that file has to survive the failure.
    grab->setReadFrames(false);
    grab->setSerialNo("serial-2");
    QSignalSpy stages(grab.get(), &GrabSubtitleWorker::stageChanged);
    QVERIFY(runToEnd(*grab));
    QCOMPARE(grab->errorCode(), GrabSubtitleWorker::NoError);
    QCOMPARE(stages.size(), 3);
    const QJsonArray uploads = m_service.requestsTo("/pc/batchOcr");
    // The recorded requests cover both runs, so index 1 is the retry.
    QCOMPARE(uploads.size(), 2);
    QCOMPARE(uploads.at(1).toObject().value("parts").toArray().at(0).toObject().value("filename").toString(),
             QFileInfo(archive).fileName());
    // The result is asked for by the archive's name without its ending, so the last socket message
    // must contain it.
    QVERIFY(m_service.frames().last().toObject().value("text").toString().contains(QFileInfo(archive).baseName()));

    // With reading still off and the archive gone, the worker must report an error; it must not
    // fall back to reading the video again.
    QFile::remove(archive);
    QVERIFY(runToEnd(*grab));
    QCOMPARE(grab->errorCode(), GrabSubtitleWorker::ImageOcrError);
    QCOMPARE(grab->serverErrorMessage(), QString("No archive to upload."));
}

void TestGrabSubtitleWorker::stopDuringFrameReadingKeepsImages()
{
    auto grab = worker(m_longClip);
    QSignalSpy finished(grab.get(), &GrabSubtitleWorker::finished);
    // Stops the worker at its first progress report from inside the reading stage. Having the test
    // object as context makes the lambda run in the test's thread.
    connect(grab.get(), &GrabSubtitleWorker::progress, this,
            [&](GrabSubtitleWorker::Stage stage, float percent) {
                if (stage == GrabSubtitleWorker::ReadVideoFrames && percent > 0 && percent < 1)
                    grab->stopGrab();
            });
    grab->startGrab();
    QVERIFY(finished.wait(60000));
    QCOMPARE(grab->errorCode(), GrabSubtitleWorker::Interrupted);
    const QStringList names = imageNames(m_longClip);
    // The finished first text and the one still on screen at the stop are both saved. The second's
    // end time depends on when the stop takes effect, so only its start is checked.
    QCOMPARE(names.size(), 2);
    QVERIFY(names.contains("480++1480.jpg"));
    QVERIFY2(names.at(0).startsWith("4000++"), qPrintable(names.join(' ')));
    QCOMPARE(m_service.requestsTo("/pc/batchOcr").size(), 0);
}

void TestGrabSubtitleWorker::destroyingWhilePackingIsSafe()
{
    // exec replaces the shell with sleep, so ending the started process ends the sleep as well and
    // leaves no child running.
    StandInPacker packer("exec sleep 30");
    auto grab = worker(m_clip);
    QSignalSpy stages(grab.get(), &GrabSubtitleWorker::stageChanged);
    grab->startGrab();
    QTRY_VERIFY_WITH_TIMEOUT(stages.contains({QVariant::fromValue(GrabSubtitleWorker::CompressSubtitleImages)}), 20000);
    // The stage is announced around the start of the packer; the pause gives the script time to be
    // really running.
    QTest::qWait(200);
    QElapsedTimer clock;
    clock.start();
    grab.reset();
    // The destructor must end the packer and not wait out its 30 seconds.
    QVERIFY(clock.elapsed() < 10000);
}

void TestGrabSubtitleWorker::packerFailure()
{
    StandInPacker packer("echo cannot pack >&2; exit 1");
    auto grab = worker(m_clip);
    QVERIFY(runToEnd(*grab));
    QCOMPARE(grab->errorCode(), GrabSubtitleWorker::CommpressError);
    // A failed packing must leave the three images in place.
    QCOMPARE(imageNames(m_clip).size(), 3);
}

// The pictures reach the packer after "--", so that no name is ever read as an option.
void TestGrabSubtitleWorker::packerTakesNamesAsNames()
{
    const QString arguments = m_dir.filePath(QStringLiteral("packer-arguments"));
    // Writes each argument on its own line; the quoted "$@" keeps names with spaces whole. The
    // exit code then ends the run before any upload.
    StandInPacker packer("printf '%s\\n' \"$@\" > '" + QFile::encodeName(arguments) + "'; exit 1");
    auto grab = worker(m_clip);
    QVERIFY(runToEnd(*grab));
    const QStringList given = QString::fromUtf8(fileBytes(arguments)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(given.mid(0, 3), (QStringList{"--format", "zip", "-cvf"}));
    // Index 3 is the archive path that belongs to -f and is left unchecked. value() gives an empty
    // string for a short list, where at() would abort.
    QCOMPARE(given.value(4), QStringLiteral("--"));
    QCOMPARE(given.mid(5), imageNames(m_clip));
}

// The worker needs an event loop but no windows, so this macro creates only a QCoreApplication and
// the test runs without a display.
QTEST_GUILESS_MAIN(TestGrabSubtitleWorker)
#include "tst_grabsubtitleworker.moc"
