// What the undo commands of the document ask of the page, and the guards the editing features run
// before they change anything.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/cloud/subunitcontainer.h"
#include "Frames/edit/editpagehost.h"
#include "core/common_files.h"
#include "project/projectmanage.h"
#include "table/modifysubtitlecommand.h"
#include "table/subtitlemodelbase.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QUndoStack>

// Answers questions about the open document and makes small changes to it, working through the
// table's model, m_projectData, the part container and the video player. Styles and languages are
// held both in the model and in m_projectData, so a change here has to reach both. The lock,
// permission and loaded-document guards return true when the caller may go on, and otherwise tell
// the user why themselves, so the caller need only stop. Line edits go through the undo stack,
// while language and style changes are written directly and mark the document modified.
bool SubtitleEditPage::hasProject() const
{
    return ui->subtitleTable->subtitleModel()->documentInfo().languages.originalLanguage != -1
        || Common::isProjectFile(m_currentFile);
}

// A project read from its file is one even when its source language is not in the table.
bool SubtitleEditPage::checkProjectCreated(bool offerNewProject)
{
    // For a project file the test ends here: m_projectManage is not asked, and offerNewProject has
    // no effect.
    return Common::isProjectFile(m_currentFile)
        || m_projectManage->checkProjectCreated(offerNewProject);
}

int SubtitleEditPage::getCurrentPartIndex()
{
    return m_projectData.currentPartIndex();
}

void SubtitleEditPage::updatePartRowRange(int partIndex, int rowDelta, bool updateDuration)
{
    if (m_projectData.partCount() < 2)
        return;
    const int startRow = ui->subUnitContainer->adjustRowCount(partIndex, rowDelta);
    // The table and its model each keep a row number base, so both get the same start row.
    ui->subtitleTable->setRowNumberBase(startRow);
    ui->subtitleTable->subtitleModel()->setRowNumberBase(startRow);
    if (updateDuration)
        updateVideoAndSubtitleDuration();
}

bool SubtitleEditPage::switchToPart(int partIndex)
{
    if (partIndex == m_projectData.currentPartIndex())
        return false;
    // Reached for a part other than the current one; the true that follows tells the caller that a
    // switch was asked for.
    ui->subUnitContainer->changeCurrentSubUnit(partIndex, true);
    return true;
}

bool SubtitleEditPage::queryOnlineRowState(int /*row*/, void* /*first*/, void* /*second*/)
{
    return false;
}

bool SubtitleEditPage::fillLastModifyTime(SubCtx::SubtitleDialog& line)
{
    if (!isOnlineProject() || line.id.isEmpty())
        return false;
    m_projectData.restoreDialogTime(line);
    return true;
}

void SubtitleEditPage::updateTranslateLanguages(int originalLanguage, int translationLanguage)
{
    // This is a reference into the global settings, so the two assignments below change the pair
    // for the whole application, even when no file is open.
    TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
    pair.originalLanguage = originalLanguage;
    pair.translationLanguage = translationLanguage;
    updateUiState();
    if (m_currentFile.isEmpty())
        return;
    bool changed = false;
    for (ProjectPart& part : m_projectData.partList()) {
        TranslationProperty& languages = part.data.languages;
        // translationLineFirst comes from the settings, not from the arguments, so a part can need
        // an update even when both its languages already match.
        if (languages.originalLanguage == pair.originalLanguage
            && languages.translationLanguage == pair.translationLanguage
            && languages.translationLineFirst == pair.translationLineFirst)
            continue;
        languages.originalLanguage = pair.originalLanguage;
        languages.translationLanguage = pair.translationLanguage;
        languages.translationLineFirst = pair.translationLineFirst;
        changed = true;
    }
    if (changed) {
        ui->subtitleTable->subtitleModel()->setTranslationProperty(pair);
        setModified(true, true);
    }
}

void SubtitleEditPage::applyFileStyle(const QString& styleName, const SubCtx::SubtitleStyle& style)
{
    m_projectData.replaceStyle(styleName, style);
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // This is a copy: a change to it reaches the model only through setDocumentInfo, which runs
    // when a style called styleName is found.
    SubCtx::SubtitleData document = model->documentInfo();
    for (SubCtx::SubtitleStyle& held : document.styles) {
        if (held.value(QStringLiteral("Name")).toString() == styleName) {
            held = style;
            model->setDocumentInfo(document);
            break;
        }
    }
    setModified(true, true);
}

void SubtitleEditPage::modifyDialog(int row, const SubCtx::SubtitleDialog& line)
{
    // push() runs the command's redo at once, so the row already holds the new line when it is
    // selected.
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, {row}, {line}, this));
    ui->subtitleTable->selectRow(row);
}

void SubtitleEditPage::updateModified(bool modified)
{
    setModified(modified, false);
}

void SubtitleEditPage::updateSrtStyle(const QVariantMap& srtMeta)
{
    QMap<QString, QString> options;
    for (auto it = srtMeta.cbegin(); it != srtMeta.cend(); ++it)
        options.insert(it.key(), it.value().toString());
    ui->videoPlayer->applySrtStyle(options);
}

void SubtitleEditPage::setPlayerDefaultStyle()
{
    ui->videoPlayer->disableAssOverride();
}

QStringList SubtitleEditPage::extraInputArgs()
{
    const QString key = ui->videoPlayer->decryptionKey();
    // Both conditions must hold. The result is then the option and its value as two entries in
    // that order, and otherwise an empty list.
    if (!m_videoEncrypted || key.isEmpty())
        return {};
    return {QStringLiteral("-decryption_key"), key};
}

QMap<int, QVariant> SubtitleEditPage::videoInfo()
{
    return m_videoInfo;
}

bool SubtitleEditPage::checkOfflineOnly()
{
    if (!isOnlineProject())
        return true;
    showMessage(tr("The current function only supports offline mode, please save as offline project!"));
    saveAsLocalProject();
    invalidateProjectState();
    // The state is asked for again after the save, so the caller goes on only if the project is no
    // longer online.
    return !isOnlineProject();
}

bool SubtitleEditPage::checkContentLock()
{
    if (!subtitleLock().lockContent)
        return true;
    showMessage(tr("Operation failed. The caption is locked."));
    return false;
}

bool SubtitleEditPage::checkTimeLock()
{
    if (!subtitleLock().lockTime)
        return true;
    showMessage(tr("Operation failed. The caption is locked."));
    return false;
}

bool SubtitleEditPage::checkSubtitleLoaded(const QString& message)
{
    if (!m_currentFile.isEmpty())
        return true;
    m_host->inform(message.isEmpty() ? tr("Subtitle file not loaded!") : message, this);
    return false;
}

bool SubtitleEditPage::checkEditPermission()
{
    // The role counts in online projects alone. Role 1 may edit and role 2 gets its own refusal;
    // any other value, 0 for example, is reported as no longer taking part.
    if (!isOnlineProject() || m_projectData.editRole == 1)
        return true;
    if (m_projectData.editRole == 2)
        m_host->inform(tr("Your account does not have permission to edit this task."), this);
    else
        m_host->inform(tr("You are no longer a participant in this task and cannot submit your work."), this);
    return false;
}

bool SubtitleEditPage::checkLogin()
{
    if (GlobalSettings::instance()->hasLogin())
        return true;
    // A yes emits tryLogin, but the answer is still false: the action that needed the login stops
    // and has to be started again.
    if (m_host->askYesNo(tr("You should log in first. Log in?"), this))
        emit tryLogin();
    return false;
}

SubCtx::SubtitleLock SubtitleEditPage::subtitleLock() const
{
    return ui->subtitleTable->subtitleModel()->subtitleLock();
}

void SubtitleEditPage::getTaskIdAndName(qint64& id, QString& token) const
{
    // Without a task id in m_projectData, the model's task is used, and only if it has both id and
    // token. An id of 57 without a token gives -1 and an empty token.
    if (m_projectData.taskId == -1) {
        const SubCtx::TaskInfo task = ui->subtitleTable->subtitleModel()->taskInfo();
        if (task.id.isEmpty() || task.token.isEmpty()) {
            id = -1;
            token.clear();
        } else {
            id = task.id.toLongLong();
            token = task.token;
        }
        return;
    }
    id = m_projectData.taskId;
    SubCtx::SubtitleData first;
    token = m_projectData.firstPartData(first) ? first.task.token : QString();
}

void SubtitleEditPage::stepBackFrames()
{
    // The step size is read from the settings on each call, so a changed setting applies from the
    // next step.
    ui->videoPlayer->stepBackwardFrames(
        GlobalSettings::instance()->value(GlobalSettings::FrameStepNumber).toInt());
}

void SubtitleEditPage::stepBackOneFrame()
{
    ui->videoPlayer->frameBackStep();
}
