#pragma once
// Asks the push channel for the outcome of one vocal separation until the first final answer
// arrives; an answer that names another file is not this check's.

#include "net/pushresultcheck.h"

#include <QString>
#include <QStringList>

class SpleetetResultCheck : public PushResultCheck {
    Q_OBJECT

public:
    SpleetetResultCheck(int intervalMs, const QString& md5, QObject* parent = nullptr);

    QStringList accompaniment() const { return m_accompaniment; }
    QStringList vocals() const { return m_vocals; }

private:
    void answered(const QStringList& accompaniment, const QStringList& vocals);

    QStringList m_accompaniment;
    QStringList m_vocals;
};
