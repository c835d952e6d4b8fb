/*
 * Looks up, creates, scales and merges the styles of a document, and fills in defaults for its
 * header and lines. A style is a map of field names to values whose name is just another entry, so
 * lookups walk the list and take the first match. findStyle, replaceStyle and removeStyle share
 * that lookup and answer false, changing nothing, when the name is absent. mergeStyles builds a
 * new list, while scaleStyle and renameStyles change their argument in place.
 */
#include "document/subctx_styles.h"

#include <QDebug>
#include <QHash>

#include <cmath>
#include <limits>

namespace SubCtx {

namespace {

const QLatin1String kNameKey("Name");

QString nameOf(const SubtitleStyle& style)
{
    return style.value(kNameKey).toString();
}

// The comparison is exact, including case. A style without a "Name" entry counts as having an
// empty name.
int indexOfStyle(const QList<SubtitleStyle>& styles, const QString& name)
{
    for (int i = 0; i < styles.size(); ++i) {
        if (nameOf(styles.at(i)) == name)
            return i;
    }
    return -1;
}

SubtitleStyle defaultStyle()
{
    // Colours are written as alpha, blue, green, red in hex; alpha 00 is opaque.
    const QString black = QStringLiteral("&H00000000");
    return {
        {kNameKey, QStringLiteral("Default")},
        {QStringLiteral("Fontname"), QStringLiteral("Arial")},
        {QStringLiteral("Fontsize"), 22},
        {QStringLiteral("PrimaryColour"), QStringLiteral("&H00FFFFFF")},
        {QStringLiteral("SecondaryColour"), black},
        {QStringLiteral("OutlineColour"), black},
        {QStringLiteral("BackColour"), black},
        {QStringLiteral("Bold"), 0},
        {QStringLiteral("Italic"), 0},
        {QStringLiteral("Underline"), 0},
        {QStringLiteral("StrikeOut"), 0},
        {QStringLiteral("ScaleX"), 100},
        {QStringLiteral("ScaleY"), 100},
        {QStringLiteral("Spacing"), 0},
        {QStringLiteral("Angle"), 0},
        {QStringLiteral("BorderStyle"), 1},
        {QStringLiteral("Outline"), 2},
        {QStringLiteral("Shadow"), 0},
        {QStringLiteral("Alignment"), 2},
        {QStringLiteral("MarginL"), 30},
        {QStringLiteral("MarginR"), 30},
        {QStringLiteral("MarginV"), 15},
        {QStringLiteral("Encoding"), 1},
    };
}

// Adds 0.5 and truncates toward zero; values beyond the int range (a damaged file) are clamped
// instead of overflowing.
int roundedMargin(float value)
{
    const float shifted = value + 0.5f;
    // NaN must be caught first: it fails both range checks below, and converting it to int is
    // undefined.
    if (std::isnan(shifted))
        return 0;
    // As a float the int maximum rounds up to 2147483648, which no longer fits an int, so equality
    // has to be clamped too.
    if (shifted >= float(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (shifted <= float(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(shifted);
}

} // namespace

// Header entries with these names are overwritten and others stay. The style is appended on each
// call, so a second call leaves two styles named "Default".
void SubtitleData::initDefaultAssHeader()
{
    scriptInfo.insert(QStringLiteral("Synch Point"), 1);
    scriptInfo.insert(QStringLiteral("ScriptType"), QStringLiteral("v4.00+"));
    scriptInfo.insert(QStringLiteral("Collisions"), QStringLiteral("Normal"));
    scriptInfo.insert(QStringLiteral("ScaledBorderAndShadow"), QStringLiteral("yes"));
    styles.append(defaultStyle());
}

bool SubtitleData::findStyle(const QString& name, SubtitleStyle& style) const
{
    const int i = indexOfStyle(styles, name);
    if (i < 0)
        return false;
    style = styles.at(i);
    return true;
}

bool SubtitleData::replaceStyle(const QString& name, const SubtitleStyle& style)
{
    const int i = indexOfStyle(styles, name);
    if (i < 0)
        return false;
    // The new style's own name is not compared with the one searched for, so this can also rename
    // the style.
    styles[i] = style;
    return true;
}

bool SubtitleData::removeStyle(const QString& name)
{
    const int i = indexOfStyle(styles, name);
    if (i < 0)
        return false;
    styles.removeAt(i);
    return true;
}

// Entries already present win; the other document just fills the gaps.
void SubtitleData::mergeCustomInfo(const SubtitleData& other)
{
    for (auto it = other.customInfo.cbegin(); it != other.customInfo.cend(); ++it) {
        if (!customInfo.contains(it.key()))
            customInfo.insert(it.key(), it.value());
    }
}

void initDefaultDialogFields(QVariantMap& fields)
{
    // A map with any entry is left as it is, so missing fields are not filled in.
    if (!fields.isEmpty())
        return;
    // One shared map until a line changes a field: a film's lines then carry a single copy.
    static const QVariantMap defaults = {{QStringLiteral("Layer"), 0},
                                         {QStringLiteral("Style"), QStringLiteral("Default")},
                                         {QStringLiteral("MarginL"), 0},
                                         {QStringLiteral("MarginR"), 0},
                                         {QStringLiteral("MarginV"), 0}};
    fields = defaults;
}

QSize playResSize(const SubtitleData& document)
{
    const int width = document.scriptInfo.value(QStringLiteral("PlayResX")).toInt();
    const int height = document.scriptInfo.value(QStringLiteral("PlayResY")).toInt();
    // A missing or non-numeric entry reads as 0, and one such side discards both: a width of 1280
    // without a height gives 384x288.
    if (width == 0 || height == 0)
        return QSize(384, 288);
    return QSize(width, height);
}

QVariant styleValue(const SubtitleData& document, const QString& styleName, const QString& key)
{
    // A style of the right name that lacks the key does not end the search; a later style of the
    // same name may supply it. Otherwise the result is an invalid QVariant.
    for (const SubtitleStyle& style : document.styles) {
        if (nameOf(style) == styleName && style.contains(key))
            return style.value(key);
    }
    return QVariant();
}

bool styleExists(const QString& name, const QList<SubtitleStyle>& styles)
{
    // The empty name is refused first, or else it would match a style that has no name.
    return !name.isEmpty() && indexOfStyle(styles, name) >= 0;
}

void scaleStyle(SubtitleStyle& style, float factor, bool alsoOutlineAndShadow)
{
    QStringList sizeKeys = {QStringLiteral("Fontsize"), QStringLiteral("Spacing"),
                            QStringLiteral("LineSpacing")};
    if (alsoOutlineAndShadow)
        sizeKeys << QStringLiteral("Outline") << QStringLiteral("Shadow");
    // A missing field reads as 0 and is inserted as 0, so a style without "LineSpacing" has one
    // afterwards.
    for (const QString& key : qAsConst(sizeKeys))
        style.insert(key, style.value(key).toFloat() * factor);

    // Margins stay whole numbers: 15 scaled by 0.5 is 7.5 and becomes 8.
    for (const QString& key : {QStringLiteral("MarginL"), QStringLiteral("MarginR"),
                               QStringLiteral("MarginV")})
        style.insert(key, roundedMargin(style.value(key).toFloat() * factor));
}

QList<SubtitleStyle> mergeStyles(const QList<SubtitleStyle>& first,
                                 const QList<SubtitleStyle>& second, bool overwrite)
{
    // The order list fixes the positions, the hash holds the style that wins for each name. If the
    // first list is A, B, A, the later A wins and takes the later place, giving B, A. Adding B and
    // C from the second list gives B, A, C; overwrite decides whose B it is, not where it stands.
    QStringList order;
    QHash<QString, SubtitleStyle> byName;
    for (const SubtitleStyle& style : first) {
        const QString name = nameOf(style);
        if (byName.contains(name))
            order.removeOne(name);
        order.append(name);
        byName.insert(name, style);
    }
    for (const SubtitleStyle& style : second) {
        const QString name = nameOf(style);
        if (!byName.contains(name))
            order.append(name);
        else if (!overwrite)
            continue;
        byName.insert(name, style);
    }

    QList<SubtitleStyle> merged;
    merged.reserve(order.size());
    for (const QString& name : qAsConst(order))
        merged.append(byName.value(name));
    return merged;
}

bool infoMapsEqual(const QVariantMap& a, const QVariantMap& b)
{
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        // Values are compared as text, so the number 1 equals the string "1".
        const QString value = it.value().toString();
        qDebug().noquote() << QStringLiteral("Iterator ") + it.key() + QLatin1Char(':') + value;
        if (b.value(it.key()).toString() != value)
            return false;
    }
    return true;
}

void upgradeVersion(QString& version)
{
    // Any other version, including a higher one, is kept.
    if (version.isEmpty() || version == QLatin1String("1"))
        version = QStringLiteral("2");
}

bool renameStyles(SubtitleDialog& line, const QList<QPair<QString, QString>>& renames)
{
    const QString styleKey = QStringLiteral("Style");
    // These copies serve the comparison at the end, so renames that cancel each other out report
    // no change.
    const QString translation = line.ext.translation;
    const QString original = line.ext.original;
    const QVariant beforeStyle = line.assFields.value(styleKey);
    // Renames run in order and see earlier results: A to B followed by B to C turns A into C.
    for (const auto& rename : renames) {
        // Replacing an empty name would put the new one between every character.
        if (rename.first.isEmpty())
            continue;
        line.ext.translation.replace(rename.first, rename.second);
        line.ext.original.replace(rename.first, rename.second);
        // The style field has to equal the old name as a whole. Inserting detaches this line's map
        // from the shared defaults, so other lines keep theirs.
        if (line.assFields.value(styleKey).toString() == rename.first)
            line.assFields.insert(styleKey, rename.second);
    }
    return line.ext.translation != translation || line.ext.original != original
        || line.assFields.value(styleKey) != beforeStyle;
}

} // namespace SubCtx
