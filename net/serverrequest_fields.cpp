#include "net/serverrequest_fields.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QStringList>

namespace ServerRequest {

QString currentTimeText()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QJsonArray idArray(const QList<qint64>& ids)
{
    QJsonArray array;
    for (qint64 id : ids)
        array.append(id);
    return array;
}

Params idParams(const QString& key, qint64 id)
{
    Params params;
    addParam(params, key, QString::number(id));
    return params;
}

qint64 replyInt64(const QJsonValue& value)
{
    return value.isString() ? value.toString().toLongLong() : qint64(value.toDouble());
}

void appendSignature(Params& params)
{
    QStringList pairs;
    pairs.reserve(params.size());
    for (const auto& param : params)
        pairs.append(param.first + QLatin1Char('=') + param.second);
    const QString t = currentTimeText();
    addParam(params, QStringLiteral("t"), t);
    addParam(params, QStringLiteral("sign"), makeSign(t, pairs.join(QLatin1Char('&'))));
}

void postJsonObject(const QString& path, const QJsonObject& body, SuccessCallback success,
                    FailureCallback failure)
{
    postJson(path, QJsonDocument(body).toJson(QJsonDocument::Compact),
             QStringLiteral("application/json"), std::move(success), std::move(failure));
}

QFile* appendFilePart(QHttpMultiPart* multiPart, const QString& path, const QByteArray& contentType,
                      const QString& disposition)
{
    QHttpPart part;
    part.setRawHeader("Content-Type", contentType);
    part.setRawHeader("Content-Disposition",
                      disposition.arg(QFileInfo(path).fileName()).toUtf8());
    auto* file = new QFile(path, multiPart);
    if (file->open(QIODevice::ReadOnly)) {
        part.setBodyDevice(file);
    } else {
        delete file;
        file = nullptr;
    }
    multiPart->append(part);
    return file;
}

void appendValuePart(QHttpMultiPart* multiPart, const QString& disposition, const QString& value)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", disposition.toUtf8());
    part.setBody(value.toUtf8());
    multiPart->append(part);
}

} // namespace ServerRequest
