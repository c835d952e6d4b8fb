/*
 * Each unit tab is built from a table of fields, a multiplier and an addend to the tab's base
 * unit, and hands these fields to a ConversionManager of its own. The time tab has no such
 * factors: its five slots turn the edited field into milliseconds and pass them to one method that
 * rewrites the other fields. Slots are bound by object name, so the names given to the time fields
 * and the names of the slots must stay in step.
 */
#include "Frames/video/unitconversiondialog.h"

#include "widgets/asstimeedit.h"
#include "widgets/conversionmanager.h"
#include "widgets/subtitletimeedit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimeEdit>
#include <QValidator>
#include <QVBoxLayout>

#include <climits>

namespace {
constexpr int kFieldHeight = 28;
// A pair is a field and its label, so a full row takes eight grid columns.
constexpr int kPairsPerRow = 4;
// 24 × 60 × 60 × 1000, the first millisecond count that is no longer a time of day.
constexpr int kMsPerDay = 86400000;

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
} // namespace

UnitConversionDialog::UnitConversionDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_tabs(new QTabWidget(this))
{
    setWindowTitle(tr("Unit conversion"));
    resize(760, 169);
    m_tabs->setObjectName(QStringLiteral("unitTab"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);

    // Fields convert by the defined factors; the imperial fluid units are those of the table.
    addUnitTab(tr("Length"),
               {{QT_TR_NOOP("metre"), "metreEdit", 1, 0},       {QT_TR_NOOP("cm"), "cmEdit", 0.01, 0},
                {QT_TR_NOOP("km"), "kmEdit", 1000, 0},          {QT_TR_NOOP("feet"), "feetEdit", 0.3048, 0},
                {QT_TR_NOOP("inch"), "inchEdit", 0.0254, 0},    {QT_TR_NOOP("mile"), "mileEdit", 1609.344, 0},
                {QT_TR_NOOP("yard"), "yardEdit", 0.9144, 0},    {QT_TR_NOOP("furlong"), "furlongEdit", 201.168, 0}},
               {"metreEdit", "cmEdit", "kmEdit", "feetEdit", "inchEdit", "mileEdit", "yardEdit", "furlongEdit"});
    // The first list fixes the places on the grid, the second the order in which the manager gets
    // the fields. They may differ: here ounce stands third on the grid while jin is third for the
    // manager.
    addUnitTab(tr("Weight"),
               {{QT_TR_NOOP("kg"), "kgEdit", 1, 0},
                {QT_TR_NOOP("gram"), "gramEdit", 0.001, 0},
                {QT_TR_NOOP("ounce"), "ounceEdit", 0.028349523125, 0},
                {QT_TR_NOOP("jin"), "jinEdit", 0.5, 0},
                {QT_TR_NOOP("pound"), "poundEdit", 0.45359237, 0},
                {QT_TR_NOOP("stone"), "stoneEdit", 6.35029318, 0},
                {QT_TR_NOOP("ton"), "tonEdit", 1000, 0}},
               {"kgEdit", "gramEdit", "jinEdit", "ounceEdit", "poundEdit", "stoneEdit", "tonEdit"});
    // The base is the newton. The pound-force is 0.45359237 kg × 9.80665 m/s², the ton-force 1000
    // kg × 9.80665 m/s².
    addUnitTab(tr("Force"),
               {{QT_TR_NOOP("newton"), "newtonEdit", 1, 0},
                {QT_TR_NOOP("lbf"), "lbfEdit", 4.4482216152605, 0},
                {QT_TR_NOOP("kilo newton"), "kiloNewtonEdit", 1000, 0},
                {QT_TR_NOOP("ton force"), "tonForceEdit", 9806.65, 0}},
               {"newtonEdit", "lbfEdit", "kiloNewtonEdit", "tonForceEdit"});
    // The last factor is divided as doubles, about 666.667 square metres; in integers 2000 / 3
    // would be cut to 666.
    addUnitTab(tr("Area"),
               {{QT_TR_NOOP("square meter"), "sqMeterEdit", 1, 0},
                {QT_TR_NOOP("square cm"), "sqCmEdit", 0.0001, 0},
                {QT_TR_NOOP("square km"), "sqKmEdit", 1000000, 0},
                {QT_TR_NOOP("square feet"), "sqFeetEdit", 0.09290304, 0},
                {QT_TR_NOOP("square inch"), "sqInchEdit", 0.00064516, 0},
                {QT_TR_NOOP("square mile"), "sqMileEdit", 2589988.110336, 0},
                {QT_TR_NOOP("square yard"), "sqYardEdit", 0.83612736, 0},
                {QT_TR_NOOP("acre"), "acreEdit", 4046.8564224, 0},
                {QT_TR_NOOP("hectare"), "hectareEdit", 10000, 0},
                {QT_TR_NOOP("Chinese mu"), "chineseMuEdit", 2000.0 / 3.0, 0}},
               {"sqMeterEdit", "sqCmEdit", "sqKmEdit", "sqFeetEdit", "sqInchEdit", "sqMileEdit", "sqYardEdit",
                "acreEdit", "hectareEdit", "chineseMuEdit"});
    // The base is the cubic metre. The bushel is eight of the gallons on the fluids tab: 8 ×
    // 4.54609 litres = 36.36872 litres, or 0.03636872 cubic metres.
    addUnitTab(tr("Volume"),
               {{QT_TR_NOOP("cubic meter"), "cbMeterEdit", 1, 0},
                {QT_TR_NOOP("cubic cm"), "cbCmEdit", 0.000001, 0},
                {QT_TR_NOOP("cubic feet"), "cbFeetEdit", 0.028316846592, 0},
                {QT_TR_NOOP("cubic inch"), "cbInchEdit", 0.000016387064, 0},
                {QT_TR_NOOP("cubic yard"), "cbYardEdit", 0.764554857984, 0},
                {QT_TR_NOOP("bushel"), "bushelEdit", 0.03636872, 0}},
               {"cbMeterEdit", "cbCmEdit", "cbFeetEdit", "cbInchEdit", "cbYardEdit", "bushelEdit"});
    // The three imperial factors hang together: a gallon is 8 pints and a pint 20 ounces, so
    // 4.54609 / 8 = 0.56826125 and that / 20 = 0.0284130625. Changing one means changing the
    // others.
    addUnitTab(tr("Fluids volume"),
               {{QT_TR_NOOP("liter"), "literEdit", 1, 0},
                {QT_TR_NOOP("milliliter"), "milliliterEdit", 0.001, 0},
                {QT_TR_NOOP("liquid ounce"), "liquidOunceEdit", 0.0284130625, 0},
                {QT_TR_NOOP("pint"), "pintEdit", 0.56826125, 0},
                {QT_TR_NOOP("gallon"), "gallonEdit", 4.54609, 0}},
               {"literEdit", "milliliterEdit", "liquidOunceEdit", "pintEdit", "gallonEdit"});
    // The one table with an addend, as the two scales have different zeros. Celsius is fahrenheit
    // × 5/9 − 160/9, so 212 gives 1060/9 − 160/9 = 100 and 32 gives 0.
    addUnitTab(tr("Temperature"),
               {{QT_TR_NOOP("celsius"), "celsiusEdit", 1, 0},
                {QT_TR_NOOP("fahrenheit"), "fahrenheitEdit", 5.0 / 9.0, -160.0 / 9.0}},
               {"celsiusEdit", "fahrenheitEdit"});
    addTimeTab();
    m_tabs->setCurrentIndex(0);
    // Must come after the tabs are built: it looks up the existing children by object name, and a
    // field created later would stay unconnected.
    QMetaObject::connectSlotsByName(this);
}

// Works in two passes: the first creates the fields and remembers them by name, the second
// registers them with the manager in the sequence asked for. Field names must be unique within a
// tab, as a second one would replace the first in the hash.
void UnitConversionDialog::addUnitTab(const QString& title, const QList<Unit>& units,
                                      const QList<const char*>& order)
{
    auto* page = new QWidget(m_tabs);
    auto* grid = new QGridLayout(page);
    // The entries point into the caller's list, which outlives this call; the hash must not be
    // kept any longer than that.
    QHash<QByteArray, QPair<QLineEdit*, const Unit*>> fields;
    for (int i = 0; i < units.size(); ++i) {
        const Unit& unit = units.at(i);
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(unit.field));
        edit->setFixedHeight(kFieldHeight);
        // Index 5, for example, goes to row 5 / 4 = 1, with the field in column (5 % 4) × 2 = 2
        // and its label in column 3.
        grid->addWidget(edit, i / kPairsPerRow, (i % kPairsPerRow) * 2);
        // QT_TR_NOOP only marks the labels in the tables for translation; the lookup happens here.
        grid->addWidget(fieldLabel(tr(unit.label), page), i / kPairsPerRow, (i % kPairsPerRow) * 2 + 1);
        fields.insert(unit.field, {edit, &unit});
    }
    // One manager for each tab, owned by the dialog, so the fields of different tabs are not
    // linked through it.
    auto* manager = new ConversionManager(this);
    // Every name in this list must also be in the units: an unknown one yields a pair of null
    // pointers, and the factor is read through the second.
    for (const char* name : order) {
        const auto field = fields.value(name);
        manager->addEdit(field.first, field.second->multiplier, field.second->addend);
    }
    m_tabs->addTab(page, title);
}

void UnitConversionDialog::addTimeTab()
{
    auto* page = new QWidget(m_tabs);
    auto* grid = new QGridLayout(page);
    m_totalSecsEdit = new QLineEdit(page);
    m_totalSecsEdit->setObjectName(QStringLiteral("totalSecsEdit"));
    // The upper limit is the last whole second of a day, 24 × 3600 − 1.
    auto* seconds = new QDoubleValidator(0, 86399, 3, m_totalSecsEdit);
    seconds->setNotation(QDoubleValidator::StandardNotation);
    // Keeps the point as decimal separator whatever the system locale, matching the C locale with
    // which the slot reads the text.
    seconds->setLocale(QLocale::c());
    m_totalSecsEdit->setValidator(seconds);
    m_totalMsecsEdit = new QLineEdit(page);
    m_totalMsecsEdit->setObjectName(QStringLiteral("totalMsecsEdit"));
    // One less than the milliseconds of a day.
    m_totalMsecsEdit->setValidator(new QIntValidator(0, 86399999, m_totalMsecsEdit));
    m_hmsEdit = new QTimeEdit(page);
    m_hmsEdit->setObjectName(QStringLiteral("hmsEdit"));
    m_hmsEdit->setDisplayFormat(tr("HH:mm:ss"));
    m_hmsEdit->setFixedSize(90, kFieldHeight);
    m_hmsEdit->setAlignment(Qt::AlignCenter);
    m_hmsEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_hmsEdit->setCalendarPopup(true);
    m_hmsEdit->setStyleSheet(QStringLiteral("QTimeEdit { border-radius: 2px; border: 1px solid #666; "
                                            "background-color: #474646; color: #989898; font-size: 14px; }"));
    m_srtTimeEdit = new SubtitleTimeEdit(page);
    m_srtTimeEdit->setObjectName(QStringLiteral("srtTimeEdit"));
    m_assTimeEdit = new AssTimeEdit(page);
    m_assTimeEdit->setObjectName(QStringLiteral("assTimeEdit"));
    // The clock field is left out because it already has its fixed size.
    for (QWidget* field : {static_cast<QWidget*>(m_totalSecsEdit), static_cast<QWidget*>(m_totalMsecsEdit),
                           static_cast<QWidget*>(m_srtTimeEdit), static_cast<QWidget*>(m_assTimeEdit)})
        field->setFixedHeight(kFieldHeight);
    grid->addWidget(fieldLabel(tr("total seconds"), page), 0, 0);
    grid->addWidget(m_totalSecsEdit, 0, 1);
    grid->addWidget(fieldLabel(tr("total milliseconds"), page), 0, 2);
    grid->addWidget(m_totalMsecsEdit, 0, 3);
    grid->addWidget(fieldLabel(tr("hms"), page), 1, 0);
    grid->addWidget(m_hmsEdit, 1, 1);
    grid->addWidget(fieldLabel(tr("srt time"), page), 1, 2);
    grid->addWidget(m_srtTimeEdit, 1, 3);
    grid->addWidget(fieldLabel(tr("ass time"), page), 1, 4);
    grid->addWidget(m_assTimeEdit, 1, 5);
    m_tabs->addTab(page, tr("Time"));
}

// Bound to textEdited, which is sent for typing but not for setText.
void UnitConversionDialog::on_totalSecsEdit_textEdited(const QString& text)
{
    // An emptied field does not parse and counts as 0 ms, so the other fields go to zero with it.
    bool ok = false;
    const double seconds = QLocale::c().toDouble(text, &ok);
    // The validator lets unfinished out-of-range numbers stand; keep them within an int.
    const double ms = ok ? qBound(double(INT_MIN), seconds * 1000, double(INT_MAX)) : 0.0;
    syncTimeFields(int(ms), m_totalSecsEdit);
}

// Here too an emptied field counts as 0, which is what toInt returns for text it cannot read.
void UnitConversionDialog::on_totalMsecsEdit_textEdited(const QString& text)
{
    syncTimeFields(text.toInt(), m_totalMsecsEdit);
}

void UnitConversionDialog::on_hmsEdit_userTimeChanged(const QTime& time)
{
    syncTimeFields(time.msecsSinceStartOfDay(), m_hmsEdit);
}

void UnitConversionDialog::on_srtTimeEdit_valueChanged()
{
    syncTimeFields(m_srtTimeEdit->value(), m_srtTimeEdit);
}

void UnitConversionDialog::on_assTimeEdit_valueChanged()
{
    syncTimeFields(m_assTimeEdit->value(), m_assTimeEdit);
}

// Spreads one time over the fields, leaving out the source so that the text being typed is not
// rewritten under the cursor. The blockers stop each setter from signalling, which would otherwise
// call the slots and come back here with another source.
void UnitConversionDialog::syncTimeFields(int ms, QObject* source)
{
    // Beyond a day the fields part ways. For 90000000 ms, which is 25 hours, the two totals show
    // 0, the clock keeps its former time and the subtitle fields are still handed 90000000.
    const bool ofDay = ms >= 0 && ms < kMsPerDay;
    const int dayMs = ofDay ? ms : 0;
    if (source != m_totalSecsEdit) {
        const QSignalBlocker blocker(m_totalSecsEdit);
        m_totalSecsEdit->setText(QString::number(dayMs / 1000.0, 'g', 6));
    }
    if (source != m_totalMsecsEdit) {
        const QSignalBlocker blocker(m_totalMsecsEdit);
        m_totalMsecsEdit->setText(QString::number(dayMs));
    }
    // A clock time exists only within a day, so any other value leaves this field alone.
    if (source != m_hmsEdit && ofDay) {
        const QSignalBlocker blocker(m_hmsEdit);
        m_hmsEdit->setTime(QTime::fromMSecsSinceStartOfDay(ms));
    }
    if (source != m_srtTimeEdit) {
        const QSignalBlocker blocker(m_srtTimeEdit);
        m_srtTimeEdit->setValue(ms);
    }
    if (source != m_assTimeEdit) {
        const QSignalBlocker blocker(m_assTimeEdit);
        m_assTimeEdit->setValue(ms);
    }
}
