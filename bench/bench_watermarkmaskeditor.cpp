// One repaint of the watermark mask editor with five masks, four of them plain and one hovered
// with handles and close button, over a 3840 x 2160 frame. Yardstick: drawing the scaled frame
// alone into the same widget size.

#include "Frames/video/videowatermarkmaskeditwidget.h"
#include "Frames/video/watermarkmaskeditlist.h"
#include "bench/benchmain.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

namespace {

const QSize widgetSize(1280, 720);

QString framePath()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        QImage frame(3840, 2160, QImage::Format_RGB32);
        QPainter painter(&frame);
        painter.fillRect(frame.rect(), QLinearGradient(0, 0, 3840, 2160));
        for (int i = 0; i < 40; ++i)
            painter.fillRect(QRect(i * 96, (i * 53) % 2000, 80, 120), QColor::fromHsv(i * 9, 200, 220));
        painter.end();
        const QString file = folder.filePath("frame.png");
        frame.save(file);
        return file;
    }();
    return path;
}

void BM_MaskEditorRepaint(benchmark::State& state)
{
    VideoWatermarkMaskEditWidget widget;
    widget.resize(widgetSize);
    widget.setImage(framePath());
    WatermarkMaskEditList* list = widget.maskList();
    for (int i = 0; i < 5; ++i)
        list->add(QRect(40 + i * 240, 60 + i * 100, 200, 90));
    list->setHovered(list->at(2), true);
    QImage target(widgetSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        widget.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_MaskEditorRepaint)->Unit(benchmark::kMillisecond);

void BM_ScaledFrameOnly(benchmark::State& state)
{
    const QImage frame(framePath());
    QImage target(widgetSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawImage(target.rect(), frame);
        painter.end();
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_ScaledFrameOnly)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
