/*
 * Lets the user type a name and accepts it only after a chain of checks. The constructor builds
 * the widgets in code and gives them object names, through which Qt ties the buttons to their
 * slots. A failed check in the Ok slot shows its own message and leaves the dialog open with the
 * text intact.
 */
#include "ass/newstyletemplatedialog.h"

#include "widgets/common_boxes.h"
#include "core/common_files.h"
#include "ass/assstylemanager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The object name is what connectSlotsByName matches: "okButton" leads to on_okButton_clicked, so
// renaming one side alone leaves the button without effect.
QPushButton* button(const QString& objectName, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setFixedSize(70, 28);
    return button;
}

} // namespace

NewStyleTemplateDialog::NewStyleTemplateDialog(const QStringList& takenNames, QWidget* parent)
    : QDialog(parent)
    , m_takenNames(takenNames)
{
    setObjectName(QStringLiteral("NewStyleTemplateDialog"));
    setWindowTitle(tr("New template"));
    resize(388, 116);
    auto* label = new QLabel(tr("New style template name:"));
    label->setObjectName(QStringLiteral("label"));
    m_nameEdit = new QLineEdit;
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->setFixedHeight(28);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button(QStringLiteral("okButton"), tr("Ok")));
    buttons->addWidget(button(QStringLiteral("cancelButton"), tr("Cancel")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_nameEdit);
    layout->addLayout(buttons);

    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/new_style_template.qss")));
    // Keeps the user from typing characters that Windows forbids in file names; an empty text
    // still matches, so the Ok slot tests for that itself.
    m_nameEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^/\\\\:*?\"<>|]*")), this));
    // Must follow the installation of the layout, which makes the buttons children of the dialog;
    // only children are searched.
    QMetaObject::connectSlotsByName(this);
}

void NewStyleTemplateDialog::setName(const QString& name)
{
    m_nameEdit->setText(name);
}

void NewStyleTemplateDialog::on_okButton_clicked()
{
    const QString text = m_nameEdit->text();
    if (text.isEmpty()) {
        Common::informationBox(tr("Name must not be empty!"), tr("Ok"), this);
        return;
    }
    // Case is ignored: with "Default" taken, "default" is refused too.
    if (m_takenNames.contains(text, Qt::CaseInsensitive)) {
        Common::informationBox(tr("There is already a same template!"), tr("Ok"), this);
        return;
    }
    if (AssStyleManager::holdsControlCharacter(text)) {
        Common::informationBox(AssStyleManager::controlCharacterMessage(), tr("Ok"), this);
        return;
    }
    // The name becomes a file name beside the library's index.
    if (!AssStyleManager::isValidTemplateName(text)) {
        Common::informationBox(tr("This name cannot be used for a template."), tr("Ok"), this);
        return;
    }
    // Set only here, so name() stays empty until a text has passed every check.
    m_name = text;
    accept();
}

void NewStyleTemplateDialog::on_cancelButton_clicked()
{
    reject();
}
