#pragma once
// The common ground of the subtitle formats, starting with telling them apart.

#include <QString>

class SubtitleParserBase
{
public:
    // The format number of a subtitle file, by its ending (letter case ignored) and, for ".sub",
    // by how its text begins; 0 for an empty path or an unknown ending.
    static int detectFormat(const QString& path);
};
