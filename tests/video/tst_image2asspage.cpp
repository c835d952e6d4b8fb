/*
 * Exercises the page that turns a picture into ASS drawing text, one square per pixel. Each test
 * gets a new page and folder; those that need a picture write it to disk and open it through the
 * page. Refusals show up at once as toasts, while accepted pictures are converted in the
 * background, so their text is waited for. Covered are the formats and sizes turned away, the
 * preview limit, copying, and which result wins when settings change quickly.
 */
#include "Frames/video/image2asspage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

class TestImage2AssPage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formats_data();
    void formats();
    void decodedByteLimit_data();
    void decodedByteLimit();
    void targetSizeWithoutPicture();
    void targetSizeKeepsPictureSize();
    void previewCap_data();
    void previewCap();
    void copyPutsWholeText();
    void newestResultOnly();

private:
    QString write(const QImage& image, const char* format, const QString& name);
    bool toastShown(const QString& text) const;
    template<class T> T* child(const char* name) { return m_page->findChild<T*>(QLatin1String(name)); }

    QTemporaryDir* m_dir = nullptr;
    Image2AssPage* m_page = nullptr;
};

void TestImage2AssPage::init()
{
    m_dir = new QTemporaryDir;
    m_page = new Image2AssPage;
}

void TestImage2AssPage::cleanup()
{
    delete m_page;
    delete m_dir;
}

// The format argument alone decides the encoding, whatever suffix the name has; the format tests
// need such mismatches. The file closes on return, so the picture is complete on disk before the
// page opens it.
QString TestImage2AssPage::write(const QImage& image, const char* format, const QString& name)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    image.save(&file, format);
    return path;
}

// A toast is found by its exact text among the labels inside the page, so the check has to come
// while that label still exists.
bool TestImage2AssPage::toastShown(const QString& text) const
{
    for (const QLabel* label : m_page->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

void TestImage2AssPage::formats_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("gif named png") << QByteArray("gif") << false;
    QTest::newRow("jpeg named png") << QByteArray("jpeg") << true;
    QTest::newRow("bmp named png") << QByteArray("bmp") << true;
}

void TestImage2AssPage::formats()
{
    QFETCH(QByteArray, format);
    QFETCH(bool, accepted);
    // A 3x2 picture makes six squares, one per pixel. The text arrives after openImage has
    // returned, hence the retrying comparison below.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QString path = m_dir->filePath(QStringLiteral("picture.png"));
    if (format == "gif") { // Qt reads GIFs but does not write them
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("47494638396101000100800000ff000000000021f90400000000002c0000"
                                       "0000010001000002024401003b"));
    } else {
        path = write(image, format.constData(), QStringLiteral("picture.png"));
    }
    QCOMPARE(QImageReader(path).format(), format);
    m_page->openImage(path);
    QCOMPARE(toastShown(QStringLiteral("unsupport picture format.")), !accepted);
    if (accepted)
        QTRY_COMPARE(m_page->currentText().count(QStringLiteral("m 0 0 l 0 1 1 1 1 0")), 6);
    else
        QVERIFY(child<QPushButton>("copyButton")->isHidden());
}

void TestImage2AssPage::decodedByteLimit_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("accepted");
    // 4096 x 2048 pixels at 4 bytes each are 33554432 bytes, exactly 32 MiB; one more row adds
    // 16384 bytes and goes over.
    QTest::newRow("exactly 32 MiB") << 2048 << true;
    QTest::newRow("one row more") << 2049 << false;
}

void TestImage2AssPage::decodedByteLimit()
{
    QFETCH(int, height);
    QFETCH(bool, accepted);
    QImage image(4096, height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const QString path = write(image, "bmp", QStringLiteral("big.bmp"));
    // A 4x4 target keeps the result at 16 squares. Without it the limit on squares would refuse
    // both heights with the same toast, and the byte limit would not be tested.
    QTest::mouseClick(child<QCheckBox>("targetSizeCheckBox"), Qt::LeftButton);
    child<QSpinBox>("targetWidthSpinBox")->setValue(4);
    child<QSpinBox>("targetHeightSpinBox")->setValue(4);
    m_page->openImage(path);
    QCOMPARE(toastShown(QStringLiteral("picture is two big")), !accepted);
    QCOMPARE(child<QLineEdit>("pictureHeightLineEdit")->text(),
             accepted ? QString::number(height) : QStringLiteral("0"));
}

void TestImage2AssPage::targetSizeWithoutPicture()
{
    QTest::mouseClick(child<QCheckBox>("targetSizeCheckBox"), Qt::LeftButton);
    QVERIFY(toastShown(QStringLiteral("invalid picture")));
    QVERIFY(child<QSpinBox>("targetWidthSpinBox")->isEnabled());
}

void TestImage2AssPage::targetSizeKeepsPictureSize()
{
    QImage image(1100, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    m_page->openImage(write(image, "png", QStringLiteral("wide.png")));
    // More squares than the converter makes: refused before any worker starts.
    QVERIFY(toastShown(QStringLiteral("picture is two big")));
    QCOMPARE(child<QLineEdit>("pictureWidthLineEdit")->text(), QStringLiteral("0"));
    QTest::mouseClick(child<QCheckBox>("targetSizeCheckBox"), Qt::LeftButton);
    child<QSpinBox>("targetWidthSpinBox")->setValue(10);
    child<QSpinBox>("targetHeightSpinBox")->setValue(5);
    // The refused picture is still held: 10 x 5 gives 50 squares in 5 rows, and the size fields
    // then show the source's 1100 x 1000, not the target.
    QTRY_COMPARE(m_page->currentText().count(QStringLiteral("m 0 0 l")), 50);
    QCOMPARE(m_page->currentText().count(QStringLiteral("{\\p0}\\N")), 5);
    QCOMPARE(child<QLineEdit>("pictureWidthLineEdit")->text(), QStringLiteral("1100"));
    QCOMPARE(child<QLineEdit>("pictureHeightLineEdit")->text(), QStringLiteral("1000"));
}

void TestImage2AssPage::previewCap_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("4096") << 4096;
    QTest::newRow("4097") << 4097;
}

void TestImage2AssPage::previewCap()
{
    QFETCH(int, length);
    const QString text(length, QLatin1Char('x'));
    // Hands the text straight to the page, so no picture is needed. At 4097 characters the preview
    // keeps the first 4096 and adds the omission line with its 36 dots.
    m_page->showAssText(0, text);
    const QString shown = m_page->findChild<QTextBrowser*>()->toPlainText();
    if (length <= 4096)
        QCOMPARE(shown, text);
    else
        QCOMPARE(shown, text.left(4096) + QStringLiteral("\n\nomission") + QString(36, QLatin1Char('.')));
}

void TestImage2AssPage::copyPutsWholeText()
{
    QImage image(70, 70, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    m_page->openImage(write(image, "png", QStringLiteral("clear.png")));
    QTRY_VERIFY(!m_page->currentText().isEmpty());
    // 70 x 70 gives 4900 squares, so the text is longer than the preview shows. The clipboard
    // check below thus proves that copying takes the full text.
    QVERIFY(m_page->currentText().size() > 4096);
    QVERIFY(m_page->currentText().contains(QStringLiteral("\\1a&HFF}")));
    QTest::mouseClick(child<QPushButton>("copyButton"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), m_page->currentText());
    QVERIFY(toastShown(QStringLiteral("Text has been copied.")));
}

void TestImage2AssPage::newestResultOnly()
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::green);
    m_page->openImage(write(image, "png", QStringLiteral("square.png")));
    QTest::mouseClick(child<QCheckBox>("targetSizeCheckBox"), Qt::LeftButton);
    // Steps through 900, 788 and so on down to 4, asking for a new size before the previous
    // conversion need be done.
    for (int side = 900; side >= 4; side -= 112)
        child<QSpinBox>("targetWidthSpinBox")->setValue(side);
    child<QSpinBox>("targetWidthSpinBox")->setValue(4);
    child<QSpinBox>("targetHeightSpinBox")->setValue(4);
    QTRY_COMPARE(m_page->currentText().count(QStringLiteral("m 0 0 l")), 16);
    // Slow results of the larger sizes may still come in during this half second; they must not
    // replace the 16 squares of the newest request.
    QTest::qWait(500);
    QCOMPARE(m_page->currentText().count(QStringLiteral("m 0 0 l")), 16);
}

QTEST_MAIN(TestImage2AssPage)
#include "tst_image2asspage.moc"
