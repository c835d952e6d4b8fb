// One preview update of the style editor and of the template manager, against the yardstick of
// a bare render of a one-line script of the same frame size through the same renderer.

#include "ass/assstyleeditdialog.h"
#include "Frames/asseditor/assstylemanagerdialog.h"
#include "ass/csriwrapper.h"
#include "bench/benchmain.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>


namespace {

// The font is the one the bare script names, so the editor and the yardstick draw with the same
// typeface.
SubCtx::SubtitleStyle sampleStyle()
{
    SubCtx::SubtitleStyle style = AssStyleManagerDialog::defaultStyle();
    style.insert("Fontname", "DejaVu Sans");
    return style;
}

void BM_BareRender(benchmark::State& state)
{
    CsriWrapper renderer(CsriWrapper::Libass);
    const QString script =
        "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize, "
        "PrimaryColour, Outline, Shadow, Alignment, MarginV\nStyle: Default,DejaVu Sans,20,"
        "&H00FFFFFF,2,2,2,15\n\n[Events]\nFormat: Layer, Start, End, Style, Text\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,English sample\n";
    // The renderer is made once, but the script is handed over again each round, so taking in the
    // content counts as part of the yardstick.
    for (auto _ : state) {
        renderer.setContent(script);
        renderer.setStorageSize(1280, 720);
        // Both sizes are 16:9, the frame being the storage size divided by 2.5. The time 2.5 lies
        // in the middle of the line's five seconds, so there is text to draw.
        renderer.setSize(512, 288);
        benchmark::DoNotOptimize(renderer.render(2.5, QImage()));
    }
}
BENCHMARK(BM_BareRender)->Unit(benchmark::kMillisecond);

void BM_EditorPreview(benchmark::State& state)
{
    // Built and shown before the loop, so only the updates are timed.
    AssStyleEditDialog dialog(sampleStyle(), QSize(384, 288), {}, false);
    dialog.show();
    for (auto _ : state)
        dialog.updatePreview();
}
BENCHMARK(BM_EditorPreview)->Unit(benchmark::kMillisecond);

void BM_ManagerPreview(benchmark::State& state)
{
    SubCtx::SubtitleData file;
    file.subType = 1;
    AssStyleManagerDialog dialog(file);
    dialog.show();
    auto* origin = dialog.findChild<QComboBox*>("originStyleCombo");
    // The combo box signals only when its index really changes, so the value alternates 1, 0, 1.
    // This needs at least two entries in the box.
    int index = 0;
    for (auto _ : state) {
        // Each change of the original style renders the preview once.
        index = 1 - index;
        origin->setCurrentIndex(index);
    }
}
BENCHMARK(BM_ManagerPreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir root;
    if (!root.isValid())
        return 1;
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));
    // A platform chosen by the caller is kept, so the dialogs can be watched on a real display.
    // Both variables must be set before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
