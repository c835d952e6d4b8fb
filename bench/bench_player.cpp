// The player on a 1920x1080 H.264 clip with a 10-second GOP: opening to the first frame, exact
// seeks, frame steps forward and back through the frame index, each beside libmpv alone; the
// GUI-thread cost of one position report; the slowest frame step while a PGS export runs; and
// Shift+Right on the edit page until its frame read-out and its picture show the next frame.

#include "bench/filmlines.h"
#include "bench/benchpage.h"
#include "core/common_paths.h"
#include "bench/benchtiming.h"
#include "media/videoframeinfoloader.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "../tests/player/nullmpvclient.h"
#include "../tests/player/recordingmpvapi.h"
#include "bench/benchmain.h"
#include "tests/support/workerthread.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kFrame = 0.04;
constexpr double kGopEnd = 10.0 - kFrame;

QString& clipPath()
{
    static QString path;
    return path;
}

template <typename Done>
bool pumpUntil(const Done& done, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// libmpv alone, paused, without picture or sound: the yardstick.
class BareMpv {
public:
    BareMpv()
    {
        handle = mpv_create();
        for (const auto& [name, value] : {std::pair{"vo", "null"}, {"ao", "null"}, {"hwdec", "no"},
                                          {"pause", "yes"}, {"hr-seek", "yes"},
                                          {"hr-seek-framedrop", "no"}})
            mpv_set_option_string(handle, name, value);
        mpv_initialize(handle);
        mpv_observe_property(handle, 0, "playback-time", MPV_FORMAT_DOUBLE);
    }
    ~BareMpv() { mpv_terminate_destroy(handle); }

    void open(const QString& path)
    {
        const QByteArray file = path.toUtf8();
        const char* args[] = {"loadfile", file.constData(), nullptr};
        position = -1;
        mpv_command(handle, args);
        waitFor(0);
    }

    void seek(double seconds)
    {
        const QByteArray text = QByteArray::number(seconds, 'g', 6);
        const char* args[] = {"seek", text.constData(), "absolute+exact", nullptr};
        mpv_command_async(handle, 1, args);
        waitFor(seconds);
    }

    // libmpv reports a seek's target at once; the frame is there when it no longer seeks.
    bool seeking() const
    {
        char* text = mpv_get_property_string(handle, "seeking");
        const bool busy = text && qstrcmp(text, "yes") == 0;
        mpv_free(text);
        return busy;
    }

    void frameStep(double next)
    {
        const char* args[] = {"frame-step", nullptr};
        mpv_command_async(handle, 1, args);
        waitFor(next);
    }

    // A frame step with a property of the core set otherwise for the step alone.
    void frameStepWith(const char* name, const char* during, const char* after, double next)
    {
        mpv_set_property_string(handle, name, during);
        frameStep(next);
        mpv_set_property_string(handle, name, after);
    }

    void waitFor(double seconds)
    {
        waitForPosition(seconds);
        while (seeking())
            mpv_wait_event(handle, 0.001);
    }

    void waitForPosition(double seconds)
    {
        while (qAbs(position - seconds) > 0.001) {
            mpv_event* event = mpv_wait_event(handle, 5);
            if (event->event_id == MPV_EVENT_PROPERTY_CHANGE) {
                auto* property = static_cast<mpv_event_property*>(event->data);
                if (property->format == MPV_FORMAT_DOUBLE)
                    position = *static_cast<double*>(property->data);
            } else if (event->event_id == MPV_EVENT_NONE || event->event_id == MPV_EVENT_SHUTDOWN) {
                return;
            }
        }
    }

    double position = -1;

private:
    mpv_handle* handle = nullptr;
};

double medianMs(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2] * 1000;
}

// Our front end with the clip's frame index, opened and settled.
struct OurPlayer {
    OurPlayer()
    {
        front = std::make_unique<BakaPlayer>();
        VideoFrameInfoLoader loader;
        bool indexed = false;
        QObject::connect(&loader, &VideoFrameInfoLoader::finished, [&indexed] { indexed = true; });
        loader.start(front->frameInfo().data(), clipPath());
        pumpUntil([&indexed] { return indexed; }, 120000);
        front->load(clipPath());
        // The first file is opened once more after a second in render-context mode.
        QElapsedTimer settle;
        settle.start();
        pumpUntil([&settle] { return settle.elapsed() > 1500; });
        pumpUntil([this] { return front->isPaused() && front->totalTime() > 0; });
    }

    // libmpv reports a seek's target at once; the frame is there once the widget has heard that
    // playback restarted after the seek.
    bool at(double seconds) const
    {
        const MpvWidget* mpv = front->player()->mpvWidget();
        return qAbs(front->timeSeconds() - seconds) <= 0.001 && !mpv->isSeeking()
               && !mpv->isFrameStepping();
    }
    void waitFor(double seconds)
    {
        pumpUntil([&] { return at(seconds); });
        front->frameCounterText();
    }

    std::unique_ptr<BakaPlayer> front;
};

void BM_OpenToFirstFrame(benchmark::State& state)
{
    double oursTotal = 0;
    double theirsTotal = 0;
    for (auto _ : state) {
        double ours = 0;
        {
            auto front = std::make_unique<BakaPlayer>();
            ours = secondsOfRun([&] {
                front->load(clipPath());
                pumpUntil([&] { return front->isPaused() && front->totalTime() > 0; });
            });
        }
        BareMpv bare;
        const double yardstick = secondsOfRun([&] { bare.open(clipPath()); });
        oursTotal += ours;
        theirsTotal += yardstick;
        state.SetIterationTime(ours);
    }
    state.counters["yardstick_ms"] =
        benchmark::Counter(theirsTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = oursTotal / theirsTotal;
}

// Runs `ours` and `theirs` from the same starting frame each iteration.
template <typename Prepare, typename Ours, typename Theirs>
void compareSteps(benchmark::State& state, const Prepare& prepare, const Ours& ours,
                  const Theirs& theirs)
{
    OurPlayer player;
    BareMpv bare;
    bare.open(clipPath());
    double oursTotal = 0;
    double theirsTotal = 0;
    for (auto _ : state) {
        prepare(player, bare);
        const double a = secondsOfRun([&] { ours(player); });
        const double b = secondsOfRun([&] { theirs(bare); });
        oursTotal += a;
        theirsTotal += b;
        state.SetIterationTime(a);
    }
    state.counters["yardstick_ms"] =
        benchmark::Counter(theirsTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = oursTotal / theirsTotal;
}

void BM_ExactSeekToKeyFrame(benchmark::State& state)
{
    compareSteps(
        state,
        [](OurPlayer& p, BareMpv& b) {
            p.front->seekFrame(100);
            p.waitFor(4.0);
            b.seek(4.0);
        },
        [](OurPlayer& p) {
            p.front->accurateSeek(10000, VideoFrameInfo::Nearest);
            p.waitFor(10.0);
        },
        [](BareMpv& b) { b.seek(10.0); });
}

// The yardstick is libmpv's exact seek to the next frame, the way every step once went.
void BM_OneFrameForward(benchmark::State& state)
{
    // Each step starts from another frame: a step from the position of the previous one would
    // be dropped as a repeat.
    int start = 100;
    compareSteps(
        state,
        [&start](OurPlayer& p, BareMpv& b) {
            start += 2;
            p.front->seekFrame(start);
            p.waitFor(start * kFrame);
            b.seek(start * kFrame);
        },
        [&start](OurPlayer& p) {
            p.front->seekNextFrame();
            p.waitFor((start + 1) * kFrame);
        },
        [&start](BareMpv& b) { b.seek((start + 1) * kFrame); });
}

// Holding the key: each step starts where the previous one landed. libmpv shows each stepped
// frame at its own pace, one frame duration after the last; the yardstick steps the same way.
void BM_FramesForwardInARow(benchmark::State& state)
{
    int frame = 0;
    compareSteps(
        state, [](OurPlayer&, BareMpv&) {},
        [&frame](OurPlayer& p) {
            p.front->seekNextFrame();
            p.waitFor((frame + 1) * kFrame);
        },
        [&frame](BareMpv& b) { b.frameStep(++frame * kFrame); });
}

void BM_SeekToEndOfGop(benchmark::State& state)
{
    compareSteps(
        state,
        [](OurPlayer& p, BareMpv& b) {
            p.front->seekFrame(1);
            p.waitFor(kFrame);
            b.seek(kFrame);
        },
        [](OurPlayer& p) {
            p.front->seekFrame(249);
            p.waitFor(kGopEnd);
        },
        [](BareMpv& b) { b.seek(kGopEnd); });
}

void BM_OneFrameBack(benchmark::State& state)
{
    compareSteps(
        state,
        [](OurPlayer& p, BareMpv& b) {
            p.front->seekFrame(250);
            p.waitFor(10.0);
            b.seek(10.0);
        },
        [](OurPlayer& p) {
            p.front->stepBackwardFrames(1);
            p.waitFor(kGopEnd);
        },
        [](BareMpv& b) { b.seek(kGopEnd); });
}

// The widget, the page and the front end handling one "playback-time" notification.
void BM_PositionReport(benchmark::State& state)
{
    RecordingMpvApi* api = nullptr;
    MpvApi::setFactory([&api] {
        auto recording = std::make_unique<RecordingMpvApi>();
        api = recording.get();
        return recording;
    });
    BakaPlayer front;
    MpvApi::setFactory({});
    MpvWidget* mpv = front.player()->mpvWidget();
    api->pushFileLoaded(5400);
    mpv->on_mpv_events();
    mpv->setPlayState(Mpv::Playing);
    front.setIntensiveTime(true, 500);
    constexpr int kBurst = 1000;
    double position = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kBurst; ++i)
            api->pushProperty("playback-time", position += 0.04);
        state.ResumeTiming();
        mpv->on_mpv_events();
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
}

// The film's PGS export on a worker of its own, wired as the main window wires it.
struct FilmExport {
    FilmExport()
    {
        QObject::connect(film.dialog.get(), &ExportGraphicDialog::exportPgs, worker.worker(),
                         &AppWorker::doExportPgs);
        QObject::connect(worker.worker(), &AppWorker::exportPgsFinished, film.dialog.get(),
                         [this](int code) { result = code; });
        worker.start();
    }
    void start()
    {
        result = -2;
        film.dialog->startPgsExport(folder.filePath("film.sup"), "25");
    }
    bool running() const { return result == -2; }

    FilmLines::FilmDialog film;
    WorkerThread worker;
    QTemporaryDir folder;
    int result = 0;
};

// One frame forward from where the last step landed, by one of the ways the bench compares.
class Stepper {
public:
    enum Way { Ours, MpvFrameStep, MpvExactSeek };

    explicit Stepper(Way way) : m_way(way)
    {
        if (way == Ours) {
            m_player = std::make_unique<OurPlayer>();
        } else {
            m_bare = std::make_unique<BareMpv>();
            m_bare->open(clipPath());
        }
    }

    void goTo(int frame)
    {
        if (m_player) {
            m_player->front->seekFrame(frame);
            m_player->waitFor(frame * kFrame);
        } else {
            m_bare->seek(frame * kFrame);
        }
    }

    // libmpv alone blocks the thread while it waits, so the export's queued results are let in
    // after each step, outside its time.
    void stepTo(int frame)
    {
        switch (m_way) {
        case Ours:
            m_player->front->seekNextFrame();
            m_player->waitFor(frame * kFrame);
            break;
        case MpvFrameStep:
            m_bare->frameStep(frame * kFrame);
            break;
        case MpvExactSeek:
            m_bare->seek(frame * kFrame);
            break;
        }
    }

private:
    Way m_way;
    std::unique_ptr<OurPlayer> m_player;
    std::unique_ptr<BareMpv> m_bare;
};

// libmpv alone moving one frame forward from a paused frame, each way a step could go, 100 steps
// a way, each after a rest: its frame step (the yardstick), the same step untimed, at top speed or with video
// timed to nothing but itself, and an exact seek to the next frame. Each way's median until the
// new position is reported, and its ratio to the plain frame step's.
void BM_BareFrameStepWays(benchmark::State& state)
{
    struct Way {
        const char* name;
        std::function<void(BareMpv&, double)> step;
    };
    const Way ways[] = {
        {"framestep", [](BareMpv& b, double next) { b.frameStep(next); }},
        {"untimed", [](BareMpv& b, double next) { b.frameStepWith("untimed", "yes", "no", next); }},
        {"topspeed", [](BareMpv& b, double next) { b.frameStepWith("speed", "100", "1", next); }},
        {"desync",
         [](BareMpv& b, double next) { b.frameStepWith("video-sync", "display-desync", "audio", next); }},
        {"exactseek", [](BareMpv& b, double next) { b.seek(next); }}};
    BareMpv bare;
    bare.open(clipPath());
    std::vector<std::vector<double>> times(std::size(ways));
    int missed = 0;
    for (auto _ : state) {
        for (size_t w = 0; w < std::size(ways); ++w) {
            bare.seek(kFrame);
            for (int frame = 2; frame <= 101; ++frame) {
                QThread::msleep(50);
                times[w].push_back(secondsOfRun([&] { ways[w].step(bare, frame * kFrame); }));
                if (qAbs(bare.position - frame * kFrame) > 0.001)
                    ++missed;
            }
        }
        state.SetIterationTime(medianMs(times[0]) / 1000);
    }
    for (size_t w = 0; w < std::size(ways); ++w) {
        state.counters[std::string(ways[w].name) + "_ms"] = medianMs(times[w]);
        state.counters[std::string("x_") + ways[w].name] = medianMs(times[w]) / medianMs(times[0]);
    }
    state.counters["missed"] = missed;
}

// Frame steps forward through the clip as the user's key makes them, while a PGS export of the
// film runs and, as the yardstick, with nothing else running. First argument 0: a press every
// 100 ms, each from a settled frame; 1: the key held, each step from where the last one landed.
// Second argument: our player, or libmpv alone by its frame step or by an exact seek to the next
// frame (the floor under ours, and the other way a step could go).
void BM_FrameStepsDuringPgsExport(benchmark::State& state)
{
    const bool held = state.range(0) != 0;
    constexpr int kLastFrame = 290;
    Stepper stepper(Stepper::Way(state.range(1)));
    FilmExport film;
    int frame = 0;
    const auto step = [&] {
        if (frame == 0 || frame >= kLastFrame) {
            stepper.goTo(1);
            frame = 1;
        }
        if (!held) {
            QElapsedTimer pause;
            pause.start();
            pumpUntil([&pause] { return pause.elapsed() >= 100; });
        }
        const double seconds = secondsOfRun([&] { stepper.stepTo(frame + 1); });
        ++frame;
        QCoreApplication::processEvents();
        return seconds;
    };
    std::vector<double> during;
    std::vector<double> alone;
    double exportSeconds = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            alone.push_back(step());
        exportSeconds = secondsOfRun([&] {
            film.start();
            while (film.running())
                during.push_back(step());
        });
        if (film.result != 0)
            state.SkipWithError("the export failed");
    }
    // The step at `share` of the steps sorted by time, in milliseconds.
    const auto stepAt = [](std::vector<double> steps, double share) {
        if (steps.empty())
            return 0.0;
        std::sort(steps.begin(), steps.end());
        return steps.at(size_t(share * double(steps.size() - 1))) * 1000;
    };
    const auto slowest = [&stepAt](const std::vector<double>& steps) { return stepAt(steps, 1); };
    state.counters["steps"] = double(during.size());
    state.counters["slowest_ms"] = slowest(during);
    state.counters["slowest_alone_ms"] = slowest(alone);
    state.counters["median_ms"] = stepAt(during, 0.5);
    state.counters["median_alone_ms"] = stepAt(alone, 0.5);
    state.counters["p95_ms"] = stepAt(during, 0.95);
    state.counters["p95_alone_ms"] = stepAt(alone, 0.95);
    state.counters["ratio"] = slowest(during) / slowest(alone);
    state.counters["export_s"] = exportSeconds;
}

// The edit page as the user has it: the clip with its frame index, its picture drawn under the
// X server, stepped by the page's own Shift+Right.
class SteppedEditPage {
public:
    SteppedEditPage()
    {
        // The page's player draws through the render API; the other rows' players do not draw.
        NullMpvClient::install(true);
        m_bench = std::make_unique<BenchPage>(QList<SubCtx::SubtitleDialog>());
        // The frame index is built by the page's progress dialog.
        m_bench->host.onExec = [](QDialog* dialog) {
            QEventLoop loop;
            QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
            dialog->show();
            if (dialog->isVisible())
                loop.exec();
            return dialog->result();
        };
        SubtitleEditPage& page = m_bench->page;
        page.resize(1280, 900);
        page.show();
        page.activateWindow();
        if (!QTest::qWaitForWindowActive(&page))
            qWarning() << "the page did not become the active window";
        page.loadVideo(clipPath(), QString());
        m_player = page.findChild<BakaPlayer*>(QStringLiteral("videoPlayer"));
        NullMpvClient::install();
        m_readout = page.findChild<QLineEdit*>(QStringLiteral("videoFrameEdit"));
        // The first file is opened once more after a second in render-context mode.
        QElapsedTimer settle;
        settle.start();
        pumpUntil([&settle] { return settle.elapsed() > 1500; });
        pumpUntil([this] { return resting() && m_player->totalTime() > 0; });
        m_player->player()->setFocus();
    }

    bool drawsPictures() const { return m_player->player()->mpvWidget()->isRenderReady(); }

    bool resting() const
    {
        const MpvWidget* mpv = m_player->player()->mpvWidget();
        return m_player->isPaused() && !mpv->isSeeking() && !mpv->isFrameStepping();
    }

    void pressShiftRight()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ShiftModifier);
    }

    // Seconds from the press until the read-out shows another frame and until the next picture
    // libmpv asked for is on screen.
    std::pair<double, double> timedStep()
    {
        MpvWidget* mpv = m_player->player()->mpvWidget();
        const QString before = m_readout->text();
        QElapsedTimer clock;
        double readoutAt = -1;
        double pictureAt = -1;
        bool drawn = false;
        const QMetaObject::Connection connections[] = {
            QObject::connect(m_readout, &QLineEdit::textChanged,
                             [&](const QString& text) {
                                 if (readoutAt < 0 && text != before)
                                     readoutAt = double(clock.nsecsElapsed()) / 1e9;
                             }),
            QObject::connect(mpv, &MpvWidget::tryToGetTime, [&drawn] { drawn = true; }),
            QObject::connect(mpv, &QOpenGLWidget::frameSwapped, [&] {
                if (drawn && pictureAt < 0)
                    pictureAt = double(clock.nsecsElapsed()) / 1e9;
            })};
        clock.start();
        pressShiftRight();
        pumpUntil([&] { return readoutAt >= 0 && pictureAt >= 0 && resting(); }, 5000);
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
        return {readoutAt, pictureAt};
    }

    // Presses as the key's auto-repeat sends them, every `intervalMs`; the frames the read-out
    // showed on the way and the frames the player moved once it rests.
    std::pair<int, int> heldSteps(int presses, int intervalMs)
    {
        QStringList shown;
        const QMetaObject::Connection connection = QObject::connect(
            m_readout, &QLineEdit::textChanged, [&shown](const QString& text) {
                if (shown.isEmpty() || shown.last() != text)
                    shown << text;
            });
        const int from = frame();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < presses; ++i) {
            pumpUntil([&] { return clock.elapsed() >= qint64(i) * intervalMs; });
            pressShiftRight();
        }
        pumpUntil([this] { return resting(); });
        QElapsedTimer tail;
        tail.start();
        pumpUntil([&tail] { return tail.elapsed() > 200; });
        QObject::disconnect(connection);
        return {int(shown.size()), frame() - from};
    }

    int frame() const { return m_readout->text().section(QLatin1Char('/'), 0, 0).toInt(); }
    void goTo(int n)
    {
        m_player->seekFrame(n);
        pumpUntil([&] { return frame() == n && resting(); });
    }

private:
    std::unique_ptr<BenchPage> m_bench;
    BakaPlayer* m_player = nullptr;
    QLineEdit* m_readout = nullptr;
};

// Shift+Right on the edit page, 100 presses each from a resting frame: the median time until
// the frame read-out changes and until the stepped picture is on screen, beside libmpv alone
// stepping one frame until it reports the new position.
void BM_ShiftRightOnEditPage(benchmark::State& state)
{
    SteppedEditPage page;
    if (!page.drawsPictures()) {
        state.SkipWithError("no picture: run under an X server (tests/run_with_root.sh)");
        return;
    }
    BareMpv bare;
    bare.open(clipPath());
    std::vector<double> readouts, pictures, yardsticks;
    for (auto _ : state) {
        page.goTo(1);
        bare.seek(kFrame);
        for (int i = 1; i <= 100; ++i) {
            const auto [readout, picture] = page.timedStep();
            readouts.push_back(readout);
            pictures.push_back(picture);
            yardsticks.push_back(secondsOfRun([&] { bare.frameStep((i + 1) * kFrame); }));
            QElapsedTimer pause;
            pause.start();
            pumpUntil([&pause] { return pause.elapsed() >= 50; });
        }
        state.SetIterationTime(medianMs(readouts) / 1000);
    }
    const double yardstick = medianMs(yardsticks);
    state.counters["readout_ms"] = medianMs(readouts);
    state.counters["picture_ms"] = medianMs(pictures);
    state.counters["readout_max_ms"] = *std::max_element(readouts.begin(), readouts.end()) * 1000;
    state.counters["yardstick_ms"] = yardstick;
    state.counters["readout_ratio"] = medianMs(readouts) / yardstick;
    state.counters["picture_ratio"] = medianMs(pictures) / yardstick;
}

// Shift+Right held for 100 auto-repeated presses, 25 a second: every press moves one frame and
// the read-out shows each of them.
void BM_ShiftRightHeldOnEditPage(benchmark::State& state)
{
    SteppedEditPage page;
    if (!page.drawsPictures()) {
        state.SkipWithError("no picture: run under an X server (tests/run_with_root.sh)");
        return;
    }
    constexpr int kPresses = 100;
    int shown = 0;
    int moved = 0;
    for (auto _ : state) {
        page.goTo(1);
        const double seconds = secondsOfRun([&] { std::tie(shown, moved) = page.heldSteps(kPresses, 40); });
        state.SetIterationTime(seconds);
    }
    state.counters["presses"] = kPresses;
    state.counters["frames_moved"] = moved;
    state.counters["frames_shown"] = shown;
}

} // namespace

BENCHMARK(BM_FrameStepsDuringPgsExport)
    ->ArgsProduct({{0, 1}, {Stepper::Ours, Stepper::MpvFrameStep, Stepper::MpvExactSeek}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_BareFrameStepWays)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExactSeekToKeyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OneFrameForward)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FramesForwardInARow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SeekToEndOfGop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneFrameBack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PositionReport)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShiftRightOnEditPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShiftRightHeldOnEditPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    const QTemporaryDir root;
    if (!root.isValid())
        return 1;
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));
    // The edit page's rows draw their pictures on an X server when there is one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    clipPath() = root.filePath("gop10.mp4");
    int code = -1;
    Common::runProcess(Common::toolPath("ffmpeg"),
                       {"-v", "error", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=25:duration=12",
                        "-c:v", "libx264", "-preset", "veryfast", "-g", "250", "-keyint_min", "250",
                        "-sc_threshold", "0", "-pix_fmt", "yuv420p", "-y", clipPath()},
                       600000, &code);
    if (code != 0)
        return 1;
    NullMpvClient::install();
    return runRegisteredBenchmarks(argc, argv);
}
