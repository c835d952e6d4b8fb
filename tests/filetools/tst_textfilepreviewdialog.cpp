// The text file preview: the guessed set and the preview it gives, another set chosen by the
// user, the language pair its lines hold, and files no set reads cleanly.

#include "Frames/filetools/textfilepreviewdialog.h"
#include "tests/support/namedchild.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

// Ends a cut preview. The cut test expects it right after the kept text, and the binary test adds
// its 12 characters to the length limit.
const QString kOmitted = QStringLiteral("(omitted...)");

// ZORVUE_TEST_DATA_DIR has to be a string literal, because it is joined to "/" by literal
// concatenation before QStringLiteral sees it.
QString dataFile(const char* name)
{
    return QStringLiteral(ZORVUE_TEST_DATA_DIR "/") + QLatin1String(name);
}

// Gives back an empty path when the file can't be opened or is written short, and no check is made
// here, so such a failure surfaces later in the caller's comparisons. An existing file is
// truncated. QFile closes on return, which flushes the bytes before the dialog reads them.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// One cue per text, a second apart.
QByteArray srtCues(const QStringList& texts)
{
    QString text;
    // For i = 0 this gives "1", then "00:00:01,000 --> 00:00:01,900", then the text and a blank
    // line. The number goes into the seconds field, so more than 59 texts would make invalid
    // times. The cue text is the last argument, so a percent sign followed by a digit in it is not
    // replaced.
    for (int i = 0; i < texts.size(); ++i)
        text += QStringLiteral("%1\n00:00:%2,000 --> 00:00:%2,900\n%3\n\n")
                    .arg(i + 1)
                    .arg(i + 1, 2, 10, QLatin1Char('0'))
                    .arg(texts.at(i));
    return text.toUtf8();
}

QString preview(TextFilePreviewDialog& dialog)
{
    return child<QPlainTextEdit>(&dialog, "contentEdit")->toPlainText();
}

QComboBox* combo(TextFilePreviewDialog& dialog, const char* name)
{
    return child<QComboBox>(&dialog, name);
}

} // namespace

// Each test function builds its own dialog and finds the widgets by object name, so renaming a
// widget in the dialog breaks these tests. Only the temporary directory is shared.
class TestTextFilePreviewDialog : public QObject {
    Q_OBJECT

private slots:
    void guessedSetIsSelected_data();
    void guessedSetIsSelected();
    void longFileShowsItsStart();
    void chosenSetIsShownAndReturned();
    void languagesFromTheLines_data();
    void languagesFromTheLines();
    void swapExchangesTheLanguages();
    void binaryFileShowsWhatDecodes();

private:
    QTemporaryDir m_dir;
};

void TestTextFilePreviewDialog::guessedSetIsSelected_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("guess");
    // 15 when the guess is one of the listed sets, 16 when it is not and gets an entry of its own.
    // An empty guess counts as outside the list too.
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("startOfPreview");
    // The guess is shown as it came, "latin1" for plain ASCII included.
    QTest::newRow("ascii") << dataFile("encoding/ascii.srt") << "latin1" << 16 << "1\n00:00:01";
    // An empty start matches any preview, so for this row only the later isEmpty comparison checks
    // that some text was shown.
    QTest::newRow("gb18030") << dataFile("encoding/gbk_plain.txt") << "GB18030" << 15 << "";
    QTest::newRow("name outside the list")
        << dataFile("encoding/shift_jis.txt") << "SHIFT_JIS" << 16 << "今日は";
    QTest::newRow("missing") << QStringLiteral("/nonexistent/film.srt") << "" << 16 << "";
}

void TestTextFilePreviewDialog::guessedSetIsSelected()
{
    QFETCH(QString, path);
    QFETCH(QString, guess);
    QFETCH(int, items);
    QFETCH(QString, startOfPreview);
    TextFilePreviewDialog dialog(path);
    QComboBox* codecs = combo(dialog, "codecCombo");
    QCOMPARE(codecs->count(), items);
    QCOMPARE(codecs->itemText(0), QStringLiteral("UTF-8"));
    // Last of the 15 fixed entries. An added guess must therefore come after it, at index 15, and
    // not shift the list.
    QCOMPARE(codecs->itemText(14), QStringLiteral("WINDOWS-1254"));
    QCOMPARE(codecs->currentText(), guess);
    QCOMPARE(child<QLabel>(&dialog, "autoDetectInfo")->text(),
             QStringLiteral("Detected encoding: ") + guess);
    QCOMPARE(dialog.codecName(), guess);
    QVERIFY2(preview(dialog).startsWith(startOfPreview), qPrintable(preview(dialog)));
    // The preview is empty exactly when no set was guessed, which is the missing file's row.
    QCOMPARE(preview(dialog).isEmpty(), guess.isEmpty());
    // Whatever was read, OK reports the boxes' pair, translation line first.
    child<QPushButton>(&dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const TranslationProperty pair = dialog.translationProperty();
    QCOMPARE(pair.originalLanguage, combo(dialog, "fromLangCombo")->currentData().toInt());
    QCOMPARE(pair.translationLanguage, combo(dialog, "toLangCombo")->currentData().toInt());
    QVERIFY(pair.translationLineFirst);
    QVERIFY(!pair.splitByPosition);
}

void TestTextFilePreviewDialog::longFileShowsItsStart()
{
    // 10000 characters, well past the limit of 5120. The digits sit at the very end, so the
    // expected preview holds only the letter a and the marker.
    const QString text = QString(9990, QLatin1Char('a')) + QStringLiteral("0123456789");
    const QString path = writeFile(m_dir.filePath("long.txt"), text.toLatin1());
    TextFilePreviewDialog dialog(path);
    QCOMPARE(preview(dialog), text.left(5120) + kOmitted);
}

void TestTextFilePreviewDialog::chosenSetIsShownAndReturned()
{
    const QString chinese = QStringLiteral("字幕一行，中文的字幕");
    const QString path = writeFile(m_dir.filePath("gb.txt"),
                                   QTextCodec::codecForName("GB18030")->fromUnicode(chinese));
    TextFilePreviewDialog dialog(path);
    QCOMPARE(dialog.codecName(), QStringLiteral("GB18030"));
    QCOMPARE(preview(dialog), chinese);

    // Changing the box is enough to decode the file again; the test makes no loadPreview call
    // here.
    combo(dialog, "codecCombo")->setCurrentText(QStringLiteral("BIG5"));
    QCOMPARE(dialog.codecName(), QStringLiteral("BIG5"));
    QVERIFY(preview(dialog) != chinese);

    // A set nothing here reads leaves the preview and the set it was read in.
    const QString shown = preview(dialog);
    dialog.loadPreview(QStringLiteral("no-such-set"));
    QCOMPARE(preview(dialog), shown);
    QCOMPARE(dialog.codecName(), QStringLiteral("BIG5"));
}

void TestTextFilePreviewDialog::languagesFromTheLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("languages"); // original, translation; -1 for "Ignored"
    QStringList bilingual;
    const QStringList english = {QStringLiteral("Where are you going tonight?"),
                                 QStringLiteral("I am going to the market to buy some fish."),
                                 QStringLiteral("The weather is very nice today."),
                                 QStringLiteral("We should take a walk in the park."),
                                 QStringLiteral("Please close the door behind you.")};
    const QStringList chinese = {QStringLiteral("你今晚要去哪里？"), QStringLiteral("我要去市场买鱼。"),
                                 QStringLiteral("今天天气很好。"), QStringLiteral("我们应该去公园散步。"),
                                 QStringLiteral("请随手关门。")};
    // The two lists are paired by index and must stay equally long. Each cue gets the Chinese line
    // above the English one, so 16, the Chinese, is expected as the translation and 0, the
    // English, as the original.
    for (int i = 0; i < english.size(); ++i)
        bilingual << chinese.at(i) + QLatin1Char('\n') + english.at(i);
    // The lines are split by position, translation first.
    QTest::newRow("two languages") << srtCues(bilingual) << QList<int>{0, 16};
    QTest::newRow("one language") << srtCues(english) << QList<int>{0, -1};
}

void TestTextFilePreviewDialog::languagesFromTheLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, languages);
    // Both rows write the same file name, which works because writeFile truncates and each row
    // opens a new dialog.
    TextFilePreviewDialog dialog(writeFile(m_dir.filePath("lines.srt"), bytes));
    QCOMPARE(combo(dialog, "fromLangCombo")->currentData().toInt(), languages.at(0));
    QCOMPARE(combo(dialog, "toLangCombo")->currentData().toInt(), languages.at(1));
}

void TestTextFilePreviewDialog::swapExchangesTheLanguages()
{
    TextFilePreviewDialog dialog(dataFile("encoding/ascii.srt"));
    QComboBox* from = combo(dialog, "fromLangCombo");
    QComboBox* to = combo(dialog, "toLangCombo");
    QPushButton* swap = child<QPushButton>(&dialog, "swapButton");
    // Looked up by data, since a language's value need not equal its position in the box.
    from->setCurrentIndex(from->findData(4));
    to->setCurrentIndex(0);
    // With the first entry chosen as the translation, the click must change neither box.
    swap->click();
    QCOMPARE(from->currentData().toInt(), 4);
    QCOMPARE(to->currentIndex(), 0);

    // From 4 and 16 the first click gives 16 and 4, and the second restores 4 and 16.
    to->setCurrentIndex(to->findData(16));
    swap->click();
    QCOMPARE(from->currentData().toInt(), 16);
    QCOMPARE(to->currentData().toInt(), 4);
    swap->click();
    QCOMPARE(from->currentData().toInt(), 4);
    QCOMPARE(to->currentData().toInt(), 16);
}

void TestTextFilePreviewDialog::binaryFileShowsWhatDecodes()
{
    QByteArray bytes = srtCues({QStringLiteral("Readable start")});
    // The fixed seed yields the same bytes on every run, so a failure can be repeated. The bound
    // is exclusive, giving 0 to 255.
    QRandomGenerator random(7);
    for (int i = 0; i < 20000; ++i)
        bytes.append(char(random.bounded(256)));
    bytes.append(QByteArray(64, '\0'));
    TextFilePreviewDialog dialog(writeFile(m_dir.filePath("binary.srt"), bytes));
    QComboBox* codecs = combo(dialog, "codecCombo");
    for (int i = 0; i < codecs->count(); ++i) {
        codecs->setCurrentIndex(i);
        QVERIFY2(!preview(dialog).isEmpty(), qPrintable(codecs->currentText()));
        // Only an upper limit, 5120 + 12 = 5132, because the same bytes decode to different
        // lengths in different sets.
        QVERIFY(preview(dialog).size() <= 5120 + kOmitted.size());
    }
    // The loop ended on the last entry, so this is a real change of set. The cue at the start is
    // plain ASCII and must survive the noise behind it.
    codecs->setCurrentText(QStringLiteral("UTF-8"));
    QVERIFY(preview(dialog).startsWith(QStringLiteral("1\n00:00:01,000")));
}

// Supplies the application object that the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestTextFilePreviewDialog)
#include "tst_textfilepreviewdialog.moc"
