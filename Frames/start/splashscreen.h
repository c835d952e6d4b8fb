#pragma once
// The picture shown while the main window is built: logo, slogan, copyright and a fixed tip.

#include <QSplashScreen>

class SplashScreen : public QSplashScreen {
    Q_OBJECT
public:
    SplashScreen();
};
