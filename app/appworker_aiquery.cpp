#include "app/appworker.h"

#include "net/serverrequest_requests.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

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
                emit worker->finishedAiQueryResult(reply.object().value("data").toInt());
        },
        [worker](int code, const QString& message) {
            qDebug() << "ServerRequest::queryMemberAiResult error" << code << message;
            if (worker)
                emit worker->finishedAiQueryResult(-1);
        });
}
