// Keeping an open cloud task in step with the server's changes.

#include "Frames/edit/subtitleeditpage.h"

#include <QJsonObject>

// The reload of changed parts is not built yet: the push channel's change notices are dropped,
// which leaves the open task as the user has it.
void SubtitleEditPage::updateTask(const QJsonObject& /*dataObj*/) {}
