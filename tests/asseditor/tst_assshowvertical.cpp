// Switching a line between override tags and vertical attributes, and the transpose dialog.
#include "asseditortesting.h"

#include "Frames/asseditor/assshowvtohdialog.h"
#include "ass/glwidget.h"
#include "formats/assparser.h"
#include "widgets/common_dialogs.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using namespace asseditortesting;
using Pieces = QList<SubCtx::AssPiece>;

namespace {

// Writes one mark per text character, h for horizontal and a dot otherwise, so pieces "a", "bc"
// (horizontal) and "d" give ".hh.". The result does not depend on how the text is split into
// pieces. Tags and drawings are not part of the item texts and get no mark.
QString horiMarks(const Pieces& pieces)
{
    QString marks;
    for (const SubCtx::AssPiece& piece : pieces)
        for (const SubCtx::AssPieceItem& item : piece.items)
            marks += QString(item.text.size(), item.hori ? QLatin1Char('h') : QLatin1Char('.'));
    return marks;
}

} // namespace

// There is no init() here, so each test sets the languages itself before it builds an editor or
// dialog.
class TestAssShowVertical : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void toVertical_data();
    void toVertical();
    void backToHorizontal_data();
    void backToHorizontal();
    void marksSurviveBothSwitches();
    void drawingSurvivesBothSwitches();
    void transposeThroughTheEditor();
    void transposeDialog_data();
    void transposeDialog();
    void typingKeepsHorizontalMarks_data();
    void typingKeepsHorizontalMarks();
    void transposeKeepsDrawings();
};

void TestAssShowVertical::cleanup()
{
    // Two tests install a handler for the transpose dialog; removing it here also works when one
    // of them stops at a failed check.
    Common::setDialogHandler({});
}

void TestAssShowVertical::toVertical_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QVariantMap>("attributes");
    QTest::addColumn<QString>("text");
    // Override colours are written blue, green, red: &H0000FF& is red and becomes FF0000. Override
    // alpha counts transparency, so 00 turns into the opaque ff in front.
    QTest::newRow("font, size, colour, bold")
        << "{\\fnArial\\fs40\\c&H0000FF&\\1a&H00&\\b1}abc"
        << QVariantMap{{"fn", "Arial"}, {"fs", "40"}, {"f_b", "true"}, {"fColor1", "#ffFF0000"}}
        << "abc";
    // F5 is 245, and 255 - 245 = 10, which has to be written with two digits as 0a.
    QTest::newRow("alpha F5") << "{\\c&H00FF00&\\1a&HF5&}x"
                              << QVariantMap{{"fColor1", "#0a00FF00"}} << "x";
    // 112233 reversed is 332211, and alpha 10 hex is 16, giving 255 - 16 = 239, or ef. The \c tag
    // stands without a \1a and leaves no fColor1 in the expected map.
    QTest::newRow("shadow colour from the fourth pair")
        << "{\\c&H0000FF&\\4c&H112233&\\4a&H10&}x"
        << QVariantMap{{"shadColor", "#ef332211"}} << "x";
    // Only tags in front of the text become attributes. The \i1 between a and b is dropped and
    // appears in neither the map nor the text.
    QTest::newRow("position and alignment") << "{\\an7\\pos(10,20)}a{\\i1}b"
                                            << QVariantMap{{"an", "7"}, {"pos", "10,20"}} << "ab";
    QTest::newRow("no leading tags") << "plain" << QVariantMap{} << "plain";
    QTest::newRow("drawing stays a drawing") << "{\\p1}m 0 0 l 9 0 9 9{\\p0}txt" << QVariantMap{}
                                             << "{\\p1}m 0 0 l 9 0 9 9{\\p0}txt";
    QTest::newRow("tags around a drawing")
        << "{\\b1}{\\p1\\bord2}m 0 0 l 9 0{\\i1}{\\p0}a{\\u1}b"
        << QVariantMap{{"f_b", "true"}, {"bord", "2"}} << "{\\p1\\bord2}m 0 0 l 9 0{\\i1}{\\p0}ab";
}

void TestAssShowVertical::toVertical()
{
    QFETCH(QString, original);
    QFETCH(QVariantMap, attributes);
    QFETCH(QString, text);
    setLanguages(-1, false);
    EditorFixture fixture({line(0, 1000, QString(), original)});
    fixture.open(0);
    auto* preview = fixture.child<GLWidget>("openGLWidget");
    // Starts from a tool other than the expected one, so the later check proves that the switch to
    // vertical itself selects Locate.
    preview->setToolMode(GLWidget::Scale);
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    fixture.child<QCheckBox>("verticalCheckBox")->click();
    QCOMPARE(rows.count(), 1);
    // The fourth signal argument carries the complete new line. Reading it there means this test
    // needs no applyLikePage() and no look at the model.
    const SubCtx::SubtitleDialog result = rows.first().at(3).value<SubCtx::SubtitleDialog>();
    QVERIFY(result.vertical);
    QCOMPARE(result.ext.vertAttr, attributes);
    QCOMPARE(result.ext.original, text);
    QCOMPARE(preview->toolMode(), int(GLWidget::Locate));
    QVERIFY(fixture.child<QPushButton>("transposePushButton")->isEnabled());
    // Underline and the frz rotation are unavailable for vertical lines, whereas the transpose
    // button is available only for them; backToHorizontal() checks the reverse for the two
    // buttons.
    QVERIFY(!fixture.child<QWidget>("underlineButton")->isEnabled());
    QVERIFY(!fixture.child<QWidget>("frzSpin")->isEnabled());
}

void TestAssShowVertical::backToHorizontal_data()
{
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<bool>("tagsOnTranslation");
    // The restored tags go in front of the translation when there is a translation language,
    // otherwise in front of the original. The other text must stay free of tags.
    QTest::newRow("translation language") << 1 << true;
    QTest::newRow("no translation language") << -1 << false;
}

void TestAssShowVertical::backToHorizontal()
{
    QFETCH(int, translationLanguage);
    QFETCH(bool, tagsOnTranslation);
    setLanguages(translationLanguage, true);
    SubCtx::SubtitleDialog vertical = line(0, 1000, QStringLiteral("tr"), QStringLiteral("or"), 1);
    vertical.vertical = true;
    vertical.ext.vertAttr = {{"fn", "Arial"}, {"an", "7"}, {"pos", "10,20"}};
    EditorFixture fixture({vertical});
    fixture.open(0);
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    fixture.child<QCheckBox>("verticalCheckBox")->click();
    QCOMPARE(rows.count(), 1);
    const SubCtx::SubtitleDialog result = rows.first().at(3).value<SubCtx::SubtitleDialog>();
    QVERIFY(!result.vertical);
    const QString tagged = tagsOnTranslation ? result.ext.translation : result.ext.original;
    const QString plain = tagsOnTranslation ? result.ext.original : result.ext.translation;
    // Only the two ends of the tag block are fixed: the font first, alignment and position last.
    // Whatever stands between them is left open.
    QVERIFY2(tagged.startsWith("{\\fnArial"), qPrintable(tagged));
    QVERIFY2(tagged.endsWith("\\an7\\pos(10,20)}" + QString(tagsOnTranslation ? "tr" : "or")),
             qPrintable(tagged));
    QVERIFY(!plain.contains('{'));
    // The attributes are kept after the tags have been written, so switching back does not empty
    // them.
    QCOMPARE(result.ext.vertAttr, vertical.ext.vertAttr);
    QVERIFY(!fixture.child<QPushButton>("transposePushButton")->isEnabled());
    QVERIFY(fixture.child<QWidget>("underlineButton")->isEnabled());
}

void TestAssShowVertical::marksSurviveBothSwitches()
{
    setLanguages(-1, false);
    SubCtx::SubtitleDialog marked = line(0, 1000, QString(), QStringLiteral("{\\b1}abcd"));
    // The item fields are text, ruby id and horizontal mark: a is horizontal, bc carries ruby 3,
    // and \b1 is the piece's own tag and not part of the text.
    marked.ext.originalPieces = {{"\\b1", QString(), {{"a", 0, true}, {"bc", 3, false}, {"d", 0, false}}}};
    marked.ext.ruby.setItems({{3, SubExtRubyItem{3, "k", {}}}});
    marked.hasRuby = true;
    EditorFixture fixture({marked});
    fixture.applyLikePage();
    fixture.open(0);
    auto* box = fixture.child<QCheckBox>("verticalCheckBox");
    // The first click turns the leading tag into an attribute, the second writes it back. Both
    // rebuild the line's text, and the marks and the ruby must still sit on the same characters
    // afterwards.
    box->click();
    box->click();
    const SubCtx::SubtitleDialog result = fixture.editor->workingLine();
    QCOMPARE(horiMarks(result.ext.originalPieces), QStringLiteral("h..."));
    QCOMPARE(AssParser::collectRubySpans(result.ext.originalPieces, result.ext.ruby.items())
                 .value(0).baseText,
             QStringLiteral("bc"));
}

void TestAssShowVertical::drawingSurvivesBothSwitches()
{
    setLanguages(-1, false);
    const QString drawing = QStringLiteral("{\\p1}m 0 0 l 9 0 9 9{\\p0}txt");
    EditorFixture fixture({line(0, 1000, QString(), drawing)});
    fixture.open(0);
    auto* box = fixture.child<QCheckBox>("verticalCheckBox");
    box->click();
    box->click();
    // The whole string has to come back unchanged, since a drawing moves through both switches as
    // text and not as attributes.
    QCOMPARE(fixture.editor->workingLine().ext.original, drawing);
}

void TestAssShowVertical::transposeThroughTheEditor()
{
    setLanguages(-1, false);
    SubCtx::SubtitleDialog vertical = line(0, 1000, QString(), QStringLiteral("abcd"));
    vertical.vertical = true;
    EditorFixture fixture({vertical});
    fixture.applyLikePage();
    fixture.open(0);
    Common::setDialogHandler([](QDialog* dialog) {
        auto* transpose = qobject_cast<AssShowVToHDialog*>(dialog);
        // Another kind of dialog is simply rejected, so it cannot be mistaken for the transpose
        // dialog.
        if (!transpose)
            return int(QDialog::Rejected);
        select(transpose->findChild<QTextEdit*>("origiTextEdit"), 1, 3);
        // The button is clicked inside the handler, so result() already holds the outcome that the
        // editor receives as the dialog's answer.
        transpose->findChild<QPushButton*>("okButton")->click();
        return transpose->result();
    });
    auto* transposeButton = fixture.child<QPushButton>("transposePushButton");
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    transposeButton->click();
    QCOMPARE(horiMarks(fixture.editor->workingLine().ext.originalPieces), QStringLiteral(".hh."));
    QCOMPARE(rows.count(), 1);
    // The same selection is applied a second time. Since b and c are now both horizontal, the
    // marks are taken off again, so transposing works as a toggle.
    transposeButton->click();
    QCOMPARE(horiMarks(fixture.editor->workingLine().ext.originalPieces), QStringLiteral("...."));
    QCOMPARE(fixture.editor->workingLine().ext.original, QStringLiteral("abcd"));
}

void TestAssShowVertical::transposeDialog_data()
{
    QTest::addColumn<QString>("originalMarks");
    QTest::addColumn<bool>("selectOriginal");
    QTest::addColumn<bool>("selectTranslation");
    QTest::addColumn<QString>("expectedOriginal");
    QTest::addColumn<QString>("expectedTranslation");
    // A mixed selection is made uniform by marking: of the first two characters one is already
    // horizontal, and both end up so. Only a fully marked selection is cleared, as
    // transposeThroughTheEditor() shows.
    QTest::newRow("marked and unmarked become marked") << "h..." << true << false << "hh.." << "....";
    // Just one of the two boxes takes effect, the one selected last. The original stays unmarked
    // although it was selected first.
    QTest::newRow("last selection in the translation") << "...." << true << true << "...." << "hh..";
    QTest::newRow("no selection") << "h..." << false << false << "h..." << "....";
}

void TestAssShowVertical::transposeDialog()
{
    QFETCH(QString, originalMarks);
    QFETCH(bool, selectOriginal);
    QFETCH(bool, selectTranslation);
    QFETCH(QString, expectedOriginal);
    QFETCH(QString, expectedTranslation);
    setLanguages(1, false);
    AssTextCells original;
    for (const QChar mark : originalMarks)
        original.append({QLatin1Char('o'), {}, {}, mark == 'h'});
    AssTextCells translation;
    for (int i = 0; i < 4; ++i)
        translation.append({QLatin1Char('t'), {}, {}, false});
    AssShowVToHDialog dialog;
    dialog.setOriginal(original);
    dialog.setTranslation(translation);
    // The order of these two selections matters, because the later one decides which text is
    // changed.
    if (selectOriginal)
        select(dialog.findChild<QTextEdit*>("origiTextEdit"), 0, 2);
    if (selectTranslation)
        select(dialog.findChild<QTextEdit*>("transTextEdit"), 0, 2);
    dialog.findChild<QPushButton*>("okButton")->click();
    // OK accepts the dialog even without a selection; the marks then come back as they were given.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const auto marks = [](const AssTextCells& cells) {
        QString text;
        for (const AssTextChar& cell : cells)
            text += cell.hori ? 'h' : '.';
        return text;
    };
    QCOMPARE(marks(dialog.original()), expectedOriginal);
    QCOMPARE(marks(dialog.translation()), expectedTranslation);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vertical text transpose display"));
}

void TestAssShowVertical::typingKeepsHorizontalMarks_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marks");
    QTest::newRow("before") << 0 << "xabcd" << "..hh.";
    // At 2 the cursor is between the horizontal b and c, so the new character becomes horizontal
    // as well. In the other two rows it is typed at an end of the text, beside an unmarked
    // character, and stays unmarked while the run keeps its letters.
    QTest::newRow("inside") << 2 << "abxcd" << ".hhh.";
    QTest::newRow("after") << 4 << "abcdx" << ".hh..";
}

void TestAssShowVertical::typingKeepsHorizontalMarks()
{
    QFETCH(int, cursor);
    QFETCH(QString, text);
    QFETCH(QString, marks);
    setLanguages(-1, false);
    SubCtx::SubtitleDialog vertical = line(0, 1000, QString(), QStringLiteral("abcd"));
    vertical.vertical = true;
    vertical.ext.originalPieces = {{QString(), QString(), {{"a", 0, false}, {"bc", 0, true}, {"d", 0, false}}}};
    EditorFixture fixture({vertical});
    fixture.applyLikePage();
    fixture.open(0);
    auto* original = fixture.child<QPlainTextEdit>("textEditUp");
    QTextCursor at = original->textCursor();
    at.setPosition(cursor);
    original->setTextCursor(at);
    QTest::keyClicks(original, "x");
    // Read from the model and not from the editor, so the marks must also survive being stored.
    const SubCtx::SubtitleDialog stored = fixture.model.dialogAt(0);
    QCOMPARE(stored.ext.original, text);
    QCOMPARE(horiMarks(stored.ext.originalPieces), marks);
}

void TestAssShowVertical::transposeKeepsDrawings()
{
    setLanguages(-1, false);
    const QString original = QStringLiteral("ab{\\p1}m 0 0 l 10 0 10 10{\\p0}cd");
    SubCtx::SubtitleDialog vertical = line(0, 1000, QString(), original);
    vertical.vertical = true;
    EditorFixture fixture({vertical});
    fixture.applyLikePage();
    fixture.open(0);
    Common::setDialogHandler([](QDialog* dialog) {
        auto* transpose = qobject_cast<AssShowVToHDialog*>(dialog);
        if (!transpose)
            return int(QDialog::Rejected);
        // Positions count the text without the drawing, so 1 to 3 means b and c. In the raw
        // original the same range would hold b and the opening brace.
        select(transpose->findChild<QTextEdit*>("origiTextEdit"), 1, 3);
        transpose->findChild<QPushButton*>("okButton")->click();
        return transpose->result();
    });
    fixture.child<QPushButton>("transposePushButton")->click();
    const SubCtx::SubtitleDialog stored = fixture.model.dialogAt(0);
    QCOMPARE(horiMarks(stored.ext.originalPieces), QStringLiteral(".hh."));
    // The pieces and the stored text are compared separately: both must still have the drawing
    // between the two marked characters.
    QCOMPARE(AssParser::piecesToText(stored.ext.originalPieces), original);
    QCOMPARE(stored.ext.original, original);
}

QTEST_MAIN(TestAssShowVertical)
#include "tst_assshowvertical.moc"
