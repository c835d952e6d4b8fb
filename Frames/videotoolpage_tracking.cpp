// The tools row's button for subtitle tracking.

#include "Frames/videotoolpage.h"

#include "Frames/video/subtitletrackingdialog.h"

#include <QBoxLayout>
#include <QPushButton>

// The English text is translated for the label but stays untranslated as object name. Later clicks
// show the same dialog again, with its state kept.
void VideoToolPage::addTrackingTool(QBoxLayout* row)
{
    const char* text = QT_TR_NOOP("Find edit points");
    auto* button = new QPushButton(tr(text), this);
    button->setObjectName(QLatin1String(text));
    connect(button, &QPushButton::clicked, this, [this] { showToolWindow<SubtitleTrackingDialog>(trackingDialog); });
    row->addWidget(button);
}
