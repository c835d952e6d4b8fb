// The page's slots whose features come with later work: until then they do nothing, so the main
// window's wiring and the binding of the form's widgets by name are complete already.

#include "Frames/edit/subtitleeditpage.h"

#include <QListWidgetItem>
#include <QModelIndex>
#include <QPoint>

void SubtitleEditPage::onMainStackChanged(int /*index*/) {}

void SubtitleEditPage::onShortcutsApplied() {}


void SubtitleEditPage::onExportMultiSubtitle() {}

void SubtitleEditPage::onExportSrtClicked() {}

void SubtitleEditPage::onExportGraphicClicked() {}


void SubtitleEditPage::on_snapshotCombo_currentIndexChanged(int /*index*/) {}


void SubtitleEditPage::on_playControlButton_clicked() {}

void SubtitleEditPage::on_fillStartTimeButton_clicked() {}

void SubtitleEditPage::on_fillEndTimeButton_clicked() {}


void SubtitleEditPage::on_saveManageButton_clicked() {}

void SubtitleEditPage::on_zoominButton_clicked() {}

void SubtitleEditPage::on_zoomoutButton_clicked() {}

void SubtitleEditPage::on_abLoopButton_toggled(bool /*checked*/) {}

void SubtitleEditPage::on_shortcutKeyButton_clicked() {}


void SubtitleEditPage::on_tagButton_clicked() {}

void SubtitleEditPage::on_cancelTagButton_clicked() {}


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

