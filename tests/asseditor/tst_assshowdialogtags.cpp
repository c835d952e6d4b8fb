// What each tag and style control writes into the line, and how the line is loaded back.
#include "asseditortesting.h"

#include "Frames/asseditor/assshowdialog.h"
#include "ass/glwidget.h"
#include "widgets/colorbutton.h"
#include "widgets/common_boxes.h"
#include "widgets/dialogtextedit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

using namespace asseditortesting;

// Lets QVariant hold the attribute operations, so that value<>() can read them back from a
// recorded signal. The macro has to stand at global scope, before the first such use.
Q_DECLARE_METATYPE(AssShowDialog::AttributeOps)

class TestAssShowDialogTags : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // Qt Test pairs a test with its table by name, so a test and its _data function have to be
    // renamed together.
    void tagWriter_data();
    void tagWriter();
    void lineAttributes_data();
    void lineAttributes();
    void scaleLockRaisesTheWidthToOne();
    void resetStyleCombos_data();
    void resetStyleCombos();
    void emptyEditorsClearPiecesAndRuby();
    void verticalLineChangesItsAttributes();
    void undoKeyWithEmptyStack();
    void undoKeyRestoresTheBorder();
    void readOnlyOriginal_data();
    void readOnlyOriginal();
    void alignmentOutsideTheButtons_data();
    void alignmentOutsideTheButtons();
    void typedTextReachesTheDocument();
    void typedChangeIsLogged();
};

// Qt Test calls this before each test function and again for each row of a table. Registering a
// type twice is harmless.
void TestAssShowDialogTags::init()
{
    qRegisterMetaType<SubCtx::SubtitleDialog>();
    qRegisterMetaType<AssShowDialog::AttributeOps>();
}

// Runs after a failed test too. readOnlyOriginal installs a handler that captures its locals by
// reference, so it must be gone before another test can open a message box.
void TestAssShowDialogTags::cleanup()
{
    Common::setMessageBoxHandler({});
}

// One control action: "b" (bold button), "spin:name:value", "pos:x:y", "org:x:y",
// "move:x1:y1:x2:y2", "frx:a", "colour1:#rrggbb", "an:n".
static void act(EditorFixture& fixture, const QString& action)
{
    // The colon separates the parts, so a value cannot contain one. "spin:bordSpinBox:4" gives
    // "spin", "bordSpinBox" and "4".
    const QStringList parts = action.split(QLatin1Char(':'));
    GLWidget* preview = fixture.child<GLWidget>("openGLWidget");
    const QString& kind = parts.at(0);
    if (kind == QLatin1String("b")) {
        fixture.child<QAbstractButton>("boldButton")->click();
    } else if (kind == QLatin1String("dspin")) {
        // setValue() signals a change only when the number differs from the one shown, so a row
        // that expects a tag has to ask for a value the loaded line does not have.
        fixture.editor->findChild<QDoubleSpinBox*>(parts.at(1))->setValue(parts.at(2).toDouble());
    } else if (kind == QLatin1String("spin")) {
        fixture.editor->findChild<QSpinBox*>(parts.at(1))->setValue(parts.at(2).toInt());
    } else if (kind == QLatin1String("pos")) {
        // Preview coordinates run from -1 to 1 with y pointing up. On a 1920 x 1080 script the
        // column is (x + 1) / 2 * 1920 and the row (1 - y) / 2 * 1080, so 0:0 becomes (960,540).
        emit preview->positionChanged(parts.at(1).toFloat(), parts.at(2).toFloat());
    } else if (kind == QLatin1String("org")) {
        emit preview->originChanged(parts.at(1).toFloat(), parts.at(2).toFloat());
    } else if (kind == QLatin1String("move")) {
        emit preview->move(parts.at(1).toFloat(), parts.at(2).toFloat(), parts.at(3).toFloat(),
                           parts.at(4).toFloat());
    } else if (kind == QLatin1String("colour1")) {
        // QColor reads eight digits as alpha, red, green and blue, in that order.
        fixture.child<ColorButton>("primaryButton")->setColor(QColor(parts.at(1)));
    } else if (kind == QLatin1String("an")) {
        fixture.editor->findChild<QAbstractButton*>(QStringLiteral("align") + parts.at(1))->click();
    } else {
        // QFAIL returns from act() alone: the test is marked as failed, but the caller's loop goes
        // on to its next action.
        QFAIL(qPrintable(action));
    }
}

// torder decides which text takes the tags that belong to the whole line: 1 the translation, 2 the
// original. A translationLanguage of -1 leaves the original as the target. Cursor offsets count
// the characters of the raw text, braces and tags included, with each doubled backslash as one.
void TestAssShowDialogTags::tagWriter_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<int>("torder");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<QString>("editor"); // "translation" or "original"
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selectionEnd"); // -1: none
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("expectedTranslation");
    QTest::addColumn<QString>("expectedOriginal");

    const QStringList bold{"b"};
    QTest::newRow("insertion at the cursor")
        << "" << "hello world" << 1 << -1 << "original" << 5 << -1 << bold << ""
        << "hello{\\b1} world";
    // The second click changes the tag that the first one wrote instead of adding another, so b1
    // turns to b0 inside the same braces.
    QTest::newRow("bold again in the same block gives 0")
        << "" << "hello world" << 1 << -1 << "original" << 5 << -1 << QStringList{"b", "b"} << ""
        << "hello{\\b0} world";
    QTest::newRow("bold a third time gives 1")
        << "" << "hello world" << 1 << -1 << "original" << 5 << -1 << QStringList{"b", "b", "b"}
        << "" << "hello{\\b1} world";
    // Offsets 0 to 5 select "hello". The block takes the place of the word, and " world" stays.
    QTest::newRow("selection replaced by the block")
        << "" << "hello world" << 1 << -1 << "original" << 0 << 5 << bold << "" << "{\\b1} world";
    // Offset 3 falls within the name \bord. The new tag goes before the closing brace, so the tag
    // under the cursor is not split.
    QTest::newRow("segment path inside a block")
        << "" << "{\\bord2}hi" << 1 << -1 << "original" << 3 << -1 << bold << ""
        << "{\\bord2\\b1}hi";
    // A line keeps either \pos or \move. The result has one block, with no empty one left where
    // \move stood.
    QTest::newRow("pos removes move")
        << "" << "{\\move(1,2,3,4)}hi" << 1 << -1 << "original" << 0 << -1
        << QStringList{"pos:0:0"} << "" << "{\\pos(960,540)}hi";
    // The path starts at (-1,1), the top left corner, and ends at (1,-1), the bottom right, hence
    // 0,0 and 1920,1080.
    QTest::newRow("move removes pos")
        << "" << "{\\pos(1,2)}hi" << 1 << -1 << "original" << 0 << -1
        << QStringList{"move:-1:1:1:-1"} << "" << "{\\move(0,0,1920,1080)}hi";
    // torder 2 sends \pos to the original although the cursor is in the translation. It replaces
    // 5,6 there, while the translation loses its \move and, with nothing left inside, the whole
    // block.
    QTest::newRow("pos removes move from the other text too")
        << "{\\move(1,2,3,4)}t" << "{\\pos(5,6)}o" << 2 << 16 << "translation" << 1 << -1
        << QStringList{"pos:0:0"} << "t" << "{\\pos(960,540)}o";
    QTest::newRow("org leaves pos")
        << "" << "{\\pos(1,2)}hi" << 1 << -1 << "original" << 0 << -1
        << QStringList{"org:0:0"} << "" << "{\\pos(1,2)\\org(960,540)}hi";
    // The cursor is in the original, yet torder 1 puts the rotation in the translation. The next
    // row is the mirror image.
    QTest::newRow("frz in the translation first, cursor in the original")
        << "t1" << "o1" << 1 << 16 << "original" << 2 << -1
        << QStringList{"dspin:frzSpin:30"} << "{\\frz30}t1" << "o1";
    QTest::newRow("frz in the original first")
        << "t1" << "o1" << 2 << 16 << "translation" << 2 << -1
        << QStringList{"dspin:frzSpin:30"} << "t1" << "{\\frz30}o1";
    // Offset 9 is inside the second block. The first block takes the 30, the second loses \frz6
    // and disappears because it is empty, and the third keeps \frz7.
    QTest::newRow("frz replaces the first block's own")
        << "" << "{\\frz5}a{\\frz6}b{\\frz7}c" << 1 << -1 << "original" << 9 << -1
        << QStringList{"dspin:frzSpin:30"} << "" << "{\\frz30}ab{\\frz7}c";
    // "{\b1}" has five characters, so offset 6 lies between h and i. The tag still joins the block
    // that opens the line.
    QTest::newRow("fscx outside visible text goes to the first block")
        << "" << "{\\b1}hi" << 1 << -1 << "original" << 6 << -1
        << QStringList{"dspin:fscxSpin:150"} << "" << "{\\b1\\fscx150}hi";
    // There is no opening block to extend, so one is made at offset 0 and not at the cursor's
    // offset 1.
    QTest::newRow("fscx with visible text at the start is a new block")
        << "" << "hi" << 1 << -1 << "original" << 1 << -1 << QStringList{"dspin:fscxSpin:150"}
        << "" << "{\\fscx150}hi";
    // Spacing, unlike scale, starts at the cursor: offset 2 splits "hello" into "he" and "llo".
    QTest::newRow("fsp in visible text is a block at the cursor")
        << "" << "hello" << 1 << -1 << "original" << 2 << -1 << QStringList{"spin:fontSpacingSpin:3"}
        << "" << "he{\\fsp3}llo";
    // Offset 3 is inside {\b1}. The line opens with visible text, so a new block is made in front
    // of x and {\b1} stays as it was.
    QTest::newRow("fsp inside a block goes to the first block")
        << "" << "x{\\b1}hi" << 1 << -1 << "original" << 3 << -1
        << QStringList{"spin:fontSpacingSpin:3"} << "" << "{\\fsp3}x{\\b1}hi";
    // torder 1 would choose the translation, but without a translation language the original takes
    // the tag.
    QTest::newRow("no translation language: line tag in the original")
        << "" << "o" << 1 << -1 << "original" << 0 << -1 << QStringList{"dspin:frzSpin:30"}
        << "" << "{\\frz30}o";
    // The tag lists blue, green, red, so ff0000 is written as 0000FF. Its alpha counts the other
    // way round: 255 - 128 = 127, which is 7F.
    QTest::newRow("colour and alpha")
        << "" << "{\\b1}hi" << 1 << -1 << "original" << 2 << -1 << QStringList{"colour1:#80ff0000"}
        << "" << "{\\b1\\c&H0000FF&\\1a&H7F&}hi";
    QTest::newRow("border")
        << "" << "{\\b1}hi" << 1 << -1 << "original" << 2 << -1 << QStringList{"spin:bordSpinBox:4"}
        << "" << "{\\b1\\bord4}hi";
    QTest::newRow("alignment goes to the start")
        << "" << "{\\b1}hi" << 1 << -1 << "original" << 6 << -1 << QStringList{"an:7"} << ""
        << "{\\b1\\an7}hi";
}

// Opens a document of one line, places the cursor, performs the actions and checks the last
// modifyCurrentRow signal against both expected texts.
void TestAssShowDialogTags::tagWriter()
{
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(int, torder);
    QFETCH(int, translationLanguage);
    QFETCH(QString, editor);
    QFETCH(int, cursor);
    QFETCH(int, selectionEnd);
    QFETCH(QStringList, actions);
    QFETCH(QString, expectedTranslation);
    QFETCH(QString, expectedOriginal);

    setLanguages(translationLanguage, true);
    EditorFixture fixture({line(0, 1000, translation, original, torder)});
    fixture.open(0);
    // Up shows the translation, down the original.
    DialogTextEdit* box = fixture.child<DialogTextEdit>(
        editor == QLatin1String("translation") ? "textEditUp" : "textEditDown");
    box->setFocus();
    // The mark is set by hand on both boxes, so exactly one has it whatever opening the line or
    // moving the focus did before.
    fixture.child<DialogTextEdit>("textEditUp")->setMarked(box->objectName() == "textEditUp");
    fixture.child<DialogTextEdit>("textEditDown")->setMarked(box->objectName() == "textEditDown");
    QTextCursor textCursor = box->textCursor();
    textCursor.setPosition(cursor);
    // The plain setPosition() above moved the anchor too. KeepAnchor leaves it there, so the text
    // between the two offsets becomes the selection.
    if (selectionEnd >= 0)
        textCursor.setPosition(selectionEnd, QTextCursor::KeepAnchor);
    box->setTextCursor(textCursor);

    // Connected after the line is open and the cursor is placed, so signals from loading are not
    // counted.
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    for (const QString& action : actions)
        act(fixture, action);
    // last() needs a list that is not empty, so this check comes first. Several signals may
    // arrive, and the last one carries the final text.
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.last().at(0).toInt(), 0);
    QCOMPARE(rows.last().at(1).toString(), expectedTranslation);
    QCOMPARE(rows.last().at(2).toString(), expectedOriginal);
    // The line sent along has to agree with the separate text argument. It also carries the
    // recorded edits that the undo key works from.
    const auto sent = rows.last().at(3).value<SubCtx::SubtitleDialog>();
    QCOMPARE(sent.ext.original, expectedOriginal);
    QVERIFY(!sent.tagPropertyEdits.isEmpty());
}

// The test handles "effect:" and "style:" itself and passes the rest to act(). The style is given
// by its index in the combo box, where 1 is expected to be "Top".
void TestAssShowDialogTags::lineAttributes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("margin left") << "spin:marginLSpinBox:33" << "MarginL" << "33";
    QTest::newRow("margin right") << "spin:marginRSpinBox:34" << "MarginR" << "34";
    QTest::newRow("margin vertical") << "spin:marginVSpinBox:35" << "MarginV" << "35";
    QTest::newRow("layer") << "spin:layerSpinBox:7" << "Layer" << "7";
    QTest::newRow("effect") << "effect:Banner;20" << "Effect" << "Banner;20";
    QTest::newRow("style") << "style:1" << "Style" << "Top";
}

// These controls change fields of the line and not its text, so one modifyCurrentRowStyle signal
// is expected and no modifyCurrentRow.
void TestAssShowDialogTags::lineAttributes()
{
    QFETCH(QString, action);
    QFETCH(QString, key);
    QFETCH(QString, value);

    setLanguages(16, true);
    EditorFixture fixture({line(0, 1000, "t", "o")});
    fixture.open(0);
    QSignalSpy styles(fixture.editor.get(), &AssShowDialog::modifyCurrentRowStyle);
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    // The prefixes are 7 and 6 characters long, which is what mid() cuts off below:
    // "effect:Banner;20" leaves "Banner;20".
    if (action.startsWith(QLatin1String("effect:")))
        fixture.child<QLineEdit>("effectEdit")->setText(action.mid(7));
    else if (action.startsWith(QLatin1String("style:")))
        fixture.child<QComboBox>("styleAttrCombo")->setCurrentIndex(action.mid(6).toInt());
    else
        act(fixture, action);
    QCOMPARE(styles.count(), 1);
    // This value differs by kind of change: 0x10000 here, 0x20000 for the attributes of a vertical
    // line.
    QCOMPARE(styles.at(0).at(3).toInt(), 0x10000);
    const QVariantMap fields = styles.at(0).at(1).toMap();
    QCOMPARE(fields.value(key).toString(), value);
    // The map holds six fields whichever control was changed, not just the changed one.
    QCOMPARE(fields.size(), 6);
    QCOMPARE(rows.count(), 0);
}

// The lock keeps the ratio of width to height, here 100 / 200 = 0.5. A height of 1.5 would give a
// width of 0.75, which is raised to 1, and the ratio then follows the raised width.
void TestAssShowDialogTags::scaleLockRaisesTheWidthToOne()
{
    setLanguages(-1, true);
    EditorFixture fixture({line(0, 1000, "", "{\\fscx100\\fscy200}hi")});
    fixture.open(0);
    auto* width = fixture.child<QDoubleSpinBox>("fscxSpin");
    auto* height = fixture.child<QDoubleSpinBox>("fscySpin");
    QCOMPARE(width->value(), 100.0);
    QCOMPARE(height->value(), 200.0);
    fixture.child<QAbstractButton>("lockScaleButton")->click();
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    height->setValue(1.5);
    QCOMPARE(width->value(), 1.0);
    // One edit of the height sends two signals because the width moves with it. By the last one
    // both tags are up to date.
    QCOMPARE(rows.count(), 2);
    QCOMPARE(rows.last().at(2).toString(), QStringLiteral("{\\fscx1\\fscy1.5}hi"));
    // The ratio is now 1 / 1.5: a height of 3 gives a width of 2.
    height->setValue(3);
    QCOMPARE(width->value(), 2.0);
}

// emptyItemHidden also tells the test which item to expect at first: the style named by \r when
// true, item 2 when false.
void TestAssShowDialogTags::resetStyleCombos_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("emptyItemHidden");

    QTest::newRow("clear drops the emptied block") << "{\\rTop}hi" << "(Clear)" << "hi" << true;
    QTest::newRow("clear keeps other tags") << "{\\rTop\\b1}hi" << "(Clear)" << "{\\b1}hi" << true;
    QTest::newRow("a style put in front") << "hi" << "Top" << "{\\rTop}hi" << false;
    QTest::newRow("a style renamed") << "{\\rTop}hi" << "Default" << "{\\rDefault}hi" << true;
}

void TestAssShowDialogTags::resetStyleCombos()
{
    QFETCH(QString, original);
    QFETCH(QString, choice);
    QFETCH(QString, expected);
    QFETCH(bool, emptyItemHidden);

    setLanguages(16, true);
    EditorFixture fixture({line(0, 1000, "t", original)});
    // The lists are filled before the line is opened, so that the style in its \r tag has an item
    // to match.
    fixture.editor->refillStyleLists();
    fixture.open(0);
    auto* combo = fixture.child<QComboBox>("originalStyleCombo");
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->currentIndex(), emptyItemHidden ? combo->findText("Top") : 2);
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    // Choosing the item already shown would send nothing, so every row picks a different one.
    combo->setCurrentIndex(combo->findText(choice));
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("t"));
    QCOMPARE(rows.at(0).at(2).toString(), expected);
}

// With both texts empty, a border change writes no tag. The signal still comes, with empty texts,
// and the line it carries has lost its ruby and its pieces.
void TestAssShowDialogTags::emptyEditorsClearPiecesAndRuby()
{
    setLanguages(16, true);
    SubCtx::SubtitleDialog ruby = line(0, 1000, "", "");
    SubExtRubyItem item;
    item.id = 1;
    item.text = QStringLiteral("かな");
    ruby.ext.ruby.setItems({{1, item}});
    // The flag and the item are both set, so the test can see that both are cleared.
    ruby.hasRuby = true;
    EditorFixture fixture({ruby});
    fixture.open(0);
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    fixture.child<QSpinBox>("bordSpinBox")->setValue(5);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0).at(1).toString(), QString());
    QCOMPARE(rows.at(0).at(2).toString(), QString());
    const auto sent = rows.at(0).at(3).value<SubCtx::SubtitleDialog>();
    QVERIFY(!sent.hasRuby);
    QVERIFY(sent.ext.ruby.items().isEmpty());
    QVERIFY(sent.ext.originalPieces.isEmpty());
    QVERIFY(sent.ext.translationPieces.isEmpty());
}

// On a vertical line the border and bold controls change attributes kept beside the text, so
// modifyCurrentRow stays silent and each action sends one modifyCurrentRowStyle.
void TestAssShowDialogTags::verticalLineChangesItsAttributes()
{
    setLanguages(16, true);
    SubCtx::SubtitleDialog vertical = line(0, 1000, "t", "o");
    vertical.vertical = true;
    // This 2 is the old value that the border's operation has to record below.
    vertical.ext.vertAttr = {{QStringLiteral("bord"), QStringLiteral("2")}};
    EditorFixture fixture({vertical});
    fixture.open(0);
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    QSignalSpy styles(fixture.editor.get(), &AssShowDialog::modifyCurrentRowStyle);
    fixture.child<QSpinBox>("bordSpinBox")->setValue(4);
    fixture.child<QAbstractButton>("boldButton")->click();
    QCOMPARE(rows.count(), 0);
    QCOMPARE(styles.count(), 2);
    QCOMPARE(styles.at(0).at(3).toInt(), 0x20000);
    QCOMPARE(styles.at(0).at(1).toMap().value("bord").toString(), QStringLiteral("4"));
    QCOMPARE(styles.at(1).at(1).toMap().value("f_b").toString(), QStringLiteral("true"));
    // The operations form a stack, with the border at the bottom and bold on top. The border's
    // entry holds the old and the new value, "2" and "4". Bold is "b" here although its key in the
    // map is "f_b".
    const auto ops = styles.at(1).at(2).value<AssShowDialog::AttributeOps>();
    QCOMPARE(ops.size(), 2);
    QCOMPARE(ops.top().first, QStringLiteral("b"));
    QCOMPARE(ops.at(0).second.toStringList(), (QStringList{"2", "4"}));
}

// Ctrl+Z asks for an undo even when the line has no recorded edit. The controls then go to default
// values and not back to the line's tags: border 5 to 2, shadow 4 to 2, blur 3 to 0.
void TestAssShowDialogTags::undoKeyWithEmptyStack()
{
    setLanguages(-1, true);
    EditorFixture fixture({line(0, 1000, "", "{\\bord5\\shad4\\blur3\\an7}hi")});
    fixture.open(0);
    QCOMPARE(fixture.child<QSpinBox>("bordSpinBox")->value(), 5);
    QVERIFY(fixture.editor->findChild<QAbstractButton*>("align7")->isChecked());
    QSignalSpy undo(fixture.editor.get(), &AssShowDialog::tryUndo);
    QTest::keyClick(fixture.child<DialogTextEdit>("textEditDown"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undo.count(), 1);
    QCOMPARE(fixture.child<QSpinBox>("bordSpinBox")->value(), 2);
    QCOMPARE(fixture.child<QSpinBox>("shadSpinBox")->value(), 2);
    QCOMPARE(fixture.child<QSpinBox>("blurSpinBox")->value(), 0);
    // align7 was checked at the start. The loop shows that it was released and that no other
    // button took over.
    for (int n = 1; n <= 9; ++n)
        QVERIFY(!fixture.editor->findChild<QAbstractButton*>(QStringLiteral("align%1").arg(n))
                     ->isChecked());
    QVERIFY(fixture.child<QWidget>("alignWidget")->isHidden());
    // A release and other modifiers do not undo.
    QTest::keyRelease(fixture.child<DialogTextEdit>("textEditDown"), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(fixture.child<DialogTextEdit>("textEditDown"), Qt::Key_Z,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(undo.count(), 1);
}

// Plays the page's part in an undo: the slot puts the old text back into the model while the
// editor is still handling the key, and the editor then restores its border control from 6 to 3.
void TestAssShowDialogTags::undoKeyRestoresTheBorder()
{
    setLanguages(-1, true);
    EditorFixture fixture({line(0, 1000, "", "{\\bord3}hi")});
    // Makes the editor's changes reach the model, which the slot below and the check for
    // "{\bord6}hi" depend on.
    fixture.applyLikePage();
    const SubCtx::SubtitleDialog before = fixture.model.dialogAt(0);
    QObject::connect(fixture.editor.get(), &AssShowDialog::tryUndo, &fixture.model,
                     [&fixture, before] {
                         // The page's undo runs first and leaves the operation on the stack it
                         // hands back; the editor reads the operation it undid from it.
                         SubCtx::SubtitleDialog undone = before;
                         // The text is the old one, but the edits come from the current line, so
                         // the change from 3 to 6 is still there to be read.
                         undone.tagPropertyEdits = fixture.model.dialogAt(0).tagPropertyEdits;
                         fixture.model.updateDialog(0, undone);
                     });
    fixture.open(0);
    auto* border = fixture.child<QSpinBox>("bordSpinBox");
    QCOMPARE(border->value(), 3);
    border->setValue(6);
    QCOMPARE(fixture.model.dialogAt(0).ext.original, QStringLiteral("{\\bord6}hi"));
    QTest::keyClick(fixture.child<DialogTextEdit>("textEditDown"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(border->value(), 3);
    QCOMPARE(fixture.child<QSpinBox>("shadSpinBox")->value(), 2);
    QCOMPARE(fixture.child<QSpinBox>("blurSpinBox")->value(), 0);
    QCOMPARE(fixture.child<DialogTextEdit>("textEditDown")->toPlainText(),
             QStringLiteral("{\\bord3}hi"));
}

// The answer is an index into the box's buttons: 0 goes to the ruby editor, 1 modifies directly, 2
// cancels. With a content lock no box opens, so that row's 1 is not used.
void TestAssShowDialogTags::readOnlyOriginal_data()
{
    QTest::addColumn<bool>("contentLock");
    QTest::addColumn<bool>("ruby");
    QTest::addColumn<int>("answer"); // button index: 0 No, 1 Yes, 2 Cancel
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("rubyPage");

    QTest::newRow("ruby: directly modify") << false << true << 1 << true << true << false;
    QTest::newRow("ruby: go to ruby editor") << false << true << 0 << true << false << true;
    QTest::newRow("ruby: cancel") << false << true << 2 << true << false << false;
    QTest::newRow("content lock") << true << false << 1 << false << false << false;
}

// Ruby and a content lock both make the original read-only. A key press then opens a question for
// ruby and has no effect under the lock.
void TestAssShowDialogTags::readOnlyOriginal()
{
    QFETCH(bool, contentLock);
    QFETCH(bool, ruby);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, writable);
    QFETCH(bool, rubyPage);

    setLanguages(16, true);
    SubCtx::SubtitleDialog withRuby = line(0, 1000, "t", "漢字");
    withRuby.hasRuby = ruby;
    EditorFixture fixture({withRuby});
    SubCtx::SubtitleLock lock;
    lock.lockContent = contentLock;
    // Set before open(), so the box is already read-only when the line is shown.
    fixture.model.setSubtitleLock(lock);
    fixture.open(0);
    auto* original = fixture.child<DialogTextEdit>("textEditDown");
    QVERIFY(original->isReadOnly());
    QStringList texts;
    QStringList buttons;
    // The handler returns the answer at once, so no box blocks the test. It refers to locals of
    // this function, and cleanup() removes it.
    Common::setMessageBoxHandler([&](const Common::MessageBoxRequest& request) {
        texts << request.text;
        for (const Common::MessageBoxButton& button : request.buttons)
            buttons << button.text;
        return answer;
    });
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    QTest::keyClick(original, Qt::Key_A);
    QCOMPARE(texts.size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(buttons, (QStringList{"Go to ruby editor", "Directly modify", "Cancel"}));
    QCOMPARE(!original->isReadOnly(), writable);
    QCOMPARE(fixture.editor->isRubyPageShown(), rubyPage);
    // Modifying directly sends one change, and the line in it has given up its ruby. The other
    // answers leave the document alone.
    QCOMPARE(rows.count(), writable ? 1 : 0);
    if (writable)
        QVERIFY(!rows.at(0).at(3).value<SubCtx::SubtitleDialog>().hasRuby);
}

// The buttons cover 1 to 9, and checkedId() is -1 when none is checked. An alignment of 12 must
// not be read as 1 or 2.
void TestAssShowDialogTags::alignmentOutsideTheButtons_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<int>("checked");
    QTest::newRow("an0") << "{\\an0}hi" << -1;
    QTest::newRow("an3") << "{\\an3}hi" << 3;
    QTest::newRow("an12") << "{\\an12}hi" << -1;
    QTest::newRow("an12 after text") << "hi{\\an12}" << -1;
    QTest::newRow("none") << "hi" << -1;
}

void TestAssShowDialogTags::alignmentOutsideTheButtons()
{
    QFETCH(QString, original);
    QFETCH(int, checked);
    setLanguages(-1, true);
    EditorFixture fixture({line(0, 1000, "", original)});
    fixture.open(0);
    QCOMPARE(fixture.child<QButtonGroup>("alignButtonGroup")->checkedId(), checked);
    // isHidden() reports the widget's own state, so the result does not depend on the window being
    // on screen.
    QCOMPARE(fixture.child<QWidget>("alignWidget")->isHidden(), checked == -1);
}

// Keys arrive one at a time, so intermediate texts may be sent as well; the last signal has to
// hold the complete tag.
void TestAssShowDialogTags::typedTextReachesTheDocument()
{
    setLanguages(-1, true);
    EditorFixture fixture({line(0, 1000, "", "hi")});
    fixture.open(0);
    auto* original = fixture.child<DialogTextEdit>("textEditDown");
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    original->moveCursor(QTextCursor::End);
    QTest::keyClicks(original, "{\\b1}");
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.last().at(2).toString(), QStringLiteral("hi{\\b1}"));
    // The controls do not follow typed tags.
    QVERIFY(!fixture.child<QAbstractButton>("boldButton")->isChecked());
}

namespace {
// Global because a Qt message handler is a plain function and cannot capture a local list.
QStringList g_debugLines;
void keepDebugLines(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg)
        g_debugLines << text;
}
} // namespace

// A typed character logs one debug line, and the bold button adds none. The whole list is
// compared, so any further debug message fails the test.
void TestAssShowDialogTags::typedChangeIsLogged()
{
    setLanguages(-1, true);
    EditorFixture fixture({line(0, 1000, "", "hi")});
    fixture.open(0);
    auto* original = fixture.child<DialogTextEdit>("textEditDown");
    original->moveCursor(QTextCursor::End);
    g_debugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepDebugLines);
    QTest::keyClick(original, Qt::Key_X);
    fixture.child<QAbstractButton>("boldButton")->click();
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the handler installed.
    qInstallMessageHandler(previous);
    QCOMPARE(g_debugLines, QStringList{"processEditorAss: typed change of row 0"});
}

// The tests use widgets, so the generated main() has to create a QApplication. The .moc file is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestAssShowDialogTags)
#include "tst_assshowdialogtags.moc"
