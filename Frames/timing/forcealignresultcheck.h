#pragma once
// Waits for the result of one alignment job: asks the push channel at each interval until the
// service pushes the job's result.

#include "net/pushresultcheck.h"

#include <QJsonArray>
#include <QString>

class ForceAlignResultCheck : public PushResultCheck {
    Q_OBJECT
public:
    ForceAlignResultCheck(int intervalMs, const QString& textMd5, QObject* parent = nullptr);

    QJsonArray fragments() const { return m_fragments; }

private:
    void onResult(bool succeeded, const QJsonArray& fragments, const QString& textMd5);

    QString m_textMd5;
    QJsonArray m_fragments;
};
