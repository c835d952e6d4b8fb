/*
 * Exercises the tag manager together with the create and edit dialogs it opens, checking order,
 * renames, removal rules and the current mark. A test fills the manager with addTag(), selects a
 * row, prepares an answer for the nested dialog if one will open, and clicks a button. The outcome
 * is read back from tags(), which describe() turns into short strings. Message boxes go to a
 * handler that records their text and returns m_answer, so a test chooses the reply by setting
 * that field before the click.
 */
#include "Frames/linedialogs/tagcreatedialog.h"
#include "Frames/linedialogs/tageditdialog.h"
#include "Frames/linedialogs/tagitemwidget.h"
#include "Frames/linedialogs/tagmanagerdialog.h"
#include "widgets/common_boxes.h"
#include "core/constants.h"
#include "widgets/colorbutton.h"

#include "../support/tablecommandfixture.h"
#include "modalanswer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace TableTesting;

namespace {

// An empty top makes a top-level tag. The two flags are stored as the integers 1 and 0, which is
// why describe() compares inUse with 1.
SubCtx::SubtitleTag tag(const QString& name, const QString& top = {}, bool builtin = false,
                        bool current = false)
{
    SubCtx::SubtitleTag t;
    t.name = name;
    t.top = top;
    t.color = Qt::blue;
    t.builtin = builtin ? 1 : 0;
    t.inUse = current ? 1 : 0;
    return t;
}

// Writes a sub-tag as "A/A1" and adds "*" to a tag in use, so order, nesting and the current mark
// can be compared in one go.
QStringList describe(const QList<SubCtx::SubtitleTag>& tags)
{
    QStringList rows;
    for (const SubCtx::SubtitleTag& t : tags)
        rows << (t.top.isEmpty() ? t.name : t.top + "/" + t.name) + (t.inUse == 1 ? "*" : "");
    return rows;
}

// The manager's modify, remove and set-current buttons act on the list's current row, so a row is
// selected before they are clicked.
void select(TagManagerDialog& dialog, int row)
{
    auto* list = child<QListWidget>(&dialog, "tagList");
    list->setCurrentRow(row);
}

void click(QWidget* dialog, const char* button)
{
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
}

} // namespace

class TestTagManagerDialog : public QObject {
    Q_OBJECT

    QStringList m_boxes;
    // The reply to message boxes. For the removal question 1 confirms and 0 declines.
    int m_answer = 1;

    // Runs the edit dialog of the selected row with the given name.
    void rename(TagManagerDialog& dialog, int row, const QString& name)
    {
        select(dialog, row);
        // Prepared before the click on modifyButton, since that click opens the edit dialog and
        // returns after it has closed.
        answerModal<TagEditDialog>([name](TagEditDialog* edit) {
            child<QLineEdit>(edit, "nameEdit")->setText(name);
            click(edit, "okButton");
        });
        click(&dialog, "modifyButton");
    }

private slots:
    void init()
    {
        m_boxes.clear();
        // Restored before each test and data row, because a test may have changed the reply.
        m_answer = 1;
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            m_boxes << request.text;
            return m_answer;
        });
    }
    void cleanup() { Common::setMessageBoxHandler({}); }

    void subTagGoesAfterItsSuperiorsRows_data()
    {
        QTest::addColumn<QString>("superior");
        QTest::addColumn<QStringList>("rows");
        // A new sub-tag goes behind the sub-tags its superior already has, so "A/N" follows "A/A1"
        // and precedes "B". A new top-level tag goes to the end.
        QTest::newRow("under A") << "A" << QStringList{"A", "A/A1", "A/N", "B"};
        QTest::newRow("top level") << "" << QStringList{"A", "A/A1", "B", "N"};
    }

    void subTagGoesAfterItsSuperiorsRows()
    {
        QFETCH(QString, superior);
        QFETCH(QStringList, rows);
        TagManagerDialog dialog(nullptr);
        for (const auto& t : {tag("A"), tag("A1", "A"), tag("B")})
            dialog.addTag(t, false);
        answerModal<TagCreateDialog>([superior](TagCreateDialog* create) {
            QCOMPARE(child<QLineEdit>(create, "nameEdit")->text(), QString("Custom tag"));
            child<QComboBox>(create, "comboBox")->setCurrentText(superior);
            child<QLineEdit>(create, "nameEdit")->setText("N");
            click(create, "okButton");
        });
        click(&dialog, "addButton");
        QCOMPARE(describe(dialog.tags()), rows);
        // The expected rows give the index of the new tag, 2 under A and 3 at top level. The
        // answer sets no colour, so this is the one the create dialog starts with.
        QCOMPARE(dialog.tags().at(rows.indexOf(superior.isEmpty() ? "N" : "A/N")).color,
                 QColor("#eeee00"));
    }

    void renameCarriesSubTagsAndIsReported()
    {
        TagManagerDialog dialog(nullptr);
        for (const auto& t : {tag("A"), tag("A1", "A"), tag("B")})
            dialog.addTag(t, false);
        rename(dialog, 0, "C");
        // The superior name stored in A1 has to follow the rename, or the sub-tag would point to a
        // tag that is gone.
        QCOMPARE(describe(dialog.tags()), (QStringList{"C", "C/A1", "B"}));
        // The report maps old names to new ones for the renamed tag alone; A1 kept its own name
        // and gets no entry.
        QCOMPARE(dialog.renamedTags(), (QMap<QString, QString>{{"A", "C"}}));
        // Back at its first name the tag drops out of the report, which therefore compares with
        // the starting names rather than listing each step.
        rename(dialog, 0, "A");
        QVERIFY(dialog.renamedTags().isEmpty());
    }

    void swapGivesBothEntries()
    {
        TagManagerDialog dialog(nullptr);
        dialog.addTag(tag("A"), false);
        dialog.addTag(tag("B"), false);
        // Names have to be unique, so the swap goes through a spare one: A, B becomes X, B, then
        // X, A, then B, A. The spare "X" must not show up in the report.
        rename(dialog, 0, "X");
        rename(dialog, 1, "A");
        rename(dialog, 0, "B");
        QCOMPARE(dialog.renamedTags(), (QMap<QString, QString>{{"A", "B"}, {"B", "A"}}));
    }

    void defaultTagIsRecolouredOnly()
    {
        TagManagerDialog dialog(nullptr);
        dialog.addTag(tag(kDefaultTagName, {}, true), false);
        select(dialog, 0);
        answerModal<TagEditDialog>([](TagEditDialog* edit) {
            // The name field is locked for the default tag, while its colour can still be changed
            // through the same dialog.
            QVERIFY(!child<QLineEdit>(edit, "nameEdit")->isEnabled());
            child<ColorButton>(edit, "colorButton")->setColor(Qt::green);
            click(edit, "okButton");
        });
        click(&dialog, "modifyButton");
        QCOMPARE(dialog.tags().first().name, kDefaultTagName);
        QCOMPARE(dialog.tags().first().color, QColor(Qt::green));
    }

    void namesAreCheckedTrimmed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("blanks") << "   " << "The tag name should not be empty.";
        // The checks see the name without surrounding blanks, so " A" collides with "A" and three
        // blanks count as empty. An accepted name is returned as typed, so " New" keeps its
        // leading blank.
        QTest::newRow("blank and taken") << " A" << "The tag name should not be duplicated.";
        QTest::newRow("blank and new") << " New" << "";
    }

    void namesAreCheckedTrimmed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        TagCreateDialog create("x", Qt::red, {"A", "B"}, {"A"});
        // Shown first because visibility is what tells a refusal from an acceptance below: a
        // refused dialog stays open, an accepted one closes.
        create.show();
        child<QLineEdit>(&create, "nameEdit")->setText(typed);
        click(&create, "okButton");
        QCOMPARE(m_boxes, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(create.isVisible(), !refusal.isEmpty());
        if (refusal.isEmpty())
            QCOMPARE(create.tagName(), typed);
    }

    void eleventhCharacterCannotBeTyped()
    {
        TagEditDialog edit("", Qt::red, {});
        edit.show();
        auto* field = child<QLineEdit>(&edit, "nameEdit");
        // The string has eleven characters of one QChar each. Sending them as key events tests the
        // limit on the path that typing takes; the eleventh must have no effect, and the ten that
        // remain are accepted without a message.
        for (const QChar c : QString::fromUtf8("字幕字幕字幕字幕字幕字")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
        QCOMPARE(edit.tagName().size(), 10);
        click(&edit, "okButton");
        QVERIFY(m_boxes.isEmpty());
    }

    void removalRefusals_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("builtin") << 0 << "The builtin tag can not be removed.";
        QTest::newRow("has sub-tags") << 1 << "Have a lower tag can not be removed.";
        // The row numbers follow the order in which the test adds the tags: default tag 0, A 1, A1
        // 2, Used 3.
        QTest::newRow("in use") << 3 << "The tag is in use, can not be removed.";
    }

    void removalRefusals()
    {
        QFETCH(int, row);
        QFETCH(QString, refusal);
        Table table;
        SubtitleDialog line = TableTesting::line(0, 1000, "x");
        // The pair is superior and name, so this line carries the top-level tag "Used". The dialog
        // gets this table's model, and that is how it can know the tag is taken.
        line.tags = {{"", "Used"}};
        table.load({TableTesting::line(0, 500, "y"), line});
        TagManagerDialog dialog(&table.model);
        for (const auto& t : {tag(kDefaultTagName, {}, true), tag("A"), tag("A1", "A"), tag("Used")})
            dialog.addTag(t, false);
        select(dialog, row);
        click(&dialog, "removeButton");
        QCOMPARE(m_boxes, QStringList{refusal});
        // All four tags must still be there, so a refusal does more than show a message.
        QCOMPARE(dialog.tags().size(), 4);
    }

    void removingTheCurrentTagMakesTheFirstCurrent()
    {
        TagManagerDialog dialog(nullptr);
        for (const auto& t : {tag("A"), tag("B", {}, false, true)})
            dialog.addTag(t, false);
        select(dialog, 1);
        // Declining first shows that the question is asked before anything is removed. The row
        // stays selected, so the second click needs no new select().
        m_answer = 0;
        click(&dialog, "removeButton");
        QCOMPARE(describe(dialog.tags()), (QStringList{"A", "B*"}));
        m_answer = 1;
        click(&dialog, "removeButton");
        QCOMPARE(m_boxes, (QStringList{"Are you sure to remove the tag?", "Are you sure to remove the tag?"}));
        // The mark passes to the first remaining tag, so removing the current tag does not leave
        // the list without one.
        QCOMPARE(describe(dialog.tags()), QStringList{"A*"});
        QCOMPARE(dialog.currentTag().name, QString("A"));
    }

    void setCurrentMovesTheMark()
    {
        TagManagerDialog dialog(nullptr);
        for (const auto& t : {tag("A", {}, false, true), tag("B")})
            dialog.addTag(t, false);
        // No row has been selected by the test yet, and the mark must stay on A.
        click(&dialog, "setCurrentButton");
        QCOMPARE(describe(dialog.tags()), (QStringList{"A*", "B"}));
        select(dialog, 1);
        click(&dialog, "setCurrentButton");
        QCOMPARE(describe(dialog.tags()), (QStringList{"A", "B*"}));
    }

    void noCurrentTagGivesAnEmptyOne()
    {
        TagManagerDialog dialog(nullptr);
        dialog.addTag(tag("A"), false);
        // With no tag in use the result is an empty tag. Its invalid colour sets it apart from the
        // tags added here, which have one.
        const SubCtx::SubtitleTag none = dialog.currentTag();
        QVERIFY(none.name.isEmpty() && none.top.isEmpty() && !none.color.isValid());
    }

    void colourPickedInTheListCounts()
    {
        TagManagerDialog dialog(nullptr);
        dialog.addTag(tag("A"), false);
        auto* list = child<QListWidget>(&dialog, "tagList");
        auto* row = qobject_cast<TagItemWidget*>(list->itemWidget(list->item(0)));
        // The list row has its own colour button. A colour set there must reach tags() without the
        // edit dialog being opened.
        child<ColorButton>(row, "colorButton")->setColor(Qt::yellow);
        QCOMPARE(dialog.tags().first().color, QColor(Qt::yellow));
    }

    void namesAreShownAsPlainText()
    {
        TagItemWidget row;
        row.setName("<b>x</b>");
        row.setSuperiorTag("<i>y</i>");
        QStringList shown;
        for (auto* label : row.findChildren<QLabel*>()) {
            // QLabel's default format would detect the markup and render it, dropping the angle
            // brackets from what the user sees. Plain text shows the name exactly as entered.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            shown << label->text();
        }
        QVERIFY(shown.contains("<b>x</b>") && shown.contains("<i>y</i>"));
    }
};

QTEST_MAIN(TestTagManagerDialog)
#include "tst_tagmanagerdialog.moc"
