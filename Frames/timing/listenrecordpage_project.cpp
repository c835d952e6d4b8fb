// Projects of the dictation page: creation on the first keystroke, text and SRT import, opening,
// saving with tags, the temporary copy, changes by other programs, closing, export and hand-over.

#include "Frames/timing/listenrecordpage.h"
#include "ui_listenrecordpage.h"

#include "Frames/timing/timingpagewindow.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "core/localstorage.h"
#include "document/subctx_styles.h"
#include "document/subctx_tags.h"
#include "formats/encoding.h"
#include "formats/srtparser.h"
#include "formats/textparser.h"
#include "player/bakaplayer.h"
#include "project/projectmanage.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/messagewidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

namespace {

// These names are written into the project as its stage: the first for records created here, the
// other two when the project is handed on.
const QString kListenRecord = QStringLiteral("ListenRecord");
const QString kAxis = QStringLiteral("Axis");
const QString kSubtitleEdit = QStringLiteral("SubtitleEdit");
// Appended to the full file name, so the copy of "talk.zvuml" is "talk.zvuml.~a~" in the same
// folder.
const QString kTempSuffix = QStringLiteral(".~a~");
// The three format numbers have to agree with what SubtitleParserBase::detectFormat() returns.
constexpr int kSrtFormat = 0;
constexpr int kTextFormat = 4;
constexpr int kProjectFormat = 6;
constexpr int kStatusMs = 3000;

// None before the settings are initialised.
LocalStorage* storage()
{
    return GlobalSettings::instance()->localStorage();
}

QString projectText(const SubCtx::SubtitleData& document, const QList<QList<TagRange>>& ranges,
                    const QString& stage)
{
    // Tag ranges and stage are not part of the document but are given to the parser, so both must
    // be set before write().
    ZvuParser parser;
    parser.setTagRanges(ranges);
    parser.setStage(stage);
    QString out;
    parser.write(document, out, true, false, 0, false, false);
    return out;
}

// SRT cues keep one line each in the project, original above translation.
void joinSrtTexts(SubCtx::SubtitleData& document)
{
    document.subType = 0;
    for (SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
        SubCtx::SubExtData& ext = dialog.ext;
        // The line break is added just when both texts exist, so a cue with one text gets no empty
        // line. "Hello" and "Bonjour" become one original of two lines and an empty translation.
        if (!ext.original.isEmpty() && !ext.translation.isEmpty())
            ext.original += QLatin1Char('\n');
        ext.original += ext.translation;
        ext.translation.clear();
        ext.translationSpelling.clear();
        ext.originalPieces.clear();
    }
}

} // namespace

// ---- the "Save project" dialog -------------------------------------------------------------

void ListenRecordPage::createSaveProjectDialog()
{
    // The dialog is built once and reused. Its answer travels through the finished signal into
    // storeSaveDialogAnswer(), and execSaveProjectDialog() picks it up from there.
    m_saveDialog = new QDialog(this, Qt::Dialog | Qt::WindowCloseButtonHint);
    m_saveDialog->setObjectName(QStringLiteral("saveProjectDialog"));
    m_saveDialog->setWindowTitle(tr("Save project"));
    m_saveDialog->setFixedSize(400, 200);
    auto* grid = new QGridLayout(m_saveDialog);
    grid->setContentsMargins(20, 10, 20, 10);

    grid->addWidget(new QLabel(tr("text language"), m_saveDialog), 0, 0, Qt::AlignRight);
    m_languageCombo = new QComboBox(m_saveDialog);
    m_languageCombo->setObjectName(QStringLiteral("languageCombo"));
    // The translated name is for display; the language id is kept as item data, which importFile()
    // searches and the answer returns.
    for (const LanguageInfo& language : LanguageHelper::instance()->knownLanguages())
        m_languageCombo->addItem(QCoreApplication::translate("Language", language.name.toUtf8()),
                                 language.id);
    grid->addWidget(m_languageCombo, 0, 1, 1, 2);

    grid->addWidget(new QLabel(tr("Storage Location"), m_saveDialog), 1, 0, Qt::AlignRight);
    m_pathEdit = new QLineEdit(m_saveDialog);
    m_pathEdit->setObjectName(QStringLiteral("pathEdit"));
    grid->addWidget(m_pathEdit, 1, 1, 1, 2);
    auto* browse = new QPushButton(m_saveDialog);
    browse->setObjectName(QStringLiteral("browseSubtitleButton"));
    browse->setFixedSize(20, 13);
    grid->addWidget(browse, 1, 3);
    connect(browse, &QPushButton::clicked, this, &ListenRecordPage::browseProjectPath);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(tr("Ok"), m_saveDialog);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(tr("Cancel"), m_saveDialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* button : {ok, cancel}) {
        button->setMinimumSize(70, 28);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    ok->setDefault(true);
    grid->addLayout(buttons, 2, 0, 1, 3);
    // Ok passes through the check in onSaveDialogOk() before the dialog is accepted, while Cancel
    // rejects it directly. Both end in finished.
    connect(ok, &QPushButton::clicked, this, &ListenRecordPage::onSaveDialogOk);
    connect(cancel, &QPushButton::clicked, m_saveDialog, &QDialog::reject);
    connect(m_saveDialog, &QDialog::finished, this, &ListenRecordPage::storeSaveDialogAnswer);
}

void ListenRecordPage::browseProjectPath()
{
    const QString current = m_pathEdit->text();
    // The field may hold a bare folder, as importFile() leaves it, and that folder is used as it
    // is. For "/work/talk.zvuml" the chooser starts in "/work".
    const QString start =
        QFileInfo(current).isDir() ? current : QFileInfo(current).absolutePath();
    const QString chosen = Common::getSaveFileName(
        m_saveDialog, tr("Save File"), start, Common::fileFilter("OnlyZvumlFileFilter"));
    if (!chosen.isEmpty())
        m_pathEdit->setText(chosen);
}

void ListenRecordPage::onSaveDialogOk()
{
    const QString path = m_pathEdit->text();
    const QFileInfo info(path);
    // The folder must exist already, while the file need not. The suffix is compared with case, so
    // "talk.ZVUML" is refused, as is a path that names a folder.
    const bool valid = !path.isEmpty() && info.isAbsolute() && !info.fileName().isEmpty()
        && !info.isDir() && info.absoluteDir().exists()
        && info.suffix() == QLatin1String("zvuml");
    if (!valid) {
        Common::informationBox(tr("Please select the file save directory and enter a file name"),
                               tr("OK"), m_saveDialog);
        // The dialog stays open with its entries, so the user can correct them.
        return;
    }
    m_saveDialog->accept();
}

void ListenRecordPage::storeSaveDialogAnswer(int result)
{
    // Runs for both outcomes, since finished follows accept and reject alike. Whether the stored
    // values count is decided by m_dialogResult.
    m_dialogResult = result;
    m_saveDialog->setProperty("Lang", m_languageCombo->currentData());
    m_saveDialog->setProperty("Path", m_pathEdit->text());
}

bool ListenRecordPage::execSaveProjectDialog(QString& path, int& language)
{
    // Set before the dialog is visible, because processEvents() below may still deliver letters to
    // the record. Without the flag each of them would ask for a project again.
    m_askingForProject = true;
    // The words dictated over the video are not to run on unheard while the user answers.
    const bool wasPlaying = ui->videoPlayer->isPlaying();
    // The video is resumed at the end only if it was playing here, so a paused one is not started
    // by the question.
    if (wasPlaying)
        ui->videoPlayer->pause();
    // Typing on as the question comes up must not pick a language: the keys go to a button.
    m_saveDialog->findChild<QPushButton*>(QStringLiteral("okButton"))->setFocus();
    // With a handler installed the result comes back as a return value, so it is stored by hand
    // instead of through the finished signal.
    if (Common::dialogHandlerInstalled()) {
        storeSaveDialogAnswer(Common::execDialog(m_saveDialog));
    } else {
        // Letters typed before the question shows still reach the record; once it shows, the
        // page takes no input.
        QCoreApplication::processEvents();
        // Window-modal: the page's timers and signals keep running while the user answers.
        QEventLoop loop;
        // Connected before open(), so the end of the dialog cannot be missed.
        // storeSaveDialogAnswer() was connected earlier and runs first, so the answer is in place
        // when the loop ends.
        connect(m_saveDialog, &QDialog::finished, &loop, &QEventLoop::quit);
        m_saveDialog->open();
        loop.exec();
    }
    if (wasPlaying)
        ui->videoPlayer->play();
    // Cleared before the result is looked at, so that a cancelled question can be asked again.
    m_askingForProject = false;
    // 0 is the code of a rejected dialog. The path and language of the page are then left as they
    // were.
    if (m_dialogResult == 0)
        return false;
    // From here on hasProject() is true although no file has been written. The callers therefore
    // clear m_projectPath again when their first write fails.
    m_projectPath = QDir::toNativeSeparators(m_saveDialog->property("Path").toString());
    m_textLanguage = m_saveDialog->property("Lang").toInt();
    path = m_projectPath;
    language = m_textLanguage;
    return true;
}

// ---- creating, importing and opening -------------------------------------------------------

void ListenRecordPage::on_recordEdit_textChanged()
{
    if (hasProject()) {
        // -1 stands for a project without an entry in the local storage.
        if (m_localRecordId != -1 && storage())
            storage()->setProjectModifiedTime(m_localRecordId, QDateTime::currentDateTime());
        // The flag is what makes writeTempCopy() write on its next run.
        m_modified = true;
        return;
    }
    // Text without a project: the user is asked where to keep it.
    createProjectOnFirstKeystroke();
}

void ListenRecordPage::createProjectOnFirstKeystroke()
{
    // Letters arriving while the question is up end here. They are already in the editor, so the
    // writeProject() call after the answer includes them.
    if (m_saveDialog->isVisible() || m_askingForProject)
        return;
    const QFileInfo video(ui->videoPathEdit->text());
    // A video "/v/talk.part1.mp4" leads to the proposal "/v/talk.part1.zvuml", since
    // completeBaseName() cuts off just the last suffix. Without a video the field keeps its
    // content.
    if (video.isFile())
        m_pathEdit->setText(QDir::toNativeSeparators(
            video.absolutePath() + QLatin1Char('/') + video.completeBaseName()
            + QStringLiteral(".zvuml")));
    QString path;
    int language = 0;
    // After a cancel the text stays in the editor without a project, so the next change asks
    // again.
    if (!execSaveProjectDialog(path, language))
        return;
    // writeProject() merges the lines with m_lineRecords and prefers the languages of an opened
    // project. Both must be reset first, or data of an earlier project would end up in the new
    // file.
    m_lineRecords.clear();
    m_projectOpened = false;
    if (!writeProject(path, language, kListenRecord, false)) {
        // Takes back the path set by execSaveProjectDialog(), so the page counts as having no
        // project again.
        m_projectPath.clear();
        showWriteFailed();
        return;
    }
    m_stageName = kListenRecord;
    addLocalProject();
    acceptProject();
}

void ListenRecordPage::openProjectFile(const QString& file, bool reload)
{
    const int format = SubtitleParserBase::detectFormat(file);
    // The number alone is not enough for SRT, which must also pass isSrtFile(). Other formats are
    // refused even if a parser knows them.
    const bool accepted = QFileInfo(file).isFile()
        && ((format == kSrtFormat && Common::isSrtFile(file)) || format == kTextFormat
            || format == kProjectFormat);
    if (!accepted) {
        Common::informationBox(tr("Unable to open the file."), tr("OK"), this);
        return;
    }
    if (format == kProjectFormat)
        openZvuml(file, reload);
    else
        importFile(file, format);
}

void ListenRecordPage::importFile(const QString& path, int format)
{
    QString text;
    Encoding::readFileAuto(path, text);
    SubCtx::SubtitleData document;
    if (format == kSrtFormat)
        SrtParser().parse(text, document);
    else
        TextParser().parse(text, document);
    // -1 means that no language came with the text. One that is known but missing from the list
    // leaves the present choice alone.
    if (document.languages.originalLanguage != -1) {
        const int index = m_languageCombo->findData(document.languages.originalLanguage);
        if (index >= 0)
            m_languageCombo->setCurrentIndex(index);
    }
    // Proposes just the folder. onSaveDialogOk() does not accept a folder, so the user has to add
    // a file name.
    m_pathEdit->setText(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    QString projectPath;
    int language = 0;
    // Asked before the record is replaced, so a cancel leaves the text on the page untouched.
    if (!execSaveProjectDialog(projectPath, language))
        return;

    m_lineRecords.clear();
    m_projectOpened = false;
    QStringList lines;
    // Must run before joinSrtTexts(), which empties the translations. A cue with "Hello" and
    // "Bonjour" gives two record lines, and empty texts give none.
    for (const SubCtx::SubtitleDialog& dialog : qAsConst(document.primaryPart.dialogs)) {
        if (!dialog.ext.original.isEmpty())
            lines.append(dialog.ext.original);
        if (format == kSrtFormat && !dialog.ext.translation.isEmpty())
            lines.append(dialog.ext.translation);
    }
    fillRecord(lines.join(QLatin1Char('\n')), {});
    if (format == kSrtFormat)
        joinSrtTexts(document);
    document.languages.originalLanguage = language;
    if (!Common::writeFile(projectPath, projectText(document, {}, kListenRecord).toUtf8())) {
        m_projectPath.clear();
        showWriteFailed();
        return;
    }
    m_stageName = kListenRecord;
    addLocalProject();
    acceptProject();
}

bool ListenRecordPage::openZvuml(const QString& path, bool reload)
{
    // The stage is taken from the project itself, before readPath can be turned to the temporary
    // copy.
    const QString stage = ProjectManage::stageOfName(ZvuParser::readStage(path)).second;
    QString readPath = path;
    bool fromCopy = false;
    // When the user accepts the copy, readPath and fromCopy change, while path goes on naming the
    // project.
    if (!reload)
        ProjectManage::offerTempFile(readPath, fromCopy, this);
    QString text;
    ZvuParser parser;
    SubCtx::SubtitleData document;
    // Nothing on the page has changed up to here, so a file that cannot be read or parsed leaves
    // the current project in place.
    if (Encoding::readFileAuto(readPath, text).isEmpty() || !parser.parse(text, document)) {
        Common::informationBox(tr("Unable to open the file."), tr("OK"), this);
        return false;
    }
    m_stageName = stage;
    // A project that names no video keeps the one already loaded. If it names a missing file, the
    // text is opened all the same and the player is emptied.
    if (!document.videoPath.isEmpty()) {
        if (QFileInfo(document.videoPath).isFile()) {
            loadVideo(document.videoPath);
        } else {
            Common::showMessage(this, tr("Input video file not found!"), QSize(200, 80), kStatusMs);
            ui->videoPathEdit->clear();
            ui->videoPlayer->unload();
        }
    }
    // The languages and the full dialogs are kept for writeProject(), which puts the edited text
    // back into them and so preserves what the page does not show.
    m_projectOpened = true;
    m_languagePair = document.languages;
    m_lineRecords = document.primaryPart.dialogs;
    QStringList lines;
    lines.reserve(m_lineRecords.size());
    // Empty texts are kept as empty lines, unlike in importFile(), because line i of the record
    // has to stay in step with dialog i.
    for (const SubCtx::SubtitleDialog& dialog : qAsConst(m_lineRecords))
        lines.append(dialog.ext.original);
    fillRecord(lines.join(QLatin1Char('\n')), parser.tagRanges());
    // Uses path and not readPath: after opening the temporary copy, saving still goes to the
    // project.
    m_projectPath = QDir::toNativeSeparators(path);
    // Needs m_projectPath for the search and the video field for a new entry, so it comes after
    // both are set.
    adoptLocalProject(path);
    // Clears m_modified, which is why the flag is set again below and not before.
    acceptProject();
    // What the copy holds is not in the project yet.
    m_modified = fromCopy;
    return true;
}

void ListenRecordPage::acceptProject()
{
    // cmdSave() takes an empty field here as "nothing to save", so filling it is part of opening a
    // project.
    ui->subtitlePathEdit->setText(m_projectPath);
    m_modified = false;
    // Starting a running timer restarts its interval, so a newly opened project gets a full one.
    m_bufferTimer->start();
    setProjectButtonsEnabled(true);
    // The file must have been written or read by now; this time is what
    // checkExternalModification() compares with.
    m_lastModified = projectFileTime();
}

void ListenRecordPage::addLocalProject()
{
    if (!storage())
        return;
    LocalStorage::ProjectItem item;
    item.name = QFileInfo(m_projectPath).completeBaseName();
    item.videoFile = ui->videoPathEdit->text();
    item.subtitleFile = m_projectPath;
    item.lastModifiedTime = QDateTime::currentDateTime();
    // The id is kept so that later edits can update the time of this entry. New projects are filed
    // under stage 0.
    m_localRecordId = storage()->addLocalProject(item, 0);
}

// A project opened from its file follows the local record of that file, made when it has none.
void ListenRecordPage::adoptLocalProject(const QString& path)
{
    if (!storage())
        return;
    LocalStorage::ProjectItem item;
    // Searched in the native-separator form, the same in which addLocalProject() stores the path;
    // another form of the same path might not be found.
    if (storage()->findLocalProjectBySubtitle(m_projectPath, item)) {
        m_localRecordId = item.id;
        return;
    }
    item.name = QFileInfo(path).completeBaseName();
    item.videoFile = ui->videoPathEdit->text();
    item.subtitleFile = m_projectPath;
    item.lastModifiedTime = QDateTime::currentDateTime();
    // Unlike a new project, an opened one may be at a later stage, so the number is derived from
    // its stage name.
    m_localRecordId = storage()->addLocalProject(item, ProjectManage::stageOfName(m_stageName).first);
}

void ListenRecordPage::loadVideo(const QString& path)
{
    // The field is more than display: the proposed project name and the video of the local entry
    // are read from it.
    ui->videoPathEdit->setText(QDir::toNativeSeparators(path));
    ui->videoPlayer->load(path);
    ui->videoPlayer->showVideoPage();
}

// ---- writing -------------------------------------------------------------------------------

bool ListenRecordPage::writeProject(const QString& path, int language, const QString& stage,
                                    bool final)
{
    // Serves real saves as well as the temporary copy, so path can differ from m_projectPath and
    // the page's state is not changed here.
    QList<QList<TagRange>> ranges = collectTagRanges(ui->recordEdit->document());
    SubCtx::SubtitleData document;
    document.subType = 0;
    document.languages.originalLanguage = language;
    // An opened project keeps the language pair it was read with. The language argument counts for
    // projects created on this page.
    if (m_projectOpened)
        document.languages = m_languagePair;
    if (ui->videoPlayer->isLoaded())
        document.videoPath = ui->videoPlayer->currentFile();

    const QStringList lines = ui->recordEdit->toPlainText().split(QLatin1Char('\n'));
    QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    dialogs.reserve(qMax(lines.size(), m_lineRecords.size()));
    // Lines and records are paired by index, and a record supplies everything but the text. With 5
    // records and 7 lines, the lines at index 5 and 6 start from empty dialogs.
    for (int i = 0; i < lines.size(); ++i) {
        dialogs.append(i < m_lineRecords.size() ? m_lineRecords.at(i) : SubCtx::SubtitleDialog());
        dialogs.last().ext.original = lines.at(i);
    }
    // Records beyond the last line are kept with an empty original, so their other data is not
    // lost. With 5 records and 3 lines these are the ones at index 3 and 4.
    for (int i = lines.size(); i < m_lineRecords.size(); ++i) {
        dialogs.append(m_lineRecords.at(i));
        dialogs.last().ext.original.clear();
    }
    // Gives each dialog a range list, adding empty ones for the records that have no line in the
    // editor.
    while (ranges.size() < dialogs.size())
        ranges.append(QList<TagRange>());
    // Left out for the first write and for temporary copies; cmdSave() is the caller that asks for
    // it.
    if (final) {
        SubCtx::defaultTags(document.tags);
        if (!document.tags.isEmpty())
            document.currentTag = document.tags.first();
        SubCtx::upgradeVersion(document.version);
    }
    if (!Common::writeFile(path, projectText(document, ranges, stage).toUtf8()))
        return false;
    // A successful write makes the temporary copy obsolete. When the copy itself is being written,
    // this names "talk.zvuml.~a~.~a~", so the fresh copy survives. After a failed write the old
    // copy is still there.
    QFile::remove(path + kTempSuffix);
    return true;
}

bool ListenRecordPage::cmdSave(const QString& stage, bool tag)
{
    Q_UNUSED(tag)
    if (ui->subtitlePathEdit->text().isEmpty())
        return true;
    // An empty stage keeps the present one; handOver() passes the stage the project moves to.
    const QString written = stage.isEmpty() ? m_stageName : stage;
    if (!writeProject(m_projectPath, m_textLanguage, written, true)) {
        showWriteFailed();
        return false;
    }
    // Without this the page's own save would look like a change by another program at the next
    // check.
    m_lastModified = projectFileTime();
    m_modified = false;
    m_statusLabel->setText(tr("Save subtitles to local successfully"));
    // Tied to the label, so the timer does not fire once the label is gone.
    QTimer::singleShot(kStatusMs, m_statusLabel, &QLabel::clear);
    return true;
}

void ListenRecordPage::on_saveButton_clicked()
{
    cmdSave();
}

void ListenRecordPage::writeTempCopy()
{
    // With nothing changed since the last copy or save there is nothing to add, and the file is
    // left alone.
    if (!hasProject() || !m_modified)
        return;
    if (!writeProject(tempCopyPath(), m_textLanguage, m_stageName, false)) {
        // Logged once per run of failures, because the timer would otherwise repeat the same
        // warning. A success arms it again.
        if (!m_tempWriteFailureLogged)
            qWarning() << "Dictation: cannot write the temporary copy" << tempCopyPath();
        m_tempWriteFailureLogged = true;
        // m_modified stays set, so the next run tries again.
        return;
    }
    m_tempWriteFailureLogged = false;
    // The flag means "not yet in a file", not "not yet saved". The closing questions therefore
    // also look for the temporary copy.
    m_modified = false;
}

QString ListenRecordPage::tempCopyPath() const
{
    return m_projectPath + kTempSuffix;
}

bool ListenRecordPage::tempCopyExists() const
{
    // Without a project the path would be the bare suffix, a relative name in the current
    // directory, so hasProject() is tested first here and in removeTempCopy().
    return hasProject() && QFileInfo(tempCopyPath()).isFile();
}

void ListenRecordPage::removeTempCopy()
{
    if (hasProject())
        QFile::remove(tempCopyPath());
}

bool ListenRecordPage::hasProject() const
{
    return !m_projectPath.isEmpty();
}

QDateTime ListenRecordPage::projectFileTime() const
{
    // For a file that does not exist this is an invalid time, which differs from a valid stored
    // one.
    return QFileInfo(m_projectPath).lastModified();
}

void ListenRecordPage::showWriteFailed()
{
    Common::informationBox(
        QCoreApplication::translate("Application",
                                    "File written failed! Please delete app data directory."),
        QCoreApplication::translate("Application", "OK"), this);
}

// ---- page changes and other programs -------------------------------------------------------

void ListenRecordPage::onMainWindowPrePageChanged(int page)
{
    Q_UNUSED(page)
    if (m_window) {
        m_window->setPeriodicTaskActive(false);
        // The task holds a pointer to this page, so it is dropped with each page change and
        // installed again on arrival.
        m_window->setPeriodicTask({});
    }
    m_bufferTimer->stop();
}

void ListenRecordPage::onMainWindowPostPageChanged(int page)
{
    if (page != kPageNumber)
        return;
    if (m_window) {
        // The task is set before it is activated, so no run can meet an empty one.
        m_window->setPeriodicTask([this] { checkExternalModification(); });
        m_window->setPeriodicTaskActive(true);
    }
    // The timer serves the temporary copy and has nothing to do without a project.
    if (hasProject())
        m_bufferTimer->start();
}

void ListenRecordPage::checkExternalModification()
{
    // Compares for equality, so an older time, as after restoring a backup, or a deleted file
    // counts as a change as well.
    if (!hasProject() || projectFileTime() == m_lastModified)
        return;
    // The question box runs its own event loop, in which the task could come round again and ask a
    // second time.
    if (m_window)
        m_window->setPeriodicTaskActive(false);
    // Reads the project itself without offering the copy. The copy belongs to the text just given
    // up, but is removed only after the reload has worked.
    if (Common::questionBox(tr("Subtitle modified by other application, reload?"), this)
        && openZvuml(m_projectPath, true))
        removeTempCopy();
    // Taken over after a refusal too, so one change leads to one question.
    m_lastModified = projectFileTime();
    if (m_window)
        m_window->setPeriodicTaskActive(true);
}

// ---- closing -------------------------------------------------------------------------------

void ListenRecordPage::closeProject()
{
    // The page stays open in one case: the user wanted to save and the save failed. After a "no",
    // or with nothing unsaved, it is cleared.
    if (hasProject() && (m_modified || tempCopyExists())
        && Common::questionBox(tr("File to modify, save it?"), this, QString()) && !cmdSave())
        return;
    clearPage();
}

void ListenRecordPage::onMainWindowClose()
{
    // m_modified alone is not enough, since writeTempCopy() resets it while the changes are still
    // missing from the project.
    if (!m_window || !m_window->confirmOnClose() || !hasProject()
        || !(m_modified || tempCopyExists()))
        return;
    const int answer = Common::yesNoCancelBox(
        tr("The project you opened in %1 has been modified. Do you want to save it?")
            .arg(tr("Manual dictation")),
        nullptr, true);
    // A "yes" whose save fails does not enter this branch but ends in the last one, together with
    // a cancel. There the confirmation is withdrawn and the page keeps its project.
    if (answer == Common::BoxYes && cmdSave()) {
        clearPage();
    } else if (answer == Common::BoxNo) {
        // Must come before clearPage(), which empties the path from which the name of the copy is
        // made.
        removeTempCopy();
        clearPage();
    } else {
        m_window->setConfirmOnClose(false);
    }
}

void ListenRecordPage::clearPage()
{
    ui->videoPathEdit->clear();
    ui->subtitlePathEdit->clear();
    {
        // Emptying the editor emits textChanged. Unblocked, that would mark the project as
        // modified or, without a project, open the question for a new one.
        const QSignalBlocker blocker(ui->recordEdit);
        ui->recordEdit->clear();
    }
    // The editor's signals were blocked while it was emptied, so the width of the sidebar is
    // updated by hand.
    ui->recordEdit->updateSidebarAreaWidth(ui->recordEdit->blockCount());
    ui->videoPlayer->unload();
    m_projectPath.clear();
    m_textLanguage = -1;
    ui->playPauseButton->setEnabled(false);
    ui->playPauseButton->setChecked(true);
    m_bufferTimer->stop();
    setProjectButtonsEnabled(false);
    // Keeps the old path from being proposed for the next project.
    m_pathEdit->clear();
    m_projectOpened = false;
}

// ---- hand-over, export and other files -----------------------------------------------------

void ListenRecordPage::handOver(int stage, const QString& writtenStage)
{
    // A copy, so the file name given to the receiver does not depend on the member that
    // clearPage() empties.
    const QString project = m_projectPath;
    // If the save fails, the hand-over is dropped and the page stays as it is.
    if (!cmdSave(writtenStage))
        return;
    // The file is complete at this point, so the receiving stage can read it at once. The page is
    // cleared after the signal.
    emit pengdingOpenOtherStageZVUML(stage, project);
    clearPage();
}

void ListenRecordPage::onMakeTimeLine()
{
    if (!Common::questionBox(tr("Dictation is complete before you can reel, do you want to enter "
                                "the reeling interface?")))
        return;
    // Raises the stage just from the dictation stage. A project already marked "SubtitleEdit"
    // keeps that mark when it goes back to the timing stage.
    handOver(1, m_stageName == kListenRecord ? kAxis : m_stageName);
}

void ListenRecordPage::onTranslator()
{
    if (!Common::questionBox(tr("Dictation and reeling can only be edited after completion, do "
                                "you want to enter the editing interface?")))
        return;
    // Sets the edit stage whatever the project had before, since it is the furthest of the three
    // used here.
    handOver(2, kSubtitleEdit);
}

void ListenRecordPage::on_exportButton_clicked()
{
    const QString path = Common::getSaveFileName(this, tr("Save File"), QDir::currentPath(),
                                                 Common::fileFilter("OnlyTxtFileFilter"));
    if (path.isEmpty())
        return;
    SubCtx::SubtitleData document;
    document.subType = 0;
    // Built from the editor's lines alone, so it works without a project and carries neither times
    // nor tags. Empty lines become empty dialogs.
    for (const QString& line : ui->recordEdit->toPlainText().split(QLatin1Char('\n'))) {
        SubCtx::SubtitleDialog dialog;
        dialog.ext.original = line;
        document.primaryPart.dialogs.append(dialog);
    }
    QString out;
    TextParser().write(document, out, false, false, 0, false, false);
    if (!Common::writeFile(path, out.toUtf8()))
        showWriteFailed();
}

void ListenRecordPage::browseVideo()
{
    const QString chosen = Common::getOpenFileName(
        this, tr("video file"), QFileInfo(ui->videoPathEdit->text()).absolutePath(),
        Common::fileFilter("VideoFileFilter"));
    if (!chosen.isEmpty())
        loadVideo(chosen);
}

void ListenRecordPage::browseFile()
{
    // The folder of the project comes first, then that of the video, then the current directory.
    QString start = QDir::currentPath();
    if (!ui->subtitlePathEdit->text().isEmpty())
        start = QFileInfo(ui->subtitlePathEdit->text()).absolutePath();
    else if (!ui->videoPathEdit->text().isEmpty())
        start = QFileInfo(ui->videoPathEdit->text()).absolutePath();
    const QString chosen = Common::getOpenFileName(
        this, tr("Open file"), start, Common::fileFilter("OnlyTxtSrtZvumlFileFilter"));
    if (!chosen.isEmpty())
        openProjectFile(chosen, false);
}

void ListenRecordPage::onDropTriggered(QDropEvent* event)
{
    QString video;
    QString record;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Empty for addresses that are not local files, which are skipped.
        const QString path = url.toLocalFile();
        if (path.isEmpty())
            continue;
        // The first video and the first record of the drop are used; further ones are ignored.
        if (video.isEmpty() && Common::isVideoFileBySuffix(path))
            video = path;
        else if (record.isEmpty()
                 && (Common::isTextFile(path) || Common::isProjectFile(path)
                     || Common::isSrtFile(path)))
            record = path;
    }
    // The video goes first, because opening or importing the record may create a local entry with
    // the video field in it. A project that names its own existing video then replaces the dropped
    // one.
    if (!video.isEmpty())
        loadVideo(video);
    if (!record.isEmpty())
        openProjectFile(record, false);
}
