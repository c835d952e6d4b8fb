// The table editor's insert, offset and split operations through the real dialogs.
#include "Frames/linedialogs/insertmultilinesdialog.h"
#include "Frames/linedialogs/modallineeditdialogs.h"
#include "Frames/linedialogs/offsettimedialog.h"
#include "Frames/linedialogs/splitsubtitledialog.h"
#include "table/lineeditdialogs.h"
#include "table/subtitletableeditor.h"
#include "widgets/sidebaredit.h"
#include "widgets/subtitletimeedit.h"

#include "../support/tablecommandfixture.h"
#include "modalanswer.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace TableTesting;
using Key = GlobalSettings::SettingKey;

namespace {

QStringList timedTexts(const SubtitleModelBase& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const SubtitleDialog l = model.dialogAt(row);
        rows << QString("%1-%2 %3").arg(l.start).arg(l.end).arg(l.ext.original);
    }
    return rows;
}

} // namespace

class TestTableEditorDialogs : public QObject {
    Q_OBJECT

    struct Editing : Table {
        // The editor is handed pointers to the view, tagMode, stack and callBack. The view comes
        // from the Table base and the other three are declared above editor, so they are
        // constructed before it and destroyed after it; keep that declaration order.
        Editing()
            : editor(&view, {[] { return 0; }, [] { return 0; }}, &tagMode, [] { return 0; },
                     [] { return true; }, [] { return true; }, [] { return true; },
                     [] { return true; }, &stack, &callBack, nullptr)
        {
            LineEditDialogs::install(&dialogs);
        }
        // The destructor body runs before the members are destroyed, so the installed pointer is
        // cleared while dialogs still exists.
        ~Editing() { LineEditDialogs::install(nullptr); }
        void setCurrent(int row) { view.setCurrentIndex(model.index(row, 0)); }

        ModalLineEditDialogs dialogs;
        SubtitleTableEditor::Tags tagMode;
        QUndoStack stack;
        PartsCallBack callBack;
        SubtitleTableEditor editor;
    };

private slots:
    void insertThroughTheDialog()
    {
        // Gives each inserted line its length of 500 ms, from which the expected 900-1400 and
        // 1400-1900 follow.
        GlobalSettings::instance()->setValue(Key::BlankTimeValue, "00:00:00,500");
        Editing e;
        e.load(numberedLines(2));
        e.setCurrent(0);
        // The answer is set up before the operation starts, because the modal dialog opens inside
        // insertMultiLines() and has to be closed for that call to return.
        answerModal<InsertMultiLinesDialog>([](InsertMultiLinesDialog* dialog) {
            child<QSpinBox>(dialog, "lineCountEdit")->setValue(2);
            QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        });
        e.editor.insertMultiLines();
        QCOMPARE(timedTexts(e.model),
                 (QStringList{"0-900 line 0", "900-1400 blank time axis 1",
                              "1400-1900 blank time axis 2", "1000-1900 line 1"}));
        // Both inserted rows make up one undo step.
        QCOMPARE(e.stack.count(), 1);
    }

    void offsetThroughTheDialog()
    {
        // With these two settings the shift covers the current row and the row after it: 1000
        // becomes 1250 and 2000 becomes 2250, while row 0 above stays put.
        GlobalSettings::instance()->setValue(Key::OffsetTimeMode, "1");
        GlobalSettings::instance()->setValue(Key::OffsetTimeTarget, "1");
        Editing e;
        e.load(numberedLines(3));
        e.setCurrent(1);
        answerModal<OffsetTimeDialog>([](OffsetTimeDialog* dialog) {
            child<SubtitleTimeEdit>(dialog, "offsetTimeEdit")->setValue(250);
            QTest::mouseClick(child<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
        });
        e.editor.offsetTimes();
        QCOMPARE(timedTexts(e.model),
                 (QStringList{"0-900 line 0", "1250-2150 line 1", "2250-3150 line 2"}));
    }

    void splitThroughTheDialog()
    {
        // Makes the Enter key in the text field perform the split, so the answer below needs no
        // button click.
        GlobalSettings::instance()->setValue(Key::SplitWhenEnter, "1");
        Editing e;
        e.load({line(0, 2999, "abcd")});
        e.setCurrent(0);
        answerModal<SplitSubtitleDialog>([](SplitSubtitleDialog* dialog) {
            auto* edit = child<SidebarEdit>(dialog, "lonelyEdit");
            QTextCursor cursor = edit->textCursor();
            // Two of the four characters lie before the cursor, so the time is halved as well: the
            // first part ends at 1499 and the second starts one millisecond later, at 1500.
            cursor.setPosition(2);
            edit->setTextCursor(cursor);
            QTest::keyClick(edit, Qt::Key_Enter);
        });
        e.editor.splitCurrentDialog();
        QCOMPARE(timedTexts(e.model), (QStringList{"0-1499 ab", "1500-2999 cd"}));
    }

    void closedDialogsChangeNothing()
    {
        Editing e;
        e.load(numberedLines(2));
        e.setCurrent(0);
        // Rejecting must leave no command on the undo stack. The three operations share one stack,
        // so a single count at the end covers them all.
        answerModal<InsertMultiLinesDialog>([](QDialog* dialog) { dialog->reject(); });
        e.editor.insertMultiLines();
        answerModal<OffsetTimeDialog>([](QDialog* dialog) { dialog->reject(); });
        e.editor.offsetTimes();
        answerModal<SplitSubtitleDialog>([](QDialog* dialog) { dialog->reject(); });
        e.editor.splitCurrentDialog();
        QCOMPARE(e.stack.count(), 0);
    }
};

QTEST_MAIN(TestTableEditorDialogs)
#include "tst_tableeditordialogs.moc"
