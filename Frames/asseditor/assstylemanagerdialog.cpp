/*
 * Builds and runs a two-sided dialog that manages ASS styles: templates from a shared library on
 * the left, a private copy of one subtitle file's styles on the right. Each side pairs a working
 * document with widgets, and the style operations run on either through a Side bundle. Template
 * edits are written to the library at commit points such as switching template, while file edits
 * stay in m_file until the dialog ends. Styles are sized for a script height, so m_templateHeight
 * and m_fileHeight remember which height the current sizes belong to. A commit must scale before
 * those values or the stored resolution change.
 */
#include "Frames/asseditor/assstylemanagerdialog.h"

#include "Frames/linedialogs/inputtemplatenamedialog.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "core/common_files.h"
#include "ass/assstyleeditdialog.h"
#include "ass/assstylemanager.h"
#include "ass/csriwrapper.h"
#include "ass/newstyletemplatedialog.h"
#include "document/subctx_styles.h"
#include "formats/subtitleparserbase.h"
#include "table/subtitlemodelbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace {

// The script size assumed wherever a document states none. Width and height are used as a pair
// when a resolution is shown, so a known width is not combined with an assumed height.
constexpr int kDefaultWidth = 384;
constexpr int kDefaultHeight = 288;

// A missing key or a value that is not a whole number gives 0, which callers treat as "no
// resolution stated".
int infoInt(const SubCtx::SubtitleData& document, const QString& key)
{
    return document.scriptInfo.value(key).toInt();
}

// Guards the height ratios used for scaling: a zero height would give a zero factor or a division
// by zero. Other values pass through unchanged, so 0 becomes 288 and 1080 stays 1080.
int heightOr288(int height)
{
    return height == 0 ? kDefaultHeight : height;
}

// The object name is more than a label for style sheets: connectSignals and updateRemoveButton
// find the button by it, so it has to match the strings used there.
QPushButton* button(const QString& objectName, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    return button;
}

// The range starts at 0 because 0 is a meaningful entry: on the file side it makes OK remove the
// script resolution, and elsewhere it falls back to the defaults.
QSpinBox* resolutionSpin(const QString& objectName, int value)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(objectName);
    spin->setRange(0, 10000);
    spin->setValue(value);
    return spin;
}

QComboBox* listCombo(const QString& objectName)
{
    auto* combo = new QComboBox;
    combo->setObjectName(objectName);
    combo->setView(new QListView(combo));
    return combo;
}

// A style's row shows its label and holds the name it is stored by.
constexpr int kStoredNameRole = Qt::UserRole;

// The visible text may differ from the name in the document, so both are kept. Lookups go through
// the stored role; using the text instead could miss the style.
void setStyleItemName(QListWidgetItem* item, const QString& name)
{
    item->setText(AssStyleManager::shownStyleName(name));
    item->setData(kStoredNameRole, name);
}

// Constructing the item with the list as its parent appends it as the last row and gives the list
// ownership.
void addStyleItem(QListWidget* list, const QString& name)
{
    setStyleItemName(new QListWidgetItem(list), name);
}

QString storedName(const QListWidgetItem* item)
{
    return item->data(kStoredNameRole).toString();
}

// Names come in row order. The style editor receives them as the names already taken on that side.
QStringList storedNames(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << storedName(list->item(i));
    return names;
}

// Returns an empty string when nothing is selected. The copy operations pass that straight to
// findStyle and treat a failed lookup as "no style selected".
QString selectedName(const QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : storedName(items.first());
}

// The index of the first style whose name matches regardless of letter case, -1 when none.
int styleIndexIgnoringCase(const SubCtx::SubtitleData& document, const QString& name)
{
    for (int i = 0; i < document.styles.size(); ++i)
        if (document.styles.at(i).value(QStringLiteral("Name")).toString().compare(
                name, Qt::CaseInsensitive)
            == 0)
            return i;
    return -1;
}

// A filter key without a translation would match no file at all.
QString templateFilter(const char* key, const QString& english)
{
    // translate() hands back the key itself when no translation is loaded, so equality with the
    // key is the sign to use the English filter.
    const QString text = QCoreApplication::translate("Application", key);
    return text == QLatin1String(key) ? english : text;
}

// Changes the styles in place. The factor is target height divided by current height, so calling
// it twice for one change of resolution would apply the factor twice.
void scaleAllStyles(SubCtx::SubtitleData& document, float factor, bool alsoOutlineAndShadow)
{
    for (SubCtx::SubtitleStyle& style : document.styles)
        SubCtx::scaleStyle(style, factor, alsoOutlineAndShadow);
}

} // namespace

// Works on a copy of the file, which the caller's document does not see change. The order matters:
// widgets, library and renderer must exist before the signals are connected, because filling the
// template combo already runs the slots.
AssStyleManagerDialog::AssStyleManagerDialog(const SubCtx::SubtitleData& file, QWidget* parent)
    : QDialog(parent)
    , m_file(file)
{
    // The dialog lines are dropped from the copy, as only script info and styles are edited here.
    // Where line texts are needed, scaleAssCode reads them from m_model.
    m_file.primaryPart.dialogs.clear();
    m_file.parts.clear();
    buildForm();
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/ass_style_manager.qss")));
    m_library = AssStyleManager::instance();
    m_renderer = new CsriWrapper(CsriWrapper::Libass);
    m_previewLabel->installEventFilter(this);
    // Connected before the combo is filled on purpose: the first item added to an empty combo
    // becomes current, and that signal loads the first template.
    connectSignals();
    for (const QString& name : m_library->templateNames())
        m_templateCombo->addItem(name);
    fillFileStyleList();
    const int width = infoInt(m_file, QStringLiteral("PlayResX"));
    const int height = infoInt(m_file, QStringLiteral("PlayResY"));
    // Both values must be positive, otherwise the pair 384 x 288 is shown. A file with PlayResX
    // 1920 and no PlayResY therefore shows 384 x 288, not 1920 x 288.
    const bool known = width > 0 && height > 0;
    m_filePlayResXSpin->setValue(known ? width : kDefaultWidth);
    m_filePlayResYSpin->setValue(known ? height : kDefaultHeight);
    // Remembers the height the file's styles are sized for. OK compares the spin box with it to
    // decide whether the styles need scaling.
    m_fileHeight = m_filePlayResYSpin->value();
    m_borderShadowScaledCheck->setChecked(
        m_file.scriptInfo.value(QStringLiteral("ScaledBorderAndShadow")).toString()
        == QLatin1String("yes"));
}

// The renderer is the one object deleted by hand here; the widgets go with their Qt parents, and
// the library is the one obtained from instance().
AssStyleManagerDialog::~AssStyleManagerDialog()
{
    delete m_renderer;
}

// Gives pairs of old and new name for the caller to apply to the lines. It filters a copy, so
// m_renames itself stays intact. Example: after renaming A to B and then adding a new A, the pair
// (A, B) is left out.
QList<AssStyleManagerDialog::Rename> AssStyleManagerDialog::renamedStyles() const
{
    QList<Rename> renames = m_renames;
    // A style of the old name exists again, so its lines keep it.
    for (const SubCtx::SubtitleStyle& style : m_file.styles) {
        const QString name = style.value(QStringLiteral("Name")).toString();
        for (int i = 0; i < renames.size(); ++i) {
            if (renames.at(i).first == name) {
                renames.removeAt(i);
                break;
            }
        }
    }
    return renames;
}

SubCtx::SubtitleStyle AssStyleManagerDialog::defaultStyle()
{
    // Colours are written in ASS order, alpha, blue, green, red, with alpha 00 meaning opaque. So
    // &H00FFFFFF is solid white and &H000000FF is solid red.
    return {{QStringLiteral("Name"), QStringLiteral("Default")},
            {QStringLiteral("Fontname"), QStringLiteral("Arial")},
            {QStringLiteral("Fontsize"), 20},
            {QStringLiteral("PrimaryColour"), QStringLiteral("&H00FFFFFF")},
            {QStringLiteral("SecondaryColour"), QStringLiteral("&H000000FF")},
            {QStringLiteral("OutlineColour"), QStringLiteral("&H00000000")},
            {QStringLiteral("BackColour"), QStringLiteral("&H00000000")},
            {QStringLiteral("Bold"), 0},
            {QStringLiteral("Italic"), 0},
            {QStringLiteral("Underline"), 0},
            {QStringLiteral("StrikeOut"), 0},
            {QStringLiteral("ScaleX"), 100},
            {QStringLiteral("ScaleY"), 100},
            {QStringLiteral("Spacing"), 0},
            {QStringLiteral("Angle"), 0},
            {QStringLiteral("BorderStyle"), 1},
            {QStringLiteral("Outline"), 2},
            {QStringLiteral("Shadow"), 2},
            {QStringLiteral("Alignment"), 2},
            {QStringLiteral("MarginL"), 10},
            {QStringLiteral("MarginR"), 10},
            {QStringLiteral("MarginV"), 10},
            {QStringLiteral("Encoding"), 1},
            {QStringLiteral("LineSpacing"), 0}};
}

// Adapts a style copied from one document to the script height of another, so that it covers the
// same share of the picture. Heights come from the stored script info, not from the spin boxes,
// because the other styles in each document are still sized for the stored height.
void AssStyleManagerDialog::scaleStyleBetween(SubCtx::SubtitleStyle& style,
                                              const SubCtx::SubtitleData& from,
                                              const SubCtx::SubtitleData& to)
{
    const int fromHeight = heightOr288(infoInt(from, QStringLiteral("PlayResY")));
    const int toHeight = heightOr288(infoInt(to, QStringLiteral("PlayResY")));
    // The casts keep the division from being an integer one. From 288 to 1080 the factor is 3.75,
    // so a font size of 20 becomes 75; outline and shadow are scaled along.
    SubCtx::scaleStyle(style, float(toHeight) / float(fromHeight), true);
}

// Rescales the drawn background shapes found in the original text of the lines, since their
// coordinates are script pixels and would be off after a change of resolution. Note the parameter
// order: the new height comes before the new width. Lines are not changed here; each new text is
// sent out through a signal.
void AssStyleManagerDialog::scaleAssCode(int playResX, int playResY, int newPlayResY,
                                         int newPlayResX)
{
    // A file without a script resolution is the 384 x 288 script the dialog shows for it.
    if (playResX <= 0 || playResY <= 0) {
        playResX = kDefaultWidth;
        playResY = kDefaultHeight;
    }
    // Nothing is to be done when the height stays the same, when no new height is given, or when
    // there is no model to read lines from.
    if (playResY == newPlayResY || newPlayResY == 0 || !m_model)
        return;
    // Matches the common start of both shapes. Groups 1 and 2 are the clip's width and height,
    // groups 3 and 4 the x and y of the starting point. Only texts in exactly this form, spaces
    // included, are recognised.
    static const QString head = QStringLiteral(
        "\\{\\\\p1\\\\bord0\\\\shad0\\\\an7\\\\pos\\(0, 0\\)\\\\1c.*clip\\(0, 0, (\\d+), "
        "(\\d+)\\)\\}m ([0-9\\.-]+) ([0-9\\.-]+) ");
    // Each point adds two groups, x then y. As the head has four groups, every x gets an odd
    // number and every y an even one, which the replacement loop relies on.
    static const QString point = QStringLiteral("([0-9\\.-]+) ([0-9\\.-]+)");
    // A start point and three line points, giving 10 groups in all. The pattern is not anchored,
    // so text before or after the shape does not prevent a match and is kept.
    static const QRegularExpression rectangle(head + QStringLiteral("l ") + point + ' ' + point
                                              + ' ' + point + QStringLiteral("\\{\\\\p0\\}"));
    // A start point and two Bézier segments of three points each, giving 16 groups in all.
    static const QRegularExpression curves(head + QStringLiteral("b ") + point + ' ' + point + ' '
                                           + point + QStringLiteral(" b ") + point + ' ' + point
                                           + ' ' + point + QStringLiteral("\\{\\\\p0\\}"));
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const SubCtx::SubtitleDialog dialog = m_model->dialogAt(row);
        // Only the original text is searched; the translation is passed on untouched in the
        // signal.
        QRegularExpressionMatch match = rectangle.match(dialog.ext.original);
        if (!match.hasMatch())
            match = curves.match(dialog.ext.original);
        if (!match.hasMatch())
            continue;
        QString text = dialog.ext.original;
        // From the last group back, so that earlier positions stay where they were.
        for (int group = match.lastCapturedIndex(); group >= 1; --group) {
            // The clip spans the whole script, so groups 1 and 2 simply take the new size, while
            // the points are scaled. From 384 x 288 to 1920 x 1080, the point 96 72 becomes 480
            // 270. The conversion to int drops the fraction: x 97 scaled from 384 to 1280 is
            // 323.33 and is written as 323.
            int value = 0;
            if (group == 1)
                value = newPlayResX;
            else if (group == 2)
                value = newPlayResY;
            else if (group % 2 == 1)
                value = int(match.captured(group).toDouble() / playResX * newPlayResX);
            else
                value = int(match.captured(group).toDouble() / playResY * newPlayResY);
            text.replace(match.capturedStart(group), match.capturedLength(group),
                         QString::number(value));
        }
        // Emitted once for each matching row, with the new original text and the line as it was
        // before. Receivers get it at once, while the dialog is still open.
        emit modifyOriginTextAssCode(row, dialog.ext.translation, text, dialog);
    }
}

// The sample is a pixmap rendered for the label's exact size, so it has to be rendered again
// whenever the label is resized. The event is passed on to the base class rather than swallowed,
// so the label still handles it.
bool AssStyleManagerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_previewLabel && event->type() == QEvent::Resize)
        updateTemplatePreview();
    return QDialog::eventFilter(watched, event);
}

void AssStyleManagerDialog::buildForm()
{
    setObjectName(QStringLiteral("AssStyleManagerDialog"));
    setWindowTitle(tr("Ass style manager"));
    setFixedSize(830, 620);
    auto* halves = new QHBoxLayout;
    halves->addWidget(buildTemplateHalf(), 1);
    halves->addWidget(buildMiddleColumn());
    halves->addWidget(buildFileHalf(), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(button(QStringLiteral("okButton"), tr("Ok")));
    bottom->addWidget(button(QStringLiteral("closeButton"), tr("Close")));
    // Installing the layouts on the dialog also makes the dialog the ancestor of the widgets in
    // them. The findChild calls in connectSignals depend on that, so the form must be complete
    // before they run.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(halves, 1);
    layout->addLayout(bottom);
    Common::widenToContents(this);
}

QWidget* AssStyleManagerDialog::buildTemplateHalf()
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("tplFrame"));
    frame->setStyleSheet(QStringLiteral("#tplFrame{border:1px solid rgb(117, 117, 117)}"));

    auto* templates = new QGroupBox(tr("Available style templates"));
    m_templateCombo = listCombo(QStringLiteral("templateCombo"));
    auto* templateButtons = new QGridLayout(templates);
    templateButtons->addWidget(m_templateCombo, 0, 0, 1, 3);
    templateButtons->addWidget(button(QStringLiteral("importTplButton"), tr("Import")), 1, 0);
    templateButtons->addWidget(button(QStringLiteral("exportTplButton"), tr("Export")), 1, 1);
    templateButtons->addWidget(button(QStringLiteral("newTplButton"), tr("New template")), 2, 0);
    templateButtons->addWidget(button(QStringLiteral("copyTplButton"), tr("Copy template")), 2, 1);
    templateButtons->addWidget(button(QStringLiteral("removeTplButton"), tr("Remove template")),
                               2, 2);

    auto* preview = new QGroupBox(tr("Preview"));
    m_previewLabel = new QLabel;
    m_previewLabel->setObjectName(QStringLiteral("previewLabel"));
    m_previewLabel->setMinimumHeight(80);
    // With the Ignored policy the layout disregards the pixmap's width. Otherwise a wide sample
    // could widen the label, whose resize would in turn ask for a new sample.
    m_previewLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_tplPlayResXSpin = resolutionSpin(QStringLiteral("tplPlayResXSpin"), kDefaultWidth);
    m_tplPlayResYSpin = resolutionSpin(QStringLiteral("tplPlayResYSpin"), kDefaultHeight);
    m_tmplScaleChk = new QCheckBox(tr("Scaled border and shadow"));
    m_tmplScaleChk->setObjectName(QStringLiteral("tmplScaleChk"));
    auto* resolution = new QHBoxLayout;
    resolution->addWidget(new QLabel(tr("PlayResX:")));
    resolution->addWidget(m_tplPlayResXSpin);
    resolution->addWidget(new QLabel(tr("PlayResY:")));
    resolution->addWidget(m_tplPlayResYSpin);
    resolution->addWidget(m_tmplScaleChk);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(m_previewLabel, 1);
    previewLayout->addLayout(resolution);

    auto* names = new QGroupBox(tr("Style name"));
    m_transStyleCombo = listCombo(QStringLiteral("transStyleCombo"));
    m_originStyleCombo = listCombo(QStringLiteral("originStyleCombo"));
    auto* nameGrid = new QGridLayout(names);
    nameGrid->addWidget(new QLabel(tr("Translation style:")), 0, 0);
    nameGrid->addWidget(m_transStyleCombo, 0, 1);
    nameGrid->addWidget(new QLabel(tr("Original style:")), 1, 0);
    nameGrid->addWidget(m_originStyleCombo, 1, 1);

    auto* styles = new QGroupBox(tr("Style template"));
    m_tplStyleList = new QListWidget;
    m_tplStyleList->setObjectName(QStringLiteral("tplStyleList"));
    auto* styleButtons = new QVBoxLayout;
    styleButtons->addWidget(button(QStringLiteral("newTplStyleButton"), tr("New")));
    styleButtons->addWidget(button(QStringLiteral("editTplStyleButton"), tr("Edit")));
    styleButtons->addWidget(button(QStringLiteral("copyTplStyleButton"), tr("Copy")));
    styleButtons->addWidget(button(QStringLiteral("removeTplStyleButton"), tr("Remove")));
    styleButtons->addStretch();
    auto* stylesLayout = new QHBoxLayout(styles);
    stylesLayout->addWidget(m_tplStyleList, 1);
    stylesLayout->addLayout(styleButtons);

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(templates);
    layout->addWidget(preview, 1);
    layout->addWidget(names);
    layout->addWidget(styles, 1);
    return frame;
}

// The first button replaces all styles of the file with those of the template; the two below it
// copy the one selected style across in the direction of the arrow.
QWidget* AssStyleManagerDialog::buildMiddleColumn()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->addStretch();
    layout->addWidget(button(QStringLiteral("applyToFileButton"), tr("Apply to file")));
    layout->addWidget(button(QStringLiteral("copyToFileButton"), tr("Copy ->")));
    layout->addWidget(button(QStringLiteral("copyToTplButton"), tr("<- Copy")));
    layout->addStretch();
    return column;
}

QWidget* AssStyleManagerDialog::buildFileHalf()
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("fileFrame"));
    frame->setStyleSheet(QStringLiteral("#fileFrame{border:1px solid rgb(117, 117, 117)}"));

    auto* project = new QGroupBox(tr("Style in Project"));
    m_filePlayResXSpin = resolutionSpin(QStringLiteral("filePlayResXSpin"), kDefaultWidth);
    m_filePlayResYSpin = resolutionSpin(QStringLiteral("filePlayResYSpin"), kDefaultHeight);
    m_borderShadowScaledCheck = new QCheckBox(tr("Scaled border and shadow"));
    m_borderShadowScaledCheck->setObjectName(QStringLiteral("borderShadowScaledCheck"));
    auto* projectGrid = new QGridLayout(project);
    projectGrid->addWidget(new QLabel(tr("PlayResX:")), 0, 0);
    projectGrid->addWidget(m_filePlayResXSpin, 0, 1);
    projectGrid->addWidget(new QLabel(tr("PlayResY:")), 1, 0);
    projectGrid->addWidget(m_filePlayResYSpin, 1, 1);
    projectGrid->addWidget(m_borderShadowScaledCheck, 2, 0, 1, 2);

    auto* styles = new QGroupBox(tr("Style in File"));
    m_fileStyleList = new QListWidget;
    m_fileStyleList->setObjectName(QStringLiteral("fileStyleList"));
    auto* styleButtons = new QVBoxLayout;
    styleButtons->addWidget(button(QStringLiteral("newFileStyleButton"), tr("New")));
    styleButtons->addWidget(button(QStringLiteral("editFileStyleButton"), tr("Edit")));
    styleButtons->addWidget(button(QStringLiteral("copyFileStyleButton"), tr("Copy")));
    styleButtons->addWidget(button(QStringLiteral("removeFileStyleButton"), tr("Remove")));
    styleButtons->addStretch();
    auto* stylesLayout = new QHBoxLayout(styles);
    stylesLayout->addWidget(m_fileStyleList, 1);
    stylesLayout->addLayout(styleButtons);

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(project);
    layout->addWidget(styles, 1);
    return frame;
}

void AssStyleManagerDialog::connectSignals()
{
    // Spin boxes and check boxes take effect only at the commit points.
    connect(m_templateCombo, &QComboBox::currentTextChanged, this,
            &AssStyleManagerDialog::on_templateCombo_currentIndexChanged);
    // A new choice in either text style combo is merely previewed here. It reaches the template
    // when saveCurrentTemplate next reads the combos.
    connect(m_transStyleCombo, &QComboBox::currentTextChanged, this,
            &AssStyleManagerDialog::updateTemplatePreview);
    connect(m_originStyleCombo, &QComboBox::currentTextChanged, this,
            &AssStyleManagerDialog::updateTemplatePreview);
    // The signal carries the clicked item, but the slot takes no argument and works on the list's
    // selection, which the click has already set.
    connect(m_tplStyleList, &QListWidget::itemDoubleClicked, this,
            &AssStyleManagerDialog::on_editTplStyleButton_clicked);
    connect(m_fileStyleList, &QListWidget::itemDoubleClicked, this,
            &AssStyleManagerDialog::on_editFileStyleButton_clicked);
    // Maps object names to slots. The on_..._clicked names connect nothing by themselves in a form
    // built by hand, so a new button needs an entry here as well as a matching name where it is
    // created.
    const QList<QPair<QString, void (AssStyleManagerDialog::*)()>> buttons{
        {QStringLiteral("newTplButton"), &AssStyleManagerDialog::on_newTplButton_clicked},
        {QStringLiteral("copyTplButton"), &AssStyleManagerDialog::on_copyTplButton_clicked},
        {QStringLiteral("removeTplButton"), &AssStyleManagerDialog::on_removeTplButton_clicked},
        {QStringLiteral("importTplButton"), &AssStyleManagerDialog::on_importTplButton_clicked},
        {QStringLiteral("exportTplButton"), &AssStyleManagerDialog::on_exportTplButton_clicked},
        {QStringLiteral("applyToFileButton"), &AssStyleManagerDialog::on_applyToFileButton_clicked},
        {QStringLiteral("copyToFileButton"), &AssStyleManagerDialog::on_copyToFileButton_clicked},
        {QStringLiteral("copyToTplButton"), &AssStyleManagerDialog::on_copyToTplButton_clicked},
        {QStringLiteral("newTplStyleButton"), &AssStyleManagerDialog::on_newTplStyleButton_clicked},
        {QStringLiteral("editTplStyleButton"),
         &AssStyleManagerDialog::on_editTplStyleButton_clicked},
        {QStringLiteral("copyTplStyleButton"),
         &AssStyleManagerDialog::on_copyTplStyleButton_clicked},
        {QStringLiteral("removeTplStyleButton"),
         &AssStyleManagerDialog::on_removeTplStyleButton_clicked},
        {QStringLiteral("newFileStyleButton"),
         &AssStyleManagerDialog::on_newFileStyleButton_clicked},
        {QStringLiteral("editFileStyleButton"),
         &AssStyleManagerDialog::on_editFileStyleButton_clicked},
        {QStringLiteral("copyFileStyleButton"),
         &AssStyleManagerDialog::on_copyFileStyleButton_clicked},
        {QStringLiteral("removeFileStyleButton"),
         &AssStyleManagerDialog::on_removeFileStyleButton_clicked},
        {QStringLiteral("okButton"), &AssStyleManagerDialog::on_okButton_clicked},
        {QStringLiteral("closeButton"), &AssStyleManagerDialog::on_closeButton_clicked}};
    // findChild searches through nested widgets too, so it does not matter in which half of the
    // dialog the button sits. A name without a button would give a null sender and no connection.
    for (const auto& entry : buttons)
        connect(findChild<QPushButton*>(entry.first), &QPushButton::clicked, this, entry.second);
}

// Bundles pointers to the members of one side, so that creating, copying, editing and removing a
// style is written once for both. Changes made through the pointers land directly in m_template.
AssStyleManagerDialog::Side AssStyleManagerDialog::templateSide()
{
    return {&m_template, m_tplStyleList, m_tmplScaleChk};
}

AssStyleManagerDialog::Side AssStyleManagerDialog::fileSide()
{
    return {&m_file, m_fileStyleList, m_borderShadowScaledCheck};
}

// Runs when the current template changes, including the first fill in the constructor. The
// outgoing template has to be committed while m_templateName still names it; setting the name
// first would save the old styles under the new template's name.
void AssStyleManagerDialog::on_templateCombo_currentIndexChanged(const QString& name)
{
    commitTemplateResolution();
    m_templateName = name;
    loadCurrentTemplate();
    updateRemoveButton();
    // Taken after loading, because loading is what puts the new template's height into the spin
    // box.
    m_templateHeight = m_tplPlayResYSpin->value();
}

// Brings the styles in line with the height typed in the spin box and saves the template. Going
// from 288 to 576 doubles the sizes. m_templateHeight is left as it was, since OK still compares
// against it afterwards; a caller that goes on using the template must update it, or the next
// commit scales again.
void AssStyleManagerDialog::commitTemplateResolution()
{
    const int height = m_tplPlayResYSpin->value();
    if (height != m_templateHeight)
        scaleAllStyles(m_template, float(heightOr288(height)) / float(heightOr288(m_templateHeight)),
                       true);
    // Saved even if the height is unchanged, as the width, the check box and the chosen text
    // styles are also stored at this point.
    saveCurrentTemplate();
}

// Fills m_template and the left-hand widgets from the library. If the library does not have the
// template, both stay as they were.
void AssStyleManagerDialog::loadCurrentTemplate()
{
    if (!m_library->templateData(m_templateName, m_template))
        return;
    m_tplStyleList->clear();
    for (const SubCtx::SubtitleStyle& style : qAsConst(m_template.styles))
        addStyleItem(m_tplStyleList, style.value(QStringLiteral("Name")).toString());
    const int width = infoInt(m_template, QStringLiteral("PlayResX"));
    const int height = infoInt(m_template, QStringLiteral("PlayResY"));
    // One missing value is enough to show the default pair, as on the file side.
    const bool known = width != 0 && height != 0;
    m_tplPlayResXSpin->setValue(known ? width : kDefaultWidth);
    m_tplPlayResYSpin->setValue(known ? height : kDefaultHeight);
    m_tmplScaleChk->setChecked(
        m_template.scriptInfo.value(QStringLiteral("ScaledBorderAndShadow")).toString()
        == QLatin1String("yes"));
    // Comes last because it renders the preview, which reads the check box set just above.
    fillTextStyleCombos();
}

// Gathers the widget values into m_template and passes it to the library. The name is empty while
// the constructor selects the first template, when there is nothing to save yet.
void AssStyleManagerDialog::saveCurrentTemplate()
{
    if (m_templateName.isEmpty())
        return;
    // The item data holds the stored style name; the visible text is the label and may differ from
    // it.
    m_template.customInfo.insert(QStringLiteral("TranslationTextStyle"),
                                 m_transStyleCombo->currentData().toString());
    m_template.customInfo.insert(QStringLiteral("OriginalTextStyle"),
                                 m_originStyleCombo->currentData().toString());
    const int width = m_tplPlayResXSpin->value();
    const int height = m_tplPlayResYSpin->value();
    // A zero is replaced before saving, so a template saved from here has a usable resolution.
    m_template.scriptInfo.insert(QStringLiteral("PlayResX"), width == 0 ? kDefaultWidth : width);
    m_template.scriptInfo.insert(QStringLiteral("PlayResY"), heightOr288(height));
    m_template.scriptInfo.insert(QStringLiteral("ScaledBorderAndShadow"),
                                 m_tmplScaleChk->isChecked() ? QStringLiteral("yes")
                                                             : QStringLiteral("no"));
    // A removed template is no longer in the library; only a failed write is worth a word.
    if (m_library->templateNames().contains(m_templateName)
        && !m_library->updateTemplate(m_templateName, m_template))
        showUnwrittenTemplateNotice(m_templateName);
    // Must follow the update, since the preview reads the template back from the library and not
    // from m_template.
    updateTemplatePreview();
}

void AssStyleManagerDialog::fillTextStyleCombos()
{
    // Each change of either combo would render the preview; it is rendered once, when both
    // are filled.
    const QSignalBlocker translationBlocker(m_transStyleCombo);
    const QSignalBlocker originalBlocker(m_originStyleCombo);
    m_transStyleCombo->clear();
    m_originStyleCombo->clear();
    for (const SubCtx::SubtitleStyle& style : qAsConst(m_template.styles)) {
        const QString name = style.value(QStringLiteral("Name")).toString();
        m_transStyleCombo->addItem(AssStyleManager::shownStyleName(name), name);
        m_originStyleCombo->addItem(AssStyleManager::shownStyleName(name), name);
    }
    const auto select = [this](QComboBox* combo, const QString& key) {
        // The remembered style may have been renamed or removed, or none may be recorded. Then
        // nothing is found and the combo stays on its first entry, which became current when it
        // was added.
        const int index = combo->findData(m_template.customInfo.value(key).toString());
        if (index >= 0)
            combo->setCurrentIndex(index);
    };
    select(m_transStyleCombo, QStringLiteral("TranslationTextStyle"));
    select(m_originStyleCombo, QStringLiteral("OriginalTextStyle"));
    // Called directly because the combos' signals are still blocked here.
    updateTemplatePreview();
}

// Renders one sample line from a separate document read from the library, so the scaling and
// removals below do not touch m_template.
void AssStyleManagerDialog::updateTemplatePreview()
{
    SubCtx::SubtitleData document;
    if (!m_renderer || !m_library->templateData(m_templateCombo->currentText(), document))
        return;
    SubCtx::SubtitleDialog line;
    line.start = 0;
    line.end = 5000;
    // The \r tag followed by a name switches the text to that style, so each half of the sample is
    // drawn in the style chosen for it.
    line.ext.translation = QStringLiteral("{\\r") + m_transStyleCombo->currentData().toString()
                           + QLatin1Char('}') + tr("Translation sample");
    line.ext.original = QStringLiteral("{\\r") + m_originStyleCombo->currentData().toString()
                        + QLatin1Char('}') + tr("Original sample");
    document.primaryPart.dialogs = {line};
    // The check box is used as it stands, so the sample also shows a setting that has not been
    // committed yet.
    const bool scaled = m_tmplScaleChk->isChecked();
    document.scriptInfo.insert(QStringLiteral("ScaledBorderAndShadow"),
                               scaled ? QStringLiteral("yes") : QStringLiteral("no"));
    // Brings the styles to a height of 288, which renderers assume once PlayResX and PlayResY are
    // gone. A 1080 script gets the factor 288 / 1080, about 0.27. Outline and shadow follow only
    // if they are meant to scale. The size has to be read before the two keys are removed.
    scaleAllStyles(document, 288.0f / float(SubCtx::playResSize(document).height()), scaled);
    document.scriptInfo.remove(QStringLiteral("PlayResX"));
    document.scriptInfo.remove(QStringLiteral("PlayResY"));
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(1));
    QString text;
    writer->save(document, text, true, false, 0, false, false);
    m_previewLabel->setPixmap(AssStyleEditDialog::renderSample(*m_renderer, text,
                                                               m_previewLabel->size()));
}

// Built-in templates cannot be removed. The check uses m_templateName, so it has to run after that
// is set.
void AssStyleManagerDialog::updateRemoveButton()
{
    findChild<QPushButton*>(QStringLiteral("removeTplButton"))
        ->setEnabled(!AssStyleManager::builtinTemplateNames().contains(m_templateName));
}

void AssStyleManagerDialog::fillFileStyleList()
{
    m_fileStyleList->clear();
    for (const SubCtx::SubtitleStyle& style : qAsConst(m_file.styles))
        addStyleItem(m_fileStyleList, style.value(QStringLiteral("Name")).toString());
}

void AssStyleManagerDialog::showRecalculationNotice()
{
    Common::informationBox(tr("We recalculated the size of the font margin border shadow ")
                               + QLatin1Char('\n') + tr(" for you based on the new resolution"),
                           tr("Ok"), this);
}

void AssStyleManagerDialog::showUnwrittenTemplateNotice(const QString& name)
{
    Common::informationBox(tr("The template file could not be written: %1")
                               .arg(AssStyleManager::templatePath(name)),
                           tr("Ok"), this);
}

// Selecting the new item commits the previous template and loads this one from the library. The
// template must therefore be added to the library before this is called.
void AssStyleManagerDialog::addTemplateItem(const QString& name)
{
    m_templateCombo->addItem(name);
    m_templateCombo->setCurrentIndex(m_templateCombo->count() - 1);
}

// Tells the user why and returns true if styles cannot be added to the file; callers then stop.
bool AssStyleManagerDialog::refusedForSrt()
{
    if (m_file.subType != 0)
        return false;
    Common::informationBox(tr("Sorry, the current subtitle is in SRT format, please add style "
                              "after converting to ASS."),
                           tr("Ok"), this);
    return true;
}

void AssStyleManagerDialog::on_newTplButton_clicked()
{
    NewStyleTemplateDialog dialog(m_library->templateNames(), this);
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    // The new template starts without data, so loading it shows no styles and a resolution of 384
    // x 288. A failed write is reported, but the entry still goes into the combo.
    if (!m_library->addTemplate(dialog.name(), {}))
        showUnwrittenTemplateNotice(dialog.name());
    addTemplateItem(dialog.name());
}

void AssStyleManagerDialog::on_copyTplButton_clicked()
{
    const QStringList names = m_library->templateNames();
    NewStyleTemplateDialog dialog(names, this);
    dialog.setWindowTitle(tr("Copy template"));
    // Counts up until the proposed name is free: if "Main (1)" exists, copying "Main" proposes
    // "Main (2)". The user may still change it.
    int number = 1;
    QString proposal;
    do
        proposal = m_templateCombo->currentText() + QStringLiteral(" (%1)").arg(number++);
    while (names.contains(proposal));
    dialog.setName(proposal);
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    // Copies m_template, the working data of the template shown, rather than reading the library
    // again.
    if (!m_library->addTemplate(dialog.name(), m_template))
        showUnwrittenTemplateNotice(dialog.name());
    addTemplateItem(dialog.name());
}

void AssStyleManagerDialog::on_removeTplButton_clicked()
{
    if (!Common::questionBox(tr("Are you sure to remove the style template?"), this))
        return;
    // The library entry has to go first. Removing the combo item selects a neighbour, which
    // commits the outgoing template; saveCurrentTemplate then finds the name missing from the
    // library and does not write it back.
    m_library->removeTemplate(m_templateCombo->currentText());
    m_templateCombo->removeItem(m_templateCombo->currentIndex());
}

void AssStyleManagerDialog::on_importTplButton_clicked()
{
    const QString path = Common::getOpenFileName(
        this, tr("Open template file"), QString(),
        templateFilter("AssZvumlTemplateFilter",
                       QStringLiteral("Template files (*.tpl *.ass *.zvuml);;All files (*)")));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    SubCtx::SubtitleData document;
    AssStyleManager::loadTemplateFile(path, document);
    // A file read as ASS always is of the ASS kind; one without styles (an SRT or binary file)
    // would make an empty template.
    if (document.subType == 0 || document.styles.isEmpty()) {
        Common::informationBox(
            tr("There is no ASS style in this project file and imports are not supported."),
            tr("Ok"), this);
        return;
    }
    InputTemplateNameDialog nameDialog(QFileInfo(path).completeBaseName(), this);
    if (Common::execDialog(&nameDialog) != QDialog::Accepted)
        return;
    // An empty entry falls back to the file's name without its last suffix, so "big.text.ass"
    // becomes "big.text".
    const QString name = nameDialog.templateName().isEmpty()
        ? QFileInfo(path).completeBaseName()
        : nameDialog.templateName();
    if (!AssStyleManager::isValidTemplateName(name)) {
        Common::informationBox(tr("This name cannot be used for a template."), tr("Ok"), this);
        return;
    }
    const QStringList names = m_library->templateNames();
    // Names that differ only in letter case count as the same template: typing "main" finds "Main"
    // and leads to the overwrite question instead of a second entry.
    const auto existing = std::find_if(names.cbegin(), names.cend(), [&name](const QString& n) {
        return n.compare(name, Qt::CaseInsensitive) == 0;
    });
    bool saved = true;
    if (existing != names.cend()) {
        if (!Common::questionBox(tr("There is already a same template, overwrite?"), this))
            return;
        // The template keeps its own name, whatever the letter case of the one typed.
        saved = m_library->updateTemplate(*existing, document);
        // If the overwritten template is the one on display, m_template and the widgets still hold
        // its old contents, which the next commit would write back. Reloading replaces them.
        loadCurrentTemplate();
    } else {
        saved = m_library->addTemplate(name, document);
        addTemplateItem(name);
    }
    if (!saved)
        showUnwrittenTemplateNotice(name);
}

void AssStyleManagerDialog::on_exportTplButton_clicked()
{
    // The exported data is the library's stored copy, so spin box values take part only after they
    // have been committed.
    const QString path = Common::getSaveFileName(
        this, tr("Save template file"), QString(),
        templateFilter("AssTemplateFilter",
                       QStringLiteral("Template files (*.tpl *.ass);;All files (*)")));
    SubCtx::SubtitleData document;
    // Stops without a message if the dialog was cancelled or the library does not have the
    // template.
    if (path.isEmpty() || !m_library->templateData(m_templateCombo->currentText(), document))
        return;
    if (!Common::writeFile(path, AssStyleManager::templateText(document).toUtf8()))
        Common::informationBox(Common::withDiskFullNote(tr("The file could not be written: %1").arg(path)),
                               tr("Ok"), this);
}

// Replaces the file's script info and styles with those of the template and leaves the dialog
// open. Unlike copying a single style, nothing of the file's own styles is kept.
void AssStyleManagerDialog::on_applyToFileButton_clicked()
{
    if (!Common::questionBox(tr("The subtitle style will be modified after application. Are you "
                                "sure you want to apply it?"),
                             this))
        return;
    // Comes first, so that m_template has its final sizes and resolution before it is copied to
    // the file.
    commitTemplateResolution();
    // Has to run before the script info is replaced below, because it needs the file's old
    // resolution to work out the ratios.
    scaleAssCode(infoInt(m_file, QStringLiteral("PlayResX")),
                 infoInt(m_file, QStringLiteral("PlayResY")), m_tplPlayResYSpin->value(),
                 m_tplPlayResXSpin->value());
    m_file.scriptInfo = m_template.scriptInfo;
    m_file.customInfo = m_template.customInfo;
    m_file.styles = m_template.styles;
    // Earlier renames refer to styles that have just been replaced, so they no longer apply.
    m_renames.clear();
    // Both sets of styles are now sized for this height. Without the reset, OK would see a
    // difference and scale them a second time.
    m_templateHeight = m_fileHeight = m_tplPlayResYSpin->value();
    m_filePlayResXSpin->setValue(m_tplPlayResXSpin->value());
    m_filePlayResYSpin->setValue(m_fileHeight);
    m_borderShadowScaledCheck->setChecked(
        m_template.scriptInfo.value(QStringLiteral("ScaledBorderAndShadow")).toString()
        == QLatin1String("yes"));
    fillFileStyleList();
    emit applyAssStyleToFile();
}

void AssStyleManagerDialog::on_copyToFileButton_clicked()
{
    if (refusedForSrt())
        return;
    SubCtx::SubtitleStyle style;
    // With nothing selected the name is empty, the lookup fails and the user is asked to select a
    // style.
    if (!m_template.findStyle(selectedName(m_tplStyleList), style)) {
        Common::informationBox(tr("Please select a style from left."), tr("Ok"), this);
        return;
    }
    // Sizes the style for the file's stored height, like the styles already there. If the user has
    // typed a new height, OK scales them all together later.
    scaleStyleBetween(style, m_template, m_file);
    const int existing =
        styleIndexIgnoringCase(m_file, style.value(QStringLiteral("Name")).toString());
    // The comparison ignores letter case. On overwriting, the list needs no change because the
    // name in it is kept; on refusal the file stays as it was.
    if (existing >= 0) {
        if (Common::questionBox(tr("There is already a same style name, overwrite?"), this)) {
            // Lines use the file's own spelling of the name.
            style.insert(QStringLiteral("Name"), m_file.styles.at(existing).value("Name"));
            m_file.styles[existing] = style;
        }
        return;
    }
    m_file.styles.append(style);
    addStyleItem(m_fileStyleList, style.value(QStringLiteral("Name")).toString());
    // Compares the two heights on display to tell the user that the copied sizes differ from those
    // on the left.
    if (m_tplPlayResYSpin->value() != m_filePlayResYSpin->value())
        showRecalculationNotice();
}

void AssStyleManagerDialog::on_copyToTplButton_clicked()
{
    SubCtx::SubtitleStyle style;
    if (!m_file.findStyle(selectedName(m_fileStyleList), style)) {
        Common::informationBox(tr("Please select a style from right."), tr("Ok"), this);
        return;
    }
    int width = m_tplPlayResXSpin->value();
    int height = m_tplPlayResYSpin->value();
    // If either value is zero, the whole pair is replaced, so that the template does not get a
    // width and a height that do not belong together.
    if (width == 0 || height == 0) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    m_template.scriptInfo.insert(QStringLiteral("PlayResX"), width);
    m_template.scriptInfo.insert(QStringLiteral("PlayResY"), height);
    m_templateHeight = height;
    scaleStyleBetween(style, m_file, m_template);
    const int existing =
        styleIndexIgnoringCase(m_template, style.value(QStringLiteral("Name")).toString());
    if (existing >= 0) {
        if (Common::questionBox(tr("There is already a same style name, overwrite?"), this)) {
            // Keeps the template's own spelling, so that references to the style by name, such as
            // the chosen text styles, still match.
            style.insert(QStringLiteral("Name"), m_template.styles.at(existing).value("Name"));
            m_template.styles[existing] = style;
            saveCurrentTemplate();
        }
        return;
    }
    m_template.styles.append(style);
    addStyleItem(m_tplStyleList, style.value(QStringLiteral("Name")).toString());
    // Saving before the combos are refilled stores their current choice in m_template, from which
    // fillTextStyleCombos restores it. The other way round, clearing the combos would lose a
    // choice not saved yet.
    saveCurrentTemplate();
    fillTextStyleCombos();
    if (height != m_filePlayResYSpin->value())
        showRecalculationNotice();
}

// Runs the editor with the side's resolution, taken names and check box state. "edited" is written
// only if the user accepts, so callers must not use it when this returns false.
bool AssStyleManagerDialog::runEditor(const Side& side, const SubCtx::SubtitleStyle& style,
                                      const QStringList& taken, SubCtx::SubtitleStyle& edited)
{
    AssStyleEditDialog editor(style, SubCtx::playResSize(*side.document), taken,
                              side.scaled->isChecked(), this);
    if (Common::execDialog(&editor) != QDialog::Accepted)
        return false;
    edited = editor.style();
    return true;
}

// Returns true only if a style was added. The template slots use that to decide whether to save.
bool AssStyleManagerDialog::newStyle(const Side& side)
{
    SubCtx::SubtitleStyle edited;
    if (!runEditor(side, defaultStyle(), storedNames(side.list), edited))
        return false;
    side.document->styles.append(edited);
    addStyleItem(side.list, edited.value(QStringLiteral("Name")).toString());
    return true;
}

bool AssStyleManagerDialog::copyStyle(const Side& side)
{
    SubCtx::SubtitleStyle style;
    if (!side.document->findStyle(selectedName(side.list), style))
        return false;
    // The source style stays in the list, so its name is among the taken ones; the suffix gives
    // the copy a different name to start from.
    style.insert(QStringLiteral("Name"),
                 style.value(QStringLiteral("Name")).toString() + tr(" - copy"));
    SubCtx::SubtitleStyle edited;
    if (!runEditor(side, style, storedNames(side.list), edited))
        return false;
    side.document->styles.append(edited);
    addStyleItem(side.list, edited.value(QStringLiteral("Name")).toString());
    return true;
}

// Changes the selected style and reports its name before and after. Both names are meaningful only
// if it returns true, as oldName is set even when the editor is then cancelled.
bool AssStyleManagerDialog::editStyle(const Side& side, QString& oldName, QString& newName)
{
    const QList<QListWidgetItem*> selected = side.list->selectedItems();
    SubCtx::SubtitleStyle style;
    if (selected.isEmpty() || !side.document->findStyle(storedName(selected.first()), style))
        return false;
    oldName = storedName(selected.first());
    QStringList taken = storedNames(side.list);
    // The style's own name must not count as taken, or it could not be edited without being
    // renamed.
    taken.removeOne(oldName);
    SubCtx::SubtitleStyle edited;
    if (!runEditor(side, style, taken, edited))
        return false;
    // Looked up by the old name, because the edited style may already carry a new one.
    side.document->replaceStyle(oldName, edited);
    newName = edited.value(QStringLiteral("Name")).toString();
    setStyleItemName(selected.first(), newName);
    return true;
}

bool AssStyleManagerDialog::removeStyle(const Side& side, QString& removedName)
{
    const QList<QListWidgetItem*> selected = side.list->selectedItems();
    if (selected.isEmpty()
        || !Common::questionBox(tr("Are you sure to remove the style?"), this))
        return false;
    // The name has to be read before the item is deleted. Deleting a list item also takes its row
    // out of the list.
    removedName = storedName(selected.first());
    side.document->removeStyle(removedName);
    delete selected.first();
    return true;
}

// Saving first puts the current text style choices into m_template; refilling then restores them
// and shows the changed set of styles.
void AssStyleManagerDialog::afterTemplateStyleChange()
{
    saveCurrentTemplate();
    fillTextStyleCombos();
}

// Keeps one pair from the name the lines use to the latest name. Renaming A to B and then B to C
// changes the pair (A, B) into (A, C) rather than adding (B, C). Going back from B to A leaves (A,
// A), which renamedStyles filters out because a style A exists.
void AssStyleManagerDialog::recordRename(const QString& oldName, const QString& newName)
{
    if (oldName == newName)
        return;
    bool matched = false;
    for (Rename& rename : m_renames) {
        if (rename.second == oldName) {
            rename.second = newName;
            matched = true;
        }
    }
    if (!matched)
        m_renames.append({oldName, newName});
}

void AssStyleManagerDialog::on_newTplStyleButton_clicked()
{
    if (newStyle(templateSide()))
        afterTemplateStyleChange();
}

void AssStyleManagerDialog::on_editTplStyleButton_clicked()
{
    QString oldName;
    QString newName;
    if (editStyle(templateSide(), oldName, newName))
        afterTemplateStyleChange();
}

void AssStyleManagerDialog::on_copyTplStyleButton_clicked()
{
    if (copyStyle(templateSide()))
        afterTemplateStyleChange();
}

void AssStyleManagerDialog::on_removeTplStyleButton_clicked()
{
    QString removed;
    if (removeStyle(templateSide(), removed))
        afterTemplateStyleChange();
}

void AssStyleManagerDialog::on_newFileStyleButton_clicked()
{
    if (refusedForSrt())
        return;
    // The result is not needed: file styles are not saved on each change but stay in m_file.
    newStyle(fileSide());
}

void AssStyleManagerDialog::on_editFileStyleButton_clicked()
{
    QString oldName;
    QString newName;
    // Lines refer to styles by name, so a rename has to be remembered for them; on the template
    // side there are no lines to update.
    if (editStyle(fileSide(), oldName, newName))
        recordRename(oldName, newName);
}

void AssStyleManagerDialog::on_copyFileStyleButton_clicked()
{
    copyStyle(fileSide());
}

void AssStyleManagerDialog::on_removeFileStyleButton_clicked()
{
    QString removed;
    if (!removeStyle(fileSide(), removed))
        return;
    // The renamed style no longer exists, so its pair is dropped. After renaming A to B and
    // removing B, lines that use A are not pointed to the missing B.
    for (int i = 0; i < m_renames.size(); ++i) {
        if (m_renames.at(i).second == removed) {
            m_renames.removeAt(i);
            break;
        }
    }
}

// Commits both sides and closes the dialog. The old resolution and the remembered heights are each
// needed by a later step, so they are overwritten late or not at all.
void AssStyleManagerDialog::on_okButton_clicked()
{
    commitTemplateResolution();
    const int width = m_filePlayResXSpin->value();
    const int height = m_filePlayResYSpin->value();
    // Reads the old resolution from m_file, so it has to come before the new one is stored below.
    scaleAssCode(infoInt(m_file, QStringLiteral("PlayResX")),
                 infoInt(m_file, QStringLiteral("PlayResY")), height, width);
    // A zero in either box means the file is to state no resolution, so both keys are removed
    // rather than leaving one behind.
    if (width != 0 && height != 0) {
        m_file.scriptInfo.insert(QStringLiteral("PlayResX"), width);
        m_file.scriptInfo.insert(QStringLiteral("PlayResY"), height);
    } else {
        m_file.scriptInfo.remove(QStringLiteral("PlayResX"));
        m_file.scriptInfo.remove(QStringLiteral("PlayResY"));
    }
    // The file's styles are still sized for m_fileHeight. Changing 288 to 720 scales them by 2.5;
    // a height of 0 counts as 288 on either side of the ratio.
    if (height != m_fileHeight)
        scaleAllStyles(m_file, float(heightOr288(height)) / float(heightOr288(m_fileHeight)), true);
    m_file.scriptInfo.insert(QStringLiteral("ScaledBorderAndShadow"),
                             m_borderShadowScaledCheck->isChecked() ? QStringLiteral("yes")
                                                                    : QStringLiteral("no"));
    // This works because neither remembered height was updated above, so a difference still shows
    // that sizes were recalculated on one of the two sides.
    if (m_tplPlayResYSpin->value() != m_templateHeight || height != m_fileHeight)
        showRecalculationNotice();
    accept();
}

// Skips the final commit, so a pending resolution on either side is not applied. Template changes
// already passed to the library are not undone.
void AssStyleManagerDialog::on_closeButton_clicked()
{
    reject();
}
