#pragma once
// The picture shown while the program starts.

#include <QSplashScreen>

class SplashScreen : public QSplashScreen {
    Q_OBJECT
public:
    SplashScreen();
};
