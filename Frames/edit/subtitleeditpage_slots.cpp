// The page's slots whose features come with later work: until then they do nothing, so the main
// window's wiring and the binding of the form's widgets by name are complete already.

#include "Frames/edit/subtitleeditpage.h"

#include <QListWidgetItem>
#include <QModelIndex>
#include <QPoint>

void SubtitleEditPage::onMainStackChanged(int /*index*/) {}

void SubtitleEditPage::onShortcutsApplied() {}


void SubtitleEditPage::onModifyDialogsVoiceCharacterName(const QString& /*oldName*/, const QString& /*newName*/) {}

void SubtitleEditPage::onUpdateDialogsVoiceId(const QString& /*character*/, const QString& /*voiceId*/) {}


void SubtitleEditPage::on_snapshotCombo_currentIndexChanged(int /*index*/) {}


void SubtitleEditPage::on_playControlButton_clicked() {}


void SubtitleEditPage::on_aiListenButton_clicked() {}

void SubtitleEditPage::on_smartDubbingButton_clicked() {}

void SubtitleEditPage::on_saveManageButton_clicked() {}

void SubtitleEditPage::on_shortcutKeyButton_clicked() {}


void SubtitleEditPage::on_tagButton_clicked() {}

void SubtitleEditPage::on_cancelTagButton_clicked() {}


void SubtitleEditPage::on_characterListButton_clicked() {}

void SubtitleEditPage::on_clearCharacterButton_clicked() {}

void SubtitleEditPage::on_syllableConsistencyButton_clicked() {}

void SubtitleEditPage::on_cloneTrackButton_clicked() {}

void SubtitleEditPage::on_smartDubbingNewButton_clicked() {}
