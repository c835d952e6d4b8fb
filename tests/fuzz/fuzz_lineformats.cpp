// The line formats CSV, Spruce STL, MicroDVD, SBV, Avid captions and text scripts, the first byte
// choosing the format and the frame rate: a file read is written as one its reader takes, and
// once written nothing moves when it is read and written again.

#include "tests/fuzz/fuzzsupport.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const int kFormats[] = {5, 7, 8, 16, 17, 18};
const double kFrameRates[] = {23.976, 24, 25, 29.97, 30, 50, 59.94, 60};

// Both texts are written whatever the languages, so a difference is the format's own.
QString writtenWhole(int format, const SubCtx::SubtitleData& document,
                     const TranslationProperty& pair)
{
    QString out;
    FuzzSupport::parserFor(format, pair)->save(document, out, true, false, 0, false, false);
    return out;
}

// Where the language split guesses which text of a line is the translation, garbage text may
// be guessed either way on each read; only the times are compared then.
QString timesOf(const SubCtx::SubtitleData& document)
{
    QString times;
    for (const SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
        times += QStringLiteral("%1 %2\n").arg(line.start).arg(line.end);
    return times;
}

QString contentOf(const SubCtx::SubtitleData& document, const TranslationProperty& pair)
{
    return FuzzSupport::isBilingual(pair) ? timesOf(document) : FuzzSupport::describe(document);
}

// A text script has no escape: a text line holding a timecode pair starts a new entry when it
// is written on a line of its own, so such texts are the format's limit, not a fault.
bool holdsScriptTimecodes(const SubCtx::SubtitleData& document)
{
    static const QRegularExpression timecodePair(QStringLiteral(
        "\\d{2,3}[;|:]\\d{2}[;|:]\\d{2}[;|:]\\d{2} \\d{2,3}[;|:]\\d{2}[;|:]\\d{2}[;|:]\\d{2} "));
    return std::any_of(document.primaryPart.dialogs.cbegin(), document.primaryPart.dialogs.cend(),
                       [](const SubCtx::SubtitleDialog& line) {
                           return timecodePair.match(line.ext.original).hasMatch()
                                  || timecodePair.match(line.ext.translation).hasMatch();
                       });
}

void checkSettles(int format, const QString& input, const TranslationProperty& pair)
{
    SubCtx::SubtitleData first;
    if (!FuzzSupport::parserFor(format, pair)->parse(input, first))
        return;
    if (format == 18 && holdsScriptTimecodes(first))
        return;
    const QString once = writtenWhole(format, first, pair);
    SubCtx::SubtitleData second;
    if (!FuzzSupport::parserFor(format, pair)->parse(once, second))
        FuzzSupport::fail("the written file does not read back", input, once);
    if (second.primaryPart.dialogs.size() != first.primaryPart.dialogs.size())
        FuzzSupport::fail("the written file has another count of lines", FuzzSupport::describe(first),
                          FuzzSupport::describe(second));
    const QString twice = writtenWhole(format, second, pair);
    SubCtx::SubtitleData third;
    if (!FuzzSupport::parserFor(format, pair)->parse(twice, third))
        FuzzSupport::fail("the file written again does not read back", once, twice);
    FuzzSupport::expectSame(contentOf(second, pair), contentOf(third, pair),
                            "a written file moves when read and written again");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::ensureApplication();
    const int format = kFormats[data[0] % 6];
    SubtitleParserBase::setFrameRate(kFrameRates[data[0] / 6 % 8]);
    const QString input = FuzzSupport::text(data + 1, size - 1);
    for (const TranslationProperty& pair :
         {FuzzSupport::kSingleLanguage, FuzzSupport::kEnglishChinese})
        checkSettles(format, input, pair);
    return 0;
}
