/*
 * Builds a small dialog of operation names and key texts, one grid row per entry of a local table.
 * Two of the key texts come from the stored shortcuts and are read once, while the dialog is
 * constructed, so a later change shows up in a newly made dialog. The button under the rows
 * reports through moreShortcutKeySetting() that the user wants the full shortcut settings, and
 * then the dialog closes.
 */
#include "Frames/start/shortcutkeynotifydialog.h"

#include "widgets/common_shortcuts.h"
#include "core/globalsettings.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QLabel* namedLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

QString shortcutText(GlobalSettings::SettingKey key)
{
    return Common::shortcutPortableToNative(GlobalSettings::instance()->value(key));
}

} // namespace

ShortcutKeyNotifyDialog::ShortcutKeyNotifyDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setObjectName("ShortcutKeyNotifyDialog");
    setWindowTitle(tr("ShortcutKeyNotifyDialog"));

    const struct {
        const char* name;
        QString text;
        const char* keysName;
        QString keys;
    } rows[] = {
        {"nextDialogLabel", tr("Next dialog"), "nextDialogCmdLabel",
         shortcutText(GlobalSettings::NextDialog)},
        {"previousDialogLabel", tr("Previous dialog"), "previousDialogCmdLabel",
         shortcutText(GlobalSettings::PrevDialog)},
        {"focusToSubtitleLabel", tr("Focus to subtitle"), "focusToSubtitleCmdLabel", tr("Esc")},
        {"focusToInputBoxLabel", tr("Focus into input box"), "focusToInputBoxCmdLabel",
         tr("Press \"Enter\" on the subtitle list")},
        {"switchesUpAndDownLabel", tr("Switches up and down subtitles"),
         "switchesUpAndDownCmdLabel", tr("Long press \"↑ or ↓\"")},
    };

    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(20, 11, 20, 11);
    int row = 0;
    for (const auto& entry : rows) {
        grid->addWidget(namedLabel(entry.name, entry.text), row, 0);
        // The keys start in column 3 and span two columns; column 2 is left to the expanding
        // spacer added below, which pushes names and keys apart.
        grid->addWidget(namedLabel(entry.keysName, entry.keys), row, 3, 1, 2);
        ++row;
    }

    auto* frame = new QFrame;
    frame->setObjectName("frame");
    auto* frameRow = new QHBoxLayout(frame);
    frameRow->setContentsMargins(0, 0, 0, 0);
    auto* more = new QPushButton(tr("More shortcut"));
    more->setObjectName("moreButton");
    more->setCursor(Qt::PointingHandCursor);
    more->setStyleSheet("QPushButton { background: transparent; border: none;"
                        " border-bottom: 1px solid #8a8f99; text-decoration: underline; }");
    frameRow->addWidget(more);
    frameRow->addStretch();
    // After the loop, row is one past the last table entry, so the button and both spacers share
    // the bottom row.
    grid->addWidget(frame, row, 0, 1, 2);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding), row, 2);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding), row, 4);

    // Must come after the button is named and placed in the dialog's layout: the click slot is
    // found by the object name "moreButton".
    QMetaObject::connectSlotsByName(this);
}

void ShortcutKeyNotifyDialog::on_moreButton_clicked()
{
    // Emitted before close(), so directly connected receivers run while the dialog is still open.
    emit moreShortcutKeySetting();
    close();
}
