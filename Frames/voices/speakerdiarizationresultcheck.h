#pragma once
// Asks the push channel for the outcome of one speaker diarization until its answer arrives.
// Answers that name another run's audio or subtitle items are not this run's and are ignored.

#include "net/pushresultcheck.h"

#include <QJsonArray>
#include <QString>

class SpeakerDiarizationResultCheck : public PushResultCheck {
    Q_OBJECT

public:
    SpeakerDiarizationResultCheck(int intervalMs, const QString& audioMd5, const QString& subMd5,
                                  int score, QObject* parent = nullptr);

    QJsonArray result() const { return m_result; }
    bool succeeded() const { return m_succeeded; }

private:
    void answered(bool succeeded, const QJsonArray& results, const QString& audioMd5,
                  const QString& subMd5);

    QString m_audioMd5;
    QString m_subMd5;
    QJsonArray m_result;
    bool m_succeeded = false;
};
