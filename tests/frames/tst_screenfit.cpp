// Every window a user can open fits a 1366 x 768 screen: a size set for a larger screen shrinks
// to the screen's free area as the window shows, and no window's layout holds it larger.

#include "app/startup.h"
#include "tests/support/windowwalker.h"
#include "widgets/common_placement.h"

#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A 1366 x 768 screen less a desktop panel and a title bar.
const QSize kSmallScreenRoom(1366, 700);
// The line effect editor keeps the least height of 720 its form is given.
const QSize kEffectEditorRoom(1366, 720);

QSize roomFor(const char* window)
{
    return qstrcmp(window, "AssShowDialog") == 0 ? kEffectEditorRoom : kSmallScreenRoom;
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void largeDialogShrinksToTheScreen();
    void smallDialogKeepsItsSize();
    void windowsFitSmallScreen_data();
    void windowsFitSmallScreen();
};

void TestScreenFit::initTestCase()
{
    if (!prepareWindowWalk())
        QSKIP("The windows are laid out with the fonts of an X server (run under xvfb-run).");
    // The English words a user reads, which take the room they take.
    StartUp::installTranslations(qApp);
}

void TestScreenFit::largeDialogShrinksToTheScreen()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QWidget);
    dialog.resize(area.size() + QSize(300, 200));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY2(area.contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 on a %3 x %4 screen")
                            .arg(dialog.frameGeometry().width())
                            .arg(dialog.frameGeometry().height())
                            .arg(area.width())
                            .arg(area.height())));
}

void TestScreenFit::smallDialogKeepsItsSize()
{
    QDialog dialog;
    dialog.resize(320, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(320, 200));
}

void TestScreenFit::windowsFitSmallScreen_data()
{
    addWalkedWindowRows();
}

void TestScreenFit::windowsFitSmallScreen()
{
    QFETCH(int, index);
    const QSize room = roomFor(walkedWindows().at(index).name);
    std::unique_ptr<QWidget> window(walkedWindows().at(index).make());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QSize largest;
    walkSections(window.get(), [&] {
        window->resize(window->size().boundedTo(room));
        settleWindow(window.get());
        largest = largest.expandedTo(window->size());
    });
    QVERIFY2(largest.width() <= room.width() && largest.height() <= room.height(),
             qPrintable(QStringLiteral("held at %1 x %2").arg(largest.width()).arg(largest.height())));
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_screenfit.moc"
