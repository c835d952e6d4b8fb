// Stand-ins for operations other topics of the page bring; removed when those land.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "table/subtitletableeditor.h"

#include <QUndoStack>

// Gives out a table editor: a direct child of the page if one is found, else a new one wired to
// the player's clock, the undo stack and the page's lock checks.
void SubtitleEditPage::onOpenFile() {}

SubtitleTableEditor* SubtitleEditPage::tableEditor()
{
    auto* editor = findChild<SubtitleTableEditor*>(QString(), Qt::FindDirectChildrenOnly);
    if (editor)
        return editor;
    // The time lambdas capture the player pointer and read it when called, so they yield the play
    // time of that moment.
    BakaPlayer* player = ui->videoPlayer;
    return new SubtitleTableEditor(
        ui->subtitleTable,
        {[player] { return int(player->currentTime()); }, [player] { return int(player->totalTime()); }},
        &m_tagModeTags, [] { return 0; }, [] { return true; }, [] { return true; },
        [this] { return checkContentLock(); }, [this] { return checkTimeLock(); }, m_undoStack,
        this, this);
}
