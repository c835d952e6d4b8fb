/*
 * Shows the subtitle options of an SRT document in form controls and writes the controls back into
 * a map. The constructor keeps the given map twice, one copy fixed and one current, then builds
 * the form, loads it from the current copy and connects the change signals last. From then on a
 * change in a control rebuilds the whole current map and emits modified. isModified compares the
 * two copies as text, and srtMeta hands out the current one. Ok rebuilds once more before it
 * accepts, while Close only rejects.
 */
#include "Frames/linedialogs/srtstyleeditdialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "core/common_files.h"
#include "widgets/colorbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// These names are the map keys for both directions: loadControls reads by them and rebuildMap
// writes by them.
const QString kFont = QStringLiteral("sub-font");
const QString kFontSize = QStringLiteral("sub-font-size");
const QString kBold = QStringLiteral("sub-bold");
const QString kItalic = QStringLiteral("sub-italic");
const QString kColor = QStringLiteral("sub-color");
const QString kBorderSize = QStringLiteral("sub-border-size");
const QString kBorderColor = QStringLiteral("sub-border-color");
const QString kShadowOffset = QStringLiteral("sub-shadow-offset");
const QString kShadowColor = QStringLiteral("sub-shadow-color");
const QString kAlignX = QStringLiteral("sub-align-x");
const QString kAlignY = QStringLiteral("sub-align-y");
const QString kSpacing = QStringLiteral("sub-spacing");
const QString kMarginX = QStringLiteral("sub-margin-x");
const QString kMarginY = QStringLiteral("sub-margin-y");

// Must stay below the strings it copies, because globals of one source file are initialised in the
// order of their definition. isModified looks at these keys alone, so an option added to
// loadControls and rebuildMap but not here would never count as a change.
const QStringList kKeys{kFont,        kFontSize,     kBold,    kItalic, kColor,
                        kBorderSize,  kBorderColor,  kShadowOffset, kShadowColor,
                        kAlignX,      kAlignY,       kSpacing, kMarginX, kMarginY};

// Stored untranslated, shown translated.
const char* const kHorizontalWords[] = {QT_TRANSLATE_NOOP("SrtStyleEditDialog", "left"),
                                        QT_TRANSLATE_NOOP("SrtStyleEditDialog", "center"),
                                        QT_TRANSLATE_NOOP("SrtStyleEditDialog", "right")};
// The position of a word is also its row in the combo box, so a new order here must suit
// alignIndex and alignWord as well, which treat the third word as the catch-all.
const char* const kVerticalWords[] = {QT_TRANSLATE_NOOP("SrtStyleEditDialog", "top"),
                                      QT_TRANSLATE_NOOP("SrtStyleEditDialog", "center"),
                                      QT_TRANSLATE_NOOP("SrtStyleEditDialog", "bottom")};

// The stored text, or `fallback` when the key is missing or its value reads as empty (a list or
// a map reads as empty too).
QString textOf(const QVariantMap& map, const QString& key, const QString& fallback)
{
    // A stored number 0 becomes the text "0", which is not empty, so a zero is kept and not
    // replaced by the fallback.
    const QString text = map.value(key).toString();
    return text.isEmpty() ? fallback : text;
}

// Cuts and limits the value while it is still a double, because casting a double beyond the int
// range is undefined. With a range of 0 to 999, 45.9 gives 45, 1e12 gives 999 and -3 gives 0.
int clampedInt(double value, const QSpinBox* spin)
{
    // Text such as "inf" or "nan" can be read as a double, and a NaN would come through the clamp
    // unchanged. The 0 returned here is not clamped, which works because the range of each spin
    // box in this form includes 0.
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(std::trunc(value), double(spin->minimum()), double(spin->maximum())));
}

// Fraction cut off; not a number reads 0.
int decimalNumber(const QString& text, const QSpinBox* spin)
{
    bool ok = false;
    // Takes fractions and exponents: "45.7" ends as 45 and "1e2" as 100.
    const double value = text.toDouble(&ok);
    return ok ? clampedInt(value, spin) : 0;
}

// Stricter than decimalNumber: the text must be a whole number, so "3.7" and "1e2" fail and give
// 0, not 3 and 100. With the base fixed at 10, a leading zero has no meaning and "010" is ten.
int baseTenInteger(const QString& text, const QSpinBox* spin)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    // The detour through double may round very large numbers, but they lie far outside the spin
    // box range and end at its limit anyway.
    return ok ? clampedInt(double(value), spin) : 0;
}

// "#RRGGBB" only; anything else is opaque black. A pair that is no hex number gives 0.
QColor colourOf(const QString& text)
{
    // The length test also turns away forms with an alpha part: "#80FF0000" has nine characters
    // and gives black.
    if (text.size() != 7 || !text.startsWith(QLatin1Char('#')))
        return Qt::black;
    // The pairs begin at positions 1, 3 and 5, after the "#", so "#FF8000" becomes 255, 128, 0.
    const auto channel = [&text](int from) { return text.mid(from, 2).toInt(nullptr, 16); };
    return QColor(channel(1), channel(3), channel(5));
}

// QColor::name writes lower case and isModified compares with case, so upper case is the one
// notation this form produces. A given "#ff8000" therefore counts as changed once the map has been
// rebuilt.
QString colourText(const QColor& colour)
{
    return colour.name(QColor::HexRgb).toUpper();
}

// The first two words by name, any other text as the third.
int alignIndex(const QString& text, const char* const words[3])
{
    // The comparison is exact, so "Left" is not recognised and lands on row 2 like any unknown
    // word.
    if (text == QLatin1String(words[0]))
        return 0;
    return text == QLatin1String(words[1]) ? 1 : 2;
}

// The reverse of alignIndex. An index of -1, which a combo box without a selection reports, also
// gives the third word, so the array is never read outside its bounds.
QString alignWord(int index, const char* const words[3])
{
    return QLatin1String(words[index == 0 || index == 1 ? index : 2]);
}

QSpinBox* spinBox(const char* objectName, int minimum, int maximum, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(objectName));
    // Set before any value is loaded, since QSpinBox limits setValue to its range and starts with
    // 0 to 99. clampedInt reads the same limits back, so they are written down only once.
    spin->setRange(minimum, maximum);
    return spin;
}

ColorButton* colourButton(const char* objectName, QWidget* parent)
{
    auto* button = new ColorButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(117, 24);
    // Keeps the colour buttons out of the Tab chain, which is why buildForm does not list them
    // there.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* fieldLabel(const char* objectName, const QString& text, QWidget* parent)
{
    QLabel* label = LineDialogForm::namedLabel(objectName, text, parent);
    // At least 80: longer English texts are not cut off.
    label->setMinimumWidth(80);
    return label;
}

QGroupBox* group(const char* objectName, const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(objectName));
    return box;
}

} // namespace

SrtStyleEditDialog::SrtStyleEditDialog(const QVariantMap& srtMeta, QWidget* parent)
    : QDialog(parent), m_givenMeta(srtMeta), m_currentMeta(srtMeta)
{
    setWindowTitle(tr("Srt style editor"));
    LineDialogForm::setPlainDialogFlags(this);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/ass_style_edit.qss")));
    // Has to come first: the control pointers that the next two calls use are null until it has
    // run.
    buildForm();
    loadControls();
    connectControls();
}

// Until the first change this is the given map as it came, with missing keys still missing. After
// a change it holds all fourteen keys.
QVariantMap SrtStyleEditDialog::srtMeta() const
{
    return m_currentMeta;
}

bool SrtStyleEditDialog::isModified() const
{
    // Comparing text lets a stored "45" equal the int 45 taken from a spin box. A missing key
    // reads as empty text, so it differs as soon as rebuildMap has filled in its default: if
    // sub-font was missing, changing only the font size makes both keys differ.
    return std::any_of(kKeys.cbegin(), kKeys.cend(), [this](const QString& key) {
        return m_givenMeta.value(key).toString() != m_currentMeta.value(key).toString();
    });
}

void SrtStyleEditDialog::on_okButton_clicked()
{
    // Runs even when no control was touched, so an accepted dialog returns all fourteen keys in
    // the form's notation; a map without sub-border-size comes back with 3. It precedes accept so
    // that the result is complete when the opener is told.
    rebuildMap();
    accept();
}

void SrtStyleEditDialog::on_closeButton_clicked()
{
    // Does not undo anything: after closing, srtMeta and isModified still reflect the edits made.
    reject();
}

// Only creates and places the controls; their values come from loadControls. Controls are children
// of their group box and the groups are children of the dialog, so Qt deletes them along with it.
void SrtStyleEditDialog::buildForm()
{
    setFixedSize(506, 460);
    auto* layout = new QVBoxLayout(this);

    QGroupBox* fontGroup = group("groupBox_2", tr("Font"), this);
    auto* fontLayout = new QVBoxLayout(fontGroup);
    auto* fontRow = new QHBoxLayout;
    m_fontCombo = new QFontComboBox(fontGroup);
    m_fontCombo->setObjectName(QStringLiteral("fontComboWin"));
    // Editable, so a stored family that is not installed is shown and kept as it is.
    m_fontCombo->setEditable(true);
    m_fontCombo->setFixedHeight(28);
    m_fontSizeSpin = spinBox("fontSizeSpin", 0, 999, fontGroup);
    m_fontSizeSpin->setFixedSize(60, 28);
    fontRow->addWidget(m_fontCombo, 1);
    fontRow->addWidget(m_fontSizeSpin);
    auto* styleRow = new QHBoxLayout;
    m_boldCheck = new QCheckBox(tr("Bold"), fontGroup);
    m_boldCheck->setObjectName(QStringLiteral("boldCheck"));
    m_italicCheck = new QCheckBox(tr("Italic"), fontGroup);
    m_italicCheck->setObjectName(QStringLiteral("italicCheck"));
    m_subColorButton = colourButton("subColorButton", fontGroup);
    styleRow->addWidget(m_boldCheck);
    styleRow->addWidget(m_italicCheck);
    styleRow->addWidget(fieldLabel("label", tr("Font color"), fontGroup));
    styleRow->addWidget(m_subColorButton);
    styleRow->addStretch();
    fontLayout->addLayout(fontRow);
    fontLayout->addLayout(styleRow);

    QGroupBox* borderGroup = group("groupBox_6", tr("Border"), this);
    auto* borderGrid = new QGridLayout(borderGroup);
    m_outlineSpin = spinBox("outlineSpin", 0, 99, borderGroup);
    m_outlineSpin->setFixedSize(117, 28);
    m_outlineButton = colourButton("outlineButton", borderGroup);
    m_shadowSpin = spinBox("shadowSpin", 0, 99, borderGroup);
    m_shadowSpin->setFixedSize(117, 28);
    m_shadowButton = colourButton("shadowButton", borderGroup);
    borderGrid->addWidget(fieldLabel("label_8", tr("Border Size"), borderGroup), 0, 0);
    borderGrid->addWidget(m_outlineSpin, 0, 1);
    borderGrid->addWidget(fieldLabel("label_3", tr("Border color"), borderGroup), 0, 2);
    borderGrid->addWidget(m_outlineButton, 0, 3);
    borderGrid->addWidget(fieldLabel("label_9", tr("Shadow"), borderGroup), 1, 0);
    borderGrid->addWidget(m_shadowSpin, 1, 1);
    borderGrid->addWidget(fieldLabel("label_4", tr("Shadow color"), borderGroup), 1, 2);
    borderGrid->addWidget(m_shadowButton, 1, 3);

    QGroupBox* alignGroup = group("groupBox", tr("Align"), this);
    auto* alignGrid = new QGridLayout(alignGroup);
    m_horizontalAlignCombo = new QComboBox(alignGroup);
    m_horizontalAlignCombo->setObjectName(QStringLiteral("horizontalAlignComboBox"));
    m_verticalAlignCombo = new QComboBox(alignGroup);
    m_verticalAlignCombo->setObjectName(QStringLiteral("vertialAlignComboBox"));
    for (int i = 0; i < 3; ++i) {
        // tr looks the word up at run time under the class context that QT_TRANSLATE_NOOP marked
        // it with. Adding the words in array order makes row i stand for word i.
        m_horizontalAlignCombo->addItem(tr(kHorizontalWords[i]));
        m_verticalAlignCombo->addItem(tr(kVerticalWords[i]));
    }
    for (QComboBox* combo : {m_horizontalAlignCombo, m_verticalAlignCombo}) {
        combo->setView(new QListView(combo));
        combo->setFixedSize(117, 28);
    }
    // The one range here that reaches below zero: a stored -5 is kept, a stored -25 becomes -20.
    m_letterSpacingSpin = spinBox("letterSpacingSpin", -20, 999, alignGroup);
    alignGrid->addWidget(fieldLabel("label_15", tr("Horizontal align"), alignGroup), 0, 0);
    alignGrid->addWidget(m_horizontalAlignCombo, 0, 1);
    alignGrid->addWidget(fieldLabel("label_16", tr("Vertical align"), alignGroup), 0, 2);
    alignGrid->addWidget(m_verticalAlignCombo, 0, 3);
    alignGrid->addWidget(fieldLabel("label_7", tr("Letter spacing"), alignGroup), 1, 0);
    alignGrid->addWidget(m_letterSpacingSpin, 1, 1);

    QGroupBox* marginGroup = group("groupBox_4", tr("Margin"), this);
    auto* marginGrid = new QGridLayout(marginGroup);
    // The L and R in the names do not mean left and right: marginLSpin holds the horizontal
    // margin, sub-margin-x, and marginRSpin the vertical one, sub-margin-y.
    m_marginLSpin = spinBox("marginLSpin", 0, 9999, marginGroup);
    m_marginRSpin = spinBox("marginRSpin", 0, 9999, marginGroup);
    marginGrid->addWidget(fieldLabel("label_5", tr("Horizontal"), marginGroup), 0, 0);
    marginGrid->addWidget(m_marginLSpin, 0, 1);
    marginGrid->addWidget(fieldLabel("label_6", tr("Vertical"), marginGroup), 0, 2);
    marginGrid->addWidget(m_marginRSpin, 0, 3);

    for (QGroupBox* box : {fontGroup, borderGroup, alignGroup, marginGroup})
        layout->addWidget(box);
    const auto [ok, close] =
        LineDialogForm::addButtonRow(layout, tr("Ok"), "closeButton", tr("Close"), {80, 28}, this);
    connect(ok, &QPushButton::clicked, this, &SrtStyleEditDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &SrtStyleEditDialog::on_closeButton_clicked);

    // The Tab order starts at the two buttons and then follows the form from top to bottom.
    QWidget* order[] = {ok,           close,          m_fontCombo,          m_fontSizeSpin,
                        m_boldCheck,  m_italicCheck,  m_outlineSpin,        m_shadowSpin,
                        m_horizontalAlignCombo,       m_verticalAlignCombo, m_letterSpacingSpin,
                        m_marginLSpin, m_marginRSpin};
    // Each call places one widget directly behind its predecessor, so the pairs must be linked
    // from front to back. Starting at 1 gives every entry a predecessor; the 13 widgets need 12
    // calls.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void SrtStyleEditDialog::loadControls()
{
    // A reference to the live map, not a copy. If the change signals were already connected, the
    // first setter would run rebuildMap and replace this map with the initial values of controls
    // not loaded yet.
    const QVariantMap& map = m_currentMeta;
    m_fontCombo->setCurrentText(textOf(map, kFont, QStringLiteral("Microsoft YaHei")));
    m_fontSizeSpin->setValue(decimalNumber(textOf(map, kFontSize, QStringLiteral("45")),
                                           m_fontSizeSpin));
    // Only the exact text "yes" ticks the box. A missing key leaves it unticked, and so does a
    // stored boolean, which reads as "true".
    m_boldCheck->setChecked(map.value(kBold).toString() == QLatin1String("yes"));
    m_italicCheck->setChecked(map.value(kItalic).toString() == QLatin1String("yes"));
    m_subColorButton->setColor(colourOf(textOf(map, kColor, QStringLiteral("#FFFFFF"))));
    m_outlineSpin->setValue(baseTenInteger(textOf(map, kBorderSize, QStringLiteral("3")),
                                           m_outlineSpin));
    // Needs no fallback: a missing colour gives empty text, which colourOf turns into black. The
    // shadow colour below works the same way.
    m_outlineButton->setColor(colourOf(map.value(kBorderColor).toString()));
    m_shadowSpin->setValue(baseTenInteger(textOf(map, kShadowOffset, QStringLiteral("0")),
                                          m_shadowSpin));
    m_shadowButton->setColor(colourOf(map.value(kShadowColor).toString()));
    // A missing value selects the centre, row 1, whereas an unknown word selects the last row,
    // "right".
    m_horizontalAlignCombo->setCurrentIndex(
        alignIndex(textOf(map, kAlignX, QStringLiteral("center")), kHorizontalWords));
    m_verticalAlignCombo->setCurrentIndex(
        alignIndex(textOf(map, kAlignY, QStringLiteral("bottom")), kVerticalWords));
    m_letterSpacingSpin->setValue(baseTenInteger(textOf(map, kSpacing, QStringLiteral("0")),
                                                 m_letterSpacingSpin));
    m_marginLSpin->setValue(baseTenInteger(textOf(map, kMarginX, QStringLiteral("25")),
                                           m_marginLSpin));
    m_marginRSpin->setValue(baseTenInteger(textOf(map, kMarginY, QStringLiteral("22")),
                                           m_marginRSpin));
}

void SrtStyleEditDialog::connectControls()
{
    // onControlChanged takes no arguments, so signals with different parameters can all be
    // connected to it.
    for (ColorButton* button : {m_subColorButton, m_outlineButton, m_shadowButton})
        connect(button, &ColorButton::colorChanged, this, &SrtStyleEditDialog::onControlChanged);
    for (QSpinBox* spin : {m_fontSizeSpin, m_outlineSpin, m_shadowSpin, m_letterSpacingSpin,
                           m_marginLSpin, m_marginRSpin})
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this,
                &SrtStyleEditDialog::onControlChanged);
    // The cast gives the braced list a single element type; without it the loop does not compile.
    // For the editable font box the signal also comes with each typed character, not just when a
    // family is picked from the list.
    for (QComboBox* combo : {static_cast<QComboBox*>(m_fontCombo), m_horizontalAlignCombo,
                             m_verticalAlignCombo})
        connect(combo, &QComboBox::currentTextChanged, this, &SrtStyleEditDialog::onControlChanged);
    // clicked reports only user actions; a setChecked from code does not emit it.
    for (QCheckBox* check : {m_boldCheck, m_italicCheck})
        connect(check, &QCheckBox::clicked, this, &SrtStyleEditDialog::onControlChanged);
}

void SrtStyleEditDialog::onControlChanged()
{
    // Comes before the signal so that a receiver calling srtMeta or isModified already sees the
    // new value.
    rebuildMap();
    emit modified();
}

void SrtStyleEditDialog::rebuildMap()
{
    const auto yesNo = [](const QCheckBox* check) {
        return check->isChecked() ? QStringLiteral("yes") : QStringLiteral("no");
    };
    // Builds a new map and does not update the old one, so a key beyond these fourteen is not
    // carried over. Numbers go in as int, not as text. An option added here needs its counterpart
    // in loadControls and in kKeys.
    m_currentMeta = QVariantMap{
        {kFont, m_fontCombo->currentText()},
        {kFontSize, m_fontSizeSpin->value()},
        {kBold, yesNo(m_boldCheck)},
        {kItalic, yesNo(m_italicCheck)},
        {kColor, colourText(m_subColorButton->color())},
        {kBorderSize, m_outlineSpin->value()},
        {kBorderColor, colourText(m_outlineButton->color())},
        {kShadowOffset, m_shadowSpin->value()},
        {kShadowColor, colourText(m_shadowButton->color())},
        {kAlignX, alignWord(m_horizontalAlignCombo->currentIndex(), kHorizontalWords)},
        {kAlignY, alignWord(m_verticalAlignCombo->currentIndex(), kVerticalWords)},
        {kSpacing, m_letterSpacingSpin->value()},
        {kMarginX, m_marginLSpin->value()},
        {kMarginY, m_marginRSpin->value()},
    };
}
