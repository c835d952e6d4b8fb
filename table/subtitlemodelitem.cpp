/*
 * Keeps a subtitle line in a reference-counted object, so a snapshot can go on reading it while
 * the cell changes. Setters that alter the line test the count first: at 1 they write in place,
 * above 1 the cell moves to an object of its own and the old one stays as it was. Without a line,
 * getters return defaults and these setters do nothing; only adopting a line or taking another
 * cell's contents gives it one.
 */
#include "table/subtitlemodelitem.h"

#include <utility>

namespace {

// Moves the line into a counted object and deletes the caller's, whose pointer is dead from here
// on.
SubtitleModelItem::SharedLine* adopted(SubCtx::SubtitleDialog* dialog)
{
    if (!dialog)
        return nullptr;
    auto* shared = new SubtitleModelItem::SharedLine(std::move(*dialog));
    delete dialog;
    return shared;
}

} // namespace

SubtitleModelItem::SubtitleModelItem(SubCtx::SubtitleDialog* dialog)
    : m_dialog(adopted(dialog))
{
}

SubtitleModelItem::SubtitleModelItem(const SubCtx::SubtitleDialog& dialog)
    : m_dialog(new SharedLine(dialog))
{
}

SubtitleModelItem::SubtitleModelItem(const QString& text, SubCtx::SubtitleDialog* dialog)
    : QStandardItem(text)
    , m_dialog(adopted(dialog))
{
}

SubtitleModelItem::~SubtitleModelItem() = default;

SubCtx::SubtitleDialog SubtitleModelItem::dialog() const
{
    return m_dialog ? m_dialog->line : SubCtx::SubtitleDialog();
}

void SubtitleModelItem::setDialog(SubCtx::SubtitleDialog* dialog)
{
    m_dialog = adopted(dialog);
}

SubCtx::SubtitleDialog* SubtitleModelItem::writableLine()
{
    if (!m_dialog)
        return nullptr;
    // Acquire: a snapshot's last read of the line comes before its release of it.
    if (m_dialog->ref.loadAcquire() != 1)
        m_dialog.detach();
    return &m_dialog->line;
}

void SubtitleModelItem::setDialogData(const SubCtx::SubtitleDialog& dialog)
{
    if (!m_dialog)
        return;
    // All of the line is replaced, so a shared one is not copied first as writableLine() would do.
    if (m_dialog->ref.loadAcquire() != 1)
        m_dialog = new SharedLine(dialog);
    else
        m_dialog->line = dialog;
}

SubCtx::SubtitleDialog SubtitleModelItem::exchangeDialog(SubCtx::SubtitleDialog&& dialog)
{
    if (!m_dialog)
        return {};
    if (m_dialog->ref.loadAcquire() != 1) {
        // Copied, not moved: moving would empty the line under the snapshot that still reads it.
        SubCtx::SubtitleDialog old = m_dialog->line;
        m_dialog = new SharedLine(std::move(dialog));
        return old;
    }
    SubCtx::SubtitleDialog old = std::move(m_dialog->line);
    m_dialog->line = std::move(dialog);
    return old;
}

SubtitleModelItem::Tags SubtitleModelItem::tags() const
{
    return m_dialog ? m_dialog->line.tags : Tags();
}

void SubtitleModelItem::setTags(const Tags& tags)
{
    if (SubCtx::SubtitleDialog* line = writableLine())
        line->tags = tags;
}

QList<SubCtx::SubtitlePostil> SubtitleModelItem::postils() const
{
    return m_dialog ? m_dialog->line.postils : QList<SubCtx::SubtitlePostil>();
}

void SubtitleModelItem::setPostils(const QList<SubCtx::SubtitlePostil>& postils)
{
    if (SubCtx::SubtitleDialog* line = writableLine())
        line->postils = postils;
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

void SubtitleModelItem::takeContentsOf(const SubtitleModelItem& other)
{
    // The base assignment copies data and flags but not the model.
    QStandardItem::operator=(other);
    m_dialog = other.m_dialog;
}
