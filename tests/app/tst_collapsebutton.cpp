// The main window's collapse button shows a picture of what it does: a chevron up while the
// edit page's toolbar shows, a chevron down once it is collapsed.

#include "core/common_files.h"
#include "tests/support/contrast.h"
#include "tests/support/mainwindowtesting.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

class TestCollapseButton : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsWhatItDoes();

private:
    static int inkPixels(const QImage& picture);
};

void TestCollapseButton::initTestCase()
{
    pointWebPagesAtClosedPort();
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
}

// Pixels inside the border that stand out clearly from the button's ground.
int TestCollapseButton::inkPixels(const QImage& picture)
{
    const QColor ground(picture.pixel(3, 3));
    int ink = 0;
    for (int y = 3; y < picture.height() - 3; ++y) {
        for (int x = 3; x < picture.width() - 3; ++x)
            ink += contrastRatio(QColor(picture.pixel(x, y)), ground) >= 3.0 ? 1 : 0;
    }
    return ink;
}

void TestCollapseButton::showsWhatItDoes()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPushButton* button = MainWindowParts(&window).button("collapseButton");
    QCOMPARE(button->size(), QSize(30, 30));
    const QImage shown = button->grab().toImage();
    button->click();
    QVERIFY(button->isChecked());
    const QImage collapsed = button->grab().toImage();
    QVERIFY2(inkPixels(shown) >= 20, qPrintable(QString::number(inkPixels(shown))));
    QVERIFY2(inkPixels(collapsed) >= 20, qPrintable(QString::number(inkPixels(collapsed))));
    // The same picture turned over: up and down differ.
    QVERIFY(shown.mirrored(false, true) != shown);
    QVERIFY(shown != collapsed);
}

QTEST_MAIN(TestCollapseButton)
#include "tst_collapsebutton.moc"
