// Temporary stand-ins for functions other features of the page define; deleted when they land.

#include "Frames/edit/subtitleeditpage.h"

void SubtitleEditPage::showTermConflict(qint64 /*baseId*/, const TBCtx::Term& /*term*/) {}

void SubtitleEditPage::appendConflictTerm(qint64 /*baseId*/, const QString& /*baseName*/,
                                          const TBCtx::Term& /*term*/)
{
}

void SubtitleEditPage::clearConflictTerms() {}

bool SubtitleEditPage::saveProjectToLocal(QString /*forceErrorNotify*/)
{
    return true;
}

bool SubtitleEditPage::syncProjectToServer(std::function<void()> /*successCallback*/)
{
    return false;
}

QString SubtitleEditPage::taskDetailUrl(qint64 /*taskId*/, const QString& /*taskName*/)
{
    return QString();
}
