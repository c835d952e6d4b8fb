/*
 * Keeps the state of a dubbing pass: the queue of items, the project path and folder the pass
 * works with, and the stop flags. A pass begins when items are attached and ends when the queue is
 * cleared or runs dry. A stop is a flag plus a terminate signal; the flag is honoured at the next
 * checkpoint, and the flags are reset once the end has been signalled. Lines are copied out of the
 * model under its lock.
 */
#include "Frames/dubbing/dubbingworker.h"

#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/mediataskterminater.h"
#include "table/subtitletablemodel.h"

#include <QMutexLocker>
#include <QStandardItem>

namespace {

DubbingWorker::Factory& factory()
{
    // Built on first use, so a factory can be set at any time without depending on the order in
    // which static objects are initialised.
    static DubbingWorker::Factory instance;
    return instance;
}

} // namespace

DubbingWorker::DubbingWorker(const QString* projectFilePath, int dubMode, QObject* parent)
    : QObject(parent)
    , m_dubTerminater(new MediaTaskTerminater)
    , m_auditionTerminater(new MediaTaskTerminater)
    , m_synthesisTerminater(new MediaTaskTerminater)
    , m_projectFilePath(projectFilePath)
    , m_dubMode(dubMode)
{
    // The worker listens to its own end signals, so whichever step reports a stop also resets the
    // stop flags.
    connect(this, &DubbingWorker::dubTerminated, this, &DubbingWorker::onWorkTerminated);
    connect(this, &DubbingWorker::synthesisTerminated, this, &DubbingWorker::onWorkTerminated);
}

DubbingWorker::~DubbingWorker() = default;

DubbingWorker* DubbingWorker::create(const QString* projectFilePath, int dubMode)
{
    if (factory())
        return factory()(projectFilePath, dubMode);
    return new DubbingWorker(projectFilePath, dubMode);
}

void DubbingWorker::setFactory(Factory newFactory)
{
    factory() = std::move(newFactory);
}

void DubbingWorker::setExtraInputArgsCallback(InputArgsCallback callback)
{
    m_extraInputArgs = std::move(callback);
}

void DubbingWorker::setModel(SubtitleTableModel* model)
{
    m_model = model;
}

void DubbingWorker::onAttachDubPendingList(QList<QStandardItem*> items)
{
    // The path is copied only when a pass begins. Items attached to a running pass join its queue
    // and keep its project, even if the owner's string has changed since.
    if (!m_passRunning && m_projectFilePath)
        m_passProjectPath = *m_projectFilePath;
    m_passRunning = true;
    m_queue << items;
}

// A stop reaches a pass whenever one runs, also while an audition is in flight beside it.
void DubbingWorker::onDubTerminate()
{
    if (!m_passRunning)
        return;
    // The flag is set before the signal, so code that wakes from an interrupted wait already finds
    // the request.
    m_stopRequested = true;
    emit m_dubTerminater->terminate();
}

void DubbingWorker::onSynthesisTerminate()
{
    // Job kind 0 belongs to this slot and 1 to onEliminateTerminate; a stop for the other kind is
    // ignored, as both share one flag and one terminater.
    if (m_jobKind != 0)
        return;
    m_synthesisStop = true;
    emit m_synthesisTerminater->terminate();
}

void DubbingWorker::onEliminateTerminate()
{
    if (m_jobKind != 1)
        return;
    m_synthesisStop = true;
    emit m_synthesisTerminater->terminate();
}

void DubbingWorker::onWorkTerminated()
{
    m_stopRequested = false;
    m_synthesisStop = false;
}

// True ends the pass, but the stop flag stays set until dubTerminated is emitted, which the caller
// must do.
bool DubbingWorker::checkDubTerminate()
{
    if (!m_stopRequested)
        return false;
    m_dubbingFolder.clear();
    clearQueue();
    return true;
}

QString DubbingWorker::projectPath() const
{
    return m_projectFilePath ? *m_projectFilePath : QString();
}

// Computed once per pass; outside a pass the owner may have opened another project meanwhile.
QString DubbingWorker::dubbingFolder() const
{
    if (!m_passRunning)
        return Common::dubbingFilePath(projectPath(), QString());
    if (m_dubbingFolder.isEmpty())
        m_dubbingFolder = Common::dubbingFilePath(projectPath(), QString());
    return m_dubbingFolder;
}

QStringList DubbingWorker::inputArgs() const
{
    return m_extraInputArgs ? m_extraInputArgs() : QStringList();
}

// The result refers into `line` and is valid only as long as that line lives. Every mode but 0
// counts as cloned.
const SubCtx::DubData& DubbingWorker::currentRecord(const SubCtx::SubtitleDialog& line, int dubMode)
{
    const bool translation = GlobalSettings::instance()->dubTargetIsTranslation;
    if (dubMode == 0)
        return translation ? line.dubTrans : line.dubOrigin;
    return translation ? line.cloneTrans : line.cloneOrigin;
}

QStandardItem* DubbingWorker::takeNext()
{
    return m_queue.isEmpty() ? nullptr : m_queue.takeFirst();
}

bool DubbingWorker::lineOfItem(QStandardItem* item, SubCtx::SubtitleDialog& line) const
{
    const QPointer<SubtitleTableModel> model = m_model;
    if (!model)
        return false;
    QMutexLocker lock(model->mutex());
    // Queued pointers may have outlived their place in the table, so the model is asked about the
    // item before item->row() touches it, under the same lock that guards the read.
    if (!model->isItemPending(item))
        return false;
    line = model->dialogAt(item->row());
    return true;
}

// Unlike checkDubTerminate, this resets the flag itself and leaves the queue and the pass as they
// are.
bool DubbingWorker::takeStopRequest()
{
    const bool requested = m_stopRequested;
    m_stopRequested = false;
    return requested;
}

void DubbingWorker::clearQueue()
{
    m_queue.clear();
    m_passRunning = false;
}
