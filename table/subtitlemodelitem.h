#pragma once
// A cell of a subtitle table row. The row's column-0 item holds the row's line; every other cell
// holds none.

#include "document/subctx.h"

#include <QList>
#include <QPair>
#include <QStandardItem>

#include <memory>

class SubtitleModelItem : public QStandardItem
{
public:
    using Tags = QList<QPair<QString, QString>>;
    // The column-0 item marks the current row of its view with this role.
    static constexpr int kCurrentRole = 1000;

    // The item adopts the line; null is allowed.
    explicit SubtitleModelItem(SubCtx::SubtitleDialog* dialog);
    SubtitleModelItem(const QString& text, SubCtx::SubtitleDialog* dialog);
    ~SubtitleModelItem() override;

    // A default line when the item holds none.
    SubCtx::SubtitleDialog dialog() const;
    // The held line itself, for readers that must not copy it; null when the item holds none.
    const SubCtx::SubtitleDialog* dialogPointer() const { return m_dialog.get(); }
    // Adopts the line, dropping the one held before.
    void setDialog(SubCtx::SubtitleDialog* dialog);
    // Nothing when the item holds no line.
    void setDialogData(const SubCtx::SubtitleDialog& dialog);
    // Holds `dialog` instead of its line and gives back the line it held, both moved rather than
    // copied; an item without a line keeps none and gives back a default line.
    SubCtx::SubtitleDialog exchangeDialog(SubCtx::SubtitleDialog&& dialog);

    Tags tags() const;
    void setTags(const Tags& tags);
    QList<SubCtx::SubtitlePostil> postils() const;
    void setPostils(const QList<SubCtx::SubtitlePostil>& postils);

    bool isCurrent() const;
    void setCurrent(bool current);

    // Takes the other cell's roles, shared until either cell is written; the line stays. Tells no
    // view: only for cells that are not in a model.
    void shareRolesOf(const SubtitleModelItem& other);

private:
    // A film has some forty cells per line, so every byte of a cell counts forty times over.
    std::unique_ptr<SubCtx::SubtitleDialog> m_dialog;
};
