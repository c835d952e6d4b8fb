#pragma once
// The lines of a two-hour film for the picture export benchmarks: 1,500 one-line subtitles at
// 1920 x 1080, one every 4.8 s, each shown 2.5 s; and the export dialog holding them.

#include "Frames/ocr/exportgraphicdialog.h"
#include "document/projectdata.h"
#include "document/subctx.h"

#include "tests/support/memorysubtitlemodel.h"

#include <QSize>
#include <QSpinBox>

#include <memory>

namespace FilmLines {

constexpr int kLines = 1500;
constexpr int kFrames = 180000; // two hours at 25 frames a second
const QSize kSize(1920, 1080);

inline SubCtx::SubtitleData document(int lines = kLines)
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
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * step;
        line.end = i * step + 2500;
        line.assFields = {{"Style", "Default"}};
        line.ext.original = QStringLiteral("Line %1 of the long film").arg(i + 1);
        document.primaryPart.dialogs.append(line);
    }
    return document;
}

inline void setFilmSize(ExportGraphicDialog& dialog)
{
    dialog.findChild<QSpinBox*>("videoWSpin")->setValue(kSize.width());
    dialog.findChild<QSpinBox*>("videoHSpin")->setValue(kSize.height());
}

// The lines in a model and a project as the edit page holds them, and the export dialog at the
// film's size.
struct FilmDialog {
    explicit FilmDialog(int lines = kLines)
        : document(FilmLines::document(lines))
    {
        model.load(document);
        project.loadParts(document, QString());
        dialog = std::make_unique<ExportGraphicDialog>(&project, &model);
        setFilmSize(*dialog);
    }
    const QList<SubCtx::SubtitleDialog>& lines() const { return document.primaryPart.dialogs; }

    SubCtx::SubtitleData document;
    MemoryModel model;
    ProjectData project;
    std::unique_ptr<ExportGraphicDialog> dialog;
};

} // namespace FilmLines
