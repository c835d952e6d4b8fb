// Stand-ins for operations other topics of the page bring; removed when those land.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "formats/subtitleparserbase.h"
#include "table/subtitletableeditor.h"

#include <QUndoStack>

#include <memory>

void SubtitleEditPage::onOpenFile() {}

QString SubtitleEditPage::documentText(const SubCtx::SubtitleData& document, bool /*fixScaleX*/)
{
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(document.format));
    if (!parser)
        return {};
    parser->setTranslationProperty(GlobalSettings::instance()->translationProperty);
    QString text;
    parser->save(document, text, false, false, 0, false, false);
    return text;
}

void SubtitleEditPage::modifyRowTime(int /*row*/, int /*startTime*/, int /*endTime*/) {}

void SubtitleEditPage::updateLockButtons(const SubCtx::SubtitleLock& /*lock*/) {}

QList<QPair<QString, QString>> SubtitleEditPage::tagModeTags() const
{
    return {};
}

SubtitleTableEditor* SubtitleEditPage::tableEditor()
{
    static const SubtitleTableEditor::Tags noTags;
    auto* editor = findChild<SubtitleTableEditor*>(QString(), Qt::FindDirectChildrenOnly);
    if (editor)
        return editor;
    BakaPlayer* player = ui->videoPlayer;
    return new SubtitleTableEditor(
        ui->subtitleTable,
        {[player] { return int(player->currentTime()); }, [player] { return int(player->totalTime()); }},
        &noTags, [] { return 0; }, [] { return true; }, [] { return true; },
        [this] { return checkContentLock(); }, [this] { return checkTimeLock(); }, m_undoStack,
        this, this);
}
