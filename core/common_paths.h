#pragma once
// Folders of the program, side-file names, identifiers, file hashes and child processes.

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class MediaTaskTerminater;

namespace Common {

QString appName();
QString dataRootPath();
QString tempPath();
QString logPath();
QString avsCachePath();
QString archivesPath();
QString appDirPath();
// An external tool: beside the executable first, then on PATH; empty when neither has it.
QString toolPath(const QString& name);

QString derivedFilePath(const QString& path, const QString& nameSuffix, const QString& extension);
QString derivedFilePathFromInfo(const QFileInfo& fileInfo, const QString& nameSuffix,
                                const QString& extension);
QString dubbingFilePath(const QString& projectPath, const QString& fileName);

QString createUuid();
QString randomHexString(int length);
QString timestampId();

QString fileMd5(const QString& path, QSharedPointer<MediaTaskTerminater> terminater = {});

// The argument as a POSIX shell reads it back: bare when it holds only safe characters, else in
// single quotes. For command lines shown in logs; processes always get argument lists.
QString posixQuoted(const QString& argument);
// The end of a bsdtar command line that packs the named files of its working folder. bsdtar
// takes a member "-C..." for a change of folder and "@..." for another archive, even after "--":
// each goes as "./name", and "-s" takes the "./" off the name stored again.
QStringList bsdtarMembers(const QStringList& names);
QString runProcess(const QString& program, const QStringList& arguments, int timeoutMs,
                   int* exitCode = nullptr);
QString runProcessWithEnv(const QString& program, const QStringList& arguments,
                          const QProcessEnvironment& environment, const QString& workingDirectory,
                          int timeoutMs, int* exitCode = nullptr);

} // namespace Common
