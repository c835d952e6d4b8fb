#include "app/appworker.h"

#include "net/serverrequest_requests.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace {

// The minutes the result costs; -1, as for a failed request, when the answer holds no number:
// read as 0 it would make the task look free.
int costOfAnswer(const QJsonValue& data)
{
    bool ok = data.isDouble() || data.isString();
    const int minutes = ok ? data.toVariant().toInt(&ok) : 0;
    if (ok && minutes >= 0)
        return minutes;
    qWarning().noquote() << "ServerRequest::queryMemberAiResult: the cost is unknown, the answer"
                         << "holds no number:" << QJsonDocument(QJsonObject{{"data", data}}).toJson(QJsonDocument::Compact);
    return -1;
}

} // namespace

void AppWorker::doAiQueryResult(const QString& accentKey, const QString& mediaMd5,
                                const QString& targetLanguage)
{
    // The callbacks run on the GUI thread; the signal reaches the asking dialog from there.
    const QPointer<AppWorker> worker(this);
    ServerRequest::queryMemberAiResult(
        accentKey, mediaMd5, targetLanguage,
        [worker](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::queryMemberAiResult ok";
            if (worker)
                emit worker->finishedAiQueryResult(costOfAnswer(reply.object().value("data")));
        },
        [worker](int code, const QString& message) {
            qDebug() << "ServerRequest::queryMemberAiResult error" << code << message;
            if (worker)
                emit worker->finishedAiQueryResult(-1);
        });
}
