#include "Frames/video/adsettingdialog.h"

#include <QFormLayout>
#include <QLineEdit>

AdSettingDialog::AdSettingDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("ad setting"));
    auto* form = new QFormLayout(this);
    headVideoEdit = pathEdit("headVideoEdit");
    headSubtitleEdit = pathEdit("headSubtitleEdit");
    bodySubtitleEdit = pathEdit("bodySubtitleEdit");
    tailVideoEdit = pathEdit("tailVideoEdit");
    tailSubtitleEdit = pathEdit("tailSubtitleEdit");
    form->addRow(tr("head video"), headVideoEdit);
    form->addRow(tr("head subtitle"), headSubtitleEdit);
    form->addRow(tr("body subtitle"), bodySubtitleEdit);
    form->addRow(tr("tail video"), tailVideoEdit);
    form->addRow(tr("tail subtitle"), tailSubtitleEdit);
}

QLineEdit* AdSettingDialog::pathEdit(const char* name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

FFmpegContext::AdParams AdSettingDialog::adParams() const
{
    FFmpegContext::AdParams params;
    params.headVideo = headVideoEdit->text();
    params.headSubtitle = headSubtitleEdit->text();
    params.bodySubtitle = bodySubtitleEdit->text();
    params.tailVideo = tailVideoEdit->text();
    params.tailSubtitle = tailSubtitleEdit->text();
    return params;
}
