// The tools row's buttons for watermark removal and the one-shot video tools.

#include "Frames/videotoolpage.h"

#include "Frames/video/audiocompressdialog.h"
#include "Frames/video/mkvtomp4dialog.h"
#include "Frames/video/replaceaudiodialog.h"
#include "Frames/video/videowatermarkremovepage.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

// The dialog belongs to the owner and deletes itself on closing, so no pointer to it is kept.
template <typename Dialog>
void openOneShot(QWidget* owner)
{
    auto* dialog = new Dialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

} // namespace

// Buttons follow the order of the table. The removal window is kept and shown again, while the
// other three tools start with a new dialog at each click.
void VideoToolPage::addWatermarkTools(QBoxLayout* row)
{
    const std::pair<const char*, std::function<void()>> tools[] = {
        {QT_TR_NOOP("Watermark removal"), [this] { showToolWindow<VideoWatermarkRemovePage>(watermarkPage); }},
        {QT_TR_NOOP("Audio compress"), [this] { openOneShot<AudioCompressDialog>(this); }},
        {QT_TR_NOOP("Mkv to mp4"), [this] { openOneShot<MkvToMp4Dialog>(this); }},
        {QT_TR_NOOP("Replace audio"), [this] { openOneShot<ReplaceAudioDialog>(this); }}};
    for (const auto& [text, open] : tools) {
        auto* button = new QPushButton(tr(text), this);
        button->setObjectName(QLatin1String(text));
        // The connection stores its own copy of open, which must outlast the local table.
        connect(button, &QPushButton::clicked, this, open);
        row->addWidget(button);
    }
}
