/*
 * Edits one ASS style, held as a map of field names to values, and shows a sample line drawn in
 * it. The constructor builds the widgets, fills them from the map and only then makes the
 * renderer. From there on a change in a connected field runs updatePreview, which reads the whole
 * form back through collectStyle, writes a one-line script scaled to the preview height and cuts
 * the visible piece out of the rendered frame. Ok collects the form in the same way, checks the
 * name and accepts, after which m_style holds the result.
 */
#include "ass/assstyleeditdialog.h"

#include "widgets/common_boxes.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "ass/csriwrapper.h"
#include "document/subctx_styles.h"
#include "formats/subtitleparserbase.h"
#include "widgets/colorbutton.h"
#include "widgets/customdoublespinbox.h"
#include "widgets/localfontcombobox.h"
#include "widgets/questionbutton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace {

// Used twice, and both uses must agree: previewScript scales the style to this height and
// renderSample draws the frame at it.
constexpr int kPreviewHeight = 288;

// The single decimal also applies to loaded values: 1.26 becomes 1.3 in the field, and that is
// what collectStyle reads back. Values outside the range are clamped to its nearer end.
CustomDoubleSpinBox* doubleSpin(const QString& objectName, double minimum, double maximum)
{
    auto* spin = new CustomDoubleSpinBox;
    spin->setObjectName(objectName);
    spin->setDecimals(1);
    spin->setRange(minimum, maximum);
    return spin;
}

// The range bounds loaded margins too: -5 shows as 0 and 12000 as 9999.
QSpinBox* marginSpin(const QString& objectName)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(objectName);
    spin->setRange(0, 9999);
    return spin;
}

QCheckBox* checkBox(const QString& objectName, const QString& text)
{
    auto* check = new QCheckBox(text);
    check->setObjectName(objectName);
    return check;
}

ColorButton* colourButton(const QString& objectName)
{
    auto* button = new ColorButton;
    button->setObjectName(objectName);
    return button;
}

// ASS files write a switched-on flag as -1, while collectStyle writes 1, so both count. A missing
// value or text that is no number converts to 0 and reads as off.
bool isSet(const QVariant& value)
{
    const int number = value.toInt();
    return number == 1 || number == -1;
}

// Converts to int first, because the items carry int data while a style read from a file may hold
// text. A value without an item leaves the selection alone: a BorderStyle of 2 stays on the first
// entry.
void selectByValue(QComboBox* combo, const QVariant& value)
{
    const int index = combo->findData(value.toInt());
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

// The order of the steps matters. The widgets must exist before they are connected or filled, and
// the encoding list must be complete before loadStyle searches it for the style's code.
AssStyleEditDialog::AssStyleEditDialog(const QVariantMap& style, const QSize& scriptResolution,
                                       const QStringList& takenNames, bool scaledBorderAndShadow,
                                       QWidget* parent)
    : QDialog(parent)
    , m_style(style)
    , m_scriptResolution(scriptResolution)
    , m_takenNames(takenNames)
    , m_scaledBorderAndShadow(scaledBorderAndShadow)
{
    buildForm();
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/ass_style_edit.qss")));
    // The preview depends on the label's size, which the layout sets later and without any field
    // changing; eventFilter catches that.
    m_previewLabel->installEventFilter(this);
    connectPreview();
    fillEncodingCombo();
    // A style line in an ASS file separates its fields by commas, so a name must not contain one.
    // The pattern also matches empty text, which is why on_okButton_clicked tests for that itself.
    m_nameEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]*")), this));
    loadStyle();
    // Made after the fields are loaded, so that loading renders nothing field by field.
    m_renderer = new CsriWrapper(CsriWrapper::Libass);
    // Ties on_okButton_clicked and on_closeButton_clicked to the children whose object names are
    // okButton and closeButton. It has to run after buildForm has named them, and renaming either
    // one cuts its connection.
    QMetaObject::connectSlotsByName(this);
    updatePreview();
}

AssStyleEditDialog::~AssStyleEditDialog()
{
    // The renderer was made without a parent, so the dialog has to delete it itself.
    delete m_renderer;
}

// This stops typing only. Ok still compares the name with m_takenNames, so a caller that locks the
// name must not list that same name as taken, or the dialog can never be accepted.
void AssStyleEditDialog::setNameReadOnly()
{
    m_nameEdit->setReadOnly(true);
}

// Reads "&HAABBGGRR", where the alpha counts transparency, the reverse of QColor. "&H8000FF20"
// gives red 32, green 255, blue 0 and alpha 255 - 128 = 127. Text of another length or prefix,
// such as the six-digit "&HFFFFFF", becomes opaque black.
QColor AssStyleEditDialog::styleColourToQColor(const QString& text)
{
    if (!text.startsWith(QLatin1String("&H")) || text.size() != 10)
        return QColor(0, 0, 0, 255);
    const auto pair = [&text](int at) { return text.mid(at, 2).toInt(nullptr, 16); };
    return QColor(pair(8), pair(6), pair(4), 255 - pair(2));
}

// The reverse of styleColourToQColor. Each part is padded to two digits, so the text has the ten
// characters that function insists on: opaque red becomes "&H000000FF".
QString AssStyleEditDialog::qColorToStyleColour(const QColor& color)
{
    return QString::asprintf("&H%02X%02X%02X%02X", 255 - color.alpha(), color.blue(),
                             color.green(), color.red());
}

void AssStyleEditDialog::buildForm()
{
    setObjectName(QStringLiteral("AssStyleEditDialog"));
    setWindowTitle(tr("Ass style editor"));
    setFixedSize(780, 510);

    m_nameEdit = new QLineEdit;
    m_nameEdit->setObjectName(QStringLiteral("styleNameEdit"));
    m_nameEdit->setFixedHeight(28);
    m_fontCombo = new QFontComboBox;
    m_fontCombo->setObjectName(QStringLiteral("fontComboWin"));
    // An editable combo shows any text it is given, so a style whose font is not installed keeps
    // its font name through loadStyle and collectStyle. A fixed list would accept only the names
    // in it.
    m_fontCombo->setEditable(true);
    auto* localFonts = new LocalFontComboBox;
    localFonts->setObjectName(QStringLiteral("fontCombo"));
    localFonts->hide();
    m_fontSizeSpin = doubleSpin(QStringLiteral("fontSizeSpin"), 0, 1000);
    m_boldCheck = checkBox(QStringLiteral("boldCheck"), tr("Bold"));
    m_italicCheck = checkBox(QStringLiteral("italicCheck"), tr("Italic"));
    m_underlineCheck = checkBox(QStringLiteral("underlineCheck"), tr("Underline"));
    m_strikeOutCheck = checkBox(QStringLiteral("strikeOutCheck"), tr("Strike out"));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Style name")));
    nameRow->addWidget(m_nameEdit, 1);
    nameRow->addWidget(new QLabel(tr("Font")));
    nameRow->addWidget(m_fontCombo, 1);
    nameRow->addWidget(localFonts);
    nameRow->addWidget(m_fontSizeSpin);
    auto* emphasisRow = new QHBoxLayout;
    for (QCheckBox* check : {m_boldCheck, m_italicCheck, m_underlineCheck, m_strikeOutCheck})
        emphasisRow->addWidget(check);
    emphasisRow->addStretch();

    auto* groups = new QHBoxLayout;
    groups->addWidget(buildColourGroup());
    groups->addWidget(buildMarginGroup());
    groups->addWidget(buildAlignmentGroup());
    groups->addWidget(buildBorderGroup());

    auto* previewGroup = new QGroupBox(tr("Preview"));
    m_previewLabel = new QLabel;
    m_previewLabel->setObjectName(QStringLiteral("previewLabel"));
    // A label's size hint follows its pixmap. Ignoring the hint and allowing the label to shrink
    // to one pixel leaves its size to the dialog's layout, so that setting a new preview does not
    // resize the label and set off another render through eventFilter.
    m_previewLabel->setMinimumSize(1, 1);
    m_previewLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    previewLayout->addWidget(m_previewLabel);

    auto* okButton = new QPushButton(tr("Ok"));
    okButton->setObjectName(QStringLiteral("okButton"));
    auto* closeButton = new QPushButton(tr("Close"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(closeButton);

    // The widgets above were made without a parent. Placing them in the dialog's own layout makes
    // them its descendants, so the dialog deletes them and connectSlotsByName can find them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(emphasisRow);
    layout->addLayout(groups);
    layout->addWidget(buildMiscellaneousGroup());
    layout->addWidget(previewGroup, 1);
    layout->addLayout(buttons);
}

QWidget* AssStyleEditDialog::buildColourGroup()
{
    auto* group = new QGroupBox(tr("Colors"));
    auto* grid = new QGridLayout(group);
    m_primaryButton = colourButton(QStringLiteral("primaryButton"));
    m_secondaryButton = colourButton(QStringLiteral("secondaryButton"));
    m_outlineButton = colourButton(QStringLiteral("outlineButton"));
    m_shadowButton = colourButton(QStringLiteral("shadow0Button"));
    const QList<QPair<QString, ColorButton*>> rows{{tr("Primary color"), m_primaryButton},
                                                   {tr("Secondary color"), m_secondaryButton},
                                                   {tr("Outline"), m_outlineButton},
                                                   {tr("Shadow"), m_shadowButton}};
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(new QLabel(rows.at(row).first), row, 0);
        grid->addWidget(rows.at(row).second, row, 1);
    }
    return group;
}

QWidget* AssStyleEditDialog::buildMarginGroup()
{
    auto* group = new QGroupBox(tr("Padding"));
    auto* grid = new QGridLayout(group);
    m_marginLSpin = marginSpin(QStringLiteral("marginLSpin"));
    m_marginRSpin = marginSpin(QStringLiteral("marginRSpin"));
    m_marginVSpin = marginSpin(QStringLiteral("marginVSpin"));
    const QList<QPair<QString, QSpinBox*>> rows{{tr("Left"), m_marginLSpin},
                                                {tr("Right"), m_marginRSpin},
                                                {tr("Vertical"), m_marginVSpin}};
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(new QLabel(rows.at(row).first), row, 0);
        grid->addWidget(rows.at(row).second, row, 1);
    }
    return group;
}

QWidget* AssStyleEditDialog::buildAlignmentGroup()
{
    auto* group = new QGroupBox(tr("Alignment"));
    auto* grid = new QGridLayout(group);
    m_alignGroup = new QButtonGroup(this);
    m_alignGroup->setObjectName(QStringLiteral("alignButtonGroup"));
    // Laid out like a numeric keypad: 7 8 9 on top.
    for (int id = 1; id <= 9; ++id) {
        auto* button = new QRadioButton(QString::number(id));
        button->setObjectName(QStringLiteral("align%1").arg(id));
        // The button's id is the style's Alignment value itself, so loadStyle finds the button by
        // it and collectStyle stores checkedId() without a table.
        m_alignGroup->addButton(button, id);
        // Id 7 lands in row 2 - 6 / 3 = 0, column 0, and id 2 in row 2 - 1 / 3 = 2, column 1.
        grid->addWidget(button, 2 - (id - 1) / 3, (id - 1) % 3);
    }
    return group;
}

QWidget* AssStyleEditDialog::buildBorderGroup()
{
    auto* group = new QGroupBox(tr("Border"));
    auto* grid = new QGridLayout(group);
    m_outlineSpin = doubleSpin(QStringLiteral("outlineSpin"), 0, 1000);
    m_shadowSpin = doubleSpin(QStringLiteral("shadowSpin"), 0, 1000);
    m_borderStyleCombo = new QComboBox;
    m_borderStyleCombo->setObjectName(QStringLiteral("opaqueCombo"));
    // The number is the BorderStyle value that goes into the style, and it differs from the item's
    // index: the second entry stores 3. Value 4 is a libass extension of the format.
    m_borderStyleCombo->addItem(tr("Outline + drop shadow"), 1);
    m_borderStyleCombo->addItem(tr("Opaque box"), 3);
    m_borderStyleCombo->addItem(tr("Opaque background"), 4);
    grid->addWidget(new QLabel(tr("Outline:")), 0, 0);
    grid->addWidget(m_outlineSpin, 0, 1);
    grid->addWidget(new QLabel(tr("Shadow:")), 1, 0);
    grid->addWidget(m_shadowSpin, 1, 1);
    grid->addWidget(m_borderStyleCombo, 2, 0, 1, 2);
    return group;
}

QWidget* AssStyleEditDialog::buildMiscellaneousGroup()
{
    auto* group = new QGroupBox(tr("Miscellaneous"));
    auto* grid = new QGridLayout(group);
    m_hScaleSpin = doubleSpin(QStringLiteral("hScaleSpin"), 0, 1000);
    m_vScaleSpin = doubleSpin(QStringLiteral("vScaleSpin"), 0, 1000);
    // Negative angles are common in styles; 0 to 1000 would clamp them away on Ok.
    m_rotationSpin = doubleSpin(QStringLiteral("rotationSpin"), -1000, 1000);
    m_spacingSpin = doubleSpin(QStringLiteral("spacingSpin"), -1000, 1000);
    m_lineSpacingSpin = doubleSpin(QStringLiteral("lineSpacingSpin"), -1000, 1000);
    m_encodingCombo = new QComboBox;
    m_encodingCombo->setObjectName(QStringLiteral("fontEncodingCombo"));
    m_encodingCombo->setView(new QListView(m_encodingCombo));
    auto* question = new QuestionButton;
    question->setObjectName(QStringLiteral("lineSpacingQuestionButton"));
    question->setTip(tr("The line spacing function can only be used in this software. Exporting "
                        "ass subtitles to other software cannot display normally."));
    auto* lineSpacing = new QHBoxLayout;
    lineSpacing->addWidget(m_lineSpacingSpin, 1);
    lineSpacing->addWidget(question);

    grid->addWidget(new QLabel(tr("Horizontal scale:")), 0, 0);
    grid->addWidget(m_hScaleSpin, 0, 1);
    grid->addWidget(new QLabel(tr("Rotation:")), 0, 2);
    grid->addWidget(m_rotationSpin, 0, 3);
    grid->addWidget(new QLabel(tr("Font encoding:")), 0, 4);
    grid->addWidget(m_encodingCombo, 0, 5);
    grid->addWidget(new QLabel(tr("Vertical scale:")), 1, 0);
    grid->addWidget(m_vScaleSpin, 1, 1);
    grid->addWidget(new QLabel(tr("Spacing:")), 1, 2);
    grid->addWidget(m_spacingSpin, 1, 3);
    grid->addWidget(new QLabel(tr("Line spacing:")), 1, 4);
    grid->addLayout(lineSpacing, 1, 5);
    return group;
}

// Each item carries its encoding number as data, as the numbers have gaps and cannot serve as
// indexes. The item chosen at the end is a starting value that loadStyle replaces.
void AssStyleEditDialog::fillEncodingCombo()
{
    const QList<QPair<int, QString>> items{
        {0, tr("0 - ANSI encoding")},          {1, tr("1 - Default encoding")},
        {2, tr("2 - Symbol encoding")},        {77, tr("77 - Mac encoding")},
        {128, tr("128 - Shift_JIF encoding")}, {129, tr("129 - Hangeul encoding")},
        {130, tr("130 - Johab encoding")},     {134, tr("134 - GB2312 encoding")},
        {136, tr("136 - BIG5 encoding")},      {162, tr("162 - Turkish encoding")},
        {163, tr("163 - Vietnamese encoding")}, {177, tr("177 - Hebrew encoding")},
        {178, tr("178 - Arabic encoding")},    {204, tr("204 - Russian encoding")},
        {238, tr("238 - Eastern Europe encoding")}, {255, tr("255 - OEM encoding")}};
    for (const auto& item : items)
        m_encodingCombo->addItem(item.second, item.first);
    m_encodingCombo->setCurrentIndex(1);
}

// Qt drops the signals' surplus arguments, so they can share one slot that reads the whole form
// again. A new field that changes the rendering needs a connection here as well as an entry in
// loadStyle and collectStyle.
void AssStyleEditDialog::connectPreview()
{
    connect(m_nameEdit, &QLineEdit::textChanged, this, &AssStyleEditDialog::updatePreview);
    connect(m_fontCombo, &QFontComboBox::currentFontChanged, this,
            &AssStyleEditDialog::updatePreview);
    for (QSpinBox* spin : {m_marginLSpin, m_marginRSpin, m_marginVSpin})
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &AssStyleEditDialog::updatePreview);
    // The line spacing is the program's own field; the renderer does not know it.
    for (CustomDoubleSpinBox* spin : {m_fontSizeSpin, m_outlineSpin, m_shadowSpin, m_hScaleSpin,
                                      m_vScaleSpin, m_rotationSpin, m_spacingSpin})
        connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &AssStyleEditDialog::updatePreview);
    for (QCheckBox* check : {m_boldCheck, m_italicCheck, m_underlineCheck, m_strikeOutCheck})
        connect(check, &QCheckBox::toggled, this, &AssStyleEditDialog::updatePreview);
    for (ColorButton* button : {m_primaryButton, m_secondaryButton, m_outlineButton, m_shadowButton})
        connect(button, &ColorButton::colorChanged, this, &AssStyleEditDialog::updatePreview);
    connect(m_alignGroup, &QButtonGroup::idToggled, this,
            &AssStyleEditDialog::updatePreview);
    connect(m_borderStyleCombo, &QComboBox::currentTextChanged, this,
            &AssStyleEditDialog::updatePreview);
    connect(m_encodingCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AssStyleEditDialog::updatePreview);
}

// A key missing from the map reads as empty text or 0, and numbers stored as text are converted.
// The keys have to match those in collectStyle, or a field would be shown but not written back.
void AssStyleEditDialog::loadStyle()
{
    const QVariantMap& s = m_style;
    m_nameEdit->setText(s.value(QStringLiteral("Name")).toString());
    m_fontCombo->setCurrentText(s.value(QStringLiteral("Fontname")).toString());
    m_fontSizeSpin->setValue(s.value(QStringLiteral("Fontsize")).toDouble());
    m_boldCheck->setChecked(isSet(s.value(QStringLiteral("Bold"))));
    m_italicCheck->setChecked(isSet(s.value(QStringLiteral("Italic"))));
    m_underlineCheck->setChecked(isSet(s.value(QStringLiteral("Underline"))));
    m_strikeOutCheck->setChecked(isSet(s.value(QStringLiteral("StrikeOut"))));
    m_primaryButton->setColor(styleColourToQColor(s.value(QStringLiteral("PrimaryColour")).toString()));
    m_secondaryButton->setColor(
        styleColourToQColor(s.value(QStringLiteral("SecondaryColour")).toString()));
    m_outlineButton->setColor(styleColourToQColor(s.value(QStringLiteral("OutlineColour")).toString()));
    // The colour labelled Shadow in the form is the style's BackColour; collectStyle writes it
    // back under that key.
    m_shadowButton->setColor(styleColourToQColor(s.value(QStringLiteral("BackColour")).toString()));
    m_marginLSpin->setValue(s.value(QStringLiteral("MarginL")).toInt());
    m_marginRSpin->setValue(s.value(QStringLiteral("MarginR")).toInt());
    m_marginVSpin->setValue(s.value(QStringLiteral("MarginV")).toInt());
    // The group has no button for a value outside 1 to 9, so the null test leaves it with nothing
    // checked.
    if (QAbstractButton* align = m_alignGroup->button(s.value(QStringLiteral("Alignment")).toInt()))
        align->setChecked(true);
    m_outlineSpin->setValue(s.value(QStringLiteral("Outline")).toDouble());
    m_shadowSpin->setValue(s.value(QStringLiteral("Shadow")).toDouble());
    selectByValue(m_borderStyleCombo, s.value(QStringLiteral("BorderStyle")));
    m_hScaleSpin->setValue(s.value(QStringLiteral("ScaleX")).toDouble());
    m_vScaleSpin->setValue(s.value(QStringLiteral("ScaleY")).toDouble());
    m_rotationSpin->setValue(s.value(QStringLiteral("Angle")).toDouble());
    m_spacingSpin->setValue(s.value(QStringLiteral("Spacing")).toDouble());
    // Unlike selectByValue this passes on the -1 of an unlisted number, which empties the combo.
    // collectStyle then finds no valid data and writes 0. A missing Encoding reads as 0 and
    // selects the ANSI entry.
    m_encodingCombo->setCurrentIndex(m_encodingCombo->findData(s.value(QStringLiteral("Encoding")).toInt()));
    m_lineSpacingSpin->setValue(s.value(QStringLiteral("LineSpacing")).toDouble());
}

// Builds a new map from the fields instead of changing m_style, so the preview can call it at any
// time without touching the stored style. Keys that have no field in the form are not carried
// over.
QVariantMap AssStyleEditDialog::collectStyle() const
{
    const auto flag = [](const QCheckBox* check) { return check->isChecked() ? 1 : 0; };
    const QVariant encoding = m_encodingCombo->currentData();
    return {{QStringLiteral("Name"), m_nameEdit->text()},
            {QStringLiteral("Fontname"), m_fontCombo->currentText()},
            {QStringLiteral("Fontsize"), m_fontSizeSpin->value()},
            {QStringLiteral("PrimaryColour"), qColorToStyleColour(m_primaryButton->color())},
            {QStringLiteral("SecondaryColour"), qColorToStyleColour(m_secondaryButton->color())},
            {QStringLiteral("OutlineColour"), qColorToStyleColour(m_outlineButton->color())},
            {QStringLiteral("BackColour"), qColorToStyleColour(m_shadowButton->color())},
            {QStringLiteral("Bold"), flag(m_boldCheck)},
            {QStringLiteral("Italic"), flag(m_italicCheck)},
            {QStringLiteral("Underline"), flag(m_underlineCheck)},
            {QStringLiteral("StrikeOut"), flag(m_strikeOutCheck)},
            {QStringLiteral("ScaleX"), m_hScaleSpin->value()},
            {QStringLiteral("ScaleY"), m_vScaleSpin->value()},
            {QStringLiteral("Spacing"), m_spacingSpin->value()},
            {QStringLiteral("Angle"), m_rotationSpin->value()},
            {QStringLiteral("BorderStyle"), m_borderStyleCombo->currentData().toInt()},
            {QStringLiteral("Outline"), m_outlineSpin->value()},
            {QStringLiteral("Shadow"), m_shadowSpin->value()},
            {QStringLiteral("Alignment"), m_alignGroup->checkedId()},
            {QStringLiteral("MarginL"), m_marginLSpin->value()},
            {QStringLiteral("MarginR"), m_marginRSpin->value()},
            {QStringLiteral("MarginV"), m_marginVSpin->value()},
            {QStringLiteral("Encoding"), encoding.isValid() ? encoding.toInt() : 0},
            {QStringLiteral("LineSpacing"), m_lineSpacingSpin->value()}};
}

QString AssStyleEditDialog::previewScript() const
{
    SubCtx::SubtitleStyle style = collectStyle();
    // The fixed margins and alignment keep the sample at the bottom centre of the frame, which is
    // the piece renderSample cuts out. The style's own margins and alignment therefore do not show
    // in the preview.
    style.insert(QStringLiteral("MarginL"), 5);
    style.insert(QStringLiteral("MarginR"), 5);
    style.insert(QStringLiteral("MarginV"), 15);
    style.insert(QStringLiteral("Alignment"), 2);
    // A resolution of 0 is the 384 x 288 script that every reader assumes.
    const int scriptHeight = m_scriptResolution.height() > 0 ? m_scriptResolution.height() : 288;
    // A script 1080 high gives a factor of 288 / 1080, about 0.27, and one 288 high gives 1. The
    // casts matter, as whole-number division would turn the first into 0. The same border flag
    // goes into the script info below, so that scaling and rendering agree on it.
    SubCtx::scaleStyle(style, float(kPreviewHeight) / float(scriptHeight), m_scaledBorderAndShadow);

    SubCtx::SubtitleData document;
    document.styles << style;
    SubCtx::SubtitleDialog line;
    // The line finds its style by name. Both names come from the same map, so they match even
    // while the user is still typing one.
    line.assFields.insert(QStringLiteral("Style"), style.value(QStringLiteral("Name")));
    line.start = 0;
    // renderSample draws the moment at 2.5 seconds, which has to lie within the line's time.
    line.end = 5000;
    line.ext.translation = tr("Chinese sample");
    line.ext.original = tr("English sample");
    document.primaryPart.dialogs << line;
    document.scriptInfo.insert(QStringLiteral("ScaledBorderAndShadow"),
                               m_scaledBorderAndShadow ? QStringLiteral("yes")
                                                       : QStringLiteral("no"));
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(1));
    QString text;
    writer->save(document, text, false, false, 0, false, false);
    return text;
}

QSize AssStyleEditDialog::previewStorageSize()
{
    // A 0 x 0 size counts as valid for QSize, and the frame width divides by its height.
    const QSize video = GlobalSettings::instance()->videoSize;
    return video.width() > 0 && video.height() > 0 ? video : QSize(1280, 720);
}

// Renders the whole frame and cuts a piece of the label's size from its bottom centre, without
// scaling it, so the sample keeps its size whatever the label's.
QPixmap AssStyleEditDialog::renderSample(CsriWrapper& renderer, const QString& script,
                                         const QSize& size)
{
    const QSize storage = previewStorageSize();
    // Multiplying first keeps the proportions in whole numbers: 1280 x 720 gives 1280 * 288 / 720
    // = 512, whereas 1280 / 720 would already have been cut to 1.
    const QSize frame(storage.width() * kPreviewHeight / storage.height(), kPreviewHeight);
    renderer.setContent(script);
    renderer.setStorageSize(storage.width(), storage.height());
    renderer.setSize(frame.width(), frame.height());
    const QImage image = renderer.render(2.5, QImage());
    // The piece may reach beyond the frame. A label of 700 x 150 on a 512 x 288 frame starts at x
    // = -94, y = 138, and QImage::copy fills the part outside the image with zero pixels.
    const QRect piece((frame.width() - size.width()) / 2, frame.height() - size.height(),
                      size.width(), size.height());
    return QPixmap::fromImage(image.copy(piece));
}

// Does nothing while there is no renderer, which is what keeps loadStyle from rendering; the
// constructor calls it once when everything is ready.
void AssStyleEditDialog::updatePreview()
{
    if (m_renderer)
        m_previewLabel->setPixmap(renderSample(*m_renderer, previewScript(), m_previewLabel->size()));
}

bool AssStyleEditDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_previewLabel && event->type() == QEvent::Resize)
        updatePreview();
    // The event is passed on rather than consumed, so the label still handles its own resize.
    return QDialog::eventFilter(watched, event);
}

void AssStyleEditDialog::on_okButton_clicked()
{
    // Stored before the name is checked, so after a refusal m_style already holds the rejected
    // entries. It is the user's final choice only once the dialog has been accepted.
    m_style = collectStyle();
    const QString name = m_style.value(QStringLiteral("Name")).toString();
    if (name.isEmpty()) {
        Common::informationBox(tr("The style name cannot be empty."), tr("Ok"), this);
        return;
    }
    // Names that differ only in case count as the same, so "default" is refused beside "Default".
    // The dialog stays open with the entries kept.
    if (m_takenNames.contains(name, Qt::CaseInsensitive)) {
        Common::informationBox(tr("There is already a same style name."), tr("Ok"), this);
        return;
    }
    accept();
}

void AssStyleEditDialog::on_closeButton_clicked()
{
    reject();
}
