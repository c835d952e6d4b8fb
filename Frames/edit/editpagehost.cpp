#include "Frames/edit/editpagehost.h"

#include "Frames/cloud/smarttranslatedialog.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "Frames/video/unitconversiondialog.h"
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
    }
    return nullptr;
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

int EditPageHost::execDialog(QDialog* dialog)
{
    return dialog->exec();
}
