#include "Frames/linedialogs/prependappenddialog.h"

#include "Frames/linedialogs/linedialogform.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* namedRadio(const char* objectName, const QString& text, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QLatin1String(objectName));
    return radio;
}

QPlainTextEdit* affixEditor(const char* objectName, QWidget* parent)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setFixedHeight(40);
    return edit;
}

} // namespace

PrependAppendDialog::PrependAppendDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Prepend append"));
    LineDialogForm::setPlainDialogFlags(this);
    auto* layout = new QVBoxLayout(this);

    m_addTextRadio = namedRadio("addTextRadio", tr("Add text"), this);
    layout->addWidget(m_addTextRadio);
    m_prependAppendFrame = new QFrame(this);
    m_prependAppendFrame->setObjectName("prependAppendFrame");
    auto* frameLayout = new QVBoxLayout(m_prependAppendFrame);
    frameLayout->addWidget(
        textGroup({"translationGroup", "label", "transPrependEdit", "label_2", "transAppendEdit"},
                  tr("Translation"), m_transPrependEdit, m_transAppendEdit,
                  m_prependAppendFrame));
    frameLayout->addWidget(textGroup(
        {"originalGroup", "label_4", "originalPrependEdit", "label_3", "originalAppendEdit"},
        tr("Original"), m_originalPrependEdit, m_originalAppendEdit, m_prependAppendFrame));
    layout->addWidget(m_prependAppendFrame);

    m_copyOriginalLeadingRadio = namedRadio(
        "copyOriginalLeadingRadio", tr("Copy original leading ass code to translation"), this);
    m_copyTransLeadingRadio = namedRadio(
        "copyTransLeadingRadio", tr("Copy translation leading ass code to original"), this);
    layout->addWidget(m_copyOriginalLeadingRadio);
    layout->addWidget(m_copyTransLeadingRadio);

    const auto [ok, close] =
        LineDialogForm::addButtonRow(layout, tr("Ok"), "closeButton", tr("Close"), {70, 28}, this);

    connect(m_addTextRadio, &QRadioButton::toggled, this,
            &PrependAppendDialog::on_addTextRadio_toggled);
    connect(ok, &QPushButton::clicked, this, &PrependAppendDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &PrependAppendDialog::on_closeButton_clicked);
    m_addTextRadio->setChecked(true);
}

QWidget* PrependAppendDialog::textGroup(const AffixNames& names, const QString& title,
                                        QPlainTextEdit*& prepend, QPlainTextEdit*& append,
                                        QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(names.group));
    auto* row = new QHBoxLayout(group);
    auto* before = new QLabel(tr("Prepend"), group);
    before->setObjectName(QLatin1String(names.prependLabel));
    prepend = affixEditor(names.prependEdit, group);
    auto* after = new QLabel(tr("Append"), group);
    after->setObjectName(QLatin1String(names.appendLabel));
    append = affixEditor(names.appendEdit, group);
    row->addWidget(before);
    row->addWidget(prepend);
    row->addWidget(after);
    row->addWidget(append);
    return group;
}

int PrependAppendDialog::mode() const
{
    if (m_addTextRadio->isChecked())
        return 0;
    if (m_copyOriginalLeadingRadio->isChecked())
        return 1;
    if (m_copyTransLeadingRadio->isChecked())
        return 2;
    return 0;
}

QString PrependAppendDialog::translationPrependText() const
{
    return m_transPrependEdit->toPlainText();
}

QString PrependAppendDialog::translationAppendText() const
{
    return m_transAppendEdit->toPlainText();
}

QString PrependAppendDialog::originalPrependText() const
{
    return m_originalPrependEdit->toPlainText();
}

QString PrependAppendDialog::originalAppendText() const
{
    return m_originalAppendEdit->toPlainText();
}

void PrependAppendDialog::on_addTextRadio_toggled(bool checked)
{
    m_prependAppendFrame->setEnabled(checked);
}

void PrependAppendDialog::on_okButton_clicked()
{
    accept();
}

void PrependAppendDialog::on_closeButton_clicked()
{
    reject();
}
