#include "net/serverrequest_fields.h"
#include "net/serverrequest_requests.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace ServerRequest {

namespace {

QJsonObject termTexts(const TBCtx::Term& term)
{
    return {
        {QStringLiteral("originalText"), term.originalText},
        {QStringLiteral("translateText"), term.translateText},
        {QStringLiteral("category"), term.category},
        {QStringLiteral("remark"), term.remark},
        {QStringLiteral("reference"), term.reference},
    };
}

} // namespace

void queryAllTermBases(SuccessCallback success, FailureCallback failure)
{
    post(QStringLiteral("/pc/queryMemTermBases"), {}, std::move(success), std::move(failure));
}

void queryAttachedTermBasesOfTask(qint64 taskId, SuccessCallback success,
                                  FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    get(QStringLiteral("/pc/queryTaskRefTermBases"), params, std::move(success),
        std::move(failure));
}

void modifyTaskRefTermBase(qint64 taskId, const QList<qint64>& baseIds, SuccessCallback success,
                           FailureCallback failure)
{
    const QJsonObject body{
        {QStringLiteral("taskId"), taskId},
        {QStringLiteral("baseIds"), idArray(baseIds)},
    };
    postJsonObject(QStringLiteral("/pc/modifyTaskRefTermBase"), body, std::move(success),
                   std::move(failure));
}

void queryTerms(const QList<qint64>& baseIds, qint64 taskId, const QString& token,
                SuccessCallback success, FailureCallback failure)
{
    const QJsonObject body{
        {QStringLiteral("baseIds"), idArray(baseIds)},
        {QStringLiteral("taskId"), taskId},
        {QStringLiteral("token"), token},
    };
    postJsonObject(QStringLiteral("/pc/queryTermDetail"), body, std::move(success),
                   std::move(failure));
}

void addTerm(qint64 baseId, const TBCtx::Term& term, SuccessCallback success,
             FailureCallback failure)
{
    QJsonObject body = termTexts(term);
    body.insert(QStringLiteral("baseId"), baseId);
    postJsonObject(QStringLiteral("/pc/saveTerm"), body, std::move(success), std::move(failure));
}

void saveTerm(qint64 termId, const TBCtx::Term& term, SuccessCallback success,
              FailureCallback failure)
{
    QJsonObject body = termTexts(term);
    body.insert(QStringLiteral("termId"), termId);
    body.insert(QStringLiteral("objection"), term.objection);
    postJsonObject(QStringLiteral("/pc/saveTerm"), body, std::move(success), std::move(failure));
}

void removeTerms(const QList<qint64>& termIds, SuccessCallback success, FailureCallback failure)
{
    const QJsonObject body{{QStringLiteral("termIds"), idArray(termIds)}};
    postJsonObject(QStringLiteral("/pc/removeTerms"), body, std::move(success),
                   std::move(failure));
}

void confirmTerms(qint64 baseId, const QList<qint64>& termIds, SuccessCallback success,
                  FailureCallback failure)
{
    const QJsonObject body{
        {QStringLiteral("baseId"), baseId},
        {QStringLiteral("termIds"), idArray(termIds)},
    };
    postJsonObject(QStringLiteral("/pc/confirmTerms"), body, std::move(success),
                   std::move(failure));
}

void queryTermByOriginalForConflict(const TBCtx::Term& term, qint64 baseId, qint64 termId,
                                    SuccessCallback success, FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("orig"), term.originalText);
    addParam(params, QStringLiteral("trans"), term.translateText);
    addParam(params, QStringLiteral("category"), term.category);
    addParam(params, QStringLiteral("reference"), term.reference);
    addParam(params, QStringLiteral("baseId"), QString::number(baseId));
    if (termId > 0)
        addParam(params, QStringLiteral("termId"), QString::number(termId));
    post(QStringLiteral("/pc/queryTerm4Orig"), params, std::move(success), std::move(failure));
}

void queryCorrectTemplates(qint64 taskId, SuccessCallback success, FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    post(QStringLiteral("/pc/queryCorrectTemplates"), params, std::move(success),
         std::move(failure));
}

void queryCorrectTemplate(qint64 templateId, SuccessCallback success, FailureCallback failure)
{
    Params params = idParams(QStringLiteral("templateId"), templateId);
    post(QStringLiteral("/pc/queryCorrectTemplate"), params, std::move(success),
         std::move(failure));
}

void changeCorrectTemplate(qint64 taskId, qint64 templateId, SuccessCallback success,
                           FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    addParam(params, QStringLiteral("templateId"), QString::number(templateId));
    post(QStringLiteral("/pc/changeCorrectTemplate"), params, std::move(success),
         std::move(failure));
}

void saveCorrectTemplate(qint64 taskId, qint64 templateId, const QString& templateName,
                         const QString& content, SuccessCallback success,
                         FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    if (templateId > 0)
        addParam(params, QStringLiteral("templateId"), QString::number(templateId));
    addParam(params, QStringLiteral("templateName"), templateName);
    if (!content.isEmpty())
        addParam(params, QStringLiteral("content"), content);
    post(QStringLiteral("/pc/saveCorrectTemplate"), params, std::move(success),
         std::move(failure));
}

void getCorrectTemplateData(const QString& url, RawSuccessCallback success,
                            FailureCallback failure)
{
    if (postedToGuiThread([=] { getCorrectTemplateData(url, success, failure); }))
        return;
    auto* manager = new QNetworkAccessManager;
    const QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    QNetworkReply* reply = manager->get(request);
    watchRawReply(request, RequestPayload(), manager, reply, std::move(success),
                  std::move(failure));
}

} // namespace ServerRequest
