/*
 * Fits an ffmpeg argument list to the system and the installed ffmpeg before it is run. adapt()
 * swaps an encoder name, drops the shaping option where the subtitles filter lacks it and replaces
 * a Windows null output. The other functions explain why a script input cannot run and keep
 * relative file names from being misread.
 */
#include "media/ffmpeglaunch.h"

#include "core/common_files.h"
#include "core/common_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

bool isFilterGraphOption(const QString& option)
{
    return option == QLatin1String("-filter_complex") || option == QLatin1String("-vf");
}

// A separator is a ":" preceded by an even number of backslashes; an escaped one belongs to a
// file name.
bool isUnescapedAt(const QString& text, int at)
{
    // One backslash before the colon is odd, so the colon is escaped; two are an escaped backslash
    // followed by a real separator.
    int backslashes = 0;
    while (at - backslashes > 0 && text.at(at - backslashes - 1) == QLatin1Char('\\'))
        ++backslashes;
    return backslashes % 2 == 0;
}

QString withoutShaping(QString graph)
{
    const QString option = QStringLiteral(":shaping=");
    int at = graph.indexOf(option);
    while (at >= 0) {
        if (!isUnescapedAt(graph, at)) {
            at = graph.indexOf(option, at + 1);
            continue;
        }
        // The value runs over letters, digits and underscores, so
        // a.srt:shaping=complex:charenc=UTF-8 becomes a.srt:charenc=UTF-8 and a closing quote
        // survives.
        int end = at + option.size();
        while (end < graph.size() && (graph.at(end).isLetterOrNumber() || graph.at(end) == QLatin1Char('_')))
            ++end;
        graph.remove(at, end - at);
        // The rest of the text has moved up to this position, so the search resumes here and not
        // after it.
        at = graph.indexOf(option, at);
    }
    return graph;
}

bool setsShaping(const QStringList& arguments)
{
    // Escaping is not checked here: a file name containing the text merely costs the probe, and
    // withoutShaping() leaves that name alone.
    for (int i = 1; i < arguments.size(); ++i) {
        if (isFilterGraphOption(arguments.at(i - 1)) && arguments.at(i).contains(QLatin1String(":shaping=")))
            return true;
    }
    return false;
}

} // namespace

QString FFmpegLaunch::unavailableReason(const QStringList& arguments)
{
    // An empty result means no script input was found; a trailing "-i" without a value is ignored.
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-i") && Common::isAvsFile(arguments.at(i + 1)))
            return QCoreApplication::translate("FFmpegLaunch",
                                               "AviSynth is not available on this system, so the "
                                               "script cannot be run: %1")
                .arg(arguments.at(i + 1));
    }
    return {};
}

// With "./" in front, a name such as -clip.mp4 is not taken for an option, nor the part before a
// colon for a protocol.
QString FFmpegLaunch::fileArgument(const QString& path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.startsWith(QLatin1String("./"))
        || path.startsWith(QLatin1String("../")))
        return path;
    return QStringLiteral("./") + path;
}

QStringList FFmpegLaunch::adapt(const QStringList& arguments)
{
    // The answer costs a run of the installed ffmpeg, and only a graph that sets shaping needs it.
    return adapt(arguments, !setsShaping(arguments) || subtitlesFilterHasShaping());
}

QStringList FFmpegLaunch::adapt(const QStringList& arguments, bool subtitlesHaveShaping)
{
    QStringList adapted = arguments;
    for (int i = 0; i < adapted.size(); ++i) {
        if (adapted.at(i) == QLatin1String("libfdk_aac"))
            adapted[i] = QStringLiteral("aac");
        else if (!subtitlesHaveShaping && i > 0 && isFilterGraphOption(adapted.at(i - 1)))
            adapted[i] = withoutShaping(adapted.at(i));
    }
    // Only a final "-y NUL" is replaced, as elsewhere NUL may be an ordinary value; the check on
    // last also covers lists too short to hold the pair.
    const int last = adapted.size() - 1;
    if (last >= 1 && adapted.at(last) == QLatin1String("NUL") && adapted.at(last - 1) == QLatin1String("-y"))
        adapted.last() = QProcess::nullDevice();
    return adapted;
}

bool FFmpegLaunch::subtitlesFilterHasShaping()
{
    // Asked once per process and kept, so an ffmpeg replaced meanwhile is noticed only after a
    // restart. Without a tool path the answer is false, and adapt() strips the option.
    static const bool hasShaping = [] {
        const QString ffmpeg = Common::toolPath(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty())
            return false;
        const QString help = Common::runProcess(
            ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-h"), QStringLiteral("filter=subtitles")}, 30000);
        return help.contains(QLatin1String("shaping"));
    }();
    return hasShaping;
}
