// The input video, the subtitle to burn in and the output file: browsing, dropping, the
// document's video, what a new video sets in motion, and the fonts a subtitle names.

#include "Frames/dubbing/dubbingcontextdialog.h"

#include "ui_dubbingcontextdialog.h"

#include "Frames/edit/editpagehost.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/delaytask.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "media/common_mediafiles.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformwidget.h"
#include "timeline/axispaneldub.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMimeData>
#include <QRegularExpression>

#include <memory>

namespace {

// The fonts a subtitle file uses: its styles' fonts and the "\fn" overrides of its lines, each
// once, in the order met.
QStringList fontsOfSubtitle(const QString& path)
{
    QString text;
    // An empty result is taken as a failed read; the caller then simply sees no fonts.
    if (Encoding::readFileAuto(path, text).isEmpty())
        return {};
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::createForFile(path));
    SubCtx::SubtitleData document;
    if (!parser || !parser->parse(text, document))
        return {};
    QStringList fonts;
    const auto add = [&fonts](const QString& font) {
        if (!font.isEmpty() && !fonts.contains(font))
            fonts << font;
    };
    for (const SubCtx::SubtitleStyle& style : qAsConst(document.styles))
        add(style.value(QStringLiteral("Fontname")).toString());
    // The lazy capture stops at the first backslash or closing brace, so an override of
    // \fnArial\fs20 gives Arial.
    static const QRegularExpression overrideFont(QStringLiteral("\\\\fn(\\S+?)[\\\\\\}]"));
    for (const SubCtx::SubtitleDialog& line : qAsConst(document.primaryPart.dialogs)) {
        // Both texts of a line are searched, since either can carry its own overrides.
        for (const QString& lineText : {line.ext.translation, line.ext.original}) {
            auto matches = overrideFont.globalMatch(lineText);
            while (matches.hasNext())
                add(matches.next().captured(1));
        }
    }
    return fonts;
}

// fontconfig substitutes any family, so the font database, not a font match, tells what is
// installed.
QStringList missingFonts(const QStringList& fonts)
{
    const QStringList installed = QFontDatabase().families();
    QStringList missing;
    for (const QString& font : fonts) {
        // Case is ignored, so a subtitle that names arial is satisfied by an installed Arial.
        if (!installed.contains(font, Qt::CaseInsensitive))
            missing << font;
    }
    return missing;
}

// A blank edit gives an empty string. The file itself need not exist, because absolutePath works
// on the path's text alone.
QString folderOf(const QString& path)
{
    return path.trimmed().isEmpty() ? QString() : QFileInfo(path.trimmed()).absolutePath();
}

} // namespace

void DubbingContextDialog::on_videoPathPushButton_clicked()
{
    Common::FileChooserRequest request;
    request.parent = this;
    request.caption = tr("video file");
    request.directory = folderOf(ui->videoPathEdit->text());
    request.filter = Common::fileFilter("VideoFileFilter");
    const QStringList chosen = m_host->chooseFiles(request);
    // A cancelled choice leaves the edit as it was. Setting a new text triggers
    // on_videoPathEdit_textChanged, which does the rest of the work.
    if (!chosen.isEmpty() && !chosen.first().isEmpty())
        ui->videoPathEdit->setText(QDir::toNativeSeparators(chosen.first()));
}

void DubbingContextDialog::on_subtitlePathPushButton_clicked()
{
    Common::FileChooserRequest request;
    request.parent = this;
    request.caption = tr("subtitle file");
    // While no subtitle is set, the chooser opens in the folder of the video.
    request.directory = ui->subtitlePathEdit->text().isEmpty()
        ? folderOf(ui->videoPathEdit->text())
        : folderOf(ui->subtitlePathEdit->text());
    request.filter = Common::fileFilter("SrtAssZvumlFileFilter");
    const QStringList chosen = m_host->chooseFiles(request);
    if (!chosen.isEmpty() && !chosen.first().isEmpty())
        ui->subtitlePathEdit->setText(QDir::toNativeSeparators(chosen.first()));
}

void DubbingContextDialog::on_useSubtitlePushButton_clicked()
{
    if (m_projectFilePath)
        ui->subtitlePathEdit->setText(QDir::toNativeSeparators(*m_projectFilePath));
}

// Takes the first dropped item and ignores the others. A URL that is not a local file gives an
// empty path and is dropped, as is a file that is neither video nor subtitle nor project.
void DubbingContextDialog::onDropped(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(urls.first().toLocalFile());
    if (path.isEmpty())
        return;
    if (Common::isVideoFile(path))
        ui->videoPathEdit->setText(path);
    else if (Common::isSrtAssOrProjectFile(path))
        ui->subtitlePathEdit->setText(path);
}

void DubbingContextDialog::onDocumentVideoChanged(const QString& path)
{
    // A missing file leaves the current video path in place, and the message appears only while
    // the dialog is visible.
    if (QFileInfo::exists(path))
        ui->videoPathEdit->setText(path);
    else if (!path.isEmpty() && isVisible())
        toast(tr("Input video file not found!"));
    ui->subtitlePathEdit->clear();
    // Setting an unchanged path emits no textChanged, so the preset is applied here as well.
    applyBitratePreset(ui->bitrateCmb->currentIndex());
}

// A video leads to an mp4 name. Without one, a project file that exists on disk leads to an mp3
// name; otherwise the result is empty and the caller keeps the output path already entered.
QString DubbingContextDialog::defaultOutputPath(const QString& videoPath) const
{
    if (!videoPath.isEmpty())
        return Common::derivedFilePath(videoPath, tr("_dub_version"), QStringLiteral("mp4"));
    const QString project = m_projectFilePath ? *m_projectFilePath : QString();
    if (!project.isEmpty() && QFileInfo::exists(project))
        return Common::derivedFilePath(project, tr("_dub_version"), QStringLiteral("mp3"));
    return {};
}

void DubbingContextDialog::on_videoPathEdit_textChanged(const QString& text)
{
    // Reset ahead of the comparison below, so even an edit that only adds spaces clears the chosen
    // stream.
    m_audioStreamIndex = -1;
    const QString path = text.trimmed();
    // Nothing further is done for a path already handled; the trimmed text is what counts.
    if (path == m_checkedVideoPath)
        return;
    m_checkedVideoPath = path;
    resetFixView(true);
    m_videoExists = !path.isEmpty() && QFileInfo(path).isFile();
    ui->eliminatePushButton->setEnabled(m_videoExists);
    ui->useSubtitlePushButton->setEnabled(m_videoExists);
    m_dubPanel->setPreviewEnabled(m_videoExists);
    const QString shown = m_mainTrack->waveformWidget()->sourceFile();
    // The separation state belongs to the video still shown in the main track, so it is saved
    // under that file's name before m_trackFiles is cleared.
    if (!shown.isEmpty() && shown != path && !m_trackFiles.isEmpty()) {
        const QString order = saveSeparationState(shown);
        // The first character of the saved order is an index into m_separationTracks: for an order
        // starting with 2, the tracks at 0 and 2 are swapped. A character that is not a digit
        // gives -1, and 0 needs no swap; the test below rejects both.
        const int top = order.isEmpty() ? 0 : order.at(0).digitValue();
        if (!path.isEmpty() && top > 0 && top < m_separationTracks.size())
            m_separationTracks.first()->swapWith(m_separationTracks.at(top));
    }
    m_trackFiles.clear();
    // The path is captured by value, so the delayed check concerns this path even if the edit has
    // changed by then.
    if (!path.isEmpty())
        m_videoCheckDelay->post([this, path] { checkVideo(path); });
    const QString output = defaultOutputPath(path);
    if (!output.isEmpty())
        ui->outputPathEdit->setText(output);
    applyBitratePreset(ui->bitrateCmb->currentIndex());
}

// This only warns: the path stays in the edit whatever fonts are missing. A file that cannot be
// read or parsed yields no fonts and therefore no message, which also covers a path still being
// typed.
void DubbingContextDialog::on_subtitlePathEdit_textChanged(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    const QStringList missing = missingFonts(fontsOfSubtitle(text.trimmed()));
    if (missing.isEmpty())
        return;
    QString message = tr("Font Not Exist:");
    for (const QString& font : missing)
        message += font + QLatin1Char('\n');
    toast(message);
}
