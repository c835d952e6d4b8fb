/*
 * Edits one subtitle line on two copies: m_loaded, which becomes the result, and m_working, the
 * state last sent for audition together with its clip. An audition reads the fields, compares them
 * with m_working and either replays the existing clip or emits dubDialog; the answer comes back
 * through onDubDialogComplete, which stores the clip in m_working. Ok returns m_working if the
 * fields still match it, so the auditioned clip is kept, and otherwise a line without a clip. The
 * host connects the signals first and then calls setDialog, which may already ask for a voice
 * list.
 */
#include "Frames/dubbing/dubbingdialogedit.h"

#include "ui_dubbingdialogedit.h"

#include "Frames/dubbing/dubbingitemwidget.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_boxes.h"

#include <QFileInfo>

namespace {

// Read anew at each call, so the target must not change while a line is being edited; otherwise
// loading and reading back would use different records.
bool dubsTranslation()
{
    return GlobalSettings::instance()->dubTargetIsTranslation;
}

// Mode 1 selects the clone records, any other mode the synthetic ones. The result points into
// `line` and lives only as long as it does.
SubCtx::DubData& recordOf(SubCtx::SubtitleDialog& line, int mode)
{
    if (mode == 1)
        return dubsTranslation() ? line.cloneTrans : line.cloneOrigin;
    return dubsTranslation() ? line.dubTrans : line.dubOrigin;
}

const SubCtx::DubData& recordOf(const SubCtx::SubtitleDialog& line, int mode)
{
    // The cast only reuses the choice above; the record is handed back as const and nothing is
    // written.
    return recordOf(const_cast<SubCtx::SubtitleDialog&>(line), mode);
}

const QString& dubbedText(const SubCtx::SubtitleDialog& line)
{
    return dubsTranslation() ? line.ext.translation : line.ext.original;
}

} // namespace

DubbingDialogEdit::DubbingDialogEdit(SubtitleModelBase* model, int dubMode,
                                     const QString& projectFilePath, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DubbingDialogEdit)
    , m_model(model)
    , m_mode(dubMode)
    , m_projectPath(projectFilePath)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/dub_dialog_edit.qss"),
                                       QStringLiteral("UTF-8")));
    // Also connects the on_..._clicked slots by object name, so renaming a button in the form or
    // its slot breaks the link without a compile error.
    ui->setupUi(this);
    // Must come before setDialog: the item widget's setLanguage looks at the page chosen here to
    // decide which language combo to use.
    ui->widget->setDubMode(model, dubMode);
}

DubbingDialogEdit::~DubbingDialogEdit()
{
    delete ui;
}

DubbingItemWidget* DubbingDialogEdit::itemWidget() const
{
    return ui->widget;
}

void DubbingDialogEdit::setDialog(const SubCtx::SubtitleDialog& line)
{
    m_loaded = m_working = line;
    ui->startTimeEdit->setValue(line.start);
    ui->endTimeEdit->setValue(line.end);
    ui->contentText->setPlainText(dubbedText(line));
    const SubCtx::SubtitleLock lock = m_model ? m_model->subtitleLock() : SubCtx::SubtitleLock();
    ui->startTimeEdit->setReadOnly(lock.lockTime);
    ui->endTimeEdit->setReadOnly(lock.lockTime);
    // The content lock covers the original text only; a translation stays editable.
    ui->contentText->setReadOnly(!dubsTranslation() && lock.lockContent);
    const SubCtx::DubData& record = recordOf(line, m_mode);
    // Status 0 leaves the voice widget at its defaults.
    if (record.status == 0)
        return;
    DubbingItemWidget* widget = ui->widget;
    const TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    // The language goes first, because it starts the request for the voice list. Codes set while
    // that list is awaited are kept by the widget and applied when it arrives.
    widget->setLanguage(record.lang != -1 ? record.lang
                        : dubsTranslation() ? languages.translationLanguage
                                            : languages.originalLanguage);
    if (m_mode == 1) {
        widget->setVoiceTrack(line.character);
        widget->setSimilarity(record.similarity);
        widget->setStability(record.stability);
    } else {
        // Order matters: the language code refills the voices and the voice refills the styles, so
        // setting them the other way round would lose the later choices.
        widget->setLanguageCode(record.langCode);
        widget->setVoice(record.voiceCode);
        widget->setStyle(record.styleCode);
    }
    widget->setSpeed(record.speed);
    widget->setVolume(record.volume);
    widget->setPitch(record.pitch);
}

// Starts from m_loaded so that fields without a control keep their values. The record comes back
// without a clip, even if nothing was edited, so callers compare it with m_working and take that
// one when the settings agree.
SubCtx::SubtitleDialog DubbingDialogEdit::dialogFromUi() const
{
    SubCtx::SubtitleDialog line = m_loaded;
    line.start = ui->startTimeEdit->value();
    line.end = ui->endTimeEdit->value();
    const QString text = ui->contentText->toPlainText().trimmed();
    if (dubsTranslation()) {
        // The pieces belong to the old wording, so they go once the text differs. The trimmed text
        // is compared: a stored "Hello " reads back as "Hello" and counts as a change.
        if (text != line.ext.translation)
            line.ext.translationPieces.clear();
        line.ext.translation = text;
    } else {
        if (text != line.ext.original) {
            line.ext.originalPieces.clear();
            line.ext.ruby.setItems({});
            line.hasRuby = false;
        }
        line.ext.original = text;
    }
    const DubbingItemWidget* widget = ui->widget;
    SubCtx::DubData& record = recordOf(line, m_mode);
    record.lang = widget->language();
    record.langCode = widget->languageCode();
    record.styleCode = widget->style();
    QString voice;
    if (widget->dubMode() == 1) {
        record.similarity = widget->similarity();
        record.stability = widget->stability();
        line.character = widget->voiceTrack();
        voice = record.voiceId = widget->voice();
    } else {
        voice = record.voiceCode = widget->voice();
    }
    record.speed = widget->speed();
    record.volume = widget->volume();
    record.pitch = widget->pitch();
    // 1 marks a voice without a clip yet, -1 no voice at all.
    record.status = voice.isEmpty() ? -1 : 1;
    record.duration = 0;
    record.videoScale = 1.0;
    record.text.clear();
    return line;
}

// Clip name, status and duration are left out on purpose of the comparison: a line from
// dialogFromUi has no clip, yet must match an m_working that has one.
bool DubbingDialogEdit::dubSettingsChanged(const SubCtx::SubtitleDialog& a,
                                           const SubCtx::SubtitleDialog& b, int mode)
{
    const SubCtx::DubData& x = recordOf(a, mode);
    const SubCtx::DubData& y = recordOf(b, mode);
    const bool same = a.start == b.start && a.end == b.end && dubbedText(a) == dubbedText(b)
        && a.dictIds == b.dictIds && x.lang == y.lang && x.langCode == y.langCode
        && x.voiceCode == y.voiceCode && x.styleCode == y.styleCode && x.speed == y.speed
        && x.volume == y.volume && x.pitch == y.pitch && x.similarity == y.similarity
        && x.stability == y.stability;
    return !same;
}

bool DubbingDialogEdit::hasNewDubFile(const SubCtx::SubtitleDialog& newLine,
                                      const SubCtx::SubtitleDialog& oldLine,
                                      const QString& projectPath, int mode)
{
    const QString& file = recordOf(newLine, mode).text;
    return !file.isEmpty() && file != recordOf(oldLine, mode).text
        && QFileInfo::exists(Common::dubbingFilePath(projectPath, file));
}

bool DubbingDialogEdit::clipExists(const SubCtx::SubtitleDialog& line) const
{
    const QString& file = recordOf(line, m_mode).text;
    return !file.isEmpty() && QFileInfo::exists(Common::dubbingFilePath(m_projectPath, file));
}

void DubbingDialogEdit::on_auditionButton_clicked()
{
    if (!ui->widget->validateRates())
        return;
    const SubCtx::SubtitleDialog line = dialogFromUi();
    // New settings replace m_working and so drop its clip. Unchanged settings replay the clip if
    // its file exists; if it has none or the file is gone, the line is sent again.
    if (dubSettingsChanged(line, m_working, m_mode)) {
        m_working = line;
    } else if (clipExists(m_working)) {
        emit playSound(m_working);
        return;
    }
    // Disabled before the emit, because the host may answer inside it and enable the button again;
    // the other order would leave it disabled.
    ui->auditionButton->setEnabled(false);
    emit dubDialog(-1, m_working);
}

void DubbingDialogEdit::onDubDialogComplete(int retCode, QString errStr, QString filepath,
                                            int duration)
{
    ui->auditionButton->setEnabled(true);
    if (retCode == 0) {
        // The clip belongs to the line as it was sent. The fields can have been edited since,
        // which is why Ok compares them with m_working once more.
        SubCtx::DubData& record = recordOf(m_working, m_mode);
        record.status = 3;
        record.text = filepath;
        record.duration = duration;
        emit playSound(m_working);
        return;
    }
    Common::informationBox(errStr.isEmpty() ? tr("Failed to generate temporary dubbing file")
                                            : errStr,
                           tr("Ok"), nullptr);
    // Code 2 clears the document's dub serial number, which onAuditionRequested checks before it
    // forwards a line.
    if (retCode == 2 && m_model)
        m_model->setDubSerialNo(QString());
}

// The clip stays on disk: other lines with the same key may share it.
void DubbingDialogEdit::onDubDictionariesChanged(QSet<qint64> ids)
{
    if (!m_working.dictIds.intersects(ids))
        return;
    SubCtx::DubData& record = recordOf(m_working, m_mode);
    record.status = record.lang == -1 ? -1 : 1;
    record.duration = 0;
    // With the name gone clipExists fails, so the next audition generates a new clip although the
    // settings are equal.
    record.text.clear();
}

// A replaced clip only loses its name in the result; the file stays for the host's undo and for
// the other lines that share it.
void DubbingDialogEdit::on_okButton_clicked()
{
    if (!ui->widget->validateRates())
        return;
    SubCtx::SubtitleDialog line = dialogFromUi();
    // Audition at speed 1.20 and then Ok returns m_working with its clip; changing to 1.30 in
    // between returns the new line with status 1 and no clip.
    if (!dubSettingsChanged(line, m_working, m_mode))
        line = m_working;
    m_loaded = line;
    accept();
}

void DubbingDialogEdit::on_closeButton_clicked()
{
    reject();
}
