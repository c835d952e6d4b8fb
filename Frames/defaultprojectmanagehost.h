#pragma once
// The real boxes and dialogs. Start-up installs it as the project manager's default host.

#include "project/projectmanagehost.h"
#include "widgets/common_boxes.h"

class QDialog;

class DefaultProjectManageHost : public ProjectManageHost
{
public:
    bool question(const QString& text, QWidget* parent) override;
    int yesNoCancel(const QString& text, QWidget* parent) override;
    void information(const QString& text, QWidget* parent) override;
    QString saveFileName(const QString& defaultPath, const QString& filter,
                         QWidget* parent) override;
    bool importFile(const QString& inputPath, const SubCtx::SubtitleData& document,
                    const QString& text, const QString& codecName, int format, bool imageMode,
                    QWidget* parent, ImportDialogResult& result) override;
    bool chooseFrameRate(double presetRate, double& chosen, QWidget* parent) override;
    bool previewImageSubtitles(const QString& path, const QList<SubCtx::SubtitleDialog>& images,
                               bool& hasImages, QString& outputPath, QWidget* parent) override;
    bool newProject(const QString& videoPath, NewProjectInfo& info, QWidget* parent) override;

    // The index of the button clicked, -1 when closed without one.
    virtual int messageBox(const Common::MessageBoxRequest& request);
    // Runs a dialog modally; answers its result code.
    virtual int execDialog(QDialog* dialog);

protected:
    // NewProjectDialog in `mode`, preset from the video path; false when rejected.
    static bool runNewProjectDialog(int mode, const QString& videoPath, NewProjectInfo& info,
                                    QWidget* parent);
};
