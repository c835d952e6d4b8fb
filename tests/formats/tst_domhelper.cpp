/*
 * Tests DomHelper in its two roles: static functions that find, create and replace elements in a
 * QDomDocument, and an object that walks and builds a tree through chained calls on a current
 * element. Most tests parse a fresh copy of one small fixture, and those that look for changes
 * compare the whole document, serialized without indentation, with an expected string. Paths start
 * below the document element, and a missing step gives a null element, not an error.
 */
#include "formats/domhelper.h"

#include <QtTest>

namespace {

// The two meta elements and the p nested inside note are there to tell a first match from a later
// one, and a direct child from a deeper descendant.
const char* const kFixture =
    "<root><head><meta id=\"m1\"/><meta id=\"m2\"/></head>"
    "<body><p>one</p><note kind=\"a\"><p>two</p></note><p>three</p></body></root>";

QDomDocument fixture()
{
    QDomDocument document;
    document.setContent(QString::fromLatin1(kFixture));
    return document;
}

} // namespace

class TestDomHelper : public QObject
{
    Q_OBJECT

private slots:
    void findElement_data();
    void findElement();
    void replaceElementText_data();
    void replaceElementText();
    void replaceChildElementRefusesBadTargets();
    void createElement();
    void chainedBuilding();
    void chainPastMissingElement();
    void elementsByTagNameInDocumentOrder();
    void setContentKeepsTheDeclaration_data();
    void setContentKeepsTheDeclaration();
};

void TestDomHelper::findElement_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("id");

    QTest::newRow("two steps") << "head/meta" << "meta" << "m1";
    QTest::newRow("missing second step") << "head/link" << "" << "";
    QTest::newRow("missing first step") << "foot/meta" << "" << "";
    // An empty piece matches whichever element comes first. The empty path is one such piece and
    // gives head; in "/meta" the piece before the slash takes head, and the next step finds meta
    // m1 inside it.
    QTest::newRow("empty path") << "" << "head" << "";
    QTest::newRow("empty piece takes any tag") << "/meta" << "meta" << "m1";
    QTest::newRow("case-sensitive") << "Head/meta" << "" << "";
    QTest::newRow("past a leaf") << "head/meta/x" << "" << "";
}

void TestDomHelper::findElement()
{
    QFETCH(QString, path);
    QFETCH(QString, tag);
    QFETCH(QString, id);

    const QDomDocument document = fixture();
    const QDomElement found = DomHelper::findElement(document.documentElement(), path);
    // Cases that expect nothing have an empty tag. A null element also returns empty strings for
    // its tag name and attributes, so the three checks hold for it too.
    QCOMPARE(found.isNull(), tag.isEmpty());
    QCOMPARE(found.tagName(), tag);
    QCOMPARE(found.attribute("id"), id);
}

void TestDomHelper::replaceElementText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QString>("expected");

    // The new element is bare: the kind attribute and the nested p go, but the place between the
    // two p elements stays.
    QTest::newRow("bare element in place")
        << "body" << "note" << true
        << "<root><head><meta id=\"m1\"/><meta id=\"m2\"/></head>"
           "<body><p>one</p><note>new</note><p>three</p></body></root>";
    QTest::newRow("first of several")
        << "body" << "p" << true
        << "<root><head><meta id=\"m1\"/><meta id=\"m2\"/></head>"
           "<body><p>new</p><note kind=\"a\"><p>two</p></note><p>three</p></body></root>";
    // When the call returns false the document must be unchanged, so the expected text is the
    // fixture itself.
    QTest::newRow("missing child") << "body" << "span" << false << kFixture;
    QTest::newRow("missing parent") << "foot" << "p" << false << kFixture;
}

void TestDomHelper::replaceElementText()
{
    QFETCH(QString, path);
    QFETCH(QString, tag);
    QFETCH(bool, replaced);
    QFETCH(QString, expected);

    QDomDocument document = fixture();
    QCOMPARE(DomHelper::replaceElementText(document, path, tag, "new"), replaced);
    QCOMPARE(document.toString(-1), expected);
}

void TestDomHelper::replaceChildElementRefusesBadTargets()
{
    QDomDocument document = fixture();
    QVERIFY(!DomHelper::replaceChildElement(document, QDomElement(), "p", "x"));
    const QDomElement body = DomHelper::findElement(document.documentElement(), "body");
    QVERIFY(!DomHelper::replaceChildElement(document, body, QString(), "x"));
    QCOMPARE(document.toString(-1), QString::fromLatin1(kFixture));
}

void TestDomHelper::createElement()
{
    QDomDocument document;
    // An empty text leaves the element without a text node, where an empty one might be expected.
    const QDomElement empty = DomHelper::createElement(document, "a", QString());
    QCOMPARE(empty.tagName(), QString("a"));
    QVERIFY(!empty.hasChildNodes());

    // The text is stored as given, in one text node; escaping the less-than sign is left to
    // serialization.
    const QDomElement withText = DomHelper::createElement(document, "b", "x < y");
    QCOMPARE(withText.childNodes().size(), 1);
    QVERIFY(withText.firstChild().isText());
    QCOMPARE(withText.text(), QString("x < y"));
}

void TestDomHelper::chainedBuilding()
{
    QDomDocument document;
    document.appendChild(document.createElement("root"));
    DomHelper helper(&document);
    // appendChild() leaves the current element on root, so firstChildElement() is needed to step
    // down to item. That step moves helper itself, which is why the checks below see the
    // attributes of item.
    helper.setElement(document.documentElement())
        .appendChild(document.createElement("item"))
        .firstChildElement("item")
        .appendText("a&b")
        .setAttribute("n", "1");

    // Copies share the nodes: an attribute set through a copy is seen by the original.
    DomHelper copy = helper;
    copy.setAttribute("m", "2");
    QVERIFY(helper.hasAttribute("m"));
    QCOMPARE(helper.attribute("n"), QString("1"));
    const QDomElement item = document.documentElement().firstChildElement("item");
    QCOMPARE(item.attribute("m"), QString("2"));
    QCOMPARE(item.text(), QString("a&b"));
    QCOMPARE(document.documentElement().childNodes().size(), 1);
}

void TestDomHelper::chainPastMissingElement()
{
    QDomDocument document = fixture();
    DomHelper helper(&document);
    // The first miss sets the current element to null, and further steps keep it null.
    helper.setElement(document.documentElement()).firstChildElement("foot").firstChildElement("p");
    QVERIFY(helper.element().isNull());
    QCOMPARE(helper.attribute("id"), QString());
    QVERIFY(!helper.hasAttribute("id"));
    QVERIFY(helper.elementsByTagName("p").isEmpty());

    // Building on a null element or without a document changes nothing and does not crash.
    QTest::ignoreMessage(QtWarningMsg, "Calling appendChild() on a null node does nothing.");
    // One entry takes one message, and an entry left over fails the test, so two are needed for
    // two warnings.
    QTest::ignoreMessage(QtWarningMsg, "Calling appendChild() on a null node does nothing.");
    helper.appendText("x").appendChild(document.createElement("y"));
    DomHelper(nullptr).appendText("x");
    QCOMPARE(document.toString(-1), QString::fromLatin1(kFixture));
}

void TestDomHelper::elementsByTagNameInDocumentOrder()
{
    QDomDocument document = fixture();
    DomHelper helper(&document);
    QStringList texts;
    // The result takes in descendants and not just children: the second p lies inside note.
    for (const QDomElement& p : helper.setElement(document.documentElement()).elementsByTagName("p"))
        texts << p.text();
    QCOMPARE(texts, QStringList({"one", "two", "three"}));
}

void TestDomHelper::setContentKeepsTheDeclaration_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    // The declaration returns character for character, even the blank before its end. One line
    // feed follows it in the output, also when the input had none, as in the next row.
    QTest::newRow("double quotes and a blank")
        << "<?xml version=\"1.0\" encoding=\"UTF-16\" ?>\n<a/>"
        << "<?xml version=\"1.0\" encoding=\"UTF-16\" ?>\n<a/>";
    QTest::newRow("single quotes") << "<?xml version='1.0'?><a/>" << "<?xml version='1.0'?>\n<a/>";
    QTest::newRow("standalone") << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><a/>"
                                << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<a/>";
    QTest::newRow("no declaration") << "<a/>" << "<a/>";
}

// Qt rebuilds a parsed declaration in single quotes; a template's must come out as it stands.
void TestDomHelper::setContentKeepsTheDeclaration()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QDomDocument document;
    QVERIFY(DomHelper::setContentKeepingDeclaration(document, text));
    QCOMPARE(document.toString(-1), written);
    // A declaration that never closes is malformed, and the call answers false.
    QVERIFY(!DomHelper::setContentKeepingDeclaration(document, QStringLiteral("<?xml <a>")));
}

QTEST_GUILESS_MAIN(TestDomHelper)
#include "tst_domhelper.moc"
