/*
 * Builds the page's widget tree in code: a sidebar with two tabs beside a stack that holds one
 * page for uploads and one for downloads. Both pages come from the same builder, where a flag
 * selects the object names and the titles. The builder returns its widgets in a plain struct, and
 * buildForm() copies most of them into the page's members before connecting the buttons to their
 * slots. The code that adds tasks puts rows straight into those lists, so the form has to be built
 * before the first task arrives.
 */
#include "Frames/transfer/filetransferpage.h"

#include "core/common_files.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The object name lets a style sheet or findChild() pick out the button. The fixed size sets both
// the minimum and the maximum, so a caller that wants the button to grow has to reset both.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, QSize size)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    result->setFixedSize(size);
    return result;
}

// The rows are widgets laid over the items with setItemWidget(), so the list itself takes neither
// selection nor keyboard focus.
QListWidget* list(QWidget* parent, const QString& name)
{
    auto* result = new QListWidget(parent);
    result->setObjectName(name);
    result->setSelectionMode(QAbstractItemView::NoSelection);
    result->setFocusPolicy(Qt::NoFocus);
    return result;
}

// The widgets of one side (uploads or downloads), named after the side.
struct Side {
    // These pointers are borrowed: each widget belongs to its Qt parent, so the struct can go out
    // of scope once they have been copied.
    QWidget* page;
    QPushButton* runningTab;
    QPushButton* finishedTab;
    // Parent of removeAll, so hiding this frame hides the button too.
    QFrame* placeholder;
    QPushButton* removeAll;
    // Parent of the bar, the speed label and the start and pause buttons, which are hidden along
    // with it.
    QFrame* overall;
    QProgressBar* overallBar;
    QLabel* overallSpeed;
    QPushButton* startAll;
    QPushButton* pauseAll;
    QStackedWidget* stack;
    QListWidget* running;
    QListWidget* finished;
};

// Creates the page as a child of parent but leaves adding it to the stack to the caller, because
// being a child does not make a widget a page of a QStackedWidget.
Side buildSide(QWidget* parent, bool upload)
{
    // Three forms of the word are needed because object names use it at the start, in the middle
    // or with "ing": uploads give "uploadPage", "removeAllUploadFinishedButton" and
    // "uploadingList".
    const QString way = upload ? QStringLiteral("Upload") : QStringLiteral("Download");
    const QString lowerWay = upload ? QStringLiteral("upload") : QStringLiteral("download");
    const QString ing = upload ? QStringLiteral("uploading") : QStringLiteral("downloading");
    // The pointers start out uninitialised, so a field added to the struct must also be set here
    // before the return.
    Side side;
    side.page = new QWidget(parent);
    side.page->setObjectName(lowerWay + QStringLiteral("Page"));
    auto* column = new QVBoxLayout(side.page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QFrame(side.page);
    header->setObjectName(lowerWay + QStringLiteral("HeaderFrame"));
    header->setFixedHeight(70);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 0, 20, 0);
    // This is a free function, so tr() is called through FileTransferPage to keep the texts in
    // that class's translation context.
    side.runningTab = button(header, ing + QStringLiteral("TabButton"),
                             upload ? FileTransferPage::tr("Uploading") : FileTransferPage::tr("Downloading"),
                             QSize(100, 30));
    side.finishedTab = button(header, lowerWay + QStringLiteral("FinishedTabButton"), FileTransferPage::tr("Finished"),
                              QSize(100, 30));
    // Their titles carry a count, so they grow beyond their least width.
    for (QPushButton* tab : {side.runningTab, side.finishedTab}) {
        // button() pinned the tab at 100 by 30; now only the height stays pinned, and the width
        // may be anything from 100 up.
        tab->setMinimumSize(100, 30);
        tab->setMaximumSize(QWIDGETSIZE_MAX, 30);
        // No button group ties the two tabs together, so a click only toggles the one clicked;
        // keeping exactly one of them checked is up to the page's code.
        tab->setCheckable(true);
        headerRow->addWidget(tab);
    }
    // Takes up the free width, which pushes the two frames added after it to the right edge.
    headerRow->addStretch();

    side.placeholder = new QFrame(header);
    side.placeholder->setObjectName(lowerWay + QStringLiteral("PlaceholderFrame"));
    auto* placeholderRow = new QHBoxLayout(side.placeholder);
    placeholderRow->setContentsMargins(0, 0, 0, 0);
    side.removeAll = button(side.placeholder, QStringLiteral("removeAll%1FinishedButton").arg(way),
                            FileTransferPage::tr("Remove all"), QSize(80, 28));
    placeholderRow->addWidget(side.removeAll);
    headerRow->addWidget(side.placeholder);

    side.overall = new QFrame(header);
    side.overall->setObjectName(QStringLiteral("overall%1ProgressFrame").arg(way));
    auto* overallRow = new QHBoxLayout(side.overall);
    overallRow->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(upload ? FileTransferPage::tr("Overall upload progress")
                                    : FileTransferPage::tr("Overall download progress"),
                             side.overall);
    side.overallBar = new QProgressBar(side.overall);
    side.overallBar->setObjectName(QStringLiteral("overall%1ProgressBar").arg(way));
    // The bar counts in percent. Setting 0 explicitly matters, because a new QProgressBar starts
    // in its reset state, below its minimum.
    side.overallBar->setRange(0, 100);
    side.overallBar->setValue(0);
    side.overallBar->setTextVisible(false);
    side.overallBar->setFixedSize(150, 10);
    side.overallSpeed = new QLabel(side.overall);
    side.overallSpeed->setObjectName(QStringLiteral("overall%1SpeedLabel").arg(way));
    // A fixed width keeps the bar and the buttons from shifting as the speed text changes length.
    side.overallSpeed->setFixedWidth(80);
    side.startAll = button(side.overall, QStringLiteral("startAll%1Button").arg(way),
                           FileTransferPage::tr("Start all"), QSize(80, 28));
    side.pauseAll = button(side.overall, QStringLiteral("pauseAll%1Button").arg(way),
                           FileTransferPage::tr("Pause all"), QSize(80, 28));
    overallRow->addWidget(label);
    overallRow->addWidget(side.overallBar);
    overallRow->addWidget(side.overallSpeed);
    overallRow->addWidget(side.startAll);
    overallRow->addWidget(side.pauseAll);
    headerRow->addWidget(side.overall);
    column->addWidget(header);

    side.stack = new QStackedWidget(side.page);
    side.stack->setObjectName(lowerWay + QStringLiteral("Stack"));
    side.running = list(side.stack, ing + QStringLiteral("List"));
    side.finished = list(side.stack, lowerWay + QStringLiteral("FinishedList"));
    // The order of these two calls fixes the indexes: 0 is the running list and 1 the finished
    // one.
    side.stack->addWidget(side.running);
    side.stack->addWidget(side.finished);
    // The stretch factor gives the lists all the height that the 70 pixel header leaves.
    column->addWidget(side.stack, 1);
    return side;
}

} // namespace

// Meant to run once per page: Qt does not accept a second layout on a widget that already has one,
// and the members would be pointed at a second set of widgets.
void FileTransferPage::buildForm()
{
    resize(1177, 739);
    // A widget of our own class paints the ground its sheet gives it only when asked to.
    setAttribute(Qt::WA_StyledBackground);
    // Set on the page itself, the sheet also applies to the children created below and to rows
    // added later.
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/file_transfer.qss"), QStringLiteral("UTF-8")));
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* sidebar = new QFrame(this);
    sidebar->setObjectName(QStringLiteral("sidebarFrame"));
    sidebar->setFixedWidth(200);
    auto* sideColumn = new QVBoxLayout(sidebar);
    sideColumn->setContentsMargins(0, 20, 0, 0);
    sideColumn->setSpacing(0);
    m_uploadTasksTabButton = new QPushButton(tr("Upload tasks"), sidebar);
    m_uploadTasksTabButton->setObjectName(QStringLiteral("uploadTasksTabButton"));
    m_downloadTasksTabButton = new QPushButton(tr("Download tasks"), sidebar);
    m_downloadTasksTabButton->setObjectName(QStringLiteral("downloadTasksTabButton"));
    for (QPushButton* tab : {m_uploadTasksTabButton, m_downloadTasksTabButton}) {
        tab->setCheckable(true);
        tab->setFixedHeight(35);
        sideColumn->addWidget(tab);
    }
    sideColumn->addStretch();
    root->addWidget(sidebar);

    m_transferStack = new QStackedWidget(this);
    m_transferStack->setObjectName(QStringLiteral("transferStack"));
    const Side uploads = buildSide(m_transferStack, true);
    const Side downloads = buildSide(m_transferStack, false);
    // Uploads become index 0 and downloads index 1. A QStackedWidget shows the first page it is
    // given, so the uploads page is in front at the start.
    m_transferStack->addWidget(uploads.page);
    m_transferStack->addWidget(downloads.page);
    root->addWidget(m_transferStack, 1);

    // The members must be filled in before the connections below, which use several of them as
    // senders.
    m_uploadingTabButton = uploads.runningTab;
    m_uploadFinishedTabButton = uploads.finishedTab;
    m_uploadPlaceholderFrame = uploads.placeholder;
    m_removeAllUploadFinishedButton = uploads.removeAll;
    m_overallUploadProgressFrame = uploads.overall;
    m_overallUploadProgressBar = uploads.overallBar;
    m_overallUploadSpeedLabel = uploads.overallSpeed;
    m_uploadStack = uploads.stack;
    m_uploadingList = uploads.running;
    m_uploadFinishedList = uploads.finished;
    m_downloadingTabButton = downloads.runningTab;
    m_downloadFinishedTabButton = downloads.finishedTab;
    m_downloadPlaceholderFrame = downloads.placeholder;
    m_removeAllDownloadFinishedButton = downloads.removeAll;
    m_overallDownloadProgressFrame = downloads.overall;
    m_overallDownloadProgressBar = downloads.overallBar;
    m_overallDownloadSpeedLabel = downloads.overallSpeed;
    m_downloadStack = downloads.stack;
    m_downloadingList = downloads.running;
    m_downloadFinishedList = downloads.finished;

    // The slots follow the on_name_signal pattern that QMetaObject::connectSlotsByName() looks
    // for. They are connected by hand here, so calling that function as well would run them twice
    // per click.
    connect(m_uploadTasksTabButton, &QPushButton::clicked, this, &FileTransferPage::on_uploadTasksTabButton_clicked);
    connect(m_downloadTasksTabButton, &QPushButton::clicked, this, &FileTransferPage::on_downloadTasksTabButton_clicked);
    connect(m_uploadingTabButton, &QPushButton::clicked, this, &FileTransferPage::on_uploadingTabButton_clicked);
    connect(m_uploadFinishedTabButton, &QPushButton::clicked, this, &FileTransferPage::on_uploadFinishedTabButton_clicked);
    connect(m_downloadingTabButton, &QPushButton::clicked, this, &FileTransferPage::on_downloadingTabButton_clicked);
    connect(m_downloadFinishedTabButton, &QPushButton::clicked, this,
            &FileTransferPage::on_downloadFinishedTabButton_clicked);
    // The start and pause buttons have no member of their own, so they are connected straight from
    // the local struct.
    connect(uploads.startAll, &QPushButton::clicked, this, &FileTransferPage::on_startAllUploadButton_clicked);
    connect(uploads.pauseAll, &QPushButton::clicked, this, &FileTransferPage::on_pauseAllUploadButton_clicked);
    connect(m_removeAllUploadFinishedButton, &QPushButton::clicked, this,
            &FileTransferPage::on_removeAllUploadFinishedButton_clicked);
    connect(downloads.startAll, &QPushButton::clicked, this, &FileTransferPage::on_startAllDownloadButton_clicked);
    connect(downloads.pauseAll, &QPushButton::clicked, this, &FileTransferPage::on_pauseAllDownloadButton_clicked);
    connect(m_removeAllDownloadFinishedButton, &QPushButton::clicked, this,
            &FileTransferPage::on_removeAllDownloadFinishedButton_clicked);
}
