// The line editor against the edit page: a drag on the preview becomes one undo step of the
// page, the page's undo brings the line back, and the next rendered frame shows the line where
// its \pos puts it.
#include "Frames/asseditor/assshowdialog.h"
#include "Frames/edit/subtitleeditpage.h"
#include "ass/glwidget.h"
#include "core/globalsettings.h"
#include "tests/support/editpagetesthost.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// The colour tag is in blue-green-red order, so &H0000FF& is pure red. With \an7 the drawing's top
// left corner sits on \pos, and the 60 by 60 square covers script pixels 100 to 160 both ways,
// which makes (130,130) its centre.
const QString kSquare = QStringLiteral(
    "{\\an7\\pos(100,100)\\bord0\\shad0\\c&H0000FF&\\p1}m 0 0 l 60 0 60 60 0 60{\\p0}");

SubCtx::SubtitleDialog squareLine(int start, int end, const QString& text)
{
    SubCtx::SubtitleDialog line = testLine(start, end, QString(), text);
    line.assFields = {{QStringLiteral("Style"), QStringLiteral("Default")},
                      {QStringLiteral("Layer"), QStringLiteral("0")}};
    return line;
}

// The limits are loose so that a small colour shift from rendering or blending still counts as
// red, while black or white does not.
bool isRed(const QImage& image, int x, int y)
{
    const QColor colour = image.pixelColor(x, y);
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}

// The event goes straight to the widget and is handled before the call returns, so no waiting is
// needed between steps. The buttons argument is the state after the event: a press passes
// LeftButton, a release passes NoButton.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TestAssEditorPage : public QObject {
    Q_OBJECT
private slots:
    void dragIsOneUndoStepAndTheFrameFollows();
};

void TestAssEditorPage::dragIsOneUndoStepAndTheFrameFollows()
{
    GlobalSettings::instance()->init();
    TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    languages.originalLanguage = 1;
    languages.translationLanguage = -1;
    QStringList realBoxes;
    // Message boxes are collected in this list, which is declared before the page so that it
    // outlives it. The test ends by requiring it to be empty.
    catchRealBoxes(realBoxes);
    EditPageTestHost host;
    QTemporaryDir dir;
    SubtitleEditPage page;
    page.setHost(&host);

    SubCtx::SubtitleData document;
    document.format = 1;
    document.subType = 1;
    document.languages = languages;
    // The rendered image has the same size as this script resolution, so script coordinates can be
    // used directly as pixel positions in isRed.
    document.scriptInfo = {{QStringLiteral("PlayResX"), 1280}, {QStringLiteral("PlayResY"), 720}};
    document.styles = {{{QStringLiteral("Name"), QStringLiteral("Default")}}};
    document.primaryPart.dialogs = {squareLine(0, 900, QStringLiteral("first")),
                                    squareLine(1000, 5000, kSquare),
                                    squareLine(6000, 7000, QStringLiteral("third"))};
    const QString path = dir.filePath(QStringLiteral("three.ass"));
    page.setCurrentFile(path);
    // The model and the project data are loaded from the same document and path, so the row the
    // editor changes and the current part start out equal.
    pageModel(page)->load(document);
    page.projectData().loadParts(document, path);
    page.projectData().setCurrentPartIndex(0);

    auto* editor = page.assShowDialog();
    QVERIFY(editor);
    page.openAssEditor();
    editor->setCurrentRow(1);
    editor->resize(1400, 860);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    // The first frames may come before the line is rendered; the editor settles on it.
    QTRY_VERIFY(isRed(editor->subtitleImage(), 130, 130));
    QCOMPARE(editor->subtitleImage().size(), QSize(1280, 720));

    GLWidget* preview = editor->findChild<GLWidget*>(QStringLiteral("openGLWidget"));
    editor->findChild<QAbstractButton*>(QStringLiteral("dragButton"))->click();
    // View coordinates run from -1 to 1 with y upwards. Script x 100 of 1280 becomes 100/640 - 1 =
    // -0.84, and y 100 of 720 becomes 1 - 100/360 = 0.72, so the press lands on the line's \pos.
    const QPoint from = GLWidget::pixelFromView(QPointF(100.0 / 640 - 1, 1 - 100.0 / 360),
                                                preview->size());
    // View (0,0) is the middle of the picture, script position (640,360), which is what the slack
    // check below compares with.
    const QPoint to = GLWidget::pixelFromView(QPointF(0, 0), preview->size());
    const int stepsBefore = page.undoStack()->count();
    sendMouse(preview, QEvent::MouseMove, from, Qt::NoButton);
    sendMouse(preview, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(preview, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(preview, QEvent::MouseButtonRelease, to, Qt::NoButton);

    QCOMPARE(page.undoStack()->count(), stepsBefore + 1);
    const QString moved = pageModel(page)->dialogAt(1).ext.original;
    const QRegularExpressionMatch pos =
        QRegularExpression(QStringLiteral("\\\\pos\\(([\\d.]+),([\\d.]+)\\)")).match(moved);
    QVERIFY2(pos.hasMatch(), qPrintable(moved));
    const int x = qRound(pos.captured(1).toDouble());
    const int y = qRound(pos.captured(2).toDouble());
    // One preview pixel is a few script pixels.
    const int slack = 1 + 720 / preview->height();
    QVERIFY2(qAbs(x - 640) <= slack && qAbs(y - 360) <= slack, qPrintable(moved));
    // The drag has to rewrite the existing tag; a second \pos added beside it would fail here.
    QCOMPARE(moved.count(QStringLiteral("\\pos")), 1);
    QVERIFY(moved.endsWith(QStringLiteral("m 0 0 l 60 0 60 60 0 60{\\p0}")));

    // The next frame shows the square at the new place.
    QTRY_VERIFY(isRed(editor->subtitleImage(), x + 30, y + 30));
    QVERIFY(!isRed(editor->subtitleImage(), 130, 130));

    // The page's undo, asked for by the editor's Ctrl+Z, brings the line and the frame back.
    QTest::keyClick(preview, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pageModel(page)->dialogAt(1).ext.original, kSquare);
    // Undoing moves the stack's index back but keeps the command for redo, so the count stays one
    // higher while the index returns to its old value.
    QCOMPARE(page.undoStack()->count(), stepsBefore + 1);
    QCOMPARE(page.undoStack()->index(), stepsBefore);
    QTRY_VERIFY(isRed(editor->subtitleImage(), 130, 130));
    QVERIFY(!isRed(editor->subtitleImage(), x + 30, y + 30));
    QVERIFY2(realBoxes.isEmpty(), qPrintable(realBoxes.join('|')));
}

QTEST_MAIN(TestAssEditorPage)
#include "tst_asseditorpage.moc"
