// The local project list: which records it lists and in what order, removing a record, and
// opening one, its project file present or gone.

#include "Frames/filetools/projectdialog.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "tests/support/reviewshot.h"
#include "widgets/common_boxes.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using GS = GlobalSettings;
// The same id goes into addTask's record and into each dialog built here, so the task belongs to
// the member whose list is shown.
constexpr qint64 kMember = 7001;
// Keys both the task record and its attached-video history, which lets the removal test look the
// history up after the record has gone.
constexpr qint64 kTask = 880;

LocalStorage* storage()
{
    return GS::instance()->localStorage();
}

QTableView* table(ProjectDialog& dialog)
{
    return dialog.findChild<QTableView*>(QStringLiteral("projectTable"));
}

// Joins columns 0 and 2 of each row, so a record reads as "newer offline". Column 1, the time, is
// left out and checked on its own. The texts come from the model, so the dialog need not be shown.
QStringList rowTexts(ProjectDialog& dialog)
{
    const QAbstractItemModel* model = table(dialog)->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + QLatin1Char(' ')
                    + model->index(row, 2).data().toString();
    return rows;
}

// The button sits in a cell widget that the view holds for column 3, not in the model, so it is
// looked up through the view. The result is null when the row has no cell widget or the widget has
// no such child.
QPushButton* removeButton(ProjectDialog& dialog, int row)
{
    QWidget* cell = table(dialog)->indexWidget(table(dialog)->model()->index(row, 3));
    return cell ? cell->findChild<QPushButton*>(QStringLiteral("removeBtn")) : nullptr;
}

void selectRow(ProjectDialog& dialog, int row)
{
    table(dialog)->selectRow(row);
}

} // namespace

// The tests share the application's own storage and compare whole row lists, so other listed
// records would break them. Each test adds its records through addLocal or addTask, which note the
// ids for cleanup.
class TestProjectDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsNewestFirst_data();
    void listsNewestFirst();
    void removeButtonRemovesTheRecord_data();
    void removeButtonRemovesTheRecord();
    void removeButtonKeepsItsWordOffTheRoundEnds();
    void openAcceptsTheSelectedProject();
    void missingProjectFileOffersRemoval_data();
    void missingProjectFileOffersRemoval();

private:
    // The default stage 2 is one the list shows; listsNewestFirst also adds a stage 1 record and
    // expects it to be left out.
    int addLocal(const QString& name, int minutesAgo, int stage = 2, bool fileExists = true);
    int addTask(const QString& name, int minutesAgo);

    QTemporaryDir m_dir;
    // Read once, so that all record times count back from one moment and the expected time text
    // can be computed exactly.
    QDateTime m_now;
    QList<int> m_added;
    QStringList m_questions;
    // 1 answers yes and 0 answers no. The handler reads it when a box appears, so a test may
    // change it at any point before the click.
    int m_answer = 1;
};

void TestProjectDialog::initTestCase()
{
    GS::instance()->init();
    m_now = QDateTime::currentDateTime();
}

void TestProjectDialog::init()
{
    m_questions.clear();
    m_answer = 1;
    // Answers the boxes in place of a user; without it a click that asks a question would wait for
    // one. The texts are kept so that tests can check what was asked.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_questions << request.text;
        return m_answer;
    });
}

void TestProjectDialog::cleanup()
{
    Common::setMessageBoxHandler({});
    // The removal tests have already deleted some of these records, so removeProject is called
    // again here with ids that are no longer stored.
    for (int id : qAsConst(m_added))
        storage()->removeProject(id);
    m_added.clear();
    // Login is global and decides whether tasks are listed, so it must not carry over into the
    // next test.
    GS::instance()->setLoggedOut();
}

// The pill-shaped button's word stays between its round ends, and the column holds the button.
void TestProjectDialog::removeButtonKeepsItsWordOffTheRoundEnds()
{
    addLocal(QStringLiteral("pill"), 1);
    ProjectDialog dialog(kMember);
    dialog.show();
    // The widths measured below depend on the layout of a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(keepReviewShot(dialog.grab(), QStringLiteral("projects-remove.png")));
    QPushButton* remove = removeButton(dialog, 0);
    QVERIFY(remove);
    const int word = remove->fontMetrics().horizontalAdvance(remove->text());
    // Each round end takes half the height, so the two together take one full height. A button 24
    // high with a word 50 wide must be at least 74 wide.
    QVERIFY2(remove->width() >= word + remove->height(),
             qPrintable(QStringLiteral("%1 wide for a %2 word").arg(remove->width()).arg(word)));
    QVERIFY(table(dialog)->columnWidth(3) >= remove->width());
}

int TestProjectDialog::addLocal(const QString& name, int minutesAgo, int stage, bool fileExists)
{
    LocalStorage::ProjectItem item;
    item.name = name;
    item.subtitleFile = m_dir.filePath(name + QStringLiteral(".zvuml"));
    // Without the file the record still names its path, which is the state
    // missingProjectFileOffersRemoval needs.
    if (fileExists) {
        QFile file(item.subtitleFile);
        file.open(QIODevice::WriteOnly);
    }
    item.lastModifiedTime = m_now.addSecs(-60 * minutesAgo);
    // The id is noted at once, so cleanup finds the record even if the test stops at a failed
    // check.
    m_added << storage()->addLocalProject(item, stage);
    return m_added.last();
}

int TestProjectDialog::addTask(const QString& name, int minutesAgo)
{
    LocalStorage::TaskProjectItem item;
    item.name = name;
    item.memberId = kMember;
    item.taskId = kTask;
    item.lastModifiedTime = m_now.addSecs(-60 * minutesAgo);
    m_added << storage()->addTaskProject(item);
    // Gives the task a history entry, so that its removal can be seen to take the entry along.
    storage()->recordAttachVideo(kTask, m_dir.filePath(QStringLiteral("task.mp4")));
    return m_added.last();
}

void TestProjectDialog::listsNewestFirst_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("nobody logged in") << false << QStringList{"newer offline", "older offline"};
    QTest::newRow("logged in") << true
                               << QStringList{"newer offline", "task online", "older offline"};
}

void TestProjectDialog::listsNewestFirst()
{
    QFETCH(bool, loggedIn);
    QFETCH(QStringList, rows);
    addLocal(QStringLiteral("older"), 30);
    addTask(QStringLiteral("task"), 10);
    addLocal(QStringLiteral("newer"), 5);
    // One minute old, so it would be the first row if its stage did not keep it out.
    addLocal(QStringLiteral("timing stage"), 1, 1);
    if (loggedIn)
        GS::instance()->setLoggedIn();
    ProjectDialog dialog(kMember);
    QCOMPARE(rowTexts(dialog), rows);
    const QAbstractItemModel* model = table(dialog)->model();
    QCOMPARE(model->index(0, 1).data().toString(),
             m_now.addSecs(-300).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    for (int row = 0; row < model->rowCount(); ++row)
        QVERIFY(removeButton(dialog, row));
}

void TestProjectDialog::removeButtonRemovesTheRecord_data()
{
    QTest::addColumn<bool>("task");
    QTest::addColumn<int>("answer");
    QTest::newRow("local, yes") << false << 1;
    QTest::newRow("cloud task, yes") << true << 1;
    QTest::newRow("cloud task, no") << true << 0;
}

void TestProjectDialog::removeButtonRemovesTheRecord()
{
    QFETCH(bool, task);
    QFETCH(int, answer);
    GS::instance()->setLoggedIn();
    addLocal(QStringLiteral("other"), 60);
    const int id = task ? addTask(QStringLiteral("chosen"), 1) : addLocal(QStringLiteral("chosen"), 1);
    ProjectDialog dialog(kMember);
    QSignalSpy removed(&dialog, &ProjectDialog::projectRemoved);
    m_answer = answer;
    // Row 0 is "chosen", one minute old against sixty for "other".
    removeButton(dialog, 0)->click();
    QCOMPARE(m_questions, QStringList{"Remove the project?"});
    LocalStorage::AttachVideoHistoryItem history;
    // Looked up before the branch because both answers for a task depend on it; a local record has
    // no history to check.
    const bool historyKept = storage()->findAttachVideoHistoryByTaskId(kTask, history);
    if (answer == 0) {
        QVERIFY(storage()->hasProject(id));
        QVERIFY(historyKept);
        QCOMPARE(rowTexts(dialog).size(), 2);
        QCOMPARE(removed.count(), 0);
        return;
    }
    QVERIFY(!storage()->hasProject(id));
    if (task)
        QVERIFY(!historyKept);
    QCOMPARE(rowTexts(dialog), QStringList{"other offline"});
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().first().toInt(), id);
}

void TestProjectDialog::openAcceptsTheSelectedProject()
{
    GS::instance()->setLoggedIn();
    addLocal(QStringLiteral("local"), 20);
    const int task = addTask(QStringLiteral("task"), 2);
    ProjectDialog dialog(kMember);
    QPushButton* open = dialog.findChild<QPushButton*>(QStringLiteral("openButton"));
    // With nothing selected the click must leave the dialog open. A dialog that has not finished
    // also reports Rejected, so the id of -1 is checked as well.
    open->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.selectedProjectId(), -1);

    // Any cell of a row opens it, like the button.
    selectRow(dialog, 0);
    dialog.on_projectTable_doubleClicked(table(dialog)->model()->index(0, 2));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedProjectId(), task);

    // A new dialog, because the first one already holds an accepted selection.
    ProjectDialog closed(kMember);
    closed.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    QCOMPARE(closed.result(), int(QDialog::Rejected));
    QCOMPARE(closed.selectedProjectId(), -1);
}

void TestProjectDialog::missingProjectFileOffersRemoval_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("remove the record") << 1;
    QTest::newRow("keep it") << 0;
}

void TestProjectDialog::missingProjectFileOffersRemoval()
{
    QFETCH(int, answer);
    const int id = addLocal(QStringLiteral("gone"), 1, 2, false);
    ProjectDialog dialog(kMember);
    QSignalSpy removed(&dialog, &ProjectDialog::projectRemoved);
    m_answer = answer;
    selectRow(dialog, 0);
    dialog.findChild<QPushButton*>(QStringLiteral("openButton"))->click();
    QCOMPARE(m_questions, QStringList{"The project file does not exist. The project cannot be "
                                      "loaded.\n Do you want to delete this record?"});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Answer 0 leaves the record, one row and no signal; answer 1 leaves no record, no rows and
    // one signal.
    QCOMPARE(storage()->hasProject(id), answer == 0);
    QCOMPARE(rowTexts(dialog).size(), answer == 0 ? 1 : 0);
    // The page hears of the record whatever removed it.
    QCOMPARE(removed.count(), answer == 0 ? 0 : 1);
}

QTEST_MAIN(TestProjectDialog)
#include "tst_projectdialog.moc"
