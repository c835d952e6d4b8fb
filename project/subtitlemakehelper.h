#pragma once
// Plain SRT or ASS copies of a subtitle file, named "<base>_make.<suffix>" beside it (or in a
// folder of this process alone when the source's folder is not the user's to write), for the
// media tools to burn in or mux. Each returns the path the tools are to use: the source itself
// when it needs no conversion, empty when the source cannot be read or the copy not written.

#include <QSize>
#include <QString>
#include <QVariantMap>

namespace SubtitleMakeHelper {

QString makeTemplateAss(const QString& sourcePath, const QSize& videoSize, bool mergeParts,
                        const QVariantMap& renderOptions);
QString makeDubbedSubtitle(const QString& sourcePath, QString& forceStyle, const QSize& videoSize,
                           bool mergeParts, bool useDubTiming, bool useCloneDub);
QString makeStyledSubtitle(const QString& sourcePath, QString& forceStyle, bool mergeParts);
QString makeSubtitle(const QString& sourcePath, bool mergeParts);

} // namespace SubtitleMakeHelper
