// What a player asks before its core exists reaches the core later as if asked of it directly.

#include "player/mpvcallqueue.h"
#include "recordingmpvapi.h"

#include <QTest>

#include <cstring>

namespace {

void noWakeup(void*) {}

// A player's start: options, the core started, observations, then requests. Every name and value
// lives in a buffer that is overwritten once the call has returned, as a caller's temporaries are.
void askEverything(MpvApi& api)
{
    char name[32];
    char value[32];
    const auto take = [&](const char* n, const char* v) {
        std::strcpy(name, n);
        std::strcpy(value, v);
    };
    const auto spoil = [&] {
        std::memset(name, 'x', sizeof name - 1);
        std::memset(value, 'x', sizeof value - 1);
    };
    take("hwdec", "auto");
    api.setOptionString(name, value);
    spoil();
    double volumeMax = 300;
    take("volume-max", "");
    api.setOption(name, MPV_FORMAT_DOUBLE, &volumeMax);
    volumeMax = 1;
    api.initialize();
    take("duration", "");
    api.observeProperty(0, name, MPV_FORMAT_DOUBLE);
    take("debug", "");
    api.requestLogMessages(name);
    spoil();
    api.setWakeupCallback(noWakeup, nullptr);
    take("options/vo", "gpu");
    char* text = value;
    api.setPropertyAsync(2, name, MPV_FORMAT_STRING, &text);
    spoil();
    take("loadfile", "/tmp/clip one.mp4");
    const char* args[] = {name, value, nullptr};
    api.commandAsync(3, args);
    spoil();
    int flag = 1;
    take("pause", "");
    api.setPropertyAsync(16, name, MPV_FORMAT_FLAG, &flag);
    flag = 0;
    int64_t chapter = 4;
    take("chapter", "");
    api.setPropertyAsync(17, name, MPV_FORMAT_INT64, &chapter);
    chapter = 0;
    double speed = 1.5;
    take("speed", "");
    api.setPropertyAsync(18, name, MPV_FORMAT_DOUBLE, &speed);
    speed = 0;
    take("track-list", "");
    api.getPropertyAsync(19, name, MPV_FORMAT_NODE);
    spoil();
}

// Refuses at once what the rows of a test name: libmpv does so for a command it cannot parse.
class RefusingMpvApi : public RecordingMpvApi {
public:
    bool refuseInitialize = false;
    bool refuseRequests = false;

    int initialize() override
    {
        RecordingMpvApi::initialize();
        return refuseInitialize ? MPV_ERROR_INVALID_PARAMETER : 0;
    }
    int commandAsync(uint64_t reply, const char** args) override
    {
        RecordingMpvApi::commandAsync(reply, args);
        return refuseRequests ? MPV_ERROR_INVALID_PARAMETER : 0;
    }
    int getPropertyAsync(uint64_t reply, const char* name, mpv_format format) override
    {
        RecordingMpvApi::getPropertyAsync(reply, name, format);
        return refuseRequests ? MPV_ERROR_PROPERTY_NOT_FOUND : 0;
    }
};

} // namespace

class TestMpvCallQueue : public QObject {
    Q_OBJECT

private slots:
    void coreGetsWhatItWouldHaveBeenAsked()
    {
        RecordingMpvApi direct;
        askEverything(direct);
        MpvCallQueue queue({});
        askEverything(queue);
        RecordingMpvApi core;
        std::vector<mpv_event> refused;
        QVERIFY(queue.replay(core, [] {}, refused));
        QCOMPARE(core.calls, direct.calls);
        QVERIFY(core.initialized);
        QVERIFY(core.wakeupCallback == &noWakeup);
        QVERIFY(refused.empty());
    }

    // The core is wanted from the first request on; options set through the running core's
    // "options/" properties only set it up.
    void firstRequestWantsTheCore_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("option") << "option" << false;
        QTest::newRow("option of the running core") << "options/volume" << false;
        QTest::newRow("observation") << "observe" << false;
        QTest::newRow("command") << "command" << true;
        QTest::newRow("property set") << "volume" << true;
        QTest::newRow("property read") << "read" << true;
    }

    void firstRequestWantsTheCore()
    {
        QFETCH(QString, call);
        QFETCH(bool, wanted);
        int wants = 0;
        MpvCallQueue queue([&wants] { ++wants; });
        queue.initialize();
        for (int twice = 0; twice < 2; ++twice) {
            double number = 50;
            const char* args[] = {"stop", nullptr};
            if (call == "option")
                queue.setOption("volume", MPV_FORMAT_DOUBLE, &number);
            else if (call == "observe")
                queue.observeProperty(0, "volume", MPV_FORMAT_DOUBLE);
            else if (call == "command")
                queue.commandAsync(1, args);
            else if (call == "read")
                queue.getPropertyAsync(16, "volume", MPV_FORMAT_NODE);
            else
                queue.setPropertyAsync(2, call.toUtf8().constData(), MPV_FORMAT_DOUBLE, &number);
        }
        QCOMPARE(wants, wanted ? 1 : 0);
    }

    // A player already shown makes its render context there, before its file is opened.
    void setUpComesBeforeTheFirstRequest()
    {
        MpvCallQueue queue({});
        askEverything(queue);
        RecordingMpvApi core;
        int callsBefore = -1;
        std::vector<mpv_event> refused;
        QVERIFY(queue.replay(core, [&] { callsBefore = core.calls.size(); }, refused));
        QCOMPARE(core.calls.value(callsBefore).value(0), QStringLiteral("async"));
        QCOMPARE(core.calls.value(callsBefore - 1), (QStringList{"option", "vo", "gpu"}));

        MpvCallQueue settingUpOnly({});
        settingUpOnly.initialize();
        settingUpOnly.observeProperty(0, "pause", MPV_FORMAT_FLAG);
        RecordingMpvApi idleCore;
        bool setUp = false;
        QVERIFY(settingUpOnly.replay(idleCore, [&] { setUp = idleCore.calls.size() == 1; },
                                     refused));
        QVERIFY(setUp);
    }

    // libmpv sends no reply to what it refuses at once; the player, told "taken" meanwhile,
    // gets the failed reply instead.
    void refusedRequestsGetFailedReplies()
    {
        MpvCallQueue queue({});
        askEverything(queue);
        RefusingMpvApi core;
        core.refuseRequests = true;
        std::vector<mpv_event> refused;
        QVERIFY(queue.replay(core, [] {}, refused));
        QCOMPARE(refused.size(), size_t(2));
        QCOMPARE(refused[0].event_id, MPV_EVENT_COMMAND_REPLY);
        QCOMPARE(refused[0].reply_userdata, uint64_t(3));
        QCOMPARE(refused[0].error, int(MPV_ERROR_INVALID_PARAMETER));
        QCOMPARE(refused[1].event_id, MPV_EVENT_GET_PROPERTY_REPLY);
        QCOMPARE(refused[1].reply_userdata, uint64_t(19));
        QCOMPARE(refused[1].error, int(MPV_ERROR_PROPERTY_NOT_FOUND));
        QVERIFY(!refused[1].data);
    }

    // As a player whose core does not start sends it nothing more.
    void failedStartEndsTheReplay()
    {
        MpvCallQueue queue({});
        askEverything(queue);
        RefusingMpvApi core;
        core.refuseInitialize = true;
        bool setUp = false;
        std::vector<mpv_event> refused;
        QVERIFY(!queue.replay(core, [&setUp] { setUp = true; }, refused));
        QCOMPARE(core.calls, (QList<QStringList>{{"option", "hwdec", "auto"},
                                                 {"option", "volume-max", "300"}}));
        QVERIFY(!setUp);
    }

    void destroyedQueueKeepsNothing()
    {
        MpvCallQueue queue({});
        askEverything(queue);
        queue.terminateDestroy();
        QVERIFY(!queue.hasHandle());
        askEverything(queue);
        RecordingMpvApi core;
        std::vector<mpv_event> refused;
        QVERIFY(queue.replay(core, [] {}, refused));
        QVERIFY(core.calls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMpvCallQueue)
#include "tst_mpvcallqueue.moc"
