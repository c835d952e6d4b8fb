#include "formats/assparser.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

// Tag text written back must render as the text read: numbers keep their value, colours and
// alphas keep their form, \iclip, clip drawings, seven-value fades and fractional accelerations
// survive, and argument lists are written as they were read.

namespace {

const QString kTags = QStringLiteral("tags");
const QString kText = QStringLiteral("text");
const QString kDrawing = QStringLiteral("drawing");

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

int skipDigits(const QString& text, int at)
{
    while (at < text.size() && isAsciiDigit(text.at(at)))
        ++at;
    return at;
}

// Digits with an optional sign and fraction, fifteen digits at most, read straight: such a
// mantissa and the power of ten are exact doubles, so their quotient is the nearest double,
// just as a full conversion gives. False for anything else, which the full conversion reads.
bool readPlainNumber(const QString& text, double& value)
{
    const QChar* data = text.constData();
    const int size = text.size();
    int at = 0;
    const bool negative = at < size && data[at] == QLatin1Char('-');
    if (at < size && (data[at] == QLatin1Char('-') || data[at] == QLatin1Char('+')))
        ++at;
    qint64 mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; at < size; ++at) {
        const QChar c = data[at];
        if (isAsciiDigit(c)) {
            if (++digits > 15)
                return false;
            mantissa = mantissa * 10 + (c.unicode() - '0');
            fractionDigits += inFraction;
        } else if (c == QLatin1Char('.') && !inFraction) {
            inFraction = true;
        } else if (c == QLatin1Char('e') || c == QLatin1Char('E') || c.isSpace()) {
            return false;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    static const double powers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    value = double(mantissa) / powers[fractionDigits];
    if (negative)
        value = -value;
    return true;
}

// The end of the number that starts at the position, sign and exponent included; the position
// itself when no number starts there.
int numberEnd(const QString& text, int at)
{
    const int start = at;
    if (at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-')))
        ++at;
    const int integerEnd = skipDigits(text, at);
    bool digits = integerEnd > at;
    at = integerEnd;
    if (at < text.size() && text.at(at) == QLatin1Char('.')) {
        const int fractionEnd = skipDigits(text, at + 1);
        digits = digits || fractionEnd > at + 1;
        at = fractionEnd;
    }
    if (!digits)
        return start;
    if (at < text.size() && (text.at(at) == QLatin1Char('e') || text.at(at) == QLatin1Char('E'))) {
        int exponent = at + 1;
        if (exponent < text.size()
            && (text.at(exponent) == QLatin1Char('+') || text.at(exponent) == QLatin1Char('-')))
            ++exponent;
        const int exponentEnd = skipDigits(text, exponent);
        if (exponentEnd > exponent)
            at = exponentEnd;
    }
    return at;
}

// The leading number of a text, as renderers read it ("2.5px" is 2.5); 0 when there is none.
double readNumber(const QString& text)
{
    double plain = 0;
    if (readPlainNumber(text, plain))
        return plain;
    int start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    const int end = numberEnd(text, start);
    if (end == start)
        return 0;
    QString number = text.mid(start, end - start);
    const int dot = number.indexOf(QLatin1Char('.'));
    if (dot >= 0 && (dot + 1 == number.size() || !isAsciiDigit(number.at(dot + 1))))
        number.remove(dot, 1); // "120." does not convert as it stands
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

// Hex digits after an optional "&" and "H" from the position on; null when there are none.
QString hexAfter(const QString& tag, int at)
{
    if (at < tag.size() && tag.at(at) == QLatin1Char('&'))
        ++at;
    if (at < tag.size() && (tag.at(at) == QLatin1Char('H') || tag.at(at) == QLatin1Char('h')))
        ++at;
    int end = at;
    while (end < tag.size() && isHexDigit(tag.at(end)))
        ++end;
    return tag.mid(at, end - at);
}

int readInt(const QString& text)
{
    const double value = readNumber(text);
    return int(qBound(double(std::numeric_limits<int>::min()), value,
                      double(std::numeric_limits<int>::max())));
}

// A digit (or "-" and a digit) must follow the name, so "bord2" is never taken for "b" nor
// "an8" for "a": the name is the whole run of letters at the start of the tag.
QString numericTagName(const QString& tag)
{
    static const QStringList names{
        QStringLiteral("b"),     QStringLiteral("i"),    QStringLiteral("u"),
        QStringLiteral("s"),     QStringLiteral("fsp"),  QStringLiteral("k"),
        QStringLiteral("K"),     QStringLiteral("kf"),   QStringLiteral("ko"),
        QStringLiteral("kt"),    QStringLiteral("fe"),   QStringLiteral("q"),
        QStringLiteral("p"),     QStringLiteral("pbo"),  QStringLiteral("a"),
        QStringLiteral("an"),    QStringLiteral("fscx"), QStringLiteral("fscy"),
        QStringLiteral("fax"),   QStringLiteral("fay"),  QStringLiteral("frx"),
        QStringLiteral("fry"),   QStringLiteral("frz"),  QStringLiteral("fr"),
        QStringLiteral("frs"),   QStringLiteral("fsvp"), QStringLiteral("z"),
        QStringLiteral("rnd"),   QStringLiteral("rndx"), QStringLiteral("rndy"),
        QStringLiteral("rndz"),  QStringLiteral("rnds"), QStringLiteral("be"),
        QStringLiteral("blur"),  QStringLiteral("bord"), QStringLiteral("xbord"),
        QStringLiteral("ybord"), QStringLiteral("shad"), QStringLiteral("xshad"),
        QStringLiteral("yshad")};
    int letters = 0;
    while (letters < tag.size() && tag.at(letters).unicode() < 128 && tag.at(letters).isLetter())
        ++letters;
    const int at = letters;
    const bool digitFollows =
        (at < tag.size() && isAsciiDigit(tag.at(at)))
        || (at + 1 < tag.size() && tag.at(at) == QLatin1Char('-') && isAsciiDigit(tag.at(at + 1)));
    if (letters == 0 || letters > 5 || !digitFollows)
        return QString();
    const QStringRef name = tag.leftRef(letters);
    for (const QString& candidate : names) {
        if (candidate.size() == letters && name == candidate)
            return candidate;
    }
    return QString();
}

// The end of an \fs value: a sign or digit, then digits and points. 0 for no \fs tag.
int fontSizeEnd(const QString& tag)
{
    if (tag.size() < 3 || !tag.startsWith(QLatin1String("fs"))
        || !(isAsciiDigit(tag.at(2)) || tag.at(2) == QLatin1Char('+')
             || tag.at(2) == QLatin1Char('-')))
        return 0;
    int end = 3;
    while (end < tag.size() && (isAsciiDigit(tag.at(end)) || tag.at(end) == QLatin1Char('.')))
        ++end;
    return end;
}

// Where the tag starting at the position ends: at the next backslash outside parentheses, or at
// the end of the block, with the parentheses still open there counted in depth.
int tagEnd(const QString& block, int from, int& depth)
{
    depth = 0;
    for (int i = from; i < block.size(); ++i) {
        const QChar c = block.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
        else if (depth == 0 && c == QLatin1Char('\\'))
            return i;
    }
    return block.size();
}

// A tag text that a block splits as one tag and that leaves no parenthesis open to take in the
// tags after it.
bool isOneClosedTag(const QString& tag)
{
    int depth = 0;
    return !tag.contains(QLatin1Char('{')) && !tag.contains(QLatin1Char('}'))
           && tagEnd(tag, 0, depth) == tag.size() && depth == 0;
}

bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// Text of a block kept as it stands: a comment, an unknown tag, what follows a value.
QJsonObject rawTag(const QString& text)
{
    return {{QStringLiteral("raw"), text}};
}

// "\s*,\s*" with empty parts kept.
QStringList splitArguments(const QString& text)
{
    QStringList parts = text.split(QLatin1Char(','));
    for (QString& part : parts)
        part = part.trimmed();
    return parts;
}

// What follows the first "(" (closing parentheses are already gone), trimmed.
QString argumentText(const QString& tag)
{
    return tag.mid(tag.indexOf(QLatin1Char('(')) + 1).trimmed();
}

QJsonArray numberArray(const QStringList& parts)
{
    QJsonArray array;
    for (const QString& part : parts)
        array.append(readNumber(part));
    return array;
}

QJsonObject colourTag(const QString& tag)
{
    int at = 0;
    QString digit = QStringLiteral("1");
    if (!tag.isEmpty() && isAsciiDigit(tag.at(0)))
        digit = tag.at(at++);
    if (at >= tag.size() || tag.at(at) != QLatin1Char('c'))
        return {};
    const QString name = QLatin1Char('c') + digit;
    // A bare \c resets to the style's colour; it must not come back as black.
    if (++at == tag.size())
        return {{name, QString()}};
    const QString hex = hexAfter(tag, at);
    if (hex.isEmpty())
        return {};
    return {{name, (QStringLiteral("000000") + hex).right(6)}};
}

QJsonObject alphaTag(const QString& tag)
{
    QString name;
    QString hex;
    if (tag.size() > 1 && isAsciiDigit(tag.at(0)) && tag.at(1) == QLatin1Char('a')) {
        name = QLatin1Char('a') + tag.at(0);
        hex = hexAfter(tag, 2);
    } else if (tag.startsWith(QLatin1String("alpha"), Qt::CaseInsensitive)) {
        name = QStringLiteral("alpha");
        hex = hexAfter(tag, 5);
    }
    if (hex.isEmpty())
        return {};
    return {{name, (QStringLiteral("00") + hex).right(2)}};
}

const QStringList& numberArgumentTags()
{
    static const QStringList names{QStringLiteral("pos"), QStringLiteral("org"),
                                   QStringLiteral("move"), QStringLiteral("fad"),
                                   QStringLiteral("fade")};
    return names;
}

const QStringList& stringArgumentTags()
{
    static const QStringList names{
        QStringLiteral("distort"), QStringLiteral("jitter"), QStringLiteral("mover"),
        QStringLiteral("moves3"),  QStringLiteral("moves4"), QStringLiteral("movevc"),
        QStringLiteral("1vc"),     QStringLiteral("2vc"),    QStringLiteral("3vc"),
        QStringLiteral("4vc"),     QStringLiteral("1va"),    QStringLiteral("2va"),
        QStringLiteral("3va"),     QStringLiteral("4va"),    QStringLiteral("1img"),
        QStringLiteral("2img"),    QStringLiteral("3img"),   QStringLiteral("4img")};
    return names;
}

QJsonObject argumentTag(const QString& tag)
{
    const int paren = tag.indexOf(QLatin1Char('('));
    if (paren <= 0)
        return {};
    const QString name = tag.left(paren);
    if (numberArgumentTags().contains(name))
        return {{name, numberArray(splitArguments(argumentText(tag)))}};
    if (stringArgumentTags().contains(name))
        return {{name, QJsonArray::fromStringList(splitArguments(argumentText(tag)))}};
    return {};
}

QJsonObject clipTag(const QString& tag)
{
    static const QJsonObject plain{{QStringLiteral("inverse"), false},
                                   {QStringLiteral("scale"), 1},
                                   {QStringLiteral("drawing"), QJsonValue::Null},
                                   {QStringLiteral("dots"), QJsonValue::Null}};
    QJsonObject clip = plain;
    if (tag.contains(QLatin1String("iclip")))
        clip[QStringLiteral("inverse")] = true;
    if (tag.startsWith(QLatin1String("clip(")) || tag.startsWith(QLatin1String("iclip("))) {
        const QStringList parts = splitArguments(argumentText(tag));
        if (parts.size() == 1) {
            clip[QStringLiteral("drawing")] = AssParser::parseDrawing(parts.at(0));
        } else if (parts.size() == 2) {
            clip[QStringLiteral("scale")] = readNumber(parts.at(0));
            clip[QStringLiteral("drawing")] = AssParser::parseDrawing(parts.at(1));
        } else if (parts.size() == 4) {
            clip[QStringLiteral("dots")] = numberArray(parts);
        }
    }
    return {{QStringLiteral("clip"), clip}};
}

// Just after the parenthesis that closes the one at the position; the tag's end when none does.
int closingParenthesisEnd(const QString& tag, int open)
{
    int depth = 0;
    for (int i = open; i < tag.size(); ++i) {
        if (tag.at(i) == QLatin1Char('('))
            ++depth;
        else if (tag.at(i) == QLatin1Char(')') && --depth == 0)
            return i + 1;
    }
    return tag.size();
}

// The end of the hex digits after an optional "&" and "H" from the position on, and of the "&"
// that may close them; -1 when there are no digits.
int hexValueEnd(const QString& tag, int at)
{
    if (at < tag.size() && tag.at(at) == QLatin1Char('&'))
        ++at;
    if (at < tag.size() && (tag.at(at) == QLatin1Char('H') || tag.at(at) == QLatin1Char('h')))
        ++at;
    const int digits = at;
    while (at < tag.size() && isHexDigit(tag.at(at)))
        ++at;
    if (at == digits)
        return -1;
    return at < tag.size() && tag.at(at) == QLatin1Char('&') ? at + 1 : at;
}

// The end of a colour or alpha value; 0 for no such tag.
int colourValueEnd(const QString& tag)
{
    int at = !tag.isEmpty() && isAsciiDigit(tag.at(0)) ? 1 : 0;
    if (at < tag.size() && tag.at(at) == QLatin1Char('c')) {
        if (++at == tag.size())
            return at; // a bare \c
        return std::max(hexValueEnd(tag, at), 0);
    }
    if (at == 1 && at < tag.size() && tag.at(at) == QLatin1Char('a'))
        return std::max(hexValueEnd(tag, 2), 0);
    if (tag.startsWith(QLatin1String("alpha"), Qt::CaseInsensitive))
        return std::max(hexValueEnd(tag, 5), 0);
    return 0;
}

// Where the value of a tag the parser reads ends: renderers pass over what follows it up to the
// next tag (letters after a number, text after an argument list), so that is kept as it stands.
// The tag's end for a tag of no such value.
int valueEnd(const QString& tag)
{
    const QString numeric = numericTagName(tag);
    if (!numeric.isEmpty())
        return numberEnd(tag, numeric.size());
    if (tag.startsWith(QLatin1String("fn")) || tag.startsWith(QLatin1Char('r')))
        return tag.size();
    const int sizeEnd = fontSizeEnd(tag);
    if (sizeEnd > 0)
        return sizeEnd;
    const int colourEnd = colourValueEnd(tag);
    if (colourEnd > 0)
        return colourEnd;
    const int paren = tag.indexOf(QLatin1Char('('));
    if (paren <= 0)
        return tag.size();
    const QString name = tag.left(paren);
    if (name == QLatin1String("t") || name == QLatin1String("clip")
        || name == QLatin1String("iclip") || numberArgumentTags().contains(name)
        || stringArgumentTags().contains(name))
        return closingParenthesisEnd(tag, paren);
    return tag.size();
}

// Text kept after a value as written back must not run into it: the written number "1" before
// ".5" would read as 1.5.
bool staysApart(const QJsonObject& value, const QString& rest)
{
    const QString written = AssParser::tagsToText(QJsonArray{value}, kTags, 0);
    return written.startsWith(QLatin1Char('\\'))
           && valueEnd(written.mid(1) + rest) == written.size() - 1;
}

// A tag read by `parse`, with the text after its value kept as it stands; the whole tag is kept
// so when that text would not stay apart from the value written back.
template <typename Parse>
void appendValueAndRest(QJsonArray& tags, const QString& tag, const Parse& parse)
{
    const int end = valueEnd(tag);
    const QString rest = tag.mid(end);
    if (isBlank(rest)) {
        tags.append(parse(tag));
        return;
    }
    const QJsonObject value = parse(tag.left(end));
    if (value.contains(QLatin1String("raw")) || !staysApart(value, rest)) {
        tags.append(rawTag(QLatin1Char('\\') + tag));
        return;
    }
    tags.append(value);
    tags.append(rawTag(rest));
}

// A tag of a transform's body without the parentheses that close enclosing transforms: those
// its own do not open.
QString withoutClosingParentheses(const QString& tag)
{
    int depth = 0;
    int end = tag.size();
    for (int i = 0; i < tag.size(); ++i) {
        if (tag.at(i) == QLatin1Char('('))
            ++depth;
        else if (tag.at(i) == QLatin1Char(')') && --depth < 0) {
            end = i;
            break;
        }
    }
    return tag.left(end);
}

// A transform as its tag text stands ("t(" ...), its closing parenthesis included when it has one.
QJsonObject transformTag(const QString& tag)
{
    QString body = tag.mid(2);
    if (body.endsWith(QLatin1Char(')')))
        body.chop(1);
    // The transform's own arguments end where its tags begin: commas of the tags, nested
    // transforms' arguments among them, must not split them. The tags are kept as they stand,
    // up to the blanks a font or style name ends with.
    const int backslash = body.indexOf(QLatin1Char('\\'));
    QStringList parts = splitArguments(body.left(backslash));
    if (backslash >= 0)
        parts.last() += body.mid(backslash);
    if (parts.first().isEmpty())
        return {};

    int t1 = 0;
    int t2 = 0;
    double accel = 1;
    if (parts.size() == 2) {
        accel = readNumber(parts.at(0));
    } else if (parts.size() == 3 || parts.size() == 4) {
        t1 = readInt(parts.at(0));
        t2 = readInt(parts.at(1));
        if (parts.size() == 4)
            accel = readNumber(parts.at(2));
    }
    QStringList pieces = parts.last().split(QLatin1Char('\\'));
    pieces.removeFirst();
    // Tags it does not know are kept as they stand, like those of a block, and blanks between
    // backslashes are no tag.
    QJsonArray tags;
    for (const QString& piece : qAsConst(pieces)) {
        const QString tag = withoutClosingParentheses(piece);
        if (isBlank(tag))
            continue;
        appendValueAndRest(tags, tag, [](const QString& text) {
            const QJsonObject parsed = AssParser::parseTag(text);
            return parsed.isEmpty() ? rawTag(QLatin1Char('\\') + text) : parsed;
        });
    }
    return {{QStringLiteral("t"), QJsonObject{{QStringLiteral("t1"), t1},
                                              {QStringLiteral("t2"), t2},
                                              {QStringLiteral("accel"), accel},
                                              {kTags, tags}}}};
}

QString joinedStrings(const QJsonArray& array)
{
    QStringList parts;
    for (const QJsonValue& value : array)
        parts << value.toString();
    return parts.join(QLatin1Char(','));
}

} // namespace

QString AssParser::drawingText(const QJsonArray& drawing)
{
    QStringList parts;
    for (const QJsonValue& command : drawing) {
        for (const QJsonValue& token : command.toArray())
            parts << token.toString();
    }
    return parts.join(QLatin1Char(' '));
}

bool AssParser::isOnlyTag(const QJsonObject& tag, const QString& name)
{
    return tag.size() == 1 && tag.constBegin().key() == name;
}

QString AssParser::numberText(double value)
{
    if (!qIsFinite(value))
        return QStringLiteral("0");
    const QString general = QString::number(value, 'g', 6);
    if (general.toDouble() == value)
        return general;
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

namespace {

// Objects are built by filling in copies of finished ones, and a text is made a JSON value once
// for all its places: each insert into a fresh object costs more than the parsing around it.
QJsonObject segmentObject(const QJsonArray& tags, const QJsonValue& text,
                          const QJsonArray& drawing)
{
    static const QJsonObject empty{
        {kTags, QJsonArray()}, {kText, QString()}, {kDrawing, QJsonArray()}};
    QJsonObject segment = empty;
    if (!tags.isEmpty())
        segment[kTags] = tags;
    segment[kText] = text;
    if (!drawing.isEmpty())
        segment[kDrawing] = drawing;
    return segment;
}

QJsonObject descriptionObject(const QJsonValue& raw, const QJsonValue& combined,
                              const QJsonArray& segments)
{
    static const QString rawKey = QStringLiteral("raw");
    static const QString combinedKey = QStringLiteral("combined");
    static const QString parsedKey = QStringLiteral("parsed");
    static const QJsonObject empty{
        {rawKey, QString()}, {combinedKey, QString()}, {parsedKey, QJsonArray()}};
    QJsonObject description = empty;
    description[rawKey] = raw;
    description[combinedKey] = combined;
    description[parsedKey] = segments;
    return description;
}

// The next block from the position on: from a "{" to the next "}", opened anew at a "{" before
// that. False when no block closes.
bool nextBlock(const QString& text, int from, int& open, int& close)
{
    open = text.indexOf(QLatin1Char('{'), from);
    if (open < 0)
        return false;
    const QChar* data = text.constData();
    for (int at = open + 1; at < text.size(); ++at) {
        if (data[at] == QLatin1Char('}')) {
            close = at;
            return true;
        }
        if (data[at] == QLatin1Char('{'))
            open = at;
    }
    return false;
}

// Each thread keeps what it has built for the short texts it has read (a bounded number of
// them), so a repeated text shares what was built for it: building JSON costs far more than
// finding it. Long texts (drawings) seldom repeat and would hold much memory.
template <typename Value, typename Make>
Value keptFor(QHash<QString, Value>& kept, const QString& text, const Make& make)
{
    constexpr int kMostKept = 4096;
    constexpr int kLongestKept = 256;
    if (text.size() > kLongestKept)
        return make();
    const auto found = kept.constFind(text);
    if (found != kept.cend())
        return found.value();
    const Value value = make();
    if (kept.size() >= kMostKept)
        kept.clear();
    kept.insert(text, value);
    return value;
}

// A block's tags, whether they switch drawing on, and whether they write back as the block
// was read.
struct BlockTags {
    QJsonArray tags;
    bool drawing = false;
    bool writtenAsRead = true;
};

// Blocks repeat from line to line: "{\\i1}", a karaoke syllable's timing.
BlockTags blockTags(const QString& block)
{
    thread_local QHash<QString, BlockTags> kept;
    return keptFor(kept, block, [&block] {
        const QJsonArray tags = AssParser::parseTags(block);
        // An empty block is written as nothing; "{}" is a block all the same.
        const QString written = AssParser::tagsToText(tags, kTags, 0).trimmed();
        return BlockTags{tags, AssParser::isDrawingSegment(tags),
                         !written.isEmpty() && written == block};
    });
}

QJsonObject withSourceBlock(QJsonObject segment, const QString& block)
{
    static const QString key = QStringLiteral("block");
    segment[key] = block;
    return segment;
}

} // namespace

QJsonObject AssParser::parseText(const QString& text)
{
    const QJsonValue raw(text);
    int open = 0;
    int close = 0;
    if (!nextBlock(text, 0, open, close))
        return descriptionObject(raw, raw, {segmentObject({}, raw, {})});
    QJsonArray segments;
    QString combined;
    if (open > 0) {
        combined = text.left(open);
        segments.append(segmentObject({}, combined, {}));
    }
    for (bool more = true; more;) {
        const QString source = text.mid(open + 1, close - open - 1);
        const BlockTags block = blockTags(source);
        const int from = close + 1;
        more = nextBlock(text, from, open, close);
        const QString after = text.mid(from, (more ? open : text.size()) - from);
        QJsonObject segment = block.drawing
                                  ? segmentObject(block.tags, QString(), parseDrawing(after))
                                  : segmentObject(block.tags, after, {});
        if (!block.drawing)
            combined += after;
        // A block nobody edits is written back as it was read, blanks and spellings included.
        segments.append(block.writtenAsRead ? segment : withSourceBlock(segment, source));
    }
    return descriptionObject(raw, combined, segments);
}

QString AssParser::sourceBlock(const QJsonObject& segment)
{
    const QJsonValue block = segment.value(QLatin1String("block"));
    if (!block.isString())
        return QString();
    const QString source = block.toString();
    if (blockTags(source).tags != segment.value(kTags).toArray())
        return QString();
    return QLatin1Char('{') + source + QLatin1Char('}');
}

// A block opens at a "{" and closes at the next "}"; a "{" before that "}" opens it anew.
QStringList AssParser::splitBlocks(const QString& text)
{
    QStringList parts;
    int from = 0;
    int open = text.indexOf(QLatin1Char('{'));
    while (open >= 0) {
        int at = open + 1;
        while (at < text.size() && text.at(at) != QLatin1Char('}')) {
            if (text.at(at) == QLatin1Char('{'))
                open = at;
            ++at;
        }
        if (at == text.size())
            break;
        parts << text.mid(from, open - from) << text.mid(open + 1, at - open - 1);
        from = at + 1;
        open = text.indexOf(QLatin1Char('{'), from);
    }
    parts << text.mid(from);
    return parts;
}

// Tags start at backslashes; text before the first one is a comment, whatever it holds, and
// parentheses count only inside tags. A written block loses the blanks it ends with, so a tag
// (or comment) followed by nothing but blanks and backslashes, which write as nothing, is read
// without its closing blanks: it must mean the same before and after.
QJsonArray AssParser::parseTags(const QString& block)
{
    int writtenEnd = block.size();
    while (writtenEnd > 0
           && (block.at(writtenEnd - 1).isSpace() || block.at(writtenEnd - 1) == QLatin1Char('\\')))
        --writtenEnd;
    const auto tagText = [&](int from, int to) {
        if (to >= writtenEnd) {
            while (to > from && block.at(to - 1).isSpace())
                --to;
        }
        return block.mid(from, to - from);
    };
    QJsonArray tags;
    const int firstTag = block.indexOf(QLatin1Char('\\'));
    const QString comment = tagText(0, firstTag < 0 ? block.size() : firstTag);
    if (!comment.isEmpty())
        tags.append(rawTag(comment));
    if (firstTag < 0) {
        if (tags.isEmpty())
            tags.append(QJsonObject());
        return tags;
    }
    for (int start = firstTag + 1;;) {
        int depth = 0;
        const int end = tagEnd(block, start, depth);
        if (end > start)
            appendTag(tags, tagText(start, end));
        else if (end == block.size())
            tags.append(QJsonObject()); // nothing after the last backslash
        if (end == block.size())
            return tags;
        start = end + 1;
    }
}

// Garbage arguments (a clip of three numbers, a transform of unknown tags) are rewritten as
// something else, which may read as yet another thing or as text that splits the block
// differently: such a tag is kept as it stands.
bool AssParser::writesBackAsItself(const QJsonObject& tag)
{
    const QString written = tagsToText(QJsonArray{tag}, QStringLiteral("tags"), 0);
    return written.startsWith(QLatin1Char('\\')) && isOneClosedTag(written.mid(1))
           && parseTag(written.mid(1)) == tag;
}

// Tags repeat from block to block, in blocks that differ: a repeated tag shares its object.
QJsonObject AssParser::sharedTag(const QString& tag)
{
    thread_local QHash<QString, QJsonObject> kept;
    return keptFor(kept, tag, [&tag] {
        const QJsonObject parsed = parseTag(tag);
        if (parsed.isEmpty() || !writesBackAsItself(parsed))
            return rawTag(QLatin1Char('\\') + tag);
        return parsed;
    });
}

// A value is read up to its own end: what follows it stays as it stands, and so does a tag the
// parser does not know, backslash and all.
void AssParser::appendTag(QJsonArray& tags, const QString& tag)
{
    // Blanks after a backslash are no tag: kept raw, they would be trimmed off the block's end
    // and leave a bare backslash that reads as nothing.
    if (isBlank(tag)) {
        tags.append(QJsonObject());
        return;
    }
    appendValueAndRest(tags, tag, [](const QString& text) { return sharedTag(text); });
}

QJsonObject AssParser::parseTag(const QString& tag)
{
    const QString numeric = numericTagName(tag);
    if (!numeric.isEmpty())
        return {{numeric, readNumber(tag.mid(numeric.size()))}};
    // Font and style names may hold parentheses of their own.
    if (tag.startsWith(QLatin1String("fn")))
        return {{QStringLiteral("fn"), tag.mid(2)}};
    if (tag.startsWith(QLatin1Char('r')))
        return {{QStringLiteral("r"), tag.mid(1)}};

    const int sizeEnd = fontSizeEnd(tag);
    if (sizeEnd > 0)
        return {{QStringLiteral("fs"), tag.mid(2, sizeEnd - 2)}};
    // A transform's tags keep their parentheses: only its own closing one is dropped.
    if (tag.startsWith(QLatin1String("t(")))
        return transformTag(tag);
    QString text = tag;
    text.remove(QLatin1Char(')'));
    QJsonObject parsed = colourTag(text);
    if (parsed.isEmpty())
        parsed = alphaTag(text);
    if (parsed.isEmpty())
        parsed = argumentTag(text);
    if (!parsed.isEmpty())
        return parsed;
    if (text.startsWith(QLatin1String("clip")) || text.startsWith(QLatin1String("iclip")))
        return clipTag(text);
    return {};
}

QJsonArray AssParser::parseDrawing(const QString& drawing)
{
    static const QRegularExpression number(
        QStringLiteral("([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:e[+-]?\\d+)?)"));
    static const QRegularExpression command(QStringLiteral("([mnlbspc])"));
    QString text = drawing.toLower();
    text.replace(number, QStringLiteral(" \\1 "));
    text.replace(command, QStringLiteral(" \\1 "));
    text = text.simplified();

    QJsonArray commands;
    if (text.isEmpty())
        return commands;
    static const QRegularExpression commandStart(QStringLiteral("\\s(?=[mnlbspc])"));
    const QStringList parts = text.split(commandStart);
    for (const QString& part : parts) {
        const QStringList tokens = part.split(QLatin1Char(' '));
        QJsonArray parsed{tokens.first()};
        for (int i = 1; i < tokens.size(); ++i) {
            bool ok = false;
            tokens.at(i).toDouble(&ok);
            if (ok)
                parsed.append(tokens.at(i));
        }
        commands.append(parsed);
    }
    return commands;
}

bool AssParser::isDrawingSegment(const QJsonArray& tags)
{
    for (int i = tags.size() - 1; i >= 0; --i) {
        const QJsonObject tag = tags.at(i).toObject();
        if (tag.contains(QLatin1String("p"))) {
            // The mode is the whole part of the value; compared as a double, since a value
            // beyond the int range does not convert.
            const double mode = tag.value(QLatin1String("p")).toDouble();
            return mode >= 1 && mode < 2;
        }
    }
    return false;
}

QString AssParser::tagsToText(const QJsonArray& tags, const QString& context, int depth)
{
    if (context == QLatin1String("t"))
        return transformBodyToText(splitAtTransforms(tags));
    QString text;
    for (const QJsonValue& value : tags) {
        const QJsonObject tag = value.toObject();
        if (tag.size() != 1)
            continue;
        QString written = tagToText(tag, depth).second;
        if (isOnlyTag(tag, QStringLiteral("t"))) {
            const QJsonArray body = tag.constBegin().value().toObject().value(kTags).toArray();
            written.replace(QLatin1String("%1"), tagsToText(body, QStringLiteral("t"), -1));
        }
        text += written;
    }
    return text;
}

QPair<QString, QString> AssParser::tagToText(const QJsonObject& tag, int)
{
    if (tag.size() != 1)
        return {};
    const QString name = tag.constBegin().key();
    const QJsonValue value = tag.constBegin().value();
    const QString slash = QStringLiteral("\\");

    if (name == QLatin1String("t")) {
        const QJsonObject transform = value.toObject();
        QString head = QStringLiteral("\\t(%1,%2,")
                           .arg(transform.value(QStringLiteral("t1")).toInt())
                           .arg(transform.value(QStringLiteral("t2")).toInt());
        const double accel = transform.value(QStringLiteral("accel")).toDouble(1);
        if (accel != 1)
            head += numberText(accel) + QLatin1Char(',');
        return {name, head + QStringLiteral("%1)")};
    }
    if (name == QLatin1String("pos") || name == QLatin1String("org")
        || name == QLatin1String("move") || name == QLatin1String("fad")
        || name == QLatin1String("fade")) {
        QStringList numbers;
        for (const QJsonValue& number : value.toArray())
            numbers << numberText(number.toDouble());
        return {name, slash + name + QLatin1Char('(') + numbers.join(QLatin1Char(','))
                          + QLatin1Char(')')};
    }
    if (name == QLatin1String("clip")) {
        const QJsonObject clip = value.toObject();
        const QString head = clip.value(QStringLiteral("inverse")).toBool()
                                 ? QStringLiteral("\\iclip(")
                                 : QStringLiteral("\\clip(");
        QString arguments;
        if (clip.value(QStringLiteral("dots")).isArray()) {
            QStringList numbers;
            for (const QJsonValue& number : clip.value(QStringLiteral("dots")).toArray())
                numbers << numberText(number.toDouble());
            arguments = numbers.join(QLatin1Char(','));
        } else if (clip.value(QStringLiteral("drawing")).isArray()) {
            const double scale = clip.value(QStringLiteral("scale")).toDouble(1);
            if (scale != 1)
                arguments = numberText(scale) + QLatin1Char(',');
            arguments += drawingText(clip.value(QStringLiteral("drawing")).toArray());
        }
        return {name, head + arguments + QLatin1Char(')')};
    }
    if (name == QLatin1String("raw"))
        return {name, value.toString()};
    if (value.isArray())
        return {name, slash + name + QLatin1Char('(') + joinedStrings(value.toArray())
                          + QLatin1Char(')')};
    if (name == QLatin1String("fn") || name == QLatin1String("fs") || name == QLatin1String("r"))
        return {name, slash + name + value.toString()};
    if (name == QLatin1String("alpha"))
        return {name, QStringLiteral("\\alpha&H") + value.toString() + QLatin1Char('&')};
    if (name.size() == 2 && isAsciiDigit(name.at(1))
        && (name.at(0) == QLatin1Char('c') || name.at(0) == QLatin1Char('a'))) {
        const QString prefix =
            name == QLatin1String("c1") ? QStringLiteral("\\c") : slash + name.at(1) + name.at(0);
        const QString hex = value.toString();
        if (hex.isEmpty() && name.at(0) == QLatin1Char('c'))
            return {name, prefix};
        return {name, prefix + QStringLiteral("&H") + hex + QLatin1Char('&')};
    }
    return {name, slash + name + numberText(value.toDouble())};
}

QList<QJsonArray> AssParser::splitAtTransforms(const QJsonArray& tags)
{
    QList<QJsonArray> groups;
    QJsonArray group;
    for (const QJsonValue& value : tags) {
        const QJsonObject tag = value.toObject();
        if (tag.isEmpty())
            continue;
        if (isOnlyTag(tag, QStringLiteral("t")) && !group.isEmpty()) {
            groups << group;
            group = QJsonArray();
        }
        group.append(tag);
    }
    if (!group.isEmpty())
        groups << group;
    return groups;
}

// Each group's transform wraps the groups after it: written front to back, with the closing
// texts kept to be written last, in reverse, so deep nesting costs no copies of what is inside.
QString AssParser::transformBodyToText(const QList<QJsonArray>& groups)
{
    QString text;
    QStringList closings;
    for (const QJsonArray& group : groups) {
        QString plain;
        QString wrapper;
        for (const QJsonValue& value : group) {
            const QPair<QString, QString> written = tagToText(value.toObject(), -1);
            if (written.first == QLatin1String("t"))
                wrapper = written.second;
            else
                plain += written.second;
        }
        const int body = wrapper.indexOf(QLatin1String("%1"));
        if (body >= 0) {
            text += wrapper.leftRef(body);
            closings << wrapper.mid(body + 2);
        }
        text += plain;
    }
    for (int i = closings.size() - 1; i >= 0; --i)
        text += closings.at(i);
    return text;
}
