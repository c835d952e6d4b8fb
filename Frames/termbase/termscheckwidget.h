#pragma once
// The results of the terms check: lines whose translation misses a term. Until the check is
// built it offers the signals the page applies and remembers the rows the page confirmed.

#include "document/subctx.h"

#include <QList>
#include <QWidget>

class TermsCheckWidget : public QWidget {
    Q_OBJECT
public:
    explicit TermsCheckWidget(QWidget* parent = nullptr);

    void resetResults();
    QList<int> ignoredRows() const;

public slots:
    void onIgnoreDialogTermSucc(int dlgRow);

signals:
    void locateRow(SubCtx::SubtitleDialog dlg);
    void openSubtitleTablePage();
    void ignoreDialogTerm(int dlgRow, SubCtx::SubtitleDialog newDlgData);
    void modifyProjectData(QList<SubCtx::SubtitleDialog> newDlgDatas);

private:
    QList<int> m_ignoredRows;
};
