#include "net/serverrequest_fields.h"
#include "net/serverrequest_requests.h"

#include "document/subctx.h"

namespace ServerRequest {

namespace {

QJsonObject batchTaskObject(const BatchTaskItem& task)
{
    QJsonObject object{
        {QStringLiteral("taskName"), task.taskName},
        {QStringLiteral("transType"), task.transType},
        {QStringLiteral("origLang"), task.origLang},
        {QStringLiteral("transLang"), task.transLang},
        {QStringLiteral("encrypt"), task.password.isEmpty() ? 0 : 1},
        {QStringLiteral("password"), task.password},
        {QStringLiteral("endtime"), task.endtime},
    };
    if (task.transType == 2)
        object.insert(QStringLiteral("duration"), task.duration);
    return object;
}

QJsonObject replaceSpaceRuleObject(const SubCtx::SubPunctProcessRule& rule)
{
    return {
        {QStringLiteral("middleCheck"), rule.middleCheck},
        {QStringLiteral("tailCheck"), rule.tailCheck},
        {QStringLiteral("middleReplaceChars"), rule.middleReplaceChars},
        {QStringLiteral("middleReplaceCount"), rule.middleReplaceCount},
        {QStringLiteral("tailReplaceChars"), rule.tailReplaceChars},
    };
}

} // namespace

void createTask(const QString& taskName, const QString& origLang, const QString& destLang,
                bool isTrans, int transArea, const QString& taskEndTime, const QString& serialNo,
                bool aiLongSentence, const QString& lcode, SuccessCallback success,
                FailureCallback failure)
{
    QJsonObject body{
        {QStringLiteral("taskName"), taskName},
        {QStringLiteral("origLang"), origLang},
        {QStringLiteral("destLang"), destLang},
        {QStringLiteral("isTrans"), isTrans ? 1 : 0},
        {QStringLiteral("serialNo"), serialNo},
        {QStringLiteral("aiLongSentence"), aiLongSentence},
        {QStringLiteral("lcode"), lcode},
    };
    if (transArea != -1)
        body.insert(QStringLiteral("transArea"), transArea);
    if (!taskEndTime.isEmpty())
        body.insert(QStringLiteral("taskEndTime"), taskEndTime);
    postJsonObject(QStringLiteral("/pc/synctask/createAiTask"), body, std::move(success),
                   std::move(failure));
}

void createTasksForProject(qint64 projectId, const QString& noFile,
                           const QList<BatchTaskItem>& tasks, SuccessCallback success,
                           FailureCallback failure)
{
    QJsonArray childTasks;
    for (const BatchTaskItem& task : tasks)
        childTasks.append(batchTaskObject(task));
    const QJsonObject body{
        {QStringLiteral("projectId"), projectId},
        {QStringLiteral("noFile"), noFile},
        {QStringLiteral("childTasks"), childTasks},
    };
    postJsonObject(QStringLiteral("/pc/synctask/createBatchTask"), body, std::move(success),
                   std::move(failure));
}

void aiGenerateSubtitle(qint64 taskId, const QString& lcode, int ignore, SuccessCallback success,
                        FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    if (!lcode.isEmpty())
        addParam(params, QStringLiteral("lcode"), lcode);
    addParam(params, QStringLiteral("ignore"), QString::number(ignore));
    post(QStringLiteral("/pc/autoGenerateSrt"), params, std::move(success), std::move(failure));
}

void completeTask(qint64 taskId, qint64 taskMemberId, qint64 partId, SuccessCallback success,
                  FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    if (taskMemberId != -1)
        addParam(params, QStringLiteral("taskMemberId"), QString::number(taskMemberId));
    addParam(params, QStringLiteral("partId"), QString::number(partId));
    post(QStringLiteral("/pc/submitTask"), params, std::move(success), std::move(failure));
}

void checkIsTaskAdmin(qint64 taskId, SuccessCallback success, FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    post(QStringLiteral("/pc/checkIsTaskAdmin"), params, std::move(success), std::move(failure));
}

void modifyFormat(qint64 taskId, const QString& format, const QString& srtMeta,
                  const QString& assMeta, const QString& assStyle, const QString& originalAss,
                  SuccessCallback success, FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    addParam(params, QStringLiteral("format"), format);
    if (!srtMeta.isEmpty())
        addParam(params, QStringLiteral("srtMeta"), srtMeta);
    addParam(params, QStringLiteral("assMeta"), assMeta);
    addParam(params, QStringLiteral("assStyle"), assStyle);
    addParam(params, QStringLiteral("originalAss"), originalAss);
    post(QStringLiteral("/pc/modifyFormat"), params, std::move(success), std::move(failure));
}

void changeReplaceSpaceSetting(qint64 taskId, const SubCtx::SubPunctProcessInfo& info,
                               SuccessCallback success, FailureCallback failure)
{
    const QJsonObject setting{
        {QStringLiteral("enable"), info.enable},
        {QStringLiteral("orig"), replaceSpaceRuleObject(info.orig)},
        {QStringLiteral("trans"), replaceSpaceRuleObject(info.trans)},
    };
    const QJsonObject body{
        {QStringLiteral("taskId"), taskId},
        {QStringLiteral("setting"), setting},
    };
    postJsonObject(QStringLiteral("/pc/synctask/changeReplaceSpaceSetting"), body,
                   std::move(success), std::move(failure));
}

void queryIsSecret(qint64 taskId, const QString& token, SuccessCallback success,
                   FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    if (!token.isEmpty())
        addParam(params, QStringLiteral("token"), token);
    get(QStringLiteral("/pc/queryIsSecret"), params, std::move(success), std::move(failure));
}

void querySubtitleAndVideo(qint64 taskId, SuccessCallback success, FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    get(QStringLiteral("/pc/queryVideoUrl"), params, std::move(success), std::move(failure));
}

void modifyLockPwd(qint64 taskId, const QString& lockTimestamp, const QString& lockPwd,
                   bool lockTime, bool lockContent, SuccessCallback success,
                   FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    addParam(params, QStringLiteral("lockTimestamp"), lockTimestamp);
    addParam(params, QStringLiteral("lockPwd"), lockPwd);
    addParam(params, QStringLiteral("lockTime"), flagText(lockTime));
    addParam(params, QStringLiteral("lockContent"), flagText(lockContent));
    post(QStringLiteral("/pc/modifyLockPwd"), params, std::move(success), std::move(failure));
}

void modifyLockType(qint64 taskId, bool lockTime, bool lockContent, SuccessCallback success,
                    FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    addParam(params, QStringLiteral("lockTime"), flagText(lockTime));
    addParam(params, QStringLiteral("lockContent"), flagText(lockContent));
    post(QStringLiteral("/pc/modifyLockType"), params, std::move(success), std::move(failure));
}

void checkVideoSecret(qint64 taskId, const QString& t, const QString& password,
                      SuccessCallback success, FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    addParam(params, QStringLiteral("t"), t);
    if (!password.isEmpty())
        addParam(params, QStringLiteral("password"), password);
    get(QStringLiteral("/pc/checkVideoSecret"), params, std::move(success), std::move(failure));
}

} // namespace ServerRequest
