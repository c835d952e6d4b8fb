#pragma once
// File and folder choosers. Every chooser goes through one handler, so headless runs can answer
// them without a modal window.

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <functional>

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

} // namespace Common
