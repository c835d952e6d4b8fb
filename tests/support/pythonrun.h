#pragma once
// Runs a short Python script on one argument and gives its standard output, trimmed: tests read
// files back with Python's own readers rather than ours.

#include <QProcess>
#include <QString>

inline QString runPython(const QString& script, const QString& argument)
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, argument});
    python.waitForFinished(30000);
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}
