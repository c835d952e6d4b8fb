/*
 * Writes the bytes to a temporary file and judges them by the exit code of a Python process, where
 * an uncaught parse error gives 1.
 */
#pragma once
// Whether an XML document we wrote is read by an independent parser, python3's minidom.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

inline bool minidomReads(const QByteArray& bytes)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("out.xml")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    // Flushes the buffered bytes before Python opens the file.
    file.close();
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])"),
                  file.fileName()});
    // False as well when python3 cannot start.
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit
        && python.exitCode() == 0;
}
