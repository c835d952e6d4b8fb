/*
 * Exercises ZvuXmlElement by building trees, writing them with toString and reading text back with
 * fromText. Most checks go round in a circle: what was written must read back equal, and what was
 * read must be written in a fixed layout. The rest cover text that has to be refused, the depth
 * that is still accepted and the names an element may have. Each test makes its own trees and
 * shares nothing with the others, so they can run alone or in any order.
 */
#include "formats/zvuxmlelement.h"

#include <QtTest>

namespace {

// Parses text that is expected to be valid. QVERIFY2 returns without a value on failure, so it
// sits in a lambda; the failure is recorded along with the text, and the caller goes on with an
// empty element.
ZvuXmlElement read(const QString& text)
{
    ZvuXmlElement root;
    [&] { QVERIFY2(ZvuXmlElement::fromText(text, root), qPrintable(text)); }();
    return root;
}

} // namespace

class TestZvuXmlElement : public QObject
{
    Q_OBJECT

private slots:
    void writesNestedElementsIndented()
    {
        ZvuXmlElement root(QStringLiteral("a"));
        root.setAttribute(QStringLiteral("z"), QStringLiteral("1"));
        root.setAttribute(QStringLiteral("b"), QStringLiteral("2"));
        // Setting a name again replaces the value but not the position, so z is written before b
        // with the value 3.
        root.setAttribute(QStringLiteral("z"), QStringLiteral("3")); // stays first
        // appendChild returns the element that now belongs to the tree, so what is added through
        // this reference appears under root. The reference is last used before root gets its next
        // child.
        ZvuXmlElement& child = root.appendChild(ZvuXmlElement(QStringLiteral("b")));
        child.appendChild(ZvuXmlElement(QStringLiteral("c"), QStringLiteral("x")));
        child.appendChild(ZvuXmlElement(QStringLiteral("d"), QString()));
        root.appendChild(ZvuXmlElement(QStringLiteral("e"), QStringLiteral("two\nlines")));

        QCOMPARE(root.toString(4), QStringLiteral("<a z=\"3\" b=\"2\">\n"
                                                  "    <b>\n"
                                                  "        <c>x</c>\n"
                                                  "        <d/>\n"
                                                  "    </b>\n"
                                                  "    <e>two\nlines</e>\n"
                                                  "</a>\n"));
        // An indent of zero removes the spaces but keeps the line breaks between elements. The
        // break inside the text of e is content and is the same in both forms.
        QCOMPARE(root.toString(0), QStringLiteral("<a z=\"3\" b=\"2\">\n<b>\n<c>x</c>\n<d/>\n</b>\n"
                                                  "<e>two\nlines</e>\n</a>\n"));
    }

    void textsAndAttributesComeBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        // Each value has something a plain copy into XML would lose or break. An XML reader turns
        // a carriage return into a line feed, and in attributes it turns tabs and line breaks into
        // spaces, so these must be written as references. The sequence that ends a CDATA section
        // may not stand unescaped in text.
        QTest::newRow("markup") << QStringLiteral("<b>\"x\" & 'y'</b>");
        QTest::newRow("line breaks") << QStringLiteral("a\r\nb\nc\rd");
        QTest::newRow("tab") << QStringLiteral("a\tb");
        QTest::newRow("spaces only") << QStringLiteral("   ");
        QTest::newRow("one space") << QStringLiteral(" ");
        QTest::newRow("ends like CDATA") << QStringLiteral("]]>");
        // One character outside the basic plane, stored as two QChars. The pair must survive,
        // although a lone half is dropped.
        QTest::newRow("surrogate pair") << QString::fromUcs4(U"\U0001F600 ok");
    }

    void textsAndAttributesComeBackAsWritten()
    {
        QFETCH(QString, value);
        ZvuXmlElement root(QStringLiteral("r"));
        // The same value goes through an attribute and a text, since XML treats white space
        // differently in the two.
        root.setAttribute(QStringLiteral("v"), value);
        root.appendChild(ZvuXmlElement(QStringLiteral("t"), value));

        const ZvuXmlElement back = read(root.toString(4));
        QCOMPARE(back.attribute(QStringLiteral("v")), value);
        QCOMPARE(back.childText(QStringLiteral("t")), value);
    }

    void readStringsHoldOnlyThemselves()
    {
        // A film's lines keep their texts for as long as it is open.
        const ZvuXmlElement back =
            read(QStringLiteral("<r><t v=\"a value\">a short text</t><u>x &amp; y</u></r>"));
        const ZvuXmlElement& t = back.child(QStringLiteral("t"));
        for (const QString& read : {t.text(), t.attribute(QStringLiteral("v")),
                                    back.childText(QStringLiteral("u"))}) {
            // An empty string would meet the next check without proving anything.
            QVERIFY(!read.isEmpty());
            QCOMPARE(read.capacity(), read.size());
        }
    }

    void charactersXmlCannotHoldAreDropped()
    {
        // Two control characters, two noncharacters and two lone surrogates among the letters a, b
        // and c. The high surrogate is followed by c and the low one comes after c, so they form
        // no pair. Of nine units three remain.
        const QString bad = QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0xFFFE)
                            + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral("c") + QChar(0xDC00)
                            + QChar(0x1F);
        ZvuXmlElement root(QStringLiteral("r"));
        root.setAttribute(QStringLiteral("v"), bad);
        root.appendChild(ZvuXmlElement(QStringLiteral("t"), bad));
        // Nothing is left of this text, so the element must be written as an empty one.
        root.appendChild(ZvuXmlElement(QStringLiteral("only"), QString(QChar(0x02))));

        const QString text = root.toString(4);
        QVERIFY(text.contains(QStringLiteral("<only/>")));
        const ZvuXmlElement back = read(text);
        QCOMPARE(back.attribute(QStringLiteral("v")), QStringLiteral("abc"));
        QCOMPARE(back.childText(QStringLiteral("t")), QStringLiteral("abc"));
    }

    void readsWhatTheWriterNeeds()
    {
        // Holds a declaration, a comment, a CDATA section, a processing instruction, an a element
        // inside another and one with mixed content. The checks below all use this one tree.
        const ZvuXmlElement root = read(QStringLiteral(
            "<?xml version=\"1.0\"?>\n<!-- note --><r>\n  <a n=\"1\"><x/><a n=\"2\"/></a>\n"
            "  <b> </b><c>one<![CDATA[<two>]]>&amp;three</c><?pi data?>\n"
            "  <a n=\"3\">mixed <i>in</i> text</a>\n</r>\n"));
        QCOMPARE(root.name(), QStringLiteral("r"));
        QStringList order;
        // The search covers all levels in document order, so the inner a, number 2, comes between
        // the two direct children. childElements looks only one level down and finds 1 and 3.
        for (const ZvuXmlElement* a : root.elementsByTagName(QStringLiteral("a")))
            order << a->attribute(QStringLiteral("n"));
        QCOMPARE(order, QStringList({"1", "2", "3"}));
        QCOMPARE(root.childElements(QStringLiteral("a")).size(), 2);
        // The two a elements, b and c; the processing instruction is not counted as a child
        // element.
        QCOMPARE(root.childElements().size(), 4);
        QCOMPARE(root.childText(QStringLiteral("b")), QStringLiteral(" "));
        QCOMPARE(root.childText(QStringLiteral("c")), QStringLiteral("one<two>&three"));
        // child gives the first a, which holds only elements and so has no text. The last a has
        // text in an inner element, and text() puts that in its place between the outer pieces.
        QCOMPARE(root.child(QStringLiteral("a")).text(), QString());
        QCOMPARE(root.elementsByTagName(QStringLiteral("a")).last()->text(),
                 QStringLiteral("mixed in text"));
        QVERIFY(!root.firstChildElement(QStringLiteral("missing")));
        // For a missing name firstChildElement gives null, while child gives an empty element, so
        // calls can be chained without a check between them.
        QCOMPARE(root.child(QStringLiteral("missing")).childText(QStringLiteral("x")), QString());

        // Layout whitespace goes; text of mixed content stays where it was.
        QCOMPARE(root.toString(2), QStringLiteral("<r>\n"
                                                  "  <a n=\"1\">\n"
                                                  "    <x/>\n"
                                                  "    <a n=\"2\"/>\n"
                                                  "  </a>\n"
                                                  "  <b> </b>\n"
                                                  "  <c>one&lt;two&gt;&amp;three</c>\n"
                                                  "  <a n=\"3\">mixed <i>in</i> text</a>\n"
                                                  "</r>\n"));
    }

    // Whitespace among elements is layout only where an element holds no other text, wherever
    // that other text comes.
    void readsLayoutApartFromText_data()
    {
        // Each row gives the input, the form written with an indent of two, and the result of
        // text().
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("text");
        QTest::newRow("between elements") << "<r>\n <a/>\n <b/>\n</r>"
                                          << "<r>\n  <a/>\n  <b/>\n</r>\n" << "";
        // The space before i counts as text only because of the word after it, so the choice
        // cannot be made until the whole element has been read.
        QTest::newRow("text after elements") << "<r>\n  <i>x</i>\n  tail</r>"
                                             << "<r>\n  <i>x</i>\n  tail</r>\n"
                                             << "\n  x\n  tail";
        // One space before a, one on each side of the word and one after b give two spaces at
        // either end of the text.
        QTest::newRow("text between elements") << "<r> <a/> mid <b/> </r>"
                                               << "<r> <a/> mid <b/> </r>\n" << "  mid  ";
        QTest::newRow("reference after whitespace")
            << "<r> <a/> &amp; </r>" << "<r> <a/> &amp; </r>\n" << "  & ";
        // With no elements beside it, white space is the element's text and is kept.
        QTest::newRow("whitespace alone") << "<r>\n\t </r>" << "<r>\n\t </r>\n" << "\n\t ";
        QTest::newRow("whitespace section between elements")
            << "<r><a/><![CDATA[ ]]><b/></r>" << "<r>\n  <a/>\n  <b/>\n</r>\n" << "";
        // The choice is made for each element by itself: r holds a word and keeps its white space,
        // while a holds only b and loses its own. Inside mixed content a is written without
        // indentation, as new spaces there would become text of r.
        QTest::newRow("nested layout under text")
            << "<r>\n <a>\n  <b/>\n </a> x</r>" << "<r>\n <a><b/></a> x</r>\n" << "\n  x";
        QTest::newRow("empty elements") << "<r><a/><b></b></r>"
                                        << "<r>\n  <a/>\n  <b/>\n</r>\n" << "";
    }

    void readsLayoutApartFromText()
    {
        QFETCH(QString, xml);
        QFETCH(QString, written);
        QFETCH(QString, text);
        const ZvuXmlElement root = read(xml);
        QCOMPARE(root.toString(2), written);
        QCOMPARE(root.text(), text);
    }

    void reportsTheDeclaration()
    {
        ZvuXmlElement root;
        bool declared = false;
        QVERIFY(ZvuXmlElement::fromText(QStringLiteral("<?xml version=\"1.0\"?><r/>"), root,
                                        &declared));
        QVERIFY(declared);
        // declared is still true from the first call, so this also shows that fromText clears it
        // when there is no declaration.
        QVERIFY(ZvuXmlElement::fromText(QStringLiteral("<r/>"), root, &declared));
        QVERIFY(!declared);
    }

    void refusesTextThatIsNotXml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain") << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nHi\n");
        QTest::newRow("truncated") << QStringLiteral("<r><a>text</a><b");
        QTest::newRow("mismatch") << QStringLiteral("<r></s>");
        QTest::newRow("two roots") << QStringLiteral("<r/><s/>");
        // XML itself defines only five named entities, and the one for a non-breaking space is not
        // among them.
        QTest::newRow("undeclared entity") << QStringLiteral("<r>&nbsp;</r>");
        // XML 1.0 does not allow this character even when it is written as a reference.
        QTest::newRow("control reference") << QStringLiteral("<r>&#1;</r>");
        // Each entity repeats the one before it ten times: a is 10 characters, b 100, c 1,000, d
        // 10,000 and e 100,000. The ten references in r would grow to a million characters.
        QTest::newRow("entity bomb") << QStringLiteral(
            "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
            "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
            "<!ENTITY e "
            "\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]><r>&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;</r>");
    }

    void refusesTextThatIsNotXml()
    {
        QFETCH(QString, text);
        // The name is set beforehand to show that a refused text leaves the caller's element as it
        // was.
        ZvuXmlElement root(QStringLiteral("kept"));
        QVERIFY(!ZvuXmlElement::fromText(text, root));
        QCOMPARE(root.name(), QStringLiteral("kept"));
    }

    void deepNestingIsRefusedNotFollowed()
    {
        const auto nested = [](int depth) {
            return QStringLiteral("<a>").repeated(depth) + QStringLiteral("</a>").repeated(depth);
        };
        ZvuXmlElement root;
        // Far beyond the limit; the call must return false and not run out of stack on the way
        // down.
        QVERIFY(!ZvuXmlElement::fromText(nested(200000), root));
        QVERIFY(ZvuXmlElement::fromText(nested(512), root));
        // The accepted tree must also be writable. With one space a level, the innermost of the
        // 512 elements is indented by 511.
        QVERIFY(root.toString(1).endsWith(QStringLiteral("</a>\n")));
    }

    void namesAreCheckedAgainstTheReader_data()
    {
        // A name is valid if it can stand in a tag and be read back. One colon separates a prefix
        // from the rest, so a second one is refused, and letters need not be Latin.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QStringLiteral("angle") << true;
        QTest::newRow("punctuation inside") << QStringLiteral("a-b.c_d") << true;
        QTest::newRow("prefixed") << QStringLiteral("x:y") << true;
        QTest::newRow("chinese") << QStringLiteral("字距") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("digit first") << QStringLiteral("1st") << false;
        QTest::newRow("space") << QStringLiteral("font size") << false;
        // Written into a tag as it is, this name would close the element and open another.
        QTest::newRow("markup") << QStringLiteral("a/><b") << false;
        QTest::newRow("quote") << QStringLiteral("a\"") << false;
        QTest::newRow("two colons") << QStringLiteral("a:b:c") << false;
        QTest::newRow("control") << QStringLiteral("a") + QChar(0x01) << false;
    }

    void namesAreCheckedAgainstTheReader()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(ZvuXmlElement::isValidName(name), valid);
    }
};

// As these tests need no window, a QCoreApplication is enough. The moc output follows the class
// because it is declared in this source file.
QTEST_GUILESS_MAIN(TestZvuXmlElement)
#include "tst_zvuxmlelement.moc"
