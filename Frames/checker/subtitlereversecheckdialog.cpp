#include "Frames/checker/subtitlereversecheckdialog.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

SubtitleReverseCheckDialog::SubtitleReverseCheckDialog(SubtitleModelBase* model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                          | Qt::WindowCloseButtonHint)
    , m_model(model)
{
    setModal(true);
    setWindowTitle(tr("reverse check"));
    auto* layout = new QVBoxLayout(this);
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("reverseList"));
    layout->addWidget(list);
    auto* processButton = new QPushButton(tr("Process"), this);
    processButton->setObjectName(QStringLiteral("processButton"));
    layout->addWidget(processButton, 0, Qt::AlignRight);
    connect(processButton, &QPushButton::clicked, this, &SubtitleReverseCheckDialog::process);
}

void SubtitleReverseCheckDialog::process()
{
    emit reverseSubtitleRequested({});
    accept();
}
