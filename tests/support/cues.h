#pragma once
// Compact texts of read lines and fixture bytes, for the subtitle format tests.

#include "document/subctx.h"

#include <QFile>
#include <QStringList>

// One line as "start|end|order|original|translation"; line feeds in texts shown as "/".
inline QStringList describeCues(const QList<SubCtx::SubtitleDialog>& dialogs)
{
    QStringList cues;
    for (const SubCtx::SubtitleDialog& dialog : dialogs) {
        cues << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(dialog.start)
                    .arg(dialog.end)
                    .arg(dialog.torder)
                    .arg(QString(dialog.ext.original).replace('\n', '/'),
                         QString(dialog.ext.translation).replace('\n', '/'));
    }
    return cues;
}

// The bytes of a file under tests/data, empty when it cannot be read.
inline QByteArray testDataFile(const QString& relativePath)
{
    QFile file(QStringLiteral(ZORVUE_TEST_DATA_DIR "/") + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
