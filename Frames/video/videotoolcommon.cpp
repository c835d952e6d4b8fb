/*
 * Checks paths before a run, with a toast for each refusal, and turns ffmpeg's console text and
 * JSON objects into plain values. The functions keep no state between calls apart from compiled
 * patterns, so they can be called in any order.
 */
#include "Frames/video/videotoolcommon.h"

#include "media/ffmpegwork.h"
#include "widgets/messagewidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSize>

namespace VideoToolCommon {

namespace {

// Free functions have no tr() of their own; the context name must match the one in the translation
// files.
QString tr(const char* text)
{
    return QCoreApplication::translate("VideoToolCommon", text);
}

// A folder that does not exist lists nothing, so it counts as empty too.
bool folderHasEntries(const QString& folder)
{
    return !QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

void toast(QWidget* window, const QString& text)
{
    Common::showMessage(window, text, QSize(200, 80), 3000);
}

bool checkPath(QWidget* window, const QString& path, const QString& label, bool isOutput)
{
    if (path.isEmpty()) {
        toast(window, label + tr(" input file_path cann't be empty."));
        return false;
    }
    const QFileInfo info(path);
    if (!isOutput && !info.exists()) {
        toast(window, label + tr(" input file_path does not exist."));
        return false;
    }
    if (!folderHasEntries(info.absolutePath())) {
        toast(window, label + tr(" input file_path is invalid."));
        return false;
    }
    return true;
}

bool outputIsInput(QWidget* window, const QString& output, const QString& input)
{
    // The canonical path resolves links and is empty for a missing file. Without the test for
    // empty, two missing files would compare as equal.
    const QString outputPath = QFileInfo(output).canonicalFilePath();
    if (outputPath.isEmpty() || outputPath != QFileInfo(input).canonicalFilePath())
        return false;
    toast(window, tr("The output file cannot be one of the input files!"));
    return true;
}

QString logGrey()
{
    return QStringLiteral("#989898");
}

// Any code other than 0 and 1, negative ones included, reads as cancelled.
QString verdict(int exitCode)
{
    if (exitCode == 0)
        return tr("success.");
    if (exitCode == 1)
        return tr("failed.");
    return tr("cancel.");
}

int inputDurationMs(const QString& chunk)
{
    static const QRegularExpression pattern(QStringLiteral("Duration: (\\d+):(\\d+):(\\d+)\\.(\\d+), start:"));
    const QRegularExpressionMatch match = pattern.match(chunk);
    if (!match.hasMatch())
        return -1;
    // "Duration: 00:01:02.50, start:" gives 60000 + 2000 + 50 * 10 = 62500; the fraction is taken
    // as hundredths of a second.
    return match.captured(1).toInt() * 3600000 + match.captured(2).toInt() * 60000
           + match.captured(3).toInt() * 1000 + match.captured(4).toInt() * 10;
}

ProgressLine progressLine(const QString& chunk)
{
    static const QRegularExpression pattern(
        QStringLiteral("frame=.* fps=(.*) q=.+ size=.+ time=(.*) bitrate=.* speed=(.*)"));
    const QRegularExpressionMatch match = pattern.match(chunk);
    ProgressLine line;
    if (!match.hasMatch())
        return line;
    line.matched = true;
    line.fps = match.captured(1);
    // An unreadable time still leaves the line matched, so callers get its fps and speed.
    if (!FFmpegWork::progressTimeMs(match.captured(2), &line.timeMs))
        line.timeMs = 0;
    line.speed = match.captured(3).trimmed();
    return line;
}

QMap<QString, QString> textMembers(const QJsonObject& object)
{
    QMap<QString, QString> texts;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        QString text;
        if (value.isString())
            text = value.toString();
        else if (value.isDouble())
            text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        else if (value.isBool())
            text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        // Null, array and object values keep their key with an empty text.
        texts.insert(it.key(), text);
    }
    return texts;
}

} // namespace VideoToolCommon
