/*
 * Converts between subtitle lines and xmeml, the XML interchange format of Final Cut Pro that
 * Premiere Pro also reads. parse() hands the tree to SequenceWalk, which goes through the elements
 * in document order, remembers the latest rate, frames and parameter fields, and appends a line
 * when a text value or file path arrives. writeSequence() streams a version 5 sequence clip by
 * clip, while the image, title-file and Premiere text writers build a whole version 4 tree from
 * parallel lists. SequenceBuilder holds the rate that both kinds of output repeat. A separate
 * reader takes the text out of a title document.
 */
#include "formats/v5xmemlparser.h"

#include "document/subctx_lines.h"
#include "formats/subtitlelinguistbase.h"
#include "formats/xmlnestingguard.h"
#include "formats/xmlnodetext.h"
#include "formats/xmltreebuilder.h"

#include <rapidxml/rapidxml.hpp>

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <QUuid>

#include <memory>

namespace {

using Node = rapidxml::xml_node<char>;
using XmlNodeText::nameOf;
using XmlNodeText::valueOf;

// Returns a reference so that setUuidSource() can assign through it; the one object serves every
// parser in the process. Being a function-local static, it is constructed on first use, whatever
// the order of other static initialisers.
V5XmemlParser::UuidSource& uuidSource()
{
    static V5XmemlParser::UuidSource source;
    return source;
}

QString newUuid()
{
    // An empty source means a random UUID, so passing an empty one to setUuidSource() brings the
    // default back.
    const V5XmemlParser::UuidSource& source = uuidSource();
    return source ? source() : QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Leading digits, 0 when there are none.
int leadingNumber(const QString& text)
{
    // A sign counts as part of the number: "-1" gives -1, "120 frames" gives 120 and "abc"
    // captures nothing, which toInt() turns into 0. Digits too many for an int give 0 as well.
    static const QRegularExpression digits(QStringLiteral("^[+-]?\\d+"));
    return digits.match(text.trimmed()).captured().toInt();
}

// FromJson: the text came from the style sheet. Fallback: the bytes were not the expected JSON and
// the text is the tail after the last zero byte. Unread: the JSON was well formed but had no style
// sheet object, and the text was not set.
enum class PremiereText { FromJson, Fallback, Unread };

// The text of a Premiere source-text value: Base64 of an 8-byte head and UTF-16 JSON.
PremiereText premiereSourceText(const QString& base64, QString& text)
{
    // Decoding is strict: a single character outside the Base64 alphabet fails the whole value.
    // The bytes are then empty, and the length check below returns Fallback with an empty text.
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray bytes = decoded ? *decoded : QByteArray();
    // Looks backwards for the last zero byte, leaving out the final byte, so that a closing
    // terminator is not mistaken for the start of the text. In 13 bytes with zeros at 3, 7 and 12
    // the search begins at 11 and stops at 7, and the fallback starts at 8.
    int zero = 0;
    for (int i = bytes.size() - 2; i >= 1; --i) {
        if (bytes.at(i) == '\0') {
            zero = i;
            break;
        }
    }
    // When no zero byte was found, the index is still 0 and the fallback leaves out just the first
    // byte.
    const QString fallback = QString::fromUtf8(bytes.mid(zero + 1));
    if (bytes.size() < 8) {
        text = fallback;
        return PremiereText::Fallback;
    }
    // The two extra zero bytes guarantee a terminator and complete an odd length: with 5 bytes
    // after the head, the fifth is paired with a zero as its high byte.
    const QByteArray wide = bytes.mid(8) + QByteArray(2, '\0');
    QString json;
    for (int i = 0; i + 1 < wide.size(); i += 2) {
        // Low byte first: 0x7B 0x00 makes 0x007B, an opening brace. The casts to uchar matter
        // because a plain char from 0x80 up may be negative, and its sign bits would then fill the
        // upper half of the unit.
        const ushort unit = static_cast<uchar>(wide.at(i)) | (static_cast<uchar>(wide.at(i + 1)) << 8);
        // The JSON ends at the first zero unit; whatever follows it in the value is ignored.
        if (unit == 0)
            break;
        json += QChar(unit);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    // An empty string is a parse error too, so a value of exactly 8 bytes ends up here.
    if (error.error != QJsonParseError::NoError) {
        text = fallback;
        return PremiereText::Fallback;
    }
    const QJsonValue styleSheet = document.object()
                                      .value(QLatin1String("mTextParam"))
                                      .toObject()
                                      .value(QLatin1String("mStyleSheet"));
    // A JSON array also comes this way, since object() is then empty and the lookups give an
    // undefined value.
    if (!styleSheet.isObject())
        return PremiereText::Unread;
    // A missing "mText" reads as an empty string and still counts as FromJson.
    text = styleSheet.toObject().value(QLatin1String("mText")).toString();
    return PremiereText::FromJson;
}

// The reader's state over one walk of the tree.
class SequenceWalk
{
public:
    // Lines are appended straight to the caller's list, which must outlive the walk; entries
    // already in it are kept.
    SequenceWalk(const TranslationProperty& languages, QList<SubCtx::SubtitleDialog>& lines)
        : m_linguist(SubtitleLinguistBase::create(languages))
        , m_lines(lines)
    {
    }

    // The children of an element up to the first that is not an element.
    void walk(const Node* node)
    {
        // Text and comment nodes end the loop, so a leaf with only text ends the recursion, and in
        // mixed content an element that follows text is not visited.
        for (const Node* child = node->first_node();
             child && child->type() == rapidxml::node_element; child = child->next_sibling())
            visit(child);
    }

private:
    // Handles an element before its children, depth first. The order is essential: rate, start and
    // end have to be stored by the time a parameter value or path further down the same clip
    // appends its line.
    void visit(const Node* element)
    {
        const QLatin1String name = nameOf(element);
        const Node* parent = element->parent();
        const QLatin1String parentName = nameOf(parent);
        const QLatin1String grandparentName = nameOf(parent ? parent->parent() : nullptr);
        const bool inClip = parentName == QLatin1String("generatoritem")
                            || parentName == QLatin1String("clipitem");
        const QString value = valueOf(element);
        // Only a rate directly inside a clip counts. The sequence's own rate and the one inside a
        // clip's "file" have other grandparents and leave the stored values alone.
        if (parentName == QLatin1String("rate")
            && (grandparentName == QLatin1String("generatoritem")
                || grandparentName == QLatin1String("clipitem"))) {
            if (name == QLatin1String("timebase"))
                m_timebase = leadingNumber(value);
            else if (name == QLatin1String("ntsc"))
                m_ntsc = value;
        }
        // Sequences and files can have elements of the same names, hence the check that the parent
        // is a clip.
        if (inClip && name == QLatin1String("start"))
            m_startFrame = leadingNumber(value);
        else if (inClip && name == QLatin1String("end"))
            m_endFrame = leadingNumber(value);
        // The attribute may sit on any visited element. It is checked before the children are
        // walked, so a "parameter" that bears it already has its own value read in the Premiere
        // way.
        const auto* app = element->first_attribute("authoringApp");
        if (app && valueOf(app) == QLatin1String("PremierePro"))
            m_premiere = true;
        if (parentName == QLatin1String("parameter"))
            readParameter(name, value);
        // A clip made from a file has no text, so its line carries a label as the translation and
        // the path as the original. The ending is compared with case: "title.etl" gives "ETL",
        // "title.ETL" gives "XML IMAGE".
        if (parentName == QLatin1String("file") && name == QLatin1String("pathurl"))
            appendLine(value.endsWith(QLatin1String("etl")) ? QStringLiteral("ETL")
                                                            : QStringLiteral("XML IMAGE"),
                       value, 1);
        walk(element);
    }

    // Collects the children of one "parameter" as they arrive. The "value" completes the set, so
    // it must come after "parameterid" and "name"; the writers here keep to that order.
    void readParameter(QLatin1String name, const QString& value)
    {
        if (name == QLatin1String("parameterid")) {
            // Only the ids that can hold text are remembered: "str" for the text generator, "1"
            // for Premiere. Other ids do not overwrite the stored one.
            if (value == QLatin1String("str") || value == QLatin1String("1"))
                m_parameterId = value;
            return;
        }
        if (name == QLatin1String("name")) {
            m_name = value;
            return;
        }
        if (name != QLatin1String("value"))
            return;
        m_value = value;
        // The id "1" alone is not enough: outside Premiere documents its value is plain text, not
        // Base64, and is taken as it stands below.
        if (m_premiere && m_parameterId == QLatin1String("1")) {
            QString text;
            const PremiereText found = premiereSourceText(value, text);
            // A fallback text is accepted without a parameter name, while text from the JSON needs
            // one.
            if (found == PremiereText::Fallback
                || (found == PremiereText::FromJson && !m_name.isEmpty())) {
                appendTextLine(text);
                return;
            }
        }
        if (!m_parameterId.isEmpty() && !m_name.isEmpty())
            appendTextLine(m_value);
    }

    // Lets the linguist sort the lines of one text into translation and original for the language
    // pair, then forgets the parameter.
    void appendTextLine(const QString& text)
    {
        // The pair "\r\n" is listed first so that it counts as one break; empty lines are dropped
        // before the split.
        static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
        SubtitleLinguistBase::Texts texts;
        const bool translationFirst =
            m_linguist->split(text.split(breaks, Qt::SkipEmptyParts), &texts);
        // The text order is 1 when the translation stood first in the clip and 2 when the original
        // did.
        appendLine(texts.first, texts.second, translationFirst ? 1 : 2);
        // Without this reset the next parameter's value would become a line too: after "str", the
        // "font" parameter stores no id of its own, and "Arial" would find the old one.
        m_name.clear();
        m_parameterId.clear();
        m_value.clear();
    }

    void appendLine(const QString& translation, const QString& original, int textOrder)
    {
        // The rate is worked out when the line is made and not when "rate" is read, so "ntsc" and
        // "timebase" may come in either order.
        const double fps = clipFrameRate();
        SubCtx::SubtitleDialog line;
        line.start = static_cast<int>(SubtitleParserBase::frameStart(m_startFrame, fps));
        line.end = static_cast<int>(SubtitleParserBase::frameStart(m_endFrame, fps));
        line.ext.translation = translation;
        line.ext.original = original;
        line.torder = textOrder;
        m_lines.append(line);
    }

    // Before any clip has a rate, the process-wide one, and 25 when that is not positive.
    double clipFrameRate() const
    {
        // With "TRUE" and 30 the frames are counted at 29.97; with "FALSE" and 25, at 25.
        if (m_timebase > 0)
            return V5XmemlParser::xmemlFrameRate(m_ntsc, m_timebase);
        const double processRate = SubtitleParserBase::frameRate();
        return processRate > 0 ? processRate : 25.0;
    }

    std::unique_ptr<SubtitleLinguistBase> m_linguist;
    QList<SubCtx::SubtitleDialog>& m_lines;
    // Stays 0 until a clip states a rate. Later it keeps the last one, so a clip with no rate of
    // its own uses that of the clip before it.
    int m_timebase = 0;
    QString m_ntsc;
    // In frames, and also carried over: a clip that lacks "start" or "end" takes the previous
    // clip's value.
    int m_startFrame = 0;
    int m_endFrame = 0;
    // Once set, it holds for the rest of the walk.
    bool m_premiere = false;
    QString m_name;
    // Empty except between a text-bearing "parameterid" and the line made from it; this is what
    // keeps the values of other parameters out.
    QString m_parameterId;
    QString m_value;
};

// The writer's tree, with the rate every level of a sequence repeats.
class SequenceBuilder
{
public:
    // The rate is fixed for the builder's lifetime, so every element of one document states the
    // same one.
    explicit SequenceBuilder(const V5XmemlParser::XmemlRate& rate)
        : m_rate(rate)
    {
    }

    XmlTreeBuilder& tree() { return m_tree; }

    // Without a value the element serves as a container; the returned node is the parent for the
    // next calls. Children come out in the order they are added.
    Node* add(Node* parent, const char* name, const QString& value = QString())
    {
        return m_tree.append(parent, name, value);
    }

    void addRate(Node* parent)
    {
        Node* rate = add(parent, "rate");
        add(rate, "ntsc", m_rate.first);
        add(rate, "timebase", QString::number(m_rate.second));
    }

    // The start is fixed at frame 0, which lets the clips' frame numbers count from the beginning
    // of the sequence.
    void addTimecode(Node* parent)
    {
        Node* timecode = add(parent, "timecode");
        addRate(timecode);
        addChildren(timecode, {{"string", "00:00:00:00"},
                               {"frame", "0"},
                               {"source", "source"},
                               {"displayformat", "NDF"}});
    }

    // "name" then "value" pairs, in order.
    void addChildren(Node* parent, std::initializer_list<std::pair<const char*, const char*>> items)
    {
        // The values are read as Latin-1, so this suits fixed literals; text from the user goes
        // through add() as a QString.
        for (const auto& item : items)
            add(parent, item.first, QString::fromLatin1(item.second));
    }

    void addCodec(Node* characteristics)
    {
        // These values are the same for every document and do not follow the video's size or rate.
        Node* codec = add(characteristics, "codec");
        add(codec, "name", QStringLiteral("Apple ProRes 422"));
        Node* data = addAppData(codec);
        addChildren(add(data, "qtcodec"),
                    {{"codecname", "Apple ProRes 422"},
                     {"codectypename", "Apple ProRes 422 (HQ)"},
                     {"codectypecode", "apch"},
                     {"codecvendorcode", "appl"},
                     {"spatialquality", "1024"},
                     {"temporalquality", "0"},
                     {"keyframerate", "0"},
                     {"datarate", "0"}});
    }

    // The "appspecificdata" of the editing suite; returns its "data" element.
    Node* addAppData(Node* parent)
    {
        Node* app = add(parent, "appspecificdata");
        addChildren(app, {{"appname", "Final Cut Pro"},
                          {"appmanufacturer", "Apple Inc."},
                          {"appversion", "7.0"}});
        // The caller hangs its own block below this: "qtcodec" for the codec, "fcpimageprocessing"
        // for the video format.
        return add(app, "data");
    }

private:
    XmlTreeBuilder m_tree;
    V5XmemlParser::XmemlRate m_rate;
};

// One row of the parameter table. The minimum and maximum go together: the maximum is used
// whenever the minimum is not null, so a row must set both or neither.
struct Parameter {
    const char* id;
    const char* name;
    const char* minimum;
    const char* maximum;
    const char* value; // null: no value element; "" an empty one
};

void addColour(SequenceBuilder& builder, Node* parameter, const char* alpha, const char* red,
               const char* green, const char* blue)
{
    builder.addChildren(builder.add(parameter, "value"),
                        {{"alpha", alpha}, {"red", red}, {"green", green}, {"blue", blue}});
}

void addValueList(SequenceBuilder& builder, Node* parameter,
                  std::initializer_list<std::pair<const char*, const char*>> entries)
{
    // The reader passes over these names and values, because their parent is "valueentry" and not
    // "parameter".
    Node* list = builder.add(parameter, "valuelist");
    for (const auto& entry : entries)
        builder.addChildren(builder.add(list, "valueentry"),
                            {{"name", entry.first}, {"value", entry.second}});
}

// The text generator's 25 parameters; only "str" carries the line.
void addParameters(SequenceBuilder& builder, Node* effect, const QString& text)
{
    static const Parameter parameters[] = {
        {"part1", "Text Settings", nullptr, nullptr, ""},
        {"str", "Text", nullptr, nullptr, nullptr},
        {"font", "Font", nullptr, nullptr, "Arial"},
        {"style", "Style", "1", "4", "1"},
        {"align", "Alignment", "1", "3", "2"},
        {"size", "Size", "0", "200", "18"},
        {"track", "Tracking", "0", "100", "1"},
        {"lead", "Leading", "-100", "100", "0"},
        {"aspect", "Aspect", "0", "4", "1"},
        {"linewidth", "Line Width", "0", "200", "20"},
        {"linesoft", "Line Softness", "0", "100", "5"},
        {"textopacity", "Text Opacity", "0", "100", "100"},
        {"center", "Center", nullptr, nullptr, nullptr},
        {"textcolor", "Text Color", nullptr, nullptr, nullptr},
        {"supertext", "Text Graphic", nullptr, nullptr, nullptr},
        {"linecolor", "Line Color", nullptr, nullptr, nullptr},
        {"part2", "Background Settings", nullptr, nullptr, ""},
        {"xscale", "Horizontal Size", "0", "200", "0"},
        {"yscale", "Vertical Size", "0", "200", "0"},
        {"xoffset", "Horizontal Offset", "-100", "100", "0"},
        {"yoffset", "Vertical Offset", "-100", "100", "0"},
        {"backcolor", "Back Color", nullptr, nullptr, nullptr},
        {"superback", "Back Graphic", nullptr, nullptr, nullptr},
        {"crop", "Crop", nullptr, nullptr, "FALSE"},
        {"autokern", "Auto Kerning", nullptr, nullptr, "TRUE"}};
    // Rows are written in table order, and within each the id and name precede the value, as
    // readParameter() needs.
    for (const Parameter& row : parameters) {
        Node* parameter = builder.add(effect, "parameter");
        const QLatin1String id(row.id);
        builder.add(parameter, "parameterid", id);
        builder.add(parameter, "name", QLatin1String(row.name));
        if (row.minimum) {
            builder.add(parameter, "valuemin", QLatin1String(row.minimum));
            builder.add(parameter, "valuemax", QLatin1String(row.maximum));
        }
        if (id == QLatin1String("style"))
            addValueList(builder, parameter,
                         {{"Plain", "1"}, {"Bold", "2"}, {"Italic", "3"}, {"Bold/Italic", "4"}});
        else if (id == QLatin1String("align"))
            addValueList(builder, parameter, {{"Left", "1"}, {"Center", "2"}, {"Right", "3"}});
        // A non-null pointer wins even when the string is empty, so "part1" gets an empty value
        // element. Null rows get their value by id further down; "supertext" and "superback" match
        // no branch and end up without one.
        if (row.value)
            builder.add(parameter, "value", QLatin1String(row.value));
        else if (id == QLatin1String("str"))
            builder.add(parameter, "value", text);
        else if (id == QLatin1String("center"))
            builder.addChildren(builder.add(parameter, "value"),
                                {{"horiz", "0"}, {"vert", "0.416667"}});
        else if (id == QLatin1String("textcolor") || id == QLatin1String("backcolor"))
            addColour(builder, parameter, "255", "255", "255", "255");
        else if (id == QLatin1String("linecolor"))
            addColour(builder, parameter, "255", "0", "0", "0");
    }
}

// Joins both texts into one clip text with carriage returns as the breaks: a translation "A\nB"
// and an original "C" give "A\rB\rC". An empty side adds no separator, so a line with one text has
// no blank row.
QString generatorText(const SubCtx::SubtitleDialog& line)
{
    const QString translation = SubCtx::withLineFeedBreaks(line.ext.translation);
    const QString original = SubCtx::withLineFeedBreaks(line.ext.original);
    QString text = translation;
    if (!translation.isEmpty() && !original.isEmpty())
        text += QLatin1Char('\r');
    text += original;
    return text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

// Adds one subtitle as a text generator clip. Rate, start and end are written ahead of the effect
// with the text, the order that lets SequenceWalk read the clip back.
void addGeneratorItem(SequenceBuilder& builder, Node* track, const SubCtx::SubtitleDialog& line,
                      int number, double frameRate)
{
    Node* item = builder.add(track, "generatoritem");
    // Ids run "Outline Text1", "Outline Text2" and so on; the "masterclipid" below is the same for
    // all clips and equals the id of the first.
    builder.tree().attribute(item, "id", QStringLiteral("Outline Text") + QString::number(number));
    builder.add(item, "name", QStringLiteral("Outline Text"));
    builder.add(item, "duration", QStringLiteral("3000"));
    builder.addRate(item);
    // "in" and "out" are constants, the same for a short and a long subtitle; the line's own times
    // go into "start" and "end".
    builder.add(item, "in", QStringLiteral("1380"));
    builder.add(item, "out", QStringLiteral("1474"));
    // Milliseconds become frames at the exact rate, such as 29.97, and not at the whole timebase
    // of 30 that the rate element shows.
    builder.add(item, "start", QString::number(SubtitleParserBase::frameAt(line.start, frameRate)));
    builder.add(item, "end", QString::number(SubtitleParserBase::frameAt(line.end, frameRate)));
    builder.addChildren(item, {{"enabled", "TRUE"},
                               {"anamorphic", "FALSE"},
                               {"alphatype", "black"},
                               {"masterclipid", "Outline Text1"}});
    Node* effect = builder.add(item, "effect");
    builder.addChildren(effect, {{"name", "Outline Text"},
                                 {"effectid", "Outline Text"},
                                 {"effectcategory", "Text"},
                                 {"effecttype", "generator"},
                                 {"mediatype", "video"}});
    addParameters(builder, effect, generatorText(line));
    builder.add(builder.add(item, "sourcetrack"), "mediatype", QStringLiteral("video"));
}

void addVideoFormat(SequenceBuilder& builder, Node* video, int width, int height)
{
    Node* format = builder.add(video, "format");
    Node* characteristics = builder.add(format, "samplecharacteristics");
    builder.add(characteristics, "width", QString::number(width));
    builder.add(characteristics, "height", QString::number(height));
    builder.addChildren(characteristics, {{"anamorphic", "FALSE"},
                                          {"pixelaspectratio", "Square"},
                                          {"fielddominance", "none"}});
    builder.addRate(characteristics);
    builder.add(characteristics, "colordepth", QStringLiteral("24"));
    builder.addCodec(characteristics);
    // This is a second block of its kind, under "format"; the one written by addCodec() lies
    // deeper, under "codec".
    Node* data = builder.addAppData(format);
    builder.addChildren(builder.add(data, "fcpimageprocessing"),
                        {{"useyuv", "TRUE"}, {"usesuperwhite", "FALSE"}, {"rendermode", "Float10BPP"}});
}

// The clips of a version 4 sequence, in the parallel lists its writers take.
struct ClipLists {
    // Paths for the still clips, source-text values for the Premiere clips. All members are
    // references, so the caller's arrays must live as long as this object.
    const QByteArrayList& references;
    const QByteArray& sequenceName;
    const QByteArrayList& starts;
    const QByteArrayList& ends;
    const QByteArrayList& durations;
    const QByteArray& width;
    const QByteArray& height;

    // Must hold before any writer uses the lists: a count above 0 allows ends.last(), and equal
    // counts allow at(i) with one index in all four lists.
    bool consistent() const
    {
        const int count = references.size();
        return count > 0 && starts.size() == count && ends.size() == count
               && durations.size() == count;
    }
};

QString utf8(const QByteArray& text)
{
    return QString::fromUtf8(text);
}

// The sequence down to its second, still empty video track, which the clips go into.
Node* addVersion4Sequence(SequenceBuilder& builder, const ClipLists& clips)
{
    XmlTreeBuilder& tree = builder.tree();
    tree.declaration();
    tree.doctype("xmeml[]");
    Node* root = builder.add(tree.document(), "xmeml");
    tree.attribute(root, "version", QStringLiteral("4"));
    Node* sequence = builder.add(root, "sequence");
    const QString name = utf8(clips.sequenceName);
    // The sequence is as long as the last entry's end; no maximum is sought. With ends 50, 120 and
    // 90 the duration would be 90, so the lists need to be in time order.
    const QString lastEnd = utf8(clips.ends.last());
    tree.attribute(sequence, "id", name);
    builder.add(sequence, "updatebehavior", QStringLiteral("add"));
    builder.add(sequence, "name", name);
    builder.add(sequence, "duration", lastEnd);
    builder.addRate(sequence);
    builder.addTimecode(sequence);
    builder.add(sequence, "in", QStringLiteral("0"));
    builder.add(sequence, "out", lastEnd);
    Node* video = builder.add(builder.add(sequence, "media"), "video");
    Node* characteristics = builder.add(builder.add(video, "format"), "samplecharacteristics");
    builder.addRate(characteristics);
    builder.add(characteristics, "width", utf8(clips.width));
    builder.add(characteristics, "height", utf8(clips.height));
    builder.addChildren(characteristics, {{"anamorphic", "FALSE"},
                                          {"pixelaspectratio", "Square"},
                                          {"fielddominance", "none"},
                                          {"colordepth", "32"}});
    // The first track is complete as it stands, with its two flags and no clips.
    builder.addChildren(builder.add(video, "track"), {{"enabled", "TRUE"}, {"locked", "FALSE"}});
    return builder.add(video, "track");
}

// "duration", rate, then "in", "out", "start" and "end" of entry i.
void addClipTimes(SequenceBuilder& builder, Node* item, const ClipLists& clips, int i)
{
    // Times are copied as the caller's text without conversion. The frame rate given to the
    // writers affects only the rate elements, so the lists must already count frames at that rate.
    builder.add(item, "duration", utf8(clips.durations.at(i)));
    builder.addRate(item);
    const QString start = utf8(clips.starts.at(i));
    const QString end = utf8(clips.ends.at(i));
    // The source range repeats the place on the timeline: a clip from 100 to 150 gets "in" and
    // "start" 100, "out" and "end" 150.
    builder.add(item, "in", start);
    builder.add(item, "out", end);
    builder.add(item, "start", start);
    builder.add(item, "end", end);
    builder.addChildren(item, {{"pixelaspectratio", "FullHD 1920x1080"},
                               {"stillframe", "TRUE"},
                               {"anamorphic", "FALSE"},
                               {"alphatype", "straight"}});
}

void addSize(SequenceBuilder& builder, Node* parent, const ClipLists& clips)
{
    builder.add(parent, "width", utf8(clips.width));
    builder.add(parent, "height", utf8(clips.height));
}

enum class StillKind { Image, TitleFile };

QByteArray stillSequence(const ClipLists& clips, double frameRate, StillKind kind)
{
    // Empty or unequal lists give an empty array, not a document without clips.
    if (!clips.consistent())
        return {};
    SequenceBuilder builder(V5XmemlParser::xmemlRate(frameRate));
    Node* track = addVersion4Sequence(builder, clips);
    for (int i = 0; i < clips.references.size(); ++i) {
        const QString path = utf8(clips.references.at(i));
        const QString duration = utf8(clips.durations.at(i));
        Node* item = builder.add(track, "clipitem");
        builder.tree().attribute(item, "id", path);
        builder.add(item, "name", path);
        addClipTimes(builder, item, clips, i);
        // Title clips share one master clip; each image is a master clip of its own.
        builder.add(item, "masterclipid",
                    path + QString::number(kind == StillKind::Image ? i + 1 : 1));
        Node* file = builder.add(item, "file");
        // baseName() drops the folder and stops at the first dot: "/out/sub_01.png" gives the id
        // "sub_01".
        builder.tree().attribute(file, "id", QFileInfo(path).baseName());
        builder.add(file, "name", path);
        // On reading, this element turns the clip into a line, so it has to follow the times
        // written by addClipTimes().
        builder.add(file, "pathurl", path);
        builder.addRate(file);
        builder.add(file, "duration", duration);
        addSize(builder, file, clips);
        Node* video = builder.add(builder.add(file, "media"), "video");
        builder.add(video, "duration", duration);
        builder.add(video, "stillframe", QStringLiteral("TRUE"));
        addSize(builder, builder.add(video, "samplecharacteristics"), clips);
        builder.add(builder.add(item, "sourcetrack"), "mediatype", QStringLiteral("video"));
        builder.add(item, "fielddominance", QStringLiteral("none"));
    }
    return builder.tree().print();
}

Node* addPremiereParameter(SequenceBuilder& builder, Node* effect, const char* id,
                           const QString& name)
{
    Node* parameter = builder.add(effect, "parameter");
    // SequenceWalk recognises Premiere documents by this attribute; without it the value would be
    // read as plain text.
    builder.tree().attribute(parameter, "authoringApp", QStringLiteral("PremierePro"));
    builder.add(parameter, "parameterid", QLatin1String(id));
    builder.add(parameter, "name", name);
    return parameter;
}

QString premierePosition(const QList<QPointF>& positions, int i)
{
    // The positions are not part of the consistency check: the list may be shorter than the clips
    // or empty, and each clip beyond its end gets 0.1 across and 0.85 down.
    const QPointF position = i < positions.size() ? positions.at(i) : QPointF(0.1, 0.85);
    // QString::number() always writes a decimal point, whatever the locale, so the commas stay
    // separators. The default position comes out as "0.1:0.85".
    return QStringLiteral("-91445760000000000,%1:%2,0,0,0,0,0,0,5,4,0,0,0,0")
        .arg(QString::number(position.x(), 'g', 6), QString::number(position.y(), 'g', 6));
}

void addPremiereTextClip(SequenceBuilder& builder, Node* track, const ClipLists& clips, int i,
                         const QList<QPointF>& positions)
{
    // Numbered from 0 and padded to four digits: index 12 gives "Subtitle_TEXT_0012". From 10000
    // on the name simply grows longer.
    const QString name = QStringLiteral("Subtitle_TEXT_%1").arg(i, 4, 10, QLatin1Char('0'));
    Node* item = builder.add(track, "clipitem");
    builder.tree().attribute(item, "id", name);
    builder.add(item, "name", name);
    builder.add(item, "enabled", QStringLiteral("TRUE"));
    // Has to come before the filter below, whose text parameter makes the reader append the line.
    addClipTimes(builder, item, clips, i);
    builder.add(item, "masterclipid", name + QStringLiteral("-1"));

    Node* file = builder.add(item, "file");
    builder.tree().attribute(file, "id", name);
    builder.add(file, "name", name);
    builder.add(file, "mediaSource", QStringLiteral("GraphicAndType"));
    builder.addRate(file);
    builder.addTimecode(file);
    Node* characteristics =
        builder.add(builder.add(builder.add(file, "media"), "video"), "samplecharacteristics");
    addSize(builder, characteristics, clips);
    builder.add(characteristics, "fielddominance", QStringLiteral("none"));

    Node* effect = builder.add(builder.add(item, "filter"), "effect");
    builder.add(effect, "name", name);
    builder.addChildren(effect, {{"effectid", "GraphicAndType"},
                                 {"effectcategory", "graphic"},
                                 {"mediatype", "video"},
                                 {"pproBypass", "false"}});
    // The shown name follows the interface language. The reader depends on the id "1" and on the
    // name not being empty, not on its wording.
    Node* text = addPremiereParameter(builder, effect, "1",
                                      QCoreApplication::translate("Application", "sourceText"));
    // The entry goes in unchanged, so the caller supplies it already encoded in the form
    // premiereSourceText() decodes.
    builder.add(text, "value", utf8(clips.references.at(i)));
    Node* position = addPremiereParameter(builder, effect, "3", QStringLiteral("Position"));
    builder.add(position, "IsTimeVarying", QStringLiteral("false"));
    builder.add(position, "value", premierePosition(positions, i));
    builder.add(item, "fielddominance", QStringLiteral("none"));
}

} // namespace

V5XmemlParser::V5XmemlParser()
    : SubtitleParserBase(11)
{
}

V5XmemlParser::~V5XmemlParser() = default;

// Replaces the generator for all parsers in the process, not just for one object.
void V5XmemlParser::setUuidSource(const UuidSource& source)
{
    uuidSource() = source;
}

// Splits a frame rate into the "ntsc" flag and whole timebase that xmeml stores; xmemlFrameRate()
// is the way back.
V5XmemlParser::XmemlRate V5XmemlParser::xmemlRate(double frameRate)
{
    // The comparison is exact and works for rates given as these same literals; 24000/1001 is a
    // different double and is not matched.
    if (frameRate == 23.976)
        return {QStringLiteral("TRUE"), 24};
    if (frameRate == 29.97)
        return {QStringLiteral("TRUE"), 30};
    if (frameRate == 59.94)
        return {QStringLiteral("TRUE"), 60};
    // The fraction is cut off, not rounded: 25.0 gives 25 and 12.5 gives 12.
    return {QStringLiteral("FALSE"), static_cast<int>(frameRate)};
}

double V5XmemlParser::xmemlFrameRate(const QString& ntsc, int timebase)
{
    // The flag is compared with case, and a "TRUE" with another timebase, such as 25, has no
    // special rate and returns the timebase itself.
    if (ntsc == QLatin1String("TRUE")) {
        if (timebase == 24)
            return 23.976;
        if (timebase == 30)
            return 29.97;
        if (timebase == 60)
            return 59.94;
    }
    return timebase;
}

bool V5XmemlParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    if (text.isEmpty())
        return false;
    // rapidxml parses in place and its nodes point into the text: the copy outlives the walk.
    QByteArray bytes = text.toUtf8();
    const auto tree = XmlNestingGuard::parse(bytes);
    if (!tree)
        return false;
    const Node* root = tree->first_node();
    // Both a missing root and another root name mean that the text is not in this format.
    if (!root || nameOf(root) != QLatin1String("xmeml"))
        return false;
    SequenceWalk walk(m_translationProperty, document.primaryPart.dialogs);
    // Just the first child of the root is read, and only from its children down; further sequences
    // beside it are left out.
    if (const Node* first = root->first_node(); first && first->type() == rapidxml::node_element)
        walk.walk(first);
    // True says the format was recognised. A sequence without any text or file clip also returns
    // true and adds no lines.
    return true;
}

// Leaves the list untouched; reading lines goes through parse(), which needs the whole document.
bool V5XmemlParser::parseDialogs(const QString&, QList<SubCtx::SubtitleDialog>&)
{
    return false;
}

void V5XmemlParser::write(const SubCtx::SubtitleData& document, QString& out, bool, bool, int,
                          bool, bool)
{
    // With no lines, the caller's string keeps its former content. The check also protects
    // writeSequence(), which takes the last line without asking.
    if (document.primaryPart.dialogs.isEmpty())
        return;
    QString text;
    {
        // The block ends the stream's life before the string is passed on, so nothing can still be
        // waiting in it.
        QTextStream stream(&text);
        writeSequence(document, stream);
    }
    out = text;
}

bool V5XmemlParser::writeStream(const SubCtx::SubtitleData& document, QTextStream& out)
{
    if (document.primaryPart.dialogs.isEmpty())
        return false;
    // As save() does for the text, the replace-space rules apply to a copy.
    if (document.replaceSpace.enable) {
        // The caller's document is const and keeps its own spacing. The copy is made only when the
        // rules are switched on, which spares large documents the cost.
        SubCtx::SubtitleData tidied = document;
        tidied.applyReplaceSpace();
        writeSequence(tidied, out);
    } else {
        writeSequence(document, out);
    }
    return true;
}

// A clip takes some 11,500 characters: the sequence around the clips is printed once, and each
// clip is built, printed and freed on its own.
void V5XmemlParser::writeSequence(const SubCtx::SubtitleData& document, QTextStream& out)
{
    const QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    const double rate = frameRate();
    SequenceBuilder builder(xmemlRate(rate));
    // The sequence takes its name and id from the output file: "/out/ep01.v2.xml" gives "ep01".
    const QString name = QFileInfo(m_outputPath).baseName();
    // The end of the last line in list order stands for the length of the sequence.
    const QString duration = QString::number(frameAt(lines.last().end, rate));
    builder.tree().declaration();
    Node* root = builder.add(builder.tree().document(), "xmeml");
    builder.tree().attribute(root, "version", QStringLiteral("5"));
    Node* sequence = builder.add(root, "sequence");
    builder.tree().attribute(sequence, "id", name);
    builder.add(sequence, "uuid", newUuid());
    builder.add(sequence, "updatebehavior", QStringLiteral("add"));
    builder.add(sequence, "name", name);
    builder.add(sequence, "duration", duration);
    builder.addRate(sequence);
    builder.addTimecode(sequence);
    builder.add(sequence, "in", QStringLiteral("0"));
    builder.add(sequence, "out", duration);
    Node* video = builder.add(builder.add(sequence, "media"), "video");
    addVideoFormat(builder, video, m_videoWidth, m_videoHeight);
    Node* track = builder.add(video, "track");
    // The track is still empty here, so the printed text splits into what goes before the clips
    // and what closes the document after them.
    const QPair<QByteArray, QByteArray> around = builder.tree().printAround(track, true);
    out << QString::fromUtf8(around.first);
    // Clips get a tree of their own because it is cleared after each one; clearing the main tree
    // would take away the track, which printNode() is still given.
    SequenceBuilder clip(xmemlRate(rate));
    for (int i = 0; i < lines.size(); ++i) {
        addGeneratorItem(clip, clip.tree().document(), lines.at(i), i + 1, rate);
        out << QString::fromUtf8(
            XmlTreeBuilder::printNode(clip.tree().document()->first_node(), track, true));
        // Must follow the printing and precede the next clip: the loop prints the document's first
        // node, so a clip left behind would be printed again in place of the new one.
        clip.tree().clear();
    }
    out << QString::fromUtf8(around.second);
}

QByteArray V5XmemlParser::writeImageXmeml(const QByteArrayList& paths,
                                          const QByteArray& sequenceName,
                                          const QByteArrayList& starts, const QByteArrayList& ends,
                                          const QByteArrayList& durations, const QByteArray& width,
                                          const QByteArray& height, double frameRate)
{
    // The braces fill ClipLists by position, so the arguments must keep the order of its members;
    // several share a type, and the compiler would not notice a swap.
    return stillSequence({paths, sequenceName, starts, ends, durations, width, height}, frameRate,
                         StillKind::Image);
}

QByteArray V5XmemlParser::writeTitleFileXmeml(const QByteArrayList& paths,
                                              const QByteArray& sequenceName,
                                              const QByteArrayList& starts,
                                              const QByteArrayList& ends,
                                              const QByteArrayList& durations,
                                              const QByteArray& width, const QByteArray& height,
                                              double frameRate)
{
    return stillSequence({paths, sequenceName, starts, ends, durations, width, height}, frameRate,
                         StillKind::TitleFile);
}

QByteArray V5XmemlParser::writePremiereTextXmeml(const QByteArrayList& texts,
                                                 const QByteArray& sequenceName,
                                                 const QByteArrayList& starts,
                                                 const QByteArrayList& ends,
                                                 const QByteArrayList& durations,
                                                 const QByteArray& width, const QByteArray& height,
                                                 double frameRate, const QList<QPointF>& positions)
{
    // The texts take the place of the paths here, and addPremiereTextClip() writes them as
    // parameter values.
    const ClipLists clips{texts, sequenceName, starts, ends, durations, width, height};
    if (!clips.consistent())
        return {};
    SequenceBuilder builder(xmemlRate(frameRate));
    Node* track = addVersion4Sequence(builder, clips);
    for (int i = 0; i < texts.size(); ++i)
        addPremiereTextClip(builder, track, clips, i, positions);
    return builder.tree().print();
}

// The result tells whether the content is a title document, not whether it had a text.
bool V5XmemlParser::readTitleDocumentText(const QString& content, QString& text)
{
    QByteArray bytes = content.toUtf8();
    const auto tree = XmlNestingGuard::parse(bytes);
    if (!tree)
        return false;
    const Node* root = tree->first_node();
    if (!root || nameOf(root) != QLatin1String("TitleDocument"))
        return false;
    // Every list is tried in turn until one yields a text; the first text found wins.
    for (const Node* list = root->first_node("m_TitleObList"); list;
         list = list->next_sibling("m_TitleObList")) {
        // Goes straight down through first children, starting with the list itself. A text element
        // that is a later sibling at any level is not found, and the search moves on to the next
        // list.
        for (const Node* node = list; node; node = node->first_node()) {
            if (node->type() == rapidxml::node_element && nameOf(node) == QLatin1String("m_sText")) {
                text = valueOf(node);
                return true;
            }
        }
    }
    // No text was found: the caller's string is unchanged, so a caller that must tell this case
    // apart should pass an empty one.
    return true;
}
