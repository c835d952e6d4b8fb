// The subtitle tracking dialog over videos ffmpeg makes in the test: its input checks and
// fields, drops, a whole run with its save, Stop while the sound is extracted, and the
// temporary sound files that must never stay behind.

#include "Frames/video/subtitletrackingdialog.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "formats/zvuparser.h"
#include "tests/support/lavfimedia.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QValidator>
#include <QtTest>

// init builds a new dialog for each test and cleanup deletes it, so no field text or running
// search carries over. The media and the project are made once and are read, not changed, by the
// tests.
class TestSubtitleTrackingDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void inputChecks_data();
    void inputChecks();
    void validators_data();
    void validators();
    void drops_data();
    void drops();
    void finishedRunSavesTheMovedProject();
    void stopDuringExtraction();
    void videoWithoutSoundFails();
    void stopWhileIdleDoesNothing();
    void closingMidRunEndsIt();

private:
    // findChild gives null for a name the dialog lacks, so the strings passed here must match its
    // object names.
    QLineEdit* field(const char* name) const { return m_dialog->findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) const { return m_dialog->findChild<QPushButton*>(name); }
    QLabel* notice() const { return m_dialog->findChild<QLabel*>("notifyLabel"); }
    void fill(const QString& before, const QString& after, const QString& project);
    QStringList temporaryFiles() const;

    QTemporaryDir m_dir;
    QString m_clip;
    QString m_edited;
    QString m_silent;
    QString m_project;
    // Texts of the message boxes raised during the current test, in order.
    QStringList m_boxes;
    // Paths for coming save choosers, used from the front; an empty list means the chooser is
    // cancelled.
    QStringList m_saveAnswers;
    int m_saveChoosers = 0;
    SubtitleTrackingDialog* m_dialog = nullptr;
};

void TestSubtitleTrackingDialog::initTestCase()
{
    // The tone rises by 97 Hz each second, so each of the 12 seconds sounds different and a
    // stretch of sound fits one place only.
    const QStringList sources{"-f", "lavfi", "-i", "testsrc2=s=96x64:r=25:d=12", "-f", "lavfi", "-i",
                              "aevalsrc='sin(2*PI*(300+97*floor(t))*t)':s=16000:d=12"};
    m_clip = m_dir.filePath(QStringLiteral("clip.mkv"));
    QVERIFY(makeLavfiMedia(m_clip, sources + QStringList{"-c:v", "ffv1", "-c:a", "flac"}));
    m_edited = m_dir.filePath(QStringLiteral("edited.mkv"));
    // The edited video starts 2 s into the clip, so whatever was at 5000 ms is now near 3000 ms.
    // FLAC is lossless, which keeps the sound of both files comparable.
    QVERIFY(makeLavfiMedia(m_edited, {"-ss", "2", "-i", m_clip, "-c:v", "ffv1", "-c:a", "flac"}));
    m_silent = m_dir.filePath(QStringLiteral("silent.mkv"));
    // Has a picture but no audio stream, for the run that must fail.
    QVERIFY(makeLavfiMedia(m_silent, {"-f", "lavfi", "-i", "testsrc2=s=96x64:r=25:d=2", "-c:v", "ffv1"}));
    SubCtx::SubtitleData document;
    SubCtx::SubtitleDialog line;
    // The line lies well after the 2 s cut, so it still exists in the edited video and must be
    // found there.
    line.start = 5000;
    line.end = 6000;
    line.ext.original = QStringLiteral("moved");
    document.primaryPart.dialogs << line;
    QString text;
    ZvuParser().save(document, text, true, false, 0, false, false);
    m_project = m_dir.filePath(QStringLiteral("lines.zvuml"));
    QVERIFY(Common::writeTextFile(m_project, text));
}

void TestSubtitleTrackingDialog::init()
{
    // One test object serves all the tests, so records of the previous test are cleared here.
    m_boxes.clear();
    m_saveAnswers.clear();
    m_saveChoosers = 0;
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    // Choosers for opening files are cancelled. Save choosers are counted even when cancelled, so
    // tests can tell whether a run asked to save at all.
    Common::setFileChooserHandler([this](const Common::FileChooserRequest& request) {
        if (request.kind != Common::FileChooserRequest::SaveFile)
            return QStringList();
        ++m_saveChoosers;
        return m_saveAnswers.isEmpty() ? QStringList() : QStringList{m_saveAnswers.takeFirst()};
    });
    m_dialog = new SubtitleTrackingDialog;
}

void TestSubtitleTrackingDialog::cleanup()
{
    // The dialog goes first, so that the check below also covers what its destruction should have
    // cleared away.
    delete m_dialog;
    m_dialog = nullptr;
    QVERIFY2(temporaryFiles().isEmpty(), qPrintable(temporaryFiles().join(' ')));
    Common::setMessageBoxHandler({});
    Common::setFileChooserHandler({});
}

// Looks for leftovers by name in the program's temporary folder, which lies outside m_dir and so
// isn't emptied with it.
QStringList TestSubtitleTrackingDialog::temporaryFiles() const
{
    return QDir(Common::tempPath()).entryList({QStringLiteral("temp_subMatch_*")}, QDir::Files);
}

void TestSubtitleTrackingDialog::fill(const QString& before, const QString& after, const QString& project)
{
    field("videoBeforePathEdit")->setText(before);
    field("videoAfterPathEdit")->setText(after);
    field("projectPathEdit")->setText(project);
}

void TestSubtitleTrackingDialog::inputChecks_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("box");
    // CLIP, EDITED and PROJECT are replaced by real paths in the test. The rows show the order of
    // the checks: the first problem is reported and the rest are skipped. A field with just a
    // space counts as empty, and spaces around a path are ignored, so " CLIP " is the same video
    // as CLIP.
    QTest::newRow("no video before") << "" << "x" << "x" << "Please select Video before editing before searching";
    QTest::newRow("no edited video") << "CLIP" << " " << "x" << "Please select Edit post video before searching";
    QTest::newRow("project missing") << "CLIP" << "EDITED" << "/nowhere/p.zvuml"
                                     << "Subtitle project file /nowhere/p.zvuml does not exist";
    QTest::newRow("same video") << "CLIP" << " CLIP " << "PROJECT"
                                << "The selected pre and post clip videos are the same";
}

void TestSubtitleTrackingDialog::inputChecks()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, project);
    QFETCH(QString, box);
    // Takes the text by value because replace() changes it in place.
    const auto real = [this](QString text) {
        return text.replace("CLIP", m_clip).replace("EDITED", m_edited).replace("PROJECT", m_project);
    };
    fill(real(before), real(after), real(project));
    button("findStartButton")->click();
    // Comparing the whole list also proves that one box came up, not several.
    QCOMPARE(m_boxes, QStringList{box});
    QVERIFY(button("findStartButton")->isEnabled());
}

void TestSubtitleTrackingDialog::validators_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    // The threshold may leave out the zero before the point but may not exceed 1, as 1.5 shows;
    // the length may not start with a zero.
    QTest::newRow("0.85") << QByteArray("audioThresholdEdit") << "0.85" << true;
    QTest::newRow(".5") << QByteArray("audioThresholdEdit") << ".5" << true;
    QTest::newRow("1.5") << QByteArray("audioThresholdEdit") << "1.5" << false;
    QTest::newRow("400") << QByteArray("maxLengthEdit") << "400" << true;
    QTest::newRow("0400") << QByteArray("maxLengthEdit") << "0400" << false;
}

void TestSubtitleTrackingDialog::validators()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    const QValidator* validator = field(name.constData())->validator();
    int position = 0;
    // The validator is asked directly, because QLineEdit::setText takes text without regard to it.
    // Intermediate counts as not acceptable, just like Invalid.
    QCOMPARE(validator->validate(text, position) == QValidator::Acceptable, acceptable);
}

void TestSubtitleTrackingDialog::drops_data()
{
    QTest::addColumn<QByteArray>("over");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("filled");
    // A project file finds its field wherever it is dropped, but a video must land on one of the
    // two video fields; over a label it is ignored.
    QTest::newRow("project anywhere") << QByteArray("label") << "PROJECT" << QByteArray("projectPathEdit");
    QTest::newRow("video over the edited field") << QByteArray("videoAfterPathEdit") << "CLIP"
                                                 << QByteArray("videoAfterPathEdit");
    QTest::newRow("video over the first field") << QByteArray("videoBeforePathEdit") << "CLIP"
                                                << QByteArray("videoBeforePathEdit");
    QTest::newRow("video over a label") << QByteArray("label_2") << "CLIP" << QByteArray();
}

void TestSubtitleTrackingDialog::drops()
{
    QFETCH(QByteArray, over);
    QFETCH(QString, file);
    QFETCH(QByteArray, filled);
    const QString path = file == "PROJECT" ? m_project : m_clip;
    m_dialog->show();
    // The window must be on screen first, so that the layout has given the widgets their final
    // places.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    auto* target = m_dialog->findChild<QWidget*>(over);
    QVERIFY(target);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // The events go straight to the dialog, so the centre of the target is converted to the
    // dialog's coordinates.
    const QPoint position = target->mapTo(m_dialog, target->rect().center());
    QDragEnterEvent enter(position, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_dialog, &enter);
    QDropEvent drop(position, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_dialog, &drop);
    // All three fields are checked, so a path that also lands in a wrong field fails the test. An
    // empty expected name means that each must stay empty.
    for (const char* name : {"videoBeforePathEdit", "videoAfterPathEdit", "projectPathEdit"})
        QCOMPARE(field(name)->text(), filled == name ? path : QString());
}

void TestSubtitleTrackingDialog::finishedRunSavesTheMovedProject()
{
    fill(m_clip, m_edited, m_project);
    button("findStartButton")->click();
    // click() returns while the search is still going on, and Start stays disabled until it ends.
    QVERIFY(!button("findStartButton")->isEnabled());
    // The dialog is never shown in this test, so isVisible() stays false for its button and the
    // chooser count ends the wait.
    QTRY_VERIFY_WITH_TIMEOUT(button("saveButton")->isVisible() || m_saveChoosers > 0, 60000);
    // The chooser came at once and was cancelled: the button stays for a later save.
    QCOMPARE(m_saveChoosers, 1);
    QVERIFY(button("findStartButton")->isEnabled());
    // isVisibleTo asks whether the button would be seen if the dialog were shown, which works for
    // a hidden dialog.
    QVERIFY(button("saveButton")->isVisibleTo(m_dialog));
    QVERIFY(notice()->text().startsWith("After searching, 1 subtitles are found"));
    QVERIFY(temporaryFiles().isEmpty());

    const QString saved = m_dir.filePath(QStringLiteral("moved.zvuml"));
    // With an answer queued, the next chooser returns this path instead of being cancelled.
    m_saveAnswers << saved;
    button("saveButton")->click();
    QCOMPARE(m_saveChoosers, 2);
    SubCtx::SubtitleData moved;
    QVERIFY(ZvuParser().parse(Common::readTextFile(saved, "UTF-8"), moved));
    QCOMPARE(moved.primaryPart.dialogs.size(), 1);
    // The line moves from 5000 to 3000 ms because of the 2 s cut; 40 ms, one frame at 25 frames a
    // second, is allowed either way.
    QVERIFY2(qAbs(moved.primaryPart.dialogs.first().start - 3000) <= 40,
             qPrintable(QString::number(moved.primaryPart.dialogs.first().start)));

    // A new search forgets the saved text.
    fill(m_clip, m_clip + "x", m_project);
    button("findStartButton")->click();
    // The edited path names no existing file, so this click can't complete a search, and the
    // button is expected to stay.
    QVERIFY(button("saveButton")->isVisibleTo(m_dialog));
}

void TestSubtitleTrackingDialog::stopDuringExtraction()
{
    fill(m_clip, m_edited, m_project);
    // The timer has to be set before the click. Extraction runs an event loop inside click(), and
    // Stop is pressed from there; once click() returns, extraction is over.
    QTimer::singleShot(0, button("stopButton"), &QPushButton::click);
    button("findStartButton")->click();
    QCOMPARE(notice()->text(), QStringLiteral("Find Terminated"));
    QCOMPARE(notice()->styleSheet(), QStringLiteral("QLabel { color:#ed554e }"));
    QVERIFY(button("findStartButton")->isEnabled());
    // A stopped run has no result and must not ask where to save one.
    QCOMPARE(m_saveChoosers, 0);
}

void TestSubtitleTrackingDialog::videoWithoutSoundFails()
{
    fill(m_silent, m_edited, m_project);
    // The failure comes during extraction, so the notice is already set when click() returns and
    // no waiting is needed.
    button("findStartButton")->click();
    QCOMPARE(notice()->text(), QStringLiteral("Find failure"));
    QVERIFY(button("findStartButton")->isEnabled());
}

void TestSubtitleTrackingDialog::stopWhileIdleDoesNothing()
{
    button("stopButton")->click();
    // No notice may appear, since there was no run to end.
    QVERIFY(notice()->text().isEmpty());
    QVERIFY(button("findStartButton")->isEnabled());
}

void TestSubtitleTrackingDialog::closingMidRunEndsIt()
{
    fill(m_clip, m_edited, m_project);
    m_dialog->show();
    button("findStartButton")->click();
    // Start is still disabled, which proves that the search is under way when the dialog is
    // closed.
    QVERIFY(!button("findStartButton")->isEnabled());
    m_dialog->close();
    // The search ends some time after close(), hence the wait. The dialog must outlive its
    // closing, as it is still used here and deleted in cleanup, which also checks for leftover
    // sound files.
    QTRY_VERIFY(button("findStartButton")->isEnabled());
    QCOMPARE(m_saveChoosers, 0);
}

QTEST_MAIN(TestSubtitleTrackingDialog)
#include "tst_subtitletrackingdialog.moc"
