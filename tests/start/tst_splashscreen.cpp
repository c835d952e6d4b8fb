/*
 * Shows the splash screen once and checks its fixed size, its place at the centre of its screen,
 * its texts, its logo and its translucent background.
 */
#include "Frames/start/splashscreen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

class TestSplashScreen : public QObject {
    Q_OBJECT

private slots:
    void sizedCentredWithTip();
};

void TestSplashScreen::sizedCentredWithTip()
{
    SplashScreen splash;
    splash.show();
    QCOMPARE(splash.size(), QSize(520, 338));
    const QRect screen = splash.screen()->geometry();
    // QRect::center() rounds to whole pixels, so a centred window may be off by one.
    QVERIFY(qAbs(splash.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(splash.geometry().center().y() - screen.center().y()) <= 1);
    QCOMPARE(splash.findChild<QLabel*>("tip")->text(), "Initializing page layout...");
    // A null pixmap would mean that the logo image failed to load.
    QVERIFY(!splash.findChild<QLabel*>("logo")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(splash.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(splash.windowTitle(), QStringLiteral("zvu"));
}

QTEST_MAIN(TestSplashScreen)
#include "tst_splashscreen.moc"
