#pragma once
// The one worker object; it lives on the main window's worker thread and takes queued requests.

#include <QDateTime>
#include <QObject>
#include <QString>

class AppWorker : public QObject {
    Q_OBJECT
public:
    explicit AppWorker(QObject* parent = nullptr);

    // Deletes files below `folder` created more than `days` days before `now`; folders stay.
    // Answers whether the folder existed.
    static bool cleanOldFiles(const QString& folder, int days,
                              const QDateTime& now = QDateTime::currentDateTime());

public slots:
    void initEnv();
};
