#include "net/serverrequest_fields.h"
#include "net/serverrequest_requests.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>

namespace ServerRequest {

namespace {

QString fixedTwo(double value)
{
    return QString::number(value, 'f', 2);
}

void appendSampleFiles(QHttpMultiPart* multiPart, const QStringList& files)
{
    for (const QString& file : files) {
        appendFilePart(multiPart, file, "application/octet-stream",
                       QStringLiteral("form-data; name=files;filename=\"%1\""));
    }
}

// "sk" over a fresh time and the language, then "t" and "lang".
Params timedLanguageParams(const QString& lang)
{
    const QString t = currentTimeText();
    Params params;
    addParam(params, QStringLiteral("sk"), makeSk({t, lang}));
    addParam(params, QStringLiteral("t"), t);
    addParam(params, QStringLiteral("lang"), lang);
    return params;
}

} // namespace

void ocrConsume(int quantity, const QString& lang, SuccessCallback success,
                FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("quantity"), QString::number(quantity));
    addParam(params, QStringLiteral("lang"), lang);
    addParam(params, QStringLiteral("sk"), makeSk({QString::number(quantity), lang}));
    post(QStringLiteral("/pc/ocrConsume"), params, std::move(success), std::move(failure), true);
}

void aiListenConsume(int quantity, const QString& lcode, const QString& md5,
                     const QString& destLang, SuccessCallback success, FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("quantity"), QString::number(quantity));
    addParam(params, QStringLiteral("lcode"), lcode);
    addParam(params, QStringLiteral("md5"), md5);
    addParam(params, QStringLiteral("destLang"), destLang);
    addParam(params, QStringLiteral("sk"), makeSk({QString::number(quantity)}));
    post(QStringLiteral("/pc/aiListenConsume"), params, std::move(success), std::move(failure),
         true);
}

void dubListenConsume(int quantity, SuccessCallback success, FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("quantity"), QString::number(quantity));
    addParam(params, QStringLiteral("sk"), makeSk({QString::number(quantity)}));
    post(QStringLiteral("/pc/dubListenConsume"), params, std::move(success), std::move(failure),
         true);
}

void closeConsume(const QString& serialNo, SuccessCallback success, FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("serialNo"), serialNo);
    addParam(params, QStringLiteral("sk"), makeSk({serialNo}));
    post(QStringLiteral("/pc/closeConsume"), params, std::move(success), std::move(failure));
}

void queryMemberAiResult(const QString& lcode, const QString& videoMd5, const QString& destLang,
                         SuccessCallback success, FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("lcode"), lcode);
    addParam(params, QStringLiteral("videoMd5"), videoMd5);
    addParam(params, QStringLiteral("destLang"), destLang);
    post(QStringLiteral("/console/synctask/queryMemberAiResult"), params, std::move(success),
         std::move(failure), true);
}

void textToSpeech(const QString& serialNo, const QString& languageCode, const QString& voiceCode,
                  double speakingRate, const QString& text, const QString& styleCode,
                  double volume, double pitch, double similarityBoost, double stability,
                  SuccessCallback success, FailureCallback failure, Terminater terminater)
{
    const QString t = currentTimeText();
    Params params;
    addParam(params, QStringLiteral("sk"),
             makeSk({t, languageCode, voiceCode, styleCode, text, serialNo}));
    addParam(params, QStringLiteral("t"), t);
    addParam(params, QStringLiteral("serialNo"), serialNo);
    addParam(params, QStringLiteral("languageCode"), languageCode);
    addParam(params, QStringLiteral("voiceCode"), voiceCode);
    addParam(params, QStringLiteral("speakingRate"), fixedTwo(speakingRate));
    addParam(params, QStringLiteral("text"), text);
    addParam(params, QStringLiteral("styleCode"), styleCode);
    addParam(params, QStringLiteral("volume"), fixedTwo(volume));
    addParam(params, QStringLiteral("pitch"), fixedTwo(pitch));
    addParam(params, QStringLiteral("type"), QStringLiteral("1"));
    addParam(params, QStringLiteral("similarityBoost"), fixedTwo(similarityBoost));
    addParam(params, QStringLiteral("stability"), fixedTwo(stability));
    post(QStringLiteral("/pc/textToSpeech"), params, std::move(success), std::move(failure), false,
         std::move(terminater));
}

void getDubLanguageCode(const QString& lang, SuccessCallback success, FailureCallback failure)
{
    Params params = timedLanguageParams(lang);
    addParam(params, QStringLiteral("type"), QStringLiteral("1"));
    post(QStringLiteral("/pc/getDubLanguageCode"), params, std::move(success),
         std::move(failure));
}

void getForceAlignVoiceCode(const QString& lang, SuccessCallback success,
                            FailureCallback failure)
{
    post(QStringLiteral("/pc/getForceAlignVoiceCode"), timedLanguageParams(lang),
         std::move(success), std::move(failure));
}

void elevenlabsSupportLanguage(SuccessCallback success, FailureCallback failure)
{
    post(QStringLiteral("/pc/elevenlabsSupportLanguage"), {}, std::move(success),
         std::move(failure));
}

void checkVoiceCode(const QStringList& voiceCodes, SuccessCallback success,
                    FailureCallback failure)
{
    Params params;
    addParam(params, QStringLiteral("voiceCodes"), voiceCodes.join(QLatin1Char(',')));
    post(QStringLiteral("/pc/checkVoiceCode"), params, std::move(success), std::move(failure));
}

void checkSupportShotChange(const QString& md5, int duration, SuccessCallback success,
                            FailureCallback failure, Terminater terminater)
{
    Params params;
    addParam(params, QStringLiteral("md5"), md5);
    addParam(params, QStringLiteral("duration"), QString::number(duration));
    post(QStringLiteral("/pc/checkSupportShotChange"), params, std::move(success),
         std::move(failure), false, std::move(terminater));
}

void doForceAlign(const QString& audioMd5, int from, int to, int removeBgm,
                  const QList<ForceAlignGroup>& groups, const QString& textMd5,
                  SuccessCallback success, FailureCallback failure)
{
    QJsonArray data;
    for (const ForceAlignGroup& group : groups) {
        QJsonArray texts;
        for (const auto& line : group.lines)
            texts.append(line.second);
        data.append(QJsonObject{
            {QStringLiteral("voice_code"), group.voiceCode},
            {QStringLiteral("texts"), texts},
        });
    }
    const QJsonObject body{
        {QStringLiteral("audio_md5"), audioMd5},
        {QStringLiteral("from"), from},
        {QStringLiteral("to"), to},
        {QStringLiteral("remove_bgm"), removeBgm},
        {QStringLiteral("data"), data},
        {QStringLiteral("text_md5"), textMd5},
    };
    postJsonObject(QStringLiteral("/pc/doForceAlign"), body, std::move(success),
                   std::move(failure));
}

void doSpeakerDiarization(const QString& audioMd5, const QString& subMd5, int score,
                          SuccessCallback success, FailureCallback failure)
{
    const QJsonObject body{
        {QStringLiteral("audio_md5"), audioMd5},
        {QStringLiteral("sub_md5"), subMd5},
        {QStringLiteral("score"), score},
    };
    postJsonObject(QStringLiteral("/pc/doSpeakerDiarization"), body, std::move(success),
                   std::move(failure));
}

void ocrImage(const QString& imagePath, const QString& lang, const QString& serialNo,
              SuccessCallback success, FailureCallback failure, Terminater terminater)
{
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QFile* image = appendFilePart(multiPart, imagePath, "application/octet-stream",
                                  QStringLiteral("form-data; name=pic; filename=\"%1\""));
    QStringList digested;
    if (!serialNo.isEmpty())
        digested.append(serialNo);
    digested.append(lang);
    if (image) {
        digested.append(QString::fromLatin1(image->readAll().toBase64()));
        image->seek(0);
    }
    appendValuePart(multiPart, QStringLiteral("form-data; name=lang"), lang);
    appendValuePart(multiPart, QStringLiteral("form-data; name=sk"), makeSk(digested));
    if (serialNo.isEmpty()) {
        postMultipart(QStringLiteral("/pc/ocrPicOnce"), multiPart, std::move(success),
                      std::move(failure), std::move(terminater));
        return;
    }
    appendValuePart(multiPart, QStringLiteral("form-data; name=serialNo"), serialNo);
    appendValuePart(multiPart, QStringLiteral("form-data; name=newModel"), QStringLiteral("1"));
    postMultipart(QStringLiteral("/pc/ocrPic"), multiPart, std::move(success), std::move(failure),
                  std::move(terminater));
}

void batchOcr(const QString& zipPath, const QString& lang, const QString& serialNo,
              SuccessCallback success, FailureCallback failure, Terminater terminater)
{
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    appendFilePart(multiPart, zipPath, "application/zip",
                   QStringLiteral("form-data; name=zip; filename=\"%1\""));
    appendValuePart(multiPart, QStringLiteral("form-data; name=lang"), lang);
    appendValuePart(multiPart, QStringLiteral("form-data; name=sk"),
                    makeSk({serialNo, lang, QFileInfo(zipPath).baseName()}));
    appendValuePart(multiPart, QStringLiteral("form-data; name=serialNo"), serialNo);
    postMultipart(QStringLiteral("/pc/batchOcr"), multiPart, std::move(success),
                  std::move(failure), std::move(terminater));
}

void registVoice(const QString& voiceCode, const QString& name, const QStringList& files,
                 SuccessCallback success, FailureCallback failure)
{
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    appendValuePart(multiPart, QStringLiteral("form-data; name=\"voiceCode\""), voiceCode);
    appendValuePart(multiPart, QStringLiteral("form-data; name=\"name\""), name);
    appendSampleFiles(multiPart, files);
    postMultipart(QStringLiteral("/pc/registVoice"), multiPart, std::move(success),
                  std::move(failure));
}

void uploadAvatarVoice(const QStringList& files, SuccessCallback success,
                       FailureCallback failure)
{
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    appendSampleFiles(multiPart, files);
    postMultipart(QStringLiteral("/pc/uploadAvatarVoice"), multiPart, std::move(success),
                  std::move(failure));
}

} // namespace ServerRequest
