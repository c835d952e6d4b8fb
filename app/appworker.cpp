/*
 * Registers the types that signals carry between threads and clears old files out of the temporary
 * folder. The constructor does the registration, and initEnv() creates the folder and starts the
 * recursive clean-up.
 */
#include "app/appworker.h"
#include "Frames/asseditor/asstextcells.h"
#include "formats/assrubyref.h"

#include "core/common_paths.h"
#include "document/subctx.h"
#include "net/tbctx_term.h"
#include "table/subtitletablemodel.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QSet>
#include <QVector>

namespace {

// Linux file systems without a birth time report an invalid one; the modification time stands in.
QDateTime creationTime(const QFileInfo& info)
{
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.lastModified();
}

} // namespace

AppWorker::AppWorker(QObject* parent)
    : QObject(parent)
{
    // Queued connections look up argument types by name at run time, so a type missing here would
    // make such a signal fail to arrive.
    qRegisterMetaType<QSet<int>>("QSet<int>");
    qRegisterMetaType<QList<HighlightHelper::HighlightCondition>>(
        "QList<HighlightHelper::HighlightCondition>");
    qRegisterMetaType<QList<QPair<QString, QList<QPair<QString, int>>>>>(
        "QList<QPair<QString, QList<QPair<QString, int>>>>");
    qRegisterMetaType<QList<SubCtx::SubtitleDialog>>("QList<SubCtx::SubtitleDialog>");
    qRegisterMetaType<QList<int>>("QList<int>");
    qRegisterMetaType<TBCtx::Term>("TBCtx::Term");
    qRegisterMetaType<QList<TBCtx::Term>>("QList<TBCtx::Term>");
    qRegisterMetaType<QMap<qint64, qint64>>("QMap<qint64,qint64>");
    qRegisterMetaType<SubCtx::SubPunctProcessInfo>("SubCtx::SubPunctProcessInfo");
    qRegisterMetaType<QVector<int>>("QVector<int>");
    qRegisterMetaType<QStandardItem*>("QStandardItem*");
    qRegisterMetaType<AssRubyRef>("AssRubyRef");
    qRegisterMetaType<QWeakPointer<AssRuby>>("QWeakPointer<AssRuby>");
    qRegisterMetaType<QWeakPointer<AssPieceInfo>>("QWeakPointer<AssPieceInfo>");
}

void AppWorker::initEnv()
{
    const QString folder = Common::tempPath();
    if (!QDir().mkpath(folder)) {
        qDebug() << "Dont mkdir tempFilePath :" << folder;
        return;
    }
    cleanOldFiles(folder, 1);
}

// Removes old files at every depth but leaves the folders, even emptied ones. False means only
// that the folder does not exist; a file that cannot be removed is passed over.
bool AppWorker::cleanOldFiles(const QString& folder, int days, const QDateTime& now)
{
    QDir dir(folder);
    if (!dir.exists())
        return false;
    // With days 1 and now at noon on the 10th, files created before noon on the 9th go. The
    // recursion passes now on, so the whole tree is measured against one limit.
    const QDateTime limit = now.addDays(-days);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        // isDir() follows links, so a link to a folder matches neither branch: it is not entered,
        // which keeps the clean-up inside the tree, and not deleted.
        if (entry.isDir() && !entry.isSymLink())
            cleanOldFiles(entry.filePath(), days, now);
        else if (!entry.isDir() && creationTime(entry) < limit)
            QFile::remove(entry.filePath());
    }
    return true;
}
