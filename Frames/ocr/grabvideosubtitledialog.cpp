/*
 * Makes one recognition widget, owned as a child, the whole content of a window with close,
 * minimise and maximise buttons; 900 by 640 is both its opening and its smallest size.
 */
#include "Frames/ocr/grabvideosubtitledialog.h"

#include "Frames/ocr/grabvideosubtitlewidget.h"

#include <QVBoxLayout>

GrabVideoSubtitleDialog::GrabVideoSubtitleDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)
    , m_widget(new GrabVideoSubtitleWidget(this))
{
    setWindowTitle(tr("Grab video subtitle"));
    resize(900, 640);
    setMinimumSize(900, 640);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_widget->setObjectName(QStringLiteral("widget"));
    layout->addWidget(m_widget);
    m_widget->setupSteps(false);
}
