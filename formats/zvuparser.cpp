/*
 * Turns a subtitle project into XML text and back. Reading works on a copy of the caller's
 * document: a streaming reader goes first, the whole tree is built if that reader asks for it, and
 * the copy replaces the document once the text has proved to be XML. The line and part counters,
 * the dubbing-target setting and the ASS layout cache are shared beyond one parser, so they are
 * put back after a refused text. Writing joins the pieces of the text in order. Head writers and
 * readers meet through element and attribute names, so a name must change on both sides together.
 */
#include "formats/zvuparser.h"

#include "core/common_style.h"
#include "core/globalsettings.h"
#include "formats/assrelocationoutput.h"
#include "formats/assparser.h"
#include "core/languagehelper.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The punctuation rules compare with this exact text, so "1" or "True" reads as false there. The
// lock flags use "1" and "0" instead, through flagText.
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

struct SrtOption {
    const char* key;
    const char* defaultValue; // null: the writer takes the default font, the reader none
};

// writeSrtMeta and readSrtMeta both walk this table: a key that is not in it is neither written
// nor read, and its order is the order of the elements in the file.
const SrtOption kSrtOptions[] = {
    {"sub-font", nullptr},
    {"sub-font-size", "45"},
    {"sub-color", "#FFFFFF"},
    {"sub-bold", "no"},
    {"sub-italic", "no"},
    {"sub-border-size", "3"},
    {"sub-border-color", "#000000"},
    {"sub-shadow-offset", "0"},
    {"sub-shadow-color", "#000000"},
    {"sub-align-x", "center"},
    {"sub-align-y", "bottom"},
    {"sub-spacing", "0"},
    {"sub-margin-x", "25"},
    {"sub-margin-y", "22"},
};

// Raises an empty version, "1" and "2" to "3" on writing and leaves others alone: a project read
// as "2" is saved as "3", one read as "4" stays "4".
QString versionText(const QString& version)
{
    if (version.isEmpty() || version == QLatin1String("1") || version == QLatin1String("2"))
        return QStringLiteral("3");
    return version;
}

// Another sub-type gives an empty format text. readHead matches that with neither name and keeps
// the sub-type the document came with.
QString subTypeText(int subType)
{
    switch (subType) {
    case 0: return QStringLiteral("srt");
    case 1: return QStringLiteral("ass");
    default: return {};
    }
}

// An id of -1, or one the language table does not know, becomes an empty code, which languageId
// turns back into -1.
QString languageCode(int id)
{
    LanguageInfo info;
    if (id == -1 || !LanguageHelper::instance()->findById(id, &info))
        return {};
    return info.code.toLower();
}

int languageId(const QString& code)
{
    LanguageInfo info;
    if (code.isEmpty() || !LanguageHelper::instance()->findByCode(code, &info))
        return -1;
    return info.id;
}

QString boolText(bool value)
{
    return value ? kTrue : kFalse;
}

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

ZvuXmlElement writeRule(const QString& name, const SubCtx::SubPunctProcessRule& rule)
{
    ZvuXmlElement element(name);
    element.setAttribute(QStringLiteral("tailCheck"), boolText(rule.tailCheck));
    element.setAttribute(QStringLiteral("middleCheck"), boolText(rule.middleCheck));
    element.setAttribute(QStringLiteral("tailReplaceChars"), rule.tailReplaceChars);
    element.setAttribute(QStringLiteral("middleReplaceChars"), rule.middleReplaceChars);
    element.setAttribute(QStringLiteral("middleReplaceCount"),
                         QString::number(rule.middleReplaceCount));
    return element;
}

// Overwrites all five fields of the rule, so nothing of its former values stays. A count that is
// no number becomes 0.
void readRule(const ZvuXmlElement& element, SubCtx::SubPunctProcessRule& rule)
{
    rule.tailCheck = element.attribute(QStringLiteral("tailCheck")) == kTrue;
    rule.middleCheck = element.attribute(QStringLiteral("middleCheck")) == kTrue;
    rule.tailReplaceChars = element.attribute(QStringLiteral("tailReplaceChars"));
    rule.middleReplaceChars = element.attribute(QStringLiteral("middleReplaceChars"));
    rule.middleReplaceCount = element.attribute(QStringLiteral("middleReplaceCount")).toInt();
}

// A fractional text cut to whole milliseconds; a text that is no finite number in range is 0.
qint64 truncatedMilliseconds(const QString& text)
{
    const double value = text.toDouble();
    // Converting a double outside the range of qint64 is undefined in C++, so the check has to
    // come before the cast. The bound lies a little under 2^63, about 9.22e18. "1700.9" passes and
    // gives 1700; "inf" and "1e19" give 0.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return 0;
    return static_cast<qint64>(value);
}

// The script's Comment events, each with the number of lines before it. Readers that do not
// know the element pass over it, so older versions open such a project as before.
ZvuXmlElement assCommentsElement(const QList<SubCtx::AssComment>& comments)
{
    ZvuXmlElement element(QStringLiteral("ass-comments"));
    for (const SubCtx::AssComment& comment : comments) {
        ZvuXmlElement entry(QStringLiteral("comment"), comment.fields);
        entry.setAttribute(QStringLiteral("before"), QString::number(comment.before));
        element.appendChild(entry);
    }
    return element;
}

QList<SubCtx::AssComment> assCommentsOf(const ZvuXmlElement& head)
{
    QList<SubCtx::AssComment> comments;
    for (const ZvuXmlElement* entry :
         head.child(QStringLiteral("ass-comments")).childElements(QStringLiteral("comment"))) {
        bool ok = false;
        const int before = entry->attribute(QStringLiteral("before")).toInt(&ok);
        // An entry whose count is no number or is negative has no place among the lines and is
        // dropped. Zero is valid: the comment stands before the first line.
        if (ok && before >= 0)
            comments.append({before, entry->text()});
    }
    // Written in order; a hand-edited file may not be.
    std::stable_sort(comments.begin(), comments.end(),
                     [](const SubCtx::AssComment& a, const SubCtx::AssComment& b) {
                         // Comments with the same count compare as equal, and the stable sort
                         // keeps them in file order: counts 3, 0, 3 become 0, 3, 3 with the two 3s
                         // in the order they were read.
                         return a.before < b.before;
                     });
    return comments;
}

} // namespace

// The base class gets the same 6 that parse and readHead store as the document's format; the three
// must stay equal.
ZvuParser::ZvuParser()
    : SubtitleParserBase(6)
{
}

ZvuParser::~ZvuParser() = default;

void ZvuParser::setListenRecordStage()
{
    m_stage = QStringLiteral("ListenRecord");
}

// One counter for all parsers of the process, handed out by reference so that parse can save it,
// start it at 0 and put it back.
int& ZvuParser::lineCounter()
{
    static int counter = 0;
    return counter;
}

// Shared like lineCounter, but parse does not reset it at the start of a document: after a
// successful read it keeps the value reached, and only a refused text sets it back.
int& ZvuParser::partIdCounter()
{
    static int counter = -1;
    return counter;
}

// Milliseconds since the epoch as decimal text, with "0" standing for an invalid time.
QString ZvuParser::timeText(const QDateTime& time)
{
    return time.isValid() ? QString::number(time.toMSecsSinceEpoch()) : QStringLiteral("0");
}

// toLongLong gives 0 for an empty or malformed text, so the result is then the epoch itself and
// not an invalid time. Fractions count as malformed here; readCorrection takes them by another
// way.
QDateTime ZvuParser::readTime(const QString& text)
{
    return QDateTime::fromMSecsSinceEpoch(text.toLongLong());
}

// Gives "#rrggbb", which has no place for alpha. The empty text of an invalid colour makes an
// invalid QColor again when it is read.
QString ZvuParser::colorText(const QColor& color)
{
    // An invalid colour stays invalid: written as "#000000" it would come back black.
    return color.isValid() ? color.name() : QString();
}

// This format is read as a whole document through parse; asked for a bare line list, it reports
// failure and leaves the lines as they are.
bool ZvuParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    Q_UNUSED(text)
    Q_UNUSED(dialogs)
    return false;
}

namespace {
// Returns a copy, so the mutex is held only while the map is copied and the caller can keep the
// result for the whole read without blocking others.
QMap<int, AssLayoutCacheEntry> lockedLayoutCache()
{
    QMutexLocker lock(&AssRelocationOutput::layoutCacheMutex());
    return AssRelocationOutput::layoutCache();
}

// Replaces the whole map under the lock, so layouts that a refused text added do not stay behind.
void restoreLayoutCache(const QMap<int, AssLayoutCacheEntry>& layouts)
{
    QMutexLocker lock(&AssRelocationOutput::layoutCacheMutex());
    AssRelocationOutput::layoutCache() = layouts;
}
} // namespace

bool ZvuParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    // Set before the outcome is known: a refused text leaves the document with format 6 too,
    // though with nothing else changed.
    document.format = 6;
    m_parseIssues.clear();
    // Streaming changes shared state before the end of the text shows whether it is XML at all;
    // text that is not leaves all of it as it was.
    const int lines = lineCounter();
    const int partIds = partIdCounter();
    const bool dubTarget = GlobalSettings::instance()->dubTargetIsTranslation;
    const QMap<int, AssLayoutCacheEntry> layouts = lockedLayoutCache();
    QList<QList<TagRange>> ranges;
    // The swap empties the member for the new read and keeps the former ranges in the local list;
    // the same swap on failure brings them back without copying.
    m_tagRanges.swap(ranges);
    lineCounter() = 0;

    // Starts from the caller's document and not from an empty one, so a field the text does not
    // mention can keep its value.
    SubCtx::SubtitleData read = document;
    StreamRead result = readStream(text, read);
    // The streaming reader can decline a text without calling it bad. The tree reader then goes
    // through the same text from its start, and its failure counts as text that is no XML.
    if (result == StreamRead::NeedsTree)
        result = readTree(text, read) ? StreamRead::Done : StreamRead::NotXml;
    if (result == StreamRead::NotXml) {
        lineCounter() = lines;
        partIdCounter() = partIds;
        GlobalSettings::instance()->dubTargetIsTranslation = dubTarget;
        restoreLayoutCache(layouts);
        m_tagRanges.swap(ranges);
        // The issues belong to the text just refused and would otherwise be shown for a document
        // that was not taken.
        m_parseIssues.clear();
        return false;
    }
    document = std::move(read);
    return true;
}

bool ZvuParser::readTree(const QString& text, SubCtx::SubtitleData& document)
{
    ZvuXmlElement root;
    if (!ZvuXmlElement::fromText(text, root))
        return false;
    // The head has to come before the body: for an ASS project it gives the document to the script
    // reader, which could discard lines read earlier.
    readHead(root.child(QStringLiteral("head")), document);
    readBody(root.child(QStringLiteral("body")), document);
    return true;
}

void ZvuParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                      bool skipInvalidTimes, int speakerMode, bool useDubTiming, bool useCloneDub)
{
    // The export options have no influence here; the text depends on none of them.
    Q_UNUSED(bothTexts)
    Q_UNUSED(skipInvalidTimes)
    Q_UNUSED(speakerMode)
    Q_UNUSED(useDubTiming)
    Q_UNUSED(useCloneDub)
    out.clear();
    // next fills piece and returns true while there is more to write; whatever piece holds when it
    // returns false is not added.
    const std::function<bool(QString&)> next =
        textPieces(document, std::numeric_limits<int>::max());
    QString piece;
    while (next(piece))
        out += piece;
}

ZvuXmlElement ZvuParser::writeHead(const SubCtx::SubtitleData& document)
{
    ZvuXmlElement head(QStringLiteral("head"));
    head.appendChild(ZvuXmlElement(QStringLiteral("version"), versionText(document.version)));
    // The script header travels as the text of one element, made by AssParser and given back to
    // AssParser on reading. A sub-type other than 0 and 1 gets neither this block nor the SRT one.
    if (document.subType == 1) {
        head.appendChild(
            ZvuXmlElement(QStringLiteral("ass-meta"), AssParser::writeHeader(document)));
        if (!document.assComments.isEmpty())
            head.appendChild(assCommentsElement(document.assComments));
    } else if (document.subType == 0) {
        head.appendChild(writeSrtMeta(document));
    }
    head.appendChild(writeMeta(document));
    return head;
}

ZvuXmlElement ZvuParser::writeSrtMeta(const SubCtx::SubtitleData& document)
{
    ZvuXmlElement srtMeta(QStringLiteral("srt-meta"));
    for (const SrtOption& option : kSrtOptions) {
        const QString key = QLatin1String(option.key);
        QString value = document.srtMeta.value(key).toString();
        // An empty value counts as unset. A document that holds just "sub-font-size" as "60" is
        // written with that size, the default font and the table's defaults for the other twelve
        // options.
        if (value.isEmpty())
            value = option.defaultValue ? QLatin1String(option.defaultValue)
                                        : Common::defaultFontName();
        srtMeta.appendChild(ZvuXmlElement(key, value));
    }
    return srtMeta;
}

ZvuXmlElement ZvuParser::writeMeta(const SubCtx::SubtitleData& document)
{
    ZvuXmlElement meta(QStringLiteral("meta"));
    // An untitled project gets a placeholder in the language of the interface, which comes back as
    // its real title when the file is read.
    const QString title = document.title.isEmpty()
                              ? QCoreApplication::translate("Application", "Zvuml title")
                              : document.title;
    meta.appendChild(ZvuXmlElement(QStringLiteral("title"), title));
    meta.appendChild(ZvuXmlElement(QStringLiteral("format"), subTypeText(document.subType)));
    meta.appendChild(ZvuXmlElement(QStringLiteral("charset"), document.charset.isEmpty()
                                                                  ? QStringLiteral("UTF-8")
                                                                  : document.charset));
    meta.appendChild(ZvuXmlElement(QStringLiteral("source-lang"),
                                   languageCode(document.languages.originalLanguage)));
    meta.appendChild(ZvuXmlElement(QStringLiteral("target-lang"),
                                   languageCode(document.languages.translationLanguage)));
    // The dubbing target is taken from the application's settings, not from the document, and
    // readHead writes it back there: opening a project changes the setting.
    meta.appendChild(ZvuXmlElement(QStringLiteral("target-dub"),
                                   GlobalSettings::instance()->dubTargetIsTranslation
                                       ? QStringLiteral("target")
                                       : QStringLiteral("source")));
    // appendChild hands back the child as stored in its parent, so it is filled in place. Here and
    // below such a child is complete before its parent takes the next one; keep that order.
    ZvuXmlElement& video = meta.appendChild(ZvuXmlElement(QStringLiteral("video")));
    video.appendChild(ZvuXmlElement(QStringLiteral("path"), document.videoPath));
    ZvuXmlElement& lock = meta.appendChild(ZvuXmlElement(QStringLiteral("lock")));
    lock.setAttribute(QStringLiteral("pwd"), document.lock.pwd);
    lock.setAttribute(QStringLiteral("t"), document.lock.t);
    lock.setAttribute(QStringLiteral("lock-time"), flagText(document.lock.lockTime));
    lock.setAttribute(QStringLiteral("lock-content"), flagText(document.lock.lockContent));
    // Users and term bases are left out when there are none, and the reader then leaves its lists
    // alone.
    if (!document.users.isEmpty())
        meta.appendChild(writeUsers(document.users));
    ZvuXmlElement& task = meta.appendChild(ZvuXmlElement(QStringLiteral("task")));
    task.setAttribute(QStringLiteral("id"), document.task.id);
    task.setAttribute(QStringLiteral("type"), QString::number(document.task.type));
    task.setAttribute(QStringLiteral("token"), document.task.token);
    meta.appendChild(writeReplaceSpace(document.replaceSpace));
    meta.appendChild(writeCorrection(document.correction));
    if (!document.offlineTermBases.isEmpty() || !document.onlineTermBases.isEmpty())
        meta.appendChild(writeTermBases(document));
    meta.appendChild(writeMarks(document.tags));
    meta.appendChild(writeCharacters(document.characters));
    // The slices are drawn from the same character list as the element before, but go into one of
    // their own.
    meta.appendChild(writeDetectSlices(document.characters));
    meta.appendChild(writeDubDictionaries(document.dubDictionaries));
    meta.appendChild(ZvuXmlElement(QStringLiteral("dubSerialNo"), document.dubSerialNo));
    return meta;
}

ZvuXmlElement ZvuParser::writeUsers(const QList<SubCtx::ProjectUser>& users)
{
    ZvuXmlElement element(QStringLiteral("users"));
    // Everything about a user is written as child elements and not as attributes, which is how
    // readUsers looks it up.
    for (const SubCtx::ProjectUser& user : users) {
        ZvuXmlElement& entry = element.appendChild(ZvuXmlElement(QStringLiteral("user")));
        entry.appendChild(ZvuXmlElement(QStringLiteral("uid"), user.uid));
        entry.appendChild(ZvuXmlElement(QStringLiteral("edit-time"), timeText(user.editTime)));
        entry.appendChild(ZvuXmlElement(QStringLiteral("show-color"), colorText(user.showColor)));
    }
    return element;
}

ZvuXmlElement ZvuParser::writeReplaceSpace(const SubCtx::SubPunctProcessInfo& info)
{
    ZvuXmlElement element(QStringLiteral("replace-space"));
    element.setAttribute(QStringLiteral("enable"), boolText(info.enable));
    element.appendChild(writeRule(QStringLiteral("orig"), info.orig));
    element.appendChild(writeRule(QStringLiteral("trans"), info.trans));
    return element;
}

ZvuXmlElement ZvuParser::writeCorrection(const SubCtx::CorrectionInfo& correction)
{
    ZvuXmlElement element(QStringLiteral("correction"));
    // An invalid time and one at or before the epoch are both written as "0". timeText alone would
    // write a time 5 ms before the epoch as "-5".
    const bool afterEpoch =
        correction.updateTime.isValid() && correction.updateTime.toMSecsSinceEpoch() >= 1;
    element.setAttribute(QStringLiteral("updateTime"),
                         afterEpoch ? timeText(correction.updateTime) : QStringLiteral("0"));
    element.appendChild(ZvuXmlElement(QStringLiteral("id"), correction.id));
    element.appendChild(ZvuXmlElement(QStringLiteral("path"), correction.path));
    return element;
}

// Called when at least one of the two lists has entries; the group of an empty list is left out.
// An offline base is just its path, an online one also has an id and an update time.
ZvuXmlElement ZvuParser::writeTermBases(const SubCtx::SubtitleData& document)
{
    ZvuXmlElement element(QStringLiteral("term-base"));
    if (!document.offlineTermBases.isEmpty()) {
        ZvuXmlElement& offline = element.appendChild(ZvuXmlElement(QStringLiteral("offline")));
        for (const QString& path : document.offlineTermBases)
            offline.appendChild(ZvuXmlElement(QStringLiteral("path"), path));
    }
    if (!document.onlineTermBases.isEmpty()) {
        ZvuXmlElement& online = element.appendChild(ZvuXmlElement(QStringLiteral("online")));
        for (const SubCtx::OnlineTermBase& base : document.onlineTermBases) {
            ZvuXmlElement& entry = online.appendChild(ZvuXmlElement(QStringLiteral("base")));
            entry.setAttribute(QStringLiteral("updateTime"), timeText(base.updateTime));
            entry.appendChild(ZvuXmlElement(QStringLiteral("id"), base.id));
            entry.appendChild(ZvuXmlElement(QStringLiteral("path"), base.path));
        }
    }
    return element;
}

ZvuXmlElement ZvuParser::writeMarks(const QList<SubCtx::SubtitleTag>& tags)
{
    ZvuXmlElement marks(QStringLiteral("marks"));
    for (const SubCtx::SubtitleTag& tag : tags) {
        ZvuXmlElement& mark = marks.appendChild(ZvuXmlElement(QStringLiteral("mark"), tag.name));
        mark.setAttribute(QStringLiteral("top"), tag.top);
        mark.setAttribute(QStringLiteral("color"), colorText(tag.color));
        // The two flags are written only when they are exactly 1; another value leaves the
        // attribute out and is not kept.
        if (tag.inUse == 1)
            mark.setAttribute(QStringLiteral("inUse"), QStringLiteral("1"));
        if (tag.builtin == 1)
            mark.setAttribute(QStringLiteral("builtin"), QStringLiteral("1"));
    }
    return marks;
}

void ZvuParser::readHead(const ZvuXmlElement& head, SubCtx::SubtitleData& document)
{
    const QString version = head.childText(QStringLiteral("version"));
    if (!version.isEmpty())
        document.version = version;
    // The format has to be known first, as it decides which of the two header blocks is read. An
    // unknown or absent one keeps the sub-type the document already has.
    const ZvuXmlElement& meta = head.child(QStringLiteral("meta"));
    const QString subType = meta.childText(QStringLiteral("format")).toLower();
    if (subType == QLatin1String("srt"))
        document.subType = 0;
    else if (subType == QLatin1String("ass"))
        document.subType = 1;

    if (document.subType == 1) {
        // The script reader makes a document of its own: what was read so far goes.
        AssParser assParser;
        assParser.parse(head.childText(QStringLiteral("ass-meta")), document);
        // Has to follow the script reader: the comments stand outside the header text, and this
        // assignment replaces whatever list that reader left.
        document.assComments = assCommentsOf(head);
        // The script reader is local to this block, so its issues are copied before it goes.
        m_parseIssues = assParser.parseIssues();
        // Set again because the script reader worked on the same document and may have put its own
        // format there.
        document.format = 6;
    } else if (document.subType == 0) {
        if (const ZvuXmlElement* srtMeta = head.firstChildElement(QStringLiteral("srt-meta")))
            readSrtMeta(*srtMeta, document);
    }

    // From here on the fields are filled after the script reader has run, so that it cannot wipe
    // them. An empty or unknown code becomes -1.
    document.languages.originalLanguage =
        languageId(meta.childText(QStringLiteral("source-lang")).toLower());
    document.languages.translationLanguage =
        languageId(meta.childText(QStringLiteral("target-lang")).toLower());
    // Only "source", in any case of letters, chooses the original text. An empty or unexpected
    // value chooses the translation.
    GlobalSettings::instance()->dubTargetIsTranslation =
        meta.childText(QStringLiteral("target-dub")).toLower() != QLatin1String("source");

    readDocumentInfo(meta, document);
    readCharacters(meta, document);
    readDetectSlices(meta, document);
    readDubDictionaries(meta, document);
    // An absent element keeps the present number, while an empty one clears it.
    if (const ZvuXmlElement* serialNo = meta.firstChildElement(QStringLiteral("dubSerialNo")))
        document.dubSerialNo = serialNo->text();
}

void ZvuParser::readSrtMeta(const ZvuXmlElement& srtMeta, SubCtx::SubtitleData& document)
{
    for (const SrtOption& option : kSrtOptions) {
        const QString key = QLatin1String(option.key);
        QString value = srtMeta.childText(key);
        // An empty option takes the table's default. "sub-font" has none and is stored empty, so
        // after this every key of the table exists in srtMeta, and the font is chosen on writing.
        if (value.isEmpty() && option.defaultValue)
            value = QLatin1String(option.defaultValue);
        document.srtMeta.insert(key, value);
    }
}

void ZvuParser::readDocumentInfo(const ZvuXmlElement& meta, SubCtx::SubtitleData& document)
{
    // Title, character set, video path and task are replaced whether or not the file has them; the
    // blocks that are looked up by pointer are touched only when present.
    document.title = meta.childText(QStringLiteral("title"));
    document.charset = meta.childText(QStringLiteral("charset"));
    if (document.charset.isEmpty())
        document.charset = QStringLiteral("UTF-8");
    document.videoPath = meta.child(QStringLiteral("video")).childText(QStringLiteral("path"));

    // Without a lock element the document keeps its lock. With one, all four fields are replaced,
    // and a flag is on only for the exact text "1".
    if (const ZvuXmlElement* lock = meta.firstChildElement(QStringLiteral("lock"))) {
        document.lock.pwd = lock->attribute(QStringLiteral("pwd"));
        document.lock.t = lock->attribute(QStringLiteral("t"));
        document.lock.lockTime = lock->attribute(QStringLiteral("lock-time")) == QLatin1String("1");
        document.lock.lockContent =
            lock->attribute(QStringLiteral("lock-content")) == QLatin1String("1");
    }
    if (const ZvuXmlElement* users = meta.firstChildElement(QStringLiteral("users")))
        readUsers(*users, document);

    const ZvuXmlElement& task = meta.child(QStringLiteral("task"));
    document.task.token = task.attribute(QStringLiteral("token"));
    // A type that is no number becomes 0.
    document.task.type = task.attribute(QStringLiteral("type")).toInt();
    document.task.id = task.attribute(QStringLiteral("id"));

    if (const ZvuXmlElement* replaceSpace = meta.firstChildElement(QStringLiteral("replace-space")))
        readReplaceSpace(*replaceSpace, document.replaceSpace);
    if (const ZvuXmlElement* marks = meta.firstChildElement(QStringLiteral("marks")))
        readMarks(*marks, document);
    if (const ZvuXmlElement* correction = meta.firstChildElement(QStringLiteral("correction")))
        readCorrection(*correction, document.correction);
    if (const ZvuXmlElement* termBases = meta.firstChildElement(QStringLiteral("term-base")))
        readTermBases(*termBases, document);
}

// Adds to the users the document already has, where readMarks replaces its list.
void ZvuParser::readUsers(const ZvuXmlElement& users, SubCtx::SubtitleData& document)
{
    for (const ZvuXmlElement* entry : users.elementsByTagName(QStringLiteral("user"))) {
        SubCtx::ProjectUser user;
        user.uid = entry->childText(QStringLiteral("uid"));
        user.editTime = readTime(entry->childText(QStringLiteral("edit-time")));
        user.showColor = QColor(entry->childText(QStringLiteral("show-color")));
        document.users.append(user);
    }
}

void ZvuParser::readReplaceSpace(const ZvuXmlElement& element, SubCtx::SubPunctProcessInfo& info)
{
    info.enable = element.attribute(QStringLiteral("enable")) == kTrue;
    // Each side is optional: without its element, the rule in info stays as it was.
    if (const ZvuXmlElement* orig = element.firstChildElement(QStringLiteral("orig")))
        readRule(*orig, info.orig);
    if (const ZvuXmlElement* trans = element.firstChildElement(QStringLiteral("trans")))
        readRule(*trans, info.trans);
}

void ZvuParser::readCorrection(const ZvuXmlElement& element, SubCtx::CorrectionInfo& correction)
{
    // Read through a double, so "1700.5" gives 1700 and exponent notation is accepted, where
    // readTime would give 0 for both.
    correction.updateTime = QDateTime::fromMSecsSinceEpoch(
        truncatedMilliseconds(element.attribute(QStringLiteral("updateTime"))));
    correction.id = element.childText(QStringLiteral("id"));
    correction.path = element.childText(QStringLiteral("path"));
}

void ZvuParser::readTermBases(const ZvuXmlElement& element, SubCtx::SubtitleData& document)
{
    const ZvuXmlElement& offline = element.child(QStringLiteral("offline"));
    // Searching inside the offline element keeps out the online bases, which have path elements as
    // well. The paths are added to those already in the document.
    for (const ZvuXmlElement* path : offline.elementsByTagName(QStringLiteral("path")))
        document.offlineTermBases.append(path->text());
    const ZvuXmlElement& online = element.child(QStringLiteral("online"));
    for (const ZvuXmlElement* entry : online.elementsByTagName(QStringLiteral("base"))) {
        SubCtx::OnlineTermBase base;
        // Unlike the correction's time, this one must be a whole number of milliseconds.
        base.updateTime = readTime(entry->attribute(QStringLiteral("updateTime")));
        base.id = entry->childText(QStringLiteral("id"));
        base.path = entry->childText(QStringLiteral("path"));
        document.onlineTermBases.append(base);
    }
}

void ZvuParser::readMarks(const ZvuXmlElement& marks, SubCtx::SubtitleData& document)
{
    const QList<const ZvuXmlElement*> entries = marks.elementsByTagName(QStringLiteral("mark"));
    // A block without marks does not empty the list: the document keeps the tags it came with, and
    // its current tag.
    if (entries.isEmpty())
        return;
    document.tags.clear();
    for (const ZvuXmlElement* entry : entries) {
        SubCtx::SubtitleTag tag;
        tag.name = entry->text();
        tag.color = QColor(entry->attribute(QStringLiteral("color")));
        tag.inUse = entry->attribute(QStringLiteral("inUse")).toInt();
        tag.builtin = entry->attribute(QStringLiteral("builtin")).toInt();
        tag.top = entry->attribute(QStringLiteral("top"));
        // With several marks in use the last one becomes the current tag; with none, the current
        // tag stays as it was. The copy is taken after all fields are read, so it is complete.
        if (tag.inUse == 1)
            document.currentTag = tag;
        document.tags.append(tag);
    }
}
