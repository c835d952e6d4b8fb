/*
 * Runs ZvuParser over small projects built from strings and over two fixture files, and compares
 * what each parse leaves behind. A data row supplies the text, bodyFirst rebuilds it to force the
 * other reading, and reading flattens the resulting document and parser state into one string, so
 * a single comparison covers them. Further tests pin the written body, the nesting limit and what
 * a refused text leaves untouched. The layout cache and the dub-target setting outlive any one
 * parser, so reading resets both before it parses, and cleanup empties the cache after each test.
 */
#include "formats/zvuparser.h"

#include "core/common_files.h"
#include "core/constants.h"
#include "core/globalsettings.h"
#include "formats/assrelocationoutput.h"

#include <QtTest>

// A project is read as it streams by, unless its body comes before its head; then it is read from
// the whole element tree. Both readings must give the same document, so every file here is read
// as it is and again with its body moved to the front.

namespace {

// The default head for project(), so most rows differ in their body alone. Rows that need another
// head add to this one or place it themselves.
const QString kHead = QStringLiteral(
    "<head><version>5</version><meta><format>srt</format><source-lang>en</source-lang>"
    "<target-lang>cn</target-lang><target-dub>source</target-dub></meta></head>");

// Loads a file from the test data directory, leaving out a leading UTF-8 byte order mark so that
// the text begins with the file's own first character.
QString fixtureText(const QString& name)
{
    const QByteArray bytes = Common::readFile(QStringLiteral(ZORVUE_TEST_DATA_DIR "/zvuml/") + name);
    return QString::fromUtf8(bytes.mid(bytes.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0));
}

// Wraps a body and a head into a whole project. Both values go into one arg call, which fills the
// two places in a single pass, so a percent sign and digit inside the head would not be taken for
// the place of the body.
QString project(const QString& body, const QString& head = kHead)
{
    return ZvuParser::kDeclaration + QStringLiteral("<zvu>%1<body>%2</body></zvu>").arg(head, body);
}

// Builds one line element. Without attributes the tag keeps a space before its closing bracket,
// which XML allows, and an empty content gives a line with no children at all.
QString line(const QString& content, const QString& attributes = QString())
{
    return QStringLiteral("<t %1>%2</t>").arg(attributes, content);
}

// Wraps the word "deep" in the given number of x elements: nested(2) opens two, holds the word and
// closes two. The caller must subtract the elements it puts around this from the limit it wants to
// reach.
QString nested(int depth)
{
    return QStringLiteral("<x>").repeated(depth) + QStringLiteral("deep")
           + QStringLiteral("</x>").repeated(depth);
}

// The same file with the document element's first body before everything else.
QString bodyFirst(const QString& text)
{
    // Only direct children of the document element are moved about, and the others keep their
    // order. The result has no XML declaration, because toString writes just the element.
    ZvuXmlElement root;
    // QVERIFY returns without a value when it fails, which a function returning QString cannot do,
    // so it runs inside a lambda. A failure is recorded, but this function still goes on, with an
    // empty root.
    [&] { QVERIFY(ZvuXmlElement::fromText(text, root)); }();
    // The children are pointers into root and appendChild is given copies of them, so root has to
    // live until the loop below is done.
    ZvuXmlElement reordered(root.name());
    const QList<const ZvuXmlElement*> children = root.childElements();
    const ZvuXmlElement* body = root.firstChildElement(QStringLiteral("body"));
    // With no body the pointer is null, no child equals it, and the loop copies all children in
    // their old order. A second body is not equal to the first one, so it stays among the rest.
    if (body)
        reordered.appendChild(*body);
    for (const ZvuXmlElement* child : children) {
        if (child != body)
            reordered.appendChild(*child);
    }
    return reordered.toString(4);
}

// Everything a reading leaves behind: the document as written again, what writing does not
// show, the parser's tag ranges and parse issues, the layout cache and the dub-target flag.
QString reading(const QString& text)
{
    // Both readings must start from the same global state. Otherwise entries or a flag left by the
    // first would show up in the second and either hide a difference or invent one.
    AssRelocationOutput::layoutCache().clear();
    GlobalSettings::instance()->dubTargetIsTranslation = true;
    ZvuParser parser;
    SubCtx::SubtitleData document;
    // A refused text gives this fixed string, so callers can test for it. It cannot be mistaken
    // for a successful reading, which always has an issues line.
    if (!parser.parse(text, document))
        return QStringLiteral("not read");

    // A separate parser does the writing. It is handed only the tag ranges, so anything else the
    // reading parser keeps to itself cannot slip into the output and has to be listed below.
    ZvuParser writer;
    writer.setTagRanges(parser.tagRanges());
    QString out;
    writer.save(document, out, false, false, 0, false, false);
    QStringList facts{out};
    // The primary part is held apart from the other parts, so it is put in front here to go
    // through the same loop.
    QList<SubCtx::SubtitlePart> parts{document.primaryPart};
    parts += document.parts;
    for (const SubCtx::SubtitlePart& part : parts) {
        QStringList times;
        for (auto it = part.dialogTimes.cbegin(); it != part.dialogTimes.cend(); ++it)
            times << it.key() + QLatin1Char('=') + it.value();
        // Sorted so that the order in which the container hands out its entries cannot make two
        // equal documents look different.
        times.sort();
        facts << QStringLiteral("part %1 %2").arg(part.id, times.join(QLatin1Char(',')));
        for (const SubCtx::SubtitleDialog& dialog : part.dialogs)
            facts << QStringLiteral("line %1 key %2").arg(dialog.index).arg(dialog.key.size());
    }
    // Goes through the whole cache, so an entry that only one of the readings stores is noticed as
    // well as one with other contents. The last arg call fills places four to six at once, which
    // keeps a percent sign in the cached text from being read as a place.
    const QMap<int, AssLayoutCacheEntry>& cache = AssRelocationOutput::layoutCache();
    for (auto it = cache.cbegin(); it != cache.cend(); ++it)
        facts << QStringLiteral("cache %1 %2 %3 %4 %5 %6")
                     .arg(it.key())
                     .arg(it->parFactor)
                     .arg(it->singleLanguage)
                     .arg(it->assFields.value(QStringLiteral("Style")).toString(),
                          it->ext.translation, it->text);
    facts << QStringLiteral("issues %1 dub-target %2 styles %3")
                 .arg(parser.parseIssues().size())
                 .arg(GlobalSettings::instance()->dubTargetIsTranslation)
                 .arg(document.styles.size());
    return facts.join(QLatin1Char('\n'));
}

} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending, which then runs once for each row.
class TestZvuParserStream : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and every data row, also when one has failed, so
    // cache entries do not reach the next.
    void cleanup() { AssRelocationOutput::layoutCache().clear(); }

    void streamedAndTreeReadingsAgree_data()
    {
        // A row needs nothing but the project text, since the expected result is the other reading
        // of the same text. A difference between the readings fails; a mistake that both share
        // does not.
        QTest::addColumn<QString>("text");
        QTest::newRow("SRT project") << fixtureText(QStringLiteral("srt_project.zvuml"));
        QTest::newRow("ASS project") << fixtureText(QStringLiteral("ass_project.zvuml"));
        // Spaces around text and markup, a text of spaces only, layout around a single element,
        // and a character name made of a comment, plain text and a CDATA section that holds markup
        // characters.
        QTest::newRow("markup and spacing in texts") << project(QStringLiteral(
            "<part id=\"7\">"
            "<t id=\"a\" time=\"1\"><translation> one <b>two</b> </translation>"
            "<original>\n    <i>three</i>\n    </original>"
            "<start-time>00:00:01,000</start-time><end-time>00:00:02,000</end-time></t>"
            "<t id=\"b\" time=\"2\"><translation>   </translation><original>a\\Nb</original>"
            "<character><!-- who -->Ann<![CDATA[ <&> ]]></character></t>"
            "</part>"));
        // The end time stands before the start time, and the spelling before both. Two tag ranges
        // are separated by other children, and the second has no end, so neither order nor
        // completeness can be relied on when a line is read.
        QTest::newRow("children in any order") << project(
            QStringLiteral("<part>%1</part>")
                .arg(line(QStringLiteral(
                              "<spell><original><w from=\"1\" to=\"2\" type=\"0\">x</w></original>"
                              "</spell><tag start=\"3\" end=\"4\"/>"
                              "<subExt><assCache par=\"1.5\">Dialogue: cached</assCache>"
                              "<origPiece><assPiece><text><str rubyId=\"1\" hori=\"1\">p</str>"
                              "</text></assPiece></origPiece></subExt>"
                              "<dub dict-list=\"4|5\"><dub-trans lang=\"16\" speed=\"1.2\">f.wav"
                              "</dub-trans></dub>"
                              "<marks><mark top=\"G\">N</mark></marks>"
                              "<end-time>00:00:05,000</end-time><start-time>00:00:04,000</start-time>"
                              "<force_align lang=\"3\" lang-code=\"en\"/><tag start=\"5\"/>"),
                          QStringLiteral("hasRuby=\"1\" torder=\"2\""))));
        // Each line read after one of another shape: more or fewer children, attributes and
        // texts, text beside elements, and an element where a text stood.
        QTest::newRow("lines of changing shapes") << project(
            QStringLiteral("<part>%1%2%3%4%5</part>")
                .arg(line(QStringLiteral(
                              "<marks><mark top=\"G\">N</mark><mark top=\"R\">M</mark></marks>"
                              "<translation>a long translation</translation>"
                              "<character>Ann</character><spell><original>"
                              "<w from=\"1\" to=\"2\" type=\"0\">x</w></original></spell>"
                              "<dub><dub-trans lang=\"16\" speed=\"1.2\">f.wav</dub-trans></dub>"),
                          QStringLiteral("id=\"first\" time=\"123456\" torder=\"2\" vertical=\"1\"")),
                     line(QStringLiteral("<translation>b</translation>"), QStringLiteral("id=\"2\"")),
                     line(QStringLiteral("<original>before<i>inside</i>after</original>"
                                         "<translation>  </translation>")),
                     line(QStringLiteral("<marks>loose<mark top=\"Z\">only</mark></marks>"
                                         "<start-time>00:00:03,000</start-time>"),
                          QStringLiteral("time=\"7\" id=\"a-much-longer-id\"")),
                     line(QStringLiteral("<marks><mark>short</mark></marks><translation>c</translation>"
                                         "<dub><dub-trans speed=\"1.25\"/></dub>"),
                          QStringLiteral("torder=\"1\""))));
        // The children a line is read from as they stream by, in the forms that are not one
        // plain text: split by comments and CDATA, holding markup, repeated, empty.
        QTest::newRow("texts in pieces and markup") << project(
            QStringLiteral("<part>%1%2</part>")
                .arg(line(QStringLiteral(
                         "<start-time>00:00:<!-- c -->01,500</start-time>"
                         "<end-time><![CDATA[00:00:02]]>,250</end-time>"
                         "<translation>a<![CDATA[<b>]]><i>c</i>d</translation>"
                         "<original>  <!-- x -->  </original>"
                         "<character>\n  <b>Ann</b>\n</character>"
                         "<dub dict-list=\"7\"><dub-trans lang=\"16\">a<b>c</b></dub-trans>"
                         "<clone-origin voice-id=\"v\">\n  <x/>\n</clone-origin>"
                         "<dub-origin lang=\"3\" speed=\"x\">  </dub-origin></dub>"
                         "<tag start=\"1\" end=\"2\"><x>skipped</x></tag>")),
                     line(QStringLiteral("<start-time><b>00:00:03,000</b></start-time>"
                                         "<translation/><original></original><character/>"
                                         "<dub><clone-trans/></dub>"))));
        // Repeated children carry different values, so taking the first, taking the last or
        // joining them each gives another document. The two dub elements differ in their lists and
        // in the kind of record they hold.
        QTest::newRow("repeated children") << project(
            QStringLiteral("<part>%1</part>")
                .arg(line(QStringLiteral(
                    "<start-time>00:00:01,000</start-time><start-time>00:00:09,000</start-time>"
                    "<end-time>00:00:02,000</end-time><end-time>00:00:08,000</end-time>"
                    "<translation>first</translation><translation>second</translation>"
                    "<character>Ann</character><character>Bob</character>"
                    "<dub dict-list=\"1\"><dub-trans lang=\"16\">one.wav</dub-trans>"
                    "<dub-trans lang=\"17\">two.wav</dub-trans></dub>"
                    "<dub dict-list=\"2\"><dub-origin lang=\"5\"/></dub>"
                    "<tag start=\"1\" end=\"2\"/><tag start=\"3\" end=\"4\"/>"))));
        // The start times are 13, 9 and 12 characters long, and the last line also has an end time
        // that is no time. The second record has shorter texts than the first and no lang, and the
        // third line has no record, so a value left over from the line before would show.
        QTest::newRow("times and records of changing lengths") << project(
            QStringLiteral("<part>%1%2%3</part>")
                .arg(line(QStringLiteral("<start-time>100:00:01,000</start-time>"
                                         "<dub><dub-trans lang=\"16\" voice-code=\"zh-F1\">"
                                         "a-long-name.wav</dub-trans></dub>")),
                     line(QStringLiteral("<start-time>0:00:01,5</start-time>"
                                         "<dub><dub-trans voice-code=\"v\">b.wav</dub-trans></dub>")),
                     line(QStringLiteral("<start-time>00:00:01,000</start-time>"
                                         "<end-time>garbage</end-time>"))));
        // A part inside an unknown element, a line wrapped in a note, two lines that share an id,
        // a part without content and one with an empty id. The second head, with version 9, comes
        // before the body, so both readings meet it after the first head.
        QTest::newRow("stray elements and parts without ids") << project(
            QStringLiteral("<stray><part><t id=\"hidden\"/></part></stray>"
                           "<part>%1<note>%2</note>%3</part><part/><part id=\"\">%4</part>")
                .arg(line(QStringLiteral("<translation>first</translation>"), "id=\"L1\""),
                     line(QStringLiteral("<translation>inside a note</translation>")),
                     line(QStringLiteral("<translation>second</translation>"), "id=\"L1\""),
                     line(QStringLiteral("<translation>third</translation>"))),
            kHead + QStringLiteral("<head><version>9</version></head>"));
        // The document element is called root here, and reading must still succeed. Moving the
        // first body to the front leaves the second one last, so the streamed and the tree reading
        // both meet it after the one to keep.
        QTest::newRow("second body and head are ignored")
            << ZvuParser::kDeclaration
                   + QStringLiteral("<root>%1<body><part>%2</part></body><head/>"
                                    "<body><part>%3</part></body></root>")
                         .arg(kHead, line(QStringLiteral("<original>kept</original>")),
                              line(QStringLiteral("<original>ignored</original>")));
        // Without a body there is nothing to move, so both texts hold the same elements in the
        // same order and differ only in the declaration and the layout.
        QTest::newRow("no body") << ZvuParser::kDeclaration + QStringLiteral("<zvu>%1</zvu>").arg(kHead);
        QTest::newRow("an empty document element") << QStringLiteral("<foo/>");
        // The elements zvu, body, part, t and translation make five levels, so the nested ones may
        // add the limit minus five. Were the limit 100, 95 nested elements would reach exactly
        // 100.
        QTest::newRow("nesting at the limit")
            << project(QStringLiteral("<part><t><translation>%1</translation></t></part>")
                           .arg(nested(ZvuXmlElement::kMaxDepth - 5)));
        QTest::newRow("nesting at the limit in a time")
            << project(QStringLiteral("<part><t><start-time>%1</start-time></t></part>")
                           .arg(nested(ZvuXmlElement::kMaxDepth - 5)));
        // A dubbing record lies one level deeper than a line's own child, six levels instead of
        // five, hence the six taken off here.
        QTest::newRow("nesting at the limit in a dubbing record")
            << project(QStringLiteral("<part><t><dub><dub-trans>%1</dub-trans></dub></t></part>")
                           .arg(nested(ZvuXmlElement::kMaxDepth - 6)));
    }

    void streamedAndTreeReadingsAgree()
    {
        QFETCH(QString, text);
        const QString streamed = reading(text);
        // Without this check a text that both readings refuse would pass, as "not read" equals
        // "not read".
        QVERIFY(streamed != QStringLiteral("not read"));
        QCOMPARE(streamed, reading(bodyFirst(text)));
    }

    void keptValuesHoldOnlyThemselves()
    {
        // A value read where the line before held a longer one, which nothing kept.
        ZvuParser parser;
        // The first line sets a torder of seven characters and a start time of twelve; the second
        // has an id and a character name of two each. The part has no id, so its lines are found
        // in primaryPart.
        SubCtx::SubtitleData document;
        QVERIFY(parser.parse(
            project(QStringLiteral("<part>%1%2</part>")
                        .arg(line(QStringLiteral("<start-time>00:00:01,000</start-time>"),
                                  QStringLiteral("torder=\"0000001\"")),
                             line(QStringLiteral("<character>Al</character>"),
                                  QStringLiteral("id=\"ab\"")))),
            document));
        const SubCtx::SubtitleDialog& second = document.primaryPart.dialogs.at(1);
        // The list holds copies, but a copied QString shares the buffer of its source, so capacity
        // still tells how much the stored value occupies. The size is checked first, to show that
        // the right text was read.
        for (const QString& kept : {second.id, second.character}) {
            QCOMPARE(kept.size(), 2);
            QCOMPARE(kept.capacity(), kept.size());
        }
    }

    void bodyIsWrittenLineByLineInTheTreeLayout()
    {
        // The primary part stays as constructed, yet it is expected in the output as a part with
        // no id and no lines, ahead of part 5.
        SubCtx::SubtitleData document;
        SubCtx::SubtitlePart part;
        part.id = QStringLiteral("5");
        part.dialogs = {SubCtx::SubtitleDialog(), SubCtx::SubtitleDialog()};
        part.dialogs[1].ext.original = QStringLiteral("a < b");
        document.parts = {part};
        ZvuParser parser;
        parser.setStage(QStringLiteral("Axis"));
        QString text;
        parser.save(document, text, false, false, 0, false, false);

        const auto line = [](int index, const QString& original) {
            return QStringLiteral("            <t index=\"%1\" torder=\"1\" id=\"\" time=\"\" "
                                  "vertical=\"0\" hasRuby=\"0\">\n"
                                  "                <start-time>00:00:00,000</start-time>\n"
                                  "                <end-time>00:00:00,000</end-time>\n"
                                  "                <translation/>\n"
                                  "                %2\n"
                                  "                <spell/>\n"
                                  "            </t>\n")
                .arg(index)
                .arg(original);
        };
        // Neither dialog was given an index, but they are written as 1 and 2, which is their order
        // in the part.
        const QString body =
            QStringLiteral("    <body stage=\"Axis\">\n"
                           "        <part lastModifyTime=\"0\" updateMethod=\"0\"/>\n"
                           "        <part id=\"5\" lastModifyTime=\"0\" updateMethod=\"0\">\n")
            + line(1, QStringLiteral("<original/>"))
            + line(2, QStringLiteral("<original>a &lt; b</original>"))
            + QStringLiteral("        </part>\n    </body>\n</zvu>\n");
        // Only the end of the text is compared, so the contents of the head may change without
        // breaking this test. On failure the message shows as many characters from the end as were
        // expected.
        QVERIFY2(text.endsWith(body), qPrintable(text.right(body.size())));
        QVERIFY(text.startsWith(ZvuParser::kDeclaration + QStringLiteral("<zvu>\n    <head>\n")));
    }

    void nestingBeyondTheLimitIsNotRead()
    {
        // One level more than the row that sits at the limit: five elements around the limit minus
        // four. The tree reader refuses it too, so bodyFirst could not rebuild this text, and
        // reading is called on it directly.
        const QString deepest = project(QStringLiteral("<part><t><translation>%1</translation></t></part>")
                                            .arg(nested(ZvuXmlElement::kMaxDepth - 4)));
        ZvuXmlElement root;
        QVERIFY(!ZvuXmlElement::fromText(deepest, root));
        QCOMPARE(reading(deepest), QStringLiteral("not read"));
    }

    void nestingBeyondTheLimitInALineIsNotRead_data()
    {
        QTest::addColumn<QString>("lineContent");
        // For a direct child of a line: zvu, body, part, t and the child make five levels, and the
        // limit minus four below them is one too many.
        const QString tooDeepForAChild = nested(ZvuXmlElement::kMaxDepth - 4);
        QTest::newRow("time") << QStringLiteral("<end-time>%1</end-time>").arg(tooDeepForAChild);
        QTest::newRow("tag range") << QStringLiteral("<tag>%1</tag>").arg(tooDeepForAChild);
        // The first character element is empty and the second is too deep, so the limit has to
        // hold for a repeated child as well.
        QTest::newRow("repeated text")
            << QStringLiteral("<character/><character>%1</character>").arg(tooDeepForAChild);
        // The dub element adds a level, so one nested element fewer is enough to pass the limit by
        // one.
        QTest::newRow("dubbing record")
            << QStringLiteral("<dub><clone-trans>%1</clone-trans></dub>")
                   .arg(nested(ZvuXmlElement::kMaxDepth - 5));
        QTest::newRow("unknown dubbing child")
            << QStringLiteral("<dub><other>%1</other></dub>").arg(nested(ZvuXmlElement::kMaxDepth - 5));
    }

    void nestingBeyondTheLimitInALineIsNotRead()
    {
        QFETCH(QString, lineContent);
        QCOMPARE(reading(project(QStringLiteral("<part>%1</part>").arg(line(lineContent)))),
                 QStringLiteral("not read"));
    }

    void textThatIsNotXmlChangesNothing_data()
    {
        QTest::addColumn<QString>("text");
        // This line is complete and carries a cache entry, and it stands before the place where
        // each text goes wrong. A parser that stored things while reading, without waiting for the
        // end, would leave traces.
        const QString cachedLine = line(
            QStringLiteral("<subExt><assCache par=\"2\">Dialogue: new</assCache></subExt>"),
            QStringLiteral("vertical=\"1\""));
        QTest::newRow("garbage after the document element")
            << project(QStringLiteral("<part>%1</part>").arg(cachedLine)) + QStringLiteral("<x>");
        QTest::newRow("broken second part")
            << project(QStringLiteral("<part>%1</part><part><t></part>").arg(cachedLine));
        // The closing tag of zvu has six characters, so cutting seven also takes the last bracket
        // from the closing tag of body.
        QTest::newRow("unfinished file")
            << project(QStringLiteral("<part>%1</part>").arg(cachedLine)).chopped(7);
    }

    void textThatIsNotXmlChangesNothing()
    {
        QFETCH(QString, text);
        // State left by an earlier reading.
        ZvuParser parser;
        // The first parse has to succeed and leave tag ranges in the parser, or the later
        // comparison of ranges would have nothing to protect.
        SubCtx::SubtitleData document;
        QVERIFY(parser.parse(project(QStringLiteral("<part>%1</part>")
                                         .arg(line(QString()) + line(QStringLiteral("<tag start=\"1\" end=\"2\"/>")))),
                             document));
        const QList<QList<TagRange>> ranges = parser.tagRanges();
        // Put in after the successful parse, which could have changed the cache itself. Checking
        // the keys finds an added entry, and checking the text finds an overwritten one, as the
        // refused texts bring "Dialogue: new".
        AssLayoutCacheEntry entry;
        entry.text = QStringLiteral("Dialogue: old");
        AssRelocationOutput::layoutCache().insert(1, entry);
        GlobalSettings::instance()->dubTargetIsTranslation = true;

        // A second document, so that the checks below see only what the refused parse did and not
        // the two lines read before.
        SubCtx::SubtitleData fresh;
        QVERIFY(!parser.parse(text, fresh));
        QCOMPARE(fresh.format, 6);
        QCOMPARE(fresh.version, SubCtx::SubtitleData().version);
        QVERIFY(fresh.primaryPart.dialogs.isEmpty());
        QCOMPARE(fresh.languages.originalLanguage, -1);
        QCOMPARE(parser.tagRanges(), ranges);
        QVERIFY(parser.parseIssues().isEmpty());
        QCOMPARE(AssRelocationOutput::layoutCache().keys(), QList<int>({1}));
        QCOMPARE(AssRelocationOutput::layoutCache().value(1).text, entry.text);
        QVERIFY(GlobalSettings::instance()->dubTargetIsTranslation);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file has to be
// included after the class because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestZvuParserStream)
#include "tst_zvuparser_stream.moc"
