// The progress dialog runs its work inside exec() and is dragged by the left button.

#include "widgets/customprogressdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The caller gives global positions and the local one is worked out at sending time, so it stays
// right after the dialog has moved. For a move, button is NoButton and the held button appears
// only in buttons, as Qt reports it. The event is handled before the function returns.
void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               const QPoint& global)
{
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestCustomProgressDialog : public QObject {
    Q_OBJECT

private slots:
    void showsTheMessageInAFramelessDialog();
    void workRunsInsideExec();
    void startWithoutWorkRunsNothing();
    void laterWorkReplacesEarlier();
    void leftDragMovesTheDialog();
    void rightDragDoesNot();
};

void TestCustomProgressDialog::showsTheMessageInAFramelessDialog()
{
    CustomProgressDialog dialog(QStringLiteral("Snapping lines"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("contentLabel"))->text(),
             QStringLiteral("Snapping lines"));
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.cancelButton()->geometry(), QRect(130, 100, 131, 31));
    QCOMPARE(dialog.progressBar()->geometry(), QRect(40, 50, 311, 31));
    QCOMPARE(dialog.progressBar()->value(), 0);
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog.size(), QSize(395, 145));
}

void TestCustomProgressDialog::workRunsInsideExec()
{
    // The braces matter: with parentheses, dialog(QString()) would declare a function instead of
    // an object.
    CustomProgressDialog dialog{QString()};
    bool visibleDuringWork = false;
    bool mappedDuringWork = false;
    QElapsedTimer clock;
    // Stays at -1 if the work never runs, which fails the check on the delay.
    qint64 delay = -1;
    // Captures by reference, which holds because the work runs inside exec(), while these locals
    // still exist.
    dialog.setWorkFunction([&] {
        visibleDuringWork = dialog.isVisible();
        mappedDuringWork = dialog.testAttribute(Qt::WA_Mapped);
        delay = clock.elapsed();
        // Ends exec(); without it the dialog would stay open and the test would hang.
        dialog.accept();
    });
    clock.start();
    // Called before exec(), yet the work must not run here: it would find the dialog invisible.
    dialog.start();
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(visibleDuringWork);
    // The work has to wait at least 90 ms after start(); on failure the measured delay is printed.
    QVERIFY2(delay >= 90, qPrintable(QString::number(delay)));
    // isVisible() turns true as soon as the dialog is told to show; the mapped attribute tells
    // that the window really came up.
    QVERIFY(mappedDuringWork);
}

void TestCustomProgressDialog::startWithoutWorkRunsNothing()
{
    CustomProgressDialog dialog{QString()};
    dialog.start();
    // The only way out of exec() in this test. A result of Rejected shows that nothing accepted
    // the dialog in the 300 ms before.
    QTimer::singleShot(300, &dialog, &QDialog::reject);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

void TestCustomProgressDialog::laterWorkReplacesEarlier()
{
    CustomProgressDialog dialog{QString()};
    int ran = 0;
    // Does not close the dialog, so if this one ran in place of the second, exec() would not
    // return.
    dialog.setWorkFunction([&] { ran = 1; });
    dialog.setWorkFunction([&] {
        ran = 2;
        dialog.accept();
    });
    dialog.start();
    dialog.exec();
    QCOMPARE(ran, 2);
}

void TestCustomProgressDialog::leftDragMovesTheDialog()
{
    CustomProgressDialog dialog{QString()};
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Read after the window is exposed, since a window manager may place it elsewhere than at 100,
    // 100.
    const QPoint start = dialog.frameGeometry().topLeft();
    const QPoint grip = start + QPoint(20, 20);
    sendMouse(&dialog, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, grip);
    sendMouse(&dialog, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, grip + QPoint(30, 15));
    sendMouse(&dialog, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, grip + QPoint(30, 15));
    // The window system may apply a move late, so the position is polled instead of compared once.
    QTRY_COMPARE(dialog.pos(), start + QPoint(30, 15));
}

void TestCustomProgressDialog::rightDragDoesNot()
{
    CustomProgressDialog dialog{QString()};
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    const QPoint grip = dialog.frameGeometry().topLeft() + QPoint(20, 20);
    sendMouse(&dialog, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, grip);
    sendMouse(&dialog, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, grip + QPoint(30, 15));
    // Gives a late move time to arrive; comparing at once could pass before the dialog had moved.
    QTest::qWait(50);
    QCOMPARE(dialog.pos(), start);
}

QTEST_MAIN(TestCustomProgressDialog)
#include "tst_customprogressdialog.moc"
