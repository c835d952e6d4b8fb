/*
 * Turns a subtitle source into a plain SRT or ASS file. The public functions first decide whether
 * the source can be handed back as it is; otherwise it is read into a document, adjusted in memory
 * and written through the parser of the target format. makeProjectCopy carries that path for three
 * of them, while makeTemplateAss runs its own because its copy is ASS whatever the source was.
 */
#include "project/subtitlemakehelper.h"

#include "core/common_files.h"
#include "core/constants.h"
#include "project/projectmanage.h"
#include "document/subctx_srtoptions.h"
#include "formats/encoding.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace SubtitleMakeHelper {
namespace {

// Add puts a 1280 by 720 play resolution into the SRT settings before they become a style
// argument; Leave keeps them as read.
enum class SrtMetaPlayRes { Add, Leave };

bool readDocument(const QString& path, SubCtx::SubtitleData& document)
{
    QString text;
    // An empty result counts as a failed read, so no parser is run on the text.
    if (Encoding::readFileAuto(path, text).isEmpty())
        return false;
    return ProjectManage::createParser(SubtitleParserBase::detectFormat(path))->parse(text, document);
}

// A folder of this process alone, removed when it ends: in a folder other users can write, one
// of them could put a link at the copy's name and have the save replace any file of the user's.
QString privateCopyFolder()
{
    // Built on the first call and shared by later ones, so a copy is still there for the tools
    // after the function that wrote it has returned.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zorvue-make-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}

// Beside the source when its folder is the user's to write, else in the private folder.
QString copyPath(const QString& sourcePath, const QString& suffix)
{
    const QFileInfo source(sourcePath);
    const QFileInfo sourceFolder(source.absolutePath());
    // Both tests are needed: a folder with mode 0777 is writable but fails the second one, so its
    // copy goes to the private folder, while the user's own folder with mode 0755 passes both.
    const bool besideSource = sourceFolder.isWritable()
        && !sourceFolder.permissions().testFlag(QFileDevice::WriteOther);
    const QString folder = besideSource ? source.absolutePath() : privateCopyFolder();
    if (folder.isEmpty())
        return {};
    // Only the last extension is dropped: "film.en.zvuml" with the suffix "srt" becomes
    // "film.en_make.srt".
    return QDir::toNativeSeparators(QDir(folder).absoluteFilePath(
        source.completeBaseName() + QStringLiteral("_make.") + suffix));
}

QString writeCopy(const SubCtx::SubtitleData& document, const QString& sourcePath, int format,
                  bool bothTexts, bool useDubTiming, bool useCloneDub)
{
    QString text;
    ProjectManage::createParser(format)->save(document, text, bothTexts, false, 0, useDubTiming,
                                              useCloneDub);
    const QString path = copyPath(sourcePath, format == 1 ? QStringLiteral("ass")
                                                          : QStringLiteral("srt"));
    // A failed write becomes an empty path, which the callers pass on unchanged as their own
    // failure result.
    return ProjectManage::writeBytes(path, kUtf8Bom + text.toUtf8()) ? path : QString();
}

QString makeProjectCopy(const QString& sourcePath, QString* forceStyle, SrtMetaPlayRes playRes,
                        bool mergeParts, bool useDubTiming, bool useCloneDub)
{
    SubCtx::SubtitleData document;
    if (!readDocument(sourcePath, document))
        return {};
    // The caller's string is set only for subType 0 with SRT settings present; in other cases it
    // keeps what it held before.
    if (forceStyle && document.subType == 0 && !document.srtMeta.isEmpty()) {
        if (playRes == SrtMetaPlayRes::Add) {
            // Both entries must be in the map before forceStyleArgument reads it, and they replace
            // a play resolution the document already had.
            document.srtMeta.insert(QStringLiteral("PlayResX"), QStringLiteral("1280"));
            document.srtMeta.insert(QStringLiteral("PlayResY"), QStringLiteral("720"));
        }
        *forceStyle = SubCtx::forceStyleArgument(document.srtMeta);
    }
    if (mergeParts)
        document.mergeParts();
    // subType 1 is written as ASS, any other value as SRT. The document, the parser and the file
    // suffix all follow this one number.
    document.format = document.subType == 1 ? 1 : 0;
    return writeCopy(document, sourcePath, document.format, false, useDubTiming, useCloneDub);
}

} // namespace

QString makeTemplateAss(const QString& sourcePath, const QSize&, bool mergeParts,
                        const QVariantMap& renderOptions)
{
    const QString source = QDir::toNativeSeparators(sourcePath);
    // An ASS source is returned before anything is read, so neither mergeParts nor the render
    // options affect it.
    if (Common::isAssFile(source))
        return source;
    SubCtx::SubtitleData document;
    if (!readDocument(source, document))
        return {};
    if (mergeParts)
        document.mergeParts();
    // This has to run while document.format still holds the format as read, since the next step
    // overwrites it with 1. Without options from the caller, the document's own SRT settings are
    // applied.
    if (document.format == 0 || (document.format == 6 && document.subType == 0))
        document.applySrtRenderOptions(renderOptions.isEmpty() ? document.srtMeta : renderOptions);
    document.format = 1;
    return writeCopy(document, source, 1, true, false, false);
}

QString makeDubbedSubtitle(const QString& sourcePath, QString& forceStyle, const QSize&,
                           bool mergeParts, bool useDubTiming, bool useCloneDub)
{
    const QString source = QDir::toNativeSeparators(sourcePath);
    // Auto-saved projects are converted here too, unlike in the two functions below. For any other
    // source forceStyle stays untouched and the dub flags have no effect.
    if (!Common::isProjectFile(source) && !Common::isAutoSaveProjectFile(source))
        return source;
    return makeProjectCopy(source, &forceStyle, SrtMetaPlayRes::Add, mergeParts, useDubTiming,
                           useCloneDub);
}

QString makeStyledSubtitle(const QString& sourcePath, QString& forceStyle, bool mergeParts)
{
    const QString source = QDir::toNativeSeparators(sourcePath);
    if (!Common::isProjectFile(source))
        return source;
    return makeProjectCopy(source, &forceStyle, SrtMetaPlayRes::Leave, mergeParts, false, false);
}

QString makeSubtitle(const QString& sourcePath, bool mergeParts)
{
    const QString source = QDir::toNativeSeparators(sourcePath);
    if (!Common::isProjectFile(source))
        return source;
    // The null pointer skips the style step, so the SRT settings are not reported to the caller.
    return makeProjectCopy(source, nullptr, SrtMetaPlayRes::Leave, mergeParts, false, false);
}

} // namespace SubtitleMakeHelper
