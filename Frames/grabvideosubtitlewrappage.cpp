/*
 * Fills a page with one recognition widget and no margins; the widget is the page's child, so
 * callers of the getter must not delete it.
 */
#include "Frames/grabvideosubtitlewrappage.h"

#include "Frames/grabvideosubtitlewidget.h"

#include <QVBoxLayout>

GrabVideoSubtitleWrapPage::GrabVideoSubtitleWrapPage(QWidget* parent)
    : QWidget(parent), m_grabWidget(new GrabVideoSubtitleWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grabWidget);
}

GrabVideoSubtitleWidget* GrabVideoSubtitleWrapPage::grabVideoSubtitleWidget() const
{
    return m_grabWidget;
}
