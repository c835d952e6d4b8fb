#pragma once
// A cell of a subtitle table row. The row's column-0 item holds the row's line; every other cell
// holds none.

#include "document/subctx.h"

#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QPair>
#include <QSharedData>
#include <QStandardItem>
#include <QVector>

#include <utility>

class SubtitleModelItem : public QStandardItem
{
public:
    // A row's line, shared with snapshots that read it on other threads; a write while it is
    // shared copies it first, so a snapshot keeps the line as it was taken.
    struct SharedLine : QSharedData {
        SharedLine() = default;
        explicit SharedLine(const SubCtx::SubtitleDialog& dialog) : line(dialog) {}
        explicit SharedLine(SubCtx::SubtitleDialog&& dialog) : line(std::move(dialog)) {}
        SubCtx::SubtitleDialog line;
    };
    using LineRef = QExplicitlySharedDataPointer<const SharedLine>;

    using Tags = QList<QPair<QString, QString>>;
    // The column-0 item marks the current row of its view with this role.
    static constexpr int kCurrentRole = 1000;

    // The item adopts the line; null is allowed.
    explicit SubtitleModelItem(SubCtx::SubtitleDialog* dialog);
    explicit SubtitleModelItem(const SubCtx::SubtitleDialog& dialog);
    SubtitleModelItem(const QString& text, SubCtx::SubtitleDialog* dialog);
    ~SubtitleModelItem() override;

    // A default line when the item holds none.
    SubCtx::SubtitleDialog dialog() const;
    // The held line itself, for readers that must not copy it; null when the item holds none.
    const SubCtx::SubtitleDialog* dialogPointer() const
    {
        return m_dialog ? &m_dialog->line : nullptr;
    }
    // The held line for a reader on another thread; null when the item holds none.
    LineRef lineRef() const { return LineRef(m_dialog.data()); }
    // Adopts the line, dropping the one held before.
    void setDialog(SubCtx::SubtitleDialog* dialog);
    // Nothing when the item holds no line.
    void setDialogData(const SubCtx::SubtitleDialog& dialog);
    // Holds `dialog` instead of its line and gives back the line it held, both moved rather
    // than copied: every line made costs an object of its own. An item without a line keeps
    // none and gives back a default line.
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
    // Takes the other cell's roles and line, both shared until either cell is written, while
    // this cell keeps its place. Tells no view.
    void takeContentsOf(const SubtitleModelItem& other);
    // Tells these cells from other items without a dynamic cast, which costs much more when
    // every cell of a film is asked.
    static constexpr int kType = QStandardItem::UserType + 1;
    int type() const override { return kType; }
    // The item as one of these cells, or null.
    static SubtitleModelItem* of(QStandardItem* item)
    {
        return item && item->type() == kType ? static_cast<SubtitleModelItem*>(item) : nullptr;
    }
    static const SubtitleModelItem* of(const QStandardItem* item)
    {
        return item && item->type() == kType ? static_cast<const SubtitleModelItem*>(item)
                                             : nullptr;
    }

    // The line to write to, copied first while a snapshot shares it; null without a line. Tells
    // no view: only for cells that are not in a model.
    SubCtx::SubtitleDialog* writableLine();

private:
    // A film has some forty cells per line, so every byte of a cell counts forty times over.
    QExplicitlySharedDataPointer<SharedLine> m_dialog;
};
