/*
 * Drives the subtitle table model without a view and checks three things: what its rows hold,
 * which document it gives back, and which signals it sends in which order. Most tests load a
 * made-up document, connect a spy or log only then, so that the load itself is not recorded, and
 * make one change. Lines live in the rows and are gathered into a document again by subtitleData,
 * or by a snapshot that later writes do not reach. In parts mode each row also has a part id, by
 * which the lines are grouped on the way out, so that mode is set before loading.
 */
#include "document/commoncommandcallback.h"
#include "table/dialogdataupdateobserver.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;
using Tags = QList<QPair<QString, QString>>;

namespace {

SubtitleDialog line(int start, int end, const QString& original, const Tags& tags = {})
{
    SubtitleDialog result;
    result.start = start;
    result.end = end;
    result.ext.original = original;
    result.tags = tags;
    return result;
}

// Resident memory of this process, MiB.
double residentMiB()
{
    // The file is part of the Linux proc file system; where it cannot be opened the figure is 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The line reads like "VmRSS:   20480 kB". Dropping the six characters of the label and the
    // blanks leaves "20480 kB", whose first word divided by 1024 gives 20 MiB.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

SubtitleData document(int lines, const QString& videoPath = QString())
{
    SubtitleData result;
    result.videoPath = videoPath;
    for (int i = 0; i < lines; ++i)
        result.primaryPart.dialogs << line(i * 1000, i * 1000 + 800, QStringLiteral("o%1").arg(i));
    return result;
}

// The ids are chosen where text and number order part: as text "10" comes before "9". The primary
// part is "9", so a document that comes back with "10" first has been regrouped by id.
SubtitleData twoParts()
{
    SubtitleData result;
    result.primaryPart.id = QStringLiteral("9");
    result.primaryPart.dialogs << line(0, 500, "nine a") << line(600, 900, "nine b");
    SubCtx::SubtitlePart ten;
    ten.id = QStringLiteral("10");
    ten.dialogs << line(1000, 1500, "ten");
    result.parts << ten;
    return result;
}

// Names the signals the model sends, in order.
struct SignalLog {
    // The lambdas hold this log's address and are tied to no receiver, so the log must stay in
    // place, neither copied nor moved, for as long as the model sends signals.
    explicit SignalLog(SubtitleTableModel& model)
    {
        QObject::connect(&model, &SubtitleModelBase::cleared, [this] { names << "cleared"; });
        QObject::connect(&model, &SubtitleModelBase::loaded, [this] { names << "loaded"; });
        QObject::connect(&model, &SubtitleModelBase::videoFileChanged,
                         [this](const QString& path) { names << "video:" + path; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) {
                             names << QStringLiteral("rows:%1-%2").arg(first).arg(last);
                         });
        QObject::connect(&model, &SubtitleTableModel::onRowCountChange,
                         [this](bool inserted) { names << (inserted ? "count+" : "count-"); });
    }
    QStringList names;
};

// Answers the model's one question of the page: it stamps every line it is given.
class StampingCallBack : public CommonCommandCallBack
{
public:
    int getCurrentPartIndex() override { return 0; }
    void updatePartRowRange(int, int, bool) override {}
    bool switchToPart(int) override { return false; }
    bool queryOnlineRowState(int, void*, void*) override { return false; }
    // Writes the stamp into the line it is handed and returns true, so a test can tell a stamped
    // line from one stored as given.
    bool fillLastModifyTime(SubtitleDialog& line) override
    {
        line.time = QStringLiteral("stamped");
        return true;
    }
    void updateTranslateLanguages(int, int) override {}
    void applyFileStyle(const QString&, const SubCtx::SubtitleStyle&) override {}
    void modifyDialog(int, const SubtitleDialog&) override {}
    void updateModified(bool) override {}
    void updateSrtStyle(const QVariantMap&) override {}
    void setPlayerDefaultStyle() override {}
    QString currentFile() override { return {}; }
    QStringList extraInputArgs() override { return {}; }
    QMap<int, QVariant> videoInfo() override { return {}; }
    bool checkOfflineOnly() override { return false; }
};

} // namespace

class TestSubtitleModelBase : public QObject {
    Q_OBJECT

private slots:
    void loadSignalsInOrder_data()
    {
        QTest::addColumn<QString>("heldPath");
        QTest::addColumn<QString>("newPath");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("expected");
        // With the path unchanged no video signal is sent at all, though the rows are cleared and
        // filled again.
        QTest::newRow("same path") << "a.mp4" << "a.mp4" << 3
                                   << QStringList{"cleared", "rows:0-2", "loaded", "count-"};
        // The old path is withdrawn with an empty one before the rows go, and the new path is told
        // only once the new rows are in. When no path was held, as in the next case, the empty one
        // is left out.
        QTest::newRow("new path after one")
            << "a.mp4" << "b.mp4" << 2
            << QStringList{"video:", "cleared", "rows:0-1", "video:b.mp4", "loaded", "count-"};
        QTest::newRow("first path") << "" << "b.mp4" << 1
                                    << QStringList{"cleared", "rows:0-0", "video:b.mp4",
                                                   "loaded", "count-"};
        // No lines means no rowsInserted, but the other signals still come, so a listener can rely
        // on "loaded" after an empty load too.
        QTest::newRow("no lines") << "" << "" << 0 << QStringList{"cleared", "loaded", "count-"};
    }

    void loadSignalsInOrder()
    {
        QFETCH(QString, heldPath);
        QFETCH(QString, newPath);
        QFETCH(int, lines);
        QFETCH(QStringList, expected);
        SubtitleTableModel model;
        // This load only sets the path held before; the log is connected after it and hears the
        // second load alone.
        model.load(document(4, heldPath));
        SignalLog log(model);

        model.load(document(lines, newPath));

        QCOMPARE(log.names, expected);
        QCOMPARE(model.rowCount(), lines);
        QVERIFY(!model.isLoading());
    }

    // A snapshot keeps the lines as they were taken, whatever is written to the rows after it,
    // and gives the document subtitleData gives; in parts mode grouped by part.
    void snapshotKeepsLinesAsTaken_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("partsMode");
        QTest::newRow("update") << "update" << false;
        QTest::newRow("bulk update") << "updates" << false;
        QTest::newRow("tags") << "tags" << false;
        QTest::newRow("postils") << "postils" << false;
        QTest::newRow("update in parts mode") << "update" << true;
    }

    void snapshotKeepsLinesAsTaken()
    {
        QFETCH(QString, write);
        QFETCH(bool, partsMode);
        SubtitleTableModel model;
        model.setPartsMode(partsMode);
        model.load(partsMode ? twoParts() : document(3));
        // An empty list of rows asks for the whole document. It is read before any write, as the
        // measure for the snapshot.
        SubtitleData before;
        model.subtitleData(before, {});

        const SubtitleModelBase::LineSnapshot snapshot = model.lineSnapshot();
        // The new line differs from each loaded one in times and text, so a snapshot that shared
        // its lines with the rows would be found out.
        const SubtitleDialog changed = line(5, 50, QStringLiteral("changed"));
        if (write == "update")
            model.updateDialog(1, changed);
        else if (write == "updates")
            model.updateDialogs({0, 1}, QList<SubtitleDialog>{changed, changed}, false);
        else if (write == "tags")
            model.setDialogTags(1, {{QStringLiteral("g"), QStringLiteral("t")}});
        else
            model.setPostils(1, {SubCtx::SubtitlePostil()});

        SubtitleData taken;
        snapshot.toDocument(taken);
        QCOMPARE(taken.primaryPart.id, before.primaryPart.id);
        QCOMPARE(taken.primaryPart.dialogs.size(), before.primaryPart.dialogs.size());
        for (int i = 0; i < before.primaryPart.dialogs.size(); ++i) {
            QCOMPARE(taken.primaryPart.dialogs.at(i), before.primaryPart.dialogs.at(i));
            // Tags and postils are compared one by one besides the line itself, since two of the
            // writes touch nothing else.
            QCOMPARE(taken.primaryPart.dialogs.at(i).tags, before.primaryPart.dialogs.at(i).tags);
            QCOMPARE(taken.primaryPart.dialogs.at(i).postils.size(),
                     before.primaryPart.dialogs.at(i).postils.size());
        }
        QCOMPARE(taken.parts.size(), before.parts.size());
        if (partsMode)
            QCOMPARE(taken.parts.first().dialogs, before.parts.first().dialogs);
        // The rows hold what was written.
        QCOMPARE(model.dialogAt(1) == changed, write == "update" || write == "updates");
        // Each write must have reached the row, or an unchanged snapshot would prove nothing; only
        // the tags case leaves tags, only the postils case postils.
        QCOMPARE(model.dialogTags(1).isEmpty(), write != "tags");
        QCOMPARE(model.postilsOfRow(1).isEmpty(), write != "postils");
    }

    void loadKeepsLinesInRowsOnly()
    {
        SubtitleData data = document(2);
        // The marks come in both cases, one with an attribute, and a pair opens in capitals and
        // closes in small letters. All of them go and the words between stay.
        data.primaryPart.dialogs[1].ext.original = QStringLiteral("<em>loud</em> <EM style=\"x\">y</em>");
        SubtitleTableModel model;
        model.load(data);

        // The document kept beside the rows holds no lines, so there is no second copy that an
        // edit could leave out of date.
        QVERIFY(model.documentInfo().primaryPart.dialogs.isEmpty());
        QCOMPARE(model.dialogAt(0).ext.original, QString("o0"));
        QCOMPARE(model.dialogAt(1).ext.original, QString("loud y"));
        // A part loaded without an id gives its rows "-1".
        QCOMPARE(model.partIdOfRow(0), QString("-1"));
        QCOMPARE(model.partIdOfRow(1), QString("-1"));
        QCOMPARE(model.documentInfo().format, 0);
        SubtitleData out;
        model.subtitleData(out, {});
        QCOMPARE(out.primaryPart.dialogs.size(), 2);
        // Lines come in the order the rows are asked for, so row 1 is first. The document still
        // held two lines from the call before; they are replaced, not added to.
        model.subtitleData(out, {1, 0});
        QCOMPARE(out.primaryPart.dialogs.at(0).ext.original, QString("loud y"));
    }

    void partsModeGroupsRowsByPartText()
    {
        SubtitleTableModel model;
        model.setPartsMode(true);
        model.load(twoParts());
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.partIdOfRow(0), QString("9"));
        QCOMPARE(model.partIdOfRow(2), QString("10"));

        // The rows keep the loaded order, 9, 9, 10, but the parts come out in the text order of
        // their ids. So "10" becomes the primary part with its one line, and "9" follows with two.
        SubtitleData out;
        model.subtitleData(out, {});
        QCOMPARE(out.primaryPart.id, QString("10"));
        QCOMPARE(out.primaryPart.dialogs.size(), 1);
        QCOMPARE(out.parts.size(), 1);
        QCOMPARE(out.parts.first().id, QString("9"));
        QCOMPARE(out.parts.first().dialogs.size(), 2);
    }

    // A line inserted without its part (blank lines, pasted lines) joins a real part: a "-1"
    // row would come back from subtitleData as a part of its own.
    void partsModeInsertKeepsRealPartIds_data()
    {
        // A line without a part joins the part of the row above it: at row 2 that is 9, though 10
        // starts just below. At the top there is no row above, and the part of the first row is
        // taken. An id that is given wins, even in the middle of another part.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("at the top, no id") << 0 << "-1" << "9";
        QTest::newRow("after the last row of part 9") << 2 << "-1" << "9";
        QTest::newRow("at the end, empty id") << 3 << "" << "10";
        QTest::newRow("an id given") << 1 << "10" << "10";
    }

    void partsModeInsertKeepsRealPartIds()
    {
        QFETCH(int, row);
        QFETCH(QString, given);
        QFETCH(QString, expected);
        SubtitleTableModel model;
        model.setPartsMode(true);
        model.load(twoParts());

        model.insertDialog(row, line(2000, 2500, "new"), false, given);
        // Writing to the row afterwards must not reset the part that the insertion found.
        model.updateDialog(row, line(2000, 2600, "changed"));

        QCOMPARE(model.partIdOfRow(row), expected);
        SubtitleData out;
        model.subtitleData(out, {});
        // Two ids and no third: neither "-1" nor an empty id has become a part of its own.
        QStringList ids{out.primaryPart.id};
        for (const SubCtx::SubtitlePart& part : out.parts)
            ids << part.id;
        QCOMPARE(ids, (QStringList{"10", "9"}));
    }

    void rowsThatAreNotThereAreLeftOut_data()
    {
        QTest::addColumn<bool>("partsMode");
        QTest::newRow("plain") << false;
        QTest::newRow("parts") << true;
    }

    void rowsThatAreNotThereAreLeftOut()
    {
        QFETCH(bool, partsMode);
        SubtitleTableModel model;
        model.setPartsMode(partsMode);
        model.load(twoParts());
        SubtitleData out;
        // Rows 5 and -1 do not exist and are passed over without leaving an empty line; only row 1
        // gives one.
        model.subtitleData(out, {1, 5, -1});
        QCOMPARE(out.primaryPart.dialogs.size(), 1);
        QCOMPARE(out.primaryPart.dialogs.first().ext.original, QString("nine b"));
        QCOMPARE(out.primaryPart.id, QString("9"));
        // Parts mode returns just the parts that have a line among the rows asked for. The plain
        // mode groups nothing and keeps the document's other part as it was loaded.
        QCOMPARE(out.parts.size(), partsMode ? 0 : 1);
    }

    void partsModeInEmptyModelUsesPrimaryPart()
    {
        SubtitleTableModel model;
        model.setPartsMode(true);
        SubtitleData empty;
        empty.primaryPart.id = QStringLiteral("7");
        model.load(empty);
        SubtitleData out;
        model.subtitleData(out, {});
        QCOMPARE(out.primaryPart.id, QString("7"));
        QVERIFY(out.parts.isEmpty());

        // There is no neighbouring row to take a part from, so the line falls back to the primary
        // part's id, which an empty load has to keep for this.
        model.insertDialog(0, line(0, 1, "x"), false, "-1");
        QCOMPARE(model.partIdOfRow(0), QString("7"));
    }

    // The memory of released rows goes back to the system from the thread that frees them;
    // left to the allocator, the GUI thread would hand it back on some later free and stall.
    void releasedRowsGoBackToTheSystem()
    {
        const double before = residentMiB();
        double loaded = 0;
        {
            SubtitleTableModel model;
            model.load(document(20000));
            loaded = residentMiB();
            model.clear(0);
            // The rows are freed on a pool thread; without waiting for it the figure could be read
            // before the memory has gone back.
            QThreadPool::globalInstance()->waitForDone();
        }
        const double after = residentMiB();
        // At least half of the growth has to be gone: from 100 MiB before to 180 loaded, the
        // figure after must lie below 140. An exact return cannot be asked for, as the process
        // keeps memory for other uses too.
        QVERIFY2(after - before < (loaded - before) / 2,
                 qPrintable(QStringLiteral("%1 -> %2 -> %3 MiB").arg(before).arg(loaded).arg(after)));
    }

    void clearModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("pathAfter");
        // All three modes empty the rows. Mode 0 drops the path and says so, mode 1 drops it
        // without a video signal, and mode 2 keeps it.
        QTest::newRow("forget and tell") << 0 << QStringList{"video:", "cleared"} << "";
        QTest::newRow("forget quietly") << 1 << QStringList{"cleared"} << "";
        QTest::newRow("keep the path") << 2 << QStringList{"cleared"} << "a.mp4";
    }

    void clearModes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        QFETCH(QString, pathAfter);
        SubtitleTableModel model;
        model.load(document(3, "a.mp4"));
        SignalLog log(model);

        model.clear(mode);

        // The count signal comes first when clearing, while a load sends it last. It is appended
        // here and the rotation brings it to the front: "video:", "cleared", "count-" becomes
        // "count-", "video:", "cleared".
        expected << "count-";
        std::rotate(expected.begin(), expected.end() - 1, expected.end());
        QCOMPARE(log.names, expected);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.documentInfo().videoPath, pathAfter);
        QCOMPARE(model.documentInfo().format, 6);
    }

    void updateDialogReportsOldAndStoredLine()
    {
        SubtitleTableModel model;
        StampingCallBack callBack;
        model.setCommandCallBack(&callBack);
        model.load(document(2));
        QSignalSpy updated(&model, &SubtitleModelBase::dialogDataUpdated);

        // The last argument asks for a stamp from the callback. The line is stamped before it is
        // stored and announced, so the signal carries the line as the row holds it and not as it
        // was passed in.
        model.updateDialog(1, line(5, 6, "new"), true);

        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.first().at(0).toInt(), 1);
        QCOMPARE(updated.first().at(1).value<SubtitleDialog>().ext.original, QString("o1"));
        QCOMPARE(updated.first().at(2).value<SubtitleDialog>().time, QString("stamped"));
        QCOMPARE(model.dialogAt(1).time, QString("stamped"));
        QCOMPARE(model.item(1, SubtitleTableModel::DialogColumn)->text(), QString("new"));
    }

    // A bulk change is one announcement: the rows in the order given with what they held, the
    // cells once per run of adjacent rows, and no per-row signal; the observer still hears of
    // each row with its old and new line.
    void updateDialogsAnnouncesOneBulkChange()
    {
        SubtitleTableModel model;
        model.load(document(6));
        QSignalSpy perRow(&model, &SubtitleModelBase::dialogDataUpdated);
        QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
        QList<QList<int>> bulkRows;
        QStringList oldTexts;
        connect(&model, &SubtitleModelBase::dialogsUpdated,
                [&](const QList<int>& rows, const ReplacedLines& oldLines) {
                    bulkRows << rows;
                    // ReplacedLines may hold only part of an old line, so it is handed the row's
                    // present line to fill in the rest.
                    for (int i = 0; i < oldLines.size(); ++i)
                        oldTexts << oldLines.line(i, model.dialogAt(rows.at(i))).ext.original;
                });
        DialogDataUpdateObserver observer(&model);
        QStringList heard;
        observer.setCallback([&heard](int row, const SubtitleDialog& before,
                                      const SubtitleDialog& after) {
            heard << QStringLiteral("%1:%2>%3").arg(row).arg(before.ext.original,
                                                           after.ext.original);
        });

        // The rows are neither sorted nor all adjacent, and line i goes to the i-th row named:
        // "four" to row 4, "one" to row 1, "two" to row 2. The result gives the old lines by the
        // same positions.
        const ReplacedLines given = model.updateDialogs(
            {4, 1, 2},
            QList<SubtitleDialog>{line(1, 2, "four"), line(3, 4, "one"), line(5, 6, "two")}, false);

        QCOMPARE(perRow.count(), 0);
        QCOMPARE(bulkRows, (QList<QList<int>>{{4, 1, 2}}));
        QCOMPARE(oldTexts, (QStringList{"o4", "o1", "o2"}));
        QCOMPARE(heard, (QStringList{"4:o4>four", "1:o1>one", "2:o2>two"}));
        QCOMPARE(given.size(), 3);
        QCOMPARE(given.line(1, model.dialogAt(1)).ext.original, QString("o1"));
        // Runs 1-2 and 4, each with its neighbours' spacing cells.
        QList<QPair<int, int>> announced;
        // A change without roles means that anything in the cells may differ; those are the
        // announcements of whole runs. Changes that name their roles are passed over.
        for (const QList<QVariant>& change : cells)
            if (change.at(2).value<QVector<int>>().isEmpty())
                announced << qMakePair(change.at(0).toModelIndex().row(),
                                       change.at(1).toModelIndex().row());
        // The run 1-2 is widened by a row on each side to 0-3, and row 4 to 3-5. Runs go from the
        // top down, whatever order the rows were given in.
        QCOMPARE(announced, (QList<QPair<int, int>>{{0, 3}, {3, 5}}));
        QCOMPARE(model.dialogAt(4).ext.original, QString("four"));
    }

    // Lines moved in time alone are announced by their old times, yet every listener still
    // gets each old line whole: its times and stamp as they were, the rest as the row holds it.
    // A row written twice in one change gives each write's old line, not the last one's.
    void retimedLinesGiveBackTheirOldLines_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("moved")
            << QList<int>{0, 2} << QStringList{"o0", "o2"}
            << QStringList{"0:0-800 o0[]>5000-5800 o0[stamped]",
                           "2:2000-2800 o2[]>7000-7800 o2[stamped]"};
        QTest::newRow("moved and retyped")
            << QList<int>{1} << QStringList{"edited"}
            << QStringList{"1:1000-1800 o1[]>6000-6800 edited[stamped]"};
        // Both writes are announced after the second one is done, so each shows the final line as
        // the new one. The old lines differ: 1000-1800 without a stamp before the first write,
        // 6000-6800 with one before the second.
        QTest::newRow("moved, then retyped")
            << QList<int>{1, 1} << QStringList{"o1", "edited"}
            << QStringList{"1:1000-1800 o1[]>6000-6800 edited[stamped]",
                           "1:6000-6800 o1[stamped]>6000-6800 edited[stamped]"};
    }

    void retimedLinesGiveBackTheirOldLines()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, heard);
        StampingCallBack stamps;
        // The callback is declared before the model that uses it, so it is destroyed after the
        // model.
        SubtitleTableModel model(nullptr, &stamps);
        model.load(document(3));
        const auto describe = [](const SubtitleDialog& line) {
            return QStringLiteral("%1-%2 %3[%4]")
                .arg(line.start)
                .arg(line.end)
                .arg(line.ext.original, line.time);
        };
        DialogDataUpdateObserver observer(&model);
        QStringList told;
        observer.setCallback([&](int row, const SubtitleDialog& before, const SubtitleDialog& after) {
            told << QStringLiteral("%1:%2>%3").arg(row).arg(describe(before), describe(after));
        });
        QList<SubtitleDialog> lines;
        // All lines are built before any is written. A row named twice is therefore moved once,
        // from 1000 to 6000 in both lines, and not on to 11000.
        for (int i = 0; i < rows.size(); ++i) {
            SubtitleDialog moved = model.dialogAt(rows.at(i));
            moved.start += 5000;
            moved.end += 5000;
            moved.ext.original = texts.at(i);
            lines << moved;
        }

        const ReplacedLines old = model.updateDialogs(rows, lines, true);

        QCOMPARE(told, heard);
        QCOMPARE(old.size(), rows.size());
        // Old times can be read without the row's present line; line i of document starts at i *
        // 1000 and ends 800 later.
        QCOMPARE(old.start(0), rows.first() * 1000);
        QCOMPARE(old.end(0), rows.first() * 1000 + 800);
    }

    void setDialogTagsTouchesEveryCell()
    {
        SubtitleTableModel model;
        model.load(document(2));
        QSignalSpy updated(&model, &SubtitleModelBase::dialogDataUpdated);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        model.setDialogTags(0, {{"", "red"}});

        // New tags do not count as a change of the line, so no dialogDataUpdated is sent. The
        // cells are told through kTouchRole instead, in each column, which the set of columns
        // proves even if a cell reports twice.
        QCOMPARE(updated.count(), 0);
        QSet<int> columns;
        for (const QList<QVariant>& change : changed)
            if (change.at(2).value<QVector<int>>().contains(SubtitleModelBase::kTouchRole))
                columns << change.at(0).toModelIndex().column();
        QCOMPARE(columns.size(), SubtitleTableModel::kColumnCount);
        QCOMPARE(model.dialogTags(0), (Tags{{"", "red"}}));
        QVERIFY(model.isTagUsed("red"));
    }

    void rowsMatchingTags_data()
    {
        QTest::addColumn<Tags>("filter");
        QTest::addColumn<QList<int>>("expected");
        // A filter is a pair of group and name. The groups "all" and "no tagged" are words of
        // their own, for which the name does not matter.
        QTest::newRow("all") << Tags{{"all", "x"}} << QList<int>{0, 1, 2, 3};
        QTest::newRow("no tagged") << Tags{{"no tagged", "x"}} << QList<int>{3};
        QTest::newRow("top-level name") << Tags{{"", "red"}} << QList<int>{0};
        // With an empty group the name is looked for among top-level tags and among group names,
        // so "colours" finds the row tagged "blue" within it.
        QTest::newRow("group name") << Tags{{"", "colours"}} << QList<int>{1};
        // With any other group only the name counts, in whatever group it stands: "blue" is found
        // under both "colours" and "moods". A top-level tag does not match, as the next case
        // shows.
        QTest::newRow("named within any group") << Tags{{"other", "blue"}} << QList<int>{1, 2};
        QTest::newRow("group given, top-level tag") << Tags{{"other", "red"}} << QList<int>();
    }

    void rowsMatchingTags()
    {
        QFETCH(Tags, filter);
        QFETCH(QList<int>, expected);
        SubtitleData data;
        data.primaryPart.dialogs << line(0, 1, "a", {{"", "red"}})
                                 << line(0, 1, "b", {{"colours", "blue"}})
                                 << line(0, 1, "c", {{"moods", "blue"}}) << line(0, 1, "d");
        SubtitleTableModel model;
        model.load(data);
        QCOMPARE(model.rowsMatchingTags(filter), expected);
    }

    void serverTimesOnlyForThePrimaryPart()
    {
        SubtitleData data = document(2);
        data.primaryPart.id = QStringLiteral("12");
        data.primaryPart.dialogs[0].id = QStringLiteral("a");
        data.primaryPart.dialogs[0].time = QStringLiteral("2020");
        SubtitleTableModel model;
        model.load(data);

        // One pair for two lines is not applied, not even to the first: row 0 still answers to the
        // id "a" further down.
        model.updateLineIdsAndTimes(12, {{"x", "2030"}});
        QCOMPARE(model.dialogAt(1).id, QString());
        // The call names part 13 while the primary part is 12, so the time stays although the line
        // id matches.
        model.updateLineTimes(13, {{"a", "2030"}});
        QCOMPARE(model.dialogAt(0).time, QString("2020"));

        model.updateLineTimes(12, {{"a", "2030"}});
        QCOMPARE(model.dialogAt(0).time, QString("2030"));
        // Pairs are matched to rows by position here, so row 1, which had no id, gets "b". Row 0
        // keeps its time 2030, while the document's own list of times takes 2010.
        model.updateLineIdsAndTimes(12, {{"a", "2010"}, {"b", "2040"}});
        QCOMPARE(model.dialogAt(0).time, QString("2030"));
        QCOMPARE(model.dialogAt(1).id, QString("b"));
        QCOMPARE(model.documentInfo().primaryPart.dialogTimes.value("a"), QString("2010"));
    }

    void dictionariesReportOnlyChangedOrRemoved()
    {
        SubtitleTableModel model;
        SubCtx::PronouncingDictionary first;
        first.id = 1;
        first.entries << SubCtx::PronouncingDictionary::Entry{5, "k", "v"};
        QSignalSpy changed(&model, &SubtitleModelBase::dubDictionariesChanged);
        // Nothing was held before, so nothing can have changed or gone; an added dictionary is not
        // reported, here or in the next call.
        model.setDubDictionaries({{"first", first}});
        QCOMPARE(changed.count(), 0);

        SubCtx::PronouncingDictionary second = first;
        second.id = 2;
        model.setDubDictionaries({{"first", first}, {"second", second}});
        QCOMPARE(changed.count(), 0);

        // This call leaves out the dictionary with id 1 and changes an entry of the one with id 2.
        // Both ids arrive in a single signal.
        second.entries.first().value = QStringLiteral("w");
        model.setDubDictionaries({{"second", second}});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<QSet<qint64>>(), (QSet<qint64>{1, 2}));
    }

    void replaceInAllRowsRewritesTextsAndStyles()
    {
        SubtitleData data = document(2);
        data.primaryPart.dialogs[0].assFields.insert("Style", "Old");
        SubtitleTableModel model;
        model.load(data);
        QSignalSpy updated(&model, &SubtitleModelBase::dialogDataUpdated);

        model.replaceInAllRows({{"Old", "New"}, {"o1", "one"}});

        // Each row changes for one reason, row 0 through its style field and row 1 through its
        // text, and each is reported once.
        QCOMPARE(updated.count(), 2);
        QCOMPARE(model.dialogAt(0).assFields.value("Style").toString(), QString("New"));
        QCOMPARE(model.dialogAt(1).ext.original, QString("one"));
    }

    void firstUntranslatedRow()
    {
        SubtitleData data = document(3);
        for (SubtitleDialog& each : data.primaryPart.dialogs)
            each.ext.translation = QStringLiteral("t");
        SubtitleTableModel model;
        model.load(data);
        // With every line translated the answer is 0 and not -1, so a caller cannot tell this from
        // a first row that still needs its translation.
        QCOMPARE(model.firstUntranslatedRow(), 0);
        SubtitleDialog untranslated = model.dialogAt(2);
        untranslated.ext.translation.clear();
        model.updateDialog(2, untranslated);
        QCOMPARE(model.firstUntranslatedRow(), 2);
    }

    void rowsBeyondTheModelReadAsDefault()
    {
        SubtitleTableModel model;
        model.load(document(1));
        // Reading a row that is not there gives a default value rather than failing, for rows past
        // the end as well as for negative ones.
        QCOMPARE(model.dialogAt(5).ext.original, QString());
        QCOMPARE(model.partIdOfRow(-1), QString());
        QVERIFY(model.dialogTags(3).isEmpty());
        QVERIFY(!model.isRowCurrent(9));
        // A write past the end is ignored and adds no row, unlike the insertion in
        // insertPastTheEndAppends.
        model.updateDialog(4, line(0, 1, "nowhere"));
        QCOMPARE(model.rowCount(), 1);
    }

    void insertPastTheEndAppends()
    {
        SubtitleTableModel model;
        model.load(document(2));
        // Row 7 of a table with two rows is taken as the end, so the line lands in row 2.
        model.insertDialog(7, line(0, 1, "late"), false, "-1");
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.dialogAt(2).ext.original, QString("late"));
        QVERIFY(model.isItemPending(model.item(2, 0)));
    }

    void observerHandsOnLineChanges()
    {
        SubtitleTableModel model;
        model.load(document(2));
        DialogDataUpdateObserver observer(&model);
        // No callback is set yet, and the change passes unheard; it is not kept and handed on
        // later.
        model.updateDialog(0, line(0, 1, "unheard"));
        QList<int> rows;
        observer.setCallback([&rows](int row, const SubtitleDialog& before, const SubtitleDialog&) {
            QCOMPARE(before.ext.original, QString("o1"));
            rows << row;
        });
        // The callback's own compare expects "o1" as the old text, so a late report of row 0 would
        // fail there.
        model.updateDialog(1, line(0, 1, "heard"));
        QCOMPARE(rows, QList<int>{1});
    }

    void rowNumbersFollowTheBase()
    {
        SubtitleTableModel model;
        model.load(document(3));
        model.setRowNumberBase(100);
        // Setting the base alone rewrites no cell, and renumbering starts at the row given: row 0
        // keeps the "1" it was loaded with, while row 2 becomes 2 + 100 = 102.
        model.renumberRows(1);
        QCOMPARE(model.item(0, 0)->text(), QString("1"));
        QCOMPARE(model.item(2, 0)->text(), QString("102"));
        QCOMPARE(model.item(2, SubtitleTableModel::DubIndex)->text(), QString("102"));
    }

    void rowsAfterInsertedLinesAreRenumberedCellByCell_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("base");
        QTest::newRow("at the top") << 0 << 1;
        QTest::newRow("in the middle") << 3 << 1;
        QTest::newRow("in the middle, numbered from 100") << 3 << 100;
        QTest::newRow("at the end") << 6 << 1;
    }

    void rowsAfterInsertedLinesAreRenumberedCellByCell()
    {
        QFETCH(int, at);
        QFETCH(int, base);
        SubtitleTableModel model;
        // The base is set before the load, so the rows above the insertion are numbered from it
        // already and need no renumbering.
        model.setRowNumberBase(base);
        model.load(document(6));
        const QList<SubtitleDialog> inserted{line(10, 20, "new a"), line(30, 40, "new b")};
        // Every number cell of the rows that moved down reports its new text once, on its own.
        QList<QList<int>> changes;
        connect(&model, &QAbstractItemModel::dataChanged,
                [&](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                    const QVector<int>& roles) {
                    // Only rows below the inserted lines are recorded; inserting two at row 3 of
                    // six leaves rows 5 to 7. At the end no row lies below, and the list has to
                    // stay empty.
                    if (topLeft.row() >= at + inserted.size())
                        changes << QList<int>{topLeft.row(), topLeft.column(), bottomRight.row(),
                                              bottomRight.column()}
                                << QList<int>(roles.cbegin(), roles.cend());
                });
        // Inserting moves the old rows down with their old numbers still in the cells;
        // renumberRows then puts them right, so the order of these two calls matters.
        model.insertDialogs(at, inserted, false, QString());
        model.renumberRows(at);
        QList<QList<int>> expected;
        // Expected are two entries per cell, its position and its roles, row by row with the first
        // column before the dub number. A single announcement over a range of rows would not
        // match.
        for (int row = at + inserted.size(); row < model.rowCount(); ++row)
            for (const int column : {0, int(SubtitleTableModel::DubIndex)})
                expected << QList<int>{row, column, row, column}
                         << QList<int>{Qt::DisplayRole, Qt::EditRole};
        QCOMPARE(changes, expected);
        for (int row = 0; row < model.rowCount(); ++row)
            for (const int column : {0, int(SubtitleTableModel::DubIndex)})
                QCOMPARE(model.item(row, column)->text(), QString::number(row + base));
        QCOMPARE(model.dialogAt(at + 1).ext.original, QString("new b"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it, or its meta-object would be missing at link time.
QTEST_MAIN(TestSubtitleModelBase)
#include "tst_subtitlemodelbase.moc"
