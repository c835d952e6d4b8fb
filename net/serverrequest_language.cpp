#include "net/serverrequest_fields.h"
#include "net/serverrequest_requests.h"

#include <QJsonDocument>

namespace ServerRequest {

void transConsume(int consumeType, int quantity, qint64 taskId, const QString& from,
                  const QString& to, SuccessCallback success, FailureCallback failure)
{
    Params params;
    QStringList digested{QString::number(consumeType), QString::number(quantity)};
    addParam(params, QStringLiteral("consumeType"), QString::number(consumeType));
    addParam(params, QStringLiteral("quantity"), QString::number(quantity));
    if (taskId != -1) {
        addParam(params, QStringLiteral("taskId"), QString::number(taskId));
        digested.append(QString::number(taskId));
    }
    addParam(params, QStringLiteral("from"), from);
    addParam(params, QStringLiteral("to"), to);
    digested << from << to;
    addParam(params, QStringLiteral("sk"), makeSk(digested));
    post(QStringLiteral("/pc/transConsume"), params, std::move(success), std::move(failure), true);
}

void translate(const QString& txt, const QString& from, const QString& to, qint64 taskId,
               const QString& serialNo, SuccessCallback success, FailureCallback failure)
{
    Params params;
    QStringList digested{txt};
    addParam(params, QStringLiteral("txt"), txt);
    addParam(params, QStringLiteral("from"), from);
    addParam(params, QStringLiteral("to"), to);
    if (taskId != -1) {
        addParam(params, QStringLiteral("taskId"), QString::number(taskId));
        digested.append(QString::number(taskId));
    }
    addParam(params, QStringLiteral("serialNo"), serialNo);
    digested << from << to << serialNo;
    addParam(params, QStringLiteral("sk"), makeSk(digested));
    post(QStringLiteral("/pc/translate"), params, std::move(success), std::move(failure));
}

void checkSpelling(const QString& txt, const QString& lcode, SuccessCallback success,
                   FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("txt"), txt);
    addParam(params, QStringLiteral("lcode"), lcode);
    post(QStringLiteral("/pc/spellCheckTxt"), params, std::move(success), std::move(failure));
}

void listSpellingDialects(const QString& lang, SuccessCallback success, FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("lang"), lang);
    post(QStringLiteral("/pc/querySpellCheckLcode"), params, std::move(success),
         std::move(failure));
}

void lookupWord(const QString& keyword, const QString& from, const QString& to,
                SuccessCallback success, FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("keyword"), keyword);
    addParam(params, QStringLiteral("from"), from);
    addParam(params, QStringLiteral("to"), to);
    addParam(params, QStringLiteral("isShowSub"), QStringLiteral("1"));
    post(QStringLiteral("/pc/seekWord"), params, std::move(success), std::move(failure));
}

void queryChineseConversionModes(SuccessCallback success, FailureCallback failure)
{
    post(QStringLiteral("/pc/queryChineseList"), {}, std::move(success), std::move(failure));
}

void convertChinese(int chineseType, const QStringList& contents, SuccessCallback success,
                    FailureCallback failure)
{
    const QJsonObject body{
        {QStringLiteral("chineseType"), chineseType},
        {QStringLiteral("contents"), QJsonArray::fromStringList(contents)},
    };
    postJsonObject(QStringLiteral("/pc/formatChinese"), body, std::move(success),
                   std::move(failure));
}

void lineSplit(const QStringList& lines, const QString& lang, int maxLineLength,
               int onlyPunctuation, SuccessCallback success, FailureCallback failure)
{
    QJsonObject body{
        {QStringLiteral("lines"), QJsonArray::fromStringList(lines)},
        {QStringLiteral("lang"), lang},
    };
    if (maxLineLength > 0)
        body.insert(QStringLiteral("maxLineLength"), maxLineLength);
    if (onlyPunctuation > 0)
        body.insert(QStringLiteral("onlyPunctuation"), onlyPunctuation);
    postJsonObject(QStringLiteral("/ai/lineSplit"), body, std::move(success), std::move(failure));
}

void g2pCount(const QStringList& texts, const QString& lang, SuccessCallback success,
              FailureCallback failure, Terminater terminater)
{
    Params params;
    QStringList zeros;
    for (const QString& text : texts) {
        addParam(params, QStringLiteral("texts"), text);
        if (text.isEmpty())
            zeros.append(QStringLiteral("0"));
    }
    // Nothing to count: the answer the service would give, without asking it.
    if (zeros.size() == texts.size()) {
        const QString reply = QStringLiteral("{\"code\":200,\"data\":[%1]}")
                                  .arg(zeros.join(QLatin1Char(',')));
        success(QJsonDocument::fromJson(reply.toUtf8()));
        return;
    }
    addParam(params, QStringLiteral("lang"), lang);
    post(QStringLiteral("/g2p/count"), params, std::move(success), std::move(failure), false,
         std::move(terminater));
}

void listLanguageAccents(const QString& from, SuccessCallback success, FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("from"), from);
    post(QStringLiteral("/pc/queryLanguageCode"), params, std::move(success),
         std::move(failure));
}

} // namespace ServerRequest
