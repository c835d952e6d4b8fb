// The text-to-speech page against the stand-in service: the draft and its split, the dubbing
// script (generate, temporary copy, parts), statuses, the dubbing run with its clip cache and
// SSML, voice names and options, dictionaries, the delegate's drawing and the three exports.

#include "Frames/dubbing/dubbingoptionsdialog.h"
#include "Frames/voices/pronouncingdictionarydialog.h"
#include "Frames/voices/pronouncingdictionaryrelationdialog.h"
#include "Frames/voices/texttospeechtabledelegate.h"
#include "Frames/voices/texttospeechwidget.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "formats/zvuparser.h"
#include "media/mediatool.h"
#include "table/subtitlemodelitem.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include "../support/fakeservice.h"
#include "../support/lavfimedia.h"
#include "../support/standinpage.h"
#include "../support/standinsession.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Lines = QList<SubCtx::SubtitleDialog>;

namespace {

// Makes a script line for language 0 and en-US, with its dubbing data in dubOrigin. It sets
// neither a clip name nor a duration, so a line made with status 3 has no clip until a test adds
// one and puts the changed line back with setRowLine().
SubCtx::SubtitleDialog line(const QString& text, int status, const QString& voice = QStringLiteral("v1"))
{
    SubCtx::SubtitleDialog made;
    made.ext.original = text;
    made.dubOrigin.status = status;
    made.dubOrigin.lang = 0;
    made.dubOrigin.langCode = QStringLiteral("en-US");
    made.dubOrigin.voiceCode = voice;
    return made;
}

// Works out a clip's key apart from the page: an MD5 in hex over the UTF-8 bytes of the parts,
// joined without separators. The order of the parts and the two decimals of "1.00" both count, so
// a change to either in the page's key makes the run tests fail.
QString expectedKey(const QString& voice, const QString& text)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QString& part : {FakeService::skKey(), voice, QString(), QStringLiteral("1.00"),
                                QStringLiteral("1.00"), QStringLiteral("1.00"), text})
        hash.addData(part.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

// Reads the length ffprobe finds in the file, in seconds; the csv format with p=0 leaves the bare
// number. If the probe fails or runs out of time the output doesn't parse and the result is 0,
// which fails the callers' comparisons.
double probeSeconds(const QString& path)
{
    QProcess probe;
    probe.start(Common::toolPath(QStringLiteral("ffprobe")),
                {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path});
    probe.waitForFinished(20000);
    return probe.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

// Each test gets a new page, while the service, the folder and the queues below belong to the
// whole class. The tests work the page through its buttons, found by object name, and through
// handlers that answer message boxes, file choosers and dialogs without a user.
class TestTextToSpeechPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void generateScript_data();
    void generateScript();
    void splitReplies_data();
    void splitReplies();
    void temporaryCopy();
    void twoPartsRoundTrip();
    void statusTexts_data();
    void statusTexts();
    void dubTargetOfOtherPagesStays();
    void writesAreChecked();
    void dropLoadsEachScript();

    void runNamesClipsByKey();
    void runMakesEveryClip48k();
    void runSkipsCachedLines();
    void runErrors_data();
    void runErrors();
    void runStops();
    void runStartChecks_data();
    void runStartChecks();
    void ssmlReachesTheService_data();
    void ssmlReachesTheService();

    void voiceNames();
    void voiceOptionsOfSelectedRows();
    void dictionaryChangesResetLines();
    void delegateDrawsBandsAndCaches();

    void exports();
    void entireExportRefusesUnreadableClip();
    void segmentedExportOfAnyScriptName_data();
    void segmentedExportOfAnyScriptName();
    void failedPackKeepsTheChosenZip();

private:
    QString writeScript(const QString& name, const QList<Lines>& parts);
    void openScript(const QString& path);
    SubCtx::DubData record(int row) const;
    QString addClip(const QString& name, int ms);
    void dubAll();
    int answer(const Common::MessageBoxRequest& request);

    // One service for all tests. init() clears its requests and replies, but the clip added in
    // initTestCase() has to stay reachable for the later tests.
    FakeService m_service;
    // Texts of boxes that came up outside a test. Nothing here empties it, so once a box has
    // escaped, each later cleanup() fails too.
    QStringList m_escaped;
    // Shared by all tests and removed at the end, so a file left by one test is still there for
    // the next. Tests and data rows that reuse a name have to remove the old file first.
    QTemporaryDir m_dir;
    std::unique_ptr<TextToSpeechWidget> m_page;
    // Texts of the boxes shown during the current test, in order. Comparing the whole list also
    // catches a box too many.
    QStringList m_boxes;
    // Answers for the coming boxes, taken from the front; once it is empty, a box is answered with
    // 0.
    QList<int> m_answers;
    // Paths for the coming file choosers, one for each call. An empty queue acts as a cancelled
    // chooser, and a path still queued shows that no chooser was opened.
    QStringList m_chosen;
    QString m_clipUrl;
};

// Notes the text before answering, so a box the test didn't prepare for is still seen when m_boxes
// is compared.
int TestTextToSpeechPage::answer(const Common::MessageBoxRequest& request)
{
    m_boxes << request.text;
    return m_answers.isEmpty() ? 0 : m_answers.takeFirst();
}

void TestTextToSpeechPage::initTestCase()
{
    // Qt Test runs no test function when initTestCase() fails, so a missing service or media tool
    // ends the whole run here.
    QVERIFY(startStandInForPages(m_service, m_escaped, m_dir.path()));
    QVERIFY(mediaToolsPresent({"ffmpeg", "ffprobe", "bsdtar"}));
    const QString clip = m_dir.filePath(QStringLiteral("served.wav"));
    // One second at 48000 Hz; the run tests expect durations near 1000 ms because of this clip.
    QVERIFY(makeLavfiMedia(clip, {"-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-ar", "48000", "-ac", "1"}));
    QFile file(clip);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_service.addFile(QStringLiteral("/clips/served.wav"), file.readAll());
    m_clipUrl = m_service.webUrl() + QStringLiteral("/clips/served.wav");
}

void TestTextToSpeechPage::init()
{
    m_service.clearRequests();
    m_service.clearReplies();
    m_boxes.clear();
    m_answers.clear();
    m_chosen.clear();
    // Installed before the page is made, so a box shown while it is being built is recorded as
    // well.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) { return answer(request); });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
        return m_chosen.isEmpty() ? QStringList() : QStringList{m_chosen.takeFirst()};
    });
    // The setting is shared by the whole process, so each test starts from the same value. It is
    // the opposite of what the page writes into its scripts, so a page that leaves it changed is
    // noticed.
    GlobalSettings::instance()->dubTargetIsTranslation = true;
    m_page = std::make_unique<TextToSpeechWidget>();
    m_page->resize(1105, 855);
    m_page->show();
}

void TestTextToSpeechPage::cleanup()
{
    // The page goes first, while the test's own handlers are still in place. From then on a box
    // counts as escaped and is answered with -1.
    m_page.reset();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_escaped << request.text;
        return -1;
    });
    Common::setFileChooserHandler({});
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

// Saves a script in the shared folder and returns its path, or an empty string when the write
// fails. The first list becomes the primary part and the others become parts "2", "3" and so on;
// without any list the primary part is empty.
QString TestTextToSpeechPage::writeScript(const QString& name, const QList<Lines>& parts)
{
    SubCtx::SubtitleData document;
    document.primaryPart.id = QStringLiteral("1");
    document.primaryPart.dialogs = parts.value(0);
    for (int i = 1; i < parts.size(); ++i) {
        SubCtx::SubtitlePart part;
        part.id = QString::number(i + 1);
        part.dialogs = parts.at(i);
        document.parts << part;
    }
    // The lines hold their dubbing data in dubOrigin, so the script is saved with the source as
    // its dub target. The former value goes back right after the save, since the page under test
    // reads the same setting.
    const bool translation = GlobalSettings::instance()->dubTargetIsTranslation;
    GlobalSettings::instance()->dubTargetIsTranslation = false;
    ZvuParser parser;
    QString text;
    parser.save(document, text, true, false, 0, false, false);
    GlobalSettings::instance()->dubTargetIsTranslation = translation;
    const QString path = m_dir.filePath(name);
    // A temporary copy left by an earlier test under the same name would make loadScript() ask
    // about it and add a box the test doesn't expect.
    QFile::remove(path + QStringLiteral(".~a~"));
    return Common::writeFile(path, text.toUtf8()) ? path : QString();
}

// A failed check in a helper only leaves the helper. The test is marked as failed, but its
// remaining lines still run.
void TestTextToSpeechPage::openScript(const QString& path)
{
    QVERIFY(!path.isEmpty());
    m_page->loadScript(path);
    QCOMPARE(m_page->scriptPath(), path);
}

// Reads the line as the page holds it now, not as it was last saved.
SubCtx::DubData TestTextToSpeechPage::record(int row) const
{
    return m_page->lineAt(row).dubOrigin;
}

QString TestTextToSpeechPage::addClip(const QString& name, int ms)
{
    const QString path = Common::dubbingFilePath(m_page->scriptPath(), name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!makeLavfiMedia(path, {"-f", "lavfi", "-i", QStringLiteral("sine=duration=%1").arg(ms / 1000.0), "-ar",
                               "48000", "-ac", "1", "-sample_fmt", "s16"}))
        return {};
    return path;
}

// Starts a run and waits up to 30 seconds for its end. The waiting macro keeps the event loop
// going, which the run needs to receive its replies.
void TestTextToSpeechPage::dubAll()
{
    m_page->findChild<QPushButton*>("allDubbingPushButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isBusy(), 30000);
}

// ---- script --------------------------------------------------------------------------------

void TestTextToSpeechPage::generateScript_data()
{
    QTest::addColumn<QString>("draft");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("one empty line") << "" << QStringList();
    // An empty line inside the draft keeps its own row, so the rows still match the lines of the
    // draft.
    QTest::newRow("three, the second empty") << "one\n\nthree" << QStringList{"one", "", "three"};
    // A carriage return and line feed together count as one break: two rows, with no empty one
    // between them.
    QTest::newRow("crlf") << "a\r\nb" << QStringList{"a", "b"};
}

void TestTextToSpeechPage::generateScript()
{
    QFETCH(QString, draft);
    QFETCH(QStringList, texts);

    const QString path = m_dir.filePath(QStringLiteral("generated.zvuml"));
    // The data rows share this path, so a file from an earlier row must not pass for a new one.
    QFile::remove(path);
    m_page->findChild<QPlainTextEdit*>("plainTextEdit")->setPlainText(draft);
    m_chosen = QStringList{path};
    m_page->findChild<QPushButton*>("genProjectButton")->click();
    // With nothing to generate, the page must not even ask for a file: the path is still queued
    // and no file exists.
    if (texts.isEmpty()) {
        QCOMPARE(m_chosen, QStringList{path});
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(m_page->scriptPath(), path);
    QCOMPARE(m_page->model()->rowCount(), texts.size());
    for (int row = 0; row < texts.size(); ++row) {
        // The new lines have no clip yet, so each has no length and only the gap of 10 ms moves it
        // on: row 0 is at 0, row 1 at 10, row 2 at 20.
        QCOMPARE(m_page->lineAt(row).start, 10 * row);
        QCOMPARE(m_page->lineAt(row).end, 10 * row);
        QCOMPARE(m_page->lineAt(row).ext.original, texts.at(row));
    }
}

void TestTextToSpeechPage::splitReplies_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QString>("draft");
    QTest::addColumn<QStringList>("boxes");
    // Only a filled array replaces the draft, one sentence to a line. The other replies leave it
    // as it was, and among the errors only 402 shows its text to the user.
    QTest::newRow("split") << QJsonObject{{"data", QJsonArray{"A.", "B."}}} << "A.\nB." << QStringList();
    QTest::newRow("empty array") << QJsonObject{{"data", QJsonArray{}}} << "A. B." << QStringList();
    QTest::newRow("wrong type") << QJsonObject{{"data", "A."}} << "A. B." << QStringList();
    QTest::newRow("402") << QJsonObject{{"code", 402}, {"desc", "no quota"}} << "A. B." << QStringList{"no quota"};
    QTest::newRow("500") << QJsonObject{{"code", 500}, {"desc", "broken"}} << "A. B." << QStringList();
}

void TestTextToSpeechPage::splitReplies()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QString, draft);
    QFETCH(QStringList, boxes);

    m_service.setReply(QStringLiteral("/ai/lineSplit"), rule);
    auto* edit = m_page->findChild<QPlainTextEdit*>("plainTextEdit");
    auto* split = m_page->findChild<QPushButton*>("sentenceSegmentatioButton");
    // The button follows the draft: off while it is empty, on after an edit.
    QVERIFY(!split->isEnabled());
    edit->setPlainText(QStringLiteral("A. B."));
    QVERIFY(split->isEnabled());
    split->click();
    // Nothing waits between the click and this check, so the page must have dealt with the reply
    // before click() returns.
    QCOMPARE(edit->toPlainText(), draft);
    QCOMPARE(m_boxes, boxes);
    // Off again after each kind of reply, failed ones included, even though the draft isn't empty.
    QVERIFY(!split->isEnabled());
    QCOMPARE(m_service.requestsTo(QStringLiteral("/ai/lineSplit")).size(), 1);
}

void TestTextToSpeechPage::temporaryCopy()
{
    const QString path = writeScript(QStringLiteral("temp.zvuml"), {{line("script", 1)}});
    SubCtx::SubtitleData copy;
    // Two lines against one in the script, so the row count alone tells which of the two files was
    // loaded.
    copy.primaryPart.dialogs = {line("copy one", 1), line("copy two", 1)};
    ZvuParser parser;
    QString text;
    parser.save(copy, text, true, false, 0, false, false);
    QVERIFY(Common::writeFile(path + QStringLiteral(".~a~"), text.toUtf8()));
    // Queued before the script is opened, because loadScript() asks about the copy before it
    // returns. The answer 1 takes the copy.
    m_answers = {1};
    openScript(path);
    QCOMPARE(m_boxes, QStringList{"Temp file found, use it?"});
    QCOMPARE(m_page->model()->rowCount(), 2);
    // The lines now shown differ from the script on disk, so the page counts as modified though
    // nobody has edited it.
    QVERIFY(m_page->isModified());
    m_page->findChild<QPushButton*>("saveBtn")->click();
    QVERIFY(!m_page->isModified());
    QVERIFY(!QFile::exists(path + QStringLiteral(".~a~")));
    // The copy is gone by now, so two rows can only come from the script that was just saved.
    m_page->loadScript(path);
    QCOMPARE(m_page->model()->rowCount(), 2);
    // Saving with nothing changed writes nothing.
    const QDateTime written = QFileInfo(path).lastModified();
    // With the script deleted, a write would bring it back, so its absence after the click proves
    // that nothing was written.
    QFile::remove(path);
    m_page->findChild<QPushButton*>("saveBtn")->click();
    QVERIFY(!QFile::exists(path));
    Q_UNUSED(written);
}

void TestTextToSpeechPage::twoPartsRoundTrip()
{
    const QString path = writeScript(QStringLiteral("parts.zvuml"),
                                     {{line("p1 a", 1), line("p1 b", 1)}, {line("p2 a", 1)}});
    openScript(path);
    // The table shows the parts one after the other: rows 0 and 1 come from the first part, row 2
    // from the second.
    QCOMPARE(m_page->model()->rowCount(), 3);
    QCOMPARE(m_page->lineAt(2).ext.original, QStringLiteral("p2 a"));
    const SubCtx::SubtitleData built = m_page->buildDocument();
    // The flat table must split at the same place again. The primary part is kept apart from the
    // list, so a script of two parts has one entry in parts.
    QCOMPARE(built.primaryPart.dialogs.size(), 2);
    QCOMPARE(built.parts.size(), 1);
    QCOMPARE(built.parts.first().dialogs.first().ext.original, QStringLiteral("p2 a"));
    QVERIFY(m_page->writeScript(path));
    m_page->loadScript(path);
    QCOMPARE(m_page->model()->rowCount(), 3);
    QCOMPARE(m_page->buildDocument().parts.size(), 1);
}

void TestTextToSpeechPage::statusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    QTest::newRow("-2") << -2 << "unknown" << "#9f9f9f";
    QTest::newRow("-1") << -1 << "No dubbing required" << "#9f9f9f";
    QTest::newRow("0") << 0 << "not configured" << "#9f9f9f";
    QTest::newRow("1") << 1 << "waitting" << "#9f9f9f";
    QTest::newRow("2") << 2 << "dubbing" << "#1890ff";
    QTest::newRow("3") << 3 << "dub finished" << "#00c77f";
    // A status without a text of its own shows an empty cell. The empty colour means that the
    // colour isn't compared.
    QTest::newRow("5") << 5 << "" << "";
}

void TestTextToSpeechPage::statusTexts()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(QString, colour);

    openScript(writeScript(QStringLiteral("status.zvuml"), {{line("x", 1)}}));
    // The status is set on the loaded line and not in the file, so the cell shows what
    // setRowLine() makes of it, whatever loading does with such a status.
    SubCtx::SubtitleDialog shown = m_page->lineAt(0);
    shown.dubOrigin.status = status;
    m_page->setRowLine(0, shown);
    const QStandardItem* cell = m_page->model()->item(0, 1);
    QCOMPARE(cell->text(), text);
    if (!colour.isEmpty())
        QCOMPARE(cell->foreground().color().name(), colour);
}

void TestTextToSpeechPage::dubTargetOfOtherPagesStays()
{
    const QString path = writeScript(QStringLiteral("target.zvuml"), {{line("x", 1)}});
    GlobalSettings::instance()->dubTargetIsTranslation = true;
    openScript(path);
    // Loading and writing are checked one by one, as either could leave the shared setting changed
    // for the other pages.
    QVERIFY(GlobalSettings::instance()->dubTargetIsTranslation);
    QVERIFY(m_page->writeScript(path));
    QVERIFY(GlobalSettings::instance()->dubTargetIsTranslation);
    // The file must name the source as its dub target although the setting says translation.
    QVERIFY(Common::readTextFile(path).contains(QStringLiteral("<target-dub>source</target-dub>")));
}

void TestTextToSpeechPage::writesAreChecked()
{
    const QString folder = m_dir.filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/script.zvuml");
    QVERIFY(QFile::copy(writeScript(QStringLiteral("source.zvuml"), {{line("a", 1)}}), path));
    openScript(path);
    SubCtx::DubData options = record(0);
    // A changed pitch gives the page something to save; without a change the save button would
    // write nothing and couldn't fail.
    options.pitch = 1.5;
    m_page->applyVoiceOptions({0}, options);
    QVERIFY(m_page->isModified());
    // Taking away the folder makes the write fail whatever rights the user running the test has.
    QVERIFY(QDir(folder).removeRecursively());
    m_page->findChild<QPushButton*>("saveBtn")->click();
    QCOMPARE(m_boxes, QStringList{QStringLiteral("Failed to save %1").arg(path)});
    // A failed save must not clear the mark, or the user could close the page and lose the change.
    QVERIFY(m_page->isModified());
    // The temporary copy fails the same way, and says so once.
    m_page->onBufferSubTimeout();
    m_page->onBufferSubTimeout();
    // One box from the save button and one from the first timeout; the second timeout adds none.
    QCOMPARE(m_boxes.size(), 2);
}

void TestTextToSpeechPage::dropLoadsEachScript()
{
    const QString first = writeScript(QStringLiteral("first.zvuml"), {{line("1", 1)}});
    const QString second = writeScript(QStringLiteral("second.zvuml"), {{line("2", 1), line("2b", 1)}});
    QMimeData data;
    // The file between the two scripts has another extension and doesn't exist. It must neither
    // become the script nor keep the one after it from loading.
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(m_dir.filePath("other.srt")),
                  QUrl::fromLocalFile(second)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_page.get(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_page.get(), &drop);
    // The scripts are loaded in the order of the drop, so the last one stays open.
    QCOMPARE(m_page->scriptPath(), second);
    QCOMPARE(m_page->model()->rowCount(), 2);
}

// ---- run -----------------------------------------------------------------------------------

void TestTextToSpeechPage::runNamesClipsByKey()
{
    // Each request gets the same clip, so the different file names can only come from the voice
    // and text of each line.
    m_service.setReply(QStringLiteral("/pc/textToSpeech"), {{"data", m_clipUrl}});
    openScript(writeScript(QStringLiteral("run.zvuml"), {{line("one", 1), line("two", 1), line("three", 1)}}));
    dubAll();
    QCOMPARE(m_service.requestsTo(QStringLiteral("/pc/textToSpeech")).size(), 3);
    for (int row = 0; row < 3; ++row) {
        const SubCtx::DubData dub = record(row);
        QCOMPARE(dub.status, 3);
        QCOMPARE(dub.text, expectedKey("v1", m_page->lineAt(row).ext.original) + QStringLiteral(".wav"));
        // The length is measured from the received clip, so a small difference from the second
        // that was generated is allowed.
        QVERIFY(qAbs(dub.duration - 1000) < 60);
        QVERIFY(QFile::exists(Common::dubbingFilePath(m_page->scriptPath(), dub.text)));
    }
    QVERIFY(m_page->isModified());
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(m_page->findChild<QLabel*>("checkNotifyLabel")->text(), QStringLiteral("3 / 3 sentences have been completed "));
}

void TestTextToSpeechPage::runMakesEveryClip48k()
{
    const QString slow = m_dir.filePath(QStringLiteral("slow.wav"));
    // The same tone at half the sample rate the page keeps its clips in.
    QVERIFY(makeLavfiMedia(slow, {"-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-ar", "24000", "-ac", "1"}));
    m_service.addFile(QStringLiteral("/clips/slow.wav"), Common::readFile(slow));
    m_service.setReply(QStringLiteral("/pc/textToSpeech"), {{"data", m_service.webUrl() + QStringLiteral("/clips/slow.wav")}});
    openScript(writeScript(QStringLiteral("rates.zvuml"), {{line("one", 1), line("two", 1)}}));
    dubAll();
    for (int row = 0; row < 2; ++row) {
        const QString clip = Common::dubbingFilePath(m_page->scriptPath(), record(row).text);
        QCOMPARE(MediaTool::mediaInfo(clip).value(MediaTool::SampleRate).toInt(), 48000);
        // Relabelling 24000 Hz samples as 48000 would halve the clip to 500 ms, so the length is
        // checked as well as the rate.
        QVERIFY(qAbs(record(row).duration - 1000) < 60);
    }
    // Two clips and the 10 ms between them: no clip is played at another clip's rate.
    const QString wav = m_dir.filePath(QStringLiteral("rates.wav"));
    m_chosen = QStringList{wav};
    m_page->findChild<QPushButton*>("exportEntireDubbingButton")->click();
    QVERIFY2(qAbs(probeSeconds(wav) - 2.010) < 0.02, qPrintable(QString::number(probeSeconds(wav))));
    QCOMPARE(m_boxes, QStringList());
}

void TestTextToSpeechPage::runSkipsCachedLines()
{
    m_service.setReply(QStringLiteral("/pc/textToSpeech"), {{"data", m_clipUrl}});
    openScript(writeScript(QStringLiteral("cached.zvuml"), {{line("cached", 3), line("fresh", 1)}}));
    SubCtx::SubtitleDialog cached = m_page->lineAt(0);
    // The line is skipped because everything fits: status 3, a name equal to the key of its
    // current voice and text, and a clip on disk. The other line is still waiting and must be the
    // only one sent.
    cached.dubOrigin.text = expectedKey("v1", "cached") + QStringLiteral(".wav");
    cached.dubOrigin.duration = 500;
    QVERIFY(!addClip(cached.dubOrigin.text, 500).isEmpty());
    m_page->setRowLine(0, cached);
    dubAll();
    const QJsonArray requests = m_service.requestsTo(QStringLiteral("/pc/textToSpeech"));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(FakeService::field(requests.first(), "form", "text"), QStringLiteral("fresh"));
    // The served clip lasts about 1000 ms, so 500 shows that the old record was kept.
    QCOMPARE(record(0).duration, 500);
}

void TestTextToSpeechPage::runErrors_data()
{
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QList<int>>("statuses");
    // A 402 shows its text and puts its own line back to waiting, but the run goes on: three
    // requests, with the second and third lines dubbed.
    QTest::newRow("402 then success") << 402 << 3 << QStringList{"buy more"} << QList<int>{1, 3, 3};
    // A reply that can't be read ends the run after one request and without a box. The first line
    // goes back to waiting and the others were never sent.
    QTest::newRow("-1 ends the run") << -1 << 1 << QStringList() << QList<int>{1, 1, 1};
}

void TestTextToSpeechPage::runErrors()
{
    QFETCH(int, firstCode);
    QFETCH(int, requests);
    QFETCH(QStringList, boxes);
    QFETCH(QList<int>, statuses);

    QJsonObject first{{"code", firstCode}, {"desc", "buy more"}, {"times", 1}};
    // The code -1 is not sent by the service; it stands for a body that isn't JSON.
    if (firstCode == -1)
        first = QJsonObject{{"raw_body", "not json"}, {"times", 1}};
    m_service.setReply(QStringLiteral("/pc/textToSpeech"), first);
    openScript(writeScript(QStringLiteral("errors.zvuml"), {{line("a", 1), line("b", 1), line("c", 1)}}));
    // The following lines get a clip.
    connect(m_page->model(), &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        // The reply changes when the second line turns to dubbing, which is after the first line
        // got its error. In the -1 case the second line never gets that far, so the good reply
        // isn't set here.
        if (item->column() == 0 && item->row() == 1 && m_page->lineAt(1).dubOrigin.status == 2)
            m_service.setReply(QStringLiteral("/pc/textToSpeech"), {{"data", m_clipUrl}});
    });
    dubAll();
    disconnect(m_page->model(), nullptr, this, nullptr);
    QCOMPARE(m_service.requestsTo(QStringLiteral("/pc/textToSpeech")).size(), requests);
    QCOMPARE(m_boxes, boxes);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(record(row).status, statuses.at(row));

    // A later run where every line succeeds says nothing.
    m_boxes.clear();
    // The lines still waiting are dubbed now: only the first after a 402, all three after an
    // unreadable reply.
    m_service.setReply(QStringLiteral("/pc/textToSpeech"), {{"data", m_clipUrl}});
    dubAll();
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(record(0).status, 3);
}

void TestTextToSpeechPage::runStops()
{
    // The reply is held back for 20 seconds but the stop has 5, so stopping must break off the
    // open request instead of waiting for it.
    m_service.setReply(QStringLiteral("/pc/textToSpeech"), {{"data", m_clipUrl}, {"hang_ms", 20000}});
    openScript(writeScript(QStringLiteral("stop.zvuml"), {{line("a", 1), line("b", 1)}}));
    m_page->findChild<QPushButton*>("allDubbingPushButton")->click();
    QVERIFY(m_page->isBusy());
    // Waits until the first line is being dubbed, so the stop meets a request under way and not a
    // run that is just starting.
    QTRY_COMPARE(record(0).status, 2);
    m_page->findChild<QPushButton*>("allDubbingStopPushButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isBusy(), 5000);
    // The line that was being dubbed goes from 2 back to 1, so a later run takes it up again.
    QCOMPARE(record(0).status, 1);
    QCOMPARE(record(1).status, 1);
    QCOMPARE(m_page->findChild<QLabel*>("opNotifyLabel")->text(), QStringLiteral("Dubbing terminated!"));
    QCOMPARE(m_boxes, QStringList());
    QVERIFY(m_page->findChild<QPushButton*>("allDubbingPushButton")->isEnabled());
}

void TestTextToSpeechPage::runStartChecks_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("box");
    QTest::newRow("empty table") << QList<int>{} << QStringList{}
                                 << "The current dubbing status is not configured.Please click apply for dubbing.";
    // Lines marked -1 need no dubbing, so there is nothing to do and nothing to report.
    QTest::newRow("all -1") << QList<int>{-1, -1} << QStringList{"a", "b"} << QString();
    QTest::newRow("second text empty") << QList<int>{1, 1, 1} << QStringList{"a", "", "c"}
                                       << "The dubbing text in line 2 is empty. Please correct it before dubbing.";
}

void TestTextToSpeechPage::runStartChecks()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QStringList, texts);
    QFETCH(QString, box);

    Lines lines;
    for (int i = 0; i < statuses.size(); ++i)
        lines << line(texts.at(i), statuses.at(i));
    openScript(writeScript(QStringLiteral("checks.zvuml"), {lines}));
    m_page->findChild<QPushButton*>("allDubbingPushButton")->click();
    // Checked right after the click, so the refusal must come before the run starts and not during
    // it.
    QVERIFY(!m_page->isBusy());
    QCOMPARE(m_boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(m_service.requestsTo(QStringLiteral("/pc/textToSpeech")).size(), 0);
}

void TestTextToSpeechPage::ssmlReachesTheService_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sent");
    // Read from the left: at the first x only "x" fits, giving [x]; at the second both words fit
    // and the longer one wins, giving [xy].
    QTest::newRow("x and xy") << QStringList{"x", "xy"} << "xxy" << "[x][xy]";
    // "ab" is found first and uses up the b, so "bc" no longer fits and the c is left as it is.
    QTest::newRow("ab and bc") << QStringList{"ab", "bc"} << "abc" << "[ab]c";
    // Words match by exact case, so AB stays. The formatting tag in braces is not sent to the
    // service.
    QTest::newRow("other case") << QStringList{"ab"} << "AB {\\b1}ab" << "AB [ab]";
}

void TestTextToSpeechPage::ssmlReachesTheService()
{
    QFETCH(QStringList, words);
    QFETCH(QString, text);
    QFETCH(QString, sent);

    m_service.setReply(QStringLiteral("/pc/textToSpeech"), {{"data", m_clipUrl}});
    SubCtx::SubtitleDialog spoken = line(text, 1);
    // Entries apply to a line only through the ids it holds, so this number must equal the
    // dictionary's id below.
    spoken.dictIds = {42};
    openScript(writeScript(QStringLiteral("ssml.zvuml"), {{spoken}}));
    SubCtx::PronouncingDictionary dictionary;
    dictionary.id = 42;
    dictionary.name = QStringLiteral("d");
    // The replacement is the word in brackets, so the sent text shows where each match began and
    // ended.
    for (const QString& word : words)
        dictionary.entries << SubCtx::PronouncingDictionary::Entry{5, word, QLatin1Char('[') + word + QLatin1Char(']')};
    // Applied after loading, because the script was written without its dictionaries and holds
    // only the id.
    m_page->applyDictionaries({{dictionary.name, dictionary}});
    dubAll();
    const QJsonArray requests = m_service.requestsTo(QStringLiteral("/pc/textToSpeech"));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(FakeService::field(requests.first(), "form", "text"), sent);
}

// ---- voices and dictionaries ---------------------------------------------------------------

void TestTextToSpeechPage::voiceNames()
{
    SubCtx::DubData none;
    none.lang = -1;
    // The extra parentheses keep the comma inside QPair from splitting the macro's arguments.
    QCOMPARE(m_page->voiceNames(none), (QPair<QString, QString>("unknown", "unknown")));
    const QJsonArray tree{QJsonObject{{"local", "en-US"}, {"localName", "American"},
                                      {"voices", QJsonArray{QJsonObject{{"code", "v2"}, {"name", "Joe"}}}}}};
    m_service.setReply(QStringLiteral("/pc/getDubLanguageCode"), {{"data", tree}});
    SubCtx::DubData english;
    english.lang = 0;
    english.langCode = QStringLiteral("en-US");
    english.voiceCode = QStringLiteral("v2");
    QSignalSpy lists(m_page.get(), &TextToSpeechWidget::setItemDubInfo);
    // The first question about a language starts the request and answers "loading" at once; the
    // signal tells when the names can be asked for again.
    QCOMPARE(m_page->voiceNames(english), (QPair<QString, QString>("loading", "loading")));
    QVERIFY(lists.wait(5000));
    QCOMPARE(m_page->voiceNames(english), (QPair<QString, QString>("American", "Joe")));
    english.langCode = QStringLiteral("en-GB");
    // The list is there but lacks en-GB: the language name is empty and the voice is unknown, and
    // no new request is made.
    QCOMPARE(m_page->voiceNames(english), (QPair<QString, QString>("", "unknown")));
    // A held list answers at once.
    m_page->onRequestDubInfo(0);
    // The signal comes a second time without waiting, while the service has still seen one
    // request. That count also shows that language -1 asked for nothing.
    QCOMPARE(lists.count(), 2);
    QCOMPARE(m_service.requestsTo(QStringLiteral("/pc/getDubLanguageCode")).size(), 1);
}

void TestTextToSpeechPage::voiceOptionsOfSelectedRows()
{
    openScript(writeScript(QStringLiteral("options.zvuml"), {{line("a", 3), line("b", 3), line("c", 3)}}));
    auto* view = m_page->findChild<QTableView*>("tableView");
    view->selectRow(0);
    // Select without Clear adds row 2 to row 0, leaving row 1 between them unselected, so a page
    // that took the whole range would be caught.
    view->selectionModel()->select(m_page->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    DubbingOptionsDialog::Values chosen;
    chosen.languageId = 0;
    chosen.languageCode = QStringLiteral("en-US");
    chosen.pitch = 1.5;
    // Takes the place of showing the dialog: it fills in the values and accepts, so the click
    // returns without a user.
    m_page->setDialogRunner([&chosen](QDialog* dialog) {
        qobject_cast<DubbingOptionsDialog*>(dialog)->setValues(chosen);
        return int(QDialog::Accepted);
    });
    m_page->findChild<QPushButton*>("dubOptionsButton")->click();
    // The chosen values set a language and a pitch but no voice, and the selected rows end at -1
    // instead of waiting for a run.
    QCOMPARE(record(0).status, -1);
    QCOMPARE(record(0).pitch, 1.5);
    QCOMPARE(record(1).status, 3);
    QCOMPARE(record(2).status, -1);
    QCOMPARE(record(2).duration, 0);
    QVERIFY(m_page->isModified());
}

void TestTextToSpeechPage::dictionaryChangesResetLines()
{
    SubCtx::SubtitleDialog a = line("a", 3);
    a.dictIds = {1};
    SubCtx::SubtitleDialog b = line("b", 3);
    b.dictIds = {2};
    openScript(writeScript(QStringLiteral("dicts.zvuml"), {{a, b}}));
    // Gives both lines a clip on disk, so their status 3 is backed by a file when the dictionaries
    // change.
    for (int row = 0; row < 2; ++row) {
        SubCtx::SubtitleDialog dubbed = m_page->lineAt(row);
        dubbed.dubOrigin.text = QStringLiteral("clip%1.wav").arg(row);
        QVERIFY(!addClip(dubbed.dubOrigin.text, 300).isEmpty());
        m_page->setRowLine(row, dubbed);
    }
    SubCtx::PronouncingDictionary one{{{5, "a", "A"}}, "one", 1};
    SubCtx::PronouncingDictionary two{{{5, "b", "B"}}, "two", 2};
    m_page->applyDictionaries({{"one", one}, {"two", two}});
    // A rename keeps every line dubbed; a removal resets its lines and keeps the clip on disk.
    one.name = QStringLiteral("renamed");
    // Name and key change but the id stays 1. Lines refer to a dictionary by id, so the first
    // line's clip is still right.
    m_page->applyDictionaries({{"renamed", one}, {"two", two}});
    QCOMPARE(record(0).status, 3);
    m_page->setDialogRunner([](QDialog* dialog) {
        auto* list = qobject_cast<PronouncingDictionaryDialog*>(dialog);
        auto* view = list->findChild<QTableView*>("tableView");
        view->selectRow(0);
        // Confirms the deletion. This handler replaces the recording one, so the question doesn't
        // reach m_boxes; the usual handler is put back after the click.
        Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 1; });
        list->findChild<QPushButton*>("deleteButton")->click();
        // The removal must stand even though the dialog ends as rejected.
        return int(QDialog::Rejected);
    });
    m_page->findChild<QPushButton*>("pronouncingDictButton")->click();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) { return answer(request); });
    QCOMPARE(m_page->document().dubDictionaries.keys(), QStringList{"two"});
    // Only the line with id 1 is reset: it waits again and loses its clip name. The line with id 2
    // keeps its dubbing.
    QCOMPARE(record(0).status, 1);
    QCOMPARE(record(0).text, QString());
    QVERIFY(QFile::exists(Common::dubbingFilePath(m_page->scriptPath(), "clip0.wav")));
    QCOMPARE(record(1).status, 3);
    QVERIFY(m_page->isModified());

    // Relating a dictionary whose word the line lacks keeps it dubbed; one with its word resets it.
    auto* view = m_page->findChild<QTableView*>("tableView");
    view->selectRow(1);
    QSet<qint64> ids{1};
    // The set is captured by reference, so the same runner gives each later click the ids held at
    // that moment.
    m_page->setDialogRunner([&ids](QDialog* dialog) {
        qobject_cast<PronouncingDictionaryRelationDialog*>(dialog)->setSelectedIds(ids);
        return int(QDialog::Accepted);
    });
    SubCtx::PronouncingDictionary other{{{5, "zz", "Z"}}, "other", 7};
    m_page->applyDictionaries({{"two", two}, {"other", other}});
    // Dictionary 7 only knows "zz", which isn't in the line "b". The spoken text stays the same,
    // so the clip is still right.
    ids = {2, 7};
    m_page->findChild<QPushButton*>("relationDictButton")->click();
    QCOMPARE(m_page->lineAt(1).dictIds, (QSet<qint64>{2, 7}));
    QCOMPARE(record(1).status, 3);
    // Leaving out 2 takes away the entry for "b", which the line does contain. The spoken text
    // changes and the clip no longer fits it.
    ids = {7};
    m_page->findChild<QPushButton*>("relationDictButton")->click();
    QCOMPARE(record(1).status, 1);
}

void TestTextToSpeechPage::delegateDrawsBandsAndCaches()
{
    // The dictionary word stands only in the second line of the text, so marks in the upper half
    // of the cell would be wrong.
    SubCtx::SubtitleDialog twoLines = line("plain\nhas word", 1);
    twoLines.dictIds = {1};
    openScript(writeScript(QStringLiteral("draw.zvuml"), {{twoLines}}));
    m_page->applyDictionaries({{"d", SubCtx::PronouncingDictionary{{{5, "word", "W"}}, "d", 1}}});
    auto* view = m_page->findChild<QTableView*>("tableView");
    int asked = 0;
    // Wraps the page's own lookup and counts its calls, which is how the second paint below is
    // shown to use kept results.
    TextToSpeechTableDelegate delegate(
        [this, &asked](const SubCtx::SubtitleDialog& l, TextToSpeechTableDelegate::KeyMarkups& pairs, int, bool indexed) {
            ++asked;
            return m_page->dictionaryConditions(l, pairs, indexed);
        },
        [this](int row) { return m_page->lineAt(row); }, view);
    QImage image(300, 40, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 40);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.palette.setColor(QPalette::Text, Qt::white);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    {
        // The painter must end before the image is saved and its pixels are read, hence the block
        // of its own.
        QPainter painter(&image);
        delegate.paint(&painter, option, m_page->model()->index(0, 0));
    }
    QCOMPARE(asked, 1);
    // The result isn't checked, so a missing folder doesn't fail the test.
    image.save(QStringLiteral("/tmp/shots/ttspages/delegate_cell.png"));
    int yellowTop = 0;
    int yellowBottom = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 300; ++x) {
            // Yellow is the mark behind a dictionary word. With 40 pixels for two lines of text, y
            // below 20 belongs to the first.
            if (image.pixelColor(x, y) == QColor("#ffff31"))
                ++(y < 20 ? yellowTop : yellowBottom);
        }
    }
    QCOMPARE(yellowTop, 0);
    // More than a few pixels are asked for, so a stray dot doesn't pass for a mark.
    QVERIFY(yellowBottom > 20);
    QPainter again(&image);
    delegate.paint(&again, option, m_page->model()->index(0, 0));
    // The line hasn't changed since the first paint, so the second one must not look up the
    // dictionary again.
    QCOMPARE(asked, 1);
}

// ---- exports -------------------------------------------------------------------------------

void TestTextToSpeechPage::exports()
{
    const QList<int> durations{1000, 1500, 800};
    Lines lines;
    // The middle text holds quotes for the csv check further down.
    for (int i = 0; i < 3; ++i)
        lines << line(i == 1 ? QStringLiteral("say \"hi\"") : QStringLiteral("line %1").arg(i), 3);
    openScript(writeScript(QStringLiteral("export.zvuml"), {lines}));
    for (int row = 0; row < 3; ++row) {
        SubCtx::SubtitleDialog dubbed = m_page->lineAt(row);
        dubbed.dubOrigin.text = QStringLiteral("c%1.wav").arg(row);
        dubbed.dubOrigin.duration = durations.at(row);
        QVERIFY(!addClip(dubbed.dubOrigin.text, durations.at(row)).isEmpty());
        m_page->setRowLine(row, dubbed);
    }

    const QString srt = m_dir.filePath(QStringLiteral("out.srt"));
    m_chosen = QStringList{srt};
    m_page->findChild<QPushButton*>("exportSubtitleButton")->click();
    QProcess probe;
    probe.start(Common::toolPath(QStringLiteral("ffprobe")),
                {"-v", "error", "-show_entries", "packet=pts_time,duration_time", "-of", "csv=p=0", srt});
    QVERIFY(probe.waitForFinished(20000));
    // Each line starts 10 ms after the one before it ends: 0 + 1000 + 10 = 1010, then 1010 + 1500
    // + 10 = 2520.
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed().split('\n'),
             (QStringList{"0.000000,1.000000", "1.010000,1.500000", "2.520000,0.800000"}));

    const QString wav = m_dir.filePath(QStringLiteral("out.wav"));
    // The chosen file already exists, so the export has to replace it.
    QVERIFY(Common::writeFile(wav, "old"));
    m_chosen = QStringList{wav};
    m_page->findChild<QPushButton*>("exportEntireDubbingButton")->click();
    // The sound follows the same times as the subtitle: 1000 + 10 + 1500 + 10 + 800 = 3320 ms.
    QVERIFY(qAbs(probeSeconds(wav) - 3.320) < 0.005);

    const QString zip = m_dir.filePath(QStringLiteral("out.zip"));
    m_chosen = QStringList{zip};
    m_page->findChild<QPushButton*>("exportSegmentedDubbingButton")->click();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {"-c", "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); print('|'.join(sorted(z.namelist())));"
                        "sys.stdout.write(repr(z.read('export.csv')))",
                  zip});
    QVERIFY(python.waitForFinished(20000));
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).split('\n');
    // The clips are renamed by row, counting from 0001, and the csv takes the script's name.
    QCOMPARE(out.value(0), QStringLiteral("0001.wav|0002.wav|0003.wav|export.csv"));
    // Compared as bytes: each field is quoted, a quote inside a text is doubled, and rows are
    // parted by a carriage return and line feed with none after the last.
    QCOMPARE(out.value(1), QStringLiteral(R"(b'"line 0","0001.wav"\r\n"say ""hi""","0002.wav"\r\n"line 2","0003.wav"')"));
    QCOMPARE(m_boxes, QStringList());

    // Writes into a folder that is not there are reported.
    for (const char* button : {"exportSubtitleButton", "exportEntireDubbingButton"}) {
        m_boxes.clear();
        const QString nowhere = m_dir.filePath(QStringLiteral("no/such/out.file"));
        m_chosen = QStringList{nowhere};
        m_page->findChild<QPushButton*>(button)->click();
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Failed to save %1").arg(nowhere)});
    }
    m_boxes.clear();

    // A missing clip stops every export.
    QFile::remove(Common::dubbingFilePath(m_page->scriptPath(), "c1.wav"));
    m_chosen = QStringList{m_dir.filePath("never.srt")};
    m_page->findChild<QPushButton*>("exportSubtitleButton")->click();
    QCOMPARE(m_boxes, QStringList{"Please complete all dubbing first!"});
    // The line whose clip is gone goes from 3 back to 1, so the next run makes the clip again.
    QCOMPARE(record(1).status, 1);
    QVERIFY(!QFile::exists(m_dir.filePath("never.srt")));
}

void TestTextToSpeechPage::entireExportRefusesUnreadableClip()
{
    Lines lines{line(QStringLiteral("one"), 3), line(QStringLiteral("two"), 3)};
    openScript(writeScript(QStringLiteral("unreadable.zvuml"), {lines}));
    for (int row = 0; row < 2; ++row) {
        SubCtx::SubtitleDialog dubbed = m_page->lineAt(row);
        dubbed.dubOrigin.text = QStringLiteral("u%1.wav").arg(row);
        dubbed.dubOrigin.duration = 1000;
        QVERIFY(!addClip(dubbed.dubOrigin.text, 1000).isEmpty());
        m_page->setRowLine(row, dubbed);
    }
    // The file is there but holds no sound, so a check for missing clips lets it through and only
    // reading it can fail.
    QVERIFY(Common::writeFile(Common::dubbingFilePath(m_page->scriptPath(), "u1.wav"), "not a sound at all"));
    const QString wav = m_dir.filePath(QStringLiteral("unreadable.wav"));
    m_chosen = QStringList{wav};
    m_page->findChild<QPushButton*>("exportEntireDubbingButton")->click();
    QCOMPARE(m_boxes, QStringList{"The dubbing of line 2 cannot be read, nothing was exported."});
    // The first clip is fine, yet no file with only that part may be left behind.
    QVERIFY(!QFile::exists(wav));
}

void TestTextToSpeechPage::segmentedExportOfAnyScriptName_data()
{
    QTest::addColumn<QString>("name");
    // With bsdtar a leading dash starts an option, -C changes the folder and @ reads another
    // archive, so each of these names would mean something else if passed on bare.
    QTest::newRow("an option") << "-final";
    QTest::newRow("a long option") << "--help";
    QTest::newRow("quotes and a colon") << "it's \"a:b\"";
    QTest::newRow("a change of folder") << "-Cname";
    QTest::newRow("another archive") << "@name";
}

// The script's name reaches the packer as a file name, never as its options.
void TestTextToSpeechPage::segmentedExportOfAnyScriptName()
{
    QFETCH(QString, name);
    openScript(writeScript(name + ".zvuml", {Lines{line(QStringLiteral("spoken"), 3)}}));
    SubCtx::SubtitleDialog dubbed = m_page->lineAt(0);
    dubbed.dubOrigin.text = QStringLiteral("c0.wav");
    dubbed.dubOrigin.duration = 500;
    QVERIFY(!addClip(dubbed.dubOrigin.text, 500).isEmpty());
    m_page->setRowLine(0, dubbed);

    const QString zip = m_dir.filePath(QStringLiteral("segments.zip"));
    m_chosen = QStringList{zip};
    m_boxes.clear();
    m_page->findChild<QPushButton*>("exportSegmentedDubbingButton")->click();
    QCOMPARE(m_boxes, QStringList());
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {"-c", "import sys, zipfile; print('|'.join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))", zip});
    QVERIFY(python.waitForFinished(20000));
    // The order depends on the name: a dash sorts before "0001.wav", while @ and letters sort
    // after it. Both sides are sorted, so the lists can be compared.
    QStringList names{"0001.wav", name + ".csv"};
    names.sort();
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), names.join('|'));
    // The next data row uses the same zip name and must not read this one.
    QFile::remove(zip);
}

// The zip is packed under another name and takes the chosen one only once it is whole.
void TestTextToSpeechPage::failedPackKeepsTheChosenZip()
{
    openScript(writeScript(QStringLiteral("packed.zvuml"), {Lines{line(QStringLiteral("spoken"), 3)}}));
    SubCtx::SubtitleDialog dubbed = m_page->lineAt(0);
    dubbed.dubOrigin.text = QStringLiteral("c0.wav");
    dubbed.dubOrigin.duration = 500;
    QVERIFY(!addClip(dubbed.dubOrigin.text, 500).isEmpty());
    m_page->setRowLine(0, dubbed);
    QTemporaryDir tools;
    const QString packer = tools.filePath(QStringLiteral("bsdtar"));
    // Acts as a packer that breaks off halfway: it writes a few bytes to its fourth argument and
    // fails. This relies on the page passing the output file in fourth place.
    QVERIFY(Common::writeFile(packer, "#!/bin/sh\necho partial > \"$4\"\nexit 1\n"));
    QVERIFY(QFile::setPermissions(packer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // With only this folder in PATH, the page finds this packer and not the real one. The script
    // itself needs no PATH, as it names its shell in full and uses built-in commands.
    qputenv("PATH", QFile::encodeName(tools.path()));

    const QString zip = m_dir.filePath(QStringLiteral("kept.zip"));
    QVERIFY(Common::writeFile(zip, "old zip"));
    m_chosen = QStringList{zip};
    m_page->findChild<QPushButton*>("exportSegmentedDubbingButton")->click();
    // Put back before the first check, because a failed check leaves the function at once and
    // later tools would not be found.
    qputenv("PATH", path);
    QCOMPARE(m_boxes, QStringList{"Export audio failure!"});
    QCOMPARE(Common::readFile(zip), QByteArray("old zip"));
    // The half-written file must be gone too: nothing else whose name starts with "kept" may
    // remain in the folder.
    QCOMPARE(QDir(m_dir.path()).entryList({"kept*"}, QDir::Files), QStringList{"kept.zip"});
}

// Builds the application object that widgets need and runs the test slots in the order they are
// declared.
QTEST_MAIN(TestTextToSpeechPage)
#include "tst_texttospeechpage.moc"
