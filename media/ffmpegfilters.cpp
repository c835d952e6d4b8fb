/*
 * Builds subtitles filters in two layers: option escaping protects the path from the filter's own
 * parser, then graph quoting protects the whole argument.
 */
#include "media/ffmpegfilters.h"

#include "core/globalsettings.h"

namespace FFmpegFilters {

QString escapeOptionValue(const QString& text)
{
    // For example, C:/it's.srt becomes C\:/it\'s.srt.
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char(':'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString quoteConcatPath(const QString& path)
{
    // For example, it's becomes it'\''s; the caller supplies the outer quotes.
    QString quoted = path;
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return quoted;
}

// A quote inside closes the quoting, stands escaped and opens it again.
QString quoteForGraph(const QString& text)
{
    return QLatin1Char('\'') + quoteConcatPath(text) + QLatin1Char('\'');
}

QString subtitlesFilter(const QString& path, const QString& forceStyle)
{
    const QString shaping = GlobalSettings::instance()->value(GlobalSettings::SubtitleShapingMode);
    // The colons before shaping, charenc and forceStyle are added after the escaping, so they
    // still separate options while those in the path do not.
    return QStringLiteral("subtitles=")
           + quoteForGraph(escapeOptionValue(path) + QStringLiteral(":shaping=") + shaping
                           + QStringLiteral(":charenc=UTF-8") + forceStyle);
}

QString assSubtitlesFilter(const QString& path)
{
    return QStringLiteral("subtitles=") + quoteForGraph(escapeOptionValue(path));
}

} // namespace FFmpegFilters
