/*
 * Shows a notice with or without a parent and checks it from outside, by its geometry, its child
 * widgets looked up by object name, and its signals. Each test makes its own notice, and those
 * that click or close it hold it in a QPointer to see it deleted. The button test is table-driven:
 * buttons_data() gives the button, the task id and the signals to expect, and buttons() runs once
 * for each row.
 */
#include "Frames/start/messagedialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

class TestMessageDialog : public QObject {
    Q_OBJECT

private slots:
    void placedInParentCorner();
    void placedOnScreenWithoutParent();
    void buttons_data();
    void buttons();
    void longTextWraps();
};

// The parent sits away from the screen's origin: the notice still follows the parent's own
// rectangle, not its position.
void TestMessageDialog::placedInParentCorner()
{
    QWidget parent;
    parent.setGeometry(300, 200, 800, 600);
    parent.show();
    auto* notice = new MessageDialog("Download finished", "a\nDownload finished", &parent);
    notice->show();
    // In the parent's coordinates this is QRect(465, 360, 315, 220), so the parent's own offset of
    // 300, 200 must not show up in it.
    QCOMPARE(notice->geometry(), QRect(800 - 20 - 315, 600 - 20 - 220, 315, 220));
    QVERIFY(!notice->isWindow());
}

void TestMessageDialog::placedOnScreenWithoutParent()
{
    QPointer<MessageDialog> notice = new MessageDialog("t", "x");
    notice->show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is left + width - 1 on both sides, so the one-off cancels out and the gap is
    // exactly 20.
    QCOMPARE(notice->geometry().right(), area.right() - 20);
    QCOMPARE(notice->geometry().bottom(), area.bottom() - 20);
    QCOMPARE(notice->size(), QSize(315, 220));
    notice->close();
    // Retries while events run, since the deletion need not have happened when close() returns.
    QTRY_VERIFY(notice.isNull());
}

void TestMessageDialog::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<qlonglong>("taskId");
    QTest::addColumn<int>("views");
    // An invalid QVariant means that taskOpenRequested must not be emitted; a valid one holds the
    // id it must carry.
    QTest::addColumn<QVariant>("opened");
    QTest::newRow("window close") << "winCloseButton" << qlonglong(5) << 0 << QVariant();
    QTest::newRow("mac close") << "macCloseButton" << qlonglong(5) << 0 << QVariant();
    QTest::newRow("view") << "clickViewButton" << qlonglong(5) << 1 << QVariant();
    QTest::newRow("open task") << "openTaskButton" << qlonglong(42) << 0 << QVariant(42LL);
    QTest::newRow("open task default id") << "openTaskButton" << qlonglong(-2) << 0
                                          << QVariant(-1LL);
}

// Every button closes the notice, and closing deletes it. -2 leaves the id unset.
void TestMessageDialog::buttons()
{
    QFETCH(QString, button);
    QFETCH(qlonglong, taskId);
    QFETCH(int, views);
    QFETCH(QVariant, opened);
    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    QPointer<MessageDialog> notice = new MessageDialog("t", "x", &parent);
    if (taskId != -2)
        notice->setTaskId(taskId);
    notice->setOpenTaskButtonVisible(true);
    auto* mac = notice->findChild<QPushButton*>("macCloseButton");
    QVERIFY(mac->isHidden());
    // Shown by hand because it starts hidden, and the "mac close" row has to click it.
    mac->show();
    notice->show();
    QSignalSpy viewSpy(notice.data(), &MessageDialog::viewRequested);
    QSignalSpy openSpy(notice.data(), &MessageDialog::taskOpenRequested);
    QTest::mouseClick(notice->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(viewSpy.count(), views);
    QCOMPARE(openSpy.count(), opened.isValid() ? 1 : 0);
    if (opened.isValid())
        QCOMPARE(openSpy.at(0).at(0).toLongLong(), opened.toLongLong());
    QTRY_VERIFY(notice.isNull());
}

void TestMessageDialog::longTextWraps()
{
    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    // 2000 times five characters, 10000 in all: far more than fits, yet the size must stay 315 x
    // 220.
    const QString text = QString("word ").repeated(2000);
    auto* notice = new MessageDialog("t", text, &parent);
    QVERIFY(notice->findChild<QPushButton*>("openTaskButton")->isHidden());
    notice->show();
    auto* content = notice->findChild<QLabel*>("contentLabel");
    QVERIFY(content->wordWrap());
    QCOMPARE(content->text(), text);
    QVERIFY(content->width() <= notice->width());
    QCOMPARE(notice->size(), QSize(315, 220));
}

QTEST_MAIN(TestMessageDialog)
#include "tst_messagedialog.moc"
