/*
 * Lets tests drive DubbingContextDialog while its requests end in a log instead of in media work.
 * The fixture installs a worker factory, fills a model, and applies the workspace's batch edits
 * back to that model. All workers it makes share one WorkerLog, which is guarded by a mutex so
 * that worker and test may run on different threads. Call setUp first, as build relies on the
 * project path and the factory; build can be repeated for new lines, and tearDown must come last.
 * RecordingTool works on its own and passes data through files in its temporary folder.
 */
#pragma once
// A dubbing workspace over a table model, with a worker that records what the workspace asks of
// it and answers single-line dubs from a script, a host that records boxes and toasts, and
// stand-in tools that record their argument lists.

#include "../support/editpagetesthost.h"
#include "../support/lavfimedia.h"

#include "Frames/dubbing/dubbingcontextdialog.h"
#include "Frames/dubbing/dubbingworker.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "document/subctx_linekey.h"
#include "table/subtitletablemodel.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/axispaneldub.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QThread>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The lists are output, filled by the worker in call order; the trial fields at the end are input
// that steers the answers of onDubDialog. Whoever touches a member while a worker may be running
// has to hold the mutex.
struct WorkerLog {
    QMutex mutex;
    QList<QVariantList> eliminations;
    QList<QVariantList> replacements;
    QList<QVariantList> syntheses;
    QList<OutputVideoArgs> outputArgs;
    QList<QVariantList> audioSyntheses;
    int synthesisStops = 0;
    QList<SubCtx::SubtitleDialog> trialLines;
    // Single-line dubs answer these durations in turn, the last one again and again.
    QList<int> trialDurations{1000};
    // Sent back as the first argument of dubDialogComplete, and read anew for each dub.
    int trialCode = 0;
    int trialDelayMs = 0;

    // Takes a snapshot under the lock, so a test can compare it while the worker goes on
    // appending. Pass a list of this same log, since the mutex guards no other. Do not call it
    // with the mutex held: QMutex is not recursive and the thread would block on itself.
    template <typename T>
    QList<T> copy(const QList<T>& list)
    {
        QMutexLocker lock(&mutex);
        return list;
    }
};

// Except for onDubDialog, the overrides send no answer, so a test that needs the end of a
// separation or synthesis has to emit the signal itself. The log is not owned and must outlive the
// worker.
class RecordingWorker : public DubbingWorker {
public:
    RecordingWorker(const QString* path, int mode, WorkerLog* log)
        : DubbingWorker(path, mode)
        , m_log(log)
    {
    }

    void onDubItemUpdateCheck(QList<QStandardItem*>, bool) override {}
    void onEliminateVocals(QString videoPath, int audioIndex, QString flacPath,
                           bool onlyExtract) override
    {
        QMutexLocker lock(&m_log->mutex);
        m_log->eliminations << QVariantList{videoPath, audioIndex, flacPath, onlyExtract};
    }
    void onReplaceAudio(int startTime, int endTime, int minDuration, QString file1,
                        QString file2) override
    {
        QMutexLocker lock(&m_log->mutex);
        m_log->replacements << QVariantList{startTime, endTime, minDuration, file1, file2};
    }
    void onSynthesisOutput(QList<QStandardItem*> pending, QString videoPath, QString flacPath,
                           int audioIndex, int duration, QString videoCodec, QString subtitlePath,
                           QString outputPath, OutputVideoArgs args, QString srtStyle,
                           bool eliminateOrigin) override
    {
        QMutexLocker lock(&m_log->mutex);
        // The pending items are logged as a count, so the log keeps no pointers into a model that
        // may be replaced.
        m_log->syntheses << QVariantList{pending.size(), videoPath, flacPath, audioIndex,
                                         duration, videoCodec, subtitlePath, outputPath,
                                         srtStyle, eliminateOrigin};
        // Appended under the same lock as the entry above, so equal indexes in syntheses and
        // outputArgs belong to one call.
        m_log->outputArgs << args;
    }
    void onSynthesisAudioOutput(QList<QStandardItem*> pending, QString outputPath) override
    {
        QMutexLocker lock(&m_log->mutex);
        m_log->audioSyntheses << QVariantList{pending.size(), outputPath};
    }
    void onSynthesisTerminate() override
    {
        QMutexLocker lock(&m_log->mutex);
        ++m_log->synthesisStops;
    }
    void onDubDialog(int, SubCtx::SubtitleDialog dlg) override
    {
        int duration = 0;
        int code = 0;
        int delay = 0;
        {
            QMutexLocker lock(&m_log->mutex);
            m_log->trialLines << dlg;
            // A duration is used up only while another one follows: {800, 1200} answers 800, 1200,
            // 1200 and so on. With an empty list value(0) gives 0 where an index access would be
            // out of range.
            duration = m_log->trialDurations.size() > 1 ? m_log->trialDurations.takeFirst()
                                                        : m_log->trialDurations.value(0);
            code = m_log->trialCode;
            delay = m_log->trialDelayMs;
        }
        // The lock is released by now, so the test can read the log during the delay, and a slot
        // called directly by the signal can lock it without a deadlock.
        QThread::msleep(delay);
        emit dubDialogComplete(code, QString(), QStringLiteral("given.flac"), duration);
    }

private:
    WorkerLog* m_log;
};

// A program standing in for ffmpeg or ffplay: it writes its arguments and working folder to
// files, prints the scripted standard error and sleeps the scripted seconds.
class RecordingTool {
public:
    explicit RecordingTool(const QString& name)
        : m_name(name)
    {
        QFile script(path());
        script.open(QIODevice::WriteOnly);
        // The script finds its folder through $0, so it has to be started by the full path. Its
        // behaviour hangs on which files exist: standard error is printed first, then an exit file
        // ends the run before a sleep file is looked at. exec puts sleep in the place of the
        // shell, so killing the started process also ends the sleep.
        script.write("#!/bin/sh\n"
                     "dir=$(dirname \"$0\")\n"
                     "pwd > \"$dir/cwd\"\n"
                     "printf '%s\\n' \"$@\" > \"$dir/args\"\n"
                     "[ -f \"$dir/stderr\" ] && cat \"$dir/stderr\" >&2\n"
                     "[ -f \"$dir/exit\" ] && exit $(cat \"$dir/exit\")\n"
                     "[ -f \"$dir/sleep\" ] && exec sleep $(cat \"$dir/sleep\")\n"
                     "exit 0\n");
        // Closing flushes the script, and Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path() const { return m_dir.filePath(m_name); }
    // The script prints one argument per line, and the final line feed leaves an empty last
    // element to remove: "a\nb\n" gives a and b. An argument that holds a line feed comes back as
    // two. If the tool never ran, the result is empty.
    QStringList arguments() const
    {
        QStringList lines = QString::fromUtf8(read(QStringLiteral("args"))).split('\n');
        lines.removeLast();
        return lines;
    }
    QString workingFolder() const { return QString::fromUtf8(read(QStringLiteral("cwd"))).trimmed(); }
    bool ran() const { return QFile::exists(m_dir.filePath(QStringLiteral("args"))); }
    // Forgets the last run only; scripted standard error, exit code and sleep stay in force for
    // the next one.
    void reset() { QFile::remove(m_dir.filePath(QStringLiteral("args"))); }
    void setStandardError(const QByteArray& text) { write(QStringLiteral("stderr"), text); }
    void setSleep(const QByteArray& seconds) { write(QStringLiteral("sleep"), seconds); }
    void setExitCode(int code) { write(QStringLiteral("exit"), QByteArray::number(code)); }

private:
    // A file that is absent reads the same as an empty one; use ran() to tell whether the tool was
    // started.
    QByteArray read(const QString& name) const
    {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QString& name, const QByteArray& content)
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
    QTemporaryDir m_dir;
    QString m_name;
};

// Status 0 leaves the dub record without language and voice, while another status adds both. Each
// call takes a new key, so lines with equal times can still be told apart.
inline SubCtx::SubtitleDialog dubLine(int start, int end, int status = 0, int duration = 0,
                                      const QString& file = {})
{
    SubCtx::SubtitleDialog l = testLine(start, end, QStringLiteral("line %1").arg(start),
                                        QStringLiteral("orig %1").arg(start));
    l.key = SubCtx::newLineKey();
    l.dubTrans.status = status;
    l.dubTrans.duration = duration;
    l.dubTrans.text = file;
    if (status != 0) {
        l.dubTrans.lang = -1;
        l.dubTrans.voiceCode = QStringLiteral("v1");
    }
    return l;
}

class DubbingOutputFixture {
public:
    QTemporaryDir dir;
    QString project;
    WorkerLog log;
    QPointer<RecordingWorker> worker;
    EditPageTestHost host;
    std::unique_ptr<SubtitleTableModel> model;
    // A guarded pointer, so it reads as null once the dialog is deleted, and deleting it again in
    // build or tearDown does no harm.
    QPointer<DubbingContextDialog> workspace;
    QList<QList<int>> modifiedRows;
    QList<QList<int>> taggedRows;
    // The one audio file every finished line of a fixture names.
    QString dubFile = QStringLiteral("given.flac");

    bool setUp()
    {
        QDir().mkpath(Common::tempPath());
        project = dir.filePath(QStringLiteral("show.zvuml"));
        QFile file(project);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.close();
        // The clip's place is derived from the project path, so project must be set before this.
        const QString audio = Common::dubbingFilePath(project, dubFile);
        QDir().mkpath(QFileInfo(audio).absolutePath());
        // The cloned-voice list makes a worker of its own: the workspace's is the first one.
        DubbingWorker::setFactory([this](const QString* path, int mode) {
            // Calls to the other workers land in the same log, with no mark of who received them.
            auto* made = new RecordingWorker(path, mode, &log);
            if (!worker)
                worker = made;
            return made;
        });
        return makeLavfiMedia(audio, {"-f", "lavfi", "-i", "sine=duration=0.5"});
    }
    void tearDown()
    {
        // The workspace goes before the model it was given. The factory is cleared because its
        // lambda captures this fixture and must not be called after its end.
        delete workspace;
        model.reset();
        DubbingWorker::setFactory({});
    }

    // The owner's part: every batch edit is applied at once.
    void build(const QList<SubCtx::SubtitleDialog>& lines, int mediaDuration = 0)
    {
        // These settings are shared by the whole process, so they are set on each build and
        // nothing carries over from an earlier test.
        GlobalSettings::instance()->dubTargetIsTranslation = true;
        GlobalSettings::instance()->translationProperty = TranslationProperty{0, 16, true, false};
        // The old workspace still refers to the old model, so it must go before the model is
        // replaced below.
        delete workspace;
        // The factory takes a worker only while this is null; without the reset a surviving old
        // worker would hide the new one.
        worker = nullptr;
        host = EditPageTestHost();
        modifiedRows.clear();
        taggedRows.clear();
        model = std::make_unique<SubtitleTableModel>();
        workspace = new DubbingContextDialog(nullptr, 0, &project, {},
                                             [] { return QStringList{"-extra", "arg"}; });
        workspace->setHost(&host);
        workspace->setModel(model.get());
        model->setExtDataSource(workspace);
        // The model is the context object, so this connection ends with it and each build starts
        // with fresh ones.
        QObject::connect(workspace, &DubbingContextDialog::batchModifyDub, model.get(),
                         [this](QList<int> rows, QList<SubCtx::SubtitleDialog> newLines) {
                             modifiedRows << rows;
                             for (int i = 0; i < rows.size(); ++i)
                                 model->updateDialog(rows.at(i), newLines.at(i));
                             // Sorted once, after the loop: sorting in between could move rows,
                             // and the remaining row numbers would then hit other lines.
                             model->sortRowIndex();
                         });
        // Only recorded; the model's tags do not change.
        QObject::connect(workspace, &DubbingContextDialog::addOverlapTag, model.get(),
                         [this](QList<int> rows) { taggedRows << rows; });
        SubCtx::SubtitleData document;
        document.primaryPart.dialogs = lines;
        // The spy has to exist before load, or an early signal would be lost. The wait runs an
        // event loop for at most five seconds, and is skipped for an empty document.
        QSignalSpy sorted(model.get(), &SubtitleTableModel::innerDlgSorted);
        model->load(document);
        if (!lines.isEmpty())
            sorted.wait(5000);
        workspace->setDuration(mediaDuration);
        workspace->resize(1118, 850);
        workspace->show();
        workspace->refreshDubTable();
    }

    template <typename T>
    T* child(const char* name) const
    {
        // Gives null if no child of that type has the object name.
        return workspace->findChild<T*>(QLatin1String(name));
    }
    AxisPanelDub* panel() const { return child<AxisPanelDub>("panelDub"); }
    ExtraData proposal(int row) const { return panel()->extraData(model->item(row, 0)); }
    // The main track first, then the three separation tracks.
    QList<AudioWaveformItemWidget*> tracks() const
    {
        auto* table = child<QTableWidget>("tableWidget");
        // In row 0 the waveform sits inside the cell widget and has to be searched for; in later
        // rows it is the cell widget itself. A cell of another type adds a null entry, so the list
        // index still equals the table row.
        QList<AudioWaveformItemWidget*> rows{
            table->cellWidget(0, 0)->findChild<AudioWaveformItemWidget*>()};
        for (int row = 1; row < table->rowCount(); ++row)
            rows << qobject_cast<AudioWaveformItemWidget*>(table->cellWidget(row, 0));
        return rows;
    }
};
