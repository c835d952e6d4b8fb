/*
 * Recognises subtitle files by suffix, by CSV content or by detected format; the suffix test comes
 * first, so a CSV is parsed only when its suffix is not already listed.
 */
#include "formats/common_subtitlefiles.h"

#include "core/common_files.h"
#include "formats/csvparser.h"
#include "formats/subtitleparserbase.h"

namespace Common {

bool isSubtitleFile(const QString& path)
{
    if (hasSuffixIn(path, subtitleSuffixes()))
        return true;
    return path.endsWith("csv", Qt::CaseInsensitive) && CsvParser::isSubtitleCsv(path);
}

bool isImageSubtitleFile(const QString& path)
{
    const int format = SubtitleParserBase::detectFormat(path);
    return format == 9 || format == 10;
}

} // namespace Common
