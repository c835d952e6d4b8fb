#pragma once
// The handle through which a media task reports that it is done and a caller asks it to stop.

#include <QObject>

class MediaTaskTerminater : public QObject {
    Q_OBJECT
public:
    explicit MediaTaskTerminater(QObject* parent = nullptr);

    bool isExited() const;
    int exitCode() const;
    void reset();

signals:
    void terminate();

public slots:
    // Neither touches an event loop: a task that wants its waiting caller back quits the loop itself.
    void exit();
    void exitWithCode(int code);

private:
    bool exited = false;
    int code = 0;
};
