// Voice options of the selected lines, the server's voice lists per language, the dub target
// and the line editor with its audition.

#include "Frames/dubbing/dubbingcontextdialog.h"

#include "ui_dubbingcontextdialog.h"

#include "Frames/dubbing/dubbingdialogedit.h"
#include "Frames/dubbing/dubbingitemwidget.h"
#include "Frames/dubbing/dubbingoptionsdialog.h"
#include "Frames/dubbing/dubbingselectdialog.h"
#include "Frames/dubbing/dubbingworker.h"
#include "Frames/voices/voiceactorlistdialog.h"
#include "Frames/edit/editpagehost.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "net/blockingrequest.h"
#include "net/serverrequest_requests.h"
#include "table/subtitletablemodel.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace {

// Gives an empty list when the reply has no "data" array, since a missing member converts to an
// empty array.
QList<DubSpeakerInfo> voiceTreeOf(const QJsonDocument& reply)
{
    return DubSpeakerInfo::fromVoiceTree(reply.object().value(QStringLiteral("data")).toArray());
}

// Exact comparison with no tolerance: 1.00 and 1.01 differ, and so would two values that differ
// only in their last bits.
bool differs(double a, double b)
{
    return !(a == b);
}

} // namespace

// False both for a language never asked for and for one whose request is still running, because
// the running request's placeholder in the cache is an empty list.
bool DubbingContextDialog::hasVoices(int languageId) const
{
    return !m_dubInfoCache.value(languageId).isEmpty();
}

void DubbingContextDialog::setServerWaitLimit(int ms)
{
    m_serverWaitLimitMs = ms;
}

// A running request leaves an empty list, so a second picker gets that instead of a second
// request; a failed one leaves nothing, so the next picker asks again.
void DubbingContextDialog::onRequestDubInfo(int languageId)
{
    if (m_dubInfoCache.contains(languageId)) {
        emit setItemDubInfo(languageId, m_dubInfoCache.value(languageId));
        return;
    }
    // The placeholder goes in before the request starts, so a call that comes before the answer
    // already finds the key.
    m_dubInfoCache.insert(languageId, {});
    LanguageInfo language;
    LanguageHelper::instance()->findById(languageId, &language);
    // The answer may come after this dialog is destroyed; the callbacks test the guarded pointer
    // before they touch a member.
    QPointer<DubbingContextDialog> self(this);
    ServerRequest::getDubLanguageCode(
        language.code,
        [self, languageId](const QJsonDocument& reply) {
            if (!self)
                return;
            // A reply without a numeric "code" counts as 200, that is, as success. With another
            // code the placeholder is taken out, so that the next picker sends a new request.
            if (reply.object().value(QStringLiteral("code")).toInt(200) != 200) {
                self->m_dubInfoCache.remove(languageId);
                return;
            }
            const QList<DubSpeakerInfo> tree = voiceTreeOf(reply);
            // The cache is filled before the rows are refreshed and the signal goes out, so
            // whatever reads it from there finds the new list. The signal also reaches pickers
            // that were handed the empty placeholder meanwhile.
            self->m_dubInfoCache.insert(languageId, tree);
            self->refreshRowsOfLanguage(languageId);
            emit self->setItemDubInfo(languageId, tree);
        },
        [self, languageId](int code, const QString& message) {
            qWarning() << "ServerRequest::getDubLanguageCode error" << code << message;
            if (!self)
                return;
            // Only an empty placeholder is removed. If requestDubInfoBlocking stored a list while
            // this request was running, that list stays.
            if (self->m_dubInfoCache.value(languageId).isEmpty())
                self->m_dubInfoCache.remove(languageId);
            if (code != 401 && code != 402 && self->isVisible())
                self->inform(tr("Get dub language failed!"), self);
        });
}

// Fills the same cache as onRequestDubInfo, but the caller waits and gets the outcome as the
// return value; no row is refreshed and no signal sent. True means that the request succeeded, not
// that the list has entries, so hasVoices can still be false. An unknown language returns false
// without a request.
bool DubbingContextDialog::requestDubInfoBlocking(int languageId)
{
    LanguageInfo language;
    if (!LanguageHelper::instance()->findById(languageId, &language))
        return false;
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("getDubLanguageCode"),
        [&language](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::getDubLanguageCode(language.code, success, failure);
        },
        m_serverWaitLimitMs);
    if (answer.succeeded) {
        m_dubInfoCache.insert(languageId, voiceTreeOf(answer.reply));
        return true;
    }
    // A list loaded earlier survives a failed reload; only an empty entry is dropped so that it
    // can be asked for again.
    if (m_dubInfoCache.value(languageId).isEmpty())
        m_dubInfoCache.remove(languageId);
    // Just these two codes show their text here; for other failures the caller has nothing but the
    // false result.
    if (answer.code == 401 || answer.code == 402)
        inform(answer.text, nullptr);
    return false;
}

void DubbingContextDialog::on_dubOptionsButton_clicked()
{
    const QList<int> rows = selectedRows();
    SubtitleModelBase* model = m_subtitleModel;
    if (rows.isEmpty() || !model)
        return;
    // The pointer owns the dialog on every way out, including the early return when the cast
    // fails.
    std::unique_ptr<QWidget> widget(
        createDialog(static_cast<int>(EditPageHost::Dialog::DubbingOptions), this));
    auto* options = qobject_cast<DubbingOptionsDialog*>(widget.get());
    if (!options)
        return;
    options->setModel(model, m_dubMode);
    // Connected before the values are set, because the item widget asks for its voice list as soon
    // as a language is selected and a signal sent earlier would be lost.
    connect(options->itemWidget(), &DubbingItemWidget::requestDubInfo, this,
            &DubbingContextDialog::onRequestDubInfo);
    connect(this, &DubbingContextDialog::setItemDubInfo, options->itemWidget(),
            &DubbingItemWidget::onSetDubInfo);
    const bool cloned = options->currentIndex() == 1;
    const SubCtx::SubtitleDialog first = model->dialogAt(rows.first());
    const SubCtx::DubData& shown = currentRecord(first);
    // The first selected line supplies the values shown. With status 0 in synthetic mode the
    // dialog keeps its own defaults.
    if (shown.status != 0 || cloned) {
        const GlobalSettings* settings = GlobalSettings::instance();
        DubbingOptionsDialog::Values values;
        // A record without a language (-1) falls back to the project language of the side being
        // dubbed: the translation language if the target is the translation, else the original
        // one.
        values.languageId = shown.lang != -1 ? shown.lang
            : settings->dubTargetIsTranslation ? settings->translationProperty.translationLanguage
                                               : settings->translationProperty.originalLanguage;
        if (cloned) {
            values.character = first.character;
            values.similarity = shown.similarity;
            values.stability = shown.stability;
        } else {
            values.languageCode = shown.langCode;
            values.voice = shown.voiceCode;
            values.styleCode = shown.styleCode;
        }
        values.speed = shown.speed;
        values.volume = shown.volume;
        values.pitch = shown.pitch;
        options->setValues(values);
    }
    if (execDialog(options) != QDialog::Accepted)
        return;
    const DubbingOptionsDialog::Values chosen = options->values();
    for (int row : rows) {
        SubCtx::SubtitleDialog line = model->dialogAt(row);
        // A reference into the local copy `line`; nothing reaches the model before updateDialog.
        SubCtx::DubData& record = currentRecord(line);
        // Clone records keep their voice in voiceId, synthetic ones in voiceCode.
        const QString& voice = cloned ? record.voiceId : record.voiceCode;
        const bool changed = (cloned
                              && (differs(record.similarity, chosen.similarity)
                                  || differs(record.stability, chosen.stability)))
            || record.lang != chosen.languageId || record.langCode != chosen.languageCode
            || voice != chosen.voice || record.styleCode != chosen.styleCode
            || differs(record.speed, chosen.speed) || differs(record.volume, chosen.volume)
            || differs(record.pitch, chosen.pitch);
        // An unchanged line has to be skipped, since the code below drops its clip. With 1.20
        // chosen, a line at speed 1.00 loses its clip, while one already at 1.20 and equal in the
        // other compared settings keeps it.
        if (!changed)
            continue;
        if (cloned)
            line.character = chosen.character;
        record.lang = chosen.languageId;
        record.langCode = chosen.languageCode;
        (cloned ? record.voiceId : record.voiceCode) = chosen.voice;
        record.styleCode = chosen.styleCode;
        record.speed = chosen.speed;
        record.volume = chosen.volume;
        record.pitch = chosen.pitch;
        if (cloned) {
            record.similarity = chosen.similarity;
            record.stability = chosen.stability;
        }
        // The old audio stays on disk: an undo gives its name back.
        record.status = chosen.voice.isEmpty() ? -1 : 1;
        // Duration and video scale described the old clip, so they are reset together with its
        // name.
        record.duration = 0;
        record.videoScale = 1.0;
        record.text.clear();
        model->updateDialog(row, line);
    }
    for (int row = 0; row < model->rowCount(); ++row)
        refreshRow(row);
    refreshOverlaps(true, false);
    notifyModified();
}

void DubbingContextDialog::on_modifyDubTargetButton_clicked()
{
    SubtitleModelBase* model = m_subtitleModel;
    if (!model)
        return;
    SubCtx::SubtitleData document;
    model->subtitleData(document, {});
    std::unique_ptr<QWidget> widget(
        createDialog(static_cast<int>(EditPageHost::Dialog::DubbingSelect), this, document));
    auto* select = qobject_cast<DubbingSelectDialog*>(widget.get());
    if (!select || execDialog(select) != QDialog::Accepted)
        return;
    // The target is a global setting, not part of the line. It decides which pair of records is
    // current, translation or original; the other pair keeps its data, and the table must be
    // rebuilt to show the newly current one.
    GlobalSettings::instance()->dubTargetIsTranslation = select->isTranslation();
    refreshDubTable();
}

void DubbingContextDialog::on_editSubtitleButton_clicked()
{
    const QList<int> rows = selectedRows();
    SubtitleModelBase* model = m_subtitleModel;
    if (rows.size() != 1 || !model)
        return;
    std::unique_ptr<QWidget> widget(
        createDialog(static_cast<int>(EditPageHost::Dialog::DubbingLineEdit), this));
    auto* editor = qobject_cast<DubbingDialogEdit*>(widget.get());
    if (!editor)
        return;
    // These connections must stand before setDialog, which selects a language and so emits
    // requestDubInfo. If the list is cached, the answer arrives inside that call, and the voice
    // codes set next can be selected at once.
    connect(editor->itemWidget(), &DubbingItemWidget::requestDubInfo, this,
            &DubbingContextDialog::onRequestDubInfo);
    connect(this, &DubbingContextDialog::setItemDubInfo, editor->itemWidget(),
            &DubbingItemWidget::onSetDubInfo);
    connect(model, &SubtitleModelBase::dubDictionariesChanged, editor,
            &DubbingDialogEdit::onDubDictionariesChanged);
    connect(m_dubWorker, &DubbingWorker::dubDialogComplete, editor,
            &DubbingDialogEdit::onDubDialogComplete);
    // Has to arrive as a signal: onAuditionRequested finds the dialog to answer through sender().
    connect(editor, &DubbingDialogEdit::dubDialog, this,
            &DubbingContextDialog::onAuditionRequested);
    connect(editor, &DubbingDialogEdit::playSound, this, &DubbingContextDialog::onPlayDub);
    const int row = rows.first();
    const SubCtx::SubtitleDialog old = model->dialogAt(row);
    editor->setDialog(old);
    if (execDialog(editor) != QDialog::Accepted)
        return;
    const SubCtx::SubtitleDialog edited = editor->dialog();
    // Equal settings alone are no reason to stop. If the line's clip was missing and an audition
    // made one, only the clip name is new, and it still has to be written back.
    if (!DubbingDialogEdit::dubSettingsChanged(edited, old, m_dubMode)
        && !DubbingDialogEdit::hasNewDubFile(edited, old, m_projectFilePath ? *m_projectFilePath : QString(),
                                             m_dubMode))
        return;
    // Raised before the emit, because a directly connected receiver runs inside it.
    if (!currentRecord(edited).text.isEmpty())
        m_keepDubOnNextUpdate = true;
    emit batchModifyDub({row}, {edited});
    refreshOverlaps(true, false);
}

// A speed trial takes the worker's next single-line answer as its own.
void DubbingContextDialog::onAuditionRequested(int row, const SubCtx::SubtitleDialog& line)
{
    if (m_speedPassRunning) {
        toast(tr("Overlap detection is running, please try again later!"));
        return;
    }
    consumeDubQuota();
    // Without a dub serial number the line does not go to the worker, and the dialog that sent the
    // signal is answered directly.
    if (m_subtitleModel && !m_subtitleModel->documentInfo().dubSerialNo.isEmpty()) {
        emit dubDialog(row, line);
        return;
    }
    // Not forwarded: the asking dialog hears so at once, as the order error, and can ask again.
    if (auto* editor = qobject_cast<DubbingDialogEdit*>(sender()))
        editor->onDubDialogComplete(DubbingWorker::OrderError, QString(), QString(), 0);
    else if (auto* list = qobject_cast<VoiceActorListDialog*>(sender()))
        list->auditonComple(DubbingWorker::OrderError, QString(), QString(), 0);
}
