// The subtitle file viewer: which files it loads and how, the set the preview chose, and the
// copied lines as the edit page's paste reads them.

#include "Frames/filetools/textfilepreviewdialog.h"
#include "Frames/filetools/viewsubtitledialog.h"
#include "document/subctx_time.h"
#include "formats/encoding.h"
#include "formats/zvuparser.h"
#include "table/subtitletableeditor.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

// An empty result means that the file could not be opened or was written short. The local QFile
// closes on return, so the dialog that gets the path finds the whole content on disk.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QString srtText(int cues, const QString& prefix = QStringLiteral("Line"))
{
    QString text;
    for (int i = 1; i <= cues; ++i)
        text += QStringLiteral("%1\n00:00:%2,000 --> 00:00:%2,500\n%3 %1\n\n")
                    .arg(i)
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .arg(prefix);
    return text;
}

SubCtx::SubtitleDialog line(int second, const QString& original)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = second * 1000;
    dialog.end = second * 1000 + 500;
    dialog.ext.original = original;
    return dialog;
}

QTableView* table(ViewSubtitleDialog& dialog)
{
    return dialog.findChild<QTableView*>(QStringLiteral("subtitleTable"));
}

// Reads the texts through the view's model, so the checks see what the table displays rather than
// what was parsed. In these tests index 0 is the line number, 1 the start time and 3 the original
// text.
QStringList column(ViewSubtitleDialog& dialog, int index)
{
    const QAbstractItemModel* model = table(dialog)->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, index).data().toString();
    return texts;
}

QString shownPath(ViewSubtitleDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileEdit"))->text();
}

// Sends the enter event and then the drop, the order of a real drag. The drop follows even when
// the enter was refused, so an unsuitable file must be turned away there as well. sendEvent
// returns only after the event is handled, so the mime data can live on the stack.
void drop(QWidget* target, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

// Qt Test calls init and cleanup around every test function and every data row, so each starts
// with a new directory, a zero count and an accepting preview. Dialogs that the viewer opens are
// answered by handlers instead of a user.
class TestViewSubtitleDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copyPutsTheSelectedLinesInRowOrder();
    void dropsLoadSubtitleFilesOnly_data();
    void dropsLoadSubtitleFilesOnly();
    void cancelledPreviewKeepsTheShownFile();
    void browseOffersSubtitleFiles();
    void projectShowsItsPrimaryPart();
    void fileIsReadInThePreviewsSet();
    void binaryFileLoadsWhatDecodes();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Raised before the answer is given, so a cancelled preview counts too.
    int m_previews = 0;
    // What the preview's user does before OK; it accepts when this is empty.
    std::function<int(TextFilePreviewDialog*)> m_previewAnswer;
};

void TestViewSubtitleDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_previews = 0;
    m_previewAnswer = nullptr;
    Common::setDialogHandler([this](QDialog* dialog) {
        auto* preview = qobject_cast<TextFilePreviewDialog*>(dialog);
        // Any other dialog gets 0, the value of QDialog::Rejected, and is not counted.
        if (!preview)
            return 0;
        ++m_previews;
        return m_previewAnswer ? m_previewAnswer(preview) : int(QDialog::Accepted);
    });
}

// Runs after a failed check too. The handlers refer to this object and to locals of a test, so
// they must not outlive the test that set them.
void TestViewSubtitleDialog::cleanup()
{
    Common::setDialogHandler({});
    Common::setFileChooserHandler({});
}

void TestViewSubtitleDialog::copyPutsTheSelectedLinesInRowOrder()
{
    ViewSubtitleDialog dialog;
    dialog.loadFile(writeFile(m_dir->filePath("film.srt"), srtText(10).toUtf8()));
    QCOMPARE(column(dialog, 0).value(9), QStringLiteral("10"));
    QCOMPARE(column(dialog, 1).value(1), QStringLiteral("00:00:02,000"));
    QItemSelectionModel* selection = table(dialog)->selectionModel();
    // Selected out of order: rows 4, 1 and 8 hold cues 5, 2 and 9, and the copy has to come out as
    // 2, 5, 9.
    for (int row : {4, 1, 8})
        selection->select(table(dialog)->model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialog.doCopy();

    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasFormat(QStringLiteral("SubtitleDialog")));
    QDataStream in(data->data(QStringLiteral("SubtitleDialog")));
    qint32 count = 0;
    in >> count;
    QCOMPARE(count, 3);
    QList<SubCtx::SubtitleDialog> lines;
    QVERIFY(SubtitleTableEditor::readClipboardLines(lines));
    QStringList texts;
    // The translation is appended without a separator, so any text that the copy puts there breaks
    // the comparison.
    for (const SubCtx::SubtitleDialog& pasted : qAsConst(lines))
        texts << SubCtx::timeToString(pasted.start, QStringLiteral(",")) + QLatin1Char(' ')
                     + pasted.ext.original + pasted.ext.translation;
    QCOMPARE(texts, (QStringList{"00:00:02,000 Line 2", "00:00:05,000 Line 5",
                                 "00:00:09,000 Line 9"}));
}

void TestViewSubtitleDialog::dropsLoadSubtitleFilesOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    // The content is SRT text in every row, so only the file name can decide; capitals in the
    // extension must not matter.
    QTest::newRow("text file") << "notes.txt" << false;
    QTest::newRow("ASS in capitals") << "FILM.ASS" << true;
    QTest::newRow("SRT") << "film.srt" << true;
}

void TestViewSubtitleDialog::dropsLoadSubtitleFilesOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    const QString path = writeFile(m_dir->filePath(name), srtText(2).toUtf8());
    ViewSubtitleDialog dialog;
    drop(&dialog, path);
    QCOMPARE(shownPath(dialog), loaded ? QDir::toNativeSeparators(path) : QString());
    QCOMPARE(m_previews, loaded ? 1 : 0);
}

void TestViewSubtitleDialog::cancelledPreviewKeepsTheShownFile()
{
    ViewSubtitleDialog dialog;
    const QString first = writeFile(m_dir->filePath("first.srt"), srtText(3).toUtf8());
    dialog.loadFile(first);
    m_previewAnswer = [](TextFilePreviewDialog*) { return int(QDialog::Rejected); };
    dialog.loadFile(writeFile(m_dir->filePath("second.srt"), srtText(5, "Other").toUtf8()));
    QCOMPARE(shownPath(dialog), QDir::toNativeSeparators(first));
    QCOMPARE(column(dialog, 3), (QStringList{"Line 1", "Line 2", "Line 3"}));
}

void TestViewSubtitleDialog::browseOffersSubtitleFiles()
{
    QString filter;
    QString answer;
    // Captures by reference, so the filter comes out and the answer can change between the two
    // clicks. An empty list stands for a cancelled chooser, after which no preview may open.
    Common::setFileChooserHandler([&](const Common::FileChooserRequest& request) {
        filter = request.filter;
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    });
    ViewSubtitleDialog dialog;
    dialog.on_browseButton_clicked();
    // No translation is installed here: the English filter stands in for the key.
    QCOMPARE(filter, QStringLiteral("Subtitle files (*.srt *.ass *.ssa *.zvuml);;all files (*.*)"));
    QCOMPARE(m_previews, 0);
    answer = writeFile(m_dir->filePath("chosen.srt"), srtText(1).toUtf8());
    dialog.on_browseButton_clicked();
    QCOMPARE(shownPath(dialog), QDir::toNativeSeparators(answer));
}

void TestViewSubtitleDialog::projectShowsItsPrimaryPart()
{
    SubCtx::SubtitleData project;
    project.format = 6;
    project.languages = {0, 16, false, false};
    project.primaryPart.id = QStringLiteral("p1");
    // The two parts differ in text and time, so a viewer that joined them or took the wrong one
    // would show it in column 3.
    project.primaryPart.dialogs = {line(1, QStringLiteral("first part"))};
    SubCtx::SubtitlePart second;
    second.id = QStringLiteral("p2");
    second.dialogs = {line(5, QStringLiteral("second part"))};
    project.parts = {second};
    QString text;
    ZvuParser().save(project, text, false, false, 0, false, false);
    const QString path = writeFile(m_dir->filePath("parts.zvuml"), text.toUtf8());

    ViewSubtitleDialog dialog;
    dialog.loadFile(path);
    QCOMPARE(m_previews, 0);
    QCOMPARE(column(dialog, 3), QStringList{"first part"});
}

// The set the user chose in the preview reads the file, not a second guess.
void TestViewSubtitleDialog::fileIsReadInThePreviewsSet()
{
    const QByteArray bytes = QTextCodec::codecForName("GB18030")->fromUnicode(
        QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\n字幕中文的一行\n\n"));
    const QString path = writeFile(m_dir->filePath("gb.srt"), bytes);
    ViewSubtitleDialog dialog;
    dialog.loadFile(path);
    QCOMPARE(column(dialog, 3), QStringList{"字幕中文的一行"});

    m_previewAnswer = [](TextFilePreviewDialog* preview) {
        preview->findChild<QComboBox*>(QStringLiteral("codecCombo"))
            ->setCurrentText(QStringLiteral("BIG5"));
        return int(QDialog::Accepted);
    };
    dialog.loadFile(path);
    QString big5;
    // The expected text is the same file decoded as BIG5, whatever that yields; a viewer that
    // detected the set again would show the Chinese line instead. Section 2 is the third line of
    // the file, after the cue number and the times.
    QVERIFY(Encoding::readFile(path, "BIG5", big5));
    QCOMPARE(column(dialog, 3), QStringList{big5.section(QLatin1Char('\n'), 2, 2)});
}

void TestViewSubtitleDialog::binaryFileLoadsWhatDecodes()
{
    QByteArray bytes = srtText(2).toUtf8();
    // 37 is odd, so i * 37 runs through all 256 byte values, 16 times over, zero bytes included.
    for (int i = 0; i < 4096; ++i)
        bytes.append(char((i * 37) % 256));
    ViewSubtitleDialog dialog;
    dialog.loadFile(writeFile(m_dir->filePath("damaged.srt"), bytes));
    // Only the first row is compared, since the tail may add rows or alter the second; mid gives
    // an empty list instead of failing when there is no row at all.
    QCOMPARE(column(dialog, 3).mid(0, 1), QStringList{"Line 1"});
}

QTEST_MAIN(TestViewSubtitleDialog)
#include "tst_viewsubtitledialog.moc"
