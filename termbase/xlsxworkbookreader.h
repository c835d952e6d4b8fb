#pragma once
// The cells of a workbook's first sheet as text, read straight from the XLSX package (a zip of
// XML parts). Shared and
// inline strings, formula results, booleans ("TRUE"/"FALSE") and numbers (shortest decimal
// text); dates keep their stored number. The file is only read.

#include <QHash>
#include <QString>

class XlsxWorkbookReader {
public:
    // A term base's sheet is far smaller; a part unpacking to more is refused, so that a small
    // file cannot take gigabytes of memory.
    static constexpr qint64 kMaxPartSize = 64 * 1024 * 1024;

    // False when the file is no workbook with a readable first sheet; no cells then.
    bool open(const QString& path);
    // Whether the last open refused a part for unpacking to more than kMaxPartSize.
    bool tooLarge() const { return m_tooLarge; }
    // 1-based row and column; empty for a missing cell.
    QString cellText(int row, int column) const;

private:
    static qint64 key(int row, int column) { return (qint64(row) << 32) | quint32(column); }

    QHash<qint64, QString> m_cells;
    bool m_tooLarge = false;
};
