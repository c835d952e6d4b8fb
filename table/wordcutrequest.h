#pragma once
// One row's word cut as the table hands it to the worker: copies made on the GUI thread, so the
// worker never reads the model.

#include "formats/highlighthelper.h"
#include "document/subctx.h"

#include <QList>
#include <QStringList>
#include <QVector>

class QStandardItem;

struct WordCutRequest {
    // The scope bits of the conditions that apply to a line.
    static constexpr int kTranslationLine = 1;
    static constexpr int kOriginalLine = 2;

    // The row's index cell: the answer names the row by it and is never dereferenced on the way.
    QStandardItem* rowKey = nullptr;
    // The row's word-cut number when the request was made; the model stores only answers that
    // still carry it.
    int number = 0;
    QStringList lines; // the dialog cell's text lines, empty ones kept
    // Per line: kTranslationLine, kOriginalLine or 0 for neither.
    QVector<int> lineScopes;
    QList<HighlightHelper::HighlightCondition> conditions;
    SubCtx::SubPunctProcessInfo punctuation;
};
