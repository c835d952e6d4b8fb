/*
 * Gives the lines of the page their voices and their pronunciation dictionaries. Voice trees are
 * fetched once per language and cached in m_voiceLists; a reply refreshes the rows of that
 * language and reaches an open options dialog through setItemDubInfo. An edit works on a copy from
 * lineAt and takes effect through setRowLine. A new voice makes a line forget its clip, while a
 * dictionary change resets lines whose status is 3, so their clips are not kept with outdated
 * speech.
 */
#include "Frames/voices/texttospeechwidget.h"

#include "Frames/dubbing/dubbingitemwidget.h"
#include "Frames/dubbing/dubbingoptionsdialog.h"
#include "Frames/voices/pronouncingdictionarydialog.h"
#include "Frames/voices/pronouncingdictionaryrelationdialog.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "document/pronouncingdictionaryjson.h"
#include "net/serverrequest_requests.h"
#include "widgets/common_boxes.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStandardItemModel>

// The dialogs opened here run through this method, so a runner set in m_dialogRunner can stand in
// for exec(). It must return QDialog::Accepted for voice options or dictionary relations to be
// applied.
int TextToSpeechWidget::runDialog(QDialog* dialog)
{
    return m_dialogRunner ? m_dialogRunner(dialog) : dialog->exec();
}

// ---- voice lists ---------------------------------------------------------------------------

void TextToSpeechWidget::onRequestDubInfo(int langage)
{
    // A key that is present means answered or still in flight. During a running request the caller
    // is sent the empty placeholder, and the real list follows by the same signal when the reply
    // arrives.
    if (m_voiceLists.contains(langage)) {
        emit setItemDubInfo(langage, m_voiceLists.value(langage));
        return;
    }
    // The placeholder goes in before the request is sent. voiceNames calls this method for each
    // row it finds without voices, and without the key each of those rows would start its own
    // request.
    m_voiceLists.insert(langage, {});
    LanguageInfo language;
    LanguageHelper::instance()->findById(langage, &language);
    // The reply can arrive after the page is gone, so both callbacks hold a guarded pointer and
    // test it before touching the page.
    QPointer<TextToSpeechWidget> page(this);
    ServerRequest::getDubLanguageCode(
        language.code,
        [page, langage](const QJsonDocument& reply) {
            if (!page)
                return;
            const QList<DubSpeakerInfo> voices = DubSpeakerInfo::fromVoiceTree(
                reply.object().value(QLatin1String("data")).toArray());
            // The cache is filled before the rows are refreshed, so that voiceNames finds the tree
            // and no longer answers "loading".
            page->m_voiceLists.insert(langage, voices);
            page->refreshLanguageRows(langage);
            emit page->setItemDubInfo(langage, voices);
        },
        [page, langage](int code, const QString& message) {
            qDebug().noquote() << "ServerRequest::getDubLanguageCode error" << code << message;
            if (!page)
                return;
            // Dropping the empty placeholder lets the next call ask the server again. A list that
            // already holds voices is left alone.
            if (page->m_voiceLists.contains(langage) && page->m_voiceLists.value(langage).isEmpty())
                page->m_voiceLists.remove(langage);
            if (code != 401 && code != 402 && page->isVisible())
                page->inform(tr("Get dub language failed!"), page);
        });
}

// Returns the accent name and the voice name. An accent code not in the list gives an empty first
// name and "unknown"; a known accent with an unknown voice code gives the accent name and
// "unknown".
QPair<QString, QString> TextToSpeechWidget::voiceNames(const SubCtx::DubData& record)
{
    if (record.lang == -1)
        return {tr("unknown"), tr("unknown")};
    const QList<DubSpeakerInfo> accents = m_voiceLists.value(record.lang);
    if (accents.isEmpty()) {
        onRequestDubInfo(record.lang);
        return {tr("loading"), tr("loading")};
    }
    QPair<QString, QString> names(QString(), tr("unknown"));
    for (const DubSpeakerInfo& accent : accents) {
        if (accent.code != record.langCode)
            continue;
        names.first = accent.name;
        for (const DubSpeakerInfo& voice : accent.children) {
            if (voice.code == record.voiceCode) {
                names.second = voice.name;
                break;
            }
        }
        break;
    }
    return names;
}

void TextToSpeechWidget::refreshLanguageRows(int languageId)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (lineAt(row).dubOrigin.lang == languageId)
            refreshRow(row);
    }
}

// ---- voice options -------------------------------------------------------------------------

void TextToSpeechWidget::on_dubOptionsButton_clicked()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    DubbingOptionsDialog dialog(this);
    dialog.setModel(nullptr, 0);
    connect(dialog.itemWidget(), &DubbingItemWidget::requestDubInfo, this,
            &TextToSpeechWidget::onRequestDubInfo);
    connect(this, &TextToSpeechWidget::setItemDubInfo, dialog.itemWidget(),
            &DubbingItemWidget::onSetDubInfo);
    // The first selected row fills the dialog, but the accepted values go to all selected rows. A
    // first row with status 0 leaves the dialog at its own defaults.
    const SubCtx::DubData first = lineAt(rows.first()).dubOrigin;
    if (first.status != 0) {
        DubbingOptionsDialog::Values values;
        // The page speaks the original side of its lines.
        values.languageId = first.lang != -1
            ? first.lang
            : GlobalSettings::instance()->translationProperty.originalLanguage;
        values.languageCode = first.langCode;
        values.voice = first.voiceCode;
        values.styleCode = first.styleCode;
        values.speed = first.speed;
        values.volume = first.volume;
        values.pitch = first.pitch;
        dialog.setValues(values);
    }
    if (runDialog(&dialog) != QDialog::Accepted)
        return;
    const DubbingOptionsDialog::Values values = dialog.values();
    SubCtx::DubData options;
    options.lang = values.languageId;
    options.langCode = values.languageCode;
    options.voiceCode = values.voice;
    options.styleCode = values.styleCode;
    options.speed = values.speed;
    options.volume = values.volume;
    options.pitch = values.pitch;
    applyVoiceOptions(rows, options);
}

// A line that already has all seven values is skipped and so keeps its status, duration and clip.
// Accepting the dialog unchanged therefore costs no finished dubbing on such lines.
void TextToSpeechWidget::applyVoiceOptions(const QList<int>& rows, const SubCtx::DubData& options)
{
    bool changed = false;
    for (int row : rows) {
        SubCtx::SubtitleDialog line = lineAt(row);
        SubCtx::DubData& record = line.dubOrigin;
        if (record.lang == options.lang && record.langCode == options.langCode
            && record.voiceCode == options.voiceCode && record.styleCode == options.styleCode
            && record.speed == options.speed && record.volume == options.volume
            && record.pitch == options.pitch)
            continue;
        record.lang = options.lang;
        record.langCode = options.langCode;
        record.voiceCode = options.voiceCode;
        record.styleCode = options.styleCode;
        record.speed = options.speed;
        record.volume = options.volume;
        record.pitch = options.pitch;
        // A record with a voice code gets status 1, one without gets -1; either way the former
        // status, including 3, is gone.
        record.status = options.voiceCode.isEmpty() ? -1 : 1;
        record.duration = 0;
        // The clip stays on disk (lines of equal text and voice share it); the line only forgets it.
        record.text.clear();
        setRowLine(row, line);
        changed = true;
    }
    if (changed) {
        updateCounters();
        m_modified = true;
    }
}

// ---- pronunciation dictionaries ------------------------------------------------------------

void TextToSpeechWidget::on_pronouncingDictButton_clicked()
{
    PronouncingDictionaryDialog dialog(m_document.dubDictionaries, 0, {});
    runDialog(&dialog);
    applyDictionaries(dialog.dictionaries());
    m_modified = true;
}

void TextToSpeechWidget::applyDictionaries(const QMap<QString, SubCtx::PronouncingDictionary>& dictionaries)
{
    // Collects the dictionaries that were removed or whose entries differ. If the document has 1,
    // 2 and 3 and the new map has 1 unchanged and 2 edited, the set is 2 and 3. This must happen
    // before the document's map is overwritten below.
    QSet<qint64> affected;
    for (const SubCtx::PronouncingDictionary& current : qAsConst(m_document.dubDictionaries)) {
        // Dictionaries are matched by id and not by map key, so one that comes back under another
        // key with the same entries resets nothing.
        const auto same = std::find_if(dictionaries.cbegin(), dictionaries.cend(),
                                       [&current](const SubCtx::PronouncingDictionary& candidate) {
                                           return candidate.id == current.id;
                                       });
        if (same == dictionaries.cend() || !SubCtx::sameEntries(*same, current))
            affected.insert(current.id);
    }
    m_document.dubDictionaries = dictionaries;
    if (affected.isEmpty())
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        SubCtx::SubtitleDialog line = lineAt(row);
        if (!line.dictIds.intersects(affected))
            continue;
        if (line.dubOrigin.status == 3)
            resetDub(line.dubOrigin);
        setRowLine(row, line);
    }
}

// Compares the spoken text under the present ids and under the new ones, so swapping dictionaries
// that do not touch this line keeps its clip.
bool TextToSpeechWidget::spokenTextChanges(const SubCtx::SubtitleDialog& line, const QSet<qint64>& ids) const
{
    SubCtx::SubtitleDialog related = line;
    related.dictIds = ids;
    return spokenText(line) != spokenText(related);
}

void TextToSpeechWidget::on_relationDictButton_clicked()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // The dialog can change the document's dictionaries through the first callback while it is
    // open, and such changes stay when it is then cancelled. The lines are read again after it
    // closes, so resets made meanwhile are not overwritten.
    PronouncingDictionaryRelationDialog dialog(
        [this](const QMap<QString, SubCtx::PronouncingDictionary>& map) { applyDictionaries(map); },
        [this] { return m_document.dubDictionaries; }, this);
    QStringList names;
    for (int row : rows) {
        const SubCtx::SubtitleDialog line = lineAt(row);
        for (const SubCtx::PronouncingDictionary& dictionary : qAsConst(m_document.dubDictionaries)) {
            if (line.dictIds.contains(dictionary.id) && !names.contains(dictionary.name))
                names << dictionary.name;
        }
    }
    dialog.setStringList(names);
    if (runDialog(&dialog) != QDialog::Accepted)
        return;
    const QSet<qint64> ids = dialog.selectedIds();
    for (int row : rows) {
        SubCtx::SubtitleDialog line = lineAt(row);
        // Has to be asked before dictIds is replaced, because the comparison needs the old set.
        // The new ids replace the line's set and are not merged into it.
        const bool changes = spokenTextChanges(line, ids);
        line.dictIds = ids;
        if (changes && line.dubOrigin.status == 3)
            resetDub(line.dubOrigin);
        setRowLine(row, line);
    }
    m_modified = true;
    updateCounters();
}
