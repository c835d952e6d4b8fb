/*
 * Stores a project path and layout bytes and returns them as they came; openProject replaces the
 * path without touching the file or the layout state, and the page change slots do nothing.
 */
#include "Frames/manualtimeproofreadwidget.h"

ManualTimeProofreadWidget::ManualTimeProofreadWidget(QWidget* parent)
    : PlaceholderPage(tr("Manual time proofread"), parent)
{
}

QString ManualTimeProofreadWidget::projectFile() const
{
    return m_projectFile;
}

QByteArray ManualTimeProofreadWidget::saveLayoutState() const
{
    return m_layoutState;
}

void ManualTimeProofreadWidget::restoreLayoutState(const QByteArray& state)
{
    m_layoutState = state;
}

void ManualTimeProofreadWidget::onPrePageChanged(int /*tab*/) {}

void ManualTimeProofreadWidget::onPostPageChanged(int /*tab*/) {}

void ManualTimeProofreadWidget::openProject(const QString& file)
{
    m_projectFile = file;
}
