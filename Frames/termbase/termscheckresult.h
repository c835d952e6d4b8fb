#pragma once
// One finding of the terms check: a sentence group whose two sides disagree about a term.

#include "net/tbctx_term.h"

#include <QList>

struct TermsCheckResult {
    QList<int> rows; // the group's rows, ascending and consecutive
    TBCtx::Term term;
    // 0 not found, 1 found with the term's own letters, 2 found only with letter case ignored.
    int originMatchType = 0;
    int transMatchType = 0;
    int originEditFlag = 0; // 1 once a line of the group was changed from the widget
    int transEditFlag = 0;
    bool visible = true; // false once ignored
};
