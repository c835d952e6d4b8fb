/*
 * Wires the button's own click to a tool tip, so an owner just supplies the text and the time.
 */
#include "widgets/questionbutton.h"

#include "core/common_files.h"

#include <QCursor>
#include <QToolTip>

QuestionButton::QuestionButton(QWidget* parent) : QPushButton(parent)
{
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/QuestionButton.qss")));
    connect(this, &QPushButton::clicked, this, &QuestionButton::showTip);
}

QuestionButton::~QuestionButton() = default;

void QuestionButton::setTip(const QString& tip)
{
    m_tip = tip;
}

QString QuestionButton::tip() const
{
    return m_tip;
}

void QuestionButton::setDisplayTime(int milliseconds)
{
    m_displayTimeMs = milliseconds;
}

void QuestionButton::showTip()
{
    // Text and time are read at each click; an empty text shows no tip.
    QToolTip::showText(QCursor::pos(), m_tip, nullptr, QRect(), m_displayTimeMs);
}
