#pragma once
// The time slots of one character in the character table: one line per slot with its range
// and buttons to remove it, listen to its slice and play its range in the opener's player.

#include "document/subctx.h"

#include <QListWidget>

class QLabel;

class VoiceSampleListWidget : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kSlotRole = 1007;
    static constexpr int kLineHeight = 26;

    explicit VoiceSampleListWidget(QWidget* parent = nullptr);

    // Refuses (false) a slot whose range is listed already for the same video, or for any video
    // when the slot names none. `currentVideoMd5` decides how the range reads.
    bool addSlot(const SubCtx::VoiceTrackUploadContent& slot, int minHeight, bool rejectDuplicate,
                 const QString& currentVideoMd5, const QString& slicesFolder);
    QList<SubCtx::VoiceTrackUploadContent> timeSlots() const;
    SubCtx::VoiceTrackUploadContent slotAt(int index) const;
    // Stores the slot in the item and shows whether its slice file exists.
    void setSlotAt(int index, const SubCtx::VoiceTrackUploadContent& slot,
                   const QString& slicesFolder);
    // The first item whose slice name equals the slot's takes it.
    void updateSlot(const SubCtx::VoiceTrackUploadContent& slot, const QString& slicesFolder);
    void refreshLabels(const QString& currentVideoMd5);
    int minimumListHeight() const { return m_minHeight; }

    static QString rangeText(const SubCtx::VoiceTrackUploadContent& slot,
                             const QString& currentVideoMd5);
    static bool sliceExists(const SubCtx::VoiceTrackUploadContent& slot,
                            const QString& slicesFolder);
    static QString slicePath(const QString& slicesFolder, const QString& fileMd5);
    // The width a line needs in `font`.
    static int lineWidth(const QFont& font);

signals:
    void slotRemoved();
    void listenRequested(SubCtx::VoiceTrackUploadContent slot);
    void playRequested(SubCtx::VoiceTrackUploadContent slot);

private:
    QLabel* labelOf(int index) const;
    void fitHeight();
    void removeItemOf(QWidget* rowWidget);

    int m_minHeight = 40;
};
