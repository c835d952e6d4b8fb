#pragma once
// Polls the push channel for the result of one shot-change detection until the first final
// answer arrives; any answer ends the wait, whatever video it is for.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QTimer;

class ShotDetectResultCheck : public QObject {
    Q_OBJECT

public:
    using ShotChanges = QList<QPair<int, int>>; // frame index, time

    ShotDetectResultCheck(int intervalMs, const QString& md5, int fadeInOUt, int fastCut,
                          QObject* parent = nullptr);

    bool isSucceeded() const { return m_succeeded; }
    ShotChanges shotChanges() const { return m_shotChanges; }

signals:
    void finished();

public slots:
    void start();
    void stop();

private:
    void answered(bool succeeded, const ShotChanges& shotChanges);

    ShotChanges m_shotChanges;
    bool m_succeeded = false;
    QTimer* m_pollTimer = nullptr;
    QString m_md5;
    int m_fadeInOUt = 0;
    int m_fastCut = 0;
};
