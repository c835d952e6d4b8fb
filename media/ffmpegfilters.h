#pragma once
// Parts of ffmpeg filter graphs built from outside text, which must never change the graph.

#include <QString>

namespace FFmpegFilters {

// A filter option value: its own separators and quotes lose their meaning.
QString escapeOptionValue(const QString& text);
// Quoted for the graph, so "[", "]", "," and ";" cannot end the filter.
QString quoteForGraph(const QString& text);
// The subtitles filter of an SRT-like file, with the shaping setting and UTF-8 reading;
// forceStyle is empty or starts with ":force_style=".
QString subtitlesFilter(const QString& path, const QString& forceStyle);
// The subtitles filter of an ASS file, whose styles are its own.
QString assSubtitlesFilter(const QString& path);
// A path for a concat-demuxer list line "file '<path>'": its quotes stay inside the quoting.
QString quoteConcatPath(const QString& path);

} // namespace FFmpegFilters
