#include "Frames/cloud/subunitwidget.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

SubUnitWidget::SubUnitWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SubUnitWidget"));
    setWindowTitle(QStringLiteral("SubUnitWidget"));
    resize(262, 77);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("subUnitFrame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    auto* inner = new QVBoxLayout(m_frame);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_progressLabel = new QLabel(QStringLiteral("TextLabel"), m_frame);
    m_progressLabel->setObjectName(QStringLiteral("progressLabel"));
    inner->addWidget(m_progressLabel);
    outer->addWidget(m_frame);
    m_timeLabel = new QLabel(this);
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    outer->addWidget(m_timeLabel);
    m_rowScopeLabel = new QLabel(this);
    m_rowScopeLabel->setObjectName(QStringLiteral("rowscopeLabel"));
    outer->addWidget(m_rowScopeLabel);
    for (QLabel* label : {m_progressLabel, m_timeLabel, m_rowScopeLabel})
        label->setAlignment(Qt::AlignCenter);
    m_frame->installEventFilter(this);
}

void SubUnitWidget::setSubUnitInfo(const SubUnitInfo& info)
{
    m_info = info;
    QString name = info.name;
    if (!info.secondName.isEmpty())
        name += QStringLiteral(" / ") + info.secondName;
    m_progressLabel->setText(name);
    if (!info.startText.isEmpty() && !info.endText.isEmpty()) {
        const QString time = info.timeText.isEmpty()
            ? info.startText + QLatin1Char('~') + info.endText + tr("minute")
            : info.timeText;
        m_timeLabel->setText(time);
        m_timeLabel->setToolTip(time);
    }
    if (info.rowCount > 0)
        showRowRange();
}

SubUnitInfo SubUnitWidget::subUnitInfo() const
{
    return m_info;
}

void SubUnitWidget::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setProperty("selected", selected);
    m_frame->style()->unpolish(m_frame);
    m_frame->style()->polish(m_frame);
    for (QLabel* label : m_frame->findChildren<QLabel*>()) {
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
}

bool SubUnitWidget::isSelected() const
{
    return m_selected;
}

void SubUnitWidget::setRowRange(int firstRow, int rowCount)
{
    m_info.firstRow = firstRow;
    m_info.rowCount = rowCount;
    if (rowCount > 0)
        showRowRange();
}

void SubUnitWidget::showRowRange()
{
    const int last = m_info.firstRow + m_info.rowCount - 1;
    m_rowScopeLabel->setText(QString::number(m_info.firstRow) + tr("row") + QLatin1Char('~')
                             + QString::number(last) + tr("row"));
}

bool SubUnitWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frame && event->type() == QEvent::MouseButtonPress)
        emit pressed();
    return QWidget::eventFilter(watched, event);
}

void SubUnitWidget::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
