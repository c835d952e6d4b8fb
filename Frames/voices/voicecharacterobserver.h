#pragma once
// The line-count cell of one character row: shows the count meant for its character and relays
// a click on its "view" button as a filter request.

#include "document/subctx.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>

class QLabel;
class QPushButton;

class VoiceCharacterObserver : public QObject {
    Q_OBJECT
public:
    // Returns the row's character, or a default one when the row is gone.
    using Getter = std::function<SubCtx::VoiceCharacter()>;

    VoiceCharacterObserver(Getter getter, QLabel* countLabel, QPushButton* viewButton,
                           QObject* parent);

    // What onVcStatisticsChanged does for every character, in one pass over the observers: a
    // list of many characters would otherwise have every observer hear every character.
    static void showCounts(const QList<VoiceCharacterObserver*>& observers,
                           const SubCtx::SubtitleVoiceCharacters& characters,
                           const QHash<QString, int>& counts);

public slots:
    void onVcStatisticsChanged(SubCtx::VoiceCharacter character, int count);

signals:
    void filterVoiceCharacter(SubCtx::VoiceCharacter character);

private:
    Getter m_getter;
    QLabel* m_countLabel;
};
