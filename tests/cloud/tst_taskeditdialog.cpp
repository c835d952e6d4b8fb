// The task edit dialog: its checks and marks, the type switch, source switching, packing and
// unpacking of the language pair, browsing and drops by kind, and the deadline's floor.

#include "Frames/cloud/taskeditdialog.h"
#include "core/languagehelper.h"
#include "widgets/common_filechooser.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Compared as a whole string with styleSheet(), so the dialog's mark must match it exactly, spaces
// included.
const QString kMark = QStringLiteral("border-width: 1px; border-style: solid; border-color: red");
// The time the dialog takes as now. It has no seconds, so it survives the minute precision of the
// deadline text.
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 30));

// Takes a position in the helper's list, not a combo row, and the position must lie within the
// list. The data functions run outside init() and cleanup(), when there is no dialog to ask, so
// the ids come from the helper.
int languageId(int index)
{
    return LanguageHelper::instance()->knownLanguages().at(index).id;
}

} // namespace

// Every test and data row gets its own dialog from init(). The tests act on the child widgets, or
// pass a TaskData in through setTaskData() and compare it with what taskData() gives back. The
// clock and chooser handler are set once for all of them.
class TestTaskEditDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void okChecks_data();
    void okChecks();
    void typeSwitchShowsTheRowsOfTheKind();
    void sourceSwitchingHidesTheSourceInTheTargets();
    void packing_data();
    void packing();
    void documentTaskCarriesNoPassword();
    void browsingNamesAnUnnamedTask();
    void drops_data();
    void drops();
    void deadlineNeverBelowNow_data();
    void deadlineNeverBelowNow();

private:
    // Gives null when no child has both this name and this type, so renaming a widget in the
    // dialog means renaming it here too.
    template <typename T> T* child(const char* name) const
    {
        return m_dialog->findChild<T*>(QLatin1String(name));
    }
    // Both arguments are combo rows, not language ids. Row 0 means nothing chosen, and row 1 of
    // the targets is "No translation".
    void chooseLanguages(int sourceIndex, int targetIndex);
    void drop(const QString& path);

    TaskEditDialog* m_dialog = nullptr;
    QTemporaryDir m_dir;
    // Paths the chooser hands out in order. An empty string in the list stands for one cancelled
    // chooser, so a cancel can come between two picks.
    QStringList m_chosen;
};

void TestTaskEditDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    TaskEditDialog::setClock([] { return kNow; });
    // The kind of the request is ignored here: each browse button simply receives the next queued
    // path.
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
        return m_chosen.isEmpty() ? QStringList() : QStringList{m_chosen.takeFirst()};
    });
}

void TestTaskEditDialog::init()
{
    m_dialog = new TaskEditDialog;
    // Paths left over from a test that stopped early would otherwise be handed to the next one.
    m_chosen.clear();
}

void TestTaskEditDialog::cleanup()
{
    delete m_dialog;
}

void TestTaskEditDialog::chooseLanguages(int sourceIndex, int targetIndex)
{
    // The source goes first, because a change of source puts the target back to "No translation"
    // and would wipe out a target chosen before.
    child<QComboBox>("fromLanguageCombo")->setCurrentIndex(sourceIndex);
    child<QComboBox>("toLanguageCombo")->setCurrentIndex(targetIndex);
}

void TestTaskEditDialog::drop(const QString& path)
{
    // The events only point to this object. It can live on the stack because sendEvent() delivers
    // at once and returns after the dialog has handled the event.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The enter event comes before the drop as in a real drag. Its acceptance is not checked, and
    // the drop is sent either way, so the tests judge only by what ends up in the edits.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_dialog, &enter);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_dialog, &event);
}

void TestTaskEditDialog::okChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("passwords"); // "Yes" with two different passwords
    QTest::addColumn<QString>("notice"); // the notice shown, empty when accepted
    QTest::addColumn<QStringList>("marked");

    // Three spaces count as no name. The languages are unset as well, but only the name is
    // reported: the checks stop at the first failure.
    QTest::newRow("blank name, languages not looked at")
        << "   " << 0 << 0 << false << "takeNameNotifyLabel" << QStringList{"taskNameEdit"};
    QTest::newRow("no languages") << "ep1" << 0 << 0 << false << "languageNotifyLabel"
                                  << QStringList{"fromLanguageCombo", "toLanguageCombo"};
    // With a source chosen only the target combo is marked, while the row above marks both.
    QTest::newRow("no target") << "ep1" << 2 << 0 << false << "languageNotifyLabel"
                               << QStringList{"toLanguageCombo"};
    QTest::newRow("passwords differ") << "ep1" << 2 << 3 << true << "pwdNotifyLabel"
                                      << QStringList{"confirmPwdLineEdit"};
    // Row 1 of the targets is a real choice, so it is accepted, unlike row 0.
    QTest::newRow("no translation is a target") << "ep1" << 2 << 1 << false << "" << QStringList();
}

void TestTaskEditDialog::okChecks()
{
    QFETCH(QString, name);
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(bool, passwords);
    QFETCH(QString, notice);
    QFETCH(QStringList, marked);

    // A first click leaves marks that the next one clears.
    child<QPushButton>("okButton")->click();
    child<QLineEdit>("taskNameEdit")->setText(name);
    chooseLanguages(source, target);
    if (passwords) {
        // The two different passwords count only after Yes is chosen, which also brings up their
        // rows.
        child<QRadioButton>("yesRadioButton")->click();
        child<QLineEdit>("pwdLineEdit")->setText("one");
        child<QLineEdit>("confirmPwdLineEdit")->setText("two");
    }
    child<QPushButton>("okButton")->click();

    QCOMPARE(m_dialog->result(), notice.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // All labels are checked, not just the expected one, so a notice left over from the first
    // click would fail the row.
    for (const char* label : {"takeNameNotifyLabel", "languageNotifyLabel", "pwdNotifyLabel"})
        QCOMPARE(!child<QLabel>(label)->isHidden(), notice == QLatin1String(label));
    // In the rows with a name, the empty style of taskNameEdit shows that the mark from the first
    // click was taken away again.
    for (const char* field : {"taskNameEdit", "fromLanguageCombo", "toLanguageCombo", "confirmPwdLineEdit"})
        QCOMPARE(child<QWidget>(field)->styleSheet(), marked.contains(field) ? kMark : QString());
}

void TestTaskEditDialog::typeSwitchShowsTheRowsOfTheKind()
{
    // Asks whether the widget itself was hidden. The dialog is never shown, so isVisible() would
    // be false throughout.
    auto shown = [this](const char* name) { return !child<QWidget>(name)->isHidden(); };
    // A new dialog starts with the rows of type 2, video and subtitle, and with the password
    // question but not yet its edits.
    QVERIFY(shown("videoFileEdit") && shown("subtitleFileEdit") && shown("pwdRadioFrame"));
    QVERIFY(!shown("docFileEdit") && !shown("pwdLineEdit"));
    child<QRadioButton>("yesRadioButton")->click();
    QVERIFY(shown("pwdLineEdit") && shown("confirmPwdLineEdit"));

    auto* type = child<QComboBox>("taskTypeCombo");
    // The type is looked up by its data, 1 for a document and 2 for video and subtitle, so the
    // order of the combo does not matter.
    type->setCurrentIndex(type->findData(1));
    QVERIFY(shown("docFileEdit"));
    QVERIFY(!shown("videoFileEdit") && !shown("pwdRadioFrame") && !shown("pwdLineEdit"));
    type->setCurrentIndex(type->findData(2));
    // Yes stays chosen while the document type hides the password rows, so they come back with
    // type 2 without another click.
    QVERIFY(shown("pwdLineEdit"));
}

void TestTaskEditDialog::sourceSwitchingHidesTheSourceInTheTargets()
{
    auto* from = child<QComboBox>("fromLanguageCombo");
    auto* to = child<QComboBox>("toLanguageCombo");
    // Rows are hidden in the popup view and not in the combo's model, so the target combo needs a
    // QListView as its view for isRowHidden() to be available.
    auto* targets = qobject_cast<QListView*>(to->view());
    // Both rows are looked up once and stay valid, because a hidden row keeps its place in the
    // model.
    const int first = to->findData(languageId(0));
    const int second = to->findData(languageId(1));
    to->setCurrentIndex(second);
    from->setCurrentIndex(from->findData(languageId(0)));
    QVERIFY(targets->isRowHidden(first));
    // The target was the second language and the source became the first, so the two did not
    // clash. The target still goes back to "No translation" on a change of source.
    QCOMPARE(to->currentIndex(), 1);
    from->setCurrentIndex(from->findData(languageId(1)));
    // The earlier source must become a target again, otherwise each switch would leave one
    // language fewer to choose from.
    QVERIFY(!targets->isRowHidden(first));
    QVERIFY(targets->isRowHidden(second));
}

void TestTaskEditDialog::packing_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target"); // -1: "No translation"
    QTest::newRow("a pair") << languageId(0) << languageId(3);
    QTest::newRow("no translation") << languageId(2) << -1;
    // The last known language goes into the upper half. An id of 32768 or more would make the
    // packed int negative, and packed >> 16 would no longer give it back.
    QTest::newRow("high ids") << languageId(LanguageHelper::instance()->knownLanguages().size() - 1)
                              << languageId(1);
}

void TestTaskEditDialog::packing()
{
    QFETCH(int, source);
    QFETCH(int, target);
    const int packed = TaskEditDialog::packLanguages(source, target);
    QCOMPARE(packed >> 16, source);
    // The value -1 is never stored: it becomes a copy of the source id. Source 7 with -1 packs to
    // 7 * 65536 + 7 = 458759, and both halves read 7.
    QCOMPARE(packed & 0xffff, target == -1 ? source : target);

    TaskEditDialog::TaskData data;
    // The outer spaces come back unchanged from taskData(), although a name made only of spaces is
    // refused on OK.
    data.taskName = QStringLiteral(" ep 1 ");
    data.taskType = 2;
    data.languages = packed;
    data.videoFile = QStringLiteral("/v/ep1.mp4");
    data.subtitleFile = QStringLiteral("/v/ep1.srt");
    data.password = QStringLiteral("secret");
    // Later than kNow, so the floor on the deadline leaves it alone and it can return unchanged.
    data.deadline = QStringLiteral("2026-04-01 18:05");
    m_dialog->setTaskData(data);
    // Equal halves must be unpacked as "No translation", and a real pair must not land on that
    // row.
    QCOMPARE(child<QComboBox>("toLanguageCombo")->currentIndex() == 1, target == -1);
    // A stored password brings up the password row by itself, with no click on Yes.
    QVERIFY(!child<QLineEdit>("pwdLineEdit")->isHidden());
    const TaskEditDialog::TaskData back = m_dialog->taskData();
    QCOMPARE(back.taskName, data.taskName);
    QCOMPARE(back.taskType, 2);
    QCOMPARE(back.languages, packed);
    QCOMPARE(back.videoFile, data.videoFile);
    QCOMPARE(back.subtitleFile, data.subtitleFile);
    QCOMPARE(back.password, data.password);
    QCOMPARE(back.deadline, data.deadline);
    QCOMPARE(back.duration, 0);
}

void TestTaskEditDialog::documentTaskCarriesNoPassword()
{
    TaskEditDialog::TaskData data;
    data.taskName = QStringLiteral("notes");
    data.taskType = 1;
    data.docFile = QStringLiteral("/d/notes.pdf");
    // Fields that do not belong to the type are given on purpose. For a document taskData() must
    // leave out both the video path and the password.
    data.videoFile = QStringLiteral("/v/ignored.mp4");
    data.password = QStringLiteral("hidden");
    m_dialog->setTaskData(data);
    const TaskEditDialog::TaskData back = m_dialog->taskData();
    QCOMPARE(back.taskType, 1);
    QCOMPARE(back.docFile, data.docFile);
    QVERIFY(back.password.isEmpty());
    QVERIFY(back.videoFile.isEmpty());
    QVERIFY(child<QLineEdit>("pwdLineEdit")->isHidden());
}

void TestTaskEditDialog::browsingNamesAnUnnamedTask()
{
    // One entry for each click below: a video, a cancel, then a subtitle.
    m_chosen << QStringLiteral("/media/show.part1.mkv") << QString() << QStringLiteral("/media/other.srt");
    child<QPushButton>("browseVideoFileButton")->click();
    QCOMPARE(child<QLineEdit>("videoFileEdit")->text(), QStringLiteral("/media/show.part1.mkv"));
    // Only the last suffix is cut off, so "show.part1.mkv" names the task "show.part1" and not
    // "show".
    QCOMPARE(child<QLineEdit>("taskNameEdit")->text(), QStringLiteral("show.part1"));
    child<QPushButton>("browseSubtitleFileButton")->click(); // cancelled
    QVERIFY(child<QLineEdit>("subtitleFileEdit")->text().isEmpty());
    child<QPushButton>("browseSubtitleFileButton")->click();
    QCOMPARE(child<QLineEdit>("subtitleFileEdit")->text(), QStringLiteral("/media/other.srt"));
    // The subtitle would suggest "other", but a task that already has a name keeps it.
    QCOMPARE(child<QLineEdit>("taskNameEdit")->text(), QStringLiteral("show.part1"));
}

void TestTaskEditDialog::drops_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("edit"); // empty: goes nowhere
    // None of these files is created on disk, so the kind has to be found from the name alone.
    QTest::newRow("video by suffix") << "ep1.mp4" << "videoFileEdit";
    QTest::newRow("audio by suffix") << "talk.flac" << "videoFileEdit";
    QTest::newRow("project") << "ep1.final.zvuml" << "subtitleFileEdit";
    QTest::newRow("document") << "notes.docx" << "docFileEdit";
    QTest::newRow("other") << "archive.7z" << "";
}

void TestTaskEditDialog::drops()
{
    QFETCH(QString, file);
    QFETCH(QString, edit);
    const QString path = m_dir.filePath(file);
    drop(path);
    // Each path may reach just one edit, and the other two must stay empty; for "archive.7z" all
    // three do.
    for (const char* name : {"videoFileEdit", "subtitleFileEdit", "docFileEdit"})
        QCOMPARE(child<QLineEdit>(name)->text(), edit == QLatin1String(name) ? path : QString());
    // The name is filled even when the file fits no edit: "archive.7z" still names the task
    // "archive". "ep1.final.zvuml" gives "ep1.final".
    QCOMPARE(child<QLineEdit>("taskNameEdit")->text(), QFileInfo(file).completeBaseName());
    // A dropped document fills docFileEdit but does not switch the type, which stays at 2.
    QCOMPARE(m_dialog->taskData().taskType, 2);
}

void TestTaskEditDialog::deadlineNeverBelowNow_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDateTime>("shown");
    QTest::newRow("none") << "" << kNow.addDays(1);
    // Text that cannot be read as a date is treated like no deadline and gives one day from now. A
    // readable date in the past becomes kNow itself.
    QTest::newRow("unreadable") << "next friday" << kNow.addDays(1);
    QTest::newRow("in the past") << "2020-01-01 08:00" << kNow;
    QTest::newRow("later") << "2026-05-02 07:45" << QDateTime(QDate(2026, 5, 2), QTime(7, 45));
}

void TestTaskEditDialog::deadlineNeverBelowNow()
{
    QFETCH(QString, stored);
    QFETCH(QDateTime, shown);
    auto* editor = child<QDateTimeEdit>("dateTimeEdit");
    // The floor is in place from the start, before any task data is set, and is taken from the
    // clock installed in initTestCase().
    QCOMPARE(editor->minimumDateTime(), kNow);
    TaskEditDialog::TaskData data;
    data.taskType = 2;
    data.deadline = stored;
    m_dialog->setTaskData(data);
    QCOMPARE(editor->dateTime(), shown);
    // An hour before now, 08:30, is below the minimum, so the editor moves it up to 09:30. The
    // floor thus holds for later edits as well as for stored values.
    editor->setDateTime(kNow.addSecs(-3600));
    QCOMPARE(editor->dateTime(), kNow);
}

QTEST_MAIN(TestTaskEditDialog)
#include "tst_taskeditdialog.moc"
