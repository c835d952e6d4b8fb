/*
 * Fills the page with one centred label; SettingPage, SmartDubbing and SpleeterGuiPage build on
 * it.
 */
#include "Frames/placeholderpage.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& title, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(title, this), 0, Qt::AlignCenter);
}
