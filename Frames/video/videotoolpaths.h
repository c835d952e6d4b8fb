#pragma once
// The path checks and the log colours the cut, extraction and conversion windows share.

#include <QString>

class QTextEdit;
class QWidget;

namespace VideoToolPaths {

// Every toast of these windows: 200 x 80 for 3 s over the window.
void toast(QWidget* window, const QString& text);

// The label followed by what is wrong, as a toast; false when the path cannot be used. An output
// path need not exist, but the folder holding it must have entries.
bool checkPath(QWidget* window, const QString& path, const QString& label, bool isOutput);

// True (with its toast) when `output` names the same file as `input`, so a run would overwrite
// what it reads.
bool outputIsInput(QWidget* window, const QString& output, const QString& input);

// The grey of the logs, and a run's closing line for an ffmpeg exit code.
QString logGrey();
QString verdict(int exitCode);

} // namespace VideoToolPaths
