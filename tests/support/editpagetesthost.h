#pragma once
// An edit page under test with a host that records every box, toast and file chooser and
// answers from prepared lists, so no real modal window can appear; lines are loaded straight
// into its table model.

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "core/globalsettings.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "tests/support/catchrealboxes.h"
#include "tests/support/cues.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QDialog>
#include <QStringList>
#include <QUndoStack>

#include <functional>

class EditPageTestHost : public EditPageHost
{
public:
    int messageBox(const Common::MessageBoxRequest& request) override
    {
        boxes << request.text;
        requests << request;
        if (onBox)
            onBox(request);
        return answers.isEmpty() ? -1 : answers.takeFirst();
    }
    QStringList chooseFiles(const Common::FileChooserRequest& request) override
    {
        choosers << request.kind;
        chooserRequests << request;
        return files.isEmpty() ? QStringList() : QStringList{files.takeFirst()};
    }
    void toast(QWidget*, const QString& text, const QSize&, int) override { toasts << text; }
    bool newProject(const QString&, NewProjectInfo&, QWidget*) override
    {
        boxes << QStringLiteral("new project dialog");
        return false;
    }
    int execDialog(QDialog* dialog) override
    {
        executed << dialog->metaObject()->className();
        return onExec ? onExec(dialog) : QDialog::Rejected;
    }

    QStringList boxes;
    // The whole request of every box, for its title, icon and buttons.
    QList<Common::MessageBoxRequest> requests;
    QStringList toasts;
    QStringList files;
    QList<int> answers;
    QList<int> choosers;
    QList<Common::FileChooserRequest> chooserRequests;
    QStringList executed;
    std::function<int(QDialog*)> onExec;
    // What the page shows while a box is open.
    std::function<void(const Common::MessageBoxRequest&)> onBox;
};

inline SubtitleTableView* pageTable(SubtitleEditPage& page)
{
    return page.findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"));
}

inline SubtitleModelBase* pageModel(SubtitleEditPage& page)
{
    return pageTable(page)->subtitleModel();
}

inline SubCtx::SubtitleDialog testLine(int start, int end, const QString& translation,
                                       const QString& original = {})
{
    return cue(start, end, original, translation);
}

// A line from 1 s to 2 s with both texts.
inline SubCtx::SubtitleDialog textLine(const QString& original, const QString& translation)
{
    return testLine(1000, 2000, translation, original);
}

// subType 1 makes an ASS document; an original language makes it count as a created project.
inline void loadLines(SubtitleEditPage& page, const QList<SubCtx::SubtitleDialog>& lines,
                      int subType = 0, int originalLanguage = 0)
{
    SubCtx::SubtitleData document;
    document.subType = subType;
    document.format = subType == 1 ? 1 : 0;
    document.languages.originalLanguage = originalLanguage;
    document.primaryPart.dialogs = lines;
    pageModel(page)->load(document);
}

inline QStringList pageTranslations(SubtitleEditPage& page)
{
    QStringList texts;
    SubtitleModelBase* model = pageModel(page);
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->dialogAt(row).ext.translation;
    return texts;
}
