#include "Frames/linedialogs/mixsubtitletexteditdialog.h"

#include "Frames/linedialogs/linedialogform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPlainTextEdit* labelledEditor(const char* labelName, const QString& labelText,
                               const char* editName, QVBoxLayout* layout, QWidget* parent)
{
    auto* label = new QLabel(labelText, parent);
    label->setObjectName(QLatin1String(labelName));
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(editName));
    layout->addWidget(label);
    layout->addWidget(edit);
    return edit;
}

} // namespace

MixSubtitleTextEditDialog::MixSubtitleTextEditDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Dialog text edit"));
    LineDialogForm::setPlainDialogFlags(this);
    resize(401, 301);
    auto* layout = new QVBoxLayout(this);
    m_translationEdit =
        labelledEditor("label", tr("Translation:"), "translationEdit", layout, this);
    m_originalEdit = labelledEditor("label_2", tr("Original:"), "originalEdit", layout, this);
    const auto [ok, close] =
        LineDialogForm::addButtonRow(layout, tr("Ok"), "closeButton", tr("Close"), {80, 28}, this);
    connect(ok, &QPushButton::clicked, this, &MixSubtitleTextEditDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this,
            &MixSubtitleTextEditDialog::on_closeButton_clicked);
}

void MixSubtitleTextEditDialog::setExtData(const SubCtx::SubExtData& ext)
{
    m_translationEdit->setPlainText(ext.translation);
    m_originalEdit->setPlainText(ext.original);
}

SubCtx::SubExtData MixSubtitleTextEditDialog::extData() const
{
    SubCtx::SubExtData ext;
    ext.translation = m_translationEdit->toPlainText();
    ext.original = m_originalEdit->toPlainText();
    return ext;
}

void MixSubtitleTextEditDialog::on_okButton_clicked()
{
    accept();
}

void MixSubtitleTextEditDialog::on_closeButton_clicked()
{
    reject();
}
