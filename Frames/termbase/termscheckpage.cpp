/*
 * Runs a terms check over several project files, one after another, and writes corrections and
 * cleared ignore marks back into them. openProject parses a file into a ProjectEntry, whose
 * handler fetches the merged document and the common term list through callbacks. checkNextProject
 * starts the first unfinished handler; its progress reports reach onUpdateProgress, which updates
 * the row's badge and after the last report calls checkNextProject again. Edits made in the result
 * view pass through updateProjectDialogs to saveProject. Handlers are children of their rows, so
 * the view must release a handler before its row is deleted.
 */
#include "Frames/termbase/termscheckpage.h"

#include "Frames/termbase/termmatchingworker.h"
#include "Frames/termbase/termscheckdatahandler.h"
#include "Frames/termbase/termscheckwidget.h"
#include "core/common_files.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "formats/zvuparser.h"
#include "project/projectmanage.h"
#include "ui_termscheckpage.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Goes both to the parser's factory and to writeDocumentAs, so a project is saved in the format it
// was read in; the two uses must stay equal.
constexpr int kProjectFormat = 6;
constexpr int kTermIgnoreType = 3;
constexpr int kBadgeLimit = 1000;
const char kPlainBadge[] = "QLabel{font-size: 12px;}";
const char kRedDotBadge[] =
    "QLabel{border-image: url(:/icons/red_dot.png) 0 0 64 64;font-size: 12px;}";

// Deletes the findings of the ignore type in place, keeps the others in order and returns how many
// went. Types 3, 1, 3 leave the single 1 and give 2; an empty list gives 0.
int removeTermIgnoreMarks(QList<SubCtx::SpellWord>& findings)
{
    const int before = findings.size();
    findings.erase(std::remove_if(findings.begin(), findings.end(),
                                  [](const SubCtx::SpellWord& word) {
                                      return word.type == kTermIgnoreType;
                                  }),
                   findings.end());
    return before - findings.size();
}

} // namespace

int TermsCheckPage::s_lastProblemCount = 0;

TermsCheckPage::ProjectRow::ProjectRow(const QString& path, QWidget* parent)
    : QWidget(parent)
    , m_closeButton(new QPushButton(this))
    , m_badge(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(3);
    layout->setContentsMargins(5, 0, 5, 0);

    auto* closeColumn = new QVBoxLayout;
    closeColumn->setSpacing(0);
    closeColumn->setContentsMargins(0, 0, 0, 0);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFixedSize(16, 16);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{border: 1px solid transparent;image: url(:/icons/unload_subtitle_video.png);} "
        "QPushButton:hover{ border: 1px solid #383838;background-color: #474747;} "
        "QPushButton:pressed{ border: 1px solid #383838; background-color: #383838; }"));
    closeColumn->addWidget(m_closeButton);
    closeColumn->addItem(new QSpacerItem(16, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(closeColumn);

    auto* pathColumn = new QVBoxLayout;
    pathColumn->setSpacing(0);
    pathColumn->setContentsMargins(0, 0, 0, 0);
    auto* pathLabel = new QLabel(path, this);
    pathLabel->setObjectName(QStringLiteral("pathLabel"));
    pathLabel->setWordWrap(true);
    pathLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pathLabel->setToolTip(path);
    pathColumn->addWidget(pathLabel);
    pathColumn->addItem(new QSpacerItem(16, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(pathColumn);

    m_badge->setObjectName(QStringLiteral("badge"));
    m_badge->setFixedSize(32, 32);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(QLatin1String(kPlainBadge));
    layout->addWidget(m_badge);
}

TermsCheckPage::TermsCheckPage(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TermsCheckPage>())
    , m_idleWait(new QTimer(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/terms_check_page.qss")));
    // The splitter holds the list column at its least width on a small screen: that width
    // keeps the column's buttons whole.
    Common::widenToContents(ui->stackedWidget);
    ui->correctionButton->setChecked(true);

    // A zero interval fires on each pass of the event loop, so the wait ends soon after the worker
    // does while input is still handled.
    m_idleWait->setInterval(0);
    connect(m_idleWait, &QTimer::timeout, this, &TermsCheckPage::resetWhenWorkerIdle);
    connectWidget();

    auto* projectDrops = new DragDropProxy(this);
    projectDrops->setTarget(ui->projectList->viewport());
    connect(projectDrops, &DragDropProxy::dropTriggered, this, &TermsCheckPage::dropProjects);
    auto* termBaseDrops = new DragDropProxy(this);
    termBaseDrops->setTarget(ui->termBaseList->viewport());
    connect(termBaseDrops, &DragDropProxy::dropTriggered, this, &TermsCheckPage::dropTermBases);
}

// Child widgets are destroyed in the base class destructor, when m_projects and ui are already
// gone. Cutting the connections here keeps a handler's signal from running a slot on a
// half-destroyed page.
TermsCheckPage::~TermsCheckPage()
{
    // The rows and their handlers go before the view that may still show one of them.
    for (ProjectEntry& entry : m_projects)
        entry.handler->disconnect(this);
    ui->widget->setDataHandler(nullptr);
}

void TermsCheckPage::connectWidget()
{
    TermsCheckWidget* widget = ui->widget;
    connect(widget, &TermsCheckWidget::checkStart, this, &TermsCheckPage::onCheckStart);
    connect(widget, &TermsCheckWidget::checkStop, this, &TermsCheckPage::onCheckStop);
    connect(widget, &TermsCheckWidget::resetCheckIgnore, this,
            &TermsCheckPage::onResetCheckIgnore);
    connect(this, &TermsCheckPage::ignoreDialogTermSucc, widget,
            &TermsCheckWidget::onIgnoreDialogTermSucc);
    // The view hears of success only after the line is in the project file; dlgRow goes back
    // unchanged to tell it which row the answer is for.
    connect(widget, &TermsCheckWidget::ignoreDialogTerm, this,
            [this](int dlgRow, const SubCtx::SubtitleDialog& line) {
                if (updateProjectDialogs({line}))
                    emit ignoreDialogTermSucc(dlgRow);
                else
                    inform(tr("Failed to edit project file!"));
            });
    connect(widget, &TermsCheckWidget::modifyProjectData, this,
            [this](const QList<SubCtx::SubtitleDialog>& lines) {
                if (!updateProjectDialogs(lines))
                    inform(tr("Failed to edit project file!"));
            });
}

void TermsCheckPage::inform(const QString& text)
{
    Common::informationBox(text, tr("Ok"), this);
}

const QMap<QString, TermsCheckPage::ProjectEntry>& TermsCheckPage::projects() const
{
    return m_projects;
}

QList<TBCtx::Term> TermsCheckPage::allTerms() const
{
    return m_allTerms;
}

TermsCheckWidget* TermsCheckPage::checkWidget() const
{
    return ui->widget;
}

TermsCheckDataHandler* TermsCheckPage::checkingHandler() const
{
    return m_checkingHandler;
}

// Tabs -----------------------------------------------------------------------------------------

void TermsCheckPage::showTab(int page)
{
    // Both buttons are set from the page number, 1 for the term bases and 0 for the corrections,
    // so one stays checked even if the user clicks the one already down. The blockers keep
    // setChecked from emitting toggled, which would call showTab again from inside itself.
    const QSignalBlocker termbase(ui->termbaseButton);
    const QSignalBlocker correction(ui->correctionButton);
    ui->termbaseButton->setChecked(page == 1);
    ui->correctionButton->setChecked(page == 0);
    ui->stackedWidget->setCurrentIndex(page);
}

void TermsCheckPage::on_termbaseButton_toggled(bool /*checked*/)
{
    showTab(1);
}

void TermsCheckPage::on_correctionButton_toggled(bool /*checked*/)
{
    showTab(0);
}

// Projects -------------------------------------------------------------------------------------

void TermsCheckPage::on_openProjectButton_clicked()
{
    const QString path = Common::getOpenFileName(
        this, QString(), QString(),
        QCoreApplication::translate("Application", "OnlyZvumlFileFilter"));
    if (!path.isEmpty())
        openProject(path);
}

void TermsCheckPage::on_openDirButton_clicked()
{
    const QString folder = Common::getExistingDirectory(this);
    if (!folder.isEmpty())
        openDir(folder);
}

void TermsCheckPage::openProject(const QString& path)
{
    if (m_projects.contains(path))
        return;
    ProjectEntry entry;
    entry.item = new QListWidgetItem;
    entry.item->setData(ProjectPathRole, path);
    entry.item->setSizeHint(QSize(0, 50));

    QFile file(path);
    QString text;
    if (file.open(QIODevice::ReadOnly))
        Encoding::decodeAuto(file.readAll(), text);
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(kProjectFormat));
    SubCtx::SubtitleData document;
    // A file that cannot be opened, has no parser or fails to parse still gets a row and a
    // handler, but with state 2: checkNextProject passes it over, and a press on the row reports
    // the failure.
    entry.state = file.isOpen() && parser && parser->parse(text, document) ? 1 : 2;
    if (entry.state == 1) {
        // Leads from a line id to the line's place in the unmerged document, which is the one
        // saved. The handler works on a merged copy, where positions can differ, so an edited line
        // finds its way back by id. The fifth line of the primary part is stored as (-1, 4), the
        // first line of the third part as (2, 0).
        for (int i = 0; i < document.primaryPart.dialogs.size(); ++i)
            entry.lineIndex.insert(document.primaryPart.dialogs.at(i).id, {-1, i});
        for (int p = 0; p < document.parts.size(); ++p) {
            for (int i = 0; i < document.parts.at(p).dialogs.size(); ++i)
                entry.lineIndex.insert(document.parts.at(p).dialogs.at(i).id, {p, i});
        }
    }
    auto* row = new ProjectRow(path);
    entry.badge = row->badge();
    entry.document = document;

    entry.handler = new TermsCheckDataHandler(row);
    // Both callbacks read the page's data at the time they are called, so a later check sees edits
    // and term bases that came in after the project was opened.
    entry.handler->documentProvider = [this, path] { return mergedDocument(path); };
    entry.handler->termsProvider = [this] { return m_allTerms; };

    loadDocumentTermBases(document);
    connect(row->closeButton(), &QPushButton::clicked, this, [this, path] { removeProject(path); });

    m_projects.insert(path, entry);
    ui->projectList->addItem(entry.item);
    ui->projectList->setItemWidget(entry.item, row);
    // Has to stay the last step: events handled here can remove this project or close the page, so
    // no member may be used afterwards.
    QCoreApplication::processEvents();
}

void TermsCheckPage::openDir(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::AllDirs,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::toNativeSeparators(QFileInfo(it.next()).absoluteFilePath());
        // QDir::AllDirs lists folders as well; the isFile test drops one whose name would pass as
        // a project file.
        if (Common::isProjectFile(path) && it.fileInfo().isFile())
            paths << path;
    }
    // Each project lets the event loop run: the page may be closed meanwhile.
    QPointer<TermsCheckPage> self(this);
    for (const QString& path : qAsConst(paths)) {
        if (!self)
            return;
        openProject(path);
    }
}

void TermsCheckPage::removeProject(const QString& path)
{
    auto found = m_projects.find(path);
    if (found == m_projects.end())
        return;
    TermsCheckDataHandler* handler = found->handler;
    const bool wasChecking = handler == m_checkingHandler;
    // A late answer of the worker or a progress report must reach nothing of this row.
    handler->disconnect(this);
    handler->nextOperation();
    // The view must let go of the handler before the row that owns it is deleted, or it would keep
    // a dangling pointer.
    if (ui->widget->dataHandler() == handler)
        ui->widget->setDataHandler(nullptr);
    delete ui->projectList->takeItem(ui->projectList->row(found->item));
    m_projects.erase(found);
    // Removing any other project leaves the current run alone; removing the one held in
    // m_checkingHandler makes the run go on with the next unfinished project.
    if (!wasChecking)
        return;
    m_checkingHandler = nullptr;
    s_lastProblemCount = 0;
    ui->widget->resetResults();
    ui->widget->setNotifyText(QString());
    checkNextProject();
}

SubCtx::SubtitleData TermsCheckPage::mergedDocument(const QString& path) const
{
    // value() returns a copy, so merging leaves the stored document with its parts intact for
    // saving. A path not in the map gives a default entry instead of an error.
    SubCtx::SubtitleData document = m_projects.value(path).document;
    document.mergeParts();
    return document;
}

void TermsCheckPage::on_projectList_itemPressed(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString path = item->data(ProjectPathRole).toString();
    auto found = m_projects.find(path);
    if (found == m_projects.end())
        return;
    if (found->state != 1) {
        inform(tr("%1 file parsing failed!").arg(path));
        return;
    }
    if (ui->widget->dataHandler() == found->handler)
        return;
    ui->widget->setDataHandler(found->handler);
    // The findings are on screen now, so the red dot goes; showProblemCount sets none for the
    // project being shown.
    found->badge->setStyleSheet(QLatin1String(kPlainBadge));
}

void TermsCheckPage::dropProjects(QDropEvent* event)
{
    if (!ui->projectList->isVisible())
        return;
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString path = QDir::toNativeSeparators(url.toLocalFile());
        const QFileInfo info(path);
        if (info.isDir())
            openDir(path);
        else if (Common::isProjectFile(path))
            openProject(path);
    }
}

// The check run ----------------------------------------------------------------------------------

void TermsCheckPage::onCheckStart()
{
    checkNextProject();
}

void TermsCheckPage::checkNextProject()
{
    // Takes the first project in path order that was parsed and is not finished, and returns as
    // soon as a handler has started; onUpdateProgress drives the run from there. If startCheck
    // returns false, the row shows 0 and the loop moves on. Its end is reached only when nothing
    // is left to start.
    for (auto it = m_projects.begin(); it != m_projects.end(); ++it) {
        TermsCheckDataHandler* handler = it->handler;
        if (it->state != 1 || handler->isFinished())
            continue;
        if (ui->widget->dataHandler() == handler)
            ui->widget->resetResults();
        m_checkingHandler = handler;
        // A stopped run leaves its count behind; a new project starts from none.
        s_lastProblemCount = 0;
        // Connected before startCheck so that an early report is not lost. A stopped run leaves
        // its connection in place, and Qt::UniqueConnection keeps a restart from handling each
        // report twice.
        connect(handler, &TermsCheckDataHandler::updateProgress, this,
                &TermsCheckPage::onUpdateProgress, Qt::UniqueConnection);
        handler->results.clear();
        if (handler->startCheck())
            return;
        it->badge->setText(QStringLiteral("0"));
        disconnect(handler, &TermsCheckDataHandler::updateProgress, this,
                   &TermsCheckPage::onUpdateProgress);
        m_checkingHandler = nullptr;
    }
    ui->widget->setNotifyText(tr("The check is complete"));
    ui->widget->setRunning(false);
}

QString TermsCheckPage::pathOfHandler(const TermsCheckDataHandler* handler) const
{
    for (auto it = m_projects.cbegin(); it != m_projects.cend(); ++it) {
        if (it->handler == handler)
            return it.key();
    }
    return QString();
}

void TermsCheckPage::showProblemCount(ProjectEntry& entry)
{
    // The dot appears only if the count rose since the last report while another project is shown:
    // going from 3 to 5 sets it, 5 to 5 leaves the style alone. The comparison must come before
    // the old count is overwritten. A count of 999 shows as itself, and 1000 also as 999.
    const int problems = entry.handler->results.size();
    if (s_lastProblemCount < problems && ui->widget->dataHandler() != entry.handler)
        entry.badge->setStyleSheet(QLatin1String(kRedDotBadge));
    s_lastProblemCount = problems;
    entry.badge->setText(problems >= kBadgeLimit ? QStringLiteral("999")
                                                 : QString::number(problems));
}

void TermsCheckPage::onUpdateProgress(int row, int total)
{
    // sender() is set only while a signal is being delivered, so a plain call of this slot has no
    // effect, nor has a report from a handler no longer in the map.
    auto* handler = qobject_cast<TermsCheckDataHandler*>(sender());
    const QString path = pathOfHandler(handler);
    if (!handler || path.isEmpty())
        return;
    ProjectEntry& entry = m_projects[path];
    // The last report counts too: its group may have brought the last finding.
    showProblemCount(entry);
    if (row >= total) {
        disconnect(handler, &TermsCheckDataHandler::updateProgress, this,
                   &TermsCheckPage::onUpdateProgress);
        m_checkingHandler = nullptr;
        s_lastProblemCount = 0;
        checkNextProject();
        return;
    }
    // The file number is the project's place in path order among all rows, unreadable ones
    // included: the third key of five shows as 3/5.
    ui->widget->setNotifyText(
        tr("Checking file %1/%2, statement %3/%4... %5 problematic statement detected")
            .arg(m_projects.keys().indexOf(path) + 1)
            .arg(m_projects.size())
            .arg(row)
            .arg(total)
            .arg(handler->results.size()));
}

void TermsCheckPage::onCheckStop()
{
    for (ProjectEntry& entry : m_projects)
        entry.handler->nextOperation();
    if (TermMatchingWorker* worker = TermMatchingWorker::current())
        worker->stopTermCheck();
    ui->widget->setNotifyText(tr("Detection terminated"));
    ui->widget->setRunning(false);
}

// The check under way is abandoned; the marks are cleared once the worker has left it, while the
// window stays live.
void TermsCheckPage::onResetCheckIgnore()
{
    if (ui->widget->isRunning()) {
        for (ProjectEntry& entry : m_projects)
            entry.handler->nextOperation();
        if (TermMatchingWorker* worker = TermMatchingWorker::current())
            worker->stopTermCheck();
    }
    resetWhenWorkerIdle();
}

void TermsCheckPage::resetWhenWorkerIdle()
{
    // Called once by the reset and then by the timer until the worker is idle. The timer must stop
    // before the marks are cleared, or each pass of the event loop would clear them and start the
    // check anew.
    const TermMatchingWorker* worker = TermMatchingWorker::current();
    if (worker && worker->isTermCheckRunning()) {
        m_idleWait->start();
        return;
    }
    m_idleWait->stop();
    clearMarksAndCheckAgain();
}

void TermsCheckPage::clearMarksAndCheckAgain()
{
    for (auto it = m_projects.begin(); it != m_projects.end(); ++it) {
        // A project whose file could not be saved keeps its results, progress and badge. One
        // without marks counts as a success and is checked again like the rest.
        if (!clearTermIgnoreMarks(*it, it.key()))
            continue;
        it->handler->results.clear();
        it->handler->resetProgress();
        it->badge->clear();
        it->badge->setStyleSheet(QLatin1String(kPlainBadge));
    }
    if (m_checkingHandler)
        disconnect(m_checkingHandler, &TermsCheckDataHandler::updateProgress, this,
                   &TermsCheckPage::onUpdateProgress);
    m_checkingHandler = nullptr;
    s_lastProblemCount = 0;
    ui->widget->resetResults();
    // Must come before onCheckStart, which switches it off again when there is nothing to check;
    // in the reverse order the view would stay in its running state.
    ui->widget->setRunning(true);
    onCheckStart();
}

// Writing back ---------------------------------------------------------------------------------

QString TermsCheckPage::shownProjectPath() const
{
    const TermsCheckDataHandler* shown = ui->widget->dataHandler();
    return shown ? pathOfHandler(shown) : QString();
}

bool TermsCheckPage::updateProjectDialogs(const QList<SubCtx::SubtitleDialog>& lines)
{
    // Edits belong to the project on screen, which need not be the one under check. A line with an
    // unknown id is skipped, and the result is true only if a line was replaced and the file was
    // written.
    const QString path = shownProjectPath();
    if (path.isEmpty() || lines.isEmpty())
        return false;
    ProjectEntry& entry = m_projects[path];
    bool replaced = false;
    for (const SubCtx::SubtitleDialog& line : lines) {
        const auto place = entry.lineIndex.constFind(line.id);
        if (place == entry.lineIndex.constEnd())
            continue;
        const int part = place->first;
        const int index = place->second;
        if (part >= entry.document.parts.size())
            return false;
        QList<SubCtx::SubtitleDialog>& dialogs =
            part < 0 ? entry.document.primaryPart.dialogs : entry.document.parts[part].dialogs;
        if (index < 0 || index >= dialogs.size())
            return false;
        dialogs[index] = line;
        replaced = true;
    }
    return replaced && saveProject(entry, path);
}

QString TermsCheckPage::backupPath(const QString& path)
{
    // QFile::copy refuses an existing target, so the name must be free, and older backups survive.
    // With .bak and .bak.2 present, the gap at .bak.1 is taken.
    QString candidate = path + QStringLiteral(".bak");
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = path + QStringLiteral(".bak.") + QString::number(n);
    return candidate;
}

bool TermsCheckPage::saveProject(ProjectEntry& entry, const QString& path)
{
    // Refused before the backup: the file stays as it is, and no copy is left behind.
    const QFileInfo file(path);
    if (entry.document.primaryPart.dialogs.isEmpty() || (file.exists() && !file.isWritable()))
        return false;
    // Read from the file on disk before it is overwritten, so that the save carries the stage
    // over.
    const int stage = ProjectManage::stageOfName(ZvuParser::readStage(path)).first;
    if (entry.firstSave) {
        // firstSave is cleared only after the copy succeeded, so a failed copy stops the save and
        // is tried again next time. A file that no longer exists has nothing to copy and is
        // written anew.
        if (QFileInfo::exists(path) && !QFile::copy(path, backupPath(path)))
            return false;
        entry.firstSave = 0;
    }
    return ProjectManage::writeDocumentAs(entry.document, path, stage, kProjectFormat,
                                          entry.document.languages, true);
}

bool TermsCheckPage::clearTermIgnoreMarks(ProjectEntry& entry, const QString& path)
{
    // Counts the marks removed from both spelling lists of every line, so the file is written once
    // at most. Two in an original and one in a translation give 3 and one save; with 0 the file is
    // not touched and no backup is made.
    int removed = 0;
    const auto clearPart = [&removed](SubCtx::SubtitlePart& part) {
        for (SubCtx::SubtitleDialog& line : part.dialogs) {
            removed += removeTermIgnoreMarks(line.ext.originalSpelling);
            removed += removeTermIgnoreMarks(line.ext.translationSpelling);
        }
    };
    clearPart(entry.document.primaryPart);
    for (SubCtx::SubtitlePart& part : entry.document.parts)
        clearPart(part);
    return removed == 0 || saveProject(entry, path);
}
