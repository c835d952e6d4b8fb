#pragma once
// The line-count cell of one character row: shows the count meant for its character and relays
// a click on its "view" button as a filter request.

#include "document/subctx.h"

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

public slots:
    void onVcStatisticsChanged(SubCtx::VoiceCharacter character, int count);

signals:
    void filterVoiceCharacter(SubCtx::VoiceCharacter character);

private:
    Getter m_getter;
    QLabel* m_countLabel;
};
