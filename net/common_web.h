#pragma once
// Web traffic outside the signed service client: a request that waits for its reply, query
// strings, and file downloads through the resumable download engine.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>

#include <functional>

class MediaTaskTerminater;

namespace Common {

using UrlQuery = QList<QPair<QString, QString>>;
using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

// method is "get" or "post"; an empty result stands for every failure, status tells them apart
// for replies that arrived. A time-out of 0 or less waits 6000 ms.
QString httpRequestSync(const QString& url, const QString& method, const QByteArray& body = {},
                        int* status = nullptr, RawHeaders* headers = nullptr, int timeoutMs = 0);

// Hands an address from the service to the desktop only when it is an http or https page, so a
// reply can never start a local handler. False when refused.
bool openWebAddress(const QString& url);

QString appendUrlQuery(const QString& url, const UrlQuery& parameters);

// A fresh download that reports through the callbacks and returns at once.
void startDownload(const QString& url, const QString& path, const std::function<void()>& onCompleted,
                   const std::function<void(int, const QString&)>& onError);

// Waits for the download (a negative time-out without limit) and sets path to the file really
// written. Without force an existing file is kept and a partial one continued; with force a
// failed download leaves neither file nor partial file. True when the file is there and not
// empty.
bool downloadFile(const QString& url, QString& path, bool force = false, int timeoutMs = -1,
                  QSharedPointer<MediaTaskTerminater> terminater = {});

} // namespace Common
