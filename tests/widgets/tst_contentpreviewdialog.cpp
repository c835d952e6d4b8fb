// The preview guesses a file's character set like a real open does and shows the start of the
// file in the set the user picks.

#include "widgets/contentpreviewdialog.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

namespace {

// Expected after a text that was cut. Its 12 characters come on top of the 5120 kept.
const QString omitted = QStringLiteral("(omitted...)");
// Previews are decoded off the GUI thread: a busy machine may take a while.
constexpr int kDecodeTimeoutMs = 30000;

// Builds the whole label text for one guess. The comparison is exact, down to the parenthesis that
// follows the name without a space; an empty name leaves nothing in its place.
QString guessText(const QString& name)
{
    return QStringLiteral("The system guesses that the file encoding is %1(it has been selected "
                          "automatically). If you find a messy code, please try to manually "
                          "select another code")
        .arg(name);
}

} // namespace

// The dialog fills its label, combo and text after the constructor has returned, so the tests poll
// with the QTRY macros, which run the event loop until the value appears or the time is up.
class TestContentPreviewDialog : public QObject {
    Q_OBJECT

private slots:
    void buildsTheForm();
    void selectsAndShowsTheGuess_data();
    void selectsAndShowsTheGuess();
    void longTextsAreCutOff_data();
    void longTextsAreCutOff();
    void showsTheFileInTheChosenEncoding();
    void unknownEncodingKeepsThePreview();
    void okReturnsTheEntryShown();
    void closingLeavesTheEncodingEmpty_data();
    void closingLeavesTheEncodingEmpty();
    void missingFileAppendsAnEmptyEntry();
    void binaryFileShowsACutOffPreview();

private:
    QString writeFile(const QString& name, const QByteArray& bytes);

    // One directory serves the whole run and is removed with the test object. Data rows that reuse
    // a name overwrite the earlier file.
    QTemporaryDir m_dir;
};

QString TestContentPreviewDialog::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure too, since a truncated file would make later checks
    // misleading.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    // The QFile closes as it goes out of scope, which flushes its buffer, so the dialog finds the
    // complete bytes on disk.
    return path;
}

// findChild is const but hands out a plain pointer, so even a const dialog's widgets can be
// changed through the result. A wrong name or type aborts the run instead of returning null.
template<typename T>
T* child(const QDialog& dialog, const char* name)
{
    auto* widget = dialog.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

QString shownText(const QDialog& dialog)
{
    return child<QPlainTextEdit>(dialog, "contentEdit")->toPlainText();
}

QString guessLabel(const QDialog& dialog)
{
    return child<QLabel>(dialog, "labelTextEncodingIllustrate")->text();
}

QComboBox* combo(const QDialog& dialog)
{
    return child<QComboBox>(dialog, "codecCombo");
}

void TestContentPreviewDialog::buildsTheForm()
{
    const ContentPreviewDialog dialog(writeFile("form.txt", "x"));
    QCOMPARE(dialog.objectName(), QStringLiteral("ContentPreviewDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Content Preview"));
    QCOMPARE(dialog.size(), QSize(600, 600));
    QCOMPARE(dialog.minimumSize(), QSize(600, 600));
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    const QStringList expected = {"UTF-8",    "GB18030",      "BIG5",         "Shift-JIS",
                                  "EUC-JP",   "EUC-KR",       "ISO-2022-JP",  "ISO-2022-KR",
                                  "UTF-16LE", "UTF-16BE",     "UTF-32LE",     "UTF-32BE",
                                  "WINDOWS-1250", "WINDOWS-1252", "WINDOWS-1254"};
    // Runs over the 15 expected names and not over the combo's count, because a guess outside
    // them, such as latin1, is appended as a 16th entry.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(combo(dialog)->itemText(i), expected.at(i));
    QVERIFY(qobject_cast<QListView*>(combo(dialog)->view()));
    QCOMPARE(combo(dialog)->minimumSize(), QSize(360, 28));
    QCOMPARE(combo(dialog)->maximumHeight(), 28);
    QCOMPARE(child<QLabel>(dialog, "label")->text(), QStringLiteral("Text encoding:"));
    QCOMPARE(child<QLabel>(dialog, "label")->sizePolicy().horizontalPolicy(),
             QSizePolicy::Maximum);
    QVERIFY(child<QLabel>(dialog, "labelTextEncodingIllustrate")->wordWrap());
    QVERIFY(child<QPlainTextEdit>(dialog, "contentEdit")->isReadOnly());
    QCOMPARE(child<QPushButton>(dialog, "okButton")->text(), QStringLiteral("Ok"));
    QCOMPARE(child<QPushButton>(dialog, "closeButton")->size(), QSize(90, 28));
    // The guess is made off the GUI thread: the constructor returns before it is shown.
    QVERIFY(guessLabel(dialog).isEmpty());
    QTRY_COMPARE(guessLabel(dialog), guessText(QStringLiteral("latin1")));
}

void TestContentPreviewDialog::selectsAndShowsTheGuess_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("guess");
    // A guess found in the fixed list leaves 15 entries; any other is appended and makes 16.
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("shown");
    const QString chinese = QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\n字幕组\n");
    const QString accented = QString::fromUtf8("Café crème\n");
    QTest::newRow("UTF-8") << accented.toUtf8() << "UTF-8" << 15 << accented;
    // The text is encoded to GB18030 and must come back unchanged, so this row fails if either the
    // guess or the decoding is wrong.
    QTest::newRow("GB18030") << QTextCodec::codecForName("GB18030")->fromUnicode(chinese)
                             << "GB18030" << 15 << chinese;
    QTest::newRow("ASCII reported as latin1, appended")
        << QByteArray("plain words\n") << "latin1" << 16 << QStringLiteral("plain words\n");
}

void TestContentPreviewDialog::selectsAndShowsTheGuess()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, guess);
    QFETCH(int, entries);
    QFETCH(QString, shown);
    const ContentPreviewDialog dialog(writeFile("guess.txt", bytes));
    QTRY_COMPARE(guessLabel(dialog), guessText(guess));
    QCOMPARE(combo(dialog)->count(), entries);
    QCOMPARE(combo(dialog)->currentText(), guess);
    // findText returns the first match, so equality shows that the guess was not appended beside
    // an entry of the same name.
    QCOMPARE(combo(dialog)->findText(guess), combo(dialog)->currentIndex());
    // Label and text arrive separately, so the text needs a wait of its own, longer than the
    // macro's default.
    QTRY_COMPARE_WITH_TIMEOUT(shownText(dialog), shown, kDecodeTimeoutMs);
}

// The rows sit on both sides of the 5120 character limit: 5121 loses one character and gets the
// mark, while exactly 5120 is shown whole and without it.
void TestContentPreviewDialog::longTextsAreCutOff_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shownLength");
    QTest::addColumn<bool>("cut");
    QTest::newRow("6000 characters") << 6000 << 5120 << true;
    QTest::newRow("5121 characters") << 5121 << 5120 << true;
    QTest::newRow("exactly 5120") << 5120 << 5120 << false;
    QTest::newRow("5119") << 5119 << 5119 << false;
}

void TestContentPreviewDialog::longTextsAreCutOff()
{
    QFETCH(int, length);
    QFETCH(int, shownLength);
    QFETCH(bool, cut);
    // Two-byte characters, so the cut counts characters, not bytes.
    QString text;
    // Every 50th character is a line break and the rest cycle through U+00E9 to U+00EB, two bytes
    // each in UTF-8. 6000 characters make 5880 * 2 + 120 = 11880 bytes, so a limit counted in
    // bytes would show far too little.
    for (int i = 0; i < length; ++i)
        text += i % 50 == 49 ? QChar('\n') : QChar(0x00e9 + i % 3);
    const ContentPreviewDialog dialog(writeFile("long.txt", text.toUtf8()));
    QTRY_COMPARE(guessLabel(dialog), guessText(QStringLiteral("UTF-8")));
    const QString expected = text.left(shownLength) + (cut ? omitted : QString());
    QTRY_COMPARE_WITH_TIMEOUT(shownText(dialog), expected, kDecodeTimeoutMs);
}

void TestContentPreviewDialog::showsTheFileInTheChosenEncoding()
{
    const QString text = QString::fromUtf8("Café\n");
    ContentPreviewDialog dialog(writeFile("chosen.txt", text.toUtf8()));
    QTRY_COMPARE_WITH_TIMEOUT(shownText(dialog), text, kDecodeTimeoutMs);
    combo(dialog)->setCurrentText(QStringLiteral("WINDOWS-1252"));
    // In UTF-8 the é is the bytes C3 A9, which WINDOWS-1252 reads as two characters. Switching
    // back must restore the text, so each choice has to decode the file's bytes and not the text
    // on show.
    QTRY_COMPARE_WITH_TIMEOUT(shownText(dialog), QString::fromUtf8("CafÃ©\n"), kDecodeTimeoutMs);
    combo(dialog)->setCurrentText(QStringLiteral("UTF-8"));
    QTRY_COMPARE_WITH_TIMEOUT(shownText(dialog), text, kDecodeTimeoutMs);
}

void TestContentPreviewDialog::unknownEncodingKeepsThePreview()
{
    const QString text = QStringLiteral("kept\n");
    ContentPreviewDialog dialog(writeFile("unknown.txt", text.toUtf8()));
    QTRY_COMPARE(combo(dialog)->currentText(), QStringLiteral("latin1"));
    QTRY_COMPARE_WITH_TIMEOUT(shownText(dialog), text, kDecodeTimeoutMs);
    // setCurrentText selects an existing entry unless the combo is editable, so the unknown name
    // has to be added first.
    combo(dialog)->addItem(QStringLiteral("NO-SUCH-SET"));
    combo(dialog)->setCurrentText(QStringLiteral("NO-SUCH-SET"));
    // Reads run one after another, so once a later choice shows, the unknown one has ended.
    QTest::qWait(100);
    QCOMPARE(shownText(dialog), text);
    combo(dialog)->setCurrentText(QStringLiteral("UTF-16LE"));
    // UTF-16LE joins the bytes in pairs: "ke" is 6B 65 and becomes the single character U+656B, so
    // the text is sure to differ.
    QTRY_VERIFY(shownText(dialog) != text);
}

void TestContentPreviewDialog::okReturnsTheEntryShown()
{
    ContentPreviewDialog dialog(writeFile("ok.txt", "ascii only\n"));
    // The guess must be selected before OK is clicked, as the button returns whatever entry is
    // current.
    QTRY_COMPARE(combo(dialog)->currentText(), QStringLiteral("latin1"));
    dialog.show();
    QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenEncoding(), QStringLiteral("latin1"));

    ContentPreviewDialog other(writeFile("ok2.txt", "ascii only\n"));
    // The 16th entry shows that the guess has arrived, so the choice made next is the last change
    // to the selection.
    QTRY_COMPARE(combo(other)->count(), 16);
    combo(other)->setCurrentText(QStringLiteral("EUC-KR"));
    other.show();
    QTest::mouseClick(child<QPushButton>(other, "okButton"), Qt::LeftButton);
    QCOMPARE(other.chosenEncoding(), QStringLiteral("EUC-KR"));
}

void TestContentPreviewDialog::closingLeavesTheEncodingEmpty_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Close button") << true;
    QTest::newRow("window close") << false;
}

void TestContentPreviewDialog::closingLeavesTheEncodingEmpty()
{
    QFETCH(bool, byButton);
    ContentPreviewDialog dialog(writeFile("close.txt", "words\n"));
    // By now latin1 is selected, so an empty result shows that closing discards the selection and
    // not that there was none.
    QTRY_COMPARE(combo(dialog)->count(), 16);
    dialog.show();
    if (byButton)
        QTest::mouseClick(child<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
    else
        dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.chosenEncoding().isEmpty());
}

void TestContentPreviewDialog::missingFileAppendsAnEmptyEntry()
{
    const ContentPreviewDialog dialog(m_dir.filePath(QStringLiteral("missing.txt")));
    // A file that cannot be read gives an empty guess. It is treated like any name outside the
    // list: appended at index 15, selected, and put into the label.
    QTRY_COMPARE(guessLabel(dialog), guessText(QString()));
    QCOMPARE(combo(dialog)->count(), 16);
    QCOMPARE(combo(dialog)->currentIndex(), 15);
    QVERIFY(combo(dialog)->currentText().isEmpty());
    QVERIFY(shownText(dialog).isEmpty());
}

void TestContentPreviewDialog::binaryFileShowsACutOffPreview()
{
    QByteArray bytes;
    // A fixed start value makes the 64 KiB the same on each run. The unsigned arithmetic wraps at
    // 2^32, and the top byte is used because the low bits of such a generator repeat after short
    // periods.
    quint32 state = 12345;
    for (int i = 0; i < 64 * 1024; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.append(char(state >> 24));
    }
    const ContentPreviewDialog dialog(writeFile("binary.bin", bytes));
    // Which set is guessed for such bytes is left open; the test asks only that some guess is
    // shown.
    QTRY_VERIFY(!guessLabel(dialog).isEmpty());
    QTRY_VERIFY(shownText(dialog).endsWith(omitted));
    // The cut must hold for whichever set was used: 5120 characters plus the 12 of the mark give
    // 5132.
    QCOMPARE(shownText(dialog).size(), 5120 + omitted.size());
}

QTEST_MAIN(TestContentPreviewDialog)
#include "tst_contentpreviewdialog.moc"
