#pragma once
// Start-up decisions that are made before or around the application object, kept apart from
// main so they can be tested.

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace StartUp {

// Runs `probe` in a child process, so a driver that hangs or crashes cannot take the program
// with it, and selects software OpenGL (LIBGL_ALWAYS_SOFTWARE=1) only when the probe answers
// false. A probe that crashes or is still running after `timeoutMs` decides nothing. Call before
// any Qt object or thread exists.
void chooseOpenGlDriver(const std::function<bool()>& probe, int timeoutMs);
// The same with the real probe, a throw-away OpenGL context, and its time limit.
void chooseOpenGlDriver();

// Setting HighDpiScalingMode: 0 automatic (screens of 2000 pixels or more in either direction),
// 1 off, 2 on.
bool highDpiScalingWanted(int mode, const QSize& primaryScreen);

// The project file named on the command line, or empty. A path with spaces given without
// quotes arrives split over several arguments.
QString projectFileArgument(const QStringList& arguments);

// Installs the program's translations, each translator owned by `owner`. The English wording of
// the text keys comes first, so a translation of the interface language that is installed after
// it wins, and a key it lacks still reads as words.
void installTranslations(QObject* owner);

// SIGTERM and SIGINT end the event loop, so the normal exit path still saves everything.
void quitOnTerminationSignals();
// True once such a signal was handled. One that arrives while start-up still processes events
// comes before the event loop runs, where quitting does nothing: the caller must not enter it.
bool terminationRequested();
// Runs on SIGTERM or SIGINT just before the event loop ends. A logout or shutdown passes the
// window's close event, so this is where the pages keep their unsaved work; empty clears it.
void setTerminationHook(std::function<void()> hook);

} // namespace StartUp
