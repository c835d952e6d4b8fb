// Keeping a cloud task's parts on the server: after a local save every part changed since its
// last push goes up whole, and the server's line ids and times come back into the table and the
// project.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "core/common_text.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "document/common_dialogtext.h"
#include "document/subctx_overridetags.h"
#include "document/subctx_tags.h"
#include "formats/zvuparser.h"
#include "net/serverrequest_fields.h"
#include "net/serverrequest_requests.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_boxes.h"

#include <QDebug>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

// One save's pushes: the success callback waits for every part of it.
struct SubtitleEditPage::PushBatch {
    // Compared with the open task when a reply comes in, because the user may have moved to
    // another task while the push was on its way.
    qint64 taskId = -1;
    ModifiedLog log; // the modified-parts log as the batch was sent
    // Raised by pushPart and lowered once for each push that ends, whether by reply, failure or
    // time-out; the callback waits for zero.
    int pending = 0;
    // One failed part is enough to set this, and nothing sets it back, so the callback gets true
    // only when no push of the batch failed.
    bool failed = false;
    std::function<void(bool)> callback;
};

namespace {

// Codes up to this value count as answers of the service and codes above it as network trouble.
// QNetworkReply errors are shifted by kNetworkCodeShift to land there: the smallest, 1, becomes
// 65536.
constexpr int kNetworkErrorAbove = 65535;
constexpr int kNetworkCodeShift = 16;

// The text is taken by value because replaceAssTags edits it in place; the caller's line keeps its
// override tags.
QString withoutOverrides(QString text)
{
    SubCtx::replaceAssTags(text, QString());
    return text;
}

// Builds the JSON object of one line. The texts go up with their override tags, while the word and
// character counts come from copies without them, so formatting does not count as content. An
// original of 5 characters and a translation of 2 give a charNum of 7.
QJsonObject pushLineJson(const SubCtx::SubtitleDialog& line, const QList<SubCtx::SubtitleTag>& tags,
                         int originalLanguage, int translationLanguage)
{
    const QString original = withoutOverrides(line.ext.original);
    const QString translation = withoutOverrides(line.ext.translation);
    QJsonObject object{
        {QStringLiteral("startTime"), line.start},
        {QStringLiteral("endTime"), line.end},
        {QStringLiteral("transText"), line.ext.translation},
        {QStringLiteral("origText"), line.ext.original},
        {QStringLiteral("origWords"), Common::countWords(original, originalLanguage)},
        {QStringLiteral("transWords"), Common::countWords(translation, translationLanguage)},
        {QStringLiteral("origChars"), Common::maxLineLength(original)},
        {QStringLiteral("transChars"), Common::maxLineLength(translation)},
        {QStringLiteral("charNum"), original.size() + translation.size()},
        {QStringLiteral("torder"), line.torder},
        {QStringLiteral("transId"), line.id},
        {QStringLiteral("lastModifyTimeNum"), line.time},
        {QStringLiteral("assStyle"), ZvuParser::assStyleSnippet(line)},
        {QStringLiteral("vertical"), line.vertical},
        {QStringLiteral("hasRuby"), line.hasRuby},
        {QStringLiteral("subExt"), line.vertical || line.hasRuby
                                       ? ZvuParser::elementToText(ZvuParser::writeSubExt(line))
                                       : QString()},
        {QStringLiteral("voiceCharacterName"), line.character},
    };
    QList<SubCtx::SubtitleTag> marks;
    // A line holds its tags only as pairs of top and name, so the full definitions are looked up
    // in the document's tags. A pair without a definition there adds nothing to the marks.
    for (const auto& pair : line.tags) {
        for (const SubCtx::SubtitleTag& tag : tags) {
            if (tag.top == pair.first && tag.name == pair.second)
                marks << tag;
        }
    }
    if (!marks.isEmpty())
        object.insert(QStringLiteral("marks"), SubCtx::tagsToJson(marks));
    if (!line.postils.isEmpty()) {
        // The element may come out without children although the line has postils, so the result
        // is checked as well and the key is left out when there is nothing to send.
        const ZvuXmlElement postils = ZvuParser::writePostils(line);
        if (!postils.childElements().isEmpty())
            object.insert(QStringLiteral("postils"), ZvuParser::elementToText(postils));
    }
    const ZvuXmlElement spelling = ZvuParser::writeSpelling(line);
    if (!spelling.childElements().isEmpty())
        object.insert(QStringLiteral("spellXml"), ZvuParser::elementToText(spelling));
    return object;
}

} // namespace

QJsonArray SubtitleEditPage::taskPushLines(const QList<SubCtx::SubtitleDialog>& lines,
                                           const QList<SubCtx::SubtitleTag>& tags,
                                           int originalLanguage, int translationLanguage)
{
    // The array keeps the order of the lines. mergePushedIds depends on that when it hands the
    // server's ids back as a plain list.
    QJsonArray subs;
    for (const SubCtx::SubtitleDialog& line : lines)
        subs.append(pushLineJson(line, tags, originalLanguage, translationLanguage));
    return subs;
}

// Sends one push for each changed part and returns without waiting for the replies. When one of
// the early checks returns false, endCallback is dropped and never called, so the caller has to
// act on the return value too.
bool SubtitleEditPage::syncProjectToServer(std::function<void(bool)> endCallback)
{
    GlobalSettings* settings = GlobalSettings::instance();
    if (!settings->hasLogin() || !settings->localStorage()
        || !settings->localStorage()->isTaskProject(m_projectData.localProjectId)
        || !checkEditPermission())
        return false;
    auto batch = std::make_shared<PushBatch>();
    batch->taskId = m_projectData.taskId;
    // This copy fixes which changes the batch covers. Entries logged while the pushes are on their
    // way are missing from it, which is how onPartPushed and mergePushedIds tell them from those
    // already sent.
    batch->log = m_projectData.modifiedLog();
    batch->callback = std::move(endCallback);
    QList<int> indexes;
    // The second half of an entry is the part's index. A part changed several times is pushed
    // once: entries for parts 2, 0 and 2 give the indexes 2 and 0.
    for (const auto& entry : qAsConst(batch->log)) {
        if (!indexes.contains(entry.second))
            indexes << entry.second;
    }
    if (indexes.isEmpty())
        return false;
    // The loop below reads the parts from the project, so the table's current content has to be
    // stored there first; otherwise the open part would go up without its latest edits.
    storeTableInPart();
    const TranslationProperty& languages = settings->translationProperty;
    for (int index : qAsConst(indexes)) {
        ProjectPart part;
        // A part that can't be read or has no server id is passed over. Its log entries stay,
        // since only a successful push removes them.
        if (!m_projectData.partAt(index, part) || part.id == -1)
            continue;
        showStatusMessage(tr("Pushing subtitles to server..."));
        pushPart(batch, index, part,
                 taskPushLines(part.data.primaryPart.dialogs, m_tags,
                               languages.originalLanguage, languages.translationLanguage));
    }
    return batch->pending > 0;
}

void SubtitleEditPage::storeTableInPart()
{
    SubCtx::SubtitleData document;
    ui->subtitleTable->subtitleModel()->subtitleData(document, {});
    m_projectData.storePartData(document);
}

void SubtitleEditPage::pushPart(const std::shared_ptr<PushBatch>& batch, int index,
                                const ProjectPart& part, const QJsonArray& subs)
{
    // Counted before the request goes out, so that whichever way the push ends, there is one to
    // take off.
    ++batch->pending;
    // The reply may arrive after the page is gone. The callbacks then find self null and do
    // nothing, and the batch is freed with the last callback holding it.
    QPointer<SubtitleEditPage> self(this);
    // The first of reply, failure and time-out ends the push; a late reply changes nothing.
    auto ended = std::make_shared<bool>(false);
    const qint64 partId = part.id;
    const int lineCount = subs.size();
    ServerRequest::syncPartContentToServer(
        subs, batch->taskId, partId, part.lastModifyTime, QStringLiteral("1"),
        [self, ended, batch, index, partId, lineCount](const QJsonDocument& reply) {
            if (*ended || !self)
                return;
            *ended = true;
            self->onPartPushed(batch, index, partId, lineCount, reply.object());
        },
        [self, ended, batch](int code, const QString& message) {
            if (*ended || !self)
                return;
            *ended = true;
            self->onPartPushFailed(batch, code, message);
        });
    // The timer isn't stopped by a reply; it fires anyway and finds ended already set. With this
    // as its context it doesn't fire once the page is destroyed.
    QTimer::singleShot(m_serverWaitLimitMs, this, [self, ended, batch] {
        if (*ended || !self)
            return;
        *ended = true;
        // TimeoutError is 4, so the code is 4 << 16 = 262144, above kNetworkErrorAbove, and
        // reportPushFailure handles it as network trouble.
        self->onPartPushFailed(batch, QNetworkReply::TimeoutError << kNetworkCodeShift,
                               QStringLiteral("no answer in time"));
    });
}

bool SubtitleEditPage::isBatchOfOpenTask(const std::shared_ptr<PushBatch>& batch) const
{
    if (m_projectData.taskId == batch->taskId)
        return true;
    // A task closed since keeps what it kept on disk, its ".~a~" copy included.
    qDebug() << "SubtitleEditPage: push reply for task" << batch->taskId << "dropped, the task is"
             << "no longer open";
    return false;
}

void SubtitleEditPage::onPartPushed(const std::shared_ptr<PushBatch>& batch, int index,
                                    qint64 partId, int lineCount, const QJsonObject& reply)
{
    // Lowered before the first return, and every path from here passes through endPush, so the
    // batch's callback can't be left waiting.
    --batch->pending;
    if (!isBatchOfOpenTask(batch)) {
        batch->failed = true;
        endPush(batch);
        return;
    }
    const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    const qint64 time = ServerRequest::replyInt64(data.value(QStringLiteral("time")));
    ProjectPart part;
    // The merge runs only for a part the project still has and only when the server's time is
    // newer than its own. Otherwise the ids and times stay as they are and the log is still
    // cleared below.
    if (m_projectData.partById(partId, part) && part.lastModifyTime < time) {
        const QJsonArray updates = data.value(QStringLiteral("updates")).toArray();
        qDebug().noquote() << QStringLiteral("syncPartContentToServer=%1,%2")
                                  .arg(lineCount)
                                  .arg(updates.size());
        if (updates.size() != lineCount) {
            // Not knowing which line got which id, the part goes up again with the next save.
            setModified(true, false);
            m_projectData.markPartModified(index);
            // Returning here also skips the new modify time and the clearing of the log. With 12
            // lines sent and 11 updates back, no id is taken over at all.
            batch->failed = true;
            endPush(batch);
            return;
        }
        mergePushedIds(batch, index, partId, updates);
        // pushPart sends this time along with the part's next push.
        m_projectData.setPartLastModifyTime(partId, time);
    }
    ModifiedLog pushed;
    // Only this part's entries as they were sent are taken out. One logged during the push stays,
    // so the part goes up again with the next save.
    for (const auto& entry : qAsConst(batch->log)) {
        if (entry.second == index)
            pushed << entry;
    }
    m_projectData.removeModifiedEntries(pushed);
    // The modified flag falls only when no part is left to push and the project with its new ids
    // has been written; a failed write leaves the page modified.
    if (m_projectData.modifiedLogSize() == 0 && m_modified && writeSyncedProject())
        setModified(false, false);
    showStatusMessage(tr("Push subtitles successfully"));
    // The first success after a network failure tells the user once and lets reportPushFailure
    // warn again at the next failure.
    if (!m_networkOk) {
        m_networkOk = true;
        m_host->messageBox(Common::informationRequest(
            tr("Check that your network has been restored, editing content can be properly "
               "synchronized to the cloud!"),
            tr("Good"), this));
        m_networkWarningShown = false;
    }
    endPush(batch);
}

void SubtitleEditPage::endPush(const std::shared_ptr<PushBatch>& batch)
{
    if (batch->pending == 0 && batch->callback)
        batch->callback(!batch->failed);
}

void SubtitleEditPage::mergePushedIds(const std::shared_ptr<PushBatch>& batch, int index,
                                      qint64 partId, const QJsonArray& updates)
{
    QList<QPair<QString, QString>> idTimes;
    for (const QJsonValue& update : updates) {
        const QJsonObject object = update.toObject();
        idTimes.append(
            {QString::number(ServerRequest::replyInt64(object.value(QStringLiteral("id")))),
             QString::number(ServerRequest::replyInt64(object.value(QStringLiteral("time"))))});
    }
    qDebug().noquote() << QStringLiteral("syncProjectToServer %1 %2")
                              .arg(batch->log.size())
                              .arg(m_projectData.modifiedLogSize());
    // Only a change of this part since the push can move its lines; changes of other parts
    // leave the order of its lines as it was sent.
    bool changedSince = false;
    // An entry for this part that the sent log lacks means the part was edited while the push was
    // on its way.
    for (const auto& entry : m_projectData.modifiedLog())
        changedSince = changedSince || (entry.second == index && !batch->log.contains(entry));
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // With the lines still in the order sent, the first pair belongs to the first line and so on,
    // so new ids can be given out by position, in the project and the table alike.
    if (!changedSince) {
        m_projectData.updateDialogIdsAndTimes(partId, idTimes);
        model->updateLineIdsAndTimes(partId, idTimes);
        return;
    }
    // Positions can't be relied on here, so only times are updated, matched by id. Lines without a
    // server id get none now; the newer log entry sends the part up again.
    QMap<QString, QString> timeById;
    for (const auto& idTime : qAsConst(idTimes))
        timeById.insert(idTime.first, idTime.second);
    m_projectData.updateDialogTimes(partId, timeById);
    model->updateLineTimes(partId, timeById);
}

// Leaves the log as it is, so the part goes up again with the next save.
void SubtitleEditPage::onPartPushFailed(const std::shared_ptr<PushBatch>& batch, int code,
                                        const QString& message)
{
    --batch->pending;
    batch->failed = true;
    qDebug() << "ServerRequest::syncPartContentToServer error" << code << message;
    if (isBatchOfOpenTask(batch))
        reportPushFailure(code, message);
    endPush(batch);
}

void SubtitleEditPage::reportPushFailure(int code, const QString& message)
{
    showStatusMessage(tr("Push subtitles failed"));
    // A refusal of the service does not pass by itself: the user learns its reason.
    if (code <= kNetworkErrorAbove) {
        showMessage(tr("Push subtitles failed: %1").arg(message));
        return;
    }
    if (m_networkWarningShown)
        return;
    // Set before the box opens: when several parts of a batch fail on the same broken connection,
    // the user sees one box, not one for each part.
    m_networkWarningShown = true;
    m_networkOk = false;
    m_host->messageBox(Common::informationRequest(
        tr("Sorry, the current network connection is abnormal! If you click ok, we will continue "
           "to try to synchronize with the server and inform you that the synchronization is "
           "successful when the network recovers."),
        tr("Good"), this));
}
