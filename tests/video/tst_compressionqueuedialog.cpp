/*
 * Drives the compression queue dialog and its task dialog through their named child widgets, with
 * nobody at the screen. Handlers installed before each test answer message boxes, file choosers
 * and nested dialogs. They read members of the test object, so a test scripts its answers by
 * filling chooserAnswers or replacing dialogAnswer before it clicks. Settings travel through one
 * GlobalSettings entry, which is emptied before each test and then carries a record from one
 * dialog to the next. The pairing tests work on real but empty files in a temporary directory,
 * handed over by the folder chooser or by drop events built in code.
 */
#include "Frames/video/compressionparamsdialog.h"
#include "Frames/video/compressionqueuedialog.h"
#include "Frames/video/watermarkdialog.h"

#include "../support/namedchild.h"
#include "core/globalsettings.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/messagewidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads the first label of each frameless dialog below the widget. Toasts still owned by the
// widget keep counting, so a test can compare the number before and after an action to see whether
// a new one appeared.
QStringList toastsOver(QWidget& widget)
{
    QStringList texts;
    // The toast template has no meta object of its own: its windows are told by their frame.
    for (auto* toast : widget.findChildren<QDialog*>()) {
        if (toast->windowFlags().testFlag(Qt::FramelessWindowHint))
            texts << toast->findChild<QLabel*>()->text();
    }
    return texts;
}

// Sends an enter event and then a drop straight to the target. Delivery is synchronous, so the
// effects can be checked as soon as this returns. A failing QVERIFY leaves only this helper: the
// test is marked as failed, but its remaining lines still run.
void drop(QWidget& target, const QStringList& paths)
{
    // The events keep just a pointer to this object, so it has to outlive both of them.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
    QVERIFY(event.isAccepted());
}

// Gives the raw text. Tests parse it themselves, and text that is empty or not JSON yields an
// empty object there.
QString storedRecord()
{
    return GlobalSettings::instance()->value(GlobalSettings::CompressionQueueSettings);
}

} // namespace

// A slot ending in _data supplies the rows for the test of the same name. init() and cleanup() run
// around each row as well, so scripted answers do not pass from one row to the next, while the
// folders made under root stay until the test object goes.
class TestCompressionQueueDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newDialogShowsTheFormDefaults();
    void settingsRoundTripThroughClose();
    void restoreOrderEffects();
    void badStoredRecordsRestoreNothing_data();
    void badStoredRecordsRestoreNothing();
    void removeTakesExactlyTheSelectedRows();
    void setForAllWithACancelledChooserChangesNothing();
    void workCountGrowsAndShrinks();
    void extraArgsEditorSplitsAtBlanks_data();
    void extraArgsEditorSplitsAtBlanks();
    void adCheckLeavesTheAvsRouteAlone();
    void pairing_data();
    void pairing();
    void taskDialogPairsAndNames_data();
    void taskDialogPairsAndNames();
    void taskDialogTimeRanges();
    void addingAQueuedVideoShowsTheExistsMessage();
    void restoredWatermarkAsksThroughTheDialogSeam_data();
    void restoredWatermarkAsksThroughTheDialogSeam();

private:
    QString makeFolder(const QStringList& names);

    QTemporaryDir root;
    // Texts of the message boxes asked for since init(), in order, so a test can check both the
    // wording and that nothing was asked.
    QStringList boxes;
    // Used up from the front, one path per chooser call. An empty list stands for a cancelled
    // chooser.
    QStringList chooserAnswers;
    // Plays the user for nested dialogs: it may fill in the dialog it is given, and its return
    // value is handed back as the dialog's result.
    std::function<int(QDialog*)> dialogAnswer;
    // Not reset by init(), which keeps folder names unique under the shared root.
    int folderCount = 0;
};

void TestCompressionQueueDialog::init()
{
    // Without this, a record saved by an earlier test would be restored into the next test's
    // dialog and hide its form defaults.
    GlobalSettings::instance()->setValue(GlobalSettings::CompressionQueueSettings, QString());
    boxes.clear();
    chooserAnswers.clear();
    // Besides rejecting by default, this drops the previous test's lambda, which may hold
    // references to local variables that no longer exist.
    dialogAnswer = [](QDialog*) { return int(QDialog::Rejected); };
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        boxes << request.text;
        return 1; // Yes of the question boxes
    });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
        return chooserAnswers.isEmpty() ? QStringList() : QStringList{chooserAnswers.takeFirst()};
    });
    // Looks up dialogAnswer at the time of the call, so a test can swap the answer in mid-run
    // without installing a handler again.
    Common::setDialogHandler([this](QDialog* dialog) { return dialogAnswer(dialog); });
}

void TestCompressionQueueDialog::cleanup()
{
    // The handlers capture this object, so they are taken out again after each test.
    Common::setMessageBoxHandler({});
    Common::setFileChooserHandler({});
    Common::setDialogHandler({});
}

// Creates the next numbered folder with one empty file per name. The names must be plain file
// names, since no subfolders are made; an empty list gives an empty folder, which pairing() then
// fills itself.
QString TestCompressionQueueDialog::makeFolder(const QStringList& names)
{
    const QString folder = root.filePath(QStringLiteral("set%1").arg(++folderCount));
    QDir().mkpath(folder);
    for (const QString& name : names) {
        QFile file(folder + '/' + name);
        // Opening for writing is enough to create the file, and the QFile destructor closes it at
        // the end of each pass.
        file.open(QIODevice::WriteOnly);
    }
    return folder;
}

void TestCompressionQueueDialog::newDialogShowsTheFormDefaults()
{
    CompressionQueueDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Compression queue"));
    QVERIFY(child<QRadioButton>(&dialog, "abrRadio")->isChecked());
    QCOMPARE(child<QSpinBox>(&dialog, "crfSpin")->value(), 23);
    // The spin box already holds 23 but stays disabled while the abr mode is chosen;
    // restoreOrderEffects checks that crf mode enables it.
    QVERIFY(!child<QSpinBox>(&dialog, "crfSpin")->isEnabled());
    QVERIFY(child<QCheckBox>(&dialog, "keepBitrateCheck")->isChecked());
    QVERIFY(child<QCheckBox>(&dialog, "keepResolutionCheck")->isChecked());
    QCOMPARE(child<QSpinBox>(&dialog, "audioNormalizeSpin")->value(), 100);
    QCOMPARE(child<QComboBox>(&dialog, "taskNumberCombo")->count(), 10);
    QCOMPARE(child<QComboBox>(&dialog, "videoCodecCombo")->count(), 2);
    QCOMPARE(child<QComboBox>(&dialog, "videoCodecCombo")->itemData(1).toInt(), 1);
    QCOMPARE(dialog.workCount(), 1);
    // The dialog has not been shown, so isHidden() is used to find an explicit hide.
    QVERIFY(child<QLabel>(&dialog, "totalLabel")->isHidden());
    auto* table = child<QTableWidget>(&dialog, "taskTable");
    QCOMPARE(table->columnCount(), 5);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("State"));
    QCOMPARE(table->columnWidth(0), 340);
    QCOMPARE(child<QPushButton>(&dialog, "setForAllButton")->menu()->actions().size(), 4);
}

// Changes the form away from its defaults, closes the dialog, then looks at the result twice: in
// the stored JSON and in a second dialog built from it. The inner scope ends the first dialog
// before the second one reads the settings.
void TestCompressionQueueDialog::settingsRoundTripThroughClose()
{
    {
        CompressionQueueDialog dialog;
        child<QRadioButton>(&dialog, "twoPassRadio")->setChecked(true);
        child<QCheckBox>(&dialog, "keepBitrateCheck")->setChecked(false);
        child<QLineEdit>(&dialog, "videoBitrateEdit")->setText("2000");
        child<QLineEdit>(&dialog, "audioBitrateEdit")->setText("128");
        child<QCheckBox>(&dialog, "keepResolutionCheck")->setChecked(false);
        child<QLineEdit>(&dialog, "videoWidthEdit")->setText("1280");
        child<QLineEdit>(&dialog, "videoHeightEdit")->setText("720");
        child<QCheckBox>(&dialog, "useAvsCheck")->setChecked(true);
        child<QCheckBox>(&dialog, "audioNormalizeCheck")->setChecked(true);
        child<QSpinBox>(&dialog, "audioNormalizeSpin")->setValue(80);
        child<QComboBox>(&dialog, "taskNumberCombo")->setCurrentIndex(3);
        // Must be in place before the click below, because the click opens the input dialog and is
        // answered at once.
        dialogAnswer = [](QDialog* shown) {
            auto* input = qobject_cast<QInputDialog*>(shown);
            if (!input)
                return int(QDialog::Rejected);
            input->setTextValue("-tune film");
            return int(QDialog::Accepted);
        };
        child<QPushButton>(&dialog, "extraArgsButton")->click();
        dialog.show();
        dialog.close();
    }
    const QJsonObject record = QJsonDocument::fromJson(storedRecord().toUtf8()).object();
    QCOMPARE(record.value("encodeMode").toString(), QStringLiteral("2pass"));
    QCOMPARE(record.value("extraArgs").toString(), QStringLiteral("-tune film"));
    // The test did not touch this value, so the record also contains subtitle settings left at
    // their defaults.
    QCOMPARE(record.value("srtMetas").toObject().value("sub-font-size").toString(), QStringLiteral("45"));
    // Pins the number of top-level members, so adding or dropping one in the record means changing
    // this number as well.
    QCOMPARE(record.size(), 15);

    CompressionQueueDialog next;
    QVERIFY(child<QRadioButton>(&next, "twoPassRadio")->isChecked());
    QVERIFY(!child<QCheckBox>(&next, "keepBitrateCheck")->isChecked());
    QCOMPARE(child<QLineEdit>(&next, "videoBitrateEdit")->text(), QStringLiteral("2000"));
    QVERIFY(child<QLineEdit>(&next, "videoBitrateEdit")->isEnabled());
    QCOMPARE(child<QLineEdit>(&next, "videoHeightEdit")->text(), QStringLiteral("720"));
    QVERIFY(child<QCheckBox>(&next, "useAvsCheck")->isChecked());
    // The spin box starts disabled until its check box is on, so this shows that restoring brings
    // back the dependent state and not just the number.
    QVERIFY(child<QSpinBox>(&next, "audioNormalizeSpin")->isEnabled());
    QCOMPARE(child<QSpinBox>(&next, "audioNormalizeSpin")->value(), 80);
    // The number of tasks is not part of the record.
    QCOMPARE(child<QComboBox>(&next, "taskNumberCombo")->currentIndex(), 0);
    QCOMPARE(next.workCount(), 1);
}

// Restores a partial record whose members influence one another, then checks which effect wins and
// what is written back.
void TestCompressionQueueDialog::restoreOrderEffects()
{
    // Three cases in one object: a known name with a string, an unknown name, and a known name
    // with a number instead of a string.
    QJsonObject metas{{"sub-font-size", "60"}, {"sub-unknown", "x"}, {"sub-bold", 1}};
    QJsonObject record{{"encodeMode", "crf"},  {"crfValue", 30},          {"keepBitRate", false},
                       {"videoBitRate", "900"}, {"audioBitRate", "96"},   {"adEnabled", true},
                       {"srtMetas", metas}};
    GlobalSettings::instance()->setValue(GlobalSettings::CompressionQueueSettings,
                                         QString::fromUtf8(QJsonDocument(record).toJson()));
    {
        CompressionQueueDialog dialog;
        QVERIFY(child<QRadioButton>(&dialog, "crfRadio")->isChecked());
        QVERIFY(child<QSpinBox>(&dialog, "crfSpin")->isEnabled());
        QCOMPARE(child<QSpinBox>(&dialog, "crfSpin")->value(), 30);
        // Crf mode disables the whole group, yet the bit rate texts inside it are still restored,
        // as the next check shows.
        QVERIFY(!child<QGroupBox>(&dialog, "bitRateGroup")->isEnabled());
        // The stored "keepBitRate" comes after the crf mode and wins; the texts follow it.
        QCOMPARE(child<QLineEdit>(&dialog, "videoBitrateEdit")->text(), QStringLiteral("900"));
        QVERIFY(child<QCheckBox>(&dialog, "adCheck")->isChecked());
        QVERIFY(child<QPushButton>(&dialog, "adButton")->isEnabled());
        QVERIFY(!child<QCheckBox>(&dialog, "useAvsCheck")->isChecked());
        // The record has no entry for the resolution, and the box ends unchecked although a new
        // dialog has it checked.
        QVERIFY(!child<QCheckBox>(&dialog, "keepResolutionCheck")->isChecked());
        dialog.close();
    }
    const QJsonObject saved = QJsonDocument::fromJson(storedRecord().toUtf8()).object();
    const QJsonObject savedMetas = saved.value("srtMetas").toObject();
    QCOMPARE(savedMetas.value("sub-font-size").toString(), QStringLiteral("60"));
    QVERIFY(!savedMetas.contains("sub-unknown"));
    // The number 1 does not count as a yes; the entry is saved as the text "no".
    QCOMPARE(savedMetas.value("sub-bold").toString(), QStringLiteral("no"));
    // Of the three names stored, one is dropped, yet 14 are saved: the names absent from the
    // record are filled in.
    QCOMPARE(savedMetas.size(), 14);
}

// The rows go from text that does not parse, through valid JSON of the wrong shape, to an object
// with the right names and wrong types. The dialog must treat them alike and keep its defaults.
void TestCompressionQueueDialog::badStoredRecordsRestoreNothing_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("not JSON") << "{encodeMode: crf";
    // Valid JSON, but the top level is an array, so reading it as an object finds no members.
    QTest::newRow("an array") << "[{\"encodeMode\":\"crf\"}]";
    QTest::newRow("empty object") << "{}";
    QTest::newRow("wrong member types")
        << "{\"encodeMode\":7,\"crfValue\":\"x\",\"keepBitRate\":\"yes\",\"videoBitRate\":12,\"srtMetas\":[1]}";
    // 1 << 20 is 1,048,576 characters, none of which can start a JSON document.
    QTest::newRow("1 MB of text") << QString(1 << 20, QChar('a'));
}

void TestCompressionQueueDialog::badStoredRecordsRestoreNothing()
{
    QFETCH(QString, stored);
    GlobalSettings::instance()->setValue(GlobalSettings::CompressionQueueSettings, stored);
    CompressionQueueDialog dialog;
    QVERIFY(child<QRadioButton>(&dialog, "abrRadio")->isChecked());
    QVERIFY(!child<QSpinBox>(&dialog, "crfSpin")->isEnabled());
    QVERIFY(child<QGroupBox>(&dialog, "bitRateGroup")->isEnabled());
    // In the "wrong member types" row the record holds the number 12 here, which must not show up
    // as the text "12".
    QVERIFY(child<QLineEdit>(&dialog, "videoBitrateEdit")->text().isEmpty());
}

// Removes two rows that are not neighbours. Taking out index 1 first would move /v/6.mp4 to index
// 4, so a removal that ignores the shift would delete it in place of /v/5.mp4.
void TestCompressionQueueDialog::removeTakesExactlyTheSelectedRows()
{
    CompressionQueueDialog dialog;
    for (int i = 1; i <= 6; ++i) {
        CompressionQueueDialog::Task task;
        task.params.inputs = {{QStringLiteral("/v/%1.mp4").arg(i), QString()}};
        dialog.appendTask(task);
    }
    auto* table = child<QTableWidget>(&dialog, "taskTable");
    // Select without Clear adds to the selection, so the second call below keeps this row. The
    // later row is picked first on purpose of the check: the result must not depend on the picking
    // order.
    table->selectionModel()->select(table->model()->index(4, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(table->model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    child<QPushButton>(&dialog, "removeTaskButton")->click();
    // One question covers both rows, and the handler's 1 answers it with yes.
    QCOMPARE(boxes, QStringList{"Want to remove the task?"});
    QStringList left;
    for (const auto& task : dialog.taskList())
        left << task.params.inputs.first().first;
    QCOMPARE(left, (QStringList{"/v/1.mp4", "/v/3.mp4", "/v/4.mp4", "/v/6.mp4"}));
    QCOMPARE(table->rowCount(), 4);
    // The task list and the table must stay in step: after the removal, row 2 shows the third task
    // left.
    QCOMPARE(table->item(2, 1)->text(), QStringLiteral("/v/4.mp4"));
    QCOMPARE(child<QLabel>(&dialog, "totalLabel")->text(), QStringLiteral("4"));
}

void TestCompressionQueueDialog::setForAllWithACancelledChooserChangesNothing()
{
    CompressionQueueDialog dialog;
    CompressionQueueDialog::Task task;
    task.params.inputs = {{"/v/a.mp4", "/v/a.srt"}};
    task.params.output = "/out/a_compressed.mp4";
    dialog.appendTask(task);
    const QList<QAction*> actions = child<QPushButton>(&dialog, "setForAllButton")->menu()->actions();
    // No chooser answer is queued and nested dialogs are rejected, so all four menu actions are
    // cancelled here.
    for (QAction* action : actions)
        action->trigger();
    QCOMPARE(dialog.taskList().first().params.inputs, task.params.inputs);
    QCOMPARE(dialog.taskList().first().params.output, task.params.output);
    QVERIFY(dialog.taskList().first().params.ranges.isEmpty());

    chooserAnswers = QStringList{root.path()};
    // Only the folder of the output changes: "/out/a_compressed.mp4" keeps its file name and moves
    // under root.
    actions.at(2)->trigger();
    QCOMPARE(dialog.taskList().first().params.output, root.path() + "/a_compressed.mp4");

    // The time range of the first task is offered, and an accepted range reaches every task.
    QString offered;
    dialogAnswer = [&](QDialog* shown) {
        auto* range = child<QLineEdit>(shown, "cutTimeRangeEdit");
        offered = range->text();
        range->setText("00:00:01,000-00:00:02,000");
        // The click makes the dialog take over the typed text; the returned Accepted alone would
        // only tell the caller the result.
        child<QPushButton>(shown, "okButton")->click();
        return int(QDialog::Accepted);
    };
    CompressionQueueDialog::Task second = task;
    // The second task has a range and the first has none. The empty text offered below therefore
    // shows that the first task is the source, and the final comparison shows that the old range
    // is replaced, not extended.
    second.params.ranges = {{5000, -1}};
    dialog.appendTask(second);
    actions.at(3)->trigger();
    QCOMPARE(offered, QString());
    for (const auto& queued : dialog.taskList())
        QCOMPARE(queued.params.ranges, (QList<FFmpegContext::Range>{{1000, 2000}}));

    CompressionQueueDialog empty;
    // With an empty queue there is no first task to take a range from, and the action must still
    // return without adding anything.
    child<QPushButton>(&empty, "setForAllButton")->menu()->actions().at(3)->trigger();
    QVERIFY(empty.taskList().isEmpty());
}

void TestCompressionQueueDialog::workCountGrowsAndShrinks()
{
    CompressionQueueDialog dialog;
    CompressionQueueDialog::Task task;
    task.params.inputs = {{"/v/a.mp4", QString()}};
    dialog.appendTask(task);
    QVERIFY(!dialog.isRunning());
    // The count is changed while nothing is running; going down from 3 to 2 must be accepted just
    // like going up.
    QVERIFY(dialog.setWorkCount(3));
    QCOMPARE(dialog.workCount(), 3);
    QVERIFY(dialog.setWorkCount(2));
    QCOMPARE(dialog.workCount(), 2);
}

// Only the blank separates arguments, and each blank does so.
void TestCompressionQueueDialog::extraArgsEditorSplitsAtBlanks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("empty") << "" << QStringList{};
    // Two blanks enclose an empty part. Keeping it lets the joined text come back with both
    // blanks.
    QTest::newRow("double blank keeps an empty part") << "-a  b" << QStringList{"-a", "", "b"};
    // Quotes do not group and a tab does not split, so the text breaks only at the blank between x
    // and y.
    QTest::newRow("quotes and tabs stay") << "\"x y\"\t-z" << QStringList{"\"x", "y\"\t-z"};
    QStringList many;
    for (int i = 0; i < 10000; ++i)
        many << QString::number(i);
    QTest::newRow("10,000 items") << many.join(' ') << many;
}

void TestCompressionQueueDialog::extraArgsEditorSplitsAtBlanks()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, stored);
    {
        CompressionQueueDialog dialog;
        dialogAnswer = [&](QDialog* shown) {
            auto* input = qobject_cast<QInputDialog*>(shown);
            if (!input)
                return int(QDialog::Rejected);
            input->setTextValue(typed);
            return int(QDialog::Accepted);
        };
        // The dialog is neither shown nor closed here, yet the record must be in the settings once
        // the scope has ended.
        child<QPushButton>(&dialog, "extraArgsButton")->click();
    }
    const QJsonObject record = QJsonDocument::fromJson(storedRecord().toUtf8()).object();
    // The record holds a single string, so the parts are compared joined: "-a", "" and "b" give
    // "-a  b" again.
    QCOMPARE(record.value("extraArgs").toString(), stored.join(' '));
    QString shown;
    dialogAnswer = [&](QDialog* again) {
        if (auto* input = qobject_cast<QInputDialog*>(again))
            shown = input->textValue();
        // Rejecting lets the test read the text offered by the editor without changing it.
        return int(QDialog::Rejected);
    };
    CompressionQueueDialog next;
    child<QPushButton>(&next, "extraArgsButton")->click();
    QCOMPARE(shown, stored.join(' '));
}

// The link between the two boxes runs one way: turning adCheck on leaves useAvsCheck off, but
// turning useAvsCheck off clears adCheck and disables its button.
void TestCompressionQueueDialog::adCheckLeavesTheAvsRouteAlone()
{
    CompressionQueueDialog dialog;
    auto* ad = child<QCheckBox>(&dialog, "adCheck");
    auto* avs = child<QCheckBox>(&dialog, "useAvsCheck");
    ad->setChecked(true);
    QVERIFY(!avs->isChecked());
    QVERIFY(child<QPushButton>(&dialog, "adButton")->isEnabled());
    // The box is already off, and Qt signals a toggle only on a real change, so it has to go on
    // before switching it off can have an effect.
    avs->setChecked(true);
    avs->setChecked(false);
    QVERIFY(!ad->isChecked());
    QVERIFY(!child<QPushButton>(&dialog, "adButton")->isEnabled());
}

// Each row lists the files on disk, how they reach the dialog, and the tasks expected in order. A
// task with nothing after ">" has no subtitle.
void TestCompressionQueueDialog::pairing_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("action"); // "dir" or the dropped names joined by "|"
    QTest::addColumn<QStringList>("tasks"); // video name ">" subtitle name
    QTest::addColumn<QStringList>("toasts");

    QTest::newRow("case is ignored") << QStringList{"Ep01.mp4", "ep01.srt"} << "dir" << QStringList{"Ep01.mp4>ep01.srt"}
                                     << QStringList{};
    QTest::newRow("prefix") << QStringList{"Movie.mp4", "Movie.en.srt"} << "dir"
                            << QStringList{"Movie.mp4>Movie.en.srt"} << QStringList{};
    // The base names differ in one character, "_" against a blank, which is close enough to pair.
    QTest::newRow("distance 1 pairs") << QStringList{"Show_S01E02.mkv", "Show S01E02.ass"} << "dir"
                                      << QStringList{"Show_S01E02.mkv>Show S01E02.ass"} << QStringList{};
    // One replaced character plus the six of " final" make a distance of 7, and neither name is a
    // prefix of the other.
    QTest::newRow("distance 7 does not") << QStringList{"Show_S01E02.mkv", "Show S01E02 final.ass"} << "dir"
                                         << QStringList{"Show_S01E02.mkv>"} << QStringList{};
    // "ABC" and "abd" differ in all three characters when case counts; ignoring case, the distance
    // would be 1 and they would pair.
    QTest::newRow("case counts in the distance") << QStringList{"ABC.mkv", "abd.srt"} << "dir"
                                                 << QStringList{"ABC.mkv>"} << QStringList{};
    // Part1.srt is also just one character away from Part2, but in a folder run it is used up by
    // Part1 and not given out twice.
    QTest::newRow("one subtitle for one video of a folder")
        << QStringList{"Part1.mp4", "Part2.mp4", "Part1.srt"} << "dir" << QStringList{"Part1.mp4>Part1.srt", "Part2.mp4>"}
        << QStringList{};
    // Both a.srt and a.zvuml match by name, and the project file is preferred.
    QTest::newRow("project files first in a folder") << QStringList{"a.mp4", "a.srt", "a.zvuml"} << "dir"
                                                     << QStringList{"a.mp4>a.zvuml"} << QStringList{};
    // The base name of ".mp4" is empty, and an empty text is a prefix of any name, so without a
    // special case it would pair with clip.srt.
    QTest::newRow("no base name pairs only its equal")
        << QStringList{".mp4", "clip.srt"} << ".mp4" << QStringList{".mp4>"} << QStringList{};
    QTest::newRow("quotes, colons, commas, brackets")
        << QStringList{"it's [1], a:b.mp4", "it's [1], a:b.srt"} << "dir"
        << QStringList{"it's [1], a:b.mp4>it's [1], a:b.srt"} << QStringList{};
    // Movie.fr.srt fits the video as well. It yields neither a second task nor a toast, although
    // it is not the subtitle chosen.
    QTest::newRow("dropped subtitles consumed by the pairing")
        << QStringList{"Movie.mp4", "Movie.en.srt", "Movie.fr.srt"} << "Movie.mp4|Movie.en.srt|Movie.fr.srt"
        << QStringList{"Movie.mp4>Movie.en.srt"} << QStringList{};
    // The subtitle is not dropped but found on disk beside the videos. Unlike in a folder run it
    // is not used up, so both videos get it.
    QTest::newRow("two videos dropped share a subtitle")
        << QStringList{"Clip.mp4", "Clip2.mp4", "Clip.srt"} << "Clip.mp4|Clip2.mp4"
        << QStringList{"Clip.mp4>Clip.srt", "Clip2.mp4>Clip.srt"} << QStringList{};
    // The search also runs the other way: from a dropped subtitle to a video lying in the same
    // folder.
    QTest::newRow("a dropped subtitle finds its video")
        << QStringList{"Talk.mkv", "Talk.ass"} << "Talk.ass" << QStringList{"Talk.mkv>Talk.ass"} << QStringList{};
    QTest::newRow("a subtitle without a video")
        << QStringList{"Talk.ass"} << "Talk.ass" << QStringList{} << QStringList{"File \"Talk.ass\" does not match to video!"};
    QTest::newRow("a text file does nothing") << QStringList{"notes.txt"} << "notes.txt" << QStringList{}
                                              << QStringList{};
    QTest::newRow("a dropped folder is paired without asking")
        << QStringList{"inner/E1.mp4", "inner/E1.srt"} << "inner" << QStringList{"E1.mp4>E1.srt"} << QStringList{};
}

void TestCompressionQueueDialog::pairing()
{
    QFETCH(QStringList, files);
    QFETCH(QString, action);
    QFETCH(QStringList, tasks);
    QFETCH(QStringList, toasts);

    const QString folder = makeFolder({});
    for (const QString& name : files) {
        // Names such as "inner/E1.mp4" need their subfolder first, because opening a file does not
        // create directories.
        QDir().mkpath(QFileInfo(folder + '/' + name).absolutePath());
        QFile file(folder + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    CompressionQueueDialog dialog;
    if (action == QLatin1String("dir")) {
        chooserAnswers = QStringList{folder};
        child<QPushButton>(&dialog, "addDirButton")->click();
        // Adding a folder by the button asks before pairing, and the handler says yes. The drop
        // route below must not ask at all.
        QCOMPARE(boxes, QStringList{"Match a subtitle for every video files?"});
    } else {
        QStringList paths;
        for (const QString& name : action.split('|'))
            paths << folder + '/' + name;
        drop(dialog, paths);
        QVERIFY(boxes.isEmpty());
    }
    QStringList made;
    for (const auto& task : dialog.taskList()) {
        const auto input = task.params.inputs.first();
        made << QFileInfo(input.first).fileName() + '>' + (input.second.isEmpty() ? QString() : QFileInfo(input.second).fileName());
        QCOMPARE(task.state, CompressionQueueDialog::Ready);
        // The output lies beside the video and drops only the last suffix: "it's [1], a:b.mp4"
        // becomes "it's [1], a:b_compressed.mp4".
        QCOMPARE(task.params.output,
                 QFileInfo(input.first).absolutePath() + '/' + QFileInfo(input.first).completeBaseName()
                     + "_compressed.mp4");
    }
    QCOMPARE(made, tasks);
    QCOMPARE(toastsOver(dialog), toasts);
}

// All names of a row arrive in one drop, so their order in the second column decides which file
// has the last word.
void TestCompressionQueueDialog::taskDialogPairsAndNames_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("subtitle");

    QTest::newRow("video pairs its subtitle") << QStringList{"clip.mkv", "clip.srt"} << QStringList{"clip.mkv"}
                                              << "clip.srt";
    QTest::newRow("a video without subtitle empties the field") << QStringList{"clip.mkv"}
                                                                << QStringList{"clip.mkv"} << "";
    // Pairing has already filled the field with clip.ass, and a later srt does not replace it.
    QTest::newRow("srt after a paired video stays out") << QStringList{"clip.mkv", "clip.ass", "other.srt"}
                                                        << QStringList{"clip.mkv", "other.srt"} << "clip.ass";
    QTest::newRow("srt after an unpaired video fills in") << QStringList{"clip.mkv", "other.srt"}
                                                          << QStringList{"clip.mkv", "other.srt"} << "other.srt";
    // The same files as in the row before, in reverse order: the video's own search finds nothing
    // and clears the subtitle set by other.srt.
    QTest::newRow("video after a subtitle overwrites it") << QStringList{"clip.mkv", "other.srt"}
                                                          << QStringList{"other.srt", "clip.mkv"} << "";
    QTest::newRow("the last ass wins") << QStringList{"a.ass", "b.ass", "c.srt"} << QStringList{"a.ass", "c.srt", "b.ass"}
                                       << "b.ass";
}

void TestCompressionQueueDialog::taskDialogPairsAndNames()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, dropped);
    QFETCH(QString, subtitle);

    const QString folder = makeFolder(files);
    CompressionQueueDialog queue;
    // Declared after the queue it is given, so it is destroyed before it.
    CompressionParamsDialog dialog(&queue);
    QStringList paths;
    for (const QString& name : dropped)
        paths << folder + '/' + name;
    drop(dialog, paths);
    QCOMPARE(child<QLineEdit>(&dialog, "subFileEdit")->text(), subtitle.isEmpty() ? QString() : folder + '/' + subtitle);
    // Rows that contain a video have to call it clip.mkv, as both this test and the expected
    // output name rely on it.
    const bool hasVideo = dropped.contains("clip.mkv");
    QCOMPARE(child<QLineEdit>(&dialog, "outputFileEdit")->text(),
             hasVideo ? folder + "/clip_compressed.mp4" : QString());
}

// Covers how range text becomes milliseconds and back, and how the dialog shrinks when only the
// range is to be edited.
void TestCompressionQueueDialog::taskDialogTimeRanges()
{
    CompressionParamsDialog dialog(nullptr);
    dialog.resize(683, 218);
    FFmpegContext::Params params;
    params.inputs = {{"/v/a.mp4", "/v/a.srt"}};
    params.crf = 31;
    dialog.setParams(params);
    child<QLineEdit>(&dialog, "cutTimeRangeEdit")->setText("0-");
    child<QPushButton>(&dialog, "okButton")->click();
    // Ranges are pairs of milliseconds, and -1 marks an open end, so "0-" becomes {0, -1}.
    QCOMPARE(dialog.params().ranges, (QList<FFmpegContext::Range>{{0, -1}}));
    // A value set through setParams() must survive OK, even though this test changes only the time
    // range.
    QCOMPARE(dialog.params().crf, 31);
    dialog.setParams(dialog.params());
    // Feeding the result back shows the normal form of the text: the short "0" comes back as a
    // full time stamp.
    QCOMPARE(child<QLineEdit>(&dialog, "cutTimeRangeEdit")->text(), QStringLiteral("00:00:00,000-"));

    // The middle entry has no dash and is left out, while its neighbours are kept: 10 to 15
    // seconds, and 1 minute (60000 ms) to the open end.
    child<QLineEdit>(&dialog, "cutTimeRangeEdit")->setText("00:00:10,000-00:00:15,000;00:00:20,000;00:01:00,000-");
    child<QPushButton>(&dialog, "okButton")->click();
    QCOMPARE(dialog.params().ranges, (QList<FFmpegContext::Range>{{10000, 15000}, {60000, -1}}));

    dialog.show();
    // Measured after show(), so that the check below compares two heights of the shown dialog and
    // not the requested 218.
    const int before = dialog.height();
    dialog.showTimeRangeOnly();
    QCOMPARE(dialog.height(), before - 96);
    QVERIFY(child<QLineEdit>(&dialog, "videoFileEdit")->isHidden());
    QVERIFY(child<QPushButton>(&dialog, "outputFileBrowseButton")->isHidden());
    QVERIFY(!child<QLineEdit>(&dialog, "cutTimeRangeEdit")->isHidden());
}

void TestCompressionQueueDialog::addingAQueuedVideoShowsTheExistsMessage()
{
    const QString folder = makeFolder({"a.mp4", "b.mp4"});
    CompressionQueueDialog dialog;
    drop(dialog, {folder + "/a.mp4"});
    // Only "a.mp4" was created, so the match with the queued video must ignore case. The message
    // uses the name as dropped.
    drop(dialog, {folder + "/A.MP4"});
    QCOMPARE(toastsOver(dialog), QStringList{"File \"A.MP4\" already exists!"});
    drop(dialog, {folder + "/a.mp4", folder + "/b.mp4"});
    // The first toast is still counted, so 1 means that the mixed drop showed no new one; it
    // skipped a.mp4 and added b.mp4.
    QCOMPARE(toastsOver(dialog).size(), 1);
    QCOMPARE(dialog.taskList().size(), 2);

    // The task dialog's Add refuses it too.
    dialogAnswer = [&](QDialog* shown) {
        auto* params = qobject_cast<CompressionParamsDialog*>(shown);
        child<QLineEdit>(params, "videoFileEdit")->setText(folder + "/b.mp4");
        child<QPushButton>(params, "okButton")->click();
        return int(QDialog::Accepted);
    };
    child<QPushButton>(&dialog, "addTaskButton")->click();
    // b.mp4 is already queued by the drop above, so the accepted dialog adds no task and a second
    // toast appears instead.
    QCOMPARE(dialog.taskList().size(), 2);
    QCOMPARE(toastsOver(dialog).size(), 2);
}

// The watermark stays on only when the dialog is accepted and the picture exists; failing either
// one must clear the box.
void TestCompressionQueueDialog::restoredWatermarkAsksThroughTheDialogSeam_data()
{
    QTest::addColumn<bool>("pictureExists");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("checked");
    QTest::newRow("picture chosen") << true << true << true;
    QTest::newRow("missing picture") << false << true << false;
    QTest::newRow("dialog cancelled") << true << false << false;
}

void TestCompressionQueueDialog::restoredWatermarkAsksThroughTheDialogSeam()
{
    QFETCH(bool, pictureExists);
    QFETCH(bool, accepted);
    QFETCH(bool, checked);
    const QString folder = makeFolder({"logo.png"});
    // The record turns the watermark on but names no picture, so the dialog has to ask for one.
    GlobalSettings::instance()->setValue(GlobalSettings::CompressionQueueSettings,
                                         QStringLiteral("{\"watermarkEnabled\":true}"));
    QStringList shown;
    dialogAnswer = [&](QDialog* dialog) {
        // Recorded before any check, so an unexpected dialog of another class would also show up
        // in the comparison below.
        shown << dialog->metaObject()->className();
        auto* watermark = qobject_cast<WatermarkDialog*>(dialog);
        if (!watermark || !accepted)
            return int(QDialog::Rejected);
        FFmpegContext::WatermarkParams params;
        // The folder holds only logo.png, so gone.png is a path to a file that does not exist.
        params.picture = folder + (pictureExists ? "/logo.png" : "/gone.png");
        watermark->setWatermarkParams(params);
        return int(QDialog::Accepted);
    };
    CompressionQueueDialog dialog;
    // The question must not come from within the constructor; it is asked once the event loop
    // runs.
    QVERIFY(shown.isEmpty());
    // QTRY_COMPARE processes events while it waits. The handler and the code that called it finish
    // before the list is looked at again, so the box can be checked right after.
    QTRY_COMPARE(shown, QStringList{"WatermarkDialog"});
    QCOMPARE(child<QCheckBox>(&dialog, "watermarkCheck")->isChecked(), checked);
    QCOMPARE(child<QPushButton>(&dialog, "watermarkButton")->isEnabled(), checked);
}

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestCompressionQueueDialog)
#include "tst_compressionqueuedialog.moc"
