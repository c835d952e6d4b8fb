/*
 * Checks the filters that choose subtitle lines by tags, translation, annotations or given rows. A
 * filter offers three ways in: accept judges a single line, filterRows lists the matching rows of
 * its model, and filterData returns a document reduced to the matching lines. The single-line
 * rules are tested as data tables, with makeFilter turning a name into a filter. The other tests
 * load a MemoryModel and look at how the row lists follow the model and the filter's settings.
 */
#include "table/alldialogfilter.h"
#include "table/hasannotationdialogfilter.h"
#include "table/hastagdialogfilter.h"
#include "table/multitagsdialogfilter.h"
#include "table/noannotationdialogfilter.h"
#include "table/notagdialogfilter.h"
#include "table/notranslateddialogfilter.h"
#include "table/specifieddialogfilter.h"
#include "table/tagdialogfilter.h"
#include "table/translateddialogfilter.h"
#include "tests/support/memorysubtitlemodel.h"

#include <QtTest>

#include <memory>

using TagPair = QPair<QString, QString>;
using TagPairs = QList<TagPair>;

namespace {

// Sets just what the filters under test look at; the original text stays empty. The postils differ
// by number, since the annotation tests depend on how many there are and not on their content.
SubCtx::SubtitleDialog line(const QString& translation, const TagPairs& tags = {},
                            int postils = 0)
{
    SubCtx::SubtitleDialog dialog;
    dialog.ext.translation = translation;
    dialog.tags = tags;
    for (int i = 0; i < postils; ++i)
        dialog.postils.append({QStringLiteral("note %1").arg(i), "ann", "7", QDateTime()});
    return dialog;
}

// The filters the edit page offers, by the name of their class; the tag filter looks for "N".
std::unique_ptr<SubtitleDialogFilterBase> makeFilter(const QString& name,
                                                     const SubtitleModelBase* model)
{
    // The names are matched exactly, and accept uses the result without a check. A name added to
    // accept_data therefore needs a branch here too.
    if (name == "All")
        return std::make_unique<AllDialogFilter>(model);
    if (name == "HasTag")
        return std::make_unique<HasTagDialogFilter>(model);
    if (name == "NoTag")
        return std::make_unique<NoTagDialogFilter>(model);
    // The name to look for is fixed, so the rows for "Tag" in accept_data have to be built around
    // "N".
    if (name == "Tag")
        return std::make_unique<TagDialogFilter>(model, "N");
    if (name == "Translated")
        return std::make_unique<TranslatedDialogFilter>(model);
    if (name == "NoTranslated")
        return std::make_unique<NoTranslatedDialogFilter>(model);
    if (name == "HasAnnotation")
        return std::make_unique<HasAnnotationDialogFilter>(model);
    if (name == "NoAnnotation")
        return std::make_unique<NoAnnotationDialogFilter>(model);
    if (name == "Specified")
        return std::make_unique<SpecifiedDialogFilter>(model);
    return nullptr;
}

// The lines go into the primary part, the one that filterData reduces. A test that needs further
// parts adds them itself.
SubCtx::SubtitleData documentOf(const QList<SubCtx::SubtitleDialog>& lines)
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    return document;
}

// Keeps the order of the lines, so comparing two lists of texts checks their sequence as well as
// which lines are there.
QStringList translations(const QList<SubCtx::SubtitleDialog>& lines)
{
    QStringList texts;
    for (const SubCtx::SubtitleDialog& dialog : lines)
        texts << dialog.ext.translation;
    return texts;
}

} // namespace

// Qt Test pairs accept and multiTags with their _data slots by name. The remaining tests run once,
// without data.
class TestLineFilters : public QObject
{
    Q_OBJECT

private slots:
    void accept_data();
    void accept();
    void multiTags_data();
    void multiTags();
    void multiTagsReplacesItsKeys();
    void filterRowsOfAll();
    void filterRowsFollowTheModel();
    void filterRowsWithoutModel();
    void specifiedRows();
    void filterDataKeepsTheRestOfTheDocument();
};

// A tag is a pair of group and name, and an empty group marks a top-level tag. A row gives the
// filter, the line and the expected verdict, and opposite filters such as HasTag and NoTag get the
// same lines with opposite results.
void TestLineFilters::accept_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<SubCtx::SubtitleDialog>("dialog");
    QTest::addColumn<bool>("accepted");

    // A default line has no tags, no translation and no postils, so it serves as the negative case
    // for several filters.
    const SubCtx::SubtitleDialog empty;
    const SubCtx::SubtitleDialog tagged = line("", {{"G", "x"}});
    QTest::newRow("all, empty line") << "All" << empty << true;
    QTest::newRow("all, tagged line") << "All" << tagged << true;
    QTest::newRow("has tag, tagged") << "HasTag" << tagged << true;
    QTest::newRow("has tag, untagged") << "HasTag" << empty << false;
    QTest::newRow("no tag, untagged") << "NoTag" << empty << true;
    QTest::newRow("no tag, tagged") << "NoTag" << tagged << false;
    // The tag filter compares the second half of the pair and ignores the group: {"G", "N"} and
    // {"", "N"} match, {"N", "x"} does not. It looks past the first tag and respects case.
    QTest::newRow("tag, member of that name") << "Tag" << line("", {{"G", "N"}}) << true;
    QTest::newRow("tag, top-level of that name") << "Tag" << line("", {{"", "N"}}) << true;
    QTest::newRow("tag, second pair") << "Tag" << line("", {{"", "A"}, {"B", "N"}}) << true;
    QTest::newRow("tag, only the group has the name") << "Tag" << line("", {{"N", "x"}})
                                                      << false;
    QTest::newRow("tag, other case") << "Tag" << line("", {{"", "n"}}) << false;
    QTest::newRow("tag, untagged") << "Tag" << empty << false;
    QTest::newRow("translated, text") << "Translated" << line("hi") << true;
    // The text is not trimmed before the test, so a translation of spaces counts as translated.
    // NoTranslated has to agree, or such a line would turn up under both filters.
    QTest::newRow("translated, only spaces") << "Translated" << line("  ") << true;
    QTest::newRow("translated, empty") << "Translated" << empty << false;
    QTest::newRow("not translated, empty") << "NoTranslated" << empty << true;
    QTest::newRow("not translated, only spaces") << "NoTranslated" << line(" ") << false;
    QTest::newRow("has annotation, one") << "HasAnnotation" << line("", {}, 1) << true;
    QTest::newRow("has annotation, none") << "HasAnnotation" << empty << false;
    QTest::newRow("no annotation, none") << "NoAnnotation" << empty << true;
    QTest::newRow("no annotation, two") << "NoAnnotation" << line("", {}, 2) << false;
    // This filter has been given no rows, yet it accepts the line. Its choice is made by row in
    // filterRows, not by the content of a line.
    QTest::newRow("specified, any line") << "Specified" << tagged << true;
}

// The model stays empty, so the verdict can come from the line alone.
void TestLineFilters::accept()
{
    QFETCH(QString, filter);
    QFETCH(SubCtx::SubtitleDialog, dialog);
    QFETCH(bool, accepted);
    MemoryModel model;
    QCOMPARE(makeFilter(filter, &model)->accept(dialog), accepted);
}

// The cases pin down two kinds of key. A top-level key {"", "N"} takes the tag N itself and the
// tags of group N, but not an N inside another group. A grouped key goes by its name in whatever
// group, but does not take a top-level tag.
void TestLineFilters::multiTags_data()
{
    QTest::addColumn<TagPairs>("keys");
    QTest::addColumn<TagPairs>("tags");
    QTest::addColumn<bool>("accepted");

    const TagPairs topN{{"", "N"}};
    QTest::newRow("top key, sub-tag") << topN << TagPairs{{"N", "S"}} << true;
    QTest::newRow("top key, the top tag") << topN << TagPairs{{"", "N"}} << true;
    QTest::newRow("top key, same name in another group") << topN << TagPairs{{"P", "N"}}
                                                         << false;
    // The added key {"G", "N"} makes the difference to the case above: {"P", "N"} now matches by
    // its name, although its group is P and not G.
    QTest::newRow("grouped key added, same name in another group")
        << TagPairs{{"", "N"}, {"G", "N"}} << TagPairs{{"P", "N"}} << true;
    QTest::newRow("grouped key, top tag of that name") << TagPairs{{"G", "N"}}
                                                       << TagPairs{{"", "N"}} << false;
    QTest::newRow("second tag matches") << topN << TagPairs{{"", "A"}, {"N", "S"}} << true;
    QTest::newRow("other case") << topN << TagPairs{{"", "n"}} << false;
    QTest::newRow("untagged line") << topN << TagPairs{} << false;
    // Without keys nothing is accepted, so an empty choice does not mean all lines.
    QTest::newRow("no keys") << TagPairs{} << TagPairs{{"", "N"}} << false;
    // A key with an empty name matches nothing, not even a tag equal to it.
    QTest::newRow("key without name") << TagPairs{{"G", ""}} << TagPairs{{"G", ""}} << false;
    // The tables' selection words are plain groups here.
    QTest::newRow("group all, unrelated line") << TagPairs{{"all", "x"}} << TagPairs{{"", "A"}}
                                               << false;
    QTest::newRow("group no tagged, untagged line") << TagPairs{{"no tagged", ""}} << TagPairs{}
                                                    << false;
}

// The line has no text or postils, so its tags alone can decide.
void TestLineFilters::multiTags()
{
    QFETCH(TagPairs, keys);
    QFETCH(TagPairs, tags);
    QFETCH(bool, accepted);
    MemoryModel model;
    MultiTagsDialogFilter filter(&model);
    filter.setTags(keys);
    QCOMPARE(filter.accept(line("", tags)), accepted);
}

// Setting keys replaces the earlier ones. Row 0 matches A by its top-level tag and row 1 matches B
// by its group; after the second call row 0 must be gone, which would fail if keys piled up.
// Before the first call the list is empty, although the model has lines.
void TestLineFilters::multiTagsReplacesItsKeys()
{
    MemoryModel model;
    model.load(documentOf({line("a", {{"", "A"}}), line("b", {{"B", "x"}}), line("c")}));
    MultiTagsDialogFilter filter(&model);
    QCOMPARE(filter.filterRows(), QList<int>());
    filter.setTags({{"", "A"}, {"", "B"}});
    QCOMPARE(filter.filterRows(), (QList<int>{0, 1}));
    filter.setTags({{"", "B"}});
    QCOMPARE(filter.filterRows(), QList<int>{1});
}

// The filter is made before the model has lines and still finds them, so rows are read when asked
// for and not when the filter is built.
void TestLineFilters::filterRowsOfAll()
{
    MemoryModel model;
    AllDialogFilter filter(&model);
    QCOMPARE(filter.filterRows(), QList<int>());
    model.load(documentOf({line("a"), line("b"), line("c")}));
    QCOMPARE(filter.filterRows(), (QList<int>{0, 1, 2}));
}

void TestLineFilters::filterRowsFollowTheModel()
{
    MemoryModel model;
    model.load(documentOf({line("a"), line(""), line("c")}));
    const TranslatedDialogFilter filter(&model);
    QCOMPARE(filter.filterRows(), (QList<int>{0, 2}));
    // The empty line put in at the top is not accepted itself but moves the others down by one,
    // from 0 and 2 to 1 and 3. A list remembered from the first call would point at the wrong
    // lines.
    model.insertDialog(0, line(""), false, QString());
    QCOMPARE(filter.filterRows(), (QList<int>{1, 3}));
}

// Without a model there are no rows to list, but filterData works on the document it is handed and
// still returns the one line.
void TestLineFilters::filterRowsWithoutModel()
{
    const AllDialogFilter filter(nullptr);
    QCOMPARE(filter.filterRows(), QList<int>());
    QCOMPARE(filter.filterData(documentOf({line("a")})).primaryPart.dialogs.size(), 1);
}

void TestLineFilters::specifiedRows()
{
    MemoryModel model;
    model.load(documentOf({line("a"), line("b")}));
    SpecifiedDialogFilter filter(&model);
    QCOMPARE(filter.filterRows(), QList<int>());
    // Repeats are dropped and the order given is kept, so 5, 2, 5, 7 becomes 5, 2, 7 and is not
    // sorted. The rows are not checked against the model either, which has just two lines here. A
    // caller must be ready for rows past the end.
    filter.setRows({5, 2, 5, 7});
    QCOMPARE(filter.filterRows(), (QList<int>{5, 2, 7}));
    filter.setRows({1});
    QCOMPARE(filter.filterRows(), QList<int>{1});
}

// Filtering reduces the primary part alone. The id, the video path and the further parts come
// through unchanged.
void TestLineFilters::filterDataKeepsTheRestOfTheDocument()
{
    SubCtx::SubtitleData document =
        documentOf({line("a", {{"", "A"}}), line("b"), line("c", {{"A", "x"}})});
    document.videoPath = "/films/one.mp4";
    document.primaryPart.id = "1";
    SubCtx::SubtitlePart further;
    further.id = "2";
    // "d" has no tag and would be dropped if the filter reached into further parts, so finding it
    // afterwards proves that they are left alone.
    further.dialogs = {line("d"), line("e", {{"", "A"}})};
    document.parts = {further};

    // The model is empty while the document has lines, so the result cannot come from the model's
    // rows.
    MemoryModel model;
    const HasTagDialogFilter filter(&model);
    const SubCtx::SubtitleData filtered = filter.filterData(document);

    QCOMPARE(translations(filtered.primaryPart.dialogs), (QStringList{"a", "c"}));
    QCOMPARE(filtered.primaryPart.id, QString("1"));
    QCOMPARE(filtered.videoPath, document.videoPath);
    QCOMPARE(filtered.parts.size(), 1);
    QCOMPARE(filtered.parts.first().id, QString("2"));
    QCOMPARE(translations(filtered.parts.first().dialogs), (QStringList{"d", "e"}));
    // The document passed in keeps its three lines; the filter works on a copy.
    QCOMPARE(translations(document.primaryPart.dialogs), (QStringList{"a", "b", "c"}));
}

// The program has to be built with moc, whose output is included next; without it the slots above
// would not be found and run.
QTEST_MAIN(TestLineFilters)
#include "tst_linefilters.moc"
