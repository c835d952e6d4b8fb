#include "formats/subtitleparserbase.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextCodec>

#include <algorithm>

namespace {

bool endsWithAny(const QString& path, const QStringList& endings)
{
    return std::any_of(endings.cbegin(), endings.cend(), [&path](const QString& ending) {
        return path.endsWith(ending, Qt::CaseInsensitive);
    });
}

// A MicroDVD file opens with "{start}{end}"; any other ".sub" is taken for a VobSub image stream.
// Only the head of the file is read: VobSub streams are large and binary.
bool startsLikeMicroDvd(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString head = QTextCodec::codecForName("UTF-8")->toUnicode(file.read(4096));
    static const QRegularExpression frames(QStringLiteral("^\\{(\\d+)\\}\\{(\\d+)\\}"));
    return frames.match(head).hasMatch();
}

} // namespace

int SubtitleParserBase::detectFormat(const QString& path)
{
    if (path.isEmpty())
        return 0;
    if (endsWithAny(path, {".zvuml", ".zvuml.~a~"}))
        return 6;
    if (endsWithAny(path, {".srt", ".srt.~a~", ".utf"}))
        return 0;
    if (endsWithAny(path, {".vtt"}))
        return 2;
    if (endsWithAny(path, {".ass", ".ass.~a~", ".ssa", ".ssa.~a~"}))
        return 1;
    if (endsWithAny(path, {".ttml", ".dfxp"}))
        return 3;
    if (endsWithAny(path, {".xml"}))
        return 14;
    if (endsWithAny(path, {".txt"}))
        return 4;
    if (endsWithAny(path, {".csv"}))
        return 5;
    if (endsWithAny(path, {".stl"}))
        return 7;
    if (endsWithAny(path, {".sub"}))
        return startsLikeMicroDvd(path) ? 8 : 9;
    if (endsWithAny(path, {".idx"}))
        return 9;
    if (endsWithAny(path, {".sup"}))
        return 10;
    if (endsWithAny(path, {".fcpxml"}))
        return 15;
    if (endsWithAny(path, {".sbv"}))
        return 16;
    return 0;
}
