#pragma once
// Every call of the cloud service's HTTP API, one function per call. Each takes its own values,
// then the success and failure callbacks and, where it can be cancelled, a terminater; it sends
// at once and returns. Fields whose value means "none" (-1, 0 or empty, as noted) are left out
// of the request, never sent empty. The callers read the reply's "data" and do the logging.

#include "net/batchtaskitem.h"
#include "net/forcealigngroup.h"
#include "net/serverrequest.h"
#include "net/tbctx_term.h"

#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace SubCtx {
struct SubPunctProcessInfo;
}

namespace ServerRequest {

// Cloud tasks.
// transArea -1 and an empty taskEndTime are left out.
void createTask(const QString& taskName, const QString& origLang, const QString& destLang,
                bool isTrans, int transArea, const QString& taskEndTime, const QString& serialNo,
                bool aiLongSentence, const QString& lcode, SuccessCallback success,
                FailureCallback failure);
void createTasksForProject(qint64 projectId, const QString& noFile,
                           const QList<BatchTaskItem>& tasks, SuccessCallback success,
                           FailureCallback failure);
void aiGenerateSubtitle(qint64 taskId, const QString& lcode, int ignore, SuccessCallback success,
                        FailureCallback failure);
void completeTask(qint64 taskId, qint64 taskMemberId, qint64 partId, SuccessCallback success,
                  FailureCallback failure);
void checkIsTaskAdmin(qint64 taskId, SuccessCallback success, FailureCallback failure);
// An empty srtMeta is left out; the other texts are always sent.
void modifyFormat(qint64 taskId, const QString& format, const QString& srtMeta,
                  const QString& assMeta, const QString& assStyle, const QString& originalAss,
                  SuccessCallback success, FailureCallback failure);
void changeReplaceSpaceSetting(qint64 taskId, const SubCtx::SubPunctProcessInfo& info,
                               SuccessCallback success, FailureCallback failure);
void queryIsSecret(qint64 taskId, const QString& token, SuccessCallback success,
                   FailureCallback failure);
void querySubtitleAndVideo(qint64 taskId, SuccessCallback success, FailureCallback failure);
void modifyLockPwd(qint64 taskId, const QString& lockTimestamp, const QString& lockPwd,
                   bool lockTime, bool lockContent, SuccessCallback success,
                   FailureCallback failure);
void modifyLockType(qint64 taskId, bool lockTime, bool lockContent, SuccessCallback success,
                    FailureCallback failure);
// t is the caller's millisecond time, the one its play-password key is made from.
void checkVideoSecret(qint64 taskId, const QString& t, const QString& password,
                      SuccessCallback success, FailureCallback failure);

// Term bases and check templates.
void queryAllTermBases(SuccessCallback success, FailureCallback failure);
void queryAttachedTermBasesOfTask(qint64 taskId, SuccessCallback success,
                                  FailureCallback failure);
void modifyTaskRefTermBase(qint64 taskId, const QList<qint64>& baseIds, SuccessCallback success,
                           FailureCallback failure);
void queryTerms(const QList<qint64>& baseIds, qint64 taskId, const QString& token,
                SuccessCallback success, FailureCallback failure);
void addTerm(qint64 baseId, const TBCtx::Term& term, SuccessCallback success,
             FailureCallback failure);
void saveTerm(qint64 termId, const TBCtx::Term& term, SuccessCallback success,
              FailureCallback failure);
void removeTerms(const QList<qint64>& termIds, SuccessCallback success, FailureCallback failure);
void confirmTerms(qint64 baseId, const QList<qint64>& termIds, SuccessCallback success,
                  FailureCallback failure);
// termId is sent only when above 0.
void queryTermByOriginalForConflict(const TBCtx::Term& term, qint64 baseId, qint64 termId,
                                    SuccessCallback success, FailureCallback failure);
void queryCorrectTemplates(qint64 taskId, SuccessCallback success, FailureCallback failure);
void queryCorrectTemplate(qint64 templateId, SuccessCallback success, FailureCallback failure);
void changeCorrectTemplate(qint64 taskId, qint64 templateId, SuccessCallback success,
                           FailureCallback failure);
// templateId is sent only when above 0, content only when not empty.
void saveCorrectTemplate(qint64 taskId, qint64 templateId, const QString& templateName,
                         const QString& content, SuccessCallback success,
                         FailureCallback failure);
// A plain GET of a full URL: no cookie, user agent or time-out; the body arrives unparsed.
void getCorrectTemplateData(const QString& url, RawSuccessCallback success,
                            FailureCallback failure);

// Language services. A taskId of -1 is left out of the fields and of the "sk" digest.
void transConsume(int consumeType, int quantity, qint64 taskId, const QString& from,
                  const QString& to, SuccessCallback success, FailureCallback failure);
void translate(const QString& txt, const QString& from, const QString& to, qint64 taskId,
               const QString& serialNo, SuccessCallback success, FailureCallback failure);
void checkSpelling(const QString& txt, const QString& lcode, SuccessCallback success,
                   FailureCallback failure);
void listSpellingDialects(const QString& lang, SuccessCallback success, FailureCallback failure);
void lookupWord(const QString& keyword, const QString& from, const QString& to,
                SuccessCallback success, FailureCallback failure);
void queryChineseConversionModes(SuccessCallback success, FailureCallback failure);
void convertChinese(int chineseType, const QStringList& contents, SuccessCallback success,
                    FailureCallback failure);
// maxLineLength and onlyPunctuation are sent only when above 0.
void lineSplit(const QStringList& lines, const QString& lang, int maxLineLength,
               int onlyPunctuation, SuccessCallback success, FailureCallback failure);
// When every text is empty nothing is sent: success gets {"code":200,"data":[0,...]}, one 0 per
// text, before this returns.
void g2pCount(const QStringList& texts, const QString& lang, SuccessCallback success,
              FailureCallback failure, Terminater terminater = {});
void listLanguageAccents(const QString& from, SuccessCallback success, FailureCallback failure);

// Media AI services and consumption.
void ocrConsume(int quantity, const QString& lang, SuccessCallback success,
                FailureCallback failure);
void aiListenConsume(int quantity, const QString& lcode, const QString& md5,
                     const QString& destLang, SuccessCallback success, FailureCallback failure);
void dubListenConsume(int quantity, SuccessCallback success, FailureCallback failure);
void closeConsume(const QString& serialNo, SuccessCallback success, FailureCallback failure);
void queryMemberAiResult(const QString& lcode, const QString& videoMd5, const QString& destLang,
                         SuccessCallback success, FailureCallback failure);
void textToSpeech(const QString& serialNo, const QString& languageCode, const QString& voiceCode,
                  double speakingRate, const QString& text, const QString& styleCode,
                  double volume, double pitch, double similarityBoost, double stability,
                  SuccessCallback success, FailureCallback failure, Terminater terminater = {});
void getDubLanguageCode(const QString& lang, SuccessCallback success, FailureCallback failure);
void getForceAlignVoiceCode(const QString& lang, SuccessCallback success,
                            FailureCallback failure);
void elevenlabsSupportLanguage(SuccessCallback success, FailureCallback failure);
void checkVoiceCode(const QStringList& voiceCodes, SuccessCallback success,
                    FailureCallback failure);
void checkSupportShotChange(const QString& md5, int duration, SuccessCallback success,
                            FailureCallback failure, Terminater terminater = {});
void doForceAlign(const QString& audioMd5, int from, int to, int removeBgm,
                  const QList<ForceAlignGroup>& groups, const QString& textMd5,
                  SuccessCallback success, FailureCallback failure);
void doSpeakerDiarization(const QString& audioMd5, const QString& subMd5, int score,
                          SuccessCallback success, FailureCallback failure);
// An empty serialNo asks for a single recognition on "/pc/ocrPicOnce".
void ocrImage(const QString& imagePath, const QString& lang, const QString& serialNo,
              SuccessCallback success, FailureCallback failure, Terminater terminater = {});
void batchOcr(const QString& zipPath, const QString& lang, const QString& serialNo,
              SuccessCallback success, FailureCallback failure, Terminater terminater = {});
void registVoice(const QString& voiceCode, const QString& name, const QStringList& files,
                 SuccessCallback success, FailureCallback failure);
void uploadAvatarVoice(const QStringList& files, SuccessCallback success,
                       FailureCallback failure);

// Account, messages, notices, team disks and upload reports.
void getInfo(SuccessCallback success, FailureCallback failure);
void logout(SuccessCallback success, FailureCallback failure);
void accountSummary(int businessType, SuccessCallback success, FailureCallback failure);
// Always the first page.
void queryMessageDetail(int pageSize, SuccessCallback success, FailureCallback failure);
void readAllMsgs(SuccessCallback success, FailureCallback failure);
void queryNotice(int pageSize, int pageNo, SuccessCallback success, FailureCallback failure);
void queryTechInfo(SuccessCallback success, FailureCallback failure);
void listTeamDiskTreeVo(const QString& teamId, const QString& directoryIds,
                        SuccessCallback success, FailureCallback failure);
void netDiskAddRecord(int teamId, const QString& fileMd5, const QString& fileName, int dirId,
                      const QString& fileRelativePath, SuccessCallback success,
                      FailureCallback failure);
// The four upload reports are signed: "t" and "sign" follow the other fields.
void initUpload(const QString& fileMd5, const QString& fileName, qint64 taskId,
                qint64 totalSize, int duration, SuccessCallback success,
                FailureCallback failure);
void setUpdateProgress(const QString& fileMd5, qint64 uploadSize, SuccessCallback success,
                       FailureCallback failure);
void uploadComplete(const QString& fileMd5, qint64 taskId, SuccessCallback success,
                    FailureCallback failure);
void changeFileUploadStatus(qint64 taskId, int status, SuccessCallback success,
                            FailureCallback failure);
void uploadDocument(const QString& filePath, qint64 taskId, SuccessCallback success,
                    FailureCallback failure);
void uploadNormalSubtitle(const QString& filePath, qint64 taskId, SuccessCallback success,
                          FailureCallback failure);

// Task content and snapshots.
void syncPartContentToServer(const QJsonArray& subs, qint64 taskId, qint64 partId,
                             qint64 lastModifyTime, const QString& updateMethod,
                             SuccessCallback success, FailureCallback failure);
void pushAllMarks(const QJsonArray& marks, qint64 taskId, SuccessCallback success,
                  FailureCallback failure);
// (character name, voice actor) pairs.
void pushAllCharacters(qint64 taskId, const QList<QPair<QString, QString>>& characters,
                       SuccessCallback success, FailureCallback failure);
// A taskMemberId of -1 is left out.
void querySnapAllTransParts(qint64 taskId, qint64 taskMemberId, SuccessCallback success,
                            FailureCallback failure);
// The task's project file, delivered unparsed.
void queryZvuml(qint64 taskId, RawSuccessCallback success, FailureCallback failure);
void generateTaskSnapshot(qint64 taskId, SuccessCallback success, FailureCallback failure,
                          Terminater terminater = {});
void listTaskSnapshot(qint64 taskId, SuccessCallback success, FailureCallback failure,
                      Terminater terminater = {});
void renameSnapshot(qint64 snapId, const QString& snapName, SuccessCallback success,
                    FailureCallback failure, Terminater terminater = {});
void removeSnapshot(qint64 snapId, SuccessCallback success, FailureCallback failure,
                    Terminater terminater = {});
void revertSnapshot(qint64 snapId, SuccessCallback success, FailureCallback failure,
                    Terminater terminater = {});

} // namespace ServerRequest
