// Pictures of every walked window as a user sees it: the program's sheets and its English
// wording, the main window at a chosen screen size. Not a test: a developer looks at them.
//   xvfb-run -a -s "-screen 0 1366x768x24" build/tests/windowshots DIR 1366x768 [NAME-PATTERN]

#include "app/startup.h"
#include "tests/support/windowwalker.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>
#include <memory>

namespace {

// What a desktop leaves of the screen's height to a maximised window: a panel and a title bar.
const int kDesktopFrameHeight = 68;

void shootWindow(const WalkedWindow& walked, const QString& folder, const QSize& screen)
{
    std::unique_ptr<QWidget> window(walked.make());
    if (qobject_cast<MainWindow*>(window.get()))
        window->resize(screen.width(), screen.height() - kDesktopFrameHeight);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        std::fprintf(stderr, "%s never showed\n", walked.name);
    const QString name = QString::fromLatin1(walked.name).replace(QLatin1Char(' '), QLatin1Char('_'));
    int section = 0;
    const auto shoot = [&] {
        const QString file =
            QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(section++, 2, 10, QLatin1Char('0'));
        window->grab().save(file);
        const QSize size = window->frameGeometry().size();
        const bool tooLarge = size.width() > screen.width() || size.height() > screen.height();
        std::printf("%s %dx%d%s\n", qPrintable(file), size.width(), size.height(),
                    tooLarge ? " LARGER THAN THE SCREEN" : "");
    };
    walkSections(window.get(), [&] {
        shoot();
        // What a scroll area holds below its fold is seen too, once scrolled to its end.
        for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
            QScrollBar* bar = area->verticalScrollBar();
            if (!area->isVisibleTo(window.get()) || bar->maximum() == 0)
                continue;
            const int shown = bar->value();
            bar->setValue(bar->maximum());
            settleWindow(window.get());
            shoot();
            bar->setValue(shown);
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: windowshots DIR WIDTHxHEIGHT [NAME-PATTERN]\n");
        return 2;
    }
    const QStringList size = arguments.at(2).split(QLatin1Char('x'));
    const QSize screen(size.value(0).toInt(), size.value(1).toInt());
    const QRegularExpression pattern(arguments.value(3));
    GlobalSettings::instance()->init();
    StartUp::installTranslations(&app);
    if (!prepareWindowWalk()) {
        std::fprintf(stderr, "windowshots needs an X server\n");
        return 2;
    }
    for (const WalkedWindow& walked : walkedWindows()) {
        if (pattern.match(QLatin1String(walked.name)).hasMatch())
            shootWindow(walked, arguments.at(1), screen);
    }
    return 0;
}
