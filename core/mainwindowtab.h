#pragma once
// The tabs of the main window. Tab 2 and the feature tabs from 8 on have no tab button; they are
// reached from the start page.

#include <QMetaType>

namespace ZORVU {

enum MainWindowTab {
    StartTab = 0,
    SubtitleEditTab = 1,
    AxisProcessTab = 2,
    OnlineProcessTab = 3,
    FileTransferTab = 4,
    VideoMakingTab = 5,
    VideoToolTab = 6,
    SettingsTab = 7,
    AiGrabTab = 8,
    AiTranslateTab = 9,
    ManualDictationTab = 10,
    ManualTimeProofreadTab = 11,
    SmartDubbingTab = 12,
    TimeProofreadTab = 13,
    TextToSpeechTab = 14,
    SpleeterTab = 15,
};

} // namespace ZORVU

Q_DECLARE_METATYPE(ZORVU::MainWindowTab)
