// The mix window: loading and saving a side, the comparison of the two sides, the coupled tables,
// the line operations on the shared history and the mix of both into one file. Files go through
// the real readers and writers; the preview, the child dialogs, the boxes and the choosers are
// answered by the test.

#include "Frames/filetools/mixsubtitledialog.h"
#include "Frames/filetools/mixsubtitlemodel.h"
#include "Frames/linedialogs/mixsubtitletexteditdialog.h"
#include "Frames/linedialogs/splitsubtitledialog.h"
#include "formats/assparser.h"
#include "formats/srtparser.h"
#include "formats/zvuparser.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"

#include "../support/readonlyfolder.h"
#include "tests/support/cues.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

namespace {

using Line = SubCtx::SubtitleDialog;

// Lines of 800 ms starting one second apart, numbered from 1: numbered(2, "l") gives "l1" at 0-800
// and "l2" at 1000-1800. The text is the original; the translation stays empty.
QList<Line> numbered(int count, const QString& prefix)
{
    QList<Line> lines;
    for (int i = 0; i < count; ++i)
        lines << cue(i * 1000, i * 1000 + 800, prefix + QString::number(i + 1));
    return lines;
}

// Returns the path so that a call can be nested in load(), or an empty string when the file can't
// be opened.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(bytes);
    return path;
}

// Writes a project with a single part through the real writer. The languages are stored in the
// file, and the dialog takes them from there without asking the preview.
QString writeProject(const QString& path, const QList<Line>& lines,
                     const TranslationProperty& languages = {0, 16, true, false})
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = languages;
    document.primaryPart.id = QStringLiteral("1");
    document.primaryPart.dialogs = lines;
    QString text;
    ZvuParser().write(document, text, false, false, 0, false, false);
    return writeFile(path, text.toUtf8());
}

QString writeSrt(const QString& path, const QList<Line>& lines)
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    SrtParser writer;
    // Without this setting a line with no text could be missing from the file, and savingASide()
    // counts such a line.
    writer.setKeepEmptyLines(true);
    QString text;
    writer.write(document, text, false, false, 0, false, false);
    return writeFile(path, text.toUtf8());
}

// The parser follows the ending of the path, so the path needs an ending that createForFile()
// knows. A file that doesn't parse shows up as missing lines in the comparisons.
SubCtx::SubtitleData readBack(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(file.readAll());
    SubCtx::SubtitleData document;
    std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::createForFile(path));
    // Set before parsing, with the same languages that writeProject() uses by default.
    reader->setTranslationProperty({0, 16, true, false});
    reader->parse(text, document);
    return document;
}

// start-end translation|original, with a "*" for a marked line.
QString summary(const Line& line)
{
    // The texts and the mark are filled in by one arg() call, so a "%5" inside a text isn't taken
    // for a placeholder.
    return QStringLiteral("%1-%2 %3|%4%5")
        .arg(line.start)
        .arg(line.end)
        .arg(line.ext.translation, line.ext.original,
             line.tags.isEmpty() ? QString() : QStringLiteral("*"));
}

QStringList summaries(const QList<Line>& lines)
{
    QStringList all;
    for (const Line& line : lines)
        all << summary(line);
    return all;
}

// Reads the lines held by the model and not the cell texts, so a comparison covers the data that
// would be saved.
QStringList rowsOf(const MixSubtitleModel* model)
{
    QStringList all;
    for (int row = 0; row < model->rowCount(); ++row)
        all << summary(model->dialogAt(row));
    return all;
}

} // namespace

// Each test gets a new dialog from init(). What the dialog asks of its surroundings is answered
// from the fields below, which a test changes before it clicks; what it reports is collected in
// the lists.
class TestMixSubtitleDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void comparison_data();
    void comparison();
    void compareComboAndUnpairedRows();
    void tablesStayCoupled();
    void undoFollowsTheStack();
    void previewAndProjectLoading();
    void unreadableFileKeepsTheSide_data();
    void unreadableFileKeepsTheSide();
    void dropsLoadIntoTheirSide_data();
    void dropsLoadIntoTheirSide();
    void toolTipRestsOnTextCells();
    void savingASide_data();
    void savingASide();
    void savingFailuresAreReported();
    void mixOptions_data();
    void mixOptions();
    void mixPadsAndMarks();
    void mixDropsResetTags_data();
    void mixDropsResetTags();
    void mixFormatFollowsThePath_data();
    void mixFormatFollowsThePath();
    void mixRefusals();
    void lineOperations_data();
    void lineOperations();
    void copyAssCode();
    void splitTiming_data();
    void splitTiming();
    void refusedOperations();
    void markingIsNoUndoStep();

private:
    MixSubtitleDialog* dialog() { return m_dialog.get(); }
    QTableView* table(bool left) const;
    MixSubtitleModel* model(bool left) const;
    QPushButton* button(const char* name) const;
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void load(bool left, const QString& file);
    void loadPair(const QList<Line>& left, const QList<Line>& right);
    void select(bool left, const QList<int>& rows);
    QString cell(int row, int column) const;
    SubCtx::SubtitleData mixInto(const QString& name);
    bool chooseFromMenu(bool left, const QString& item);

    QTemporaryDir m_dir;
    std::unique_ptr<MixSubtitleDialog> m_dialog;
    QStringList m_boxes;
    // The button index returned for a box. The project save in savingASide() treats 1 as yes and 0
    // as no.
    int m_boxAnswer = 0;
    QStringList m_chosen;     // the next chooser answers
    QStringList m_previewed;  // the paths the preview was asked about
    bool m_previewAccepts = true;
    // With -1 as the translation language the status label reads "Ignored".
    TranslationProperty m_previewLanguages{0, -1, true, false};
    // Runs in place of a child dialog's own event loop. It gets the real dialog, so it can fill in
    // the widgets, and its return value counts as the dialog's result.
    std::function<int(QDialog&)> m_answerChild;
    // Files that the dialog asked to show in the file manager. A finished mix adds its output
    // here, while a cancelled or failed one leaves the list empty.
    QStringList m_revealed;
};

void TestMixSubtitleDialog::init()
{
    m_boxes.clear();
    m_boxAnswer = 0;
    m_chosen.clear();
    m_previewed.clear();
    m_previewAccepts = true;
    m_previewLanguages = {0, -1, true, false};
    // Rejecting is the default, so a child dialog that a test didn't plan for changes nothing.
    m_answerChild = [](QDialog&) { return int(QDialog::Rejected); };
    m_revealed.clear();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return m_boxAnswer;
    });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
        // Each answer is used once. With none left the chooser returns an empty list, which the
        // dialog takes as a cancel; mixRefusals() relies on that.
        return m_chosen.isEmpty() ? QStringList() : QStringList{m_chosen.takeFirst()};
    });
    MixSubtitleDialog::Services services;
    services.previewFile = [this](QWidget*, const QString& file) {
        m_previewed << file;
        MixSubtitleDialog::FilePreview preview;
        preview.accepted = m_previewAccepts;
        preview.languages = m_previewLanguages;
        preview.codecName = QStringLiteral("UTF-8");
        return preview;
    };
    services.execDialog = [this](QDialog& child) { return m_answerChild(child); };
    services.showInExplorer = [this](const QString& file) { m_revealed << file; };
    // The services belong to the class and not to one dialog, so they are set before the dialog is
    // built and cleared in cleanup().
    MixSubtitleDialog::setServices(services);
    m_dialog = std::make_unique<MixSubtitleDialog>();
    m_dialog->show();
    m_dialog->activateWindow();
    // Key sequences, focus and tool tips need an active window, so no test starts before the
    // window system has granted it.
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
}

void TestMixSubtitleDialog::cleanup()
{
    // The dialog is destroyed before the services and handlers are taken away, so it never runs
    // without them.
    m_dialog.reset();
    MixSubtitleDialog::setServices({});
    Common::setMessageBoxHandler({});
    Common::setFileChooserHandler({});
}

QTableView* TestMixSubtitleDialog::table(bool left) const
{
    return m_dialog->findChild<QTableView*>(left ? "leftSubTable" : "rightSubTable");
}

// Null if the view holds another kind of model, for instance a proxy put in between.
MixSubtitleModel* TestMixSubtitleDialog::model(bool left) const
{
    return qobject_cast<MixSubtitleModel*>(table(left)->model());
}

QPushButton* TestMixSubtitleDialog::button(const char* name) const
{
    return m_dialog->findChild<QPushButton*>(QLatin1String(name));
}

// Goes through the browse button as a user would, so the preview and the error boxes take part.
// The path joins the end of the queue, so an unused answer from before would be loaded in its
// place.
void TestMixSubtitleDialog::load(bool left, const QString& file)
{
    m_chosen << file;
    button(left ? "leftBrowseButton" : "rightBrowseButton")->click();
}

// Project files are used because they load without the preview. Each call overwrites the same two
// files, and a test may call it again to start with new lines.
void TestMixSubtitleDialog::loadPair(const QList<Line>& left, const QList<Line>& right)
{
    load(true, writeProject(path("left.zvuml"), left));
    load(false, writeProject(path("right.zvuml"), right));
}

// Makes the first row current and then adds the others to the selection. The list must not be
// empty. The tables are coupled, so the other side's current row moves along, which matters to
// tests that need two different rows.
void TestMixSubtitleDialog::select(bool left, const QList<int>& rows)
{
    QTableView* view = table(left);
    view->clearSelection();
    view->setCurrentIndex(view->model()->index(rows.first(), 0));
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QString TestMixSubtitleDialog::cell(int row, int column) const
{
    const QStandardItem* item = model(false)->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// Mixes into a file of that name, with the option dialog answered as m_answerChild says.
SubCtx::SubtitleData TestMixSubtitleDialog::mixInto(const QString& name)
{
    // The path has to be queued before the click: options, chooser and writing all run inside it,
    // and the file is read back right after.
    m_chosen << path(name);
    button("mixButton")->click();
    return readBack(path(name));
}

// Opens the table's context menu and triggers the item; false when no menu with it opened.
bool TestMixSubtitleDialog::chooseFromMenu(bool left, const QString& item)
{
    bool found = false;
    // Queued before the request below, because the open menu runs its own event loop and the
    // request returns only after it has closed. The callback runs inside that loop and finds the
    // menu as the active popup.
    QTimer::singleShot(0, [&found, item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == item) {
                found = true;
                // Closed before the action is triggered, so a dialog opened by the action doesn't
                // start under an open popup.
                menu->close();
                action->trigger();
            }
    });
    // The signal is sent directly. No mouse press happens, so the selection that the test made
    // stays as it is.
    emit table(left)->customContextMenuRequested(QPoint(5, 5));
    return found;
}

void TestMixSubtitleDialog::comparison_data()
{
    QTest::addColumn<QString>("leftText");
    QTest::addColumn<QString>("rightText");
    QTest::addColumn<int>("startShift");
    QTest::addColumn<int>("endShift");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("startDiff");
    QTest::addColumn<QString>("endDiff");

    const QString a(QLatin1Char('a'));
    // Two empty texts count as equal, a case where dividing by the text length would fail.
    QTest::newRow("both empty") << QString() << QString() << 0 << 0 << "100%" << false << "0"
                                << "0";
    QTest::newRow("override block ignored")
        << "{\\i1}same words" << "same words" << 0 << 0 << "100%" << false << "0" << "0";
    QTest::newRow("nothing in common") << "abc" << "xyz" << 0 << 0 << "0%" << true << "0" << "0";
    // 5 of 24 characters agree, which is 20.8 percent. It shows as 20%, so the value is cut off
    // and not rounded, and 20 still counts as red.
    QTest::newRow("20 is red") << a.repeated(24) << a.repeated(5) + QString(19, 'b') << 0 << 0
                               << "20%" << true << "0" << "0";
    // 3 of 14 characters agree, which is 21.4 percent. It shows as 21%, the first value without
    // the red background.
    QTest::newRow("21 is clear") << a.repeated(14) << a.repeated(3) + QString(11, 'b') << 0 << 0
                                 << "21%" << false << "0" << "0";
    // The differences are right minus left: 6500 - 5000 = 1500 and 7960 - 8000 = -40. Thousands
    // are grouped with a comma.
    QTest::newRow("english grouping") << "x" << "x" << 1500 << -40 << "100%" << false << "1,500"
                                      << "-40";
    QTest::newRow("negative grouping") << "x" << "x" << -2040 << 0 << "100%" << false << "-2,040"
                                       << "0";
}

void TestMixSubtitleDialog::comparison()
{
    QFETCH(QString, leftText);
    QFETCH(QString, rightText);
    QFETCH(int, startShift);
    QFETCH(int, endShift);

    // The base of 5000-8000 ms leaves room for the negative shifts: -2040 still gives a start of
    // 2960.
    loadPair({cue(5000, 8000, leftText)}, {cue(5000 + startShift, 8000 + endShift, rightText)});
    QFETCH(QString, percent);
    QCOMPARE(cell(0, MixSubtitleModel::TextDiffColumn), percent);
    const QBrush brush = model(false)->item(0, MixSubtitleModel::TextDiffColumn)->background();
    // The background is a solid brush even when its colour is transparent, so the colour check
    // below reads a brush that was really set.
    QCOMPARE(brush.style(), Qt::SolidPattern);
    QFETCH(bool, red);
    QCOMPARE(brush.color(), red ? QColor("#ee8888") : QColor(Qt::transparent));
    QFETCH(QString, startDiff);
    QCOMPARE(cell(0, MixSubtitleModel::StartDiffColumn), startDiff);
    QFETCH(QString, endDiff);
    QCOMPARE(cell(0, MixSubtitleModel::EndDiffColumn), endDiff);
}

void TestMixSubtitleDialog::compareComboAndUnpairedRows()
{
    QList<Line> left = numbered(7, QStringLiteral("line "));
    left[0].ext.translation = QStringLiteral("译文");
    // Ten equal pairs first, so that every row has values. The shorter file loaded next then has
    // to clear rows 7 to 9, and old values left there would be noticed.
    loadPair(numbered(10, QStringLiteral("line ")), numbered(10, QStringLiteral("line ")));
    QCOMPARE(cell(9, MixSubtitleModel::TextDiffColumn), QStringLiteral("100%"));

    load(true, writeProject(path("short.zvuml"), left));
    // Row 0 now has a translation on the left only, and the combo's first setting counts it.
    QVERIFY(cell(0, MixSubtitleModel::TextDiffColumn) != QStringLiteral("100%"));
    for (int row = 7; row < 10; ++row) {
        QCOMPARE(cell(row, MixSubtitleModel::TextDiffColumn), QString());
        QCOMPARE(cell(row, MixSubtitleModel::StartDiffColumn), QString());
        QCOMPARE(cell(row, MixSubtitleModel::EndDiffColumn), QString());
        QCOMPARE(model(false)->item(row, MixSubtitleModel::TextDiffColumn)->background().color(),
                 QColor(Qt::transparent));
    }

    // Index 2 compares the originals alone, so row 0 matches again. The change takes effect at
    // once, without another load.
    dialog()->findChild<QComboBox*>("leftCompareCombo")->setCurrentIndex(2);
    QCOMPARE(cell(0, MixSubtitleModel::TextDiffColumn), QStringLiteral("100%"));
    // The left model has the same difference columns, but they stay empty; the right side carries
    // the results.
    for (int row = 0; row < 7; ++row)
        for (int column = MixSubtitleModel::TextDiffColumn; column < MixSubtitleModel::ColumnCount;
             ++column)
            QCOMPARE(model(true)->item(row, column)->text(), QString());
}

void TestMixSubtitleDialog::tablesStayCoupled()
{
    // Sixty rows are more than the view shows, so there is something to scroll.
    loadPair(numbered(60, QStringLiteral("l")), numbered(60, QStringLiteral("r")));
    int echoes = 0;
    connect(table(true)->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [&echoes] { ++echoes; });
    QTest::mouseClick(table(true)->viewport(), Qt::LeftButton, {},
                      table(true)->visualRect(model(true)->index(12, 1)).center());
    QCOMPARE(Common::currentRow(table(false)), 12);
    // The left selection changed once. A second change would mean that the right table, on
    // following, had selected back into the left one.
    QCOMPARE(echoes, 1);

    table(true)->scrollToBottom();
    QCOMPARE(table(false)->verticalScrollBar()->value(), table(true)->verticalScrollBar()->value());
    QVERIFY(table(false)->verticalScrollBar()->value() > 0);
    // The coupling works in both directions: here the right table leads and the left one follows,
    // first by scroll bar and then by selection.
    table(false)->verticalScrollBar()->setValue(3);
    QCOMPARE(table(true)->verticalScrollBar()->value(), 3);
    select(false, {40});
    QCOMPARE(Common::currentRow(table(true)), 40);
    // Following must also scroll: row 40 lies outside the view while the scroll bar stands at 3.
    QVERIFY(table(true)->viewport()->rect().intersects(
        table(true)->visualRect(model(true)->index(40, 0))));
}

void TestMixSubtitleDialog::undoFollowsTheStack()
{
    loadPair(numbered(3, QStringLiteral("l")), numbered(3, QStringLiteral("r")));
    const QStringList before = rowsOf(model(false));
    QVERIFY(!button("undoButton")->isEnabled());
    QVERIFY(!button("redoButton")->isEnabled());
    // Undo with nothing to undo must leave the lines alone. Loading the two files made no undo
    // step.
    QTest::keySequence(dialog(), QKeySequence::Undo);
    QCOMPARE(rowsOf(model(false)), before);

    select(false, {1});
    button("rightRemoveButton")->click();
    QVERIFY(button("undoButton")->isEnabled());
    QTest::keySequence(dialog(), QKeySequence::Undo);
    QCOMPARE(rowsOf(model(false)), before);
    QVERIFY(!button("undoButton")->isEnabled());
    QVERIFY(button("redoButton")->isEnabled());
    QTest::keySequence(dialog(), QKeySequence::Redo);
    QCOMPARE(model(false)->rowCount(), 2);
    QVERIFY(!button("redoButton")->isEnabled());
    // The single step has already been redone, so a second redo must not remove another line.
    QTest::keySequence(dialog(), QKeySequence::Redo);
    QCOMPARE(model(false)->rowCount(), 2);
}

void TestMixSubtitleDialog::previewAndProjectLoading()
{
    const QString srt = writeSrt(path("a.srt"), {cue(0, 1000, QStringLiteral("hello"))});
    // Turning the preview down keeps the side as it was: no lines, no path in the field and the
    // initial status text.
    m_previewAccepts = false;
    load(true, srt);
    QCOMPARE(m_previewed, QStringList{srt});
    QCOMPARE(model(true)->rowCount(), 0);
    QCOMPARE(dialog()->findChild<QLineEdit*>("leftSubFileEdit")->text(), QString());
    QCOMPARE(dialog()->findChild<QLabel*>("leftStatusLabel")->text(),
             QStringLiteral("No subtitle loaded"));

    m_previewAccepts = true;
    load(true, srt);
    QCOMPARE(rowsOf(model(true)), QStringList{"0-1000 |hello"});
    QCOMPARE(dialog()->findChild<QLineEdit*>("leftSubFileEdit")->text(),
             QDir::toNativeSeparators(srt));
    // The languages come from the preview's answer of 0 and -1, since an SRT file carries none
    // itself.
    QCOMPARE(dialog()->findChild<QLabel*>("leftStatusLabel")->text(),
             QStringLiteral("Original: English Translation: Ignored"));

    m_previewed.clear();
    // A project skips the preview and brings its own languages. They are swapped here, 16 and 0,
    // so the default pair can't pass for them.
    load(false, writeProject(path("p.zvuml"), {cue(0, 1000, QStringLiteral("hello"))},
                             {16, 0, true, false}));
    QVERIFY(m_previewed.isEmpty());
    QCOMPARE(model(false)->translationProperty(), (TranslationProperty{16, 0, true, false}));
    QCOMPARE(dialog()->findChild<QLabel*>("rightStatusLabel")->text(),
             QStringLiteral("Original: Chinese Translation: English"));
}

void TestMixSubtitleDialog::unreadableFileKeepsTheSide_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // empty: the file does not exist
    QTest::newRow("missing") << "gone.srt" << QByteArray();
    QTest::newRow("broken project") << "broken.zvuml" << QByteArray("<project><unclosed");
}

void TestMixSubtitleDialog::unreadableFileKeepsTheSide()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    loadPair(numbered(3, QStringLiteral("l")), numbered(3, QStringLiteral("r")));
    // Puts a step on the undo stack. A load that works starts with a fresh stack, so the enabled
    // button at the end shows that the failed load didn't touch it.
    select(false, {0});
    button("rightRemoveButton")->click();
    const QStringList left = rowsOf(model(true));
    const QString shown = dialog()->findChild<QLineEdit*>("leftSubFileEdit")->text();
    if (!bytes.isEmpty())
        writeFile(path(name), bytes);

    load(true, path(name));
    QCOMPARE(m_boxes.size(), 1);
    // The box shows the path with the separators of the platform, so the expected path is
    // converted as well.
    QVERIFY(m_boxes.first().contains(QDir::toNativeSeparators(path(name))));
    QCOMPARE(rowsOf(model(true)), left);
    QCOMPARE(dialog()->findChild<QLineEdit*>("leftSubFileEdit")->text(), shown);
    QVERIFY(button("undoButton")->isEnabled());
}

void TestMixSubtitleDialog::dropsLoadIntoTheirSide_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loads");
    QTest::newRow("srt on the left") << true << "drop.srt" << true;
    QTest::newRow("project on the right") << false << "drop.zvuml" << true;
    // This file holds valid SRT text despite its ending, so it is the ending that keeps it from
    // being loaded.
    QTest::newRow("picture ignored") << false << "drop.png" << false;
}

void TestMixSubtitleDialog::dropsLoadIntoTheirSide()
{
    QFETCH(bool, left);
    QFETCH(QString, name);
    QFETCH(bool, loads);
    const QList<Line> lines{cue(0, 900, QStringLiteral("dropped"))};
    if (name.endsWith(QLatin1String(".zvuml")))
        writeProject(path(name), lines);
    else
        writeSrt(path(name), lines);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path(name))});
    QWidget* target = table(left)->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    // The drag is accepted for the picture too. What the file is gets decided at the drop, and an
    // unsuitable one is passed over without a box.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);

    QCOMPARE(model(left)->rowCount(), loads ? 1 : 0);
    QCOMPARE(model(!left)->rowCount(), 0);
    QVERIFY(m_boxes.isEmpty());
}

void TestMixSubtitleDialog::toolTipRestsOnTextCells()
{
    const QString text = QStringLiteral("a long text that the cell may cut");
    loadPair({cue(0, 1000, text, QStringLiteral("second"))}, {cue(0, 1000, text)});
    QTableView* view = table(true);
    const QPoint textCell = view->visualRect(model(true)->index(0, 3)).center();
    // Puts the real cursor on the same spot as the event sent below, so code that asks for either
    // gets the same position.
    QCursor::setPos(view->viewport()->mapToGlobal(textCell));
    QTest::mouseMove(view->viewport(), textCell);
    QMouseEvent move(QEvent::MouseMove, textCell, Qt::NoButton, {}, {});
    QApplication::sendEvent(view->viewport(), &move);
    QTest::qWait(300);
    // Still hidden after 300 ms: the tip waits for the mouse to rest and then has to appear within
    // the next second.
    QVERIFY(!QToolTip::isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 1000);
    QCOMPARE(QToolTip::text(), model(true)->item(0, 3)->text());

    // Column 1 holds a time. Moving there must hide the tip, for which the check allows up to 1.5
    // seconds.
    const QPoint timeCell = view->visualRect(model(true)->index(0, 1)).center();
    QMouseEvent toTime(QEvent::MouseMove, timeCell, Qt::NoButton, {}, {});
    QApplication::sendEvent(view->viewport(), &toTime);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 1500);
}

void TestMixSubtitleDialog::savingASide_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("writes");
    QTest::newRow("srt") << "side.srt" << false << 0 << true;
    QTest::newRow("project, yes") << "side.zvuml" << true << 1 << true;
    // A project is overwritten only after a yes, while an SRT file is written without a question.
    QTest::newRow("project, no") << "side.zvuml" << true << 0 << false;
}

void TestMixSubtitleDialog::savingASide()
{
    QFETCH(QString, name);
    QFETCH(bool, asks);
    QFETCH(bool, writes);
    QFETCH(int, answer);
    m_boxAnswer = answer;
    // The second line has no text. It is the one left after the removal below, so a save that
    // dropped empty lines would write none instead of one.
    QList<Line> lines{cue(0, 1000, QStringLiteral("one")), cue(2000, 3000, QString())};
    if (name.endsWith(QLatin1String(".zvuml")))
        writeProject(path(name), lines);
    else
        writeSrt(path(name), lines);
    load(true, writeSrt(path("other.srt"), lines));
    load(false, path(name));
    select(false, {0});
    button("rightRemoveButton")->click();

    button("rightSaveFileButton")->click();
    QCOMPARE(m_boxes.size(), asks ? 1 : 0);
    const SubCtx::SubtitleData written = readBack(path(name));
    // One line is left when the save went through; with the answer no, the file still has its two.
    QCOMPARE(written.primaryPart.dialogs.size(), writes ? 1 : 2);
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Checked only after a save, because otherwise the file still holds the bytes that the test
    // itself wrote.
    if (writes)
        QVERIFY(file.readAll().startsWith("\xEF\xBB\xBF"));

    m_boxes.clear();
    // The left side saves into its own file and needs no answer, since that one is SRT in every
    // row.
    button("leftSaveFileButton")->click();
    QVERIFY(m_boxes.isEmpty());
}

void TestMixSubtitleDialog::savingFailuresAreReported()
{
    // Nothing is loaded yet, so saving gives a box and no file.
    button("leftSaveFileButton")->click();
    QCOMPARE(m_boxes.size(), 1);

    ReadOnlyFolder folder(path("locked"));
    // On some systems or accounts a folder can't be protected, and then the failure can't be
    // produced. The check above has run by that time.
    if (!folder.binds())
        QSKIP("no folder can be made read-only here");
    // The file has to be written and loaded before the folder is locked; after that only the save
    // can fail.
    const QString file = writeSrt(folder.filePath("side.srt"), numbered(2, QStringLiteral("x")));
    load(true, file);
    QVERIFY(folder.makeReadOnly());
    m_boxes.clear();
    button("leftSaveFileButton")->click();
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().contains(QStringLiteral("side.srt")));
    QCOMPARE(model(true)->rowCount(), 2);
}

void TestMixSubtitleDialog::mixOptions_data()
{
    QTest::addColumn<int>("leftSelection");
    QTest::addColumn<int>("rightSelection");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");

    // Left: translation "LT", original "LO", 0-1000, languages (0, 16); right: "RT", "RO",
    // 500-1500, languages (16, 0).
    QTest::newRow("translations, left up") << 1 << 1 << 0 << 0 << "0-1000 LT|RT" << 0 << 16;
    // With mode 1 the left text goes down into the original and the right one up into the
    // translation. The times are taken from the right line.
    QTest::newRow("originals, left down, right times")
        << 2 << 2 << 1 << 1 << "500-1500 RO|LO" << 0 << 16;
    QTest::newRow("none and translation") << 3 << 1 << 0 << 0 << "0-1000 |RT" << 0 << 16;
    // With all texts chosen a side gives translation and original joined by a line break, and its
    // original language counts: 0 from the left for the upper text, 16 from the right for the
    // lower one.
    QTest::newRow("all on both") << 0 << 0 << 0 << 0 << "0-1000 LT\nLO|RT\nRO" << 16 << 0;
    QTest::newRow("all on the left") << 0 << 3 << 0 << 0 << "0-1000 LT\nLO|" << 0 << 16;
}

void TestMixSubtitleDialog::mixOptions()
{
    QFETCH(int, leftSelection);
    QFETCH(int, rightSelection);
    QFETCH(int, times);
    QFETCH(int, mode);
    load(true, writeProject(path("left.zvuml"),
                            {cue(0, 1000, QStringLiteral("LO"), QStringLiteral("LT"))},
                            {0, 16, true, false}));
    load(false, writeProject(path("right.zvuml"),
                             {cue(500, 1500, QStringLiteral("RO"), QStringLiteral("RT"))},
                             {16, 0, true, false}));
    // Captures the locals by reference, which holds because the options are opened by the mix
    // further down in this same function.
    m_answerChild = [&](QDialog& options) {
        const int values[] = {leftSelection, rightSelection, times, mode};
        const char* names[] = {"leftSelectionCombo", "rightSelectionCombo", "timesCombo",
                               "mixModeCombo"};
        for (int i = 0; i < 4; ++i)
            options.findChild<QComboBox*>(QLatin1String(names[i]))->setCurrentIndex(values[i]);
        return int(QDialog::Accepted);
    };

    const SubCtx::SubtitleData mixed = mixInto(QStringLiteral("mixed.zvuml"));
    QFETCH(QString, line);
    QCOMPARE(summaries(mixed.primaryPart.dialogs), QStringList{line});
    QFETCH(int, original);
    QCOMPARE(mixed.languages.originalLanguage, original);
    QFETCH(int, translation);
    QCOMPARE(mixed.languages.translationLanguage, translation);
    QCOMPARE(m_revealed, QStringList{path("mixed.zvuml")});
    // Mixing works on copies: the loaded left line still has its own texts and times.
    QCOMPARE(rowsOf(model(true)), QStringList{"0-1000 LT|LO"});
}

void TestMixSubtitleDialog::mixPadsAndMarks()
{
    QList<Line> left = numbered(3, QStringLiteral("l"));
    // This mark is not the default one, so the check at the end can tell whether the mix carried
    // it over or set its own.
    left[1].tags << qMakePair(QStringLiteral("g"), QStringLiteral("t"));
    QList<Line> right = numbered(5, QStringLiteral("r"));
    // The right starts are moved by 100 ms to show whose times win: the mixed lines start at 0,
    // 1000 and 2000, as on the left.
    for (Line& line : right)
        line.start += 100;
    loadPair(left, right);
    m_answerChild = [](QDialog& options) {
        options.findChild<QComboBox*>("leftSelectionCombo")->setCurrentIndex(2);
        options.findChild<QComboBox*>("rightSelectionCombo")->setCurrentIndex(2);
        return int(QDialog::Accepted);
    };
    const SubCtx::SubtitleData mixed = mixInto(QStringLiteral("padded.zvuml"));
    // The right side has two lines more than the left. Each becomes a line with an empty upper
    // text, the times 0-0, because the times come from the left, and a mark.
    QCOMPARE(summaries(mixed.primaryPart.dialogs),
             (QStringList{"0-800 l1|r1", "1000-1800 l2|r2*", "2000-2800 l3|r3", "0-0 |r4*",
                          "0-0 |r5*"}));
    // A marked source line gives a marked mixed line, but with the default tag in place of its
    // own.
    QCOMPARE(mixed.primaryPart.dialogs.at(1).tags,
             (SubtitleModelBase::Tags{MixSubtitleDialog::defaultTag()}));
}

void TestMixSubtitleDialog::mixDropsResetTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("reset only") << "{\\rAlt}words" << "words";
    // Only the reset goes; other tags in the same block stay. In the first row the block would be
    // left empty and disappears whole.
    QTest::newRow("reset and size") << "{\\rAlt\\fs20}words" << "{\\fs20}words";
    // No style "Nope" is defined in the file, and the reset is dropped all the same.
    QTest::newRow("unknown style and size") << "{\\rNope\\fs20}words" << "{\\fs20}words";
    QTest::newRow("empty name and size") << "{\\r\\fs20}words" << "{\\fs20}words";
    // Just the first block loses its reset here; the text and the block after it come through
    // unchanged.
    QTest::newRow("later block kept") << "{\\rAlt}hi{\\i1}x" << "hi{\\i1}x";
    // A text that is nothing but this short block is left as it is, unlike the longer ones above.
    QTest::newRow("four characters") << "{\\r}" << "{\\r}";
}

void TestMixSubtitleDialog::mixDropsResetTags()
{
    QFETCH(QString, text);
    // Defines the styles Default and Alt, so that the data rows can name one that exists and one
    // that doesn't. The tested text replaces %1 in the single dialogue.
    const QString ass = QStringLiteral(
        "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize, "
        "PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, "
        "StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
        "MarginL, MarginR, MarginV, Encoding\nStyle: Default,Arial,20,&H00FFFFFF,&H000000FF,"
        "&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\nStyle: Alt,Arial,30,"
        "&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\n\n"
        "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
        "Text\nDialogue: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,%1\n");
    load(true, writeFile(path("left.ass"), ass.arg(text).toUtf8()));
    load(false, writeSrt(path("right.srt"), {cue(0, 1000, QStringLiteral("right"))}));
    // The loaded line still has its reset tag, so the mix takes it out and not the reader.
    QCOMPARE(model(true)->dialogAt(0).ext.original, text);
    m_answerChild = [](QDialog& options) {
        options.findChild<QComboBox*>("leftSelectionCombo")->setCurrentIndex(2);
        return int(QDialog::Accepted);
    };
    const SubCtx::SubtitleData mixed = mixInto(QStringLiteral("reset.zvuml"));
    QFETCH(QString, expected);
    // The left text goes up by default, so it is found in the translation. value(0) gives an empty
    // line if nothing was mixed, which fails the comparison without a crash.
    QCOMPARE(mixed.primaryPart.dialogs.value(0).ext.translation, expected);
}

void TestMixSubtitleDialog::mixFormatFollowsThePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("lines");
    // Read back as one text each: the two texts of a line, the left one first; a project keeps
    // both. The line whose two texts are empty is left out of every format.
    const QStringList joined{"0-1000 |a\nx", "2000-3000 |c\nz"};
    QTest::newRow("ass") << "out.ass" << 1 << joined;
    // An ending that no format claims is written as format 0.
    QTest::newRow("unknown ending") << "out.mix" << 0 << joined;
    QTest::newRow("project") << "out.zvuml" << 6 << QStringList{"0-1000 a|x", "2000-3000 c|z"};
}

void TestMixSubtitleDialog::mixFormatFollowsThePath()
{
    QFETCH(QString, name);
    // The middle line is empty on both sides, so three pairs go in and two lines are expected
    // back.
    QList<Line> left{cue(0, 1000, QStringLiteral("a")), cue(1000, 2000, QString()),
                     cue(2000, 3000, QStringLiteral("c"))};
    QList<Line> right{cue(0, 1000, QStringLiteral("x")), cue(1000, 2000, QString()),
                      cue(2000, 3000, QStringLiteral("z"))};
    loadPair(left, right);
    m_answerChild = [](QDialog& options) {
        options.findChild<QComboBox*>("leftSelectionCombo")->setCurrentIndex(2);
        options.findChild<QComboBox*>("rightSelectionCombo")->setCurrentIndex(2);
        return int(QDialog::Accepted);
    };
    // Done by hand and not with mixInto(), because readBack() picks its parser by the ending, and
    // "out.mix" has none that tells the format.
    m_chosen << path(name);
    button("mixButton")->click();
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    SubCtx::SubtitleData written;
    QFETCH(int, format);
    // Reading with the expected format proves what was written, whatever the file is called.
    std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::create(format));
    reader->setTranslationProperty({0, 16, true, false});
    QVERIFY(reader->parse(QString::fromUtf8(bytes), written));
    QFETCH(QStringList, lines);
    QCOMPARE(summaries(written.primaryPart.dialogs), lines);
}

void TestMixSubtitleDialog::mixRefusals()
{
    load(true, writeProject(path("left.zvuml"), numbered(1, QStringLiteral("l"))));
    bool asked = false;
    m_answerChild = [&asked](QDialog&) {
        asked = true;
        return int(QDialog::Accepted);
    };
    button("mixButton")->click();
    QCOMPARE(m_boxes, QStringList{"Please load both subtitle files!"});
    // The missing side is noticed before the options are opened, so the user isn't asked for
    // settings in vain.
    QVERIFY(!asked);

    load(false, writeProject(path("right.zvuml"), numbered(1, QStringLiteral("r"))));
    m_boxes.clear();
    button("mixButton")->click(); // the save chooser is cancelled
    // The options come before the save chooser: they were accepted, and the cancelled chooser then
    // ended the mix without a file to show.
    QVERIFY(asked);
    QVERIFY(m_revealed.isEmpty());

    ReadOnlyFolder folder(path("locked"));
    if (!folder.binds() || !folder.makeReadOnly())
        QSKIP("no folder can be made read-only here");
    m_chosen << folder.filePath("mix.srt");
    button("mixButton")->click();
    // The list was last cleared before the cancelled mix, so a single box also shows that
    // cancelling reported nothing.
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_revealed.isEmpty());
}

void TestMixSubtitleDialog::lineOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("expected");

    // Both sides: "0-800 |l1" ... on the left, "r1" ... on the right, three lines each.
    QTest::newRow("copy to right") << "copyToRightButton" << false << QList<int>{2}
                                   << QStringList{"0-800 |r1", "1000-1800 |r2", "0-800 |l1"};
    QTest::newRow("copy to left") << "copyToLeftButton" << true << QList<int>{1}
                                  << QStringList{"0-800 |l1", "0-800 |r1", "2000-2800 |l3"};
    // The new line is empty and marked and takes the times of the selected line, here 1000-1800,
    // so it overlaps its neighbour.
    QTest::newRow("insert after") << "leftInsertAfterButton" << true << QList<int>{1}
                                  << QStringList{"0-800 |l1", "1000-1800 |l2", "1000-1800 |*",
                                                 "2000-2800 |l3"};
    QTest::newRow("insert before") << "rightInsertBeforeButton" << false << QList<int>{0}
                                   << QStringList{"0-800 |*", "0-800 |r1", "1000-1800 |r2",
                                                  "2000-2800 |r3"};
    QTest::newRow("remove") << "leftRemoveButton" << true << QList<int>{0, 2}
                            << QStringList{"1000-1800 |l2"};
    // The merged line runs from the first start to the last end, 0-1800. "Single" joins the texts
    // with a space, "multi" with a line break.
    QTest::newRow("merge to single") << "single" << true << QList<int>{0, 1}
                                     << QStringList{"0-1800 |l1 l2", "2000-2800 |l3"};
    QTest::newRow("merge to multi") << "multi" << false << QList<int>{1, 2}
                                    << QStringList{"0-800 |r1", "1000-2800 |r2\nr3"};
    // Two pieces of one character share the 800 ms equally. The second starts 1 ms after the first
    // ends, so 0-400 is followed by 401-800.
    QTest::newRow("split") << "split" << true << QList<int>{0}
                           << QStringList{"0-400 |l", "401-800 |1", "1000-1800 |l2",
                                          "2000-2800 |l3"};
    // Row 0 is copied and row 2 selected for pasting. The paste replaces that line and doesn't
    // insert a new one.
    QTest::newRow("copy and paste") << "paste" << true << QList<int>{2}
                                    << QStringList{"0-800 |l1", "1000-1800 |l2", "0-800 |l1"};
    QTest::newRow("edit texts") << "edit" << false << QList<int>{1}
                                << QStringList{"0-800 |r1", "1000-1800 T|O", "2000-2800 |r3"};
}

void TestMixSubtitleDialog::lineOperations()
{
    QFETCH(QString, operation);
    QFETCH(bool, left);
    QFETCH(QList<int>, rows);
    loadPair(numbered(3, QStringLiteral("l")), numbered(3, QStringLiteral("r")));
    const QStringList before = rowsOf(model(left));
    const QStringList other = rowsOf(model(!left));
    // Serves both child dialogs: the split dialog gets two pieces, the edit dialog new texts. The
    // merges open no child dialog.
    m_answerChild = [](QDialog& child) {
        if (auto* split = qobject_cast<SplitSubtitleDialog*>(&child))
            split->findChild<QPlainTextEdit*>("lonelyEdit")->setPlainText(QStringLiteral("l\n1"));
        else if (auto* edit = qobject_cast<MixSubtitleTextEditDialog*>(&child)) {
            edit->findChild<QPlainTextEdit*>("translationEdit")->setPlainText(QStringLiteral("T"));
            edit->findChild<QPlainTextEdit*>("originalEdit")->setPlainText(QStringLiteral("O"));
        }
        // Calls the dialog's own OK slot by name, so its checks and its taking over of the texts
        // run as with a real click, and result() tells how it ended.
        QMetaObject::invokeMethod(&child, "on_okButton_clicked");
        return child.result();
    };

    if (operation.endsWith(QLatin1String("Button"))) {
        select(left, rows);
        // The other side's current row apart from the coupled selection.
        if (operation.startsWith(QLatin1String("copyTo")))
            table(!left)->selectionModel()->setCurrentIndex(model(!left)->index(0, 0),
                                                            QItemSelectionModel::NoUpdate);
        button(qPrintable(operation))->click();
    } else {
        select(left, rows);
        // Copy and paste act on the table that has the focus, so it is set before any keys are
        // sent.
        table(left)->setFocus();
        if (operation == QLatin1String("paste")) {
            select(left, {0});
            QTest::keySequence(dialog(), QKeySequence::Copy);
            select(left, rows);
            QTest::keySequence(dialog(), QKeySequence::Paste);
        } else if (operation == QLatin1String("edit")) {
            // A double click on the text column opens the edit dialog; on column 0 it sets a mark,
            // as markingIsNoUndoStep() shows.
            emit table(left)->doubleClicked(model(left)->index(rows.first(), 3));
        } else {
            QVERIFY(chooseFromMenu(left, operation == QLatin1String("split") ? "Split dialog"
                                         : operation == QLatin1String("single")
                                             ? "Merge to single"
                                             : "Merge to multi"));
        }
    }
    QFETCH(QStringList, expected);
    QCOMPARE(rowsOf(model(left)), expected);
    QCOMPARE(rowsOf(model(!left)), other);
    // The comparison has to be up to date after the operation: row 0 may read 100% only when both
    // originals are equal. No line has a translation in row 0 that could blur this.
    QCOMPARE(cell(0, MixSubtitleModel::TextDiffColumn) == QLatin1String("100%"),
             model(true)->dialogAt(0).ext.original == model(false)->dialogAt(0).ext.original);

    // One undo must bring back all the lines, even where an operation touched several rows, and
    // undo has to work again after a redo.
    button("undoButton")->click();
    QCOMPARE(rowsOf(model(left)), before);
    button("redoButton")->click();
    QCOMPARE(rowsOf(model(left)), expected);
    button("undoButton")->click();
    QCOMPARE(rowsOf(model(left)), before);
}

void TestMixSubtitleDialog::copyAssCode()
{
    QList<Line> left{cue(0, 800, QStringLiteral("{\\an8}same"), QStringLiteral("{\\i1}top")),
                     cue(1000, 1800, QStringLiteral("{\\b1}other words"))};
    QList<Line> right{cue(0, 800, QStringLiteral("same"), QStringLiteral("{\\fs9}different")),
                      cue(1000, 1800, QStringLiteral("not equal"))};
    loadPair(left, right);
    // Comparing the originals alone makes row 0 a full match despite its different translations,
    // since override blocks don't count.
    dialog()->findChild<QComboBox*>("leftCompareCombo")->setCurrentIndex(2);
    dialog()->findChild<QComboBox*>("rightCompareCombo")->setCurrentIndex(2);
    QCOMPARE(cell(0, MixSubtitleModel::TextDiffColumn), QStringLiteral("100%"));

    button("copyAssToRightButton")->click();
    const Line target = model(false)->dialogAt(0);
    QCOMPARE(target.ext.original, QStringLiteral("{\\an8}same"));
    // The left block takes the place of the right one, while the words stay those of the right:
    // "{\i1}" from "top" goes in front of "different".
    QCOMPARE(target.ext.translation, QStringLiteral("{\\i1}different"));
    QCOMPARE(target.assFields, model(true)->dialogAt(0).assFields);
    // The words of this row differ, so it isn't a match and receives no code.
    QCOMPARE(model(false)->dialogAt(1).ext.original, QStringLiteral("not equal"));
    button("undoButton")->click();
    QCOMPARE(rowsOf(model(false)), summaries(right));
    // The whole copy was a single step, so nothing is left to undo.
    QVERIFY(!button("undoButton")->isEnabled());

    loadPair(numbered(2, QStringLiteral("a")), numbered(2, QStringLiteral("b")));
    button("copyAssToLeftButton")->click();
    // No pair matches here, so nothing is copied and no empty step is put on the stack.
    QVERIFY(!button("undoButton")->isEnabled());
}

void TestMixSubtitleDialog::splitTiming_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QStringList>("expected");
    // Time is shared out by text length: 3 of 10 characters get 300 of the 1000 ms, and the rest
    // runs from 301 to the end.
    QTest::newRow("by length") << 1000 << "abc\ndefghij"
                               << QStringList{"0-300 |abc", "301-1000 |defghij"};
    // Four pieces share 2 ms. The start of a piece stops at the line's end, and no piece ends
    // before it starts, so the last two both get 2-2.
    QTest::newRow("short line") << 2 << "a\nb\nc\nd"
                                << QStringList{"0-0 |a", "1-1 |b", "2-2 |c", "2-2 |d"};
}

void TestMixSubtitleDialog::splitTiming()
{
    QFETCH(int, end);
    QFETCH(QString, pieces);
    loadPair({cue(0, end, QStringLiteral("x"))}, {cue(0, end, QStringLiteral("y"))});
    // The pieces are copied into the callback, which stays stored in the test object after this
    // function has returned.
    m_answerChild = [pieces](QDialog& child) {
        child.findChild<QPlainTextEdit*>("lonelyEdit")->setPlainText(pieces);
        QMetaObject::invokeMethod(&child, "on_okButton_clicked");
        return child.result();
    };
    select(true, {0});
    QVERIFY(chooseFromMenu(true, "Split dialog"));
    const QStringList rows = rowsOf(model(true));
    QFETCH(QStringList, expected);
    QCOMPARE(rows, expected);
}

void TestMixSubtitleDialog::refusedOperations()
{
    loadPair(numbered(2, QStringLiteral("l")), numbered(2, QStringLiteral("r")));
    const QStringList left = rowsOf(model(true));
    const QStringList right = rowsOf(model(false));
    select(true, {0});
    // Takes the current row away from the target table without touching its selection. The copy
    // then has no target and does nothing, without a box.
    table(false)->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    button("copyToRightButton")->click();
    QVERIFY(m_boxes.isEmpty());

    table(true)->setFocus();
    // Nothing has been copied in this dialog yet, so the paste is refused with a box.
    QTest::keySequence(dialog(), QKeySequence::Paste);
    QCOMPARE(m_boxes.size(), 1);

    // The split dialog accepted without pieces.
    m_answerChild = [](QDialog& child) {
        // Accepts directly, past the OK slot that would take over the pieces, so the main dialog
        // gets a yes with nothing to split into.
        child.accept();
        return int(QDialog::Accepted);
    };
    QVERIFY(chooseFromMenu(true, "Split dialog"));
    QCOMPARE(m_boxes.size(), 2);

    // One selected row can't be merged with anything, so the lines stay as they are.
    QVERIFY(chooseFromMenu(true, "Merge to single"));
    QCOMPARE(rowsOf(model(true)), left);
    QCOMPARE(rowsOf(model(false)), right);
    // None of the refused operations may leave a step behind, or undo would appear to do nothing.
    QVERIFY(!button("undoButton")->isEnabled());
}

void TestMixSubtitleDialog::markingIsNoUndoStep()
{
    loadPair(numbered(2, QStringLiteral("l")), numbered(2, QStringLiteral("r")));
    emit table(true)->doubleClicked(model(true)->index(1, 0));
    QCOMPARE(model(true)->dialogTags(1), (SubtitleModelBase::Tags{MixSubtitleDialog::defaultTag()}));
    // A second double click neither removes the mark nor adds it again.
    emit table(true)->doubleClicked(model(true)->index(1, 0));
    QCOMPARE(model(true)->dialogTags(1).size(), 1);
    QVERIFY(model(true)->dialogTags(0).isEmpty());
    QVERIFY(!button("undoButton")->isEnabled());
}

QTEST_MAIN(TestMixSubtitleDialog)
#include "tst_mixsubtitledialog.moc"
