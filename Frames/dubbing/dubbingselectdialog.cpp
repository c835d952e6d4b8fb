/*
 * Offers the two texts in a combo box, preselected from the global dub target flag, and reports
 * the choice through isTranslation; the flag itself is not written here, so the caller has to
 * apply the choice.
 */
#include "Frames/dubbing/dubbingselectdialog.h"

#include "ui_dubbingselectdialog.h"

#include "core/globalsettings.h"

DubbingSelectDialog::DubbingSelectDialog(const SubCtx::SubtitleData& /*document*/, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DubbingSelectDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Keeps filling and preselecting from sending index changes.
    const QSignalBlocker blocker(ui->languageComboBox);
    ui->languageComboBox->addItem(tr("original"), 0);
    ui->languageComboBox->addItem(tr("translation"), 1);
    setTranslation(GlobalSettings::instance()->dubTargetIsTranslation);
}

DubbingSelectDialog::~DubbingSelectDialog()
{
    delete ui;
}

bool DubbingSelectDialog::isTranslation() const
{
    return ui->languageComboBox->currentData().toInt() == 1;
}

// Relies on the insertion order: index 0 is the original and index 1 the translation, the same
// numbers as the item data that isTranslation reads.
void DubbingSelectDialog::setTranslation(bool translation)
{
    ui->languageComboBox->setCurrentIndex(translation ? 1 : 0);
}

void DubbingSelectDialog::on_okButton_clicked()
{
    accept();
}

void DubbingSelectDialog::on_cancelButton_clicked()
{
    reject();
}
