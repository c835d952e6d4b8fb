// Opening a cloud task on the page.

#include "Frames/edit/subtitleeditpage.h"

#include <QDebug>

// The task query and the loading of its parts are not built yet: a request to open a task is
// logged and leaves the open document as it is.
void SubtitleEditPage::openTask(qint64 taskId, qint64 taskMemberId, bool /*askVideo*/,
                                std::function<void()> /*callback*/)
{
    qWarning() << "SubtitleEditPage: opening cloud tasks is not available; task" << taskId
               << "member" << taskMemberId;
}

void SubtitleEditPage::setProjectVideo(const QString& /*path*/, bool /*askReplace*/) {}
