#pragma once
// The subtitle document as plain value records: copied freely, compared, streamed and sent
// through signals. Operations on documents live in the other subctx_* files.

#include "core/constants.h"
#include "core/translationproperty.h"
#include "document/subextrubyattribute.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class QDataStream;

namespace SubCtx {

// One ASS style keyed by its field names; identified by the text of "Name".
using SubtitleStyle = QVariantMap;

struct SpellWord {
    int from = 0;
    int to = 0;
    int type = 0;
    QString word;
};
bool operator==(const SpellWord& a, const SpellWord& b);

struct AssPieceItem {
    QString text;
    int rubyId = 0; // 0: no ruby; equal ids in a row form one ruby span
    bool hori = false;
};
bool operator==(const AssPieceItem& a, const AssPieceItem& b);

struct AssPiece {
    QString compileTag;
    QString drawText;
    QList<AssPieceItem> items;
    bool emptyBlock = false; // read from "{}", which is written back; not compared, not stored
};
bool operator==(const AssPiece& a, const AssPiece& b);

// The texts of a line and what is derived from them. Line breaks are line feeds.
struct SubExtData {
    QString translation;
    QString original;
    QList<SpellWord> originalSpelling;
    QList<SpellWord> translationSpelling;
    QVariantMap vertAttr;
    SubExtRubyAttribute ruby;
    QList<AssPiece> translationPieces;
    QList<AssPiece> originalPieces;

    // Both texts become empty (not null); everything derived from them goes.
    void clear();
};
bool operator==(const SubExtData& a, const SubExtData& b);
bool operator!=(const SubExtData& a, const SubExtData& b);

struct DubData {
    int lang = -1;
    QString langCode;
    QString voiceCode;
    QString voiceId;
    QString styleCode; // clone records keep the MD5 of the clone's reference here
    double speed = 1.0;
    double volume = 1.0;
    double pitch = 1.0;
    double similarity = 0.5;
    double stability = 0.5;
    double videoScale = 1.0;
    int scaleLinespace = 0;
    int scaleOffset = 0;
    int status = 0;
    int duration = 0;
    int oldFrom = -1;
    int oldTo = -1;
    QString text; // file name of the dubbed audio in the project's dubbing folder
};

struct CorpusInfo {
    QString speaker;
    QString scene;
    QString dialect;
    QString joinNext;
    QString literalTranslation;
    QString tcQuality;
    QString ocrPos;
};

struct SubtitlePostil {
    QString content;
    QString user;
    QString uid;
    QDateTime editTime;
};

struct ForceAlignInfo {
    int lang = -1;
    QString langCode;
    QString voiceCode;
};
bool operator==(const ForceAlignInfo& a, const ForceAlignInfo& b);

struct SubPunctProcessInfo;
struct SubtitleData;

struct SubtitleDialog {
    SubtitleDialog();

    QVariantMap assFields;
    int torder = 1; // 1: translation first, 2: original first
    int index = 0;  // 1-based position in the file it was read from
    int start = 0;
    int end = 0;
    bool hasRuby = false;
    bool vertical = false;
    QString key; // run-time identity, never stored
    QString id;
    QString time;
    QList<QPair<QString, QString>> tags; // (group, name)
    CorpusInfo corpus;
    QList<SubtitlePostil> postils;
    QVariantMap tagProperties;
    QList<QPair<QString, QVariant>> tagPropertyEdits;
    QSet<qint64> dictIds;
    DubData dubTrans;
    DubData dubOrigin;
    DubData cloneTrans;
    DubData cloneOrigin;
    ForceAlignInfo forceAlign;
    QString character;
    SubExtData ext;

    // Removes every "{\...}" tag block from both texts.
    void removeAssTags();
    // Removes opening and closing HTML "em" tags from both texts.
    void removeEmTags();
    // Keeps the derived styles of an ASS document in step when this line is replaced by
    // `newDialog`; a default-constructed line stands for no line.
    void switchLayoutStyles(const SubtitleDialog& newDialog, SubtitleData& document) const;
    // The rule for each text, when the setting is enabled.
    void applyReplaceSpace(const SubPunctProcessInfo& info);
};
// Compares times, texts and layout flags only: what tells a user's edit apart.
bool operator==(const SubtitleDialog& a, const SubtitleDialog& b);
bool operator!=(const SubtitleDialog& a, const SubtitleDialog& b);
// Lines sort by start time.
bool operator<(const SubtitleDialog& a, const SubtitleDialog& b);

// The clipboard form of a line: start, end, both texts, ASS fields, tags and character.
QDataStream& operator<<(QDataStream& stream, const SubtitleDialog& dialog);
// Fills only the streamed members. The line is left as it was when the stream fails; counts the
// remaining bytes cannot hold and value types the writer never writes fail it as corrupt.
QDataStream& operator>>(QDataStream& stream, SubtitleDialog& dialog);

struct SubtitlePart {
    QString id;
    QDateTime lastModifyTime;
    QString updateMethod;
    QString rangeStart;
    QString rangeEnd;
    QList<SubtitleDialog> dialogs;
    QHash<QString, QString> dialogTimes; // line id -> server time
};

struct SubtitleLock {
    QString pwd = QStringLiteral("");
    QString t;
    bool lockTime = false;
    bool lockContent = false;
};

struct SubtitleTag {
    QString top; // group: empty for a top-level tag
    QColor color;
    int inUse = 0;
    int builtin = 0;
    QString name;
};

struct SubPunctProcessRule {
    bool tailCheck = false;
    bool middleCheck = false;
    QString tailReplaceChars = kSentenceEndPunctuation;
    QString middleReplaceChars = kClausePunctuation;
    int middleReplaceCount = 1;
};

struct SubPunctProcessInfo {
    bool enable = false;
    SubPunctProcessRule trans;
    SubPunctProcessRule orig;
};

struct ProjectUser {
    QString uid;
    QDateTime editTime;
    QColor showColor;
};

struct TaskInfo {
    int type = 1;
    QString id;
    QString token;
    // Not stored in the project file.
    QString extra1;
    QString extra2;
    QString extra3;
};

struct CorrectionInfo {
    QString id;
    QString name; // not stored in the project file
    QDateTime updateTime;
    QString path;
};

struct OnlineTermBase {
    QString id;
    QString name; // not stored in the project file
    QDateTime updateTime;
    QString path;
};

struct PronouncingDictionary {
    struct Entry {
        int type = 0;
        QString key;
        QString value;
    };
    QList<Entry> entries;
    QString name;
    qint64 id = 0;
};
bool operator==(const PronouncingDictionary::Entry& a, const PronouncingDictionary::Entry& b);

struct VoiceActor {
    QString voiceActor;
    int language = 0;
    int accent = -1;
    // Stored: the voice's display name; applied to lines: joinedVoiceCodes of the voice and dialect.
    QString voice;
    QString style;
    double speed = 1.0;
    double volume = 1.0;
    double pitch = 1.0;
    QString audition;
};

// The voice of a character applied to lines: the voice code, then the dialect's language code.
struct VoiceCodes {
    QString voice;
    QString dialect;
};
QString joinedVoiceCodes(const QString& voiceCode, const QString& dialectCode);
// A voice without the separator is a voice code alone.
VoiceCodes splitVoiceCodes(const QString& joined);

struct VoiceTrackUploadContent {
    QString videoMd5;
    QString fileMd5;
    QString url;
    int from = 0;
    int to = 0;
};
bool operator==(const VoiceTrackUploadContent& a, const VoiceTrackUploadContent& b);

struct VoiceTrack {
    QString cloneEmotion;
    QString voiceId;
    QString cloneAudition;
    QString cloneUpdateMd5;
    bool verified = false;
    QList<VoiceTrackUploadContent> samples;
};

struct VoiceCharacter {
    QString name;
    VoiceActor actor;
    VoiceTrack track;
};
// The track's flag and samples are not compared.
bool operator==(const VoiceCharacter& a, const VoiceCharacter& b);
bool operator!=(const VoiceCharacter& a, const VoiceCharacter& b);

using SubtitleVoiceCharacters = QMap<QString, VoiceCharacter>;

// A Comment event of an ASS script, kept so that a typesetter's notes survive a round trip.
struct AssComment {
    int before = 0; // how many of the primary part's lines come before it
    QString fields; // what follows "Comment:", as read
};
bool operator==(const AssComment& a, const AssComment& b);

struct SubtitleData {
    QString version = QStringLiteral("2");
    int format = 0;
    int subType = 0; // 0: SRT-style, 1: ASS-style
    QVariantMap scriptInfo;
    QVariantMap customInfo;
    QList<SubtitleStyle> styles;
    QList<AssComment> assComments; // in file order
    QMap<QString, SubtitleStyle> rubyStyles;
    QMap<QString, SubtitleStyle> verticalStyles;
    QVariantMap srtMeta;
    QString title;
    QString charset;
    TranslationProperty languages{-1, -1, true, false};
    SubtitleLock lock;
    QString videoPath;
    QString dubSerialNo;
    QList<ProjectUser> users;
    TaskInfo task;
    CorrectionInfo correction;
    QStringList offlineTermBases;
    QList<OnlineTermBase> onlineTermBases;
    QList<SubtitleTag> tags;
    SubtitleTag currentTag;
    SubtitleVoiceCharacters characters;
    QMap<QString, PronouncingDictionary> dubDictionaries;
    SubPunctProcessInfo replaceSpace;
    SubtitlePart primaryPart;
    QList<SubtitlePart> parts;
    double videoAspect = 0.0; // width / height of the video; 0 when none is known

    // Default script info and one more "Default" style at the end of the list.
    void initDefaultAssHeader();
    bool findStyle(const QString& name, SubtitleStyle& style) const;
    bool replaceStyle(const QString& name, const SubtitleStyle& style);
    bool removeStyle(const QString& name);
    // Adds the other document's custom keys that this one lacks.
    void mergeCustomInfo(const SubtitleData& other);
    void mergeTags(const SubtitleData& other);
    // The document's own replace-space setting on every line of every part.
    void applyReplaceSpace();
    // Folds the further parts into the primary part, lines appended in part order.
    void mergeParts();
    // Makes the document a 1280 x 720 ASS script whose first style carries the SRT display
    // options; lines without fields get the default ones. Callers then set the ASS format.
    void applySrtRenderOptions(const QVariantMap& options);
};

} // namespace SubCtx

Q_DECLARE_METATYPE(SubCtx::SubtitleDialog)
Q_DECLARE_METATYPE(SubCtx::SubPunctProcessInfo)
Q_DECLARE_METATYPE(SubCtx::VoiceCharacter)
Q_DECLARE_METATYPE(SubCtx::VoiceTrack)
Q_DECLARE_METATYPE(SubCtx::VoiceActor)
Q_DECLARE_METATYPE(SubCtx::VoiceTrackUploadContent)
