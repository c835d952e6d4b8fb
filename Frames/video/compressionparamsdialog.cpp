/*
 * Edits one parameter record: setParams copies it into the fields, OK writes the fields back, and
 * params() hands out the result. Browsing for a video and dropping one both go through takeVideo,
 * which fills the subtitle and output fields as well. The stored record changes only in setParams
 * and on OK, so after a cancel params() still returns what was set before.
 */
#include "Frames/video/compressionparamsdialog.h"
#include "ui_compressionparamsdialog.h"

#include "Frames/video/compressionqueuedialog.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "widgets/common_filechooser.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

// The owner is borrowed and never deleted here, so it has to outlive this dialog.
CompressionParamsDialog::CompressionParamsDialog(CompressionQueueDialog* owner, QWidget* parent)
    : QDialog(parent), ui(new Ui::CompressionParamsDialog), owner(owner)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setAcceptDrops(true);
    // A line edit would take a dropped file as text; with its drops off, the drop reaches the
    // dialog's own dropEvent.
    for (QLineEdit* field : {ui->videoFileEdit, ui->subFileEdit, ui->outputFileEdit, ui->cutTimeRangeEdit})
        field->setAcceptDrops(false);
}

CompressionParamsDialog::~CompressionParamsDialog()
{
    delete ui;
}

void CompressionParamsDialog::setParams(const FFmpegContext::Params& params)
{
    // The whole record is kept, so values without a field here come back unchanged from params().
    m_params = params;
    const QPair<QString, QString> input = params.inputs.value(0);
    ui->videoFileEdit->setText(input.first);
    ui->subFileEdit->setText(input.second);
    ui->outputFileEdit->setText(params.output);
    ui->cutTimeRangeEdit->setText(FFmpegContext::rangesToString(params.ranges));
}

void CompressionParamsDialog::showTimeRangeOnly()
{
    for (QWidget* widget : {static_cast<QWidget*>(ui->videoFileLabel), static_cast<QWidget*>(ui->videoFileEdit),
                            static_cast<QWidget*>(ui->videoFileBrowseButton), static_cast<QWidget*>(ui->subFileLabel),
                            static_cast<QWidget*>(ui->subFileEdit), static_cast<QWidget*>(ui->subFileBrowseButton),
                            static_cast<QWidget*>(ui->outputFileLabel), static_cast<QWidget*>(ui->outputFileEdit),
                            static_cast<QWidget*>(ui->outputFileBrowseButton)})
        widget->hide();
    // The cut is taken from the current height, so a second call would shrink the dialog again.
    setFixedHeight(height() - 96);
}

void CompressionParamsDialog::takeVideo(const QString& path)
{
    ui->videoFileEdit->setText(path);
    // With an owner the subtitle field is overwritten even by an empty result, so no subtitle of
    // the previous video stays behind.
    if (owner)
        ui->subFileEdit->setText(owner->pairSubtitle(path.trimmed()));
    ui->outputFileEdit->setText(
        Common::derivedFilePath(ui->videoFileEdit->text(), tr("_compressed"), QStringLiteral("mp4")));
}

void CompressionParamsDialog::on_videoFileBrowseButton_clicked()
{
    const QString path =
        Common::getOpenFileName(this, tr("video file"), QString(), Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        takeVideo(QDir::toNativeSeparators(path));
}

void CompressionParamsDialog::on_subFileBrowseButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("subtitle file"), QString(),
                                                 tr("Subtitle (*.srt *.ass *.ssa *.zvuml);;all files (*.*)"));
    if (!path.isEmpty())
        ui->subFileEdit->setText(QDir::toNativeSeparators(path));
}

void CompressionParamsDialog::on_outputFileBrowseButton_clicked()
{
    const QString path =
        Common::getSaveFileName(this, tr("output file"), QString(), Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        ui->outputFileEdit->setText(path);
}

void CompressionParamsDialog::on_okButton_clicked()
{
    // The list is replaced by a single pair; further input pairs of the record are not kept.
    m_params.inputs = {{ui->videoFileEdit->text(), ui->subFileEdit->text()}};
    m_params.output = ui->outputFileEdit->text();
    FFmpegContext::parseRanges(ui->cutTimeRangeEdit->text(), m_params.ranges);
    accept();
}

void CompressionParamsDialog::on_cancelButton_clicked()
{
    reject();
}

void CompressionParamsDialog::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
    QDialog::dragEnterEvent(event);
}

void CompressionParamsDialog::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls) {
        const QString path = QDir::toNativeSeparators(url.toLocalFile());
        if (Common::isVideoFileBySuffix(path)) {
            takeVideo(path);
        } else if (Common::isSrtAssOrProjectFile(path)) {
            const bool assFile = QFileInfo(path).suffix().compare(QLatin1String("ass"), Qt::CaseInsensitive) == 0;
            // Beside other files, a subtitle fills only an empty field, unless it is an ".ass"
            // file, which replaces what is there. If pairing has already found a subtitle for a
            // dropped video, an accompanying ".srt" is ignored but an ".ASS" is taken.
            if (urls.size() == 1 || ui->subFileEdit->text().isEmpty() || assFile)
                ui->subFileEdit->setText(path);
        }
    }
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    QDialog::dropEvent(event);
}
