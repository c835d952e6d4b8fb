/*
 * Remembers the project path and the layout bytes it is given and hands both back unchanged;
 * openProjectFile does not read the file, and page changes leave both values alone.
 */
#include "Frames/listenrecordpage.h"

ListenRecordPage::ListenRecordPage(QWidget* parent)
    : PlaceholderPage(tr("Manual dictation"), parent)
{
}

void ListenRecordPage::onMainWindowPrePageChanged(int /*tab*/) {}

void ListenRecordPage::onMainWindowPostPageChanged(int /*tab*/) {}

void ListenRecordPage::openProjectFile(const QString& file, bool /*flag*/)
{
    m_projectFile = file;
}

QString ListenRecordPage::projectFile() const
{
    return m_projectFile;
}

QByteArray ListenRecordPage::saveLayoutState() const
{
    return m_layoutState;
}

void ListenRecordPage::restoreLayoutState(const QByteArray& state)
{
    m_layoutState = state;
}
