// Events pushed by the cloud service: any message text is dispatched or passed over. There is
// nothing to write back: run for crashes, hangs and undefined behaviour.

#include "net/websocketclient.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    static WebSocketClient* client = new WebSocketClient;
    client->onWSTextMessageReceived(FuzzSupport::text(data, size));
    QCoreApplication::sendPostedEvents();
    return 0;
}
