/*
 * Keeps a library of ASS style templates in memory and mirrors it to a folder that holds one
 * script file per template, plus an index with a format version and the template names in order.
 * The constructor fills the list: without an index it adds and saves the built-in resources,
 * otherwise it parses the listed files and upgrades them to the current version. Adding, updating
 * and removing change the list first, then the disk, and then emit styleUpdated, so the boolean
 * results report on the disk while the list already has the change.
 */
#include "ass/assstylemanager.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "document/subctx_overridetags.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>

namespace {

const QString kVersionPrefix = QStringLiteral("version:");
const QString kCurrentVersion = QStringLiteral("5");
const QString kIndexName = QStringLiteral("config");
const QString kOriginalKey = QStringLiteral("OriginalTextStyle");
const QString kTranslationKey = QStringLiteral("TranslationTextStyle");
// This name and the next are data stored in template files, not interface text. Changing them
// would stop shownStyleName() from recognising the styles of existing templates.
const QString kOriginalStyle = QStringLiteral("原文字幕");
const QString kTranslationStyle = QStringLiteral("译文字幕");

QString builtinResourcePath(const QString& name)
{
    return QStringLiteral(":/ass/") + name + QStringLiteral(".ass");
}

// The index may have been edited with LF line ends.
QStringList indexLines(QString text)
{
    // A byte order mark left in front would make the version prefix test in load() fail.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// Picks the first style, in document order, whose name contains the part. An entry already in
// customInfo wins, so a choice stored in the file is not overridden.
void nameStyleByPart(SubCtx::SubtitleData& data, const QString& key, const QString& part)
{
    if (data.customInfo.contains(key))
        return;
    for (const SubCtx::SubtitleStyle& style : qAsConst(data.styles)) {
        const QString name = style.value(QStringLiteral("Name")).toString();
        if (name.contains(part)) {
            data.customInfo.insert(key, name);
            return;
        }
    }
}

void insertIfAbsent(QVariantMap& map, const QString& key, const QString& value)
{
    if (!map.contains(key))
        map.insert(key, value);
}

// Turns a document with "Default" and "Original" styles into one with a style per language.
// "Original" is renamed in place, while "Default" stays and a copy of it gets the translation
// name. The customInfo values are written in the "{\r...}" tag form, which upgradePlainStyleNames
// later reduces to names.
void upgradeTwoLanguageStyles(SubCtx::SubtitleData& data)
{
    data.customInfo.insert(kTranslationKey, QStringLiteral("{\\r") + kTranslationStyle + '}');
    data.customInfo.insert(kOriginalKey, QStringLiteral("{\\r") + kOriginalStyle + '}');
    SubCtx::SubtitleStyle translation;
    for (SubCtx::SubtitleStyle& style : data.styles) {
        const QString name = style.value(QStringLiteral("Name")).toString();
        if (name == QLatin1String("Default"))
            translation = style;
        else if (name == QLatin1String("Original"))
            style.insert(QStringLiteral("Name"), kOriginalStyle);
    }
    translation.insert(QStringLiteral("Name"), kTranslationStyle);
    // Appended only after the loop, because growing the list during the iteration would invalidate
    // its iterators.
    data.styles.append(translation);
}

void upgradeScriptResolution(SubCtx::SubtitleData& data)
{
    insertIfAbsent(data.scriptInfo, QStringLiteral("PlayResX"), QStringLiteral("384"));
    insertIfAbsent(data.scriptInfo, QStringLiteral("PlayResY"), QStringLiteral("288"));
    insertIfAbsent(data.scriptInfo, QStringLiteral("ScaledBorderAndShadow"), QStringLiteral("no"));
}

void upgradeScaledBorder(SubCtx::SubtitleData& data)
{
    insertIfAbsent(data.scriptInfo, QStringLiteral("ScaledBorderAndShadow"), QStringLiteral("no"));
}

// Replaces the tag form of both entries with what resetStyleName() extracts. An empty result
// leaves the stored value as it is.
void upgradePlainStyleNames(SubCtx::SubtitleData& data)
{
    for (const QString& key : {kOriginalKey, kTranslationKey}) {
        const QString name = SubCtx::resetStyleName(data.customInfo.value(key).toString());
        if (!name.isEmpty())
            data.customInfo.insert(key, name);
    }
}

} // namespace

AssStyleManager::AssStyleManager(const QString& folder)
    : m_folder(folder)
{
    load();
}

AssStyleManager* AssStyleManager::instance()
{
    // Built on the first call, which therefore also reads the folder and may write the built-in
    // templates into it.
    static AssStyleManager manager(templateFolder());
    return &manager;
}

QString AssStyleManager::templateFolder()
{
    return Common::dataRootPath() + QStringLiteral("/ass_style");
}

QString AssStyleManager::templatePath(const QString& name)
{
    return templateFolder() + QLatin1Char('/') + name;
}

const QStringList& AssStyleManager::builtinTemplateNames()
{
    static const QStringList names{QStringLiteral("Black"), QStringLiteral("Blue"),
                                   QStringLiteral("Yahei")};
    return names;
}

// A name serves both as a file name in the folder and as one line of the index. A slash would
// point outside the folder, "config" would overwrite the index, and a line break would split the
// entry in two.
bool AssStyleManager::isValidTemplateName(const QString& name)
{
    return !name.isEmpty() && name != kIndexName && !name.startsWith(QLatin1Char('.'))
           && !name.contains(QLatin1Char('/')) && !holdsControlCharacter(name);
}

bool AssStyleManager::holdsControlCharacter(const QString& name)
{
    return std::any_of(name.cbegin(), name.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString AssStyleManager::controlCharacterMessage()
{
    return tr("Template names cannot hold line breaks, tabs or other control characters.");
}

// Translates the two fixed names for display only; other names pass through. The result must not
// be written back as a style name, since lookups compare the stored form.
QString AssStyleManager::shownStyleName(const QString& stored)
{
    if (stored == kOriginalStyle)
        return QCoreApplication::translate("AssStyleManager", "原文字幕");
    if (stored == kTranslationStyle)
        return QCoreApplication::translate("AssStyleManager", "译文字幕");
    return stored;
}

QStringList AssStyleManager::templateNames() const
{
    QStringList names;
    names.reserve(m_templates.size());
    for (const Template& entry : m_templates)
        names << entry.name;
    return names;
}

// Leaves `out` untouched when the name is unknown.
bool AssStyleManager::templateData(const QString& name, SubCtx::SubtitleData& out) const
{
    const int index = indexOf(name);
    if (index < 0)
        return false;
    out = m_templates.at(index).document;
    return true;
}

bool AssStyleManager::addTemplate(const QString& name, const SubCtx::SubtitleData& document)
{
    if (!isValidTemplateName(name)) {
        qWarning() << "AssStyleManager: refused template name" << name;
        return false;
    }
    m_templates.append({name, document});
    // Both writes are made before the results are combined, so a failed template file does not
    // keep the index from being written.
    const bool fileSaved = saveTemplateFile(name, document);
    const bool indexSaved = saveIndex();
    emit styleUpdated();
    return fileSaved && indexSaved;
}

bool AssStyleManager::updateTemplate(const QString& name, const SubCtx::SubtitleData& document)
{
    const int index = indexOf(name);
    bool saved = index >= 0;
    if (saved) {
        m_templates[index].document = document;
        saved = saveTemplateFile(name, document);
    }
    // Emitted for an unknown name or a failed write as well, so listeners cannot take the signal
    // as a sign of success.
    emit styleUpdated();
    return saved;
}

bool AssStyleManager::removeTemplate(const QString& name)
{
    const int index = indexOf(name);
    bool saved = index >= 0;
    if (saved) {
        m_templates.removeAt(index);
        // The result is not checked: a file left behind is no longer listed in the index, so
        // load() does not read it.
        QFile::remove(filePath(name));
        saved = saveIndex();
    }
    emit styleUpdated();
    return saved;
}

bool AssStyleManager::resetBuiltinTemplates()
{
    bool saved = true;
    for (const QString& name : builtinTemplateNames()) {
        SubCtx::SubtitleData document;
        loadTemplateFile(builtinResourcePath(name), document);
        // A built-in the user removed stays removed.
        if (indexOf(name) >= 0)
            saved = updateTemplate(name, document) && saved;
        else
            emit styleUpdated();
    }
    return saved;
}

void AssStyleManager::loadTemplateFile(const QString& path, SubCtx::SubtitleData& data)
{
    QString text;
    Encoding::readFileAuto(path, text);
    // Project files are parsed as format 6, everything else as format 1, the format templateText()
    // writes.
    const std::unique_ptr<SubtitleParserBase> parser(
        SubtitleParserBase::create(Common::isProjectFile(path) ? 6 : 1));
    parser->parse(text, data);
    // A template keeps styles and header data only; lines and their times are dropped together so
    // that the two lists stay in step.
    data.primaryPart.dialogs.clear();
    data.primaryPart.dialogTimes.clear();
    nameStyleByPart(data, kOriginalKey, QStringLiteral("原文"));
    nameStyleByPart(data, kTranslationKey, QStringLiteral("译文"));
}

void AssStyleManager::load()
{
    m_templates.clear();
    QDir().mkpath(m_folder);
    const QString index = filePath(kIndexName);
    // On a first run each addTemplate() call rewrites the index, so it is complete after the loop.
    // No upgrade is needed, as saveIndex() already writes the current version.
    if (!QFile::exists(index)) {
        for (const QString& name : builtinTemplateNames()) {
            SubCtx::SubtitleData document;
            loadTemplateFile(builtinResourcePath(name), document);
            addTemplate(name, document);
        }
        return;
    }
    const QStringList lines = indexLines(Common::readTextFile(index));
    // Splitting an empty text still yields one empty string, so first() exists even for an empty
    // index, which then ends here.
    if (!lines.first().startsWith(kVersionPrefix)) {
        qWarning() << "AssStyleManager: the index has no version line, the library is empty"
                   << index;
        return;
    }
    for (int i = 1; i < lines.size(); ++i) {
        const QString& name = lines.at(i);
        if (!isValidTemplateName(name)) {
            qWarning() << "AssStyleManager: skipped template name of the index" << name;
            continue;
        }
        Template entry{name, {}};
        loadTemplateFile(filePath(name), entry.document);
        m_templates.append(entry);
    }
    // Runs after all files are loaded, because it rewrites the index from the list. For "version:
    // 3" the part after the colon is " 3", trimmed to "3".
    upgradeTemplates(lines.first().split(QLatin1Char(':')).last().trimmed());
}

// A template is a whole script, event section and its Format line included. The writer opens
// that section only for a document with lines; an empty line, which it passes over, opens it
// without adding an event.
QString AssStyleManager::templateText(const SubCtx::SubtitleData& document)
{
    // Works on a copy, since the placeholder line replaces the dialogs and must not reach the
    // caller's document.
    SubCtx::SubtitleData script = document;
    script.primaryPart.dialogs = {SubCtx::SubtitleDialog()};
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(1));
    QString text;
    writer->save(script, text, false, false, 0, false, false);
    return text;
}

bool AssStyleManager::saveTemplateFile(const QString& name,
                                       const SubCtx::SubtitleData& document) const
{
    const QString path = filePath(name);
    if (Common::writeFile(path, templateText(document).toUtf8()))
        return true;
    qWarning() << "AssStyleManager: could not write the template" << path;
    return false;
}

bool AssStyleManager::saveIndex() const
{
    const QString path = filePath(kIndexName);
    // There is no line break after the last name, so reading the index back gives no empty entry.
    // A fresh library gives "version: 5", "Black", "Blue" and "Yahei" on four lines.
    const QStringList lines =
        QStringList{QStringLiteral("version: ") + kCurrentVersion} + templateNames();
    if (Common::writeFile(path, lines.join(QStringLiteral("\r\n")).toUtf8()))
        return true;
    qWarning() << "AssStyleManager: could not write the index" << path;
    return false;
}

bool AssStyleManager::upgradeTemplates(const QString& version)
{
    if (version == kCurrentVersion)
        return true;
    using Step = void (*)(SubCtx::SubtitleData&);
    // The order matters: step i upgrades from version i + 1, and a new step also needs its version
    // in the list below, a higher loop limit and a new kCurrentVersion.
    static const Step steps[] = {upgradeTwoLanguageStyles, upgradeScriptResolution,
                                 upgradeScaledBorder, upgradePlainStyleNames};
    // The stored version names the first step that still has to run.
    const int first = QStringList{"1", "2", "3", "4"}.indexOf(version);
    bool saved = true;
    if (first >= 0) {
        for (Template& entry : m_templates) {
            for (int step = first; step < 4; ++step)
                steps[step](entry.document);
            saved = saveTemplateFile(entry.name, entry.document) && saved;
        }
    }
    // Rewriting the index records the current version, so the steps do not run again on the next
    // load, and drops the names that load() skipped.
    return saveIndex() && saved;
}

QString AssStyleManager::filePath(const QString& name) const
{
    return m_folder + QLatin1Char('/') + name;
}

// Compares exactly, including case, and returns the first match, or -1 when there is none.
int AssStyleManager::indexOf(const QString& name) const
{
    for (int i = 0; i < m_templates.size(); ++i)
        if (m_templates.at(i).name == name)
            return i;
    return -1;
}
