// Tags of lines and the line filters of the edit page: the default tag state, tags other features
// add, the filter combo's entries and how they show rows, and the word filter.

#include "../support/editpagetesthost.h"

#include "Frames/linedialogs/postilmanagerdialog.h"
#include "core/constants.h"
#include "document/subctx_tags.h"
#include "table/subtitletablemodel.h"
#include "widgets/wordshighlightdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QAbstractButton>
#include <QtTest>

namespace {

using Pairs = QList<QPair<QString, QString>>;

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

private:
    QComboBox* combo() { return m_page->findChild<QComboBox*>(QStringLiteral("filterCombo")); }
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
        combo()->setCurrentIndex(index);
        emit combo()->activated(index);
    }

    QStringList m_escaped;
    EditPageTestHost m_host;
    SubtitleEditPage* m_page = nullptr;
};

void TestEditPageTags::initTestCase()
{
    GlobalSettings::instance()->init();
    catchRealBoxes(m_escaped);
}

void TestEditPageTags::init()
{
    m_host = EditPageTestHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
    loadLines(*m_page, {taggedLine(0, "Hello world", "你好", {{"g", "a"}}),
                        taggedLine(1000, "", "再见"),
                        taggedLine(2000, "worldwide", "世界", {{"", "b"}}),
                        taggedLine(3000, "Bye", "World")});
}

void TestEditPageTags::cleanup()
{
    delete m_page;
    m_page = nullptr;
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

void TestEditPageTags::defaultTagState()
{
    const SubCtx::SubtitleTag current = m_page->currentTag();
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
    QVERIFY(!combo()->itemData(1).isValid());

    const QList<QList<int>> expected{{0, 1, 2, 3}, {}, {0, 2}, {1, 3}, {}, {0, 2, 3}, {1},
                                     {},           {0, 1, 2, 3}};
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
    const auto clickHeader = [table] {
        emit table->horizontalHeader()->sectionClicked(SubtitleTableModel::FromColumn);
    };
    m_page->filterSpecifiedDialogRows({1, 3});
    QCOMPARE(shownRows(), (QList<int>{1, 3}));
    QCOMPARE(combo()->currentIndex(), 9);
    QVERIFY(combo()->property("highlight").toBool());
    clickHeader();
    QCOMPARE(sorts.count(), 0);

    // Called again while current, the filter takes the new rows.
    m_page->filterSpecifiedDialogRows({0});
    QCOMPARE(shownRows(), QList<int>{0});
    QCOMPARE(m_page->findChild<QLabel*>("labelNum")->text(), QStringLiteral("total 1"));

    activate(0);
    QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 3}));
    QVERIFY(!combo()->property("highlight").toBool());
    clickHeader();
    QCOMPARE(sorts.count(), 1);
}

void TestEditPageTags::settingNeverStaysCurrent()
{
    activate(1);
    QCOMPARE(m_host.executed, QStringList{"TagFilterAppliedRangeDialog"});
    QCOMPARE(combo()->currentIndex(), 0);

    activate(2);
    m_host.onExec = [](QDialog*) { return QDialog::Accepted; };
    activate(1);
    QCOMPARE(combo()->currentIndex(), 2);
    QCOMPARE(shownRows(), (QList<int>{0, 2}));
}

void TestEditPageTags::cancelledTagChoiceKeepsRows()
{
    activate(3);
    activate(4);
    QCOMPARE(m_host.executed, QStringList{"TagFilterDialog"});
    QCOMPARE(combo()->currentIndex(), 4);
    QCOMPARE(shownRows(), (QList<int>{1, 3}));
}

void TestEditPageTags::extraTagsAddedOnce()
{
    m_page->onAddExtTag({1, 0}, QColor("#F08080"), QStringLiteral("dubbing overlap"));
    QCOMPARE(m_page->tags().size(), 2);
    QCOMPARE(m_page->tags().last().name, QStringLiteral("dubbing overlap"));
    QCOMPARE(m_page->tags().last().color, QColor("#F08080"));
    QCOMPARE(pageModel(*m_page)->documentInfo().tags.size(), 2);
    QCOMPARE(m_page->undoStack()->count(), 1);
    QCOMPARE(pageModel(*m_page)->dialogTags(0),
             (Pairs{{"g", "a"}, {"", "dubbing overlap"}}));
    QCOMPARE(pageModel(*m_page)->dialogTags(1), (Pairs{{"", "dubbing overlap"}}));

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
    QCOMPARE(mark.value("value").toString(), QStringLiteral("n"));
    QCOMPARE(mark.value("inUse").toInt(), 1);
    QCOMPARE(mark.value("builtin").toInt(), 0);
    QCOMPARE(mark.value("color").toString(), QStringLiteral("#ff0010"));
}

void TestEditPageTags::tagModeNeedsAFileAndAChoice()
{
    auto* button = m_page->findChild<QAbstractButton*>(QStringLiteral("tagModeButton"));
    QVERIFY(button);
    button->setCheckable(true);
    button->setChecked(true);
    QMetaObject::invokeMethod(m_page, "on_tagModeButton_clicked");
    QVERIFY(!button->isChecked());
    QCOMPARE(m_host.boxes, QStringList{"Subtitle file not loaded!"});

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

    QTest::newRow("translation") << QStringList{"world"} << true << false << false
                                 << QList<int>{0, 2};
    QTest::newRow("whole word") << QStringList{"world"} << true << false << true
                                << QList<int>{0};
    QTest::newRow("both texts, case ignored")
        << QStringList{"WORLD", "再见"} << true << true << true << QList<int>{0, 1, 3};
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
    list->clear();
    list->addItems(words);
    dialog->findChild<QCheckBox*>(QStringLiteral("translationCheck"))->setChecked(translation);
    dialog->findChild<QCheckBox*>(QStringLiteral("originalCheck"))->setChecked(original);
    dialog->findChild<QCheckBox*>(QStringLiteral("wholeWordCheck"))->setChecked(wholeWord);
    QCOMPARE(dialog->words(), words);

    emit dialog->filterRequested();
    QCOMPARE(shownRows(), rows);
    QCOMPARE(combo()->currentIndex(), 9);
}

void TestEditPageTags::postilsForOneAndSeveralLines()
{
    SubtitleTableView* table = pageTable(*m_page);
    SubCtx::SubtitlePostil others{"theirs", "Ann", "7", QDateTime()};
    SubCtx::SubtitlePostil mine{"old mine", "Me", "1", QDateTime()};
    SubCtx::SubtitleDialog first = pageModel(*m_page)->dialogAt(0);
    first.postils = {others, mine};
    pageModel(*m_page)->updateDialog(0, first);
    GlobalSettings::instance()->memberId = 1;
    m_page->setCurrentFile(QStringLiteral("/tmp/postils.zvuml"));

    int shown = -1;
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
    QCOMPARE(contents(0), (QStringList{"theirs", "shared"}));
    QCOMPARE(contents(1), QStringList{"shared"});
    QCOMPARE(m_page->undoStack()->count(), 1);

    // One line: the editor holds its postils and the saved list replaces them.
    table->selectSingleRow(0);
    m_host.onExec = saveWith(QStringLiteral("added"));
    m_page->on_postil();
    QCOMPARE(shown, 2);
    QCOMPARE(contents(0), (QStringList{"theirs", "shared", "added"}));
    m_page->undoStack()->undo();
    QCOMPARE(contents(0), (QStringList{"theirs", "shared"}));
}

QTEST_MAIN(TestEditPageTags)
#include "tst_editpagetags.moc"
