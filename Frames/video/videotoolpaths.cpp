/*
 * Refuses paths a tool window cannot work with and tells the user why in a toast, so the caller
 * only tests the returned bool. checkPath stops at the first check that fails, and the texts are
 * looked up in one translation context because free functions have no tr() of their own.
 */
#include "Frames/video/videotoolpaths.h"

#include "widgets/messagewidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSize>

namespace VideoToolPaths {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("VideoToolPaths", text);
}

bool folderHasEntries(const QString& folder)
{
    return !QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

void toast(QWidget* window, const QString& text)
{
    Common::showMessage(window, text, QSize(200, 80), 3000);
}

bool checkPath(QWidget* window, const QString& path, const QString& label, bool isOutput)
{
    if (path.isEmpty()) {
        toast(window, label + tr(" input file_path cann't be empty."));
        return false;
    }
    const QFileInfo info(path);
    if (!isOutput && !info.exists()) {
        toast(window, label + tr(" input file_path does not exist."));
        return false;
    }
    // An existing but empty folder is refused like a missing one, since both list no entries.
    if (!folderHasEntries(info.absolutePath())) {
        toast(window, label + tr(" input file_path is invalid."));
        return false;
    }
    return true;
}

bool outputIsInput(QWidget* window, const QString& output, const QString& input)
{
    // canonicalFilePath resolves links and is empty for a file that does not exist, so a new
    // output passes.
    const QString outputPath = QFileInfo(output).canonicalFilePath();
    if (outputPath.isEmpty() || outputPath != QFileInfo(input).canonicalFilePath())
        return false;
    toast(window, tr("The output file cannot be one of the input files!"));
    return true;
}

QString logGrey()
{
    return QStringLiteral("#989898");
}

QString verdict(int exitCode)
{
    if (exitCode == 0)
        return tr("success.");
    if (exitCode == 1)
        return tr("failed.");
    return tr("cancel.");
}

} // namespace VideoToolPaths
