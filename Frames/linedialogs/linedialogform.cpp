#include "Frames/linedialogs/linedialogform.h"

#include "widgets/common_views.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace LineDialogForm {

void setPlainDialogFlags(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

QPushButton* fixedButton(const char* objectName, const QString& text, QSize size, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedHeight(size.height());
    Common::fixWidthAtLeast(button, size.width());
    return button;
}

QLabel* namedLabel(const char* objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

ButtonPair addButtonRow(QBoxLayout* layout, const QString& okText, const char* otherName,
                        const QString& otherText, QSize size, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    const ButtonPair buttons{fixedButton("okButton", okText, size, parent),
                             fixedButton(otherName, otherText, size, parent)};
    row->addWidget(buttons.ok);
    row->addWidget(buttons.other);
    layout->addLayout(row);
    return buttons;
}

} // namespace LineDialogForm
