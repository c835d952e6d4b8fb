#include "table/subtitlemodelitem.h"

SubtitleModelItem::SubtitleModelItem(SubCtx::SubtitleDialog* dialog)
    : m_dialog(dialog)
{
}

SubtitleModelItem::SubtitleModelItem(const QString& text, SubCtx::SubtitleDialog* dialog)
    : QStandardItem(text)
    , m_dialog(dialog)
{
}

SubtitleModelItem::~SubtitleModelItem() = default;

QStandardItem* SubtitleModelItem::clone() const
{
    return new SubtitleModelItem(*this);
}

SubCtx::SubtitleDialog SubtitleModelItem::dialog() const
{
    return m_dialog ? *m_dialog : SubCtx::SubtitleDialog();
}
