#pragma once
// Turns one subtitle line into a title for an editing suite: a Premiere Pro title file (type
// 100), a Premiere Pro graphic text parameter (101) or an EDIUS title file (102). The look comes
// from the line's ASS style or the SRT display options and its leading override tags; the
// position from where the renderer lays the line out on the frame.
//
// One object serves one export: it parses each title template once and clones it per line.

#include "document/subctx.h"

#include <QColor>
#include <QDomDocument>
#include <QFileInfo>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

struct TitleLook;

class TitleExport
{
public:
    enum Type { PremiereTitle = 100, PremiereText = 101, EdiusTitle = 102 };

    // Lays one line out alone at the document's play resolution: its glyph box (left, top,
    // right, bottom), the text of each laid-out line and the first line's font scale.
    using Measurer = std::function<QRectF(const SubCtx::SubtitleData& document,
                                          const SubCtx::SubtitleDialog& line, bool bothTexts,
                                          QStringList* laidOutLines, double* fontScale)>;

    TitleExport();

    // The renderer's measurement unless replaced.
    void setMeasurer(const Measurer& measurer);

    // Types 100 and 102 write the title file into a folder beside the XML file and give its
    // path relative to the XML's folder; type 101 gives the text parameter. Empty, with nothing
    // written and a warning naming the line, when the title cannot be made (an EDIUS title of
    // a text the layout gave nothing for); empty when it cannot be written, and for other types.
    QString writeLineTitle(const QFileInfo& xmlFile, const QString& nameSuffix,
                           const SubCtx::SubtitleData& document, const SubCtx::SubtitleDialog& line,
                           int type, bool bothTexts, int videoWidth, int videoHeight,
                           QPointF& position);
    // The writer's text for the type; `position` gets the title's top left in fractions of the
    // frame.
    QString buildLineTitle(const SubCtx::SubtitleData& document, const SubCtx::SubtitleDialog& line,
                           int type, bool bothTexts, int videoWidth, int videoHeight,
                           QPointF& position);

    // "&HAABBGGRR" or "&HBBGGRR"; any other text gives an invalid colour.
    static QColor assColor(const QString& text);
    // The colour with the line's "c<n>" and "a<n>" tag values applied.
    static QColor tagColor(int number, const SubCtx::SubtitleDialog& line, const QColor& color);

private:
    QString writeTitle(int type, const TitleLook& look);

    Measurer m_measurer;
    QDomDocument m_premiereTemplate;
    QDomDocument m_ediusTemplate;
};
