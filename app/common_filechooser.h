#pragma once
// File and folder choosers. Every chooser goes through one handler, so headless runs can answer
// them without a modal window.

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace Common {

struct FileChooserRequest {
    enum Kind { OpenFile, OpenFiles, SaveFile, Folder };

    Kind kind = OpenFile;
    QWidget* parent = nullptr;
    QString caption;
    QString directory;
    QString filter;
    QString* selectedFilter = nullptr; // read as the preset and written back, when set
    QFileDialog::Options options;
};

// Answers with the chosen paths: empty when cancelled, one path except for OpenFiles.
using FileChooserHandler = std::function<QStringList(const FileChooserRequest&)>;

// Replaces the choosers by `handler`; an empty handler restores the real ones.
void setFileChooserHandler(FileChooserHandler handler);
QStringList execFileChooser(const FileChooserRequest& request);

QString getOpenFileName(QWidget* parent = nullptr, const QString& caption = {},
                        const QString& directory = {}, const QString& filter = {},
                        QString* selectedFilter = nullptr, QFileDialog::Options options = {});
QStringList getOpenFileNames(QWidget* parent = nullptr, const QString& caption = {},
                             const QString& directory = {}, const QString& filter = {},
                             QString* selectedFilter = nullptr, QFileDialog::Options options = {});
QString getSaveFileName(QWidget* parent = nullptr, const QString& caption = {},
                        const QString& directory = {}, const QString& filter = {},
                        QString* selectedFilter = nullptr, QFileDialog::Options options = {});
QString getExistingDirectory(QWidget* parent = nullptr, const QString& caption = {},
                             const QString& directory = {},
                             QFileDialog::Options options = QFileDialog::ShowDirsOnly);

// Modal dialogs a page opens for another class. The handler gets the built dialog, may set its
// controls, and answers with the dialog's result code instead of running it.
using DialogHandler = std::function<int(QDialog*)>;

// Replaces running the dialogs by `handler`; an empty handler runs them again.
void setDialogHandler(DialogHandler handler);
int execDialog(QDialog* dialog);

} // namespace Common
