// Which families the font chooser lists, which fonts it takes from outside, and when it reports
// a new current font.

#include "widgets/localfontcombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// initTestCase runs first and fills the two family names that later tests read. Apart from those
// names the tests share nothing, since each builds its own box.
class TestLocalFontComboBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void listsTheInstalledFamilies();
    void setCurrentFontTakesOnlyInstalledFamilies();
    void choosingComparesTheResolvedFamily();
    void writingSystemWithoutFamiliesResetsTheFont();
    void filtersBySpacing_data();
    void filtersBySpacing();
    void popupIsFiveThirdsWide();
    void sizeHintIsFourteenLettersWide();
    void drawsSelectedEntryHighlighted();

private:
    // Returns the entry texts in row order, so comparing two results checks order as well as
    // content.
    static QStringList families(const LocalFontComboBox& box);
    QString m_family;
    QString m_otherFamily;
};

QStringList TestLocalFontComboBox::families(const LocalFontComboBox& box)
{
    QStringList list;
    for (int row = 0; row < box.count(); ++row)
        list << box.itemText(row);
    return list;
}

void TestLocalFontComboBox::initTestCase()
{
    const QStringList installed = QFontDatabase().families();
    // QSKIP inside initTestCase skips the whole class, so every later test can rely on both
    // families being installed.
    for (const QString& family : {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")})
        if (!installed.contains(family))
            QSKIP("needs the DejaVu fonts of tools/setup.sh");
    m_family = QStringLiteral("DejaVu Sans");
    m_otherFamily = QStringLiteral("DejaVu Serif");
}

void TestLocalFontComboBox::listsTheInstalledFamilies()
{
    LocalFontComboBox box;
    QStringList expected;
    const QFontDatabase database;
    // Private families are left out of the expected list, and the rest must appear in the box in
    // the database's own order.
    for (const QString& family : database.families())
        if (!database.isPrivateFamily(family))
            expected << family;
    QCOMPARE(families(box), expected);
    QVERIFY(box.isEditable());
    QCOMPARE(box.fontFilters(), LocalFontComboBox::FontFilters(LocalFontComboBox::AllFonts));
    QCOMPARE(box.writingSystem(), QFontDatabase::Any);
}

void TestLocalFontComboBox::setCurrentFontTakesOnlyInstalledFamilies()
{
    LocalFontComboBox box;
    QSignalSpy changed(&box, &LocalFontComboBox::currentFontChanged);
    // QFont equality covers the size too, so the box has to keep and report the 20 points, not
    // just the family name.
    box.setCurrentFont(QFont(m_otherFamily, 20));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box.currentText(), m_otherFamily);
    QCOMPARE(box.currentFont(), QFont(m_otherFamily, 20));
    QCOMPARE(changed.first().first().value<QFont>(), QFont(m_otherFamily, 20));

    // An unknown family only empties the edit field. The current font stays at the serif and no
    // signal is sent, so field and font disagree from here on.
    box.setCurrentFont(QFont(QStringLiteral("No Such Family Installed"), 20));
    QCOMPARE(changed.count(), 1);
    QVERIFY(box.lineEdit()->text().isEmpty());
    QCOMPARE(box.currentFont(), QFont(m_otherFamily, 20));

    // The font equals the one still held, so the count stays at 1 even though the edit field had
    // been emptied in between.
    box.setCurrentFont(QFont(m_otherFamily, 20));
    QCOMPARE(changed.count(), 1);
}

void TestLocalFontComboBox::choosingComparesTheResolvedFamily()
{
    LocalFontComboBox box;
    // Set before the spy exists, so this change is not counted below.
    box.setCurrentFont(QFont(m_family));
    QSignalSpy changed(&box, &LocalFontComboBox::currentFontChanged);
    box.currentChanged(m_family);
    QCOMPARE(changed.count(), 0);
    const QString alias = QStringLiteral("sans-serif");
    // What "sans-serif" resolves to depends on the machine's font setup, so the alias is tried
    // only where it leads to m_family.
    if (QFontInfo(QFont(alias)).family() == m_family) {
        // Comparing plain names would see "sans-serif" and "DejaVu Sans" as different and emit.
        // Comparing resolved families finds no change.
        box.currentChanged(alias);
        QCOMPARE(changed.count(), 0);
    }
    box.setCurrentIndex(box.findText(m_otherFamily));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box.currentFont().family(), m_otherFamily);
}

void TestLocalFontComboBox::writingSystemWithoutFamiliesResetsTheFont()
{
    LocalFontComboBox box;
    box.setCurrentFont(QFont(m_otherFamily, 20));
    if (!QFontDatabase().families(QFontDatabase::Ogham).isEmpty())
        QSKIP("a font for Ogham is installed");
    QSignalSpy changed(&box, &LocalFontComboBox::currentFontChanged);
    // With no family left to list, the box falls back to a default-constructed QFont and reports
    // that once.
    box.setWritingSystem(QFontDatabase::Ogham);
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.writingSystem(), QFontDatabase::Ogham);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box.currentFont(), QFont());
}

void TestLocalFontComboBox::filtersBySpacing_data()
{
    QTest::addColumn<int>("filters");
    QTest::addColumn<bool>("onlyFixed");
    QTest::addColumn<bool>("all");
    QTest::newRow("monospaced") << int(LocalFontComboBox::MonospacedFonts) << true << false;
    // Setting both flags of a pair excludes nothing, so this row and the next expect the full
    // list.
    QTest::newRow("both spacings")
        << int(LocalFontComboBox::MonospacedFonts | LocalFontComboBox::ProportionalFonts) << false
        << true;
    QTest::newRow("both scalings")
        << int(LocalFontComboBox::ScalableFonts | LocalFontComboBox::NonScalableFonts) << false
        << true;
}

void TestLocalFontComboBox::filtersBySpacing()
{
    QFETCH(int, filters);
    QFETCH(bool, onlyFixed);
    QFETCH(bool, all);
    LocalFontComboBox box;
    // Read before any filter is set, as the reference for the filtered list.
    const QStringList everything = families(box);
    box.setFontFilters(LocalFontComboBox::FontFilters(filters));
    const QStringList listed = families(box);
    // Without this check an empty list would pass the fixed-pitch loop below.
    QVERIFY(!listed.isEmpty());
    if (all)
        QCOMPARE(listed, everything);
    if (onlyFixed) {
        // DejaVu Sans is proportional and known to be installed, so a working filter must drop at
        // least one family.
        QVERIFY(listed.size() < everything.size());
        for (const QString& family : listed)
            QVERIFY2(QFontDatabase().isFixedPitch(family), qPrintable(family));
    }
}

void TestLocalFontComboBox::popupIsFiveThirdsWide()
{
    LocalFontComboBox box;
    box.resize(300, box.sizeHint().height());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const int screenWidth = box.view()->screen()->availableGeometry().width();
    // The box is 300 wide and 300 * 5 / 3 = 500, limited to the available screen width. The popup
    // has this width without having been opened.
    QCOMPARE(box.view()->window()->width(), std::min(500, screenWidth));
    // Equal minimum and maximum mean that the width is fixed.
    QCOMPARE(box.view()->window()->minimumWidth(), box.view()->window()->maximumWidth());
}

void TestLocalFontComboBox::sizeHintIsFourteenLettersWide()
{
    LocalFontComboBox box;
    QCOMPARE(box.sizeHint().width(), box.fontMetrics().horizontalAdvance(QLatin1Char('m')) * 14);
}

void TestLocalFontComboBox::drawsSelectedEntryHighlighted()
{
    LocalFontComboBox box;
    QAbstractItemDelegate* delegate = box.view()->itemDelegate();
    QStyleOptionViewItem option;
    option.initFrom(box.view());
    option.font = box.font();
    option.rect = QRect(0, 0, 400, 40);
    option.state |= QStyle::State_Selected;
    // A colour set here makes the pixel check independent of the desktop's palette.
    option.palette.setColor(QPalette::Highlight, Qt::red);
    const QModelIndex index = box.model()->index(box.findText(m_family), 0);
    QImage image(400, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        delegate->paint(&painter, option, index);
    }
    // This is the top right corner of the 400 pixel wide entry, so the highlight must fill the
    // whole rectangle and not only the area behind the text.
    QCOMPARE(image.pixelColor(399, 0), QColor(Qt::red));
    const QSize hint = delegate->sizeHint(option, index);
    QVERIFY(hint.width() > 0 && hint.height() > box.fontMetrics().height());
}

QTEST_MAIN(TestLocalFontComboBox)
#include "tst_localfontcombobox.moc"
