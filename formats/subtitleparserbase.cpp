#include "formats/subtitleparserbase.h"

#include "formats/srtparser.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextCodec>

#include <algorithm>

namespace {

double g_frameRate = 23.976;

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

SubtitleParserBase::SubtitleParserBase(int format)
    : m_format(format)
{
}

SubtitleParserBase::~SubtitleParserBase() = default;

SubtitleParserBase* SubtitleParserBase::create(int format)
{
    // Image streams (9, 10), EBU STL (12, which has a binary parser of its own), unrecognised XML
    // (14), the title exports (100-102) and unknown numbers read and write as SRT, and so do, for
    // now, the formats whose readers are still to come.
    Q_UNUSED(format)
    return new SrtParser;
}

SubtitleParserBase* SubtitleParserBase::createForFile(const QString& path)
{
    return create(detectFormat(path));
}

double SubtitleParserBase::frameRate()
{
    return g_frameRate;
}

void SubtitleParserBase::setFrameRate(double rate)
{
    g_frameRate = rate;
}

void SubtitleParserBase::save(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                              bool skipInvalidTimes, int speakerMode, bool useDubTiming,
                              bool useCloneDub)
{
    // The project file keeps the texts as typed; every exported format gets the tidied ones.
    if (m_format != 6 && document.replaceSpace.enable) {
        SubCtx::SubtitleData tidied = document;
        tidied.applyReplaceSpace();
        write(tidied, out, bothTexts, skipInvalidTimes, speakerMode, useDubTiming, useCloneDub);
        return;
    }
    write(document, out, bothTexts, skipInvalidTimes, speakerMode, useDubTiming, useCloneDub);
}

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
