#pragma once
// A server request the caller cannot go on without: the thread's events keep flowing while it
// waits, and the wait gives up after a limit, through the failure path.

#include "net/serverrequest.h"

#include <QJsonDocument>
#include <QString>

#include <functional>

struct BlockingRequest {
    using Send = std::function<void(ServerRequest::SuccessCallback, ServerRequest::FailureCallback)>;

    // Sends through `send` and waits at most `limitMs`; an answer after that is dropped. Logs
    // "ServerRequest::" + name + " ok" or " error".
    static BlockingRequest run(const QString& name, const Send& send, int limitMs);

    bool succeeded = false;
    bool timedOut = false;
    QJsonDocument reply;
    // The failure's; -1 and empty when no answer came in time.
    int code = -1;
    QString text;
};
