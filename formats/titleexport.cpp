/*
 * Works out how one subtitle line looks and where it sits on the video frame, then hands the
 * result to the Premiere or EDIUS writer for the requested type. A copy of the document is first
 * brought to the video's size; the line's style fills a TitleLook, the leading override tags
 * replace parts of it, and the measured glyph box gives the rectangle. Tags must be read and
 * scaled before measuring, and stripped from the text only afterwards, because the measurer and
 * the position lookup both need them. The object keeps nothing between lines but the measurer and
 * the two parsed templates.
 */
#include "formats/titleexport.h"

#include "formats/common_encodedtext.h"
#include "core/common_style.h"
#include "core/globalsettings.h"
#include "document/subctx_lines.h"
#include "document/subctx_overridetags.h"
#include "document/subctx_styles.h"
#include "document/subctx_time.h"
#include "formats/assparser.h"
#include "formats/ediustitlewriter.h"
#include "formats/premieretextparamwriter.h"
#include "formats/premieretitlewriter.h"

#include <QDebug>
#include <QDir>
#include <QFont>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace {

// Tag values come from the line's text: any number, NaN included, must reach an int safely.
// No title needs a size or position beyond a million pixels.
int clampedInt(double value)
{
    constexpr double kLimit = 1e6;
    // NaN has to be tested first: it compares false with both limits, so the clamp would pass it
    // on. The clamp comes before the cast because converting a double beyond the range of int is
    // undefined. The fraction is cut off, not rounded.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

// Tag values of spacing, scales, outline and shadow.
int roundHalfAway(double value)
{
    // Halves move away from zero, so -2.5 becomes -3, where roundHalfUp gives -2.
    return clampedInt(std::round(value));
}

// Font size, em width and the position fractions.
int roundHalfUp(double value)
{
    return clampedInt(std::floor(value + 0.5));
}

// Display options for a document that brings neither ASS styles nor usable options of its own;
// videoSizedDocument applies them so that there is a style to start from.
QVariantMap defaultSrtOptions()
{
    return {{QStringLiteral("sub-font"), Common::defaultFontName()},
            {QStringLiteral("sub-font-size"), QStringLiteral("45")},
            {QStringLiteral("sub-bold"), QStringLiteral("no")},
            {QStringLiteral("sub-italic"), QStringLiteral("no")},
            {QStringLiteral("sub-color"), QStringLiteral("#FFFFFF")},
            {QStringLiteral("sub-border-size"), QStringLiteral("3")},
            {QStringLiteral("sub-border-color"), QStringLiteral("#000000")},
            {QStringLiteral("sub-shadow-offset"), QStringLiteral("0")},
            {QStringLiteral("sub-shadow-color"), QStringLiteral("#000000")},
            {QStringLiteral("sub-align-x"), QStringLiteral("center")},
            {QStringLiteral("sub-align-y"), QStringLiteral("bottom")},
            {QStringLiteral("sub-spacing"), QStringLiteral("0")},
            {QStringLiteral("sub-margin-x"), QStringLiteral("25")},
            {QStringLiteral("sub-margin-y"), QStringLiteral("22")},
            {QStringLiteral("PlayResX"), QStringLiteral("1280")},
            {QStringLiteral("PlayResY"), QStringLiteral("720")}};
}

// The document as an ASS script at the video's size, its styles scaled to it; fx and fy are
// the factors from its own play resolution.
SubCtx::SubtitleData videoSizedDocument(const SubCtx::SubtitleData& document, int width,
                                        int height, float& fx, float& fy)
{
    // Work on a copy: the styles and script info are rewritten below, and the caller's document
    // must keep its own resolution for the next line.
    SubCtx::SubtitleData sized = document;
    if (sized.subType != 1 || sized.styles.isEmpty()) {
        // Only a document of subType 0 with filled srtMeta uses its own options. Anything else
        // that gets here, such as a subType 1 document without styles, takes the defaults.
        const bool ownOptions = sized.subType == 0 && !sized.srtMeta.isEmpty();
        sized.applySrtRenderOptions(ownOptions ? sized.srtMeta : defaultSrtOptions());
        sized.subType = 1;
    }
    // Read before PlayResX and PlayResY are overwritten below, since the factors lead from the old
    // resolution to the video's. A 1280x720 script on a 1920x1080 video gives 1.5 for both.
    const QSize playRes = SubCtx::playResSize(sized);
    fy = static_cast<float>(height) / playRes.height();
    fx = static_cast<float>(width) / playRes.width();
    // Styles scale by the height factor alone; fx is left for horizontal positions.
    for (SubCtx::SubtitleStyle& style : sized.styles)
        SubCtx::scaleStyle(style, fy, true);
    sized.scriptInfo.insert(QStringLiteral("PlayResX"), width);
    sized.scriptInfo.insert(QStringLiteral("PlayResY"), height);
    return sized;
}

QString lineText(const SubCtx::SubtitleData& document, const SubCtx::SubtitleDialog& line,
                 bool bothTexts)
{
    // A translation language in the document is enough to join both texts, even when bothTexts is
    // false; torder is passed on to settle their order.
    if (document.languages.translationLanguage != -1 || bothTexts)
        return SubCtx::joinTexts(line.ext, line.torder == 1);
    return line.ext.original;
}

QString fontFamilyOf(const QString& fontName)
{
    // Without an exact match QFontInfo describes the substitute font found on this machine. The
    // requested name is kept then, so that the substitute does not end up in the title.
    const QFontInfo info{QFont(fontName)};
    return info.exactMatch() ? info.family() : fontName;
}

QString alignmentName(int alignment, int& code)
{
    // Only the keypad column counts here. The EDIUS writer takes the code and the Premiere title
    // writer the name, so the two must stay in step; a value outside 1 to 9 counts as centred.
    switch (alignment) {
    case 1: case 4: case 7:
        code = 0;
        return QStringLiteral("left");
    case 3: case 6: case 9:
        code = 2;
        return QStringLiteral("right");
    default:
        code = 1;
        return QStringLiteral("center");
    }
}

int hexByte(const QString& text, int from)
{
    // Text that is too short or not hexadecimal converts to 0 instead of failing.
    return text.mid(from, 2).toInt(nullptr, 16);
}

// A margin of the line, the style's when the line's is 0.
int margin(const SubCtx::SubtitleDialog& line, const SubCtx::SubtitleStyle& style,
           const QString& key)
{
    // A missing or non-numeric field also reads as 0 and so falls back to the style.
    const int own = line.assFields.value(key).toInt();
    return own != 0 ? own : style.value(key).toInt();
}

// Outline and shadow widths; a negative tag value draws none.
unsigned unsignedSize(int size)
{
    return static_cast<unsigned>(std::max(size, 0));
}

bool isOn(const QVariant& flag)
{
    // ASS scripts write -1 for on; our own styles 1.
    return flag.toInt() != 0;
}

} // namespace

// The parameters of one title, in pixels of the video frame.
struct TitleLook {
    QSize frame;
    // The name as the style or the "fn" tag gives it; fontFamily is what fontFamilyOf makes of it.
    QString fontName;
    QString fontFamily;
    double exactFontSize = 0; // before the layout's font scale
    // exactFontSize divided by the font scale the measurer reports, then rounded.
    int fontSize = 0;
    // Scales are percentages, 100 being the font's natural size.
    int scaleX = 100;
    int scaleY = 100;
    int spacing = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int outline = 0;
    int shadow = 0;
    QColor outlineColor;
    QColor backColor;
    QColor primaryColor;
    int alignment = 2; // numeric keypad
    int alignmentCode = 1;
    QString alignmentName;
    QRectF rect;
    // Font size times the horizontal scale. placedRect adds it to the measured width, so it must
    // be set before the rectangle is worked out.
    int emWidth = 0;
    // Filled by the measurer; only the EDIUS writer receives it.
    QStringList laidOutLines;
    // The text without override tags, set once measuring is done.
    QString text;
};

namespace {

// Expects a style already scaled to the video. Colours, rectangle and text stay unset here because
// they depend on the line, and buildLineTitle adds them.
TitleLook lookOfStyle(const SubCtx::SubtitleStyle& style)
{
    TitleLook look;
    look.fontName = style.value(QStringLiteral("Fontname")).toString();
    look.exactFontSize = style.value(QStringLiteral("Fontsize")).toDouble();
    // The 100 applies only when the style lacks the field; without it a missing scale would read
    // as 0 and give an em width of 0.
    look.scaleX = style.value(QStringLiteral("ScaleX"), 100).toInt();
    look.scaleY = style.value(QStringLiteral("ScaleY"), 100).toInt();
    look.spacing = style.value(QStringLiteral("Spacing")).toInt();
    look.bold = isOn(style.value(QStringLiteral("Bold")));
    look.italic = isOn(style.value(QStringLiteral("Italic")));
    look.underline = isOn(style.value(QStringLiteral("Underline")));
    look.outline = style.value(QStringLiteral("Outline")).toInt();
    look.shadow = style.value(QStringLiteral("Shadow")).toInt();
    look.alignment = style.value(QStringLiteral("Alignment")).toInt();
    return look;
}

// The values of the line's leading tags replace the style's. Sizes the renderer must see at
// the video's scale are appended to the leading blocks as tags of their own.
void applyTagValues(const QVariantMap& tagValues, float fy, TitleLook& look, QString& leadingBlocks)
{
    auto has = [&tagValues](const char* key) { return tagValues.contains(QLatin1String(key)); };
    auto value = [&tagValues](const char* key) { return tagValues.value(QLatin1String(key)); };
    if (has("b"))
        look.bold = value("b").toString() == QLatin1String("1");
    if (has("i"))
        look.italic = value("i").toString() == QLatin1String("1");
    if (has("u"))
        look.underline = value("u").toString() == QLatin1String("1");
    if (has("an"))
        look.alignment = value("an").toInt();
    if (has("fn"))
        look.fontName = value("fn").toString();
    if (has("fs")) {
        // The tag counts in the document's own resolution, while the measurer sees the video's.
        // With fy 1.5, "\\fs40" becomes 60 and "{\\fs60}" is appended; coming after the original
        // tag, it is the one that takes effect.
        look.exactFontSize = value("fs").toDouble() * fy;
        leadingBlocks += QStringLiteral("{\\fs%1}").arg(QString::number(look.exactFontSize, 'g', 6));
    }
    if (has("fsp"))
        look.spacing = roundHalfAway(value("fsp").toDouble());
    if (has("fscx"))
        look.scaleX = roundHalfAway(value("fscx").toDouble());
    if (has("fscy"))
        look.scaleY = roundHalfAway(value("fscy").toDouble());
    if (has("bord")) {
        // Rounded first, then scaled and cut off: a border of 2.5 becomes 3, times 1.5 is 4.5, and
        // 4 is used. The appended tag carries the same 4, so the measured outline agrees with the
        // one given to the writer. The shadow below works alike.
        look.outline = clampedInt(roundHalfAway(value("bord").toDouble()) * fy);
        leadingBlocks += QStringLiteral("{\\bord%1}").arg(look.outline);
    }
    if (has("shad")) {
        look.shadow = clampedInt(roundHalfAway(value("shad").toDouble()) * fy);
        leadingBlocks += QStringLiteral("{\\shad%1}").arg(look.shadow);
    }
}

// Where the title's box goes on the frame: by alignment and margins, or anchored at the
// line's "\\pos" (in play-resolution pixels, scaled by fx and fy).
QRectF placedRect(const TitleLook& look, const QRectF& defaultRect, int boxWidth, int boxHeight,
                  const QString& position, float fx, float fy, int marginL, int marginR,
                  int marginV)
{
    const int width = look.frame.width();
    const int height = look.frame.height();
    const int em = look.emWidth;
    // Alignment 6, for example, gives row 5 / 3 = 1 (middle) and column 5 % 3 = 2 (right).
    const int row = (look.alignment - 1) / 3; // 0 bottom, 1 middle, 2 top
    const int column = (look.alignment - 1) % 3; // 0 left, 1 centre, 2 right
    // With an alignment outside 1 to 9 the box stays at the frame's top left, or has its top left
    // at the given position.
    const bool known = look.alignment >= 1 && look.alignment <= 9;
    int x = 0;
    int y = 0;
    if (position.isEmpty()) {
        // The default rectangle sets the smallest margins. For Premiere on a 1920 pixel wide frame
        // it runs from 192 to 1728, so a margin of 25 is raised to 192; for EDIUS it is the whole
        // frame and the margin stands.
        const double leftMargin = std::max<double>(marginL, defaultRect.left());
        const double rightMargin = std::max<double>(marginR, width - defaultRect.right());
        // One vertical margin serves both top and bottom rows; the middle row ignores it.
        const int base = clampedInt(std::max<double>(marginV, defaultRect.top()));
        if (known) {
            // Example: a 1920x1080 frame, a 600x80 box, em width 60, alignment 2 and base 108 give
            // y = 1080 - 80 - 108 = 892 and x = (1920 - 600 - 60) / 2 = 630.
            y = row == 0 ? height - boxHeight - base : row == 1 ? (height - boxHeight) / 2 : base;
            x = column == 2   ? clampedInt(width - boxWidth - em - rightMargin)
                : column == 0 ? clampedInt(leftMargin)
                              : (width - boxWidth - em) / 2;
        }
    } else {
        const QStringList values = position.split(QLatin1Char(','));
        // A position that is not exactly two values is taken as 0,0.
        const bool pair = values.size() == 2;
        // Adding 0.5 before clampedInt cuts the fraction rounds a non-negative position to the
        // nearest pixel.
        x = clampedInt((pair ? values.at(0).trimmed().toDouble() : 0) * fx + 0.5);
        y = clampedInt((pair ? values.at(1).trimmed().toDouble() : 0) * fy + 0.5);
        if (known) {
            // The position names the anchor point, so the box is shifted back from it. For
            // alignment 2 at 960,540 with a 600x80 box and em width 60, y becomes 460 and x
            // becomes 960 - 330 = 630.
            y -= row == 0 ? boxHeight : row == 1 ? boxHeight / 2 : 0;
            x -= column == 2 ? boxWidth + em : column == 1 ? (boxWidth + em) / 2 : 0;
        }
    }
    return QRectF(x, y, boxWidth + em, boxHeight);
}

} // namespace

TitleExport::TitleExport()
    : m_measurer([](const SubCtx::SubtitleData& document, const SubCtx::SubtitleDialog& line,
                    bool bothTexts, QStringList* laidOutLines, double* fontScale) {
        // Wrapped as a replaceable function, so the placement can run on other measurements than
        // the renderer's.
        return AssParser::measureLine(document, line, bothTexts, laidOutLines, fontScale);
    })
{
}

void TitleExport::setMeasurer(const Measurer& measurer)
{
    // The function must be callable: buildLineTitle calls it without a check, and an empty
    // std::function throws.
    m_measurer = measurer;
}

QColor TitleExport::assColor(const QString& text)
{
    // The length alone picks the form. ASS stores blue first and counts alpha as transparency, so
    // "&H80FF8000" gives red 0, green 128, blue 255 and an opacity of 255 - 128 = 127.
    if (text.size() == 10)
        return QColor(hexByte(text, 8), hexByte(text, 6), hexByte(text, 4),
                      255 - hexByte(text, 2));
    if (text.size() == 8)
        return QColor(hexByte(text, 6), hexByte(text, 4), hexByte(text, 2));
    return QColor();
}

QColor TitleExport::tagColor(int number, const SubCtx::SubtitleDialog& line, const QColor& color)
{
    QColor result = color;
    const QString colour = line.tagProperties.value(QStringLiteral("c%1").arg(number)).toString();
    if (!colour.isEmpty()) {
        // Tag values carry no "&H" prefix, so the bytes start at 0: "0000FF" is pure red. The
        // alpha stays as the style set it unless an alpha tag follows.
        result.setRed(hexByte(colour, 4));
        result.setGreen(hexByte(colour, 2));
        result.setBlue(hexByte(colour, 0));
    }
    const QString alpha = line.tagProperties.value(QStringLiteral("a%1").arg(number)).toString();
    if (!alpha.isEmpty())
        result.setAlpha(255 - alpha.toInt(nullptr, 16));
    return result;
}

QString TitleExport::writeLineTitle(const QFileInfo& xmlFile, const QString& nameSuffix,
                                    const SubCtx::SubtitleData& document,
                                    const SubCtx::SubtitleDialog& line, int type, bool bothTexts,
                                    int videoWidth, int videoHeight, QPointF& position)
{
    // Other types are turned away before any work, so position stays untouched for them.
    if (type != PremiereTitle && type != PremiereText && type != EdiusTitle)
        return {};
    const QString text =
        buildLineTitle(document, line, type, bothTexts, videoWidth, videoHeight, position);
    // Tested before the folder is made, so a title that could not be built leaves nothing on disk.
    if (type == PremiereText || text.isEmpty())
        return text;

    const QString extension = type == PremiereTitle ? QStringLiteral("prtl") : QStringLiteral("etl");
    // For "cut.xml" and the suffix "_1" a Premiere title goes to "cut-prtl/cut_1.prtl". The suffix
    // alone tells the titles of one export apart, so callers must give each line its own.
    const QString folderName = xmlFile.completeBaseName() + QLatin1Char('-') + extension;
    QDir folder = xmlFile.absoluteDir();
    // mkpath also succeeds when the folder exists, as it does from the second title on.
    if (!folder.mkpath(folderName))
        return {};
    const QString fileName = xmlFile.baseName() + nameSuffix + QLatin1Char('.') + extension;
    if (!Common::writeEncodedTextFile(folder.filePath(folderName + QLatin1Char('/') + fileName),
                                      text, QStringLiteral("UTF-16")))
        return {};
    return folderName + QLatin1Char('/') + fileName;
}

QString TitleExport::buildLineTitle(const SubCtx::SubtitleData& document,
                                    const SubCtx::SubtitleDialog& line, int type, bool bothTexts,
                                    int videoWidth, int videoHeight, QPointF& position)
{
    float fx = 1;
    float fy = 1;
    const SubCtx::SubtitleData sized = videoSizedDocument(document, videoWidth, videoHeight, fx, fy);
    const QString styleName = line.assFields.value(QStringLiteral("Style")).toString();
    SubCtx::SubtitleStyle style;
    // An unknown style name falls back to the first style; only a document without any style gives
    // up here.
    if (!sized.findStyle(styleName, style)) {
        if (sized.styles.isEmpty())
            return {};
        style = sized.styles.first();
        // SRT lines name no style: the display options went into the first one.
        if (!styleName.isEmpty())
            qWarning() << "TitleExport: no style" << styleName << "in the document, using"
                       << style.value(QStringLiteral("Name")).toString();
    }

    TitleLook look = lookOfStyle(style);
    // A copy again, because its tag properties and texts are changed for measuring.
    SubCtx::SubtitleDialog laid = line;
    AssParser::readLeadingTags(GlobalSettings::instance()->translationProperty, laid);
    const QString text = lineText(sized, laid, bothTexts);
    QString leadingBlocks;
    QString rest = text;
    // Without leading tags the blocks are reset and the whole text counts as the rest, so that
    // applyTagValues can still append to an empty string.
    if (!SubCtx::splitLeadingTags(text, leadingBlocks, rest)) {
        leadingBlocks.clear();
        rest = text;
    }
    applyTagValues(laid.tagProperties, fy, look, leadingBlocks);
    // The original now holds everything to lay out, the joined translation included. The
    // translation is cleared because the measurer still receives bothTexts and would otherwise
    // find it a second time.
    laid.ext.original = leadingBlocks + rest;
    laid.ext.translation.clear();
    // The tag numbers follow ASS: 1 is the primary colour, 3 the outline and 4 the shadow or
    // background.
    look.outlineColor =
        tagColor(3, laid, assColor(style.value(QStringLiteral("OutlineColour")).toString()));
    look.backColor = tagColor(4, laid, assColor(style.value(QStringLiteral("BackColour")).toString()));
    look.primaryColor =
        tagColor(1, laid, assColor(style.value(QStringLiteral("PrimaryColour")).toString()));

    // Taken from the resized copy, whose script info now carries the video's size.
    look.frame = SubCtx::playResSize(sized);
    const int width = look.frame.width();
    const int height = look.frame.height();
    // Premiere titles keep a tenth of the frame free on each side; EDIUS titles may use all of it.
    const QRectF defaultRect = type == PremiereTitle || type == PremiereText
                                   ? QRectF(0.1 * width, 0.1 * height, 0.8 * width, 0.8 * height)
                                   : QRectF(0, 0, width, height);
    double fontScale = 1.0;
    QRectF box = m_measurer(sized, laid, bothTexts, &look.laidOutLines, &fontScale);
    if (box.left() > box.right()) // nothing laid out: the title keeps the default box
        box = defaultRect;

    look.fontFamily = fontFamilyOf(look.fontName);
    // A size of 60 with a font scale of 1.2 gives 50. A scale of 0 or less would make the division
    // meaningless and counts as 1.
    look.fontSize = roundHalfUp(look.exactFontSize / (fontScale > 0 ? fontScale : 1.0));
    look.emWidth = roundHalfUp(look.scaleX * look.fontSize / 100.0);
    // Margins and position are passed together; placedRect ignores the margins as soon as the text
    // holds a position tag.
    look.rect = placedRect(look, defaultRect, clampedInt(box.right() - box.left()),
                           clampedInt(box.bottom() - box.top()),
                           AssParser::posTag(laid.ext.original), fx, fy,
                           margin(laid, style, QStringLiteral("MarginL")),
                           margin(laid, style, QStringLiteral("MarginR")),
                           margin(laid, style, QStringLiteral("MarginV")));
    look.alignmentName = alignmentName(look.alignment, look.alignmentCode);
    // Rounded to whole percents of the frame: a left edge of 630 on 1920 is 32.8 percent and
    // becomes 0.33.
    position = QPointF(roundHalfUp(look.rect.left() * 100 / width) / 100.0,
                       roundHalfUp(look.rect.top() * 100 / height) / 100.0);
    look.text = laid.ext.original;
    // Only now may the tags go: the measurer and posTag above read them from this text.
    SubCtx::replaceAssTags(look.text, QString());
    const QString title = writeTitle(type, look);
    if (title.isEmpty())
        qWarning().noquote() << "TitleExport: line" << line.index << "at"
                             << SubCtx::timeToString(line.start, QStringLiteral(","))
                             << "gets no title: its text could not be laid out, or the title "
                                "template lacks an element";
    return title;
}

QString TitleExport::writeTitle(int type, const TitleLook& look)
{
    // The text parameter needs no template, and its writer is given neither the bold, italic and
    // underline flags nor the scales.
    if (type == PremiereText) {
        PremiereTextParamWriter writer;
        writer.text = look.text;
        writer.outlineColor = look.outlineColor;
        writer.backColor = look.backColor;
        writer.primaryColor = look.primaryColor;
        writer.rect = look.rect;
        writer.shadowDepth = unsignedSize(look.shadow);
        writer.fontFamily = look.fontFamily;
        writer.fontSize = look.fontSize;
        writer.spacing = look.spacing;
        writer.outlineWidth = unsignedSize(look.outline);
        return writer.write();
    }
    if (type == PremiereTitle) {
        // Parsed for the first title that needs it and reused for later lines; a template that
        // loaded as null is tried again with the next title.
        if (m_premiereTemplate.isNull())
            m_premiereTemplate = PremiereTitleWriter::loadTemplate();
        PremiereTitleWriter writer;
        writer.frameSize = look.frame;
        writer.fontName = look.fontName;
        writer.fontFamily = look.fontFamily;
        writer.fontSize = look.fontSize;
        writer.scaleY = look.scaleY;
        writer.scaleX = look.scaleX;
        writer.spacing = look.spacing;
        writer.bold = look.bold;
        writer.italic = look.italic;
        writer.underline = look.underline;
        writer.outlineWidth = unsignedSize(look.outline);
        writer.shadowDepth = unsignedSize(look.shadow);
        writer.outlineColor = look.outlineColor;
        writer.backColor = look.backColor;
        writer.primaryColor = look.primaryColor;
        writer.rect = look.rect;
        writer.text = look.text;
        writer.alignment = look.alignmentName;
        return writer.write(m_premiereTemplate);
    }
    // Every type other than the two Premiere ones ends here; writeLineTitle has already turned
    // unknown types away.
    if (m_ediusTemplate.isNull())
        m_ediusTemplate = EdiusTitleWriter::loadTemplate();
    EdiusTitleWriter writer;
    writer.frameSize = look.frame;
    writer.text = look.text;
    // The line texts as the layout broke them go along with the plain text, and only to this
    // writer.
    writer.laidOutLines = look.laidOutLines;
    writer.fontFamily = look.fontFamily;
    writer.fontSize = look.fontSize;
    writer.bold = look.bold;
    writer.italic = look.italic;
    writer.underline = look.underline;
    writer.spacing = look.spacing;
    writer.alignment = look.alignmentCode;
    writer.outlineColor = look.outlineColor;
    writer.backColor = look.backColor;
    writer.primaryColor = look.primaryColor;
    writer.outlineWidth = unsignedSize(look.outline);
    writer.shadowDepth = unsignedSize(look.shadow);
    writer.rect = look.rect;
    writer.emWidth = look.emWidth;
    return writer.write(m_ediusTemplate);
}
