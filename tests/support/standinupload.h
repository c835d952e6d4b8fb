#pragma once
// The settings of an upload against the stand-in service: its API, its upload host as the only
// discovery answer, and a preparation folder of the test's own.

#include "core/globalsettings.h"
#include "tests/support/fakeservice.h"
#include "tests/support/standinsession.h"

inline void useStandInUploads(FakeService& service, const QString& userDataPath)
{
    using GS = GlobalSettings;
    useStandInApi(service);
    GS* settings = GS::instance();
    settings->setValue(GS::UploadSignatureKey, FakeService::uploadSignatureKey());
    settings->setValue(GS::UserDataPath, userDataPath);
    settings->setValue(GS::UploadDiscoveryUrl1, service.uploadUrl() + "/server");
    for (GS::SettingKey key : {GS::UploadDiscoveryUrl2, GS::UploadDiscoveryUrl3, GS::UploadDiscoveryUrl4})
        settings->setValue(key, QString());
}
