#pragma once
// Edit page tests against the stand-in service: the service started once with the program's
// settings pointed at it, a new page with a fresh host for every test, and the page closed with
// its deferred deletions done. A box that misses the host is caught into `escaped`.

#include "tests/support/catchrealboxes.h"
#include "tests/support/editpagetesthost.h"
#include "tests/support/standinsession.h"

#include <QCoreApplication>
#include <QEvent>

inline bool startStandInForPages(FakeService& service, QStringList& escaped,
                                 const QString& userDataPath)
{
    catchRealBoxes(escaped);
    if (!service.start())
        return false;
    useStandInService(service);
    GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, userDataPath);
    return true;
}

// Forgets the requests and rules of the test before.
template <typename Host>
SubtitleEditPage* newStandInPage(FakeService& service, Host& host)
{
    service.clearRequests();
    service.clearReplies();
    host = Host();
    auto* page = new SubtitleEditPage;
    page->setHost(&host);
    return page;
}

inline void closeStandInPage(SubtitleEditPage*& page)
{
    delete page;
    page = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
