/*
 * Asks for a template name in a small fixed form. The text reaches m_name only after OK passes
 * both checks, so after Close name() still returns what the constructor was given. A refused text
 * shows a message and leaves the dialog open.
 */
#include "Frames/checker/uploadtoclouddialog.h"

#include "widgets/common_boxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

UploadToCloudDialog::UploadToCloudDialog(const QString& name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_name(name)
{
    setWindowTitle(name.isEmpty() ? tr("Upload to Cloud") : tr("modify name"));
    setFixedSize(420, 200);

    auto* label = new QLabel(tr("template name:"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(0, 57, 81, 31);
    label->setFont(QFont(QStringLiteral("Agency FB"), 12));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("lineEditName"));
    m_nameEdit->setGeometry(90, 57, 201, 31);
    // Set before the text, so a longer incoming name is cut to 10 in the field, while m_name keeps
    // it whole until OK.
    m_nameEdit->setMaxLength(kMaxNameLength);
    m_nameEdit->setText(name);

    auto* hint = new QLabel(tr("(No more than 10 words)"), this);
    hint->setObjectName(QStringLiteral("label_2"));
    hint->setGeometry(300, 58, 111, 30);

    auto* okButton = new QPushButton(tr("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(160, 134, 100, 28);
    auto* closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(280, 134, 100, 28);

    QMetaObject::connectSlotsByName(this);
}

QString UploadToCloudDialog::name() const
{
    return m_name;
}

void UploadToCloudDialog::on_okButton_clicked()
{
    const QString text = m_nameEdit->text();
    if (text.isEmpty()) {
        Common::informationBox(tr("The name cannot be empty!"), tr("Ok"), this, QString());
        return;
    }
    // Backs up the limit of the field. Both count UTF-16 units, so an emoji outside the basic
    // plane takes two.
    if (text.size() > kMaxNameLength) {
        Common::informationBox(tr("A name is longer than 10 words!"), tr("Ok"), this, QString());
        return;
    }
    // Stored before accept, so a slot on the accepted signal already reads the new name.
    m_name = text;
    accept();
}

void UploadToCloudDialog::on_closeButton_clicked()
{
    reject();
}
