#pragma once
// File-type tests, free file names, folder listings and text files in named character sets.

#include <QByteArray>
#include <QFileDevice>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QSaveFile;
class QTextCodec;
class QTextStream;

namespace Common {

QStringList audioSuffixes();
QStringList documentSuffixes();
QStringList attachmentSuffixes();
QStringList subtitleSuffixes();
QStringList videoSuffixes();

bool hasSuffixIn(const QString& path, const QStringList& suffixes);
bool isAudioFileBySuffix(const QString& path);
bool isVideoFileBySuffix(const QString& path);
bool isMediaFile(const QString& path);
bool isDocumentFile(const QString& path);
bool isAttachmentFile(const QString& path);
bool isSrtFile(const QString& path);
bool isAssFile(const QString& path);
bool isAvsFile(const QString& path);
bool isGifFile(const QString& path);
bool isTextFile(const QString& path);
bool isProjectFile(const QString& path);
bool isAutoSaveProjectFile(const QString& path);
bool isSrtAssOrProjectFile(const QString& path);
bool isTermBaseFile(const QString& path);
bool isImageFile(const QString& path);

// The path with its file name cut to the 255 bytes a Linux file system takes, the suffix kept
// (a "suffix" of more than 16 bytes is part of the name and is cut with it);
// every name made from a page's, a server's or a file's text goes through it (or through
// safeFileName or uniqueFilePath, which use it).
QString fitFileName(const QString& path);
// `base` (a path, whose last component is cut) followed by `tail` kept whole, for names whose
// end tells files apart ("_en.srt").
QString fitFileName(const QString& base, const QString& tail);
QString uniqueFilePath(const QString& path);
QString sanitizedUniqueFilePath(const QString& path);
// A name from outside made one file name of the folder it is put in: separators, NUL and control
// characters become "_", and "." or ".." becomes "_"; cut as fitFileName does.
QString safeFileName(QString name);
QString nativeCleanPath(const QString& path);

QList<QFileInfo> listFiles(const QString& folder, const QStringList& nameFilters);
QList<QFileInfo> findFilesRecursive(const QString& folder, const QStringList& nameFilters);
QList<QPair<QString, QString>> collectFilesWithRelativeDirs(const QStringList& paths);
void clearDirectory(const QString& folder, const QStringList& keep = {});
qint64 dirSize(const QString& folder);

// Renames `from` over `to` in one step, so that a failed rename leaves an existing `to` whole.
bool renameOver(const QString& from, const QString& to);

QByteArray readFile(const QString& path);
QString readTextFile(const QString& path, const QString& codecName = {});
// Qt's codec of the name, "ANSI" and the empty name (UTF-8) included; null for a name Qt does
// not know, which leaves a text stream its default, the locale codec.
QTextCodec* writeCodec(const QString& codecName);
bool writeFile(const QString& path, const QByteArray& bytes);
bool writeTextFile(const QString& path, const QString& text, const QString& codecName = {});
// What "ANSI" writes in: the legacy code page of the interface language (setting UILanguage),
// GB18030 when none is set, as the subtitles of that language were exchanged.
QString ansiCodecName();
// The file-dialog filter of a key of the translation context "Application"; a key the
// translation lacks gives its English text, as the bare key would match no file at all.
QString fileFilter(const char* key);
// The text `write` puts into the stream, written to the file as it comes, so a long file is never
// held as one text; in a codec Qt knows, as writeTextFile.
bool writeTextStream(const QString& path, const QString& codecName,
                     const std::function<void(QTextStream&)>& write);

// Every writer of a file users care about opens and commits its QSaveFile through these two:
// the commit fails, and the old file stays whole, when any write failed, the last buffered bytes
// on a full disk included. The outcome is kept for lastSaveFoundDiskFull().
bool openSaveFile(QSaveFile& file);
// `complete` false: the caller saw a write fall short, and the file is not committed.
bool commitSaveFile(QSaveFile& file, bool complete = true);
// Writes the pieces `nextPiece` gives until it gives no more; `writePiece` (a test's full disk)
// stands in for QSaveFile::write when set. `permissions`, when given, are the file's from before
// its first byte on (a file holding a credential is never readable by others, not even briefly).
// When `abandoned` answers true once the pieces end, the write is given up and the old file
// stays whole.
using PieceWriter = std::function<qint64(QSaveFile&, const QByteArray&)>;
bool writePieces(const QString& path, const std::function<bool(QByteArray& piece)>& nextPiece,
                 const PieceWriter& writePiece = {},
                 QFileDevice::Permissions permissions = QFileDevice::Permissions(),
                 const std::function<bool()>& abandoned = {});
// Forgets the outcome of this thread's last save: called where a save starts, so that a save
// failing before it opens a file is never taken for an earlier one that found the disk full.
void beginSave();
// Whether the last save of this thread failed for want of disk space.
bool lastSaveFoundDiskFull();
// A sentence for a failure message when the last save of this thread found the disk full,
// else empty.
QString diskFullNote();
// The message, followed by that sentence when there is one.
QString withDiskFullNote(const QString& message, QChar separator = QLatin1Char('\n'));

void showInExplorer(const QString& path);
bool openContainingFolder(const QString& path);

} // namespace Common
