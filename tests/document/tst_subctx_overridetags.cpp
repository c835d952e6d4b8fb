/*
 * Checks the functions that split, read, rewrite and remove ASS override blocks, and the removal
 * of em tags from a line's texts. Where a slot has a partner ending in _data, Qt Test calls that
 * first and then runs the slot once per row, so slot and column names must keep matching.
 * Functions that edit in place work on the local copy made by QFETCH, which the test then
 * compares.
 */
#include "document/subctx_overridetags.h"

#include <QtTest>

namespace {

// Half of a UTF-16 pair, which QString can hold but UTF-8 cannot. A function that passed the text
// through UTF-8 would lose it, and the rows that use it would fail.
const QString kLoneSurrogate = QString(QChar(0xD800));

SubCtx::SubtitleDialog line(const QString& translation, const QString& original)
{
    SubCtx::SubtitleDialog dialog;
    dialog.ext.translation = translation;
    dialog.ext.original = original;
    return dialog;
}

} // namespace

class TestSubCtxOverrideTags : public QObject
{
    Q_OBJECT

private slots:
    void splitLeadingTags_data();
    void splitLeadingTags();
    void splitLeadingTagsOfShortText_data();
    void splitLeadingTagsOfShortText();
    void leadingTagBlocks_data();
    void leadingTagBlocks();
    void takeTagValue_data();
    void takeTagValue();
    void resetStyleName_data();
    void resetStyleName();
    void replaceResetStyle_data();
    void replaceResetStyle();
    void replaceAssTags_data();
    void replaceAssTags();
    void removeAssTagsFromLines();
    void removeEmTags_data();
    void removeEmTags();
};

// The leading run takes in blocks that open with a brace and a backslash, plus the line feeds
// after them. The first other character, such as the brace of {note}, starts the rest.
void TestSubCtxOverrideTags::splitLeadingTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedTags");
    QTest::addColumn<QString>("expectedRest");

    QTest::newRow("two blocks") << "{\\b1}{\\i1}Hello" << "{\\b1}{\\i1}" << "Hello";
    QTest::newRow("line feed after block") << "{\\an8}\nHi" << "{\\an8}\n" << "Hi";
    QTest::newRow("line feeds between blocks")
        << "{\\b1}\n\n{\\i1}Hi" << "{\\b1}\n\n{\\i1}" << "Hi";
    QTest::newRow("no tags") << "Hello" << "" << "Hello";
    QTest::newRow("plain brace block first") << "{note}Hello" << "" << "{note}Hello";
    QTest::newRow("comment after tags") << "{\\b1}{note}Hi" << "{\\b1}" << "{note}Hi";
    QTest::newRow("never closed") << "{\\b1 Hello" << "" << "{\\b1 Hello";
    // One unclosed block voids the whole run: the closed {\b1} before it goes into the rest too.
    QTest::newRow("second never closed") << "{\\b1}{\\i1 Hi" << "" << "{\\b1}{\\i1 Hi";
    QTest::newRow("all tags") << "{\\a}" << "{\\a}" << "";
    QTest::newRow("all tags and a line feed") << "{\\b1}\n" << "{\\b1}\n" << "";
    QTest::newRow("lone surrogate in rest") << "{\\b1}" + kLoneSurrogate << "{\\b1}"
                                            << kLoneSurrogate;
}

void TestSubCtxOverrideTags::splitLeadingTags()
{
    QFETCH(QString, text);
    QFETCH(QString, expectedTags);
    QFETCH(QString, expectedRest);
    // Preset so that an output left unwritten shows up, above all in rows that expect an empty
    // string.
    QString tags = "old";
    QString rest = "old";
    // True does not mean that tags were found: plain Hello also gives true, with empty tags and
    // the whole text as rest.
    QVERIFY(SubCtx::splitLeadingTags(text, tags, rest));
    QCOMPARE(tags, expectedTags);
    QCOMPARE(rest, expectedRest);
}

void TestSubCtxOverrideTags::splitLeadingTagsOfShortText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("three letters") << "abc";
    QTest::newRow("unfinished tag") << "{\\b";
}

// On false, both outputs must keep what the caller had in them.
void TestSubCtxOverrideTags::splitLeadingTagsOfShortText()
{
    QFETCH(QString, text);
    QString tags = "old tags";
    QString rest = "old rest";
    QVERIFY(!SubCtx::splitLeadingTags(text, tags, rest));
    QCOMPARE(tags, QString("old tags"));
    QCOMPARE(rest, QString("old rest"));
}

// Unlike splitLeadingTags, this stops at a line feed between blocks, counts blocks without a
// backslash, and keeps closed blocks in front of an unclosed one.
void TestSubCtxOverrideTags::leadingTagBlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two blocks") << "{\\b1}{\\i1}Hi" << "{\\b1}{\\i1}";
    QTest::newRow("space between blocks") << "{\\b1} {\\i1}Hi" << "{\\b1}";
    QTest::newRow("line feed between blocks") << "{\\b1}\n{\\i1}Hi" << "{\\b1}";
    QTest::newRow("second never closed") << "{\\b1}{\\i1" << "{\\b1}";
    QTest::newRow("first never closed") << "{\\b1" << "";
    QTest::newRow("plain brace blocks count") << "{note}{\\b1}Hi" << "{note}{\\b1}";
    QTest::newRow("text first") << "Hi{\\b1}" << "";
    QTest::newRow("empty") << "" << "";
}

void TestSubCtxOverrideTags::leadingTagBlocks()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SubCtx::leadingTagBlocks(text), expected);
}

// On success the prefix, value and terminator are cut from the text; otherwise the text stays
// whole. Both outcomes can return an empty value, so only the text tells {\r} without a name from
// a missing terminator.
void TestSubCtxOverrideTags::takeTagValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("terminator");
    QTest::addColumn<QString>("stop"); // empty: takeTagValue
    QTest::addColumn<QString>("expectedValue");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("value") << "{\\rAlt}Hello" << "{\\r" << "}" << "" << "Alt" << "Hello";
    QTest::newRow("empty value consumed") << "{\\r}Hello" << "{\\r" << "}" << "" << "" << "Hello";
    QTest::newRow("no terminator") << "{\\rAlt" << "{\\r" << "}" << "" << "" << "{\\rAlt";
    QTest::newRow("prefix case differs")
        << "{\\RAlt}Hi" << "{\\r" << "}" << "" << "" << "{\\RAlt}Hi";
    // The text does begin with this prefix, yet nothing is taken: a two-character prefix is
    // refused, as is the two-character terminator below.
    QTest::newRow("two-character prefix")
        << "{\\rAlt}Hi" << "{\\" << "}" << "" << "" << "{\\rAlt}Hi";
    QTest::newRow("four characters only") << "{\\rA" << "{\\r" << "A" << "" << "" << "{\\rA";
    QTest::newRow("terminator of two characters")
        << "{\\rAlt}Hi" << "{\\r" << "}H" << "" << "" << "{\\rAlt}Hi";
    // The value ends at the backslash because that comes before the closing brace. The backslash
    // is cut as well, which leaves b1}Hi.
    QTest::newRow("until: terminator first")
        << "{\\rAlt\\b1}Hi" << "{\\r" << "\\" << "}" << "Alt" << "b1}Hi";
    QTest::newRow("until: stop first")
        << "{\\rAlt}Hi" << "{\\r" << "\\" << "}" << "" << "{\\rAlt}Hi";
}

void TestSubCtxOverrideTags::takeTagValue()
{
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(QString, terminator);
    QFETCH(QString, stop);
    QFETCH(QString, expectedValue);
    QFETCH(QString, expectedText);
    const QString value = stop.isEmpty()
        ? SubCtx::takeTagValue(text, prefix, terminator)
        : SubCtx::takeTagValueUntil(text, prefix, terminator, stop);
    QCOMPARE(value, expectedValue);
    QCOMPARE(text, expectedText);
}

// The name is found in the middle of the text as well as at its start, and runs to the next
// backslash or closing brace. Without such an end the result is empty.
void TestSubCtxOverrideTags::resetStyleName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("after another tag") << "{\\b1\\rAlt}Hi" << "Alt";
    QTest::newRow("before another tag") << "{\\rAlt\\i1}Hi" << "Alt";
    QTest::newRow("name with a space") << "{\\b1}{\\rMy Style}Hi" << "My Style";
    QTest::newRow("inside the text") << "Hi{\\rAlt}there" << "Alt";
    QTest::newRow("no name") << "{\\r}Hi" << "";
    QTest::newRow("no reset tag") << "Hi" << "";
    QTest::newRow("unbalanced braces") << "{\\rAlt" << "";
    QTest::newRow("lone surrogate") << "{\\rAlt}" + kLoneSurrogate << "Alt";
}

void TestSubCtxOverrideTags::resetStyleName()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SubCtx::resetStyleName(text), expected);
}

// An empty name removes, a non-empty one renames or adds. They differ in reach: removal touches
// just the leading blocks, while renaming changes reset tags further on too.
void TestSubCtxOverrideTags::replaceResetStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // A block that held nothing but the reset tag goes with its braces; if another tag shares the
    // block, the braces stay.
    QTest::newRow("remove whole block") << "{\\rAlt}Hi" << "" << "Hi";
    QTest::newRow("remove after tag") << "{\\b1\\rAlt}Hi" << "" << "{\\b1}Hi";
    QTest::newRow("remove before tag") << "{\\rAlt\\b1}Hi" << "" << "{\\b1}Hi";
    QTest::newRow("remove keeps line feed") << "{\\rAlt}\nHi" << "" << "\nHi";
    QTest::newRow("remove leaves later tag") << "Hi{\\rAlt}there" << "" << "Hi{\\rAlt}there";
    QTest::newRow("remove only leading one")
        << "{\\rAlt}Hi{\\rAlt}there" << "" << "Hi{\\rAlt}there";
    QTest::newRow("rename") << "{\\rAlt}Hi" << "Main" << "{\\rMain}Hi";
    QTest::newRow("rename every tag")
        << "{\\rAlt\\b1}Hi{\\rAlt}there" << "Main" << "{\\rMain\\b1}Hi{\\rMain}there";
    // The name must go in as it stands. Used as a regular expression replacement, its \1 could be
    // read as a capture group.
    QTest::newRow("rename literally") << "{\\rAlt}Hi" << "A\\1$1" << "{\\rA\\1$1}Hi";
    QTest::newRow("rename beside lone surrogate")
        << kLoneSurrogate + "{\\rAlt}" << "Main" << kLoneSurrogate + "{\\rMain}";
    QTest::newRow("add") << "Hi" << "Main" << "{\\rMain}Hi";
    // In ASS a reset cancels the overrides before it, so the new one goes in front; after {\b1} it
    // would switch the bold off.
    QTest::newRow("add before tags") << "{\\b1}Hi" << "Main" << "{\\rMain}{\\b1}Hi";
    QTest::newRow("nothing to do") << "Hi" << "" << "Hi";
    QTest::newRow("empty text") << "" << "" << "";
}

void TestSubCtxOverrideTags::replaceResetStyle()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    SubCtx::replaceResetStyle(text, name);
    QCOMPARE(text, expected);
}

// A block counts when a backslash follows the opening brace and at least one more character comes
// before the closing one. Each block is replaced separately, so two adjacent blocks give two
// asterisks.
void TestSubCtxOverrideTags::replaceAssTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    QTest::newRow("comment stays") << "{\\b1}A{note}B" << "" << "A{note}B";
    QTest::newRow("every block") << "{\\b1}{\\i1}A\n{\\fs20}B" << "*" << "**A\n*B";
    QTest::newRow("empty tag block stays") << "{\\}A" << "" << "{\\}A";
    QTest::newRow("replacement literal") << "{\\b1}A" << "\\1" << "\\1A";
    // The match starts at the inner brace: {\i1} goes, and the pieces around it join into {\b1A},
    // which a second call would match.
    QTest::newRow("unbalanced braces") << "{\\b1{\\i1}A}" << "" << "{\\b1A}";
    QTest::newRow("surrogate pair") << QString::fromUtf8("{\\b1}\U0001F600") << ""
                                    << QString::fromUtf8("\U0001F600");
    QTest::newRow("lone surrogate") << "{\\b1}A" + kLoneSurrogate << "" << "A" + kLoneSurrogate;
    QTest::newRow("control characters") << QString("\x01{\\b1}\x7f") << ""
                                         << QString("\x01\x7f");
}

void TestSubCtxOverrideTags::replaceAssTags()
{
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    SubCtx::replaceAssTags(text, replacement);
    QCOMPARE(text, expected);
}

// Both texts of a line are edited in place. A text made of tags alone becomes empty, but its line
// stays in the list.
void TestSubCtxOverrideTags::removeAssTagsFromLines()
{
    QList<SubCtx::SubtitleDialog> dialogs{line("{\\b1}Hallo{note}", "{\\i1}Hello{\\i0}"),
                                          line("", "{\\an8}")};
    SubCtx::removeTagsFromDialogs(dialogs);
    QCOMPARE(dialogs[0].ext.translation, QString("Hallo{note}"));
    QCOMPARE(dialogs[0].ext.original, QString("Hello"));
    QCOMPARE(dialogs[1].ext.translation, QString(""));
    QCOMPARE(dialogs[1].ext.original, QString(""));
}

// An opening tag goes if it is bare or has a non-empty style, in either letter case. Closing tags
// go without regard to the opening one: in the empty style row the opening tag stays and the
// closing one is gone.
void TestSubCtxOverrideTags::removeEmTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("styled upper case") << "<EM style=\"color:red\">word</em>!" << "word!";
    QTest::newRow("plain") << "a <em>b</Em> c" << "a b c";
    QTest::newRow("emph stays") << "<emph>x</emph>" << "<emph>x</emph>";
    QTest::newRow("empty style stays") << "<em style=\"\">x</em>" << "<em style=\"\">x";
    QTest::newRow("other attribute stays") << "<em class=\"a\">x" << "<em class=\"a\">x";
}

void TestSubCtxOverrideTags::removeEmTags()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    SubCtx::SubtitleDialog dialog = line(text, text);
    dialog.removeEmTags();
    QCOMPARE(dialog.ext.translation, expected);
    QCOMPARE(dialog.ext.original, expected);
}

QTEST_GUILESS_MAIN(TestSubCtxOverrideTags)
#include "tst_subctx_overridetags.moc"
