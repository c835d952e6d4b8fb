/*
 * Checks how the CSRI loader finds plug-ins, lists their renderers, passes calls on to them and
 * lets go of them. The test plug-ins count the calls that reach them, and the counters are fetched
 * through an extension query, so a test can tell a call the plug-in handled from one the loader
 * answered by itself. The first slot sets the log callback, the second triggers loading, the next
 * ones work on the list, which a second init doubles, and the last two release it and load it
 * again.
 */
#include "ass/csri.h"
#include "ass/csrirenderers.h"

#include <QtTest>

// The loader's state is process-wide, so the steps below build on each other in order. The
// test renderers sit in csri/libass beside this test's executable (tests/support/csriplugins).

struct TestPluginCounters {
    // The plug-in hands its counters out as an untyped pointer that countersOf casts to this
    // struct, so the members and their order must agree with the plug-in's own declaration.
    int opens = 0;
    int closes = 0;
    int renders = 0;
    int requests = 0;
    int storageSizes = 0;
    csri_logging_func* log = nullptr;
    void* logUser = nullptr;
};

namespace {

// Only the addresses of this variable and of the function below matter: they are compared with
// what the plug-in was given.
int g_logUser;

void logToNowhere(void*, int, const char*) {}

// At most `limit` steps: with a folder loaded twice the handles repeat, and a walk by handle
// goes round the second copy for ever.
QStringList rendererNames(csri_rend* head, int limit = 30)
{
    QStringList names;
    for (csri_rend* renderer = head; renderer && names.size() < limit;
         renderer = csri_renderer_next(renderer)) {
        // Both strings are read from the renderer's info, so the handle must be one the loader
        // still knows.
        const csri_info* info = csri_renderer_info(renderer);
        names << QString::fromUtf8(info->name) + QLatin1Char('/') + QString::fromUtf8(info->specific);
    }
    return names;
}

TestPluginCounters* countersOf(csri_rend* renderer)
{
    return static_cast<TestPluginCounters*>(csri_query_ext(renderer, "test.counters"));
}

// In the loader's order. That "two" stands before "one" matters to rendererByName, and that
// "plain" comes after the others to rendererByExtension.
const QStringList kFolderRenderers = {QStringLiteral("nested/one"), QStringLiteral("nullopen/one"),
                                      QStringLiteral("nostorage/one"), QStringLiteral("plain/two"),
                                      QStringLiteral("plain/one")};

} // namespace

class TestCsriLoader : public QObject
{
    Q_OBJECT

private slots:
    void loggingRecordWithoutPlugins();
    void lazyLoadProbesOnlyRenderers();
    void probedPluginsGetTheLogCallback();
    void initTwiceListsRenderersTwice();
    void vsfiltermodWithoutPluginGivesTheHead();
    void rendererByName();
    void rendererByExtension();
    void unknownHandlesDoNothing();
    void instancesReachTheirPlugin();
    void instancesOutliveRelease();
    void registryLoadsOnceAndAgainAfterRelease();
};

void TestCsriLoader::loggingRecordWithoutPlugins()
{
    // With no renderer given, the loader itself answers, and it knows the logging extension but
    // not the stream one.
    auto* logging = static_cast<csri_logging_ext*>(csri_query_ext(nullptr, "csri.logging"));
    QVERIFY(logging);
    QVERIFY(!csri_query_ext(nullptr, "csri.stream.ass"));
    // Must happen before any plug-in is probed, as probedPluginsGetTheLogCallback expects the
    // plug-ins to have received this pair.
    logging->set_logcallback(logToNowhere, &g_logUser);
}

void TestCsriLoader::lazyLoadProbesOnlyRenderers()
{
    // Skipped: a module exporting csri_library, upper-case ".SO", ".hidden.so", junk.so.
    QCOMPARE(rendererNames(csri_renderer_default()), kFolderRenderers);
    QVERIFY(!csri_renderer_byname("library", nullptr));
    QVERIFY(!csri_renderer_byname("upper", nullptr));
    QVERIFY(!csri_renderer_byname("hidden", nullptr));
}

void TestCsriLoader::probedPluginsGetTheLogCallback()
{
    // The plug-in was loaded in the slot before, after the callback had been set, so it must have
    // been handed on during probing.
    const TestPluginCounters* counters = countersOf(csri_renderer_byname("plain", nullptr));
    QVERIFY(counters);
    QVERIFY(counters->log == &logToNowhere);
    QCOMPARE(counters->logUser, static_cast<void*>(&g_logUser));
}

void TestCsriLoader::initTwiceListsRenderersTwice()
{
    // A second load adds its copy after the first and leaves the head as it was.
    csri_rend* head = csri_init(0);
    QCOMPARE(head, csri_renderer_default());
    // The limit of ten is what ends this walk; the expected list is the five names twice.
    QCOMPARE(rendererNames(head, 2 * kFolderRenderers.size()), kFolderRenderers + kFolderRenderers);
}

void TestCsriLoader::vsfiltermodWithoutPluginGivesTheHead()
{
    QCOMPARE(csri_init(1), csri_renderer_default());
    // The list is still doubled from the slot before, hence the limit of five.
    QCOMPARE(rendererNames(csri_renderer_default(), kFolderRenderers.size()), kFolderRenderers);
}

void TestCsriLoader::rendererByName()
{
    // A missing name finds nothing, with or without a specific part; a missing specific part, as
    // below, takes the first renderer of that name.
    QVERIFY(!csri_renderer_byname(nullptr, nullptr));
    QVERIFY(!csri_renderer_byname(nullptr, "one"));
    csri_rend* two = csri_renderer_byname("plain", nullptr);
    QVERIFY(two);
    QCOMPARE(QByteArray(csri_renderer_info(two)->specific), QByteArray("two"));
    csri_rend* one = csri_renderer_byname("plain", "one");
    QVERIFY(one && one != two);
    QCOMPARE(csri_renderer_next(two), one);
    QVERIFY(!csri_renderer_byname("plain", "three"));
    // Names are compared whole, so a beginning is not enough.
    QVERIFY(!csri_renderer_byname("plai", nullptr));
}

void TestCsriLoader::rendererByExtension()
{
    // Asking for no extension rules nobody out, so the head is the answer.
    QCOMPARE(csri_renderer_byext(0, nullptr), csri_renderer_default());
    // Three other renderers come earlier in the list and must be passed over for the first one
    // that has both extensions.
    csri_ext_id plain[] = {"test.counters", "plain"};
    QCOMPARE(csri_renderer_byext(2, plain), csri_renderer_byname("plain", nullptr));
    // One refused extension is enough to turn a renderer down.
    csri_ext_id refused[] = {"test.counters", "no such extension"};
    QVERIFY(!csri_renderer_byext(2, refused));
}

void TestCsriLoader::unknownHandlesDoNothing()
{
    // The address of a local variable is a handle the loader never gave out. Each call has to look
    // it up before using it and then return without effect, with 0 or with null.
    int unknown = 0;
    csri_close(&unknown);
    csri_render(&unknown, nullptr, 1.0);
    csri_close(nullptr);
    csri_render(nullptr, nullptr, 1.0);
    const csri_fmt format = {CSRI_F_BGR_, 16, 16};
    QCOMPARE(csri_request_fmt(&unknown, &format), 0);
    QCOMPARE(csri_storage_size(&unknown, 16, 16), 0);
    QVERIFY(!csri_renderer_info(&unknown));
    QVERIFY(!csri_renderer_next(&unknown));
    QVERIFY(!csri_open_mem(&unknown, "x", 1, nullptr));
    QVERIFY(!csri_open_file(&unknown, "x", nullptr));
    QVERIFY(!csri_query_ext(&unknown, "test.counters"));
}

void TestCsriLoader::instancesReachTheirPlugin()
{
    csri_rend* plain = csri_renderer_byname("plain", nullptr);
    TestPluginCounters* counters = countersOf(plain);
    // A copy, because the counters themselves go on changing with each call.
    const TestPluginCounters before = *counters;
    csri_inst* inst = csri_open_mem(plain, "x", 1, nullptr);
    QVERIFY(inst);
    const csri_fmt format = {CSRI_F_BGR_, 16, 16};
    // The 7 here and the 5 below differ from the 0 the loader returns for an unknown instance, so
    // they must come from the plug-in.
    QCOMPARE(csri_request_fmt(inst, &format), 7);
    QCOMPARE(csri_storage_size(inst, 16, 16), 5);
    csri_render(inst, nullptr, 1.0);
    QCOMPARE(counters->renders, before.renders + 1);
    csri_close(inst);
    QCOMPARE(counters->closes, before.closes + 1);
    // The first close made the loader forget the handle; the second must not reach the plug-in,
    // and its count stays put.
    csri_close(inst);
    QCOMPARE(counters->closes, before.closes + 1);

    // A plug-in without csri_storage_size.
    csri_inst* noStorage = csri_open_mem(csri_renderer_byname("nostorage", nullptr), "x", 1, nullptr);
    QVERIFY(noStorage);
    // The loader answers 0 in place of the function the plug-in lacks.
    QCOMPARE(csri_storage_size(noStorage, 16, 16), 0);
    csri_close(noStorage);

    // An open that gives null records nothing.
    csri_rend* nullOpen = csri_renderer_byname("nullopen", nullptr);
    TestPluginCounters* nullCounters = countersOf(nullOpen);
    const int opens = nullCounters->opens;
    QVERIFY(!csri_open_mem(nullOpen, "x", 1, nullptr));
    // The call did reach the plug-in, which counted it and returned null.
    QCOMPARE(nullCounters->opens, opens + 1);
    csri_render(nullptr, nullptr, 1.0);
    QCOMPARE(nullCounters->renders, 0);
}

void TestCsriLoader::instancesOutliveRelease()
{
    csri_rend* plain = csri_renderer_byname("plain", nullptr);
    // This pointer leads to data of the plug-in and is read again after the release and after the
    // close, so both must leave that data in place.
    TestPluginCounters* counters = countersOf(plain);
    csri_inst* inst = csri_open_file(plain, "x.ass", nullptr);
    QVERIFY(inst);
    const TestPluginCounters before = *counters;

    csri_renderer_release();
    // Loading on demand does not start again after a release: the default is now null, and the old
    // renderer handle is unknown.
    QVERIFY(!csri_renderer_default());
    QVERIFY(!csri_renderer_next(plain));
    QVERIFY(!csri_renderer_info(plain));
    QVERIFY(!csri_open_mem(plain, "x", 1, nullptr));
    // The open was turned down by the loader; the plug-in saw nothing of it.
    QCOMPARE(counters->opens, before.opens);

    // An instance opened before the release still reaches its plug-in, down to the final close.
    csri_render(inst, nullptr, 2.0);
    QCOMPARE(counters->renders, before.renders + 1);
    const csri_fmt format = {CSRI_F_BGR_, 16, 16};
    QCOMPARE(csri_request_fmt(inst, &format), 7);
    csri_close(inst);
    QCOMPARE(counters->closes, before.closes + 1);
}

void TestCsriLoader::registryLoadsOnceAndAgainAfterRelease()
{
    // The slot before left the list empty, so this call has to load it.
    csri_rend* chosen = CsriRenderers::renderer(0);
    QVERIFY(chosen);
    QCOMPARE(CsriRenderers::renderer(0), chosen);
    QCOMPARE(CsriRenderers::renderer(1), chosen);
    QCOMPARE(CsriRenderers::renderer(0), chosen);
    // The four calls, with either argument, loaded the folder once: a second load would make the
    // names repeat.
    QCOMPARE(rendererNames(chosen), kFolderRenderers);

    csri_renderer_release();
    // The handle kept from before is no longer valid after the release; the registry has to load
    // again and not return it.
    csri_rend* again = CsriRenderers::renderer(1);
    QVERIFY(again);
    QCOMPARE(rendererNames(again), kFolderRenderers);
    QCOMPARE(CsriRenderers::renderer(0), again);
}

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestCsriLoader)
#include "tst_csriloader.moc"
