#include "formats/srtparser.h"

#include "app/constants.h"
#include "document/subctx_lines.h"
#include "document/subctx_speaker.h"
#include "document/subctx_time.h"
#include "formats/subtitlelinguistbase.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

constexpr int kTaggedNumberOffset = 10000;

// Digits only (ASCII, as the cue numbers are written).
bool isIndexLine(const QString& line)
{
    return !line.isEmpty() && std::all_of(line.cbegin(), line.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

QString firstWord(const QString& text)
{
    const auto end = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
    return text.left(static_cast<int>(end - text.cbegin()));
}

// "start --> end"; position text may follow the end time. Refused only when a time reads as
// exactly -1 ms; any other unreadable time reads as 0.
bool readTimeLine(const QString& line, int& start, int& end)
{
    const QStringList pieces = line.split(SrtParser::kTimeSeparator);
    const int startTime = SubCtx::parseTime(pieces.value(0).trimmed());
    const int endTime = SubCtx::parseTime(firstWord(pieces.value(1).trimmed()));
    if (startTime == -1 || endTime == -1)
        return false;
    start = startTime;
    end = endTime;
    return true;
}

// The cue number, and the default tag for a number above 10000.
void takeCueNumber(SubCtx::SubtitleDialog& dialog, const QString& indexLine)
{
    dialog.index = indexLine.toInt();
    dialog.tags.clear();
    if (dialog.index > kTaggedNumberOffset)
        dialog.tags.append({kDefaultTagName, kDefaultTagName});
}

int cueNumber(int position, const SubCtx::SubtitleDialog& dialog)
{
    return position + 1 + (dialog.tags.isEmpty() ? 0 : kTaggedNumberOffset);
}

void appendCue(QString& out, int number, int start, int end, QString text)
{
    text.replace(QLatin1Char('\n'), SrtParser::kLineBreak);
    out += QString::number(number);
    out += SrtParser::kLineBreak;
    out += SubCtx::timeToString(start, QStringLiteral(","));
    out += SrtParser::kTimeSeparator;
    out += SubCtx::timeToString(end, QStringLiteral(","));
    out += SrtParser::kLineBreak;
    out += text;
    out += SrtParser::kLineBreak;
    out += SrtParser::kLineBreak;
}

} // namespace

SrtParser::SrtParser()
    : SubtitleParserBase(0)
{
}

bool SrtParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    document.format = 0;
    document.subType = 0;
    return parseDialogs(text, document.primaryPart.dialogs);
}

bool SrtParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create(m_translationProperty));
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    QStringList lines = text.split(lineBreaks);
    lines.append(QStringLiteral("\n")); // closes the last cue

    dialogs.clear();
    // Not reset between cues: a cue without a number keeps the number and tags of the one before.
    SubCtx::SubtitleDialog working;
    QStringList collected;
    bool inside = false;
    int translationFirstCount = 0;
    int originalFirstCount = 0;

    const auto closeCue = [&]() {
        SubtitleLinguistBase::Texts texts;
        const bool translationFirst = linguist->split(collected, &texts);
        working.ext.translation = texts.first;
        working.ext.original = texts.second;
        if (texts.first.isEmpty() != texts.second.isEmpty()) {
            working.torder = -1; // one language only: decided by the majority below
        } else if (translationFirst) {
            working.torder = 1;
            ++translationFirstCount;
        } else {
            working.torder = 2;
            ++originalFirstCount;
        }
        dialogs.append(working);
        collected.clear();
    };

    QString previous;
    for (const QString& line : qAsConst(lines)) {
        const QString current = line.trimmed();
        const bool hasTimes = current.contains(kTimeSeparator);
        if (!inside) {
            if (hasTimes && readTimeLine(current, working.start, working.end)) {
                if (isIndexLine(previous))
                    takeCueNumber(working, previous);
                working.ext.translation.clear();
                working.ext.original.clear();
                inside = true;
            }
        } else if (current.isEmpty()) {
            closeCue();
            inside = false;
        } else if (hasTimes && isIndexLine(previous)) {
            // The next cue follows without a blank line: its number was taken for text.
            if (!collected.isEmpty())
                collected.removeLast();
            closeCue();
            if (readTimeLine(current, working.start, working.end))
                takeCueNumber(working, previous);
        } else {
            collected.append(current);
        }
        previous = current;
    }

    const int majorityOrder = originalFirstCount > translationFirstCount ? 2 : 1;
    for (SubCtx::SubtitleDialog& dialog : dialogs) {
        if (dialog.torder == -1)
            dialog.torder = majorityOrder;
    }
    return true;
}

void SrtParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                      bool skipInvalidTimes, int speakerMode, bool useDubTiming, bool useCloneDub)
{
    writeDialogs(document, out, bothTexts, skipInvalidTimes, speakerMode, useDubTiming, useCloneDub,
                 {});
}

void SrtParser::writeDialogs(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                             bool skipInvalidTimes, int speakerMode, bool useDubTiming,
                             bool useCloneDub, const QList<int>& rowNumbers)
{
    out.clear();
    const QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    const bool bilingual = document.languages.translationLanguage != -1 || bothTexts;
    const bool givenNumbers = rowNumbers.size() == dialogs.size();
    int dubShift = 0; // a rescaled dubbing moves every later line
    for (int i = 0; i < dialogs.size(); ++i) {
        const SubCtx::SubtitleDialog& dialog = dialogs.at(i);
        if (!m_keepEmptyLines && dialog.ext.translation.isEmpty() && dialog.ext.original.isEmpty())
            continue;
        if (skipInvalidTimes && dialog.end < dialog.start)
            continue;
        const QString text =
            bilingual ? SubCtx::joinTexts(dialog.ext, dialog.torder == 1) : dialog.ext.original;
        int start = dialog.start;
        int end = dialog.end;
        if (useDubTiming)
            std::tie(start, end) = dubbedTimes(dialog, useCloneDub, dubShift);
        const int number = givenNumbers ? rowNumbers.at(i) : cueNumber(i, dialog);
        appendCue(out, number, start, end, SubCtx::speakerPrefix(document, dialog, speakerMode) + text);
    }
}

void SrtParser::writeTranslationThenOriginal(const SubCtx::SubtitleData& document, QString& out)
{
    out.clear();
    const QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    // The originals are numbered on from the last translation. The tag mark is left out of that
    // base, or every original after a tagged last translation would read back as tagged.
    int lastPosition = 0;
    for (int i = 0; i < dialogs.size(); ++i) {
        const SubCtx::SubtitleDialog& dialog = dialogs.at(i);
        if (!m_keepEmptyLines && dialog.ext.translation.isEmpty())
            continue;
        appendCue(out, cueNumber(i, dialog), dialog.start, dialog.end, dialog.ext.translation);
        lastPosition = i + 1;
    }
    for (int j = 0; j < dialogs.size(); ++j) {
        const SubCtx::SubtitleDialog& dialog = dialogs.at(j);
        if (!m_keepEmptyLines && dialog.ext.original.isEmpty())
            continue;
        appendCue(out, cueNumber(lastPosition + j, dialog), dialog.start, dialog.end,
                  dialog.ext.original);
    }
}
