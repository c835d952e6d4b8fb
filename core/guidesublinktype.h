#pragma once
// What a guide link on a page leads to: a feature page, a tutorial or service web page, or the
// list of languages a feature supports.

#include <QMetaType>

enum GuideSubLinkType {
    GuideNone = 0,
    GuideAiGrab = 1,
    GuideAiTranslate = 2,
    GuideAxisProcess = 3,
    GuideManualDictation = 4,
    GuideManualTimeProofread = 5,
    GuideSmartDubbing = 6,
    GuideSubtitleEdit = 7,
    GuideTimeProofread = 8,
    GuideTextToSpeech = 9,
    GuideSpleeter = 10,
    GuideAiGrabTutorial = 11,
    GuideAiNotice = 12,
    GuideAxisProcessTutorial = 13,
    GuideManualDictationTutorial = 14,
    GuideManualTimeProofreadTutorial = 15,
    GuideSmartDubbingTutorial = 16,
    GuideTimeProofreadTutorial = 17,
    GuideLanguagesFirst = 19,
    GuideTimeProofreadLanguages = 23,
    GuideLanguagesLast = 24,
    GuideMyAccount = 25,
    GuideRecharge = 26,
    GuideTranslateService = 27,
    GuideVoiceService = 28,
    GuideMainHome = 29,
};

Q_DECLARE_METATYPE(GuideSubLinkType)
