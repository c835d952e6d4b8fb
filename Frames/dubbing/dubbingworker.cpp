#include "Frames/dubbing/dubbingworker.h"

#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "table/subtitletablemodel.h"

#include <QFile>

#include <QMutexLocker>
#include <QStandardItem>

namespace {

DubbingWorker::Factory& factory()
{
    static DubbingWorker::Factory instance;
    return instance;
}

} // namespace

DubbingWorker::DubbingWorker(const QString* projectFilePath, int dubMode, QObject* parent)
    : QObject(parent)
    , m_projectFilePath(projectFilePath)
    , m_dubMode(dubMode)
{
}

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

QString DubbingWorker::preparedText(const SubCtx::SubtitleDialog& line, const QString& text) const
{
    if (!m_model || line.dictIds.isEmpty())
        return text;
    SubtitleTableModel::KeyMarkups pairs;
    m_model->dubHighlightConditionsForLine(line, pairs, true);
    QString prepared = text;
    for (const auto& pair : pairs)
        prepared.replace(pair.first, pair.second);
    return prepared;
}

void DubbingWorker::onAttachDubPendingList(QList<QStandardItem*> items)
{
    if (!m_passRunning && m_projectFilePath)
        m_passProjectPath = *m_projectFilePath;
    m_passRunning = true;
    m_queue << items;
}

void DubbingWorker::onDubNext()
{
    if (takeStopRequest()) {
        clearQueue();
        emit dubTerminated();
        return;
    }
    QStandardItem* item = takeNext();
    if (!item) {
        m_passRunning = false;
        emit dubFinished();
        return;
    }
    emit dubStart(item);
    emit dubComplete(item, ServiceMessage, tr("Dubbing is not available in this version."),
                     QString(), 0);
    emit dubNext();
}

void DubbingWorker::onDubTerminate()
{
    if (m_passRunning)
        m_stopRequested = true;
}

void DubbingWorker::onDubDialog(int, SubCtx::SubtitleDialog)
{
    emit dubDialogComplete(ServiceMessage, tr("Dubbing is not available in this version."),
                           QString(), 0);
}

// Without the engine there is no cache name to compare: only audio that is gone is reported.
void DubbingWorker::onDubItemUpdateCheck(QList<QStandardItem*> items, bool)
{
    const QString projectPath = m_projectFilePath ? *m_projectFilePath : QString();
    const int index = (m_dubMode == 1 ? 2 : 0)
        + (GlobalSettings::instance()->dubTargetIsTranslation ? 0 : 1);
    bool changed = false;
    for (QStandardItem* item : items) {
        SubCtx::SubtitleDialog line;
        if (!lineOfItem(item, line))
            continue;
        const SubCtx::DubData* records[] = {&line.dubTrans, &line.dubOrigin, &line.cloneTrans,
                                            &line.cloneOrigin};
        const SubCtx::DubData& record = *records[index];
        if (record.status != 3)
            continue;
        if (record.text.isEmpty()
            || !QFile::exists(Common::dubbingFilePath(projectPath, record.text))) {
            emit dubItemUpdated(item, 1, 0);
            changed = true;
        }
    }
    emit dubItemUpdateFinished(changed);
}

void DubbingWorker::onSynthesisOutput(QList<QStandardItem*>, QString, QString, int, int, QString,
                                      QString, QString, OutputVideoArgs, QString, bool)
{
    emit synthesisOutputUpdateStatus(-1, tr("Create failure"));
    emit synthesisOutputFinished(false, QString());
}

void DubbingWorker::onSynthesisAudioOutput(QList<QStandardItem*>, QString)
{
    emit synthesisOutputUpdateStatus(-1, tr("Create failure"));
    emit synthesisOutputFinished(false, QString());
}

void DubbingWorker::onSynthesisTerminate() {}

void DubbingWorker::onEliminateVocals(QString, int, QString, bool)
{
    emit eliminateVocalsFinished(false, tr("Dubbing is not available in this version."), {});
}

void DubbingWorker::onEliminateTerminate() {}

void DubbingWorker::onReplaceAudio(int, int, int, QString, QString)
{
    emit replaceAudioFinished(QString());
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
    if (!model->isItemPending(item))
        return false;
    line = model->dialogAt(item->row());
    return true;
}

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
