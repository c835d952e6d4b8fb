#pragma once
// The voice picker of one language: asks the workspace for the language's voice list and keeps
// the list it is answered with. Its combos come with the dubbing engine.

#include "Frames/dubbing/dubspeakerinfo.h"

#include <QWidget>

class DubbingItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit DubbingItemWidget(QWidget* parent = nullptr);

    // Shows the language and asks for its voices.
    void setLanguage(int languageId);
    int language() const { return m_language; }
    QList<DubSpeakerInfo> voices() const { return m_voices; }

public slots:
    // Lists of other languages are not this picker's.
    void onSetDubInfo(int languageId, QList<DubSpeakerInfo> infos);

signals:
    void requestDubInfo(int languageId);

private:
    int m_language = -1;
    QList<DubSpeakerInfo> m_voices;
};
