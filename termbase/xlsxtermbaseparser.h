#pragma once
// XLSX term bases: one term a row from row 2 on, the header row above. Which column holds which
// field is chosen before reading; writing always uses columns A to E.

#include "termbase/termbaseparserbase.h"

#include <QList>

class XlsxTermBaseParser : public TermBaseParserBase {
public:
    bool read(const QString& path, TBCtx::TermBase& base) override;
    void write(const TBCtx::TermBase& base, const QString& path) override;

    // The 1-based columns of the original, translation, category, remark and reference; 0 for a
    // field not read. A list of another length is ignored.
    void setColumnMapping(const QList<int>& mapping);

private:
    QList<int> m_columnMapping{1, 2, 3, 4, 5};
};
