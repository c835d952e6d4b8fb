// Temporary stand-ins for the task data refresh's per-part fill step, table load and sub-unit
// list, which opening a task calls; deleted when they land.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/cloud/subunitcontainer.h"
#include "core/eventjoin.h"
#include "table/subtitletableview.h"

#include <QUndoStack>

#include <algorithm>

// Brings a task's subtitle document into the page: its parts are stored by id in the project data,
// its lines are loaded into the table, and the project's parts are listed as sub-units. The list
// is built from whatever m_projectData holds at that moment, so a later change of the parts shows
// only after another rebuild.
void SubtitleEditPage::fillTaskParts(const SubCtx::SubtitleData& document)
{
    SubCtx::SubtitleData base = document;
    // The base keeps the document-wide fields without the extra parts, so a project part ends up
    // holding just its own lines, as the primary part.
    base.parts.clear();
    for (const SubCtx::SubtitlePart& source :
         QList<SubCtx::SubtitlePart>{document.primaryPart} + document.parts) {
        ProjectPart part;
        // A part whose id the project does not know is skipped. An id that is no number is looked
        // up as 0.
        if (!m_projectData.partById(source.id.toLongLong(), part))
            continue;
        part.data = base;
        part.data.primaryPart = source;
        m_projectData.updatePart(part.id, part);
        // all_of is true for an empty list, so a part without lines counts as untranslated.
        const bool untranslated =
            std::all_of(source.dialogs.cbegin(), source.dialogs.cend(),
                        [](const SubCtx::SubtitleDialog& line) { return line.ext.translation.isEmpty(); });
        if (m_projectData.aiStatus == 2 && !m_aiBatchOffered && untranslated
            && m_projectData.isTransTask) {
            // Set before the event is sent, so several untranslated parts in one document raise it
            // once.
            m_aiBatchOffered = true;
            m_eventJoin->arrive(kSubUnitFetchedEvent);
        }
    }
}

void SubtitleEditPage::loadDocumentIntoTable(const SubCtx::SubtitleData& document, bool takeTags,
                                             int rowBase)
{
    // The recorded commands refer to the former rows and would change the wrong lines after the
    // load.
    m_undoStack->clear();
    setModified(false, true);
    ui->subtitleTable->loadSubtitleData(document);
    if (takeTags) {
        m_tags = document.tags;
        m_currentTag = document.currentTag;
    }
    // With -1 the table keeps the row numbering it has.
    if (rowBase != -1)
        ui->subtitleTable->setRowNumberBase(rowBase);
}

void SubtitleEditPage::rebuildSubUnits()
{
    ui->subUnitContainer->clear();
    for (const ProjectPart& part : m_projectData.parts()) {
        SubUnitInfo info;
        info.partId = part.id;
        info.name = part.name;
        info.secondName = part.currentProcess;
        info.timeText = part.timeText;
        info.firstRow = part.firstRow;
        info.rowCount = part.rowCount;
        ui->subUnitContainer->addSubUnit(info);
    }
}
