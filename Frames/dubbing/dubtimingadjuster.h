#pragma once
// Refits a subtitle made for burning to the timing of the dubbed lines. Until the refitting is
// built, the made subtitle is used as it is.

#include "document/subctx.h"

#include <QString>

class DubTimingAdjuster {
public:
    DubTimingAdjuster(const SubCtx::SubtitleData& document, int dubMode);

    // The path of the subtitle to burn into the output.
    QString adjust(const QString& outputPath, const QString& madeSubtitlePath) const;

private:
    SubCtx::SubtitleData m_document;
    int m_dubMode;
};
