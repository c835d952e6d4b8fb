/*
 * Writes one subtitle document to several files at once, one for each ticked row of a table that
 * combines a file format with the languages to keep. The constructor builds the form, wires the
 * slots by object name and fills the table; setPaths() then supplies the output folder and base
 * name and has to be called before an export. Each row carries its format, content type and name
 * suffix as item data, from which its path and conversion follow. On ok the source document is
 * read once and each row works on a copy; the written files can then be archived.
 */
#include "Frames/filetools/exportmultilangsdialog.h"

#include "ass/assstylemanager.h"
#include "ass/styletemplatecombobox.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "document/projectdata.h"
#include "document/subctx_bilingualstyles.h"
#include "document/subctx_overridetags.h"
#include "formats/common_encodedtext.h"
#include "formats/encoding.h"
#include "formats/openccwrapper.h"
#include "formats/subtitleparserbase.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

const int kChinese = 16;

GlobalSettings* settings()
{
    return GlobalSettings::instance();
}

using Common::named;
using Common::listCombo;

bool existingFolder(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

// Content types 0 to 6: what happens to each text of a line.
enum class Text { Kept, Cleared, Traditional };

// Read together with translationTextOf(), original first: 0 is kept and cleared, 1 Traditional and
// cleared, 2 cleared and kept, 3 cleared and Traditional, 4 kept and kept, 5 Traditional and kept,
// 6 kept and Traditional. The two switches must change together.
Text originalTextOf(int content)
{
    switch (content) {
    case 1:
    case 5:
        return Text::Traditional;
    case 2:
    case 3:
        return Text::Cleared;
    default:
        return Text::Kept;
    }
}

Text translationTextOf(int content)
{
    switch (content) {
    case 0:
    case 1:
        return Text::Cleared;
    case 3:
    case 6:
        return Text::Traditional;
    default:
        return Text::Kept;
    }
}

// Tells moveStyleOverrides() which text to examine for a style when it does not go by the order of
// the texts. Types 2 and 3 have no original left, and 6 goes with the translation as well.
bool takesOriginal(int content)
{
    return content == 0 || content == 1 || content == 4 || content == 5;
}

bool takeStyle(SubCtx::SubtitleDialog& line, QString& text, const QList<SubCtx::SubtitleStyle>& styles)
{
    QString name;
    bool exists = false;
    SubCtx::takeResetStyle(text, styles, name, exists);
    if (exists)
        line.assFields.insert(QStringLiteral("Style"), name);
    return exists;
}

} // namespace

ExportMultiLangsDialog::ExportMultiLangsDialog(ProjectData* project, SubtitleModelBase* model,
                                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_project(project),
      m_model(model),
      m_header(model->documentInfo())
{
    buildForm();
    // Needs the object names given in buildForm(), so it cannot run earlier. It comes before
    // init(), so signals sent while the combos are filled would already reach the slots.
    QMetaObject::connectSlotsByName(this);
    init();
}

ExportMultiLangsDialog::~ExportMultiLangsDialog()
{
    // Closed while packing: the partial archive must not stay behind.
    if (isArchiving()) {
        // Disconnected first, so that the killed process cannot call back into a dialog being
        // destroyed. The wait of up to three seconds gives the process time to let go of the file
        // before it is removed.
        m_archiver->disconnect(this);
        m_archiver->kill();
        m_archiver->waitForFinished(3000);
        QFile::remove(m_run.temporaryPath);
    }
}

// The object names are part of the wiring: on_okButton_clicked() is found through the name
// okButton. Renaming a widget cuts its slot off without a compile error.
void ExportMultiLangsDialog::buildForm()
{
    setWindowTitle(tr("Export multi languages"));
    resize(500, 700);
    setFixedWidth(500);
    auto* outer = new QVBoxLayout(this);

    auto* formatBox = named(new QGroupBox(tr("File Format"), this), "formatGroup");
    auto* formatLayout = new QVBoxLayout(formatBox);
    m_formatCheck = named(new QCheckBox(tr("content format"), formatBox), "formatCheckBox");
    m_formatCheck->setChecked(true);
    m_formatTable = named(new QTableWidget(0, 1, formatBox), "formatTableWidget");
    m_formatTable->horizontalHeader()->hide();
    m_formatTable->verticalHeader()->hide();
    m_formatTable->horizontalHeader()->setStretchLastSection(true);
    m_formatTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_formatTable->setMinimumHeight(200);
    m_addTradCheck = named(new QCheckBox(tr("add Traditional Chinese version"), formatBox),
                           "addTradVersionCheck");
    formatLayout->addWidget(m_formatCheck);
    formatLayout->addWidget(m_formatTable, 1);
    formatLayout->addWidget(m_addTradCheck);
    outer->addWidget(formatBox, 1);

    auto* optionsBox = named(new QGroupBox(tr("Options"), this), "optionsGroup");
    auto* grid = new QGridLayout(optionsBox);
    m_styleTemplateCombo = named(new StyleTemplateComboBox(optionsBox), "styleTemplateCombo");
    Common::setListPopup(m_styleTemplateCombo);
    m_compressCheck = named(new QCheckBox(tr("compress"), optionsBox), "compressCheckBox");
    m_compressCombo = listCombo(optionsBox, "compressComboBox");
    m_compressCombo->setEnabled(false);
    m_codecCombo = listCombo(optionsBox, "codecCombo");
    m_keepAssCodeCheck = named(new QCheckBox(tr("Keep ass code for srt"), optionsBox), "keepAssCodeCheck");
    m_namingRuleCombo = listCombo(optionsBox, "namingRuleCombo");
    m_codeSuffixCombo = listCombo(optionsBox, "codeSuffixCombo");
    m_dubPrefixCombo = listCombo(optionsBox, "dubPrefixCombo");
    grid->addWidget(new QLabel(tr("Style"), optionsBox), 0, 0);
    grid->addWidget(m_styleTemplateCombo, 0, 1);
    grid->addWidget(m_compressCheck, 1, 0);
    grid->addWidget(m_compressCombo, 1, 1);
    grid->addWidget(new QLabel(tr("Text codec"), optionsBox), 2, 0);
    grid->addWidget(m_codecCombo, 2, 1);
    grid->addWidget(m_keepAssCodeCheck, 3, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Naming rule"), optionsBox), 4, 0);
    grid->addWidget(m_namingRuleCombo, 4, 1);
    grid->addWidget(new QLabel(tr("Language code suffix"), optionsBox), 5, 0);
    grid->addWidget(m_codeSuffixCombo, 5, 1);
    grid->addWidget(new QLabel(tr("Dialog dub prefix"), optionsBox), 6, 0);
    grid->addWidget(m_dubPrefixCombo, 6, 1);
    outer->addWidget(optionsBox);

    auto* outputBox = named(new QGroupBox(tr("output dir"), this), "outputGroup");
    auto* outputRow = new QHBoxLayout(outputBox);
    m_outputDirEdit = named(new QLineEdit(outputBox), "outputDirLineEdit");
    m_saveDirButton = Common::folderButton("saveDirButton", outputBox);
    outputRow->addWidget(m_outputDirEdit, 1);
    outputRow->addWidget(m_saveDirButton);
    outer->addWidget(outputBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_okButton = named(new QPushButton(tr("ok"), this), "okButton");
    m_cancelButton = named(new QPushButton(tr("cancel"), this), "cancelButton");
    m_okButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    outer->addLayout(buttons);
}

void ExportMultiLangsDialog::init()
{
    m_converter = new OpenCCWrapper(this);
    // Failure is not fatal: the check box that adds the Traditional rows stays hidden, and
    // toTraditional() refuses to convert.
    m_converterOpen = m_converter->open(0);
    if (!m_converterOpen)
        qWarning() << "Export multi languages: the OpenCC configuration s2t.json cannot be opened;"
                      " no traditional Chinese rows";

    m_compressCombo->addItem(QStringLiteral("zip"));
    // Debian has no rar program; the item stands only where one is installed.
    if (!Common::toolPath(QStringLiteral("rar")).isEmpty())
        m_compressCombo->addItem(QStringLiteral("rar"));
    m_compressCombo->addItem(QStringLiteral("7zip"));

    if (m_header.format == 6 && m_header.subType == 1) {
        m_styleTemplateCombo->insertKeepOriginalItem();
        m_styleTemplateCombo->setCurrentIndex(0);
        m_styleTemplateCombo->setEnabled(false);
    }
    fillCodecs(m_header.charset);

    const TranslationProperty& languages = settings()->translationProperty;
    const bool chinese = languages.originalLanguage == kChinese || languages.translationLanguage == kChinese;
    m_addTradCheck->setVisible(chinese && m_converterOpen);

    {
        // The first item added to a combo moves its index from -1 to 0 and emits
        // currentIndexChanged. Unblocked, the naming slot would work out a base name before
        // setPaths() has stored any names.
        const QSignalBlocker namingBlocker(m_namingRuleCombo);
        const QSignalBlocker suffixBlocker(m_codeSuffixCombo);
        m_namingRuleCombo->addItems({tr("Video File Name + Language Code Suffix"),
                                     tr("Project Name + Language Code Suffix")});
        m_codeSuffixCombo->addItems({tr("Capital letters (e.g. EN CN)"),
                                     tr("Lowercase letters (such as en cn)")});
    }
    m_dubPrefixCombo->addItems(
        {tr("Do not export"), tr("Character:"), tr("Voice actor:"), tr("[Character]Voice actor:")});
    fillFormatTable();
}

void ExportMultiLangsDialog::fillCodecs(const QString& documentCharset)
{
    QStringList codecs = Encoding::outputNames();
    QString selected;
    if (!documentCharset.isEmpty()) {
        const auto listed = std::find_if(codecs.cbegin(), codecs.cend(), [&](const QString& codec) {
            return codec.compare(documentCharset, Qt::CaseInsensitive) == 0;
        });
        if (listed == codecs.cend())
            codecs.prepend(documentCharset);
        selected = listed == codecs.cend() ? documentCharset : *listed;
    } else {
        selected = settings()->value(GlobalSettings::LastExportEncoding);
    }
    m_codecCombo->addItems(codecs);
    if (codecs.contains(selected))
        m_codecCombo->setCurrentText(selected);
}

void ExportMultiLangsDialog::setPaths(const QString& videoFolder, const QString& videoName,
                                      const QString& projectFolder, const QString& projectName)
{
    m_videoFolder = videoFolder;
    m_videoName = videoName;
    m_projectFolder = projectFolder;
    m_projectName = projectName;
    if (existingFolder(videoFolder)) {
        m_outputDirEdit->setText(videoFolder);
        m_baseName = plainBaseName(videoName);
    } else if (existingFolder(projectFolder)) {
        m_outputDirEdit->setText(projectFolder);
        m_baseName = plainBaseName(projectName);
        // Moving the index to 1 runs on_namingRuleCombo_currentIndexChanged(), which works out
        // m_baseName again from the members stored above and replaces the name just set. If the
        // index is 1 already no signal comes, and that name stands.
        m_namingRuleCombo->setCurrentIndex(1);
    } else {
        m_outputDirEdit->setText(settings()->value(GlobalSettings::UserDataPath));
        m_baseName = plainBaseName(projectName);
    }
}

QString ExportMultiLangsDialog::outputDir() const
{
    return m_outputDirEdit->text();
}

bool ExportMultiLangsDialog::isArchiving() const
{
    return m_archiver && m_archiver->state() != QProcess::NotRunning;
}

// Base names end up in file paths. An empty name, . and .. become the untitled word; other names
// go through safeFileName().
QString ExportMultiLangsDialog::plainBaseName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return tr("untitled");
    return Common::safeFileName(name);
}

// Each rule prefers one name and falls back to the other when its folder does not exist or its
// name is the untitled word. With index 0, no video folder and a project called Demo, the base
// name is Demo. The fallback is not checked itself; plainBaseName() deals with an empty one.
void ExportMultiLangsDialog::on_namingRuleCombo_currentIndexChanged(int index)
{
    const QString untitled = tr("untitled");
    if (index == 0)
        m_baseName = existingFolder(m_videoFolder) && m_videoName != untitled ? m_videoName : m_projectName;
    else
        m_baseName = existingFolder(m_projectFolder) && m_projectName != untitled ? m_projectName
                                                                                 : m_videoName;
    m_baseName = plainBaseName(m_baseName);
}

void ExportMultiLangsDialog::on_saveDirButton_clicked()
{
    const QString folder = Common::getExistingDirectory(
        this, tr("Open Directory"), m_outputDirEdit->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        m_outputDirEdit->setText(QDir::toNativeSeparators(folder));
}

void ExportMultiLangsDialog::on_cancelButton_clicked()
{
    reject();
}

void ExportMultiLangsDialog::on_compressCheckBox_clicked(bool checked)
{
    m_compressCombo->setEnabled(checked);
}

void ExportMultiLangsDialog::on_formatCheckBox_clicked(bool checked)
{
    for (int row = 0; row < m_formatTable->rowCount(); ++row)
        m_formatTable->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Rebuilding the table loses the user's ticks, since addRow() ticks the new rows.
void ExportMultiLangsDialog::on_addTradVersionCheck_toggled(bool)
{
    fillFormatTable();
}

// Only the stored suffix changes, not the label. CHS&EN becomes chs&en; the & survives, which
// exportRow() needs to recognise a two-language row.
void ExportMultiLangsDialog::on_codeSuffixCombo_currentIndexChanged(int index)
{
    for (int row = 0; row < m_formatTable->rowCount(); ++row) {
        QTableWidgetItem* item = m_formatTable->item(row, 0);
        const QString suffix = item->data(SuffixRole).toString();
        item->setData(SuffixRole, index == 0 ? suffix.toUpper() : suffix.toLower());
    }
}

QString ExportMultiLangsDialog::casedCode(const QString& code) const
{
    return m_codeSuffixCombo->currentIndex() == 1 ? code.toLower() : code.toUpper();
}

void ExportMultiLangsDialog::addRow(const QString& label, int format, int content, const QString& suffix)
{
    auto* item = new QTableWidgetItem(label);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    item->setData(FormatRole, format);
    item->setData(ContentRole, content);
    item->setData(SuffixRole, suffix);
    const int row = m_formatTable->rowCount();
    m_formatTable->insertRow(row);
    m_formatTable->setItem(row, 0, item);
}

// A row reads as words: the format, then the languages its file holds, the upper text first.
QString ExportMultiLangsDialog::rowLabel(const QString& format, const QString& languages)
{
    return QStringLiteral("%1 (%2)").arg(format, languages);
}

void ExportMultiLangsDialog::fillFormatTable()
{
    m_formatTable->setRowCount(0);
    const TranslationProperty& languages = settings()->translationProperty;
    const int original = languages.originalLanguage;
    const int translation = languages.translationLanguage;
    const bool traditional = m_addTradCheck->isChecked();
    const QString simplifiedName = tr("SimpChinese");
    const QString traditionalName = tr("TradChinese");

    // Without a translation language there are no language codes and no TXT rows. A base name
    // movie gives movie.srt and movie.ass from content type 4 and, with the check box on,
    // movie.TRAD.srt and movie.TRAD.ass from type 5, which converts the original.
    if (translation == -1) {
        for (const auto& [name, format] : {qMakePair(QStringLiteral("SRT"), 0), qMakePair(QStringLiteral("ASS"), 1)}) {
            addRow(name, format, 4, QString());
            if (traditional)
                addRow(rowLabel(name, traditionalName), format, 5, QStringLiteral("TRAD"));
        }
        return;
    }

    LanguageInfo originalInfo, translationInfo;
    LanguageHelper::instance()->findById(original, &originalInfo);
    LanguageHelper::instance()->findById(translation, &translationInfo);
    const QString originalCode = casedCode(originalInfo.code);
    const QString translationCode = casedCode(translationInfo.code);
    const QString chs = QStringLiteral("CHS");
    const QString cht = QStringLiteral("CHT");
    const QChar both = QLatin1Char('&');

    // One language or two (the upper text first), the content type and the suffix; the plain-text
    // rows are the one-language ones.
    struct Entry {
        QString first;
        QString second;
        int content;
        QString suffix;
    };
    QList<Entry> entries;
    // Chinese is the original here, so types 1 and 5 convert the original. With a translation code
    // of EN, the last two entries get the suffixes EN&CHS and EN&CHT.
    if (traditional && original == kChinese) {
        entries = {{simplifiedName, {}, 0, chs},
                   {traditionalName, {}, 1, cht},
                   {translationInfo.name, {}, 2, translationCode},
                   {translationInfo.name, simplifiedName, 4, translationCode + both + chs},
                   {translationInfo.name, traditionalName, 5, translationCode + both + cht}};
    } else if (traditional) {
        // The check box is shown only if one of the two languages is Chinese, so here it is the
        // translation, and types 3 and 6 convert that text.
        entries = {{originalInfo.name, {}, 0, originalCode},
                   {simplifiedName, {}, 2, chs},
                   {traditionalName, {}, 3, cht},
                   {simplifiedName, originalInfo.name, 4, chs + both + originalCode},
                   {traditionalName, originalInfo.name, 6, cht + both + originalCode}};
    } else {
        entries = {{originalInfo.name, {}, 0, originalCode},
                   {translationInfo.name, {}, 2, translationCode},
                   {translationInfo.name, originalInfo.name, 4, translationCode + both + originalCode}};
    }
    const QList<QPair<QString, int>> formats = {
        {QStringLiteral("SRT"), 0}, {QStringLiteral("ASS"), 1}, {QStringLiteral("TXT"), 4}};
    for (const auto& [name, format] : formats) {
        for (const Entry& entry : entries) {
            // TXT leaves out the two-language entries. Either Traditional list gives 5 SRT, 5 ASS
            // and 3 TXT rows, 13 in all; the plain list gives 3, 3 and 2, which is 8.
            if (format == 4 && !entry.second.isEmpty())
                continue;
            const QString languages = entry.second.isEmpty()
                                          ? entry.first
                                          : QStringLiteral("%1 + %2").arg(entry.first, entry.second);
            addRow(rowLabel(name, languages), format, entry.content, entry.suffix);
        }
    }
}

QList<int> ExportMultiLangsDialog::checkedRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_formatTable->rowCount(); ++row)
        if (m_formatTable->item(row, 0)->checkState() == Qt::Checked)
            rows << row;
    return rows;
}

// Code CHS with format 0 gives .CHS.srt, and an empty code gives .srt. A format outside the table
// would add no extension.
QString ExportMultiLangsDialog::fileSuffix(int row) const
{
    const QTableWidgetItem* item = m_formatTable->item(row, 0);
    const QString code = item->data(SuffixRole).toString();
    static const QHash<int, QString> extensions = {
        {0, QStringLiteral(".srt")}, {1, QStringLiteral(".ass")}, {4, QStringLiteral(".txt")}};
    return (code.isEmpty() ? QString() : QLatin1Char('.') + code)
           + extensions.value(item->data(FormatRole).toInt());
}

QString ExportMultiLangsDialog::targetPath(int row) const
{
    return QDir::toNativeSeparators(
        Common::fitFileName(outputDir() + QLatin1Char('/') + m_baseName, fileSuffix(row)));
}

// The folder is usually the video's, where "movie.srt" may well be the user's own file.
bool ExportMultiLangsDialog::confirmReplacing(const QList<int>& rows)
{
    QStringList existing;
    for (int row : rows)
        if (QFileInfo::exists(targetPath(row)))
            existing << QFileInfo(targetPath(row)).fileName();
    if (m_compressCheck->isChecked()) {
        const QString archive = Common::fitFileName(
            m_baseName, m_compressCombo->currentText() == QLatin1String("rar")
                            ? QStringLiteral(".rar")
                        : m_compressCombo->currentText() == QLatin1String("7zip")
                            ? QStringLiteral(".7z")
                            : QStringLiteral(".zip"));
        if (!rows.isEmpty() && QFileInfo::exists(outputDir() + QLatin1Char('/') + archive))
            existing << archive;
    }
    if (existing.isEmpty())
        return true;
    return Common::questionBox(
        tr("These files already exist in the output folder and will be replaced:\n%1\nContinue?")
            .arg(existing.join(QLatin1Char('\n'))),
        this);
}

// A project of several parts is merged into one document; with a single part, or no project, the
// lines come from the table model.
SubCtx::SubtitleData ExportMultiLangsDialog::sourceDocument() const
{
    SubCtx::SubtitleData document;
    if (m_project && m_project->partCount() > 1)
        m_project->mergedSubtitleData(document, false);
    else
        m_model->subtitleData(document, {});
    return document;
}

void ExportMultiLangsDialog::on_okButton_clicked()
{
    if (isArchiving())
        return;
    // The file list and the conversion cache belong to one run. The cache also remembers failed
    // conversions, so clearing it lets a new run try them again.
    m_exportedFiles.clear();
    m_traditional.clear();
    if (!existingFolder(outputDir())) {
        Common::informationBox(tr("The output folder does not exist:\n%1").arg(outputDir()), tr("OK"), this);
        return;
    }
    const QList<int> rows = checkedRows();
    if (!confirmReplacing(rows))
        return;

    m_okButton->setEnabled(false);
    // Read once, so that the files come from the same state of the document; exportRow() changes
    // only its own copy.
    const SubCtx::SubtitleData source = sourceDocument();
    const QString codec = m_codecCombo->currentText();
    QStringList failures;
    // The processEvents() call in this loop leaves out user input, so the user cannot change the
    // folder or the ticks between two rows.
    for (int row : rows) {
        const QString path = targetPath(row);
        QString text;
        if (!exportRow(row, source, text))
            failures << tr("%1 (the traditional Chinese conversion failed)").arg(path);
        else if (!Common::writeEncodedTextFile(path, text, codec))
            failures << path;
        else
            m_exportedFiles << path;
        // A long document takes a while per row; the window keeps painting.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    m_okButton->setEnabled(true);
    settings()->setValue(GlobalSettings::LastExportEncoding, codec);
    reportFailures(failures);
    // Stays open only if nothing was written and something failed. When some files failed, the run
    // goes on with those that were written; with no rows ticked, failures is empty and the run
    // goes on as well.
    if (m_exportedFiles.isEmpty() && !failures.isEmpty())
        return;
    if (m_compressCheck->isChecked()) {
        qDebug() << "Export multi languages: archiving" << m_exportedFiles;
        compressFiles(m_compressCombo->currentText());
        return;
    }
    accept();
}

void ExportMultiLangsDialog::reportFailures(const QStringList& failures)
{
    if (failures.isEmpty())
        return;
    Common::informationBox(
        tr("These files could not be written:\n%1").arg(failures.join(QLatin1Char('\n'))), tr("OK"), this);
}

// The order of the steps matters: conversion sees the untouched text, style overrides are looked
// up after the style template was applied, and blank lines are dropped after the content type has
// cleared texts. False means that a conversion failed, and text is then not set.
bool ExportMultiLangsDialog::exportRow(int row, const SubCtx::SubtitleData& source, QString& text)
{
    const QTableWidgetItem* item = m_formatTable->item(row, 0);
    const int format = item->data(FormatRole).toInt();
    const int content = item->data(ContentRole).toInt();
    // The & in the suffix marks two-language rows. Content type 4 alone would not do, since the
    // rows made without a translation language use it too, with an empty suffix.
    const bool bilingual = item->data(SuffixRole).toString().contains(QLatin1Char('&'));
    SubCtx::SubtitleData copy = source;
    if (!applyContentType(copy, content))
        return false;
    QList<SubCtx::SubtitleDialog>& lines = copy.primaryPart.dialogs;
    if (format == 0 && !m_keepAssCodeCheck->isChecked())
        SubCtx::removeTagsFromDialogs(lines);
    if (format == 1) {
        const QString name = m_styleTemplateCombo->currentTemplate();
        SubCtx::SubtitleData styleTemplate;
        // A missing template keeps the document's own styles.
        if (!name.isEmpty() && AssStyleManager::instance()->templateData(name, styleTemplate))
            SubCtx::applyBilingualStyles(copy, styleTemplate, settings()->translationProperty);
        else if (!name.isEmpty())
            qWarning() << "Export multi languages: no style template named" << name;
    }
    moveStyleOverrides(copy, format, content, bilingual);
    // Plain-text rows hold one language, so a line without that text has nothing left after the
    // content type was applied and is dropped. SRT and ASS rows keep such lines here.
    if (format == 4)
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const SubCtx::SubtitleDialog& line) {
                                       return line.ext.original.isEmpty() && line.ext.translation.isEmpty();
                                   }),
                    lines.end());
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(format));
    writer->setTranslationProperty(settings()->translationProperty);
    // The combo index goes to the writer as it is, so the order of the items added in init() is
    // part of the meaning.
    writer->save(copy, text, false, false, m_dubPrefixCombo->currentIndex(), false, false);
    return true;
}

// Stops at the first text that cannot be converted, leaving earlier lines already changed. It
// therefore has to work on a copy, as in exportRow(), which gives its copy up on failure.
bool ExportMultiLangsDialog::applyContentType(SubCtx::SubtitleData& document, int content)
{
    const auto apply = [this](QString& text, Text rule) {
        if (rule == Text::Cleared)
            text.clear();
        else if (rule == Text::Traditional)
            return toTraditional(text);
        return true;
    };
    for (SubCtx::SubtitleDialog& line : document.primaryPart.dialogs) {
        if (!apply(line.ext.original, originalTextOf(content))
            || !apply(line.ext.translation, translationTextOf(content)))
            return false;
    }
    return true;
}

// An empty answer for a text that had words means the converter failed, never that the text
// had nothing to convert.
bool ExportMultiLangsDialog::toTraditional(QString& text)
{
    // An empty text counts as done, which leaves the empty string free to mark a failed conversion
    // in m_traditional.
    if (text.isEmpty())
        return true;
    // Keyed by the source text, so a line is converted once per run though several rows need it.
    // With a Chinese original these are types 1 and 5 in SRT and ASS and type 1 in TXT, five rows.
    auto known = m_traditional.constFind(text);
    if (known == m_traditional.cend())
        known = m_traditional.insert(text, m_converterOpen ? convertOutsideTags(text) : QString());
    if (known->isEmpty())
        return false;
    text = *known;
    return true;
}

// Cuts the text into plain pieces and override blocks by turns, starting and ending with a plain
// piece that may be empty. {\i1}Hi gives an empty piece, {\i1} and Hi. Positions found in
// matchableText() are used to cut the text itself, so the two must line up character by character.
QStringList ExportMultiLangsDialog::splitOverrideBlocks(const QString& text)
{
    static const QRegularExpression block(QStringLiteral("\\{([^{}]*?)\\}"));
    QStringList pieces;
    int from = 0;
    for (auto it = block.globalMatch(SubCtx::matchableText(text)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        pieces << text.mid(from, match.capturedStart() - from) << match.captured();
        from = match.capturedEnd();
    }
    pieces << text.mid(from);
    return pieces;
}

// One piece that fails makes the whole result empty, so a partly failed conversion is not used;
// toTraditional() takes the empty result as a failure.
QString ExportMultiLangsDialog::convertOutsideTags(const QString& text)
{
    QString result;
    for (const QString& piece : splitOverrideBlocks(text)) {
        // Empty pieces must not reach convert(), because an empty answer would be read as a
        // failure. Blocks are copied unchanged.
        if (piece.isEmpty() || piece.startsWith(QLatin1Char('{'))) {
            result += piece;
            continue;
        }
        const QString converted = m_converter->convert(piece);
        if (converted.isEmpty())
            return {};
        result += converted;
    }
    return result;
}

// Carries a style named by a reset inside the text over to the line's Style field. Two-language
// SRT rows have both texts examined; two-language ASS rows go by torder once a line with both
// texts has come; otherwise the content type decides which text is examined.
void ExportMultiLangsDialog::moveStyleOverrides(SubCtx::SubtitleData& document, int format, int content,
                                                bool bilingual) const
{
    const QList<SubCtx::SubtitleStyle>& styles = document.styles;
    // Once a two-language ASS line with both texts has turned this on, it stays on for the lines
    // after it.
    bool firstTextMode = false;
    for (SubCtx::SubtitleDialog& line : document.primaryPart.dialogs) {
        QString& original = line.ext.original;
        QString& translation = line.ext.translation;
        if (bilingual && original.isEmpty() && translation.isEmpty())
            continue;
        if (bilingual && format == 0) {
            if (!original.isEmpty())
                takeStyle(line, original, styles);
            // The translation comes second, so its style replaces the original's if both name one.
            if (!translation.isEmpty())
                takeStyle(line, translation, styles);
            continue;
        }
        if (bilingual && format == 1 && !original.isEmpty() && !translation.isEmpty())
            firstTextMode = true;
        // With the mode on, torder 1 picks the translation and other values the original. With it
        // off, type 4 examines the original and type 6 the translation.
        QString& examined = firstTextMode ? (line.torder == 1 ? translation : original)
                                          : (takesOriginal(content) ? original : translation);
        takeStyle(line, examined, styles);
    }
}
