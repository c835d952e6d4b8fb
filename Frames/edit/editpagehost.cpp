#include "Frames/edit/editpagehost.h"

#include "Frames/asseditor/assmaskeditdialog.h"
#include "Frames/asseditor/asspictureeditdialog.h"
#include "Frames/asseditor/assshowdialog.h"
#include "Frames/checker/checkerrordialog.h"
#include "Frames/checker/conflicttermsdialog.h"
#include "Frames/checker/consistencycheckdialog.h"
#include "Frames/cloud/filetransfernotifydialog.h"
#include "Frames/cloud/smarttranslatedialog.h"
#include "Frames/linedialogs/chineseconversiondialog.h"
#include "Frames/linedialogs/findreplacedialog.h"
#include "Frames/linedialogs/jumptimedialog.h"
#include "Frames/linedialogs/locatelinedialog.h"
#include "Frames/linedialogs/lookupworddialog.h"
#include "Frames/linedialogs/playercontroldialog.h"
#include "Frames/ocr/grabvideosubtitledialog.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "Frames/termbase/termconflictprocessdialog.h"
#include "Frames/termbase/termscheckdialog.h"
#include "Frames/termbase/typocheckdialog.h"
#include "Frames/timing/timeproofreaddialog.h"
#include "Frames/video/unitconversiondialog.h"
#include "widgets/wordshighlightdialog.h"
#include "widgets/messagewidget.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontDialog>
#include <QInputDialog>

int EditPageHost::messageBox(const Common::MessageBoxRequest& request)
{
    return Common::execMessageBox(request);
}

QStringList EditPageHost::chooseFiles(const Common::FileChooserRequest& request)
{
    return Common::execFileChooser(request);
}

bool EditPageHost::inputText(QWidget* parent, const QString& title, const QString& label,
                             QString& text)
{
    bool ok = false;
    const QString entered = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    if (ok)
        text = entered;
    return ok;
}

bool EditPageHost::chooseFont(QWidget* parent, QFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (ok)
        font = chosen;
    return ok;
}

void EditPageHost::toast(QWidget* parent, const QString& text, const QSize& size,
                         int displayTimeMs)
{
    Common::showMessage(parent, text, size, displayTimeMs);
}

QWidget* EditPageHost::createDialog(Dialog dialog, QWidget* parent)
{
    switch (dialog) {
    case Dialog::SmartTranslate:
        return new SmartTranslateDialog(parent);
    case Dialog::MatchedTerm:
        return new MatchedTermDialog(parent);
    case Dialog::UnitConversion:
        return new UnitConversionDialog(parent);
    case Dialog::AssShow:
        return new AssShowDialog(parent);
    case Dialog::FindReplace:
        return new FindReplaceDialog(parent);
    case Dialog::LookupWord:
        return new LookupWordDialog(parent);
    case Dialog::ChineseConversion:
        return new ChineseConversionDialog(parent);
    case Dialog::JumpTime:
        return new JumpTimeDialog(parent);
    case Dialog::PlayerControl:
        return new PlayerControlDialog(parent);
    case Dialog::CheckError:
        return new CheckErrorDialog(parent);
    case Dialog::WordsHighlight:
        return new WordsHighlightDialog(parent);
    case Dialog::ConsistencyCheck:
        return new ConsistencyCheckDialog(parent);
    case Dialog::TypoCheck:
        return new TypoCheckDialog(parent);
    case Dialog::TermsCheck:
        return new TermsCheckDialog(parent);
    case Dialog::TermConflictProcess:
        return new TermConflictProcessDialog(parent);
    case Dialog::ConflictTerms:
        return new ConflictTermsDialog(parent);
    case Dialog::AssMaskEdit:
        return new AssMaskEditDialog(parent);
    case Dialog::AssPictureEdit:
        return new AssPictureEditDialog(parent);
    case Dialog::GrabVideoSubtitle:
        return new GrabVideoSubtitleDialog(parent);
    case Dialog::LocateLine:
        return new LocateLineDialog(parent);
    case Dialog::FileTransferNotify:
        return new FileTransferNotifyDialog(parent);
    // AI tools.
    case Dialog::TimeProofread:
        return new TimeProofreadDialog(parent);
    }
    return nullptr;
}

int EditPageHost::execDialog(QDialog* dialog)
{
    return dialog->exec();
}

bool EditPageHost::question(const QString& text, QWidget* parent)
{
    return askYesNo(text, parent);
}

void EditPageHost::information(const QString& text, QWidget* parent)
{
    inform(text, parent);
}

QString EditPageHost::saveFileName(const QString& defaultPath, const QString& filter,
                                   QWidget* parent)
{
    Common::FileChooserRequest request;
    request.kind = Common::FileChooserRequest::SaveFile;
    request.parent = parent;
    request.directory = defaultPath;
    request.filter = filter;
    const QStringList chosen = chooseFiles(request);
    return chosen.isEmpty() ? QString() : chosen.first();
}

bool EditPageHost::askYesNo(const QString& text, QWidget* parent, const QString& title)
{
    return messageBox(Common::yesNoRequest(text, parent, title)) == 1;
}

void EditPageHost::inform(const QString& text, QWidget* parent, const QString& title)
{
    messageBox(Common::informationRequest(text, QCoreApplication::translate("Common", "OK"),
                                          parent, title));
}
