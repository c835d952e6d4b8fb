#pragma once
// The program's application object: project files handed over by the desktop and facts for the
// start-up log.

#include <QApplication>
#include <QSize>
#include <QString>

class QWidget;

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool event(QEvent* e) override;

    static void showFileWriteFailed(QWidget* parent);
    // The OpenGL renderer's name, empty when no OpenGL context can be made.
    static QString graphicsAdapterNames();
    // Pixels of the screen holding the point (10, 10); invalid when no screen holds it. Before
    // the application object exists the X server is asked.
    static QSize primaryScreenResolution();
    static QString architectureText();
};
