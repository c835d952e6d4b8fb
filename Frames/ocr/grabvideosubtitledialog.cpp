#include "Frames/ocr/grabvideosubtitledialog.h"

#include "Frames/grabvideosubtitlewidget.h"

#include <QVBoxLayout>

GrabVideoSubtitleDialog::GrabVideoSubtitleDialog(QWidget* parent)
    : QDialog(parent)
    , m_widget(new GrabVideoSubtitleWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_widget);
}

GrabVideoSubtitleWidget* GrabVideoSubtitleDialog::widget() const
{
    return m_widget;
}
