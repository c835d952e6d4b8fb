// The four export routes end to end: PGS through the real worker thread, VobSub through ffmpeg
// and mkvextract, the PNG sequences with their XML, and the transparent video; every file is
// read back.

#include "exportgraphicfixture.h"
#include "imagesubtitlereader.h"

#include "media/ffmpegwork.h"

#include "tests/support/fulldisk.h"
#include "tests/support/namedchild.h"
#include "tests/support/readonlyfolder.h"
#include "tests/support/stubffmpeg.h"
#include "tests/support/workerthread.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>

using namespace ExportFixture;

// Runs complete exports into a temporary folder and reads the results back. A test builds a
// document and a dialog, calls exportAs to choose the format and press the button, then waits for
// the result box, which marks the end of the work. PGS and VobSub need ExportOnWorker, which
// connects the dialog to a worker on its own thread; the picture sequences and the transparent
// video run from the dialog alone. init gives each test a new folder and an empty list of boxes,
// so nothing carries over.
class TestExportGraphicRoutes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pgsThroughTheWorker();
    void pgsRunsMatchFrameByFrame();
    void pgsWithoutRendererFails();
    void vobSubThroughTheTools();
    void stopLeavesNoVobSub();
    void closingDuringExport_data();
    void closingDuringExport();
    void fcp7Sequence();
    void fcpxSequenceAndSuffix();
    void sequenceMatchesOneRenderer();
    void sequenceStops_data();
    void sequenceStops();
    void sequenceFailures_data();
    void sequenceFailures();
    void sequenceOnAFullDiskFails();
    void transparentVideoArguments();
    void transparentVideoResults_data();
    void transparentVideoResults();
    void transparentVideoRealRun();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    void exportAs(ExportGraphicDialog& dialog, int format, const QString& chosen);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Answers> m_answers;
};

namespace {

const QSize kVideo(320, 180);

// All three lines use Default here and are a second apart, so each gives one picture with empty
// time before the next.
SubCtx::SubtitleData threeLines()
{
    return document({line(1000, 2000, QStringLiteral("one")),
                     line(3000, 4000, QStringLiteral("two")),
                     line(5000, 6000, QStringLiteral("three"))});
}

void setVideoSize(ExportGraphicDialog& dialog, const QSize& size)
{
    child<QSpinBox>(&dialog, "videoWSpin")->setValue(size.width());
    child<QSpinBox>(&dialog, "videoHSpin")->setValue(size.height());
}

// Every connection is queued because the two objects live on different threads. Requests run on
// the worker's thread, and the result comes back through the dialog's event loop, so its widgets
// are touched only on their own thread.
void connectWorker(ExportGraphicDialog& dialog, AppWorker* worker)
{
    QObject::connect(&dialog, &ExportGraphicDialog::exportPgs, worker, &AppWorker::doExportPgs,
                     Qt::QueuedConnection);
    QObject::connect(&dialog, &ExportGraphicDialog::exportPgsStop, worker,
                     &AppWorker::doExportPgsStop, Qt::QueuedConnection);
    QObject::connect(worker, &AppWorker::exportPgsFinished, &dialog,
                     &ExportGraphicDialog::onExportPgsFinished, Qt::QueuedConnection);
}

// A dialog whose PGS requests go to a worker on a thread of its own, as the edit page wires it.
struct ExportOnWorker {
    explicit ExportOnWorker(const SubCtx::SubtitleData& document)
        : open(document)
        , dialog(&open.project, &open.model)
    {
        thread.start();
        setVideoSize(dialog, kVideo);
        connectWorker(dialog, thread.worker());
    }
    // The order of these members matters. The dialog points into the project and model, so they
    // come before it, and destruction runs backwards: dialog first, then document, then the thread
    // with the worker.
    WorkerThread thread;
    OpenDocument open;
    ExportGraphicDialog dialog;
};

// A file that cannot be opened reads as empty, just like an empty one, so a comparison of two
// results needs a check for content first.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestExportGraphicRoutes::init()
{
    // The old Answers must go before the new one is made. Its destructor clears the global
    // handlers, so a plain assignment would build the new object first and then wipe the handlers
    // it had just set.
    m_answers.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_answers = std::make_unique<Answers>();
}

// Formats are 0 VobSub, 1 PGS, 2 and 3 the picture sequences with .xml and .fcpxml, and 4 the
// transparent video. The chooser is answered during the click, so its answer is set first. The
// call can return while the export is still running; callers wait for a box.
void TestExportGraphicRoutes::exportAs(ExportGraphicDialog& dialog, int format,
                                       const QString& chosen)
{
    child<QComboBox>(&dialog, "exportFormatCombo")->setCurrentIndex(format);
    m_answers->chosen = chosen;
    QTest::mouseClick(child<QPushButton>(&dialog, "exportButton"), Qt::LeftButton);
}

void TestExportGraphicRoutes::pgsThroughTheWorker()
{
    ExportOnWorker run(threeLines());
    ExportGraphicDialog& dialog = run.dialog;
    exportAs(dialog, 1, path("out"));
    // The worker's result is queued and cannot arrive until the event loop runs again, so the
    // button is still disabled here however fast the export is.
    QVERIFY(!child<QPushButton>(&dialog, "exportButton")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes, QStringList{"Export succ!"}, 60000);
    QVERIFY(child<QPushButton>(&dialog, "exportButton")->isEnabled());
    QVERIFY(child<QLabel>(&dialog, "label")->isHidden());

    // The chooser's answer got the route's suffix.
    const QString sup = path("out.sup");
    QCOMPARE(probe(sup, "stream=codec_name"), QStringList{"hdmv_pgs_subtitle"});
    // ffprobe prints the times as text with six decimals, and that text is what is searched for.
    const QStringList packetTimes = probe(sup, "packet=pts_time");
    for (const char* start : {"1.000000", "3.000000", "5.000000"})
        QVERIFY2(packetTimes.contains(QLatin1String(start)), qPrintable(packetTimes.join(' ')));
    const QList<ReadPicture> pictures = readPictures(sup);
    QCOMPARE(pictures.size(), 3);
    const QList<SubCtx::SubtitleDialog> shown = run.open.model.lines();
    for (int i = 0; i < 3; ++i) {
        const SubCtx::SubtitleDialog& source = shown.at(i);
        QCOMPARE(pictures.at(i).startMs, source.start);
        // Renders line i alone at its start time and at the video size, to get the area the stored
        // picture should cover.
        const QRect drawn = drawnBox(dialog.renderLines(shown, {i},
                                                         source.start / 1000.0, kVideo, kVideo,
                                                         true));
        QVERIFY(!drawn.isNull());
        // The encoder keeps at least the drawn pixels, widened to its 8 x 8 minimum at most.
        const QRect stored = pictures.at(i).area;
        // Allows two pixels less than the drawn box at each edge and eight more. If the drawing
        // spans x 100 to 199, the stored area must cover at least 102 to 197 and stay within 92 to
        // 207.
        QVERIFY2(stored.adjusted(-1, -1, 1, 1).contains(drawn.adjusted(1, 1, -1, -1))
                     && drawn.adjusted(-8, -8, 8, 8).contains(stored),
                 qPrintable(QStringLiteral("drawn %1,%2 %3x%4 stored %5,%6 %7x%8")
                                .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                .arg(stored.x()).arg(stored.y()).arg(stored.width())
                                .arg(stored.height())));
    }
}

// Exports the same lines twice, once the dialog's normal way and once with a frame source that
// answers each frame separately, and expects identical bytes.
void TestExportGraphicRoutes::pgsRunsMatchFrameByFrame()
{
    // Overlapping lines, a line inside another, a fade and neighbours without a gap.
    const SubCtx::SubtitleData lines =
        document({line(1000, 2600, QStringLiteral("one")), line(1500, 2000, QStringLiteral("two")),
                  line(2600, 3000, QStringLiteral("{\\fad(200,200)}three")),
                  line(3000, 3400, QStringLiteral("three")),
                  line(5000, 5040, QStringLiteral("four"), QStringLiteral("Alt"))});
    ExportOnWorker inRuns(lines);
    exportAs(inRuns.dialog, 1, path("runs.sup"));
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes, QStringList{"Export succ!"}, 60000);

    // The same export asked frame by frame of the dialog's own lookup.
    ExportOnWorker byFrame(lines);
    // A second dialog on the same document does the lookups, so its render counter starts at 0 and
    // counts this export alone.
    ExportGraphicDialog lookup(&byFrame.open.project, &byFrame.open.model);
    setVideoSize(lookup, kVideo);
    byFrame.dialog.setFrameSource([&lookup](int width, int height, int frame, bool first,
                                            QImage& image) {
        return lookup.readFrame(width, height, frame, first, image);
    });
    exportAs(byFrame.dialog, 1, path("frames.sup"));
    // The list of boxes grows over the test, so the second export is finished when it holds two
    // entries.
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes, (QStringList{"Export succ!", "Export succ!"}),
                              60000);
    // The shown lines run 0, 0 with 1, 0 again, 2, 3, 4, which makes 6 pictures. The fading line
    // counts once, because its key stays the same while it fades.
    QCOMPARE(lookup.imageCounter(), 6);
    const QByteArray runs = readBytes(path("runs.sup"));
    // Without this, two missing files would compare as equal.
    QVERIFY(!runs.isEmpty());
    QVERIFY(runs == readBytes(path("frames.sup")));
}

// Beside a copy of this program no renderer plug-in is found.
void TestExportGraphicRoutes::pgsWithoutRendererFails()
{
    // When the renderer plug-in lies beside the program, the test copies the program into the
    // temporary folder and runs only this function there. In the copy the condition is false, so
    // it goes on to the real check below, and its exit code becomes the result here.
    const QString program = QCoreApplication::applicationFilePath();
    if (QFileInfo::exists(QFileInfo(program).absolutePath() + QStringLiteral("/csri/libass"))) {
        const QString copy = path("alone");
        QVERIFY(QFile::copy(program, copy));
        QProcess run;
        run.start(copy, {QStringLiteral("pgsWithoutRendererFails")});
        // The wait is longer than the 30 seconds the inner run may spend on its own export.
        QVERIFY(run.waitForFinished(90000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardOutput().constData());
        return;
    }
    ExportOnWorker run(threeLines());
    // Announced before the export, because an expected message has to be registered before it is
    // logged. The test also fails if the message does not come.
    QTest::ignoreMessage(QtCriticalMsg, "Error reading frame.");
    exportAs(run.dialog, 1, path("none.sup"));
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes, QStringList{"Export fail!"}, 30000);
    QVERIFY(!QFile::exists(path("none.sup")));
}

// The export is read back through the .idx file, which carries the times. The chosen name ends in
// .sub, and the index is expected beside it under the same base name.
void TestExportGraphicRoutes::vobSubThroughTheTools()
{
    ExportOnWorker run(threeLines());
    ExportGraphicDialog& dialog = run.dialog;
    exportAs(dialog, 0, path("film.sub"));
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes, QStringList{"Export succ!"}, 60000);

    QVERIFY(QFileInfo(path("film.idx")).size() > 0);
    QCOMPARE(probe(path("film.idx"), "stream=codec_name"), QStringList{"dvd_subtitle"});
    QList<int> starts;
    for (const ReadPicture& picture : readPictures(path("film.idx")))
        starts << picture.startMs;
    // The Matroska step is offset by the first line's start; the index keeps the lines' times.
    QCOMPARE(starts, (QList<int>{1000, 3000, 5000}));
}

void TestExportGraphicRoutes::stopLeavesNoVobSub()
{
    ExportOnWorker run(threeLines());
    ExportGraphicDialog& dialog = run.dialog;
    // Stop is pressed while the encoder waits for its fourth frame.
    int frames = 0;
    // This runs on the worker's thread. The blocking call waits until the dialog's thread has
    // handled the click, so the stop is already sent when the fourth frame is answered. On the
    // dialog's own thread such a call would deadlock.
    dialog.setFrameSource([&](int, int, int, bool, QImage&) {
        if (++frames == 4)
            QMetaObject::invokeMethod(child<QPushButton>(&dialog, "cancelButton"), "click",
                                      Qt::BlockingQueuedConnection);
        // Reports no picture for each frame; the test is about the stop, not about what is drawn.
        return 0;
    });
    QTest::ignoreMessage(QtCriticalMsg, "Error reading frame.");
    exportAs(dialog, 0, path("stopped.sub"));
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes, QStringList{"Export cancel!"}, 60000);
    // The encoder must not ask for a fifth frame. The counter is written on the worker's thread
    // and read here only after the result box has come.
    QCOMPARE(frames, 4);
    QVERIFY(!QFile::exists(path("stopped.sub")));
    QVERIFY(!QFile::exists(path("stopped.idx")));
    QVERIFY(child<QPushButton>(&dialog, "exportButton")->isEnabled());
}

// Answer 0 lets the export go on and keeps the window open. Answer 1 stops the export and closes
// the window.
void TestExportGraphicRoutes::closingDuringExport_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("stillShown");
    QTest::newRow("no") << 0 << "Export succ!" << true;
    QTest::newRow("yes") << 1 << "Export cancel!" << false;
}

void TestExportGraphicRoutes::closingDuringExport()
{
    QFETCH(int, answer);
    QFETCH(QString, result);
    QFETCH(bool, stillShown);
    ExportOnWorker run(threeLines());
    ExportGraphicDialog& dialog = run.dialog;
    dialog.show();
    // The dialog's thread sets these flags while the worker's thread polls them, so they have to
    // be atomic.
    std::atomic<bool> asked{false};
    std::atomic<bool> stopSent{false};
    // After the worker's own connection, so the stop is queued to it first.
    QObject::connect(&dialog, &ExportGraphicDialog::exportPgsStop, [&] { stopSent = true; });
    int frames = 0;
    // Escape while the encoder waits for its fourth frame; the frame is answered once the
    // question was.
    dialog.setFrameSource([&](int, int, int, bool, QImage&) {
        if (++frames == 4) {
            // The key press is passed to the dialog's thread, since widgets may not be used from
            // the worker. It is not a blocking call; the loop below does the waiting, and for a
            // "yes" it also waits until the stop was sent.
            QMetaObject::invokeMethod(&dialog, [&] {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            }, Qt::QueuedConnection);
            while (!asked || (answer == 1 && !stopSent))
                QThread::msleep(5);
        }
        return 0;
    });
    // Takes the place of the handler from init but still records into the same list. The answer
    // goes only to the question about stopping; the result box gets 0.
    Common::setMessageBoxHandler([&](const Common::MessageBoxRequest& request) {
        m_answers->boxes << request.text;
        asked = true;
        return request.text.startsWith("Exporting") ? answer : 0;
    });
    // Only a stopped export logs this message, and expecting it for "no" would make that row fail.
    if (answer == 1)
        QTest::ignoreMessage(QtCriticalMsg, "Error reading frame.");
    exportAs(dialog, 1, path("closing.sup"));
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes,
                              (QStringList{"Exporting, do you want to stop?", result}), 60000);
    QCOMPARE(dialog.isVisible(), stillShown);
}

void TestExportGraphicRoutes::fcp7Sequence()
{
    // 1234567 frames at 25 fps start at 49382.68 s.
    SubCtx::SubtitleData source = document({line(1000, 2000, QStringLiteral("one")),
                                            line(1500, 2500, QStringLiteral("two")),
                                            line(49382680, 49383680, QStringLiteral("late"))});
    OpenDocument open(source);
    ExportGraphicDialog dialog(&open.project, &open.model);
    setVideoSize(dialog, kVideo);
    // Everything after the first dot is dropped for the pictures, so movie.subs.xml gives the
    // folder movie-images and names that begin with movie.
    exportAs(dialog, 2, path("movie.subs.xml"));
    QVERIFY(!child<QPushButton>(&dialog, "exportButton")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes, QStringList{"Export succ!"}, 30000);
    QVERIFY(child<QPushButton>(&dialog, "exportButton")->isEnabled());

    const QStringList pictures = QDir(path("movie-images")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(pictures, (QStringList{"movie0001.png", "movie0002.png", "movie0003.png"}));
    for (int i = 0; i < 2; ++i) {
        const QImage picture(path("movie-images/") + pictures.at(i));
        QCOMPARE(picture.size(), kVideo);
        QVERIFY(picture.hasAlphaChannel());
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
        // Each picture holds its own line only, though the two overlap in time.
        QCOMPARE(drawnBox(picture),
                 drawnBox(dialog.renderLines(open.model.lines(), {i}, 1.5, kVideo, kVideo, true)));
    }
    const QByteArray xml = readBytes(path("movie.subs.xml"));
    // The XML must start with the UTF-8 byte order mark.
    QVERIFY(xml.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!xml.contains('\t'));
    const QString text = QString::fromUtf8(xml);
    QVERIFY(text.contains("movie-images/movie0001.png"));
    // At 25 fps the first line goes from frame 25 to frame 50, which is 26 frames with both ends.
    // The late start, 1234567, is expected with six significant digits, hence 1.23457e+06.
    for (const char* value : {">25<", ">50<", ">26<", ">1.23457e+06<"})
        QVERIFY2(text.contains(QLatin1String(value)), value);
    QVERIFY(text.contains("<name>movie</name>"));
}

// The chosen name has no suffix, so the route adds .fcpxml. The picture path in the XML is
// relative to the folder of the XML.
void TestExportGraphicRoutes::fcpxSequenceAndSuffix()
{
    OpenDocument open(document({line(1000, 2500, QStringLiteral("one"))}));
    ExportGraphicDialog dialog(&open.project, &open.model);
    setVideoSize(dialog, kVideo);
    exportAs(dialog, 3, path("clip"));
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes, QStringList{"Export succ!"}, 30000);
    const QString text = QString::fromUtf8(readBytes(path("clip.fcpxml")));
    QVERIFY(text.contains("src=\"clip-images/clip0001.png\""));
    QVERIFY(text.contains("fcpxml"));
    QVERIFY(QFile::exists(path("clip-images/clip0001.png")));
}

// Compares the finished PNG files byte for byte with pictures rendered one after another here, so
// a difference caused by sharing the lines among threads would show.
void TestExportGraphicRoutes::sequenceMatchesOneRenderer()
{
    // Overlapping lines, a fade, a second style and more lines than threads.
    QList<SubCtx::SubtitleDialog> lines = {
        line(1000, 2600, QStringLiteral("one")), line(1500, 2000, QStringLiteral("two")),
        line(2600, 3000, QStringLiteral("{\\fad(200,200)}three")),
        line(3000, 3400, QStringLiteral("four"), QStringLiteral("Alt"))};
    for (int i = 0; i < 20; ++i)
        lines << line(4000 + i * 500, 4400 + i * 500, QStringLiteral("line %1").arg(i));
    OpenDocument open(document(lines));
    ExportGraphicDialog dialog(&open.project, &open.model);
    setVideoSize(dialog, kVideo);
    exportAs(dialog, 2, path("same.xml"));
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes, QStringList{"Export succ!"}, 60000);

    // Each picture as one renderer drawing every line in turn saves it.
    const QList<SubCtx::SubtitleDialog> shown = open.model.lines();
    for (int i = 0; i < lines.size(); ++i) {
        const SubCtx::SubtitleDialog& source = shown.at(i);
        QByteArray expected;
        QBuffer buffer(&expected);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // The sum divided by 2000 is the middle of the line in seconds: 1000 and 2600 give 1.8.
        // For the fading line it is 2.8 s, where the fade-in has ended and the fade-out has not
        // begun. The conversion to ARGB32 matters because the pixel format affects the PNG bytes.
        QVERIFY(dialog.renderLines(shown, {i}, (source.start + source.end) / 2000.0,
                                   kVideo, kVideo, true)
                    .convertToFormat(QImage::Format_ARGB32)
                    .save(&buffer, "PNG"));
        const QString picture =
            path("same-images/") + ExportGraphicDialog::sequencePictureName("same", i);
        QVERIFY2(readBytes(picture) == expected, qPrintable(picture));
    }
}

void TestExportGraphicRoutes::sequenceStops_data()
{
    QTest::addColumn<bool>("closing");
    QTest::newRow("stop button") << false;
    QTest::newRow("closing the window") << true;
}

void TestExportGraphicRoutes::sequenceStops()
{
    QFETCH(bool, closing);
    // Enough lines that plenty of work is left when the stop comes at the third picture.
    constexpr int kLines = 60;
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < kLines; ++i)
        lines << line(i * 1000, i * 1000 + 800, QStringLiteral("line %1").arg(i));
    OpenDocument open(document(lines));
    ExportGraphicDialog dialog(&open.project, &open.model);
    setVideoSize(dialog, QSize(1280, 720));
    dialog.show();
    // Stops once the third picture is in, from the progress it shows.
    auto* progress = child<QLabel>(&dialog, "label");
    bool stopped = false;
    QTimer watch;
    // A timer of 0 ms fires on each pass of the event loop, so it sees the counter change while
    // the export runs. The flag keeps it from stopping twice.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (stopped || dialog.imageCounter() < 3)
            return;
        stopped = true;
        if (closing)
            dialog.close();
        else
            QTest::mouseClick(child<QPushButton>(&dialog, "cancelButton"), Qt::LeftButton);
    });
    // Started before the export, so it is already running when the first pictures are saved.
    watch.start(0);
    exportAs(dialog, 2, path("stop.xml"));
    QTRY_VERIFY_WITH_TIMEOUT(stopped, 60000);
    const int saved = QDir(path("stop-images")).entryList(QDir::Files).size();
    // At least the three counted pictures are on disk, and fewer than all 60.
    QVERIFY2(saved >= 3 && saved < kLines, qPrintable(QString::number(saved)));
    // Nothing is saved after the stop, and the window says where it stopped.
    QTest::qWait(300);
    QCOMPARE(QDir(path("stop-images")).entryList(QDir::Files).size(), saved);
    QVERIFY(!QFile::exists(path("stop.xml")));
    // Unlike the PGS route, a stopped sequence shows no box, and closing the window asks no
    // question.
    QCOMPARE(m_answers->boxes, QStringList());
    QVERIFY(child<QPushButton>(&dialog, "exportButton")->isEnabled());
    QCOMPARE(dialog.isVisible(), !closing);
    QVERIFY(progress->text().startsWith("Processing: "));
}

// The three failures come at different steps: making the picture folder, saving a picture into it,
// and writing the XML.
void TestExportGraphicRoutes::sequenceFailures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("failure");
    QTest::newRow("folder cannot be made") << 2 << "25" << "folder";
    QTest::newRow("picture cannot be saved") << 3 << "25" << "picture";
    QTest::newRow("rate the writer refuses") << 3 << "26" << "rate";
}

void TestExportGraphicRoutes::sequenceFailures()
{
    QFETCH(int, format);
    QFETCH(QString, rate);
    QFETCH(QString, failure);
    OpenDocument open(threeLines());
    ExportGraphicDialog dialog(&open.project, &open.model);
    setVideoSize(dialog, kVideo);
    // 26 is within the range the dialog accepts, so no box appears here and the refusal comes from
    // the writer during the export.
    child<QComboBox>(&dialog, "exportFrameRateCombo")->setEditText(rate);
    // The folder case locks the chosen file's folder, the picture case the picture folder.
    ReadOnlyFolder locked(path(failure == QLatin1String("picture") ? "x-images" : "locked"));
    QString chosen = path("x.fcpxml");
    if (failure == QLatin1String("folder"))
        chosen = locked.filePath("x.xml");
    if (failure != QLatin1String("rate")) {
        // Skips where a read-only folder would not hold back writing, since the export would then
        // succeed. The rate row needs no lock and runs on every machine.
        if (!locked.binds())
            QSKIP("this machine cannot make a folder read-only");
        QVERIFY(locked.makeReadOnly());
    }
    exportAs(dialog, format, chosen);
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes, QStringList{"Export fail!"}, 30000);
    QVERIFY(!QFile::exists(chosen));
    QVERIFY(child<QPushButton>(&dialog, "exportButton")->isEnabled());
}

// A picture cut off by a full disk is no picture: the export fails and leaves none of them.
void TestExportGraphicRoutes::sequenceOnAFullDiskFails()
{
    // The small disk is mounted exactly where the route puts its pictures, x-images for x.xml, so
    // only the pictures run out of space and not the XML.
    FullDisk disk(path("x-images"));
    if (!disk.mounted())
        QSKIP("A small disk of its own could not be mounted here (root in a mount namespace is needed)");
    QVERIFY(disk.fill());
    OpenDocument open(threeLines());
    ExportGraphicDialog dialog(&open.project, &open.model);
    setVideoSize(dialog, kVideo);
    exportAs(dialog, 2, path("x.xml"));
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes, QStringList{"Export fail!"}, 30000);
    QCOMPARE(disk.files(), QStringList());
    QVERIFY(!QFile::exists(path("x.xml")));
}

// StubFFmpeg is called in place of ffmpeg and records its arguments, so the command line can be
// compared without making a video.
void TestExportGraphicRoutes::transparentVideoArguments()
{
    StubFFmpeg ffmpeg;
    // The first line ends last, after more than an hour, but the second is last in the document
    // and sets the duration. It has no text and still counts.
    OpenDocument open(document({line(1000, 3723500, QStringLiteral("one")),
                                line(2000, 2500, QString())}));
    ExportGraphicDialog dialog(&open.project, &open.model);
    setVideoSize(dialog, QSize(1920, 1080));
    // Changes made in the dialog do not reach the video.
    child<QSpinBox>(&dialog, "filePlayResYSpin")->setValue(100);
    exportAs(dialog, 4, path("it's here/alpha"));
    QTRY_COMPARE(m_answers->boxes, QStringList{"Export succ!"});

    const QStringList arguments = ffmpeg.arguments(1);
    // Each group of four backslashes is two in the real argument, because the filter text is
    // unescaped twice before the duration is read. The subtitle file has a plain relative name, so
    // the apostrophe in the output path does not enter the filter.
    const QString filter = QStringLiteral(
        "color=c=black@0.0:s=1920x1080:r=25:d=00\\\\:00\\\\:03,format=rgba,"
        "subtitles=f='tmp.ass':alpha=1");
    QCOMPARE(arguments.mid(0, 4), (QStringList{"-y", "-f", "lavfi", "-i"}));
    // The last line in document order ends at 2.5 s: 3 seconds.
    QCOMPARE(arguments.value(4), filter);
    QCOMPARE(arguments.mid(5), (QStringList{"-c:v", "png", path("it's here/alpha.mov")}));
    // The job runs in a folder of its own, where tmp.ass is found by the relative name in the
    // filter.
    const QString folder = dialog.transparentVideoJob()->workingDirectory();
    const QString ass = QString::fromUtf8(readBytes(folder + "/tmp.ass"));
    QVERIFY(ass.contains("PlayResY: 720"));
    QCOMPARE(ass.count("Dialogue:"), 2);
    // 3724 seconds are 1 hour, 2 minutes and 4 seconds.
    QCOMPARE(ExportGraphicDialog::escapedDuration(3724), QStringLiteral("01\\\\:02\\\\:04"));
    // Whole-number division gives 59500 / 1000 = 59, and adding 1 makes 60 seconds, which must
    // carry into the minutes.
    QCOMPARE(ExportGraphicDialog::escapedDuration(59500 / 1000 + 1), QStringLiteral("00\\\\:01\\\\:00"));
}

void TestExportGraphicRoutes::transparentVideoResults_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QString>("box");
    QTest::newRow("0") << 0 << false << "Export succ!";
    QTest::newRow("1") << 1 << false << "Export fail!";
    QTest::newRow("another code") << 3 << false << "Export fail!";
    // The exit code is 0 here as in a success, so the box must follow the stop and not the code.
    QTest::newRow("stopped") << 0 << true << "Export cancel!";
}

void TestExportGraphicRoutes::transparentVideoResults()
{
    QFETCH(int, exitCode);
    QFETCH(bool, stop);
    QFETCH(QString, box);
    StubFFmpeg ffmpeg;
    ffmpeg.setExitCode(exitCode);
    // Keeps the stub running until it is stopped; otherwise it could end before the second export
    // and the stop are tried.
    if (stop)
        ffmpeg.hold();
    OpenDocument open(threeLines());
    ExportGraphicDialog dialog(&open.project, &open.model);
    exportAs(dialog, 4, path("a.mov"));
    if (stop) {
        // Waits until the process has really been called, so the stop meets a running job.
        QTRY_COMPARE(ffmpeg.callCount(), 1);
        // A second export is refused while the job runs.
        exportAs(dialog, 4, path("b.mov"));
        QCOMPARE(ffmpeg.callCount(), 1);
        QTest::mouseClick(child<QPushButton>(&dialog, "cancelButton"), Qt::LeftButton);
    }
    // The list must hold this one box, so the refused second export may not show one of its own.
    QTRY_COMPARE(m_answers->boxes, QStringList{box});
}

void TestExportGraphicRoutes::transparentVideoRealRun()
{
    OpenDocument open(document({line(0, 1500, QStringLiteral("one"))}));
    ExportGraphicDialog dialog(&open.project, &open.model);
    setVideoSize(dialog, QSize(160, 90));
    // The output folder has to exist, as ffmpeg does not create it.
    QVERIFY(QDir().mkpath(path("it's")));
    exportAs(dialog, 4, path("it's/alpha.mov"));
    QTRY_COMPARE_WITH_TIMEOUT(m_answers->boxes, QStringList{"Export succ!"}, 60000);
    const QString movie = path("it's/alpha.mov");
    // rgba in the stream shows that the alpha channel survived.
    QCOMPARE(probe(movie, "stream=codec_name,width,height,pix_fmt", "v:0"),
             QStringList{"png,160,90,rgba"});
    // The line ends at 1.5 s, and 1500 / 1000 + 1 gives a video of 2 seconds.
    QCOMPARE(probe(movie, "format=duration", "v:0").value(0).toDouble(), 2.0);
}

// The tests use widgets, so main must create a QApplication; the moc output below belongs to the
// class declared in this source.
QTEST_MAIN(TestExportGraphicRoutes)
#include "tst_exportgraphicroutes.moc"
