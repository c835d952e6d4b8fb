#pragma once
// One blocking upload of a prepared file for a service job: skipped when the service already
// holds the file, given up when the owner goes away or asks to stop.

#include <QSharedPointer>
#include <QString>

#include <functional>

class MediaTaskTerminater;
class QObject;
class Uploader;

namespace Common {

struct SingleUpload {
    QString filePath;
    // Asked after every wait; the owner is known alive then.
    std::function<bool()> stopped;
    std::function<bool()> alreadyHeld;
    std::function<void(Uploader&, const QString& host)> configure;
    int timeoutMs = -1;
    QSharedPointer<MediaTaskTerminater> terminater;
};

// True when the service holds the file afterwards.
bool uploadOnce(QObject* owner, const SingleUpload& upload);

} // namespace Common
