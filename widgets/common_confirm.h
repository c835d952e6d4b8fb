#pragma once
// Questions a user can switch off for good, the quota warning before paid cloud work, and the
// count-down before the computer is shut down after a long job.

#include "core/globalsettings.h"

#include <QString>

#include <functional>

class QWidget;

namespace Common {

// Each returns true to go ahead. A question is asked only while the setting `key` is "1".
// Yes stores "0", so the question never comes again; No asks again next time.
bool askYesNoOnce(QWidget* parent, GlobalSettings::SettingKey key, const QString& text,
                  const QString& title);
// OK/Cancel with "Don't remind me again"; the check box decides the setting, whichever button.
bool confirmWithDontRemind(QWidget* parent, GlobalSettings::SettingKey key, const QString& text,
                           const QString& title);
// `type`: 1 speech recognition, 3 OCR, 4 dubbing (`amount` in minutes), 2 AI translation
// (characters). Any other type is refused without asking.
bool confirmQuotaUse(QWidget* parent, int type, int amount);
// Runs `action` when the count-down box is accepted, by the user or by the count reaching 0.
void confirmAndRun(const QString& text, const QString& acceptText, const QString& countdownText,
                   int seconds, const std::function<void()>& action);

// Powers the computer off; a replaced handler runs instead (an empty one restores the real one).
void shutdownComputer();
void setShutdownHandler(std::function<void()> handler);

} // namespace Common
