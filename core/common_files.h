#pragma once
// File-type tests, free file names, folder listings and text files in named character sets.

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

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

QString uniqueFilePath(const QString& path);
QString sanitizedUniqueFilePath(const QString& path);
// A name from outside made one file name of the folder it is put in: separators, NUL and control
// characters become "_", and "." or ".." becomes "_".
QString safeFileName(QString name);
QString nativeCleanPath(const QString& path);

QList<QFileInfo> listFiles(const QString& folder, const QStringList& nameFilters);
QList<QFileInfo> findFilesRecursive(const QString& folder, const QStringList& nameFilters);
QList<QPair<QString, QString>> collectFilesWithRelativeDirs(const QStringList& paths);
void clearDirectory(const QString& folder, const QStringList& keep = {});
qint64 dirSize(const QString& folder);

QByteArray readFile(const QString& path);
QString readTextFile(const QString& path, const QString& codecName = {});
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

void showInExplorer(const QString& path);
bool openContainingFolder(const QString& path);

} // namespace Common
