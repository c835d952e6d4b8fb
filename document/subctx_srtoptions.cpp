/*
 * Translates a map of "sub-..." display options into ASS styling in two forms.
 * applySrtRenderOptions writes them into the document's header and first style, while
 * forceStyleArgument spells them out as a style list for the subtitles filter. Both read the map
 * through readOptions and so share its defaults. They number the alignment differently: numpad
 * positions for the document, legacy codes for the argument. The font name, sizes, spacing and
 * margins pass through filterValue on their way into the argument.
 */
#include "document/subctx_srtoptions.h"

#include "core/common_style.h"
#include "document/subctx_styles.h"

namespace SubCtx {

namespace {

// Sizes and margins stay text here, because the argument repeats them as written while the
// document path converts most of them to integers.
struct RenderOptions {
    QString font;
    QString fontSize;
    QString color;
    bool bold = false;
    bool italic = false;
    QString borderSize;
    QString borderColor;
    QString shadowOffset;
    QString shadowColor;
    QString spacing;
    int column = -1; // 0 left, 1 centre, 2 right; -1 for an unknown word
    int row = -1;    // 0 bottom, 1 centre, 2 top
    QString marginX;
    QString marginY;
};

QString optionText(const QVariantMap& options, const char* key, const QString& fallback = {})
{
    // An option that is present but empty counts as missing and gets the fallback.
    const QString text = options.value(QLatin1String(key)).toString();
    return text.isEmpty() ? fallback : text;
}

RenderOptions readOptions(const QVariantMap& options)
{
    RenderOptions o;
    o.font = optionText(options, "sub-font", Common::defaultFontName());
    o.fontSize = optionText(options, "sub-font-size", QStringLiteral("45"));
    o.color = Common::htmlColorToAssColor(optionText(options, "sub-color"));
    // Just the exact word "yes" switches these on; "true" or "YES" leaves them off.
    o.bold = optionText(options, "sub-bold") == QLatin1String("yes");
    o.italic = optionText(options, "sub-italic") == QLatin1String("yes");
    o.borderSize = optionText(options, "sub-border-size", QStringLiteral("3"));
    o.borderColor = Common::htmlColorToAssColor(optionText(options, "sub-border-color"));
    o.shadowOffset = optionText(options, "sub-shadow-offset", QStringLiteral("0"));
    o.shadowColor = Common::htmlColorToAssColor(optionText(options, "sub-shadow-color"));
    o.spacing = optionText(options, "sub-spacing", QStringLiteral("0"));
    const QStringList columns = {QStringLiteral("left"), QStringLiteral("center"),
                                 QStringLiteral("right")};
    const QStringList rows = {QStringLiteral("bottom"), QStringLiteral("center"),
                              QStringLiteral("top")};
    // A word's position in its list is the number both alignment functions calculate with, so the
    // order of the words must not change. indexOf gives -1 for an unknown word.
    o.column = columns.indexOf(optionText(options, "sub-align-x", QStringLiteral("center")));
    o.row = rows.indexOf(optionText(options, "sub-align-y", QStringLiteral("bottom")));
    o.marginX = optionText(options, "sub-margin-x", QStringLiteral("25"));
    o.marginY = optionText(options, "sub-margin-y", QStringLiteral("22"));
    return o;
}

bool alignmentKnown(const RenderOptions& o)
{
    return o.column >= 0 && o.row >= 0;
}

// Numpad layout: rows of three from the bottom.
int assAlignment(const RenderOptions& o)
{
    // Bottom centre is 1 + 1 + 0 = 2 and top right is 1 + 2 + 6 = 9; an unknown word on either
    // axis gives 0.
    return alignmentKnown(o) ? 1 + o.column + 3 * o.row : 0;
}

// The legacy codes count bottom from 1, top from 5 and centre from 9.
QString legacyAlignment(const RenderOptions& o)
{
    // Indexed by row, hence bottom, centre, top: top centre is 5 + 1 = 6. The check on the next
    // line also keeps a row of -1 from reaching the table.
    static const int rowBase[] = {1, 9, 5};
    return alignmentKnown(o) ? QString::number(rowBase[o.row] + o.column) : QString();
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The argument ends up inside the quoted options of the subtitles filter. A quote would end
// that quoting, so it is closed, written escaped and reopened. The filter splits the style
// list at every comma, escaped or not, so a comma could only add an item: it is dropped.
QString filterValue(const QString& value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case ',':
            break;
        case '\'':
            // This writes a quote, three backslashes and two quotes. Between the closing and the
            // reopening quote stand an escaped backslash and an escaped quote; the outer parse
            // reduces them to \', which the filter's option parse then reads as a plain quote.
            escaped += QStringLiteral("'\\\\\\''");
            break;
        case '\\':
        case ':':
        case ';':
        case '[':
        case ']':
            // Inside the quotes the backslash passes the outer parse unchanged and is used up when
            // the filter splits its options: "A:B" is written as "A\:B".
            escaped += QLatin1Char('\\');
            escaped += c;
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString styleItem(const char* key, const QString& value)
{
    // Each item brings its own trailing comma, so items can be joined without tracking which one
    // is first.
    return QLatin1String(key) + QLatin1Char('=') + value + QLatin1Char(',');
}

} // namespace

void SubtitleData::applySrtRenderOptions(const QVariantMap& options)
{
    SubtitleData& document = *this;
    document.scriptInfo.insert(QStringLiteral("PlayResX"), 1280);
    document.scriptInfo.insert(QStringLiteral("PlayResY"), 720);
    document.initDefaultAssHeader();
    document.scriptInfo.insert(QStringLiteral("ScaledBorderAndShadow"), QStringLiteral("yes"));

    const RenderOptions o = readOptions(options);
    // first() needs a non-empty list, which initDefaultAssHeader ensures by appending a style. If
    // the document already had styles, its own first one is changed, not the appended default.
    SubtitleStyle& style = document.styles.first();
    style.insert(QStringLiteral("Fontname"), o.font);
    style.insert(QStringLiteral("Fontsize"), o.fontSize.toInt());
    style.insert(QStringLiteral("PrimaryColour"), o.color);
    style.insert(QStringLiteral("OutlineColour"), o.borderColor);
    style.insert(QStringLiteral("BackColour"), o.shadowColor);
    style.insert(QStringLiteral("Bold"), int(o.bold));
    style.insert(QStringLiteral("Italic"), int(o.italic));
    style.insert(QStringLiteral("Spacing"), o.spacing.toInt());
    style.insert(QStringLiteral("Outline"), o.borderSize.toInt());
    style.insert(QStringLiteral("Shadow"), o.shadowOffset.toInt());
    style.insert(QStringLiteral("Alignment"), assAlignment(o));
    // The horizontal margin matters on the side the text is aligned to; centred text keeps the
    // margins the style already has.
    if (o.column == 0)
        style.insert(QStringLiteral("MarginL"), o.marginX.toInt());
    else if (o.column == 2)
        style.insert(QStringLiteral("MarginR"), o.marginX);
    style.insert(QStringLiteral("MarginV"), o.marginY);

    // Lines that already carry fields keep them unchanged.
    for (SubtitleDialog& dialog : document.primaryPart.dialogs)
        initDefaultDialogFields(dialog.assFields);
}

QString forceStyleArgument(const QVariantMap& options)
{
    // An empty map means no styling at all, whereas a map with any entry yields the full list,
    // with defaults for whatever it lacks.
    if (options.isEmpty())
        return QString();
    const RenderOptions o = readOptions(options);
    QString argument = QStringLiteral(":force_style=ScaledBorderAndShadow=yes,");
    const QString playResX = optionText(options, "PlayResX");
    if (!playResX.isEmpty())
        argument += styleItem("PlayResX", filterValue(playResX));
    const QString playResY = optionText(options, "PlayResY");
    if (!playResY.isEmpty())
        argument += styleItem("PlayResY", filterValue(playResY));
    argument += styleItem("Fontname", filterValue(o.font));
    argument += styleItem("Fontsize", filterValue(o.fontSize));
    argument += styleItem("PrimaryColour", o.color);
    argument += styleItem("Bold", flag(o.bold));
    argument += styleItem("Italic", flag(o.italic));
    // Border style 1 draws an outline and a drop shadow, which the Outline and Shadow widths then
    // size.
    argument += QStringLiteral("BorderStyle=1,");
    argument += styleItem("Outline", filterValue(o.borderSize));
    argument += styleItem("OutlineColour", o.borderColor);
    argument += styleItem("Shadow", filterValue(o.shadowOffset));
    argument += styleItem("BackColour", o.shadowColor);
    argument += styleItem("Spacing", filterValue(o.spacing));
    argument += styleItem("Alignment", legacyAlignment(o));
    if (o.column == 0)
        argument += styleItem("MarginL", filterValue(o.marginX));
    else if (o.column == 2)
        argument += styleItem("MarginR", filterValue(o.marginX));
    // Appended without styleItem because the last item takes no trailing comma.
    argument += QStringLiteral("marginV=") + filterValue(o.marginY);
    return argument;
}

} // namespace SubCtx
