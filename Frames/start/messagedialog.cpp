#include "Frames/start/messagedialog.h"

#include "core/common_files.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kCornerMargin = 20;

QPushButton* namedButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

QPushButton* closeButton(const QString& name)
{
    QPushButton* button = namedButton(name, {});
    button->setFixedSize(24, 24);
    return button;
}

} // namespace

MessageDialog::MessageDialog(const QString& title, const QString& text, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName("MessageDialog");
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(Common::readTextFile(":/qss/message_dialog.qss"));
    resize(315, 220);

    auto* border = new QFrame;
    border->setObjectName("borderFrame");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(border);

    auto* titleFrame = new QFrame;
    titleFrame->setObjectName("titleFrame");
    titleFrame->setMaximumHeight(30);
    auto* titleRow = new QHBoxLayout(titleFrame);
    titleRow->setContentsMargins(6, 0, 6, 0);
    QPushButton* macClose = closeButton("macCloseButton");
    macClose->hide();
    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName("titleLabel");
    titleLabel->setFixedHeight(30);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleRow->addWidget(macClose);
    titleRow->addWidget(titleLabel, 1);
    titleRow->addWidget(closeButton("winCloseButton"));

    auto* content = new QLabel(text);
    content->setObjectName("contentLabel");
    content->setAlignment(Qt::AlignCenter);
    content->setWordWrap(true);
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    QPushButton* view = namedButton("clickViewButton", tr("clickView"));
    view->setMinimumHeight(18);
    QPushButton* openTask = namedButton("openTaskButton", tr("Open task"));
    openTask->setMinimumHeight(18);
    openTask->hide();
    m_viewButton = view;
    m_openTaskButton = openTask;
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(view);
    buttonRow->addWidget(openTask);
    buttonRow->addSpacing(10);

    auto* inner = new QVBoxLayout(border);
    inner->addWidget(titleFrame);
    inner->addWidget(content);
    inner->addLayout(buttonRow);

    QMetaObject::connectSlotsByName(this);
}

void MessageDialog::setTaskId(qint64 taskId)
{
    m_taskId = taskId;
}

void MessageDialog::setViewButtonVisible(bool visible)
{
    m_viewButton->setVisible(visible);
}

void MessageDialog::setOpenTaskButtonVisible(bool visible)
{
    m_openTaskButton->setVisible(visible);
}

// A child widget is placed in its parent's own coordinates, so the parent's rect() is the area;
// its geometry() would shift the notice by the parent's position.
QRect MessageDialog::placementArea() const
{
    if (parentWidget())
        return parentWidget()->rect();
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void MessageDialog::showEvent(QShowEvent* event)
{
    const QRect area = placementArea().adjusted(0, 0, -kCornerMargin, -kCornerMargin);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignBottom, size(), area));
    QWidget::showEvent(event);
}

void MessageDialog::on_winCloseButton_clicked()
{
    close();
}

void MessageDialog::on_macCloseButton_clicked()
{
    close();
}

void MessageDialog::on_clickViewButton_clicked()
{
    emit viewRequested();
    close();
}

void MessageDialog::on_openTaskButton_clicked()
{
    emit taskOpenRequested(m_taskId);
    close();
}
