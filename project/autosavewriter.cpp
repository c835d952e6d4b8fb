#include "project/autosavewriter.h"

#include "core/common_files.h"
#include "document/projectdata.h"
#include "formats/srtparser.h"
#include "formats/subtitleparserbase.h"
#include "project/projectmanage.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QFuture>
#include <QMutex>
#include <QtConcurrent>

#include <algorithm>
#include <utility>

// The lines a write still has to take, which the GUI thread may take away from it between two
// of its pieces.
struct AutoSaveWriter::HeldLines {
    QMutex mutex;
    QVector<SubtitleModelItem::LineRef> lines;
    bool letGo = false;
};

namespace {

QByteArray sha1OfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return hash.result();
}

// Whether the copy alone is made of the lines, in a format whose writer puts them in the order
// of their starts.
bool writtenInStartOrderOnly(const AutoSaveWriter::Job& job)
{
    return job.writeCopy && job.parts.isEmpty() && !job.alsoWrite && !job.lines.partsMode
           && !Common::isProjectFile(job.path)
           && SubtitleParserBase::readersNeedStartOrder(job.lines.info.format);
}

// Ordering the shared lines spares the writer a reordered copy of every line.
void putInStartOrder(QVector<SubtitleModelItem::LineRef>& lines)
{
    const auto startOf = [](const SubtitleModelItem::LineRef& ref) {
        return ref ? ref->line.start : 0;
    };
    std::stable_sort(lines.begin(), lines.end(),
                     [&startOf](const SubtitleModelItem::LineRef& a,
                                const SubtitleModelItem::LineRef& b) {
                         return startOf(a) < startOf(b);
                     });
}

bool writtenInPieces(const AutoSaveWriter::Job& job)
{
    constexpr int kSubRipFormat = 0;
    return writtenInStartOrderOnly(job) && job.lines.info.format == kSubRipFormat;
}

} // namespace

// Each piece of lines is copied from the shared ones as it is written and let go of then: the
// write never holds a second copy of a film, and an edit during it copies only the lines it
// edits that are still to be written, or none when it has the write let go of them.
bool AutoSaveWriter::writeInPieces(const Job& job, HeldLines& held, bool& abandoned)
{
    Common::beginSave();
    const int count = held.lines.size();
    if (job.requireLines && count == 0) {
        qCritical() << "subtitle is Empty";
        return false;
    }
    SrtParser writer;
    writer.setTranslationProperty(job.languages);
    SubCtx::SubtitleData piece = job.lines.info;
    int written = 0;
    bool started = false;
    const auto nextPiece = [&](QString& text) {
        if (std::exchange(started, true) && written == count)
            return false;
        piece.primaryPart.dialogs.clear();
        if ((abandoned = !takePiece(held, written, piece.primaryPart.dialogs)))
            return false;
        writer.setLinesBefore(written - piece.primaryPart.dialogs.size());
        writer.save(piece, text, false, false, 0, false, false);
        return true;
    };
    return ProjectManage::writeUtf8(job.path, nextPiece, false, [&abandoned] { return abandoned; });
}

bool AutoSaveWriter::takePiece(HeldLines& held, int& taken, QList<SubCtx::SubtitleDialog>& piece)
{
    const QMutexLocker locker(&held.mutex);
    if (held.letGo)
        return false;
    for (const int end = std::min(taken + kLinesPerPiece, int(held.lines.size())); taken < end;
         ++taken) {
        SubtitleModelItem::LineRef& line = held.lines[taken];
        piece << (line ? line->line : SubCtx::SubtitleDialog());
        line.reset();
    }
    return true;
}

bool AutoSaveWriter::writeEachPiece(const Job& job, HeldLines& held, bool& abandoned)
{
    int count = 0;
    {
        const QMutexLocker locker(&held.mutex);
        if ((abandoned = held.letGo))
            return false;
        count = held.lines.size();
    }
    int taken = 0;
    const auto nextPiece = [&](QList<SubCtx::SubtitleDialog>& piece) {
        piece.clear();
        abandoned = !takePiece(held, taken, piece);
        return !abandoned;
    };
    return job.writeEachPiece(job.lines.info, count, nextPiece);
}

namespace {

void noteCopyWritten(const AutoSaveWriter::Job& job, AutoSaveWriter::Done& done, bool written)
{
    done.written = written;
    // Read on the thread that wrote: the outcome is kept per thread.
    done.diskFull = !written && Common::lastSaveFoundDiskFull();
    if (!written)
        qWarning().noquote() << "Autosave copy not written:" << job.path;
    else if (job.hashCopy)
        done.copyHash = sha1OfFile(job.path);
}

} // namespace

AutoSaveWriter::AutoSaveWriter(QObject* parent, std::function<void(const Done&)> finished)
    : QObject(parent)
    , m_finished(std::move(finished))
{
    connect(&m_watcher, &QFutureWatcher<Done>::finished, this, &AutoSaveWriter::deliver);
}

AutoSaveWriter::~AutoSaveWriter()
{
    m_watcher.waitForFinished();
}

// The held lines as the document of their part, copied a piece at a time and let go of as they
// are (each row an edit writes while it is shared is copied first), so that an edit of many
// lines waits for one piece at most; false when they were let go of for it first.
bool AutoSaveWriter::takeDocument(Job& job, HeldLines& held, SubCtx::SubtitleData& document)
{
    {
        const QMutexLocker locker(&held.mutex);
        if (held.letGo)
            return false;
        if (writtenInStartOrderOnly(job))
            putInStartOrder(held.lines);
        if (job.lines.partsMode) {
            // Grouped by part all at once: only a task's parts are copied so.
            job.lines.lines = std::move(held.lines);
            job.lines.toDocument(document);
            return true;
        }
    }
    document = job.lines.info;
    QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    for (int taken = 0;;) {
        const QMutexLocker locker(&held.mutex);
        if (held.letGo)
            return false;
        const int count = held.lines.size();
        if (taken == count)
            return true;
        lines.reserve(count);
        for (const int end = std::min(taken + kLinesPerPiece, count); taken < end; ++taken) {
            SubtitleModelItem::LineRef& line = held.lines[taken];
            lines << (line ? line->line : SubCtx::SubtitleDialog());
            line.reset();
        }
    }
}

AutoSaveWriter::Done AutoSaveWriter::write(Job job)
{
    HeldLines held;
    held.lines = std::move(job.lines.lines);
    return write(std::move(job), held);
}

AutoSaveWriter::Done AutoSaveWriter::write(Job job, HeldLines& held)
{
    Done done;
    if (job.writeEachPiece) {
        bool abandoned = false;
        done.alsoWritten = writeEachPiece(job, held, abandoned);
        done.abandoned = abandoned;
        done.job = std::move(job);
        return done;
    }
    if (writtenInPieces(job)) {
        {
            const QMutexLocker locker(&held.mutex);
            putInStartOrder(held.lines);
        }
        bool abandoned = false;
        const bool written = writeInPieces(job, held, abandoned);
        done.abandoned = abandoned;
        if (!abandoned)
            noteCopyWritten(job, done, written);
        done.job = std::move(job);
        return done;
    }
    if (!takeDocument(job, held, done.part)) {
        done.part = {};
        done.abandoned = true;
        done.job = std::move(job);
        return done;
    }
    job.lines = {};
    SubCtx::SubtitleData document = done.part;
    ProjectData project;
    if (!job.parts.isEmpty()) {
        project.appendParts(job.parts);
        project.storePartData(document);
        if (job.mergeParts && job.writeCopy)
            project.mergedSubtitleData(document, true);
    }
    if (job.writeCopy) {
        if (!job.videoPath.isEmpty())
            document.videoPath = job.videoPath;
        noteCopyWritten(job, done,
                        ProjectManage::writeDocumentAs(document, job.path, job.stage,
                                                       document.format, job.languages,
                                                       job.requireLines));
    }
    if (job.alsoWrite) {
        SubCtx::SubtitleData allLines = done.part;
        if (job.mergeParts && !job.parts.isEmpty())
            project.mergedSubtitleData(allLines, false);
        done.alsoWritten = job.alsoWrite(allLines);
    }
    done.job = std::move(job);
    return done;
}

bool AutoSaveWriter::post(Job job)
{
    if (isBusy())
        return false;
    m_held = std::make_shared<HeldLines>();
    m_held->lines = std::move(job.lines.lines);
    m_watcher.setFuture(QtConcurrent::run([job = std::move(job), held = m_held]() mutable {
        return write(std::move(job), *held);
    }));
    return true;
}

void AutoSaveWriter::letGoOfLines()
{
    if (!m_held)
        return;
    // Dropped once the lock is let go of.
    QVector<SubtitleModelItem::LineRef> lines;
    {
        const QMutexLocker locker(&m_held->mutex);
        m_held->letGo = true;
        lines.swap(m_held->lines);
    }
}

void AutoSaveWriter::finishWrite()
{
    m_watcher.waitForFinished();
    deliver();
}

void AutoSaveWriter::deliver()
{
    if (m_watcher.future().resultCount() == 0)
        return;
    Done done = m_watcher.result();
    m_watcher.setFuture(QFuture<Done>());
    m_held.reset();
    m_finished(done);
    // The lines this copy holds the last share of, old and new, are freed off the GUI thread.
    QtConcurrent::run([done = std::move(done)] { (void)done; });
}

void AutoSaveWriter::storeWrittenPart(ProjectData& project, const SubCtx::SubtitleData& part,
                                      const QList<ProjectPart>& partsSeen)
{
    const QList<ProjectPart> parts = project.parts();
    if (parts.size() != partsSeen.size())
        return;
    for (int i = 0; i < parts.size(); ++i) {
        const SubCtx::SubtitlePart& stored = parts.at(i).data.primaryPart;
        if (stored.id != part.primaryPart.id)
            continue;
        if (stored.dialogs.isSharedWith(partsSeen.at(i).data.primaryPart.dialogs))
            project.storePartData(part);
        return;
    }
}
