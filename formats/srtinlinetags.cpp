/*
 * Finds the i, b, u and font tags of an SRT text with one shared pattern and turns them into
 * styled runs. The reader walks the matches, counts the open tags as it goes and cuts a run where
 * the resulting style changes. The ASS conversion writes the difference between neighbouring runs
 * as override blocks, while the plain-text function removes the same matches. The public text
 * functions first ask whether a tag is there at all, so a text without one skips this work.
 */
#include "formats/srtinlinetags.h"

#include <QRegularExpression>
#include <QVector>

#include <algorithm>

namespace {

// The groups are the closing slash, the name and the attributes. The lookahead after the name
// keeps "<br>" from being taken as "<b>", and the attributes stop at an angle bracket, so in "<i
// <b>" just the "<b>" is a tag.
const QRegularExpression& tagPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("<\\s*(/?)\\s*(i|b|u|font)(?=[\\s/>])([^<>]*)>"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The colour a <font> tag's attributes name; invalid when they name none that reads. Files
// write "#RRGGBB", the short "#RGB", the same without the number sign, or a colour name.
QColor fontColour(const QString& attributes)
{
    static const QRegularExpression colour(
        QStringLiteral("color\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bareHex(QStringLiteral("^(?:[0-9a-fA-F]{3}){1,2}$"));
    const QRegularExpressionMatch match = colour.match(attributes);
    if (!match.hasMatch())
        return QColor();
    QString value;
    // At most one of the three quoting forms takes part in a match, so the first group with text
    // is the value.
    for (int group = 1; group <= 3 && value.isEmpty(); ++group)
        value = match.captured(group).trimmed();
    // Three or six hex digits without the number sign would otherwise be looked up as a colour
    // name.
    if (bareHex.match(value).hasMatch())
        value.prepend(QLatin1Char('#'));
    QColor parsed(value);
    // Names such as "transparent" and eight-digit values bring an alpha of their own, which the
    // six digits written later cannot carry.
    if (parsed.isValid())
        parsed.setAlpha(255);
    return parsed;
}

// Open tags of each kind, so that nesting and closing tags with nothing open read as renderers
// read them.
struct OpenTags {
    int italic = 0;
    int bold = 0;
    int underline = 0;
    QVector<QColor> colours; // one per open <font>, its own or the one it kept

    SrtInlineTags::Style style() const
    {
        SrtInlineTags::Style style;
        style.italic = italic > 0;
        style.bold = bold > 0;
        style.underline = underline > 0;
        if (!colours.isEmpty())
            style.color = colours.last();
        return style;
    }

    void take(bool closing, const QString& name, const QString& attributes)
    {
        // Names arrive in lower case; the null pointer stands for font, the one other name the
        // pattern lets through.
        int* depth = name == QLatin1String("i")   ? &italic
                     : name == QLatin1String("b") ? &bold
                     : name == QLatin1String("u") ? &underline
                                                  : nullptr;
        // The depth stops at 0: in "</i><i>x" a count of -1 would cancel the opening tag and leave
        // x upright.
        if (depth) {
            *depth = closing ? std::max(*depth - 1, 0) : *depth + 1;
            return;
        }
        if (closing) {
            if (!colours.isEmpty())
                colours.removeLast();
            return;
        }
        // A font tag without a colour repeats the one in force, so that its closing tag removes
        // its own entry. In "<font color=red>a<font size=2>b</font>c" the c therefore stays red.
        const QColor own = fontColour(attributes);
        colours.append(own.isValid() ? own : style().color);
    }
};

// Leaves the style after the final tag in `last`, because no run may carry it: "<i>a</i>" gives
// one italic run and a plain `last`.
void read(const QString& text, QList<SrtInlineTags::Run>& runs, SrtInlineTags::Style& last)
{
    OpenTags open;
    QString pending;
    int from = 0;
    QRegularExpressionMatchIterator it = tagPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        pending += text.midRef(from, match.capturedStart() - from);
        from = match.capturedEnd();
        const SrtInlineTags::Style before = open.style();
        open.take(!match.capturedRef(1).isEmpty(), match.captured(2).toLower(), match.captured(3));
        // The text gathered so far belongs to the style before this tag. A tag that changes
        // nothing does not cut it, so "a</b>b" is one run, and "<i><b>x" gives no empty run
        // between the two tags.
        if (open.style() != before && !pending.isEmpty()) {
            runs.append({pending, before});
            pending.clear();
        }
    }
    pending += text.midRef(from);
    if (!pending.isEmpty())
        runs.append({pending, open.style()});
    last = open.style();
}

QString colourTag(const QColor& colour)
{
    if (!colour.isValid())
        return QStringLiteral("\\c");
    return QStringLiteral("\\c&H") + SrtInlineTags::bgrDigits(colour) + QLatin1Char('&');
}

// Writes just what differs, in a single block: from red italic to plain gives "{\i0\c}", and equal
// styles give no text.
QString overridesBetween(const SrtInlineTags::Style& from, const SrtInlineTags::Style& to)
{
    QString tags;
    if (from.italic != to.italic)
        tags += to.italic ? QStringLiteral("\\i1") : QStringLiteral("\\i0");
    if (from.bold != to.bold)
        tags += to.bold ? QStringLiteral("\\b1") : QStringLiteral("\\b0");
    if (from.underline != to.underline)
        tags += to.underline ? QStringLiteral("\\u1") : QStringLiteral("\\u0");
    if (from.color != to.color)
        tags += colourTag(to.color);
    return tags.isEmpty() ? tags : QLatin1Char('{') + tags + QLatin1Char('}');
}

} // namespace

bool operator==(const SrtInlineTags::Style& a, const SrtInlineTags::Style& b)
{
    return a.italic == b.italic && a.bold == b.bold && a.underline == b.underline
           && a.color == b.color;
}

bool operator!=(const SrtInlineTags::Style& a, const SrtInlineTags::Style& b)
{
    return !(a == b);
}

// The search for "<" is cheap and spares most texts the pattern.
bool SrtInlineTags::holdsTags(const QString& text)
{
    return text.contains(QLatin1Char('<')) && tagPattern().match(text).hasMatch();
}

QList<SrtInlineTags::Run> SrtInlineTags::runs(const QString& text)
{
    if (!holdsTags(text))
        return text.isEmpty() ? QList<Run>() : QList<Run>{{text, Style()}};
    QList<Run> runs;
    Style last;
    read(text, runs, last);
    return runs;
}

QString SrtInlineTags::withoutTags(const QString& text)
{
    if (!holdsTags(text))
        return text;
    return QString(text).remove(tagPattern());
}

QString SrtInlineTags::toAssOverrides(const QString& text)
{
    if (!holdsTags(text))
        return text;
    QList<Run> runs;
    Style last;
    read(text, runs, last);
    QString converted;
    Style current;
    // The comparison starts from the default style, so a plain first run gets no block:
    // "<i>a</i>b" becomes "{\i1}a{\i0}b".
    for (const Run& run : qAsConst(runs)) {
        converted += overridesBetween(current, run.style);
        converted += run.text;
        current = run.style;
    }
    // Closing tags at the end are written too, as an editor shows where the styling stops.
    converted += overridesBetween(current, last);
    return converted;
}

QString SrtInlineTags::bgrDigits(const QColor& colour)
{
    // Padded to two digits, so that each channel keeps its place: #FF8000 gives "0080FF".
    const auto hex = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    };
    return hex(colour.blue()) + hex(colour.green()) + hex(colour.red());
}
