// Packing the files of one export into one archive beside them, then removing the loose files.

#include "Frames/filetools/exportmultilangsdialog.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "widgets/common_boxes.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace {

QString archiveExtension(const QString& format)
{
    if (format == QLatin1String("rar"))
        return QStringLiteral(".rar");
    if (format == QLatin1String("7zip"))
        return QStringLiteral(".7z");
    return QStringLiteral(".zip");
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
    m_run.folder = folder;
    m_run.program = program;
    m_run.rar = rar;
    const QStringList arguments =
        rar ? QStringList{QStringLiteral("a"), m_run.temporaryPath, QStringLiteral("--")} + names
            : QStringList{QStringLiteral("--format"), format, QStringLiteral("-cvf"), m_run.temporaryPath}
                  + Common::bsdtarMembers(names);
    m_okButton->setEnabled(false);
    startArchiver(arguments, &ExportMultiLangsDialog::onCompressFinished, true);
}

void ExportMultiLangsDialog::startArchiver(const QStringList& arguments,
                                           void (ExportMultiLangsDialog::*finished)(int, QProcess::ExitStatus),
                                           bool logOutput)
{
    auto* process = new QProcess(this);
    m_archiver = process;
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, finished);
    connect(process, &QProcess::errorOccurred, this, &ExportMultiLangsDialog::onCompressErrorOccurred);
    if (logOutput) {
        connect(process, &QProcess::readyReadStandardOutput, this, [process] {
            qDebug().noquote() << QString::fromUtf8(process->readAllStandardOutput());
        });
    }
    connect(process, &QProcess::readyReadStandardError, this, [process] {
        qDebug().noquote() << QString::fromUtf8(process->readAllStandardError());
    });
    process->setWorkingDirectory(m_run.folder);
    process->start(m_run.program, arguments, QIODevice::ReadWrite);
    qDebug().noquote() << m_run.program << arguments.join(QLatin1Char(' '));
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
    // An archiver that took a name for an option can end well with an empty archive: the files
    // go only once the archive lists every one of them.
    m_archiver->disconnect(this);
    m_archiver->deleteLater();
    startArchiver(m_run.rar ? QStringList{QStringLiteral("lb"), m_run.temporaryPath}
                            : QStringList{QStringLiteral("-tf"), m_run.temporaryPath},
                  &ExportMultiLangsDialog::onListingFinished, false);
}

void ExportMultiLangsDialog::onListingFinished(int exitCode, QProcess::ExitStatus status)
{
    const QStringList members = QString::fromUtf8(m_archiver->readAllStandardOutput())
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (status != QProcess::NormalExit || exitCode != 0 || members.size() != m_run.files.size()) {
        QFile::remove(m_run.temporaryPath);
        endArchiving(tr("The archive holds %1 of the %2 files; the files were kept.")
                         .arg(members.size())
                         .arg(m_run.files.size()));
        return;
    }
    if (!Common::renameOver(m_run.temporaryPath, m_run.finalPath)) {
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
