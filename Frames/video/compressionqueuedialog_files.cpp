/*
 * Turns picked folders and dropped files into queue tasks and pairs videos with subtitles by
 * comparing file names. The pairing works on two candidate lists held by the dialog: a method
 * first fills one from a folder, then bestMatch takes the winner out of it, so a file is handed
 * out once per filling. Drops are sorted by kind and go on to addVideoFile, addSubtitleFile or
 * addDirectory, which skip files already queued and end in appendTask.
 */
#include "Frames/video/compressionqueuedialog.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/common_text.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// Used only to list the videos that addSubtitleFile may pair with; addDirectory and dropEvent ask
// Common::isVideoFileBySuffix instead, so a suffix added here does not reach them.
const QStringList videoNameFilters = {
    "*.asf",  "*.avi",  "*.wm",   "*.wmp",  "*.wmv",   "*.ram",  "*.rm",   "*.rmvb", "*.rp",   "*.rpm",  "*.rt",
    "*.smi",  "*.smil", "*.dat",  "*.m1v",  "*.m2p",   "*.m2t",  "*.m2ts", "*.m2v",  "*.mp2v", "*.mpe",  "*.mpeg",
    "*.mpg",  "*.mpv2", "*.pss",  "*.pva",  "*.tp",    "*.tpr",  "*.ts",   "*.m4b",  "*.m4p",  "*.m4v",  "*.mp4",
    "*.mpeg4", "*.3g2", "*.3gp",  "*.3gp2", "*.3gpp",  "*.mov",  "*.qt",   "*.f4v",  "*.flv",  "*.hlv",  "*.swf",
    "*.ifo",  "*.vob",  "*.amv",  "*.bik",  "*.csf",   "*.divx", "*.evo",  "*.ivm",  "*.mkv",  "*.mxf",  "*.mod",
    "*.mts",  "*.ogm",  "*.pmp",  "*.scm",  "*.tod",   "*.vp6",  "*.webm", "*.xlmv"};

// Lists one pattern at a time, so the order of the patterns becomes the order of the files.
// bestMatch takes the first of equal names, which lets an earlier pattern win: with film.ass and
// film.srt beside film.mp4, "*.ass" before "*.srt" yields film.ass.
QList<QFileInfo> listInOrder(const QString& folder, const QStringList& patterns)
{
    QList<QFileInfo> files;
    for (const QString& pattern : patterns)
        files << Common::listFiles(folder, {pattern});
    return files;
}

} // namespace

QString CompressionQueueDialog::pathWithoutSuffix(const QString& path)
{
    const QFileInfo info(path);
    return QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/') + info.baseName());
}

// A name without a base (".mp4") pairs only with an equal name: every name starts with it, and
// the distance score would divide by its length.
QString CompressionQueueDialog::bestMatch(const QString& path, QList<QFileInfo>& candidates) const
{
    const QString name = QFileInfo(path).completeBaseName();
    int chosen = -1;
    // Three passes, strictest first: equal names, then one name starting with the other, then edit
    // distance. A later pass runs only while chosen is still negative, and in the first two the
    // earliest candidate wins.
    for (int i = 0; i < candidates.size() && chosen < 0; ++i) {
        if (candidates.at(i).completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            chosen = i;
    }
    for (int i = 0; i < candidates.size() && chosen < 0 && !name.isEmpty(); ++i) {
        const QString other = candidates.at(i).completeBaseName();
        if (!other.isEmpty()
            && (other.startsWith(name, Qt::CaseInsensitive) || name.startsWith(other, Qt::CaseInsensitive)))
            chosen = i;
    }
    // The score is 1 minus the distance per character of name and has to exceed 0.6: episode01
    // against episode02 has distance 1 over 9 characters, about 0.89. On a tie the earlier
    // candidate stays.
    float bestScore = 0.6f;
    if (chosen < 0 && !name.isEmpty()) {
        int best = -1;
        for (int i = 0; i < candidates.size(); ++i) {
            const QString other = candidates.at(i).completeBaseName();
            // The distance is at least the difference of the lengths: such a name cannot win.
            if (1.0f - float(std::abs(other.size() - name.size())) / float(name.size()) <= bestScore)
                continue;
            const float distance = float(Common::editDistance(name, other));
            const float score = 1.0f - distance / float(name.size());
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        chosen = best;
    }
    if (chosen < 0)
        return {};
    // Taking the match out of the list keeps a second file from being paired with it until the
    // list is filled again.
    return QDir::toNativeSeparators(candidates.takeAt(chosen).absoluteFilePath());
}

QString CompressionQueueDialog::matchSubtitle(const QString& videoPath)
{
    return bestMatch(videoPath, subtitleCandidates);
}

QString CompressionQueueDialog::matchVideo(const QString& subtitlePath)
{
    return bestMatch(subtitlePath, videoCandidates);
}

QString CompressionQueueDialog::pairSubtitle(const QString& videoPath)
{
    // Replaces whatever an earlier call left, so matching starts from the full folder. Here .ass
    // comes first and .zvuml last, whereas addDirectory puts .zvuml first.
    subtitleCandidates = listInOrder(QFileInfo(videoPath).absolutePath(), {"*.ass", "*.srt", "*.zvuml"});
    return matchSubtitle(videoPath);
}

QString CompressionQueueDialog::outputPathFor(const QString& path) const
{
    return Common::derivedFilePath(path, tr("_compressed"), QStringLiteral("mp4"));
}

CompressionQueueDialog::Task CompressionQueueDialog::newTask(const QString& video, const QString& subtitle,
                                                             const QString& namedAfter) const
{
    Task task;
    task.params.inputs = {{video, subtitle}};
    task.params.output = outputPathFor(namedAfter);
    return task;
}

// False means only that the video is already queued. After true the task has been appended, which
// dropEvent relies on when it reads tasks.last().
bool CompressionQueueDialog::addVideoFile(const QString& path, Task task)
{
    if (hasVideo(path))
        return false;
    if (task.params.inputs.isEmpty())
        task.params.inputs = {{path, QString()}};
    // A subtitle that came with the task is kept; the folder is searched only when there is none.
    if (task.params.inputs.first().second.isEmpty())
        task.params.inputs.first().second = pairSubtitle(path);
    appendTask(task);
    return true;
}

// False again means already queued and nothing else: a subtitle without a video gets its toast
// here and returns true, so dropEvent adds no exists message.
bool CompressionQueueDialog::addSubtitleFile(const QString& path, Task task)
{
    if (hasSubtitle(path))
        return false;
    videoCandidates = Common::listFiles(QFileInfo(path).absolutePath(), videoNameFilters);
    const QString video = matchVideo(path);
    if (video.isEmpty()) {
        showToast(tr("File \"%1\" does not match to video!").arg(QFileInfo(path).fileName()));
        return true;
    }
    if (hasVideo(video))
        return true;
    if (task.params.inputs.isEmpty())
        task.params.inputs = {{QString(), path}};
    task.params.inputs.first().first = video;
    // Named after the subtitle, not the video; this replaces any output path that came with the
    // task.
    task.params.output = outputPathFor(path);
    appendTask(task);
    return true;
}

void CompressionQueueDialog::on_addDirButton_clicked()
{
    addDirectory(QString(), true);
}

void CompressionQueueDialog::addDirectory(const QString& folder, bool ask)
{
    QString chosen = folder;
    // An empty folder asks for one; still empty afterwards means that nothing was chosen.
    if (chosen.isEmpty())
        chosen = Common::getExistingDirectory(this);
    if (chosen.isEmpty())
        return;
    // With ask false, as for dropped folders, pairing is on without a question.
    const bool pair = !ask || Common::questionBox(tr("Match a subtitle for every video files?"), this);
    // Filled once for the whole loop, so a subtitle matched to one video is no longer offered to
    // the next.
    if (pair)
        subtitleCandidates = listInOrder(chosen, {"*.zvuml", "*.ass", "*.srt"});
    for (const QFileInfo& file : Common::listFiles(chosen, {})) {
        const QString video = QDir::toNativeSeparators(file.absoluteFilePath());
        if (!Common::isVideoFileBySuffix(video) || hasVideo(video))
            continue;
        appendTask(newTask(video, pair ? matchSubtitle(video) : QString(), video));
    }
}

void CompressionQueueDialog::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers no drop unless the enter event was accepted.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CompressionQueueDialog::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QStringList videos, subtitles, folders;
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString path = QDir::toNativeSeparators(url.toLocalFile());
        if (Common::isVideoFileBySuffix(path))
            videos << path;
        else if (Common::isSrtAssOrProjectFile(path))
            subtitles << path;
        else if (QFileInfo(path).isDir())
            folders << path;
    }
    // Counted before the loop below removes paired subtitles, so a single subtitle left over from
    // several does not bring up the exists message.
    const int droppedSubtitles = subtitles.size();
    for (const QString& video : qAsConst(videos)) {
        if (!addVideoFile(video, newTask(video, QString(), video))) {
            if (videos.size() == 1)
                showExistsMessage(video);
            continue;
        }
        const QString paired = tasks.last().params.inputs.first().second;
        if (paired.isEmpty())
            continue;
        const QString pairedBase = pathWithoutSuffix(paired);
        // The paired subtitle may be among the dropped files too, perhaps in several formats. If
        // film.ass was paired, film.ass and film.srt from the same folder both go and are not
        // matched again below.
        subtitles.erase(std::remove_if(subtitles.begin(), subtitles.end(),
                                       [&](const QString& subtitle) { return pathWithoutSuffix(subtitle) == pairedBase; }),
                        subtitles.end());
    }
    // Runs after the videos, so only subtitles that no dropped video accounted for look for a
    // video in their own folder.
    for (const QString& subtitle : qAsConst(subtitles)) {
        Task task;
        task.params.inputs = {{QString(), subtitle}};
        if (!addSubtitleFile(subtitle, task) && droppedSubtitles == 1)
            showExistsMessage(subtitle);
    }
    for (const QString& folder : qAsConst(folders))
        addDirectory(folder, false);
    event->acceptProposedAction();
}
