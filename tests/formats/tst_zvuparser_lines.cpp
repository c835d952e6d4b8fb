/*
 * Checks how ZvuParser writes subtitle lines to XML and reads them back. Most tests fill a
 * SubtitleDialog and send it through roundTrip, which wraps it in a document, saves it with one
 * parser and parses the text with another, so nothing passes between the two sides except the text
 * and static state. Reader tests start from hand-made XML through readLine, which allows forms the
 * writer does not produce. The static layout cache of AssRelocationOutput is the state shared
 * between calls, so the test that uses it fills and clears it itself.
 */
#include "formats/zvuparser.h"

#include "formats/assrelocationoutput.h"

#include <QtTest>

namespace {

// The tag ranges are not part of the document, so they have to be set on the parser before save.
// With the default empty list no line has any ranges.
QString writeText(const SubCtx::SubtitleData& document, const QList<QList<TagRange>>& ranges = {})
{
    ZvuParser parser;
    parser.setTagRanges(ranges);
    QString out;
    parser.save(document, out, false, false, 0, false, false);
    return out;
}

// Every call uses a new parser and a new document, so a value seen in the result came from the
// text or from a default. Pass a list as the second argument to get the tag ranges as well, which
// the parser keeps outside the document.
SubCtx::SubtitleData readText(const QString& text, QList<QList<TagRange>>* ranges = nullptr)
{
    ZvuParser parser;
    SubCtx::SubtitleData document;
    // QVERIFY2 leaves the enclosing function with a plain return, which does not compile in a
    // function that returns a value, hence the lambda. After a failed parse the test is marked as
    // failed, but readText itself continues and returns the document as it stands.
    [&] { QVERIFY2(parser.parse(text, document), qPrintable(text)); }();
    if (ranges)
        *ranges = parser.tagRanges();
    return document;
}

// The body alone: the head holds elements of the same names.
QString bodyOf(const QString& text)
{
    return text.mid(text.indexOf(QStringLiteral("<body")));
}

// The first list becomes the primary part and the others are appended to parts, so parts.at(0) is
// the second list. Ids count from 100: three lists give the primary part id 100 and the others 101
// and 102.
SubCtx::SubtitleData documentOf(const QList<QList<SubCtx::SubtitleDialog>>& parts)
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < parts.size(); ++i) {
        SubCtx::SubtitlePart part;
        part.id = QString::number(100 + i);
        part.dialogs = parts.at(i);
        if (i == 0)
            document.primaryPart = part;
        else
            document.parts.append(part);
    }
    return document;
}

// Returns the first line of the primary part as read back. If the text held no line, value(0)
// yields a default-constructed dialog instead of asserting, and the comparisons in the caller then
// fail. The optional text receives the written XML for checks on its exact form.
SubCtx::SubtitleDialog roundTrip(const SubCtx::SubtitleDialog& dialog, QString* text = nullptr)
{
    const QString written = writeText(documentOf({{dialog}}));
    if (text)
        *text = written;
    return readText(written).primaryPart.dialogs.value(0);
}

// A file of one line whose `t` element holds the given attributes and children.
QString lineXml(const QString& attributes, const QString& children, const QString& meta = QString())
{
    // The three values go into one arg call, which replaces all markers in a single pass. With
    // chained calls, a percent marker inside an inserted value would be taken for a place of the
    // template.
    return QStringLiteral(
               "<zvu><head><meta>%3</meta></head><body><part><t %1>%2</t></part></body></zvu>")
        .arg(attributes, children, meta);
}

// Only the reader is involved here, so the attributes and children can have forms that saving
// would not give. The meta text goes into the head, which is parsed before the body and can change
// how the line is read.
SubCtx::SubtitleDialog readLine(const QString& attributes, const QString& children,
                                const QString& meta = QString())
{
    return readText(lineXml(attributes, children, meta)).primaryPart.dialogs.value(0);
}

SubCtx::SubtitleDialog textLine(const QString& original)
{
    SubCtx::SubtitleDialog dialog;
    dialog.ext.original = original;
    return dialog;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the slot of the same name. Many rows pack the expected fields into one string, so a mismatch
// shows all of them together.
class TestZvuParserLines : public QObject
{
    Q_OBJECT

private slots:
    void indicesRunOverTheWholeFile()
    {
        const SubCtx::SubtitleData document =
            documentOf({{textLine("a"), textLine("b")}, {textLine("c"), textLine("d")}});
        const QString text = writeText(document);
        // Written indices restart in each part, so 1 and 2 both occur twice in a file of two parts
        // with two lines each. The reader does not take them over: it counts through the parts,
        // and the lines of the second part become 3 and 4.
        QCOMPARE(text.count(QStringLiteral("<t index=\"1\"")), 2);
        QCOMPARE(text.count(QStringLiteral("<t index=\"2\"")), 2);

        const SubCtx::SubtitleData back = readText(text);
        QCOMPARE(back.primaryPart.dialogs.at(0).index, 1);
        QCOMPARE(back.primaryPart.dialogs.at(1).index, 2);
        QCOMPARE(back.parts.at(0).dialogs.at(0).index, 3);
        QCOMPARE(back.parts.at(0).dialogs.at(1).ext.original, QStringLiteral("d"));
        QCOMPARE(back.parts.at(0).dialogs.at(1).index, 4);
        // A second file numbers from 1 again.
        QCOMPARE(readText(text).primaryPart.dialogs.at(0).index, 1);
    }

    void partsWithoutIdGetIdsOfTheirFile()
    {
        SubCtx::SubtitleData document = documentOf({{}, {}, {}});
        // A negative id stands for a part without an id of its own and is left out on saving, just
        // like an empty one. The parts therefore do not keep their old numbers: the one set to -2
        // here comes back as -1, because it is the first without an id.
        document.parts[0].id = QStringLiteral("-2");
        document.parts[1].id.clear();
        const QString text = writeText(document);
        QCOMPARE(text.count(QStringLiteral("<part lastModifyTime=\"0\" updateMethod=\"0\"/>")), 2);
        QVERIFY(text.contains(
            QStringLiteral("<part id=\"100\" lastModifyTime=\"0\" updateMethod=\"0\"/>")));

        // The second read must give the same ids. A counter that lived longer than one parse would
        // hand out -3 and -4 here.
        for (int read = 0; read < 2; ++read) {
            const SubCtx::SubtitleData back = readText(text);
            QCOMPARE(back.primaryPart.id, QStringLiteral("100"));
            QCOMPARE(back.parts.size(), 2);
            QCOMPARE(back.parts.at(0).id, QStringLiteral("-1"));
            QCOMPARE(back.parts.at(1).id, QStringLiteral("-2"));
            QCOMPARE(back.parts.at(0).lastModifyTime.toMSecsSinceEpoch(), 0);
            QCOMPARE(back.parts.at(0).updateMethod, QStringLiteral("0"));
        }
    }

    // The parse succeeds, yet it replaces neither the primary part nor its lines. The stage
    // attribute of such a body is not taken over either, so stage stays empty although the text
    // says Axis.
    void aBodyWithoutPartsLeavesTheDocument()
    {
        ZvuParser parser;
        SubCtx::SubtitleData document;
        document.primaryPart.id = QStringLiteral("kept");
        document.primaryPart.dialogs.append(textLine("kept"));
        QVERIFY(parser.parse(QStringLiteral("<zvu><body stage=\"Axis\"><other/></body></zvu>"),
                             document));
        QCOMPARE(document.primaryPart.id, QStringLiteral("kept"));
        QCOMPARE(document.primaryPart.dialogs.size(), 1);
        QCOMPARE(parser.stage(), QString());
    }

    void lineAttributesAreRead_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("expected"); // torder vertical hasRuby
        QTest::newRow("none") << QString() << "0 0 0";
        QTest::newRow("written form") << "torder=\"2\" vertical=\"1\" hasRuby=\"1\""
                                      << "2 1 1";
        // The flags are compared as numbers, not as texts, so 01 and +1 both count as 1.
        QTest::newRow("leading zero counts") << "vertical=\"01\" hasRuby=\"+1\""
                                             << "0 1 1";
        // Only the number 1 sets a flag: 2 and true leave it off. A torder that is not a number
        // reads as 0, the same as a missing one.
        QTest::newRow("other numbers do not") << "torder=\"x\" vertical=\"2\" hasRuby=\"true\""
                                              << "0 0 0";
    }

    void lineAttributesAreRead()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, expected);
        const SubCtx::SubtitleDialog dialog = readLine(attributes, QString());
        QCOMPARE(
            QStringLiteral("%1 %2 %3").arg(dialog.torder).arg(dialog.vertical).arg(dialog.hasRuby),
            expected);
    }

    // A torder of 0, which the reader gives for a missing attribute, is written as 1. Such a line
    // therefore changes its value in the first round trip and is stable afterwards.
    void torderIsWrittenAsOneOrTwo()
    {
        SubCtx::SubtitleDialog dialog;
        dialog.torder = 0;
        QString text;
        QCOMPARE(roundTrip(dialog, &text).torder, 1);
        QVERIFY(text.contains(QStringLiteral("torder=\"1\"")));
        dialog.torder = 2;
        QCOMPARE(roundTrip(dialog).torder, 2);
    }

    void lineChildrenAreRead_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<QString>("expected"); // start end [translation] [original] tags
        // Both the comma and the point are accepted before the milliseconds, and the hour may have
        // one digit. 1:02:03.004 is 3600000 + 120000 + 3000 + 4 = 3723004 ms.
        QTest::newRow("clock texts")
            << "<start-time>00:00:01,500</start-time><end-time>1:02:03.004</end-time>"
            << "1500 3723004 [] [] 0";
        // A plain number of seconds is not a clock text, so 1.5 gives 0 and not 1500.
        QTest::newRow("not clock texts") << "<start-time>1.5</start-time><end-time>soon</end-time>"
                                         << "0 0 [] [] 0";
        // A backslash with a capital N becomes a line break, while a backslash with a small n
        // stays as two characters. Real line breaks in the element are kept.
        QTest::newRow("hard breaks")
            << "<translation>a\\Nb\\nc</translation><original>x\ny</original>"
            << "0 0 [a\nb\\nc] [x\ny] 0";
        QTest::newRow("whitespace kept") << "<translation>  </translation><original>\n</original>"
                                         << "0 0 [  ] [\n] 0";
        QTest::newRow("empty marks") << "<marks/>"
                                     << "0 0 [] [] 0";
        // Marks are collected at any depth below the marks element, so the one inside the unknown
        // x counts too and the result is 2.
        QTest::newRow("marks") << "<marks><mark top=\"g\">one</mark><x><mark>two</mark></x></marks>"
                               << "0 0 [] [] 2";
        // The content of an unknown child is skipped as a whole. Its inner original must not end
        // up as the text of the line.
        QTest::newRow("unknown children") << "<future a=\"1\"><original>inner</original></future>"
                                          << "0 0 [] [] 0";
    }

    void lineChildrenAreRead()
    {
        QFETCH(QString, children);
        QFETCH(QString, expected);
        const SubCtx::SubtitleDialog dialog = readLine(QString(), children);
        QCOMPARE(QStringLiteral("%1 %2 [%3] [%4] %5")
                     .arg(dialog.start)
                     .arg(dialog.end)
                     .arg(dialog.ext.translation, dialog.ext.original)
                     .arg(dialog.tags.size()),
                 expected);
        // A line without a translation element still gets an empty string that is not null, so
        // code that uses isNull sees no difference between a missing and an empty translation.
        QVERIFY(!dialog.ext.translation.isNull());
    }

    void lineBreaksAndControlsSurviveSaving()
    {
        SubCtx::SubtitleDialog dialog;
        // XML line-end handling turns a bare CR LF into LF on reading. The comparison below
        // therefore needs the carriage return to be carried in a form that survives this.
        dialog.ext.translation = QStringLiteral("one\r\ntwo\nthree");
        // The form feed, the escape character and half of a surrogate pair are not allowed in XML
        // 1.0. Saving drops just these characters and keeps the text around them, so the result is
        // still a file that can be parsed.
        dialog.ext.original =
            QStringLiteral("ocr") + QChar(0x0C) + QStringLiteral("text") + QChar(0xD83D);
        dialog.character = QString(QChar(0x1B)) + QStringLiteral("Ann");
        const SubCtx::SubtitleDialog back = roundTrip(dialog);
        QCOMPARE(back.ext.translation, dialog.ext.translation);
        QCOMPARE(back.ext.original, QStringLiteral("ocrtext"));
        QCOMPARE(back.character, QStringLiteral("Ann"));
    }

    void assFieldsOnlyInAssDocuments()
    {
        SubCtx::SubtitleDialog dialog;
        dialog.assFields = {{"Layer", 3}, {"Style", "Sign"}, {"Effect", "Banner;5"}};
        SubCtx::SubtitleData document = documentOf({{dialog}});
        // The document has its default subType here, so the fields stay out of the text even
        // though the line carries them.
        QVERIFY(!writeText(document).contains(QStringLiteral("ass-style")));

        const QString assStyle =
            QStringLiteral("<ass-style><layer>3</layer><style>Sign</style></ass-style>");
        // Without the ass format in the head the element is ignored, and Style keeps the value
        // Default instead of the Sign found in the text.
        QCOMPARE(readLine(QString(), assStyle).assFields.value("Style").toString(),
                 QStringLiteral("Default"));
        const SubCtx::SubtitleDialog ass =
            readLine(QString(), assStyle, QStringLiteral("<format>ass</format>"));
        // For an ass file all seven keys are present, with empty strings for the elements that are
        // missing. Values come back as strings, so a Layer saved as the number 3 is read as "3".
        QCOMPARE(ass.assFields, QVariantMap({{"Layer", "3"},
                                             {"Style", "Sign"},
                                             {"Name", ""},
                                             {"MarginL", ""},
                                             {"MarginR", ""},
                                             {"MarginV", ""},
                                             {"Effect", ""}}));

        // A subType of 1 turns the fields on. The check fixes the order of the elements and shows
        // that fields the line does not set are written as empty elements instead of being left
        // out.
        document.subType = 1;
        QVERIFY(writeText(document).contains(
            QStringLiteral("<layer>3</layer>\n                    <style>Sign</style>\n"
                           "                    <name/>\n                    <margin-l/>")));
    }

    void postilsCharacterAndAlignment()
    {
        SubCtx::SubtitleDialog dialog;
        // The first note has an invalid time, which is written as 0. The second one is 9 ms after
        // the epoch and must keep that value.
        dialog.postils = {{"Too long", "Mia", "u1", QDateTime()},
                          {"Ok", "Li", "u2", QDateTime::fromMSecsSinceEpoch(9)}};
        dialog.character = QStringLiteral("Ann");
        dialog.forceAlign = {12, "fr", "fr-F"};
        QString text;
        const SubCtx::SubtitleDialog back = roundTrip(dialog, &text);
        QVERIFY(text.contains(QStringLiteral("<p uid=\"u1\" editTime=\"0\">")));
        QCOMPARE(back.postils.size(), 2);
        QCOMPARE(back.postils.at(1).content, QStringLiteral("Ok"));
        QCOMPARE(back.postils.at(1).editTime.toMSecsSinceEpoch(), 9);
        QCOMPARE(back.character, QStringLiteral("Ann"));
        QCOMPARE(back.forceAlign, dialog.forceAlign);

        // A default line must not leave traces of its optional elements. The names are searched
        // without a closing bracket, so an element with attributes is found as well.
        const QString plain = bodyOf(writeText(documentOf({{SubCtx::SubtitleDialog()}})));
        for (const char* name :
             {"<ps", "<character", "<force_align", "<dub", "<subExt", "<marks", "<tag"})
            QVERIFY2(!plain.contains(QLatin1String(name)), name);
    }

    void tagRangesFollowTheLines()
    {
        const SubCtx::SubtitleData document =
            documentOf({{textLine("a"), textLine("b"), textLine("c")}, {textLine("d")}});
        // The outer list has one entry per line and runs through the parts without a break: entry
        // 3 belongs to "d", the first line of the second part. The empty entry for "b" has to come
        // back too, otherwise the later ranges would move to the wrong lines.
        const QList<QList<TagRange>> ranges = {{{1, 2}, {3, 4}}, {}, {{5, 6}}, {{7, 8}}};
        const QString text = writeText(document, ranges);
        QVERIFY(text.contains(QStringLiteral(
            "<tag start=\"1\" end=\"2\"/>\n                <tag start=\"3\" end=\"4\"/>")));
        QList<QList<TagRange>> back;
        readText(text, &back);
        QCOMPARE(back, ranges);

        // Lines past the end of the lists get none.
        QCOMPARE(writeText(document, {{{1, 2}}, {}}).count(QStringLiteral("<tag ")), 1);
        // A start that is not a number and a missing end both read as 0, so the tag still gives
        // the range 0 to 0. The tag inside spell is not a direct child of the line and adds
        // nothing.
        readText(
            lineXml(QString(), "<tag start=\"x\"/><spell><tag start=\"9\" end=\"9\"/></spell>"),
            &back);
        QCOMPARE(back, QList<QList<TagRange>>({{{0, 0}}}));
    }

    // A record is written if it has a language, where -1 means none, or, for a cloned voice, a
    // voice id. Dictionary ids alone are enough for a dub element, but it then has no children.
    // The ids are written in numeric order: sorted as texts, 200 would come before 30 and 4.
    void dubElementKeepsWhatCarriesData_data()
    {
        QTest::addColumn<int>("dubLang");
        QTest::addColumn<QString>("voiceId");
        QTest::addColumn<bool>("dictionary");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing") << -1 << QString() << false << QString();
        QTest::newRow("synthetic")
            << 16 << QString() << false << "<dub>\n                    <dub-trans lang=\"16\"";
        QTest::newRow("clone voice without language")
            << -1 << "vc-1" << false
            << "<dub>\n                    <clone-trans lang=\"-1\" voice-id=\"vc-1\"";
        QTest::newRow("dictionaries only")
            << -1 << QString() << true << "<dub dict-list=\"4|30|200\"/>";
    }

    void dubElementKeepsWhatCarriesData()
    {
        QFETCH(int, dubLang);
        QFETCH(QString, voiceId);
        QFETCH(bool, dictionary);
        QFETCH(QString, expected);
        SubCtx::SubtitleDialog dialog;
        dialog.dubTrans.lang = dubLang;
        dialog.cloneTrans.voiceId = voiceId;
        if (dictionary)
            dialog.dictIds = {30, 4, 200};
        QString text;
        const SubCtx::SubtitleDialog back = roundTrip(dialog, &text);
        // The search is limited to the body because of the equal names in the head. For the row
        // that expects no element, this check decides the result.
        QCOMPARE(bodyOf(text).contains(QStringLiteral("<dub")), !expected.isEmpty());
        QVERIFY2(text.contains(expected), qPrintable(text));
        QCOMPARE(back.dubTrans.lang, dubLang);
        QCOMPARE(back.cloneTrans.voiceId, voiceId);
        QCOMPARE(back.cloneTrans.lang, -1);
        QCOMPARE(back.dictIds, dialog.dictIds);
    }

    // Language 0 is a real value, so both records are written. Most factors are saved with two
    // decimals, which turns a speed of 1.234 into 1.23 for good, while the video scale gets five.
    // The clone record stores its styleCode in the attribute updateMd5 and has no place for a
    // language code.
    void dubRecordsAreWrittenInFull()
    {
        SubCtx::SubtitleDialog dialog;
        dialog.dubOrigin.lang = 0;
        dialog.dubOrigin.videoScale = 1.25;
        dialog.dubOrigin.scaleLinespace = 2400;
        dialog.dubOrigin.oldFrom = 100;
        dialog.dubOrigin.speed = 1.234;
        dialog.dubOrigin.text = QStringLiteral("a&b.wav");
        dialog.cloneOrigin.lang = 0;
        dialog.cloneOrigin.voiceId = QStringLiteral("vc");
        dialog.cloneOrigin.styleCode = QStringLiteral("md5");
        dialog.cloneOrigin.videoScale = 0.8;
        QString text;
        const SubCtx::SubtitleDialog back = roundTrip(dialog, &text);
        // The whole start tag is compared as one string, so the order of the attributes and the
        // values of fields that were not set are fixed too. An old-to of -1 means that no earlier
        // time is known.
        QVERIFY(text.contains(QStringLiteral(
            "<dub-origin lang=\"0\" lang-code=\"\" voice-code=\"\" style-code=\"\" "
            "video-scale=\"1.25000\" "
            "scale-linespace=\"2400\" scale-offset=\"0\" old-from=\"100\" old-to=\"-1\" "
            "speed=\"1.23\" "
            "volume=\"1.00\" pitch=\"1.00\" similarity=\"0.50\" stability=\"0.50\" status=\"0\" "
            "duration=\"0\">a&amp;b.wav</dub-origin>")));
        QVERIFY(text.contains(QStringLiteral("<clone-origin lang=\"0\" voice-id=\"vc\" "
                                             "updateMd5=\"md5\" speed=\"1.00\" volume=\"1.00\" "
                                             "pitch=\"1.00\" similarity=\"0.50\" "
                                             "stability=\"0.50\" status=\"0\" duration=\"0\"/>")));
        QCOMPARE(back.dubOrigin.videoScale, 1.25);
        QCOMPARE(back.dubOrigin.scaleLinespace, 2400);
        QCOMPARE(back.dubOrigin.speed, 1.23);
        QCOMPARE(back.dubOrigin.text, QStringLiteral("a&b.wav"));
        // Without a rescale the fitting values read as their defaults.
        QCOMPARE(back.cloneOrigin.videoScale, 1.0);
        QCOMPARE(back.cloneOrigin.scaleLinespace, 1000);
        QCOMPARE(back.cloneOrigin.scaleOffset, 0);
        QCOMPARE(back.cloneOrigin.oldFrom, -1);
        QCOMPARE(back.cloneOrigin.oldTo, -1);
        QCOMPARE(back.cloneOrigin.styleCode, QStringLiteral("md5"));
        QCOMPARE(back.cloneOrigin.langCode, QString());
    }

    // Where the dubbing moved a line from is kept without a slowed picture too.
    void movedLineKeepsItsFirstTimes()
    {
        // The line was moved by 500 ms, from 29000–30500 to 29500–31000, and keeps its length.
        // Both old times must be in the record although the video scale has its default value and
        // is left out.
        SubCtx::SubtitleDialog dialog;
        dialog.start = 29500;
        dialog.end = 31000;
        dialog.dubTrans.lang = 16;
        dialog.dubTrans.oldFrom = 29000;
        dialog.dubTrans.oldTo = 30500;
        QString text;
        const SubCtx::SubtitleDialog back = roundTrip(dialog, &text);
        QVERIFY(text.contains(QStringLiteral("old-from=\"29000\" old-to=\"30500\"")));
        QVERIFY(!text.contains(QStringLiteral("video-scale")));
        QCOMPARE(back.dubTrans.oldFrom, 29000);
        QCOMPARE(back.dubTrans.oldTo, 30500);
        QCOMPARE(back.dubTrans.videoScale, 1.0);
    }

    void dubRecordsAreRead_data()
    {
        QTest::addColumn<QString>("dub");
        QTest::addColumn<QString>("expected"); // lang speed volume pitch similarity status dictIds
        // A record without attributes differs from no record at all: it reads as language 0 and
        // speed 0, while a line without the record keeps -1 and 1. The other absent factors read
        // as their defaults, 1 and 0.5.
        QTest::newRow("bare record") << "<dub><dub-trans/></dub>"
                                     << "0 0 1 1 0.5 0 ";
        // Status 2 does not survive reading and becomes 1, while 3 is kept.
        QTest::newRow("status 2 becomes 1") << "<dub><dub-trans lang=\"4\" status=\"2\"/></dub>"
                                            << "4 0 1 1 0.5 1 ";
        QTest::newRow("status 3 stays") << "<dub><dub-trans status=\"3\"/></dub>"
                                        << "0 0 1 1 0.5 3 ";
        // An attribute that is present but not a number gives 0 and not the default: the empty
        // volume reads as 0, whereas a missing volume reads as 1.
        QTest::newRow("wrong numbers")
            << "<dub><dub-trans lang=\"en\" speed=\"fast\" volume=\"\" status=\"x\"/></dub>"
            << "0 0 0 1 0.5 0 ";
        QTest::newRow("empty pieces") << "<dub dict-list=\"|5||7|\"><dub-trans lang=\"1\"/></dub>"
                                      << "1 0 1 1 0.5 0 5,7";
        QTest::newRow("no records") << "<dub dict-list=\"9\"/>"
                                    << "-1 1 1 1 0.5 0 9";
        // Spaces and signs are accepted. The last number is larger than a 64-bit signed integer
        // can hold, so it becomes 0 just like x, and the two collapse into a single 0.
        QTest::newRow("ids in other forms")
            << "<dub dict-list=\" 8 |+9|-3|x|123456789012345678|12345678901234567890\"/>"
            << "-1 1 1 1 0.5 0 -3,0,8,9,123456789012345678";
    }

    void dubRecordsAreRead()
    {
        QFETCH(QString, dub);
        QFETCH(QString, expected);
        const SubCtx::SubtitleDialog dialog = readLine(QString(), dub);
        const SubCtx::DubData& r = dialog.dubTrans;
        QList<qint64> ids = dialog.dictIds.values();
        // The order in which the ids come out of the container is not relied on, so they are
        // sorted before they are joined for the comparison.
        std::sort(ids.begin(), ids.end());
        QStringList idTexts;
        for (const qint64 id : ids)
            idTexts << QString::number(id);
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(r.lang)
                     .arg(r.speed)
                     .arg(r.volume)
                     .arg(r.pitch)
                     .arg(r.similarity)
                     .arg(r.status)
                     .arg(idTexts.join(QLatin1Char(','))),
                 expected);
        QCOMPARE(dialog.cloneOrigin.lang, -1);
    }

    void charactersAndDictionariesAreRead()
    {
        // The meta text covers a character inside a group, a name that occurs twice, and slices
        // for a known name, an unknown name and no name. Slices are attached to characters by name
        // and do not create any, so only A and B may exist afterwards.
        const QString meta = QStringLiteral(
            "<characters><character name=\"A\" language=\"0\" accent=\"3\" spd=\"1.5\"/>"
            "<group><character name=\"B\" language=\"5\" accent=\"3\"/></group>"
            "<character name=\"A\" language=\"0\" voice=\"later\"/></characters>"
            "<detect-slices><slices character=\"B\"><slice from=\"1\" to=\"2\"/></slices>"
            "<slices character=\"Nobody\"><slice from=\"3\"/></slices><slices><slice/></slices>"
            "</detect-slices>"
            "<dub-dictionaries><dict id=\"9007199254740993\" name=\"D\"><entry type=\"2\" "
            "key=\"k\" "
            "value=\"v\"/></dict></dub-dictionaries>");
        ZvuParser parser;
        SubCtx::SubtitleData document;
        document.dubDictionaries.insert("old", {});
        QVERIFY(parser.parse(QStringLiteral("<zvu><head><meta>%1</meta></head></zvu>").arg(meta),
                             document));
        QCOMPARE(document.characters.keys(), QStringList({"A", "B"}));
        // The second A replaces the first one completely instead of being merged into it. The
        // accent 3 and the speed 1.5 of the first are gone, and the attributes missing from the
        // second give -1 and 0.
        const SubCtx::VoiceCharacter a = document.characters.value("A");
        QCOMPARE(a.actor.voice, QStringLiteral("later"));
        QCOMPARE(a.actor.accent, -1);
        QCOMPARE(a.actor.speed, 0.0); // absent values read as 0
        QCOMPARE(a.track.cloneEmotion, QString());
        QCOMPARE(document.characters.value("B").actor.accent, 3);
        QCOMPARE(document.characters.value("B").track.samples.size(), 1);
        QCOMPARE(document.characters.value("B").track.samples.at(0).to, 2);
        QCOMPARE(document.dubDictionaries.keys(), QStringList({"D"}));
        // The id is 2^53 + 1, the first whole number a double cannot hold. It comes back exactly
        // only if it is read as an integer throughout.
        QCOMPARE(document.dubDictionaries.value("D").id, Q_INT64_C(9007199254740993));
        QCOMPARE(document.dubDictionaries.value("D").entries.value(0).value, QStringLiteral("v"));

        // An empty dictionary element clears the dictionaries the document had, while an empty
        // characters element leaves the existing characters alone.
        SubCtx::SubtitleData emptied;
        emptied.dubDictionaries.insert("old", {});
        emptied.characters.insert("kept", {});
        QVERIFY(
            parser.parse(QStringLiteral("<zvu><head><meta><characters/><dub-dictionaries/></meta>"
                                        "</head></zvu>"),
                         emptied));
        QVERIFY(emptied.dubDictionaries.isEmpty());
        QCOMPARE(emptied.characters.keys(), QStringList({"kept"}));
    }

    void layoutElementsOnlyForRubyAndVerticalLines()
    {
        SubCtx::SubtitleDialog dialog;
        SubExtRubyItem item;
        item.id = 2;
        item.text = QStringLiteral("かん");
        // Each known key has its own attribute name, for example ruby_fa becomes an, and a key
        // without one such as ruby_x is dropped. The empty ruby_fd is written as an empty
        // attribute but is not put into the map again on reading.
        item.attributes = {{"ruby_fa", 5}, {"ruby_fd", ""}, {"ruby_x", "lost"}, {"ruby_fn", "F"}};
        dialog.ext.ruby.setItems({{2, item}});
        dialog.ext.originalPieces = {{"{\\b1}", "漢", {{"漢", 2, false}, {"a", 0, true}}}};
        dialog.ext.translationPieces = {{"", "t", {{"t", 0, false}}}};
        // These keys become XML names, so "bad name" with its space and "2nd" with its leading
        // digit cannot be written and are left out. The keys part and t are valid, but equal the
        // names of elements that build the body.
        dialog.ext.vertAttr = {
            {"angle", 90}, {"bad name", 1}, {"2nd", 2}, {"part", "p"}, {"t", "x"}};
        QString text;
        SubCtx::SubtitleDialog back = roundTrip(dialog, &text);
        QVERIFY(!text.contains(QStringLiteral("subExt")));
        QVERIFY(back.ext.ruby.items().isEmpty());

        dialog.hasRuby = true;
        back = roundTrip(dialog, &text);
        QVERIFY(
            text.contains(QStringLiteral("<ruby id=\"2\" fn=\"F\" an=\"5\" fd=\"\">かん</ruby>")));
        // Ruby alone brings only the pieces of the original. Those of the translation need a
        // vertical line, as the last step of this test shows.
        QVERIFY(!text.contains(QStringLiteral("transPiece")));
        QVERIFY(!text.contains(QStringLiteral("bad name")));
        QVERIFY(back.ext.translationPieces.isEmpty());
        QCOMPARE(back.ext.originalPieces, dialog.ext.originalPieces);
        QCOMPARE(back.ext.ruby.items().value(2).attributes,
                 QVariantMap({{"ruby_fa", "5"}, {"ruby_fn", "F"}}));
        // Names made from keys stay out of the body's own structure.
        QCOMPARE(back.ext.vertAttr, QVariantMap({{"angle", "90"}, {"part", "p"}, {"t", "x"}}));
        // If the reader took the part and t made from keys for real ones, the file would have an
        // additional part or a second line.
        const SubCtx::SubtitleData whole = readText(text);
        QVERIFY(whole.parts.isEmpty());
        QCOMPARE(whole.primaryPart.dialogs.size(), 1);

        dialog.hasRuby = false;
        dialog.vertical = true;
        back = roundTrip(dialog, &text);
        QCOMPARE(back.ext.translationPieces, dialog.ext.translationPieces);
    }

    void piecesAreReadOnlyForTheirLayouts()
    {
        // The same layout element is read for three kinds of line: a plain one takes nothing, a
        // ruby line only the original pieces, and a vertical line the translation pieces as well.
        // The flags of the line therefore have to be known before its children are read.
        const QString subExt = QStringLiteral(
            "<subExt><origPiece><assPiece><text><str rubyId=\"1\" hori=\"true\">a</str>"
            "<str hori=\"1\">b</str></text></assPiece></origPiece>"
            "<transPiece><assPiece><pieceInfo><drawText>t</drawText></pieceInfo></assPiece></"
            "transPiece>"
            "</subExt>");
        SubCtx::SubtitleDialog plain = readLine(QString(), subExt);
        QVERIFY(plain.ext.originalPieces.isEmpty());
        QVERIFY(plain.ext.translationPieces.isEmpty());

        const SubCtx::SubtitleDialog ruby = readLine(QStringLiteral("hasRuby=\"1\""), subExt);
        QCOMPARE(ruby.ext.originalPieces.size(), 1);
        // Only hori="1" sets the flag, so "true" reads as false here. A missing rubyId gives 0.
        QCOMPARE(ruby.ext.originalPieces.at(0).items,
                 QList<SubCtx::AssPieceItem>({{"a", 1, false}, {"b", 0, true}}));
        QVERIFY(ruby.ext.translationPieces.isEmpty());

        const SubCtx::SubtitleDialog vertical = readLine(QStringLiteral("vertical=\"1\""), subExt);
        QCOMPARE(vertical.ext.translationPieces.size(), 1);
        QCOMPARE(vertical.ext.translationPieces.at(0).drawText, QStringLiteral("t"));
        QCOMPARE(vertical.ext.translationPieces.at(0).compileTag, QString());
    }

    void spellingKeepsItsStoredKinds()
    {
        SubCtx::SubtitleDialog dialog;
        // The third number is the kind. Kinds 0, 2 and 3 are stored, 1 and 4 are not, which leaves
        // three of the six words. The only translation word has kind 1, so its element is written
        // empty.
        dialog.ext.originalSpelling = {
            {0, 1, 0, "a"}, {1, 2, 1, "b"}, {2, 3, 2, "c"}, {3, 4, 3, "d"}, {4, 5, 4, "e"}};
        dialog.ext.translationSpelling = {{0, 1, 1, "x"}};
        QString text;
        const SubCtx::SubtitleDialog back = roundTrip(dialog, &text);
        QCOMPARE(text.count(QStringLiteral("<w ")), 3);
        QVERIFY(text.contains(QStringLiteral("<spell>\n                    <translation/>\n")));
        QCOMPARE(back.ext.originalSpelling,
                 QList<SubCtx::SpellWord>({{0, 1, 0, "a"}, {2, 3, 2, "c"}, {3, 4, 3, "d"}}));
        QVERIFY(back.ext.translationSpelling.isEmpty());
    }

    // Cached layouts are found by line index and saved inside the line they belong to. An entry is
    // written only if it still fits: it must be of the same kind, vertical or ruby, and its ext
    // must equal that of the line.
    void layoutCacheTravelsWithTheLine()
    {
        SubCtx::SubtitleDialog dialog;
        dialog.index = 1;
        dialog.vertical = true;
        dialog.ext.original = QStringLiteral("縦");
        AssLayoutCacheEntry entry;
        entry.vertical = true;
        entry.parFactor = 1.333333333;
        entry.ext = dialog.ext;
        entry.text =
            QStringLiteral("Dialogue: 0,0:00:00.00,0:00:01.00,Default_vertical,,0,0,0,,縦");
        AssRelocationOutput::layoutCache().insert(1, entry);

        QString text;
        SubCtx::SubtitleData document = documentOf({{dialog}});
        document.languages.translationLanguage = 16;
        text = writeText(document);
        QVERIFY(text.contains(QStringLiteral("<assCache par=\"1.33333\">") + entry.text
                              + "</assCache>"));
        // The cache is static and would still hold the entry inserted above. After clearing it,
        // anything found under index 1 must come from reading the text.
        AssRelocationOutput::layoutCache().clear();
        readText(text);
        const AssLayoutCacheEntry restored = AssRelocationOutput::layoutCache().value(1);
        // The factor is rounded when it is written, so 1.333333333 comes back as 1.33333.
        QCOMPARE(restored.parFactor, 1.33333);
        QCOMPARE(restored.text, entry.text);
        QVERIFY(restored.vertical && !restored.hasRuby && !restored.singleLanguage);
        QCOMPARE(restored.ext, dialog.ext);

        // The file's findings are read after the layout, so the restored entry no longer fits.
        document.primaryPart.dialogs[0].ext.originalSpelling = {{0, 1, 0, "縦"}};
        // The entry needs the new spelling result too, otherwise it would no longer equal the ext
        // of the line and the next save would leave it out.
        AssRelocationOutput::layoutCache()[1].ext = document.primaryPart.dialogs[0].ext;
        text = writeText(document);
        QVERIFY(text.contains(QStringLiteral("assCache")));
        readText(text);
        // Reading restores an entry whose ext lacks the spelling words, while the line that was
        // read has them. The two differ, so saving the document just read writes no layout.
        QVERIFY(!writeText(readText(text)).contains(QStringLiteral("assCache")));

        // A layout of another kind of line is not written.
        dialog.vertical = false;
        dialog.hasRuby = true;
        // The entry still says vertical while the line is now a ruby line.
        AssRelocationOutput::layoutCache().insert(1, entry);
        QVERIFY(!writeText(documentOf({{dialog}})).contains(QStringLiteral("assCache")));
        // The cache outlives this test, so it is emptied for whatever runs after it in the same
        // process.
        AssRelocationOutput::layoutCache().clear();
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// after the class because a Q_OBJECT class declared in a source file has its generated code
// compiled there.
QTEST_GUILESS_MAIN(TestZvuParserLines)
#include "tst_zvuparser_lines.moc"
