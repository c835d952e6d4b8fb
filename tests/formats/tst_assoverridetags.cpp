/*
 * Checks the reading of ASS override tags into JSON and the writing of that JSON back into text.
 * The table-driven tests pin down the reading steps one by one: a line is split at its braces, a
 * block into tags, and a tag into an object. Later ones go the other way and demand that a written
 * block is written the same again, that untouched blocks keep their bytes and that bad input still
 * settles. The last test has ffmpeg draw a set of lines before and after their way through the
 * parser and compares the frames.
 */
#include "formats/assparser.h"

#include <QJsonDocument>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// QJsonDocument takes only an array or an object at the top, so the brackets let a caller pass
// either kind, and the value is taken out again. Malformed text gives an undefined value, not an
// error.
QJsonValue json(const char* text)
{
    const QByteArray wrapped = QByteArray("[") + text + "]";
    return QJsonDocument::fromJson(wrapped).array().at(0);
}

// Comparing strings makes a failed check readable. Object keys come out sorted, so the order in
// which the expected JSON lists them does not matter: the clip rows name "dots" before or after
// "drawing".
QString compact(const QJsonValue& value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

// One full pass over the inside of a block, given without its braces: text to tag objects and back
// to text.
QString rewritten(const QString& block)
{
    return AssParser::tagsToText(AssParser::parseTags(block), QStringLiteral("tags"), 0);
}

} // namespace

// Qt Test runs a function once for each row of the function of the same name with _data at its
// end, so the two must be renamed together.
class TestAssOverrideTags : public QObject {
    Q_OBJECT

private slots:
    void splitBlocks_data();
    void splitBlocks();
    void parseText_data();
    void parseText();
    void parseTags_data();
    void parseTags();
    void parseTag_data();
    void parseTag();
    void parseDrawing_data();
    void parseDrawing();
    void isDrawingSegment_data();
    void isDrawingSegment();
    void writeBack_data();
    void writeBack();
    void rebuiltLineSettles_data();
    void rebuiltLineSettles();
    void unchangedBlocksWriteBackAsRead_data();
    void unchangedBlocksWriteBackAsRead();
    void changedBlockIsRewritten();
    void transformTemplate();
    void transformGroups();
    void numbersIgnoreLocale();
    void badInputNeverBreaks();
    void renderedLooksTheSame();
};

// The parts alternate: text at even positions, the inside of a block at odd ones. So their count
// is odd, and a line that begins or ends with a block has an empty text there.
void TestAssOverrideTags::splitBlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("empty") << "" << QStringList{""};
    QTest::newRow("plain") << "Hello" << QStringList{"Hello"};
    QTest::newRow("two blocks") << "{\\an8}Hello{\\i1}World"
                                << QStringList{"", "\\an8", "Hello", "\\i1", "World"};
    QTest::newRow("ends in a block")
        << "{\\b1}Hi{\\b0}" << QStringList{"", "\\b1", "Hi", "\\b0", ""};
    QTest::newRow("unclosed brace stays text") << "A{\\b1B" << QStringList{"A{\\b1B"};
    QTest::newRow("stray closing brace") << "A}B{\\i1}C" << QStringList{"A}B", "\\i1", "C"};
    // The block starts at the open brace nearest to the closing one, so the outer braces stay
    // text. The rebuilding of lines has to reckon with this.
    QTest::newRow("nested brace") << "{a{\\b1}c}" << QStringList{"{a", "\\b1", "c}"};
    QTest::newRow("empty block") << "{}" << QStringList{"", "", ""};
}

void TestAssOverrideTags::splitBlocks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QCOMPARE(AssParser::splitBlocks(text), parts);
}

// A segment is a block's tags with the text up to the next block. Text before the first block gets
// a segment without tags; when it is empty no such segment is made, except for an empty line,
// which still gives one. "combined" is the visible text of the segments put together.
void TestAssOverrideTags::parseText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("combined");
    QTest::addColumn<QString>("parsed");
    QTest::newRow("empty") << ""
                           << ""
                           << R"([{"tags":[],"text":"","drawing":[]}])";
    QTest::newRow("plain") << "Just text\\Nmore"
                           << "Just text\\Nmore"
                           << R"([{"tags":[],"text":"Just text\\Nmore","drawing":[]}])";
    QTest::newRow("two segments") << "{\\an8}Hello{\\i1}World"
                                  << "HelloWorld"
                                  << R"([{"tags":[{"an":8}],"text":"Hello","drawing":[]},
                                         {"tags":[{"i":1}],"text":"World","drawing":[]}])";
    QTest::newRow("text before the first block") << "A{\\b1}B"
                                                 << "AB"
                                                 << R"([{"tags":[],"text":"A","drawing":[]},
                                                        {"tags":[{"b":1}],"text":"B","drawing":[]}])";
    QTest::newRow("ends in a block") << "{\\b1}Hi{\\b0}"
                                     << "Hi"
                                     << R"([{"tags":[{"b":1}],"text":"Hi","drawing":[]},
                                            {"tags":[{"b":0}],"text":"","drawing":[]}])";
    // After \p1 the text is read as drawing commands: it goes to "drawing", leaves "text" empty
    // and adds nothing to the combined text.
    QTest::newRow("drawing") << "{\\p1}m 0 0 l 100 0 100 100{\\p0}"
                             << ""
                             << R"([{"tags":[{"p":1}],"text":"",
                                     "drawing":[["m","0","0"],["l","100","0","100","100"]]},
                                    {"tags":[{"p":0}],"text":"","drawing":[]}])";
    QTest::newRow("p2 is no drawing") << "{\\p2}m 0 0"
                                      << "m 0 0"
                                      << R"([{"tags":[{"p":2}],"text":"m 0 0","drawing":[]}])";
    // The mode is taken from a segment's own block and not carried on: {\b1} names no p, so "m 5
    // 5" is text again.
    QTest::newRow("drawing mode per block") << "{\\p1}m 0 0 l 10 0{\\b1}m 5 5"
                                            << "m 5 5"
                                            << R"([{"tags":[{"p":1}],"text":"",
                                                    "drawing":[["m","0","0"],["l","10","0"]]},
                                                   {"tags":[{"b":1}],"text":"m 5 5","drawing":[]}])";
    QTest::newRow("empty drawing") << "{\\p1}"
                                   << ""
                                   << R"([{"tags":[{"p":1}],"text":"","drawing":[]}])";
    // What cannot be read is kept as "raw". The backslash stays with an unknown tag, which tells
    // it from a note when the block is written again.
    QTest::newRow("note and unknown tag") << "{note\\xyz1}A"
                                          << "A"
                                          << R"([{"tags":[{"raw":"note"},{"raw":"\\xyz1"}],
                                                  "text":"A","drawing":[]}])";
    QTest::newRow("a comment is no drawing switch")
        << "{p1 note}Hello"
        << "Hello"
        << R"([{"tags":[{"raw":"p1 note"}],"text":"Hello","drawing":[]}])";
}

void TestAssOverrideTags::parseText()
{
    QFETCH(QString, text);
    QFETCH(QString, combined);
    QFETCH(QString, parsed);
    const QJsonObject description = AssParser::parseText(text);
    QCOMPARE(description.value("raw").toString(), text);
    QCOMPARE(description.value("combined").toString(), combined);
    QCOMPARE(compact(description.value("parsed")), compact(json(parsed.toUtf8())));
}

// The result lists the tags in the order of the block. Text that no tag claims gets a raw entry of
// its own, so that it can be written back; a backslash with nothing but blanks behind it leaves an
// empty object.
void TestAssOverrideTags::parseTags_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("tags");
    QTest::newRow("transform is one tag")
        << "\\b1\\t(0,500,\\fs20)"
        << R"([{"b":1},{"t":{"t1":0,"t2":500,"accel":1,"tags":[{"fs":"20"}]}}])";
    QTest::newRow("note before the first tag") << "note\\b1"
                                               << R"([{"raw":"note"},{"b":1}])";
    QTest::newRow("stray parenthesis before the first tag") << "(\\b1\\i1"
                                                            << R"([{"raw":"("},{"b":1},{"i":1}])";
    QTest::newRow("comment only") << "p1 note"
                                  << R"j([{"raw":"p1 note"}])j";
    // The j in the raw string's delimiter is needed because the JSON holds a parenthesis followed
    // by a quote, which would end a plain literal.
    QTest::newRow("fs value ends at its number") << "\\fs20(5)\\b1"
                                                 << R"j([{"fs":"20"},{"raw":"(5)"},{"b":1}])j";
    QTest::newRow("unknown tag kept with its backslash") << "\\b1\\xyz(1,2)"
                                                         << R"j([{"b":1},{"raw":"\\xyz(1,2)"}])j";
    // The argument list is closed, so the second parenthesis is stray text; as it has no end, \i1
    // goes into the raw entry and is no tag.
    QTest::newRow("text after an argument list kept") << "\\fad(100,200)(\\i1"
                                                      << R"j([{"fad":[100,200]},{"raw":"(\\i1"}])j";
    QTest::newRow("text after a number kept") << "\\blur0.5px\\b1"
                                              << R"j([{"blur":0.5},{"raw":"px"},{"b":1}])j";
    QTest::newRow("trailing backslash") << "\\b1\\"
                                        << R"j([{"b":1},{}])j";
    QTest::newRow("empty block") << ""
                                 << R"([{}])";
    QTest::newRow("blanks after a backslash are no tag") << "\\b1\\ \\i1\\\t"
                                                         << R"([{"b":1},{},{"i":1},{}])";
    // Without a closing parenthesis the transform runs to the end of the block, so \b1 and \i1
    // both end up inside it.
    QTest::newRow("unbalanced parenthesis takes the rest")
        << "\\t(0,500,\\b1\\i1"
        << R"([{"t":{"t1":0,"t2":500,"accel":1,"tags":[{"b":1},{"i":1}]}}])";
    QTest::newRow("spaces around tags") << "\\bord2 \\shad1 "
                                        << R"([{"bord":2},{"shad":1}])";
}

void TestAssOverrideTags::parseTags()
{
    QFETCH(QString, block);
    QFETCH(QString, tags);
    QCOMPARE(compact(AssParser::parseTags(block)), compact(json(tags.toUtf8())));
}

// One tag, given without its backslash. An empty object means that the name was not recognised or
// that the tag has no usable value.
void TestAssOverrideTags::parseTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("object");
    QTest::newRow("b1") << "b1"
                        << R"({"b":1})";
    QTest::newRow("bord keeps its fraction") << "bord2.5"
                                             << R"({"bord":2.5})";
    // The longest name has to win: read as b, this would be a bold tag with the value "ord2".
    QTest::newRow("bord2 is not b") << "bord2"
                                    << R"({"bord":2})";
    QTest::newRow("an8 is not a") << "an8"
                                  << R"({"an":8})";
    QTest::newRow("negative") << "frz-30"
                              << R"({"frz":-30})";
    // The rest is dropped here; it is parseTags that keeps it, as a raw entry behind the tag.
    QTest::newRow("trailing junk after the number") << "blur0.5px"
                                                    << R"({"blur":0.5})";
    // Above the range of a signed 64-bit integer, so the value has to pass through as a double.
    QTest::newRow("number of twenty digits") << "p13333333333333333333"
                                             << R"({"p":13333333333333333333})";
    QTest::newRow("bare name is unknown") << "bord"
                                          << R"({})";
    // Kept as text because the sign means something: +2 is relative to the current size, and as a
    // number it could not be told from 2.
    QTest::newRow("fs is text") << "fs20"
                                << R"({"fs":"20"})";
    QTest::newRow("fsp is a number") << "fsp2"
                                     << R"({"fsp":2})";
    QTest::newRow("relative fs") << "fs+2"
                                 << R"({"fs":"+2"})";
    QTest::newRow("font") << "fnArial"
                          << R"({"fn":"Arial"})";
    QTest::newRow("font with parentheses") << "fnNoto (Bold)"
                                           << R"j({"fn":"Noto (Bold)"})j";
    QTest::newRow("empty font") << "fn"
                                << R"({"fn":""})";
    QTest::newRow("reset") << "rDefault"
                           << R"({"r":"Default"})";
    // Colours are stored as six hex digits, so FF is filled up on the left to 0000FF, and a plain
    // c is stored under c1 like the numbered colours.
    QTest::newRow("primary colour") << "c&HFF&"
                                    << R"({"c1":"0000FF"})";
    QTest::newRow("outline colour") << "3c&H00FF00&"
                                    << R"({"c3":"00FF00"})";
    QTest::newRow("long colour keeps its last six") << "c&H11223344&"
                                                    << R"({"c1":"223344"})";
    // A bare \c resets to the style's colour, so it must not read as black.
    QTest::newRow("bare c") << "c"
                            << R"({"c1":""})";
    QTest::newRow("other colour digit") << "5c&HFF&"
                                        << R"({"c5":"0000FF"})";
    QTest::newRow("indexed alpha") << "1a&H80&"
                                   << R"({"a1":"80"})";
    QTest::newRow("short indexed alpha") << "3a&H8&"
                                         << R"({"a3":"08"})";
    QTest::newRow("alpha") << "alpha&HFF&"
                           << R"({"alpha":"FF"})";
    QTest::newRow("short alpha") << "alpha&H0&"
                                 << R"({"alpha":"00"})";
    QTest::newRow("pos") << "pos(10.5,20)"
                         << R"({"pos":[10.5,20]})";
    QTest::newRow("pos with spaces") << "pos( 10 , 20 )"
                                     << R"({"pos":[10,20]})";
    QTest::newRow("fade keeps seven") << "fade(255,0,255,0,100,200,300)"
                                      << R"({"fade":[255,0,255,0,100,200,300]})";
    QTest::newRow("move") << "move(1,2,3,4)"
                          << R"({"move":[1,2,3,4]})";
    // Unlike those of pos, these arguments stay text, with the blanks around them removed.
    QTest::newRow("string arguments") << "distort(0, 1,x)"
                                      << R"({"distort":["0","1","x"]})";
    QTest::newRow("image") << "1img(a.png,0,0)"
                           << R"({"1img":["a.png","0","0"]})";
    // The number of arguments decides how a clip is read: four are a rectangle and fill "dots",
    // one is a drawing, two are a scale and a drawing. Three fit none of these, so both entries
    // stay null. iclip shares the key and differs in "inverse".
    QTest::newRow("rectangle clip")
        << "clip(0,0,100,100)"
        << R"({"clip":{"inverse":false,"scale":1,"drawing":null,"dots":[0,0,100,100]}})";
    QTest::newRow("drawing iclip") << "iclip(m 0 0 l 10 0 10 10)"
                                   << R"({"clip":{"inverse":true,"scale":1,"dots":null,
                                          "drawing":[["m","0","0"],["l","10","0","10","10"]]}})";
    QTest::newRow("scaled drawing clip") << "clip(2,m 0 0 l 8 0)"
                                         << R"({"clip":{"inverse":false,"scale":2,"dots":null,
                                                "drawing":[["m","0","0"],["l","8","0"]]}})";
    QTest::newRow("clip of three")
        << "clip(1,2,3)"
        << R"({"clip":{"inverse":false,"scale":1,"drawing":null,"dots":null}})";
    // What stands before the tags gets its meaning by count: one value is the acceleration, two
    // are the times, three are the times and the acceleration. Missing ones become 0, 0 and 1.
    QTest::newRow("t tags only") << "t(\\fs20)"
                                 << R"({"t":{"t1":0,"t2":0,"accel":1,"tags":[{"fs":"20"}]}})";
    QTest::newRow("t accel") << "t(2,\\fs20)"
                             << R"({"t":{"t1":0,"t2":0,"accel":2,"tags":[{"fs":"20"}]}})";
    QTest::newRow("t times") << "t(0,500,\\fs20)"
                             << R"({"t":{"t1":0,"t2":500,"accel":1,"tags":[{"fs":"20"}]}})";
    QTest::newRow("t all three") << "t(0,500,2,\\fs20)"
                                 << R"({"t":{"t1":0,"t2":500,"accel":2,"tags":[{"fs":"20"}]}})";
    QTest::newRow("t real accel") << "t(0,500,0.5,\\fs20)"
                                  << R"({"t":{"t1":0,"t2":500,"accel":0.5,"tags":[{"fs":"20"}]}})";
    // Times are whole milliseconds, cut and not rounded: 500.7 gives 500.
    QTest::newRow("t fractional time")
        << "t(0.5,500.7,\\fs20)"
        << R"({"t":{"t1":0,"t2":500,"accel":1,"tags":[{"fs":"20"}]}})";
    QTest::newRow("t with a clip inside") << "t(0,500,\\clip(0,0,10,10))"
                                          << R"({"t":{"t1":0,"t2":500,"accel":1,"tags":[
                                                 {"clip":{"inverse":false,"scale":1,"drawing":null,"dots":[0,0,10,10]}}]}})";
    // A transform inside another is stored with an empty tag list, and its tags follow it in the
    // outer list. The writer nests them again by taking what follows a transform as its body.
    QTest::newRow("nested t comes out flat")
        << "t(0,500,\\fs20\\t(250,500,\\c&HFF&))"
        << R"({"t":{"t1":0,"t2":500,"accel":1,"tags":[{"fs":"20"},
                                                    {"t":{"t1":250,"t2":500,"accel":1,"tags":[]}},
                                                    {"c1":"0000FF"}]}})";
    QTest::newRow("nested t without tags keeps its own numbers")
        << "t(0,500,\\t(1,2,))"
        << R"({"t":{"t1":0,"t2":500,"accel":1,"tags":[
                                                    {"t":{"t1":1,"t2":2,"accel":1,"tags":[]}}]}})";
    QTest::newRow("t keeps an unknown tag and passes over blanks")
        << "t(0,500,\\xyz1\\ \\frz45)"
        << R"({"t":{"t1":0,"t2":500,"accel":1,"tags":[{"raw":"\\xyz1"},{"frz":45}]}})";
    QTest::newRow("empty t") << "t()"
                             << R"({})";
    QTest::newRow("unknown") << "xyz1"
                             << R"({})";
    QTest::newRow("note") << "note"
                          << R"({})";
    QTest::newRow("empty") << ""
                           << R"({})";
}

void TestAssOverrideTags::parseTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, object);
    QCOMPARE(compact(AssParser::parseTag(tag)), compact(json(object.toUtf8())));
}

// Numbers stay text so that their spelling survives: "+3" and "2." would lose it as doubles.
void TestAssOverrideTags::parseDrawing_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QString>("commands");
    QTest::newRow("spaced") << "m 0 0 l 100 0 100 100"
                            << R"([["m","0","0"],["l","100","0","100","100"]])";
    // A letter begins a new command even with no blank before it, commas separate like blanks, and
    // capitals become small letters.
    QTest::newRow("packed with commas") << "M0,0L10,0"
                                        << R"([["m","0","0"],["l","10","0"]])";
    // The e of 1e2 is part of the number and must not start a command.
    QTest::newRow("signs and fractions")
        << "m -5.5 +3 b 1e2 .5 2. 3 4 5"
        << R"([["m","-5.5","+3"],["b","1e2",".5","2.","3","4","5"]])";
    QTest::newRow("line feeds and tabs") << "m 0\t0\nl 1 1"
                                         << R"([["m","0","0"],["l","1","1"]])";
    QTest::newRow("garbage word") << "xyz"
                                  << R"([["xyz"]])";
    QTest::newRow("empty") << ""
                           << R"([])";
    QTest::newRow("blank") << "   "
                           << R"([])";
}

void TestAssOverrideTags::parseDrawing()
{
    QFETCH(QString, drawing);
    QFETCH(QString, commands);
    QCOMPARE(compact(AssParser::parseDrawing(drawing)), compact(json(commands.toUtf8())));
}

// Only a p whose whole part is 1 makes the text after the block a drawing, and with several of
// them the last one decides.
void TestAssOverrideTags::isDrawingSegment_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<bool>("drawing");
    QTest::newRow("p1") << "\\p1" << true;
    QTest::newRow("p2") << "\\p2" << false;
    QTest::newRow("p4") << "\\p4" << false;
    QTest::newRow("last p wins") << "\\p1\\b1\\p0" << false;
    QTest::newRow("last p wins again") << "\\p0\\p1\\b1" << true;
    QTest::newRow("no p") << "\\b1\\pbo5" << false;
    QTest::newRow("whole part of p") << "\\p1.5" << true;
    // 4294967297 is 2 to the power of 32, plus 1: cut down to 32 bits it would be 1 and pass for a
    // drawing.
    QTest::newRow("p beyond the int range") << "\\p4294967297" << false;
    // C++ defines no conversion to int for a double this far out of range, so the range has to be
    // checked first.
    QTest::newRow("p far below the int range") << "\\p-1e300" << false;
}

void TestAssOverrideTags::isDrawingSegment()
{
    QFETCH(QString, block);
    QFETCH(bool, drawing);
    QCOMPARE(AssParser::isDrawingSegment(AssParser::parseTags(block)), drawing);
}

// The second column is what the block becomes when written from its tags. It differs from the
// first where a spelling is normalised, as with short colours, large numbers and transforms
// without times.
void TestAssOverrideTags::writeBack_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("written");
    QTest::newRow("pos") << "\\pos(10.5,20)"
                         << "\\pos(10.5,20)";
    // Six significant digits, a common default for doubles, would round 1280.125 and so shift the
    // line.
    QTest::newRow("pos exact beyond six digits") << "\\pos(1280.125,720.0625)"
                                                 << "\\pos(1280.125,720.0625)";
    // The missing coordinate must not be filled in, or a tag that a renderer ignores would start
    // to move the line.
    QTest::newRow("pos of one number stays ignorable") << "\\pos(10)"
                                                       << "\\pos(10)";
    QTest::newRow("org") << "\\org(-5,3)"
                         << "\\org(-5,3)";
    QTest::newRow("fractional bord") << "\\bord2.5"
                                     << "\\bord2.5";
    QTest::newRow("blur") << "\\blur1"
                          << "\\blur1";
    QTest::newRow("frz") << "\\frz-30.5"
                         << "\\frz-30.5";
    QTest::newRow("frx fry") << "\\frx12.5\\fry-3"
                             << "\\frx12.5\\fry-3";
    QTest::newRow("scales") << "\\fscx120\\fscy80.5\\fsp1.5"
                            << "\\fscx120\\fscy80.5\\fsp1.5";
    QTest::newRow("large number") << "\\fscx1000000"
                                  << "\\fscx1e+06";
    QTest::newRow("flags and alignment") << "\\an8\\b1\\i1\\u0\\s1\\q2"
                                         << "\\an8\\b1\\i1\\u0\\s1\\q2";
    QTest::newRow("karaoke") << "\\k50\\K20\\kf30\\ko10"
                             << "\\k50\\K20\\kf30\\ko10";
    QTest::newRow("font, size, reset") << "\\fnArial\\fs20\\fs+2\\rDefault"
                                       << "\\fnArial\\fs20\\fs+2\\rDefault";
    QTest::newRow("font with parentheses") << "\\fnNoto (Bold)"
                                           << "\\fnNoto (Bold)";
    QTest::newRow("colours") << "\\c&HFF&\\2c&H0&\\3c&H00FF00&\\4c&H123456&"
                             << "\\c&H0000FF&\\2c&H000000&\\3c&H00FF00&\\4c&H123456&";
    QTest::newRow("bare colour reset") << "\\c\\3c"
                                       << "\\c\\3c";
    QTest::newRow("other colour digit") << "\\5c&HFF&"
                                        << "\\5c&H0000FF&";
    QTest::newRow("alphas") << "\\1a&H80&\\3a&HFF&\\alpha&H40&"
                            << "\\1a&H80&\\3a&HFF&\\alpha&H40&";
    QTest::newRow("fad") << "\\fad(100,200)"
                         << "\\fad(100,200)";
    QTest::newRow("fade keeps seven") << "\\fade(255,0,255,0,100,200,300)"
                                      << "\\fade(255,0,255,0,100,200,300)";
    QTest::newRow("move") << "\\move(1,2,3,4,0,500)"
                          << "\\move(1,2,3,4,0,500)";
    QTest::newRow("rectangle clip") << "\\clip(0,0,100,100)"
                                    << "\\clip(0,0,100,100)";
    QTest::newRow("iclip stays iclip") << "\\iclip(0,0,100,100)"
                                       << "\\iclip(0,0,100,100)";
    QTest::newRow("drawing iclip") << "\\iclip(m 0 0 l 10 0 10 10)"
                                   << "\\iclip(m 0 0 l 10 0 10 10)";
    QTest::newRow("scaled drawing clip") << "\\clip(2,m 0 0 l 8 0 8 8)"
                                         << "\\clip(2,m 0 0 l 8 0 8 8)";
    // Splitting at the commas gives M0, 0L10, 0, 10 and 10, five parts and so no known shape; the
    // tag is written from its source text.
    QTest::newRow("clip of five parts kept as it stands") << "\\clip(M0,0L10,0,10,10)"
                                                          << "\\clip(M0,0L10,0,10,10)";
    QTest::newRow("t tags only") << "\\t(\\fs20)"
                                 << "\\t(0,0,\\fs20)";
    QTest::newRow("t accel") << "\\t(2,\\fs20)"
                             << "\\t(0,0,2,\\fs20)";
    QTest::newRow("t times") << "\\t(0,500,\\fs20)"
                             << "\\t(0,500,\\fs20)";
    QTest::newRow("t all three") << "\\t(0,500,2,\\fs20)"
                                 << "\\t(0,500,2,\\fs20)";
    QTest::newRow("t real accel") << "\\t(0,500,0.5,\\frz90)"
                                  << "\\t(0,500,0.5,\\frz90)";
    QTest::newRow("t nested") << "\\t(0,500,\\fs20\\t(250,500,\\c&HFF&))"
                              << "\\t(0,500,\\fs20\\t(250,500,\\c&H0000FF&))";
    // The comma before the closing parenthesis marks an empty tag list; without it the 2 would
    // stand where the tags belong.
    QTest::newRow("t nested without tags") << "\\t(0,500,\\t(1,2,))"
                                           << "\\t(0,500,\\t(1,2,))";
    QTest::newRow("t nested without tags, with accel") << "\\t(0,500,\\t(1,2,3,))"
                                                       << "\\t(0,500,\\t(1,2,3,))";
    QTest::newRow("t nested at time zero") << "\\t(0,500,\\t(0,0,))"
                                           << "\\t(0,500,\\t(0,0,))";
    // The blank belongs to the font name, so blanks at the end of a transform's body may not be
    // trimmed away.
    QTest::newRow("t keeps the blank a font name ends with") << "\\t(0,0,\\fn )"
                                                             << "\\t(0,0,\\fn )";
    QTest::newRow("t keeps the blank a style name ends with") << "\\t(0,500,0,\\r32class )"
                                                              << "\\t(0,500,0,\\r32class )";
    QTest::newRow("t with a clip") << "\\t(0,500,\\clip(0,0,10,10))"
                                   << "\\t(0,500,\\clip(0,0,10,10))";
    QTest::newRow("string arguments") << "\\distort(0,1,1,1,1,0)\\1img(a.png,0,0)"
                                      << "\\distort(0,1,1,1,1,0)\\1img(a.png,0,0)";
    QTest::newRow("unknown tag kept") << "\\b1\\xyz1"
                                      << "\\b1\\xyz1";
    QTest::newRow("note kept") << "note\\i1"
                               << "note\\i1";
    QTest::newRow("comment kept") << "just a comment"
                                  << "just a comment";
    QTest::newRow("stray parenthesis keeps the tags after it") << "(\\b1"
                                                               << "(\\b1";
    QTest::newRow("fs with a parenthesis keeps the tags after it") << "\\fs20(5)\\b1\\i1"
                                                                   << "\\fs20(5)\\b1\\i1";
    QTest::newRow("garbage clip kept as it stands") << "\\clip(())\\f"
                                                    << "\\clip(())\\f";
    QTest::newRow("garbage iclip kept as it stands") << "\\iclip((=)\\p5)\\f"
                                                     << "\\iclip((=)\\p5)\\f";
    QTest::newRow("bare clip kept as it stands") << "\\clip\\b1"
                                                 << "\\clip\\b1";
    // The name ends with a parenthesis of its own, so the transform's end has to be found by
    // balance and not at the first closing one.
    QTest::newRow("t keeps a font name's parentheses") << "\\t(0,500,\\fnNoto (Bold))"
                                                       << "\\t(0,500,\\fnNoto (Bold))";
    QTest::newRow("t keeps a nested transform's font name") << "\\t(0,500,\\t(9,99,\\fnA))"
                                                            << "\\t(0,500,\\t(9,99,\\fnA))";
    QTest::newRow("t of an unknown tag kept as it stands") << "\\t(0,500,\\xyz1)\\b1"
                                                           << "\\t(0,500,\\xyz1)\\b1";
    QTest::newRow("text after a fade's arguments") << "\\fad(100,200)(\\i1"
                                                   << "\\fad(100,200)(\\i1";
    QTest::newRow("text after a position") << "\\pos(1,2)3\\b1"
                                           << "\\pos(1,2)3\\b1";
    QTest::newRow("text after a number") << "\\blur0.5px\\bord2x"
                                         << "\\blur0.5px\\bord2x";
    // A missing closing ampersand is added: \3c&H00FF00) becomes \3c&H00FF00& with the parenthesis
    // kept behind it as text.
    QTest::newRow("text after a colour") << "\\c&HFF&x\\3c&H00FF00)\\1a&H80&?"
                                         << "\\c&H0000FF&x\\3c&H00FF00&)\\1a&H80&?";
    QTest::newRow("text after a clip") << "\\clip(0,0,10,10)z"
                                       << "\\clip(0,0,10,10)z";
    QTest::newRow("text after a transform") << "\\t(0,500,\\fs20)x\\b1"
                                            << "\\t(0,500,\\fs20)x\\b1";
    QTest::newRow("text after a value inside a transform") << "\\t(0,500,\\blur2px\\fs20(5))"
                                                           << "\\t(0,500,\\blur2px\\fs20(5))";
    // Read as 1.0 followed by the text .5. Written from the number it would be \b1 and then .5,
    // which reads as 1.5, so the source spelling has to stay.
    QTest::newRow("text that would join the written number") << "\\b1.0.5"
                                                             << "\\b1.0.5";
}

void TestAssOverrideTags::writeBack()
{
    QFETCH(QString, block);
    QFETCH(QString, written);
    QCOMPARE(rewritten(block), written);
    // The written form must be its own result, or a file saved again and again could keep
    // changing.
    QCOMPARE(rewritten(written), written);
}

// Whole lines, braces included. Several rows hold an empty or blank block that looks as if it
// could be dropped, but without it the rest would be read differently on the next pass.
void TestAssOverrideTags::rebuiltLineSettles_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("rebuilt");
    QTest::newRow("blank after the last backslash") << "{\\p0\\\x0b}1" << "{\\p0\\\x0b}1";
    QTest::newRow("blank closing a transform's font name") << "{\\t(0,0,\\fn )}x"
                                                           << "{\\t(0,0,\\fn )}x";
    // The block is the inner {\}, between the texts "{" and "}". Dropped, these would join to {}
    // and be read as a block themselves.
    QTest::newRow("empty block after an open brace") << "{{\\}}"
                                                     << "{{\\}}";
    QTest::newRow("empty block after an open brace, as written") << "{{}}"
                                                                 << "{{}}";
    QTest::newRow("empty block between braces of the text") << "{0{}\\}"
                                                            << "{0{}\\}";
    // Without the blank block the texts {a and b} would join into the block {ab} and vanish from
    // the picture.
    QTest::newRow("blank comment after an open brace") << "{a{ }b}"
                                                       << "{a{ }b}";
    QTest::newRow("empty block after an open brace, two blocks on")
        << "{0{}x{\\}y}"
        << "{0{}x{\\}y}";
    // The empty block ends the drawing, as it has no p of its own; without it the x would be read
    // as part of the drawing.
    QTest::newRow("empty block after a drawing") << "{\\p1}m 0 0{}x"
                                                 << "{\\p1}m 0 0{}x";
    QTest::newRow("empty block after an empty drawing") << "{\\p1}{\\}x"
                                                        << "{\\p1}{\\}x";
    QTest::newRow("blank after a tag kept as it stands") << "{\\t(&\\c }x"
                                                         << "{\\t(&\\c }x";
    QTest::newRow("garbage clip keeps the tags after it") << "{\\iclip((=)\\p5)\\i1}x"
                                                          << "{\\iclip((=)\\p5)\\i1}x";
    QTest::newRow("transform of a font name in parentheses")
        << "{\\t(0,500,\\fnNoto (Bold))\\b1}x"
        << "{\\t(0,500,\\fnNoto (Bold))\\b1}x";
    QTest::newRow("text after a fade's arguments") << "{\\fad(100,200)(\\i1}w"
                                                   << "{\\fad(100,200)(\\i1}w";
}

// A line rebuilt from its pieces rebuilds to itself.
void TestAssOverrideTags::rebuiltLineSettles()
{
    QFETCH(QString, line);
    QFETCH(QString, rebuilt);
    const QString once = AssParser::piecesToText(AssParser::parseTextPieces(line));
    QCOMPARE(once, rebuilt);
    QCOMPARE(AssParser::piecesToText(AssParser::parseTextPieces(once)), once);
}

void TestAssOverrideTags::unchangedBlocksWriteBackAsRead_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("empty block") << "a{}b";
    QTest::newRow("lone backslash") << "{\\}x{\\b1\\}y";
    QTest::newRow("blank between tags") << "{\\b1 \\i1}x";
    QTest::newRow("colour as written") << "{\\1c&HFF&}x{\\3c&H00ff00}y";
    QTest::newRow("alpha and numbers as written") << "{\\alpha&H8\\bord2.50\\pos(10.0, 20)}x";
    QTest::newRow("blanks at the block's ends") << "{ \\an8 }x";
    QTest::newRow("block of blanks") << "{  }x";
    QTest::newRow("comment and tags") << "{note: keep\\fs20}x";
    QTest::newRow("drawing block") << "{\\p1 }m 0 0 l 10 0{\\p0}";
    QTest::newRow("karaoke") << "{\\k20}ka{\\K 30}ra";
}

// A line read and written with nobody touching it keeps every block byte for byte, both as
// segments and as pieces.
void TestAssOverrideTags::unchangedBlocksWriteBackAsRead()
{
    QFETCH(QString, line);
    const QJsonArray segments = AssParser::parseText(line).value("parsed").toArray();
    // Joined without a separator, the strings of the segments must be the line itself, so the
    // braces have to come back along with the text.
    QCOMPARE(AssParser::segmentsToStrings(segments).join(QString()), line);
    QCOMPARE(AssParser::piecesToText(AssParser::parseTextPieces(line)), line);
}

// Only the block whose tags changed is written from its tags; the others stay as read.
void TestAssOverrideTags::changedBlockIsRewritten()
{
    const QJsonArray segments =
        AssParser::parseText(QStringLiteral("{\\b1 \\i1}x{\\1c&HFF&}y")).value("parsed").toArray();
    // Removing b changes the first block only. It is written anew and loses its blank, while &HFF&
    // in the second keeps its short form instead of becoming &H0000FF&.
    const QJsonArray edited = AssParser::removeTag(segments, QStringLiteral("b"), false);
    QCOMPARE(AssParser::segmentsToStrings(edited).join(QString()),
             QStringLiteral("{\\i1}x{\\1c&HFF&}y"));
    // Positions count in the text as written: the "x" ends at 10.
    bool inText = false;
    // {\b1 \i1} takes 9 characters, so the x lies from 9 to 10, and the position right behind it
    // still counts as segment 0. In the edited form the x would end at 6.
    QCOMPARE(AssParser::segmentAtPosition(segments, 10, inText), 0);
    QVERIFY(inText);
}

void TestAssOverrideTags::transformTemplate()
{
    // A transform comes back as a template: %1 marks the place of the body, which is written
    // separately. The pair holds the tag's name first, then its text.
    const QJsonObject transform = AssParser::parseTag(QStringLiteral("t(0,500,2.5,\\b1)"));
    QCOMPARE(AssParser::tagToText(transform, 0),
             qMakePair(QStringLiteral("t"), QStringLiteral("\\t(0,500,2.5,%1)")));
    // A tag object has exactly one key; with none or two there is no single name to write, so the
    // pair is empty.
    QCOMPARE(AssParser::tagToText(QJsonObject(), 0), qMakePair(QString(), QString()));
    QCOMPARE(AssParser::tagToText(QJsonObject{{"b", 1}, {"i", 1}}, 0),
             qMakePair(QString(), QString()));
}

void TestAssOverrideTags::transformGroups()
{
    // The flat form that parseTag gives for a nested transform: its own list is empty, and the
    // colour behind it is what it changes. The empty object is what a lone backslash leaves.
    const QJsonArray tags{
        QJsonObject{{"fs", "20"}}, QJsonObject(),
        QJsonObject{
            {"t", QJsonObject{{"t1", 250}, {"t2", 500}, {"accel", 1}, {"tags", QJsonArray()}}}},
        QJsonObject{{"c1", "0000FF"}}};
    // A new group starts at a transform, and the empty object is dropped: one group holds fs, the
    // other the transform and the colour it takes as its body.
    const QList<QJsonArray> groups = AssParser::splitAtTransforms(tags);
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0).size(), 1);
    QCOMPARE(groups.at(1).size(), 2);
    QCOMPARE(AssParser::transformBodyToText(groups),
             QStringLiteral("\\fs20\\t(250,500,\\c&H0000FF&)"));
    QCOMPARE(AssParser::tagsToText(tags, QStringLiteral("t"), 0),
             QStringLiteral("\\fs20\\t(250,500,\\c&H0000FF&)"));
    QCOMPARE(AssParser::transformBodyToText({}), QString());
}

void TestAssOverrideTags::numbersIgnoreLocale()
{
    const QLocale saved;
    // German writes a decimal comma. A number written through the default locale would come out as
    // 2,5, and its comma would split an argument list.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString written =
        rewritten(QStringLiteral("\\bord2.5\\pos(10.5,3)\\t(0,9,1.5,\\blur0.25)"));
    const QJsonObject bord = AssParser::parseTag(QStringLiteral("bord2,5"));
    // Restored before the checks, since a failed QCOMPARE returns at once and would leave the
    // German locale to the tests that follow.
    QLocale::setDefault(saved);
    QCOMPARE(written, QStringLiteral("\\bord2.5\\pos(10.5,3)\\t(0,9,1.5,\\blur0.25)"));
    QCOMPARE(bord.value("bord").toDouble(), 2.0);
}

void TestAssOverrideTags::badInputNeverBreaks()
{
    // There is no closing brace in it, so it stays text; what it strains is the search for blocks,
    // with 5000 open braces.
    const QString longLine =
        QStringLiteral("{\\b1\\t(0,1,\\fs2").repeated(5000) + QStringLiteral("text");
    const QStringList inputs{
        longLine,
        QStringLiteral("{\\k10}ka").repeated(20000),
        QStringLiteral("{((((\\b1}x{))))\\i1}y"),
        QStringLiteral("{\\t(\\t(\\t(\\t(}"),
        QStringLiteral("{\\clip(}{\\iclip(,,,,)}{\\clip(,)}"),
        QStringLiteral("{\\p1}m m m l l b 1 2 e+ -- .. ,,, \\N{\\p0}"),
        QStringLiteral("{\\pos(}{\\fade(a,b,c)}{\\move()}{\\c&H}{\\1a&H}{\\alpha}"),
        QStringLiteral("{\\fscx1e999\\pos(1e999,-1e999)}"),
        QString(QChar(0xD800)) + QStringLiteral("{\\b1") + QChar(0xDC00) + QStringLiteral("}"),
        QStringLiteral("}}}{{{"),
    };
    for (const QString& input : inputs) {
        const QJsonObject description = AssParser::parseText(input);
        const QJsonArray segments = description.value("parsed").toArray();
        // Without this check an empty result would skip the loop below and pass unnoticed.
        QVERIFY(!segments.isEmpty());
        for (const QJsonValue& segment : segments) {
            // Bad tags may be written differently from how they stood, but what is written must
            // then read back to the same text.
            const QString once =
                AssParser::tagsToText(segment.toObject().value("tags").toArray(), "tags", 0);
            QCOMPARE(rewritten(once), once);
        }
    }
    // 1e999 is beyond the range of a double and is written as 0; the other coordinate keeps its
    // value.
    QCOMPARE(rewritten(QStringLiteral("\\fscx1e999\\pos(1e999,2)")),
             QStringLiteral("\\fscx0\\pos(0,2)"));
}

// libass (through ffmpeg) draws each script on a few frames; the frames must match exactly.
void TestAssOverrideTags::renderedLooksTheSame()
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is not installed");

    const QStringList lines{
        "{\\an8\\bord2.5\\shad1.5\\blur0.5\\c&H00FFFF&\\3c&HFF0000&}Outline {\\i1}italic{\\i0} "
        "text",
        "{\\pos(100.5,90.25)\\frz-12.5\\fscx110.5\\fscy90\\fsp1.5}Rotated",
        "{\\move(10,20,200,150)\\fade(255,0,128,0,200,600,900)}Moving fade",
        "{\\iclip(m 0 0 l 160 0 160 180 0 180)\\an5}Clipped left half",
        "{\\clip(2,m 320 0 l 640 0 640 360 320 360)\\an2}Scaled clip",
        "{\\iclip(40,40,120,120)\\an7}Inverse rectangle",
        "{\\t(0,1000,0.5,\\frz90\\fs40)\\an5}Spin",
        "{\\t(0,1000,\\fs20\\t(500,1000,\\c&HFF&))\\an3}Nested",
        "{\\c&H00FF00&}Green {\\c}back{\\fnNoto Sans (Test)\\3a&H80&\\alpha&H20&} end",
        "{\\pos(10)\\fad(300)}Odd arguments",
        "{\\p1\\pos(20,20)\\c&H0000FF&}m 0 0 l 40 0 40 40 0 40{\\p0} box",
        "{\\k25}Ka{\\kf50}ra{\\ko30}o{\\K20}ke",
        "{(\\b1}Stray parenthesis",
        "{\\fs30(5)\\b1\\i1}Size with a parenthesis",
        "{p1 note}Comment{\\xyz1\\u1} unknown",
        "{{\\}}Open {brace{ }text}",
        "{\\p1\\pos(20,100)}m 0 0 l 40 0 40 40{\\}{\\p0}After a drawing",
        "{\\t(0,1000,\\fscx50\\fnDejaVu Sans (Bold))\\clip(())\\i1}Transform and garbage clip",
        "{\\t(0,1000,\\xyz1\\frz45)\\an5}Unknown in a transform",
        "{\\fad(100,200)(\\i1\\an5}Text after a fade",
        "{\\t(0,1000,\\fs30)junk\\b1\\an5}Text after a transform"};

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Returns one hash a frame, or an empty array when the script cannot be written or ffmpeg
    // fails or takes longer than 60 seconds.
    auto render = [&](const QString& name, const QStringList& texts) {
        // The script's resolution is the size of the background video, 320 by 180, so its
        // coordinates map to pixels one to one.
        QString script = QStringLiteral(
            "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 180\n\n[V4+ Styles]\n"
            "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
            "BackColour, "
            "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, "
            "Outline, "
            "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
            "Style: Default,DejaVu "
            "Sans,18,&H00FFFFFF,&H000000FF,&H00000000,&H80000000,0,0,0,0,100,100,"
            "0,0,1,1,0,2,10,10,10,1\n\n[Events]\n"
            "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n");
        // One line a frame: drawn together, the later lines would be pushed out of the picture.
        for (int i = 0; i < texts.size(); ++i)
            script += QStringLiteral("Dialogue: 0,0:00:%1.00,0:00:%2.00,Default,,0,0,0,,")
                          .arg(i, 2, 10, QLatin1Char('0'))
                          .arg(i + 1, 2, 10, QLatin1Char('0'))
                      + texts.at(i) + "\n";
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return QByteArray();
        file.write(script.toUtf8());
        file.close();
        QProcess process;
        // Running in the directory lets the filter take a bare file name; in a full path a colon
        // or backslash would need escaping for the filter syntax.
        process.setWorkingDirectory(dir.path());
        // The length comes from the full list and not from texts, so the blank script gets as many
        // frames too: 21 lines at 5 frames a second make 105.
        const QString background =
            QStringLiteral("color=c=gray:s=320x180:r=5:d=%1").arg(lines.size());
        process.start(ffmpeg, {"-v", "error", "-f", "lavfi", "-i", background, "-vf",
                               "subtitles=" + name, "-f", "framemd5", "-"});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QByteArray();
        return process.readAllStandardOutput();
    };
    QStringList rewrittenLines;
    for (const QString& line : lines) {
        const QJsonArray segments = AssParser::parseText(line).value("parsed").toArray();
        rewrittenLines << AssParser::segmentsToStrings(segments).join(QString());
    }
    const QByteArray original = render(QStringLiteral("original.ass"), lines);
    // An empty result would mean a failed run, and two failed runs would compare equal.
    QVERIFY(!original.isEmpty());
    // The subtitles must leave a trace in the frames; if the filter drew nothing, the last
    // comparison would hold for any text.
    QVERIFY(render(QStringLiteral("blank.ass"), {}) != original);
    QCOMPARE(render(QStringLiteral("rewritten.ass"), rewrittenLines), original);
}

QTEST_GUILESS_MAIN(TestAssOverrideTags)
#include "tst_assoverridetags.moc"
