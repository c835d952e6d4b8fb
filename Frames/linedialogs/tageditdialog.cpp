/*
 * Shows one tag's name and colour for editing and hands the result back through tagName and color.
 * The edited values live in the two input widgets, so both getters read what is on screen,
 * whichever way the dialog was closed. Ok runs nameRefusal first and accepts just when it returns
 * an empty text; Close rejects at once.
 */
#include "Frames/linedialogs/tageditdialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "widgets/common_boxes.h"
#include "widgets/colorbutton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Counted in characters and enforced by the line edit itself, which is why nameRefusal has no
// length test.
constexpr int kMaxNameLength = 10;

using LineDialogForm::namedLabel;

} // namespace

TagEditDialog::TagEditDialog(const QString& name, const QColor& color,
                             const QStringList& otherNames, QWidget* parent)
    : QDialog(parent), m_otherNames(otherNames)
{
    setWindowTitle(tr("Tag edit"));
    LineDialogForm::setPlainDialogFlags(this);
    setFixedSize(410, 180);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_colorButton = new ColorButton(this, true);
    m_colorButton->setObjectName("colorButton");
    m_colorButton->setFixedSize(24, 24);
    m_colorButton->setFocusPolicy(Qt::NoFocus);
    m_colorButton->setColor(color);
    m_nameEdit = new QLineEdit(name, this);
    m_nameEdit->setObjectName("nameEdit");
    m_nameEdit->setFixedHeight(28);
    m_nameEdit->setMaxLength(kMaxNameLength);
    grid->addWidget(namedLabel("label_3", tr("Color"), this), 0, 0);
    grid->addWidget(m_colorButton, 0, 1);
    grid->addWidget(namedLabel("label", tr("tag name"), this), 1, 0);
    grid->addWidget(m_nameEdit, 1, 1);
    grid->addWidget(namedLabel("label_2", tr("(No more than 10 words)"), this), 1, 2);
    layout->addLayout(grid);
    layout->addStretch();

    const auto [ok, close] =
        LineDialogForm::addButtonRow(layout, tr("Ok"), "closeButton", tr("Close"), {80, 28}, this);
    // The colour button takes no focus, so Tab cycles through Ok, Close and the name field.
    setTabOrder(ok, close);
    setTabOrder(close, m_nameEdit);
    connect(ok, &QPushButton::clicked, this, &TagEditDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &TagEditDialog::on_closeButton_clicked);
}

void TagEditDialog::setNameEditable(bool editable)
{
    // A disabled field keeps its text, so tagName still returns it and Ok still checks it.
    m_nameEdit->setEnabled(editable);
}

QString TagEditDialog::tagName() const
{
    return m_nameEdit->text();
}

QColor TagEditDialog::color() const
{
    return m_colorButton->color();
}

// The comparison ignores outer spaces but not case: with "News" taken, " News " is refused and
// "news" passes. A name of spaces alone counts as empty.
QString TagEditDialog::nameRefusal(const QString& typed, const QStringList& takenNames)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return tr("The tag name should not be empty.");
    if (takenNames.contains(trimmed, Qt::CaseSensitive))
        return tr("The tag name should not be duplicated.");
    return QString();
}

void TagEditDialog::on_okButton_clicked()
{
    const QString refusal = nameRefusal(tagName(), m_otherNames);
    if (!refusal.isEmpty()) {
        Common::informationBox(refusal, tr("Ok"), this);
        // The dialog stays open with the typed text intact, so the user can correct it.
        return;
    }
    accept();
}

void TagEditDialog::on_closeButton_clicked()
{
    reject();
}
