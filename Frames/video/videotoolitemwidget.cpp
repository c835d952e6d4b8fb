#include "Frames/video/videotoolitemwidget.h"

#include "core/common_files.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QVBoxLayout>

VideoToolItemWidget::VideoToolItemWidget(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("VideoToolItemWidget"));
    // The size is a floor: a long name or description makes the tile grow instead of being cut.
    setMinimumSize(400, 110);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAcceptDrops(false);
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(20);
    toolImageLabel = new QLabel(this);
    toolImageLabel->setObjectName(QStringLiteral("toolImageLabel"));
    toolImageLabel->setFixedSize(65, 65);
    row->addWidget(toolImageLabel);
    auto* texts = new QVBoxLayout;
    texts->setObjectName(QStringLiteral("verticalLayout"));
    texts->setSpacing(0);
    toolNameLabel = new QLabel(this);
    toolNameLabel->setObjectName(QStringLiteral("toolNameLabel"));
    toolNameLabel->setMinimumSize(250, 30);
    toolInfoLabel = new QLabel(this);
    toolInfoLabel->setObjectName(QStringLiteral("toolInfoLabel"));
    toolInfoLabel->setMinimumSize(250, 40);
    toolInfoLabel->setWordWrap(true);
    texts->addWidget(toolNameLabel);
    texts->addWidget(toolInfoLabel);
    row->addLayout(texts);
    outer->addLayout(row);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_tool.qss")));
}

void VideoToolItemWidget::setToolImage(const QString& path)
{
    toolImageLabel->setPixmap(QPixmap(path));
}

void VideoToolItemWidget::setToolName(const QString& text)
{
    toolNameLabel->setText(text);
    // 250 at least, and the whole name in the style sheet's font.
    toolNameLabel->ensurePolished();
    toolNameLabel->setMinimumWidth(qMax(250, toolNameLabel->sizeHint().width()));
}

void VideoToolItemWidget::setToolInfo(const QString& text)
{
    toolInfoLabel->setText(text);
    toolInfoLabel->setToolTip(text);
}

QSize VideoToolItemWidget::sizeHint() const
{
    const QSize labels = layout()->sizeHint();
    // As wide as the name and the description's longest word need, the description wrapped
    // into the height it needs at that width.
    const int width = qMax(layout()->minimumSize().width(), minimumWidth());
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : labels.height();
    return QSize(width, qMax(height, minimumHeight()));
}

// The style-sheet panel only, without the button bevel.
void VideoToolItemWidget::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
