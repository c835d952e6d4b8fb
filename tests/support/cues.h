#pragma once
// Lines made and read back in compact form, and fixture bytes, for the tests of formats and of
// the dialogs over them.

#include "document/subctx.h"

#include <QFile>
#include <QStringList>

inline SubCtx::SubtitleDialog cue(int start, int end, const QString& original,
                                  const QString& translation = QString())
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.ext.original = original;
    dialog.ext.translation = translation;
    return dialog;
}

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
