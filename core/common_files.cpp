/*
 * Names, classifies, lists, reads and writes files for the rest of the program. The saves go
 * through QSaveFile: beginSave() clears the thread's lastSaveError, openSaveFile() opens a
 * temporary file, and commitSaveFile() puts it in the target's place or leaves the target as it
 * was. A failure's reason stays in lastSaveError, so diskFullNote() has to be asked on the saving
 * thread before its next save begins. The name helpers count UTF-8 bytes rather than characters,
 * and the folder walks carry the set of folders they are inside of to get past links that loop.
 */
#include "core/common_files.h"

#include "core/globalsettings.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QSet>
#include <QTextCodec>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace Common {

namespace {

// One slot per thread, so a save on a worker does not overwrite the result another thread is about
// to read.
thread_local QFileDevice::FileError lastSaveError = QFileDevice::NoError;

// What Linux file systems take for one name.
constexpr int kMaxFileNameBytes = 255;
// A "suffix" longer than this is no file type but part of the name ("Dr. " and a long name).
constexpr int kMaxExtensionBytes = 16;

// The longest start of `text` whose UTF-8 takes at most `maxBytes`, never half a character.
QString withinBytes(const QString& text, int maxBytes)
{
    // `bytes` counts UTF-8 and `end` counts UTF-16 units. A limit of zero or below gives an empty
    // string.
    int bytes = 0;
    int end = 0;
    while (end < text.size()) {
        // A surrogate pair is measured and taken as one step: with 2 bytes left, a 4-byte emoji is
        // dropped whole instead of being split.
        const int length = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const int size = QStringView(text).mid(end, length).toUtf8().size();
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        end += length;
    }
    return text.left(end);
}

// The file type of the path's name, from its last dot on ("" when it has none).
QString extensionOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // Covers three cases at once: no dot at all, a last dot that belongs to a folder ("/a.b/c"),
    // and a name that merely starts with its dot ("/a/.profile", slash 2, dot 3), which is a
    // hidden file without a type.
    if (dot <= slash + 1)
        return {};
    const QString extension = path.mid(dot);
    return extension.toUtf8().size() <= kMaxExtensionBytes ? extension : QString();
}

// A short write records no reason; writing the rest again does, a full disk as ResourceError.
qint64 writeWhole(QFileDevice& file, const QByteArray& bytes)
{
    const qint64 written = file.write(bytes);
    if (written < 0 || written == bytes.size())
        return written;
    // When the second attempt fails as well, the count returned is below the size, which callers
    // take as failure, and file.error() now holds the reason.
    const qint64 rest = file.write(bytes.constData() + written, bytes.size() - written);
    return rest < 0 ? written : written + rest;
}

// Hands the stream's bytes on whole or fails: QTextStream takes a short write for a whole one.
class WholeWrites : public QIODevice
{
public:
    explicit WholeWrites(QSaveFile& file)
        : m_file(file)
    {
        // QTextStream needs a device that is already open. The QSaveFile behind it must be opened
        // separately, before the first write.
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // fromRawData() wraps the stream's buffer without copying, which is enough because the
        // bytes are used only during this call. The -1 turns into a failed status on the stream,
        // which saveStream() checks.
        return writeWhole(m_file, QByteArray::fromRawData(data, int(size))) == size ? size : -1;
    }

private:
    QSaveFile& m_file;
};

bool saveBytes(const QString& path, const QByteArray& bytes)
{
    // The callback yields the bytes on its first call and ends the loop on its second. Empty bytes
    // still make one piece, of size 0, so the result is an empty file and not a failure.
    bool written = false;
    return writePieces(path, [&](QByteArray& piece) {
        piece = bytes;
        return !std::exchange(written, true);
    });
}

bool saveStream(const QString& path, const QString& codecName,
                const std::function<void(QTextStream&)>& write)
{
    beginSave();
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!openSaveFile(file))
        return false;
    WholeWrites device(file);
    QTextStream stream(&device);
    if (QTextCodec* codec = writeCodec(codecName))
        stream.setCodec(codec);
    // Takes effect only with UTF codecs and only before the first text goes out, so it has to
    // precede write().
    stream.setGenerateByteOrderMark(true);
    write(stream);
    // Text still in the stream's own buffer has not reached the file; without this flush the
    // status below would miss a failure in the last part.
    stream.flush();
    return commitSaveFile(file, stream.status() == QTextStream::Ok);
}

bool saveText(const QString& path, const QString& text, const QString& codecName)
{
    return saveStream(path, codecName, [&text](QTextStream& stream) { stream << text; });
}

// `ancestors` holds the canonical paths of the folders being walked, so a link back up the
// tree is not followed round and round.
void findFiles(const QString& folder, const QStringList& nameFilters, QSet<QString>& ancestors,
               QList<QFileInfo>& found)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty for a folder that does not exist. With /a/b/up linking to /a,
    // the set holds /a and /a/b when `up` resolves to /a, so the walk turns back there.
    if (canonical.isEmpty() || ancestors.contains(canonical))
        return;
    ancestors.insert(canonical);
    found += listFiles(folder, nameFilters);
    const QFileInfoList subFolders =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& subFolder : subFolders)
        findFiles(subFolder.absoluteFilePath(), nameFilters, ancestors, found);
    // Taken out again on the way up: the set describes the current branch, not everything visited.
    // A folder reachable by two separate branches is therefore listed in both.
    ancestors.remove(canonical);
}

// Pairs each file with its folder relative to the starting one, with a slash at both ends.
// Starting from "/Show", the file Show/s1/a.srt recurses with "/Show/s1" and is recorded with
// "/Show/s1/". The ancestor set works as in findFiles().
void collectFiles(const QString& folder, const QString& relativeDir, QSet<QString>& ancestors,
                  QList<QPair<QString, QString>>& found)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || ancestors.contains(canonical))
        return;
    ancestors.insert(canonical);
    // Hidden entries are left out, since QDir lists them only when asked with QDir::Hidden.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            collectFiles(entry.absoluteFilePath(), relativeDir + "/" + entry.fileName(), ancestors,
                         found);
        else
            found.append({entry.absoluteFilePath(), relativeDir + "/"});
    }
    ancestors.remove(canonical);
}

void openFolder(const QString& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace

QTextCodec* writeCodec(const QString& codecName)
{
    if (codecName.isEmpty())
        return QTextCodec::codecForName("UTF-8");
    // "ANSI" is no codec name of its own here; it stands for the legacy code page that goes with
    // the interface language.
    if (codecName == QLatin1String("ANSI"))
        return QTextCodec::codecForName(ansiCodecName().toLatin1());
    // Null when Qt knows no codec of that name, so callers check before using it.
    return QTextCodec::codecForName(codecName.toLatin1());
}

QString ansiCodecName()
{
    const QString language = GlobalSettings::instance()->value(GlobalSettings::UILanguage);
    const auto is = [&language](const char* code) {
        return language.startsWith(QLatin1String(code), Qt::CaseInsensitive);
    };
    // The Traditional Chinese codes must be tested before the bare "zh" below, which is a prefix
    // of them: "zh-TW" gives Big5, while "zh_CN" falls through to GB18030.
    if (is("zh_TW") || is("zh-TW") || is("zh_HK") || is("zh-HK") || is("zh-Hant"))
        return QStringLiteral("Big5");
    if (language.isEmpty() || is("zh"))
        return QStringLiteral("GB18030");
    if (is("ja"))
        return QStringLiteral("Shift-JIS");
    if (is("ko"))
        return QStringLiteral("EUC-KR");
    // Every language not matched above ends here, for instance "de" or "en_US".
    return QStringLiteral("windows-1252");
}

QString fileFilter(const char* key)
{
    // English texts for keys the loaded translations lack, built once on the first call. In a Qt
    // file dialog ";;" separates the filters and the first one is preselected, so the order inside
    // each string matters.
    static const QHash<QByteArray, QString> english = {
        {"SrtAssZvumlFileFilter",
         QStringLiteral("Subtitle files (*.srt *.ass *.ssa *.zvuml);;all files (*.*)")},
        {"SrtAssZvumlFileFilterEx",
         QStringLiteral("SRT subtitles (*.srt);;ASS subtitles (*.ass);;Project files (*.zvuml);;"
                        "all files (*.*)")},
        {"SrtAssVttZvumlFileFilter",
         QStringLiteral("Subtitle files (*.srt *.ass *.ssa *.vtt *.zvuml);;all files (*.*)")},
        {"OnlyZvumlFileFilter", QStringLiteral("Project files (*.zvuml);;all files (*.*)")},
        {"CheckErrorTemplateFilter",
         QStringLiteral("Check templates (*.json);;all files (*.*)")},
        {"OnlyTxtFileFilter", QStringLiteral("Text files (*.txt);;all files (*.*)")},
        {"OnlyTxtSrtZvumlFileFilter",
         QStringLiteral("Text, SRT and project files (*.txt *.srt *.zvuml);;all files (*.*)")},
        {"VideoFileFilter",
         QStringLiteral("Video files (*.mp4 *.mkv *.avi *.wmv *.mpg *.mpeg *.ts *.mov *.flv *.rm "
                        "*.rmvb *.swf);;all files (*.*)")},
        {"VideoFileFilterAllFilesFirst",
         QStringLiteral("all files (*.*);;Video files (*.mp4 *.mkv *.avi *.wmv *.mpg *.mpeg *.ts *.mov *.flv *.rm "
                        "*.rmvb *.swf *.hevc *.h264)")},
        {"AudioFileFilterAllFilesFirst",
         QStringLiteral("all files (*.*);;Audio files (*.ogg *.mp3 *.wma *.wav *.ape *.flac *.aac *.m4a *.ac3)")},
        {"WordFileFilter", QStringLiteral("Word documents (*.doc *.docx);;all files (*.*)")},
        {"CsvFileFilter", QStringLiteral("CSV files (*.csv);;all files (*.*)")},
        {"AudioFileFilter",
         QStringLiteral("Audio files (*.ogg *.mp3 *.wma *.wav *.ape *.flac *.aac *.m4a *.ac3);;"
                        "all files (*.*)")},
        {"MkvMp4FileFilter", QStringLiteral("Video files (*.mkv *.mp4);;all files (*.*)")},
        {"VideoAudioFileFilter",
         QStringLiteral("Video and audio files (*.mp4 *.mkv *.avi *.wmv *.mpg *.mpeg *.ts *.mov "
                        "*.flv *.rm *.rmvb *.swf *.ogg *.mp3 *.wma *.asf *.wav *.ape *.flac);;"
                        "all files (*.*)")},
        {"SrtAssFileFilter", QStringLiteral("Subtitle files (*.srt *.ass *.ssa);;all files (*.*)")},
        {"DocFileFilter",
         QStringLiteral("Documents (*.doc *.docx *.ppt *.pptx *.xls *.txt *.xlsx *.odt *.rft "
                        "*.csv *.html *.pdf);;all files (*.*)")},
        {"SrtAssSubSupZvumlFileFilter",
         QStringLiteral("Subtitle files (*.srt *.ass *.ssa *.sup *.idx *.sub *.zvuml);;all files (*.*)")},
        {"VideoCompressArgsFilter", QStringLiteral("Argument files (*.json);;all files (*.*)")},
        {"AvsFileFilter", QStringLiteral("AviSynth scripts (*.avs);;all files (*.*)")},
        {"ImageFileFilter",
         QStringLiteral("Picture files (*.png *.jpg *.jpeg *.gif *.bmp *.tiff);;all files (*.*)")},
        {"AVFileFilter",
         QStringLiteral("Audio and video files (*.asf *.avi *.wm *.wmp *.wmv *.rm *.ram *.rmvb *.rp *.rpm "
                        "*.rt *.smi *.smil *.dat *.m1v *.m2p *.m2t *.m2ts *.m2v *.ts *.mp2v *.mpe *.mpeg "
                        "*.mpg *.mpv2 *.tp *.pss *.pva *.tpr *.m4b *.m4p *.m4v *.qt *.mp4 *.mpeg4 *.3g2 "
                        "*.3gp *.3gp2 *.3gpp *.mov *.f4v *.flv *.hlv *.swf *.ifo *.vob *.amv *.bik *.csf "
                        "*.divx *.evo *.ivm *.mkv *.mxf *.mod *.mts *.ogm *.pmp *.scm *.tod *.vp6 *.webm "
                        "*.xlmv *.ogg *.mp3 *.wma *.asf *.wav *.ape *.flac *.aac *.dts *.thd *.m4a "
                        "*.ac3);;all files (*.*)")},
        {"VobsubFileFilter", QStringLiteral("VobSub (*.sub)")},
        {"PgsFileFilter", QStringLiteral("Blu-ray (*.sup)")},
        {"WavFileFilter", QStringLiteral("WAV files (*.wav);;all files (*.*)")},
        {"FlacFileFilter", QStringLiteral("FLAC files (*.flac);;all files (*.*)")},
        {"ZvumlFileFilter", QStringLiteral("Project files (*.zvuml);;all files (*.*)")},
        {"Mp4MovFileFilter", QStringLiteral("MP4 and MOV files (*.mp4 *.mov);;all files (*.*)")},
        {"ZipFileFilter", QStringLiteral("Zip files (*.zip)")},
        {"SrtFileFilter", QStringLiteral("SRT subtitles (*.srt);;all files (*.*)")},
        {"PronouncingDictionaryFilter",
         QStringLiteral("Pronunciation dictionaries (*.pd);;all files (*.*)")},
        {"OnlySrtAssZvumlFileFilter",
         QStringLiteral("Subtitle and project files (*.srt *.ass *.zvuml);;all files (*.*)")},
    };
    // translate() hands the source text back when it finds no translation, so getting the key
    // itself means there is none.
    const QString translated = QCoreApplication::translate("Application", key);
    if (translated != QLatin1String(key))
        return translated;
    // A key missing from the table too comes back unchanged.
    return english.value(QByteArray(key), translated);
}

QStringList audioSuffixes()
{
    return {".ogg", ".mp3", ".wma", ".asf", ".wav", ".ape",
            ".flac", ".aac", ".dts", ".thd", ".m4a", ".ac3"};
}

QStringList documentSuffixes()
{
    return {".doc", ".docx", ".ppt", ".pptx", ".xls", ".txt",
            ".xlsx", ".odt", ".rft", ".csv", ".html", ".pdf"};
}

QStringList attachmentSuffixes()
{
    return {".pdf", ".jpg", ".png", ".psd", ".zip", ".rar"};
}

QStringList subtitleSuffixes()
{
    return {".srt", ".ssa", ".ass", "zvuml", ".ttml", ".xml", ".dfxp", ".sup",
            ".vtt", ".idx", ".stl", "sub", ".fcpxml", ".sbv", ".utf", ".txt"};
}

QStringList videoSuffixes()
{
    return {".asf",  ".avi",  ".wm",    ".wmp",  ".wmv",  ".ram",  ".rm",   ".rmvb", ".rp",
            ".rpm",  ".rt",   ".smi",   ".smil", ".dat",  ".m1v",  ".m2p",  ".m2t",  ".m2ts",
            ".m2v",  ".mp2v", ".mpe",   ".mpeg", ".mpg",  ".mpv2", ".pss",  ".pva",  ".tp",
            ".tpr",  ".ts",   ".m4b",   ".m4p",  ".m4v",  ".mp4",  ".mpeg4", ".3g2", ".3gp",
            ".3gp2", ".3gpp", ".mov",   ".qt",   ".f4v",  ".flv",  ".hlv",  ".swf",  ".ifo",
            ".vob",  ".amv",  ".bik",   ".csf",  ".divx", ".evo",  ".ivm",  ".mkv",  ".mxf",
            ".mod",  ".mts",  ".ogm",   ".pmp",  ".scm",  ".tod",  ".vp6",  ".webm", ".xlmv"};
}

bool hasSuffixIn(const QString& path, const QStringList& suffixes)
{
    // Compares the end of the name only, without touching the disk, so the file need not exist.
    // "CLIP.MKV" matches ".mkv", and a suffix with several dots works as well. An empty list
    // matches nothing.
    return std::any_of(suffixes.cbegin(), suffixes.cend(), [&path](const QString& suffix) {
        return path.endsWith(suffix, Qt::CaseInsensitive);
    });
}

bool isAudioFileBySuffix(const QString& path)
{
    return hasSuffixIn(path, audioSuffixes());
}

bool isVideoFileBySuffix(const QString& path)
{
    return hasSuffixIn(path, videoSuffixes());
}

bool isMediaFile(const QString& path)
{
    return isVideoFileBySuffix(path) || isAudioFileBySuffix(path);
}

bool isDocumentFile(const QString& path)
{
    return hasSuffixIn(path, documentSuffixes());
}

bool isAttachmentFile(const QString& path)
{
    return hasSuffixIn(path, attachmentSuffixes());
}

bool isSrtFile(const QString& path)
{
    return hasSuffixIn(path, {".srt"});
}

bool isAssFile(const QString& path)
{
    return hasSuffixIn(path, {".ass"});
}

bool isAvsFile(const QString& path)
{
    return hasSuffixIn(path, {".avs"});
}

bool isGifFile(const QString& path)
{
    return hasSuffixIn(path, {".gif"});
}

bool isTextFile(const QString& path)
{
    return hasSuffixIn(path, {".txt"});
}

bool isProjectFile(const QString& path)
{
    return hasSuffixIn(path, {".zvuml"});
}

bool isAutoSaveProjectFile(const QString& path)
{
    // "film.zvuml.~a~" does not end in ".zvuml", so isProjectFile() says no to such a file and the
    // two checks stay apart.
    return hasSuffixIn(path, {".zvuml.~a~"});
}

bool isSrtAssOrProjectFile(const QString& path)
{
    return hasSuffixIn(path, {".srt", ".ass", ".zvuml"});
}

bool isTermBaseFile(const QString& path)
{
    return hasSuffixIn(path, {".tbx", ".xlsx", ".txt"});
}

bool isImageFile(const QString& path)
{
    // Unlike the checks by suffix, this asks the MIME database, which may read the start of the
    // file; it costs more when run over many files.
    return QMimeDatabase().mimeTypeForFile(path).name().startsWith("image/");
}

QString fitFileName(const QString& path)
{
    const QString extension = extensionOf(path);
    // Only the part before the extension is shortened, so an overlong name keeps its file type.
    return fitFileName(path.left(path.size() - extension.size()), extension);
}

QString fitFileName(const QString& base, const QString& tail)
{
    const int slash = base.lastIndexOf(QLatin1Char('/'));
    const QString name = base.mid(slash + 1);
    // The limit applies to the last name alone, not to the folders before it, and the tail is kept
    // whole. The tail " (1).srt" takes 8 bytes and leaves 247, which is 82 Chinese characters of 3
    // bytes each.
    return base.left(slash + 1) + withinBytes(name, kMaxFileNameBytes - tail.toUtf8().size())
           + tail;
}

// Finds a name that is free at the moment of the check: with "a.srt" taken it tries "a (1).srt",
// then "a (2).srt". Nothing is created, so the name is not reserved for the caller.
QString uniqueFilePath(const QString& path)
{
    const QString fitted = fitFileName(path);
    if (!QFileInfo::exists(fitted))
        return QDir::toNativeSeparators(fitted);
    const QFileInfo info(fitted);
    // Only the last extension moves behind the counter: "a.tar.gz" becomes "a.tar (1).gz".
    const QString suffix = extensionOf(fitted);
    const QString name = info.fileName();
    const QString base = info.absolutePath() + "/" + name.left(name.size() - suffix.size());
    for (int counter = 1;; ++counter) {
        // Concatenated, not arg(): a '%' in the name must not be taken for a placeholder.
        const QString tail = " (" + QString::number(counter) + ")" + suffix;
        // Fitted again for each counter, because the tail grows, from " (9)" to " (10)" for
        // example, and a long base has to give up more bytes.
        const QString candidate = fitFileName(base, tail);
        if (!QFileInfo::exists(candidate))
            return QDir::toNativeSeparators(candidate);
    }
}

// Expects a single name, not a path: a slash is replaced like any other forbidden character, so
// "a/b" becomes "a_b". An empty name stays empty.
QString safeFileName(QString name)
{
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull()
            || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    // These two names mean the folder itself and its parent, so they cannot name a file.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("_");
    return fitFileName(name);
}

// Takes a whole path, leaves its folder as it is and also replaces characters that Windows refuses
// in names, which safeFileName() lets through. "a:b?.final.srt" gives the base "a_b_.final", gets
// ".srt" back and then goes through uniqueFilePath().
QString sanitizedUniqueFilePath(const QString& path)
{
    const QFileInfo info(path);
    QString baseName = info.completeBaseName();
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        baseName.replace(c, QLatin1Char('_'));
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    return uniqueFilePath(info.absolutePath() + "/" + baseName + suffix);
}

QString nativeCleanPath(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QList<QFileInfo> listFiles(const QString& folder, const QStringList& nameFilters)
{
    // Files directly in the folder, sorted without regard to case. An empty filter list lets every
    // name through; hidden files are not listed.
    return QDir(folder).entryInfoList(nameFilters, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QList<QFileInfo> findFilesRecursive(const QString& folder, const QStringList& nameFilters)
{
    QSet<QString> ancestors;
    QList<QFileInfo> found;
    // Lists a folder's own files before those of its subfolders, which follow depth first in name
    // order.
    findFiles(folder, nameFilters, ancestors, found);
    return found;
}

QList<QPair<QString, QString>> collectFilesWithRelativeDirs(const QStringList& paths)
{
    QList<QPair<QString, QString>> found;
    for (const QString& path : paths) {
        // cleanPath() also drops a trailing slash. For "/x/Show/" fileName() would be empty, and
        // the folder's own name would be lost from the relative paths.
        const QFileInfo info(QDir::cleanPath(path));
        if (info.isFile()) {
            // A file given directly has no folder above it to keep, so it sits at the root. Paths
            // that are neither file nor folder are passed over.
            found.append({info.absoluteFilePath(), "/"});
        } else if (info.isDir()) {
            QSet<QString> ancestors;
            collectFiles(info.absoluteFilePath(), "/" + info.fileName(), ancestors, found);
        }
    }
    return found;
}

// Empties the folder but leaves the folder itself. Hidden entries directly inside it are not
// listed and stay, and a removal that fails is not reported.
void clearDirectory(const QString& folder, const QStringList& keep)
{
    const auto kept = [&keep](const QFileInfo& entry) {
        // QFileInfo's comparison goes by the file meant, not by the spelling of the path. Just the
        // direct entries are compared: a kept path deeper down does not hold back its subfolder,
        // which has to be in the list itself.
        return std::any_of(keep.cbegin(), keep.cend(),
                           [&entry](const QString& path) { return QFileInfo(path) == entry; });
    };
    const QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files)) {
        if (!kept(file))
            QFile::remove(file.absoluteFilePath());
    }
    for (const QFileInfo& subFolder : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (kept(subFolder))
            continue;
        // A link is removed itself; emptying it would delete what it points to.
        if (subFolder.isSymLink())
            QFile::remove(subFolder.absoluteFilePath());
        else
            QDir(subFolder.absoluteFilePath()).removeRecursively();
    }
}

qint64 dirSize(const QString& folder)
{
    qint64 size = 0;
    // Hidden files count towards the size. Links to folders are not entered, because
    // FollowSymlinks is not set, so a loop of links cannot trap the iterator.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        size += it.fileInfo().size();
    }
    return size;
}

bool renameOver(const QString& from, const QString& to)
{
    // QFile::rename() refuses when the target exists; the C call replaces it in one step on Linux.
    // Both paths must lie on the same file system, or it fails.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened and an empty one give the same result; callers that need to
    // tell them apart must check for themselves.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString readTextFile(const QString& path, const QString& codecName)
{
    QTextCodec* codec =
        QTextCodec::codecForName(codecName.isEmpty() ? QByteArray("UTF-8") : codecName.toLatin1());
    // An unknown codec name gives an empty text, just as an unreadable file does.
    if (!codec)
        return {};
    return codec->toUnicode(readFile(path));
}

bool openSaveFile(QSaveFile& file)
{
    const bool opened = file.open(QIODevice::WriteOnly);
    // Also resets the slot on success, so a caller that pairs this with commitSaveFile() and does
    // its own writing starts without an old error.
    lastSaveError = opened ? QFileDevice::NoError : file.error();
    return opened;
}

bool commitSaveFile(QSaveFile& file, bool complete)
{
    // Small writes stay in Qt's buffer, and a failed write of them when commit() closes the file
    // does not fail the commit: flushed first, a full disk shows up here.
    // A flush that writes part of the buffer records no reason; a second one finds it.
    const bool flushed = file.isOpen() && (file.flush() || file.flush());
    // Read before cancelWriting(), which puts its own error in place of the reason.
    const QFileDevice::FileError error = file.error();
    // After cancelWriting() the commit() below fails and discards the temporary file, so an
    // incomplete save does not reach the target.
    if (!complete || !flushed || error != QFileDevice::NoError)
        file.cancelWriting();
    if (file.commit()) {
        lastSaveError = QFileDevice::NoError;
        return true;
    }
    // Without a reason from the file, as when the caller passes `complete` as false or commit()
    // itself fails, a general write error is recorded, which is not taken for a full disk.
    lastSaveError = error != QFileDevice::NoError ? error : QFileDevice::WriteError;
    return false;
}

// Pulls pieces from `nextPiece` until it returns false, so large content need not be in memory at
// once. One buffer is reused for all of them. A custom `writePiece` has to return exactly the
// piece's size; any other count ends the loop and fails the save.
bool writePieces(const QString& path, const std::function<bool(QByteArray& piece)>& nextPiece,
                 const PieceWriter& writePiece, QFileDevice::Permissions permissions,
                 const std::function<bool()>& abandoned)
{
    beginSave();
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!openSaveFile(file))
        return false;
    QByteArray piece;
    // Set before the first byte is written, so the content does not sit under wider permissions
    // meanwhile. Empty flags skip the call; a failure here means no piece is asked for.
    bool complete = !permissions || file.setPermissions(permissions);
    while (complete && nextPiece(piece))
        complete = (writePiece ? writePiece(file, piece) : writeWhole(file, piece)) == piece.size();
    // Asked once, after the loop: to stop early, `nextPiece` has to return false itself. Giving up
    // returns false but records no error, so it does not show as a full disk.
    if (abandoned && abandoned()) {
        file.cancelWriting();
        return false;
    }
    return commitSaveFile(file, complete);
}

void beginSave()
{
    // Done before any early return: a save refused for its empty path would otherwise still carry
    // the previous save's full disk.
    lastSaveError = QFileDevice::NoError;
}

bool lastSaveFoundDiskFull()
{
    return lastSaveError == QFileDevice::ResourceError;
}

QString diskFullNote()
{
    if (!lastSaveFoundDiskFull())
        return {};
    return QCoreApplication::translate(
        "Application", "The disk is full: the file was kept as it was before the save.");
}

QString withDiskFullNote(const QString& message, QChar separator)
{
    const QString note = diskFullNote();
    // The separator is added only together with a note, so a message without one comes back
    // unchanged.
    return note.isEmpty() ? message : message + separator + note;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // The bytes go out as they are; the text variants below encode them and ask for a byte order
    // mark.
    return saveBytes(path, bytes);
}

bool writeTextFile(const QString& path, const QString& text, const QString& codecName)
{
    return saveText(path, text, codecName);
}

bool writeTextStream(const QString& path, const QString& codecName,
                     const std::function<void(QTextStream&)>& write)
{
    return saveStream(path, codecName, write);
}

void showInExplorer(const QString& path)
{
    const QFileInfo info(path);
    // Links are resolved, so the file manager shows the place where the target lies, not the link.
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty()) {
        qWarning() << "showInExplorer: no such file or folder" << path;
        return;
    }
    const QString folder = info.isDir() ? canonical : QFileInfo(canonical).absolutePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus no file manager can be asked to select the item; opening its folder is
    // the next best.
    if (!bus.isConnected()) {
        openFolder(folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{QUrl::fromLocalFile(canonical).toString()} << QString();
    // Asynchronous, so a file manager that is slow to start does not freeze the window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [folder](QDBusPendingCallWatcher* finished) {
                         // An error reply, for instance when no program offers this service, falls
                         // back to the plain folder, which is why the lambda holds its own copy of
                         // the path.
                         if (finished->isError())
                             openFolder(folder);
                         // The watcher has no parent and must free itself; deleteLater() waits
                         // until its own signal has been handled.
                         finished->deleteLater();
                     });
}

bool openContainingFolder(const QString& path)
{
    // For a folder given without a trailing slash this is its parent: "/a/b" opens "/a". The
    // result tells whether the desktop took the request.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace Common
