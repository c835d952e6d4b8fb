// The style tools of the page: SRT display options, ASS styles of lines and of the file, the
// conversions between SRT and ASS kind, and the text conversions of the editing group.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/asseditor/assstylemanagerdialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/linedialogs/ccoptiondialog.h"
#include "Frames/linedialogs/chineseconversiondialog.h"
#include "Frames/linedialogs/punctfiltersettingdialog.h"
#include "Frames/linedialogs/srtstyleeditdialog.h"
#include "Frames/linedialogs/stylesettingdialog.h"
#include "ass/assstylemanager.h"
#include "ass/stylepreviewdialog.h"
#include "document/subctx_bilingualstyles.h"
#include "document/subctx_overridetags.h"
#include "document/subctx_styles.h"
#include "formats/assparser.h"
#include "formats/assrelocationoutput.h"
#include "formats/subtitlelinguistbase.h"
#include "formats/subtitleparserbase.h"
#include "formats/zvuparser.h"
#include "net/serverrequest_requests.h"
#include "project/loadsubtitledatacommand.h"
#include "project/modifysrtmetacommand.h"
#include "project/modifystylecommand.h"
#include "project/projectmanage.h"
#include "project/punctdisplaychangecommand.h"
#include "table/ccprocesscommand.h"
#include "table/modifysubtitlecommand.h"
#include "table/subtitletablemodel.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDomDocument>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSet>
#include <QTextStream>
#include <QUndoStack>
#include <QUrl>

namespace {

// The keys of the SRT display options the server keeps, in its order, with the value it takes
// for an option that is missing or empty.
const char* const kSrtMetaDefaults[][2] = {
    {"sub-font", "Microsoft YaHei"}, {"sub-font-size", "45"},
    {"sub-color", "#FFFFFF"},        {"sub-bold", "no"},
    {"sub-italic", "no"},            {"sub-border-size", "3"},
    {"sub-border-color", "#000000"}, {"sub-shadow-offset", "0"},
    {"sub-shadow-color", "#000000"}, {"sub-align-x", "center"},
    {"sub-align-y", "bottom"},       {"sub-spacing", "0"},
    {"sub-margin-x", "25"},          {"sub-margin-y", "22"},
};

// Builds the XML the server is sent for the options. No options at all give an empty string;
// otherwise each entry of the table above is written, in its order, with its default filled in,
// and options the table lacks are left out. Options holding just sub-bold as "yes" still give the
// other elements with their defaults.
QString srtMetaXml(const QVariantMap& options)
{
    if (options.isEmpty())
        return {};
    QDomDocument dom;
    QDomElement root = dom.createElement(QStringLiteral("srt-meta"));
    for (const auto& entry : kSrtMetaDefaults) {
        const QString key = QLatin1String(entry[0]);
        const QString value = options.value(key).toString();
        QDomElement child = dom.createElement(key);
        child.appendChild(dom.createTextNode(value.isEmpty() ? QLatin1String(entry[1]) : value));
        root.appendChild(child);
    }
    QString xml;
    QTextStream stream(&xml);
    root.save(stream, 0);
    return xml;
}

void clearLayoutCache()
{
    // The cache is shared, so the lock is held until the function returns; the clearing must not
    // run beside another use of it.
    const QMutexLocker locker(&AssRelocationOutput::layoutCacheMutex());
    AssRelocationOutput::layoutCache().clear();
}

QString firstLineStyleSnippet(const SubCtx::SubtitleData& document)
{
    const QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    return lines.isEmpty() ? QString() : ZvuParser::assStyleSnippet(lines.first());
}

void makeSrtKind(SubCtx::SubtitleData& document, bool keepAssCode)
{
    QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    // The reset styles are applied against document.styles, so the styles are cleared last; the
    // other way round this call would get an empty list. The format is 6 after both conversions,
    // and subType, 0 here and 1 in applyTemplate, is what tells the kinds apart.
    if (keepAssCode)
        SubCtx::applyResetStyles(lines, document.styles, true);
    else
        SubCtx::removeTagsFromDialogs(lines);
    document.format = 6;
    document.subType = 0;
    document.scriptInfo.clear();
    document.styles.clear();
}

QString applyTemplate(SubCtx::SubtitleData& document, const SubCtx::SubtitleData& styleTemplate)
{
    const QString prefix = SubCtx::applyBilingualStyles(
        document, styleTemplate, GlobalSettings::instance()->translationProperty);
    document.format = 6;
    document.subType = 1;
    return prefix;
}

// The reset-style name of a text, kept only when it names no style or one the file has.
void collectResetStyle(const QString& text, const SubtitleModelBase* model, QSet<QString>& names)
{
    QString tags;
    QString rest;
    // A text without leading tags gives an empty name, which is collected too, so the set shows
    // that some text names no style. With Default as the file's one style, texts naming Default,
    // naming Old and naming nothing leave Default and the empty name.
    const QString name =
        SubCtx::splitLeadingTags(text, tags, rest) ? SubCtx::resetStyleName(tags) : QString();
    if (name.isEmpty() || model->hasStyle(name))
        names.insert(name);
}

} // namespace

bool SubtitleEditPage::isOnlineTask()
{
    // An id of -1 means there is no task, so an online project alone is not enough for the
    // requests that need an id.
    return isOnlineProject() && m_projectData.taskId != -1;
}

// The callers fill in no more than belongs to the kind they report: the option XML for srt, the
// header and snippet for ass. The answer can arrive after the page has been closed, so the failure
// action holds a QPointer; it still writes the log then, but shows no message.
void SubtitleEditPage::reportFormat(const QString& format, const QString& srtMeta,
                                    const QString& assMeta, const QString& assStyle,
                                    const QString& originalPrefix)
{
    const QPointer<SubtitleEditPage> page(this);
    ServerRequest::modifyFormat(
        m_projectData.taskId, format, srtMeta, assMeta, assStyle, originalPrefix,
        [](const QJsonDocument&) {},
        [page](int code, const QString& message) {
            qWarning().noquote() << "ServerRequest::modifyFormat error" << code << message;
            if (page)
                page->m_host->inform(message, page);
        });
}

// Header and snippet are made from the parts in the project data, not from the table, so a caller
// has to bring the parts up to date first. convertToAss restyles them before it calls this for
// that reason.
void SubtitleEditPage::reportAssFormat(const QString& originalPrefix)
{
    SubCtx::SubtitleData merged;
    m_projectData.mergedSubtitleData(merged, false);
    reportFormat(QStringLiteral("ass"), {}, AssParser::writeHeader(merged),
                 firstLineStyleSnippet(merged), originalPrefix);
}

// Besides returning the table's document this writes it into the current part, so edits made in
// the table are in the parts handed back. Callers that can be undone take this snapshot before
// they restyle anything; it is what undo returns to.
SubCtx::SubtitleData SubtitleEditPage::documentOfAllRows(QList<ProjectPart>& parts)
{
    SubCtx::SubtitleData document;
    ui->subtitleTable->subtitleModel()->subtitleData(document, {});
    m_projectData.setPartData(m_projectData.currentPartIndex(), document);
    parts = m_projectData.parts();
    return document;
}

// Conversions and templates change the whole file, not just the part in the table, so each index
// from 0 up is marked.
void SubtitleEditPage::markAllPartsModified()
{
    for (int i = 0; i < m_projectData.partCount(); ++i)
        m_projectData.markPartModified(i);
}

bool SubtitleEditPage::isAssFileOpen() const
{
    if (m_currentFile.isEmpty())
        return false;
    const int format = SubtitleParserBase::detectFormat(m_currentFile);
    // Format 6 alone does not settle it, since both kinds carry it after a conversion; the table's
    // document kind then decides.
    return format == 1
        || (format == 6 && ui->subtitleTable->subtitleModel()->documentKind() == 1);
}

// The lines are copies in the order of rows. Callers change them freely and hand both lists to a
// command, where the line at one position belongs to the row at the same position; the table is
// untouched until the command runs.
QList<SubCtx::SubtitleDialog> SubtitleEditPage::selectedLines(const QList<int>& rows) const
{
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    QList<SubCtx::SubtitleDialog> lines;
    lines.reserve(rows.size());
    for (int row : rows)
        lines << model->dialogAt(row);
    return lines;
}

// Style dispatch -------------------------------------------------------------------------------

void SubtitleEditPage::openStyleEditor()
{
    // Kind 0 is SRT, whose options need an open file. With no file the style manager opens,
    // whatever the kind is.
    if (ui->subtitleTable->subtitleModel()->documentKind() == 0 && !m_currentFile.isEmpty())
        editSrtStyle();
    else
        openAssStyleManager();
}

void SubtitleEditPage::on_styleManagerButton_clicked()
{
    openStyleEditor();
}

void SubtitleEditPage::on_srtStyleButton_clicked()
{
    if (!m_currentFile.isEmpty())
        openStyleEditor();
}

// SRT display options --------------------------------------------------------------------------

void SubtitleEditPage::editSrtStyle()
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    SubCtx::SubtitleData document = model->documentInfo();
    const QVariantMap oldMeta = document.srtMeta;
    SrtStyleEditDialog dialog(oldMeta, this);
    // Each change in the dialog is shown at once through updateSrtStyle, which is why a cancelled
    // dialog has to put the old options back. The dialog can be captured by reference because the
    // connection ends when it, the sender, is destroyed.
    connect(&dialog, &SrtStyleEditDialog::modified, this,
            [this, &dialog] { updateSrtStyle(dialog.srtMeta()); });
    if (m_host->execDialog(&dialog) != QDialog::Accepted) {
        updateSrtStyle(oldMeta);
        return;
    }
    if (!dialog.isModified())
        return;
    const QVariantMap newMeta = dialog.srtMeta();
    // A local file takes the change as an undoable command. An online task reports it and changes
    // model and project directly, so the undo stack gets nothing for it.
    if (!isOnlineTask()) {
        m_undoStack->push(new ModifySrtMetaCommand(ui->subtitleTable, &m_projectData, document,
                                                   newMeta, oldMeta, this));
        return;
    }
    reportFormat(QStringLiteral("srt"), srtMetaXml(newMeta), {}, {}, {});
    document.srtMeta = newMeta;
    if (document.version == QLatin1String("1"))
        document.version = QStringLiteral("2");
    model->setDocumentInfo(document);
    // The parts are what is saved; without this the options would be lost with the next save.
    m_projectData.setSrtMeta(newMeta);
    onSubtitleModelLoaded();
    updateSrtStyle(newMeta);
    setModified(true, false);
}

// ASS style manager ----------------------------------------------------------------------------

void SubtitleEditPage::openAssStyleManager()
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    AssStyleManagerDialog dialog(model->documentInfo(), this);
    dialog.setModel(model);
    connect(&dialog, &AssStyleManagerDialog::modifyOriginTextAssCode, this,
            &SubtitleEditPage::modifyRowTexts);
    connect(&dialog, &AssStyleManagerDialog::applyAssStyleToFile, this,
            [this, &dialog] { applyStyleTemplateToFile(&dialog); });
    // The kind is asked after the dialog has closed, because a template applied while it was open
    // can have turned the document into an ASS one. For an SRT document, what the dialog holds is
    // dropped here.
    if (m_host->execDialog(&dialog) != QDialog::Accepted || model->documentKind() != 1)
        return;
    const SubCtx::SubtitleData styled = dialog.fileData();
    SubCtx::SubtitleData document = model->documentInfo();
    document.scriptInfo = styled.scriptInfo;
    document.styles = styled.styles;
    model->setDocumentInfo(document);
    const QList<AssStyleManagerDialog::Rename> renames = dialog.renamedStyles();
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> lines;
    // Lines refer to styles by name, so renaming Default to Main would leave them pointing at a
    // name that is gone. Just the lines that changed are collected, and they are updated directly,
    // outside the undo stack.
    for (int row = 0; row < model->rowCount(); ++row) {
        SubCtx::SubtitleDialog line = model->dialogAt(row);
        if (SubCtx::renameStyles(line, renames)) {
            rows << row;
            lines << line;
        }
    }
    model->updateDialogs(rows, lines, false);
    // The parts hold lines of their own, so renaming in the table alone would leave the other
    // parts with the old names.
    m_projectData.renameStyles(document, renames);
    loadCurrentLineToEditors();
    if (isOnlineTask())
        reportFormat(QStringLiteral("ass"), {}, AssParser::writeHeader(document), {}, {});
    if (!m_currentFile.isEmpty())
        setModified(true, true);
}

void SubtitleEditPage::applyStyleTemplateToFile(AssStyleManagerDialog* dialog)
{
    clearLayoutCache();
    QList<ProjectPart> oldParts;
    SubCtx::SubtitleData document = documentOfAllRows(oldParts);
    // Both old states are taken before the template touches anything: this copy and oldParts,
    // filled just above, are what the command needs for undo.
    const SubCtx::SubtitleData oldDocument = document;
    const SubCtx::SubtitleData styleTemplate = dialog->currentTemplateData();
    const TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    const QString prefix = SubCtx::reapplyBilingualStyles(document, styleTemplate, languages);
    document.format = 6;
    document.subType = 1;
    m_projectData.reapplyBilingualStyles(styleTemplate, languages);
    // The project data is already restyled at this point in both cases. An online task then loads
    // the document into the table without an undo step; a local file hands the command the parts
    // from before and after.
    if (isOnlineTask()) {
        setModified(true, false);
        reportFormat(QStringLiteral("ass"), {}, AssParser::writeHeader(document),
                     firstLineStyleSnippet(document), prefix);
        ui->subtitleTable->subtitleModel()->load(document);
        markAllPartsModified();
        return;
    }
    const QList<ProjectPart> newParts = m_projectData.parts();
    m_undoStack->push(new LoadSubtitleDataCommand(ui->subtitleTable, &m_projectData, document,
                                                  oldDocument, newParts, oldParts, this));
}

// Styles of lines and of the file --------------------------------------------------------------

void SubtitleEditPage::on_styleSettingButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    if (model->documentKind() == 0) {
        editSrtStyle();
        return;
    }
    const QList<int> rows = ui->subtitleTable->selectedRows();
    if (!checkContentLock() || rows.isEmpty())
        return;
    QStringList styleNames;
    for (const SubCtx::SubtitleStyle& style : model->documentInfo().styles)
        styleNames << style.value(QStringLiteral("Name")).toString();
    const QString styleKey = QStringLiteral("Style");
    const QString layerKey = QStringLiteral("Layer");
    QList<SubCtx::SubtitleDialog> lines = selectedLines(rows);
    QSet<QString> lineStyles;
    QSet<QString> translationStyles;
    QSet<QString> originalStyles;
    QSet<int> layers;
    for (const SubCtx::SubtitleDialog& line : lines) {
        const QString style = line.assFields.value(styleKey).toString();
        if (style.isEmpty() || model->hasStyle(style))
            lineStyles.insert(style);
        collectResetStyle(line.ext.translation, model, translationStyles);
        collectResetStyle(line.ext.original, model, originalStyles);
        // The set tells whether the lines agree: layers 0, 0 and 0 leave one entry, while 0 and 2
        // leave two, which makes the value handed to the dialog -1. A missing field is read as 0.
        layers.insert(line.assFields.value(layerKey).toInt());
    }
    // -1 tells the dialog the lines differ, so that their layers stay unless the user sets one.
    const int layer = layers.size() == 1 ? *layers.cbegin() : -1;
    StyleSettingDialog dialog(model, styleNames, lineStyles, translationStyles, originalStyles,
                              layer, this);
    connect(&dialog, &StyleSettingDialog::modifyFileStyle, this,
            &SubtitleEditPage::onModifyFileStyle);
    if (m_host->execDialog(&dialog) != QDialog::Accepted)
        return;
    // Separate flags let lines that differ stay different: if just the layer was changed, each
    // line keeps its own style and reset styles. With no flag set nothing is pushed, so undo gets
    // no empty step.
    const bool lineStyleChanged = dialog.isStyleAttrModified();
    const bool translationChanged = dialog.isTranslationStyleModified();
    const bool originalChanged = dialog.isOriginalStyleModified();
    const bool layerChanged = dialog.isLayerModified();
    if (!lineStyleChanged && !translationChanged && !originalChanged && !layerChanged)
        return;
    for (SubCtx::SubtitleDialog& line : lines) {
        if (lineStyleChanged && !dialog.styleAttr().isEmpty())
            line.assFields.insert(styleKey, dialog.styleAttr());
        if (translationChanged)
            SubCtx::replaceResetStyle(line.ext.translation, dialog.translationStyle());
        if (originalChanged)
            SubCtx::replaceResetStyle(line.ext.original, dialog.originalStyle());
        if (layerChanged)
            line.assFields.insert(layerKey, dialog.layer());
    }
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, rows, lines, this));
}

void SubtitleEditPage::onModifyFileStyle(const QString& styleName,
                                         const SubCtx::SubtitleStyle& oldStyle,
                                         const SubCtx::SubtitleStyle& newStyle)
{
    // push() runs the command at once, so the command has done its work before reportAssFormat
    // reads the project data.
    m_undoStack->push(new ModifyStyleCommand(styleName, oldStyle, newStyle, this));
    if (isOnlineTask())
        reportAssFormat({});
}

// SRT and ASS kind -----------------------------------------------------------------------------

void SubtitleEditPage::on_convertInnerSubTypeButton_clicked()
{
    if (ui->subtitleTable->subtitleModel()->documentKind() == 0)
        convertToAss();
    else
        convertToSrt();
}

void SubtitleEditPage::convertToAss()
{
    StylePreviewDialog dialog(this, false);
    if (m_host->execDialog(&dialog) != QDialog::Accepted)
        return;
    QList<ProjectPart> oldParts;
    SubCtx::SubtitleData document = documentOfAllRows(oldParts);
    const SubCtx::SubtitleData oldDocument = document;
    SubCtx::SubtitleData styleTemplate;
    AssStyleManager::instance()->templateData(dialog.selectedTemplate(), styleTemplate);
    const QString prefix = applyTemplate(document, styleTemplate);
    if (isOnlineTask()) {
        setModified(true, false);
        // The parts have to be restyled before reportAssFormat, which writes the header from them;
        // in the other order the server would get a header without the template's styles.
        m_projectData.applyBilingualStyles(styleTemplate,
                                           GlobalSettings::instance()->translationProperty);
        reportAssFormat(prefix);
        ui->subtitleTable->subtitleModel()->load(document);
        onSubtitleModelLoaded();
        setPlayerDefaultStyle();
        markAllPartsModified();
        return;
    }
    // Locally the project is left alone and a copy of the parts is restyled, part by part, for the
    // command to bring in. The table's document has been styled separately above.
    QList<ProjectPart> newParts = oldParts;
    for (ProjectPart& part : newParts)
        applyTemplate(part.data, styleTemplate);
    m_undoStack->push(new LoadSubtitleDataCommand(ui->subtitleTable, &m_projectData, document,
                                                  oldDocument, newParts, oldParts, this));
}

void SubtitleEditPage::convertToSrt()
{
    clearLayoutCache();
    bool keepAssCode = false;
    Common::MessageBoxRequest question = Common::yesNoRequest(
        tr("After conversion, the style data will lost, are you sure to convert?"), this);
    question.checkBoxText = tr("Keep ass code");
    // The message box is given a pointer to the local variable, so keepAssCode must live until the
    // box has closed; it starts as false. With an answer other than 1 no line is converted.
    question.checkBoxState = &keepAssCode;
    if (m_host->messageBox(question) != 1)
        return;
    QList<ProjectPart> oldParts;
    SubCtx::SubtitleData document = documentOfAllRows(oldParts);
    const SubCtx::SubtitleData oldDocument = document;
    makeSrtKind(document, keepAssCode);
    if (isOnlineTask()) {
        setModified(true, false);
        reportFormat(QStringLiteral("srt"), {}, {}, {}, {});
        ui->subtitleTable->subtitleModel()->load(document);
        m_projectData.convertToSrt(keepAssCode);
        onSubtitleModelLoaded();
        markAllPartsModified();
        return;
    }
    QList<ProjectPart> newParts = oldParts;
    for (ProjectPart& part : newParts)
        makeSrtKind(part.data, keepAssCode);
    m_undoStack->push(new LoadSubtitleDataCommand(ui->subtitleTable, &m_projectData, document,
                                                  oldDocument, newParts, oldParts, this));
}

// Returns true once the document has been converted and false if the dialog was cancelled. Unlike
// convertToAss, it changes table and project directly for local files too and pushes no command.
bool SubtitleEditPage::convertToAssWithTemplate()
{
    StylePreviewDialog dialog(this, true);
    if (m_host->execDialog(&dialog) != QDialog::Accepted)
        return false;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    QList<ProjectPart> parts;
    SubCtx::SubtitleData document = documentOfAllRows(parts);
    SubCtx::SubtitleData styleTemplate;
    AssStyleManager::instance()->templateData(dialog.selectedTemplate(), styleTemplate);
    const QString prefix = applyTemplate(document, styleTemplate);
    m_projectData.applyBilingualStyles(styleTemplate,
                                       GlobalSettings::instance()->translationProperty);
    setPlayerDefaultStyle();
    if (isOnlineTask())
        reportAssFormat(prefix);
    // The lines stay where they were; so does the line the user is on, which the editors open.
    const int row = ui->subtitleTable->currentRow();
    model->load(document);
    // The row is negative without a current line, and the row count is asked after the load, so a
    // row that is no longer there is not selected.
    if (row >= 0 && row < model->rowCount())
        ui->subtitleTable->selectSingleRow(row);
    setModified(true, true);
    return true;
}

// Text conversions -----------------------------------------------------------------------------

void SubtitleEditPage::on_ccProcessButton_clicked()
{
    if (!checkSubtitleLoaded() || !checkTimeLock() || !checkContentLock()
        || ui->subtitleTable->subtitleModel()->rowCount() == 0)
        return;
    if (GlobalSettings::instance()->translationProperty.translationLanguage != -1) {
        m_host->inform(tr("Translation language should be none!"), this);
        return;
    }
    CCOptionDialog dialog(this);
    if (m_host->execDialog(&dialog) == QDialog::Accepted)
        m_undoStack->push(new CCProcessCommand(ui->subtitleTable, dialog.option(), this));
}

void SubtitleEditPage::on_noShowPunctButton_clicked()
{
    if (!checkSubtitleLoaded()) {
        ui->noShowPunctButton->setChecked(false);
        return;
    }
    if (!checkContentLock()) {
        // The button shows the document's state, which a refused change leaves as it was.
        ui->noShowPunctButton->setChecked(
            ui->subtitleTable->subtitleModel()->documentInfo().replaceSpace.enable);
        return;
    }
    const SubCtx::SubPunctProcessInfo oldInfo =
        ui->subtitleTable->subtitleModel()->documentInfo().replaceSpace;
    // The click has already flipped the button, so its state is the one the user wants, not the
    // document's. That is why a refused or cancelled change has to set it back.
    const bool checked = ui->noShowPunctButton->isChecked();
    if (checked && oldInfo.enable)
        return;
    SubCtx::SubPunctProcessInfo newInfo = oldInfo;
    if (checked) {
        PunctFilterSettingDialog dialog(this);
        dialog.setPunctProcessInfo(oldInfo);
        if (m_host->execDialog(&dialog) != QDialog::Accepted) {
            // This point is reached only while the document's switch was off, so unchecking the
            // button matches the document again.
            ui->noShowPunctButton->setChecked(false);
            return;
        }
        newInfo = dialog.punctProcessInfo();
        newInfo.enable = true;
    } else {
        // Just the switch is changed; the other settings stay and fill the dialog the next time
        // the button is checked.
        newInfo.enable = false;
    }
    m_undoStack->push(new PunctDisplayChangeCommand(
        [this, oldInfo, newInfo] { togglePunctDisplay(oldInfo, newInfo); }));
}

void SubtitleEditPage::togglePunctDisplay(const SubCtx::SubPunctProcessInfo& oldInfo,
                                          const SubCtx::SubPunctProcessInfo& newInfo)
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    SubCtx::SubtitleData document = model->documentInfo();
    // One action serves both directions by comparing the switch of oldInfo with the document's.
    // When turning on, both are off at first, so newInfo is taken; on undo the document is on, the
    // two differ and oldInfo comes back. This relies on oldInfo and newInfo having opposite
    // switches.
    const SubCtx::SubPunctProcessInfo& info =
        oldInfo.enable != document.replaceSpace.enable ? oldInfo : newInfo;
    document.replaceSpace = info;
    model->setDocumentInfo(document);
    // The caches go first, since rows updated before that could be drawn again from what was
    // cached under the former setting.
    ui->subtitleTable->resetCellCaches();
    for (int row = 0; row < model->rowCount(); ++row)
        model->updateRow(row);
    // setChecked emits no clicked signal, so the button's slot is not entered again and no second
    // command is pushed.
    ui->noShowPunctButton->setChecked(info.enable);
    refreshPlayerSubtitle();
    reportPunctSetting(info);
}

// Sent without waiting: the command runs inside the undo stack, which must not be re-entered
// from an event loop here. The answer is handled when it arrives.
void SubtitleEditPage::reportPunctSetting(const SubCtx::SubPunctProcessInfo& info)
{
    qint64 taskId = -1;
    QString token;
    getTaskIdAndName(taskId, token);
    // taskId keeps its -1 when no task is filled in, and a local file is turned away as well, so
    // the setting reaches the server just for online tasks.
    if (!isOnlineProject() || taskId == -1)
        return;
    const QPointer<SubtitleEditPage> page(this);
    ServerRequest::changeReplaceSpaceSetting(
        taskId, info,
        // The request layer hands every answer whose code is not 200 to the failure action.
        [](const QJsonDocument&) {},
        [page](int code, const QString& message) {
            qWarning().noquote() << "ServerRequest::changeReplaceSpaceSetting error" << code
                                 << message;
            if (page)
                page->m_host->inform(message, page);
        });
}

void SubtitleEditPage::on_chineseConversionButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    if (!GlobalSettings::instance()->hasLogin()) {
        showMessage(tr("Please login!"));
        return;
    }
    if (!queryProjectState().editable) {
        showMessage(tr("The current content is not editable!"));
        return;
    }
    if (ui->subtitleTable->subtitleModel()->rowCount() == 0)
        return;
    const QList<int> rows = ui->subtitleTable->selectedRows();
    if (rows.isEmpty()) {
        showMessage(tr("Please select rows needed converted!"));
        return;
    }
    const TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    // A missing translation counts as not Chinese.
    const bool translationChinese = languages.translationLanguage != -1
        && SubtitleLinguistBase::isChinese(languages.translationLanguage);
    // Exactly one side must be Chinese. A Chinese original without a translation passes, true
    // against false; two Chinese sides, or none, compare equal and are refused.
    if (SubtitleLinguistBase::isChinese(languages.originalLanguage) == translationChinese) {
        showMessage(tr("Bilingual subtitles can only be converted to Chinese if the original or "
                       "translated text contains Chinese, or if the original text is Chinese, "
                       "please click the lower left corner to switch languages"));
        return;
    }
    // The dialog is a member that is used again, so table and rows are set before it opens;
    // otherwise it would still have the rows of the last time.
    m_chineseConversionDialog->setTableView(ui->subtitleTable);
    m_chineseConversionDialog->setRows(rows);
    m_host->execDialog(m_chineseConversionDialog);
}

void SubtitleEditPage::on_clearAssCodeButton_clicked()
{
    if (!checkSubtitleLoaded() || !checkContentLock())
        return;
    const QList<int> rows = ui->subtitleTable->selectedRows();
    if (rows.isEmpty())
        return;
    QList<SubCtx::SubtitleDialog> lines = selectedLines(rows);
    for (SubCtx::SubtitleDialog& line : lines)
        line.removeAssTags();
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, rows, lines, this));
}

void SubtitleEditPage::on_styleSettingHelpButton_clicked()
{
    const QString host = GlobalSettings::instance()->value(GlobalSettings::RequestHost);
    QDesktopServices::openUrl(QUrl(host + QStringLiteral("/url/downloadReference?recordId=22")));
}

// Rendering template font and play resolution --------------------------------------------------

QFont SubtitleEditPage::fontOfStyle(const SubCtx::SubtitleStyle& style)
{
    const auto isOn = [&style](const char* key) {
        return style.value(QLatin1String(key)).toString() == QLatin1String("1");
    };
    QFont font(style.value(QStringLiteral("Fontname")).toString());
    const int size = style.value(QStringLiteral("Fontsize")).toInt();
    // QFont needs a point size above 0, so a missing or unreadable size leaves the font at its
    // default.
    if (size > 0)
        font.setPointSize(size);
    font.setBold(isOn("Bold"));
    font.setItalic(isOn("Italic"));
    font.setUnderline(isOn("Underline"));
    font.setStrikeOut(isOn("StrikeOut"));
    return font;
}

// The counterpart of fontOfStyle, holding just the entries a font decides. Arial at 20 points in
// bold gives a Fontsize of 20, a Bold of 1 and 0 for the other three switches.
SubCtx::SubtitleStyle SubtitleEditPage::styleOfFont(const QFont& font)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    SubCtx::SubtitleStyle style;
    style.insert(QStringLiteral("Fontname"), font.family());
    style.insert(QStringLiteral("Fontsize"), QString::number(font.pointSize()));
    style.insert(QStringLiteral("Bold"), flag(font.bold()));
    style.insert(QStringLiteral("Italic"), flag(font.italic()));
    style.insert(QStringLiteral("Underline"), flag(font.underline()));
    style.insert(QStringLiteral("StrikeOut"), flag(font.strikeOut()));
    return style;
}

void SubtitleEditPage::on_fontButton_clicked()
{
    if (m_renderTemplate.styles.isEmpty())
        return;
    SubCtx::SubtitleStyle& style = m_renderTemplate.styles.first();
    QFont font = fontOfStyle(style);
    if (!m_host->chooseFont(this, font))
        return;
    const SubCtx::SubtitleStyle chosen = styleOfFont(font);
    // The entries are merged one by one instead of replacing the style, so whatever else the
    // template's first style holds, such as its colours, is kept.
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        style.insert(it.key(), it.value());
    postPlayerSubtitleRefresh();
}

void SubtitleEditPage::updatePlayResLabel(const SubCtx::SubtitleData& document)
{
    if (document.subType != 1) {
        ui->labelPlayRes->clear();
        return;
    }
    const int x = document.scriptInfo.value(QStringLiteral("PlayResX")).toInt();
    const int y = document.scriptInfo.value(QStringLiteral("PlayResY")).toInt();
    // Both values have to be positive: a PlayResX of 1920 without a PlayResY is shown as the
    // fallback pair, 384 and 288, and not as 1920 with a default height.
    if (x > 0 && y > 0)
        ui->labelPlayRes->setText(tr("PlayResX:%1 PlayResY:%2").arg(x).arg(y));
    else
        ui->labelPlayRes->setText(tr("PlayResX: %1   PlayResY: %2").arg(384).arg(288));
}
