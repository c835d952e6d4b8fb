#include "table/subtitlemodelitem.h"

#include <utility>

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

SubCtx::SubtitleDialog SubtitleModelItem::dialog() const
{
    return m_dialog ? *m_dialog : SubCtx::SubtitleDialog();
}

void SubtitleModelItem::setDialog(SubCtx::SubtitleDialog* dialog)
{
    m_dialog.reset(dialog);
}

void SubtitleModelItem::setDialogData(const SubCtx::SubtitleDialog& dialog)
{
    if (m_dialog)
        *m_dialog = dialog;
}

SubCtx::SubtitleDialog SubtitleModelItem::exchangeDialog(SubCtx::SubtitleDialog&& dialog)
{
    if (!m_dialog)
        return SubCtx::SubtitleDialog();
    SubCtx::SubtitleDialog old = std::move(*m_dialog);
    *m_dialog = std::move(dialog);
    return old;
}

SubtitleModelItem::Tags SubtitleModelItem::tags() const
{
    return m_dialog ? m_dialog->tags : Tags();
}

void SubtitleModelItem::setTags(const Tags& tags)
{
    if (m_dialog)
        m_dialog->tags = tags;
}

QList<SubCtx::SubtitlePostil> SubtitleModelItem::postils() const
{
    return m_dialog ? m_dialog->postils : QList<SubCtx::SubtitlePostil>();
}

void SubtitleModelItem::setPostils(const QList<SubCtx::SubtitlePostil>& postils)
{
    if (m_dialog)
        m_dialog->postils = postils;
}

bool SubtitleModelItem::isCurrent() const
{
    return data(kCurrentRole).toBool();
}

void SubtitleModelItem::setCurrent(bool current)
{
    setData(current, kCurrentRole);
}

void SubtitleModelItem::shareRolesOf(const SubtitleModelItem& other)
{
    QStandardItem::operator=(other);
}
