// The character-count gutter, the font size the wheel changes and remembers, and refused files.

#include "core/globalsettings.h"
#include "widgets/sidebaredit.h"

#include <QApplication>
#include <QScreen>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

// Drives a SidebarEdit as a user would and checks its font size, its gutter and what it accepts
// from the clipboard. The font size travels through one shared setting: a test stores a text, an
// editor built afterwards starts from it, and the wheel or a zoom writes it back for the next
// editor. The setting therefore has to be stored before the editor is constructed, and it is
// emptied again after each test. The gutter is judged by its pixels and geometry, with one image
// serving as the expected picture for another.
class TestSidebarEdit : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void fontSizeStartsFromTheSetting_data();
    void fontSizeStartsFromTheSetting();
    void ctrlWheelChangesAndStoresTheSize_data();
    void ctrlWheelChangesAndStoresTheSize();
    void zoomStoresWithoutSignal();
    void gutterCountsEveryCharacterUntilLanguageSet();
    void gutterSitsBesideTheText();
    void gutterRepaintsForATextSetQuietly();
    void pastedLocalFileIsRefusedWhenDisabled_data();
    void pastedLocalFileIsRefusedWhenDisabled();

private:
    static void storeFontSize(const QString& text);
    static QImage gutterImage(const QString& text, int language);
};

void TestSidebarEdit::cleanup()
{
    // Qt Test calls this after each data row too. The empty text is the one that gives the default
    // of 16, so no size stored by one row reaches the next.
    storeFontSize(QString());
}

void TestSidebarEdit::storeFontSize(const QString& text)
{
    GlobalSettings::instance()->setValue(GlobalSettings::DialogEditFontSize, text);
}

void TestSidebarEdit::fontSizeStartsFromTheSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << QString() << 16;
    QTest::newRow("stored") << QStringLiteral("22") << 22;
    // A text that is no number falls back to 16, just as an empty one does.
    QTest::newRow("garbage") << QStringLiteral("big") << 16;
}

void TestSidebarEdit::fontSizeStartsFromTheSetting()
{
    QFETCH(QString, stored);
    QFETCH(int, size);
    storeFontSize(stored);
    SidebarEdit edit;
    QCOMPARE(edit.fontSize(), size);
    QCOMPARE(edit.styleSheet(), QStringLiteral("QPlainTextEdit{font-size:%1px;}").arg(size));
}

void TestSidebarEdit::ctrlWheelChangesAndStoresTheSize_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("emitted");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("up") << QStringLiteral("16") << ctrl << 120 << 17 << 1;
    QTest::newRow("down") << QStringLiteral("16") << ctrl << -120 << 15 << 1;
    // At the limits the size stays put, since 31 and 9 are out of range, yet the signal is still
    // expected once.
    QTest::newRow("up at 30") << QStringLiteral("30") << ctrl << 120 << 30 << 1;
    QTest::newRow("down at 10") << QStringLiteral("10") << ctrl << -120 << 10 << 1;
    // Ctrl held together with Shift is not a zoom: the size stays 16 and nothing is emitted.
    QTest::newRow("shift ctrl") << QStringLiteral("16") << int(ctrl | Qt::ShiftModifier) << 120
                                << 16 << 0;
    QTest::newRow("no ctrl") << QStringLiteral("16") << int(Qt::NoModifier) << 120 << 16 << 0;
}

// The editor asks the application which keys are held, and a key event from the test sets them;
// the wheel event itself carries none.
void TestSidebarEdit::ctrlWheelChangesAndStoresTheSize()
{
    QFETCH(QString, stored);
    QFETCH(int, modifiers);
    QFETCH(int, delta);
    QFETCH(int, size);
    QFETCH(int, emitted);
    storeFontSize(stored);
    SidebarEdit edit;
    edit.resize(300, 200);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy changed(&edit, &SidebarEdit::fontSizeChange);
    // Shift serves as the pressed key because it types nothing; what counts is the modifier set
    // sent along with it. The release below passes no modifiers, so that the held keys do not
    // carry over into the next row.
    QTest::keyPress(&edit, Qt::Key_Shift, Qt::KeyboardModifiers(modifiers));
    const QPoint local = edit.viewport()->rect().center();
    QWheelEvent wheel(local, edit.viewport()->mapToGlobal(local), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit.viewport(), &wheel);
    QTest::keyRelease(&edit, Qt::Key_Shift, Qt::NoModifier);
    QCOMPARE(edit.fontSize(), size);
    QCOMPARE(changed.count(), emitted);
    if (emitted)
        QCOMPARE(changed.first().first().toInt(), size);
    // After a zoom the setting holds the new size, so 16 and one notch up give "17". Without one
    // it must still hold the stored text. The second editor then shows that a new instance starts
    // from what was written.
    QCOMPARE(GlobalSettings::instance()->value(GlobalSettings::DialogEditFontSize),
             QString::number(emitted ? size : stored.toInt()));
    SidebarEdit next;
    QCOMPARE(next.fontSize(), size);
}

void TestSidebarEdit::zoomStoresWithoutSignal()
{
    storeFontSize(QStringLiteral("29"));
    SidebarEdit edit;
    QSignalSpy changed(&edit, &SidebarEdit::fontSizeChange);
    // Starting at 29, the first step reaches 30 and the second is stopped there, so a single step
    // out gives 29 again rather than 30.
    edit.zoomIn();
    edit.zoomIn();
    QCOMPARE(edit.fontSize(), 30);
    edit.zoomOut();
    QCOMPARE(edit.fontSize(), 29);
    QCOMPARE(GlobalSettings::instance()->value(GlobalSettings::DialogEditFontSize),
             QStringLiteral("29"));
    // This call changes the one editor only: it shows 12 while the setting keeps the 29 that the
    // last zoom wrote.
    edit.onFontSizeChange(12);
    QCOMPARE(edit.fontSize(), 12);
    QCOMPARE(GlobalSettings::instance()->value(GlobalSettings::DialogEditFontSize),
             QStringLiteral("29"));
    QCOMPARE(changed.count(), 0);
}

// Builds a separate editor for each picture; a language of -1 means that setLanguage is not called
// at all. If the window is not exposed in time the result is a null image. Two null images are
// equal, so the caller's check that five and four differ also catches that failure.
QImage TestSidebarEdit::gutterImage(const QString& text, int language)
{
    SidebarEdit edit;
    edit.resize(300, 120);
    edit.setPlainText(text);
    if (language != -1)
        edit.setLanguage(language);
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit))
        return {};
    return edit.findChild<SidebarEdit::SidebarArea*>()->grab().toImage();
}

// A gutter showing a count looks like one whose text has that many plain digits.
void TestSidebarEdit::gutterCountsEveryCharacterUntilLanguageSet()
{
    // Two Chinese characters and three letters make 5 characters. With no language set the gutter
    // must match the one for "12345"; with language 16 it must match the one for "1234".
    const QString mixed = QStringLiteral("\u4e2d\u6587abc");
    QCOMPARE(SidebarEdit().language(), -1);
    const QImage five = gutterImage(QStringLiteral("12345"), -1);
    const QImage four = gutterImage(QStringLiteral("1234"), -1);
    QVERIFY(five != four);
    QCOMPARE(gutterImage(mixed, -1), five);
    QCOMPARE(gutterImage(mixed, 16), four);
}

void TestSidebarEdit::gutterSitsBesideTheText()
{
    SidebarEdit edit;
    edit.resize(320, 180);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    const QRect contents = edit.contentsRect();
    auto* gutter = edit.findChild<SidebarEdit::SidebarArea*>();
    // The gutter is inset by 1 and is 29 wide, so it ends exactly where the text viewport begins,
    // 30 from the left of the contents. The last check expects the same 30 once there are three
    // lines: the margin does not depend on the text.
    QCOMPARE(gutter->geometry(),
             QRect(contents.left() + 1, contents.top() + 1, 29, contents.height() - 2));
    QCOMPARE(edit.viewport()->geometry().left(), contents.left() + SidebarEdit::sidebarWidth());
    edit.setPlainText(QStringLiteral("a\nb\nc"));
    QCOMPARE(edit.viewport()->geometry().left(), contents.left() + 30);
}

// The edit page fills its boxes with their signals blocked: the gutter on screen must not keep
// the count of the text before until something else repaints it.
void TestSidebarEdit::gutterRepaintsForATextSetQuietly()
{
    SidebarEdit edit;
    edit.resize(300, 120);
    edit.setPlainText(QStringLiteral("12345"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    const QRect gutter = edit.findChild<SidebarEdit::SidebarArea*>()->geometry();
    // Reads the pixels that are really on screen, whereas grab() renders the widget anew and would
    // hide a missing repaint. The two are first waited into agreement, so that the later
    // comparison starts from a settled window.
    const auto shown = [&] { return edit.screen()->grabWindow(edit.winId()).toImage().copy(gutter); };
    QTRY_COMPARE(shown(), edit.grab().toImage().copy(gutter));
    const QImage before = shown();
    {
        // Only signals sent by the editor itself are blocked, and only within this scope, so a
        // repaint that hangs on one of them would not happen here.
        const QSignalBlocker blocker(&edit);
        edit.setPlainText(QStringLiteral("1234"));
    }
    // The second pass gives updates queued during the first one a chance to be painted as well.
    QApplication::processEvents();
    QApplication::processEvents();
    const QImage after = edit.grab().toImage().copy(gutter);
    QVERIFY(after != before);
    QCOMPARE(shown(), after);
}

void TestSidebarEdit::pastedLocalFileIsRefusedWhenDisabled_data()
{
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("localFile");
    QTest::addColumn<QString>("result");
    // The file case offers both a URL and its path as text. An empty result therefore means that
    // the editor did not fall back to inserting the path either, while plain words still get
    // through.
    QTest::newRow("file refused") << true << true << QString();
    QTest::newRow("text when refused") << true << false << QStringLiteral("words");
    QTest::newRow("file accepted") << false << true << QStringLiteral("/tmp/clip.srt");
}

void TestSidebarEdit::pastedLocalFileIsRefusedWhenDisabled()
{
    QFETCH(bool, disabled);
    QFETCH(bool, localFile);
    QFETCH(QString, result);
    auto* data = new QMimeData;
    if (localFile) {
        data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/clip.srt"))});
        data->setText(QStringLiteral("/tmp/clip.srt"));
    } else {
        data->setText(QStringLiteral("words"));
    }
    // The clipboard takes ownership of the data, so the test must not delete it.
    QApplication::clipboard()->setMimeData(data);
    SidebarEdit edit;
    if (disabled)
        edit.disableLocalFileDrops();
    edit.paste();
    QCOMPARE(edit.toPlainText(), result);
}

QTEST_MAIN(TestSidebarEdit)
#include "tst_sidebaredit.moc"
