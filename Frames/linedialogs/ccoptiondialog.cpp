/*
 * Builds a small form whose widgets are the only store for the chosen options. Ok and Cancel
 * merely end the dialog, and option() then reads the widgets into a CCProcessOptions. The caller
 * must therefore call option() while the dialog still exists, and should use it only after
 * acceptance, as it also returns values after a cancel.
 */
#include "Frames/linedialogs/ccoptiondialog.h"

#include "Frames/linedialogs/linedialogform.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QCheckBox* namedCheck(const char* objectName, const QString& text, QWidget* parent)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QLatin1String(objectName));
    return check;
}

} // namespace

CCOptionDialog::CCOptionDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("CC Process"));
    LineDialogForm::setPlainDialogFlags(this);
    auto* layout = new QVBoxLayout(this);
    auto* countRow = new QHBoxLayout;
    auto* label = new QLabel(tr("Line max char count"), this);
    label->setObjectName("label");
    m_maxCharCountSpin = new QSpinBox(this);
    m_maxCharCountSpin->setObjectName("maxCharCountSpin");
    m_maxCharCountSpin->setFixedSize(60, 28);
    // The spin box clamps to these limits, so lineMaxCharCount is between 5 and 100.
    m_maxCharCountSpin->setRange(5, 100);
    m_maxCharCountSpin->setValue(65);
    countRow->addWidget(label);
    countRow->addWidget(m_maxCharCountSpin);
    countRow->addStretch();
    layout->addLayout(countRow);
    m_keepDialogCheck = namedCheck("keepDialogCheck", tr("CC keep dialog"), this);
    m_removeColonLeadingCheck =
        namedCheck("removeColonLeadingCheck", tr("Remove colon leading text"), this);
    m_noChPlaceholderCheck =
        namedCheck("noChPlaceholderCheck", tr("No adding Chinese placeholder"), this);
    layout->addWidget(m_keepDialogCheck);
    layout->addWidget(m_removeColonLeadingCheck);
    layout->addWidget(m_noChPlaceholderCheck);

    const auto [ok, cancel] =
        LineDialogForm::addButtonRow(layout, tr("Ok"), "cancelButton", tr("Cancel"), {70, 28},
                                     this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Two boxes are worded as the opposite of their option and are inverted here. An untouched form
// gives 65 characters, splitLines true, removeColonLeadingText false and addPlaceholder true;
// ticking "CC keep dialog" turns splitLines to false.
CCProcessOptions CCOptionDialog::option() const
{
    CCProcessOptions options;
    options.lineMaxCharCount = m_maxCharCountSpin->value();
    options.splitLines = !m_keepDialogCheck->isChecked();
    options.removeColonLeadingText = m_removeColonLeadingCheck->isChecked();
    options.addPlaceholder = !m_noChPlaceholderCheck->isChecked();
    return options;
}
