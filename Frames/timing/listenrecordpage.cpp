/*
 * Sets up the listening page: the constructor builds the form and connects the player, volume,
 * path fields, file drops, find and replace dialog, shortcuts and buttons to the page's own
 * methods. The project buttons start out disabled, and the timer that calls writeTempCopy is set
 * up but not started there. The window is handed over separately through setMainWindow, so it
 * can't be used during construction. Wheel and context menu events take another way, through
 * eventFilter.
 */
#include "Frames/timing/listenrecordpage.h"
#include "ui_listenrecordpage.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "player/bakaplayer.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"
#include "widgets/volumewidget.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kIntensiveTimeMs = 500;
} // namespace

const QColor& ListenRecordPage::tagColor()
{
    static const QColor color(189, 183, 107, 255);
    return color;
}

ListenRecordPage::ListenRecordPage(QWidget* parent) : QWidget(parent), ui(new Ui::ListenRecordPage)
{
    // A widget of our own class paints the ground its sheet gives it only when asked to.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/listen_record_page.qss")));
    ui->setupUi(this);

    // Equal sizes give both panes the same share; the splitter scales them to the room it really
    // has.
    ui->leftSplitter->setSizes({height() / 2, height() / 2});
    ui->videoPlayer->setIntensiveTime(true, kIntensiveTimeMs);
    m_statusLabel = new QLabel(this);
    // The object name lets a style sheet address this label, which isn't part of the form.
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    ui->verticalLayout_2->addWidget(m_statusLabel);
    ui->videoPlayer->setVideoDropHint();

    connectPlayer();
    connectVolume();

    connect(ui->videoPathLabel, &ClickableLabel::clicked, this, [this] {
        const QString path = ui->videoPathEdit->text().trimmed();
        // An empty field or a path that no longer exists makes the click do nothing.
        if (QFileInfo::exists(path))
            Common::showInExplorer(path);
    });
    connect(ui->subtitlePathLabel, &ClickableLabel::clicked, this, [this] {
        const QString path = ui->subtitlePathEdit->text().trimmed();
        if (QFileInfo::exists(path))
            Common::showInExplorer(path);
    });
    Common::addCopyContextMenu(this, ui->videoTimeEdit);

    auto* dropProxy = new DragDropProxy(this);
    dropProxy->setTarget(this);
    connect(dropProxy, &DragDropProxy::dropTriggered, this, &ListenRecordPage::onDropTriggered);

    // Created once and kept hidden as a child of the page, so its connections last as long as the
    // page does.
    m_findDialog = new CommonFindReplaceDialog(this);
    m_findDialog->hide();
    connect(m_findDialog, &CommonFindReplaceDialog::findPrevious, this,
            &ListenRecordPage::doFindPrevious);
    connect(m_findDialog, &CommonFindReplaceDialog::findNext, this, &ListenRecordPage::doFindNext);
    connect(m_findDialog, &CommonFindReplaceDialog::replaceSelectedText, this,
            &ListenRecordPage::doReplaceSelectedText);
    connect(m_findDialog, &CommonFindReplaceDialog::replaceInAll, this,
            &ListenRecordPage::doReplaceInAll);

    createShortcuts();

    connect(ui->makeTimeLineBtn, &QPushButton::clicked, this, &ListenRecordPage::onMakeTimeLine);
    connect(ui->translatorBtn, &QPushButton::clicked, this, &ListenRecordPage::onTranslator);
    connect(ui->browseVideoButton, &QPushButton::clicked, this, &ListenRecordPage::browseVideo);
    connect(ui->browseSubtitleButton, &QPushButton::clicked, this, &ListenRecordPage::browseFile);
    createSaveProjectDialog();

    // Context menu events over the text arrive at the viewport, not at the editor itself, so the
    // filter has to sit there.
    ui->recordEdit->viewport()->installEventFilter(this);
    // Turns off the editor's built-in menu; eventFilter shows the page's own instead.
    ui->recordEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->recordEdit->disableLocalFileDrops();

    setProjectButtonsEnabled(false);
    m_bufferTimer = new QTimer(this);
    const int seconds =
        GlobalSettings::instance()->value(GlobalSettings::SubtitleRenderedInterval).toInt();
    // A missing or unreadable setting converts to 0 and is raised to one second, as a zero
    // interval would fire without pause. A setting of 5 gives 5000 ms. The value is read only
    // here, so a later change doesn't reach this timer.
    m_bufferTimer->setInterval(qMax(1, seconds) * 1000);
    connect(m_bufferTimer, &QTimer::timeout, this, &ListenRecordPage::writeTempCopy);
    connect(ui->tagBtn, &QPushButton::clicked, this, &ListenRecordPage::cmdTag);
}

ListenRecordPage::~ListenRecordPage()
{
    // Frees only the form's structure; the widgets are children of the page and go with it.
    delete ui;
}

void ListenRecordPage::setMainWindow(TimingPageWindow* window)
{
    // Kept but not owned: the destructor leaves the window alone.
    m_window = window;
}

QByteArray ListenRecordPage::saveLayoutState() const
{
    // The splitters must be listed in the same order here and in restoreLayoutState, as the state
    // is matched to them by position.
    return Common::saveSplitterStates({ui->mainSplitter, ui->leftSplitter});
}

void ListenRecordPage::restoreLayoutState(const QByteArray& state)
{
    Common::restoreSplitterStates(state, {ui->mainSplitter, ui->leftSplitter});
}

QString ListenRecordPage::projectFile() const
{
    return m_projectPath;
}

QString ListenRecordPage::stageName() const
{
    return m_stageName;
}

void ListenRecordPage::setStageName(const QString& stage)
{
    m_stageName = stage;
}

void ListenRecordPage::setProjectButtonsEnabled(bool enabled)
{
    // These four go together, so a new button that needs an open project belongs in this list.
    for (QPushButton* button :
         {ui->saveButton, ui->exportButton, ui->makeTimeLineBtn, ui->translatorBtn})
        button->setEnabled(enabled);
}

bool ListenRecordPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->volumeButton && event->type() == QEvent::Wheel)
        return passVolumeWheel(event);
    if (watched == ui->recordEdit->viewport() && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // Both positions are passed on: the first is relative to the viewport, the second to the
        // screen.
        showRecordContextMenu(menuEvent->pos(), menuEvent->globalPos());
        // The event is not swallowed; with the custom policy set in the constructor, passing it on
        // opens no second menu.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
