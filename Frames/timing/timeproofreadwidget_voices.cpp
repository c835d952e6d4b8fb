// The pronunciation settings of the lines: the voice lists, the dialect and voice columns and
// the option dialog.

#include "Frames/timing/alignvoicecache.h"
#include "Frames/timing/timeproofreadoptiondialog.h"
#include "Frames/timing/timeproofreadwidget.h"

#include "core/languagehelper.h"
#include "net/serverrequest_requests.h"
#include "table/subtitlemodelitem.h"
#include "widgets/common_views.h"

#include <QJsonObject>
#include <QPointer>
#include <QTableView>
#include <QtDebug>

void TimeProofreadWidget::onRequestAlignVoiceInfo(int langage)
{
    AlignVoiceCache& cache = AlignVoiceCache::instance();
    if (cache.hasList(langage)) {
        emit setItemAlignVoiceInfo(langage, cache.list(langage));
        return;
    }
    // The answer of the request in flight reaches every panel that asked.
    if (cache.isInFlight(langage))
        return;
    cache.markInFlight(langage);
    LanguageInfo info;
    LanguageHelper::instance()->findById(langage, &info);
    QPointer<TimeProofreadWidget> guard(this);
    ServerRequest::getForceAlignVoiceCode(
        info.code,
        [langage](const QJsonDocument& reply) {
            AlignVoiceCache::instance().store(
                langage, AlignVoiceInfo::listFromJson(reply.object().value(QStringLiteral("data")).toArray()));
        },
        [guard, langage](int code, const QString& text) {
            qWarning().noquote() << "ServerRequest::getForceAlignVoiceCode error" << code << text;
            AlignVoiceCache::instance().forgetRequest(langage);
            if (!guard || !guard->isVisible())
                return;
            guard->inform(text);
            if (guard && code == 401)
                emit guard->tryLogin();
        });
}

void TimeProofreadWidget::onAlignVoiceListArrived(int language, const QList<AlignVoiceInfo>& infos)
{
    refreshLanguageRows(language);
    emit setItemAlignVoiceInfo(language, infos);
}

void TimeProofreadWidget::fillVoiceColumns(int row, QStandardItemModel* model)
{
    const SubtitleModelItem* item = m_lineModel->sourceItem(row);
    if (!item)
        return;
    const SubCtx::ForceAlignInfo settings = item->dialog().forceAlign;
    const AlignVoiceCache& cache = AlignVoiceCache::instance();
    QString dialectText = tr("unknown");
    QString voiceText = dialectText;
    if (settings.lang != -1 && cache.hasList(settings.lang)) {
        for (const AlignVoiceInfo& info : cache.list(settings.lang)) {
            if (info.local != settings.langCode)
                continue;
            dialectText = info.localName;
            for (const AlignVoice& voice : info.voices) {
                if (voice.code == settings.voiceCode) {
                    voiceText = voice.name;
                    break;
                }
            }
            break;
        }
    } else if (settings.lang != -1) {
        dialectText = tr("loading");
        voiceText = dialectText;
        onRequestAlignVoiceInfo(settings.lang);
    }
    model->item(row, TimeProofreadModel::AlignVoiceDialectColumn)->setText(dialectText);
    model->item(row, TimeProofreadModel::AlignVoiceColumn)->setText(voiceText);
}

void TimeProofreadWidget::refreshLanguageRows(int language)
{
    for (int row = 0; row < m_lineModel->rowCount(); ++row) {
        const SubtitleModelItem* item = m_lineModel->sourceItem(row);
        const SubCtx::SubtitleDialog* line = item ? item->dialogPointer() : nullptr;
        if (line && line->forceAlign.lang == language)
            m_lineModel->refreshRow(row);
    }
}

// The settings carry no undo step; the host hears of them through the modified callback.
void TimeProofreadWidget::on_pronunciationOptionsButton_clicked()
{
    const QList<int> rows = Common::selectedVisibleRows(m_tableView);
    if (rows.isEmpty())
        return;
    TimeProofreadOptionDialog dialog;
    connect(&dialog, &TimeProofreadOptionDialog::requestAlignVoiceInfo, this,
            &TimeProofreadWidget::onRequestAlignVoiceInfo);
    connect(this, &TimeProofreadWidget::setItemAlignVoiceInfo, &dialog,
            &TimeProofreadOptionDialog::onSetAlignVoiceInfo);
    connect(this, &TimeProofreadWidget::loginSucceeded, &dialog, &TimeProofreadOptionDialog::onLoginSucceeded);
    const SubtitleModelItem* first = m_lineModel->sourceItem(rows.first());
    const SubCtx::ForceAlignInfo current = first ? first->dialog().forceAlign : SubCtx::ForceAlignInfo();
    if (current.lang != -1) {
        dialog.setLanguage(current.lang);
        dialog.setDialect(current.langCode);
        dialog.setVoice(current.voiceCode);
    }
    QPointer<TimeProofreadWidget> guard(this);
    if (dialog.exec() != QDialog::Accepted || !guard)
        return;
    const SubCtx::ForceAlignInfo chosen{dialog.language(), dialog.dialect(), dialog.voice()};
    bool changed = false;
    for (int row : rows) {
        const SubtitleModelItem* item = m_lineModel->sourceItem(row);
        if (!item)
            continue;
        SubCtx::SubtitleDialog line = item->dialog();
        if (line.forceAlign == chosen)
            continue;
        line.forceAlign = chosen;
        m_lineModel->updateLine(row, line, 0);
        changed = true;
    }
    if (changed && m_modified)
        m_modified(true);
}
