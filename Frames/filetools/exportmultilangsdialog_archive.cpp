// Packing the files of one export into one archive beside them, then removing the loose files.

#include "Frames/filetools/exportmultilangsdialog.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "widgets/common_boxes.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <cstdio>

namespace {

QString archiveExtension(const QString& format)
{
    if (format == QLatin1String("rar"))
        return QStringLiteral(".rar");
    if (format == QLatin1String("7zip"))
        return QStringLiteral(".7z");
    return QStringLiteral(".zip");
}

// Replaces an existing archive in one step, so a failed rename never loses it.
bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

void ExportMultiLangsDialog::compressFiles(const QString& format)
{
    if (m_exportedFiles.isEmpty() || isArchiving())
        return;
    const bool rar = format == QLatin1String("rar");
    const QString folder = outputDir();
    const QString extension = archiveExtension(format);
    m_run.files = m_exportedFiles;
    m_run.finalPath = Common::fitFileName(folder + QLatin1Char('/') + m_baseName, extension);
    // Absolute, so a base name beginning with "-" is never taken for an option.
    m_run.temporaryPath = Common::uniqueFilePath(
        Common::fitFileName(folder + QLatin1Char('/') + m_baseName, QStringLiteral(".partial") + extension));
    const QString program = Common::toolPath(rar ? QStringLiteral("rar") : QStringLiteral("bsdtar"));
    if (program.isEmpty()) {
        endArchiving(tr("No archiver \"%1\" was found; the files were kept.")
                         .arg(rar ? QStringLiteral("rar") : QStringLiteral("bsdtar")));
        return;
    }
    QStringList names;
    for (const QString& path : qAsConst(m_run.files))
        names << QFileInfo(path).fileName();
    const QStringList arguments =
        (rar ? QStringList{QStringLiteral("a"), m_run.temporaryPath}
             : QStringList{QStringLiteral("--format"), format, QStringLiteral("-cvf"), m_run.temporaryPath})
        + QStringList{QStringLiteral("--")} + names;

    auto* process = new QProcess(this);
    m_archiver = process;
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &ExportMultiLangsDialog::onCompressFinished);
    connect(process, &QProcess::errorOccurred, this, &ExportMultiLangsDialog::onCompressErrorOccurred);
    connect(process, &QProcess::readyReadStandardOutput, this, [process] {
        qDebug().noquote() << QString::fromUtf8(process->readAllStandardOutput());
    });
    connect(process, &QProcess::readyReadStandardError, this, [process] {
        qDebug().noquote() << QString::fromUtf8(process->readAllStandardError());
    });
    process->setWorkingDirectory(folder);
    m_okButton->setEnabled(false);
    process->start(program, arguments, QIODevice::ReadWrite);
    qDebug().noquote() << program << arguments.join(QLatin1Char(' '));
}

void ExportMultiLangsDialog::onCompressFinished(int exitCode, QProcess::ExitStatus status)
{
    if (status != QProcess::NormalExit || exitCode != 0) {
        QFile::remove(m_run.temporaryPath);
        endArchiving(status == QProcess::NormalExit
                         ? tr("The archiver ended with code %1; the files were kept.").arg(exitCode)
                         : tr("The archiver stopped before it finished; the files were kept."));
        return;
    }
    if (!renameOver(m_run.temporaryPath, m_run.finalPath)) {
        QFile::remove(m_run.temporaryPath);
        endArchiving(tr("The archive could not be saved as %1; the files were kept.").arg(m_run.finalPath));
        return;
    }
    QStringList kept;
    for (const QString& path : qAsConst(m_run.files))
        if (!QFile::remove(path))
            kept << path;
    qDebug() << "Files Deleted";
    endArchiving(kept.isEmpty() ? QString()
                                : tr("These files are in the archive but could not be removed:\n%1")
                                      .arg(kept.join(QLatin1Char('\n'))));
}

void ExportMultiLangsDialog::onCompressErrorOccurred(QProcess::ProcessError error)
{
    // Every other error is followed by finished().
    if (error != QProcess::FailedToStart)
        return;
    QFile::remove(m_run.temporaryPath);
    endArchiving(tr("The archiver could not be started; the files were kept."));
}

// The files were written either way, so the dialog closes.
void ExportMultiLangsDialog::endArchiving(const QString& failure)
{
    if (m_archiver) {
        m_archiver->disconnect(this);
        m_archiver->deleteLater();
        m_archiver = nullptr;
    }
    m_okButton->setEnabled(true);
    if (!failure.isEmpty())
        Common::informationBox(failure, tr("OK"), this);
    accept();
}
