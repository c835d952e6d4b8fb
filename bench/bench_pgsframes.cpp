// The PGS frame lookup of the picture export: 1,500 lines over 180,000 frames at 1920 x 1080,
// every frame asked for as the encoder does. The yardstick renders the same distinct line sets
// alone, in the same run, so the ratio is the price of the lookup and the frame cache.

#include "Frames/ocr/exportgraphicdialog.h"
#include "document/projectdata.h"
#include "widgets/common_boxes.h"

#include "tests/support/memorysubtitlemodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kLines = 1500;
constexpr int kFrames = 180000; // two hours at 25 frames a second
const QSize kSize(1920, 1080);

SubCtx::SubtitleData longDocument()
{
    SubCtx::SubtitleData document;
    document.format = 1;
    document.subType = 1;
    document.languages = {0, -1, true, false};
    document.scriptInfo = {{"ScriptType", "v4.00+"}, {"PlayResX", "1920"}, {"PlayResY", "1080"}};
    document.styles = {{{"Name", "Default"}, {"Fontname", "DejaVu Sans"}, {"Fontsize", 60},
                        {"PrimaryColour", "&H00FFFFFF"}, {"Outline", 3}, {"Shadow", 2},
                        {"Alignment", 2}, {"MarginV", 40}}};
    const int step = kFrames / 25 * 1000 / kLines; // 4.8 s per line
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * step;
        line.end = i * step + 2500;
        line.assFields = {{"Style", "Default"}};
        line.ext.original = QStringLiteral("Line %1 of the long film").arg(i + 1);
        document.primaryPart.dialogs.append(line);
    }
    return document;
}

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir root;
    if (!root.isValid())
        return 1;
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });

    const SubCtx::SubtitleData document = longDocument();
    MemoryModel model;
    model.load(document);
    ProjectData project;
    project.loadParts(document, QString());
    ExportGraphicDialog dialog(&project, &model);
    dialog.findChild<QSpinBox*>("videoWSpin")->setValue(kSize.width());
    dialog.findChild<QSpinBox*>("videoHSpin")->setValue(kSize.height());

    QElapsedTimer clock;
    clock.start();
    QImage image;
    int shown = 0;
    for (int frame = 0; frame < kFrames; ++frame)
        shown += dialog.readFrame(kSize.width(), kSize.height(), frame, frame == 0, image);
    const qint64 lookupMs = clock.elapsed();
    const int renders = dialog.imageCounter();

    // The yardstick: each line (here every distinct set holds one line) rendered once.
    const QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    clock.restart();
    for (int i = 0; i < lines.size(); ++i)
        image = dialog.renderLines(lines, {i}, lines.at(i).start / 1000.0, kSize, kSize, true);
    const qint64 rendersMs = clock.elapsed();

    std::printf("frames %d, frames with a picture %d, renders %d\n", kFrames, shown, renders);
    std::printf("lookup and renders %lld ms, distinct renders alone %lld ms, ratio %.3f\n",
                static_cast<long long>(lookupMs), static_cast<long long>(rendersMs),
                rendersMs > 0 ? double(lookupMs) / double(rendersMs) : 0.0);
    return 0;
}
