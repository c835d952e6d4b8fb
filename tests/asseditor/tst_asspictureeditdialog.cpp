/*
 * Drives a picture-to-subtitle dialog through its widgets and public calls and checks the ASS
 * lines, undo steps and message boxes that come out. init() gives each test its own dialog and
 * temporary folder; helpers write pictures there, and the tests read the result back with
 * assText(). Opening a picture is expected to convert it at once, while a spin box change to a
 * bitmap goes to a worker, so those tests poll or wait before comparing. Until OK is clicked the
 * lines are a preview of at most 200 pixels, so tests that need the whole picture click it first.
 * The last test has ffmpeg render the lines and compares colours.
 */
#include "Frames/asseditor/asspictureeditdialog.h"

#include "ass/svg2assconverter.h"
#include "formats/assparser.h"
#include "widgets/common_boxes.h"
#include "widgets/dialogtextedit.h"

#include <QCheckBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QMimeData>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {
// Two shapes on a 40 x 30 canvas. Tests compare its lines with the converter's own output or with
// an earlier result, so the geometry can change freely as long as the text still parses and gives
// at least one line.
const char* const kSquareSvg =
    "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
    "<rect x=\"1\" y=\"2\" width=\"10\" height=\"5\" fill=\"#ff0000\"/>"
    "<circle cx=\"20\" cy=\"15\" r=\"5\" fill=\"#00ff00\"/></svg>\n";
}

// Qt Test finds the private slots through the meta-object, so a test runs only if it is declared
// there. A slot ending in _data supplies the rows for the test of the same name, which then runs
// once per row.
class TestAssPictureEditDialog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for each data row,
    // so no picture, undo step or recorded box carries over.
    void init();
    void cleanup();

    void backgroundLineAtDefaults();
    void backgroundOfZeroSize();
    void pixelLines_data();
    void pixelLines();
    void thumbnailSizes_data();
    void thumbnailSizes();
    void previewStopsAt200Lines();
    void textBoxCap_data();
    void textBoxCap();
    void parseAssLines();
    void workerFollowsLastEdit();
    void svgConvertsToConverterLines();
    void staleBitmapResultDropped();
    void olderSettingsResultDropped();
    void noConversionAfterClosing();
    void oversizedPictureNotDecoded();

    void samePictureRecordsNothing();
    void drops_data();
    void drops();
    void undoFirstPictureEmptiesIt();
    void unparsableSvgReported();
    void backgroundDownToMinus10000();
    void ctrlZInSpinBoxUndoesDialog();
    void okWithNothingGivesNothing();
    void playResZeroBecomesDefault();
    void linesRenderAsThePixels();

private:
    // Looks a widget up by type and object name. The name must match exactly, case included
    // (bgWidthSpinBox but bgheightSpinBox). A mismatch gives null, which the callers use without a
    // check, so a renamed widget shows up as a crash.
    template<class T> T* child(const char* name)
    {
        return m_dialog->findChild<T*>(QLatin1String(name));
    }
    QString picture(const QImage& image, const QString& name = QStringLiteral("p.png"));
    QString svg(const QByteArray& content, const QString& name = QStringLiteral("p.svg"));
    QString converted();
    void checkBackground();

    QTemporaryDir* m_dir = nullptr;
    AssPictureEditDialog* m_dialog = nullptr;
    // Texts of the message boxes requested since init(), in order.
    QStringList m_boxes;
};

void TestAssPictureEditDialog::init()
{
    m_dir = new QTemporaryDir;
    m_dialog = new AssPictureEditDialog;
    m_boxes.clear();
    // Records the text and answers 0 straight away, so a test can check what was reported without
    // anyone having to close a box.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
}

void TestAssPictureEditDialog::cleanup()
{
    // The handler captures this test object and writes to m_boxes, so it is taken out before the
    // dialog goes. The folder is deleted last, which keeps the picture files on disk for as long
    // as the dialog exists.
    Common::setMessageBoxHandler({});
    delete m_dialog;
    delete m_dir;
}

// Always writes PNG, whatever the name says. PNG is lossless and keeps alpha, so the dialog reads
// back exactly the colours a test has set. A second call with the same name overwrites the first
// file.
QString TestAssPictureEditDialog::picture(const QImage& image, const QString& name)
{
    const QString path = m_dir->filePath(name);
    image.save(path, "PNG");
    return path;
}

QString TestAssPictureEditDialog::svg(const QByteArray& content, const QString& name)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    // The QFile is closed by its destructor on return, so the content is on disk before a caller
    // opens the path.
    return path;
}

// The picture lines alone, with the backdrop off.
QString TestAssPictureEditDialog::converted()
{
    return m_dialog->assText();
}

// Switches the backdrop on by a real click. The click toggles, so the box must be unchecked
// beforehand; a second call in one test would switch the backdrop off again.
void TestAssPictureEditDialog::checkBackground()
{
    // The box spans the row; only its indicator and text take clicks.
    auto* box = child<QCheckBox>("bgCheckBox");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY(child<QCheckBox>("bgCheckBox")->isChecked());
}

void TestAssPictureEditDialog::backgroundLineAtDefaults()
{
    checkBackground();
    // The backdrop has layer 0 and the picture lines layer 1, so the picture is drawn on top. This
    // line ends with a bare \n, whereas the bitmap lines end with \r\n.
    QCOMPARE(m_dialog->assText(),
             QStringLiteral("Dialogue:0,00:00:00.000,00:00:01.000,Default,,0,0,0,,{\\an7\\1c&Hc8c8c8&"
                            "\\1a&H9b&\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(0,0)\\p1}m 0 0 l 199 0 "
                            "199 199 0 199 {\\p0}\n"));
    // Ticking the box is one undoable step.
    QCOMPARE(m_dialog->undoStack()->count(), 1);
}

// Corners are drawn at size minus one: a default side ends at 199, and size 0 therefore gives -1.
// The test pins that zero is neither rejected nor raised to 1.
void TestAssPictureEditDialog::backgroundOfZeroSize()
{
    checkBackground();
    child<QSpinBox>("bgWidthSpinBox")->setValue(0);
    child<QSpinBox>("bgheightSpinBox")->setValue(0);
    QVERIFY(m_dialog->assText().contains(QStringLiteral("m 0 0 l -1 0 -1 -1 0 -1 {\\p0}")));
}

void TestAssPictureEditDialog::pixelLines_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("overrides");
    // ASS writes colours as blue, green, red, so pure red becomes 0000FF.
    QTest::newRow("opaque red") << QColor(255, 0, 0) << "\\1c&H0000FF&\\1a&H00&";
    // ASS alpha runs the other way from Qt's: 0 in QColor is fully transparent and becomes FF.
    QTest::newRow("transparent") << QColor(0, 0, 0, 0) << "\\1c&H000000&\\1a&HFF&";
    // The colour is scaled by the alpha: 255 * 128 / 255 = 128, hex 80. The ASS alpha is 255 - 128
    // = 127, hex 7F.
    QTest::newRow("white at 128") << QColor(255, 255, 255, 128) << "\\1c&H808080&\\1a&H7F&";
}

void TestAssPictureEditDialog::pixelLines()
{
    QFETCH(QColor, color);
    QFETCH(QString, overrides);
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, color);
    m_dialog->openPicture(picture(image));
    // Compared without waiting, so openPicture() has to finish the conversion before it returns.
    // The square has a side of 1.5 although pixels are 1 apart, so neighbouring squares overlap.
    QCOMPARE(converted(),
             QStringLiteral("Dialogue:1,00:00:00.000,00:00:01.000,Default,,0,0,0,,{\\an7\\fscx100"
                            "\\fscy100%1\\bord0\\shad0\\pos(0, 0)\\p1}m 0 0 l 0 1.5 1.5 1.5 1.5 0"
                            "{\\p0}\r\n")
                 .arg(overrides));
}

void TestAssPictureEditDialog::thumbnailSizes_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("thumbnailSize");
    // Scaled to a width of 192 with the proportions kept: 100 * 192 / 400 = 48.
    QTest::newRow("wide") << QSize(400, 100) << QSize(192, 48);
    // 10 * 192 / 193 is about 9.95, and the expected height is 10, so the result is rounded rather
    // than cut down to 9.
    QTest::newRow("one too wide") << QSize(193, 10) << QSize(192, 10);
    // Exactly at 192 x 144 nothing is scaled, so the limits are inclusive.
    QTest::newRow("fits") << QSize(192, 144) << QSize(192, 144);
}

void TestAssPictureEditDialog::thumbnailSizes()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, thumbnailSize);
    QImage image(pictureSize, QImage::Format_RGB32);
    image.fill(Qt::blue);
    m_dialog->openPicture(picture(image));
    // Before this click the lines stop at the preview limit of 200, far fewer than the 9216 of the
    // "wide" row.
    QTest::mouseClick(child<QPushButton>("pushButton_ok"), Qt::LeftButton);
    const QStringList lines = converted().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One line per pixel, even though the picture is a single colour: runs of equal pixels are not
    // merged.
    QCOMPARE(lines.size(), thumbnailSize.width() * thumbnailSize.height());
    // The last line starts at the bottom right pixel, which together with the count shows that
    // both dimensions are right and not just their product.
    QVERIFY(lines.last().contains(QStringLiteral("m %1 %2 l")
                                      .arg(thumbnailSize.width() - 1)
                                      .arg(thumbnailSize.height() - 1)));
}

void TestAssPictureEditDialog::previewStopsAt200Lines()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    m_dialog->openPicture(picture(image));
    QCOMPARE(converted().count(QStringLiteral("\r\n")), 200);
    // Pixels go row by row from the top left. With 20 to a row, the 200th is column 19 of row 9,
    // so its square runs from 19 9 to 20.5 10.5.
    QVERIFY(converted().endsWith(QStringLiteral("m 19 9 l 19 10.5 20.5 10.5 20.5 9{\\p0}\r\n")));
    QTest::mouseClick(child<QPushButton>("pushButton_ok"), Qt::LeftButton);
    // OK replaces the preview with all 20 * 20 = 400 pixels.
    QCOMPARE(m_dialog->parseAssLines(m_dialog->assText()).size(), 400);
}

void TestAssPictureEditDialog::textBoxCap_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("cut");
    QTest::newRow("4096") << 4096 << false << false;
    QTest::newRow("4097") << 4097 << false << true;
    // The backdrop does not use up the allowance: 4096 characters of picture text still count as
    // uncut with it on.
    QTest::newRow("4096 with backdrop") << 4096 << true << false;
    QTest::newRow("4097 with backdrop") << 4097 << true << true;
}

void TestAssPictureEditDialog::textBoxCap()
{
    QFETCH(int, length);
    QFETCH(bool, background);
    QFETCH(bool, cut);
    if (background)
        checkBackground();
    const QString text(length, QLatin1Char('x'));
    m_dialog->setAssText(text);
    m_dialog->updateTextEdit();
    const QString whole = m_dialog->assText();
    const QString shown = child<DialogTextEdit>("textEdit")->toPlainText();
    if (!cut) {
        QCOMPARE(shown, whole);
        return;
    }
    // Once over the limit, the box shows the first 4096 characters of assText() and then the
    // marker. assText() itself stays whole, so the cut affects only what is displayed.
    QCOMPARE(shown, whole.left(4096) + QStringLiteral("\n\nomission") + QString(36, QLatin1Char('.')));
}

void TestAssPictureEditDialog::parseAssLines()
{
    // Mixes \r\n, \n and an empty line as separators. Only the first and last lines count: the
    // others are a Comment, a line with a leading blank, and one that stops after MarginV, without
    // Effect and Text.
    const QString text = QStringLiteral(
        "Dialogue:3,00:00:01.000,00:00:02.500,Default,Who,1,2,3,fx,a,b,,c\r\n\r\n"
        "Comment:0,00:00:00.000,00:00:01.000,Default,,0,0,0,,skip\n"
        " Dialogue:0,00:00:00.000,00:00:01.000,Default,,0,0,0,,blank first\n"
        "Dialogue:0,00:00:00.000,00:00:01.000,Default,,0,0,0\n"
        "Dialogue: 0,24:00:00.000,00:00:01.000,Default,,0,0,0,,{\\p1}m 0 0{\\p0}\n");
    const QList<SubCtx::SubtitleDialog> lines = m_dialog->parseAssLines(text);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].assFields.value(QStringLiteral("Layer")).toString(), QStringLiteral("3"));
    QCOMPARE(lines[0].assFields.value(QStringLiteral("Name")).toString(), QStringLiteral("Who"));
    QCOMPARE(lines[0].assFields.value(QStringLiteral("MarginV")).toString(), QStringLiteral("3"));
    QCOMPARE(lines[0].assFields.value(QStringLiteral("Effect")).toString(), QStringLiteral("fx"));
    // Times are in milliseconds.
    QCOMPARE(lines[0].start, 1000);
    QCOMPARE(lines[0].end, 2500);
    // Text is the last field, so commas after the ninth separator belong to it, including two in a
    // row.
    QCOMPARE(lines[0].ext.original, QStringLiteral("a,b,,c"));
    // The blank after "Dialogue:" stays in the layer value; it is not trimmed.
    QCOMPARE(lines[1].assFields.value(QStringLiteral("Layer")).toString(), QStringLiteral(" 0"));
    // A start of 24:00:00.000 is read as 0, and the line is kept.
    QCOMPARE(lines[1].start, 0);
    QVERIFY(m_dialog->parseAssLines(QString()).isEmpty());
}

void TestAssPictureEditDialog::workerFollowsLastEdit()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    m_dialog->openPicture(picture(image));
    auto* left = child<QSpinBox>("picleftSpinBox");
    // The loop never returns to the event loop, so the edits reach the worker in a quick burst.
    // Only the last value may remain in the result.
    for (int value = 1; value <= 20; ++value)
        left->setValue(value);
    QTRY_VERIFY(converted().contains(QStringLiteral("\\pos(20, 0)")));
    QVERIFY(!converted().contains(QStringLiteral("\\pos(19, 0)")));
    // Polled separately, since the text box may be refreshed later than assText().
    QTRY_VERIFY(child<DialogTextEdit>("textEdit")->toPlainText().contains(QStringLiteral("\\pos(20, 0)")));
    // One step for opening plus twenty for the edits: successive changes of the same spin box are
    // not merged into one step.
    QCOMPARE(m_dialog->undoStack()->count(), 21);
}

void TestAssPictureEditDialog::svgConvertsToConverterLines()
{
    const QString path = svg(kSquareSvg);
    // Set before the picture is opened, so that the conversion done by openPicture() already uses
    // it. It must equal options.scaleX below.
    child<QSpinBox>("transversezoomSpinBox")->setValue(50);
    m_dialog->openPicture(path);
    QString expected;
    Svg2AssOptions options;
    options.scaleX = 50;
    options.startTime = "00:00:00.000";
    options.endTime = "00:00:01.000";
    // The converter hands over its output in pieces, which are joined in the order they arrive.
    options.outputCallback = [&expected](const char* piece) { expected += QString::fromUtf8(piece); };
    QCOMPARE(svg2ass(path, QString(), &options), 0);
    // SVG lines have a blank after "Dialogue:", bitmap lines have none. staleBitmapResultDropped()
    // uses this to tell the two apart.
    QVERIFY(expected.startsWith(QStringLiteral("Dialogue: 1,")));
    QCOMPARE(converted(), expected);
    QVERIFY(m_boxes.isEmpty());
}

void TestAssPictureEditDialog::staleBitmapResultDropped()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    m_dialog->openPicture(picture(image));
    child<QSpinBox>("pictopSpinBox")->setValue(7); // a worker conversion of the bitmap
    m_dialog->openPicture(svg(kSquareSvg));
    const QString svgLines = converted();
    QVERIFY(svgLines.startsWith(QStringLiteral("Dialogue: 1,")));
    // Runs the event loop long enough for the bitmap result to be delivered; it must not replace
    // the SVG lines.
    QTest::qWait(300);
    QCOMPARE(converted(), svgLines);
}

// A direct conversion must win over a worker conversion that was requested earlier but finishes
// later. Position 5 goes to the worker, the nudge by 1 makes it 6, and the late result for 5 has
// to be discarded.
void TestAssPictureEditDialog::olderSettingsResultDropped()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    m_dialog->openPicture(picture(image));
    child<QSpinBox>("picleftSpinBox")->setValue(5); // handed to the worker
    m_dialog->nudge(Qt::Key_Right, 1);              // converted at once
    QVERIFY(converted().contains(QStringLiteral("\\pos(6, 0)")));
    m_dialog->convert(); // the worker's turn comes late, with the settings it was given
    QVERIFY(converted().contains(QStringLiteral("\\pos(6, 0)")));
}

void TestAssPictureEditDialog::noConversionAfterClosing()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    m_dialog->openPicture(picture(image));
    child<QSpinBox>("picleftSpinBox")->setValue(3);
    // Waits for 3 to arrive first; otherwise a conversion still under way could not be told from
    // one started after closing.
    QTRY_VERIFY(converted().contains(QStringLiteral("\\pos(3, 0)")));
    m_dialog->markClosing();
    child<QSpinBox>("picleftSpinBox")->setValue(4);
    QTest::qWait(300);
    QVERIFY(converted().contains(QStringLiteral("\\pos(3, 0)")));
}

void TestAssPictureEditDialog::oversizedPictureNotDecoded()
{
    // Its header claims 30000 x 30000 pixels; decoding it would allocate 3.6 GB.
    const QString path = QStringLiteral(ZORVUE_TEST_DATA_DIR "/picture/header_30000x30000.png");
    // Reads only the size from the header and makes sure the test file still is what the test
    // relies on.
    QCOMPARE(QImageReader(path).size(), QSize(30000, 30000));
    m_dialog->openPicture(path);
    // The path is accepted even though no lines are made.
    QCOMPARE(m_dialog->picturePath(), path);
    QVERIFY(converted().isEmpty());
}

// Opening the path already shown must not add an undo step that would change nothing.
void TestAssPictureEditDialog::samePictureRecordsNothing()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = picture(image);
    m_dialog->openPicture(path);
    QCOMPARE(m_dialog->undoStack()->count(), 1);
    m_dialog->openPicture(path);
    QCOMPARE(m_dialog->undoStack()->count(), 1);
}

void TestAssPictureEditDialog::drops_data()
{
    // "a.png" and "b.png" stand for pictures in the test folder.
    QTest::addColumn<QList<QStringList>>("drops");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("steps");
    QTest::newRow("a file") << QList<QStringList>{{"a.png"}} << "a.png" << 1;
    QTest::newRow("the file shown again") << QList<QStringList>{{"a.png"}, {"a.png"}} << "a.png" << 1;
    // With several files in one drop the first one wins, here b.png, in drop order and not by
    // name.
    QTest::newRow("several files") << QList<QStringList>{{"b.png", "a.png"}} << "b.png" << 1;
    // A web address leaves the picture and the undo stack alone, yet drops() still expects its
    // drag to be accepted on entry.
    QTest::newRow("a web address after a file")
        << QList<QStringList>{{"a.png"}, {"https://example.com/c.png"}} << "a.png" << 1;
}

void TestAssPictureEditDialog::drops()
{
    QFETCH(QList<QStringList>, drops);
    QFETCH(QString, shown);
    QFETCH(int, steps);
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture(image, QStringLiteral("a.png"));
    picture(image, QStringLiteral("b.png"));
    for (const QStringList& names : drops) {
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << (name.contains(QLatin1Char(':')) ? QUrl(name)
                                                     : QUrl::fromLocalFile(m_dir->filePath(name)));
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Events are sent straight to the dialog, so no window has to be shown. The enter event
        // comes first, as in a real drag.
        QApplication::sendEvent(m_dialog, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_dialog, &drop);
    }
    QCOMPARE(m_dialog->picturePath(), m_dir->filePath(shown));
    QCOMPARE(m_dialog->undoStack()->count(), steps);
}

void TestAssPictureEditDialog::undoFirstPictureEmptiesIt()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = picture(image);
    m_dialog->openPicture(path);
    const QString lines = converted();
    QVERIFY(!lines.isEmpty());
    // The opening step must restore the state before it, with path, path field, lines and text box
    // all empty. These are checked without waiting, so undo and redo have to update them directly.
    m_dialog->undoStack()->undo();
    QVERIFY(m_dialog->picturePath().isEmpty());
    QVERIFY(child<QLineEdit>("picPathEdit")->text().isEmpty());
    QVERIFY(converted().isEmpty());
    QVERIFY(child<DialogTextEdit>("textEdit")->toPlainText().isEmpty());
    m_dialog->undoStack()->redo();
    QCOMPARE(m_dialog->picturePath(), path);
    QCOMPARE(converted(), lines);
}

void TestAssPictureEditDialog::unparsableSvgReported()
{
    m_dialog->openPicture(svg("not xml at all <", QStringLiteral("bad.svg")));
    QCOMPARE(m_boxes, QStringList{QStringLiteral("The svg file can not be parsed.")});
    // Redo brings the broken file back, but the message belongs to opening it and must not appear
    // a second time.
    m_dialog->undoStack()->undo();
    m_dialog->undoStack()->redo();
    QCOMPARE(m_boxes.size(), 1);
}

void TestAssPictureEditDialog::backgroundDownToMinus10000()
{
    checkBackground();
    // QSpinBox clamps to its range, so -20000 becomes -10000, the lowest backdrop position. The
    // picture position stops at 0 instead, as the last check shows.
    child<QSpinBox>("bgleftSpinBox")->setValue(-20000);
    child<QSpinBox>("bgtopSpinBox")->setValue(-10000);
    QVERIFY(m_dialog->assText().contains(QStringLiteral("\\pos(-10000,-10000)")));
    child<QSpinBox>("picleftSpinBox")->setValue(-5);
    QCOMPARE(child<QSpinBox>("picleftSpinBox")->value(), 0);
}

// A spin box's editor has its own undo for these keys. The test makes sure they act on the
// dialog's undo stack even while the key goes to the spin box.
void TestAssPictureEditDialog::ctrlZInSpinBoxUndoesDialog()
{
    auto* zoom = child<QSpinBox>("transversezoomSpinBox");
    zoom->setValue(150);
    QCOMPARE(m_dialog->undoStack()->count(), 1);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QTest::keyClick(zoom, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(zoom->value(), 100);
    QCOMPARE(m_dialog->undoStack()->index(), 0);
    QTest::keyClick(zoom, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(zoom->value(), 150);
    QTest::keyClick(zoom, Qt::Key_Y, Qt::ControlModifier); // nothing to redo, still consumed
    QCOMPARE(zoom->value(), 150);
}

void TestAssPictureEditDialog::okWithNothingGivesNothing()
{
    QSignalSpy insert(m_dialog, &AssPictureEditDialog::sendInsertCommand);
    QTest::mouseClick(child<QPushButton>("pushButton_ok"), Qt::LeftButton);
    // The signal is sent even when there is nothing to insert, so a receiver must cope with empty
    // text.
    QCOMPARE(insert.count(), 1);
    QVERIFY(m_dialog->assText().isEmpty());
    QVERIFY(m_dialog->parseAssLines(m_dialog->assText()).isEmpty());
}

void TestAssPictureEditDialog::playResZeroBecomesDefault()
{
    SubCtx::SubtitleData document;
    // Zero is replaced by the default of 384, each axis on its own: the height of 720 is kept.
    document.scriptInfo.insert(QStringLiteral("PlayResX"), 0);
    document.scriptInfo.insert(QStringLiteral("PlayResY"), 720);
    m_dialog->setSubtitleData(document);
    QCOMPARE(m_dialog->scriptResolution(), QSize(384, 720));
}

// The lines of a 2 x 2 picture, written into a script as the page saves it, rendered by libass
// through ffmpeg's "ass" filter: every pixel's colour shows in its own square.
void TestAssPictureEditDialog::linesRenderAsThePixels()
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is not installed");
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    image.setPixelColor(0, 1, Qt::blue);
    image.setPixelColor(1, 1, Qt::white);
    m_dialog->openPicture(picture(image));
    // Each pixel becomes a square of 10 x 10 script units from (10, 10) on.
    child<QSpinBox>("transversezoomSpinBox")->setValue(1000);
    child<QSpinBox>("longitudinalzoomSpinBox")->setValue(1000);
    child<QSpinBox>("picleftSpinBox")->setValue(10);
    child<QSpinBox>("pictopSpinBox")->setValue(10);
    // The spin box changes above may still be with the worker. OK has to convert with the current
    // values before the lines are read.
    QTest::mouseClick(child<QPushButton>("pushButton_ok"), Qt::LeftButton);

    SubCtx::SubtitleData document;
    // Matches the 100 x 100 video below, so one script unit is one frame pixel and the sample
    // points can be given in script units.
    document.scriptInfo.insert(QStringLiteral("PlayResX"), 100);
    document.scriptInfo.insert(QStringLiteral("PlayResY"), 100);
    document.primaryPart.dialogs = m_dialog->parseAssLines(m_dialog->assText());
    QCOMPARE(document.primaryPart.dialogs.size(), 4);
    QString script;
    AssParser().write(document, script, false, false, 0, false, false);
    const QString scriptPath = m_dir->filePath(QStringLiteral("picture.ass"));
    QFile file(scriptPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    // Writes out the buffered data before ffmpeg reads the file.
    file.close();

    const QString framePath = m_dir->filePath(QStringLiteral("frame.png"));
    QProcess process;
    // Lets the filter name the script without a path. Colons and backslashes in a full path would
    // need escaping in a filter argument.
    process.setWorkingDirectory(m_dir->path());
    process.start(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                           QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("color=c=black:s=100x100:d=1"), QStringLiteral("-vf"),
                           QStringLiteral("ass=picture.ass"), QStringLiteral("-frames:v"),
                           QStringLiteral("1"), QStringLiteral("-y"), framePath});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QImage frame(framePath);
    QCOMPARE(frame.size(), QSize(100, 100));
    // Allows a difference of 24 per channel, so small colour shifts in rendering do not fail the
    // test.
    const auto near = [&frame](const QPoint& point, const QColor& expected) {
        const QColor shown = frame.pixelColor(point);
        return qAbs(shown.red() - expected.red()) <= 24 && qAbs(shown.green() - expected.green()) <= 24
               && qAbs(shown.blue() - expected.blue()) <= 24;
    };
    // Pixel (0, 0) starts at (10, 10) and the next ones 10 units further on, so these points lie 5
    // units inside each square.
    QVERIFY(near(QPoint(15, 15), Qt::red));
    QVERIFY(near(QPoint(25, 15), Qt::green));
    QVERIFY(near(QPoint(15, 25), Qt::blue));
    QVERIFY(near(QPoint(25, 25), Qt::white));
    // Well outside the picture, the black of the video must show through.
    QVERIFY(near(QPoint(50, 50), Qt::black));
}

// Creates the QApplication that widgets need. The class is defined in a .cpp file, so its moc
// output has to be included below.
QTEST_MAIN(TestAssPictureEditDialog)
#include "tst_asspictureeditdialog.moc"
