#pragma once
// A small two-language project file as the edit page reads it: one line per text, one second
// apart, each text as the line's original.

#include "core/globalsettings.h"
#include "project/projectmanage.h"

#include <QString>
#include <QStringList>

inline bool writeEditProject(const QString& path, const QStringList& originals,
                             const QString& video = {}, int stage = 2)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = TranslationProperty{0, 16, true, false};
    document.videoPath = video;
    for (int i = 0; i < originals.size(); ++i) {
        SubCtx::SubtitleDialog line;
        line.start = 1000 * (i + 1);
        line.end = line.start + 800;
        line.ext.original = originals.at(i);
        document.primaryPart.dialogs << line;
    }
    // The writer takes the pair from the settings.
    GlobalSettings::instance()->translationProperty = document.languages;
    return ProjectManage::writeDocumentFile(document, path, stage, true);
}
