/*
 * Keeps what callers hand to the subtitle edit page and gives it back, without loading or editing
 * a subtitle. openSubtitle() only records its arguments, while the work layout, the dubbing flag
 * and the layout bytes sit in members that their getters return as last set. The slots from
 * onOpenProject() on have empty bodies, so a connection to them runs and changes nothing here.
 * None of the setters or slots emits a signal.
 */
#include "Frames/subtitleeditpage.h"

#include <QDebug>
#include <QPushButton>
#include <QVBoxLayout>

SubtitleEditPage::SubtitleEditPage(QWidget* parent)
    : PlaceholderPage(tr("subtitle edit"), parent)
{
    aiTransButton = new QPushButton(tr("AI translate"), this);
    // layout() is the layout the PlaceholderPage constructor has to have installed on this widget.
    // Without one it returns null and this call would crash.
    layout()->addWidget(aiTransButton);
}

void SubtitleEditPage::setMainWindow(MainWindow* mainWindow)
{
    // Held without ownership, so the page never deletes the window.
    m_mainWindow = mainWindow;
}

void SubtitleEditPage::setWorkLayout(int mode)
{
    // Any value is stored unchecked, and no widget is moved or hidden by it.
    m_workLayout = mode;
}

int SubtitleEditPage::workLayout() const
{
    return m_workLayout;
}

bool SubtitleEditPage::openSubtitle(const QString& filePath, bool bCheckSave, bool bCheckReopen,
                                    bool bResetProjectData, bool useCurrVideo)
{
    // Calls are kept in order, repeats included, and the list is never trimmed. The braces fill
    // OpenSubtitleCall by position, so its field order must follow this list; two swapped bools
    // would still compile.
    m_openSubtitleCalls.append(
        {filePath, bCheckSave, bCheckReopen, bResetProjectData, useCurrVideo});
    // Success is reported for any path, even an empty one, because no file is touched.
    return true;
}

QList<SubtitleEditPage::OpenSubtitleCall> SubtitleEditPage::openSubtitleCalls() const
{
    // Returns a copy, so later openSubtitle() calls do not change a list the caller already holds.
    return m_openSubtitleCalls;
}

// The page has no original-text box yet, so nothing can be selected in it.
bool SubtitleEditPage::originalTextSelected() const
{
    return false;
}

bool SubtitleEditPage::isDubbing() const
{
    return m_dubbing;
}

void SubtitleEditPage::setDubbing(bool dubbing)
{
    m_dubbing = dubbing;
}

void SubtitleEditPage::writeAutoSaveCopy()
{
    // The placeholder holds no project yet.
    qInfo() << "SubtitleEditPage::writeAutoSaveCopy: no project open";
}

QByteArray SubtitleEditPage::saveLayoutState() const
{
    return m_layoutState;
}

void SubtitleEditPage::restoreLayoutState(const QByteArray& state)
{
    // The bytes are kept as they come, neither parsed nor applied to widgets, so saveLayoutState()
    // returns exactly what was last restored here.
    m_layoutState = state;
}

void SubtitleEditPage::onOpenProject(const QString& /*projectId*/) {}

void SubtitleEditPage::onOpenTask(const QString& /*taskId*/) {}

void SubtitleEditPage::onOpenUrl(const QString& /*url*/) {}

void SubtitleEditPage::onPrePageChanged(int /*tab*/) {}

void SubtitleEditPage::onPostPageChanged(int /*tab*/) {}

void SubtitleEditPage::onMainStackChanged(int /*index*/) {}

void SubtitleEditPage::onLoginSuccessNotify(const QString& /*userInfo*/,
                                            const QString& /*facePath*/, bool /*showGptButton*/)
{
}

void SubtitleEditPage::onLogoutNotify() {}

void SubtitleEditPage::onCollapseToolbarRequested(bool /*collapsed*/) {}

void SubtitleEditPage::onShortcutsApplied() {}

void SubtitleEditPage::onUsingAudioTime(bool /*bUse*/) {}

void SubtitleEditPage::rechargeMessageBox(QWidget* /*topWidget*/, int /*type*/,
                                          int /*reqQuantity*/, int /*currQuantity*/)
{
}

void SubtitleEditPage::alertAiFunctionDisabled(QWidget* /*topWidget*/, int /*type*/) {}

void SubtitleEditPage::onUploadTaskCompressCompleted(const LocalStorage::UploadTaskItem& /*task*/,
                                                     int /*succeeded*/)
{
}

void SubtitleEditPage::onUploadTaskErrorMaxReached(const LocalStorage::UploadTaskItem& /*task*/) {}

void SubtitleEditPage::onUploadTaskUploadCompleted(const LocalStorage::UploadTaskItem& /*task*/) {}

void SubtitleEditPage::onUploadTaskAIGenerateCompleted(
    const LocalStorage::UploadTaskItem& /*task*/)
{
}

void SubtitleEditPage::onUploadTaskRemoved(const LocalStorage::UploadTaskItem& /*task*/) {}

void SubtitleEditPage::onDownloadTaskDownloadCompleted(
    const LocalStorage::DownloadTaskItem& /*task*/)
{
}

void SubtitleEditPage::onOpenDownloadedFile(const QString& /*file*/) {}

void SubtitleEditPage::onSwitchTaskDetailPage(qint64 /*taskId*/, const QString& /*taskName*/) {}

void SubtitleEditPage::onModifyMainModelData(const QList<SubCtx::SubtitleDialog>& /*newDlgDatas*/)
{
}

void SubtitleEditPage::onModifyDialogsVoiceCharacterName(const QString& /*oldName*/,
                                                         const QString& /*newName*/)
{
}

void SubtitleEditPage::onUpdateDialogsVoiceId(const QString& /*character*/,
                                              const QString& /*voiceId*/)
{
}

void SubtitleEditPage::onListenRecordLoadRequested(const QString& /*content*/) {}
