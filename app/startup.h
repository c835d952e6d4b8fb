#pragma once
// Start-up decisions that are made before or around the application object, kept apart from
// main so they can be tested.

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace StartUp {

// Runs a throw-away OpenGL context in a child process, so a driver that hangs or crashes
// cannot take the program with it; answers whether hardware OpenGL works. Call before any
// Qt object or thread exists.
bool hardwareOpenGlWorks();

// Setting HighDpiScalingMode: 0 automatic (screens of 2000 pixels or more in either direction),
// 1 off, 2 on.
bool highDpiScalingWanted(int mode, const QSize& primaryScreen);

// The project file named on the command line, or empty. A path with spaces given without
// quotes arrives split over several arguments.
QString projectFileArgument(const QStringList& arguments);

// SIGTERM and SIGINT end the event loop, so the normal exit path still saves everything.
void quitOnTerminationSignals();
// Runs on SIGTERM or SIGINT just before the event loop ends. A logout or shutdown passes the
// window's close event, so this is where the pages keep their unsaved work; empty clears it.
void setTerminationHook(std::function<void()> hook);

} // namespace StartUp
