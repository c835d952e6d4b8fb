// VideoOutGL on the software rasteriser (Mesa llvmpipe under Xvfb): one 1920x1080 frame
// uploaded and drawn, against the bare minimum of one sub-image upload and one textured quad.
// Run under xvfb-run; without a display there is no OpenGL and the rows are skipped.

#include "ass/videooutgl.h"
#include "bench/benchmain.h"
#include "tests/support/offscreengl.h"

#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::vector<uchar> frameData()
{
    std::vector<uchar> data(size_t(kWidth) * kHeight * 4);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uchar(i * 31 / 7);
    return data;
}

// Uploads and draws the same frame size every time: the display list is built once.
void BM_VideoOutGLUploadDraw1080p(benchmark::State& state)
{
    OffscreenGL gl;
    if (!gl.makeCurrent(kWidth, kHeight)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const std::vector<uchar> data = frameData();
    const VideoOutGL::Frame frame{data.data(), kWidth, kHeight, kWidth * 4, false};
    VideoOutGL video(int(state.range(0)));
    for (auto _ : state) {
        video.uploadFrame(frame);
        video.render(0, 0, kWidth, kHeight);
        glFinish();
    }
    state.counters["tiles"] = double(video.tiles().size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_VideoOutGLUploadDraw1080p)->Arg(0)->Arg(1024)->Unit(benchmark::kMillisecond);

// The first frame of a new size: probe, textures and display list included.
void BM_VideoOutGLFirstFrame1080p(benchmark::State& state)
{
    OffscreenGL gl;
    if (!gl.makeCurrent(kWidth, kHeight)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const std::vector<uchar> data = frameData();
    const VideoOutGL::Frame frame{data.data(), kWidth, kHeight, kWidth * 4, false};
    for (auto _ : state) {
        VideoOutGL video;
        video.uploadFrame(frame);
        video.render(0, 0, kWidth, kHeight);
        glFinish();
    }
}
BENCHMARK(BM_VideoOutGLFirstFrame1080p)->Unit(benchmark::kMillisecond);

// Yardstick: one texture allocated once, one sub-image upload and one quad per frame.
void BM_BareTextureUploadDraw1080p(benchmark::State& state)
{
    OffscreenGL gl;
    if (!gl.makeCurrent(kWidth, kHeight)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const std::vector<uchar> data = frameData();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2048, 2048, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (auto _ : state) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE,
                        data.data());
        glEnable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2i(0, 0);
        glTexCoord2f(1, 0);
        glVertex2i(2048, 0);
        glTexCoord2f(1, 1);
        glVertex2i(2048, 2048);
        glTexCoord2f(0, 1);
        glVertex2i(0, 2048);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glFinish();
    }
    glDeleteTextures(1, &texture);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_BareTextureUploadDraw1080p)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    OffscreenGL::chooseDisplayPlatform();
    QGuiApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
