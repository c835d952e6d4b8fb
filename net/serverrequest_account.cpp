#include "net/serverrequest_fields.h"
#include "net/serverrequest_requests.h"

#include <QHttpMultiPart>

namespace ServerRequest {

namespace {

// The file's part, then the task id.
void postTaskFile(const QString& path, const QString& disposition, const QString& filePath,
                  qint64 taskId, SuccessCallback success, FailureCallback failure)
{
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    appendFilePart(multiPart, filePath, "application/octet-stream", disposition);
    appendValuePart(multiPart, QStringLiteral("form-data; name=\"taskId\""),
                    QString::number(taskId));
    postMultipart(path, multiPart, std::move(success), std::move(failure));
}

} // namespace

void getInfo(SuccessCallback success, FailureCallback failure)
{
    post(QStringLiteral("/member/get_info"), {}, std::move(success), std::move(failure));
}

void logout(SuccessCallback success, FailureCallback failure)
{
    post(QStringLiteral("/member/logout"), {}, std::move(success), std::move(failure));
}

void accountSummary(int businessType, SuccessCallback success, FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("businessType"), QString::number(businessType));
    post(QStringLiteral("/memberAccount/accountSummary"), params, std::move(success),
         std::move(failure));
}

void queryMessageDetail(int pageSize, SuccessCallback success, FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("pageNo"), QStringLiteral("1"));
    addParam(params, QStringLiteral("pageSize"), QString::number(pageSize));
    post(QStringLiteral("/pc/queryMsgDetail"), params, std::move(success), std::move(failure));
}

void readAllMsgs(SuccessCallback success, FailureCallback failure)
{
    post(QStringLiteral("/pc/doReadMsg4Batch"), {}, std::move(success), std::move(failure));
}

void queryNotice(int pageSize, int pageNo, SuccessCallback success, FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("pageSize"), QString::number(pageSize));
    addParam(params, QStringLiteral("pageNo"), QString::number(pageNo));
    post(QStringLiteral("/mainpage/queryNotice"), params, std::move(success), std::move(failure));
}

void queryTechInfo(SuccessCallback success, FailureCallback failure)
{
    post(QStringLiteral("/mainpage/queryTechInfo"), {}, std::move(success), std::move(failure));
}

void listTeamDiskTreeVo(const QString& teamId, const QString& directoryIds,
                        SuccessCallback success, FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("teamId"), teamId);
    addParam(params, QStringLiteral("directoryIds"), directoryIds);
    post(QStringLiteral("/disk/team/listTeamDiskTreeVo"), params, std::move(success),
         std::move(failure));
}

void netDiskAddRecord(int teamId, const QString& fileMd5, const QString& fileName, int dirId,
                      const QString& fileRelativePath, SuccessCallback success,
                      FailureCallback failure)
{
    const QJsonObject body{
        {QStringLiteral("teamId"), teamId},
        {QStringLiteral("fileMd5"), fileMd5},
        {QStringLiteral("fileName"), fileName},
        {QStringLiteral("dirId"), dirId},
        {QStringLiteral("fileRelativePath"), fileRelativePath},
    };
    postJsonObject(QStringLiteral("/disk/team/addRecord"), body, std::move(success),
                   std::move(failure));
}

void initUpload(const QString& fileMd5, const QString& fileName, qint64 taskId,
                qint64 totalSize, int duration, SuccessCallback success,
                FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("fileMd5"), fileMd5);
    addParam(params, QStringLiteral("fileName"), fileName);
    addParam(params, QStringLiteral("taskId"), QString::number(taskId));
    addParam(params, QStringLiteral("totalSize"), QString::number(totalSize));
    addParam(params, QStringLiteral("duration"), QString::number(duration));
    appendSignature(params);
    post(QStringLiteral("/pcpush/pushUploadVideoInfo"), params, std::move(success),
         std::move(failure));
}

void setUpdateProgress(const QString& fileMd5, qint64 uploadSize, SuccessCallback success,
                       FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("fileMd5"), fileMd5);
    addParam(params, QStringLiteral("uploadSize"), QString::number(uploadSize));
    appendSignature(params);
    post(QStringLiteral("/pcpush/pushVideoProcess"), params, std::move(success),
         std::move(failure));
}

void uploadComplete(const QString& fileMd5, qint64 taskId, SuccessCallback success,
                    FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("fileMd5"), fileMd5);
    addParam(params, QStringLiteral("taskId"), QString::number(taskId));
    appendSignature(params);
    post(QStringLiteral("/pcpush/pushUploadComplete"), params, std::move(success),
         std::move(failure));
}

void changeFileUploadStatus(qint64 taskId, int status, SuccessCallback success,
                            FailureCallback failure)
{
    Params params = idParams(QStringLiteral("taskId"), taskId);
    addParam(params, QStringLiteral("status"), QString::number(status));
    appendSignature(params);
    post(QStringLiteral("/pc/changeFileUploadStatus"), params, std::move(success),
         std::move(failure));
}

void uploadDocument(const QString& filePath, qint64 taskId, SuccessCallback success,
                    FailureCallback failure)
{
    postTaskFile(QStringLiteral("/pc/uploadDoc"),
                 QStringLiteral("form-data; name=doc;filename=\"%1\""), filePath, taskId,
                 std::move(success), std::move(failure));
}

void uploadNormalSubtitle(const QString& filePath, qint64 taskId, SuccessCallback success,
                          FailureCallback failure)
{
    postTaskFile(QStringLiteral("/upload4Pc/uploadSrt4Detail"),
                 QStringLiteral("form-data; name=srt;filename=\"%1\""), filePath, taskId,
                 std::move(success), std::move(failure));
}

} // namespace ServerRequest
