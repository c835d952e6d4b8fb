#pragma once
// Tests of the edit page's current line and saving: a host that answers every box and dialog and
// records it, a guard that fails on a real modal box, and a document put into the page the way
// an open leaves it.

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "core/globalsettings.h"
#include "table/lineeditdialogs.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "widgets/common_boxes.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

// Answers boxes from a queue (a question's Yes is 1; an empty queue answers -1), offers
// `saveAsPath` as the file to save to, and confirms a dialog with `password` typed into every field unless it is null.
class RecordingEditPageHost : public EditPageHost
{
public:
    int messageBox(const Common::MessageBoxRequest& request) override
    {
        boxes << request.text;
        return answers.isEmpty() ? -1 : answers.takeFirst();
    }
    void toast(QWidget*, const QString& text, const QSize&, int) override { toasts << text; }
    QString saveFileName(const QString&, const QString&, QWidget*) override
    {
        boxes << QStringLiteral("save dialog");
        return saveAsPath;
    }
    int execDialog(QDialog* dialog) override
    {
        dialogs << dialog->metaObject()->className();
        if (password.isNull())
            return QDialog::Rejected;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            edit->setText(password);
        if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("okButton")))
            ok->click();
        else
            dialog->accept();
        return dialog->result();
    }

    QStringList boxes;
    QStringList toasts;
    QStringList dialogs;
    QList<int> answers;
    QString password;
    QString saveAsPath;
};

// Records the text of every box that did not go through the page's host.
class RealBoxGuard
{
public:
    RealBoxGuard()
    {
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            texts << request.text;
            return -1;
        });
    }
    ~RealBoxGuard() { Common::setMessageBoxHandler({}); }

    QStringList texts;
};

inline SubtitleTableView* subtitleTable(SubtitleEditPage& page)
{
    return page.findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"));
}

// The document in the table and the project data, `path` as the current file.
inline void putDocument(SubtitleEditPage& page, const SubCtx::SubtitleData& document,
                        const QString& path)
{
    page.projectData().loadParts(document, path);
    subtitleTable(page)->subtitleModel()->load(document);
    page.setCurrentFile(path);
}

// The table's signal reaches the page once the table wiring is in place; the slot is called
// here too, which a second call from the signal leaves as it is.
inline void selectLine(SubtitleEditPage& page, int row)
{
    subtitleTable(page)->selectRow(row);
    page.onCurDialogChanged(row);
}

// "Change time" answered with `offsetMs` for all lines, as a user shifts every line.
inline void shiftAllLines(SubtitleEditPage& page, int offsetMs)
{
    class ShiftAll : public LineEditDialogs
    {
    public:
        explicit ShiftAll(int offsetMs) : m_offsetMs(offsetMs) {}
        bool offsetTime(QWidget*, int, OffsetTime& result) override
        {
            result.mode = 1;
            result.offset = m_offsetMs;
            result.target = 2;
            return true;
        }

    private:
        int m_offsetMs;
    } answers(offsetMs);
    LineEditDialogs::install(&answers);
    page.on_offsetTimeButton_clicked();
    LineEditDialogs::install(nullptr);
}
