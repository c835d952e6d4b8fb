#include "Frames/timing/timeproofreadwrappage.h"

#include "Frames/timing/timeproofreadwidget.h"
#include "Frames/timing/namedwidget.h"
#include "core/common_files.h"
#include "core/delaytask.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "media/mediatool.h"
#include "project/projectmanage.h"
#include "table/subtitletablemodel.h"
#include "widgets/clickablelabel.h"
#include "widgets/common_filechooser.h"
#include "widgets/dragdropproxy.h"
#include "widgets/messagewidget.h"

#include <QDateTime>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kSaveDelayMs = 100;

QPushButton* linkButton(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* button = namedWidget<QPushButton>(objectName, parent);
    button->setText(text);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void showExistingFile(const QLineEdit* edit)
{
    const QString path = edit->text().trimmed();
    if (QFileInfo::exists(path))
        Common::showInExplorer(path);
}

} // namespace

TimeProofreadWrapPage::TimeProofreadWrapPage(QWidget* parent)
    : QWidget(parent)
    , m_model(new SubtitleTableModel(this))
    , m_saveTask(new DelayTask(DelayTask::Restart, this))
    , m_dropProxy(new DragDropProxy(this))
{
    m_model->setPartsMode(true);
    m_saveTask->setInterval(kSaveDelayMs);
    buildForm();
    // A widget of our own class paints the ground its sheet gives it only when asked to.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/time_proofread_wrap.qss"), QStringLiteral("UTF-8")));
    m_projectManage = new ProjectManage(&m_projectData, m_model, &m_subtitlePath, &m_videoPath, this, true, -1);
    m_projectManage->setParent(this);
    wireProjectManage();
    m_alignWidget->setExtraInputArgsProvider([] { return QStringList(); });
    connect(m_alignWidget, &TimeProofreadWidget::batchModifyDialog, this, &TimeProofreadWrapPage::applyResult);
    connect(m_alignWidget, &TimeProofreadWidget::tryLogin, this, &TimeProofreadWrapPage::tryLogin);
    m_dropProxy->setTarget(this);
    connect(m_dropProxy, &DragDropProxy::dragEnterTriggered, this,
            [](QDragEnterEvent* event) { event->acceptProposedAction(); });
    connect(m_dropProxy, &DragDropProxy::dropTriggered, this, &TimeProofreadWrapPage::onDropped);
    connect(m_videoPathLabel, &ClickableLabel::clicked, this, [this] { showExistingFile(m_videoPathEdit); });
    connect(m_subtitlePathLabel, &ClickableLabel::clicked, this, [this] { showExistingFile(m_subtitlePathEdit); });
    QMetaObject::connectSlotsByName(this);
}

TimeProofreadWrapPage::~TimeProofreadWrapPage() = default;

void TimeProofreadWrapPage::buildForm()
{
    setObjectName(QStringLiteral("TimeProofreadWrapPage"));
    resize(1363, 784);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto* base = namedWidget<QFrame>(QStringLiteral("frameTimeProofreadBase"), this);
    auto* baseLayout = new QVBoxLayout(base);
    baseLayout->setObjectName(QStringLiteral("verticalLayout"));
    baseLayout->addWidget(buildTitle());

    auto* body = namedWidget<QFrame>(QStringLiteral("bodyFrame"), base);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    bodyLayout->addWidget(buildPathRows());
    auto* panelFrame = namedWidget<QFrame>(QStringLiteral("frame_2"), body);
    auto* panelLayout = new QVBoxLayout(panelFrame);
    panelLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    m_alignWidget = new TimeProofreadWidget(panelFrame);
    m_alignWidget->setObjectName(QStringLiteral("widget"));
    m_alignWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    panelLayout->addWidget(m_alignWidget);
    bodyLayout->addWidget(panelFrame, 1);
    baseLayout->addWidget(body, 1);
    outer->addWidget(base);
}

QWidget* TimeProofreadWrapPage::buildTitle()
{
    auto* title = namedWidget<QFrame>(QStringLiteral("titleFrame"), this);
    auto* layout = new QHBoxLayout(title);
    layout->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto* titleLabel = namedWidget<QLabel>(QStringLiteral("titleLabel"), title);
    titleLabel->setText(tr("Time proofread subtitle"));
    auto* descLabel = namedWidget<QLabel>(QStringLiteral("descLabel"), title);
    descLabel->setText(tr("Automatically align subtitle scripts with video voice time and generate a timeline."));
    layout->addWidget(titleLabel);
    layout->addWidget(descLabel);
    layout->addStretch();
    layout->addWidget(linkButton(QStringLiteral("viewAllButton"), tr("View all supported languages"), title));
    layout->addWidget(linkButton(QStringLiteral("tutorialButton"), tr("View related tutorials>>"), title));
    return title;
}

QWidget* TimeProofreadWrapPage::buildPathRows()
{
    auto* frame = namedWidget<QFrame>(QStringLiteral("frame"), this);
    frame->setMaximumHeight(100);
    auto* layout = new QHBoxLayout(frame);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(grid);
    auto addRow = [&](int row, const QString& name, const QString& text, ClickableLabel*& label,
                      QLineEdit*& edit, const QString& buttonName) {
        label = namedWidget<ClickableLabel>(name + QStringLiteral("Label"), frame);
        label->setText(text);
        label->setCursor(Qt::PointingHandCursor);
        edit = namedWidget<QLineEdit>(name + QStringLiteral("Edit"), frame);
        edit->setFixedHeight(28);
        auto* browse = namedWidget<QPushButton>(buttonName, frame);
        browse->setFixedSize(20, 13);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(browse, row, 2);
    };
    addRow(0, QStringLiteral("videoPath"), tr("video"), m_videoPathLabel, m_videoPathEdit,
           QStringLiteral("browseVideoButton"));
    addRow(1, QStringLiteral("subtitlePath"), tr("subtitle"), m_subtitlePathLabel, m_subtitlePathEdit,
           QStringLiteral("browseSubtitleButton"));
    return frame;
}

void TimeProofreadWrapPage::wireProjectManage()
{
    ProjectManage* manage = m_projectManage;
    connect(manage, &ProjectManage::setCurrentSubtitleFile, this, [this](const QString& file) {
        m_subtitlePath = file;
        m_subtitlePathEdit->setText(file);
    });
    connect(manage, &ProjectManage::subtitleFileUnloaded, m_subtitlePathEdit, &QLineEdit::clear);
    connect(manage, &ProjectManage::loadVideo, this, &TimeProofreadWrapPage::setVideoFile);
    connect(manage, &ProjectManage::closeVideo, this, [this] {
        m_videoPathEdit->clear();
        m_videoPath.clear();
    });
    connect(manage, &ProjectManage::projectCreated, this, &TimeProofreadWrapPage::onProjectCreated);
    connect(manage, &ProjectManage::showNotifyMessage, this,
            [this](const QString& message) { Common::showMessage(this, message, QSize(200, 80), 3000); });
    LocalStorage* storage = GlobalSettings::instance()->localStorage();
    if (!storage)
        return;
    connect(manage, &ProjectManage::updateLocalStorage, this, [this, storage] {
        updateLocalProject();
        storage->setProjectStage(m_projectData.localProjectId, 1);
    });
    connect(manage, &ProjectManage::updateLocalStorageSubtitle, storage, &LocalStorage::setProjectSubtitleFile);
    connect(manage, &ProjectManage::updateLocalStorageVideo, storage, &LocalStorage::setProjectVideoFile);
    connect(manage, &ProjectManage::obtainLocalStorageProjectId, this, [this, storage](const QString& file) {
        LocalStorage::ProjectItem item;
        if (storage->findLocalProjectBySubtitle(file, item))
            m_projectData.localProjectId = item.id;
    });
}

void TimeProofreadWrapPage::on_browseVideoButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("video file"), QString(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        openVideoFile(path);
}

void TimeProofreadWrapPage::on_browseSubtitleButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("subtitle file"), QString(),
                                                 Common::fileFilter("OnlyTxtSrtZvumlFileFilter"));
    if (!path.isEmpty())
        openSubtitleFile(path);
}

void TimeProofreadWrapPage::on_viewAllButton_clicked()
{
    emit tryOpenGuideLink(GuideTimeProofreadLanguages);
}

void TimeProofreadWrapPage::on_tutorialButton_clicked()
{
    emit tryOpenGuideLink(GuideTimeProofreadTutorial);
}

void TimeProofreadWrapPage::onMainWindowClose()
{
    m_alignWidget->on_stopButton_clicked();
}

void TimeProofreadWrapPage::onLoginSucceeded()
{
    m_alignWidget->onLoginSucceeded();
}

void TimeProofreadWrapPage::onDropped(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        if (Common::isVideoFileBySuffix(path) || Common::isAudioFileBySuffix(path))
            openVideoFile(path);
        else if (Common::isTextFile(path) || Common::isSrtFile(path) || Common::isProjectFile(path))
            openSubtitleFile(path);
    }
    event->acceptProposedAction();
}

void TimeProofreadWrapPage::openSubtitleFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    m_projectManage->openProject(path, true);
    SubCtx::SubtitleData document;
    m_model->subtitleData(document, {});
    ProjectData span;
    span.loadParts(document, m_subtitlePath);
    m_subtitleSpan = span.timeSpan();
    resetAlignWidget(m_videoDuration, m_subtitleSpan);
}

void TimeProofreadWrapPage::openVideoFile(const QString& path)
{
    setVideoFile(path);
    if (m_model->rowCount() > 0 && QFileInfo::exists(path))
        resetAlignWidget(m_videoDuration, m_subtitleSpan);
}

void TimeProofreadWrapPage::setVideoFile(const QString& path)
{
    if (path.isEmpty()) {
        m_videoDuration = 0;
        return;
    }
    m_videoPathEdit->setText(path);
    if (path == m_videoPath)
        return;
    m_videoPath = path;
    m_videoDuration = MediaTool::mediaInfo(path).value(MediaTool::DurationMs).toInt();
    const QString documentVideo = m_model->documentInfo().videoPath;
    const bool exists = QFileInfo::exists(path);
    if (documentVideo.isEmpty()) {
        if (exists)
            m_model->setVideoFile(path);
    } else if (!QFileInfo::exists(documentVideo)) {
        m_model->setVideoFile(exists ? path : QString());
    }
}

void TimeProofreadWrapPage::resetAlignWidget(int duration, int span)
{
    m_alignWidget->setTimeRange(0, duration != 0 ? duration : span);
    m_alignWidget->setSubtitleModel(m_model, {});
}

void TimeProofreadWrapPage::onProjectCreated(int, const QString& videoFile)
{
    m_model->setVideoFile(videoFile);
    scheduleSave();
}

void TimeProofreadWrapPage::applyResult(const QList<int>& rows, const QList<SubCtx::SubtitleDialog>& lines)
{
    if (rows.size() != lines.size())
        return;
    for (int i = 0; i < rows.size(); ++i)
        m_model->updateDialog(rows.at(i), lines.at(i), true);
    scheduleSave();
}

void TimeProofreadWrapPage::scheduleSave()
{
    m_saveTask->post([this] { saveSubtitle(); });
}

void TimeProofreadWrapPage::saveSubtitle()
{
    m_projectManage->saveToLocal(QString(), false);
}

void TimeProofreadWrapPage::updateLocalProject()
{
    LocalStorage* storage = GlobalSettings::instance()->localStorage();
    if (!storage || (m_subtitlePath.isEmpty() && m_videoPath.isEmpty()))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    int& id = m_projectData.localProjectId;
    if (storage->updateProjectFiles(id, m_videoPath, m_subtitlePath, now) != -1)
        return;
    LocalStorage::ProjectItem item;
    item.name = QFileInfo(m_subtitlePath.isEmpty() ? m_videoPath : m_subtitlePath).completeBaseName();
    item.videoFile = m_videoPath;
    item.subtitleFile = m_subtitlePath;
    item.lastModifiedTime = now;
    id = storage->addLocalProject(item, 2);
    m_projectData.localProjectOpen = true;
    m_projectData.taskId = -1;
}
