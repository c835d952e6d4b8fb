#pragma once
// Polls the push channel for the result of one shot-change detection until the first final
// answer arrives; any answer ends the wait, whatever video it is for.

#include "net/pushresultcheck.h"

#include <QList>
#include <QPair>
#include <QString>

class ShotDetectResultCheck : public PushResultCheck {
    Q_OBJECT

public:
    using ShotChanges = QList<QPair<int, int>>; // frame index, time

    ShotDetectResultCheck(int intervalMs, const QString& md5, int fadeInOUt, int fastCut,
                          QObject* parent = nullptr);

    bool isSucceeded() const { return m_succeeded; }
    ShotChanges shotChanges() const { return m_shotChanges; }

private:
    void answered(bool succeeded, const ShotChanges& shotChanges);

    ShotChanges m_shotChanges;
    bool m_succeeded = false;
};
