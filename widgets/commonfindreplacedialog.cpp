#include "widgets/commonfindreplacedialog.h"

#include "ui_commonfindreplacedialog.h"

#include "widgets/common_views.h"

CommonFindReplaceDialog::CommonFindReplaceDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::CommonFindReplaceDialog)
{
    qRegisterMetaType<FindReplaceContext>();
    ui->setupUi(this);
    Common::widenToContents(ui->replaceSelectedTextButton);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    switchTab(0);
}

CommonFindReplaceDialog::~CommonFindReplaceDialog()
{
    delete ui;
}

void CommonFindReplaceDialog::switchTab(int index)
{
    QLineEdit* firstField = nullptr;
    if (index == 0)
        firstField = ui->findEdit;
    else if (index == 1)
        firstField = ui->fromEdit;
    else
        return;
    ui->tabWidget->setCurrentIndex(index);
    firstField->setFocus();
}

CommonFindReplaceDialog::FindReplaceContext CommonFindReplaceDialog::findContext() const
{
    FindReplaceContext context;
    context.findText = ui->findEdit->text();
    context.caseSensitive = ui->findCaseCheck->isChecked();
    context.wholeWord = ui->findWholeWordCheck->isChecked();
    return context;
}

CommonFindReplaceDialog::FindReplaceContext CommonFindReplaceDialog::replaceContext() const
{
    FindReplaceContext context;
    context.findText = ui->fromEdit->text();
    context.textToReplace = context.findText;
    context.replacement = ui->toEdit->text();
    context.caseSensitive = ui->replaceCaseCheck->isChecked();
    context.wholeWord = ui->replaceWholeWordCheck->isChecked();
    return context;
}

void CommonFindReplaceDialog::setFindText(const QString& text)
{
    ui->findEdit->setText(text);
}

void CommonFindReplaceDialog::setFromText(const QString& text)
{
    ui->fromEdit->setText(text);
}

void CommonFindReplaceDialog::setToText(const QString& text)
{
    ui->toEdit->setText(text);
}

void CommonFindReplaceDialog::on_findPrevButton_clicked()
{
    emit findPrevious(findContext());
}

void CommonFindReplaceDialog::on_findNextButton_clicked()
{
    emit findNext(findContext());
}

void CommonFindReplaceDialog::on_findForReplaceButton_clicked()
{
    emit findNext(replaceContext());
}

void CommonFindReplaceDialog::on_replaceSelectedTextButton_clicked()
{
    emit replaceSelectedText(replaceContext());
}

void CommonFindReplaceDialog::on_replaceAllButton_clicked()
{
    emit replaceInAll(replaceContext());
}
