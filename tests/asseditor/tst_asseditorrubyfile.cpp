// A ruby and a vertical line made in the line editor, written as an ASS file and rendered by
// libass through ffmpeg's ass filter: the ruby text stands above its base run only, and the
// vertical line's characters stand one below the other where the written file puts them.
#include "asseditortesting.h"
#include "ass/assfonthelper.h"
#include "core/globalsettings.h"
#include "formats/asslinemeasurer.h"
#include "formats/subtitleparserbase.h"
#include "table/subtitletablemodel.h"
#include "tests/ass/asslayoutevents.h"
#include "widgets/common_dialogs.h"

#include <QCheckBox>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {

// The pixel areas below are built from this size, counting a full-width character as 48 pixels
// wide.
const int kFontSize = 48;

// The bounds test comes first because the areas searched may reach past the frame; a position
// outside it counts as dark.
bool isBright(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) > 128;
}

// QRect's right and bottom are the last column and row inside it, hence the <= in both loops. An
// empty area has right below left or bottom below top, so it gives 0.
int brightPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += isBright(image, x, y) ? 1 : 0;
    return count;
}

// The topmost row of `area` holding a bright pixel; -1 when none does.
int topInk(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isBright(image, x, y))
                return y;
    return -1;
}

// The frame at `second` of the script rendered by libass over black, through ffmpeg.
QImage renderedFrame(const QString& scriptPath, int second)
{
    // The second is part of the name, so two frames taken from one script do not overwrite each
    // other.
    const QString framePath = scriptPath + QStringLiteral(".%1.png").arg(second);
    QProcess ffmpeg;
    // Placed after the input, -ss drops frames once they are filtered, so the ass filter still
    // sees the true times. Before the input it would restart the clock at zero and the wrong line
    // would be drawn. The source lasts 6 seconds, enough for the frames at 1 and 4.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-f", "lavfi", "-i", "color=c=black:s=1280x720:d=6", "-vf",
                  "ass=" + scriptPath, "-ss", QString::number(second), "-frames:v", "1", "-y",
                  framePath});
    // A program that does not start, runs over a minute or ends with an error gives a null image,
    // which the caller's size comparison then reports.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        qWarning() << ffmpeg.readAllStandardError();
        return {};
    }
    return QImage(framePath);
}

} // namespace

using asseditortesting::line;
using asseditortesting::select;

class TestAssEditorRubyFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void renderedFileShowsRubyAndColumn();
};

void TestAssEditorRubyFile::initTestCase()
{
    // A skip in initTestCase skips the tests of the whole class, so the rendering test need not
    // look for ffmpeg again.
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("ffmpeg is not installed.");
    // The layout function is installed before a line is edited or saved, so that measuring is in
    // place for the whole run.
    AssLineMeasurer::install(&AssFontHelper::layoutDocument);
    TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    languages.originalLanguage = 0;
    languages.translationLanguage = -1;
    languages.translationLineFirst = false;
}

// The edits go through the editor's own widgets into the model, from there into script text. That
// one text is then both parsed for its events and rendered from a file, so the pixel checks can
// use the \pos values of the very lines libass drew.
void TestAssEditorRubyFile::renderedFileShowsRubyAndColumn()
{
    SubCtx::SubtitleData document = layoutTestDocument();
    // The times do not overlap: second 1 shows just the ruby line and second 4 just the vertical
    // one, so ink in either frame belongs to one line.
    document.primaryPart.dialogs = {line(0, 2000, QString(), QStringLiteral("東京へ行く")),
                                    line(3000, 5000, QString(), QStringLiteral("縦書き"))};
    SubtitleTableModel model;
    model.load(document);
    AssShowDialog editor;
    editor.setModel(&model);
    // The editor hands its changes out through this signal, and the lambda takes the page's part
    // by storing them in the model. The script's \N is turned into a real newline on a copy, since
    // the text arrives as a const reference.
    connect(&editor, &AssShowDialog::modifyCurrentRow, &model,
            [&model](int row, const QString& translation, const QString& original,
                     SubCtx::SubtitleDialog line) {
                line.ext.translation = translation;
                line.ext.original = QString(original).replace(QStringLiteral("\\N"), QStringLiteral("\n"));
                model.updateDialog(row, line);
            });
    editor.show();

    // The first line: a ruby over 東京.
    editor.setCurrentRow(0);
    // The handler has to be set before the click that opens the ruby dialog, as it answers in the
    // user's place. It fills the reading into column 1 of the first row and returns Rejected, and
    // the ruby is still expected on the line afterwards.
    Common::setDialogHandler([](QDialog* dialog) {
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("rubyMapTableWidget"));
        if (table)
            table->item(0, 1)->setText(QStringLiteral("とうきょう"));
        return int(QDialog::Rejected);
    });
    select(editor.findChild<QTextEdit*>(QStringLiteral("rubyTextEdit")), 0, 2);
    editor.findChild<QPushButton*>(QStringLiteral("addRubyPushButton"))->click();
    Common::setDialogHandler({});
    QVERIFY(model.dialogAt(0).hasRuby);

    // The second line: vertical.
    editor.setCurrentRow(1);
    editor.findChild<QCheckBox*>(QStringLiteral("verticalCheckBox"))->click();
    QVERIFY(model.dialogAt(1).vertical);

    // Written as the page writes a document, into a file.
    SubCtx::SubtitleData written;
    model.subtitleData(written, {});
    const std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(1));
    QVERIFY(parser);
    parser->setTranslationProperty(GlobalSettings::instance()->translationProperty);
    QString text;
    parser->save(written, text, false, true, 0, false, false);
    QTemporaryDir folder;
    const QString scriptPath = folder.filePath(QStringLiteral("lines.ass"));
    // QSaveFile puts the file under its real name at commit, so ffmpeg may be started only after
    // that.
    QSaveFile script(scriptPath);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(text.toUtf8());
    QVERIFY(script.commit());

    // The written styles tell the parts apart: the base text, the ruby above it and the vertical
    // characters each have their own style name.
    const QList<LayoutEvent> events = layoutEvents(text);
    const LayoutEvent base = eventIn(events, QStringLiteral("Default"));
    const LayoutEvent ruby = eventIn(events, QStringLiteral("Default_ruby"));
    const QList<LayoutEvent> column = eventsIn(events, QStringLiteral("Default_vertical"));
    QVERIFY2(shownText(base) == QStringLiteral("東京へ行く"), qPrintable(text));
    QVERIFY2(shownText(ruby) == QStringLiteral("とうきょう"), qPrintable(text));
    // One event for each of the three characters. The indexing of column below depends on this
    // check.
    QCOMPARE(column.size(), 3);

    const QImage frame = renderedFrame(scriptPath, 1);
    const QImage columnFrame = renderedFrame(scriptPath, 4);
    QCOMPARE(frame.size(), QSize(1280, 720));
    QCOMPARE(columnFrame.size(), QSize(1280, 720));
    const QString shots = qEnvironmentVariable("ZORVUE_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QVERIFY(frame.save(shots + QStringLiteral("/ruby_file.png")));
        QVERIFY(columnFrame.save(shots + QStringLiteral("/vertical_file.png")));
    }

    // The base run stands left-bottom anchored at its \pos; its first two characters carry the
    // ruby, the other three none.
    const QRect rubyBase(base.pos.x(), base.pos.y() - kFontSize - 8, 2 * kFontSize, kFontSize + 16);
    const QRect plainBase(base.pos.x() + 2 * kFontSize + 4, rubyBase.top(),
                          3 * kFontSize - 4, rubyBase.height());
    const int baseTop = topInk(frame, rubyBase.united(plainBase));
    // topInk gives -1 when nothing was drawn, and 0 would leave no rows above the text to look for
    // ruby in.
    QVERIFY2(baseTop > 0, qPrintable(text));
    QVERIFY(brightPixels(frame, plainBase) > 100);
    // The search runs from the frame's top to just above the base ink. It is 8 pixels wider on
    // both sides because five small characters may overhang the two they belong to, and the plain
    // area starts 8 pixels later for the same reason.
    const QRect aboveRubyBase(rubyBase.left() - 8, 0, rubyBase.width() + 16, baseTop - 1);
    const QRect abovePlainBase(plainBase.left() + 8, 0, plainBase.width() - 8, baseTop - 1);
    QVERIFY2(brightPixels(frame, aboveRubyBase) > 50, qPrintable(text));
    QCOMPARE(brightPixels(frame, abovePlainBase.intersected(QRect(0, 0, 1280, 720))), 0);
    QVERIFY(topInk(frame, aboveRubyBase) >= ruby.pos.y() - kFontSize);

    // One character under the other: below each anchor, down to the next one, stands ink, and
    // none beside the column.
    const int left = column.first().pos.x() - 8;
    const int width = kFontSize + 16;
    // The last character has no next one to measure to, so the distance between the first two
    // serves as the cell height for all three.
    const int pitch = column.at(1).pos.y() - column.at(0).pos.y();
    for (int i = 0; i < column.size(); ++i) {
        const QPoint at = column.at(i).pos;
        QVERIFY2(qAbs(at.x() - column.at(0).pos.x()) <= 2, qPrintable(column.at(i).line));
        if (i > 0)
            QVERIFY2(at.y() - column.at(i - 1).pos.y() >= kFontSize / 2, qPrintable(text));
        QVERIFY2(brightPixels(columnFrame, QRect(left, at.y(), width, pitch)) > 50,
                 qPrintable(column.at(i).line));
    }
    // The rows of the three cells across the whole frame. The parts left and right of the 64 pixel
    // strip must stay dark, which shows that the characters are stacked and not set side by side.
    const QRect columnRows(0, column.first().pos.y(), 1280, column.size() * pitch);
    QCOMPARE(brightPixels(columnFrame, columnRows.intersected(QRect(0, 0, left, 720))), 0);
    QCOMPARE(brightPixels(columnFrame, columnRows.intersected(QRect(left + width, 0, 1280, 720))), 0);
}

QTEST_MAIN(TestAssEditorRubyFile)
#include "tst_asseditorrubyfile.moc"
