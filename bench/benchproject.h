/*
 * Builds a document of numbered line pairs, saves it through ProjectManage into a temporary folder
 * that lasts until the process ends, and returns its path.
 */
#pragma once
// The two-language project the opening benchmarks read: a film of 1,500 lines or a series of
// 50,000, written once per size and process.

#include "core/globalsettings.h"
#include "project/projectmanage.h"

#include <QMap>
#include <QTemporaryDir>

inline QString projectOf(int lines)
{
    static QTemporaryDir dir;
    static QMap<int, QString> written;
    if (written.contains(lines))
        return written.value(lines);
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = TranslationProperty{0, 16, true, false};
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 2000;
        line.end = line.start + 1800;
        line.ext.original = QStringLiteral("Line %1 of the original, a sentence of average length.").arg(i);
        line.ext.translation = QStringLiteral("第%1行译文，长度一般的一句话。").arg(i);
        document.primaryPart.dialogs << line;
    }
    // Reached only when a size is first written; a call answered from the map leaves the global
    // setting as it stands.
    GlobalSettings::instance()->translationProperty = document.languages;
    const QString path = dir.filePath(QStringLiteral("project_%1.zvuml").arg(lines));
    ProjectManage::writeDocumentFile(document, path, 2, true);
    written.insert(lines, path);
    return path;
}
