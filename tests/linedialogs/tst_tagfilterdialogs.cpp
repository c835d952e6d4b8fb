/*
 * Drives the tag filter, tag mode and applied range dialogs by finding their child widgets by
 * object name and clicking them as a user would. The tests add tags to a dialog, check rows
 * through the item widgets, press a button, and then read the result code and the selection as
 * pairs of superior name and tag name. Message boxes are routed to a handler that records their
 * text, installed before each test and removed after it. The range dialog takes its state from the
 * global settings, so its test writes them before constructing it.
 */
#include "Frames/linedialogs/tagfilterappliedrangedialog.h"
#include "Frames/linedialogs/tagfilterdialog.h"
#include "Frames/linedialogs/tagfilteritemwidget.h"
#include "Frames/linedialogs/tagmodedialog.h"
#include "widgets/common_boxes.h"
#include "core/globalsettings.h"

#include "modalanswer.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using Key = GlobalSettings::SettingKey;
using Pairs = QList<QPair<QString, QString>>;

namespace {

SubCtx::SubtitleTag tag(const QString& name, const QString& top = {})
{
    SubCtx::SubtitleTag t;
    t.name = name;
    t.top = top;
    t.color = Qt::red;
    return t;
}

// Rows follow the order of the addTag() calls. The cast gives null if the item's widget is of
// another type.
TagFilterItemWidget* row(QDialog& dialog, int index)
{
    auto* list = child<QListWidget>(&dialog, "tagList");
    return qobject_cast<TagFilterItemWidget*>(list->itemWidget(list->item(index)));
}

void click(QWidget* dialog, const char* button)
{
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
}

} // namespace

class TestTagFilterDialogs : public QObject {
    Q_OBJECT

    QStringList m_boxes;

private slots:
    void init()
    {
        m_boxes.clear();
        // Records the text and answers at once, so a refusal can be compared without a box waiting
        // for input.
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            m_boxes << request.text;
            return 0;
        });
    }
    void cleanup() { Common::setMessageBoxHandler({}); }

    void allSelectThenOneUnchecked()
    {
        TagFilterDialog dialog(true);
        for (const auto& t : {tag("a"), tag("b", "a"), tag("c")})
            dialog.addTag(t);
        dialog.show();
        auto* all = child<QCheckBox>(&dialog, "checkBoxAllSelect");
        QVERIFY(all->isVisible());
        all->click();
        // Unchecking one row leaves the all-select box checked, so that box does not tell what is
        // selected. The result is taken from the rows: "b" is missing from it although the box is
        // still on.
        row(dialog, 1)->setChecked(false);
        QVERIFY(all->isChecked());
        click(&dialog, "okButton");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedTags(), (Pairs{{"", "a"}, {"", "c"}}));
    }

    void selectionIsByNameOnly()
    {
        TagFilterDialog dialog(false);
        dialog.show();
        // Checked after show(), because a child of a hidden dialog is never visible and the check
        // would then prove nothing.
        QVERIFY(!child<QCheckBox>(&dialog, "checkBoxAllSelect")->isVisible());
        for (const auto& t : {tag("x", "top"), tag("y")})
            dialog.addTag(t);
        // The superior "other" differs from the tag's own "top", yet row 0 gets checked because
        // the names match. "missing" fits no row and is ignored. The pair read back carries the
        // tag's own superior.
        dialog.setSelectedTags({{"other", "x"}, {"", "missing"}});
        QVERIFY(row(dialog, 0)->isChecked());
        QVERIFY(!row(dialog, 1)->isChecked());
        click(&dialog, "okButton");
        QCOMPARE(dialog.selectedTags(), (Pairs{{"top", "x"}}));
    }

    void okWithNothingCheckedIsAnEmptyList()
    {
        TagFilterDialog dialog(true);
        dialog.addTag(tag("a"));
        click(&dialog, "okButton");
        // An empty selection is still accepted here, so a caller needs the result code to tell it
        // from a cancelled dialog.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.selectedTags().isEmpty());
    }

    void doubleClickChangesNothing()
    {
        TagFilterDialog dialog(true);
        dialog.addTag(tag("a"));
        dialog.show();
        auto* list = child<QListWidget>(&dialog, "tagList");
        // Emits the list's signal directly, so the test does not depend on where the row is drawn.
        emit list->itemDoubleClicked(list->item(0));
        QVERIFY(!row(dialog, 0)->isChecked());
        QVERIFY(dialog.isVisible());
    }

    void tagModeNeedsAChoice()
    {
        TagModeDialog dialog;
        for (const auto& t : {tag("a"), tag("b", "a")})
            dialog.addTag(t);
        dialog.show();
        click(&dialog, "okButton");
        // Unlike the filter dialog, this one refuses an empty choice and stays open, which lets
        // the test go on with the same dialog.
        QCOMPARE(m_boxes, QStringList{"No tag selected, unable to open tag mode!"});
        QVERIFY(dialog.isVisible());
        row(dialog, 1)->setChecked(true);
        click(&dialog, "okButton");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedTagPairs(), (Pairs{{"a", "b"}}));
        QCOMPARE(dialog.selectedTags().first().name, QString("b"));
    }

    void appliedRangeReadsTheSettings_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("axis");
        QTest::newRow("player only") << "1" << "0";
        // "yes" is expected to read as off: just the exact text "1" switches a range on.
        QTest::newRow("axis, odd value") << "yes" << "1";
    }

    void appliedRangeReadsTheSettings()
    {
        QFETCH(QString, player);
        QFETCH(QString, axis);
        GlobalSettings::instance()->setValue(Key::FilterActivedOnPlayer, player);
        GlobalSettings::instance()->setValue(Key::FilterActivedOnAxis, axis);
        TagFilterAppliedRangeDialog dialog;
        QCOMPARE(dialog.onPlayerActive(), player == "1");
        QCOMPARE(dialog.onAxisActive(), axis == "1");
        // Flips the box away from the stored value before cancelling. Without the change, the last
        // comparison would hold even if Cancel saved the settings.
        child<QCheckBox>(&dialog, "onAxisActiveCheck")->setChecked(axis != "1");
        click(&dialog, "cancelButton");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(GlobalSettings::instance()->value(Key::FilterActivedOnAxis), axis);
    }
};

QTEST_MAIN(TestTagFilterDialogs)
#include "tst_tagfilterdialogs.moc"
