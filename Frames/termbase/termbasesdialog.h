#pragma once
// Chooses cloud term bases to load. The list of the account's bases comes with the term-base
// screens; until then the dialog answers with the ids a caller set.

#include <QDialog>
#include <QList>

class TermBasesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TermBasesDialog(QWidget* parent = nullptr);

    void setSelectedTermBaseIds(const QList<qint64>& ids);
    QList<qint64> selectedTermBaseIds() const;

private:
    QList<qint64> m_selected;
};
