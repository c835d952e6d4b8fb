#pragma once
// What the cut, extraction and conversion windows share: path checks, log colours and the
// reading of ffmpeg's and ffprobe's texts.

#include <QMap>
#include <QString>

class QJsonObject;

class QTextEdit;
class QWidget;

namespace VideoToolCommon {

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

// The input duration of a "Duration: h:m:s.ff, start:" line in the chunk, in ms; -1 without one.
int inputDurationMs(const QString& chunk);

// A progress line of ffmpeg's: "frame=... fps=F q=... size=... time=T bitrate=... speed=S".
struct ProgressLine {
    bool matched = false;
    QString fps;
    int timeMs = 0; // 0 when the time cannot be read
    QString speed;  // without surrounding white space
};
ProgressLine progressLine(const QString& chunk);

// Every member of the object as text: numbers in their shortest form, nested values empty.
QMap<QString, QString> textMembers(const QJsonObject& object);

} // namespace VideoToolCommon
