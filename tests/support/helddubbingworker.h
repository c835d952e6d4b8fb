#pragma once
// A dubbing engine that starts each line and holds it until it is told to stop, so a workspace
// stays busy for as long as a test needs.

#include "Frames/dubbing/dubbingcontextdialog.h"
#include "Frames/dubbing/dubbingworker.h"
#include "core/globalsettings.h"
#include "table/subtitletablemodel.h"

#include <QAbstractButton>
#include <QStandardItem>

class HeldDubbingWorker : public DubbingWorker {
public:
    using DubbingWorker::DubbingWorker;

    void onDubNext() override
    {
        if (QStandardItem* item = takeNext())
            emit dubStart(item);
        else
            emit dubFinished();
    }

    void onDubTerminate() override
    {
        clearQueue();
        emit dubTerminated();
    }
};

// Workspaces made after this call get the held engine.
inline void useHeldDubbingWorkers()
{
    DubbingWorker::setFactory([](const QString* path, int mode) { return new HeldDubbingWorker(path, mode); });
}

// Loads one configured line into the workspace's model and starts a held pass; true when the
// workspace is busy.
inline bool startHeldPass(DubbingContextDialog* workspace, SubtitleTableModel* model)
{
    GlobalSettings::instance()->setHasTtsPermission(true);
    SubCtx::SubtitleData document;
    SubCtx::SubtitleDialog line;
    line.end = 1000;
    line.ext.original = line.ext.translation = QStringLiteral("held");
    for (SubCtx::DubData* record : {&line.dubTrans, &line.dubOrigin}) {
        record->status = 1;
        record->lang = 16;
        record->voiceCode = QStringLiteral("v1");
    }
    document.primaryPart.dialogs << line;
    model->load(document);
    workspace->refreshDubTable();
    auto* button = workspace->findChild<QAbstractButton*>(QStringLiteral("allDubbingPushButton"));
    if (!button)
        return false;
    button->click();
    return workspace->isBusy();
}
