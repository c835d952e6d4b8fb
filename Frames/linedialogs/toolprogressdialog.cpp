/*
 * Places its widgets by hand in a fixed window and moves that window with the mouse: a press
 * stores the grab offset, moves apply it and the release ends the drag. done and showEvent share
 * m_ended, so an end reported before the window is visible is acted on once it is shown.
 */
#include "Frames/linedialogs/toolprogressdialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int kWidth = 306;
constexpr int kHeight = 130;
constexpr int kButtonPadding = 12;
constexpr qreal kSmallestPointSize = 6;

// The window's size is fixed, so a long button text (the skip button's) gets a smaller font.
void fitButtonText(QPushButton* button)
{
    // pointSizeF is -1 for a font sized in pixels, so such a font is left as it is.
    QFont font = button->font();
    while (font.pointSizeF() > kSmallestPointSize
           && QFontMetrics(font).horizontalAdvance(button->text()) > button->width() - kButtonPadding)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    button->setFont(font);
}

} // namespace

ToolProgressDialog::ToolProgressDialog(const QString& message, const QString& buttonText,
                                       int buttonWidth, QWidget* parent)
    : QDialog(parent)
{
    setFixedSize(kWidth, kHeight);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral("QDialog{background:rgb(53, 53, 53);}"));

    m_label = new QLabel(message, this);
    m_label->setObjectName(QStringLiteral("label_2"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color:#dddddd;"));
    m_label->setGeometry(10, 16, kWidth - 20, 22);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setGeometry(20, 48, kWidth - 40, 24);

    m_cancelButton = new QPushButton(buttonText, this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setGeometry((kWidth - buttonWidth) / 2, 86, buttonWidth, 28);
    // Needs the geometry set above, because the text is measured against the button's width.
    fitButtonText(m_cancelButton);
}

void ToolProgressDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !isMaximized()) {
        // Grabbed at (500, 400) with the window at (450, 380), the offset is (50, 20); a move to
        // (520, 410) then puts the window at (470, 390).
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        m_dragging = true;
    }
    event->accept();
}

void ToolProgressDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPos() - m_dragOffset);
        event->accept();
    } else {
        event->ignore();
    }
}

void ToolProgressDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    event->accept();
}

void ToolProgressDialog::done(int result)
{
    m_ended = true;
    QDialog::done(result);
}

void ToolProgressDialog::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    QDialog::showEvent(event);
    // exec shows the window before its event loop runs. Ending right here would hide the window
    // and leave that loop waiting, so the call is queued until the loop can handle it.
    if (m_ended)
        QMetaObject::invokeMethod(this, [this] { done(result()); }, Qt::QueuedConnection);
}
