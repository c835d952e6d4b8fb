#include "Frames/dubbing/dubpreviewcommand.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <utility>

namespace {

QString factor(double value)
{
    return QString::number(value, 'f', 5);
}

QString seconds(int ms)
{
    return QString::number(ms / 1000.0, 'f', 3);
}

// The block's time window: its earliest start and latest end.
std::pair<int, int> windowOf(const DubPreviewCommand::Block& block)
{
    QList<int> times;
    for (const DubPreviewCommand::DubLine& line : block.lines)
        times << line.start << line.end;
    if (times.isEmpty())
        return {0, 0};
    return {*std::min_element(times.begin(), times.end()),
            *std::max_element(times.begin(), times.end())};
}

} // namespace

QString DubPreviewCommand::timeText(int ms)
{
    const qint64 total = qMax(ms, 0);
    const qint64 hours = total / 3600000;
    const int minutes = static_cast<int>(total / 60000 % 60);
    const int secs = static_cast<int>(total / 1000 % 60);
    const int millis = static_cast<int>(total % 1000);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(secs, 2, 10, QLatin1Char('0'))
        .arg(millis, 3, 10, QLatin1Char('0'));
}

QStringList DubPreviewCommand::playRange(const QString& path, int from, int to)
{
    QStringList arguments{QStringLiteral("-i"), path};
    if (from != -1 && to != -1)
        arguments << QStringLiteral("-ss") << timeText(from) << QStringLiteral("-t")
                  << timeText(to - from);
    arguments << QStringLiteral("-autoexit") << QStringLiteral("-nodisp")
              << QStringLiteral("-seek2any") << QStringLiteral("true");
    return arguments;
}

QStringList DubPreviewCommand::playDub(const QString& path)
{
    return {QStringLiteral("-i"), path, QStringLiteral("-autoexit"), QStringLiteral("-nodisp")};
}

QStringList DubPreviewCommand::playOriginal(const QStringList& extraInputArgs,
                                            const QString& videoPath, int start, int end)
{
    return extraInputArgs + playRange(videoPath, start, end);
}

QString DubPreviewCommand::blockFilterGraph(const Block& block)
{
    const auto [windowStart, windowEnd] = windowOf(block);
    const bool accompaniment = !block.accompaniment.isEmpty();
    // Unstretched blocks keep plain factors; only a stretched line spells its scale out.
    const QString picture = block.pictureScale ? factor(*block.pictureScale) : QStringLiteral("1");
    const QString tempo = block.pictureScale ? factor(1.0 / *block.pictureScale) : QStringLiteral("1");
    QString graph;
    if (accompaniment) {
        graph = QStringLiteral("[0:v]setpts=%1*PTS[v0];[1:a]atrim=%2:%3,asetpts=PTS-STARTPTS,"
                               "atempo=%4[a0];")
                    .arg(picture, seconds(windowStart), seconds(windowEnd), tempo);
    } else if (block.videoHasAudio) {
        graph = QStringLiteral("[0:v]setpts=%1*PTS[v0];[0:a]asetpts=PTS-STARTPTS,atempo=%2[a0];")
                    .arg(picture, tempo);
    } else {
        graph = QStringLiteral("[0:v]setpts=%1*PTS[v0];").arg(picture);
    }
    const bool baseSound = accompaniment || block.videoHasAudio;
    QStringList delays;
    QString mixLabels = baseSound ? QStringLiteral("[a0]") : QString();
    int input = accompaniment ? 2 : 1;
    for (int i = block.lines.size() - 1; i >= 0; --i, ++input) {
        const int delay = block.lines.at(i).start - windowStart;
        delays << QStringLiteral("[%1]adelay=%2|%3[aud%4]").arg(input).arg(delay).arg(delay).arg(input);
        mixLabels += QStringLiteral("[aud%1]").arg(input);
    }
    const int mixed = block.lines.size() + (baseSound ? 1 : 0);
    graph += delays.join(QLatin1Char(';')) + QLatin1Char(';') + mixLabels
        + QStringLiteral("amix=%1:dropout_transition=0:normalize=0,volume=%2,"
                         "dynaudnorm=f=200:g=15[mixout]")
              .arg(mixed)
              .arg(mixed);
    return graph;
}

QStringList DubPreviewCommand::blockEncoder(const Block& block)
{
    const auto [windowStart, windowEnd] = windowOf(block);
    QStringList arguments{QStringLiteral("-ss"), timeText(windowStart), QStringLiteral("-to"),
                          timeText(windowEnd), QStringLiteral("-i"), block.videoPath};
    if (!block.accompaniment.isEmpty())
        arguments << QStringLiteral("-i") << block.accompaniment;
    for (int i = block.lines.size() - 1; i >= 0; --i)
        arguments << QStringLiteral("-i") << block.lines.at(i).file;
    arguments << QStringLiteral("-filter_complex") << blockFilterGraph(block)
              << QStringLiteral("-map") << QStringLiteral("[v0]") << QStringLiteral("-map")
              << QStringLiteral("[mixout]") << QStringLiteral("-pix_fmt")
              << QStringLiteral("yuv420p") << QStringLiteral("-f") << QStringLiteral("mpegts")
              << QStringLiteral("-");
    return arguments;
}

QStringList DubPreviewCommand::blockPlayer()
{
    return {QStringLiteral("-f"),
            QStringLiteral("mpegts"),
            QStringLiteral("-autoexit"),
            QStringLiteral("-x"),
            QStringLiteral("1280"),
            QStringLiteral("-y"),
            QStringLiteral("720"),
            QStringLiteral("-"),
            QStringLiteral("-window_title"),
            QCoreApplication::translate("DubbingContextDialog", "preview")};
}

QStringList DubPreviewCommand::pictureTrial(const QString& videoPath, int start, int end,
                                            double ratio, bool hasAudio)
{
    QString graph = QStringLiteral("[0:v]setpts=%1*PTS[v1]").arg(factor(ratio));
    if (hasAudio)
        graph += QStringLiteral(";[0:a]asetpts=PTS-STARTPTS,atempo=%1[mixout]").arg(factor(1.0 / ratio));
    QStringList arguments{QStringLiteral("-ss"), timeText(start), QStringLiteral("-to"),
                          timeText(end), QStringLiteral("-i"), videoPath,
                          QStringLiteral("-filter_complex"), graph, QStringLiteral("-map"),
                          QStringLiteral("[v1]")};
    if (hasAudio)
        arguments << QStringLiteral("-map") << QStringLiteral("[mixout]");
    arguments << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-f")
              << QStringLiteral("mpegts") << QStringLiteral("-y") << QProcess::nullDevice();
    return arguments;
}

QString DubPreviewCommand::shellLine(const QString& program, const QStringList& arguments)
{
    QStringList words;
    for (const QString& word : QStringList{program} + arguments) {
        QString quoted = word;
        quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        words << QLatin1Char('\'') + quoted + QLatin1Char('\'');
    }
    return words.join(QLatin1Char(' '));
}
