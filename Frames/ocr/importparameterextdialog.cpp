/*
 * Builds a small fixed-size dialog whose result is one number, the chosen frame rate. The
 * constructor fills an editable combo box and adds two buttons that are tied to their slots by
 * object name. setFrameRate preselects a listed rate, and OK parses the box's text into
 * m_frameRate before accepting. Cancel leaves m_frameRate as it was, so the dialog's result code
 * tells whether the value was confirmed.
 */
#include "Frames/ocr/importparameterextdialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

ImportParameterExtDialog::ImportParameterExtDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("ImportParameterExtDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(new QLabel(tr("Subtitle FrameRate:"), this));
    m_frameRateComboBox = new QComboBox(this);
    m_frameRateComboBox->setObjectName(QStringLiteral("frameRateComboBox"));
    m_frameRateComboBox->setMinimumSize(120, 28);
    m_frameRateComboBox->setView(new QListView(m_frameRateComboBox));
    m_frameRateComboBox->setEditable(true);
    m_frameRateComboBox->addItems({QStringLiteral("23.976"), QStringLiteral("24"),
                                   QStringLiteral("25"), QStringLiteral("29.97"),
                                   QStringLiteral("30"), QStringLiteral("59.94"),
                                   QStringLiteral("60")});
    // Typed rates are whole numbers; the listed ones are taken as they are.
    m_frameRateComboBox->lineEdit()->setValidator(new QIntValidator(1, 999, this));
    rateRow->addWidget(m_frameRateComboBox, 1);
    layout->addLayout(rateRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // These object names are matched against on_okButton_clicked and on_cancelButton_clicked, so
    // renaming a button without its slot leaves it unconnected.
    for (const auto& [name, text] : {std::pair<const char*, QString>{"okButton", tr("OK")},
                                     {"cancelButton", tr("Cancel")}}) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setMinimumSize(70, 28);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    resize(338, 178);
    setFixedSize(size());
    // Looks through the children that exist at this moment; a button created after this call would
    // not be connected.
    QMetaObject::connectSlotsByName(this);
}

void ImportParameterExtDialog::setFrameRate(double rate)
{
    for (int i = 0; i < m_frameRateComboBox->count(); ++i) {
        // Numbers are compared, not text, so 24.0 finds "24", but the match is exact and 23.98
        // does not find "23.976".
        if (m_frameRateComboBox->itemText(i).toDouble() == rate) {
            m_frameRateComboBox->setCurrentIndex(i);
            return;
        }
    }
}

void ImportParameterExtDialog::on_okButton_clicked()
{
    // Reads the text rather than the index, so a typed 50 counts as much as a listed rate. It is
    // stored before accept() so that handlers of the accepted signal already see it.
    m_frameRate = m_frameRateComboBox->currentText().toDouble();
    accept();
}

void ImportParameterExtDialog::on_cancelButton_clicked()
{
    reject();
}
