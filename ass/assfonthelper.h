#pragma once
// Measures where the libass renderer puts every glyph of a script, through our plug-in's
// glyph report.

#include "formats/assrelocationoutput.h"
#include "ass/csri.h"

#include <QImage>
#include <QObject>

class CsriWrapper;

class AssFontHelper : public QObject
{
    Q_OBJECT

public:
    explicit AssFontHelper(QObject* parent = nullptr);
    ~AssFontHelper() override;

    // False when the renderer refuses the text or offers no glyph report.
    bool setContent(const QString& assText);
    void setSize(int width, int height);
    QImage render(double seconds, const QImage& background);
    // Fills lines() as render does, drawing no picture; false when nothing could be laid out.
    bool measure(double seconds);
    QList<AssRelocationOutput::LayoutItem> lines() const;

    // The glyph lines of a document holding one line timed 0 to 5000 ms, at its play
    // resolution; empty when it cannot be measured. Start-up installs it as AssLineMeasurer's
    // layout.
    static QList<AssRelocationOutput::LayoutItem> layoutDocument(const SubCtx::SubtitleData& document,
                                                                bool bilingual);

    // The plug-in's report of one render: replaces the glyph lines of `user`.
    static void glyphHook(void* user, const zorvue_csri_glyph* glyphs, size_t count);

private:
    CsriWrapper* m_renderer;
    QList<AssRelocationOutput::LayoutItem> m_lines;
};
