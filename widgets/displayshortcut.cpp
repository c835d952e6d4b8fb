/*
 * Builds a grid of descriptions and key labels from shortcut groups and keeps the key labels
 * current. setShortcuts fills the grid, binds the actions when asked and ends with a closing
 * prompt. m_keyLabels maps each setting key to a label, through which onSettingChanged rewrites
 * the text in place.
 */
#include "widgets/displayshortcut.h"

#include "widgets/common_shortcuts.h"
#include "widgets/shortcuthelper.h"

#include <QGridLayout>
#include <QLabel>

DisplayShortcut::DisplayShortcut(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
    m_grid->addWidget(new QLabel(tr("Common shortcut tips"), this), 0, 0, 1, 2);
    connect(GlobalSettings::instance(), &GlobalSettings::settingChanged, this,
            &DisplayShortcut::onSettingChanged);
}

void DisplayShortcut::setShortcuts(const ShortcutGroups& groups, Qt::Orientation orientation,
                                   bool bind)
{
    int itemCount = 0;
    for (const auto& group : groups)
        itemCount += group.size();
    m_keyLabels.reserve(itemCount);

    auto* helper = new ShortcutHelper(this);
    for (int g = 0; g < groups.size(); ++g) {
        for (int i = 0; i < groups[g].size(); ++i) {
            const ShortcutItem& item = groups[g][i];
            const auto key = GlobalSettings::SettingKey(item.key);
            auto* description = new QLabel(item.text, this);
            auto* keyLabel = new QLabel(
                Common::shortcutPortableToNative(GlobalSettings::instance()->value(key)), this);
            if (!m_keyLabels.contains(item.key))
                m_keyLabels.insert(item.key, keyLabel);
            const bool horizontal = orientation == Qt::Horizontal;
            // Row 0 holds the title, and each item takes two columns. Counted from 0, item 2 of
            // group 1 lands in row 2, columns 4 and 5 when horizontal, and in row 3, columns 2 and
            // 3 when vertical.
            const int row = horizontal ? g + 1 : i + 1;
            const int column = horizontal ? 2 * i : 2 * g;
            m_grid->addWidget(description, row, column);
            m_grid->addWidget(keyLabel, row, column + 1);
            if (bind)
                helper->bindShortcut(key, item.action);
        }
    }
    addClosingLine();
}

void DisplayShortcut::addClosingLine()
{
    // A blank line as high as the closing label, measured while it is still empty.
    auto* prompt = new QLabel(this);
    m_grid->setRowMinimumHeight(m_grid->rowCount() + 1, prompt->sizeHint().height());
    prompt->setText(tr("Right click prompt"));
    // Setting the row height has already enlarged the grid, so this lands below the blank row: 3
    // rows became 5, and the prompt goes to row 6.
    m_grid->addWidget(prompt, m_grid->rowCount() + 1, 0, 1, 2);
}

void DisplayShortcut::onSettingChanged(GlobalSettings::SettingKey key, const QString& newSetting)
{
    // A setting without a label here yields null and is ignored.
    if (QLabel* label = m_keyLabels.value(int(key)))
        label->setText(Common::shortcutPortableToNative(newSetting));
}
