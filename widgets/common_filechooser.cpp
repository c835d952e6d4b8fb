/*
 * Turns each file or folder question into one request and sends it either to an installed handler
 * or to Qt's own dialogs. Answers travel back as a list of paths, and the functions that promise a
 * single path take the first one. The handler is shared by the whole process and looked up at each
 * call, so replacing it affects the next chooser.
 */
#include "widgets/common_filechooser.h"

namespace Common {

namespace {
// Holds the one handler behind a function, so it exists from the first use on, whichever caller
// comes first.
FileChooserHandler& chooserHandler()
{
    static FileChooserHandler handler;
    return handler;
}

// Brings Qt's differing return types to one list. The call blocks until the user closes the
// dialog.
QStringList runRealChooser(const FileChooserRequest& r)
{
    switch (r.kind) {
    case FileChooserRequest::OpenFile: {
        const QString path = QFileDialog::getOpenFileName(r.parent, r.caption, r.directory,
                                                          r.filter, r.selectedFilter, r.options);
        // Qt reports a cancelled dialog as an empty string. It becomes an empty list, not a list
        // holding one empty path, so testing isEmpty() is enough for every kind.
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    case FileChooserRequest::OpenFiles:
        return QFileDialog::getOpenFileNames(r.parent, r.caption, r.directory, r.filter,
                                             r.selectedFilter, r.options);
    case FileChooserRequest::SaveFile: {
        const QString path = QFileDialog::getSaveFileName(r.parent, r.caption, r.directory,
                                                          r.filter, r.selectedFilter, r.options);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    case FileChooserRequest::Folder: {
        // A folder request has no use for the filter fields; only caption, directory and options
        // count.
        const QString path =
            QFileDialog::getExistingDirectory(r.parent, r.caption, r.directory, r.options);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    }
    // Reached only with a kind outside the enumeration; it then looks like a cancelled dialog.
    return {};
}

// The reverse of the wrapping above: {"/a", "/b"} gives "/a", and an empty list gives an empty
// string.
QString firstPath(const QStringList& paths)
{
    return paths.isEmpty() ? QString() : paths.first();
}

FileChooserRequest makeRequest(FileChooserRequest::Kind kind, QWidget* parent,
                               const QString& caption, const QString& directory,
                               const QString& filter, QString* selectedFilter,
                               QFileDialog::Options options)
{
    FileChooserRequest request;
    request.kind = kind;
    request.parent = parent;
    request.caption = caption;
    request.directory = directory;
    request.filter = filter;
    // Only the pointer is stored, so the caller's string must live until the chooser returns; the
    // dialog or handler can write the picked filter through it.
    request.selectedFilter = selectedFilter;
    request.options = options;
    return request;
}
} // namespace

void setFileChooserHandler(FileChooserHandler handler)
{
    chooserHandler() = std::move(handler);
}

QStringList execFileChooser(const FileChooserRequest& request)
{
    // The test comes first because an empty std::function throws when called; empty means the real
    // dialogs.
    if (chooserHandler())
        return chooserHandler()(request);
    return runRealChooser(request);
}

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                        const QString& filter, QString* selectedFilter,
                        QFileDialog::Options options)
{
    return firstPath(execFileChooser(makeRequest(FileChooserRequest::OpenFile, parent, caption,
                                                 directory, filter, selectedFilter, options)));
}

// The one wrapper that passes the list on whole, so several chosen paths survive.
QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter, QString* selectedFilter,
                             QFileDialog::Options options)
{
    return execFileChooser(makeRequest(FileChooserRequest::OpenFiles, parent, caption, directory,
                                       filter, selectedFilter, options));
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                        const QString& filter, QString* selectedFilter,
                        QFileDialog::Options options)
{
    return firstPath(execFileChooser(makeRequest(FileChooserRequest::SaveFile, parent, caption,
                                                 directory, filter, selectedFilter, options)));
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& directory,
                             QFileDialog::Options options)
{
    // No filter text and a null filter pointer: a handler that writes selectedFilter back has to
    // check it first.
    return firstPath(execFileChooser(makeRequest(FileChooserRequest::Folder, parent, caption,
                                                 directory, {}, nullptr, options)));
}

} // namespace Common
