/*
 * Draws a row of a font list: an icon for scalable or bitmap faces, the family name and, for some
 * families, a sample of a writing system. The sample's system is worked out from what the family
 * supports and the user's interface language, unless the writingSystem member names one, which
 * then applies to every row. Painting and measuring both enlarge the view's font by half.
 */
#include "widgets/localfontfamilydelegate.h"

#include <QLocale>
#include <QPainter>

namespace {

// A script without a case gives Any, which means that the locale expresses no preference.
QFontDatabase::WritingSystem writingSystemFromScript(QLocale::Script script)
{
    switch (script) {
    case QLocale::ArabicScript:
        return QFontDatabase::Arabic;
    case QLocale::CyrillicScript:
        return QFontDatabase::Cyrillic;
    case QLocale::GurmukhiScript:
        return QFontDatabase::Gurmukhi;
    case QLocale::SimplifiedHanScript:
        return QFontDatabase::SimplifiedChinese;
    case QLocale::TraditionalHanScript:
        return QFontDatabase::TraditionalChinese;
    case QLocale::LatinScript:
        return QFontDatabase::Latin;
    case QLocale::ArmenianScript:
        return QFontDatabase::Armenian;
    case QLocale::BengaliScript:
        return QFontDatabase::Bengali;
    case QLocale::DevanagariScript:
        return QFontDatabase::Devanagari;
    case QLocale::GeorgianScript:
        return QFontDatabase::Georgian;
    case QLocale::GreekScript:
        return QFontDatabase::Greek;
    case QLocale::GujaratiScript:
        return QFontDatabase::Gujarati;
    case QLocale::HebrewScript:
        return QFontDatabase::Hebrew;
    case QLocale::JapaneseScript:
        return QFontDatabase::Japanese;
    case QLocale::KhmerScript:
        return QFontDatabase::Khmer;
    case QLocale::KannadaScript:
        return QFontDatabase::Kannada;
    case QLocale::KoreanScript:
        return QFontDatabase::Korean;
    case QLocale::LaoScript:
        return QFontDatabase::Lao;
    case QLocale::MalayalamScript:
        return QFontDatabase::Malayalam;
    case QLocale::MyanmarScript:
        return QFontDatabase::Myanmar;
    case QLocale::TamilScript:
        return QFontDatabase::Tamil;
    case QLocale::TeluguScript:
        return QFontDatabase::Telugu;
    case QLocale::ThaanaScript:
        return QFontDatabase::Thaana;
    case QLocale::ThaiScript:
        return QFontDatabase::Thai;
    case QLocale::TibetanScript:
        return QFontDatabase::Tibetan;
    case QLocale::SinhalaScript:
        return QFontDatabase::Sinhala;
    case QLocale::SyriacScript:
        return QFontDatabase::Syriac;
    case QLocale::OriyaScript:
        return QFontDatabase::Oriya;
    case QLocale::OghamScript:
        return QFontDatabase::Ogham;
    case QLocale::RunicScript:
        return QFontDatabase::Runic;
    case QLocale::NkoScript:
        return QFontDatabase::Nko;
    default:
        return QFontDatabase::Any;
    }
}

QFontDatabase::WritingSystem writingSystemOfLocale()
{
    const QStringList languages = QLocale::system().uiLanguages();
    // The first interface language decides; the script of the system locale serves only when that
    // list is empty.
    const QLocale::Script script =
        languages.isEmpty() ? QLocale::system().script() : QLocale(languages.first()).script();
    return writingSystemFromScript(script);
}

// Latin is left out of the choice (nearly every family has it) and so is Vietnamese, which is
// Latin with more marks; a family offering mostly Latin shows no sample.
QFontDatabase::WritingSystem writingSystemOfFamily(const QString& family, bool* hasLatin)
{
    QList<QFontDatabase::WritingSystem> systems = QFontDatabase().writingSystems(family);
    systems.removeOne(QFontDatabase::Vietnamese);
    *hasLatin = systems.removeOne(QFontDatabase::Latin);
    // A family with only Latin ends here without a sample. The return also guarantees that
    // constLast() below has an element.
    if (systems.isEmpty())
        return QFontDatabase::Any;
    const QFontDatabase::WritingSystem local = writingSystemOfLocale();
    if (systems.contains(local))
        return local;
    // A Chinese locale accepts the other Chinese form before the general rules are tried.
    if (local == QFontDatabase::TraditionalChinese
        && systems.contains(QFontDatabase::SimplifiedChinese))
        return QFontDatabase::SimplifiedChinese;
    if (local == QFontDatabase::SimplifiedChinese
        && systems.contains(QFontDatabase::TraditionalChinese))
        return QFontDatabase::TraditionalChinese;
    // The rules below rely on the order of the enum: the list follows it, so the last entry is the
    // highest system the family supports.
    const QFontDatabase::WritingSystem last = systems.constLast();
    // Without Latin the name is not drawn in the family's face, so the sample is the only place
    // where that face shows.
    if (!*hasLatin)
        return last;
    // Hebrew as the only system beside Latin is shown; Greek or Cyrillic alone is not, as neither
    // lies above Cyrillic in the enum.
    if (systems.count() == 1 && last > QFontDatabase::Cyrillic)
        return last;
    // Greek with Hebrew gives Hebrew, but Greek with Cyrillic gives nothing, and adding Hebrew to
    // those two makes three systems, too many for this rule.
    if (systems.count() <= 2 && last > QFontDatabase::Armenian && last < QFontDatabase::Vietnamese)
        return last;
    // Chinese, Japanese and Korean faces may carry more systems: Greek, Cyrillic and Japanese
    // still give Japanese.
    if (systems.count() <= 5 && last >= QFontDatabase::SimplifiedChinese
        && last <= QFontDatabase::Korean)
        return last;
    return QFontDatabase::Any;
}

QFont enlarged(const QFont& font)
{
    QFont result(font);
    // QFontInfo yields a point size even for a font set in pixels, where QFont::pointSize() is -1.
    // The division is whole: 9 points become 13.
    result.setPointSize(QFontInfo(font).pointSize() * 3 / 2);
    return result;
}

} // namespace

LocalFontFamilyDelegate::LocalFontFamilyDelegate(QObject* parent)
    : QAbstractItemDelegate(parent),
      m_truetype(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fonttruetype-16.png")),
      m_bitmap(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fontbitmap-16.png"))
{
}

void LocalFontFamilyDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const QString family = index.data(Qt::DisplayRole).toString();
    QFont font = enlarged(option.font);
    QFont familyFont = font;
    familyFont.setFamily(family);
    bool hasLatin = false;
    QFontDatabase::WritingSystem system = writingSystemOfFamily(family, &hasLatin);
    // Only a family with Latin letters writes its own name; for others the view's font keeps the
    // name readable.
    if (hasLatin)
        font = familyFont;

    // The brush, pen and font set below must not leak into the next row, so they are undone by
    // restore() at the end.
    painter->save();
    if (option.state & QStyle::State_Selected) {
        painter->setBrush(option.palette.highlight());
        painter->setPen(Qt::NoPen);
        painter->drawRect(option.rect);
        painter->setPen(QPen(option.palette.highlightedText(), 0));
    }

    QRect rect = option.rect;
    const QIcon& icon = QFontDatabase().isSmoothlyScalable(family) ? m_truetype : m_bitmap;
    const QSize iconSize = icon.actualSize(rect.size());
    const QRect iconRect =
        QStyle::alignedRect(option.direction, option.displayAlignment, iconSize, rect);
    icon.paint(painter, iconRect, Qt::AlignLeft | Qt::AlignVCenter);
    // The text area starts 4 pixels past the icon, on the side where reading begins: a 16 pixel
    // icon moves a left edge from 0 to 20.
    if (option.direction == Qt::RightToLeft)
        rect.setRight(rect.right() - iconSize.width() - 4);
    else
        rect.setLeft(rect.left() + iconSize.width() + 4);

    painter->setFont(font);
    const Qt::Alignment textAlign =
        QStyle::visualAlignment(option.direction, option.displayAlignment);
    const QFontMetricsF metrics(font);
    // A face whose ascent is taller than the row would be clipped at the top otherwise.
    if (metrics.ascent() > rect.height()) {
        // Centres the visible glyphs instead of the full line height: in a row of 20 at top 0, a
        // name 12 high gets its baseline at (12 + 20) / 2 = 16 and fills 4 to 16.
        const qreal baseline = rect.top() + (metrics.tightBoundingRect(family).height()
                                             + rect.height()) / 2;
        painter->drawText(QPointF(rect.left(), baseline), family);
    } else {
        painter->drawText(rect, Qt::AlignVCenter | Qt::TextSingleLine | textAlign, family);
    }

    // A system set on the delegate overrides the one worked out for the family, even where that
    // was Any.
    if (writingSystem != QFontDatabase::Any)
        system = writingSystem;
    if (system != QFontDatabase::Any) {
        // The name has to be measured before the painter changes to familyFont, since it was drawn
        // in the other font. The two spaces form the gap before the sample.
        const int nameWidth =
            painter->fontMetrics().horizontalAdvance(family + QLatin1String("  "));
        painter->setFont(familyFont);
        if (option.direction == Qt::RightToLeft)
            rect.setRight(rect.right() - nameWidth);
        else
            rect.setLeft(rect.left() + nameWidth);
        painter->drawText(rect, Qt::AlignVCenter | Qt::TextSingleLine | textAlign,
                          QFontDatabase::writingSystemSample(system));
    }
    painter->restore();
}

QSize LocalFontFamilyDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const QString family = index.data(Qt::DisplayRole).toString();
    QFont font(option.font);
    font.setFamily(family);
    // Measures the name in the family's own enlarged face, without icon or sample.
    // LocalFontComboBox turns on uniform item sizes, so one family's height serves all rows and
    // paint() can meet a face taller than its row.
    const QFontMetrics metrics(enlarged(font));
    return QSize(metrics.horizontalAdvance(family), metrics.height());
}
