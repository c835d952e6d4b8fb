/*
 * Turns the JSON messages of the web pages into Qt signals that the rest of the program listens
 * to. notify() parses and logs a message, then dispatch() picks a branch by the "action" text,
 * reads the members through the small converters below and emits the matching signal; the
 * "version" action writes a global setting instead. The converters replace a missing or mistyped
 * member by a default, so an incomplete message still produces its signal, apart from a login,
 * which must carry a member id.
 */
#include "net/webbridge.h"

#include "core/globalsettings.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Shared by the log filter in notify() and the branch in dispatch(); if the two compared different
// texts, the login record would be logged in full.
const char kLoginSuccess[] = "loginSuccess";

// A whole JSON number within 32 bits, else the fallback.
int toInt(const QJsonValue& value, int fallback = 0)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    // The range is checked before the cast, because casting a double outside the int range is
    // undefined behaviour. So 7 gives 7, while 2.5, 3000000000 and the string "7" give the
    // fallback.
    if (std::floor(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(number);
}

// Pages send ids as numbers or as digit strings; the variant conversion takes both.
qlonglong toInt64(const QJsonValue& value)
{
    return value.toVariant().toLongLong();
}

// A member id is a positive whole number, sent as a number or as a digit string.
bool hasMemberId(const QJsonObject& message)
{
    const QJsonValue id = message.value("data").toObject().value("mid");
    if (id.isString()) {
        const QString digits = id.toString();
        bool number = false;
        // toLongLong alone would also take a sign or surrounding blanks, so the characters are
        // checked first. A number too long for 64 bits clears the flag: "42" passes, while "-42",
        // "0" and a text of 30 nines do not.
        return !digits.isEmpty()
            && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); })
            && digits.toLongLong(&number) > 0 && number;
    }
    const double number = id.toDouble();
    return id.isDouble() && std::floor(number) == number && number > 0
        && number <= double(std::numeric_limits<qint64>::max());
}

// Numbers are not converted: 12 gives an empty string, just as a missing member does.
QString toText(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

// Only a JSON true counts; 1 and "true" give false.
bool toBool(const QJsonValue& value)
{
    return value.isBool() && value.toBool();
}

QStringList toTextList(const QJsonValue& value)
{
    QStringList texts;
    const QJsonArray array = value.toArray();
    texts.reserve(array.size());
    // An element that is not a string becomes an empty entry, so the list keeps the array's length
    // and positions.
    for (const QJsonValue& element : array)
        texts << toText(element);
    return texts;
}

} // namespace

WebBridge::WebBridge(QObject* parent) : QObject(parent) {}

void WebBridge::notify(const QString& data)
{
    const QJsonDocument doc = QJsonDocument::fromJson(data.toUtf8());
    const QJsonObject message = doc.object();
    const QString action = message.value("action").toString();
    // The login record carries the user's personal data: only its action reaches the log.
    if (action == kLoginSuccess)
        qDebug().noquote() << "WebBridge::notify" << action;
    else
        qDebug().noquote() << "WebBridge::notify" << data;
    // Text that does not parse has been logged but goes no further. A JSON array passes this test,
    // yet yields an empty action, which no branch matches.
    if (doc.isNull())
        return;
    dispatch(action, message, doc);
}

void WebBridge::dispatch(const QString& action, const QJsonObject& message,
                         const QJsonDocument& doc)
{
    if (action == kLoginSuccess) {
        // Without one the user would become member 0, whom every local record names.
        if (hasMemberId(message))
            emit loginSuccess(doc);
        else
            qWarning("WebBridge: refused a login without a member id");
    } else if (action == "logOut") {
        emit logout();
    } else if (action == "uploadVideo") {
        // A missing createType arrives as -1 and so stays distinct from a sent 0; isSecret holds
        // for the number 1, not for true.
        emit uploadVideo(toInt64(message.value("taskId")), toInt(message.value("createType"), -1),
                         toInt(message.value("isSecret")) == 1);
    } else if (action == "notifyBatchUpload") {
        const QJsonObject inner = message.value("data").toObject();
        emit batchUploadRequsted(toInt(inner.value("teamId")), toInt(inner.value("directoryId")));
    } else if (action == "dragFilesUpload") {
        emit dragUpload(toInt(message.value("teamId")), toInt(message.value("dirId")),
                        toTextList(message.value("path")));
    } else if (action == "notifyFileQueue") {
        emit showFileQueue(toInt(message.value("tabType")));
    } else if (action == "notifyDownload") {
        emit downloadRequsted(toText(message.value("url")), toText(message.value("filename")));
    } else if (action == "notifyBatchDownload") {
        const QJsonObject inner = message.value("data").toObject();
        emit batchDownloadRequsted(QString::number(toInt(inner.value("teamId"))),
                                   toText(inner.value("directoryIds")));
    } else if (action == "createTaskNotify") {
        emit createTaskNotified();
    } else if (action == "begin2TranslateDetail") {
        // Only an absent member gives -1; one that is present but null is converted and gives 0.
        const qlonglong taskMemberId =
            message.contains("taskMemberId") ? toInt64(message.value("taskMemberId")) : -1;
        emit beginTranslate(toInt64(message.value("taskId")), taskMemberId);
    } else if (action == "version") {
        GlobalSettings::instance()->webVersion = toText(message.value("version"));
    } else if (action == "loginResize") {
        emit loginPageResize(toInt(message.value("width")), toInt(message.value("height")));
    } else if (action == "noUnreadSystemMsgNotify") {
        emit noUnreadSystemMsg();
    } else if (action == "termConflictLoadNotify") {
        emit termConflictPageLoaded();
    } else if (action == "termConflictPageResize") {
        emit termConflictPageResized(toInt(message.value("width")),
                                     toInt(message.value("height")));
    } else if (action == "termConflictProcessDone") {
        emit termConflictProcessDone(toBool(message.value("done")));
    } else if (action == "createProjectRequested") {
        emit createProjectRequested(toInt64(message.value("projectId")),
                                    toText(message.value("sourceLang")),
                                    toText(message.value("destLang")));
    } else if (action == "getClientVersion") {
        emit getClientVersion();
    } else if (action == "notifySecret") {
        emit viewEncrypVideo(toInt64(message.value("taskId")), toInt(message.value("isSecret")),
                             toInt(message.value("isPreview")));
    } else if (action == "registerDragProxy") {
        emit registerDragProxy();
    } else if (action == "unregisterDragProxy") {
        emit unregisterDragProxy();
    } else if (action == "openAIPage") {
        emit openAIPage(toInt(message.value("type")));
    }
}

void WebBridge::onDragFile(const QString& files)
{
    emit dragFile(files);
}

void WebBridge::onDragEnter()
{
    emit dragEnter();
}

void WebBridge::onDragLeave()
{
    emit dragLeave();
}
