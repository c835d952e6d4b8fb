#pragma once
// What the edit page needs of the main window that holds it: the worker thread that cuts words,
// marks highlights and encodes graphic subtitles, and the window's periodic task slot. The main
// window lives on a higher floor, so it hands itself over through this interface.

#include "formats/highlighthelper.h"

#include <QList>

#include <functional>

class ExportGraphicDialog;
class SubtitleTableModel;

class EditPageWindow
{
public:
    using HighlightConditionsProvider = std::function<QList<HighlightHelper::HighlightCondition>()>;

    virtual void bindSubtitleModel(SubtitleTableModel* model) = 0;
    virtual void setHighlightConditionsProvider(const HighlightConditionsProvider& provider) = 0;
    virtual void setVisibleRows(int first, int last) = 0;
    // Queued to the worker thread.
    virtual void requestCutForWords() = 0;
    virtual void setPeriodicTask(std::function<void()> task) = 0;
    virtual void setPeriodicTaskActive(bool active) = 0;
    // The dialog's PGS requests go to the worker thread and its answer comes back queued.
    virtual void connectPgsExport(ExportGraphicDialog* /*dialog*/) {}

protected:
    ~EditPageWindow() = default;
};
