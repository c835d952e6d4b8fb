/*
 * Reads FCPXML text into subtitle lines and writes lines, or a series of images, as FCPXML.
 * Reading walks the parsed tree in document order, holding clip times and asset sources until a
 * text-style or a video element turns them into a line. Both writers build the same format,
 * sequence and gap, then hang one clip per entry on the gap. All written times go through one
 * table of frame rates, and a rate outside it yields no document. Written clips sit 3600 seconds
 * into the sequence; the reader subtracts the start it has read to get back to zero-based times.
 */
#include "formats/fcpxmlparser.h"

#include "document/subctx_lines.h"
#include "formats/assparser.h"
#include "formats/subtitlelinguistbase.h"
#include "formats/xmlnestingguard.h"
#include "formats/xmlnodetext.h"
#include "formats/xmltreebuilder.h"

#include <rapidxml/rapidxml.hpp>

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Node = rapidxml::xml_node<char>;
using XmlNodeText::nameOf;
using XmlNodeText::valueOf;

// Becomes the translation of a line read from a video clip; the original of that line holds the
// source of the image.
const QString kImageText = QStringLiteral("XML IMAGE");

// The time rounded up to a whole frame, counted in the time base's units.
qint64 frameUnits(double seconds, double frameRate)
{
    const FcpxmlParser::TimeBase base = FcpxmlParser::timeBaseOf(frameRate);
    // A zero frame duration is how the table reports an unsupported rate, and it must not reach
    // the division below.
    if (base.frameDuration == 0)
        return 0;
    // The allowance keeps a frame's own start, read back from a file, on that frame.
    return base.frameDuration
           * static_cast<qint64>(std::ceil(base.timescale * seconds / base.frameDuration - 1e-6));
}

// Writes the units over the time base's units per second. Rounding the rate up gives the timescale
// of each supported rate: 23.976 becomes 24 and then 24000. At 25 frames per second, 1.01 seconds
// is 25.25 frames, rounded up to 26, so frameUnits returns 26000 and the text is "26000/25000s".
QString unitsText(qint64 units, double frameRate)
{
    const qint64 perSecond = static_cast<qint64>(std::ceil(frameRate)) * 1000;
    return QStringLiteral("%1/%2s").arg(units).arg(perSecond);
}

// Attribute texts of one clip, both a whole number of frames, so that offset plus duration falls
// exactly on the rounded end.
struct ClipTimes {
    QString offset;
    QString duration;
};

// The end is rounded up once, from the exact time: a duration rounded up on its own would add
// its rounding to the offset's, and the clip would end up to two frames late.
ClipTimes clipTimes(double startSeconds, double endSeconds, double frameRate)
{
    // At 25 frames per second a clip from 1.01 to 2.03 seconds runs from frame 26 (25.25 rounded
    // up) to frame 51 (50.75 rounded up), so its duration is 25 frames. Rounding the 1.02 seconds
    // separately would give 26 frames and an end at frame 52.
    const qint64 offset = frameUnits(startSeconds, frameRate);
    const qint64 end = frameUnits(endSeconds, frameRate);
    return {unitsText(offset, frameRate), unitsText(end - offset, frameRate)};
}

// The declaration and the document type, then the root.
Node* fcpxmlRoot(XmlTreeBuilder& builder, const char* version)
{
    builder.declaration();
    builder.doctype("fcpxml");
    Node* root = builder.append(builder.document(), "fcpxml");
    // Has to stay the first attribute of the root: parse refuses an fcpxml root that begins with
    // another one.
    builder.attribute(root, "version", QString::fromLatin1(version));
    return root;
}

// The format resource and the sequence's gap, which hold the clips of both kinds of file.
Node* buildSequence(XmlTreeBuilder& builder, Node* root, Node* resources, double frameRate,
                    const QString& width, const QString& height, const QString& duration)
{
    Node* format = builder.append(resources, "format");
    builder.attribute(format, "id", QStringLiteral("r1"));
    builder.attribute(format, "frameDuration", FcpxmlParser::frameDurationOf(frameRate));
    builder.attribute(format, "width", width);
    builder.attribute(format, "height", height);
    builder.attribute(format, "colorSpace", QStringLiteral("1-1-1 (Rec. 709)"));
    // The clips end up under spine and gap, and the reader takes times only from clips whose
    // parent is one of these two.
    Node* project = builder.append(builder.append(builder.append(root, "library"), "event"),
                                   "project");
    Node* sequence = builder.append(project, "sequence");
    builder.attribute(sequence, "format", QStringLiteral("r1"));
    builder.attribute(sequence, "duration", duration);
    builder.attribute(sequence, "tcStart", QStringLiteral("0s"));
    builder.attribute(sequence, "audioLayout", QStringLiteral("stereo"));
    builder.attribute(sequence, "audioRate", QStringLiteral("48k"));
    Node* gap = builder.append(builder.append(sequence, "spine"), "gap");
    builder.attribute(gap, "name", QStringLiteral("gap"));
    builder.attribute(gap, "offset", QStringLiteral("0s"));
    // Clip offsets inside the gap count from this start, which is why both writers add 3600 to
    // their times before rounding them.
    builder.attribute(gap, "start", QStringLiteral("3600s"));
    builder.attribute(gap, "duration", duration);
    return gap;
}

// "r g b 1" from the six hexadecimal digits of an ASS colour, blue first; empty when the tag
// holds no colour.
QString fontColor(QString assColour)
{
    static const QRegularExpression notHex(QStringLiteral("&H|[^0-9A-Fa-f]"));
    assColour.remove(notHex);
    if (assColour.isEmpty())
        return QString();
    // Eight digits lose the leading alpha pair and short values are filled with zeros on the left.
    // "&H00FF8000&" leaves "FF8000", that is blue FF, green 80, red 00, and the result is "0
    // 0.501961 1 1"; a bare "FF" becomes "0000FF", pure red.
    const QString bgr = assColour.right(6).rightJustified(6, QLatin1Char('0'));
    QStringList channels;
    for (int offset : {4, 2, 0})
        channels << QString::number(bgr.mid(offset, 2).toInt(nullptr, 16) / 255.0, 'g', 6);
    channels << QStringLiteral("1");
    return channels.join(QLatin1Char(' '));
}

void appendCaption(XmlTreeBuilder& builder, Node* gap, const SubCtx::SubtitleDialog& line, int n,
                   const TranslationProperty& languages, double frameRate)
{
    // Tags are read from and stripped off a copy, so the caller's line keeps its text. The leading
    // tags have to be read before removeAssTags takes them out of the text.
    SubCtx::SubtitleDialog copy = line;
    AssParser::readLeadingTags(languages, copy);
    const QVariantMap& tags = copy.tagProperties;
    // Only the value "1" switches a style on; a missing key gives an empty string and counts as
    // off.
    const auto flag = [&tags](const char* key) {
        return tags.value(QLatin1String(key)).toString() == QLatin1String("1");
    };
    const QString font = tags.value(QStringLiteral("fn")).toString();
    const QString fontSize = tags.value(QStringLiteral("fs")).toString();
    const QString colour = fontColor(tags.value(QStringLiteral("c1")).toString());
    copy.removeAssTags();
    const QString translation = SubCtx::withLineFeedBreaks(copy.ext.translation);
    const QString original = SubCtx::withLineFeedBreaks(copy.ext.original);
    // When both texts are present, a carriage return separates them, while breaks inside each are
    // line feeds. The reader splits at either kind and leaves it to the linguist to tell the two
    // texts apart. With one text empty the other stands alone, without a separator.
    const QString text = !translation.isEmpty() && !original.isEmpty()
                             ? translation + QLatin1Char('\r') + original
                             : (translation.isEmpty() ? original : translation);

    const ClipTimes times =
        clipTimes(line.start / 1000.0 + 3600, line.end / 1000.0 + 3600, frameRate);
    Node* caption = builder.append(gap, "caption");
    builder.attribute(caption, "lane", QStringLiteral("1"));
    // The offset is written ahead of the duration because readClipTime adds the duration to the
    // offset it has already read.
    builder.attribute(caption, "offset", times.offset);
    builder.attribute(caption, "duration", times.duration);
    builder.attribute(caption, "start", QStringLiteral("3600s"));
    builder.attribute(caption, "role", QStringLiteral("SRT?captionFormat=SRT.en"));
    // Ties the text to its style definition below; the number is the line's position counted from
    // 1, so no two captions share an id.
    const QString styleId = QStringLiteral("ts") + QString::number(n);
    Node* textNode = builder.append(caption, "text");
    builder.attribute(textNode, "placement", QStringLiteral("bottom"));
    builder.attribute(builder.append(textNode, "text-style", text), "ref", styleId);
    Node* definition = builder.append(caption, "text-style-def");
    builder.attribute(definition, "id", styleId);
    Node* style = builder.append(definition, "text-style");
    if (!font.isEmpty())
        builder.attribute(style, "font", font);
    if (!fontSize.isEmpty())
        builder.attribute(style, "fontSize", fontSize);
    builder.attribute(style, "fontFace", QStringLiteral("Regular"));
    if (!colour.isEmpty())
        builder.attribute(style, "fontColor", colour);
    builder.attribute(style, "backgroundColor", QStringLiteral("0 0 0 1"));
    if (flag("b"))
        builder.attribute(style, "bold", QStringLiteral("1"));
    if (flag("i"))
        builder.attribute(style, "italic", QStringLiteral("1"));
    if (flag("u"))
        builder.attribute(style, "underline", QStringLiteral("1"));
}

// What the reader carries across the whole tree.
class TreeWalk
{
public:
    // The lines are held by reference and appended to directly, so the caller's list must outlive
    // the walk and keeps whatever it held before.
    TreeWalk(const TranslationProperty& languages, QList<SubCtx::SubtitleDialog>& lines)
        : m_linguist(SubtitleLinguistBase::create(languages))
        , m_lines(lines)
    {
    }

    // Visits the children but not the node itself, depth first. Together with visit it recurses
    // once per nesting level, so stack use grows with the depth of the document.
    void walk(const Node* node)
    {
        for (const Node* child = node->first_node(); child; child = child->next_sibling())
            visit(child);
    }

private:
    void visit(const Node* element)
    {
        const QLatin1String name = nameOf(element);
        // A non-zero end means that a clip's times are waiting for a text. The first text-style
        // uses them up, so the one inside a written text-style-def, which follows the text, adds
        // no second line.
        if (name == QLatin1String("text-style") && m_end != 0)
            appendTextLine(valueOf(element));
        const Node* parent = element->parent();
        const QLatin1String parentName = parent ? nameOf(parent) : QLatin1String();
        const bool isAsset = name == QLatin1String("asset");
        const bool isVideo = name == QLatin1String("video");
        const bool isClip = (name == QLatin1String("title") || name == QLatin1String("caption")
                             || isVideo)
                            && (parentName == QLatin1String("spine")
                                || parentName == QLatin1String("gap"));
        QString assetId;
        QString assetSource;
        QString reference;
        for (auto* attribute = element->first_attribute(); attribute;
             attribute = attribute->next_attribute()) {
            const QLatin1String key = nameOf(attribute);
            if (isAsset && key == QLatin1String("id"))
                assetId = valueOf(attribute);
            else if (isAsset && key == QLatin1String("src"))
                assetSource = valueOf(attribute);
            else if (isVideo && parentName == QLatin1String("gap") && key == QLatin1String("ref"))
                reference = valueOf(attribute);
            else if (isClip)
                readClipTime(key, valueOf(attribute));
        }
        // The first asset with a given id wins. Sources are looked up when a video is visited, so
        // assets must precede the clips in the document, as they do in what writeImageSequence
        // produces.
        if (!assetId.isEmpty() && !assetSource.isEmpty() && !m_assets.contains(assetId))
            m_assets.insert(assetId, assetSource);
        if (isVideo && !reference.isEmpty() && m_end != 0) {
            const auto asset = m_assets.constFind(reference);
            if (asset != m_assets.cend())
                appendLine(kImageText, asset.value(), 1);
            // Cleared even when the reference names no known asset, so that a later text-style
            // cannot pick up the times of this video.
            m_offset = 0;
            m_end = 0;
        }
        walk(element);
    }

    // Called once per attribute, in document order. A value that cannot be read leaves the earlier
    // time in place, and other keys are ignored.
    void readClipTime(QLatin1String key, const QString& value)
    {
        qint64 milliseconds = 0;
        if (key == QLatin1String("start") && FcpxmlParser::readTimeText(value, milliseconds))
            m_start = milliseconds;
        else if (key == QLatin1String("offset") && FcpxmlParser::readTimeText(value, milliseconds))
            m_offset = milliseconds;
        else if (key == QLatin1String("duration")
                 && FcpxmlParser::readTimeText(value, milliseconds))
            m_end = m_offset + milliseconds;
    }

    void appendTextLine(const QString& content)
    {
        static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
        const QStringList pieces = content.split(breaks, Qt::SkipEmptyParts);
        SubtitleLinguistBase::Texts texts;
        // The result decides the text order stored with the line: 1 when the translation came
        // first, otherwise 2.
        const bool translationFirst = m_linguist->split(pieces, &texts);
        appendLine(texts.first, texts.second, translationFirst ? 1 : 2);
    }

    void appendLine(const QString& translation, const QString& original, int textOrder)
    {
        // A clip placed before its container's start shows from that start on.
        SubCtx::SubtitleDialog line;
        // With an offset of 3601000 and a start of 3600000 the line begins at 1000 milliseconds.
        line.start = static_cast<int>(std::max<qint64>(m_offset - m_start, 0));
        line.end = static_cast<int>(std::max<qint64>(m_end - m_start, 0));
        line.ext.translation = translation;
        line.ext.original = original;
        line.torder = textOrder;
        m_lines.append(line);
        // Offset and end are used up with the line, but the start stays, so a following clip
        // without its own start attribute is measured from the same one.
        m_offset = 0;
        m_end = 0;
    }

    std::unique_ptr<SubtitleLinguistBase> m_linguist;
    QList<SubCtx::SubtitleDialog>& m_lines;
    QHash<QString, QString> m_assets; // id -> source
    qint64 m_start = 0;
    qint64 m_offset = 0;
    // Doubles as the marker for a pending clip: zero means that no times are waiting.
    qint64 m_end = 0;
};

} // namespace

FcpxmlParser::FcpxmlParser()
    : SubtitleParserBase(15)
{
}

FcpxmlParser::~FcpxmlParser() = default;

bool FcpxmlParser::isSupportedFrameRate(double frameRate)
{
    return timeBaseOf(frameRate).frameDuration != 0;
}

// Rates are compared exactly, so 23.976 is found but 23.98 is not. A rate missing from the table
// gives a zero frame duration, which callers test for.
FcpxmlParser::TimeBase FcpxmlParser::timeBaseOf(double frameRate)
{
    struct Row {
        double rate;
        TimeBase base;
    };
    static const Row rows[] = {{23.976, {24000, 1001}}, {24, {24000, 1000}},
                               {25, {25000, 1000}},     {29.97, {30000, 1001}},
                               {30, {30000, 1000}},     {50, {50000, 1000}},
                               {59.94, {60000, 1001}},  {60, {60000, 1000}}};
    for (const Row& row : rows) {
        if (row.rate == frameRate)
            return row.base;
    }
    return TimeBase();
}

// Gives "1001/24000s" for 23.976 and "1/25s" for 25; an unsupported rate gives an empty string.
QString FcpxmlParser::frameDurationOf(double frameRate)
{
    const TimeBase base = timeBaseOf(frameRate);
    if (base.frameDuration == 0)
        return QString();
    if (base.frameDuration == 1001)
        return QStringLiteral("1001/%1s").arg(base.timescale);
    return QStringLiteral("1/%1s").arg(base.timescale / 1000);
}

QString FcpxmlParser::timeText(double seconds, double frameRate)
{
    return unitsText(frameUnits(seconds, frameRate), frameRate);
}

// Accepts a fraction or a plain number, with or without the final "s": "90025000/25000s" gives
// 3601000 and "3600s" gives 3600000. Text with no piece or more than two is refused, and on
// failure the output keeps its value. The small allowance before rounding down lets a product such
// as 1000.9999999999 count as 1001.
bool FcpxmlParser::readTimeText(const QString& text, qint64& milliseconds)
{
    const QString value = text.endsWith(QLatin1Char('s')) ? text.chopped(1) : text;
    const QStringList pieces = value.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    double seconds = 0;
    if (pieces.size() == 2)
        seconds = pieces.at(0).toDouble() / pieces.at(1).toDouble();
    else if (pieces.size() == 1)
        seconds = pieces.at(0).toDouble();
    else
        return false;
    // A zero divisor or an absurd value would not fit the line's times.
    if (!std::isfinite(seconds) || std::abs(seconds) > 2.0e6)
        return false;
    // Rounded down, also below zero: a duration cut toward zero would end a clip that ends
    // before it starts a frame later on every save.
    milliseconds = static_cast<qint64>(std::floor(seconds * 1000 + 1e-6));
    return true;
}

bool FcpxmlParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    if (text.isEmpty())
        return false;
    // rapidxml parses in place and its nodes point into the text: the copy outlives the walk.
    QByteArray bytes = text.toUtf8();
    const auto tree = XmlNestingGuard::parse(bytes);
    if (!tree)
        return false;
    const Node* root = tree->first_node();
    if (!root)
        return false;
    // Only a root named fcpxml is checked for its version; any other root goes straight to the
    // walk. Success therefore means that the text was parsed, not that lines were found.
    if (nameOf(root) == QLatin1String("fcpxml")) {
        const auto* first = root->first_attribute();
        if (!first || nameOf(first) != QLatin1String("version"))
            return false;
    }
    TreeWalk walk(m_translationProperty, document.primaryPart.dialogs);
    walk.walk(root);
    return true;
}

// Adds nothing and reports success; the lines of this format are read by parse.
bool FcpxmlParser::parseDialogs(const QString&, QList<SubCtx::SubtitleDialog>&)
{
    return true;
}

void FcpxmlParser::write(const SubCtx::SubtitleData& document, QString& out, bool, bool, int,
                         bool, bool)
{
    const QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    const double rate = frameRate();
    // Leaves the output string untouched when there are no lines or the rate has no time base.
    if (lines.isEmpty() || !isSupportedFrameRate(rate))
        return;
    // Taken from the last line of the list, not from the latest end, so it relies on lines in time
    // order. The 3600 seconds before the first caption are part of it.
    const QString duration = timeText(lines.last().end / 1000.0 + 3600, rate);
    XmlTreeBuilder builder;
    Node* root = fcpxmlRoot(builder, "1.9");
    Node* resources = builder.append(root, "resources");
    Node* gap = buildSequence(builder, root, resources, rate, QString::number(m_videoWidth),
                              QString::number(m_videoHeight), duration);
    for (int i = 0; i < lines.size(); ++i)
        appendCaption(builder, gap, lines.at(i), i + 1, m_translationProperty, rate);
    out = QString::fromUtf8(builder.printWithSpaces());
}

QByteArray FcpxmlParser::writeImageSequence(const QStringList& sources, const QStringList& names,
                                            const QList<int>& starts, const QList<int>& durations,
                                            const QString&, const QString& width,
                                            const QString& height, double frameRate)
{
    if (!isSupportedFrameRate(frameRate))
        return QByteArray();
    // The four lists run in parallel, and the shortest one sets the number of images. With none,
    // the document is still built, with an empty gap lasting 3600 seconds.
    const int count = std::min({sources.size(), names.size(), starts.size(), durations.size()});
    const double lastEnd = count == 0 ? 0.0 : (starts.at(count - 1) + durations.at(count - 1)) / 1000.0;
    const QString duration = timeText(lastEnd + 3600, frameRate);
    XmlTreeBuilder builder;
    Node* root = fcpxmlRoot(builder, "1.8");
    Node* resources = builder.append(root, "resources");
    // The sequence's format comes first, the image format and the assets after it.
    Node* gap = buildSequence(builder, root, resources, frameRate, width, height, duration);
    Node* imageFormat = builder.append(resources, "format");
    builder.attribute(imageFormat, "id", QStringLiteral("r2"));
    builder.attribute(imageFormat, "name", QStringLiteral("FFVideoFormatRateUndefined"));
    builder.attribute(imageFormat, "width", width);
    builder.attribute(imageFormat, "height", height);
    for (int i = 0; i < count; ++i) {
        // The ids r1 and r2 belong to the two formats, so the first image gets r3. The video below
        // refers to its asset by the same id.
        const QString id = QStringLiteral("r") + QString::number(i + 3);
        Node* asset = builder.append(resources, "asset");
        builder.attribute(asset, "id", id);
        builder.attribute(asset, "name", names.at(i));
        builder.attribute(asset, "src", sources.at(i));
        builder.attribute(asset, "start", QStringLiteral("0s"));
        builder.attribute(asset, "duration", QStringLiteral("0s"));
        builder.attribute(asset, "hasVideo", QStringLiteral("1"));
        builder.attribute(asset, "format", QStringLiteral("r2"));
        const double start = starts.at(i) / 1000.0 + 3600;
        const ClipTimes times = clipTimes(start, start + durations.at(i) / 1000.0, frameRate);
        Node* video = builder.append(gap, "video");
        builder.attribute(video, "name", names.at(i));
        builder.attribute(video, "lane", QStringLiteral("1"));
        builder.attribute(video, "offset", times.offset);
        builder.attribute(video, "ref", id);
        builder.attribute(video, "duration", times.duration);
        builder.attribute(video, "start", QStringLiteral("3600s"));
    }
    return builder.print();
}
