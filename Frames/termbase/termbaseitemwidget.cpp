#include "Frames/termbase/termbaseitemwidget.h"

#include <QHBoxLayout>
#include <QLabel>

TermBaseItemWidget::TermBaseItemWidget(QWidget* parent)
    : QWidget(parent)
    , m_nameLabel(new QLabel(this))
    , m_sourceLabel(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_nameLabel, 1);
    layout->addWidget(m_sourceLabel);
    updateTexts();
}

void TermBaseItemWidget::setSource(int source)
{
    m_source = source;
    updateTexts();
}

int TermBaseItemWidget::source() const
{
    return m_source;
}

void TermBaseItemWidget::setTermBase(const TBCtx::TermBase& base)
{
    m_base = base;
    updateTexts();
}

const TBCtx::TermBase& TermBaseItemWidget::termBase() const
{
    return m_base;
}

TBCtx::TermBase& TermBaseItemWidget::termBase()
{
    return m_base;
}

void TermBaseItemWidget::setFilePath(const QString& path)
{
    m_path = path;
    setToolTip(path);
}

QString TermBaseItemWidget::filePath() const
{
    return m_path;
}

void TermBaseItemWidget::setLastModifyTime(qint64 ms)
{
    m_lastModifyTime = ms;
}

qint64 TermBaseItemWidget::lastModifyTime() const
{
    return m_lastModifyTime;
}

void TermBaseItemWidget::updateTexts()
{
    m_nameLabel->setText(m_base.name);
    m_sourceLabel->setText(m_source == 1 ? tr("Cloud") : tr("Local"));
}
