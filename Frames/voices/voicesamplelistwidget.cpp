/*
 * Builds one list item per time slot and lays a small widget with the range and three buttons over
 * it. The slot itself is stored in the item under kSlotRole, and timeSlots and slotAt read it back
 * from there, so the items are the one place that holds the data. The label is derived from it:
 * its text depends on the current video and its colour on whether the slice file exists. The list
 * has no scroll bars, so its fixed height has to follow the number of slots.
 */
#include "Frames/voices/voicesamplelistwidget.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>

namespace {
const QString kGreyLabel = QStringLiteral("QLabel{color:#aaaaaa;}");

// Turns milliseconds into a clock reading: 3723004 becomes 01:02:03,004. Counting starts at
// midnight and wraps after 24 hours.
QString timeOfDay(int ms)
{
    return QTime(0, 0).addMSecs(ms).toString(QStringLiteral("hh:mm:ss,zzz"));
}
} // namespace

VoiceSampleListWidget::VoiceSampleListWidget(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("slicesWidget"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedHeight(m_minHeight);
}

// The buttons, gaps and margins of addSlot are repeated here as numbers, 84 pixels on top of the
// text, so a change to the layout there has to be made here too.
int VoiceSampleListWidget::lineWidth(const QFont& font)
{
    // The range, the three buttons, their spacing and the margins.
    return QFontMetrics(font).horizontalAdvance(QStringLiteral("00:00:00,000-00:00:00,000"))
        + 16 + 16 + 20 + 3 * 6 + 10 + 4;
}

QString VoiceSampleListWidget::slicePath(const QString& slicesFolder, const QString& fileMd5)
{
    return QDir(slicesFolder).filePath(fileMd5 + QStringLiteral(".flac"));
}

bool VoiceSampleListWidget::sliceExists(const SubCtx::VoiceTrackUploadContent& slot,
                                        const QString& slicesFolder)
{
    // A slot without a slice name is ruled out first; otherwise the path tested would be a bare
    // ".flac" in the folder.
    return !slot.fileMd5.isEmpty() && QFileInfo::exists(slicePath(slicesFolder, slot.fileMd5));
}

QString VoiceSampleListWidget::rangeText(const SubCtx::VoiceTrackUploadContent& slot,
                                         const QString& currentVideoMd5)
{
    // A slot of another video cannot be placed in this one.
    if (!currentVideoMd5.isEmpty() && slot.videoMd5 != currentVideoMd5)
        return QStringLiteral("0-0");
    return timeOfDay(slot.from) + QLatin1Char('-') + timeOfDay(slot.to);
}

bool VoiceSampleListWidget::addSlot(const SubCtx::VoiceTrackUploadContent& slot, int minHeight,
                                    bool rejectDuplicate, const QString& currentVideoMd5,
                                    const QString& slicesFolder)
{
    // With 1000-2000 of one video listed, the same range of a second video is accepted, but a slot
    // that names no video is refused.
    if (rejectDuplicate) {
        for (const SubCtx::VoiceTrackUploadContent& listed : timeSlots()) {
            if (listed.from == slot.from && listed.to == slot.to
                && (slot.videoMd5.isEmpty() || slot.videoMd5 == listed.videoMd5))
                return false;
        }
    }
    auto* item = new QListWidgetItem;
    // The line cannot be selected or take focus as an item; the buttons belong to the widget on
    // top and still work.
    item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    item->setData(kSlotRole, QVariant::fromValue(slot));
    item->setSizeHint(QSize(0, kLineHeight));

    auto* frame = new QFrame;
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->setSpacing(6);
    auto* label = new QLabel(rangeText(slot, currentVideoMd5), frame);
    label->setObjectName(QStringLiteral("timeLbl"));
    label->setStyleSheet(sliceExists(slot, slicesFolder) ? QString() : kGreyLabel);
    auto* removeButton = new QPushButton(frame);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    removeButton->setFixedSize(16, 16);
    auto* listenButton = new QPushButton(frame);
    listenButton->setObjectName(QStringLiteral("listenButton"));
    listenButton->setFixedSize(16, 16);
    auto* playButton = new QPushButton(frame);
    playButton->setObjectName(QStringLiteral("playButton"));
    playButton->setFixedSize(20, 20);
    layout->addWidget(label);
    layout->addWidget(removeButton);
    layout->addWidget(listenButton);
    layout->addWidget(playButton);

    connect(removeButton, &QPushButton::clicked, this, [this, frame] { removeItemOf(frame); });
    // The slot is read from the item at the click, so the signal carries what setSlotAt stored
    // last.
    connect(listenButton, &QPushButton::clicked, this, [this, item] {
        emit listenRequested(item->data(kSlotRole).value<SubCtx::VoiceTrackUploadContent>());
    });
    connect(playButton, &QPushButton::clicked, this, [this, item] {
        emit playRequested(item->data(kSlotRole).value<SubCtx::VoiceTrackUploadContent>());
    });
    addItem(item);
    setItemWidget(item, frame);
    // Kept for later, so that removing a slot shrinks the list to the same minimum the opener
    // asked for.
    m_minHeight = minHeight;
    fitHeight();
    return true;
}

void VoiceSampleListWidget::removeItemOf(QWidget* rowWidget)
{
    // The line is found by its widget, because its index shifts when lines above it are removed.
    for (int i = 0; i < count(); ++i) {
        if (itemWidget(item(i)) == rowWidget) {
            // takeItem gives up ownership, so the item has to be deleted here.
            delete takeItem(i);
            break;
        }
    }
    fitHeight();
    emit slotRemoved();
}

void VoiceSampleListWidget::fitHeight()
{
    // With a minimum of 40, one slot gives 40 and two give 52.
    setFixedHeight(qMax(kLineHeight * count(), m_minHeight));
}

QList<SubCtx::VoiceTrackUploadContent> VoiceSampleListWidget::timeSlots() const
{
    QList<SubCtx::VoiceTrackUploadContent> result;
    for (int i = 0; i < count(); ++i)
        result << slotAt(i);
    return result;
}

SubCtx::VoiceTrackUploadContent VoiceSampleListWidget::slotAt(int index) const
{
    const QListWidgetItem* entry = item(index);
    // An index outside the list yields a default slot.
    return entry ? entry->data(kSlotRole).value<SubCtx::VoiceTrackUploadContent>()
                 : SubCtx::VoiceTrackUploadContent();
}

QLabel* VoiceSampleListWidget::labelOf(int index) const
{
    QWidget* rowWidget = itemWidget(item(index));
    return rowWidget ? rowWidget->findChild<QLabel*>(QStringLiteral("timeLbl")) : nullptr;
}

void VoiceSampleListWidget::setSlotAt(int index, const SubCtx::VoiceTrackUploadContent& slot,
                                      const QString& slicesFolder)
{
    QListWidgetItem* entry = item(index);
    if (!entry)
        return;
    // The range text is left as it is; refreshLabels is what rewrites it.
    entry->setData(kSlotRole, QVariant::fromValue(slot));
    if (QLabel* label = labelOf(index))
        label->setStyleSheet(sliceExists(slot, slicesFolder) ? QString() : kGreyLabel);
}

void VoiceSampleListWidget::updateSlot(const SubCtx::VoiceTrackUploadContent& slot,
                                       const QString& slicesFolder)
{
    for (int i = 0; i < count(); ++i) {
        if (slotAt(i).fileMd5 == slot.fileMd5) {
            setSlotAt(i, slot, slicesFolder);
            return;
        }
    }
}

void VoiceSampleListWidget::refreshLabels(const QString& currentVideoMd5)
{
    for (int i = 0; i < count(); ++i) {
        if (QLabel* label = labelOf(i))
            label->setText(rangeText(slotAt(i), currentVideoMd5));
    }
}
