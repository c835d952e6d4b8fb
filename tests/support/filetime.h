#pragma once
// Sets a file's modification time. QFileDevice::setFileTime works only on an open file and
// otherwise fails without a word, which leaves times a scheduler tick apart.

#include <QDateTime>
#include <QFile>
#include <QString>

inline bool setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}
