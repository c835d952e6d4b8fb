/*
 * Fills the split dialog with a translation and an original text, works it by mouse and keyboard,
 * and compares the pieces it makes. An Ok with text left accepts and yields one piece per line; an
 * Ok with nothing left must keep the window open and yield none. The choice whether Return splits
 * at once lives in the global settings, which the tests share and therefore reset before they run.
 */
#include "Frames/linedialogs/splitsubtitledialog.h"
#include "core/globalsettings.h"
#include "widgets/sidebaredit.h"

#include "modalanswer.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using Key = GlobalSettings::SettingKey;

namespace {

SubCtx::SubExtData texts(const QString& translation, const QString& original)
{
    SubCtx::SubExtData text;
    text.translation = translation;
    text.original = original;
    return text;
}

// Turns a piece into "translation|original", so one list comparison covers both texts, the order
// and the count. An empty side stays visible, as in "C|".
QStringList describe(const QList<SubCtx::SubExtData>& pieces)
{
    QStringList result;
    for (const SubCtx::SubExtData& piece : pieces)
        result << piece.translation + "|" + piece.original;
    return result;
}

} // namespace

class TestSplitSubtitleDialog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and data row. The settings object is a
    // singleton, so a "1" left by one test would otherwise reach the next.
    void init() { GlobalSettings::instance()->setValue(Key::SplitWhenEnter, "0"); }

    void okMakesPieces_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("original");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("pieces");
        // Lines are paired by position: the third translation line has no partner among two
        // original lines, so its piece gets an empty original instead of being lost.
        QTest::newRow("shorter original padded") << "A\nB\nC" << "x\ny" << 0
                                                 << QStringList{"A|x", "B|y", "C|"};
        QTest::newRow("shorter translation padded") << "A" << "x\ny" << 0
                                                    << QStringList{"A|x", "|y"};
        // Pieces are trimmed and blank lines dropped, so three lines give two pieces here.
        QTest::newRow("translation only, blanks vanish") << " first \n\nsecond" << "" << 1
                                                         << QStringList{"first|", "second|"};
        QTest::newRow("original only") << "" << "one\ntwo" << 1 << QStringList{"|one", "|two"};
        QTest::newRow("no line feed") << "" << "  whole  " << 1 << QStringList{"|whole"};
    }

    void okMakesPieces()
    {
        QFETCH(QString, translation);
        QFETCH(QString, original);
        QFETCH(int, page);
        QFETCH(QStringList, pieces);
        SplitSubtitleDialog dialog;
        dialog.setDialog(texts(translation, original));
        // Page 0 shows the two editors when both texts exist; page 1 shows the single "lonelyEdit"
        // when one of them is empty.
        QCOMPARE(child<QStackedWidget>(&dialog, "editStack")->currentIndex(), page);
        QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(describe(dialog.resultDialogs()), pieces);
    }

    void nothingLeftKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::newRow("text deleted") << "";
        QTest::newRow("blank lines only") << "\n \n";
    }

    void nothingLeftKeepsTheDialogOpen()
    {
        QFETCH(QString, replacement);
        SplitSubtitleDialog dialog;
        dialog.setDialog(texts("", "abc"));
        // The check after the click reads isVisible(), which is false for a dialog that was not
        // shown.
        dialog.show();
        child<SidebarEdit>(&dialog, "lonelyEdit")->setPlainText(replacement);
        QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.resultDialogs().isEmpty());
        QCOMPARE(GlobalSettings::instance()->value(Key::SplitWhenEnter), QString("0"));
    }

    void bothTextsDeletedKeepsTheDialogOpen()
    {
        SplitSubtitleDialog dialog;
        dialog.setDialog(texts("t", "o"));
        dialog.show();
        child<SidebarEdit>(&dialog, "translationEdit")->setPlainText(" ");
        child<SidebarEdit>(&dialog, "originalEdit")->setPlainText("\n");
        QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.resultDialogs().isEmpty());
    }

    void enterSplitsAndCloses_data()
    {
        QTest::addColumn<bool>("splitWhenEnter");
        QTest::newRow("checked") << true;
        QTest::newRow("clear") << false;
    }

    void enterSplitsAndCloses()
    {
        QFETCH(bool, splitWhenEnter);
        // Stored before the dialog exists, because the check box takes its starting state from
        // this setting.
        GlobalSettings::instance()->setValue(Key::SplitWhenEnter, splitWhenEnter ? "1" : "0");
        SplitSubtitleDialog dialog;
        dialog.setDialog(texts("", "abcd"));
        QCOMPARE(child<QCheckBox>(&dialog, "enterSplitCheck")->isChecked(), splitWhenEnter);
        dialog.show();
        auto* edit = child<SidebarEdit>(&dialog, "lonelyEdit");
        QTextCursor cursor = edit->textCursor();
        // Position 2 lies between "ab" and "cd". textCursor() returns a copy, so the move takes
        // effect through setTextCursor().
        cursor.setPosition(2);
        edit->setTextCursor(cursor);
        QTest::keyClick(edit, Qt::Key_Return);
        // Gives queued events a chance to run before the text and the visibility are read.
        QCoreApplication::processEvents();
        QCOMPARE(edit->toPlainText(), QString("ab\ncd"));
        // Return breaks the line in both rows; the setting decides just whether the dialog then
        // closes with its pieces.
        QCOMPARE(dialog.isVisible(), !splitWhenEnter);
        if (splitWhenEnter)
            QCOMPARE(describe(dialog.resultDialogs()), (QStringList{"|ab", "|cd"}));
    }

    void okStoresTheEnterChoice()
    {
        SplitSubtitleDialog dialog;
        dialog.setDialog(texts("", "a"));
        // init() stored "0", so the "1" found at the end must have been written by this Ok.
        child<QCheckBox>(&dialog, "enterSplitCheck")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(GlobalSettings::instance()->value(Key::SplitWhenEnter), QString("1"));
    }
};

QTEST_MAIN(TestSplitSubtitleDialog)
#include "tst_splitsubtitledialog.moc"
