#pragma once
// The questions and dialogs the project manager shows, behind one interface so that a page can
// answer them with its real dialogs and a headless run with its own answers.

#include "core/translationproperty.h"
#include "document/subctx.h"

#include <QString>

class QWidget;

// What the accepted import dialog gives back.
struct ImportDialogResult {
    QString codecName;
    TranslationProperty languages;
    QString projectFilePath;
    bool assSelected = false;
    QString styleTemplate; // a template name; empty keeps the file's own styles
    QString subtitlePath; // the file written by an image import
};

// What the accepted new-project dialog gives back.
struct NewProjectInfo {
    QString projectPath;
    QString styleTemplate;
    int subType = 0;
    int originalLanguage = 0;
    int translationLanguage = 16;
    int lineCount = 0;
};

class ProjectManageHost
{
public:
    virtual ~ProjectManageHost();

    // Yes/No; true on Yes.
    virtual bool question(const QString& text, QWidget* parent) = 0;
    // Yes, No, Cancel as 0x4000, 0x10000 and any other value.
    virtual int yesNoCancel(const QString& text, QWidget* parent) = 0;
    virtual void information(const QString& text, QWidget* parent) = 0;
    // Empty when no file was chosen.
    virtual QString saveFileName(const QString& defaultPath, const QString& filter,
                                 QWidget* parent) = 0;
    // False when the dialog was rejected or is not available.
    virtual bool importFile(const QString& inputPath, const SubCtx::SubtitleData& document,
                            const QString& text, const QString& codecName, int format,
                            bool imageMode, QWidget* parent, ImportDialogResult& result) = 0;
    virtual bool chooseFrameRate(double presetRate, double& chosen, QWidget* parent) = 0;
    // The image-subtitle preview: false when rejected or without images (then `hasImages` false).
    virtual bool previewImageSubtitles(const QString& path,
                                       const QList<SubCtx::SubtitleDialog>& images,
                                       bool& hasImages, QString& outputPath, QWidget* parent) = 0;
    // The new-project dialog, pre-filled from the video path when there is one.
    virtual bool newProject(const QString& videoPath, NewProjectInfo& info, QWidget* parent) = 0;

    // The host of managers made without one. The one with the real boxes and dialogs lives on a
    // higher floor, so start-up installs it; null until then. Not owned.
    static void setDefaultHost(ProjectManageHost* host);
    static ProjectManageHost* defaultHost();
};
