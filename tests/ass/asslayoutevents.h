/*
 * Builds small subtitle documents for layout tests and reads back the script written from them. A
 * test can take layoutTestDocument(), add lines from rubyLine() or verticalLine(), and hand both
 * to writtenScript(), which returns the saved text. layoutEvents() turns the Dialogue lines of
 * that text into records, which eventsIn() and eventIn() pick by style name. AssRelocationOutput
 * keeps a shared layout cache, which clearLayoutCache() empties under its mutex when a test needs
 * a fresh start.
 */
#pragma once
// The events a layout wrote, as the layout tests read them back.

#include "formats/assrelocationoutput.h"
#include "document/subctx_rubystyles.h"
#include "formats/assparser.h"

#include <QList>
#include <QMutexLocker>
#include <QPoint>
#include <QRegularExpression>
#include <QString>

struct LayoutEvent {
    QString style;
    QPoint pos;
    QString text;
    QString start;
    QString line; // the whole "Dialogue: " line
};

inline QList<LayoutEvent> layoutEvents(const QString& text)
{
    // Captures Start, Style and Text. End is skipped in between, the five fields after Style are
    // Name, the three margins and Effect, and the last group runs to the end of the line because
    // the text may hold commas itself.
    static const QRegularExpression dialogue(
        QStringLiteral("^Dialogue: \\d+,([^,]*),[^,]*,([^,]*),(?:[^,]*,){5}(.*)$"),
        QRegularExpression::MultilineOption);
    // Matches only whole numbers with a space after the comma, as in \pos(100, -20). An event
    // without such a tag keeps pos at 0, 0.
    static const QRegularExpression pos(QStringLiteral("\\\\pos\\((-?\\d+), (-?\\d+)\\)"));
    QList<LayoutEvent> result;
    auto it = dialogue.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        LayoutEvent event;
        event.start = match.captured(1);
        event.style = match.captured(2);
        event.text = match.captured(3).trimmed();
        event.line = match.captured(0).trimmed();
        const QRegularExpressionMatch at = pos.match(event.text);
        if (at.hasMatch())
            event.pos = QPoint(at.captured(1).toInt(), at.captured(2).toInt());
        result << event;
    }
    return result;
}

inline QList<LayoutEvent> eventsIn(const QList<LayoutEvent>& list, const QString& style)
{
    QList<LayoutEvent> result;
    for (const LayoutEvent& event : list) {
        if (event.style == style)
            result << event;
    }
    return result;
}

inline LayoutEvent eventIn(const QList<LayoutEvent>& list, const QString& style)
{
    const QList<LayoutEvent> found = eventsIn(list, style);
    // A missing style gives a blank event, so an empty style field tells that nothing was found.
    return found.isEmpty() ? LayoutEvent() : found.first();
}

// The text after the event's override block.
inline QString shownText(const LayoutEvent& event)
{
    // Without a closing brace indexOf gives -1, so mid(0) returns the whole text. Only the first
    // block goes: {\b1}A{\b0}B leaves A{\b0}B.
    return event.text.mid(event.text.indexOf(QLatin1Char('}')) + 1);
}

inline void clearLayoutCache()
{
    QMutexLocker lock(&AssRelocationOutput::layoutCacheMutex());
    AssRelocationOutput::layoutCache().clear();
}

// 1280 x 720, the default style in a CJK face at 48 with its ruby, vertical and vertical ruby
// styles.
inline SubCtx::SubtitleData layoutTestDocument()
{
    SubCtx::SubtitleData data;
    data.subType = 1;
    data.initDefaultAssHeader();
    data.scriptInfo.insert(QStringLiteral("PlayResX"), 1280);
    data.scriptInfo.insert(QStringLiteral("PlayResY"), 720);
    SubCtx::SubtitleStyle style;
    data.findStyle(QStringLiteral("Default"), style);
    style.insert(QStringLiteral("Fontname"), QStringLiteral("Noto Sans CJK SC"));
    style.insert(QStringLiteral("Fontsize"), 48);
    data.replaceStyle(QStringLiteral("Default"), style);
    // These calls follow replaceStyle() so that the derived styles are made from the changed
    // Default.
    SubCtx::makeRubyStyle(QStringLiteral("Default"), data);
    SubCtx::makeVerticalStyle(QStringLiteral("Default"), data);
    SubCtx::makeVerticalRubyStyle(QStringLiteral("Default"), data);
    return data;
}

// Line 1 from 4 to 6 seconds: 東京 carries the ruby, へ行く none.
inline SubCtx::SubtitleDialog rubyLine(const QString& ruby, const QVariantMap& attributes = {},
                                       bool vertical = false)
{
    SubCtx::SubtitleDialog line;
    line.index = 1;
    line.start = 4000;
    line.end = 6000;
    line.hasRuby = true;
    line.vertical = vertical;
    line.assFields.insert(QStringLiteral("Style"), QStringLiteral("Default"));
    line.ext.original = QStringLiteral("東京へ行く");
    // The 1 beside 東京 is the ruby id that links it to the item with id 1 set below; 0 means none.
    line.ext.originalPieces = {{QString(), QString(),
                                {{QStringLiteral("東京"), 1, false}, {QStringLiteral("へ行く"), 0, false}}}};
    line.ext.ruby.setItems({{1, {1, ruby, attributes}}});
    return line;
}

// A run of a vertical line: its text, the ruby it carries (0 for none) and whether it stands
// across the column.
struct Run {
    QString text;
    int rubyId;
    bool hori;
};

// Line 1 from 4 to 6 seconds, written vertically; a line feed in a run is the script's \N.
inline SubCtx::SubtitleDialog verticalLine(const QList<Run>& runs)
{
    SubCtx::SubtitleDialog line;
    line.index = 1;
    line.start = 4000;
    line.end = 6000;
    line.vertical = true;
    line.assFields.insert(QStringLiteral("Style"), QStringLiteral("Default"));
    SubCtx::AssPiece piece;
    // A nonzero rubyId only marks the run; hasRuby and the ruby items are left for the caller to
    // fill.
    for (const Run& run : runs) {
        line.ext.original += run.text;
        piece.items << SubCtx::AssPieceItem{run.text, run.rubyId, run.hori};
    }
    // Done on the joined text only: a run of 東, a line feed and 京 gives the original 東\N京, while
    // the piece item keeps the real line feed.
    line.ext.original.replace(QLatin1Char('\n'), QStringLiteral("\\N"));
    line.ext.originalPieces = {piece};
    return line;
}

inline SubCtx::SubtitleDialog verticalLine(const QString& text)
{
    return verticalLine({{text, 0, false}});
}

// data is a copy, so replacing the dialogs leaves the caller's document as it was.
inline QString writtenScript(SubCtx::SubtitleData data, const QList<SubCtx::SubtitleDialog>& lines,
                             bool bilingual = false)
{
    data.primaryPart.dialogs = lines;
    AssParser parser;
    QString text;
    parser.save(data, text, bilingual, false, 0, false, false);
    return text;
}
