#pragma once
// An ASS document of two styles for the picture export tests, loaded into a table model and a
// project the way the edit page holds them, with the boxes and the save chooser answered here.

#include "Frames/ocr/exportgraphicdialog.h"
#include "document/projectdata.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include "tests/support/memorysubtitlemodel.h"

#include <QImage>
#include <QStringList>

namespace ExportFixture {

inline SubCtx::SubtitleStyle style(const QString& name, int fontSize)
{
    return {{"Name", name},          {"Fontname", "DejaVu Sans"}, {"Fontsize", fontSize},
            {"PrimaryColour", "&H00FFFFFF"}, {"SecondaryColour", "&H000000FF"},
            {"OutlineColour", "&H00000000"}, {"BackColour", "&H80000000"},
            {"Bold", 0}, {"Italic", 0}, {"Underline", 0}, {"StrikeOut", 0},
            {"ScaleX", 100}, {"ScaleY", 100}, {"Spacing", 1}, {"Angle", 0},
            {"BorderStyle", 1}, {"Outline", 2}, {"Shadow", 1}, {"Alignment", 2},
            {"MarginL", 10}, {"MarginR", 10}, {"MarginV", 15}, {"Encoding", 1}};
}

inline SubCtx::SubtitleDialog line(int start, int end, const QString& original,
                                   const QString& styleName = QStringLiteral("Default"))
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.ext.original = original;
    dialog.assFields = {{"Layer", 0}, {"Style", styleName}, {"Name", QString()},
                        {"MarginL", 0}, {"MarginR", 0}, {"MarginV", 0}, {"Effect", QString()}};
    return dialog;
}

inline SubCtx::SubtitleData document(const QList<SubCtx::SubtitleDialog>& lines)
{
    SubCtx::SubtitleData document;
    document.format = 1;
    document.subType = 1;
    document.languages = {0, -1, true, false};
    document.scriptInfo = {{"ScriptType", "v4.00+"}, {"PlayResX", "1280"}, {"PlayResY", "720"},
                           {"ScaledBorderAndShadow", "yes"}};
    document.styles = {style(QStringLiteral("Default"), 40), style(QStringLiteral("Alt"), 30)};
    document.primaryPart.dialogs = lines;
    return document;
}

// The box of pixels whose alpha is above 0; null when there is none.
inline QRect drawnBox(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) > 0)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Answers every box (recording its text) and the save chooser with `chosen`.
class Answers
{
public:
    Answers()
    {
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            boxes << request.text;
            return boxAnswer;
        });
        Common::setFileChooserHandler([this](const Common::FileChooserRequest& request) {
            filters << request.filter;
            return chosen.isEmpty() ? QStringList() : QStringList{chosen};
        });
    }
    ~Answers()
    {
        Common::setMessageBoxHandler({});
        Common::setFileChooserHandler({});
    }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    QStringList boxes;
    QStringList filters;
    QString chosen;
    int boxAnswer = 0;
};

// The document in a model and a one-part project, as the edit page gives them to the dialog.
struct OpenDocument {
    explicit OpenDocument(const SubCtx::SubtitleData& document)
    {
        model.load(document);
        project.loadParts(document, QString());
    }
    MemoryModel model;
    ProjectData project;
};

} // namespace ExportFixture
