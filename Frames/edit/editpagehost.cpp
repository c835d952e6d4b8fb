#include "Frames/edit/editpagehost.h"

#include "Frames/cloud/smarttranslatedialog.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "Frames/video/unitconversiondialog.h"
#include "Frames/linedialogs/generateblankvideoprogressdialog.h"
#include "media/generateblankvideo.h"
#include "widgets/common_dialogs.h"
#include "widgets/contentpreviewdialog.h"
#include "widgets/messagewidget.h"

#include <QCoreApplication>
#include <QFontDialog>
#include <QInputDialog>
#include <QPushButton>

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

bool EditPageHost::importText(const QString&, bool, TextImport&, QWidget*)
{
    return false;
}

bool EditPageHost::chooseBlankVideo(bool, BlankVideoOptions&, QWidget*)
{
    return false;
}

int EditPageHost::runBlankVideo(GenerateBlankVideo* job, QWidget* parent)
{
    GenerateBlankVideoProgressDialog dialog(job, parent);
    bool cancelled = false;
    // The box's only button is its Cancel.
    if (auto* cancel = dialog.findChild<QPushButton*>())
        QObject::connect(cancel, &QPushButton::clicked, [&cancelled] { cancelled = true; });
    Common::execDialog(&dialog);
    if (dialog.result() == 1)
        return 1;
    return cancelled ? 0 : -1;
}

int EditPageHost::chooseLocalProject(const std::function<void(int)>&, QWidget*)
{
    return -1;
}

bool EditPageHost::chooseLanguagePair(TranslationProperty&, QWidget*)
{
    return false;
}

QString EditPageHost::previewCharset(const QString& file, QWidget* parent)
{
    ContentPreviewDialog dialog(file, parent);
    if (Common::execDialog(&dialog) <= 0)
        return {};
    return dialog.chosenEncoding();
}

bool EditPageHost::inputDouble(QWidget* parent, const QString& title, const QString& label,
                               double& value, double minimum, double maximum, int decimals)
{
    QInputDialog dialog(parent);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    dialog.setInputMode(QInputDialog::DoubleInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setDoubleRange(minimum, maximum);
    dialog.setDoubleDecimals(decimals);
    dialog.setDoubleValue(value);
    if (Common::execDialog(&dialog) <= 0)
        return false;
    value = dialog.doubleValue();
    return true;
}

bool EditPageHost::newProjectWithLines(const QString& videoPath, NewProjectInfo& info,
                                       QWidget* parent)
{
    return runNewProjectDialog(1, videoPath, info, parent);
}

bool EditPageHost::chooseFrameRate(double presetRate, double& chosen, QWidget* parent)
{
    // The video's own rate is not offered: the box always starts from 25.
    Q_UNUSED(presetRate)
    chosen = 25.0;
    return inputDouble(parent, QCoreApplication::translate("SubtitleEditPage", "Enter frame rate dialog box"),
                       QCoreApplication::translate("SubtitleEditPage", "Set the frame rate:"),
                       chosen, 23.0, 100.0, 3);
}
