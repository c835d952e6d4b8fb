/*
 * Asks for a colour, an optional superior tag and a name, and offers them through getters that
 * read the controls directly. Ok hands the name and the list of known names to
 * TagEditDialog::nameRefusal; a returned text is shown and the dialog stays open, an empty one
 * lets it accept. Close rejects without any check.
 */
#include "Frames/linedialogs/tagcreatedialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "Frames/linedialogs/tageditdialog.h"
#include "widgets/common_boxes.h"
#include "widgets/colorbutton.h"
#include "widgets/common_views.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A width of 0 leaves the label at its natural size. The labels in the first column pass 70, so
// that they start from a common width.
QLabel* namedLabel(const char* objectName, const QString& text, QWidget* parent,
                   int width = 0)
{
    QLabel* label = LineDialogForm::namedLabel(objectName, text, parent);
    if (width > 0) {
        label->setFixedWidth(width);
        Common::widenToContents(label);
    }
    return label;
}

} // namespace

TagCreateDialog::TagCreateDialog(const QString& name, const QColor& color,
                                 const QStringList& allNames, const QStringList& topNames,
                                 QWidget* parent)
    : QDialog(parent), m_allNames(allNames)
{
    setWindowTitle(tr("Tag create"));
    LineDialogForm::setPlainDialogFlags(this);
    resize(412, 210);
    setMinimumSize(410, 210);
    // Together with the minimum size this fixes the height at 210 and leaves the width 2 pixels of
    // play.
    setMaximumSize(412, 210);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_colorButton = new ColorButton(this, true);
    m_colorButton->setObjectName("colorButton");
    m_colorButton->setFixedSize(24, 24);
    m_colorButton->setFocusPolicy(Qt::NoFocus);
    m_colorButton->setColor(color);
    m_comboBox = new QComboBox(this);
    m_comboBox->setObjectName("comboBox");
    m_comboBox->setFixedSize(160, 28);
    m_comboBox->setView(new QListView(m_comboBox));
    // The empty row goes in first and so becomes the current one, as Qt selects the first item
    // added to an empty combo box. Left untouched, superiorTag therefore returns an empty text.
    m_comboBox->addItem(QString());
    m_comboBox->addItems(topNames);
    m_nameEdit = new QLineEdit(name, this);
    m_nameEdit->setObjectName("nameEdit");
    m_nameEdit->setFixedSize(160, 28);
    // Counts characters, spaces included, and also applies to the text already set: a given name
    // of 12 characters is cut to its first 10.
    m_nameEdit->setMaxLength(10);
    grid->addWidget(namedLabel("label", tr("color"), this, 70), 0, 0);
    grid->addWidget(m_colorButton, 0, 1);
    grid->addWidget(namedLabel("label_3", tr("superior tag"), this, 70), 1, 0);
    grid->addWidget(m_comboBox, 1, 1);
    grid->addWidget(namedLabel("label_4", tr("(Not selected as a level)"), this), 1, 2);
    grid->addWidget(namedLabel("label_2", tr("tag name"), this, 70), 2, 0);
    grid->addWidget(m_nameEdit, 2, 1);
    grid->addWidget(namedLabel("label_5", tr("(No more than 10 words)"), this), 2, 2);
    layout->addLayout(grid);
    layout->addStretch();

    const auto [ok, close] =
        LineDialogForm::addButtonRow(layout, tr("Ok"), "closeButton", tr("Close"), {80, 28}, this);
    setTabOrder(ok, close);
    setTabOrder(close, m_nameEdit);
    // The name comes before the superior tag in the Tab order, although it stands below it in the
    // grid.
    setTabOrder(m_nameEdit, m_comboBox);
    connect(ok, &QPushButton::clicked, this, &TagCreateDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &TagCreateDialog::on_closeButton_clicked);
    // Called last, when all labels and buttons have been created.
    Common::widenToContents(this);
}

QString TagCreateDialog::tagName() const
{
    return m_nameEdit->text();
}

QString TagCreateDialog::superiorTag() const
{
    return m_comboBox->currentText();
}

QColor TagCreateDialog::color() const
{
    return m_colorButton->color();
}

void TagCreateDialog::on_okButton_clicked()
{
    // The rules for names stay in TagEditDialog; the text they return doubles as the message for
    // the user.
    const QString refusal = TagEditDialog::nameRefusal(tagName(), m_allNames);
    if (!refusal.isEmpty()) {
        Common::informationBox(refusal, tr("Ok"), this);
        // Leaving without accept keeps the dialog open with the input as it was, ready to be
        // corrected.
        return;
    }
    accept();
}

void TagCreateDialog::on_closeButton_clicked()
{
    reject();
}
