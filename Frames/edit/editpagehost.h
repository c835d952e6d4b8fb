#pragma once
// Every box and dialog the edit page opens, behind one object that tests replace: the message
// boxes, file choosers, text and font inputs, toasts, the project manager's questions and the
// dialogs of features that live elsewhere.

#include "Frames/defaultprojectmanagehost.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

class EditPageHost : public DefaultProjectManageHost
{
public:
    // The dialogs of later features the page holds; each is made once, hidden.
    enum class Dialog {
        SmartTranslate, MatchedTerm, UnitConversion,
        AssShow, FindReplace, LookupWord, ChineseConversion, JumpTime, PlayerControl, CheckError,
        WordsHighlight, ConsistencyCheck, TypoCheck, TermsCheck, TermConflictProcess,
        ConflictTerms, AssMaskEdit, AssPictureEdit, GrabVideoSubtitle, LocateLine,
        FileTransferNotify,
        // AI tools.
        TimeProofread
    };

    int messageBox(const Common::MessageBoxRequest& request) override;
    virtual QStringList chooseFiles(const Common::FileChooserRequest& request);
    // False when cancelled.
    virtual bool inputText(QWidget* parent, const QString& title, const QString& label,
                           QString& text);
    virtual bool chooseFont(QWidget* parent, QFont& font);
    // A message that fades by itself, not a modal box.
    virtual void toast(QWidget* parent, const QString& text, const QSize& size, int displayTimeMs);
    virtual QWidget* createDialog(Dialog dialog, QWidget* parent);
    // A dialog the page runs modally; its QDialog::exec result.
    virtual int execDialog(QDialog* dialog);

    // The questions of the project manager go through messageBox as well.
    bool question(const QString& text, QWidget* parent) override;
    void information(const QString& text, QWidget* parent) override;
    QString saveFileName(const QString& defaultPath, const QString& filter,
                         QWidget* parent) override;

    // Yes/No with the translated "No(&N)" and "Yes(&Y)"; true on Yes.
    bool askYesNo(const QString& text, QWidget* parent, const QString& title = {});
    // An information box with one OK button.
    void inform(const QString& text, QWidget* parent, const QString& title = {});
};
