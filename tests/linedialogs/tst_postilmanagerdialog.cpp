/*
 * Drives the comment dialog of a subtitle line through real key and mouse events. Postils go in
 * through setPostils, become one row widget each in a list, and come back through postils() once a
 * save or an accepted question has taken them over. Focus matters, because the shortcuts are sent
 * to the row editors, so tests that type first show and activate the window. Message boxes and the
 * clock are replaced by handlers, which have to be reset after each test because they capture test
 * objects. Ownership decides which rows can be edited.
 */
#include "Frames/linedialogs/postilitemwidget.h"
#include "Frames/linedialogs/postilmanagerdialog.h"
#include "widgets/common_boxes.h"
#include "core/globalsettings.h"
#include "widgets/custompostilexttextedit.h"

#include "modalanswer.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// The current user as a number. Postils hold their author's id as a string, so "7" marks a postil
// as the user's own.
constexpr qint64 kMe = 7;

// The fixed default time keeps the tests that do not look at times independent of the real clock.
SubCtx::SubtitlePostil postil(const QString& content, const QString& uid,
                              const QDateTime& time = QDateTime(QDate(2024, 5, 1), QTime(9, 30)))
{
    return {content, "user " + uid, uid, time};
}

QStringList contents(const QList<SubCtx::SubtitlePostil>& postils)
{
    QStringList texts;
    for (const SubCtx::SubtitlePostil& p : postils)
        texts << p.content;
    return texts;
}

// Looks the row up again on each call, because adding or deleting a postil shifts the numbers: row
// 0 can be another widget after F2 or Alt+Del.
PostilItemWidget* rowWidget(PostilManagerDialog& dialog, int row)
{
    auto* list = child<QListWidget>(&dialog, "postilList");
    return qobject_cast<PostilItemWidget*>(list->itemWidget(list->item(row)));
}

QStringList rowTexts(PostilManagerDialog& dialog)
{
    QStringList texts;
    for (int row = 0; row < child<QListWidget>(&dialog, "postilList")->count(); ++row)
        texts << rowWidget(dialog, row)->text();
    return texts;
}

} // namespace

class TestPostilManagerDialog : public QObject {
    Q_OBJECT

    QStringList m_questions;
    // What the message box handler returns: 1 agrees to the question and 0 declines it.
    int m_answer = 1;

    // Focus can be checked only in an active window, as QApplication::focusWidget() is null while
    // no window of the application has the focus.
    void showActive(PostilManagerDialog& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

private slots:
    void init()
    {
        m_questions.clear();
        m_answer = 1;
        // The name written into new postils as their author. The typed comment is later expected
        // to carry it.
        GlobalSettings::instance()->userName = "me";
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            m_questions << request.text;
            return m_answer;
        });
    }
    void cleanup()
    {
        // Both handlers are static state that outlives the test. One captures this object and the
        // clock may capture a local variable, so neither may stay set.
        Common::setMessageBoxHandler({});
        PostilItemWidget::setClock({});
    }

    void emptyLineOpensWithAPlaceholderThatClosesSilently()
    {
        PostilManagerDialog dialog(kMe, true);
        QSignalSpy saved(&dialog, &PostilManagerDialog::savePostils);
        showActive(dialog);
        // With no postils set, the list still offers one empty row with the focus, ready for
        // typing.
        QCOMPARE(rowTexts(dialog), QStringList{""});
        QVERIFY(child<QPushButton>(&dialog, "saveButton")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), rowWidget(dialog, 0)->editor());
        QTest::keyClick(rowWidget(dialog, 0)->editor(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        // The untouched placeholder does not count as a change, so Escape closes without a
        // question and without a save signal.
        QVERIFY(m_questions.isEmpty());
        QCOMPARE(saved.count(), 0);
    }

    void typedCommentIsOfferedOnEscape()
    {
        PostilManagerDialog dialog(kMe, true);
        QSignalSpy saved(&dialog, &PostilManagerDialog::savePostils);
        showActive(dialog);
        QTest::keyClicks(rowWidget(dialog, 0)->editor(), "fix the timing");
        QTest::keyClick(rowWidget(dialog, 0)->editor(), Qt::Key_Escape);
        // The question is answered with 1, so Escape saves first and then closes. With 0 the
        // comment would not be expected in the result.
        QCOMPARE(m_questions, QStringList{"Comments have been modified, do you want to save?"});
        QCOMPARE(saved.count(), 1);
        QCOMPARE(contents(dialog.postils()), QStringList{"fix the timing"});
        // The new postil is stamped with the user id given to the dialog, as a string, and with
        // the user name from the settings.
        QCOMPARE(dialog.postils().first().uid, QString("7"));
        QCOMPARE(dialog.postils().first().user, QString("me"));
        QVERIFY(!dialog.isVisible());
    }

    void f2AddsAboveAndF12SavesOnce()
    {
        PostilManagerDialog dialog(kMe, false);
        dialog.setPostils({postil("old", "7")});
        QSignalSpy saved(&dialog, &PostilManagerDialog::savePostils);
        showActive(dialog);
        // The key goes to whatever holds the focus, as a real key press would. The new empty row
        // appears above the old one and takes the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(rowTexts(dialog), (QStringList{"", "old"}));
        QCOMPARE(QApplication::focusWidget(), rowWidget(dialog, 0)->editor());
        QTest::keyClicks(rowWidget(dialog, 0)->editor(), "new");
        QTest::keyClick(rowWidget(dialog, 0)->editor(), Qt::Key_F12);
        // The second F12 finds nothing changed since the first, so it must not emit again.
        QTest::keyClick(rowWidget(dialog, 0)->editor(), Qt::Key_F12);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(contents(dialog.postils()), (QStringList{"new", "old"}));
    }

    void saveDropsEmptyRows()
    {
        PostilManagerDialog dialog(kMe, false);
        // One postil is empty from the start and another is emptied below, so both ways to an
        // empty row are covered.
        dialog.setPostils({postil("a", "7"), postil("", "7"), postil("b", "7")});
        showActive(dialog);
        rowWidget(dialog, 0)->editor()->setPlainText("");
        QTest::mouseClick(child<QPushButton>(&dialog, "saveButton"), Qt::LeftButton);
        QCOMPARE(contents(dialog.postils()), QStringList{"b"});
        // Empty rows are left out of the saved result only. The list on screen keeps its three
        // rows, so row numbers and saved positions can differ.
        QCOMPARE(child<QListWidget>(&dialog, "postilList")->count(), 3);
    }

    void otherUsersPostilsAreReadOnly_data()
    {
        QTest::addColumn<qint64>("currentUser");
        QTest::addColumn<bool>("ownOnly");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("other user") << kMe << true << "8" << true;
        // An id that cannot be read as a number counts as another user's and locks the row.
        QTest::newRow("not a number") << kMe << true << "x" << true;
        QTest::newRow("own") << kMe << true << "7" << false;
        // With user id 0 nobody is logged in, and the ownership rule does not apply even though
        // ownOnly is set.
        QTest::newRow("logged out") << qint64(0) << true << "8" << false;
        QTest::newRow("not a task project") << kMe << false << "8" << false;
    }

    void otherUsersPostilsAreReadOnly()
    {
        QFETCH(qint64, currentUser);
        QFETCH(bool, ownOnly);
        QFETCH(QString, uid);
        QFETCH(bool, readOnly);
        PostilManagerDialog dialog(currentUser, ownOnly);
        dialog.setPostils({postil("theirs", uid)});
        showActive(dialog);
        PostilItemWidget* row = rowWidget(dialog, 0);
        QCOMPARE(row->editor()->isReadOnly(), readOnly);
        QCOMPARE(child<QPushButton>(row, "deletePostilButton")->isHidden(), readOnly);
        // Alt+Del must follow the same rule as the hidden button. A locked row asks nothing and
        // stays, while an open one asks once and is removed, since the answer is 1.
        QTest::keyClick(row->editor(), Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(m_questions.size(), readOnly ? 0 : 1);
        QCOMPARE(child<QListWidget>(&dialog, "postilList")->count(), readOnly ? 1 : 0);
    }

    void altDelOnTheFirstFocusesTheNewFirst()
    {
        PostilManagerDialog dialog(kMe, false);
        dialog.setPostils({postil("a", "7"), postil("b", "7"), postil("c", "7")});
        showActive(dialog);
        QCOMPARE(QApplication::focusWidget(), rowWidget(dialog, 0)->editor());
        // The widget that had the focus is deleted here, so the focus must move to the row that is
        // now first, or further shortcuts would go nowhere.
        QTest::keyClick(rowWidget(dialog, 0)->editor(), Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(rowTexts(dialog), (QStringList{"b", "c"}));
        QCOMPARE(QApplication::focusWidget(), rowWidget(dialog, 0)->editor());
        // From here on the question is declined, so the button must leave both rows in place.
        m_answer = 0;
        QTest::mouseClick(child<QPushButton>(rowWidget(dialog, 0), "deletePostilButton"),
                          Qt::LeftButton);
        QCOMPARE(rowTexts(dialog), (QStringList{"b", "c"}));
    }

    void heldArrowsWalkThroughThePostils()
    {
        PostilManagerDialog dialog(kMe, false);
        dialog.setPostils({postil("one\ntwo", "7"), postil("three", "7"), postil("four", "7")});
        showActive(dialog);
        // From the first line, three line steps lead to the last postil, since the first one has
        // two lines. Six presses go past that, so the focus must also hold at the end. It is read
        // anew for each press because it moves between editors.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), rowWidget(dialog, 2)->editor());
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), rowWidget(dialog, 0)->editor());
    }

    void markupAndUntouchedTimesSurvive()
    {
        const QDateTime old(QDate(2020, 1, 2), QTime(3, 4));
        // Holds bare signs, tags and an entity, so any conversion to or from HTML would change the
        // string.
        const QString markup = "a < b > c <b>bold</b> &amp;";
        QList<SubCtx::SubtitlePostil> saved;
        {
            PostilManagerDialog dialog(kMe, false);
            // The first row is left untouched and must keep its text and time. The second is
            // edited and must get a newer one.
            dialog.setPostils({postil(markup, "8", old), postil("edit me", "7", old)});
            showActive(dialog);
            QCOMPARE(rowWidget(dialog, 0)->text(), markup);
            rowWidget(dialog, 1)->editor()->setPlainText("edited");
            QTest::mouseClick(child<QPushButton>(&dialog, "saveButton"), Qt::LeftButton);
            // Copied before the dialog is destroyed, to be loaded into a second one below.
            saved = dialog.postils();
        }
        QCOMPARE(saved.at(0).content, markup);
        QCOMPARE(saved.at(0).editTime, old);
        QCOMPARE(saved.at(1).content, QString("edited"));
        QVERIFY(saved.at(1).editTime > old);
        PostilManagerDialog again(kMe, false);
        again.setPostils(saved);
        showActive(again);
        QCOMPARE(rowWidget(again, 0)->text(), markup);
        // Collects the texts of the row's labels, so the check finds the time wherever the row
        // shows it.
        const QStringList labels = [&] {
            QStringList texts;
            for (auto* label : rowWidget(again, 1)->findChildren<QLabel*>())
                texts << label->text();
            return texts;
        }();
        QVERIFY(labels.contains(saved.at(1).editTime.toString("yyyy-MM-dd hh:mm")));
    }

    // Written a minute apart and saved later, each postil keeps the time it was written.
    void eachPostilKeepsTheTimeItWasWritten()
    {
        // The handler captures this variable by reference, so moving it forward changes the time
        // the rows see without waiting.
        QDateTime clock(QDate(2024, 5, 1), QTime(10, 0));
        PostilItemWidget::setClock([&clock] { return clock; });
        PostilManagerDialog dialog(kMe, false);
        showActive(dialog);
        QTest::keyClicks(rowWidget(dialog, 0)->editor(), "first");
        clock = clock.addSecs(60);
        // F2 inserts the new row on top, so the next line types into another editor although the
        // row number is 0 again.
        QTest::keyClick(rowWidget(dialog, 0)->editor(), Qt::Key_F2);
        QTest::keyClicks(rowWidget(dialog, 0)->editor(), "second");
        // Saving happens at 10:05: 10:00 plus 60 and 240 seconds. The expected times are 10:01 and
        // 10:00, so a time taken at saving would fail.
        clock = clock.addSecs(240);
        QTest::keyClick(rowWidget(dialog, 0)->editor(), Qt::Key_F12);
        const QList<SubCtx::SubtitlePostil> saved = dialog.postils();
        QCOMPARE(contents(saved), (QStringList{"second", "first"}));
        QCOMPARE(saved.at(0).editTime, QDateTime(QDate(2024, 5, 1), QTime(10, 1)));
        QCOMPARE(saved.at(1).editTime, QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    }

    void authorIsShownAsPlainText()
    {
        SubCtx::SubtitlePostil p = postil("x", "7");
        p.user = "<i>name</i>";
        // The row is built on its own, without the dialog or a list, as only its labels matter
        // here.
        PostilItemWidget row(kMe, p, true);
        bool shown = false;
        // text() returns the tags in either format, so the label must match the name and also be
        // set to plain text.
        for (auto* label : row.findChildren<QLabel*>())
            shown = shown || (label->text() == p.user && label->textFormat() == Qt::PlainText);
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestPostilManagerDialog)
#include "tst_postilmanagerdialog.moc"
