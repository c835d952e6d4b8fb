/*
 * Puts a picture label and an elided label side by side inside a push button and forwards the
 * setters to them, so the caption is read back with tabText(), not text().
 */
#include "Frames/start/tabbutton.h"

#include "widgets/elidedlabel.h"

#include <QHBoxLayout>
#include <QLabel>

TabButton::TabButton(QWidget* parent)
    : QPushButton(parent), m_picture(new QLabel(this)), m_text(new ElidedLabel(this))
{
    m_picture->setObjectName(QStringLiteral("tabPicture"));
    // The label does not scale its pixmap, so a larger one is cropped.
    m_picture->setFixedSize(16, 16);
    m_text->setObjectName(QStringLiteral("tabText"));
    m_text->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->addWidget(m_picture);
    layout->addWidget(m_text);
}

void TabButton::setTabText(const QString& text)
{
    m_text->setText(text);
}

QString TabButton::tabText() const
{
    return m_text->text();
}

void TabButton::setPicture(const QPixmap& picture)
{
    m_picture->setPixmap(picture);
}
