#pragma once
// Adds (mode 0) or edits (mode 1) one term and, with the extra fields shown, chooses the term
// bases it goes to. The form comes with the term-base screens; until then the dialog keeps what
// it was given and gives back the term and the chosen bases as set.

#include "net/tbctx_term.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>

class TermEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit TermEditDialog(int mode, QWidget* parent = nullptr);

    int mode() const;
    void setTerm(const TBCtx::Term& term);
    TBCtx::Term term() const;
    void setExtraFieldsVisible(bool visible);
    bool extraFieldsVisible() const;
    void setTermBases(const QMap<qint64, QString>& bases);
    QMap<qint64, QString> termBases() const;
    void setSelectedTermBaseIds(const QList<qint64>& ids);
    QList<qint64> selectedTermBaseIds() const;

private:
    int m_mode = 0;
    TBCtx::Term m_term;
    bool m_extraFieldsVisible = false;
    QMap<qint64, QString> m_bases;
    QList<qint64> m_selected;
};
