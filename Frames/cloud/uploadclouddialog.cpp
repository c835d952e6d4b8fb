/*
 * Builds a small form with one check box that asks whether the open subtitle is to be uploaded
 * too, and reports the answer. The constructor sets the box from the subtitle path, and Ok and
 * Close end the dialog with accept and reject. No upload happens here: the caller runs the dialog,
 * looks at its result and then reads the box.
 */
#include "Frames/cloud/uploadclouddialog.h"

#include "Frames/cloud/taskform.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

UploadCloudDialog::UploadCloudDialog(const QString& subtitleFile, const QString& /*videoFile*/,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("UploadCloudDialog"));
    setWindowTitle(tr("Upload to cloud"));
    setFixedSize(350, 200);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* label = new QLabel(tr("Upload video file and  create a new task "), this);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedHeight(40);
    layout->addWidget(label);
    m_uploadSubtitle = new QCheckBox(tr("Upload subtitle"), this);
    m_uploadSubtitle->setObjectName(QStringLiteral("uploadSubCheck"));
    m_uploadSubtitle->setFixedHeight(40);
    // The box can be ticked as soon as a path is given, but it starts ticked only when that file
    // is also on disk. A path to a file not yet written thus gives an enabled, empty box, and an
    // empty path a disabled one.
    m_uploadSubtitle->setEnabled(!subtitleFile.isEmpty());
    m_uploadSubtitle->setChecked(!subtitleFile.isEmpty() && QFileInfo::exists(subtitleFile));
    layout->addWidget(m_uploadSubtitle);
    layout->addStretch();
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("msgLabel"));
    message->setFixedHeight(28);
    row->addWidget(message, 1);
    auto* ok = TaskForm::fixedButton(QStringLiteral("okButton"), tr("Ok"), 70, this);
    auto* close = TaskForm::fixedButton(QStringLiteral("closeButton"), tr("Close"), 70, this);
    row->addWidget(ok);
    row->addWidget(close);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &UploadCloudDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &UploadCloudDialog::on_closeButton_clicked);
}

// Reads the box itself, so the answer holds while the dialog object lives. It is the same after Ok
// and Close, so the result code has to be checked first.
bool UploadCloudDialog::isUploadSubtitleChecked() const
{
    return m_uploadSubtitle->isChecked();
}

void UploadCloudDialog::on_okButton_clicked()
{
    accept();
}

void UploadCloudDialog::on_closeButton_clicked()
{
    reject();
}
