/*
 * Shows what is about to be downloaded and lets the user pick the target folder. The constructor
 * fills the path line from a folder remembered for the whole process, and the caller supplies
 * names and size through setFileInfo. Browse changes only the line and the free space text;
 * Download stores the line as the remembered folder and accepts, while Cancel rejects and leaves
 * it alone. Afterwards the caller can read targetFolder from the dialog, or lastFolder without
 * one.
 */
#include "Frames/cloud/netdiskdownloadfiledialog.h"

#include "core/common_files.h"
#include "core/common_format.h"
#include "core/globalsettings.h"
#include "widgets/common_filechooser.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace {

// Characters in one line of the tool tip, not pixels.
constexpr int kToolTipLineLength = 100;

// One string shared by all dialogs of the process and created on first use. It is returned by
// reference so that callers can assign to it; empty means that no folder is remembered.
QString& sharedLastFolder()
{
    static QString folder;
    return folder;
}

QFrame* line(QWidget* parent, const char* name)
{
    auto* result = new QFrame(parent);
    result->setObjectName(QLatin1String(name));
    result->setFrameShape(QFrame::HLine);
    result->setFrameShadow(QFrame::Sunken);
    return result;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(QLatin1String(name));
    result->setFixedSize(80, 30);
    return result;
}

// Cuts at a fixed count, so a break can fall inside a file name. A text of 250 characters becomes
// pieces of 100, 100 and 50 with two breaks; one of exactly 100 gets none, and an empty text stays
// empty.
QString withLineBreaks(const QString& text)
{
    QString broken;
    for (int i = 0; i < text.size(); i += kToolTipLineLength) {
        if (i > 0)
            broken += QLatin1Char('\n');
        broken += text.mid(i, kToolTipLineLength);
    }
    return broken;
}

} // namespace

NetDiskDownloadFileDialog::NetDiskDownloadFileDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("NetDiskDownloadFileDialog"));
    setFixedSize(600, 226);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/netdisk_download.qss"), QStringLiteral("UTF-8")));
    // Must come before the lines below, which write to the path line and the free space label it
    // creates.
    buildForm();
    // The program's own folder is not writable here; the user data folder is.
    if (sharedLastFolder().isEmpty())
        sharedLastFolder() = GlobalSettings::instance()->value(GlobalSettings::UserDataPath);
    m_lineEdit->setText(sharedLastFolder());
    updateFreeSpace(sharedLastFolder());
}

void NetDiskDownloadFileDialog::buildForm()
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(line(this, "line_2"));

    auto* base = new QFrame(this);
    base->setObjectName(QStringLiteral("baseNetDiskFrame"));
    auto* grid = new QGridLayout(base);
    grid->setSpacing(6);
    grid->setContentsMargins(30, 30, 30, 30);
    auto* image = new QLabel(base);
    image->setObjectName(QStringLiteral("imgLabel"));
    image->setFixedSize(28, 28);
    m_fnamesLabel = new QLabel(base);
    m_fnamesLabel->setObjectName(QStringLiteral("fnamesLabel"));
    // setFileInfo shortens the names to this label's current width, and the minimum keeps that
    // width usable before the layout has run.
    m_fnamesLabel->setMinimumWidth(466);
    m_fileSizeLabel = new QLabel(base);
    m_fileSizeLabel->setObjectName(QStringLiteral("fileSizeLabel"));
    auto* dirDesc = new QLabel(tr("Download to"), base);
    dirDesc->setObjectName(QStringLiteral("dirDescLabel"));
    m_lineEdit = new QLineEdit(base);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setFixedHeight(28);
    auto* browse = button(base, "browseButton", tr("Browse"));
    m_freeSpaceLabel = new QLabel(base);
    m_freeSpaceLabel->setObjectName(QStringLiteral("freeSpaceLabel"));
    grid->addWidget(image, 1, 0);
    grid->addWidget(m_fnamesLabel, 1, 1);
    grid->addWidget(m_fileSizeLabel, 2, 1);
    grid->addWidget(dirDesc, 3, 0);
    grid->addWidget(m_lineEdit, 3, 1);
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Fixed, QSizePolicy::Minimum), 3, 2);
    grid->addWidget(browse, 3, 3);
    grid->addWidget(m_freeSpaceLabel, 4, 1);
    column->addWidget(base);
    column->addWidget(line(this, "line"));

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("bottomNetDiskFrame"));
    auto* row = new QHBoxLayout(bottom);
    row->setSpacing(24);
    row->setContentsMargins(0, 12, 0, 12);
    row->addStretch();
    auto* cancel = button(bottom, "cancelButton", tr("Cancel"));
    auto* download = button(bottom, "downloadButton", tr("Download"));
    row->addWidget(cancel);
    row->addWidget(download);
    row->addItem(new QSpacerItem(180, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(bottom);

    connect(browse, &QPushButton::clicked, this, &NetDiskDownloadFileDialog::on_browseButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &NetDiskDownloadFileDialog::on_cancelButton_clicked);
    connect(download, &QPushButton::clicked, this, &NetDiskDownloadFileDialog::on_downloadButton_clicked);
}

// Joins the names with slashes and, if they don't fit the label, shortens them and adds the number
// of files. The tool tip carries the full list in either case.
void NetDiskDownloadFileDialog::setFileInfo(const QStringList& names, qint64 totalSize)
{
    const QString text = names.join(QLatin1Char('/'));
    const QFontMetrics metrics(m_fnamesLabel->font());
    const int width = m_fnamesLabel->width();
    if (metrics.horizontalAdvance(text) > width) {
        const QString count = tr("%1 files").arg(names.size());
        // Room for the count is taken off first so that it is never cut: with a label of 466
        // pixels and a count of 60, the names get 406.
        m_fnamesLabel->setText(metrics.elidedText(text, Qt::ElideRight, width - metrics.horizontalAdvance(count))
                               + count);
    } else {
        m_fnamesLabel->setText(text);
    }
    m_fnamesLabel->setToolTip(withLineBreaks(text));
    m_fileSizeLabel->setText(tr("File size: %1").arg(Common::formatFileSize(totalSize)));
}

// Returns what the line holds now, typed or browsed, without outer spaces; it can be empty or name
// a folder that doesn't exist.
QString NetDiskDownloadFileDialog::targetFolder() const
{
    return m_lineEdit->text().trimmed();
}

// Empty until the first dialog has been constructed, then the user data folder until a download is
// confirmed.
QString NetDiskDownloadFileDialog::lastFolder()
{
    return sharedLastFolder();
}

void NetDiskDownloadFileDialog::updateFreeSpace(const QString& folder)
{
    const QStorageInfo volume(folder);
    // For a path on no known volume the label keeps its earlier text.
    if (!volume.isValid())
        return;
    // Both values go into one arg call, so a percent sign in the root path can't be taken for a
    // placeholder.
    m_freeSpaceLabel->setText(tr("%1 disk remaining space: %2")
                                  .arg(volume.rootPath(), Common::formatFileSize(volume.bytesAvailable())));
}

void NetDiskDownloadFileDialog::on_browseButton_clicked()
{
    Common::FileChooserRequest request;
    request.kind = Common::FileChooserRequest::Folder;
    request.parent = this;
    request.caption = tr("Select a dir");
    request.options = QFileDialog::ShowDirsOnly;
    const QStringList chosen = Common::execFileChooser(request);
    // Without a chosen folder the line and the free space text stay as they were.
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return;
    m_lineEdit->setText(chosen.constFirst());
    updateFreeSpace(chosen.constFirst());
}

void NetDiskDownloadFileDialog::on_downloadButton_clicked()
{
    // Stored before accept(), so handlers of the accepted signal already see the new folder in
    // lastFolder(). An empty line is stored too, and the next dialog then starts from the user
    // data folder again.
    sharedLastFolder() = targetFolder();
    accept();
}

void NetDiskDownloadFileDialog::on_cancelButton_clicked()
{
    reject();
}
