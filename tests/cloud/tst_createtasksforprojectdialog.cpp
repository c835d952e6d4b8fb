// The project task dialog against the stand-in service: the rows a folder gives, the one
// creation request, the deliveries that follow it (videos to the queue, subtitles and documents
// as multipart uploads), short and refused replies, removing, the attachment switch and the
// cell tool tips. Boxes, choosers and the task dialogs it opens are answered by the handlers.

#include "Frames/cloud/createtasksforprojectdialog.h"
#include "Frames/cloud/taskbatcheditdialog.h"
#include "Frames/cloud/taskeditdialog.h"
#include "core/common_files.h"
#include "core/languagehelper.h"
#include "tests/support/standinsession.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

namespace {

// Needs more than 32 bits, so an id passed through an int anywhere on its way would come back
// changed. It is still far below 2^53, so a JSON number, held as a double, carries it exactly.
constexpr qint64 kProject = (qint64(1) << 36) + 7;
// Also wider than 32 bits. Row n of the table is expected to get kFirstTask + n, which is how the
// tests tie a delivery back to its row.
constexpr qint64 kFirstTask = (qint64(1) << 34) + 100;
constexpr int kWaitMs = 10000;

// Creates the file, or empties an existing one, and reports a failed open or a short write as
// false so that callers can wrap it in QVERIFY. The content reaches the disk when the QFile is
// closed by its destructor on return.
bool touch(const QString& path, const QByteArray& content = "x")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Builds a success reply with consecutive ids: idsReply(3) lists kFirstTask, kFirstTask + 1 and
// kFirstTask + 2. The count is independent of the rows in the table, so a test can give too few or
// too many.
QJsonObject idsReply(int count)
{
    QJsonArray ids;
    for (int i = 0; i < count; ++i)
        ids.append(kFirstTask + i);
    return {{"code", 200}, {"data", QJsonObject{{"childTaskIds", ids}}}};
}

} // namespace

class TestCreateTasksForProjectDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void batchAddFollowsTheNamingRules();
    void createSendsOneBodyThenDeliversTheFiles();
    void shortIdListStopsTheWalk_data();
    void shortIdListStopsTheWalk();
    void ticketNoFileAcceptsWithoutUploads();
    void refusedCreationKeepsTheRows();
    void emptyTableSendsNothing();
    void removesExactlyTheSelectedRows_data();
    void removesExactlyTheSelectedRows();
    void modifyOfAnAttachmentRow_data();
    void modifyOfAnAttachmentRow();
    void closedWhileCreatingDropsTheReply();
    void toolTipsOnlyOnTargetAndFileColumns();

private:
    // Finds a widget by type and object name, and gives null when nothing matches. Callers use the
    // result unchecked, so renaming a widget in the dialog's form means renaming it here too.
    template <typename T> T* child(const char* name) const
    {
        return m_dialog->findChild<T*>(QLatin1String(name));
    }
    QTableWidget* table() const { return child<QTableWidget>("taskTable"); }
    // Runs "Batch add" over the folder with the batch dialog answered.
    void batchAdd(const QString& folder, const QString& password = {});
    QStringList column(int column) const;
    // Searches the task names in column 1 and gives the first match, or -1 when there is none.
    // With two rows of the same name the later one is not reachable this way.
    int rowOf(const QString& name) const { return column(1).indexOf(name); }
    void create() { child<QPushButton>("createButton")->click(); }
    // The create button doubles as the busy sign: it is disabled from the click until the reply
    // has been dealt with.
    bool idle() const { return child<QPushButton>("createButton")->isEnabled(); }

    FakeService m_service;
    CreateTasksForProjectDialog* m_dialog = nullptr;
    QTemporaryDir* m_dir = nullptr;
    // The text of each message box in the order shown, so comparing the whole list also proves
    // that no further box came up.
    QStringList m_boxes;
    // Answers for the coming boxes, taken from the front. Once the list is empty a box gets 0.
    QList<int> m_answers;
    // Plays the user in dialogs opened through the common handler and returns the dialog's result
    // code. While it is null such dialogs count as cancelled.
    std::function<int(QDialog*)> m_onDialog;
};

void TestCreateTasksForProjectDialog::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GlobalSettings::instance()->setLoggedIn();
    // Both handlers are installed once for the whole run and capture this, so they work on
    // whatever the running test has put in the members. No box waits for a real click, which would
    // stop an unattended run.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return m_answers.isEmpty() ? 0 : m_answers.takeFirst();
    });
    Common::setDialogHandler([this](QDialog* dialog) {
        return m_onDialog ? m_onDialog(dialog) : int(QDialog::Rejected);
    });
}

// The service lives through all the tests, so its replies and recorded requests are cleared here.
// Otherwise the request counts of one test would include those of the one before. The dialog and
// its folder are new for each test.
void TestCreateTasksForProjectDialog::init()
{
    m_service.clearReplies();
    m_service.clearRequests();
    m_boxes.clear();
    m_answers.clear();
    m_onDialog = nullptr;
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_dialog = new CreateTasksForProjectDialog;
    m_dialog->setProjectId(kProject);
}

// The dialog goes first, while the folder its rows point into still exists. Deleting the
// QTemporaryDir then removes the folder with the files the test made.
void TestCreateTasksForProjectDialog::cleanup()
{
    delete m_dialog;
    delete m_dir;
}

// Clicking the button runs the whole exchange before click() returns: the dialog handler calls the
// lambda, which fills in the batch dialog and presses its OK button. The rows can therefore be
// read directly after this call.
void TestCreateTasksForProjectDialog::batchAdd(const QString& folder, const QString& password)
{
    m_onDialog = [folder, password](QDialog* dialog) {
        auto* batch = qobject_cast<TaskBatchEditDialog*>(dialog);
        // A dialog of another type is cancelled instead of being filled in through a null pointer.
        if (!batch)
            return int(QDialog::Rejected);
        batch->findChild<QComboBox*>("fromLanguageCombo")->setCurrentIndex(2);
        batch->findChild<QComboBox*>("toLanguageCombo")->setCurrentIndex(5);
        batch->findChild<QLineEdit*>("fileDir")->setText(folder);
        // Without a password the encryption choice stays as the batch dialog sets it. With one,
        // the radio button is clicked first, and both fields get the same text.
        if (!password.isEmpty()) {
            batch->findChild<QRadioButton*>("yesRadioButton")->click();
            batch->findChild<QLineEdit*>("pwdLineEdit")->setText(password);
            batch->findChild<QLineEdit*>("confirmPwdLineEdit")->setText(password);
        }
        batch->findChild<QPushButton*>("okButton")->click();
        // Hands back what the OK button led to. If the batch dialog did not accept the input, the
        // result is not Accepted and the caller sees a cancelled dialog.
        return batch->result();
    };
    child<QPushButton>("addDirButton")->click();
    // Cleared so that a dialog opened later in the test is not answered by this lambda.
    m_onDialog = nullptr;
}

// Gives the texts of one column in table order. Each row must have an item in that column, because
// the item is used without a null check.
QStringList TestCreateTasksForProjectDialog::column(int column) const
{
    QStringList texts;
    for (int row = 0; row < table()->rowCount(); ++row)
        texts << table()->item(row, column)->text();
    return texts;
}

// Checks which files become rows and how a subtitle finds its video. The expected list below has
// one string per row: type, task name, main file, subtitle and password, where 1 is a document, 2
// a video and 3 an attachment.
void TestCreateTasksForProjectDialog::batchAddFollowsTheNamingRules()
{
    // ep1 has two subtitles and the .ass is expected to win over the .srt. show.part1.mkv keeps
    // "show.part1" as its task name but is paired with show.srt, named after the part before the
    // first dot. README has no extension and gives no row.
    for (const char* name : {"ep1.mp4", "ep1.srt", "ep1.ass", "show.part1.mkv", "show.srt",
                             "notes.pdf", "a.txt", "README", "épisode.mkv"})
        QVERIFY(touch(m_dir->filePath(QString::fromUtf8(name))));
    // A link to a video counts as a file of its own and gives the row "linked".
    QVERIFY(QFile::link(m_dir->filePath("ep1.mp4"), m_dir->filePath("linked.mp4")));
    // A folder is left out even when its name ends like a video's.
    QVERIFY(QDir(m_dir->path()).mkdir("season.mp4"));
    // Ticked before the folder is added, because this mode also takes attachments: notes.pdf then
    // gives both a document row and an attachment row.
    child<QCheckBox>("noUploadFileCheckBox")->click();
    batchAdd(m_dir->path(), "pw");

    QStringList rows;
    for (int row = 0; row < table()->rowCount(); ++row) {
        const auto data = table()->item(row, 0)->data(CreateTasksForProjectDialog::TaskDataRole)
                              .value<TaskEditDialog::TaskData>();
        // Joining videoFile and docFile works because a row is expected to fill just one of them.
        // The four strings go into a single arg() call, so a percent sign in a file name is not
        // taken for a placeholder.
        rows << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(data.taskType)
                    .arg(data.taskName, QFileInfo(data.videoFile + data.docFile).fileName(),
                         QFileInfo(data.subtitleFile).fileName(), data.password);
    }
    // Sorted so that the test does not depend on the order in which the folder is listed. The
    // expected list is in the same code point order, which puts "épisode" after "show.part1".
    rows.sort();
    QCOMPARE(rows, (QStringList{"1|a|a.txt||", "1|notes|notes.pdf||", "2|ep1|ep1.mp4|ep1.ass|pw",
                                "2|linked|linked.mp4||pw", "2|show.part1|show.part1.mkv|show.srt|pw",
                                QString::fromUtf8("2|épisode|épisode.mkv||pw"), "3|notes|notes.pdf||"}));
    // The sort touched the copied strings and not the table, so the row has to be looked up by its
    // name.
    const int ep1 = rowOf("ep1");
    QCOMPARE(table()->item(ep1, 0)->text(), QStringLiteral("Video and audio task"));
    QCOMPARE(table()->item(ep1, 6)->text(), QStringLiteral("Set"));
    QCOMPARE(table()->item(ep1, 4)->text(), QDir::toNativeSeparators(m_dir->filePath("ep1.mp4")));
    QCOMPARE(table()->item(rowOf("a"), 0)->text(), QStringLiteral("Document task"));
    // The password applies to videos alone: the document from the same batch has an empty cell
    // where ep1 shows "Set".
    QVERIFY(table()->item(rowOf("a"), 6)->text().isEmpty());
    QVERIFY(!table()->item(ep1, 2)->text().isEmpty());

    // Unticking takes the attachment rows out again. Seven rows become six, and the one "notes"
    // left is the document.
    child<QCheckBox>("noUploadFileCheckBox")->click();
    QCOMPARE(table()->rowCount(), 6);
    QCOMPARE(column(1).count("notes"), 1);
}

// Follows one creation from the click to the last upload. The four files make three rows, since
// ep1.srt joins ep1.mp4, which is why the reply holds three ids.
void TestCreateTasksForProjectDialog::createSendsOneBodyThenDeliversTheFiles()
{
    QVERIFY(touch(m_dir->filePath("ep1.mp4")));
    QVERIFY(touch(m_dir->filePath("ep1.srt"), "1\n00:00:01,000 --> 00:00:02,000\nhi\n"));
    QVERIFY(touch(m_dir->filePath("ep2.mkv")));
    QVERIFY(touch(m_dir->filePath("notes.docx"), "doc bytes"));
    batchAdd(m_dir->path(), "pw");
    QCOMPARE(table()->rowCount(), 3);
    m_service.setReply("/pc/synctask/createBatchTask", idsReply(3));
    // Both spies have to be in place before the click, because a QSignalSpy records just what is
    // emitted after its creation.
    QSignalSpy videos(m_dialog, &CreateTasksForProjectDialog::uploadVideoFileRequested);
    QSignalSpy finished(m_dialog, &QDialog::finished);

    create();
    QVERIFY(!idle());
    QVERIFY(child<QCheckBox>("noUploadFileCheckBox")->isEnabled());
    // Runs the event loop until the dialog closes. What follows is read without further waiting,
    // so the deliveries have to be done before the dialog finishes.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_boxes, QStringList{"Create tasks successfully!"});

    const QJsonArray created = m_service.requestsTo("/pc/synctask/createBatchTask");
    // All rows travel in one request, not one request per row.
    QCOMPARE(created.size(), 1);
    const QJsonObject body = created.at(0).toObject().value("json").toObject();
    // Read through QVariant as a 64-bit number, since toInt() could not represent this id.
    QCOMPARE(body.value("projectId").toVariant().toLongLong(), kProject);
    QCOMPARE(body.value("noFile").toString(), QStringLiteral("0"));
    const QJsonArray children = body.value("childTasks").toArray();
    QCOMPARE(children.size(), 3);
    QList<qint64> videoIds;
    // The order of childTasks must be the order of the table. The ids in the reply are matched by
    // position, so a shifted entry would send a file to another task.
    for (int row = 0; row < 3; ++row) {
        const QJsonObject task = children.at(row).toObject();
        QCOMPARE(task.value("taskName").toString(), table()->item(row, 1)->text());
        // The JSON type is checked apart from the value, because toInt() turns a string into 0
        // without complaint. Types and the encrypt flag go as numbers, duration and the languages
        // as strings.
        QVERIFY(task.value("transType").isDouble());
        const bool video = task.value("transType").toInt() == 2;
        // The duration member is present for videos and absent for documents, not merely empty.
        QCOMPARE(task.contains("duration"), video);
        if (video) {
            QVERIFY(task.value("duration").isString());
            // The id this row should receive: a video in row 2 gets kFirstTask + 2.
            videoIds << kFirstTask + row;
        }
        QVERIFY(task.value("encrypt").isDouble());
        // The batch had a password, yet a document goes out with encrypt 0 and no password.
        QCOMPARE(task.value("encrypt").toInt(), video ? 1 : 0);
        QCOMPARE(task.value("password").toString(), video ? QStringLiteral("pw") : QString());
        QVERIFY(task.value("origLang").isString() && !task.value("origLang").toString().isEmpty());
        QVERIFY(task.value("transLang").isString());
        QCOMPARE(task.value("endtime").toString(), table()->item(row, 7)->text());
    }
    // The videos, in table order, go to the queue with their file names.
    QCOMPARE(videos.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The signal's arguments are the task id, the file name and the full path, followed by a
        // flag that is true for these two videos.
        QCOMPARE(videos.at(i).at(0).toLongLong(), videoIds.at(i));
        QCOMPARE(videos.at(i).at(1).toString(), QFileInfo(videos.at(i).at(2).toString()).fileName());
        QVERIFY(videos.at(i).at(3).toBool());
    }

    const QJsonArray subtitles = m_service.requestsTo("/upload4Pc/uploadSrt4Detail");
    const QJsonArray documents = m_service.requestsTo("/pc/uploadDoc");
    QCOMPARE(subtitles.size(), 1);
    QCOMPARE(documents.size(), 1);
    // The subtitle and the document upload have the same shape, so one loop checks both. Just the
    // field name and the file differ.
    const struct {
        QJsonArray requests;
        const char* field;
        const char* file;
    } sent[] = {{subtitles, "srt", "ep1.srt"}, {documents, "doc", "notes.docx"}};
    for (const auto& upload : sent) {
        // The file comes first and the task id second. The checks below read the parts by
        // position, so swapping them fails the test.
        const QJsonArray parts = upload.requests.at(0).toObject().value("parts").toArray();
        QCOMPARE(parts.size(), 2);
        const QJsonObject file = parts.at(0).toObject();
        QCOMPARE(file.value("headers").toObject().value("content-type").toString(),
                 QStringLiteral("application/octet-stream"));
        // Compared as a whole, quoting included: the field name is bare here, as in
        // name=srt;filename="ep1.srt", while the name of the id part below is quoted.
        QCOMPARE(file.value("headers").toObject().value("content-disposition").toString(),
                 QStringLiteral("form-data; name=%1;filename=\"%2\"").arg(upload.field, upload.file));
        QFile original(m_dir->filePath(upload.file));
        QVERIFY(original.open(QIODevice::ReadOnly));
        // The bytes are compared with the file on disk, so a conversion of line ends or encoding
        // on the way would show.
        QCOMPARE(QByteArray::fromBase64(file.value("data_base64").toString().toLatin1()), original.readAll());
        const QJsonObject id = parts.at(1).toObject();
        QCOMPARE(id.value("headers").toObject().value("content-disposition").toString(),
                 QStringLiteral("form-data; name=\"taskId\""));
        // The base name leads back to the row, "ep1" for ep1.srt and "notes" for notes.docx, and
        // the row gives the id the upload must carry.
        const int row = rowOf(QFileInfo(upload.file).completeBaseName());
        QCOMPARE(id.value("data_text").toString(), QString::number(kFirstTask + row));
    }
}

void TestCreateTasksForProjectDialog::shortIdListStopsTheWalk_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("walked"); // rows delivered before the walk stops; -1 accepted
    QTest::addColumn<QString>("box");

    // The first row finds its id and is delivered, the second finds none, and the walk ends there.
    QTest::newRow("one id for three rows") << idsReply(1) << 1 << "Only 1 of 3 tasks were created.";
    QTest::newRow("no member") << QJsonObject{{"code", 200}, {"data", QJsonObject()}} << 0
                               << "Only 0 of 3 tasks were created.";
    // The string in second place ends the walk. The 9 behind it is a number but is not used, since
    // skipping ahead would pair ids with the wrong rows.
    QTest::newRow("ids of the wrong type")
        << QJsonObject{{"code", 200}, {"data", QJsonObject{{"childTaskIds", QJsonArray{kFirstTask, "x", 9}}}}}
        << 1 << "Only 1 of 3 tasks were created.";
    QTest::newRow("data not an object") << QJsonObject{{"code", 200}, {"data", "ok"}} << 0
                                        << "Only 0 of 3 tasks were created.";
    // Five ids for three rows: each row is served, the last two ids are left over, and the dialog
    // accepts.
    QTest::newRow("extra ids are ignored") << idsReply(5) << -1 << "Create tasks successfully!";
}

// Three videos are created against each reply. The rows matched before the list runs out are still
// delivered, and the box tells how many that were.
void TestCreateTasksForProjectDialog::shortIdListStopsTheWalk()
{
    QFETCH(QJsonObject, reply);
    QFETCH(int, walked);
    QFETCH(QString, box);

    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
        QVERIFY(touch(m_dir->filePath(name)));
    batchAdd(m_dir->path());
    m_service.setReply("/pc/synctask/createBatchTask", reply);
    QSignalSpy videos(m_dialog, &CreateTasksForProjectDialog::uploadVideoFileRequested);
    create();
    // Waits for the box because it comes up in both outcomes, whereas the dialog closes just when
    // all rows were served.
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, kWaitMs);
    QCOMPARE(m_boxes.first(), box);
    QCOMPARE(videos.size(), walked == -1 ? 3 : walked);
    // Rejected is also the result a QDialog starts with, so here it stands for a dialog that has
    // not been accepted.
    QCOMPARE(m_dialog->result(), walked == -1 ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(table()->rowCount(), 3);
    QVERIFY(idle());
    QVERIFY(child<QLabel>("msgLabel")->text().isEmpty());
}

// With the box ticked the tasks are created and nothing is sent after them. The video and its
// subtitle form one row, so one id is enough.
void TestCreateTasksForProjectDialog::ticketNoFileAcceptsWithoutUploads()
{
    QVERIFY(touch(m_dir->filePath("ep1.mp4")));
    QVERIFY(touch(m_dir->filePath("ep1.srt")));
    child<QCheckBox>("noUploadFileCheckBox")->click();
    batchAdd(m_dir->path());
    m_service.setReply("/pc/synctask/createBatchTask", idsReply(1));
    QSignalSpy videos(m_dialog, &CreateTasksForProjectDialog::uploadVideoFileRequested);
    create();
    QTRY_COMPARE_WITH_TIMEOUT(m_dialog->result(), int(QDialog::Accepted), kWaitMs);
    QCOMPARE(m_boxes, QStringList{"Create tasks successfully!"});
    const QJsonArray created = m_service.requestsTo("/pc/synctask/createBatchTask");
    // The flag is a string in the request: "1" here, "0" when files follow.
    QCOMPARE(created.at(0).toObject().value("json").toObject().value("noFile").toString(),
             QStringLiteral("1"));
    QVERIFY(videos.isEmpty());
    QVERIFY(m_service.requestsTo("/upload4Pc/uploadSrt4Detail").isEmpty());
}

// The service's own text is shown and the row stays, so the user can try again without adding the
// files anew.
void TestCreateTasksForProjectDialog::refusedCreationKeepsTheRows()
{
    QVERIFY(touch(m_dir->filePath("notes.txt")));
    batchAdd(m_dir->path());
    m_service.setReply("/pc/synctask/createBatchTask", {{"code", 500}, {"desc", "busy"}});
    create();
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes, QStringList{"busy"}, kWaitMs);
    QVERIFY(idle());
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QVERIFY(m_service.requestsTo("/pc/uploadDoc").isEmpty());
}

void TestCreateTasksForProjectDialog::emptyTableSendsNothing()
{
    create();
    QCOMPARE(m_boxes, QStringList{"Please add at least one task!"});
    // Gives a request sent by mistake time to arrive. Without the pause the check below could pass
    // too early.
    QTest::qWait(100);
    QVERIFY(m_service.requestsTo("/pc/synctask/createBatchTask").isEmpty());
    QVERIFY(idle());
}

void TestCreateTasksForProjectDialog::removesExactlyTheSelectedRows_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << 1;
    // 0 and 1 are the codes the box handler returns for the two answers.
    QTest::newRow("no") << 0;
}

void TestCreateTasksForProjectDialog::removesExactlyTheSelectedRows()
{
    QFETCH(int, answer);
    for (const char* name : {"r0.txt", "r1.txt", "r2.txt", "r3.txt", "r4.txt"})
        QVERIFY(touch(m_dir->filePath(name)));
    batchAdd(m_dir->path());
    const QStringList before = column(1);
    QCOMPARE(before.size(), 5);
    table()->clearSelection();
    // Rows 3 and 1 are selected in this order, not adjacent and not ascending. A removal going
    // from top to bottom would shift the later row and delete its neighbour.
    table()->selectionModel()->select(table()->model()->index(3, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table()->selectionModel()->select(table()->model()->index(1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Queued before the click, because the box is asked and answered while click() runs.
    m_answers << answer;
    child<QPushButton>("removeTaskButton")->click();
    QCOMPARE(m_boxes, QStringList{"Are you sure to remove the task?"});
    QStringList expected = before;
    if (answer == 1) {
        // The higher index goes first here as well. Removing 1 first would make index 3 point at
        // what was row 4.
        expected.removeAt(3);
        expected.removeAt(1);
    }
    QCOMPARE(column(1), expected);
}

void TestCreateTasksForProjectDialog::modifyOfAnAttachmentRow_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted as a document") << true;
    QTest::newRow("cancelled") << false;
}

// An attachment opens in the task dialog as a document. Accepting stores that type, cancelling
// must leave the row an attachment.
void TestCreateTasksForProjectDialog::modifyOfAnAttachmentRow()
{
    QFETCH(bool, accepted);
    QVERIFY(touch(m_dir->filePath("cover.png")));
    child<QCheckBox>("noUploadFileCheckBox")->click();
    batchAdd(m_dir->path());
    QCOMPARE(table()->rowCount(), 1);
    int shownType = 0;
    // Captures the locals by reference, which holds because the button click below runs the lambda
    // inside this function. init() clears the handler before the next test.
    m_onDialog = [&](QDialog* dialog) {
        auto* edit = qobject_cast<TaskEditDialog*>(dialog);
        shownType = edit->taskData().taskType;
        if (!accepted)
            return int(QDialog::Rejected);
        edit->findChild<QPushButton*>("okButton")->click();
        return edit->result();
    };
    // The current cell decides which row the modify button works on.
    table()->setCurrentCell(0, 1);
    child<QPushButton>("modifyTaskButton")->click();
    QCOMPARE(shownType, 1);
    const auto data = table()->item(0, 0)->data(CreateTasksForProjectDialog::TaskDataRole)
                          .value<TaskEditDialog::TaskData>();
    // The stored type changes from 3 to 1 on OK and stays 3 on cancel. The file path is the same
    // in both cases.
    QCOMPARE(data.taskType, accepted ? 1 : 3);
    QCOMPARE(data.docFile, QDir::toNativeSeparators(m_dir->filePath("cover.png")));
}

void TestCreateTasksForProjectDialog::closedWhileCreatingDropsTheReply()
{
    QVERIFY(touch(m_dir->filePath("a.txt")));
    batchAdd(m_dir->path());
    QJsonObject slow = idsReply(1);
    // Holds the answer back for 300 ms, so the dialog can be closed and deleted while the request
    // is still open.
    slow.insert("hang_ms", 300);
    m_service.setReply("/pc/synctask/createBatchTask", slow);
    create();
    QCloseEvent close;
    // Sent directly instead of calling close(), so that the event's accepted flag can be read
    // afterwards. A dialog that is creating tasks refuses to close.
    QCoreApplication::sendEvent(m_dialog, &close);
    QVERIFY(!close.isAccepted());
    // Deleting the dialog with its request under way must leave no callback that touches it. A
    // late reply may neither show a box nor start an upload.
    delete m_dialog;
    m_dialog = nullptr;
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo("/pc/synctask/createBatchTask").size(), 1, kWaitMs);
    // Twice the 300 ms the reply is held back, so it has been due for a while when the checks run.
    QTest::qWait(600);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(m_service.requestsTo("/pc/uploadDoc").isEmpty());
    // Gives the fixture a dialog again for cleanup() to delete.
    m_dialog = new CreateTasksForProjectDialog;
}

void TestCreateTasksForProjectDialog::toolTipsOnlyOnTargetAndFileColumns()
{
    QVERIFY(touch(m_dir->filePath("ep1.mp4")));
    QVERIFY(touch(m_dir->filePath("ep1.srt")));
    batchAdd(m_dir->path());
    m_dialog->show();
    // Cell rectangles and tool tips need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QWidget* viewport = table()->viewport();
    // Sends a mouse move with no button held to the middle of a cell in row 0. It goes to the
    // viewport, which receives a table's mouse events, and leaves the real pointer alone.
    auto hover = [&](int column) {
        const QRect cell = table()->visualRect(table()->model()->index(0, column));
        QMouseEvent move(QEvent::MouseMove, cell.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
    };
    hover(4);
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), table()->item(0, 4)->text(), kWaitMs);
    hover(5);
    // Moving on to a column without a tip must also hide the one still showing.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), kWaitMs);
    // The rest runs just when this variable names a folder. It fills the table with more kinds of
    // rows and saves a picture of the dialog there.
    const QString shots = qEnvironmentVariable("ZORVU_SHOT_DIR");
    if (!shots.isEmpty()) {
        for (const char* name : {"ep2.mkv", "notes.pdf", "part.a.txt"})
            QVERIFY(touch(m_dir->filePath(name)));
        QVERIFY(QFile::remove(m_dir->filePath("ep1.mp4")) && QFile::remove(m_dir->filePath("ep1.srt")));
        QVERIFY(touch(m_dir->filePath("ep1.mkv")) && touch(m_dir->filePath("ep1.ass")));
        batchAdd(m_dir->path(), "pw");
        // Applies to the whole application from here on. This is the last test in the declared
        // order, so no other test sees the style.
        qApp->setStyleSheet(Common::readTextFile(":/qss/app.qss", "UTF-8"));
        QVERIFY(m_dialog->grab().save(shots + "/createtasks_rows.png"));
    }
}

// Creates the QApplication that widgets need and runs the slots in the order of their declaration.
// The moc file is included below because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestCreateTasksForProjectDialog)
#include "tst_createtasksforprojectdialog.moc"
