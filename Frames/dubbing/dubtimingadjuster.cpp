#include "Frames/dubbing/dubtimingadjuster.h"

DubTimingAdjuster::DubTimingAdjuster(const SubCtx::SubtitleData& document, int dubMode)
    : m_document(document)
    , m_dubMode(dubMode)
{
}

QString DubTimingAdjuster::adjust(const QString& outputPath, const QString& madeSubtitlePath) const
{
    Q_UNUSED(outputPath)
    return madeSubtitlePath;
}
