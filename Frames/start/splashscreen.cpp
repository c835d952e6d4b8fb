#include "Frames/start/splashscreen.h"

#include "core/common_files.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 338;

QLabel* namedLabel(const QString& name, Qt::Alignment alignment)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setAlignment(alignment);
    return label;
}

QWidget* background()
{
    auto* bg = new QWidget;
    bg->setObjectName("bg");
    bg->setFixedSize(kWidth, 311);
    QLabel* logo = namedLabel("logo", Qt::AlignHCenter);
    logo->setPixmap(QPixmap(":/icons/splashscreen_logo.png"));
    QLabel* promote = namedLabel("promote", Qt::AlignHCenter);
    promote->setText(SplashScreen::tr("promote"));
    promote->setFixedWidth(530);
    QLabel* copyright = namedLabel("copyright", Qt::AlignRight);
    copyright->setText(SplashScreen::tr("copyright"));

    auto* layout = new QVBoxLayout(bg);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(74);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(35);
    layout->addWidget(promote, 0, Qt::AlignHCenter);
    layout->addSpacing(0);
    layout->addWidget(copyright);
    layout->addSpacing(0);
    return bg;
}

} // namespace

// The base class puts the empty splash's top-left corner at the screen's centre; moving it back
// by half the final size centres the splash.
SplashScreen::SplashScreen() : QSplashScreen(QPixmap())
{
    setObjectName("splashscreen");
    // The program's name, as its main window shows it, where a window list names the splash.
    setWindowTitle(QCoreApplication::translate("SubtitleEditPage", "zvu"));
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(Common::readTextFile(":/qss/splash_screen.qss"));

    QLabel* tip = namedLabel("tip", Qt::AlignLeft | Qt::AlignVCenter);
    tip->setText(tr("Initializing page layout..."));
    tip->setFixedSize(519, 27);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(background());
    layout->addWidget(tip);

    setFixedSize(kWidth, kHeight);
    const QRect area = geometry();
    setGeometry(QRect(area.topLeft() - QPoint(kWidth / 2, kHeight / 2), area.size()));
}
