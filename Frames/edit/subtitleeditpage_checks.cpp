// Checks of the open document: the error checker, the spelling, consistency and terms checks,
// and the clearance check between line edges and shot changes with its fix of every finding.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/checker/checkerrordialog.h"
#include "Frames/checker/consistencycheckdialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/termbase/termscheckdialog.h"
#include "Frames/termbase/termscheckwidget.h"
#include "Frames/termbase/typocheckdialog.h"
#include "core/globalsettings.h"
#include "media/videoframeinfo.h"
#include "player/bakaplayer.h"
#include "net/serverrequest_requests.h"
#include "table/subtitletablemodel.h"
#include "timeline/axisprocesswidget.h"
#include "timeline/axispanelwavebyframe.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

// Starts the checks from their buttons and applies the clearance fixes. The error checker may
// first need a server reply about the user's rights, so the click handler finds those out and
// openErrorChecker prepares and shows the dialog, at once or from the reply. The clearance check
// and its fix meet in the axis strip: the fix reads the findings held there, moves the edges in
// copies of the lines, hands all the copies on together and then clears the findings.
void SubtitleEditPage::on_contentCheckButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    // A minimized checker is only brought back; going on would reach clearResults and lose what it
    // found.
    if (m_checkErrorDialog && m_checkErrorDialog->isMinimized()) {
        m_checkErrorDialog->showNormal();
        return;
    }
    const qint64 taskId = m_projectData.taskId;
    if (taskId == -1) {
        openErrorChecker(-1, false, false, false);
        return;
    }
    // The reply comes later, when the page may be gone. The callbacks therefore hold a QPointer,
    // which turns null with the page, instead of this.
    QPointer<SubtitleEditPage> page(this);
    ServerRequest::checkIsTaskAdmin(
        taskId,
        [page, taskId](const QJsonDocument& reply) {
            if (!page)
                return;
            // Any value other than 0 counts as admin; a reply without the field converts to 0 and
            // so does not.
            const int admin = reply.object().value(QStringLiteral("data")).toVariant().toInt();
            page->openErrorChecker(taskId, admin != 0, taskId > 0,
                                   GlobalSettings::instance()->hasLogin());
        },
        [page, taskId](int, const QString&) {
            // A failed request still opens the checker, only with its cloud state switched off.
            if (page)
                page->openErrorChecker(taskId, false, false, false);
        });
}

void SubtitleEditPage::openErrorChecker(qint64 taskId, bool cloudEnabled, bool onlineProject,
                                        bool loggedIn)
{
    CheckErrorDialog* checker = checkErrorDialog();
    checker->setTaskId(taskId);
    checker->setCloudState(cloudEnabled, onlineProject, loggedIn);
    checker->clearResults();
    checker->setTagList(m_tags);
    checker->showNormal();
}

void SubtitleEditPage::on_spellingCheckButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    if (!GlobalSettings::instance()->hasLogin()) {
        m_host->inform(tr("Please login!"), this);
        return;
    }
    TypoCheckDialog* typo = typoCheckDialog();
    typo->loadDialects();
    typo->showNormal();
}

void SubtitleEditPage::on_consistencyCheckButton_clicked()
{
    if (checkSubtitleLoaded())
        m_consistencyCheckDialog->showNormal();
}

void SubtitleEditPage::on_termsCheckButton_clicked()
{
    TermsCheckDialog* terms = termsCheckDialog();
    terms->widget()->resetResults();
    terms->showNormal();
}

void SubtitleEditPage::on_clearanceCheckButton_clicked()
{
    AxisProcessWidget* strip = ui->axisProcessWidget;
    // Without a frame panel the list is empty, which ends in the same message as a panel without
    // shot changes.
    const AxisPanelWaveByFrame::ShotChanges shotChanges =
        m_framePanel ? m_framePanel->shotChanges() : AxisPanelWaveByFrame::ShotChanges();
    if (shotChanges.isEmpty()) {
        m_host->inform(tr("Please check the shot change before using this function"), this);
        return;
    }
    strip->checkClearance(ui->subtitleTable->subtitleModel(), shotChanges,
                          ui->videoPlayer->frameInfo(), strip->gapFrameInterval());
}

void SubtitleEditPage::on_eliminateAllButton_clicked()
{
    AxisProcessWidget* strip = ui->axisProcessWidget;
    const QList<GapInfo> gaps = strip->gapInfos();
    if (gaps.isEmpty())
        return;
    if (m_framePanel)
        m_framePanel->showGapHint(GapInfo());
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> lines;
    // Maps a row to its place in rows and lines, so that several findings on one line change the
    // same copy. Findings on rows 7, 9 and 7 give rows {7, 9}, and the third changes lines[0]
    // again; a fresh copy would lack the first move.
    QHash<int, int> entryOfRow;
    int kept = 0;
    for (const GapInfo& gap : gaps) {
        const int row = gap.index.row();
        // A finding whose row is no longer in the table is passed over and not counted as kept.
        if (row < 0 || row >= model->rowCount())
            continue;
        auto entry = entryOfRow.find(row);
        if (entry == entryOfRow.end()) {
            entry = entryOfRow.insert(row, rows.size());
            rows << row;
            lines << model->dialogAt(row);
        }
        SubCtx::SubtitleDialog& line = lines[entry.value()];
        if (!gap.moveEdge(line.start, line.end))
            ++kept;
    }
    pushModifyCommand(rows, lines);
    // Cleared after the push, since the findings describe edges as they were before the move.
    strip->clearGapRows();
    showEdgesLeftInPlace(kept);
}

void SubtitleEditPage::showEdgesLeftInPlace(int count)
{
    // A count of 0 shows nothing.
    if (count == 1)
        showMessage(tr("1 edge was left in place: its line would be shorter than one frame"));
    else if (count > 1)
        showMessage(tr("%1 edges were left in place: their lines would be shorter than one frame")
                        .arg(count));
}
