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

#include <algorithm>
#include <cmath>

namespace {

// The length of the frame at `frame` (or of the one before the last), at least 1 ms, so that no
// line is ever left ending before it starts.
int frameLengthMs(const VideoFrameInfo* frames, int frame)
{
    if (frames) {
        for (int first : {frame, frame - 1}) {
            const double start = frames->frameTime(first);
            const double next = frames->frameTime(first + 1);
            if (start >= 0 && next > start)
                return std::max(1, int(std::lround((next - start) * 1000)));
        }
    }
    return 1;
}

} // namespace

void SubtitleEditPage::on_contentCheckButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    if (m_checkErrorDialog->isMinimized()) {
        m_checkErrorDialog->showNormal();
        return;
    }
    const qint64 taskId = m_projectData.taskId;
    if (taskId == -1) {
        openErrorChecker(-1, false, false, false);
        return;
    }
    QPointer<SubtitleEditPage> page(this);
    ServerRequest::checkIsTaskAdmin(
        taskId,
        [page, taskId](const QJsonDocument& reply) {
            if (!page)
                return;
            const int admin = reply.object().value(QStringLiteral("data")).toVariant().toInt();
            page->openErrorChecker(taskId, admin != 0, taskId > 0,
                                   GlobalSettings::instance()->hasLogin());
        },
        [page, taskId](int, const QString&) {
            if (page)
                page->openErrorChecker(taskId, false, false, false);
        });
}

void SubtitleEditPage::openErrorChecker(qint64 taskId, bool cloudEnabled, bool onlineProject,
                                        bool loggedIn)
{
    m_checkErrorDialog->setTaskId(taskId);
    m_checkErrorDialog->setCloudState(cloudEnabled, onlineProject, loggedIn);
    m_checkErrorDialog->clearResults();
    m_checkErrorDialog->setTagList(m_tags);
    m_checkErrorDialog->showNormal();
}

void SubtitleEditPage::on_spellingCheckButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    if (!GlobalSettings::instance()->hasLogin()) {
        m_host->inform(tr("Please login!"), this);
        return;
    }
    m_typoCheckDialog->loadDialects();
    m_typoCheckDialog->showNormal();
}

void SubtitleEditPage::on_consistencyCheckButton_clicked()
{
    if (checkSubtitleLoaded())
        m_consistencyCheckDialog->showNormal();
}

void SubtitleEditPage::on_termsCheckButton_clicked()
{
    m_termsCheckDialog->widget()->resetResults();
    m_termsCheckDialog->showNormal();
}

void SubtitleEditPage::on_clearanceCheckButton_clicked()
{
    AxisProcessWidget* strip = ui->axisProcessWidget;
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
    const QSharedPointer<VideoFrameInfo> frames = ui->videoPlayer->frameInfo();
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> lines;
    QHash<int, int> entryOfRow;
    int kept = 0;
    for (const GapInfo& gap : gaps) {
        const int row = gap.index.row();
        if (row < 0 || row >= model->rowCount())
            continue;
        auto entry = entryOfRow.find(row);
        if (entry == entryOfRow.end()) {
            entry = entryOfRow.insert(row, rows.size());
            rows << row;
            lines << model->dialogAt(row);
        }
        SubCtx::SubtitleDialog& line = lines[entry.value()];
        const int shot = GapInfo::shotTimeMs(gap.shotTime);
        const int start = gap.edge == 0 ? shot : line.start;
        const int end = gap.edge == 0 ? line.end : shot;
        // A line squeezed below one frame would no longer be seen: that edge stays.
        if (end - start < frameLengthMs(frames.data(), gap.shotFrame))
            ++kept;
        else
            (gap.edge == 0 ? line.start : line.end) = shot;
    }
    pushModifyCommand(rows, lines);
    strip->clearGapRows();
    if (kept > 0)
        showMessage(tr("%1 edges were left in place: their lines would be shorter than one frame")
                        .arg(kept));
}
