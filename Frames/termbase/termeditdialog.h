#pragma once
// Adds (mode 0) or edits (mode 1) one term and, with the list shown, chooses the term bases it
// goes to. The objection row is only offered when editing.

#include "net/tbctx_term.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace Ui {
class TermEditDialog;
}

class TermEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit TermEditDialog(int mode, QWidget* parent = nullptr);
    ~TermEditDialog() override;

    void setTerm(const TBCtx::Term& term);
    // The held term with the six texts as typed; id, status and declension as given.
    TBCtx::Term term();
    void setTermBaseListVisible(bool visible);
    // Checks the listed items whose id is among these; later lists start from them.
    void setSelectedTermBaseIds(const QList<qint64>& ids);
    // One checkable item per (name, id), checked when the id was selected before.
    void setTermBases(const QList<QPair<QString, qint64>>& termBases);
    QList<qint64> selectedTermBaseIds() const;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void inform(const QString& text);

    std::unique_ptr<Ui::TermEditDialog> ui;
    TBCtx::Term m_term;
    QList<qint64> m_selectedTermBaseIds;
};
