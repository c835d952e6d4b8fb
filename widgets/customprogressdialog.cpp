#include "widgets/customprogressdialog.h"

#include "ui_customprogressdialog.h"

#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr int workDelayMs = 100;

} // namespace

CustomProgressDialog::CustomProgressDialog(const QString& message, QWidget* parent)
    : QDialog(parent), ui(new Ui::CustomProgressDialog)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral("QDialog{background:rgb(53, 53, 53);}"));
    ui->setupUi(this);
    ui->contentLabel->setText(message);
}

CustomProgressDialog::~CustomProgressDialog()
{
    delete ui;
}

QPushButton* CustomProgressDialog::cancelButton() const
{
    return ui->cancelButton;
}

QProgressBar* CustomProgressDialog::progressBar() const
{
    return ui->progressBar;
}

void CustomProgressDialog::setWorkFunction(std::function<void()> work)
{
    m_work = std::move(work);
}

void CustomProgressDialog::start()
{
    QTimer::singleShot(workDelayMs, this, [this] {
        if (m_work)
            m_work();
    });
}

void CustomProgressDialog::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    if (event->button() == Qt::LeftButton && !isMaximized())
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    m_dragging = true;
    event->accept();
}

void CustomProgressDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    event->accept();
}

void CustomProgressDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (isMaximized())
        return;
    if ((event->buttons() & Qt::LeftButton) && m_dragging) {
        move(event->globalPos() - m_dragOffset);
        event->accept();
    } else {
        event->ignore();
    }
}

void CustomProgressDialog::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    QDialog::showEvent(event);
}
