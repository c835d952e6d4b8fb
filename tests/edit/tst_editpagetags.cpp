// Tags of lines and the line filters of the edit page: the default tag state, tags other features
// add, the filter combo's entries and how they show rows, and the word filter.

#include "../support/editpagetesthost.h"
#include "../support/fakeservice.h"
#include "../support/standinsession.h"

#include "Frames/linedialogs/postilmanagerdialog.h"
#include "Frames/linedialogs/tagitemwidget.h"
#include "Frames/linedialogs/tagmodeitemwidget.h"
#include "core/constants.h"
#include "core/localstorage.h"
#include "document/subctx_tags.h"
#include "table/subtitletablemodel.h"
#include "widgets/wordshighlightdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Pairs = QList<QPair<QString, QString>>;

// Builds a line lasting 900 ms with the given tags as pairs of group and name. The line starts at
// 1000 ms intervals in these tests, so no two of them overlap.
SubCtx::SubtitleDialog taggedLine(int start, const QString& translation, const QString& original,
                                  const Pairs& tags = {})
{
    SubCtx::SubtitleDialog line = testLine(start, start + 900, translation, original);
    line.tags = tags;
    return line;
}

} // namespace

class TestEditPageTags : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultTagState();
    void filterEntries();
    void specifiedRowsAndSorting();
    void settingNeverStaysCurrent();
    void cancelledTagChoiceKeepsRows();
    void extraTagsAddedOnce();
    void tagListJson();
    void tagModeNeedsAFileAndAChoice();
    void wordFilter_data();
    void wordFilter();
    void postilsForOneAndSeveralLines();
    void tagAndCancelTag();
    void managerRenamesAndDropsTags();
    void alterFrameRateAndCopyMenus();
    void marksPushedForATask_data();
    void marksPushedForATask();

private:
    // Looked up anew at each call, because the page and its combo are rebuilt for every test.
    QComboBox* combo() { return m_page->findChild<QComboBox*>(QStringLiteral("filterCombo")); }
    // The rows the view still shows. Filters hide rows in the view and leave the model complete,
    // so the row numbers stay those of the model.
    QList<int> shownRows()
    {
        QList<int> rows;
        for (int row = 0; row < pageModel(*m_page)->rowCount(); ++row) {
            if (!pageTable(*m_page)->isRowHidden(row))
                rows << row;
        }
        return rows;
    }
    void activate(int index)
    {
        // Setting the index from code does not emit activated(), which Qt keeps for choices made
        // by the user. The signal is therefore emitted by hand, after the index is in place as it
        // would be after a real choice.
        combo()->setCurrentIndex(index);
        emit combo()->activated(index);
    }

    // Collects the real message boxes caught during a test; any entry left at the end fails it.
    QStringList m_escaped;
    QTemporaryDir m_dir;
    FakeService m_service;
    EditPageTestHost m_host;
    // Owned by the test: created in init() and deleted in cleanup().
    SubtitleEditPage* m_page = nullptr;
};

void TestEditPageTags::initTestCase()
{
    // The service has to be running before the application is pointed at it, and a failed start
    // stops the run here.
    QVERIFY(m_service.start());
    useStandInService(m_service);
    catchRealBoxes(m_escaped);
    // User data goes to a temporary folder, which is removed together with the test object, so the
    // tests leave the user's own data alone.
    GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, m_dir.path());
}

void TestEditPageTags::init()
{
    // Assigning a fresh host drops the boxes, executed dialogs and dialog callback of the previous
    // test. The object keeps its address, which the page is given below.
    m_host = EditPageTestHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
    // The texts and tags are chosen for the filters: rows 0 and 2 carry a tag, row 1 has no
    // translation, and "world" appears in the translations of rows 0 and 2 and in the original of
    // row 3. No file name is set, so tests that need one set it themselves.
    loadLines(*m_page, {taggedLine(0, "Hello world", "你好", {{"g", "a"}}),
                        taggedLine(1000, "", "再见"),
                        taggedLine(2000, "worldwide", "世界", {{"", "b"}}),
                        taggedLine(3000, "Bye", "World")});
}

void TestEditPageTags::cleanup()
{
    // Login is global state, so the login made by the task test must not reach the next one.
    GlobalSettings::instance()->setLoggedOut();
    // Deleted before the check, so that boxes raised by the page's destruction are counted as
    // well.
    delete m_page;
    m_page = nullptr;
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

void TestEditPageTags::defaultTagState()
{
    const SubCtx::SubtitleTag current = m_page->currentTag();
    // The default tag bears its name as its group too, and it is the sole tag a newly loaded
    // subtitle has.
    QCOMPARE(current.top, kDefaultTagName);
    QCOMPARE(current.name, kDefaultTagName);
    QCOMPARE(current.color, QColor("#4affff"));
    QCOMPARE(current.inUse, 1);
    QCOMPARE(current.builtin, 1);
    QCOMPARE(m_page->tags().size(), 1);
    QCOMPARE(m_page->tags().first().name, kDefaultTagName);
}

void TestEditPageTags::filterEntries()
{
    const QStringList texts{"All dialogs",          "Setting...",
                            "Has tagged dialogs",   "No tagged dialogs",
                            "Multi tagged dialogs", "Translated dialogs",
                            "No translated dialogs", "Has annotation dialogs",
                            "No annotation dialogs", "Specified dialogs"};
    QCOMPARE(combo()->count(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(combo()->itemText(i), texts.at(i));
    // The "Setting..." entry opens a dialog and is no filter, so it carries no data.
    QVERIFY(!combo()->itemData(1).isValid());

    // Indexed by combo entry. Entries 1 and 4 have an empty list because they open dialogs and are
    // skipped below. Entry 5 leaves out row 1, whose translation is empty, and entry 6 shows just
    // that row.
    const QList<QList<int>> expected{{0, 1, 2, 3}, {}, {0, 2}, {1, 3}, {}, {0, 2, 3}, {1},
                                     {},           {0, 1, 2, 3}};
    // Ends with entry 0, which must bring back the rows hidden by the filters before it.
    for (int index : {2, 3, 5, 6, 7, 8, 0}) {
        activate(index);
        QCOMPARE(shownRows(), expected.at(index));
        QCOMPARE(m_page->findChild<QLabel*>("labelNum")->text(),
                 QStringLiteral("total %1").arg(expected.at(index).size()));
    }
}

void TestEditPageTags::specifiedRowsAndSorting()
{
    SubtitleTableView* table = pageTable(*m_page);
    QSignalSpy sorts(table, &SubtitleTableView::sortRequested);
    // Stands for a click on the heading of the start time column; the spy then tells whether the
    // view passed it on as a sort request.
    const auto clickHeader = [table] {
        emit table->horizontalHeader()->sectionClicked(SubtitleTableModel::FromColumn);
    };
    m_page->filterSpecifiedDialogRows({1, 3});
    QCOMPARE(shownRows(), (QList<int>{1, 3}));
    // Showing given rows selects the last entry, "Specified dialogs", and highlights the combo as
    // a sign that rows are held back.
    QCOMPARE(combo()->currentIndex(), 9);
    QVERIFY(combo()->property("highlight").toBool());
    clickHeader();
    // While specified rows are shown, a click on the heading must not ask for a sort.
    QCOMPARE(sorts.count(), 0);

    // Called again while current, the filter takes the new rows.
    m_page->filterSpecifiedDialogRows({0});
    QCOMPARE(shownRows(), QList<int>{0});
    QCOMPARE(m_page->findChild<QLabel*>("labelNum")->text(), QStringLiteral("total 1"));

    activate(0);
    QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 3}));
    QVERIFY(!combo()->property("highlight").toBool());
    clickHeader();
    // Back at "All dialogs" the same click counts again, so the block belongs to the filter and
    // not to the table.
    QCOMPARE(sorts.count(), 1);
}

void TestEditPageTags::settingNeverStaysCurrent()
{
    activate(1);
    // No dialog callback is set at this point, so the dialog is not accepted and the combo returns
    // to the entry it had before.
    QCOMPARE(m_host.executed, QStringList{"TagFilterAppliedRangeDialog"});
    QCOMPARE(combo()->currentIndex(), 0);

    activate(2);
    // The dialog is accepted this time, and still the combo goes back to the earlier entry, 2,
    // with that filter's rows shown.
    m_host.onExec = [](QDialog*) { return QDialog::Accepted; };
    activate(1);
    QCOMPARE(combo()->currentIndex(), 2);
    QCOMPARE(shownRows(), (QList<int>{0, 2}));
}

void TestEditPageTags::cancelledTagChoiceKeepsRows()
{
    activate(3);
    // Entry 4 first asks for tags. The dialog is not accepted, so the combo stays on 4 while the
    // rows are still those of entry 3.
    activate(4);
    QCOMPARE(m_host.executed, QStringList{"TagFilterDialog"});
    QCOMPARE(combo()->currentIndex(), 4);
    QCOMPARE(shownRows(), (QList<int>{1, 3}));
}

void TestEditPageTags::extraTagsAddedOnce()
{
    // The rows are given out of order and one of them already has a tag. The new tag joins the
    // list once and is added to both lines in a single undo step.
    m_page->onAddExtTag({1, 0}, QColor("#F08080"), QStringLiteral("dubbing overlap"));
    QCOMPARE(m_page->tags().size(), 2);
    QCOMPARE(m_page->tags().last().name, QStringLiteral("dubbing overlap"));
    QCOMPARE(m_page->tags().last().color, QColor("#F08080"));
    // The document information held by the model must list the new tag too, not only the page.
    QCOMPARE(pageModel(*m_page)->documentInfo().tags.size(), 2);
    QCOMPARE(m_page->undoStack()->count(), 1);
    // The new tag goes behind the one the line already has, with an empty group.
    QCOMPARE(pageModel(*m_page)->dialogTags(0),
             (Pairs{{"g", "a"}, {"", "dubbing overlap"}}));
    QCOMPARE(pageModel(*m_page)->dialogTags(1), (Pairs{{"", "dubbing overlap"}}));

    // The same tag for the same lines changes nothing, so there is no second entry in the tag list
    // and no empty undo step.
    m_page->onAddExtTag({0, 1}, QColor("#F08080"), QStringLiteral("dubbing overlap"));
    QCOMPARE(m_page->tags().size(), 2);
    QCOMPARE(m_page->undoStack()->count(), 1);

    m_page->undoStack()->undo();
    QCOMPARE(pageModel(*m_page)->dialogTags(0), (Pairs{{"g", "a"}}));
    QVERIFY(pageModel(*m_page)->dialogTags(1).isEmpty());
}

void TestEditPageTags::tagListJson()
{
    SubCtx::SubtitleTag tag;
    tag.top = QStringLiteral("g");
    tag.name = QStringLiteral("n");
    tag.color = QColor(255, 0, 16);
    tag.inUse = 1;
    const QJsonArray json = SubCtx::tagsToJson({tag});
    QCOMPARE(json.size(), 1);
    const QJsonObject mark = json.first().toObject();
    QCOMPARE(mark.value("top").toString(), QStringLiteral("g"));
    // The tag's name is written under the key "value", which is easy to miss next to "top".
    QCOMPARE(mark.value("value").toString(), QStringLiteral("n"));
    QCOMPARE(mark.value("inUse").toInt(), 1);
    QCOMPARE(mark.value("builtin").toInt(), 0);
    // The color is written as lower-case hex: red 255 is ff, green 0 is 00 and blue 16 is 10.
    QCOMPARE(mark.value("color").toString(), QStringLiteral("#ff0010"));
}

void TestEditPageTags::tagModeNeedsAFileAndAChoice()
{
    auto* button = m_page->findChild<QAbstractButton*>(QStringLiteral("tagModeButton"));
    QVERIFY(button);
    // The slot is invoked by name and not through a click, so the test sets the checked state a
    // click would have left behind.
    button->setCheckable(true);
    button->setChecked(true);
    QMetaObject::invokeMethod(m_page, "on_tagModeButton_clicked");
    // The refusal must also release the button, or it would show a tag mode that never began.
    QVERIFY(!button->isChecked());
    QCOMPARE(m_host.boxes, QStringList{"Subtitle file not loaded!"});

    // With a file name set the slot gets as far as its dialog. That is not accepted, so the button
    // is released again.
    m_page->setCurrentFile(QStringLiteral("/tmp/tags.zvuml"));
    button->setChecked(true);
    QMetaObject::invokeMethod(m_page, "on_tagModeButton_clicked");
    QCOMPARE(m_host.executed, QStringList{"TagModeDialog"});
    QVERIFY(!button->isChecked());
}

void TestEditPageTags::wordFilter_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("translation");
    QTest::addColumn<bool>("original");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QList<int>>("rows");

    // Without whole words, "world" also matches inside "worldwide". Row 3 has it in the original
    // alone, which is not searched here.
    QTest::newRow("translation") << QStringList{"world"} << true << false << false
                                 << QList<int>{0, 2};
    // As a whole word it no longer matches "worldwide", so row 2 drops out.
    QTest::newRow("whole word") << QStringList{"world"} << true << false << true
                                << QList<int>{0};
    // One matching word is enough: rows 0 and 3 match "WORLD" in different texts, and row 1
    // matches the second word in its original.
    QTest::newRow("both texts, case ignored")
        << QStringList{"WORLD", "再见"} << true << true << true << QList<int>{0, 1, 3};
    // An empty word list holds nothing back as long as one text is searched; with neither text
    // chosen, no row can match.
    QTest::newRow("no words, a scope") << QStringList() << false << true << false
                                       << QList<int>{0, 1, 2, 3};
    QTest::newRow("no scope") << QStringList{"world"} << false << false << false << QList<int>();
}

void TestEditPageTags::wordFilter()
{
    QFETCH(QStringList, words);
    QFETCH(bool, translation);
    QFETCH(bool, original);
    QFETCH(bool, wholeWord);
    QFETCH(QList<int>, rows);

    auto* dialog = m_page->findChild<WordsHighlightDialog*>();
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("wordsList"));
    QVERIFY(list);
    // The list may already hold words, so it is emptied before the test's own are added.
    list->clear();
    list->addItems(words);
    dialog->findChild<QCheckBox*>(QStringLiteral("translationCheck"))->setChecked(translation);
    dialog->findChild<QCheckBox*>(QStringLiteral("originalCheck"))->setChecked(original);
    dialog->findChild<QCheckBox*>(QStringLiteral("wholeWordCheck"))->setChecked(wholeWord);
    QCOMPARE(dialog->words(), words);

    emit dialog->filterRequested();
    QCOMPARE(shownRows(), rows);
    // The result is shown as specified rows, so the combo moves to entry 9 even when every row
    // matched or none did.
    QCOMPARE(combo()->currentIndex(), 9);
}

void TestEditPageTags::postilsForOneAndSeveralLines()
{
    SubtitleTableView* table = pageTable(*m_page);
    // The third field identifies the user who wrote the postil. With memberId set to 1 below,
    // "mine" counts as the user's own and "others" does not.
    SubCtx::SubtitlePostil others{"theirs", "Ann", "7", QDateTime()};
    SubCtx::SubtitlePostil mine{"old mine", "Me", "1", QDateTime()};
    SubCtx::SubtitleDialog first = pageModel(*m_page)->dialogAt(0);
    first.postils = {others, mine};
    pageModel(*m_page)->updateDialog(0, first);
    GlobalSettings::instance()->memberId = 1;
    m_page->setCurrentFile(QStringLiteral("/tmp/postils.zvuml"));

    // Written by the dialog callback through a reference, so it has to outlive the callbacks made
    // below; -1 tells that none has run.
    int shown = -1;
    // Makes a callback that acts as the user in the postil dialog. It counts the postils on show
    // before adding its own, then saves. The text is captured by value, since the parameter is
    // gone by the time the callback runs.
    const auto saveWith = [&shown](const QString& content) {
        return [&shown, content](QDialog* dialog) {
            auto* postils = qobject_cast<PostilManagerDialog*>(dialog);
            shown = postils->findChild<QListWidget*>(QStringLiteral("postilList"))->count();
            postils->setPostils({SubCtx::SubtitlePostil{content, "Me", "1", QDateTime()}});
            QMetaObject::invokeMethod(postils, "on_saveButton_clicked");
            return int(QDialog::Accepted);
        };
    };

    // Several lines: the editor starts empty and each line keeps the other users' postils.
    table->selectRows(0, 1);
    m_host.onExec = saveWith(QStringLiteral("shared"));
    m_page->on_postil();
    QCOMPARE(m_host.executed, QStringList{"PostilManagerDialog"});
    QCOMPARE(shown, 0);
    const auto contents = [this](int row) {
        QStringList texts;
        for (const SubCtx::SubtitlePostil& postil : pageModel(*m_page)->dialogAt(row).postils)
            texts << postil.content;
        return texts;
    };
    // The user's own "old mine" has given way to "shared", while the other user's postil stays in
    // front.
    QCOMPARE(contents(0), (QStringList{"theirs", "shared"}));
    QCOMPARE(contents(1), QStringList{"shared"});
    // Both lines are changed in one undo step.
    QCOMPARE(m_page->undoStack()->count(), 1);

    // One line: the editor holds its postils and the saved list replaces them.
    table->selectSingleRow(0);
    m_host.onExec = saveWith(QStringLiteral("added"));
    m_page->on_postil();
    // Now the dialog opens with the line's two postils, "theirs" and "shared". The new one is
    // added behind them, so the line ends with three.
    QCOMPARE(shown, 2);
    QCOMPARE(contents(0), (QStringList{"theirs", "shared", "added"}));
    m_page->undoStack()->undo();
    QCOMPARE(contents(0), (QStringList{"theirs", "shared"}));
}

void TestEditPageTags::tagAndCancelTag()
{
    SubtitleModelBase* model = pageModel(*m_page);
    SubtitleTableView* table = pageTable(*m_page);
    table->selectRows(0, 1);
    // The lines are loaded but no file name is set, so the button reports this and leaves the tags
    // as they are.
    m_page->on_cancelTagButton_clicked();
    QCOMPARE(m_host.boxes, QStringList{"Subtitle file not loaded!"});
    QCOMPARE(model->dialogTags(0), (Pairs{{"g", "a"}}));

    // Tag mode with one tag makes it the tag the button applies; it replaces earlier tags.
    m_page->setCurrentFile(QStringLiteral("/tmp/tags.zvuml"));
    // With no rows given, this defines the tag without touching a line, and it adds no undo step:
    // the count further down is 2, for tagging and cancelling.
    m_page->onAddExtTag({}, QColor("#B4B400"), QStringLiteral("too short"));
    // Ticks the one tag and unticks the rest, then presses OK through the dialog's own slot. The
    // dialog's own result is returned, so the test also fails if the dialog does not accept the
    // choice.
    m_host.onExec = [](QDialog* dialog) {
        for (TagModeItemWidget* row : dialog->findChildren<TagModeItemWidget*>())
            row->setChecked(row->tag().name == QLatin1String("too short"));
        QMetaObject::invokeMethod(dialog, "on_okButton_clicked");
        return dialog->result();
    };
    auto* modeButton = m_page->findChild<QAbstractButton*>(QStringLiteral("tagModeButton"));
    modeButton->setChecked(true);
    QMetaObject::invokeMethod(m_page, "on_tagModeButton_clicked");
    QCOMPARE(m_page->currentTag().name, QStringLiteral("too short"));
    table->selectRows(0, 1);
    m_page->on_tagButton_clicked();
    // Row 0 had a tag in group "g" that is now gone, so the button replaces tags and does not add
    // to them. Row 2 was not selected and keeps its own.
    QCOMPARE(model->dialogTags(0), (Pairs{{"", "too short"}}));
    QCOMPARE(model->dialogTags(1), (Pairs{{"", "too short"}}));
    QCOMPARE(model->dialogTags(2), (Pairs{{"", "b"}}));

    m_page->on_cancelTagButton_clicked();
    // Cancelling clears both selected lines in one step; its undo brings the applied tag back.
    QVERIFY(model->dialogTags(0).isEmpty());
    QVERIFY(model->dialogTags(1).isEmpty());
    QCOMPARE(m_page->undoStack()->count(), 2);
    m_page->undoStack()->undo();
    QCOMPARE(model->dialogTags(1), (Pairs{{"", "too short"}}));

    // Closing the subtitle ends tag mode and brings the default tag back.
    QVERIFY(modeButton->isChecked());
    m_page->closeSubtitleFile();
    QVERIFY(!modeButton->isChecked());
    QCOMPARE(m_page->currentTag().name, kDefaultTagName);
}

// Two tags swap their names: each line keeps meaning its tag. A name no longer defined falls
// back to the default tag name, its group kept.
void TestEditPageTags::managerRenamesAndDropsTags()
{
    SubtitleModelBase* model = pageModel(*m_page);
    // Row 3 gets a tag name that no definition covers, to reach the fallback.
    SubCtx::SubtitleDialog last = model->dialogAt(3);
    last.tags = {{"h", "gone"}};
    model->updateDialog(3, last);
    m_page->setCurrentFile(QStringLiteral("/tmp/tags.zvuml"));
    // Defines "a" and "b", the names rows 0 and 2 already use, with different colors so that the
    // two stay distinguishable after the swap.
    m_page->onAddExtTag({}, QColor("#ff0000"), QStringLiteral("a"));
    m_page->onAddExtTag({}, QColor("#0000ff"), QStringLiteral("b"));
    // The else branch makes sure each row is renamed once; two separate passes would turn "a" into
    // "b" and then back again.
    m_host.onExec = [](QDialog* dialog) {
        for (TagItemWidget* row : dialog->findChildren<TagItemWidget*>()) {
            if (row->name() == QLatin1String("a"))
                row->setName(QStringLiteral("b"));
            else if (row->name() == QLatin1String("b"))
                row->setName(QStringLiteral("a"));
        }
        return int(QDialog::Accepted);
    };
    m_page->on_tagManagerButton_clicked();
    QCOMPARE(m_host.executed, QStringList{"TagManagerDialog"});
    // The renames have to be applied to the lines together. Done one after the other, "a" to "b"
    // and then "b" to "a", both lines would end up with "a".
    QCOMPARE(model->dialogTags(0), (Pairs{{"g", "b"}}));
    QCOMPARE(model->dialogTags(2), (Pairs{{"", "a"}}));
    QCOMPARE(model->dialogTags(3), (Pairs{{"h", kDefaultTagName}}));
    QStringList names;
    for (const SubCtx::SubtitleTag& tag : model->documentInfo().tags)
        names << tag.name;
    QCOMPARE(names, (QStringList{kDefaultTagName, "b", "a"}));
    // The definition at position 1 was "a" and is now "b", but its color and place are unchanged:
    // a rename keeps the tag itself.
    QCOMPARE(m_page->tags().at(1).color, QColor("#ff0000"));
}

void TestEditPageTags::alterFrameRateAndCopyMenus()
{
    const auto texts = [this](const char* button) {
        QStringList found;
        for (QAction* action : m_page->findChild<QPushButton*>(button)->menu()->actions())
            found << action->text();
        return found;
    };
    QCOMPARE(texts("alignVideoTimeButton"),
             (QStringList{"alter current line", "alter following lines", "alter all lines",
                          "alter lines between tags"}));
    QCOMPARE(texts("fpsButton"), (QStringList{"23.976FPS to 25FPS", "25FPS to 23.976FPS"}));

    const auto trigger = [this](const char* button, int entry) {
        m_page->findChild<QPushButton*>(button)->menu()->actions().at(entry)->trigger();
    };
    // Without a file name the entry reports this and changes nothing, so it leaves no undo step.
    trigger("alignVideoTimeButton", 0);
    QCOMPARE(m_host.boxes, QStringList{"Subtitle file not loaded!"});
    m_page->setCurrentFile(QStringLiteral("/tmp/tags.zvuml"));
    trigger("fpsButton", 1);
    // Going from 25 to 23.976 frames stretches the times: 1000 * 25 / 23.976 is 1042.7, rounded to
    // 1043. On the way back 1043 * 23.976 / 25 is 1000.3, which rounds to 1000 again.
    QCOMPARE(pageModel(*m_page)->dialogAt(1).start, 1043);
    trigger("fpsButton", 0);
    QCOMPARE(pageModel(*m_page)->dialogAt(1).start, 1000);
    QCOMPARE(m_page->undoStack()->count(), 2);

    for (const char* name : {"videoTimeEdit", "videoFrameEdit", "dialogTimeoffsetLabel"}) {
        auto* field = m_page->findChild<QLineEdit*>(name);
        // Each field gets its own object name as text, so a clipboard left from the previous field
        // cannot pass for a successful copy.
        field->setText(QString::fromLatin1(name));
        field->selectAll();
        emit field->customContextMenuRequested(QPoint(1, 1));
        // The menu is opened by the request itself, so it is fetched as the active popup and
        // checked before use.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(menu, name);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copy"));
        menu->actions().first()->trigger();
        menu->hide();
        QCOMPARE(QApplication::clipboard()->text(), QString::fromLatin1(name));
    }
}

void TestEditPageTags::marksPushedForATask_data()
{
    QTest::addColumn<bool>("taskProject");
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QStringList>("boxes");

    // The rule is the reply the service gives. For a local project it stays empty, because no
    // request is expected; a refusal carries the message that must appear in the box.
    QTest::newRow("local project") << false << QJsonObject() << QStringList();
    QTest::newRow("task project") << true << QJsonObject{{"code", 200}} << QStringList();
    QTest::newRow("refused") << true << QJsonObject{{"code", 500}, {"desc", "no marks now"}}
                             << QStringList{"no marks now"};
}

void TestEditPageTags::marksPushedForATask()
{
    QFETCH(bool, taskProject);
    QFETCH(QJsonObject, rule);
    QFETCH(QStringList, boxes);
    // The service is shared by the tests in this class, so requests and replies from earlier ones
    // are dropped first.
    m_service.clearRequests();
    m_service.clearReplies();
    m_service.setReply("/pc/pushAllMarks", rule);
    GlobalSettings::instance()->setLoggedIn();
    if (taskProject) {
        LocalStorage::TaskProjectItem task;
        task.name = QStringLiteral("task");
        task.taskId = 31;
        // The project counts as a task project through this local id. The task id below is set in
        // both cases, so on its own it must not cause a push.
        m_page->projectData().localProjectId =
            GlobalSettings::instance()->localStorage()->addTaskProject(task);
    }
    m_page->projectData().taskId = 31;
    m_page->onAddExtTag({0}, QColor("#F08080"), QStringLiteral("dubbing overlap"));
    // A fixed wait, because the local project has to show that no request arrives, and there is no
    // event to wait for in that case.
    QTest::qWait(200);
    const QJsonArray pushed = m_service.requestsTo("/pc/pushAllMarks");
    QCOMPARE(pushed.size(), taskProject ? 1 : 0);
    if (taskProject) {
        const QJsonObject body = pushed.first().toObject().value("json").toObject();
        QCOMPARE(body.value("taskId").toInt(), 31);
        // The complete tag list is sent, the default tag included, and not just the tag that was
        // added.
        QCOMPARE(body.value("marks").toArray(), SubCtx::tagsToJson(m_page->tags()));
    }
    // The box can appear only after the reply has come back, so the comparison is retried.
    QTRY_COMPARE(m_host.boxes, boxes);
    // A refusal only informs: the tag stays.
    QCOMPARE(pageModel(*m_page)->dialogTags(0).last().second, QStringLiteral("dubbing overlap"));
}

QTEST_MAIN(TestEditPageTags)
#include "tst_editpagetags.moc"
