/*
 * Keeps a loaded term base and its origin for the page, and shows just the name and the source.
 * termBase() hands out a changeable reference, so a name altered through it reaches the label only
 * with the next setTermBase().
 */
#include "Frames/termbase/termbaseitemwidget.h"

#include "ui_termbaseitemwidget.h"

#include <algorithm>

TermBaseItemWidget::TermBaseItemWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TermBaseItemWidget>())
{
    ui->setupUi(this);
    ui->btnFrame->hide();
}

TermBaseItemWidget::~TermBaseItemWidget() = default;

void TermBaseItemWidget::setCloseButtonVisible(bool visible)
{
    ui->btnFrame->setVisible(visible);
}

void TermBaseItemWidget::setSource(int source)
{
    // Stored even when it is neither 0 nor 1, so source() can return a value the label does not
    // show.
    m_source = source;
    if (source == 0)
        ui->typeLabel->setText(tr("Local"));
    else if (source == 1)
        ui->typeLabel->setText(tr("Cloud"));
}

int TermBaseItemWidget::source() const
{
    return m_source;
}

void TermBaseItemWidget::setTermBase(const TBCtx::TermBase& base)
{
    m_termBase = base;
    ui->nameLabel->setText(displayName(base));
}

TBCtx::TermBase& TermBaseItemWidget::termBase()
{
    return m_termBase;
}

const TBCtx::TermBase& TermBaseItemWidget::termBase() const
{
    return m_termBase;
}

void TermBaseItemWidget::setPath(const QString& path)
{
    m_path = path;
}

QString TermBaseItemWidget::path() const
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

QString TermBaseItemWidget::displayName(const TBCtx::TermBase& base)
{
    // Only the first underscore counts. With id 42, "42_Med_A" becomes "Med_A", while "7_Med" and
    // "_Med" stay whole.
    const int underscore = base.name.indexOf(QLatin1Char('_'));
    if (underscore < 0)
        return base.name;
    const QStringRef prefix = base.name.leftRef(underscore);
    // toLongLong() would also accept a sign or spaces, so "+42_Med" is ruled out here; a number
    // too large fails through ok.
    const bool digitsOnly = !prefix.isEmpty()
        && std::all_of(prefix.begin(), prefix.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    bool ok = false;
    const qint64 id = prefix.toLongLong(&ok);
    return digitsOnly && ok && id == base.id ? base.name.mid(underscore + 1) : base.name;
}

void TermBaseItemWidget::on_closeBtn_clicked()
{
    emit tryClose();
}
