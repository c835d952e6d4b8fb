/*
 * Builds the dubbing page around an embedded DubbingContextDialog and connects it to a table
 * model, an undo stack and a project on disk. Edits requested by the workspace arrive as signals
 * and become commands on the stack, whose index changes mark the document for the autosave timer.
 * Opening goes through ProjectManage, which fills the shared path members; saving collects the
 * model into a document and writes it to the project file or to the autosave copy. While the page
 * is active, a periodic task of the main window watches the project file for changes made
 * elsewhere.
 */
#include "Frames/dubbing/smartdubbing.h"

#include "Frames/cloud/accountinfowidget.h"
#include "Frames/dubbing/dubbingcontextdialog.h"
#include "Frames/timing/timingpagewindow.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/mainwindowtab.h"
#include "document/projectdata.h"
#include "media/mediatool.h"
#include "project/projectmanage.h"
#include "table/modifysubtitlecommand.h"
#include "table/mergesubtitlecommand.h"
#include "table/removelinescommand.h"
#include "table/sortcommand.h"
#include "table/subtitletablemodel.h"
#include "table/tagcommand.h"
#include "timeline/dialogblock.h"
#include "widgets/clickablelabel.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWorkStage = 2;

// Compares the settings that shape the spoken result and leaves the character's name out, so two
// characters with equal settings count as the same voice.
bool sameVoiceSettings(const SubCtx::DubData& a, const SubCtx::DubData& b)
{
    return a.lang == b.lang && a.langCode == b.langCode && a.voiceCode == b.voiceCode
        && a.styleCode == b.styleCode && a.speed == b.speed && a.volume == b.volume
        && a.pitch == b.pitch;
}

// Returns a reference into the given line, so writing through it changes that line. The setting is
// read at each call; a caller that needs the values from before a change must copy them.
SubCtx::DubData& dubbedRecord(SubCtx::SubtitleDialog& line)
{
    return GlobalSettings::instance()->dubTargetIsTranslation ? line.dubTrans : line.dubOrigin;
}

} // namespace

// The order of construction matters: buildRows() creates the labels that findChild() looks up by
// name, and buildWorkspace() creates the model that ProjectManage receives.
SmartDubbing::SmartDubbing(QWidget* parent)
    : QWidget(parent)
{
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/smart_dubbing.qss"), QStringLiteral("UTF-8")));
    setObjectName(QStringLiteral("smartdubbing"));
    // A style sheet background is not painted on a plain QWidget subclass without this attribute.
    setAttribute(Qt::WA_StyledBackground);

    m_account = new AccountInfoWidget(this);
    m_account->setBusinessType(4);
    m_account->setSizePolicy(QSizePolicy::Fixed, m_account->sizePolicy().verticalPolicy());

    m_undoStack = new QUndoStack(this);
    // The index changes on push, undo and redo, and also when a stack with commands is cleared.
    // Code that clears the stack for a fresh document therefore resets m_modified afterwards.
    connect(m_undoStack, &QUndoStack::indexChanged, this, [this] { m_modified = true; });

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    grid->setHorizontalSpacing(20);
    grid->setContentsMargins(0, 0, 0, 0);
    buildRows();
    grid->addWidget(findChild<ClickableLabel*>(QStringLiteral("videoLabel")), 0, 0, Qt::AlignLeft);
    grid->addWidget(m_videoPathEdit, 0, 1);
    grid->addWidget(m_browseVideoButton, 0, 2);
    grid->addWidget(findChild<ClickableLabel*>(QStringLiteral("subtitleLabel")), 1, 0, Qt::AlignLeft);
    grid->addWidget(m_subtitlePathEdit, 1, 1);
    grid->addWidget(m_browseSubtitleButton, 1, 2);

    buildWorkspace();
    m_projectData = new ProjectData;
    // ProjectManage receives the addresses of the two path members, and openSubtitle() reads the
    // opened project's paths from them. Both must stay members of this page, not temporary copies.
    m_projectManage = new ProjectManage(m_projectData, m_model, &m_currentFile, &m_videoFile, this,
                                        false, kWorkStage);
    connect(m_projectManage, &ProjectManage::loadVideo, this,
            [this](const QString& path) { m_videoFile = path; });
    connect(m_projectManage, &ProjectManage::pengdingOpenOtherStageZVUML, this,
            &SmartDubbing::pengdingOpenOtherStageZVUML);
    m_workspace->refreshDubTable();
    // A path that does not exist is shown as an empty field. The text change then runs
    // onVideoPathChanged(), which sets the workspace's duration to 0.
    connect(m_model, &SubtitleModelBase::videoFileChanged, this, [this](const QString& path) {
        m_videoPathEdit->setText(QFileInfo::exists(path) ? QDir::toNativeSeparators(path) : QString());
    });

    auto* column = new QVBoxLayout;
    column->setSpacing(15);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addWidget(m_workspace);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(15);
    layout->setContentsMargins(18, 3, 18, 12);
    layout->addWidget(m_account);
    layout->addLayout(column);

    // The page and the workspace each get a proxy, and both lead to the same handler, so it makes
    // no difference which of the two a file is dropped on.
    for (QWidget* target : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_workspace)}) {
        auto* proxy = new DragDropProxy(this);
        proxy->setTarget(target);
        connect(proxy, &DragDropProxy::dropTriggered, this, &SmartDubbing::onDrop);
    }

    m_autosaveTimer = new QTimer(this);
    // The setting is in seconds, so 60 becomes 60000 ms. The timer is only prepared here; opening
    // a subtitle or activating the tab starts it.
    m_autosaveTimer->setInterval(
        GlobalSettings::instance()->value(GlobalSettings::SubtitleRenderedInterval).toInt() * 1000);
    connect(m_autosaveTimer, &QTimer::timeout, this, &SmartDubbing::onAutosaveTimer);
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &SmartDubbing::saveProject);
}

SmartDubbing::~SmartDubbing()
{
    // Created without a parent, so Qt's object tree does not free it.
    delete m_projectData;
}

void SmartDubbing::buildRows()
{
    // Creates one label, path field and button, and hands the last two back through the reference
    // parameters. The label's object name is built from the row's name, "video" giving
    // "videoLabel", which the constructor relies on to find it.
    auto makeRow = [this](const QString& name, const QString& text, QLineEdit*& edit,
                          QPushButton*& button, const char* buttonName) {
        auto* label = new ClickableLabel(this);
        label->setObjectName(name + QStringLiteral("Label"));
        label->setText(text);
        label->setCursor(Qt::PointingHandCursor);
        edit = new QLineEdit(this);
        edit->setObjectName(name + QStringLiteral("PathEdit"));
        edit->setReadOnly(true);
        button = Common::folderButton(buttonName, this);
        // The handler keeps its own copy of the pointer, as it runs long after the reference
        // parameter has gone.
        QLineEdit* shown = edit;
        connect(label, &ClickableLabel::clicked, this, [shown] {
            const QString path = shown->text().trimmed();
            if (QFileInfo::exists(path))
                Common::showInExplorer(path);
        });
    };
    makeRow(QStringLiteral("video"), tr("video"), m_videoPathEdit, m_browseVideoButton,
            "browseVideoButton");
    makeRow(QStringLiteral("subtitle"), tr("subtitle"), m_subtitlePathEdit, m_browseSubtitleButton,
            "browseSubtitleButton");
    connect(m_browseVideoButton, &QPushButton::clicked, this, &SmartDubbing::browseVideo);
    connect(m_browseSubtitleButton, &QPushButton::clicked, this, &SmartDubbing::browseSubtitle);
    // The field is read-only and changes through setText(), which emits textChanged but not
    // textEdited.
    connect(m_videoPathEdit, &QLineEdit::textChanged, this, &SmartDubbing::onVideoPathChanged);
}

void SmartDubbing::buildWorkspace()
{
    m_workspace = new DubbingContextDialog(this, 0, &m_currentFile, [](bool) {},
                                           [] { return QStringList(); });
    // Turns the dialog into an ordinary child widget that can sit in the page's layout instead of
    // opening as a window.
    m_workspace->setWindowFlags(Qt::Widget);
    m_workspace->setSaveButtonVisible(true);
    m_workspace->setVideoPathVisible(false);
    m_model = new SubtitleTableModel(this);
    m_model->setPartsMode(true);
    m_workspace->setModel(m_model);
    m_model->setExtDataSource(m_workspace);
    connectWorkspace();
    // Sets the initial state; the connections that follow report only later changes.
    setLoggedIn(GlobalSettings::instance()->hasLogin());
    connect(m_account, &AccountInfoWidget::loginSuccessNotify, this, [this] { setLoggedIn(true); });
    connect(m_account, &AccountInfoWidget::logoutSuccessNotify, this, [this] { setLoggedIn(false); });
    connect(m_account, &AccountInfoWidget::tryLogin, this, &SmartDubbing::tryLogin);
    // Logins made without the panel (restored sessions) count too.
    connect(GlobalSettings::instance(), &GlobalSettings::loginStateChanged, this,
            &SmartDubbing::setLoggedIn);
}

// The one place that ties the controls to the login. The workspace and both browse buttons are
// switched together, so a new control that needs a login belongs here.
void SmartDubbing::setLoggedIn(bool loggedIn)
{
    m_workspace->setControlsEnabled(loggedIn);
    m_browseSubtitleButton->setEnabled(loggedIn);
    m_browseVideoButton->setEnabled(loggedIn);
}

void SmartDubbing::connectWorkspace()
{
    using W = DubbingContextDialog;
    // From here on, changes to the lines go through commands on the undo stack instead of touching
    // the model directly. That gives them undo and sets m_modified, so a new kind of edit should
    // take the same way.
    connect(m_workspace, &W::batchModifyDub, this,
            [this](const QList<int>& rows, const QList<SubCtx::SubtitleDialog>& lines) {
                m_undoStack->push(new ModifySubtitleCommand(m_workspace->tableView(), rows, lines, nullptr));
            });
    connect(m_workspace, &W::batchModifyDubCharacter, this,
            [this](const QList<int>& rows, const SubCtx::VoiceCharacter& character, int) {
                applyCharacterToRows(rows, character);
            });
    connect(m_workspace, &W::addOverlapTag, this, [this](const QList<int>& rows) {
        tagRows(rows, QColor(QStringLiteral("#F08080")), QStringLiteral("dubbing overlap"));
    });
    connect(m_workspace, &W::mergeMultiDub, this, [this](QTableView* view, const QList<int>& rows) {
        // A merge needs at least two rows; a smaller selection leaves no command behind.
        if (rows.size() >= 2)
            m_undoStack->push(new MergeSubtitleCommand(view, rows, 2, nullptr));
    });
    connect(m_workspace, &W::removeDialogs, this, &SmartDubbing::removeRows);
    connect(m_workspace, &W::sortRequested, this, [this](int column, Qt::SortOrder order) {
        // Column 0 is not sorted, and an empty table would only add an undo step without effect.
        if (column != 0 && m_model->rowCount() > 0)
            m_undoStack->push(new SortCommand(m_workspace->tableView(), column, order, nullptr));
    });
    connect(m_workspace, &W::dialogBlockChanged, this, &SmartDubbing::onDialogBlockChanged);
    connect(m_workspace, &W::tryUndo, m_undoStack, &QUndoStack::undo);
    connect(m_workspace, &W::tryRedo, m_undoStack, &QUndoStack::redo);
    connect(m_workspace, &W::saveSignal, this, &SmartDubbing::saveProject);
    connect(m_workspace, &W::finishConsume, this, [this] { emit refreshAccountInfo(4); });
    connect(m_workspace, &W::rechargeMessageBox, this, &SmartDubbing::rechargeMessageBox);
    connect(m_workspace, &W::alertAiFunctionDisabled, this, &SmartDubbing::alertAiFunctionDisabled);
    connect(m_workspace, &W::tryLogin, this, &SmartDubbing::tryLogin);
}

void SmartDubbing::setMainWindow(TimingPageWindow* window)
{
    m_window = window;
}

bool SmartDubbing::isDubbing() const
{
    // Both conditions must hold: without a login this is false whatever the workspace reports.
    return GlobalSettings::instance()->hasLogin() && m_workspace->isBusy();
}

void SmartDubbing::stopDubbing()
{
    m_workspace->stopAll();
}

void SmartDubbing::onDialogBlockChanged(DialogBlock* block)
{
    // The block's key holds the address of its model item. A null block, an item the model does
    // not accept or one without a row is ignored, and the row is looked up anew each time because
    // edits can shift it.
    auto* item = static_cast<QStandardItem*>(const_cast<void*>(block ? block->key : nullptr));
    if (!item || !m_model->isItemPending(item))
        return;
    const int row = m_model->rowOfItem(item);
    if (row < 0)
        return;
    // A copy of the line: only its start and end are taken from the block, and the model gets the
    // result through the command.
    SubCtx::SubtitleDialog line = m_model->dialogAt(row);
    line.start = block->start;
    line.end = block->end;
    m_undoStack->push(new ModifySubtitleCommand(m_workspace->tableView(), {row}, {line}, nullptr));
}

void SmartDubbing::onVideoPathChanged(const QString& path)
{
    const QString file = QDir::fromNativeSeparators(path.trimmed());
    // An empty path gives a duration of 0 without probing any file. Text that is no number also
    // ends as 0.
    const int duration = file.isEmpty()
        ? 0
        : MediaTool::mediaInfo(file).value(MediaTool::DurationMs).toInt();
    m_workspace->setDuration(duration);
    m_workspace->setVideoPath(file);
}

// ---- files ---------------------------------------------------------------------------------

bool SmartDubbing::refuseWhileDubbing()
{
    // The message is shown before true is returned, so callers have nothing left to do but return.
    if (!isDubbing())
        return false;
    Common::informationBox(tr("Currently in dubbing, please operate later!"), tr("OK"), this);
    return true;
}

QString SmartDubbing::startFolder() const
{
    const QString subtitle = m_subtitlePathEdit->text().trimmed();
    // The subtitle's folder comes first and the video's serves when no subtitle is set; with
    // neither, the result is an empty string.
    const QString path = subtitle.isEmpty() ? m_videoPathEdit->text().trimmed() : subtitle;
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

void SmartDubbing::browseSubtitle()
{
    if (refuseWhileDubbing())
        return;
    const QString path = Common::getOpenFileName(
        this, tr("Open file"), startFolder(),
        Common::fileFilter(QT_TRANSLATE_NOOP("Application", "OnlySrtAssZvumlFileFilter")));
    if (!path.isEmpty())
        openSubtitle(path);
}

void SmartDubbing::browseVideo()
{
    if (refuseWhileDubbing())
        return;
    const QString path = Common::getOpenFileName(this, tr("video file"), startFolder(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (path.isEmpty())
        return;
    // The new text reaches the workspace through onVideoPathChanged(), while m_videoFile is the
    // path that writeDocument() stores in the project.
    m_videoPathEdit->setText(QDir::toNativeSeparators(path));
    m_videoFile = path;
}

void SmartDubbing::openSubtitle(const QString& path)
{
    // A project that fails to open ends the method here, so the undo stack, the recorded file time
    // and the modified mark of the current document stay as they were.
    if (!m_projectManage->openProject(QDir::fromNativeSeparators(path), true))
        return;
    // Taken right after opening, as the reference that checkExternalChange() compares with.
    m_fileTime = QFileInfo(m_currentFile).lastModified();
    m_subtitlePathEdit->setText(QDir::toNativeSeparators(m_currentFile));
    m_videoPathEdit->setText(QDir::toNativeSeparators(m_videoFile));
    // Setting a field to the text it already shows emits no signal, so the workspace is also given
    // the path directly.
    m_workspace->setVideoPath(m_videoFile);
    m_workspace->refreshDubTable();
    m_workspace->setAudioFile(m_videoFile);
    // Clearing can emit indexChanged, which sets m_modified; the reset has to come second or the
    // newly opened project would count as edited.
    m_undoStack->clear();
    m_modified = false;
    m_autosaveTimer->start();
}

void SmartDubbing::onDrop(QDropEvent* event)
{
    if (refuseWhileDubbing())
        return;
    QString video;
    QString subtitle;
    // The first video and the first subtitle or project win, whatever their order: of a.mp4, b.srt
    // and c.srt the last is ignored. Addresses that are not local files give an empty path and are
    // skipped.
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString file = QDir::toNativeSeparators(url.toLocalFile());
        if (file.isEmpty())
            continue;
        if (video.isEmpty() && Common::isVideoFileBySuffix(file))
            video = file;
        else if (subtitle.isEmpty() && Common::isSrtAssOrProjectFile(file))
            subtitle = file;
    }
    if (!subtitle.isEmpty()) {
        m_subtitlePathEdit->setText(subtitle);
        openSubtitle(subtitle);
    }
    // Handled after the subtitle because openSubtitle() sets the video path from the opened
    // project; in this order a video dropped along with it takes precedence.
    if (!video.isEmpty()) {
        m_videoPathEdit->setText(video);
        m_videoFile = QDir::fromNativeSeparators(video);
        m_workspace->setVideoPath(m_videoFile);
        m_workspace->setAudioFile(m_videoFile);
    }
}

bool SmartDubbing::writeDocument(const QString& path)
{
    // The document is gathered from the model at each call and gets the current video path added.
    // Saving and autosaving share this method, so it leaves the bookkeeping of clean and modified
    // states to them.
    SubCtx::SubtitleData document;
    m_model->subtitleData(document, {});
    document.videoPath = m_videoFile;
    return ProjectManage::writeDocumentFile(document, path, m_projectManage->pageStage(), true);
}

QString SmartDubbing::autosavePath() const
{
    // Meaningful only with a project open: without one the result would be the bare suffix, so
    // callers check m_currentFile first.
    return m_currentFile + ProjectManage::kAutoSaveSuffix;
}

void SmartDubbing::removeAutosaveCopy()
{
    QFile::remove(autosavePath());
}

void SmartDubbing::reportFailedSave(const QString& path)
{
    Common::informationBox(tr("Failed to save %1").arg(QDir::toNativeSeparators(path)), tr("OK"), this);
}

void SmartDubbing::saveProject()
{
    if (m_currentFile.isEmpty())
        return;
    // After a failed write the undo stack stays unclean and the autosave copy is kept, so the
    // edits can still be saved later.
    if (!writeDocument(m_currentFile)) {
        reportFailedSave(m_currentFile);
        return;
    }
    // Without the new time, checkExternalChange() would take this write for a change made by
    // another application.
    m_fileTime = QFileInfo(m_currentFile).lastModified();
    m_undoStack->setClean();
    removeAutosaveCopy();
}

void SmartDubbing::onAutosaveTimer()
{
    if (!m_modified || m_currentFile.isEmpty())
        return;
    // Success resets only the autosave flags. The undo stack is not marked clean, because the
    // project file itself has not been written and closing must still ask.
    if (writeDocument(autosavePath())) {
        m_modified = false;
        m_autosaveFailureShown = false;
        return;
    }
    // The copy is tried again at every tick; one box until a write succeeds.
    if (!m_autosaveFailureShown) {
        // Set before the box appears, so that a tick arriving while it is open finds the failure
        // already reported.
        m_autosaveFailureShown = true;
        reportFailedSave(autosavePath());
    }
}

// ---- activation, outside changes and closing ----------------------------------------------

void SmartDubbing::onMainWindowPostPageChanged(int tab)
{
    if (tab != ZORVU::SmartDubbingTab)
        return;
    // The task refers to this page and is handed over anew at each activation, since leaving the
    // page takes it away again.
    if (m_window) {
        m_window->setPeriodicTask([this] { checkExternalChange(); });
        m_window->setPeriodicTaskActive(true);
    }
    m_autosaveTimer->start();
}

void SmartDubbing::onMainWindowPrePageChanged(int /*tab*/)
{
    // The task is switched off before it is replaced by an empty one, so the window is not left
    // with an active task that has nothing to call.
    if (m_window) {
        m_window->setPeriodicTaskActive(false);
        m_window->setPeriodicTask({});
    }
    m_autosaveTimer->stop();
}

void SmartDubbing::checkExternalChange()
{
    if (m_currentFile.isEmpty() || m_fileTime.isNull())
        return;
    const QDateTime now = QFileInfo(m_currentFile).lastModified();
    // Any difference counts, an older time included, as when a backup is copied over the file.
    if (now == m_fileTime)
        return;
    // Paused while the question is open, so that the periodic task does not ask again on top of
    // it.
    if (m_window)
        m_window->setPeriodicTaskActive(false);
    if (Common::questionBox(tr("Subtitle modified by other application, reload?"), this)) {
        m_projectManage->readSubtitleFile(m_currentFile, QString(), nullptr, 14, true);
        // Commands of the document before the reload would edit rows that are no more.
        m_undoStack->clear();
        m_modified = false;
        m_workspace->refreshDubTable();
        // The copy holds edits of the document that was just replaced by the reload.
        removeAutosaveCopy();
    }
    // Recorded after either answer, so one outside change is asked about once. After a refusal the
    // edits and the undo stack remain, and the next save overwrites the outside change.
    m_fileTime = QFileInfo(m_currentFile).lastModified();
    if (m_window && m_projectData->taskId == -1)
        m_window->setPeriodicTaskActive(true);
}

void SmartDubbing::confirmSaveOnClose()
{
    if ((m_window && !m_window->confirmOnClose()) || m_currentFile.isEmpty())
        return;
    // The undo stack counts too: an edit younger than one autosave tick has no copy yet.
    if (m_undoStack->isClean() && !QFileInfo::exists(autosavePath()))
        return;
    const int answer = Common::yesNoCancelBox(
        tr("The project you opened in %1 has been modified. Do you want to save it?")
            .arg(tr("Smart dubbing subtitle")),
        nullptr, true);
    // Yes writes the project, and No drops the copy along with the edits. Any other answer clears
    // the window's flag, the same one tested at the top, so further calls return at once until the
    // window sets it again.
    if (answer == Common::BoxYes)
        saveProject();
    else if (answer == Common::BoxNo)
        removeAutosaveCopy();
    else if (m_window)
        m_window->setConfirmOnClose(false);
}

// ---- edits from the workspace --------------------------------------------------------------

void SmartDubbing::applyCharacterToRows(const QList<int>& rows,
                                        const SubCtx::VoiceCharacter& character)
{
    QList<int> changedRows;
    QList<SubCtx::SubtitleDialog> lines;
    for (int row : rows) {
        // Rows outside the model are skipped. The two lists grow together at the end of the loop,
        // so entry i of one always belongs to entry i of the other.
        if (row < 0 || row >= m_model->rowCount())
            continue;
        SubCtx::SubtitleDialog line = m_model->dialogAt(row);
        // A copy, not a reference: the record is overwritten below, and the comparison needs its
        // former values. Changing just the speed clears the text, while applying the same
        // character again keeps it.
        const SubCtx::DubData old = dubbedRecord(line);
        line.character = character.name;
        SubCtx::DubData& record = dubbedRecord(line);
        record.lang = character.actor.language;
        // A character's voice string carries both the voice and the dialect, which the record
        // stores apart.
        const SubCtx::VoiceCodes codes = SubCtx::splitVoiceCodes(character.actor.voice);
        record.voiceCode = codes.voice;
        record.langCode = codes.dialect;
        record.styleCode = character.actor.style;
        record.speed = character.actor.speed;
        record.volume = character.actor.volume;
        record.pitch = character.actor.pitch;
        record.status = 1;
        // The clip stays on disk: it was paid for, lines of equal voice and text share it, and
        // an undo gives the old record back.
        if (!old.text.isEmpty() && !sameVoiceSettings(old, record))
            record.text.clear();
        changedRows << row;
        lines << line;
    }
    // One command for all rows, so a single undo takes the whole assignment back.
    if (!changedRows.isEmpty())
        m_undoStack->push(new ModifySubtitleCommand(m_workspace->tableView(), changedRows, lines, nullptr));
}

void SmartDubbing::tagRows(const QList<int>& rows, const QColor& color, const QString& name)
{
    SubCtx::SubtitleData info = m_model->documentInfo();
    const bool defined = std::any_of(info.tags.cbegin(), info.tags.cend(),
                                     [&name](const SubCtx::SubtitleTag& tag) { return tag.name == name; });
    // The tag's definition is set on the model directly, not through the undo stack; only the
    // tagging of the rows below becomes a command.
    if (!defined) {
        SubCtx::SubtitleTag tag;
        tag.color = color;
        tag.name = name;
        info.tags << tag;
        m_model->setDocumentInfo(info);
    }
    const QPair<QString, QString> pair(QString(), name);
    QList<int> changedRows;
    QList<TagCommand::Tags> newTags;
    for (int row : rows) {
        if (row < 0 || row >= m_model->rowCount())
            continue;
        TagCommand::Tags tags = m_model->dialogTags(row);
        // Rows that already carry the tag are left out, so repeating the overlap check neither
        // doubles tags nor pushes an empty command.
        if (std::any_of(tags.cbegin(), tags.cend(),
                        [&name](const QPair<QString, QString>& tag) { return tag.second == name; }))
            continue;
        tags << pair;
        changedRows << row;
        newTags << tags;
    }
    if (!changedRows.isEmpty())
        m_undoStack->push(new TagCommand(m_workspace->tableView(), changedRows, newTags, nullptr));
}

void SmartDubbing::removeRows(QTableView* view, const QList<int>& rows)
{
    GlobalSettings* settings = GlobalSettings::instance();
    // Only the value "1" asks first; with any other value the rows are removed at once.
    if (settings->value(GlobalSettings::ConfirmWhenRemoveDialogs) == QLatin1String("1")) {
        bool noAgain = false;
        const bool yes = Common::questionBoxWithCheckBox(
            tr("Are you sure to remove selected dialogs?"), tr("No again(you can turn on in settings)"),
            &noAgain, m_workspace);
        // The check box is stored whichever button was pressed, before the answer is evaluated.
        settings->setValue(GlobalSettings::ConfirmWhenRemoveDialogs,
                           noAgain ? QStringLiteral("0") : QStringLiteral("1"));
        if (!yes)
            return;
    }
    if (!rows.isEmpty() && view)
        m_undoStack->push(new RemoveLinesCommand(view, rows, nullptr));
}
