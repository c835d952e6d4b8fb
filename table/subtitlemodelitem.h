#pragma once
// A cell of a subtitle table row. The row's column-0 item holds the row's line; every other cell
// holds none. Copies share the line.

#include "document/subctx.h"

#include <QSharedPointer>
#include <QStandardItem>

class SubtitleModelItem : public QStandardItem
{
public:
    // The item adopts the line; null is allowed.
    explicit SubtitleModelItem(SubCtx::SubtitleDialog* dialog);
    SubtitleModelItem(const QString& text, SubCtx::SubtitleDialog* dialog);
    ~SubtitleModelItem() override;

    QStandardItem* clone() const override;

    // A default line when the item holds none.
    SubCtx::SubtitleDialog dialog() const;

private:
    QSharedPointer<SubCtx::SubtitleDialog> m_dialog;
};
