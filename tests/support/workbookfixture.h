#pragma once
// Workbooks made by openpyxl, Debian's Python reader and writer of XLSX files, so that a test of
// our reader does not read what our own writer made.

#include <QProcess>
#include <QString>

// A sheet from rows of cells given as Python literals ("None" for a missing cell).
inline bool makeWorkbook(const QString& path, const QString& rows)
{
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "wb = openpyxl.Workbook()\n"
        "ws = wb.active\n"
        "for r, row in enumerate(%1, start=1):\n"
        "    for c, v in enumerate(row, start=1):\n"
        "        if v is not None: ws.cell(row=r, column=c, value=v)\n"
        "wb.save(sys.argv[1])\n"
        "print('ok')\n").arg(rows);
    QProcess python;
    // The system interpreter, which sees Debian's python3-openpyxl.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    if (!python.waitForFinished(120000) || python.exitCode() != 0)
        return false;
    return python.readAllStandardOutput().trimmed() == "ok";
}
