#pragma once
// The local record store "local.db": projects, transfer queues and attached videos.

#include <QObject>
#include <QString>

class LocalStorage : public QObject {
    Q_OBJECT
public:
    explicit LocalStorage(QObject* parent = nullptr);
    ~LocalStorage() override;

    bool open(const QString& path);
    void save();
    void flush();
};
