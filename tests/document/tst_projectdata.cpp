/*
 * Checks how ProjectData splits a subtitle document into parts and keeps those parts consistent
 * through lookups, edits and resets. Each test builds its own ProjectData, fills it with
 * loadParts() from a small document made in memory, calls the methods under test and reads the
 * result back through parts(), partAt() or the other getters. The primary part becomes index 0 and
 * the document's further parts follow in order. Functions ending in _data supply the rows that the
 * test of the same name fetches.
 */
#include "document/projectdata.h"

#include <QtTest>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;
using SubCtx::SubtitlePart;
using Lines = QList<SubtitleDialog>;
using IdTimes = QList<QPair<QString, QString>>;
using LogEntries = QList<QPair<int, int>>;

namespace {

// Start and end are taken as given, so a test can build a reversed line. Lines made without id or
// key have empty ones.
SubtitleDialog line(int start, int end, const QString& id = QString(),
                    const QString& key = QString())
{
    SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.id = id;
    dialog.key = key;
    return dialog;
}

// A part's id is text in the document, while ProjectPart holds it as a number; the tests cross
// between the two forms.
SubtitlePart part(const QString& id, const Lines& lines)
{
    SubtitlePart p;
    p.id = id;
    p.dialogs = lines;
    return p;
}

// A task document: part "11" of three lines, "12" without lines, "13" of five lines; a 30 s line
// and a reversed one sit in part 13 and count for nothing but its row count.
SubtitleData taskDocument()
{
    SubtitleData document;
    document.title = "task";
    // Read back through taskToken() once the document is loaded.
    document.task.token = "token-1";
    // The earliest line stands last, so the part's start of 500 has to be a minimum over its lines
    // and not the start of the first one.
    document.primaryPart =
        part("11", {line(1000, 2000, "a1", "{k1}"), line(2500, 3000, "a2"), line(500, 900, "a3")});
    // The empty part sits in the middle to show that it shifts neither rows nor times of its
    // neighbours. Id "a2" occurs in the first part as well, which makes the search order visible.
    document.parts = {part("12", {}),
                      part("13", {line(10000, 12000, "c1"), line(13000, 43000, "c2"),
                                  line(15000, 14000, "c3"), line(20000, 21000, "c4", "{k5}"),
                                  line(22000, 22500, "a2")})};
    return document;
}

// Id and modification time are enough here, since the comparisons with the server's list are
// tested on these two values.
ProjectPart serverPart(qint64 id, qint64 lastModifyTime)
{
    ProjectPart p;
    p.id = id;
    p.lastModifyTime = lastModifyTime;
    return p;
}

// Keeps the order of the list, so a comparison also checks the order of the parts.
QList<qint64> ids(const QList<ProjectPart>& parts)
{
    QList<qint64> result;
    for (const ProjectPart& p : parts)
        result << p.id;
    return result;
}

SubCtx::OnlineTermBase onlineBase(const QString& id, const QString& path)
{
    SubCtx::OnlineTermBase base;
    base.id = id;
    base.path = path;
    return base;
}

} // namespace

// Lets QList<ProjectPart> serve as a test data column, as comparePart_data() needs.
Q_DECLARE_METATYPE(ProjectPart)

class TestProjectData : public QObject
{
    Q_OBJECT

private slots:
    void plainDocumentGivesOnePart_data();
    void plainDocumentGivesOnePart();
    void taskDocumentParts();
    void loadPartsResetsTaskState();
    void resetKeepsPageOwnedFields();
    void mergedSubtitleData();
    void outOfRangeIndexesChangeNothing_data();
    void outOfRangeIndexesChangeNothing();
    void emptyProject();
    void partIndexAtTime_data();
    void partIndexAtTime();
    void findDialog_data();
    void findDialog();
    void partsByIdAndStoredData();
    void comparePart_data();
    void comparePart();
    void modifiedLog();
    void lastModifyTimes();
    void dialogTimes();
    void languagesAndVideoPath();
    void renameStyles();
    void updateTags();
    void convertToSrt_data();
    void convertToSrt();
    void bilingualStylesMakeAssProjects();
    void termBases();
};

void TestProjectData::plainDocumentGivesOnePart_data()
{
    QTest::addColumn<QString>("partId");
    QTest::addColumn<qint64>("expectedId");
    QTest::newRow("no id") << QString() << qint64(0);
    // Text that is no number gives id 0, the same as a missing id, so 0 does not tell these two
    // cases apart.
    QTest::newRow("number") << "42" << qint64(42);
    QTest::newRow("negative") << "-3" << qint64(-3);
    QTest::newRow("not a number") << "x7" << qint64(0);
}

void TestProjectData::plainDocumentGivesOnePart()
{
    QFETCH(QString, partId);
    QFETCH(qint64, expectedId);
    SubtitleData document;
    // The later line comes first: the span must run from the smallest start, 1000, to the largest
    // end, 4000.
    document.primaryPart = part(partId, {line(3000, 4000), line(1000, 2000)});
    ProjectData project;
    project.loadParts(document, "/p/a.zvuml");

    QCOMPARE(project.partCount(), 1);
    ProjectPart p;
    QVERIFY(project.partAt(0, p));
    QCOMPARE(p.id, expectedId);
    QCOMPARE(p.name, QString("Part1"));
    // Rows count from 1, while part indexes count from 0.
    QCOMPARE(p.firstRow, 1);
    QCOMPARE(p.loadFirstRow, 1);
    QCOMPARE(p.rowCount, 2);
    QCOMPARE(p.startTime, 1000);
    QCOMPARE(p.endTime, 4000);
    QCOMPARE(project.currentPartIndex(), 0);
    // Starts at a value no data row expects, so the check below proves that the call wrote the id.
    qint64 current = -99;
    QVERIFY(project.currentPartId(current));
    QCOMPARE(current, expectedId);
    QCOMPARE(project.projectFilePath(), QString("/p/a.zvuml"));
}

void TestProjectData::taskDocumentParts()
{
    ProjectData project;
    project.loadParts(taskDocument(), "/p/t.zvuml");

    const QList<ProjectPart> parts = project.parts();
    QCOMPARE(ids(parts), (QList<qint64>{11, 12, 13}));
    // firstRow is a running total: 1 for the first part, 1 + 3 = 4 for the second, and 4 + 0 = 4
    // for the third because the second has no lines.
    QCOMPARE(parts.at(0).firstRow, 1);
    QCOMPARE(parts.at(1).firstRow, 4);
    QCOMPARE(parts.at(2).firstRow, 4);
    QCOMPARE(parts.at(2).loadFirstRow, 4);
    QCOMPARE(parts.at(0).rowCount, 3);
    QCOMPARE(parts.at(1).rowCount, 0);
    // The 30 s line and the reversed line are counted here although they are left out of the time
    // span.
    QCOMPARE(parts.at(2).rowCount, 5);
    // The name comes from the position in the list, not from the id 13.
    QCOMPARE(parts.at(2).name, QString("Part3"));
    // A part without valid lines keeps a zero span; invalid lines never widen one.
    QCOMPARE(parts.at(1).startTime, 0);
    QCOMPARE(parts.at(1).endTime, 0);
    QCOMPARE(parts.at(2).startTime, 10000);
    // With the 30 s line this would be 43000; without it the last valid line, 22000 to 22500, sets
    // the end.
    QCOMPARE(parts.at(2).endTime, 22500);
    // Every part carries the whole document with itself as the primary part.
    for (int i = 0; i < parts.size(); ++i) {
        QCOMPARE(parts.at(i).data.title, QString("task"));
        QVERIFY(parts.at(i).data.parts.isEmpty());
        // Ids 11, 12 and 13 follow the index, so 11 + i names the part that should be primary.
        QCOMPARE(parts.at(i).data.primaryPart.id, QString::number(11 + i));
    }
    QCOMPARE(project.taskToken(), QString("token-1"));
    // Runs from the earliest start to the latest end over the parts. The empty part's zero span
    // must not pull the start down to 0.
    QCOMPARE(project.timeSpan(), 22500 - 500);
}

void TestProjectData::loadPartsResetsTaskState()
{
    ProjectData project;
    project.loadParts(taskDocument(), "/p/t.zvuml");
    // Set after the first load, because loading puts these fields back to their defaults.
    project.taskId = 7;
    project.editRole = 3;
    project.setTaskName("old");
    project.markPartModified(2);
    project.setVideoPath("/v.mp4");

    SubtitleData plain;
    plain.primaryPart = part("5", {line(0, 1000)});
    project.loadParts(plain, "/p/b.zvuml");
    // A second load replaces the three parts and does not append to them.
    QCOMPARE(project.partCount(), 1);
    QCOMPARE(project.taskId, qint64(-1));
    QCOMPARE(project.editRole, 1);
    // isNull() is stricter than isEmpty(): the old name must be gone, not just blanked to "".
    QVERIFY(project.taskName().isNull());
    QCOMPARE(project.modifiedLogSize(), 0);
    QVERIFY(project.videoPath().isNull());
}

void TestProjectData::resetKeepsPageOwnedFields()
{
    // Gives the fields values other than their defaults, then checks which ones survive
    // loadParts() followed by reset().
    ProjectData project;
    project.localProjectId = 9;
    project.taskMemberId = 55;
    project.videoUrl = "http://v";
    project.setProjectFilePath("/p/k.zvuml");
    project.localProjectOpen = project.isAdmin = project.isShowSubmit = true;
    project.showAppraisal = project.subUnitFetched = true;
    project.isTransTask = false;
    project.status = project.aiStatus = 4;
    project.metaModifyTime = 12;
    project.tagPairs = {{"", "x"}};
    project.partIdsToRefresh = {3};
    project.loadParts(taskDocument(), "/p/t.zvuml");
    project.reset();

    QCOMPARE(project.localProjectId, 9);
    QCOMPARE(project.taskMemberId, qint64(55));
    QCOMPARE(project.videoUrl, QString("http://v"));
    // loadParts() replaced the path set earlier by hand, and reset() keeps the newer one.
    QCOMPARE(project.projectFilePath(), QString("/p/t.zvuml"));
    QVERIFY(!project.localProjectOpen && !project.isAdmin && !project.isShowSubmit);
    QVERIFY(!project.showAppraisal && !project.subUnitFetched);
    // Unlike the flags above, this one goes back to true.
    QVERIFY(project.isTransTask);
    QCOMPARE(project.status, -1);
    QCOMPARE(project.aiStatus, -1);
    QCOMPARE(project.metaModifyTime, qint64(0));
    QVERIFY(project.tagPairs.isEmpty());
    QVERIFY(project.partIdsToRefresh.isEmpty());
    QCOMPARE(project.partCount(), 0);
    // With no parts left, -1 stands for no current part.
    QCOMPARE(project.currentPartIndex(), -1);
}

void TestProjectData::mergedSubtitleData()
{
    SubtitleData document;
    document.primaryPart = part("1", {line(0, 1), line(1, 2)});
    document.parts = {part("2", {line(2, 3), line(3, 4), line(4, 5)})};
    ProjectData project;
    // The file path plays no role in this test, so an empty one is passed.
    project.loadParts(document, QString());

    SubtitleData folded;
    // Passing false folds the lines of the parts into the primary part in part order: 2 + 3 = 5
    // lines, the last of which starts at 4.
    QVERIFY(project.mergedSubtitleData(folded, false));
    QCOMPARE(folded.primaryPart.dialogs.size(), 5);
    QCOMPARE(folded.primaryPart.dialogs.at(4).start, 4);
    QVERIFY(folded.parts.isEmpty());

    SubtitleData asParts;
    // Passing true keeps the division: the primary part holds its own 2 lines and part "2" stays
    // separate with 3.
    QVERIFY(project.mergedSubtitleData(asParts, true));
    QCOMPARE(asParts.primaryPart.dialogs.size(), 2);
    QCOMPARE(asParts.parts.size(), 1);
    QCOMPARE(asParts.parts.first().id, QString("2"));
    QCOMPARE(asParts.parts.first().dialogs.size(), 3);
}

void TestProjectData::outOfRangeIndexesChangeNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    // Valid indexes for the three-part document are 0 to 2, so 3 is the first one beyond the end.
    QTest::newRow("part count") << 3;
    QTest::newRow("far beyond") << 1000000;
}

void TestProjectData::outOfRangeIndexesChangeNothing()
{
    QFETCH(int, index);
    ProjectData project;
    project.loadParts(taskDocument(), QString());
    SubtitleData replacement;
    replacement.title = "new";

    QVERIFY(!project.setPartData(index, replacement));
    ProjectPart p;
    // A marker: a failed lookup must leave the caller's variable as it was. The -7 values below
    // serve the same purpose.
    p.name = "untouched";
    QVERIFY(!project.partAt(index, p));
    QCOMPARE(p.name, QString("untouched"));
    int start = -7;
    int end = -7;
    QVERIFY(!project.partTimeRange(index, start, end));
    QCOMPARE(start, -7);
    QVERIFY(!project.isCurrentPart(index));

    // A current index outside the list names no part and restores no line time.
    project.setCurrentPartIndex(index);
    qint64 id = -7;
    QVERIFY(!project.currentPartId(id));
    QCOMPARE(id, qint64(-7));
    // Line "a1" does exist in the first part, so the refusal comes from the current index and not
    // from an unknown id.
    SubtitleDialog dialog = line(0, 1, "a1");
    dialog.time = "keep";
    QVERIFY(!project.restoreDialogTime(dialog));
    QCOMPARE(dialog.time, QString("keep"));

    // Log entries of parts that are gone give no ids.
    project.markPartModified(index);
    // Index 1 is valid and its part has id 12. That id alone must come back, whatever the call
    // before it did.
    project.markPartModified(1);
    QCOMPARE(project.modifiedPartIds(), QList<qint64>{12});
    // None of the parts may have taken the title "new" from the rejected document.
    for (const ProjectPart& kept : project.parts())
        QCOMPARE(kept.data.title, QString("task"));
}

void TestProjectData::emptyProject()
{
    ProjectData project;
    SubtitleData out;
    out.title = "untouched";
    QVERIFY(!project.mergedSubtitleData(out, true));
    // Both getters must report failure and leave out untouched, as the title check confirms.
    QVERIFY(!project.firstPartData(out));
    QCOMPARE(out.title, QString("untouched"));
    QVERIFY(!project.setPartData(0, out));
    QVERIFY(!project.storePartData(out));
    QVERIFY(project.taskToken().isEmpty());
    QCOMPARE(project.timeSpan(), 0);
    QCOMPARE(project.partIndexAtTime(0), -1);
    // The list must hold one time per part. With no parts, {1} is refused while the empty list
    // matches and succeeds.
    QVERIFY(!project.updateLastModifyTimes({1}));
    QVERIFY(project.updateLastModifyTimes({}));
    QVERIFY(!project.setLanguages(TranslationProperty()));
    // No part changes, so the result is false, yet the project still remembers the path.
    QVERIFY(!project.setVideoPath("/v.mp4"));
    QCOMPARE(project.videoPath(), QString("/v.mp4"));
}

void TestProjectData::partIndexAtTime_data()
{
    // Spans in the document used: 500 to 3000 for index 0, 0 to 0 for index 1, and 10000 to 22500
    // for index 2. A start belongs to its span and an end does not.
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("expected");
    QTest::newRow("before everything") << 499 << -1;
    QTest::newRow("first start") << 500 << 0;
    // 2200 lies between two lines, 1000 to 2000 and 2500 to 3000. The span of the whole part
    // decides, so it still belongs to index 0.
    QTest::newRow("gap inside first part") << 2200 << 0;
    QTest::newRow("first end is open") << 3000 << -1;
    QTest::newRow("third part") << 10000 << 2;
    // Just the 30 s line, 13000 to 43000, covers this time, and it does not widen its part.
    QTest::newRow("inside the 30 s line only") << 30000 << -1;
    QTest::newRow("last end is open") << 22500 << -1;
}

void TestProjectData::partIndexAtTime()
{
    QFETCH(int, ms);
    QFETCH(int, expected);
    ProjectData project;
    project.loadParts(taskDocument(), QString());
    QCOMPARE(project.partIndexAtTime(ms), expected);
}

void TestProjectData::findDialog_data()
{
    QTest::addColumn<bool>("byId");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("partIndex");
    QTest::addColumn<int>("row");
    // Rows count from 0 inside their own part: "a3" is the third line, so row 2.
    QTest::newRow("id in first part") << true << "a3" << true << 0 << 2;
    // "a2" is also the last line of the third part; the search goes through the parts in order and
    // stops at the first match.
    QTest::newRow("first of a repeated id") << true << "a2" << true << 0 << 1;
    QTest::newRow("id in third part") << true << "c4" << true << 2 << 3;
    QTest::newRow("key") << false << "{k5}" << true << 2 << 3;
    QTest::newRow("an id is no key") << false << "a1" << false << -1 << -1;
    QTest::newRow("empty id") << true << "" << false << -1 << -1;
    // Most lines carry no key. Without a guard for empty input this would match the keyless "a2"
    // in the first part.
    QTest::newRow("empty key matches no keyless line") << false << "" << false << -1 << -1;
}

void TestProjectData::findDialog()
{
    QFETCH(bool, byId);
    QFETCH(QString, value);
    QFETCH(bool, found);
    QFETCH(int, partIndex);
    QFETCH(int, row);
    ProjectData project;
    project.loadParts(taskDocument(), QString());
    // Rows for a failed search expect -1 in both outputs, the value they start with.
    int gotPart = -1;
    int gotRow = -1;
    QCOMPARE(project.findDialog(byId, value, gotPart, gotRow), found);
    QCOMPARE(gotPart, partIndex);
    QCOMPARE(gotRow, row);
}

void TestProjectData::partsByIdAndStoredData()
{
    ProjectData project;
    project.loadParts(taskDocument(), QString());

    ProjectPart p;
    QVERIFY(project.partById(13, p));
    QCOMPARE(p.rowCount, 5);
    QVERIFY(!project.partById(99, p));
    p.name = "renamed";
    // The id picks the part to replace, so the new name lands at index 2, where id 13 sits.
    QVERIFY(project.updatePart(13, p));
    QVERIFY(!project.updatePart(99, p));
    QCOMPARE(project.parts().at(2).name, QString("renamed"));

    SubtitleData document = project.parts().at(1).data;
    document.title = "stored";
    // Takes no index: the target is found by the id of the document's primary part, here "12" at
    // index 1.
    QVERIFY(project.storePartData(document));
    QCOMPARE(project.parts().at(1).data.title, QString("stored"));
    // No part has id 77, so storing by id fails and nothing is added.
    document.primaryPart.id = "77";
    QVERIFY(!project.storePartData(document));

    // Storing by index does not compare ids, so the third part now holds a document whose primary
    // part is "77".
    QVERIFY(project.setPartData(2, document));
    SubtitleData first;
    QVERIFY(project.firstPartData(first));
    QCOMPARE(first.primaryPart.id, QString("11"));
    QCOMPARE(project.parts().at(2).data.primaryPart.id, QString("77"));

    project.appendParts({serverPart(20, 0), serverPart(21, 0)});
    project.appendPart(serverPart(22, 0));
    QCOMPARE(project.partCount(), 6);
    // partList() gives access to the project's own list: removing an entry here lowers partCount()
    // from 6 to 5.
    project.partList().removeFirst();
    QCOMPARE(project.partCount(), 5);
    project.clearParts();
    QCOMPARE(project.partCount(), 0);
}

void TestProjectData::comparePart_data()
{
    // Columns are the server's list, then the two flags and the ids that comparePart() should hand
    // back.
    QTest::addColumn<QList<ProjectPart>>("server");
    QTest::addColumn<bool>("updateAll");
    QTest::addColumn<bool>("updatePart");
    QTest::addColumn<QList<qint64>>("toUpdate");

    // Local parts 11, 12, 13, each last modified at 100.
    QTest::newRow("same")
        << QList<ProjectPart>{serverPart(11, 100), serverPart(12, 100), serverPart(13, 100)}
        << false << false << QList<qint64>{};
    // An older time on the server asks for nothing; the server's time has to be greater than the
    // local 100.
    QTest::newRow("older on the server")
        << QList<ProjectPart>{serverPart(11, 50), serverPart(12, 100), serverPart(13, 100)}
        << false << false << QList<qint64>{};
    // Parts are matched by id, not by position: 101 against 100 marks part 12 although the lists
    // are ordered differently.
    QTest::newRow("one newer, other order")
        << QList<ProjectPart>{serverPart(13, 100), serverPart(12, 101), serverPart(11, 100)}
        << false << true << QList<qint64>{12};
    // The counts match but local part 13 is not on the server, so everything needs updating. Part
    // 11 is still listed as newer, 200 against 100, while the unknown 14 is not.
    QTest::newRow("one missing on the server, newer ones still listed")
        << QList<ProjectPart>{serverPart(11, 200), serverPart(12, 100), serverPart(14, 300)}
        << true << true << QList<qint64>{11};
    // Once the counts differ, the times are not reported: part 11 is newer at 200, yet it is not
    // listed and the part flag stays false.
    QTest::newRow("count differs") << QList<ProjectPart>{serverPart(11, 200)} << true << false
                                   << QList<qint64>{};
}

void TestProjectData::comparePart()
{
    QFETCH(QList<ProjectPart>, server);
    QFETCH(bool, updateAll);
    QFETCH(bool, updatePart);
    QFETCH(QList<qint64>, toUpdate);
    ProjectData project;
    project.loadParts(taskDocument(), QString());
    // One time per part, in list order, gives the three local parts the common base of 100.
    QVERIFY(project.updateLastModifyTimes({100, 100, 100}));

    bool gotAll = false;
    bool gotPart = false;
    QList<qint64> gotIds;
    project.comparePart(server, gotAll, gotPart, gotIds);
    QCOMPARE(gotAll, updateAll);
    QCOMPARE(gotPart, updatePart);
    QCOMPARE(gotIds, toUpdate);

    // The flags are only ever set.
    gotAll = gotPart = true;
    project.comparePart(server, gotAll, gotPart, gotIds);
    QVERIFY(gotAll && gotPart);
}

void TestProjectData::modifiedLog()
{
    ProjectData project;
    project.loadParts(taskDocument(), QString());
    project.markPartModified(2);
    // A negative index is not logged, so four calls leave three entries.
    project.markPartModified(-1);
    project.markPartModified(0);
    project.markPartModified(2);
    // A copy, so it keeps its entries while the project's log shrinks below.
    const LogEntries snapshot = project.modifiedLog();
    QCOMPARE(snapshot.size(), 3);
    // An entry is a pair of sequence number and part index.
    QCOMPARE(snapshot.at(0).second, 2);
    QCOMPARE(snapshot.at(2).second, 2);
    QVERIFY(snapshot.at(0).first < snapshot.at(1).first);
    QVERIFY(snapshot.at(1).first < snapshot.at(2).first);
    // Each part appears once, in the order of its first mark: index 2 gives 13, index 0 gives 11,
    // and the second mark of index 2 adds nothing.
    QCOMPARE(project.modifiedPartIds(), (QList<qint64>{13, 11}));

    // Sequence numbers are shared by every project of the process.
    ProjectData other;
    // This project has no parts, yet index 0 is logged: marking does not check the index against
    // the part list.
    other.markPartModified(0);
    QVERIFY(other.modifiedLog().first().first > snapshot.at(2).first);

    // An edit made while the first two were pushed stays for the next push.
    project.removeModifiedEntries(snapshot.mid(0, 2));
    QCOMPARE(project.modifiedLog(), snapshot.mid(2));
    QCOMPARE(project.modifiedPartIds(), QList<qint64>{13});
    // The number matches but the index does not (0 instead of 2), so the entry stays: both halves
    // of the pair must agree.
    project.removeModifiedEntries({{snapshot.at(2).first, 0}});
    QCOMPARE(project.modifiedLogSize(), 1);
}

void TestProjectData::lastModifyTimes()
{
    ProjectData project;
    project.loadParts(taskDocument(), QString());
    QVERIFY(project.updateLastModifyTimes({100, 200, 300}));
    QVERIFY(project.updateLastModifyTimes({150, 100, 300}));
    // Two times for three parts are refused as a whole; no 999 may show up in the final list.
    QVERIFY(!project.updateLastModifyTimes({999, 999}));
    // The given time is stored even though it is older than the one the part had.
    QVERIFY(project.setPartLastModifyTime(12, 50));
    QVERIFY(!project.setPartLastModifyTime(99, 50));
    QList<qint64> times;
    for (const ProjectPart& p : project.parts())
        times << p.lastModifyTime;
    QCOMPARE(times, (QList<qint64>{150, 50, 300}));
    // 51 on the server is newer than the stored 50.
    QVERIFY(project.isPartModifiedByOthers(project.parts().at(1), {serverPart(12, 51)}));
    // The list has no entry for part 12, and the newer time of part 11 does not count for it.
    QVERIFY(!project.isPartModifiedByOthers(project.parts().at(1), {serverPart(11, 999)}));
}

void TestProjectData::dialogTimes()
{
    ProjectData project;
    project.loadParts(taskDocument(), QString());

    // Counts that differ leave the part alone.
    project.updateDialogIdsAndTimes(11, {{"x1", "1"}, {"x2", "2"}});
    QCOMPARE(project.parts().at(0).data.primaryPart.dialogs.at(0).id, QString("a1"));
    project.updateDialogIdsAndTimes(99, {{"x1", "1"}, {"x2", "2"}, {"x3", "3"}});

    // Pairs go to the lines by position, so "a1", "a2" and "a3" become "x1", "x2" and "x3". The
    // times are also kept in a table keyed by the new ids.
    project.updateDialogIdsAndTimes(11, {{"x1", "1"}, {"x2", "2"}, {"x3", ""}});
    const SubtitlePart& first = project.parts().at(0).data.primaryPart;
    QCOMPARE(first.dialogs.at(1).id, QString("x2"));
    QCOMPARE(first.dialogs.at(1).time, QString("2"));
    QCOMPARE(first.dialogTimes.value("x1"), QString("1"));

    // Here the id finds the line. "zz" belongs to no line and the empty id is skipped, so the
    // table ends up with the single entry for "c4".
    project.updateDialogTimes(13, {{"c4", "40"}, {"zz", "9"}, {"", "8"}});
    const SubtitlePart& third = project.parts().at(2).data.primaryPart;
    QCOMPARE(third.dialogs.at(3).time, QString("40"));
    QCOMPARE(third.dialogs.at(0).time, QString());
    QCOMPARE(third.dialogTimes.size(), 1);

    SubtitleDialog dialog = line(0, 1, "x2");
    QVERIFY(project.restoreDialogTime(dialog));
    QCOMPARE(dialog.time, QString("2"));
    dialog = line(0, 1, "x3");
    // "x3" was given an empty time, and an empty time must not overwrite what the line already
    // has.
    dialog.time = "kept";
    QVERIFY(project.restoreDialogTime(dialog));
    QCOMPARE(dialog.time, QString("kept"));
    dialog.id.clear();
    QVERIFY(!project.restoreDialogTime(dialog));
    // Only the current part's table is asked.
    dialog = line(0, 1, "c4");
    // True does not mean that a time was found: "c4" belongs to the third part while the first is
    // current, so the time stays empty.
    QVERIFY(project.restoreDialogTime(dialog));
    QVERIFY(dialog.time.isEmpty());
    // With the third part current, the same call finds the 40 stored above.
    project.setCurrentPartIndex(2);
    QVERIFY(project.restoreDialogTime(dialog));
    QCOMPARE(dialog.time, QString("40"));
}

void TestProjectData::languagesAndVideoPath()
{
    ProjectData project;
    project.loadParts(taskDocument(), QString());
    TranslationProperty pair{3, 5, false, false};
    QVERIFY(project.setLanguages(pair));
    // The result tells whether anything changed, so repeating the same pair gives false.
    QVERIFY(!project.setLanguages(pair));
    // The split flag alone is no change.
    pair.splitByPosition = true;
    QVERIFY(!project.setLanguages(pair));
    QCOMPARE(project.parts().at(2).data.languages.translationLanguage, 5);
    // The call that returned false did not store the flag either.
    QVERIFY(!project.parts().at(2).data.languages.splitByPosition);

    QVERIFY(project.setVideoPath("/v.mp4"));
    QVERIFY(!project.setVideoPath("/v.mp4"));
    // Read from a part, not from the project: the path is copied into the parts' documents as
    // well.
    QCOMPARE(project.parts().at(1).data.videoPath, QString("/v.mp4"));

    project.setSrtMeta({{"sub-font", "Serif"}});
    project.setDubSerialNo("D-1");
    QCOMPARE(project.parts().at(2).data.srtMeta.value("sub-font").toString(), QString("Serif"));
    QCOMPARE(project.parts().at(2).data.dubSerialNo, QString("D-1"));
    // The number 8 is stored as text, and 1000 is read as milliseconds since the epoch.
    QVERIFY(project.setCorrection(8, 1000, "/c.xlsx"));
    const SubCtx::CorrectionInfo& correction = project.parts().at(1).data.correction;
    QCOMPARE(correction.id, QString("8"));
    QCOMPARE(correction.updateTime.toMSecsSinceEpoch(), qint64(1000));
    QCOMPARE(correction.path, QString("/c.xlsx"));
}

void TestProjectData::renameStyles()
{
    SubtitleData document;
    SubtitleDialog first = line(0, 1);
    first.assFields["Style"] = "Old";
    first.ext.translation = "{\\rOld}one";
    first.ext.original = "Old and Older";
    SubtitleDialog second = line(1, 2);
    // Differs from "Old" in case alone, to show that the match is exact.
    second.assFields["Style"] = "old";
    second.ext.translation = "plain";
    document.primaryPart = part("1", {first});
    document.parts = {part("2", {second})};
    ProjectData project;
    project.loadParts(document, QString());

    SubtitleData source;
    source.styles = {SubCtx::SubtitleStyle{{"Name", "New"}}};
    // source supplies the new style list, and the pairs map old names to new ones.
    project.renameStyles(source, {{"Old", "New"}, {"", "X"}});

    const SubtitleDialog a = project.parts().at(0).data.primaryPart.dialogs.first();
    QCOMPARE(a.assFields.value("Style").toString(), QString("New"));
    QCOMPARE(a.ext.translation, QString("{\\rNew}one"));
    // The name is replaced wherever it occurs in the text, so "Older" becomes "Newer" too.
    QCOMPARE(a.ext.original, QString("New and Newer"));
    // Names compare case-sensitively; an empty old name renames nothing.
    const SubtitleDialog b = project.parts().at(1).data.primaryPart.dialogs.first();
    QCOMPARE(b.assFields.value("Style").toString(), QString("old"));
    QCOMPARE(b.ext.translation, QString("plain"));
    // The second part receives the style list although none of its lines was renamed.
    QCOMPARE(project.parts().at(1).data.styles, source.styles);

    SubCtx::SubtitleStyle replaced{{"Name", "New"}, {"Fontsize", 30}};
    project.replaceStyle("New", replaced);
    // No style has this name, so nothing is replaced and nothing is added.
    project.replaceStyle("Missing", SubCtx::SubtitleStyle{{"Name", "Missing"}});
    QCOMPARE(project.parts().at(1).data.styles, QList<SubCtx::SubtitleStyle>{replaced});
}

void TestProjectData::updateTags()
{
    SubtitleDialog tagged = line(0, 1);
    // Three cases on one line: a name that stays valid, one that is renamed, and one that is
    // neither.
    tagged.tags = {{"", "kept"}, {"grp", "renamed"}, {"grp", "gone"}};
    SubtitleData document;
    document.primaryPart = part("1", {tagged});
    document.parts = {part("2", {tagged})};
    ProjectData project;
    project.loadParts(document, QString());

    SubCtx::SubtitleTag current;
    current.name = "kept";
    current.inUse = 1;
    const QMap<QString, QColor> valid{{"kept", Qt::red}, {"fresh", Qt::blue}};
    // "kept" is in the valid set and stays, "renamed" becomes "fresh" through the pair, and "gone"
    // falls back to the default tag name. The group, the first half of each pair, does not change.
    project.updateTags({current}, current, valid, {{"renamed", "fresh"}});

    const QList<QPair<QString, QString>> expected{
        {"", "kept"}, {"grp", "fresh"}, {"grp", kDefaultTagName}};
    for (const ProjectPart& p : project.parts()) {
        QCOMPARE(p.data.primaryPart.dialogs.first().tags, expected);
        QCOMPARE(p.data.tags.size(), 1);
        QCOMPARE(p.data.currentTag.name, QString("kept"));
    }

    // Two tags that swap names keep their lines.
    project.updateTags({current}, current, valid, {{"kept", "fresh"}, {"fresh", "kept"}});
    const QList<QPair<QString, QString>> swapped{
        {"", "fresh"}, {"grp", "kept"}, {"grp", kDefaultTagName}};
    QCOMPARE(project.parts().first().data.primaryPart.dialogs.first().tags, swapped);
}

void TestProjectData::convertToSrt_data()
{
    QTest::addColumn<bool>("keepAssCode");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    // The \r tag moves into the Style field and leaves the text, while the other override codes
    // stay.
    QTest::newRow("keep") << true << "Alt" << "{\\b1}hi" << "{\\i1}there";
    // All override codes go, and the style named by the \r tag gives way to "Default".
    QTest::newRow("strip") << false << "Default" << "hi" << "there";
}

void TestProjectData::convertToSrt()
{
    QFETCH(bool, keepAssCode);
    QFETCH(QString, style);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    // No Style field is set, so "Alt" in the result can come only from the \r tag in the
    // translation.
    SubtitleDialog dialog = line(0, 1);
    dialog.ext.translation = "{\\rAlt}{\\b1}hi";
    dialog.ext.original = "{\\i1}there";
    SubtitleData document;
    document.subType = 1;
    document.scriptInfo = {{"PlayResX", 1280}};
    document.styles = {SubCtx::SubtitleStyle{{"Name", "Alt"}}};
    document.primaryPart = part("1", {dialog});
    document.parts = {part("2", {dialog})};
    ProjectData project;
    project.loadParts(document, QString());

    project.convertToSrt(keepAssCode);
    for (const ProjectPart& p : project.parts()) {
        const SubtitleDialog converted = p.data.primaryPart.dialogs.first();
        QCOMPARE(converted.assFields.value("Style").toString(), style);
        QCOMPARE(converted.ext.translation, translation);
        QCOMPARE(converted.ext.original, original);
        // Both modes end as subType 0 without script info or style list; keepAssCode affects just
        // the lines.
        QCOMPARE(p.data.subType, 0);
        QVERIFY(p.data.scriptInfo.isEmpty());
        QVERIFY(p.data.styles.isEmpty());
    }
}

void TestProjectData::bilingualStylesMakeAssProjects()
{
    SubtitleData styleTemplate;
    // customInfo tells which of the template's styles belongs to the translation and which to the
    // original.
    styleTemplate.customInfo = {{"TranslationTextStyle", "Trans"}, {"OriginalTextStyle", "Orig"}};
    styleTemplate.styles = {SubCtx::SubtitleStyle{{"Name", "Trans"}},
                            SubCtx::SubtitleStyle{{"Name", "Orig"}}};
    SubtitleDialog dialog = line(0, 1);
    dialog.ext.translation = "t";
    dialog.ext.original = "o";
    SubtitleData document;
    document.primaryPart = part("1", {dialog});
    document.parts = {part("2", {dialog})};

    // Applying and reapplying have to give the same result, each on a freshly loaded project.
    for (bool again : {false, true}) {
        ProjectData project;
        project.loadParts(document, QString());
        if (again)
            project.reapplyBilingualStyles(styleTemplate, TranslationProperty());
        else
            project.applyBilingualStyles(styleTemplate, TranslationProperty());
        for (const ProjectPart& p : project.parts()) {
            QCOMPARE(p.data.format, 6);
            QCOMPARE(p.data.subType, 1);
            QCOMPARE(p.data.styles, styleTemplate.styles);
            // The line has both texts, and its own style is the one named for the translation.
            QCOMPARE(p.data.primaryPart.dialogs.first().assFields.value("Style").toString(),
                     QString("Trans"));
        }
    }
}

void TestProjectData::termBases()
{
    ProjectData project;
    project.loadParts(taskDocument(), QString());

    QVERIFY(project.addOnlineTermBase(onlineBase("5", "/a")));
    // Id "5" is already present: the call succeeds, but it adds no second entry and does not
    // replace the path. That leaves three bases, 5, x and 6.
    QVERIFY(project.addOnlineTermBase(onlineBase("5", "/other")));
    QVERIFY(project.addOnlineTermBase(onlineBase("x", "/x")));
    QVERIFY(project.addOnlineTermBase(onlineBase("6", "/b")));
    QVERIFY(project.setTermBasePath(5, "/new"));
    // An id that is not a number is never taken for 0.
    QVERIFY(project.setTermBasePath(0, "/zero"));
    // Id -1 addresses the offline list, which holds bare paths. Setting the same path twice leaves
    // one entry.
    QVERIFY(project.setTermBasePath(-1, "/local.tbx"));
    QVERIFY(project.setTermBasePath(-1, "/local.tbx"));
    for (const ProjectPart& p : project.parts()) {
        const QList<SubCtx::OnlineTermBase>& bases = p.data.onlineTermBases;
        QCOMPARE(bases.size(), 3);
        QCOMPARE(bases.at(0).path, QString("/new"));
        QCOMPARE(bases.at(1).path, QString("/x"));
        QCOMPARE(p.data.offlineTermBases, QStringList{"/local.tbx"});
    }

    // Clearing an online base keeps its entry and blanks the path. The result is an empty string,
    // not a null one.
    QVERIFY(project.clearTermBasePath(6, QString()));
    QCOMPARE(project.parts().at(0).data.onlineTermBases.at(2).path, QString(""));
    QVERIFY(!project.parts().at(0).data.onlineTermBases.at(2).path.isNull());
    QVERIFY(project.removeTermBase(5, QString()));
    // The id "x" is no number, so it is removed through the call that takes text.
    QVERIFY(project.removeOnlineTermBase("x"));
    // For id -1, clearing takes the path itself out of the offline list, as removeTermBase() does
    // further down.
    QVERIFY(project.clearTermBasePath(-1, "/local.tbx"));
    for (const ProjectPart& p : project.parts()) {
        QCOMPARE(p.data.onlineTermBases.size(), 1);
        QCOMPARE(p.data.onlineTermBases.first().id, QString("6"));
        QVERIFY(p.data.offlineTermBases.isEmpty());
    }
    QVERIFY(project.setTermBasePath(-1, "/l2"));
    QVERIFY(project.removeTermBase(-1, "/l2"));
    QVERIFY(project.parts().at(2).data.offlineTermBases.isEmpty());
}

// No widget or window is needed, and QColor works as a plain value, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestProjectData)
#include "tst_projectdata.moc"
