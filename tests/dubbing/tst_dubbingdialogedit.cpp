// The line dubbing editor with the dubbing engine on its own thread against the stand-in
// service, and the dub target question.

#include "../support/cues.h"
#include "../support/standinspeech.h"
#include "../support/toasttexts.h"

#include "Frames/dubbing/dubbingdialogedit.h"
#include "Frames/dubbing/dubbingitemwidget.h"
#include "Frames/dubbing/dubbingselectdialog.h"
#include "Frames/dubbing/dubbingworker.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "media/mediatool.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_boxes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

constexpr int kEnglish = 16;

// Three levels: dialect, voice, style. voicedLine uses the codes en-US, v1 and s1 from here, so
// the two must change together; the second voice has no styles.
QList<DubSpeakerInfo> voiceTree()
{
    DubSpeakerInfo dialect{"en-US", "English", {}};
    dialect.children << DubSpeakerInfo{"v1", "Voice one", {DubSpeakerInfo{"s1", "Plain", {}}}}
                     << DubSpeakerInfo{"v2", "Voice two", {}};
    return {dialect};
}

} // namespace

// Service, engine and thread are started once for all tests, while open() makes a new model and
// editor for each. Orders and answers cross between two threads, so a test sees the result of an
// audition only after it has run an event loop, which it does by waiting on a signal spy. Without
// a new order the editor plays at once.
class TestDubbingDialogEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshRecordChangesNothing();
    void auditionTwiceAsksOnce();
    void auditionKeptOrDropped_data();
    void auditionKeptOrDropped();
    void noDubbingRequired();
    void textChangesClearLayout_data();
    void textChangesClearLayout();
    void locks_data();
    void locks();
    void dictionaryChanges();
    void ratesRefused_data();
    void ratesRefused();
    void notForwarded();
    void dubTargetQuestion_data();
    void dubTargetQuestion();
    void cleanupTestCase();

private:
    SubCtx::SubtitleDialog voicedLine(const QString& clip = {}) const;
    std::unique_ptr<DubbingDialogEdit> open(const SubCtx::SubtitleDialog& line,
                                            const SubCtx::SubtitleLock& lock = {});
    QString clipPath(const QString& name) const { return Common::dubbingFilePath(m_project, name); }
    void writeClip(const QString& name) const;

    FakeService m_service;
    QTemporaryDir m_dir;
    QString m_project;
    QThread m_thread;
    // Belongs to m_thread and is deleted there when the thread finishes, so it must not be deleted
    // here.
    DubbingWorker* m_worker = nullptr;
    std::unique_ptr<SubtitleTableModel> m_model;
    // Texts of the message boxes raised since init.
    QStringList m_boxes;
};

void TestDubbingDialogEdit::initTestCase()
{
    QVERIFY(startSpeechStandIn(m_service));
    // These 900 ms come back as the clip duration in auditionTwiceAsksOnce.
    QVERIFY(speakTone(m_service, m_dir.path(), 900));
    m_project = m_dir.filePath("show.zvuml");
    // The engine gets the address of m_project, so the string must stay alive as long as the
    // engine does.
    m_worker = DubbingWorker::create(&m_project, 0);
    // The editor's order reaches the engine through a queued call, and Qt can store the argument
    // for it only if the type is registered.
    qRegisterMetaType<SubCtx::SubtitleDialog>("SubCtx::SubtitleDialog");
    m_worker->moveToThread(&m_thread);
    // Qt still carries out deferred deletions while a thread is ending, so the engine is destroyed
    // in the thread it lives in.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    // Answers at once with 0, so no box waits for a click during the run.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
}

void TestDubbingDialogEdit::init()
{
    m_boxes.clear();
    // Some tests turn this process-wide setting off; without the reset the next one would dub the
    // other text.
    GlobalSettings::instance()->dubTargetIsTranslation = true;
    // Every test starts without cached clips, so each first audition reaches the service.
    QDir(clipPath(QString())).removeRecursively();
    m_service.clearRequests();
}

void TestDubbingDialogEdit::cleanup()
{
    // The editors are local to the test slots and gone by now, so none is left pointing at the
    // model.
    m_model.reset();
}

SubCtx::SubtitleDialog TestDubbingDialogEdit::voicedLine(const QString& clip) const
{
    SubCtx::SubtitleDialog line = cue(1000, 2500, "Hallo", "Hello");
    line.dubTrans.lang = kEnglish;
    line.dubTrans.langCode = "en-US";
    line.dubTrans.voiceCode = "v1";
    line.dubTrans.styleCode = "s1";
    // Without a clip the line has a voice but is still to be dubbed (1); with one it has the
    // status that a finished audition also brings (3). Only the name is stored here; writeClip
    // makes the file.
    line.dubTrans.status = clip.isEmpty() ? 1 : 3;
    line.dubTrans.text = clip;
    return line;
}

// An empty file will do, since the tests only ask whether it exists. If opening fails, QVERIFY
// records the failure but returns from this helper only, and the calling test goes on.
void TestDubbingDialogEdit::writeClip(const QString& name) const
{
    QDir().mkpath(QFileInfo(clipPath(name)).absolutePath());
    QFile clip(clipPath(name));
    QVERIFY(clip.open(QIODevice::WriteOnly));
}

// The test is the host: voice lists at once, auditions to the engine and back.
std::unique_ptr<DubbingDialogEdit> TestDubbingDialogEdit::open(const SubCtx::SubtitleDialog& line,
                                                               const SubCtx::SubtitleLock& lock)
{
    m_model = std::make_unique<SubtitleTableModel>();
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {line};
    document.lock = lock;
    // Filled so that notForwarded can see it being cleared.
    document.dubSerialNo = "serial";
    m_model->load(document);
    auto editor = std::make_unique<DubbingDialogEdit>(m_model.get(), 0, m_project);
    DubbingItemWidget* widget = editor->itemWidget();
    // The widget is both captured and the context object, so the lambda cannot run after its
    // deletion. The answer carries the id of the request.
    connect(widget, &DubbingItemWidget::requestDubInfo, widget,
            [widget](int id) { widget->onSetDubInfo(id, voiceTree()); });
    // Editor and engine live in different threads, so both connections are queued. They end with
    // the editor, which matters because the engine serves later tests as well.
    connect(editor.get(), &DubbingDialogEdit::dubDialog, m_worker, &DubbingWorker::onDubDialog);
    connect(m_worker, &DubbingWorker::dubDialogComplete, editor.get(),
            &DubbingDialogEdit::onDubDialogComplete);
    // Comes after the connections, so that any request for voices raised here already finds its
    // answer.
    editor->setDialog(line);
    return editor;
}

void TestDubbingDialogEdit::freshRecordChangesNothing()
{
    const SubCtx::SubtitleDialog line = cue(1000, 2000, "Hallo", "Hello");
    auto editor = open(line);
    QCOMPARE(editor->findChild<QComboBox*>("languageCombo")->currentText(),
             QStringLiteral("No dubbing required"));
    QCOMPARE(editor->findChild<QLineEdit*>("speedEdit")->text(), QStringLiteral("1.00"));
    // The translation is the dub target, so the editor shows "Hello" and not the original "Hallo".
    QCOMPARE(editor->findChild<QPlainTextEdit*>("contentText")->toPlainText(), QStringLiteral("Hello"));
    editor->findChild<QPushButton*>("okButton")->click();
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    // Accepting an untouched editor must not count as an edit, or just opening a line would mark
    // it as changed.
    QVERIFY(!DubbingDialogEdit::dubSettingsChanged(editor->dialog(), line, 0));
    QVERIFY(!DubbingDialogEdit::hasNewDubFile(editor->dialog(), line, m_project, 0));
}

void TestDubbingDialogEdit::auditionTwiceAsksOnce()
{
    auto editor = open(voicedLine());
    QSignalSpy asked(editor.get(), &DubbingDialogEdit::dubDialog);
    QSignalSpy played(editor.get(), &DubbingDialogEdit::playSound);
    auto* audition = editor->findChild<QPushButton*>("auditionButton");
    audition->click();
    // The answer is queued until the wait below, so the button is still disabled here and cannot
    // send a second order.
    QVERIFY(!audition->isEnabled());
    QVERIFY(played.wait(5000));
    QVERIFY(audition->isEnabled());
    const auto heard = played.first().at(0).value<SubCtx::SubtitleDialog>();
    QCOMPARE(heard.dubTrans.status, 3);
    QCOMPARE(heard.dubTrans.duration, 900);
    // The name is made from the dub settings and the text, so the same input leads to the same
    // file. That lets the engine find a clip again, as dictionaryChanges relies on.
    QCOMPARE(heard.dubTrans.text, DubbingWorker::dubClipKey(heard.dubTrans, "Hello") + ".wav");
    // Nothing has changed, so the editor plays the clip it holds within click() itself: played
    // grows to 2 without a wait, while asked and the service stay at one request.
    audition->click();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(played.size(), 2);
    QCOMPARE(played.last().at(0).value<SubCtx::SubtitleDialog>().dubTrans.text, heard.dubTrans.text);
    QCOMPARE(m_service.requestsTo("/pc/textToSpeech").size(), 1);
}

void TestDubbingDialogEdit::auditionKeptOrDropped_data()
{
    QTest::addColumn<bool>("changeAfter");
    QTest::addColumn<int>("status");
    QTest::newRow("Ok without changes keeps the audition") << false << 3;
    QTest::newRow("a rate changed after it drops it") << true << 1;
}

// Replaced clips only lose their names: the files stay for the undo and for shared keys.
void TestDubbingDialogEdit::auditionKeptOrDropped()
{
    QFETCH(bool, changeAfter);
    QFETCH(int, status);
    writeClip("old.wav");
    const SubCtx::SubtitleDialog line = voicedLine("old.wav");
    auto editor = open(line);
    QSignalSpy played(editor.get(), &DubbingDialogEdit::playSound);
    // The new pitch makes old.wav unfit, so the audition has to order a new clip instead of
    // playing the old one.
    editor->itemWidget()->setPitch(1.2);
    editor->findChild<QPushButton*>("auditionButton")->click();
    QVERIFY(played.wait(5000));
    const QString audition = played.first().at(0).value<SubCtx::SubtitleDialog>().dubTrans.text;
    // Any rate changed after the audition parts the clip from the settings: status falls back to 1
    // and the name is emptied, while the pitch of 1.2 stays.
    if (changeAfter)
        editor->itemWidget()->setSpeed(1.5);
    editor->findChild<QPushButton*>("okButton")->click();
    const SubCtx::DubData result = editor->dialog().dubTrans;
    QCOMPARE(result.status, status);
    QCOMPARE(result.text, changeAfter ? QString() : audition);
    QCOMPARE(result.pitch, 1.2);
    QVERIFY(QFile::exists(clipPath("old.wav")));
    QVERIFY(QFile::exists(clipPath(audition)));
    // The pitch alone differs from the opened line, so this holds in both rows; a new file counts
    // only where the audition was kept.
    QVERIFY(DubbingDialogEdit::dubSettingsChanged(editor->dialog(), line, 0));
    QCOMPARE(DubbingDialogEdit::hasNewDubFile(editor->dialog(), line, m_project, 0), !changeAfter);
}

void TestDubbingDialogEdit::noDubbingRequired()
{
    auto editor = open(voicedLine());
    QCOMPARE(editor->itemWidget()->voice(), QStringLiteral("v1"));
    // The first entry drops the voice the line came with, and both status and language are
    // returned as -1.
    editor->findChild<QComboBox*>("languageCombo")->setCurrentIndex(0);
    editor->findChild<QPushButton*>("okButton")->click();
    QCOMPARE(editor->dialog().dubTrans.status, -1);
    QCOMPARE(editor->dialog().dubTrans.lang, -1);
}

void TestDubbingDialogEdit::textChangesClearLayout_data()
{
    QTest::addColumn<bool>("translation");
    QTest::newRow("translation") << true;
    QTest::newRow("original") << false;
}

void TestDubbingDialogEdit::textChangesClearLayout()
{
    QFETCH(bool, translation);
    GlobalSettings::instance()->dubTargetIsTranslation = translation;
    SubCtx::SubtitleDialog line = voicedLine();
    // Both dub records are filled, so the line has a voice whichever text is the target.
    line.dubOrigin = line.dubTrans;
    line.ext.translationPieces << SubCtx::AssPiece();
    line.ext.originalPieces << SubCtx::AssPiece();
    line.ext.ruby.setItems({{0, SubExtRubyItem()}});
    line.hasRuby = true;
    auto editor = open(line);
    // The blanks at both ends are trimmed before the text is stored.
    editor->findChild<QPlainTextEdit*>("contentText")->setPlainText("  Changed  ");
    editor->findChild<QPushButton*>("okButton")->click();
    const SubCtx::SubtitleDialog result = editor->dialog();
    QCOMPARE(translation ? result.ext.translation : result.ext.original, QStringLiteral("Changed"));
    // Only the edited side loses its layout. A changed translation clears its own pieces and
    // leaves the original's pieces and ruby; a changed original clears its pieces, the ruby items
    // and hasRuby, and leaves the translation's pieces.
    QCOMPARE(result.ext.translationPieces.isEmpty(), translation);
    QCOMPARE(result.ext.originalPieces.isEmpty(), !translation);
    QCOMPARE(result.ext.ruby.items().isEmpty(), !translation);
    QCOMPARE(result.hasRuby, translation);
}

void TestDubbingDialogEdit::locks_data()
{
    QTest::addColumn<bool>("lockTime");
    QTest::addColumn<bool>("lockContent");
    QTest::addColumn<bool>("translation");
    QTest::addColumn<bool>("textReadOnly");
    // The content lock protects only the original: the text field is read-only when contents are
    // locked and the original is dubbed. A time lock leaves it editable.
    QTest::newRow("times") << true << false << true << false;
    QTest::newRow("contents, translation dubbed") << false << true << true << false;
    QTest::newRow("contents, original dubbed") << false << true << false << true;
    QTest::newRow("none") << false << false << false << false;
}

void TestDubbingDialogEdit::locks()
{
    QFETCH(bool, lockTime);
    QFETCH(bool, lockContent);
    QFETCH(bool, translation);
    QFETCH(bool, textReadOnly);
    GlobalSettings::instance()->dubTargetIsTranslation = translation;
    SubCtx::SubtitleLock lock;
    lock.lockTime = lockTime;
    lock.lockContent = lockContent;
    auto editor = open(voicedLine(), lock);
    QCOMPARE(editor->findChild<QLineEdit*>("startTimeEdit")->isReadOnly(), lockTime);
    QCOMPARE(editor->findChild<QLineEdit*>("endTimeEdit")->isReadOnly(), lockTime);
    QCOMPARE(editor->findChild<QPlainTextEdit*>("contentText")->isReadOnly(), textReadOnly);
}

void TestDubbingDialogEdit::dictionaryChanges()
{
    SubCtx::SubtitleDialog line = voicedLine();
    line.dictIds = {7};
    auto editor = open(line);
    QSignalSpy played(editor.get(), &DubbingDialogEdit::playSound);
    QSignalSpy asked(editor.get(), &DubbingDialogEdit::dubDialog);
    auto* audition = editor->findChild<QPushButton*>("auditionButton");
    audition->click();
    QVERIFY(played.wait(5000));
    const QString clip = played.first().at(0).value<SubCtx::SubtitleDialog>().dubTrans.text;
    // The line uses dictionary 7 only, so a change to 8 does not concern its clip.
    editor->onDubDictionariesChanged({8});
    audition->click();
    QCOMPARE(asked.size(), 1); // the clip still fits
    // The list now holds 7, so the editor gives up its clip and orders again, although the file
    // stays on disk.
    editor->onDubDictionariesChanged({7, 9});
    audition->click();
    QCOMPARE(asked.size(), 2);
    QVERIFY(played.wait(5000));
    QVERIFY(QFile::exists(clipPath(clip)));
    // The text is unchanged, so the engine answers from its cached clip without asking the service.
    QCOMPARE(played.last().at(0).value<SubCtx::SubtitleDialog>().dubTrans.text, clip);
    QCOMPARE(m_service.requestsTo("/pc/textToSpeech").size(), 1);
}

void TestDubbingDialogEdit::ratesRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Ok") << "okButton";
    QTest::newRow("Audition") << "auditionButton";
}

void TestDubbingDialogEdit::ratesRefused()
{
    QFETCH(QString, button);
    auto editor = open(voicedLine());
    QSignalSpy asked(editor.get(), &DubbingDialogEdit::dubDialog);
    // Lies below the lower bound of 0.1 that the toast names.
    editor->findChild<QLineEdit*>("pitchEdit")->setText("0.05");
    editor->findChild<QPushButton*>(button)->click();
    QCOMPARE(toastTexts(editor.get()), QStringList{"0.1-N"});
    // A dialog that was never closed also has this result, so the check proves only that Ok did
    // not accept.
    QCOMPARE(editor->result(), int(QDialog::Rejected));
    QCOMPARE(asked.size(), 0);
}

void TestDubbingDialogEdit::notForwarded()
{
    auto editor = open(voicedLine());
    // Cuts off the engine, so that only the lambda below answers the order.
    disconnect(editor.get(), &DubbingDialogEdit::dubDialog, m_worker, nullptr);
    // Called directly from within click(), so the failure has been dealt with when click() returns
    // and no wait is needed.
    connect(editor.get(), &DubbingDialogEdit::dubDialog, editor.get(), [&editor] {
        editor->onDubDialogComplete(DubbingWorker::OrderError, QString(), QString(), 0);
    });
    auto* audition = editor->findChild<QPushButton*>("auditionButton");
    audition->click();
    QVERIFY(audition->isEnabled());
    QCOMPARE(m_boxes, QStringList{"Failed to generate temporary dubbing file"});
    // The failed order also clears the document's serial number, which open() had set to "serial".
    QVERIFY(m_model->documentInfo().dubSerialNo.isEmpty());
}

void TestDubbingDialogEdit::dubTargetQuestion_data()
{
    QTest::addColumn<bool>("flag");
    QTest::newRow("translation") << true;
    QTest::newRow("original") << false;
}

void TestDubbingDialogEdit::dubTargetQuestion()
{
    QFETCH(bool, flag);
    GlobalSettings::instance()->dubTargetIsTranslation = flag;
    DubbingSelectDialog select(SubCtx::SubtitleData{});
    QCOMPARE(select.isTranslation(), flag);
    auto* combo = select.findChild<QComboBox*>("languageComboBox");
    QCOMPARE(combo->currentText(), flag ? QStringLiteral("translation") : QStringLiteral("original"));
    // Entry 0 is the original and entry 1 the translation, so this picks the opposite of the
    // setting: with flag true, entry 0 makes isTranslation() false.
    combo->setCurrentIndex(flag ? 0 : 1);
    QCOMPARE(select.isTranslation(), !flag);
    select.findChild<QPushButton*>("cancelButton")->click();
    QCOMPARE(select.result(), int(QDialog::Rejected));
    // The choice was changed before Cancel, yet the shared setting keeps its value.
    QCOMPARE(GlobalSettings::instance()->dubTargetIsTranslation, flag);
}

void TestDubbingDialogEdit::cleanupTestCase()
{
    // quit() ends the event loop and so leads to the engine's deletion. wait() is needed because
    // Qt aborts the program if a QThread is destroyed while still running.
    m_thread.quit();
    m_thread.wait();
}

// The tests create widgets, which need a QApplication, so the guiless variant would not do.
QTEST_MAIN(TestDubbingDialogEdit)
#include "tst_dubbingdialogedit.moc"
