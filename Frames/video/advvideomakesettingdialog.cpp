#include "Frames/video/advvideomakesettingdialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProcess>
#include <QVBoxLayout>

AdvVideoMakeSettingDialog::AdvVideoMakeSettingDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("advanced"));
    argsEdit = new QLineEdit(this);
    argsEdit->setObjectName(QStringLiteral("argsEdit"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(argsEdit);
    layout->addWidget(buttons);
}

void AdvVideoMakeSettingDialog::setVideoFile(const QString& path)
{
    m_videoFile = path;
}

QStringList AdvVideoMakeSettingDialog::customArgs() const
{
    return QProcess::splitCommand(argsEdit->text());
}

void AdvVideoMakeSettingDialog::setArgs(const QStringList& arguments)
{
    argsEdit->setText(arguments.join(QLatin1Char(' ')));
}

void AdvVideoMakeSettingDialog::resetArgs()
{
    argsEdit->clear();
    setForcedPixelFormat({});
}

void AdvVideoMakeSettingDialog::setProfileLevelEnabled(bool enabled)
{
    m_profileLevelEnabled = enabled;
}

void AdvVideoMakeSettingDialog::setForcedPixelFormat(const QString& name)
{
    m_forcedPixelFormat = name;
}
