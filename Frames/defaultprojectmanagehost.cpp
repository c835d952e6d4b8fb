/*
 * Answers the project manager's questions with real message boxes, file choosers and modal
 * dialogs. Each dialog method builds its dialog on the stack, presets it, runs it and copies the
 * user's input into the caller's output parameters once it is accepted. A false return means that
 * the user backed out or, for a picture file, that it did not decode. The two virtual methods that
 * run a box or a dialog let a subclass answer some of these questions without showing anything.
 */
#include "Frames/defaultprojectmanagehost.h"

#include "Frames/filetools/importfiledialog.h"
#include "Frames/linedialogs/newprojectdialog.h"
#include "Frames/ocr/importgraphicsubtitlepreviewdialog.h"
#include "Frames/ocr/importparameterextdialog.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"

#include <QCoreApplication>

bool DefaultProjectManageHost::question(const QString& text, QWidget* parent)
{
    return Common::questionBoxWithCheckBox(text, {}, nullptr, parent);
}

// Turns the index of the clicked button into a QMessageBox value. The cases follow the order of
// the list below: No is 0, Yes is 1. Cancel at 2 and a box closed without a button, -1, both end
// in the default case, so a new button or a new order needs the switch changed too.
int DefaultProjectManageHost::yesNoCancel(const QString& text, QWidget* parent)
{
    Common::MessageBoxRequest request;
    request.icon = QMessageBox::Question;
    request.text = text;
    request.buttons = {{QCoreApplication::translate("Common", "No(&N)"), QMessageBox::NoRole},
                       {QCoreApplication::translate("Common", "Yes(&Y)"), QMessageBox::YesRole},
                       {QCoreApplication::translate("Common", "Cancel"), QMessageBox::RejectRole}};
    request.parent = parent;
    switch (messageBox(request)) {
    case 0:
        return QMessageBox::No;
    case 1:
        return QMessageBox::Yes;
    default:
        return QMessageBox::Cancel;
    }
}

int DefaultProjectManageHost::messageBox(const Common::MessageBoxRequest& request)
{
    return Common::execMessageBox(request);
}

void DefaultProjectManageHost::information(const QString& text, QWidget* parent)
{
    Common::informationBox(text, QCoreApplication::translate("Common", "Ok"), parent);
}

QString DefaultProjectManageHost::saveFileName(const QString& defaultPath, const QString& filter,
                                               QWidget* parent)
{
    return Common::getSaveFileName(parent, {}, defaultPath, filter);
}

bool DefaultProjectManageHost::importFile(const QString& inputPath,
                                          const SubCtx::SubtitleData& document,
                                          const QString& text, const QString& codecName,
                                          int format, bool imageMode, QWidget* parent,
                                          ImportDialogResult& result)
{
    // The manager has read the file already: the dialog shows what it read.
    ImportFileDialog dialog(inputPath, false, false, imageMode, imageMode ? inputPath : QString(),
                            parent, format, true);
    dialog.setSubtitleData(document, text, codecName);
    // QDialog::Rejected is 0, so zero and anything below it count as cancelled, and the result is
    // left untouched.
    if (Common::execDialog(&dialog) <= 0)
        return false;
    result.codecName = dialog.codecName();
    result.languages = dialog.translationProperty();
    result.projectFilePath = dialog.projectFilePath();
    result.assSelected = dialog.isAssSelected();
    result.styleTemplate = dialog.styleTemplateName();
    // The subtitle path is filled in for image mode alone; otherwise the caller's value stays as
    // it was.
    if (imageMode)
        result.subtitlePath = dialog.filePath();
    return true;
}

int DefaultProjectManageHost::execDialog(QDialog* dialog)
{
    return Common::execDialog(dialog);
}

bool DefaultProjectManageHost::chooseFrameRate(double presetRate, double& chosen, QWidget* parent)
{
    ImportParameterExtDialog dialog(parent);
    dialog.setFrameRate(presetRate);
    // Runs through the virtual method, so a subclass can decide the outcome. The chosen rate is
    // written only on acceptance.
    if (execDialog(&dialog) != QDialog::Accepted)
        return false;
    chosen = dialog.frameRate();
    return true;
}

bool DefaultProjectManageHost::previewImageSubtitles(const QString& path,
                                                     const QList<SubCtx::SubtitleDialog>& images,
                                                     bool& hasImages, QString& outputPath,
                                                     QWidget* parent)
{
    ImportGraphicSubtitlePreviewDialog dialog(path, parent);
    // Pictures listed by an XML file are taken as they are; a picture file must decode.
    if (images.isEmpty()) {
        // The flag is written only when no list of pictures is given; with a list it keeps the
        // caller's value. A file that does not decode returns here before any dialog is shown, so
        // a false return with the flag false can be told from a rejected preview.
        hasImages = dialog.isDecoded();
        if (!hasImages)
            return false;
    }
    for (const SubCtx::SubtitleDialog& image : images)
        dialog.addImageRow(image.start, image.end, image.ext.original);
    if (execDialog(&dialog) != QDialog::Accepted)
        return false;
    outputPath = dialog.srtFile();
    return true;
}

bool DefaultProjectManageHost::newProject(const QString& videoPath, NewProjectInfo& info,
                                          QWidget* parent)
{
    return runNewProjectDialog(2, videoPath, info, parent);
}

// Shared by newProject() and by subclasses that need another mode. The info structure is filled in
// after acceptance only, so a cancelled dialog changes nothing in it.
bool DefaultProjectManageHost::runNewProjectDialog(int mode, const QString& videoPath,
                                                   NewProjectInfo& info, QWidget* parent)
{
    NewProjectDialog dialog(mode, parent);
    dialog.setProjectFile(videoPath);
    if (Common::execDialog(&dialog) <= 0)
        return false;
    bool isAss = true;
    dialog.getProjectInfo(info.projectPath, info.styleTemplate, isAss, info.originalLanguage,
                          info.translationLanguage, info.lineCount);
    // The dialog reports the format as a flag while the project info holds a number: 1 for ASS, 0
    // otherwise.
    info.subType = isAss ? 1 : 0;
    return true;
}
