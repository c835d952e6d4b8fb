/*
 * Opens, imports, creates and saves the subtitle project of a page. Opening goes from
 * openProject() through resolveProjectFile(), which turns a foreign subtitle into a project file,
 * to loadDocument(), which fills the project's parts and the table. Saving gathers the lines from
 * the table or the parts and ends in writeDocumentAs() and writePieces(). The language pair lives
 * in the global settings and is read by parsing, styling and writing, so it has to be set before
 * them. Questions go to a host object and heavy work through runLongWork(); m_readRefusal and
 * m_saveFailureNote carry the reason of a failure to its message.
 */
#include "project/projectmanage.h"

#include "media/common_audio.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "document/common_dialogtext.h"
#include "core/constants.h"
#include "core/globalsettings.h"
#include "ass/assstylemanager.h"
#include "document/projectdata.h"
#include "project/projectmanagehost.h"
#include "document/subctx_bilingualstyles.h"
#include "document/subctx_linekey.h"
#include "document/subctx_styles.h"
#include "document/subctx_tags.h"
#include "formats/assparser.h"
#include "formats/ebu3264parser.h"
#include "formats/encoding.h"
#include "core/languagehelper.h"
#include "formats/v5xmemlparser.h"
#include "formats/zvuparser.h"
#include "table/subtitlemodelbase.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The header and styles of a new ASS project: the named template of the library, or the
// default script for a name the library does not have, so that the styles are never wiped.
SubCtx::SubtitleData templateScript(const QString& styleTemplate)
{
    SubCtx::SubtitleData script;
    if (!AssStyleManager::instance()->templateData(styleTemplate, script))
        AssParser().parse(Common::readTextFile(QStringLiteral(":/ass/default.ass")), script);
    return script;
}

constexpr int kProjectFormat = 6;
// UTF-16 code units encoded and written at once.
constexpr int kUtf8PieceLength = 1 << 20;

GlobalSettings* settings()
{
    return GlobalSettings::instance();
}

// Derived from the language settings, so it has to run after each change of translationProperty
// that should show in the page.
void setTranslationEditUp()
{
    settings()->setValue(GlobalSettings::TranslationEditUp,
                         settings()->translationProperty.translationLineFirst
                             ? QStringLiteral("1")
                             : QStringLiteral("0"));
}

// Last end minus first start of the time-ordered rows.
int tableDuration(const SubtitleModelBase* model)
{
    const int rows = model->rowCount();
    if (rows == 0)
        return 0;
    int first = model->dialogAt(0).start;
    int last = model->dialogAt(0).end;
    for (int row = 1; row < rows; ++row) {
        // Read in place: a save of a series would copy every line.
        const SubCtx::SubtitleDialog* dialog = model->dialogPointer(row);
        // The maximum is taken over the rows because an earlier line may end last: rows 1000 to
        // 5000 and 2000 to 3000 give 4000, where the last row's end would give 2000. A row without
        // a pointer counts as 0.
        first = std::min(first, dialog ? dialog->start : 0);
        last = std::max(last, dialog ? dialog->end : 0);
    }
    return last - first;
}

// An empty codec name means that the encoding is detected from the file.
QString readText(const QString& path, const QString& codec)
{
    QString text;
    if (codec.isEmpty())
        Encoding::readFileAuto(path, text);
    else
        Encoding::readFile(path, codec.toLatin1(), text);
    return text;
}

bool isTaskDocument(const SubCtx::SubtitleData& document)
{
    return !document.task.id.isEmpty() && !document.task.token.isEmpty();
}

// What a project read from disk carries beyond what the file stores: lines numbered through the
// project with run-time keys, server times by line id, and negative ids for parts the server
// did not name (the writer leaves those ids out).
void giveProjectReadState(SubCtx::SubtitleData& document)
{
    int unnamedPartId = -1;
    int lineIndex = 0;
    const auto givePartState = [&](SubCtx::SubtitlePart& part) {
        // Ids that are already negative are numbered anew as well, so that two parts cannot keep
        // the same one: the unnamed parts get -1, -2 and so on in document order.
        if (part.id.isEmpty() || part.id.startsWith(QLatin1Char('-')))
            part.id = QString::number(unnamedPartId--);
        part.dialogTimes.clear();
        for (SubCtx::SubtitleDialog& dialog : part.dialogs) {
            // The counter is shared by the parts: with three lines in the first part and two in
            // the second, the second holds 4 and 5.
            dialog.index = ++lineIndex;
            dialog.key = SubCtx::newLineKey();
            part.dialogTimes.insert(dialog.id, dialog.time);
        }
    };
    givePartState(document.primaryPart);
    for (SubCtx::SubtitlePart& part : document.parts)
        givePartState(part);
    // Shared copies: the derived layout styles go into the document while its lines are walked.
    const QList<SubCtx::SubtitlePart> parts = QList<SubCtx::SubtitlePart>{document.primaryPart}
                                              + document.parts;
    for (const SubCtx::SubtitlePart& part : parts)
        for (const SubCtx::SubtitleDialog& dialog : part.dialogs)
            SubCtx::SubtitleDialog().switchLayoutStyles(dialog, document);
}

// EBU STL is binary: it is read from the file's bytes, never as text.
bool readEbuStl(const QString& path, SubCtx::SubtitleData& document)
{
    Ebu3264Parser parser;
    return parser.read(Common::readFile(path), document);
}

// For these formats the import asks for a frame rate and then parses the file again, as the
// preview was read with the earlier rate.
bool isFrameBased(int format)
{
    return format == 8 || format == 17 || format == 18;
}

// VobSub and PGS: read through their picture preview, not as text.
bool isImageFormat(int format)
{
    return format == 9 || format == 10;
}

// The primary part may be empty while another part holds lines, so both places are looked at.
bool hasLines(const SubCtx::SubtitleData& document)
{
    return !document.primaryPart.dialogs.isEmpty()
           || std::any_of(document.parts.cbegin(), document.parts.cend(),
                          [](const SubCtx::SubtitlePart& part) { return !part.dialogs.isEmpty(); });
}

// What a refusal calls the file of a format.
QString formatName(int format)
{
    switch (format) {
    case 1:
        return QStringLiteral("SubStation Alpha");
    case 2:
        return QStringLiteral("WebVTT");
    case 3:
    case 13:
        return QStringLiteral("TTML");
    case 4:
        return QStringLiteral("plain text subtitle");
    case 11:
        return QStringLiteral("XMEML");
    case 12:
        return QStringLiteral("Tech 3264 (EBU STL)");
    case 14:
        return QStringLiteral("subtitle XML");
    case 15:
        return QStringLiteral("FCPXML");
    default:
        return QStringLiteral("SubRip");
    }
}

// Right-to-left runs are embedded so that the page shows them in order next to tags and digits;
// only the page's copy is wrapped, the document keeps the texts as they were typed.
void wrapRightToLeftTexts(SubCtx::SubtitleData& document, const TranslationProperty& languages)
{
    // One right-to-left language of the pair is enough, and both texts of each line are then
    // passed to the wrapping.
    const QList<int> rightToLeft = LanguageHelper::rightToLeftLanguages();
    if (!rightToLeft.contains(languages.originalLanguage)
        && !rightToLeft.contains(languages.translationLanguage))
        return;
    for (SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
        dialog.ext.original = Common::wrapRtlSegments(dialog.ext.original);
        dialog.ext.translation = Common::wrapRtlSegments(dialog.ext.translation);
    }
}

} // namespace

std::unique_ptr<SubtitleParserBase> ProjectManage::createParser(int format)
{
    return std::unique_ptr<SubtitleParserBase>(SubtitleParserBase::create(format));
}

// A name's position is its stage number: 0, 1 and 2 in this order. stageName() and stageOfName()
// both rely on it, and project files carry the name, so a new order would give existing files
// another stage.
QStringList ProjectManage::stageNames()
{
    return {QStringLiteral("ListenRecord"), QStringLiteral("Axis"), QStringLiteral("SubtitleEdit")};
}

ProjectManage::ByteWriter& ProjectManage::byteWriter()
{
    // One writer for the whole program, not one per object: setByteWriter() changes where the
    // later writes of each ProjectManage go.
    static ByteWriter writer;
    return writer;
}

void ProjectManage::setByteWriter(ByteWriter writer)
{
    byteWriter() = std::move(writer);
}

bool ProjectManage::writeBytes(const QString& path, const QByteArray& bytes)
{
    bool written = false;
    return writePieces(path, [&](QByteArray& piece) {
        // The first call hands over all the bytes and returns true, the second returns false and
        // ends the write. Empty input thus still makes one piece, though an empty one.
        piece = bytes;
        return !std::exchange(written, true);
    });
}

bool ProjectManage::writePieces(const QString& path,
                                const std::function<bool(QByteArray& piece)>& nextPiece,
                                bool ownerOnly, const std::function<bool()>& abandoned)
{
    return Common::writePieces(path, nextPiece, byteWriter(),
                               ownerOnly ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                         : QFileDevice::Permissions(),
                               abandoned);
}

bool ProjectManage::writeUtf8(const QString& path, const QString& text)
{
    // -1 stands for "nothing handed out yet". Starting at 0 would end an empty text at once, and
    // the file would lack even the byte order mark that goes before the first piece.
    int from = -1;
    return writeUtf8(path, [&](QString& piece) {
        if (from == text.size())
            return false;
        const int start = std::max(from, 0);
        // A piece has 1048576 units, so a text of 2500000 is written as 1048576, 1048576 and
        // 402848.
        int end = std::min(text.size(), start + kUtf8PieceLength);
        // A surrogate pair is encoded whole.
        if (end < text.size() && text.at(end - 1).isHighSurrogate())
            ++end;
        piece = text.mid(start, end - start);
        from = end;
        return true;
    });
}

bool ProjectManage::writeUtf8(const QString& path,
                              const std::function<bool(QString& text)>& nextText, bool ownerOnly,
                              const std::function<bool()>& abandoned)
{
    // Encoded a piece at a time, so that a film's text is not held again as its bytes and once
    // more as the mark followed by them.
    bool first = true;
    QString text;
    return writePieces(path, [&](QByteArray& piece) {
        // Each piece is encoded on its own, so the source must not end a piece in the middle of a
        // surrogate pair.
        if (!nextText(text))
            return false;
        piece = text.toUtf8();
        // The mark goes before the first piece alone; a source that gives no piece at all leaves
        // it out.
        if (std::exchange(first, false))
            piece.prepend(kUtf8Bom);
        return true;
    }, ownerOnly, abandoned);
}

ProjectManage::ProjectManage(ProjectData* projectData, SubtitleModelBase* model,
                             QString* currentFile, QString* videoFile, QWidget* parentWidget,
                             bool partsMode, int stage, ProjectManageHost* host)
    : QObject(parentWidget)
    , m_parentWidget(parentWidget)
    , m_projectData(projectData)
    , m_model(model)
    , m_currentFile(currentFile)
    , m_videoFile(videoFile)
    , m_pageStage(stage)
    , m_projectStage(stage)
    , m_host(host ? host : ProjectManageHost::defaultHost())
{
    m_model->setPartsMode(partsMode);
    // -1 is a valid page stage: stageForNewProject() reads it as 2, and since no project's stage
    // is below it, openProject() does not pass a project on to another page. Other values outside
    // 0 to 2 become 2.
    if (m_pageStage < -1 || m_pageStage > 2)
        m_pageStage = 2;
}

QString ProjectManage::fileFilterForFormat(int format)
{
    switch (format) {
    case 0:
        return Common::fileFilter(QT_TRANSLATE_NOOP("Application", "SrtFileFilter"));
    case 1:
        return Common::fileFilter(QT_TRANSLATE_NOOP("Application", "AssFileFilter"));
    case kProjectFormat:
        return Common::fileFilter("ZvumlFileFilter");
    default:
        return Common::fileFilter(QT_TRANSLATE_NOOP("Application", "SrtAssTextFileFilter"));
    }
}

void ProjectManage::information(const QString& text)
{
    m_host->information(text, m_parentWidget);
}

QString ProjectManage::stageName(int stage)
{
    return stageNames().value(stage, QStringLiteral("SubtitleEdit"));
}

// Reverses stageName(). An unknown or empty name counts as stage 2, the same default that
// stageName() uses for a number out of range.
QPair<int, QString> ProjectManage::stageOfName(const QString& name)
{
    const int index = stageNames().indexOf(name);
    if (index < 0)
        return {2, QStringLiteral("SubtitleEdit")};
    return {index, name};
}

// Both arguments are changed just on a yes. `taken` is not cleared here, so the caller has to
// start it as false.
void ProjectManage::offerTempFile(QString& path, bool& taken, QWidget* parent,
                                  ProjectManageHost* host)
{
    const QString copy = path + kAutoSaveSuffix;
    if (!QFileInfo(copy).isFile())
        return;
    ProjectManageHost* asker = host ? host : ProjectManageHost::defaultHost();
    if (asker->question(tr("Temp file found, use it?"), parent)) {
        path = copy;
        taken = true;
    }
}

// Takes the path by value because checkFileWritable() may point it at a backup copy. True also
// comes back when the project was merely announced to another page and nothing was loaded here.
bool ProjectManage::openProject(QString path, bool useCurrentVideo)
{
    const int format = SubtitleParserBase::detectFormat(path);
    // The open project keeps its own stage until another project is really opened here.
    int stage = stageForNewProject();
    if (format == kProjectFormat) {
        stage = stageOfName(ZvuParser::readStage(path)).first;
        // A project of an earlier stage belongs to another page: with a page stage of 2, a file
        // marked "Axis" has stage 1, so the signal is sent and this page keeps what it has open.
        if (stage < m_pageStage) {
            emit pengdingOpenOtherStageZVUML(stage, path);
            return true;
        }
    }
    if (!checkFileWritable(path, format))
        return false;

    // Two paths from here on: readPath is the file whose text is read and may become the autosave
    // copy, projectPath is the file that later saves go to.
    QString readPath = QDir::toNativeSeparators(path);
    QString projectPath = readPath;
    QString codec;
    bool fromAutoSave = false;
    offerTempFile(readPath, fromAutoSave, m_parentWidget, m_host);
    ImportedProject imported;
    if (!resolveProjectFile(readPath, projectPath, codec, format, &imported) || cancelled())
        return false;
    if (format != kProjectFormat)
        stage = imported.stage;

    QList<ParseIssue> issues;
    // An import that has just written its project hands the document over in memory, which spares
    // parsing the same lines again. Projects that already existed are read from readPath.
    if (imported.document) {
        if (!loadImportedProject(std::move(*imported.document), projectPath, useCurrentVideo))
            return false;
    } else if (!readSubtitleFile(readPath, codec, &issues, kProjectFormat, useCurrentVideo)) {
        // A cancelled read is no damaged file, so it gets no message.
        if (!cancelled())
            reportCorruptedProject();
        return false;
    }

    // The page's stage and current file change here, after the load succeeded, so a refused file
    // does not take over the names of the open project.
    m_projectStage = stage;
    *m_currentFile = projectPath;
    emit setCurrentSubtitleFile(projectPath);
    m_projectData->localProjectOpen = true;
    if (m_projectData->localProjectId != -1)
        emit updateLocalStorageSubtitle(m_projectData->localProjectId, projectPath);
    // The lines of the autosave copy are not in the project file yet. loadDocument() has just
    // reported the project as unmodified, so this has to come after it.
    if (fromAutoSave) {
        emit setProjectModified(true);
        m_projectData->markPartModified(m_projectData->currentPartIndex());
    }
    const bool malformedLine = std::any_of(issues.cbegin(), issues.cend(),
                                           [](const ParseIssue& issue) { return issue.kind == 1; });
    if (malformedLine)
        information(tr("Events attributes error, please fix!"));

    const SubCtx::SubtitleData document = m_model->documentInfo();
    reportOpenedVideo(document);
    if (m_model->rowCount() == 0)
        information(
            tr("The project file has no subtitles,\n please click Add a new line to start."));
    emit initTermBasesOfTask(document.correction.id.toLongLong(), document.correction.path);
    emit subtitleFileLoaded();
    emit projectOpened();
    m_projectOpen = true;
    return true;
}

// A task's document prefers the page's video when that file exists. Other documents ask for their
// own video, and just when it is not the one the page already has. If neither file exists, nothing
// is loaded.
void ProjectManage::reportOpenedVideo(const SubCtx::SubtitleData& document)
{
    const QString video = document.videoPath;
    const bool pageVideoExists = !m_videoFile->isEmpty() && QFileInfo::exists(*m_videoFile);
    const bool documentVideoExists = !video.isEmpty() && QFileInfo(video).isFile();
    if (!documentVideoExists && !pageVideoExists)
        return;
    if (!isTaskDocument(document)) {
        if (QFileInfo(video) != QFileInfo(*m_videoFile))
            emit loadVideo(video);
        return;
    }
    emit loadVideo(pageVideoExists ? *m_videoFile : video);
}

// Asks for a backup copy when the file cannot be saved in place. On success `path` names the file
// to go on with, either the given one or the copy; a no or an empty file name returns false
// without a message.
bool ProjectManage::checkFileWritable(QString& path, const int& format)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // A save replaces the file through a new one beside it, so a folder that refuses new
    // files makes the project read only as much as the file's own mode does.
    const QFileInfo file(path);
    if (file.isWritable() && QFileInfo(file.absolutePath()).isWritable())
        return true;
    if (!m_host->question(tr("The file is read only, save to a backup?"), m_parentWidget))
        return false;
    const QString target = m_host->saveFileName({}, fileFilterForFormat(format), m_parentWidget);
    if (target.isEmpty())
        return false;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    if (!writeBytes(target, source.readAll())) {
        reportWriteFailed();
        return false;
    }
    path = target;
    return true;
}

void ProjectManage::reportWriteFailed()
{
    information(tr("Save subtitles to local failed"));
}

void ProjectManage::reportCorruptedProject()
{
    // The parser's own reason, when the last read left one, is shown in place of the general
    // sentence.
    information(m_readRefusal.isEmpty() ? tr("Sorry, the project file is corrupted, parse failed.")
                                        : m_readRefusal);
}

// The constant rate of the page's video comes first; without a video, or when it has no such rate,
// the rate the parsers use at present is proposed.
double ProjectManage::presetFrameRate() const
{
    if (!m_videoFile->isEmpty()) {
        const QString videoRate = Common::videoConstantFrameRate(*m_videoFile);
        if (!videoRate.isEmpty())
            return videoRate.toDouble();
    }
    return SubtitleParserBase::frameRate();
}

// Handles sequences whose lines name files instead of holding text, told by the translation of the
// first line. "XML IMAGE" lines name pictures and go to the picture preview, "ETL" lines name
// title files and become an SRT copy; in both cases readPath then points at the result. Other
// documents leave readPath as it was. The caller owns sequenceCopy and must keep it alive while
// readPath is in use, as its destruction removes the file.
bool ProjectManage::resolveSequenceFile(QString& readPath, const QString& projectPath,
                                        SubCtx::SubtitleData& document,
                                        QTemporaryFile& sequenceCopy)
{
    QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    if (lines.isEmpty())
        return true;
    const QDir folder = QFileInfo(projectPath).absoluteDir();
    const QString marker = lines.first().ext.translation;
    if (marker == QLatin1String("XML IMAGE")) {
        // Changed in a copy, so that the document keeps the names relative to the folder.
        QList<SubCtx::SubtitleDialog> images = lines;
        for (SubCtx::SubtitleDialog& image : images)
            image.ext.original = folder.absoluteFilePath(image.ext.original);
        bool hasImages = true;
        QString output;
        if (!m_host->previewImageSubtitles(readPath, images, hasImages, output, m_parentWidget))
            return false;
        readPath = output;
        return true;
    }
    if (marker != QLatin1String("ETL"))
        return true;
    for (SubCtx::SubtitleDialog& line : lines) {
        QString titleText;
        const QString charset =
            Encoding::readFileAuto(folder.absoluteFilePath(line.ext.original), titleText);
        // A title file not detected as UTF-16 is not parsed: its line is emptied but keeps its
        // place and its times.
        if (!charset.startsWith(QLatin1String("UTF-16"), Qt::CaseInsensitive)) {
            line.ext.original.clear();
            line.ext.translation.clear();
        } else {
            V5XmemlParser::readTitleDocumentText(titleText, line.ext.original);
        }
    }
    std::unique_ptr<SubtitleParserBase> srt = createParser(0);
    QString text;
    srt->save(document, text, false, false, 0, false, false);
    QDir().mkpath(Common::tempPath());
    sequenceCopy.setFileTemplate(Common::tempPath() + QStringLiteral("/etl_XXXXXX.srt"));
    if (!sequenceCopy.open())
        return false;
    const QByteArray bytes = kUtf8Bom + text.toUtf8();
    // The copy is read by its name while this object still has it open, so buffered bytes must
    // reach the file first. A short write counts as failure.
    if (sequenceCopy.write(bytes) != bytes.size() || !sequenceCopy.flush())
        return false;
    readPath = sequenceCopy.fileName();
    return true;
}

bool ProjectManage::resolveProjectFile(QString& readPath, QString& projectPath, QString& codec,
                                       int format)
{
    return resolveProjectFile(readPath, projectPath, codec, format, nullptr);
}

// On success readPath names a project file. A project is passed straight through; a foreign
// subtitle is previewed, confirmed in the import dialog, and then either exchanged for an existing
// project or converted and written as a new one. `imported`, when given, receives the stage and,
// for a new project, the document itself. False means the user stopped or a message was already
// shown.
bool ProjectManage::resolveProjectFile(QString& readPath, QString& projectPath, QString& codec,
                                       int format, ImportedProject* imported)
{
    if (format == 14)
        format = SubtitleParserBase::detectFormat(readPath);
    // A project is read once, by the open itself: it has no import preview.
    if (format == kProjectFormat) {
        if (m_projectData->localProjectId == -1)
            emit obtainLocalStorageProjectId(projectPath);
        setTranslationEditUp();
        return true;
    }
    // The preview is split with the parsers' own default pair.
    const TranslationProperty previewLanguages;
    PreviewText preview;
    preview.path = projectPath;
    SubCtx::SubtitleData document;
    const bool imageMode = isImageFormat(format);
    const bool previewParsed = readPreview(format, preview, document);
    // Image formats may fail here, because their text does not exist until the pictures have been
    // recognised further down.
    if (!previewParsed && !imageMode) {
        reportCorruptedProject();
        return false;
    }
    const QString& previewPath = preview.path;
    const QString& text = preview.text;
    QString detected = preview.charset;
    // A sequence of title files is read through an SRT copy, needed only until the import ends.
    QTemporaryFile sequenceCopy;

    if (isFrameBased(format)) {
        const double rate = presetFrameRate();
        // Starts at the proposed rate, so a host that leaves it alone keeps the preset. The chosen
        // rate is set for the parsers as a whole and applies to the second read below.
        double chosen = rate;
        if (!m_host->chooseFrameRate(rate, chosen, m_parentWidget))
            return false;
        SubtitleParserBase::setFrameRate(chosen);
    } else if (format == 9) {
        // The index needs its picture file beside it under the same name. completeBaseName() drops
        // just the last suffix, so "a.en.idx" looks for "a.en.sub".
        const QFileInfo index(readPath);
        if (!QFileInfo::exists(index.absolutePath() + QLatin1Char('/') + index.completeBaseName()
                               + QStringLiteral(".sub"))) {
            information(tr("The subtitle format you opened is incorrect!"));
            return false;
        }
    } else if (format == 11 || format == 15) {
        if (!resolveSequenceFile(readPath, projectPath, document, sequenceCopy))
            return false;
    }

    if (imageMode) {
        bool hasImages = true;
        QString output;
        const bool accepted =
            m_host->previewImageSubtitles(readPath, {}, hasImages, output, m_parentWidget);
        // Tested before the user's answer: a file without pictures gets a message, while a
        // cancelled preview ends silently.
        if (!hasImages) {
            information(tr("The subtitle format you opened is incorrect!"));
            return false;
        }
        if (!accepted)
            return false;
        readPath = output;
    }
    if (detected == QLatin1String("latin1"))
        detected = QStringLiteral("UTF-8");
    // This format is read from its bytes, so there is no encoding to propose.
    if (format == 12)
        detected.clear();
    ImportDialogResult import;
    if (!m_host->importFile(readPath, document, text, detected, format, imageMode,
                            m_parentWidget, import))
        return false;
    if (imageMode)
        readPath = import.subtitlePath;
    codec = import.codecName;
    // From here on the chosen pair is in force. Reading, styling and writing below take it from
    // the settings, so it must be stored before them.
    settings()->translationProperty = import.languages;
    // A default lock replaces the one of the project that was open before.
    emit updateLockSetting(SubCtx::SubtitleLock());
    setTranslationEditUp();

    const QString candidate = QDir::toNativeSeparators(import.projectFilePath);
    bool taken = false;
    if (QFileInfo::exists(candidate)) {
        // readPath may by now be a fresh copy or a recognised image subtitle's text.
        const bool newer =
            QFileInfo(candidate).lastModified() > QFileInfo(previewPath).lastModified();
        const int answer = m_host->yesNoCancel(
            newer ? tr("There is a zvuml file, and the file is newer, open it?")
                  : tr("There is a zvuml file, and the file is older, open it?"),
            m_parentWidget);
        // Yes opens the existing project instead of importing, No goes on with the import, and any
        // other answer stops without a message.
        if (answer == QMessageBox::Yes) {
            readPath = projectPath = candidate;
            codec = QStringLiteral("UTF-8");
            taken = true;
            if (imported)
                imported->stage = stageOfName(ZvuParser::readStage(candidate)).first;
        } else if (answer != QMessageBox::No) {
            return false;
        }
    }
    // Another project than the one open before: it takes the record of its own file, or a new one.
    m_projectData->localProjectId = -1;
    if (taken)
        emit obtainLocalStorageProjectId(projectPath);
    if (!taken) {
        projectPath =
            m_host->saveFileName(candidate, Common::fileFilter("ZvumlFileFilter"), m_parentWidget);
        // Closing the save dialog does not stop the import: the project then goes under an unused
        // name in the user data folder.
        if (projectPath.isEmpty())
            projectPath = Common::uniqueFilePath(settings()->value(GlobalSettings::UserDataPath)
                                                 + QLatin1Char('/') + tr("untitled.zvuml"));
        projectPath = QDir::toNativeSeparators(projectPath);
        // The preview stands for the subtitle when the dialog kept the file, the text and the
        // language split it was read with; the frame rate of frame-based formats came later.
        const bool previewHolds = previewParsed && readPath == previewPath
                                  && !isFrameBased(format)
                                  && import.languages == previewLanguages
                                  && preview.textAs(readPath, codec) == text;
        SubCtx::SubtitleData project;
        if (previewHolds) {
            project = std::move(document);
        } else if (!readSubtitleDocument(readPath, codec, project, &preview)) {
            reportCorruptedProject();
            return false;
        }
        prepareImportedProject(project, codec, import.assSelected ? 1 : 0,
                               import.styleTemplate);
        bool written = false;
        // Taken before the work starts, so that the write does not read the page's stage or the
        // shared settings wherever the runner executes it.
        const int stage = stageForNewProject();
        const TranslationProperty languages = settings()->translationProperty;
        runLongWork([&] {
            written = writeDocumentAs(project, projectPath, stage, project.format, languages, true);
        });
        if (!written) {
            reportWriteFailed();
            return false;
        }
        // Without a receiver the caller reads the new file itself through readPath and codec,
        // which are set to it below.
        if (imported) {
            imported->document = projectAsRead(std::move(project), stageForNewProject());
            imported->stage = stageForNewProject();
        }
        readPath = projectPath;
        codec = QStringLiteral("UTF-8");
        emit updateLocalStorage();
    }
    if (m_projectData->localProjectId != -1)
        emit updateLocalStorageVideo(m_projectData->localProjectId, QString());
    return true;
}

// Projects and image formats pass without a look inside, since neither has a text preview to judge
// by.
bool ProjectManage::checkSubtitleFile(const QString& path)
{
    const int format = SubtitleParserBase::detectFormat(path);
    if (format == kProjectFormat || isImageFormat(format))
        return true;
    PreviewText preview;
    preview.path = path;
    SubCtx::SubtitleData document;
    if (readPreview(format, preview, document))
        return true;
    reportCorruptedProject();
    return false;
}

// Reads the file once and keeps its bytes, charset and text together, so that textAs() can later
// tell whether the text still stands for the file. Success needs a parse that also found lines;
// otherwise m_readRefusal says why.
bool ProjectManage::readPreview(int format, PreviewText& preview, SubCtx::SubtitleData& document)
{
    std::unique_ptr<SubtitleParserBase> parser = createParser(format);
    bool parsed = false;
    runLongWork([&] {
        // A missing file is parsed as empty text and ends in the refusal below.
        if (QFileInfo::exists(preview.path)) {
            preview.bytes = Common::readFile(preview.path);
            preview.charset = Encoding::decodeAuto(preview.bytes, preview.text);
        }
        parsed = format == 12 ? readEbuStl(preview.path, document)
                              : parser->parse(preview.text, document);
    });
    m_readRefusal.clear();
    if (parsed && hasLines(document))
        return true;
    // Some readers take a file without a subtitle for an empty one; none of them is one.
    m_readRefusal = !parser->refusal().isEmpty() ? parser->refusal()
                                                 : SubtitleParserBase::noCueRefusal(formatName(format));
    return false;
}

bool ProjectManage::readSubtitleFile(const QString& path, const QString& codec,
                                     QList<ParseIssue>* issues, int format, bool useCurrentVideo)
{
    // The suffix is removed just when the file without it exists. A copy whose project is gone is
    // opened as a project in its own right.
    const QString withoutSuffix = path.endsWith(kAutoSaveSuffix)
                                      ? path.left(path.size() - kAutoSaveSuffix.size())
                                      : QString();
    const bool fromAutoSave = !withoutSuffix.isEmpty() && QFileInfo::exists(withoutSuffix);
    // The parts belong to the project itself: a save must never go into the autosave copy,
    // which the page deletes after saving.
    const QString projectPath = fromAutoSave ? withoutSuffix : path;
    emitFileStamp(projectPath);

    if (format == 14)
        format = SubtitleParserBase::detectFormat(path);
    std::unique_ptr<SubtitleParserBase> parser = createParser(format);
    SubCtx::SubtitleData document;
    // A project carries its own language pair, which takeProjectSettings() puts in force later;
    // other formats are split by the pair in the settings.
    if (format != kProjectFormat)
        parser->setTranslationProperty(settings()->translationProperty);
    bool ok = false;
    runLongWork([&] { ok = parser->parse(readText(path, codec), document); });
    m_readRefusal = parser->refusal();
    if (issues)
        *issues = parser->parseIssues();
    if (format == 0 || format == 1) {
        // For these two formats the format number equals the document's subType: 0 for SRT and 1
        // for ASS.
        document.subType = format;
        SubCtx::upgradeVersion(document.version);
    }
    if (!ok || cancelled())
        return false; // the open project's language pair and lock stay as they were

    if (format == kProjectFormat)
        takeProjectSettings(document);
    else
        document.languages = settings()->translationProperty;
    return loadDocument(std::move(document), projectPath, path, useCurrentVideo);
}

bool ProjectManage::loadImportedProject(SubCtx::SubtitleData document, const QString& projectPath,
                                        bool useCurrentVideo)
{
    emitFileStamp(projectPath);
    takeProjectSettings(document);
    return loadDocument(std::move(document), projectPath, projectPath, useCurrentVideo);
}

// Shows a document held in memory as the open project, without the write check, the autosave
// question or the video report of openProject(). It sets the same stage, file and open flags, and
// sends the same closing signals.
void ProjectManage::reopenDocument(SubCtx::SubtitleData document, const QString& projectPath,
                                   int stage)
{
    emitFileStamp(projectPath);
    takeProjectSettings(document);
    loadDocument(std::move(document), projectPath, projectPath, false);
    m_projectStage = stage;
    *m_currentFile = projectPath;
    m_projectData->localProjectOpen = true;
    m_projectOpen = true;
    emit subtitleFileLoaded();
    emit projectOpened();
}

// Has to run before loadDocument(), which decides on the right-to-left wrapping by the pair in the
// settings.
void ProjectManage::takeProjectSettings(const SubCtx::SubtitleData& document)
{
    settings()->translationProperty = document.languages;
    emit updateLockSetting(document.lock);
}

// The common end of each way to open a project. projectPath is where the parts are kept, shownPath
// the file that was read; they differ when an autosave copy is opened.
bool ProjectManage::loadDocument(SubCtx::SubtitleData document, const QString& projectPath,
                                 const QString& shownPath, bool useCurrentVideo)
{
    if (useCurrentVideo && !m_videoFile->isEmpty() && QFileInfo::exists(*m_videoFile))
        document.videoPath = *m_videoFile;
    // Subtitle files and projects written without tags still give "Tag" a tag to put on.
    if (document.tags.isEmpty()) {
        SubCtx::defaultTags(document.tags);
        document.currentTag = document.tags.first();
    }
    emit subtitlePreOpenEvent();
    m_projectData->loadParts(document, projectPath);
    emit setProjectModified(false);
    // The page gets this copy with wrapped texts, while the table and the parts get the plain
    // document, so the marks do not end up in a save.
    SubCtx::SubtitleData shown = document;
    wrapRightToLeftTexts(shown, settings()->translationProperty);
    SubCtx::upgradeVersion(shown.version);
    m_model->load(document);
    if (cancelled())
        return false;
    emit setCurrentSubtitleFile(shownPath);
    emit subtitlePostOpenEvent(shown);
    return true;
}

// In parts mode the table's document is already the answer. Otherwise the table holds one part,
// which is stored first so that the merge below sees its latest edits. With a single part nothing
// is merged and the table's document stands.
void ProjectManage::currentSubtitleData(SubCtx::SubtitleData& out, bool singleList)
{
    m_model->subtitleData(out, {});
    if (m_model->partsMode())
        return;
    m_projectData->storePartData(out);
    if (m_projectData->partCount() > 1)
        m_projectData->mergedSubtitleData(out, !singleList);
}

// m_projectOpen is cleared last, so a slot that projectClosed() calls directly still finds it set.
void ProjectManage::closeProject()
{
    unloadSubtitle(false);
    emit closeVideo();
    m_projectData->reset();
    emit projectClosed();
    m_projectOpen = false;
}

bool ProjectManage::unloadSubtitle(bool keepRows)
{
    m_model->clear(keepRows ? 2 : 0);
    m_model->setRowNumberBase(1);
    m_currentFile->clear();
    settings()->translationProperty = TranslationProperty{0, 16, true, false};
    settings()->setValue(GlobalSettings::TranslationEditUp, QStringLiteral("1"));
    emit setProjectModified(false);
    emit subtitleFileUnloaded();
    return true;
}

bool ProjectManage::checkProjectCreated(bool offerNewProject)
{
    // An original language of -1 in the table's document is the sign that no project has been
    // created yet.
    if (m_model->documentInfo().languages.originalLanguage != -1)
        return true;
    information(tr("Please create the project first!"));
    if (!offerNewProject)
        return false;
    NewProjectInfo info;
    if (!m_host->newProject(*m_videoFile, info, m_parentWidget))
        return false;
    // The final -1 puts the blank lines after the last row.
    createProject(info.projectPath, info.styleTemplate, info.subType, info.originalLanguage,
                  info.translationLanguage, info.lineCount, -1);
    return true;
}

// Sent after each open and own save, so that the receiver knows the time and size the file has by
// the program's own doing.
void ProjectManage::emitFileStamp(const QString& path)
{
    const QFileInfo info(path);
    emit setProjectLastModifiedTime(info.lastModified(), info.size());
}

void ProjectManage::emitBuiltInTags()
{
    QList<SubCtx::SubtitleTag> tags;
    SubCtx::defaultTags(tags);
    emit setTag(tags, tags.value(0));
}

int ProjectManage::stageForNewProject() const
{
    return m_pageStage == -1 ? 2 : m_pageStage;
}

// Adds blank lines to the table, gives the document its type and styles, saves it, and fills the
// project's parts from the result. The order matters: the save takes its target from
// *m_currentFile and its stage from m_projectStage, so both are set before it.
void ProjectManage::createProject(QString projectPath, QString styleTemplate, int subType,
                                  int originalLanguage, int translationLanguage, int blankLines,
                                  int afterRow)
{
    TranslationProperty& languages = settings()->translationProperty;
    languages = TranslationProperty{originalLanguage, translationLanguage, true, false};
    // An empty table gives -1 again, so the first blank line goes in as row 0.
    if (afterRow == -1)
        afterRow = m_model->rowCount() - 1;
    SubCtx::SubtitleDialog templateLine;
    // The blank lines copy this row apart from texts and times; without such a row they start from
    // a default line.
    if (afterRow >= 0 && afterRow < m_model->rowCount())
        templateLine = m_model->dialogAt(afterRow);
    for (int i = 1; i <= blankLines; ++i) {
        SubCtx::SubtitleDialog line = templateLine;
        line.ext.translation = tr("blank time axis %1").arg(i);
        line.ext.original.clear();
        // The lines follow each other without gaps: after a row that ends at 5000 the first runs
        // from 5000 to 15000 and the second from 15000 to 25000.
        line.start = templateLine.end + (i - 1) * 10000;
        line.end = line.start + 10000;
        m_model->insertDialog(afterRow + i, line, false, QStringLiteral("-1"));
    }
    emitBuiltInTags();

    SubCtx::SubtitleData document = m_model->documentInfo();
    SubCtx::upgradeVersion(document.version);
    document.format = kProjectFormat;
    document.languages = languages;
    if (subType == 0) {
        document.subType = 0;
        m_model->setDocumentInfo(document);
    } else {
        const SubCtx::SubtitleData script = templateScript(styleTemplate);
        document.scriptInfo = script.scriptInfo;
        document.styles = script.styles;
        document.subType = 1;
        m_model->setDocumentInfo(document);
        // The bilingual styles change the lines too, so the whole document is taken from the
        // table, styled and loaded again; an SRT project needs just its document information
        // changed.
        SubCtx::SubtitleData full;
        m_model->subtitleData(full, {});
        SubCtx::applyBilingualStyles(full, script, languages);
        full.format = kProjectFormat;
        full.subType = 1;
        full.languages = languages;
        m_model->load(full);
    }
    m_model->renumberRows(afterRow + 1);
    *m_currentFile = projectPath;
    emit setCurrentSubtitleFile(projectPath);
    emit setProjectModified(true);
    m_projectStage = stageForNewProject();
    emit updateLocalStorage();

    saveToLocal(QString(), false);

    SubCtx::SubtitleData all;
    m_model->subtitleData(all, {});
    m_projectData->loadParts(all, projectPath);
    emit projectCreated(afterRow + 1, *m_videoFile);
    emit projectOpened();
    m_projectOpen = true;
}

// Converts a subtitle into a project file without loading it into the table. The language pair
// must already be in the settings, and a subtitle without lines is refused by the write.
bool ProjectManage::createProjectFromSubtitle(const QString& subtitlePath, const QString& codec,
                                              const QString& projectPath, int subType,
                                              QString styleTemplate)
{
    SubCtx::SubtitleData document;
    if (!readSubtitleDocument(subtitlePath, codec, document))
        return false;
    prepareImportedProject(document, codec, subType, styleTemplate);
    return writeDocumentFile(document, projectPath, stageForNewProject(), true);
}

// On failure m_readRefusal holds the parser's reason, if it gave one. With a preview its text may
// be reused, and the file is decoded again just when textAs() finds a difference.
bool ProjectManage::readSubtitleDocument(const QString& subtitlePath, const QString& codec,
                                         SubCtx::SubtitleData& document,
                                         const PreviewText* preview)
{
    const int format = SubtitleParserBase::detectFormat(subtitlePath);
    m_readRefusal.clear();
    if (format == 12) {
        if (readEbuStl(subtitlePath, document))
            return true;
        m_readRefusal = SubtitleParserBase::noCueRefusal(formatName(format));
        return false;
    }
    std::unique_ptr<SubtitleParserBase> parser = createParser(format);
    parser->setTranslationProperty(settings()->translationProperty);
    bool read = false;
    runLongWork([&] {
        const QString text =
            preview ? preview->textAs(subtitlePath, codec) : readText(subtitlePath, codec);
        read = parser->parse(text, document);
    });
    m_readRefusal = parser->refusal();
    return read;
}

void ProjectManage::prepareImportedProject(SubCtx::SubtitleData& document, const QString& codec,
                                           int subType, const QString& styleTemplate)
{
    const TranslationProperty& languages = settings()->translationProperty;
    document.languages = languages;
    emitBuiltInTags();
    document.subType = subType == 1 ? 1 : 0;
    // Without a template name an ASS document keeps the styles it came with.
    if (subType == 1 && !styleTemplate.isEmpty()) {
        SubCtx::applyBilingualStyles(document, templateScript(styleTemplate), languages);
        // Set again because applyBilingualStyles() was given the document to change.
        document.languages = languages;
    }
    // The writer is chosen by this number, so from here on the document is saved as a project and
    // no longer in the format it was read from.
    document.format = kProjectFormat;
    document.charset = codec;
    document.videoPath = *m_videoFile;
    SubCtx::upgradeVersion(document.version);
}

bool ProjectManage::saveSubtitleToFile(const QString& path)
{
    SubCtx::SubtitleData doc;
    currentSubtitleData(doc, false);
    if (!m_videoFile->isEmpty())
        doc.videoPath = *m_videoFile;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString target = QDir::toNativeSeparators(path);
    qDebug() << "SubtitleEditPage::saveSubtitleToFile current PrimaryPart rows="
             << doc.primaryPart.dialogs.size();
    // Asked of the table and the project rather than of the document about to be written, so that
    // a document that lost its lines on the way is noticed.
    const bool requireLines = requiresLines();
    qDebug() << "requireLines" << requireLines;
    const bool ok = writeDocumentFile(doc, target, m_projectStage, requireLines);
    // Taken before the records are written, which is a save of its own.
    m_saveFailureNote = ok ? QString() : Common::diskFullNote();
    emit updateLocalStorage();
    return ok;
}

// True when both the table and the project span some time. A save must then not produce a file
// without lines, while an empty project may still be saved as one.
bool ProjectManage::requiresLines() const
{
    return tableDuration(m_model) > 0 && m_projectData->timeSpan() > 0;
}

bool ProjectManage::saveProject()
{
    return saveProjectAs(m_projectData->projectFilePath());
}

// Writes what the parts hold. Unlike currentSubtitleData() it does not store the table's lines
// first, so edits must have reached their part before the call.
bool ProjectManage::saveProjectAs(const QString& path)
{
    SubCtx::SubtitleData doc;
    m_projectData->mergedSubtitleData(doc, true);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool requireLines = requiresLines();
    const bool ok = writeDocumentAs(doc, QDir::toNativeSeparators(path), m_projectStage,
                                    kProjectFormat, doc.languages, requireLines);
    // The program's own write of the open project is no change by another program.
    if (ok && QFileInfo(path) == QFileInfo(m_projectData->projectFilePath()))
        emitFileStamp(path);
    emit updateLocalStorage();
    return ok;
}

// Saves to the current file and, if that fails, keeps asking for another one until a save succeeds
// or the user leaves the dialog. failMessage is shown in a box for the first failure; later
// rounds, and calls without a message, use the notification instead.
bool ProjectManage::saveToLocal(QString failMessage, bool keepModified, bool offerOtherFile)
{
    qInfo() << "subtitle file:" << *m_currentFile;
    if (saveTo(*m_currentFile, keepModified))
        return true;
    if (!offerOtherFile)
        return false;
    for (;;) {
        if (failMessage.isEmpty())
            emit showNotifyMessage(withSaveFailureNote(
                tr("Save subtitles to local failed, please save another writable file."), '\n'));
        else
            information(withSaveFailureNote(std::exchange(failMessage, QString()), '\n'));
        const QString other =
            m_host->saveFileName({}, Common::fileFilter("ZvumlFileFilter"), m_parentWidget);
        if (other.isEmpty())
            return false;
        // The project stays the file it is until the other file holds it.
        if (saveTo(other, false)) {
            *m_currentFile = other;
            openProject(other, false);
            return true;
        }
    }
}

bool ProjectManage::saveTo(const QString& path, bool keepModified)
{
    if (!saveSubtitleToFile(path)) {
        emit showStatusMessage(withSaveFailureNote(tr("Save subtitles to local failed"), ' '));
        return false;
    }
    emitFileStamp(path);
    emit showStatusMessage(tr("Save subtitles to local successfully"));
    if (!keepModified)
        emit setProjectModified(false);
    // Reached after a successful write only. After a failed one the autosave copy may be all that
    // holds the latest edits.
    QFile::remove(path + kAutoSaveSuffix);
    return true;
}

QString ProjectManage::withSaveFailureNote(const QString& message, QChar separator) const
{
    return m_saveFailureNote.isEmpty() ? message : message + separator + m_saveFailureNote;
}

bool ProjectManage::writeFile(const SubCtx::SubtitleData& doc, const QString& path,
                              bool requireLines)
{
    return writeDocumentFile(doc, path, m_projectStage, requireLines);
}

// Uses the language pair of the settings, where saveProjectAs() passes the one stored in its
// document.
bool ProjectManage::writeDocumentFile(const SubCtx::SubtitleData& doc, const QString& path,
                                      int stage, bool requireLines)
{
    return writeDocumentAs(doc, path, stage, doc.format, settings()->translationProperty,
                           requireLines);
}

QString ProjectManage::documentText(const SubCtx::SubtitleData& doc, int stage, int format,
                                    const TranslationProperty& languages)
{
    std::unique_ptr<SubtitleParserBase> parser = createParser(format);
    parser->setTranslationProperty(languages);
    // The stage is written by the project format alone, so other parsers are left without one.
    if (auto* project = dynamic_cast<ZvuParser*>(parser.get()))
        project->setStage(stageName(stage));
    QString text;
    parser->save(doc, text, false, false, 0, false, false);
    return text;
}

// Gives the document that reading the written file would give, without parsing its lines. Just the
// head, stripped of lines and parts, goes through writer and parser; the lines are then moved in
// and get their read state.
SubCtx::SubtitleData ProjectManage::projectAsRead(SubCtx::SubtitleData written, int stage)
{
    SubCtx::SubtitleData head = written;
    // Cleared before the move below, so that `head` no longer shares the lists and the lines have
    // one holder.
    head.primaryPart.dialogs.clear();
    head.parts.clear();
    SubCtx::SubtitleData project;
    ZvuParser().parse(
        documentText(head, stage, kProjectFormat, settings()->translationProperty), project);
    // Taken over, not shared: the read state is then given to the lines without copying them.
    project.primaryPart = std::move(written.primaryPart);
    project.parts = std::move(written.parts);
    giveProjectReadState(project);
    return project;
}

// The decoded text is reused when the path is the same, the codec is empty or equals the detected
// charset, and the file still has the same bytes. A file changed since the preview is decoded
// anew, and so is one whose charset is unknown.
QString ProjectManage::PreviewText::textAs(const QString& filePath, const QString& codec) const
{
    const bool sameDecoding =
        !charset.isEmpty() && (codec.isEmpty() || codec == charset) && filePath == path;
    if (sameDecoding && Common::readFile(filePath) == bytes)
        return text;
    return readText(filePath, codec);
}

bool ProjectManage::writeDocumentAs(const SubCtx::SubtitleData& doc, const QString& path,
                                    int stage, int format, TranslationProperty languages,
                                    bool requireLines)
{
    Common::beginSave();
    // A ".zvuml" target always gets the project format, whatever the document says.
    if (Common::isProjectFile(path))
        format = kProjectFormat;
    // Refused before anything is written, so a file already at the target keeps its contents.
    if (requireLines && !hasLines(doc)) {
        qCritical() << "subtitle is Empty";
        return false;
    }
    if (format != kProjectFormat)
        return writeUtf8(path, documentText(doc, stage, format, languages));
    // A film's project text would be held whole, on top of the lines it is made of.
    ZvuParser parser;
    parser.setTranslationProperty(languages);
    parser.setStage(stageName(stage));
    // The task's token and the lock's password are the user's credentials.
    const bool ownerOnly = !doc.task.token.isEmpty() || !doc.lock.pwd.isEmpty();
    // The text is produced as the writer asks for it, so one piece is in memory at a time.
    return writeUtf8(path, parser.textPieces(doc, kUtf8PieceLength), ownerOnly);
}

void ProjectManage::setHost(ProjectManageHost* host)
{
    m_host = host ? host : ProjectManageHost::defaultHost();
}

void ProjectManage::setLongWorkRunner(LongWorkRunner runner)
{
    m_runLongWork = std::move(runner);
}

// The work writes into the caller's local variables and the caller reads them right after this
// call, so a runner must not return before the work is done. Without a runner it runs here
// directly.
void ProjectManage::runLongWork(const std::function<void()>& work) const
{
    if (m_runLongWork)
        m_runLongWork(work);
    else
        work();
}
