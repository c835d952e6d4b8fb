#include "net/serverrequest_fields.h"
#include "net/serverrequest_requests.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace ServerRequest {

void syncPartContentToServer(const QJsonArray& subs, qint64 taskId, qint64 partId,
                             qint64 lastModifyTime, const QString& updateMethod,
                             SuccessCallback success, FailureCallback failure)
{
    const QJsonObject body{
        {QStringLiteral("subs"), subs},
        {QStringLiteral("taskId"), taskId},
        {QStringLiteral("partId"), partId},
        {QStringLiteral("lastModifyTime"), lastModifyTime},
        {QStringLiteral("updateMethod"), updateMethod},
    };
    postJsonObject(QStringLiteral("/pc/synctask/pushAllSubs"), body, std::move(success),
                   std::move(failure));
}

void pushAllMarks(const QJsonArray& marks, qint64 taskId, SuccessCallback success,
                  FailureCallback failure)
{
    const QJsonObject body{
        {QStringLiteral("marks"), marks},
        {QStringLiteral("taskId"), taskId},
    };
    postJsonObject(QStringLiteral("/pc/pushAllMarks"), body, std::move(success),
                   std::move(failure));
}

void pushAllCharacters(qint64 taskId, const QList<QPair<QString, QString>>& characters,
                       SuccessCallback success, FailureCallback failure)
{
    QJsonArray array;
    for (const auto& character : characters) {
        array.append(QJsonObject{
            {QStringLiteral("characterName"), character.first},
            {QStringLiteral("voiceActor"), character.second},
        });
    }
    const QJsonObject body{
        {QStringLiteral("taskId"), taskId},
        {QStringLiteral("characters"), array},
    };
    postJsonObject(QStringLiteral("/pc/pushAllCharacters"), body, std::move(success),
                   std::move(failure));
}

void querySnapAllTransParts(qint64 taskId, qint64 taskMemberId, SuccessCallback success,
                            FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    if (taskMemberId != -1)
        addParam(params, QStringLiteral("taskMemberId"), QString::number(taskMemberId));
    get(QStringLiteral("/pc/querySnapAllTransParts"), params, std::move(success),
        std::move(failure));
}

void queryZvuml(qint64 taskId, RawSuccessCallback success, FailureCallback failure)
{
    if (postedToGuiThread([=] { queryZvuml(taskId, success, failure); }))
        return;
    Params params = idParams(QStringLiteral("taskId"), taskId);
    addParam(params, QStringLiteral("snapId"), QStringLiteral("-1"));
    QNetworkRequest request;
    prepareGetRequest(request, QStringLiteral("/pc/queryZvuml"), encodeParams(params));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    auto* manager = new QNetworkAccessManager;
    QNetworkReply* reply = manager->get(request);
    watchRawReply(request, RequestPayload(), manager, reply, std::move(success),
                  std::move(failure));
}

void generateTaskSnapshot(qint64 taskId, SuccessCallback success, FailureCallback failure,
                          Terminater terminater)
{
    post(QStringLiteral("/pc/generateTaskSnapshot"), idParams(QStringLiteral("taskId"), taskId),
         std::move(success), std::move(failure), false, std::move(terminater));
}

void listTaskSnapshot(qint64 taskId, SuccessCallback success, FailureCallback failure,
                      Terminater terminater)
{
    post(QStringLiteral("/pc/listTaskSnapshot"), idParams(QStringLiteral("taskId"), taskId),
         std::move(success), std::move(failure), false, std::move(terminater));
}

void renameSnapshot(qint64 snapId, const QString& snapName, SuccessCallback success,
                    FailureCallback failure, Terminater terminater)
{
    Params params = idParams(QStringLiteral("snapId"), snapId);
    addParam(params, QStringLiteral("snapName"), snapName);
    post(QStringLiteral("/pc/renameSnapshot"), params, std::move(success), std::move(failure),
         false, std::move(terminater));
}

void removeSnapshot(qint64 snapId, SuccessCallback success, FailureCallback failure,
                    Terminater terminater)
{
    post(QStringLiteral("/pc/removeSnapshot"), idParams(QStringLiteral("snapId"), snapId),
         std::move(success), std::move(failure), false, std::move(terminater));
}

void revertSnapshot(qint64 snapId, SuccessCallback success, FailureCallback failure,
                    Terminater terminater)
{
    post(QStringLiteral("/pc/revertSnapshot"), idParams(QStringLiteral("snapId"), snapId),
         std::move(success), std::move(failure), false, std::move(terminater));
}

} // namespace ServerRequest
