// The video making page: its checks before a start, its reactions to paths and controls, its
// remembered arguments, and the ends of a job run by a stand-in ffmpeg.

#include "Frames/video/advvideomakesettingdialog.h"
#include "Frames/video/videomakingpage.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "document/subctx.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/stubffmpeg.h"
#include "widgets/common_boxes.h"
#include "widgets/common_confirm.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/dragdropproxy.h"
#include "widgets/messagewidget.h"
#include "widgets/subtitletimeedit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

namespace {

// Replaces the file if it exists, and the destructor closes it on return. It has to stay void,
// because QVERIFY returns without a value when the open fails.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Toasts shown over the page, in order.
class Toasts : public QObject {
public:
    // The page is both the parent and the watched object, so the recorder goes away with it and
    // needs no delete of its own.
    explicit Toasts(QWidget* page) : QObject(page) { page->installEventFilter(this); }
    // Waits for ChildPolished and not ChildAdded, since the latter can arrive while the child is
    // still under construction and the cast would not yet see its real type. False is returned
    // throughout, so the page receives its events as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ChildPolished)
            return false;
        auto* toast = dynamic_cast<Common::MessageWidget<QDialog>*>(static_cast<QChildEvent*>(event)->child());
        // The property marks a toast as noted, so one that is polished again does not add its text
        // twice.
        if (toast && !toast->property("recorded").toBool()) {
            toast->setProperty("recorded", true);
            texts << toast->findChild<QLabel*>()->text();
        }
        return false;
    }
    QStringList texts;
};

} // namespace

// Each test, and each data row, gets a fresh page and a fresh StubFFmpeg from init(), while the
// clips and subtitles from initTestCase() are made once and shared. Message boxes, file choosers,
// dialogs and sounds are routed into handlers that answer from queues and record what came, so
// nothing blocks or plays. Tests set widgets by object name, click, wait for the page to settle
// and then compare the log, boxes, sounds and stub calls. Probing the inputs uses the real
// ffprobe; only the making of videos goes to the stub.
class TestVideoMakingPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkInputs_data();
    void checkInputs();
    void vobSubPartner_data();
    void vobSubPartner();
    void typingAPathProbesOnce();
    void drop_data();
    void drop();
    void missingFontsAreListed();
    void subtitleTimeFollowsTheLastSubtitle();
    void sizeEstimate_data();
    void sizeEstimate();
    void argsRoundTripThroughAFile();
    void argsRoundTripThroughTheSetting();
    void importOfBadFilesChangesNothing_data();
    void importOfBadFilesChangesNothing();
    void resetKeepsThePaths();
    void avisynthScriptDisablesOptions();
    void advertisementNeedsAviSynth();
    void codecReactions_data();
    void codecReactions();
    void finish_data();
    void finish();
    void successShowsTheWholeProgress();
    void startPressedTwiceRunsOneJob();
    void stopEndsTheJob();
    void preConversion_data();
    void preConversion();
    void watermarkAndAdvertisementChecks_data();
    void watermarkAndAdvertisementChecks();
    void previewWithoutAviSynthSaysSo();
    // Last: a confirmed power-off asks the application to quit.
    void powerOff_data();
    void powerOff();

private:
    // Reads the current page, so it must not be called while page is null, as it briefly is in
    // argsRoundTripThroughTheSetting.
    template <class T> T* child(const char* name) const { return page->findChild<T*>(QLatin1String(name)); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Runs the button's click in place, so whatever the page does at once is done on return. A
    // disabled button ignores it, as it would a user.
    void click(const char* name) { QMetaObject::invokeMethod(child<QAbstractButton>(name), "click"); }
    void setVideo(const QString& name);
    // A job ready to start: the generated clip, an output beside it and a range of two seconds.
    void prepareJob();
    // Gives an invalid colour when no line has exactly this text, so a comparison with a real
    // colour then fails.
    QColor colorOfLine(const QString& text) const;
    QString log() const { return child<QTextEdit>("makingInfoOutput")->toPlainText(); }

    // Lives as long as the test object, so files written by one test are visible to the next
    // unless cleanup() removes them.
    QTemporaryDir dir;
    // Owned by the test and replaced for each row; cleanup() deletes it after the page that uses
    // it.
    StubFFmpeg* ffmpeg = nullptr;
    VideoMakingPage* page = nullptr;
    Toasts* toasts = nullptr;
    // Texts of the message boxes in the order they were asked.
    QStringList boxes;
    // Replies for the coming message boxes, first one first. In the overwrite and shutdown
    // questions 1 agrees and 0 declines.
    QList<int> answers;
    QStringList sounds;
    // Paths for the coming file choosers, one for each request; with none left the chooser returns
    // an empty list.
    QStringList chosen;
};

void TestVideoMakingPage::initTestCase()
{
    // A skip here skips every test of the class, as they all rely on the files made below.
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed");
    QVERIFY(makeLavfiMedia(path("clip.mp4"), {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=2", "-f", "lavfi", "-i",
                                              "sine=duration=2", "-c:v", "libx264", "-c:a", "aac", "-shortest"}));
    // Frames 10 to 30 of the 50 are dropped and the others keep their times. Frame 9 at 0.36 s is
    // then followed by frame 31 at 1.24 s, a gap that gives the clip a variable frame rate.
    QVERIFY(makeLavfiMedia(path("vfr.mp4"), {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=2",
                                             "-vf", "select='not(between(n,10,30))'", "-fps_mode", "vfr",
                                             "-c:v", "libx264"}));
    // The two ends, 4500 and 1250 ms, lie on either side of the clip's 2000 ms, so an end time
    // tells which file it came from.
    writeFile(path("long.srt"), "1\n00:00:01,000 --> 00:00:04,500\nlong\n\n");
    writeFile(path("short.srt"), "1\n00:00:00,200 --> 00:00:01,250\nshort\n\n");
    // Has the extension of a video but no media in it. It also serves as an output that exists and
    // is not an input.
    writeFile(path("notmedia.mp4"), "plain text");
}

// Runs before each row as well as each plain test.
void TestVideoMakingPage::init()
{
    // Must come before the page is built: a page stores its arguments when it is destroyed and the
    // next one reads them, so the settings of one test would otherwise turn up in another.
    GlobalSettings::instance()->setValue(GlobalSettings::VideoMakingSetting, QString());
    boxes.clear();
    answers.clear();
    sounds.clear();
    chosen.clear();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        boxes << request.text;
        // With no reply queued the box gets -1, which is neither of the two answers the tests
        // queue.
        return answers.isEmpty() ? -1 : answers.takeFirst();
    });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
        return chosen.isEmpty() ? QStringList() : QStringList{chosen.takeFirst()};
    });
    Common::setDialogHandler([](QDialog*) { return int(QDialog::Accepted); });
    ffmpeg = new StubFFmpeg;
    page = new VideoMakingPage;
    page->setSoundPlayer([this](const QString& sound) { sounds << sound; });
    toasts = new Toasts(page);
}

// Also runs after a test that failed halfway, when page may be null; deleting null does nothing.
// The page goes first, while the stub and the handlers it may use still exist.
void TestVideoMakingPage::cleanup()
{
    delete page;
    page = nullptr;
    delete ffmpeg;
    Common::setMessageBoxHandler({});
    Common::setFileChooserHandler({});
    Common::setDialogHandler({});
    // The handler of powerOff() refers to a local counter of that test, so it must not outlive it.
    Common::setShutdownHandler({});
    // Removes outputs and argument files but keeps the shared clips and subtitles. An out.mp4 left
    // behind would bring up the overwrite question in the next test that starts a job.
    for (const QString& name : QDir(dir.path()).entryList({"*_make*", "*_crf_*", "out*", "*.json"}))
        QFile::remove(path(name));
}

// An empty name empties the field; it does not stand for the folder.
void TestVideoMakingPage::setVideo(const QString& name)
{
    child<QLineEdit>("videoPathEdit")->setText(name.isEmpty() ? QString() : path(name));
}

void TestVideoMakingPage::prepareJob()
{
    setVideo("clip.mp4");
    // The end time becomes 2000 only once the clip has been probed, which happens with a delay.
    // Going on earlier would let the probe change the page in the middle of a test.
    QTRY_COMPARE(child<SubtitleTimeEdit>("endTimeEdit")->value(), 2000);
    // Comes after the video, since the page derives an output name from the video by itself.
    child<QLineEdit>("outputEdit")->setText(path("out.mp4"));
}

// Takes the colour of the first piece of the first matching line, which is enough for lines
// written in a single colour.
QColor TestVideoMakingPage::colorOfLine(const QString& text) const
{
    const QTextDocument* document = child<QTextEdit>("makingInfoOutput")->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block.begin().fragment().charFormat().foreground().color();
    }
    return {};
}

// Each failing row breaks one condition and keeps the others valid, so the toast can only come
// from that check. An empty toast or list of questions is also checked, meaning that none may
// appear.
void TestVideoMakingPage::checkInputs_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QStringList>("questions");

    const QString overwrite = QStringLiteral("The output file already exists, overwrite?");
    QTest::newRow("no video") << "" << "" << "out.mp4" << 1000 << QList<int>{} << false
                              << "Input video should not be empty!" << QStringList{};
    QTest::newRow("missing video") << "gone.mp4" << "" << "out.mp4" << 1000 << QList<int>{} << false
                                   << "Input video file not found!" << QStringList{};
    QTest::newRow("missing subtitle") << "clip.mp4" << "gone.srt" << "out.mp4" << 1000 << QList<int>{} << false
                                      << "Subtitle file not found!" << QStringList{};
    QTest::newRow("no output") << "clip.mp4" << "" << "" << 1000 << QList<int>{} << false
                               << "Output file should not be empty!" << QStringList{};
    QTest::newRow("output is the video") << "clip.mp4" << "" << "clip.mp4" << 1000 << QList<int>{} << false
                                         << "The output file cannot be one of the input files!" << QStringList{};
    // This output exists too, yet no overwrite question is expected, so the comparison with the
    // inputs has to come before the question.
    QTest::newRow("output is the subtitle") << "clip.mp4" << "long.srt" << "long.srt" << 1000 << QList<int>{}
                                            << false << "The output file cannot be one of the input files!"
                                            << QStringList{};
    QTest::newRow("existing output, No") << "clip.mp4" << "" << "notmedia.mp4" << 1000 << QList<int>{0} << false
                                         << "" << QStringList{overwrite};
    QTest::newRow("existing output, Yes") << "clip.mp4" << "" << "notmedia.mp4" << 1000 << QList<int>{1} << true
                                          << "" << QStringList{overwrite};
    QTest::newRow("no time range") << "clip.mp4" << "" << "out.mp4" << 0 << QList<int>{} << false
                                   << "Please set time range!" << QStringList{};
    QTest::newRow("all set") << "clip.mp4" << "long.srt" << "out.mp4" << 1000 << QList<int>{} << true << ""
                             << QStringList{};
}

void TestVideoMakingPage::checkInputs()
{
    QFETCH(QString, video);
    QFETCH(QString, subtitle);
    QFETCH(QString, output);
    QFETCH(int, end);
    QFETCH(QList<int>, answers);
    QFETCH(bool, passes);
    QFETCH(QString, toast);
    QFETCH(QStringList, questions);
    // Only with a range set by the user does the end time entered below count, and not one taken
    // from the video.
    child<QAbstractButton>("userDefineRadioButton")->setChecked(true);
    setVideo(video);
    child<QLineEdit>("subtitlePathEdit")->setText(subtitle.isEmpty() ? QString() : path(subtitle));
    // Lets the delayed reaction to the video path finish, so it cannot replace the output and the
    // end time entered next.
    QTest::qWait(350);
    child<QLineEdit>("outputEdit")->setText(output.isEmpty() ? QString() : path(output));
    child<SubtitleTimeEdit>("endTimeEdit")->setValue(end);
    // The fetched variable hides the member of the same name; the handler reads the member.
    this->answers = answers;
    QCOMPARE(page->checkInputs(), passes);
    QCOMPARE(toasts->texts, toast.isEmpty() ? QStringList() : QStringList{toast});
    QCOMPARE(boxes, questions);
}

// A VobSub subtitle is a pair of files. Choosing either one must lead to the .sub, and a missing
// half empties the field and names what was not found. In the last row both are gone, and the box
// names the .idx, the file that was chosen.
void TestVideoMakingPage::vobSubPartner_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("box");

    QTest::newRow(".idx of a pair goes to .sub") << QStringList{"v.idx", "v.sub"} << "v.idx" << "v.sub" << "";
    QTest::newRow(".sub of a pair stays") << QStringList{"v.idx", "v.sub"} << "v.sub" << "v.sub" << "";
    QTest::newRow(".idx alone") << QStringList{"v.idx"} << "v.idx" << "" << "Unable to find sub file";
    QTest::newRow(".sub alone") << QStringList{"v.sub"} << "v.sub" << "" << "Unable to find idx file";
    QTest::newRow("missing .idx") << QStringList{} << "v.idx" << "" << "Unable to find idx file";
}

void TestVideoMakingPage::vobSubPartner()
{
    QFETCH(QStringList, files);
    QFETCH(QString, chosen);
    QFETCH(QString, result);
    QFETCH(QString, box);
    // A new folder for each row keeps a partner from an earlier row from completing a pair.
    QTemporaryDir folder;
    for (const QString& name : files)
        writeFile(folder.filePath(name), name.endsWith("idx") ? QByteArray("# VobSub index file, v7\n")
                                                              : QByteArray(2048, '\0'));
    child<QLineEdit>("subtitlePathEdit")->setText(folder.filePath(chosen));
    QCOMPARE(child<QLineEdit>("subtitlePathEdit")->text(),
             result.isEmpty() ? QString() : QDir::toNativeSeparators(folder.filePath(result)));
    QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList{box});
}

// Puts a script named ffprobe first in PATH that notes each run and then hands over to the real
// tool. Runs can thus be counted while the page still receives true answers.
void TestVideoMakingPage::typingAPathProbesOnce()
{
    QTemporaryDir tools;
    const QString calls = tools.filePath("calls");
    QFile script(tools.filePath("ffprobe"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The real tool's path is fixed here, before PATH changes, so the script does not end up
    // calling itself.
    script.write("#!/bin/sh\necho run >> '" + QFile::encodeName(calls) + "'\nexec '"
                 + QFile::encodeName(Common::toolPath("ffprobe")) + "' \"$@\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray originalPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools.path()) + ':' + originalPath);
    // One line is written for each run; no file yet means no run yet.
    const auto runs = [&calls] {
        QFile file(calls);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };
    auto* edit = child<QLineEdit>("videoPathEdit");
    const QString typed = path("clip.mp4");
    // Sets every prefix of the path in turn without returning to the event loop, like very fast
    // typing. A probe for each letter would cost far more runs than the single path set below.
    for (int i = 1; i <= typed.size(); ++i)
        edit->setText(typed.left(i));
    QTRY_COMPARE(child<SubtitleTimeEdit>("endTimeEdit")->value(), 2000);
    const int typingRuns = runs();
    QVERIFY(typingRuns > 0);
    // One more path, set at once, costs as many runs as the whole typing did.
    edit->setText(path("vfr.mp4"));
    QTRY_COMPARE(runs() - typingRuns, typingRuns);
    // Leaves time for a surplus run to show up, which the comparison above could not notice, as it
    // is content as soon as the numbers agree.
    QTest::qWait(400);
    qputenv("PATH", originalPath);
    QCOMPARE(runs() - typingRuns, typingRuns);
}

// Videos and scripts go to the video field, subtitles to the subtitle field, and any other file
// leaves both empty.
void TestVideoMakingPage::drop_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("video") << "clip.mp4" << "clip.mp4" << "";
    QTest::newRow("subtitle") << "short.srt" << "" << "short.srt";
    QTest::newRow("script") << "drop.avs" << "drop.avs" << "";
    QTest::newRow("anything else") << "notes.txt" << "" << "";
}

void TestVideoMakingPage::drop()
{
    QFETCH(QString, file);
    QFETCH(QString, video);
    QFETCH(QString, subtitle);
    writeFile(path("drop.avs"), "Version()\n");
    writeFile(path("notes.txt"), "notes\n");
    QMimeData data;
    // The mime data and the event live on the stack, which is enough because the signal is handled
    // during the emit.
    data.setUrls({QUrl::fromLocalFile(path(file))});
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The toolkit delivers drops only during a real drag; the proxy announces them.
    emit page->findChild<DragDropProxy*>()->dropTriggered(&event);
    QCOMPARE(child<QLineEdit>("videoPathEdit")->text(), video.isEmpty() ? QString() : path(video));
    QCOMPARE(child<QLineEdit>("subtitlePathEdit")->text(), subtitle.isEmpty() ? QString() : path(subtitle));
}

// One font is named by two styles and the other by two overrides in the text, yet each is listed
// once, styles first, with a line break after each. The second half checks that a subtitle without
// missing fonts empties the list again.
void TestVideoMakingPage::missingFontsAreListed()
{
    writeFile(path("fonts.ass"),
              "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize\n"
              "Style: Default,NoSuchFontAlpha,20\nStyle: Other,NoSuchFontAlpha,30\n\n[Events]\n"
              "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
              "Dialogue: 0,0:00:00.00,0:00:02.00,Default,,0,0,0,,{\\fnNoSuchFontBeta}one{\\fnNoSuchFontBeta\\b1}two\n");
    child<QLineEdit>("subtitlePathEdit")->setText(path("fonts.ass"));
    QCOMPARE(child<QPlainTextEdit>("fontList")->toPlainText(), QStringLiteral("NoSuchFontAlpha\nNoSuchFontBeta\n"));
    QVERIFY(!child<QLabel>("encodeLabel")->text().isEmpty());

    child<QLineEdit>("subtitlePathEdit")->setText(path("short.srt"));
    QVERIFY(child<QPlainTextEdit>("fontList")->toPlainText().isEmpty());
}

void TestVideoMakingPage::subtitleTimeFollowsTheLastSubtitle()
{
    child<QLineEdit>("subtitlePathEdit")->setText(path("long.srt"));
    child<QAbstractButton>("subtitleTimeRadioButton")->setChecked(true);
    QCOMPARE(child<SubtitleTimeEdit>("endTimeEdit")->value(), 4500);
    child<QLineEdit>("subtitlePathEdit")->setText(path("short.srt"));
    // Checking a radio button that is already on changes nothing, so the test leaves the subtitle
    // range and comes back to have the end read again: 1250 in place of 4500.
    child<QAbstractButton>("videoTimeRadioButton")->setChecked(true);
    child<QAbstractButton>("subtitleTimeRadioButton")->setChecked(true);
    QCOMPARE(child<SubtitleTimeEdit>("endTimeEdit")->value(), 1250);
    QVERIFY(!child<SubtitleTimeEdit>("endTimeEdit")->isEnabled());
}

void TestVideoMakingPage::sizeEstimate_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<bool>("crf");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");

    // (1000 + 128) kb/s over 2 s is 2256 kb, or 282000 bytes, and 282000 / 1024 is 275.39. Each
    // other row takes away one thing the sum needs, which gives Unknown and not a wrong number.
    QTest::newRow("known") << "clip.mp4" << false << "128" << 2000 << "275.39KB";
    QTest::newRow("CRF") << "clip.mp4" << true << "128" << 2000 << "Unknown";
    QTest::newRow("no audio rate") << "clip.mp4" << false << "0" << 2000 << "Unknown";
    QTest::newRow("empty range") << "clip.mp4" << false << "128" << 0 << "Unknown";
    QTest::newRow("not a media file") << "notmedia.mp4" << false << "128" << 2000 << "Unknown";
}

void TestVideoMakingPage::sizeEstimate()
{
    QFETCH(QString, video);
    QFETCH(bool, crf);
    QFETCH(QString, audio);
    QFETCH(int, end);
    QFETCH(QString, expected);
    setVideo(video);
    // The probe must be done first, or its end time could replace the one set below.
    QTest::qWait(350);
    child<QAbstractButton>("userDefineRadioButton")->setChecked(true);
    child<QComboBox>("bitrateComboBox")->setCurrentIndex(0);
    child<QAbstractButton>("crfCheck")->setChecked(crf);
    child<QLineEdit>("videoBitRateEdit")->setText(crf ? QString() : QStringLiteral("1000"));
    child<QLineEdit>("audioBitRateEdit")->setText(crf ? QString() : audio);
    child<SubtitleTimeEdit>("endTimeEdit")->setValue(end);
    QTRY_COMPARE(child<QLabel>("outputFileSizeLabel")->text(), "The output file size is about:" + expected);

    // The rest needs a known size to start from.
    if (expected == QLatin1String("Unknown"))
        return;
    // A burst of changes is answered once, half a second after the last one.
    child<QLineEdit>("videoBitRateEdit")->setText(QStringLiteral("3000"));
    child<QLineEdit>("audioBitRateEdit")->setText(QStringLiteral("96"));
    QCOMPARE(child<QLabel>("outputFileSizeLabel")->text(), "The output file size is about:" + expected);
    // (3000 + 96) kb/s over 2 s makes 774000 bytes, which is 755.86KB. An estimate made after the
    // first change alone would show a different size.
    QTRY_COMPARE(child<QLabel>("outputFileSizeLabel")->text(), QStringLiteral("The output file size is about:755.86KB"));
}

// Changes values away from their defaults, exports, resets and imports. The whole document is
// compared, so an argument that is saved but not read back fails the test.
void TestVideoMakingPage::argsRoundTripThroughAFile()
{
    child<QAbstractButton>("twoPassRadioButton")->setChecked(true);
    child<QSpinBox>("crfSpin")->setValue(31);
    child<QComboBox>("presetComboBox")->setCurrentIndex(4);
    child<QComboBox>("bitrateComboBox")->setCurrentIndex(0);
    child<QLineEdit>("videoBitRateEdit")->setText("2500");
    child<QLineEdit>("audioBitRateEdit")->setText("160");
    child<QAbstractButton>("aspectCheckBox")->setChecked(false);
    child<QLineEdit>("videoWidthEdit")->setText("1280");
    child<QLineEdit>("videoHeightEdit")->setText("720");
    const QJsonDocument saved = page->argsDocument();
    // The name has no extension; the page has to add .json, as the next check shows.
    chosen = QStringList{path("args")};
    click("exportArgsButton");
    QVERIFY(QFile::exists(path("args.json")));

    click("resetButton");
    // Without this the import could do nothing and the comparison would still pass.
    QVERIFY(page->argsDocument() != saved);
    chosen = QStringList{path("args.json")};
    click("importArgsButton");
    QCOMPARE(page->argsDocument(), saved);
    // Pins the stored words themselves. The preset is kept by its name and not by its place in the
    // box, where it has index 4.
    QCOMPARE(saved.object().value("encodeMode").toString(), QStringLiteral("2pass"));
    QCOMPARE(saved.object().value("preset").toString(), QStringLiteral("faster"));
    QCOMPARE(saved.object().value("keepBitrate").toBool(), false);
}

void TestVideoMakingPage::argsRoundTripThroughTheSetting()
{
    child<QAbstractButton>("GPU2PassRadio")->setChecked(true);
    child<QComboBox>("bitrateComboBox")->setCurrentIndex(5);
    child<QAbstractButton>("aspectCheckBox")->setChecked(true);
    const QJsonDocument saved = page->argsDocument();
    // Destroying the page is what writes the setting.
    delete page;
    // The comparison below may return early, and cleanup() would then delete the page a second
    // time.
    page = nullptr;
    const QString stored = GlobalSettings::instance()->value(GlobalSettings::VideoMakingSetting);
    QCOMPARE(stored, QString::fromUtf8(saved.toJson(QJsonDocument::Compact)));
    // This page has neither the toast recorder nor the sound player of init(), which the test does
    // not need.
    page = new VideoMakingPage;
    QCOMPARE(page->argsDocument(), saved);
    QVERIFY(child<QAbstractButton>("GPU2PassRadio")->isChecked());
}

// The expected mode is the one a fresh page starts with. The first three rows must leave the whole
// document as it was; the others are valid objects, for which only the mode and the preset are
// required to survive.
void TestVideoMakingPage::importOfBadFilesChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("mode");
    QTest::newRow("not JSON") << QByteArray("encodeMode=crf") << "abr";
    QTest::newRow("an array") << QByteArray("[\"crf\", 20]") << "abr";
    QTest::newRow("empty object") << QByteArray("{}") << "abr";
    QTest::newRow("wrong types") << QByteArray("{\"encodeMode\": 3, \"crfValue\": \"x\", \"preset\": 5}") << "abr";
    QTest::newRow("unknown mode and preset") << QByteArray("{\"encodeMode\": \"fast\", \"preset\": \"warp\"}")
                                             << "abr";
}

void TestVideoMakingPage::importOfBadFilesChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, mode);
    writeFile(path("bad.json"), content);
    const QJsonDocument before = page->argsDocument();
    chosen = QStringList{path("bad.json")};
    click("importArgsButton");
    const QJsonObject after = page->argsDocument().object();
    QCOMPARE(after.value("encodeMode").toString(), mode);
    QCOMPARE(after.value("preset").toString(), QStringLiteral("medium"));
    if (content.startsWith('{') && content != "{}")
        return; // members of the wrong type read as 0 and false, as a missing member
    QCOMPARE(page->argsDocument(), before);
}

// Moves many controls away from their defaults first, so a control that the reset forgets is found
// by its old value.
void TestVideoMakingPage::resetKeepsThePaths()
{
    prepareJob();
    child<QAbstractButton>("crfCheck")->setChecked(true);
    child<QComboBox>("muxFormatCombo")->setCurrentIndex(2);
    child<QAbstractButton>("rotateCheckBox")->setChecked(true);
    child<QAbstractButton>("shutdownCheck")->setChecked(true);
    child<QAbstractButton>("vsfilterCheckBox")->setChecked(true);
    child<QSpinBox>("audioNormalizeSpin")->setValue(40);
    // These arguments live in a separate dialog, which the reset has to empty as well.
    page->findChild<AdvVideoMakeSettingDialog*>()->setArgs({"-tune", "film"});
    click("resetButton");
    QVERIFY(child<QAbstractButton>("abrRadioButton")->isChecked());
    QCOMPARE(child<QSpinBox>("crfSpin")->value(), 23);
    QCOMPARE(child<QComboBox>("muxFormatCombo")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("bitrateComboBox")->currentIndex(), 0);
    QCOMPARE(child<QSpinBox>("audioNormalizeSpin")->value(), 100);
    // The watermark and advertisement boxes were not touched above; they are included to see that
    // the reset does not switch them on.
    for (const char* box : {"rotateCheckBox", "shutdownCheck", "vsfilterCheckBox", "watermarkCheckBox", "adCheckBox"})
        QVERIFY2(!child<QAbstractButton>(box)->isChecked(), box);
    QVERIFY(child<QAbstractButton>("videoTimeRadioButton")->isChecked());
    // The video path stays, but the end time goes back to 0 and is not filled again from the clip
    // at once.
    QCOMPARE(child<SubtitleTimeEdit>("endTimeEdit")->value(), 0);
    QVERIFY(page->findChild<AdvVideoMakeSettingDialog*>()->customArgs().isEmpty());
    QCOMPARE(child<QLineEdit>("videoPathEdit")->text(), path("clip.mp4"));
    // The container went back to the first, which names the output after the video again.
    QCOMPARE(child<QLineEdit>("outputEdit")->text(), path("clip_make_version.mp4"));
}

void TestVideoMakingPage::avisynthScriptDisablesOptions()
{
    // Switched on beforehand, so the check below shows that the script really takes them away and
    // not only that they were off.
    for (const char* box : {"aspectCheckBox", "audioNormalizeCheck", "rotateCheckBox", "vsfilterCheckBox"})
        child<QAbstractButton>(box)->setChecked(true);
    writeFile(path("script.avs"), "Version()\n");
    setVideo("script.avs");
    for (const char* box : {"aspectCheckBox", "audioNormalizeCheck", "rotateCheckBox", "watermarkCheckBox",
                            "adCheckBox", "vsfilterCheckBox"}) {
        QVERIFY2(!child<QAbstractButton>(box)->isChecked(), box);
        QVERIFY2(!child<QAbstractButton>(box)->isEnabled(), box);
    }
    QVERIFY(!child<QSpinBox>("audioNormalizeSpin")->isEnabled());
    // An ordinary video must give the option back; one that stayed disabled would lock the user
    // out after trying a script.
    setVideo("clip.mp4");
    QVERIFY(child<QAbstractButton>("vsfilterCheckBox")->isEnabled());
}

// The dependency works both ways: ticking the advertisement switches the filter option on, and
// unticking that option takes the advertisement with it. The preview and export buttons are
// checked along the way.
void TestVideoMakingPage::advertisementNeedsAviSynth()
{
    child<QAbstractButton>("adCheckBox")->setChecked(true);
    QVERIFY(child<QAbstractButton>("vsfilterCheckBox")->isChecked());
    QVERIFY(child<QAbstractButton>("previewButton")->isEnabled());
    child<QAbstractButton>("vsfilterCheckBox")->setChecked(false);
    QVERIFY(!child<QAbstractButton>("adCheckBox")->isChecked());
    QVERIFY(!child<QAbstractButton>("exportAvsButton")->isEnabled());
}

// The numbers are the codec ids that the video box stores as item data. An empty pixel format
// means that the codec forces none.
void TestVideoMakingPage::codecReactions_data()
{
    QTest::addColumn<int>("codec");
    QTest::addColumn<bool>("profileLevel");
    QTest::addColumn<QString>("pixelFormat");
    QTest::newRow("H264") << 0 << true << "";
    QTest::newRow("MPEG4") << 2 << false << "";
    QTest::newRow("H263") << 7 << true << "";
    QTest::newRow("ProRes 422") << 18 << false << "yuv422p10le";
    QTest::newRow("ProRes 422 HQ") << 19 << false << "yuv422p10le";
    QTest::newRow("ProRes 4444") << 20 << false << "yuva444p10le";
}

void TestVideoMakingPage::codecReactions()
{
    QFETCH(int, codec);
    QFETCH(bool, profileLevel);
    QFETCH(QString, pixelFormat);
    auto* mux = child<QComboBox>("muxFormatCombo");
    int container = -1;
    // Looks for a container where the codec is not the first one, so choosing it really changes
    // the box and makes the page react, and where the second list has several entries, so the
    // audio box can be moved off its first choice.
    for (int i = 0; i < mux->count() && container < 0; ++i) {
        const auto codecs = FFmpegContext::containerCodecs(mux->itemData(i).toInt());
        if (codecs.first.contains(codec) && codecs.first.first() != codec && codecs.second.size() > 1)
            container = i;
    }
    // Falls back to any container that offers the codec when none meets the stricter conditions.
    for (int i = 0; i < mux->count() && container < 0; ++i) {
        if (FFmpegContext::containerCodecs(mux->itemData(i).toInt()).first.contains(codec))
            container = i;
    }
    QVERIFY(container >= 0);
    mux->setCurrentIndex(container);
    auto* audio = child<QComboBox>("audioCodecCombo");
    // Starts from the last entry, so the audio value 0 expected with a forced pixel format must
    // come from the page's reaction.
    audio->setCurrentIndex(audio->count() - 1);
    auto* video = child<QComboBox>("videoCodecCombo");
    // Finds the entry by its id, as its place in the box depends on the container.
    video->setCurrentIndex(video->findData(codec));
    auto* dialog = page->findChild<AdvVideoMakeSettingDialog*>();
    QCOMPARE(dialog->profileLevelEnabled(), profileLevel);
    QCOMPARE(dialog->forcedPixelFormat(), pixelFormat);
    if (!pixelFormat.isEmpty())
        QCOMPARE(audio->currentData().toInt(), 0);
}

// All four ends report in the log, by sound and in a box. The last row has exit code 0 and still
// fails, because the job is refused before ffmpeg is called.
void TestVideoMakingPage::finish_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("missingProgram");
    QTest::addColumn<bool>("avisynth");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<QStringList>("boxes");

    const QStringList failed{":sound/video_make_fail.wav"};
    QTest::newRow("success") << 0 << false << false << "Video make successfully." << "#88ff88"
                             << QStringList{":sound/video_make_succ.wav"} << QStringList{"Video make successfully."};
    QTest::newRow("failure") << 1 << false << false << "Video make failed." << "#ff8888" << failed
                             << QStringList{"Video make failed."};
    QTest::newRow("ffmpeg missing") << 0 << true << false << "Video make failed." << "#ff8888" << failed
                                    << QStringList{"Video make failed."};
    QTest::newRow("AviSynth route refused") << 0 << false << true << "Video make failed." << "#ff8888" << failed
                                            << QStringList{"Video make failed."};
}

void TestVideoMakingPage::finish()
{
    QFETCH(int, exitCode);
    QFETCH(bool, missingProgram);
    QFETCH(bool, avisynth);
    QFETCH(QString, last);
    QFETCH(QString, colour);
    QFETCH(QStringList, sounds);
    QFETCH(QStringList, boxes);
    ffmpeg->setExitCode(exitCode);
    // Replaced after the stub is set up, so the job finds no program to start and the stub must
    // count no call.
    if (missingProgram)
        page->findChild<FFmpegWork*>()->setProgram(path("no-such-ffmpeg"));
    prepareJob();
    child<QAbstractButton>("vsfilterCheckBox")->setChecked(avisynth);
    click("startMakingButton");
    QTRY_VERIFY(!page->isMaking());
    const QStringList lines = log().split('\n', Qt::SkipEmptyParts);
    // value() gives an empty text for an empty log, so the comparison fails in an orderly way.
    QCOMPARE(lines.value(0), QStringLiteral("Start making..."));
    QCOMPARE(lines.last(), last);
    QCOMPARE(colorOfLine(last), QColor(colour));
    QCOMPARE(this->sounds, sounds);
    QCOMPARE(this->boxes, boxes);
    QCOMPARE(ffmpeg->callCount(), missingProgram || avisynth ? 0 : 1);
    if (avisynth)
        QVERIFY(log().contains("AviSynth"));
    QVERIFY(child<QLabel>("progressLabel")->text().isEmpty());
}

// The last status says 1.78 of 2 s, which is 89 percent. The page must still show 100 when it
// reports success, and not stay at the last number ffmpeg gave.
void TestVideoMakingPage::successShowsTheWholeProgress()
{
    // ffmpeg's last status line comes before its end.
    ffmpeg->setStandardError("frame=44 fps=0.0 q=-1.0 size=1kB time=00:00:01.78 bitrate=1.0kbits/s speed=1.0x\n");
    QString progressAtTheBox;
    // Takes the place of the handler from init() to read the label while the box is up, since
    // finish() shows that it is empty once the job is over.
    Common::setMessageBoxHandler([this, &progressAtTheBox](const Common::MessageBoxRequest&) {
        progressAtTheBox = child<QLabel>("progressLabel")->text();
        return -1;
    });
    prepareJob();
    click("startMakingButton");
    QTRY_VERIFY(!page->isMaking());
    QVERIFY2(progressAtTheBox.startsWith("Percent: 100%,"), qPrintable(progressAtTheBox));
    QVERIFY(progressAtTheBox.endsWith("remain: 00:00:00"));
}

void TestVideoMakingPage::startPressedTwiceRunsOneJob()
{
    // Keeps the stub running, so the job is certainly still going at the second click.
    ffmpeg->hold();
    prepareJob();
    click("startMakingButton");
    QTRY_COMPARE(ffmpeg->callCount(), 1);
    click("startMakingButton");
    QVERIFY(page->isMaking());
    // Gives a second process time to appear in the count.
    QTest::qWait(200);
    QCOMPARE(ffmpeg->callCount(), 1);
    click("stopMakingButton");
    QTRY_VERIFY(!page->isMaking());
}

// Stopping is a third kind of end beside success and failure: the log says so in the failure
// colour, but there is no sound and no box.
void TestVideoMakingPage::stopEndsTheJob()
{
    ffmpeg->hold();
    prepareJob();
    click("startMakingButton");
    QTRY_COMPARE(ffmpeg->callCount(), 1);
    QVERIFY(page->isMaking());
    click("stopMakingButton");
    QTRY_VERIFY(!page->isMaking());
    QCOMPARE(log().split('\n', Qt::SkipEmptyParts).last(), QStringLiteral("Video make Stopped."));
    QCOMPARE(colorOfLine("Video make Stopped."), QColor("#ff8888"));
    QVERIFY(sounds.isEmpty());
    QVERIFY(boxes.isEmpty());
}

// All three rows end with a failed video and a single ffmpeg call: the conversion breaks, is
// stopped, or works and is followed by a script job that is refused before ffmpeg starts again.
void TestVideoMakingPage::preConversion_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("stop");
    QTest::newRow("conversion fails") << 1 << false;
    QTest::newRow("conversion stopped") << 0 << true;
    QTest::newRow("conversion succeeds, the script job is refused") << 0 << false;
}

void TestVideoMakingPage::preConversion()
{
    QFETCH(int, exitCode);
    QFETCH(bool, stop);
    ffmpeg->setExitCode(exitCode);
    ffmpeg->setOutput("converted");
    if (stop)
        ffmpeg->hold();
    // Taken before the job, as the yardstick for the last check.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    setVideo("vfr.mp4");
    // Waits for any positive value, since the exact length of this clip does not matter here.
    QTRY_VERIFY(child<SubtitleTimeEdit>("endTimeEdit")->value() > 0);
    child<QLineEdit>("outputEdit")->setText(path("out.mp4"));
    child<QAbstractButton>("vsfilterCheckBox")->setChecked(true);
    page->findChild<QComboBox*>("videoFilterCombo")->setCurrentIndex(1);
    click("startMakingButton");
    QTRY_COMPARE(ffmpeg->callCount(), 1);
    const QStringList args = ffmpeg->arguments(1);
    QVERIFY(args.last().contains("vfr_crf_"));
    QVERIFY(args.last().endsWith(".mp4"));
    // The conversion comes before the job proper, so isMaking() is still false although ffmpeg
    // runs. The stop button must work in this phase too.
    QVERIFY(!page->isMaking());
    if (stop)
        click("stopMakingButton");
    QTRY_VERIFY(log().contains("Video make failed."));
    QTRY_VERIFY(!page->isMaking());
    QVERIFY(log().contains("The video is vfr, converting to crf..."));
    // Stopping the conversion counts as a failure, unlike stopping the job itself.
    QVERIFY(!log().contains("Stopped"));
    QCOMPARE(ffmpeg->callCount(), 1);
    // Neither the user's files nor the converted copy are left changed or behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
}

void TestVideoMakingPage::watermarkAndAdvertisementChecks_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("adFile");
    QTest::addColumn<QString>("message");
    QTest::newRow("no picture") << "" << "" << "You did not specify a watermark image path.";
    QTest::newRow("missing picture") << "gone.png" << "" << "You specified that the watermark image file does not exist";
    // A dash means that the watermark is left off, so only the advertisement can fail. The message
    // is compared by its beginning, which includes the full path.
    QTest::newRow("missing advertisement") << "-" << "gone.mp4" << "The AD file " + path("gone.mp4");
}

void TestVideoMakingPage::watermarkAndAdvertisementChecks()
{
    QFETCH(QString, picture);
    QFETCH(QString, adFile);
    QFETCH(QString, message);
    prepareJob();
    if (picture != QLatin1String("-")) {
        child<QAbstractButton>("watermarkCheckBox")->setChecked(true);
        page->findChild<QLineEdit*>("imageLineEdit")->setText(picture.isEmpty() ? QString() : path(picture));
    }
    if (!adFile.isEmpty()) {
        child<QAbstractButton>("adCheckBox")->setChecked(true);
        page->findChild<QGroupBox*>("tailVideoGroup")->setChecked(true);
        page->findChild<QLineEdit*>("tailVideoEdit")->setText(path(adFile));
    }
    // These checks run within the click, so the log is read with no wait. It holds the failure and
    // its reason and no line about a start.
    click("startMakingButton");
    const QStringList lines = log().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QStringLiteral("Video make failed."));
    QCOMPARE(colorOfLine(lines.first()), QColor("#ff8888"));
    QVERIFY2(lines.last().startsWith(message), qPrintable(lines.last()));
    QVERIFY(!page->isMaking());
    // A process started by mistake would have time to be counted here.
    QTest::qWait(100);
    QCOMPARE(ffmpeg->callCount(), 0);
}

// The script is written to the cache even though it cannot be played, and the reason is logged
// once and not repeated.
void TestVideoMakingPage::previewWithoutAviSynthSaysSo()
{
    prepareJob();
    child<QAbstractButton>("vsfilterCheckBox")->setChecked(true);
    click("previewButton");
    QTRY_VERIFY(log().contains("The preview needs AviSynth"));
    QCOMPARE(log().count("The preview needs AviSynth"), 1);
    QVERIFY(QFile::exists(Common::avsCachePath() + "/preview.avs"));
}

void TestVideoMakingPage::powerOff_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("powerOffs");
    QTest::newRow("countdown cancelled") << 0 << 0;
    QTest::newRow("countdown confirmed") << 1 << 1;
}

void TestVideoMakingPage::powerOff()
{
    QFETCH(int, answer);
    QFETCH(int, powerOffs);
    int calls = 0;
    // Counts requests in place of turning the machine off.
    Common::setShutdownHandler([&calls] { ++calls; });
    prepareJob();
    child<QAbstractButton>("shutdownCheck")->setChecked(true);
    // The first reply goes to the countdown, the second to the success box that follows it.
    answers = {answer, 0};
    click("startMakingButton");
    QTRY_VERIFY(!page->isMaking());
    QCOMPARE(calls, powerOffs);
    // The countdown comes before the success box, and both appear whichever way the user answers.
    // The log and the single sound also stay those of an ordinary success.
    QCOMPARE(boxes.value(0), QStringLiteral("Video making is completed, and the machine is about to shut down"));
    QCOMPARE(boxes.value(1), QStringLiteral("Video make successfully."));
    QCOMPARE(log().split('\n', Qt::SkipEmptyParts).last(), QStringLiteral("Video make successfully."));
    QCOMPARE(sounds, QStringList{":sound/video_make_succ.wav"});
}

QTEST_MAIN(TestVideoMakingPage)
#include "tst_videomakingpage.moc"
