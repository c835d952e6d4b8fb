// The visual ASS editors on the current line (line editor, mask editor, picture editor), the video
// frame they draw over, and the guard of edit boxes whose line carries ruby text.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/asseditor/asspictureeditdialog.h"
#include "Frames/asseditor/assshowdialog.h"
#include "Frames/edit/editpagehost.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "document/subctx_lines.h"
#include "document/subctx_time.h"
#include "formats/assparser.h"
#include "table/subtitletablemodel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The limit and the interval below allow about 40 looks at the file before the wait is given up.
constexpr int kScreenshotWaitMs = 2000;
constexpr int kScreenshotPollMs = 50;

// The player writes the frame in pieces; a JPEG is whole once it ends with its end marker.
bool isCompleteJpeg(const QString& path)
{
    QFile file(path);
    // A missing file counts as not complete yet. The size test asks for room for a start and an
    // end marker of two bytes each, and keeps the seek from going below 0.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 4 || !file.seek(file.size() - 2))
        return false;
    return file.read(2) == QByteArray("\xFF\xD9", 2);
}

// A block is a mask when it has a drawing and a clip with at least four dots. When the result is
// false, out is unchanged, so the caller's defaults survive.
bool readMaskBlock(const QJsonObject& block, AssMaskSettings& out)
{
    if (block.value(QStringLiteral("drawing")).toArray().isEmpty())
        return false;
    QString colorText;
    QString alphaText;
    bool found = false;
    for (const QJsonValue& value : block.value(QStringLiteral("tags")).toArray()) {
        const QJsonObject tag = value.toObject();
        if (tag.contains(QStringLiteral("c1"))) {
            colorText = tag.value(QStringLiteral("c1")).toString();
        } else if (tag.contains(QStringLiteral("a1"))) {
            alphaText = tag.value(QStringLiteral("a1")).toString();
        } else if (tag.contains(QStringLiteral("clip"))) {
            const QJsonArray dots =
                tag.value(QStringLiteral("clip")).toObject().value(QStringLiteral("dots")).toArray();
            // The first four dots are two corners: 10, 20, 110, 70 gives (10, 20) and (110, 70). A
            // later clip of the same block replaces an earlier one.
            if (dots.size() > 3) {
                out.clipX1 = dots.at(0).toInt();
                out.clipY1 = dots.at(1).toInt();
                out.clipX2 = dots.at(2).toInt();
                out.clipY2 = dots.at(3).toInt();
                found = true;
            }
        }
    }
    // Applied after the loop because the colour tags may stand before or after the clip, and a
    // block without a clip must not change the colour.
    if (found && (!colorText.isEmpty() || !alphaText.isEmpty())) {
        // An alpha without a colour gives no colour; the default fill stays then.
        const QColor color = SubCtx::assColorToQColor(colorText, alphaText);
        if (color.isValid())
            out.color = color;
    }
    return found;
}

} // namespace

QString SubtitleEditPage::screenshotFolder()
{
    return Common::dataRootPath() + QStringLiteral("/screenshot");
}

bool SubtitleEditPage::findMaskDrawing(const QString& text, AssMaskSettings& out)
{
    const QJsonArray blocks = AssParser::parseText(text).value(QStringLiteral("parsed")).toArray();
    // The first block that is a mask wins; later ones are not looked at.
    for (const QJsonValue& block : blocks) {
        if (readMaskBlock(block.toObject(), out))
            return true;
    }
    return false;
}

void SubtitleEditPage::onAssShow()
{
    if (!checkSubtitleLoaded())
        return;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // A document of another kind has to be converted first; if that does not happen, no editor
    // opens.
    if (model->documentKind() != 1 && !convertToAssWithTemplate())
        return;
    const int row = ui->subtitleTable->currentRow();
    if (row == -1)
        return;
    const QString text = SubCtx::joinTexts(model->dialogAt(row).ext, true);
    // Used just to learn whether the line holds a mask; openMaskEditor reads the line again for
    // its values.
    AssMaskSettings settings;
    if (findMaskDrawing(text, settings)
        && m_host->askYesNo(
            tr("It's a mask ass style, edit? Click No to edit normal ass style."), this))
        openMaskEditor();
    else
        openAssEditor();
}

void SubtitleEditPage::openAssEditor()
{
    AssShowDialog* editor = assShowDialog();
    const int row = ui->subtitleTable->currentRow();
    QApplication::setActiveWindow(editor);
    editor->refillStyleLists();
    editor->showNormal();
    // Without a current row the editor starts at the first one.
    editor->setCurrentRow(row == -1 ? 0 : row);
}

void SubtitleEditPage::openMaskEditor()
{
    AssMaskEditDialog* editor = m_assMaskEditDialog;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    const int row = ui->subtitleTable->currentRow();
    const SubCtx::SubtitleDialog line = row == -1 ? SubCtx::SubtitleDialog() : model->dialogAt(row);
    // These values are the start for a line without a mask. findMaskDrawing below replaces the
    // clip, and the colour if the line gives a valid one.
    AssMaskSettings settings;
    settings.start = line.start;
    settings.end = line.end;
    settings.color = QColor(230, 230, 230, 255);
    settings.clipX2 = 50;
    settings.clipY2 = 50;
    const QString text = SubCtx::joinTexts(line.ext, true);
    const SubCtx::SubtitleData document = model->documentInfo();
    // A script without PlayResX or PlayResY gives 0 here, which is passed on as it is.
    const int playResX = document.scriptInfo.value(QStringLiteral("PlayResX")).toInt();
    const int playResY = document.scriptInfo.value(QStringLiteral("PlayResY")).toInt();
    const QImage image(screenShotForAss());
    editor->createButton()->show();
    // Modifying needs an existing mask, so that button is shown for such a line alone, while
    // creating is offered in both cases.
    if (findMaskDrawing(text, settings)) {
        editor->modifyButton()->show();
        editor->loadMaskLine(text, playResX, playResY, image.width(), image.height());
    } else {
        editor->modifyButton()->hide();
    }
    editor->setMaskSettings(settings);
    editor->setScreenshot(image);
    editor->setSubtitleData(document);
    editor->show();
}

void SubtitleEditPage::on_videoMaskEditButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    // A document that is not ASS is just converted by this click; the mask editor is not opened in
    // the same call.
    if (isAssFileOpen())
        openMaskEditor();
    else
        convertToAssWithTemplate();
}

void SubtitleEditPage::on_imageToAssButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    if (!isAssFileOpen()) {
        convertToAssWithTemplate();
        return;
    }
    AssPictureEditDialog* editor = assPictureEditDialog();
    editor->setScreenshot(QImage(screenShotForAss()));
    editor->setSubtitleData(ui->subtitleTable->subtitleModel()->documentInfo());
    if (editor->isMinimized()) {
        // Removes the minimized state alone, so a window that was maximized before comes back
        // maximized.
        editor->setWindowState(editor->windowState() & ~Qt::WindowMinimized);
        editor->activateWindow();
    } else {
        editor->show();
    }
    editor->raise();
}

// The player writes the frame after the call returns; the editors read it at once, so the wait
// here, short and with events running, keeps them from reading half a file.
QString SubtitleEditPage::screenShotForAss()
{
    const QString folder = screenshotFolder();
    // The old frame must go first: it ends with its end marker, so the wait below would take it
    // for the new one.
    Common::clearDirectory(folder);
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/screenshot.jpg");
    // The path is returned even when no file is behind it, here or after a timeout. Loading it
    // then gives a null image, which callers have to expect.
    if (m_currentVideo.isEmpty())
        return path;
    ui->videoPlayer->setScreenshotDirectory(folder);
    ui->videoPlayer->setScreenshotTemplate(QStringLiteral("screenshot"));
    ui->videoPlayer->screenshot(false);
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kScreenshotPollMs);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        // The time limit ends the loop when the player writes no frame; without it the caller
        // would hang here.
        if (isCompleteJpeg(path) || waited.elapsed() >= kScreenshotWaitMs)
            loop.quit();
    });
    poll.start();
    loop.exec();
    return path;
}

// Works as a slot alone, since the edit box is taken from sender(). Boxes on lines without ruby
// text are left as they are.
void SubtitleEditPage::tryEditRuby()
{
    auto* box = qobject_cast<QPlainTextEdit*>(sender());
    if (!box || !currentLineHasRuby())
        return;
    // The content lock holds for the original text, so the box of the translation is not stopped
    // by it.
    if (box == originalEdit() && subtitleLock().lockContent)
        return;
    Common::MessageBoxRequest request;
    request.parent = this;
    request.text = tr("It is detected that Ruby text is set in the original text.If you want to "
                      "modify the original content here, the original Ruby text will be cleared "
                      "and need to be reset.");
    request.buttons = {{tr("Directly modify"), QMessageBox::YesRole},
                       {tr("Go to ruby editor"), QMessageBox::NoRole},
                       {tr("Cancel"), QMessageBox::RejectRole}};
    // The cases follow the order of the buttons above: 0 unlocks the box, 1 opens the editor at
    // its ruby page. Another answer leaves the box as it was.
    switch (m_host->messageBox(request)) {
    case 0:
        box->setReadOnly(false);
        break;
    case 1:
        openAssEditor();
        assShowDialog()->showRubyPage();
        break;
    default:
        break;
    }
}
