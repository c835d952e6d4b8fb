#pragma once
// XLSX term bases: one term a row from row 2 on, the header row above. Which column holds which
// field is chosen before reading, from what the header row names where it names the fields;
// writing always uses columns A to E.

#include "termbase/termbaseparserbase.h"

#include <QList>

class XlsxTermBaseParser : public TermBaseParserBase {
public:
    bool read(const QString& path, TBCtx::TermBase& base) override;
    void write(const TBCtx::TermBase& base, const QString& path) override;

    // The 1-based columns of the original, translation, category, remark and reference; 0 for a
    // field not read. A list of another length is ignored.
    void setColumnMapping(const QList<int>& mapping);
    // The columns, in the order of a mapping, that the header row of the file's sheet names
    // (0 for a field it does not name); empty when it names no original and translation column.
    static QList<int> headerColumns(const QString& path);

private:
    QList<int> m_columnMapping{1, 2, 3, 4, 5};
};
