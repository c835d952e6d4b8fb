#pragma once
// Writes a page's autosave copy (or another copy of its document, such as an archive) from a
// snapshot of its table on a pool thread, so that the tick of a long document costs the GUI
// thread only the snapshot: the rows' lines are shared, not copied, and the document is put
// together off the GUI thread. One write at a time.

#include "core/translationproperty.h"
#include "document/projectpart.h"
#include "document/subctx.h"
#include "table/subtitlemodelbase.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ProjectData;

class AutoSaveWriter : public QObject
{
    Q_OBJECT

public:
    struct Job {
        SubtitleModelBase::LineSnapshot lines;
        // The project's parts as the snapshot saw them; the table's lines replace their part.
        QList<ProjectPart> parts;
        bool mergeParts = false;
        // Without it only the part is put together: nothing goes to `path`.
        bool writeCopy = true;
        QString path;
        int stage = 2;
        TranslationProperty languages;
        // Taken into the copy when set.
        QString videoPath;
        // A copy without lines is refused, as a save of a timed project is.
        bool requireLines = false;
        // The written copy's SHA-1 comes back as `copyHash`.
        bool hashCopy = false;
        // Run on the pool thread after the copy with the document of every part's lines in one
        // list; its answer comes back as `alsoWritten`.
        std::function<bool(const SubCtx::SubtitleData& allLines)> alsoWrite;
        // Run on the pool thread in place of all the above, given the snapshot's document
        // without its lines, how many there are and a way to take them a piece at a time; its
        // answer comes back as `alsoWritten`.
        std::function<bool(const SubCtx::SubtitleData& info, int lineCount,
                           const std::function<bool(QList<SubCtx::SubtitleDialog>&)>& nextPiece)>
            writeEachPiece;
    };
    struct Done {
        Job job;
        // The table's lines as the document of their part, for the project's part store; left
        // empty by a copy written a piece at a time, which a job with parts never is.
        SubCtx::SubtitleData part;
        bool written = false;
        // The copy was not written for want of disk space.
        bool diskFull = false;
        bool alsoWritten = true;
        QByteArray copyHash;
        // The write let go of the table's lines before it was through: nothing was written, the
        // copy before it is whole, and a new copy is to be asked for.
        bool abandoned = false;
    };

    // A copy that is written a piece of lines at a time takes this many lines a piece.
    static constexpr int kLinesPerPiece = 1000;

    AutoSaveWriter(QObject* parent, std::function<void(const Done&)> finished);
    ~AutoSaveWriter() override;

    static Done write(Job job);
    // False while the previous write runs: the caller tries again at its next tick.
    bool post(Job job);
    bool isBusy() const { return m_watcher.isRunning(); }
    // A save deletes the copy after this, so no write may finish behind it.
    void waitForWrite() { m_watcher.waitForFinished(); }
    // Waits for the running write and hands its result over now rather than at the next turn
    // of the event loop.
    void finishWrite();
    // An edit of many lines calls this first, so that it writes them in place rather than
    // copying each one the running write still shares: the write lets go of them at once and is
    // given up at its next piece. Waits at most for the piece being taken.
    void letGoOfLines();

    // Stores the written part only over the part the snapshot replaced: a later store (a save,
    // another project) holds newer lines.
    static void storeWrittenPart(ProjectData& project, const SubCtx::SubtitleData& part,
                                 const QList<ProjectPart>& partsSeen);

private:
    struct HeldLines;
    static Done write(Job job, HeldLines& held);
    static bool writeInPieces(const Job& job, HeldLines& held, bool& abandoned);
    // Copies the next piece of the held lines into `piece` and lets go of them; false when
    // they were let go of first.
    static bool takePiece(HeldLines& held, int& taken, QList<SubCtx::SubtitleDialog>& piece);
    static bool writeEachPiece(const Job& job, HeldLines& held, bool& abandoned);
    static bool takeDocument(Job& job, HeldLines& held, SubCtx::SubtitleData& document);
    void deliver();

    QFutureWatcher<Done> m_watcher;
    // The running write's lines, shared with its thread.
    std::shared_ptr<HeldLines> m_held;
    std::function<void(const Done&)> m_finished;
};
