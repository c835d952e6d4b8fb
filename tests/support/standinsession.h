#pragma once
// The program's settings pointed at the stand-in service, with the push channel and the web
// bridge of an initialised settings object, for tests of the pages that talk to the cloud.

#include "app/appsettingshost.h"
#include "core/globalsettings.h"
#include "tests/support/fakeservice.h"

// Only the API host and the request digests, for tests that need no push channel.
inline void useStandInApi(FakeService& service)
{
    GlobalSettings* settings = GlobalSettings::instance();
    settings->setValue(GlobalSettings::RequestHost, service.apiUrl());
    settings->setValue(GlobalSettings::SignKey, FakeService::signKey());
    settings->setValue(GlobalSettings::SkKey, FakeService::skKey());
}

inline void useStandInService(FakeService& service)
{
    GlobalSettings* settings = GlobalSettings::instance();
    settings->setValue(GlobalSettings::WebSocketUrl, service.wsUrl());
    AppSettingsHost::install();
    settings->init();
    useStandInApi(service);
    settings->setValue(GlobalSettings::CookieMatchDomain, "127.0.0.1");
}

// Logging out closes the push channel, so tests that keep it open log out only when they logged in.
inline void logOutIfLoggedIn()
{
    if (GlobalSettings::instance()->hasLogin())
        GlobalSettings::instance()->setLoggedOut();
}
