/*
 * Collects one set of style and layer changes for several lines and lets a document style be
 * edited on the way. Each entry of a style box carries a flag, whether to apply it, and the stored
 * style name; the getters read this pair and not the visible text. The constructor builds the
 * form, sets the layer range and then fills the three boxes, preselecting what the lines have in
 * common. The view buttons take a separate path: viewStyle opens an editor for the chosen style
 * and emits modifyFileStyle at once, so that edit does not wait for Ok and is not taken back by
 * Cancel.
 */
#include "Frames/linedialogs/stylesettingdialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "widgets/common_dialogs.h"
#include "ass/assstyleeditdialog.h"
#include "ass/assstylemanager.h"
#include "document/subctx_styles.h"
#include "table/subtitlemodelbase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr QSize kButtonSize(70, 28);
// Lies just below the normal minimum of 0, so the constructor can make it the lowest value of the
// layer box.
constexpr int kNoModifyLayer = -1;

// The flag is needed because an empty name has two meanings: false with an empty name leaves the
// lines alone, true with an empty name clears the style. applyFlag and styleName rely on this
// order of the two items.
QVariantList entryData(bool apply, const QString& name)
{
    return {apply, name};
}

bool applyFlag(const QComboBox* box)
{
    // A box without a current entry has no data; value(0) then gives an invalid variant that reads
    // as false, so nothing is applied.
    return box->currentData().toList().value(0).toBool();
}

QString styleName(const QComboBox* box)
{
    return box->currentData().toList().value(1).toString();
}

QComboBox* styleBox(const char* objectName, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setView(new QListView(box));
    box->setFixedHeight(28);
    return box;
}

using LineDialogForm::namedLabel;

} // namespace

StyleSettingDialog::StyleSettingDialog(SubtitleModelBase* model, const QStringList& styleNames,
                                       const QSet<QString>& lineStyles,
                                       const QSet<QString>& translationStyles,
                                       const QSet<QString>& originalStyles, int initialLayer,
                                       QWidget* parent)
    : QDialog(parent), m_model(model), m_initialLayer(initialLayer)
{
    // Creates the boxes that the rest of the constructor fills.
    buildForm();
    // A layer outside the box's range must not be clamped, or an untouched Ok would change it.
    m_spinBoxLayer->setRange(qMin(0, initialLayer), qMax(999, initialLayer));
    // QSpinBox shows its special text in place of the minimum. The range set above starts at -1 in
    // this case, so the text stands for exactly that value.
    if (initialLayer == kNoModifyLayer)
        m_spinBoxLayer->setSpecialValueText(tr("(No modify)"));
    // Must follow setRange, which decides what setValue accepts. A layer of 1500 gives the range 0
    // to 1500 and stays 1500.
    m_spinBoxLayer->setValue(initialLayer);
    // A document naming one style twice would list it twice; the first one is the one used.
    QStringList names = styleNames;
    names.removeDuplicates();
    // The last argument is false because a line's own style can be replaced but not removed; the
    // other two boxes offer "(Clear)".
    fillStyleBox(m_styleAttrCombo, names, lineStyles, false);
    fillStyleBox(m_transStyleCombo, names, translationStyles, true);
    fillStyleBox(m_originalStyleCombo, names, originalStyles, true);
}

void StyleSettingDialog::buildForm()
{
    setWindowTitle(tr("Style setting"));
    LineDialogForm::setPlainDialogFlags(this);
    resize(422, 220);
    setMinimumSize(420, 220);
    // The minimum height is also 220, so the dialog can be resized in width only.
    setMaximumHeight(220);

    m_styleAttrCombo = styleBox("styleAttrCombo", this);
    m_transStyleCombo = styleBox("transStyleCombo", this);
    m_originalStyleCombo = styleBox("originalStyleCombo", this);
    m_spinBoxLayer = new QSpinBox(this);
    m_spinBoxLayer->setObjectName(QStringLiteral("spinBoxLayer"));
    // A starting range; the constructor widens it when the initial layer lies outside.
    m_spinBoxLayer->setRange(0, 999);
    m_spinBoxLayer->setFixedHeight(28);
    auto* viewStyleAttr =
        LineDialogForm::fixedButton("stylePushButton", tr("view"), kButtonSize, this);
    auto* viewTranslation =
        LineDialogForm::fixedButton("translationStylePushButton", tr("view"), kButtonSize, this);
    auto* viewOriginal =
        LineDialogForm::fixedButton("originalStylePushButton", tr("view"), kButtonSize, this);
    // Clicking a view button leaves the focus where it was, and Tab skips these buttons.
    for (QPushButton* view : {viewStyleAttr, viewTranslation, viewOriginal})
        view->setFocusPolicy(Qt::NoFocus);

    auto* grid = new QGridLayout;
    grid->addWidget(namedLabel("label", tr("Style attribute"), this), 0, 0);
    grid->addWidget(m_styleAttrCombo, 0, 1);
    grid->addWidget(viewStyleAttr, 0, 2);
    grid->addWidget(namedLabel("label_2", tr("Translation style"), this), 1, 0);
    grid->addWidget(m_transStyleCombo, 1, 1);
    grid->addWidget(viewTranslation, 1, 2);
    grid->addWidget(namedLabel("label_3", tr("Original style"), this), 2, 0);
    grid->addWidget(m_originalStyleCombo, 2, 1);
    grid->addWidget(viewOriginal, 2, 2);
    grid->addWidget(namedLabel("labelLayer", tr("Layer"), this), 3, 0);
    grid->addWidget(m_spinBoxLayer, 3, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    const LineDialogForm::ButtonPair buttons = LineDialogForm::addButtonRow(
        layout, tr("Ok"), "cancelButton", tr("Cancel"), kButtonSize, this);

    // Each call links one widget behind the previous one, so the calls must stay in this sequence.
    setTabOrder(buttons.ok, buttons.other);
    setTabOrder(buttons.other, m_styleAttrCombo);
    setTabOrder(m_styleAttrCombo, m_transStyleCombo);
    setTabOrder(m_transStyleCombo, m_originalStyleCombo);
    setTabOrder(m_originalStyleCombo, m_spinBoxLayer);

    connect(buttons.ok, &QPushButton::clicked, this, &StyleSettingDialog::on_okButton_clicked);
    connect(buttons.other, &QPushButton::clicked, this,
            &StyleSettingDialog::on_cancelButton_clicked);
    connect(viewStyleAttr, &QPushButton::clicked, this,
            &StyleSettingDialog::on_stylePushButton_clicked);
    connect(viewTranslation, &QPushButton::clicked, this,
            &StyleSettingDialog::on_translationStylePushButton_clicked);
    connect(viewOriginal, &QPushButton::clicked, this,
            &StyleSettingDialog::on_originalStylePushButton_clicked);
}

// Adds the document's styles first, then perhaps one entry for the preselection, and "(Clear)"
// last. With styles A and B and lines that use both, the rows are A, B, "(No modify)", and row 2
// is selected.
void StyleSettingDialog::fillStyleBox(QComboBox* box, const QStringList& styleNames,
                                      const QSet<QString>& common, bool offersClear)
{
    for (const QString& name : styleNames)
        box->addItem(AssStyleManager::shownStyleName(name), entryData(true, name));
    // Exactly one member means that the lines agree. An empty set is handled like a mixed one.
    if (common.size() == 1) {
        const QString value = *common.cbegin();
        // Entries were added under their shown name, so the search must use the shown name too.
        // Case counts: "Main" does not match "main".
        int index = box->findText(AssStyleManager::shownStyleName(value),
                                  Qt::MatchExactly | Qt::MatchCaseSensitive);
        // The lines may use a style the document does not define. It gets an entry of its own, so
        // that Ok without a choice does not switch them to another style.
        if (index < 0) {
            box->addItem(AssStyleManager::shownStyleName(value), entryData(true, value));
            index = box->count() - 1;
        }
        box->setCurrentIndex(index);
    } else {
        // Offered only when there is no common style. The new entry is the last row at this point,
        // so count() - 1 selects it; adding "(Clear)" earlier would shift that.
        box->addItem(tr("(No modify)"), entryData(false, QString()));
        box->setCurrentIndex(box->count() - 1);
    }
    if (offersClear)
        box->addItem(tr("(Clear)"), entryData(true, QString()));
}

// Means "apply this entry", not "differs from before": it is also true when the preselected common
// style was left as it was.
bool StyleSettingDialog::isStyleAttrModified() const
{
    return applyFlag(m_styleAttrCombo);
}

bool StyleSettingDialog::isTranslationStyleModified() const
{
    return applyFlag(m_transStyleCombo);
}

bool StyleSettingDialog::isOriginalStyleModified() const
{
    return applyFlag(m_originalStyleCombo);
}

QString StyleSettingDialog::styleAttr() const
{
    return styleName(m_styleAttrCombo);
}

// An empty result is ambiguous by itself: it means clear when isTranslationStyleModified is true
// and leave alone when it is false. The same holds for originalStyle.
QString StyleSettingDialog::translationStyle() const
{
    return styleName(m_transStyleCombo);
}

QString StyleSettingDialog::originalStyle() const
{
    return styleName(m_originalStyleCombo);
}

// Gives -1 while the box still shows "(No modify)", so isLayerModified has to be asked first.
int StyleSettingDialog::layer() const
{
    return m_spinBoxLayer->value();
}

bool StyleSettingDialog::isLayerModified() const
{
    return layer() != m_initialLayer;
}

void StyleSettingDialog::on_okButton_clicked()
{
    // Nothing needs to be gathered here, as the getters read the controls directly.
    accept();
}

void StyleSettingDialog::on_cancelButton_clicked()
{
    reject();
}

void StyleSettingDialog::on_stylePushButton_clicked()
{
    viewStyle(m_styleAttrCombo);
}

void StyleSettingDialog::on_translationStylePushButton_clicked()
{
    viewStyle(m_transStyleCombo);
}

void StyleSettingDialog::on_originalStylePushButton_clicked()
{
    viewStyle(m_originalStyleCombo);
}

void StyleSettingDialog::viewStyle(const QComboBox* box)
{
    const QString name = styleName(box);
    // "(No modify)" and "(Clear)" both carry an empty name, so there is no style to open for them.
    if (name.isEmpty() || !m_model)
        return;
    const SubCtx::SubtitleData document = m_model->documentInfo();
    SubCtx::SubtitleStyle oldStyle;
    // Also ends here for an entry that fillStyleBox added for a style the document does not
    // define.
    if (!document.findStyle(name, oldStyle))
        return;
    // Only the exact value "yes" counts; a missing entry gives false.
    const bool scaledBorder =
        document.scriptInfo.value(QStringLiteral("ScaledBorderAndShadow")).toString()
        == QLatin1String("yes");
    AssStyleEditDialog editor(oldStyle, SubCtx::playResSize(document), {}, scaledBorder, this);
    // The name identifies the style in modifyFileStyle and in the entries of the boxes, so it must
    // not change during the edit.
    editor.setNameReadOnly();
    // The editor writes some fields in its own form (flags, numbers): a change is what differs
    // from the form as it was opened, not from the document's text of the style.
    const SubCtx::SubtitleStyle opened = editor.formStyle();
    if (Common::execDialog(&editor) != QDialog::Accepted)
        return;
    const SubCtx::SubtitleStyle newStyle = editor.style();
    // The comparison uses the form's version, but the signal carries oldStyle as found in the
    // document. Accepting without a change emits nothing.
    if (!SubCtx::infoMapsEqual(newStyle, opened))
        emit modifyFileStyle(name, oldStyle, newStyle);
}
