// The page's slots whose features come with later work: until then they do nothing, so the main
// window's wiring and the binding of the form's widgets by name are complete already.

#include "Frames/edit/subtitleeditpage.h"

#include <QListWidgetItem>
#include <QModelIndex>
#include <QPoint>

void SubtitleEditPage::onOpenTask(const QString& /*taskId*/) {}

void SubtitleEditPage::onOpenUrl(const QString& /*url*/) {}

void SubtitleEditPage::onMainStackChanged(int /*index*/) {}

void SubtitleEditPage::onShortcutsApplied() {}

void SubtitleEditPage::rechargeMessageBox(QWidget* /*topWidget*/, int /*type*/, int /*reqQuantity*/, int /*currQuantity*/) {}

void SubtitleEditPage::alertAiFunctionDisabled(QWidget* /*topWidget*/, int /*type*/) {}

void SubtitleEditPage::onUploadTaskCompressCompleted(const LocalStorage::UploadTaskItem& /*task*/, int /*succeeded*/) {}

void SubtitleEditPage::onUploadTaskErrorMaxReached(const LocalStorage::UploadTaskItem& /*task*/) {}

void SubtitleEditPage::onUploadTaskUploadCompleted(const LocalStorage::UploadTaskItem& /*task*/) {}

void SubtitleEditPage::onUploadTaskAIGenerateCompleted(const LocalStorage::UploadTaskItem& /*task*/) {}

void SubtitleEditPage::onUploadTaskRemoved(const LocalStorage::UploadTaskItem& /*task*/) {}

void SubtitleEditPage::onDownloadTaskDownloadCompleted(const LocalStorage::DownloadTaskItem& /*task*/) {}

void SubtitleEditPage::onSwitchTaskDetailPage(qint64 /*taskId*/, const QString& /*taskName*/) {}

void SubtitleEditPage::onModifyDialogsVoiceCharacterName(const QString& /*oldName*/, const QString& /*newName*/) {}

void SubtitleEditPage::onUpdateDialogsVoiceId(const QString& /*character*/, const QString& /*voiceId*/) {}


void SubtitleEditPage::onMyTaskClicked() {}

void SubtitleEditPage::onCreateProjectClicked() {}

void SubtitleEditPage::onCloudInfoClicked() {}

void SubtitleEditPage::onCloudFileClicked() {}

void SubtitleEditPage::onExportMultiSubtitle() {}

void SubtitleEditPage::onExportSrtClicked() {}

void SubtitleEditPage::onExportGraphicClicked() {}

void SubtitleEditPage::onCustomerServiceClicked() {}

void SubtitleEditPage::onMyAccount() {}

void SubtitleEditPage::onRecharge(int /*type*/) {}


void SubtitleEditPage::on_snapshotCombo_currentIndexChanged(int /*index*/) {}

void SubtitleEditPage::on_srtStyleButton_clicked() {}

void SubtitleEditPage::on_playControlButton_clicked() {}

void SubtitleEditPage::on_fillStartTimeButton_clicked() {}

void SubtitleEditPage::on_fillEndTimeButton_clicked() {}

void SubtitleEditPage::on_fontButton_clicked() {}

void SubtitleEditPage::on_queryWordsButton_clicked() {}

void SubtitleEditPage::on_chineseConversionButton_clicked() {}

void SubtitleEditPage::on_aiListenButton_clicked() {}

void SubtitleEditPage::on_smartDubbingButton_clicked() {}

void SubtitleEditPage::on_saveManageButton_clicked() {}

void SubtitleEditPage::on_completeTransButton_clicked() {}

void SubtitleEditPage::on_zoominButton_clicked() {}

void SubtitleEditPage::on_zoomoutButton_clicked() {}

void SubtitleEditPage::on_abLoopButton_toggled(bool /*checked*/) {}

void SubtitleEditPage::on_shortcutKeyButton_clicked() {}


void SubtitleEditPage::on_convertInnerSubTypeButton_clicked() {}

void SubtitleEditPage::on_tagButton_clicked() {}

void SubtitleEditPage::on_cancelTagButton_clicked() {}


void SubtitleEditPage::on_ccProcessButton_clicked() {}

void SubtitleEditPage::on_noShowPunctButton_clicked() {}


void SubtitleEditPage::on_styleManagerButton_clicked() {}

void SubtitleEditPage::on_styleSettingButton_clicked() {}

void SubtitleEditPage::on_clearAssCodeButton_clicked() {}

void SubtitleEditPage::on_videoMaskEditButton_clicked() {}

void SubtitleEditPage::on_imageToAssButton_clicked() {}

void SubtitleEditPage::on_styleSettingHelpButton_clicked() {}

void SubtitleEditPage::on_axisPrevDialogButton_clicked() {}

void SubtitleEditPage::on_axisNextDialogButton_clicked() {}

void SubtitleEditPage::on_playRangeButton_clicked() {}

void SubtitleEditPage::on_stopPlayRangeButton_clicked() {}

void SubtitleEditPage::on_playBeforeLeftBarButton_clicked() {}

void SubtitleEditPage::on_playAfterRightBarButton_clicked() {}

void SubtitleEditPage::on_playAfterLeftBarButton_clicked() {}

void SubtitleEditPage::on_playBeforeRightBarButton_clicked() {}

void SubtitleEditPage::on_playFromLeftBarToEndButton_clicked() {}

void SubtitleEditPage::on_advanceLeftBarButton_clicked() {}

void SubtitleEditPage::on_delayRightBarButton_clicked() {}

void SubtitleEditPage::on_locateAxisFlagButton_clicked() {}

void SubtitleEditPage::on_submitCurDlgBlockButton_clicked() {}

void SubtitleEditPage::on_addDialogForSelectedWaves_clicked() {}

void SubtitleEditPage::on_switchWavesOrSpectrumButton_clicked() {}

void SubtitleEditPage::on_absorbButton_toggled(bool /*checked*/) {}

void SubtitleEditPage::on_hideDialogSettingButton_clicked() {}

void SubtitleEditPage::on_clearOverlapButton_clicked() {}

void SubtitleEditPage::on_splitModeButton_toggled(bool /*checked*/) {}

void SubtitleEditPage::on_characterListButton_clicked() {}

void SubtitleEditPage::on_clearCharacterButton_clicked() {}

void SubtitleEditPage::on_syllableConsistencyButton_clicked() {}

void SubtitleEditPage::on_cloneTrackButton_clicked() {}

void SubtitleEditPage::on_smartDubbingNewButton_clicked() {}

void SubtitleEditPage::on_loadCloudTermBasesButton_clicked() {}

void SubtitleEditPage::on_loadLocalTermBasesButton_clicked() {}

void SubtitleEditPage::on_createLocalTermBaseButton_clicked() {}

void SubtitleEditPage::on_manageCloudTermBasesButton_clicked() {}

void SubtitleEditPage::on_showMatchedTermButton_clicked() {}

void SubtitleEditPage::on_termBaseList_currentItemChanged(QListWidgetItem* /*current*/, QListWidgetItem* /*previous*/) {}

void SubtitleEditPage::on_termBaseList_customContextMenuRequested(const QPoint& /*pos*/) {}

void SubtitleEditPage::on_addTermButton_clicked() {}

void SubtitleEditPage::on_editTermButton_clicked() {}

void SubtitleEditPage::on_removeTermButton_clicked() {}

void SubtitleEditPage::on_cloudTermBaseMoreButton_clicked() {}

void SubtitleEditPage::on_termKeywordEdit_returnPressed() {}

void SubtitleEditPage::on_searchTermButton_clicked() {}

void SubtitleEditPage::on_resetSearchTermButton_clicked() {}

void SubtitleEditPage::on_termsTable_doubleClicked(const QModelIndex& /*index*/) {}


void SubtitleEditPage::on_axisPrevDialogNewButton_clicked() {}

void SubtitleEditPage::on_axisNextDialogNewButton_clicked() {}

void SubtitleEditPage::on_playRangeNewButton_clicked() {}

void SubtitleEditPage::on_stopPlayRangeNewButton_clicked() {}

void SubtitleEditPage::on_playBeforeLeftBarNewButton_clicked() {}

void SubtitleEditPage::on_playAfterRightBarNewButton_clicked() {}

void SubtitleEditPage::on_playAfterLeftBarNewButton_clicked() {}

void SubtitleEditPage::on_playBeforeRightBarNewButton_clicked() {}

void SubtitleEditPage::on_playFromLeftBarToEndNewButton_clicked() {}

void SubtitleEditPage::on_advanceLeftBarNewButton_clicked() {}

void SubtitleEditPage::on_delayRightBarNewButton_clicked() {}

void SubtitleEditPage::on_locateAxisFlagNewButton_clicked() {}

void SubtitleEditPage::on_submitCurDlgBlockNewButton_clicked() {}

void SubtitleEditPage::on_addDialogForSelectedWavesNew_clicked() {}

void SubtitleEditPage::on_switchWavesOrSpectrumNewButton_clicked() {}

void SubtitleEditPage::on_clearOverlapNewButton_clicked() {}

void SubtitleEditPage::on_splitModeNewButton_toggled(bool /*checked*/) {}

void SubtitleEditPage::on_enlargeButton_clicked() {}

void SubtitleEditPage::on_narrowButton_clicked() {}

void SubtitleEditPage::on_shotDetectButton_clicked() {}

void SubtitleEditPage::openAssEditor() {}

bool SubtitleEditPage::findMaskDrawing(const QString& /*text*/,
                                       AssMaskEditDialog::MaskSettings& /*out*/)
{
    return false;
}

QString SubtitleEditPage::screenShotForAss()
{
    return {};
}

void SubtitleEditPage::onModifyFileStyle(const QString& /*styleName*/,
                                         const SubCtx::SubtitleStyle& /*oldStyle*/,
                                         const SubCtx::SubtitleStyle& /*newStyle*/)
{
}

void SubtitleEditPage::updateTermBasesFromJson(const QJsonArray& /*termBases*/) {}

void SubtitleEditPage::updateTermHighlights() {}

void SubtitleEditPage::onAssShow() {}

void SubtitleEditPage::onMachineTrans() {}

void SubtitleEditPage::onMachineTransBatch() {}
