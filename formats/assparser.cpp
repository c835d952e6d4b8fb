#include "formats/assparser.h"

#include "core/constants.h"
#include "document/subctx_bilingualstyles.h"
#include "document/subctx_lines.h"
#include "formats/asslinemeasurer.h"
#include "formats/srtinlinetags.h"
#include "formats/subtitlelinguistbase.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <QVector>

#include <algorithm>
#include <limits>
#include <memory>
#include <tuple>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kHardBreak = QStringLiteral("\\N");
const QString kFormatPrefix = QStringLiteral("Format:");
const QString kStylePrefix = QStringLiteral("Style:");
const QString kDialoguePrefix = QStringLiteral("Dialogue:");
const QString kCommentPrefix = QStringLiteral("Comment:");
const QString kTaggedName = QStringLiteral("tag");

// The actor the line holds. The program's tag mark stands in the field only where no actor
// does, and not once the line's tags are gone. A comma would end the field early and shift the
// text into the effect, so it is written as a blank.
QString writtenName(const SubCtx::SubtitleDialog& dialog)
{
    const QString name = dialog.assFields.value(QStringLiteral("Name")).toString();
    if (name.isEmpty() || name == kTaggedName)
        return dialog.tags.isEmpty() ? QString() : kTaggedName;
    QString written = SubCtx::withLineFeedBreaks(name);
    written.replace(QLatin1Char(','), QLatin1Char(' '));
    written.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return written;
}

// A line of an SRT-style document carries SRT's inline tags; a script shows them as text.
QString scriptText(const SubCtx::SubtitleData& document, const QString& text)
{
    return document.subType == 0 ? SrtInlineTags::toAssOverrides(text) : text;
}

const QStringList& styleFields()
{
    static const QStringList fields = {
        "Name",      "Fontname", "Fontsize", "PrimaryColour", "SecondaryColour", "OutlineColour",
        "BackColour", "Bold",    "Italic",   "Underline",     "StrikeOut",       "ScaleX",
        "ScaleY",    "Spacing",  "Angle",    "BorderStyle",   "Outline",         "Shadow",
        "Alignment", "MarginL",  "MarginR",  "MarginV",       "Encoding"};
    return fields;
}

// Every field the writer writes: LineSpacing only when a style needs it.
const QStringList& writtenStyleFields()
{
    static const QStringList fields = styleFields() + QStringList{"LineSpacing"};
    return fields;
}

// The fields a style keeps when read: those the writer writes and the SSA ones it converts.
const QStringList& knownStyleFields()
{
    static const QStringList fields =
        writtenStyleFields() + QStringList{"TertiaryColour", "AlphaLevel"};
    return fields;
}

const QStringList& eventFields()
{
    static const QStringList fields = {"Layer",   "Start",   "End",     "Style",  "Name",
                                       "MarginL", "MarginR", "MarginV", "Effect", "Text"};
    return fields;
}

const QSet<QString>& realFields()
{
    static const QSet<QString> fields = {
        "Bold",    "Italic",      "Underline", "StrikeOut", "ScaleX",  "ScaleY",  "Spacing",
        "Angle",   "BorderStyle", "Outline",   "Shadow",    "MarginL", "MarginR", "MarginV",
        "LineSpacing"};
    return fields;
}

const QSet<QString>& integerFields()
{
    static const QSet<QString> fields = {"Alignment", "Encoding", "Layer"};
    return fields;
}

enum class FieldKind { Text, Real, Integer };

FieldKind fieldKind(const QString& name)
{
    if (realFields().contains(name))
        return FieldKind::Real;
    if (integerFields().contains(name))
        return FieldKind::Integer;
    return FieldKind::Text;
}

// A sign and up to nine digits: what most numeric fields hold, and it converts either way.
bool isPlainInteger(const QStringRef& value)
{
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    int at = 0;
    if (!value.isEmpty() && (value.at(0) == QLatin1Char('-') || value.at(0) == QLatin1Char('+')))
        ++at;
    const int digitsStart = at;
    while (at < value.size() && isDigit(value.at(at)))
        ++at;
    return at == value.size() && at > digitsStart && at - digitsStart <= 9;
}

bool fieldValueFits(FieldKind kind, const QStringRef& value)
{
    if (kind == FieldKind::Text || isPlainInteger(value))
        return true;
    bool ok = false;
    if (kind == FieldKind::Real)
        value.toDouble(&ok);
    else
        value.toInt(&ok, 10);
    return ok;
}

// The non-empty lines of a text, split at CR and LF, as views into it.
QVector<QStringRef> splitLines(const QString& text)
{
    QVector<QStringRef> lines;
    const QChar* data = text.constData();
    int start = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && data[i] != QLatin1Char('\r') && data[i] != QLatin1Char('\n'))
            continue;
        if (i > start)
            lines << QStringRef(&text, start, i - start);
        start = i + 1;
    }
    return lines;
}

// The trimmed field names of a "Format:" line, empty names kept.
QStringList formatFields(const QStringRef& formatLine)
{
    QStringList fields;
    for (const QStringRef& name : formatLine.mid(kFormatPrefix.size()).split(QLatin1Char(',')))
        fields << name.trimmed().toString();
    return fields;
}

// The standard name of a field the Format line names, matched as renderers match it (without
// regard to case); empty for a field no renderer knows, which is passed over as they pass it.
QString standardFieldName(const QString& name, const QStringList& standard)
{
    for (const QString& field : standard) {
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return field;
    }
    return QString();
}

// The standard names of a "Format:" line's fields, in its order.
QStringList standardFieldNames(const QStringRef& formatLine, const QStringList& standard)
{
    QStringList names;
    for (const QString& name : formatFields(formatLine))
        names << standardFieldName(name, standard);
    return names;
}

// Where each of `count` fields starts; the last one keeps the commas of the rest of the text, as
// the text of an event does. A final entry one past the end closes the last field. False when
// the text has fewer commas.
using FieldBounds = QVarLengthArray<int, 16>;
bool splitFields(const QStringRef& text, int count, FieldBounds& bounds)
{
    bounds.clear();
    bounds.append(0);
    const QChar* data = text.constData();
    for (int i = 0; i < text.size() && bounds.size() < count; ++i) {
        if (data[i] == QLatin1Char(','))
            bounds.append(i + 1);
    }
    if (bounds.size() < count)
        return false;
    bounds.append(text.size() + 1);
    return true;
}

QStringRef fieldAt(const QStringRef& text, const FieldBounds& bounds, int field)
{
    return text.mid(bounds.at(field), bounds.at(field + 1) - 1 - bounds.at(field));
}

int takeDigits(const QStringRef& text, int& at, int maxDigits, int& value)
{
    int digits = 0;
    value = 0;
    while (at < text.size() && digits < maxDigits && text.at(at) >= QLatin1Char('0')
           && text.at(at) <= QLatin1Char('9')) {
        value = value * 10 + (text.at(at).unicode() - '0');
        ++at;
        ++digits;
    }
    return digits;
}

bool takeChar(const QStringRef& text, int& at, QLatin1Char expected)
{
    if (at >= text.size() || text.at(at) != expected)
        return false;
    ++at;
    return true;
}

// "h:m:s.f" in ms: any number of hour digits (broadcast and joined programmes run past a day),
// one or two digits for minutes and seconds and one to three digits of a second ("1.5" is
// 1500 ms); 0 for any other text and for a time an int cannot hold.
int readEventTime(const QStringRef& text)
{
    int at = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int fraction = 0;
    if (!takeDigits(text, at, 4, hours) || !takeChar(text, at, QLatin1Char(':'))
        || !takeDigits(text, at, 2, minutes) || !takeChar(text, at, QLatin1Char(':'))
        || !takeDigits(text, at, 2, seconds) || !takeChar(text, at, QLatin1Char('.')))
        return 0;
    const int fractionDigits = takeDigits(text, at, 3, fraction);
    if (fractionDigits == 0 || at != text.size() || minutes > 59 || seconds > 59)
        return 0;
    for (int i = fractionDigits; i < 3; ++i)
        fraction *= 10;
    const qint64 ms = ((qint64(hours) * 60 + minutes) * 60 + seconds) * 1000 + fraction;
    return ms <= std::numeric_limits<int>::max() ? int(ms) : 0;
}

// "h:mm:ss.cc", the milliseconds cut to centiseconds; the hours take as many digits as they
// need, and a time before the start is written as the start.
QString eventTimeText(int ms)
{
    ms = qMax(ms, 0);
    return QString::asprintf("%d:%02d:%02d.%02d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                             ms % 1000 / 10);
}

bool isHexDigit(QChar c)
{
    const QChar lower = c.toLower();
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
           || (lower >= QLatin1Char('a') && lower <= QLatin1Char('f'));
}

// A style colour as renderers read it: "&H" and hex digits, else a decimal number (SSA writes
// BGR values such as 16777215, negative when the top bit is set).
bool readStyleColour(const QString& text, quint32& value)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    if (trimmed.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        int end = 2;
        while (end < trimmed.size() && end < 10 && isHexDigit(trimmed.at(end)))
            ++end;
        value = trimmed.mid(2, end - 2).toUInt(&ok, 16);
    } else {
        value = quint32(trimmed.toLongLong(&ok, 10));
    }
    return ok;
}

// The colour with its transparency byte replaced; the text as it was when that changes nothing.
QString withTransparency(const QString& colour, quint32 transparency)
{
    quint32 value = 0;
    if (!readStyleColour(colour, value))
        return colour;
    const quint32 changed = (value & 0xFFFFFFu) | (transparency << 24);
    return changed == value ? colour : QString::asprintf("&H%08X", changed);
}

// SSA numbers alignments 1-3 along the bottom, plus 4 for the top row and 8 for the middle;
// V4+ numbers them as a keypad. Values outside the SSA set stay.
QString keypadAlignment(const QString& ssa)
{
    bool ok = false;
    const int value = ssa.trimmed().toInt(&ok);
    const int column = value & 3;
    if (!ok || value < 1 || value > 11 || column == 0 || (value & 12) == 12)
        return ssa;
    const int row = (value & 4) ? 6 : (value & 8) ? 3 : 0;
    return QString::number(column + row);
}

// Only SSA styles hold these fields.
bool isSsaStyle(const SubCtx::SubtitleStyle& style)
{
    return style.contains(QStringLiteral("TertiaryColour"))
           || style.contains(QStringLiteral("AlphaLevel"));
}

// An SSA style in V4+ fields, drawn the way SSA renderers draw it: the outline takes the back
// colour (SSA's TertiaryColour is a collision colour no renderer draws), AlphaLevel is the
// transparency of the text, karaoke and outline colours, the shadow is half transparent, and
// the alignment is renumbered.
SubCtx::SubtitleStyle v4PlusStyle(const SubCtx::SubtitleStyle& ssa)
{
    SubCtx::SubtitleStyle style = ssa;
    const QString outline = QStringLiteral("OutlineColour");
    const QString back = QStringLiteral("BackColour");
    if (!style.contains(outline) && style.contains(back))
        style.insert(outline, style.value(back));
    if (style.contains(QStringLiteral("AlphaLevel"))) {
        const double level = style.value(QStringLiteral("AlphaLevel")).toString().toDouble();
        const auto transparency = quint32(qRound(qBound(0.0, level, 255.0)));
        for (const QString& colour : {QStringLiteral("PrimaryColour"),
                                      QStringLiteral("SecondaryColour"), outline}) {
            if (style.contains(colour))
                style.insert(colour,
                             withTransparency(style.value(colour).toString(), transparency));
        }
    }
    if (style.contains(back))
        style.insert(back, withTransparency(style.value(back).toString(), 0x80));
    const QString alignment = QStringLiteral("Alignment");
    if (style.contains(alignment))
        style.insert(alignment, keypadAlignment(style.value(alignment).toString()));
    return style;
}

void appendInfoEntries(QString& out, const QVariantMap& info)
{
    for (auto it = info.cbegin(); it != info.cend(); ++it)
        out += it.key() + QStringLiteral(": ") + it.value().toString() + kLineBreak;
}

void appendEventsHead(QString& out)
{
    out += QStringLiteral("[Events]") + kLineBreak;
    out += kFormatPrefix + QLatin1Char(' ') + eventFields().join(QStringLiteral(", ")) + kLineBreak;
}

// The pieces of a text between its hard breaks, empty ones kept, as views into it.
using TextRows = QVarLengthArray<QStringView, 8>;
void splitAtHardBreaks(QStringView text, TextRows& rows)
{
    rows.clear();
    for (qsizetype from = 0;;) {
        const qsizetype at = text.indexOf(kHardBreak, from);
        if (at < 0) {
            rows.append(text.mid(from));
            return;
        }
        rows.append(text.mid(from, at - from));
        from = at + kHardBreak.size();
    }
}

// Each text split at hard breaks, into the two texts of the line at the same place from `first`.
void takeTexts(const SubtitleLinguistBase& linguist, const QVector<QStringRef>& texts,
               QList<SubCtx::SubtitleDialog>& dialogs, int first)
{
    const auto linesOf = [&](int index, QStringList& lines) {
        const QStringRef& text = texts.at(index);
        if (text.isNull()) {
            lines = QStringList{QString()};
            return;
        }
        TextRows rows;
        splitAtHardBreaks(text, rows);
        SubtitleLinguistBase::fillLines(lines, rows.constData(), rows.size());
    };
    QVector<SubtitleLinguistBase::Split> splits = linguist.splitEach(texts.size(), linesOf);
    for (int i = 0; i < splits.size(); ++i) {
        SubCtx::SubtitleDialog& dialog = dialogs[first + i];
        dialog.ext.translation = std::move(splits[i].texts.first);
        dialog.ext.original = std::move(splits[i].texts.second);
        dialog.torder = splits[i].translationFirst ? 1 : 2;
    }
}

// How the events under one Format line are read. Every event's field map starts as a copy of
// one template that already holds, in key order, every standard field with the text the writer
// writes when a line lacks it, so an event only fills in the values the Format line names
// instead of inserting keys one by one.
struct EventLayout {
    // The standard names of the Format line's fields, empty for the ones passed over.
    explicit EventLayout(const QStringList& standardNames);
    // The field map of an event whose field texts `field` gives by index.
    template <typename FieldText>
    QVariantMap fieldMap(const FieldText& field);

    QStringList names;
    QVector<FieldKind> kinds;
    SubCtx::SubtitleDialog prototype; // its assFields are the template
    QVector<int> entryFields; // per template entry, in key order: its field, -1 for a default
    // Layers, styles, names and margins repeat from event to event: events whose values are
    // the same share one field map, found by those values (a bounded number of maps, for
    // scripts where every event differs).
    QHash<QString, QVariantMap> sharedFields;
    QString valuesKey; // reused from event to event
    int startField = -1;
    int endField = -1;
    int textField = -1;
    int nameField = -1;
};

EventLayout::EventLayout(const QStringList& standardNames)
    : names(standardNames)
    , textField(standardNames.indexOf(QStringLiteral("Text")))
{
    // The text takes the rest of the line, so no field after it is ever read.
    if (textField >= 0)
        names.erase(names.begin() + textField + 1, names.end());
    startField = names.lastIndexOf(QStringLiteral("Start"));
    endField = names.lastIndexOf(QStringLiteral("End"));
    nameField = names.lastIndexOf(QStringLiteral("Name"));
    for (const QString& name : names)
        kinds << fieldKind(name);
    const QVariantMap defaults = prototype.assFields;
    for (const QString& field : eventFields()) {
        if (field != QLatin1String("Start") && field != QLatin1String("End")
            && field != QLatin1String("Text"))
            prototype.assFields.insert(field, defaults.value(field).toString());
    }
    for (auto it = prototype.assFields.cbegin(); it != prototype.assFields.cend(); ++it)
        entryFields << names.lastIndexOf(it.key());
}

template <typename FieldText>
QVariantMap EventLayout::fieldMap(const FieldText& field)
{
    constexpr int kMostShared = 1024;
    valuesKey.resize(0);
    for (const int index : qAsConst(entryFields)) {
        const QStringRef value = index >= 0 ? field(index) : QStringRef();
        // Each value after its length, so no two lists of values join to the same key.
        valuesKey.append(QChar(ushort(value.size() & 0xFFFF)));
        valuesKey.append(QChar(ushort(value.size() >> 16)));
        valuesKey.append(value);
    }
    const auto shared = sharedFields.constFind(valuesKey);
    if (shared != sharedFields.cend())
        return shared.value();
    QVariantMap fields = prototype.assFields;
    auto entry = fields.begin();
    for (const int index : qAsConst(entryFields)) {
        if (index >= 0)
            entry.value() = field(index).toString();
        ++entry;
    }
    if (sharedFields.size() < kMostShared)
        sharedFields.insert(valuesKey, fields);
    return fields;
}

} // namespace

AssParser::AssParser()
    : SubtitleParserBase(1)
{
}

AssParser::~AssParser() = default;

const QMap<QString, QString>& AssParser::defaultStyleValues()
{
    static const QMap<QString, QString> values = {
        {"Bold", "0"},        {"Italic", "0"},  {"Underline", "0"}, {"StrikeOut", "0"},
        {"ScaleX", "100"},    {"ScaleY", "100"}, {"Spacing", "0"},  {"Angle", "0"},
        {"BorderStyle", "1"}, {"Outline", "1"}, {"Shadow", "1"},    {"Alignment", "2"},
        {"MarginL", "0"},     {"MarginR", "0"}, {"MarginV", "0"},   {"Encoding", "1"},
        {"LineSpacing", "0"}, {"BackColour", "&H00000000"}};
    return values;
}

ParseIssue AssParser::checkFieldValue(const QString& name, const QString& value)
{
    ParseIssue issue;
    issue.kind = fieldValueFits(fieldKind(name), QStringRef(&value)) ? 0 : 2;
    return issue;
}

bool AssParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    m_document.format = 1;
    m_document.subType = 1;
    m_document.scriptInfo.clear();
    m_document.customInfo.clear();
    m_document.styles.clear();
    m_document.assComments.clear();
    m_document.primaryPart.dialogs.clear();
    m_parseIssues.clear();

    m_lines = splitLines(text);
    m_currentLine = 0;
    while (m_currentLine < m_lines.size()) {
        const QString header = m_lines.at(m_currentLine).trimmed().toString().toLower();
        if (header == QLatin1String("[script info]"))
            readScriptInfo();
        else if (header == QLatin1String("[custom info]"))
            readCustomInfo();
        else if (header == QLatin1String("[v4+ styles]") || header == QLatin1String("[v4 styles]"))
            readStyles();
        else if (header == QLatin1String("[events]"))
            readEvents();
        else
            ++m_currentLine;
    }
    m_lines.clear();
    document = m_document;
    // The caller's lines must not stay shared with this parser: its first edit would copy them.
    m_document.primaryPart.dialogs.clear();
    return true;
}

bool AssParser::atSectionEnd() const
{
    return m_currentLine >= m_lines.size()
           || m_lines.at(m_currentLine).trimmed().startsWith(QLatin1Char('['));
}

void AssParser::noteIssue(int kind, const QStringRef& line)
{
    ParseIssue issue;
    issue.kind = kind;
    issue.text = line.toString();
    m_parseIssues.append(issue);
}

void AssParser::readScriptInfo()
{
    readInfoSection(m_document.scriptInfo);
}

void AssParser::readCustomInfo()
{
    readInfoSection(m_document.customInfo);
}

void AssParser::readInfoSection(QVariantMap& info)
{
    for (++m_currentLine; !atSectionEnd(); ++m_currentLine) {
        const QStringRef line = m_lines.at(m_currentLine).trimmed();
        const int colon = line.indexOf(QLatin1Char(':'));
        if (line.startsWith(QLatin1Char(';')) || colon < 0)
            continue;
        info.insert(line.left(colon).trimmed().toString(),
                    line.mid(colon + 1).trimmed().toString());
    }
}

void AssParser::readStyles()
{
    QStringList fields; // never empty once the Format line is read
    for (++m_currentLine; !atSectionEnd(); ++m_currentLine) {
        const QStringRef& raw = m_lines.at(m_currentLine);
        if (fields.isEmpty()) {
            if (raw.startsWith(kFormatPrefix, Qt::CaseInsensitive))
                fields = standardFieldNames(raw, knownStyleFields());
            continue;
        }
        const QStringRef line = raw.trimmed();
        if (!line.startsWith(kStylePrefix, Qt::CaseInsensitive))
            continue;
        const QVector<QStringRef> parts = line.mid(kStylePrefix.size()).split(QLatin1Char(','));
        if (parts.size() != fields.size()) {
            noteIssue(1, raw);
            continue;
        }
        SubCtx::SubtitleStyle style;
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).isEmpty())
                continue;
            const QStringRef value = parts.at(i).trimmed();
            if (!fieldValueFits(fieldKind(fields.at(i)), value))
                noteIssue(2, raw);
            style.insert(fields.at(i), value.toString());
        }
        // Read already as the writer writes it; an SSA style is converted as a whole on writing.
        if (!isSsaStyle(style))
            addStyleDefaults(style);
        m_document.styles.append(style);
    }
}

void AssParser::readEvents()
{
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create(m_translationProperty));
    std::unique_ptr<EventLayout> layout; // set by the Format line
    QList<SubCtx::SubtitleDialog>& dialogs = m_document.primaryPart.dialogs;
    dialogs.reserve(dialogs.size() + m_lines.size() - m_currentLine);
    // Split once the section is read, one text per event appended.
    const int firstEvent = dialogs.size();
    QVector<QStringRef> texts;
    texts.reserve(m_lines.size() - m_currentLine);
    FieldBounds bounds;
    QVarLengthArray<QStringRef, 16> values; // the trimmed fields of the event being read
    for (++m_currentLine; !atSectionEnd(); ++m_currentLine) {
        const QStringRef& raw = m_lines.at(m_currentLine);
        if (!layout) {
            if (raw.startsWith(kFormatPrefix, Qt::CaseInsensitive))
                layout = std::make_unique<EventLayout>(standardFieldNames(raw, eventFields()));
            continue;
        }
        const QStringRef line = raw.trimmed();
        if (line.startsWith(kCommentPrefix, Qt::CaseInsensitive)) {
            m_document.assComments.append(
                {dialogs.size(), line.mid(kCommentPrefix.size()).trimmed().toString()});
            continue;
        }
        if (!line.startsWith(kDialoguePrefix, Qt::CaseInsensitive))
            continue;
        const QStringRef body = line.mid(kDialoguePrefix.size());
        if (!splitFields(body, layout->names.size(), bounds)) {
            noteIssue(1, raw);
            continue;
        }
        values.clear();
        for (int i = 0; i < layout->names.size(); ++i) {
            const QStringRef value = fieldAt(body, bounds, i).trimmed();
            // Only the text holds commas (and is the last field when there is one): another last
            // field ends at its first comma.
            if (layout->textField < 0 && i == layout->names.size() - 1)
                values.append(value.left(value.indexOf(QLatin1Char(','))).trimmed());
            else
                values.append(value);
            if (!fieldValueFits(layout->kinds.at(i), values.last()))
                noteIssue(2, raw);
        }
        const auto field = [&](int index) { return index < 0 ? QStringRef() : values.at(index); };
        dialogs.append(layout->prototype);
        SubCtx::SubtitleDialog& dialog = dialogs.last();
        dialog.assFields = layout->fieldMap(field);
        dialog.start = readEventTime(field(layout->startField));
        dialog.end = readEventTime(field(layout->endField));
        texts.append(field(layout->textField));
        if (field(layout->nameField) == kTaggedName)
            dialog.tags = {{kDefaultTagName, kDefaultTagName}};
    }
    takeTexts(*linguist, texts, dialogs, firstEvent);
}

bool AssParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    dialogs.clear();
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create(m_translationProperty));
    const int fieldCount = eventFields().size();
    FieldBounds bounds;
    QVector<QStringRef> texts;
    for (const QStringRef& line : splitLines(text)) {
        if (!line.startsWith(kDialoguePrefix, Qt::CaseInsensitive))
            continue;
        const QStringRef body = line.mid(kDialoguePrefix.size());
        if (!splitFields(body, fieldCount, bounds))
            continue;
        const auto part = [&](int index) { return fieldAt(body, bounds, index).toString(); };
        SubCtx::SubtitleDialog dialog;
        dialog.assFields = {{"Layer", part(0)},   {"Style", part(3)},   {"Name", part(4)},
                            {"MarginL", part(5)}, {"MarginR", part(6)}, {"MarginV", part(7)},
                            {"Effect", part(8)}};
        dialog.start = readEventTime(fieldAt(body, bounds, 1).trimmed());
        dialog.end = readEventTime(fieldAt(body, bounds, 2).trimmed());
        texts.append(fieldAt(body, bounds, 9));
        dialogs.append(dialog);
    }
    takeTexts(*linguist, texts, dialogs, 0);
    return true;
}

void AssParser::addStyleDefaults(SubCtx::SubtitleStyle& style)
{
    for (const QString& field : writtenStyleFields()) {
        if (!style.contains(field))
            style.insert(field, defaultStyleValues().value(field));
    }
}

QStringList AssParser::styleFormatFields(const SubCtx::SubtitleData& document)
{
    const QString lineSpacing = QStringLiteral("LineSpacing");
    for (const SubCtx::SubtitleStyle& style : document.styles) {
        const auto held = style.constFind(lineSpacing);
        if (held != style.cend() && held.value().toString() != QLatin1String("0"))
            return writtenStyleFields();
    }
    return styleFields();
}

void AssParser::appendStyleLine(QString& out, const SubCtx::SubtitleStyle& held,
                                const QStringList& fields)
{
    const SubCtx::SubtitleStyle style = isSsaStyle(held) ? v4PlusStyle(held) : held;
    QStringList values;
    values.reserve(fields.size());
    for (const QString& field : fields) {
        const auto held = style.constFind(field);
        values << (held != style.cend() ? held.value().toString()
                                        : defaultStyleValues().value(field));
    }
    out += QStringLiteral("Style: ") + values.join(QLatin1Char(',')) + kLineBreak;
}

QString AssParser::writeHeader(const SubCtx::SubtitleData& document)
{
    QString out = QStringLiteral("[Script Info]") + kLineBreak;
    QVariantMap scriptInfo = document.scriptInfo;
    scriptInfo.insert(QStringLiteral("ScriptType"), QStringLiteral("v4.00+"));
    appendInfoEntries(out, scriptInfo);
    out += kLineBreak;
    if (!document.customInfo.isEmpty()) {
        out += QStringLiteral("[Custom Info]") + kLineBreak;
        appendInfoEntries(out, document.customInfo);
        out += kLineBreak;
    }
    if (!document.styles.isEmpty()) {
        const QStringList fields = styleFormatFields(document);
        out += QStringLiteral("[V4+ Styles]") + kLineBreak;
        out += kFormatPrefix + QLatin1Char(' ') + fields.join(QStringLiteral(", ")) + kLineBreak;
        for (const SubCtx::SubtitleStyle& style : document.styles)
            appendStyleLine(out, style, fields);
    }
    return out;
}

QString AssParser::headerText(const SubCtx::SubtitleData& document)
{
    QString out = writeHeader(document);
    if (document.styles.isEmpty())
        return out;
    const QStringList fields = styleFormatFields(document);
    for (const SubCtx::SubtitleStyle& style : document.rubyStyles)
        appendStyleLine(out, style, fields);
    for (const SubCtx::SubtitleStyle& style : document.verticalStyles)
        appendStyleLine(out, style, fields);
    return out;
}

void AssParser::appendDialogueLine(QString& out, SubCtx::SubtitleDialog& dialog,
                                   const QString& text, const QStringList& fields,
                                   bool useDubTiming, bool useCloneDub)
{
    int start = dialog.start;
    int end = dialog.end;
    if (useDubTiming)
        std::tie(start, end) = dubbedTimes(dialog, useCloneDub, m_dubOffset);
    dialog.assFields.insert(QStringLiteral("Start"), eventTimeText(start));
    dialog.assFields.insert(QStringLiteral("End"), eventTimeText(end));
    dialog.assFields.insert(QStringLiteral("Name"), writtenName(dialog));
    dialog.assFields.insert(QStringLiteral("Text"), SubCtx::withLineFeedBreaks(text).replace(
                                                        QLatin1Char('\n'), kHardBreak));
    QStringList values;
    values.reserve(fields.size());
    for (const QString& field : fields)
        values << dialog.assFields.value(field).toString();
    out += QStringLiteral("Dialogue: ") + values.join(QLatin1Char(',')) + kLineBreak;
}

// A ruby or vertical line as events at computed positions. A line that cannot be laid out is
// written as one plain event in its own style rather than lost, by a parser of its own as the
// relocation writer writes, so this parser's dubbing offset neither applies to it nor moves.
void AssParser::writeLaidOutLine(QString& out, SubCtx::SubtitleDialog& dialog,
                                 const QString& text, const SubCtx::SubtitleData& document,
                                 bool bothTexts, bool useDubTiming, bool useCloneDub)
{
    if (m_relocationOutput.outputDialog(out, dialog, eventFields(), document, bothTexts,
                                        useDubTiming, useCloneDub))
        return;
    qWarning("ASS writer: line %d could not be laid out; written as a plain event", dialog.index);
    AssParser own;
    own.appendDialogueLine(out, dialog, text, eventFields(), useDubTiming, useCloneDub);
}

void AssParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                      bool skipInvalidTimes, int speakerMode, bool useDubTiming, bool useCloneDub)
{
    Q_UNUSED(speakerMode)
    const int lineCount = document.primaryPart.dialogs.size();
    if (writeScriptHead(document, lineCount, out))
        appendEvents(document, 0, lineCount, out, bothTexts, skipInvalidTimes, useDubTiming,
                     useCloneDub);
}

bool AssParser::writeScriptHead(const SubCtx::SubtitleData& document, int lineCount,
                                QString& out)
{
    m_dubOffset = 0;
    out = headerText(document);
    if (!document.styles.isEmpty())
        out += kLineBreak;
    if (lineCount == 0 && document.assComments.isEmpty())
        return false;
    appendEventsHead(out);
    return true;
}

void AssParser::appendEvents(const SubCtx::SubtitleData& piece, int linesBefore, int lineCount,
                             QString& out, bool bothTexts, bool skipInvalidTimes,
                             bool useDubTiming, bool useCloneDub)
{
    const QList<SubCtx::SubtitleDialog>& dialogs = piece.primaryPart.dialogs;
    const bool bilingual = piece.languages.translationLanguage != -1 || bothTexts;
    // A comment goes before the first line whose place is at or past its own, as the comments
    // before this piece's lines were written with the lines before it.
    const auto& comments = piece.assComments;
    auto comment = linesBefore == 0 ? comments.cbegin()
                                    : std::find_if(comments.cbegin(), comments.cend(),
                                                   [linesBefore](const auto& held) {
                                                       return held.before >= linesBefore;
                                                   });
    const auto appendCommentsBefore = [&](int line) {
        for (; comment != comments.cend() && comment->before <= line; ++comment)
            out += kCommentPrefix + QLatin1Char(' ') + comment->fields + kLineBreak;
    };
    for (int i = 0; i < dialogs.size(); ++i) {
        appendCommentsBefore(linesBefore + i);
        SubCtx::SubtitleDialog dialog = dialogs.at(i);
        if (!m_keepEmptyLines && dialog.ext.translation.isEmpty() && dialog.ext.original.isEmpty())
            continue;
        if (skipInvalidTimes && dialog.end < dialog.start)
            continue;
        const QString text = scriptText(
            piece, bilingual ? SubCtx::joinTextsWithLineFeeds(dialog.ext, dialog.torder == 1)
                             : dialog.ext.original);
        const bool laidOut = dialog.vertical || (!bilingual && dialog.hasRuby);
        if (laidOut)
            writeLaidOutLine(out, dialog, text, piece, bothTexts, useDubTiming, useCloneDub);
        else
            appendDialogueLine(out, dialog, text, eventFields(), useDubTiming, useCloneDub);
    }
    if (linesBefore + dialogs.size() >= lineCount)
        appendCommentsBefore(std::numeric_limits<int>::max());
}

void AssParser::writeTwoLayers(const SubCtx::SubtitleData& document,
                               const QList<SubCtx::SubtitleStyle>& styles, QString& out)
{
    out = headerText(document);
    if (!document.styles.isEmpty())
        out += kLineBreak;
    const QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    if (dialogs.isEmpty())
        return;
    appendEventsHead(out);
    const auto writeLayer = [&](bool translations, const QString& layer) {
        for (SubCtx::SubtitleDialog dialog : dialogs) {
            QString text =
                scriptText(document, translations ? dialog.ext.translation : dialog.ext.original);
            if (text.isEmpty())
                continue;
            QString taken = text;
            QString name;
            bool exists = false;
            SubCtx::takeResetStyle(taken, styles, name, exists);
            if (exists) {
                text = taken;
                dialog.assFields.insert(QStringLiteral("Style"), name);
            }
            dialog.assFields.insert(QStringLiteral("Layer"), layer);
            appendDialogueLine(out, dialog, text, eventFields(), false, false);
        }
    };
    writeLayer(true, QStringLiteral("0"));
    writeLayer(false, QStringLiteral("1"));
}

QRectF AssParser::measureLine(const SubCtx::SubtitleData& document, const SubCtx::SubtitleDialog& line,
                              bool bothTexts, QStringList* rowTexts, double* scale)
{
    SubCtx::SubtitleData copy = document;
    SubCtx::SubtitleDialog alone = line;
    alone.start = 0;
    alone.end = 5000;
    alone.hasRuby = false;
    alone.vertical = false;
    copy.primaryPart.dialogs = {alone};
    QList<AssRelocationOutput::LayoutItem> rows = AssLineMeasurer::layoutDocument(copy, bothTexts);

    int visualRows = 0;
    QString rowText;
    for (AssRelocationOutput::LayoutItem& row : rows) {
        if (row.newRow) {
            if (rowTexts && visualRows > 0)
                rowTexts->append(rowText);
            rowText.clear();
            ++visualRows;
        }
        for (AssRelocationOutput::GlyphBox& box : row.boxes) {
            box.x = (box.x + 32) >> 6;
            box.y = (box.y + 32) >> 6;
            const char32_t codepoint = box.codepoint;
            rowText += QString::fromUcs4(&codepoint, 1);
        }
    }
    if (rowTexts && visualRows > 0)
        rowTexts->append(rowText);
    if (scale)
        *scale = rows.isEmpty() ? 1.0 : rows.first().heightRatio;
    double left, top, right, bottom;
    AssRelocationOutput::boundingBox(rows, left, top, right, bottom);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}
