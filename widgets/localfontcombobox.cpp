/*
 * Keeps an editable list of font families in step with a current font that is stored apart from
 * the selected row. A change of writing system, filters, font or installed fonts leads to
 * updateModel(), which refills the list and selects a row. That selection comes back through
 * currentChanged(), which may replace the font and emit the signal. The writing system lives in
 * the item delegate, so the list and the drawn samples share one value.
 */
#include "widgets/localfontcombobox.h"

#include "widgets/localfontfamilydelegate.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QStringListModel>

namespace {

constexpr int kScalableMask =
    LocalFontComboBox::ScalableFonts | LocalFontComboBox::NonScalableFonts;
constexpr int kSpacingMask =
    LocalFontComboBox::MonospacedFonts | LocalFontComboBox::ProportionalFonts;

// Exactly one flag of the pair set: only then does the pair filter anything.
bool filtersBy(LocalFontComboBox::FontFilters filters, int mask)
{
    // With the mask 0x3, filters of 0x1 leave 1 and do filter, while 0x0 and 0x3 let both kinds
    // through.
    const int set = int(filters) & mask;
    return set != 0 && set != mask;
}

} // namespace

LocalFontComboBox::LocalFontComboBox(QWidget* parent) : QComboBox(parent), m_currentFont(font())
{
    setEditable(true);
    setModel(new QStringListModel(this));
    setItemDelegate(new LocalFontFamilyDelegate(this));
    if (auto* listView = qobject_cast<QListView*>(view()))
        listView->setUniformItemSizes(true);
    // This needs the delegate installed above. It also fills the list before the connections
    // exist, so the row selected first cannot overwrite m_currentFont.
    setWritingSystem(QFontDatabase::Any);
    connect(this, SIGNAL(currentIndexChanged(QString)), this, SLOT(currentChanged(QString)));
    connect(qApp, SIGNAL(fontDatabaseChanged()), this, SLOT(updateModel()));
}

LocalFontComboBox::~LocalFontComboBox() = default;

void LocalFontComboBox::setWritingSystem(QFontDatabase::WritingSystem system)
{
    if (auto* delegate = qobject_cast<LocalFontFamilyDelegate*>(view()->itemDelegate()))
        delegate->writingSystem = system;
    updateModel();
}

QFontDatabase::WritingSystem LocalFontComboBox::writingSystem() const
{
    const auto* delegate = qobject_cast<LocalFontFamilyDelegate*>(view()->itemDelegate());
    return delegate ? delegate->writingSystem : QFontDatabase::Any;
}

void LocalFontComboBox::setFontFilters(FontFilters filters)
{
    m_filters = filters;
    updateModel();
}

LocalFontComboBox::FontFilters LocalFontComboBox::fontFilters() const
{
    return m_filters;
}

QFont LocalFontComboBox::currentFont() const
{
    return m_currentFont;
}

QSize LocalFontComboBox::sizeHint() const
{
    QSize size = QComboBox::sizeHint();
    // The width is 14 times that of an "m", 140 for one 10 pixels wide, however long the family
    // names are.
    size.setWidth(fontMetrics().horizontalAdvance(QLatin1Char('m')) * 14);
    return size;
}

// A family that is not installed is not taken: only the typed text goes.
void LocalFontComboBox::setCurrentFont(const QFont& f)
{
    const auto* families = qobject_cast<QStringListModel*>(model());
    // The check is against the list as filtered now, so a family hidden by the filters or the
    // writing system is refused too, and m_currentFont stays as it was.
    if (!families || !families->stringList().contains(f.family())) {
        lineEdit()->clear();
        return;
    }
    if (f == m_currentFont)
        return;
    m_currentFont = f;
    updateModel();
    // Selecting the row may have made currentChanged() put another font in place and emit for it;
    // the signal is sent here only if f survived.
    if (m_currentFont == f)
        emit currentFontChanged(m_currentFont);
}

void LocalFontComboBox::updateModel()
{
    auto* families = qobject_cast<QStringListModel*>(model());
    if (!families)
        return;
    // Stays 0 when the current family is not listed, which selects the first row.
    int currentIndex = 0;
    const QStringList list = listedFamilies(&currentIndex);
    {
        // A reset would move the current entry before it is chosen below.
        const QSignalBlocker blocker(families);
        families->setStringList(list);
    }
    if (!list.isEmpty()) {
        setCurrentIndex(currentIndex);
        return;
    }
    // With no row to select, the font falls back to the default one, and only a real change is
    // announced.
    if (m_currentFont != QFont()) {
        m_currentFont = QFont();
        emit currentFontChanged(m_currentFont);
    }
}

void LocalFontComboBox::currentChanged(const QString& text)
{
    const QFont font(text);
    // When the text resolves to the current family, the font keeps its size and style; otherwise
    // it is replaced by one built from the family name alone.
    if (QFontInfo(font).family() == m_currentFont.family())
        return;
    m_currentFont = font;
    emit currentFontChanged(m_currentFont);
}

bool LocalFontComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (auto* listView = qobject_cast<QListView*>(view())) {
            const int screenWidth = listView->screen()->availableGeometry().width();
            // The popup may be wider than the box: 240 pixels give 400, but 1200 on a 1920 pixel
            // screen give 1920, not 2000.
            listView->window()->setFixedWidth(std::min(width() * 5 / 3, screenWidth));
        }
    }
    return QComboBox::event(event);
}

// The families of the writing system that pass the filters; the index of the current font's
// family (or of its last foundry variant "Family [Foundry]") goes to *currentIndex.
QStringList LocalFontComboBox::listedFamilies(int* currentIndex) const
{
    const QFontDatabase database;
    const QString currentFamily = QFontInfo(m_currentFont).family();
    // The bracket keeps "Courier" from matching "Courier New".
    const QString variantPrefix = currentFamily + QLatin1String(" [");
    QStringList result;
    for (const QString& family : database.families(writingSystem())) {
        if (database.isPrivateFamily(family))
            continue;
        // One flag decides both cases: ScalableFonts alone skips families that do not scale,
        // NonScalableFonts alone skips those that do. The spacing test below works the same way.
        if (filtersBy(m_filters, kScalableMask)
            && bool(m_filters & ScalableFonts) != database.isSmoothlyScalable(family))
            continue;
        if (filtersBy(m_filters, kSpacingMask)
            && bool(m_filters & MonospacedFonts) != database.isFixedPitch(family))
            continue;
        result << family;
        if (family == currentFamily || family.startsWith(variantPrefix))
            *currentIndex = result.size() - 1;
    }
    return result;
}
