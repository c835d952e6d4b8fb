// The term panel: local and cloud term bases beside the table, their terms, the project's record
// of them, the poll that keeps cloud bases in step, and the term highlights and matched terms of
// the current line. Server replies find their row by base id when they arrive: the list may have
// changed meanwhile, and a reply for a closed row is dropped.

#include "Frames/edit/subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "Frames/checker/checkerrordialog.h"
#include "Frames/edit/editpagewindow.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "Frames/termbase/termbaseitemwidget.h"
#include "Frames/termbase/termbaselanguagesedit.h"
#include "Frames/termbase/termbasesdialog.h"
#include "Frames/termbase/termeditdialog.h"
#include "core/common_files.h"
#include "core/languagehelper.h"
#include "net/serverrequest_requests.h"
#include "net/websocketclient.h"
#include "project/projectmanage.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "termbase/cloudtermjson.h"
#include "termbase/xlsxtermbaseparser.h"
#include "ui_subtitleeditpage.h"
#include "widgets/dialogtextedit.h"
#include "widgets/dragdropproxy.h"
#include "widgets/wordshighlightdialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <memory>

namespace {

// Data role on the cell in column 0 that holds the term's id. Editing, removing and saving find
// the term or its table row through this id, so each row written to the model must carry it.
constexpr int kTermIdRole = Qt::UserRole + 1;
constexpr int kLocalSource = 0;
constexpr int kCloudSource = 1;

using CloudTermJson::declensionOf;

// Reads modification times as well as ids: the lastModifyTimeNum values from the server also go
// through here.
qint64 jsonId(const QJsonValue& value)
{
    return CloudTermJson::idOf(value);
}

// Longer keywords first, so that a longer term wins over a term it contains.
void sortKeywords(QStringList& keywords)
{
    keywords.removeDuplicates();
    // Equal lengths fall back to alphabetical order, which keeps this a strict ordering and makes
    // the result the same on each rebuild. For example "run", "running", "runs" comes out as
    // "running", "runs", "run".
    std::sort(keywords.begin(), keywords.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
}

// Builds the condition for one side of the table. The scope tells the sides apart:
// updateTermHighlights passes 2 with the originals and 1 with the translations. Type 2 marks term
// highlights, while the user's own highlighted words are given type 1 there.
HighlightHelper::HighlightCondition termCondition(const QStringList& keywords, int scope)
{
    HighlightHelper::HighlightCondition condition;
    condition.keywords = keywords;
    condition.wholeWord = true;
    condition.caseSensitive = false;
    condition.scope = scope;
    condition.type = 2;
    return condition;
}

// Qt separates the blocks of a multi-line selection with U+2029 instead of a newline. Without the
// replacement that character would end up inside the term text.
QString selectedTextOf(const QPlainTextEdit* edit)
{
    return edit->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                     QLatin1Char('\n'));
}

QString cloudTermBaseFolder()
{
    return CloudTermJson::copiesFolder();
}

// A stored path is used only when it names a copy of this base in the copies' folder; anything
// else a project file says is ignored and the copy is looked up by its id.
QString cachedCloudCopy(qint64 id, const QString& storedPath)
{
    const QDir folder(cloudTermBaseFolder());
    // The underscore ends the id, so that a longer id with the same first digits does not match:
    // for base 12 the prefix is "12_", which accepts "12_legal.tbx" and rejects "123_legal.tbx".
    const QString prefix = QString::number(id) + QLatin1Char('_');
    const QFileInfo stored(storedPath);
    // Both folders are compared in canonical form, so links and ".." in the stored path cannot
    // make another folder look like the copies' folder. The file must exist, carry the id prefix
    // and end in tbx in either letter case.
    if (!storedPath.isEmpty() && stored.isFile()
        && stored.absoluteDir().canonicalPath() == folder.canonicalPath()
        && stored.fileName().startsWith(prefix)
        && stored.suffix().compare(QLatin1String("tbx"), Qt::CaseInsensitive) == 0)
        return stored.absoluteFilePath();
    // The fallback ignores the stored path altogether. When several copies share the id prefix,
    // the first by name is taken, so the choice does not depend on the order in which the disk
    // lists them. No copy gives an empty string.
    const QStringList copies =
        folder.entryList({prefix + QStringLiteral("*.tbx")}, QDir::Files, QDir::Name);
    return copies.isEmpty() ? QString() : folder.absoluteFilePath(copies.first());
}

} // namespace

void SubtitleEditPage::initTerms()
{
    // Seven columns are assumed throughout: the header texts here, the widths below, the cells
    // made in appendTermRow and the texts in updateTermRow. A new column has to be added in all of
    // them, in the same place.
    m_termsModel = new QStandardItemModel(0, 7, this);
    const QStringList headers = {tr("Term original"),  tr("Term translation"), tr("Term category"),
                                 tr("Term remark"),    tr("Term reference"),   tr("Term status"),
                                 tr("Term objection")};
    m_termsModel->setHorizontalHeaderLabels(headers);
    ui->termsTable->setModel(m_termsModel);
    ui->termsTable->setAutoScroll(false);
    ui->termsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {200, 200, 150, 200, 300, 80, 200};
    for (int column = 0; column < 7; ++column)
        ui->termsTable->setColumnWidth(column, widths[column]);

    // Drops on a list arrive at its viewport, never at the list itself.
    auto* dropProxy = new DragDropProxy(this);
    dropProxy->setTarget(ui->termBaseList->viewport());
    connect(dropProxy, &DragDropProxy::dropTriggered, this, &SubtitleEditPage::dropTermBaseFiles);
    // Both edit boxes lead to the same slot, which reads the selections of both boxes itself and
    // so does not need to know which one sent the signal. The unique connection keeps one request
    // from opening the dialog twice.
    for (DialogTextEdit* edit : {ui->upDialogEdit, ui->downDialogEdit})
        connect(edit, &DialogTextEdit::addToTermbase, this, &SubtitleEditPage::onAddToTerms,
                Qt::UniqueConnection);
    // The cloud term-base timer is connected with the account's events.
    if (WebSocketClient* client = GlobalSettings::instance()->webSocketClient()) {
        connect(client, &WebSocketClient::termBasesStatusResponsed, this,
                &SubtitleEditPage::onTermBasesStatusResponsed);
        connect(client, &WebSocketClient::termBasesTemplatesStatusResponsed, this,
                &SubtitleEditPage::onTermBasesTemplatesStatusResponsed);
    }
}

// The filter is passed as an untranslated key and looked up in the "Application" context here. An
// empty result means that the user cancelled, and the callers stop on it without a message.
QString SubtitleEditPage::chooseTermBaseFile(bool save, const char* filterKey,
                                             const QString& caption)
{
    Common::FileChooserRequest request;
    request.caption = caption;
    request.kind =
        save ? Common::FileChooserRequest::SaveFile : Common::FileChooserRequest::OpenFile;
    request.parent = this;
    request.filter = QCoreApplication::translate("Application", filterKey);
    const QStringList chosen = m_host->chooseFiles(request);
    return chosen.isEmpty() ? QString() : chosen.first();
}

// base and mapping are both input and output. The mapping is offered to the user as the starting
// choice, and both are written only after the dialog is accepted; on cancel they keep the values
// the caller gave them.
bool SubtitleEditPage::askTermBaseLanguages(bool xlsx, TBCtx::TermBase& base,
                                            QList<int>& mapping)
{
    std::unique_ptr<QWidget> widget(
        m_host->createDialog(EditPageHost::Dialog::TermBaseLanguages, this));
    auto* languages = qobject_cast<TermBaseLanguagesEdit*>(widget.get());
    // The languages of the application's translation settings are the starting choice, as a sheet
    // or text file has not been read yet at this point.
    const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
    languages->setLanguages(pair.originalLanguage, pair.translationLanguage);
    languages->setXlsxMode(xlsx);
    languages->setColumnMapping(mapping);
    if (languages->exec() != QDialog::Accepted)
        return false;
    base.originalLanguage = languages->originalLanguage();
    base.translationLanguage = languages->translationLanguage();
    mapping = languages->columnMapping();
    return true;
}

void SubtitleEditPage::selectLastTermBaseRow()
{
    if (ui->termBaseList->count() > 0)
        ui->termBaseList->setCurrentRow(ui->termBaseList->count() - 1);
}

QString SubtitleEditPage::cloudTermBasePath(qint64 id, const QString& name)
{
    return CloudTermJson::copyPath(id, name);
}

QList<qint64> SubtitleEditPage::referencedCloudTermBaseIds() const
{
    return m_refCloudTermBaseIds;
}

QList<TBCtx::Term> SubtitleEditPage::allTerms() const
{
    return m_allTerms;
}

QMap<qint64, qint64> SubtitleEditPage::termToBaseMap() const
{
    return m_termToBase;
}

// Rows -----------------------------------------------------------------------------------------

TermBaseItemWidget* SubtitleEditPage::termBaseItemAt(int row) const
{
    // A row out of range gives null, and that includes the -1 of "no current row" and of "id not
    // found". currentTermBaseItem and termBaseItemById rely on this and pass their row on
    // unchecked.
    QListWidgetItem* item = ui->termBaseList->item(row);
    return item ? qobject_cast<TermBaseItemWidget*>(ui->termBaseList->itemWidget(item)) : nullptr;
}

TermBaseItemWidget* SubtitleEditPage::currentTermBaseItem() const
{
    return termBaseItemAt(ui->termBaseList->currentRow());
}

int SubtitleEditPage::termBaseRowById(qint64 id) const
{
    for (int row = 0; row < ui->termBaseList->count(); ++row) {
        // The widget is used without a null check because addTermBaseItem gives each list row its
        // widget. A row added to the list in another way would break this loop and the others like
        // it.
        if (termBaseItemAt(row)->termBase().id == id)
            return row;
    }
    return -1;
}

TermBaseItemWidget* SubtitleEditPage::termBaseItemById(qint64 id) const
{
    return termBaseItemAt(termBaseRowById(id));
}

bool SubtitleEditPage::isTermBaseLoaded(qint64 id) const
{
    return termBaseRowById(id) >= 0;
}

bool SubtitleEditPage::isTermBaseFileLoaded(const QString& path) const
{
    for (int row = 0; row < ui->termBaseList->count(); ++row) {
        // Paths are compared as plain text, so the same file written in two ways, for example with
        // another letter case, counts as two files.
        if (termBaseItemAt(row)->path() == path)
            return true;
    }
    return false;
}

TermBaseItemWidget* SubtitleEditPage::addTermBaseItem(const TBCtx::TermBase& base, int source,
                                                      const QString& path)
{
    auto* item = new QListWidgetItem;
    // The list lays its rows out by the item's size hint and not by the widget, so the height has
    // to be set here.
    item->setSizeHint(QSize(0, 50));
    auto* widget = new TermBaseItemWidget;
    widget->setSource(source);
    widget->setTermBase(base);
    widget->setPath(path);
    widget->setLastModifyTime(base.lastModifyTime);
    // The item has to be in the list before a widget can be set on it. From here on the list owns
    // both, and deleting the item ends the widget's life too, so pointers to it must not be kept
    // across changes to the list.
    ui->termBaseList->addItem(item);
    ui->termBaseList->setItemWidget(item, widget);
    return widget;
}

TermBaseItemWidget* SubtitleEditPage::addCloudTermBaseItem(const QJsonObject& termBase)
{
    const TBCtx::TermBase base = CloudTermJson::termBaseOf(termBase);
    // The folder is made before the row exists because filling the base from the server's reply
    // writes a copy to this path straight away, through saveTermBaseFile.
    QDir().mkpath(cloudTermBaseFolder());
    return addTermBaseItem(base, kCloudSource, cloudTermBasePath(base.id, base.name));
}

// Takes rows out of the list and nothing more. The term index and the highlights still hold the
// terms of the removed bases until the caller runs rebuildTermIndex and then updateTermHighlights.
void SubtitleEditPage::takeTermBaseRows(const QList<int>& rows)
{
    QList<int> descending = rows;
    // Highest row first, so that the remaining numbers stay valid. With rows 1 and 3, taking 3
    // leaves 1 where it was; taking 1 first would move row 3 to 2 and the wrong base would go.
    std::sort(descending.begin(), descending.end(), std::greater<int>());
    for (int row : descending)
        delete ui->termBaseList->takeItem(row);
}

// Empties the panel and what is derived from it. The project's record and m_refCloudTermBaseIds
// are left alone; loadDocumentTermBases clears the ids itself before it fills them from the
// document.
void SubtitleEditPage::closeTermbases()
{
    ui->termBaseList->clear();
    m_termsModel->removeRows(0, m_termsModel->rowCount());
    m_searchedTermBaseId = -1;
    m_allTerms.clear();
    m_termToBase.clear();
}

// Files ----------------------------------------------------------------------------------------

bool SubtitleEditPage::readTermBaseFile(const QString& path, TBCtx::TermBase& base,
                                        const QList<int>* mapping)
{
    std::unique_ptr<TermBaseParserBase> parser =
        TermBaseParserBase::create(TermBaseParserBase::typeOfFile(path));
    // A null parser passes through the cast as null, so a file type without a parser reaches the
    // same error message as a file that fails to parse. The mapping applies to sheets only;
    // callers pass null for other types.
    if (auto* xlsx = dynamic_cast<XlsxTermBaseParser*>(parser.get()); xlsx && mapping)
        xlsx->setColumnMapping(*mapping);
    if (parser && parser->read(path, base))
        return true;
    qWarning() << "SubtitleEditPage: term base not readable" << path;
    m_host->inform(TermBaseParserBase::withNote(tr("The term base file could not be read: %1")
                                .arg(QDir::toNativeSeparators(path)),
                            parser.get()),
                   this);
    return false;
}

// A tbx file is opened in place. A sheet or text file is read once, converted to a tbx file that
// the user names, and the row then points at that file, so later edits are saved there. False
// means that no row was added, whether by cancel or by failure.
bool SubtitleEditPage::loadTermBaseFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const int type = TermBaseParserBase::typeOfFile(path);
    TBCtx::TermBase base;
    base.name = QFileInfo(path).completeBaseName();
    QString target = path;
    // The columns a sheet's header names are what the user is first offered.
    QList<int> mapping =
        type == TermBaseParserBase::Xlsx ? XlsxTermBaseParser::headerColumns(path) : QList<int>();
    if (type == TermBaseParserBase::Xlsx || type == TermBaseParserBase::Text) {
        if (!askTermBaseLanguages(type == TermBaseParserBase::Xlsx, base, mapping))
            return false;
        // The chooser says why it comes up, as the notice may be gone behind it.
        const QString why = tr("You opened a non-tbx term base, please save as a tbx file.");
        showMessage(why);
        target = chooseTermBaseFile(true, "TbxFilter", why);
        // The language dialog and the file chooser both come before any reading or writing, so a
        // cancel in either leaves no file behind.
        if (target.isEmpty())
            return false;
        base.name = QFileInfo(target).completeBaseName();
    }
    // The source is read completely before the target is written, so an unreadable source does not
    // leave a new tbx file on the disk.
    if (!readTermBaseFile(path, base, type == TermBaseParserBase::Xlsx ? &mapping : nullptr))
        return false;
    if (target != path) {
        std::unique_ptr<TermBaseParserBase> tbx =
            TermBaseParserBase::create(TermBaseParserBase::Tbx);
        tbx->write(base, target);
        if (!tbx->lastWriteOk()) {
            m_host->inform(TermBaseParserBase::withNote(tr("The term base file could not be written: %1")
                                        .arg(QDir::toNativeSeparators(target)),
                                    tbx.get()),
                           this);
            return false;
        }
        // A write can succeed and still have something to tell the user, so the note is shown and
        // loading goes on.
        if (!tbx->lastNote().isEmpty())
            m_host->inform(tbx->lastNote(), this);
    }
    addTermBaseItem(base, kLocalSource, target);
    // The index comes first, because the highlights are built from m_allTerms and not from the
    // rows.
    rebuildTermIndex();
    updateTermHighlights();
    return true;
}

bool SubtitleEditPage::saveTermBaseFile(qint64 baseId)
{
    // The base is found through its row, so a base has to be in the list before it can be saved.
    // An id whose row has been closed gives false without a message.
    TermBaseItemWidget* item = termBaseItemById(baseId);
    if (!item)
        return false;
    // The format follows the row's path at each save. No parser for that path is treated like a
    // failed write.
    std::unique_ptr<TermBaseParserBase> parser =
        TermBaseParserBase::create(TermBaseParserBase::typeOfFile(item->path()));
    if (parser) {
        parser->write(item->termBase(), item->path());
        if (parser->lastWriteOk())
            return true;
    }
    qWarning() << "SubtitleEditPage: term base not written" << item->path();
    // A cloud base keeps its terms on the server; only a local file needs the user to know.
    if (item->source() == kLocalSource)
        showMessage(TermBaseParserBase::withNote(tr("The term base file could not be written: %1")
                                 .arg(QDir::toNativeSeparators(item->path())),
                             parser.get()));
    return false;
}

// Shows a cloud base from its copy on disk while the user is not logged in. An entry with an id
// that is not a positive number, without a stored path or without a copy is skipped without a
// message.
void SubtitleEditPage::loadCachedCloudTermBase(const SubCtx::OnlineTermBase& entry)
{
    bool ok = false;
    const qint64 id = entry.id.toLongLong(&ok);
    if (!ok || id <= 0 || entry.path.isEmpty())
        return;
    const QString path = cachedCloudCopy(id, entry.path);
    if (path.isEmpty())
        return;
    TBCtx::TermBase base;
    base.id = id;
    // The row's name starts out as the file's name, id prefix included: the copy "12_legal.tbx"
    // gives "12_legal".
    base.name = QFileInfo(path).completeBaseName();
    // The recorded time is carried over so that a later poll can compare it with the server's. If
    // the server's time is newer, the base is fetched again; without a time the comparison would
    // have nothing to go on.
    base.lastModifyTime = entry.updateTime.toMSecsSinceEpoch();
    if (!readTermBaseFile(path, base, nullptr))
        return;
    addTermBaseItem(base, kCloudSource, path);
    rebuildTermIndex();
    updateTermHighlights();
}

// Rebuilds the panel from the open document. Entries whose files no longer exist are collected on
// the way and cleared from the project in one step at the end, so the project is saved once and
// not once for each file.
void SubtitleEditPage::loadDocumentTermBases()
{
    closeTermbases();
    m_refCloudTermBaseIds.clear();
    const SubCtx::SubtitleData document = ui->subtitleTable->subtitleModel()->documentInfo();
    const bool loggedIn = GlobalSettings::instance()->hasLogin();
    TermBaseEntries missing;
    for (const QString& path : document.offlineTermBases) {
        // An empty path is not treated as a lost file; it falls through to loadTermBaseFile, which
        // refuses it. Local entries are reported with id -1 and are told apart by their path.
        if (!path.isEmpty() && !QFileInfo::exists(path))
            missing << qMakePair(qint64(-1), path);
        else if (!isTermBaseFileLoaded(path))
            loadTermBaseFile(path);
    }
    for (const SubCtx::OnlineTermBase& entry : document.onlineTermBases) {
        const qint64 id = entry.id.toLongLong();
        if (!entry.path.isEmpty() && !QFileInfo::exists(entry.path))
            missing << qMakePair(id, entry.path);
        else if (!loggedIn)
            loadCachedCloudTermBase(entry);
        if (!m_refCloudTermBaseIds.contains(id))
            m_refCloudTermBaseIds << id;
    }
    if (!missing.isEmpty())
        clearTermBasePathsInProject(missing);
}

void SubtitleEditPage::dropTermBaseFiles(QDropEvent* event)
{
    // A drop can hold several files, and folders, web links and other file types among them are
    // passed over. Each term base file is loaded in turn, so a sheet brings up its own language
    // and save dialogs before the next file.
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    for (const QUrl& url : urls) {
        const QFileInfo file(url.toLocalFile());
        if (url.isLocalFile() && file.isFile() && Common::isTermBaseFile(file.absoluteFilePath()))
            loadTermBaseFile(file.absoluteFilePath());
    }
    if (!urls.isEmpty())
        selectLastTermBaseRow();
}

void SubtitleEditPage::on_loadLocalTermBasesButton_clicked()
{
    const QString path = chooseTermBaseFile(false, "TermBaseFilter");
    if (path.isEmpty())
        return;
    // Checked before loading, so that the same file does not get a second row with its own copy of
    // the terms, where edits in one would be overwritten by saving the other.
    if (isTermBaseFileLoaded(path)) {
        m_host->inform(tr("The termbase file already exists!"), this);
        return;
    }
    loadTermBaseFile(path);
    selectLastTermBaseRow();
    addTermBaseToProject(-1, path);
    refreshMatchedTerms();
}

void SubtitleEditPage::on_createLocalTermBaseButton_clicked()
{
    const QString path = chooseTermBaseFile(true, "TbxFilter");
    if (path.isEmpty())
        return;
    TBCtx::TermBase base;
    // The dialog needs a mapping to work on, but a new base has no columns to map, so the result
    // is dropped.
    QList<int> unused;
    if (!askTermBaseLanguages(false, base, unused))
        return;
    base.name = QFileInfo(path).completeBaseName();
    addTermBaseItem(base, kLocalSource, path);
    // The file is written only now because saveTermBaseFile looks the base up among the rows. The
    // empty base is saved at once, so the path that goes into the project names a file from the
    // start.
    saveTermBaseFile(base.id);
    selectLastTermBaseRow();
    addTermBaseToProject(-1, path);
    refreshMatchedTerms();
}

// Cloud bases ----------------------------------------------------------------------------------

void SubtitleEditPage::queryCloudTerms(const QList<qint64>& ids,
                                       std::function<void(const QJsonArray&)> reply)
{
    // Fetches the terms of several bases in one request, on behalf of the current task. The reply
    // function runs only while the page still exists, so callers may capture the page directly. On
    // an error it is not called at all, and the rows stay as they were.
    qint64 taskId = -1;
    QString token;
    getTaskIdAndName(taskId, token);
    QPointer<SubtitleEditPage> self(this);
    ServerRequest::queryTerms(
        ids, taskId, token,
        [self, reply](const QJsonDocument& document) {
            if (self)
                reply(document.object().value("data").toArray());
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::queryTerms error" << code << message;
        });
}

void SubtitleEditPage::on_loadCloudTermBasesButton_clicked()
{
    if (!checkLogin())
        return;
    std::unique_ptr<QWidget> widget(m_host->createDialog(EditPageHost::Dialog::TermBases, this));
    auto* dialog = qobject_cast<TermBasesDialog*>(widget.get());
    if (dialog->exec() != QDialog::Accepted)
        return;
    QList<qint64> ids;
    for (qint64 id : dialog->selectedTermBaseIds()) {
        // Bases that already have a row are left out, and so are repeated ids. What remains is
        // what has to be fetched; if that is nothing, neither the list nor the project is touched.
        if (!isTermBaseLoaded(id) && !ids.contains(id))
            ids << id;
    }
    if (ids.isEmpty())
        return;
    queryCloudTerms(ids, [this, ids](const QJsonArray& data) {
        // Rows are made first, because updateTermBasesFromJson fills existing rows and ignores
        // other ids. The test is repeated here since the poll may have added one of these bases
        // while the request was under way.
        for (const QJsonValue& element : data) {
            const QJsonObject termBase = element.toObject().value("termBase").toObject();
            if (!isTermBaseLoaded(jsonId(termBase.value("baseId"))))
                addCloudTermBaseItem(termBase);
        }
        updateTermBasesFromJson(data);
        selectLastTermBaseRow();
        QList<SubCtx::OnlineTermBase> entries;
        // Only bases that have a row by now are recorded in the project. Their times were set by
        // updateTermBasesFromJson just above, so the record must be built after it.
        for (qint64 id : ids) {
            if (TermBaseItemWidget* item = termBaseItemById(id))
                entries << SubCtx::OnlineTermBase{
                    QString::number(id), QString(),
                    QDateTime::fromMSecsSinceEpoch(item->lastModifyTime()), item->path()};
        }
        addOnlineTermBasesToProject(entries);
        for (qint64 id : ids) {
            if (!m_refCloudTermBaseIds.contains(id))
                m_refCloudTermBaseIds << id;
        }
        // The task receives the complete list of referenced bases and not just the new ones, so
        // m_refCloudTermBaseIds has to be up to date before this call. Both replies are ignored:
        // the panel already shows the new bases.
        if (isOnlineProject() && GlobalSettings::instance()->hasLogin())
            ServerRequest::modifyTaskRefTermBase(
                m_projectData.taskId, m_refCloudTermBaseIds, [](const QJsonDocument&) {},
                [](int, const QString&) {});
        refreshMatchedTerms();
    });
}

// Replaces the content of one row with the server's state and writes the copy on disk. The index
// and the highlights are left to the callers, which rebuild them once after all their bases are
// filled.
void SubtitleEditPage::fillTermBaseFromJson(TermBaseItemWidget* item, const QJsonObject& element)
{
    item->setLastModifyTime(
        jsonId(element.value("termBase").toObject().value("lastModifyTimeNum")));
    TBCtx::TermBase& base = item->termBase();
    // Cleared and not merged, so that terms deleted on the server disappear here too.
    base.clearTerms();
    for (const QJsonValue& term : element.value("terms").toArray())
        base.addTerm(CloudTermJson::termOf(term.toObject()));
    saveTermBaseFile(base.id);
    // The table shows the current base alone. Another base is filled without touching the table,
    // and its terms appear once its row is selected.
    if (currentTermBaseItem() == item)
        fillTermsTable();
}

// Fills rows that exist and drops the rest of the reply, so a base closed during the request does
// not come back. loadTermBasesFromJson is the variant that adds rows for bases it does not find.
void SubtitleEditPage::updateTermBasesFromJson(const QJsonArray& array)
{
    for (const QJsonValue& value : array) {
        const QJsonObject element = value.toObject();
        const qint64 id = jsonId(element.value("termBase").toObject().value("baseId"));
        if (TermBaseItemWidget* item = termBaseItemById(id))
            fillTermBaseFromJson(item, element);
    }
    rebuildTermIndex();
    updateTermHighlights();
}

// Returns whether at least one element was used. The poll goes by this and leaves the project's
// record alone when the reply held nothing but empty objects.
bool SubtitleEditPage::loadTermBasesFromJson(const QJsonArray& array)
{
    bool handled = false;
    for (const QJsonValue& value : array) {
        const QJsonObject element = value.toObject();
        if (element.isEmpty())
            continue;
        const QJsonObject termBase = element.value("termBase").toObject();
        TermBaseItemWidget* item = termBaseItemById(jsonId(termBase.value("baseId")));
        if (!item)
            item = addCloudTermBaseItem(termBase);
        fillTermBaseFromJson(item, element);
        handled = true;
    }
    if (handled) {
        rebuildTermIndex();
        updateTermHighlights();
    }
    return handled;
}

// Loads in two steps: the bases attached to the task give the rows, then a second request brings
// their terms. The rows therefore stand in the list before they are filled, and the project's
// record is written after the second reply.
void SubtitleEditPage::loadTaskTermBases()
{
    if (m_projectData.editRole == 2 || m_projectData.editRole == 3)
        return;
    QPointer<SubtitleEditPage> self(this);
    ServerRequest::queryAttachedTermBasesOfTask(
        m_projectData.taskId,
        [self](const QJsonDocument& document) {
            if (!self)
                return;
            // The server's list replaces the whole panel. The index is rebuilt at once, so that no
            // terms of the old rows are matched while the second request is running.
            self->ui->termBaseList->clear();
            self->rebuildTermIndex();
            QList<qint64> ids;
            for (const QJsonValue& element : document.object().value("data").toArray()) {
                // In this reply the elements are the bases themselves, whereas queryCloudTerms
                // returns elements that hold the base under "termBase" next to its terms.
                self->addCloudTermBaseItem(element.toObject());
                ids << jsonId(element.toObject().value("baseId"));
            }
            self->m_refCloudTermBaseIds = ids;
            if (ids.isEmpty())
                return;
            self->queryCloudTerms(ids, [self](const QJsonArray& data) {
                self->updateTermBasesFromJson(data);
                TermBaseEntries paths;
                for (int row = 0; row < self->ui->termBaseList->count(); ++row) {
                    const TermBaseItemWidget* item = self->termBaseItemAt(row);
                    paths << qMakePair(item->termBase().id, item->path());
                }
                self->setTermBasePathsInProject(paths);
            });
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::queryAttachedTermBasesOfTask error" << code << message;
        });
}

// The poll -------------------------------------------------------------------------------------

void SubtitleEditPage::checkCloudTermBasesLastModifiedTime()
{
    GlobalSettings* settings = GlobalSettings::instance();
    WebSocketClient* client = settings->webSocketClient();
    if (!settings->hasLogin() || !client)
        return;
    // A local project asks about the bases it references. An online one asks by its task, and the
    // correction template is checked in the same request. The replies are handled in the two slots
    // that initTerms connects to the client.
    if (!isOnlineProject())
        client->queryTermBasesStatus(m_refCloudTermBaseIds);
    else if (m_projectData.taskId >= 0)
        client->queryBatchTermBaseStatus(m_projectData.taskId,
                                         checkErrorDialog()->relatedTemplateId());
}

// A referenced base that the reply does not name counts as gone. With ids 5, 7, 9 and a reply for
// 5 and 9, base 7 leaves both the references and the project, and its row is then taken out by
// syncCloudTermBases.
void SubtitleEditPage::onTermBasesStatusResponsed(const QMap<qint64, qint64>& statusMap)
{
    TermBaseEntries goneEntries;
    for (qint64 id : qAsConst(m_refCloudTermBaseIds)) {
        if (!statusMap.contains(id))
            goneEntries << qMakePair(id, QString());
    }
    if (!goneEntries.isEmpty()) {
        // Collected first and removed afterwards, since removing from the list inside the loop
        // above would disturb the iteration.
        for (const auto& entry : qAsConst(goneEntries))
            m_refCloudTermBaseIds.removeAll(entry.first);
        removeTermBasesFromProject(goneEntries);
    }
    // False, because the gone bases have just been taken out of the project here; a second removal
    // would only save the project again.
    syncCloudTermBases(statusMap, false);
}

void SubtitleEditPage::onTermBasesTemplatesStatusResponsed(
    const QMap<qint64, qint64>& termbaseMap, const QMap<qint64, qint64>& templateMap)
{
    syncCloudTermBases(termbaseMap, true);
    CheckErrorDialog* checker = checkErrorDialog();
    const qint64 templateId = checker->relatedTemplateId();
    // A template that the reply does not name reads as time 0, which is not newer than a stored
    // time of 0 or more, so it is not fetched again.
    if (!templateMap.isEmpty() && templateId > 0
        && checker->relatedTemplateModifyTime() < templateMap.value(templateId, 0))
        refreshCorrectTemplate(templateId);
}

void SubtitleEditPage::refreshCorrectTemplate(qint64 templateId)
{
    if (templateId <= 0)
        return;
    // The guard is on the dialog, as the reply works on that alone. The new text and time are
    // stored before the dialog is told to fetch, and the stored time keeps the next poll from
    // asking for the same version again.
    QPointer<CheckErrorDialog> checker(checkErrorDialog());
    ServerRequest::queryCorrectTemplate(
        templateId,
        [checker, templateId](const QJsonDocument& document) {
            if (!checker)
                return;
            const QJsonObject data = document.object().value(QStringLiteral("data")).toObject();
            checker->setCorrectTemplate(templateId, jsonId(data.value("lastModifyTimeNum")),
                                        data.value(QStringLiteral("template")).toString());
            checker->fetchCorrectTemplate();
        },
        [templateId](int code, const QString& message) {
            qDebug() << "ServerRequest::queryCorrectTemplate error" << templateId << code << message;
        });
}

// Compares the cloud rows with the server's times. Take rows 4 (time 100) and 6 (time 50) and the
// reply {4: 120, 8: 30}: 6 is gone, 4 is stale because 100 < 120, and 8 is fetched because it has
// no row. Local rows are skipped and stay untouched.
void SubtitleEditPage::syncCloudTermBases(const QMap<qint64, qint64>& statusMap,
                                          bool updateProject)
{
    // Row numbers hold only while the list is unchanged, so the loop just collects them, and the
    // rows are taken out together afterwards.
    QList<int> goneRows;
    TermBaseEntries gone;
    QList<qint64> stale;
    QList<qint64> present;
    for (int row = 0; row < ui->termBaseList->count(); ++row) {
        const TermBaseItemWidget* item = termBaseItemAt(row);
        if (item->source() != kCloudSource)
            continue;
        const qint64 id = item->termBase().id;
        present << id;
        if (!statusMap.contains(id)) {
            goneRows << row;
            gone << qMakePair(id, item->path());
        } else if (item->lastModifyTime() < statusMap.value(id)) {
            stale << id;
        }
    }
    // Bases the server names but the panel does not show are fetched like stale ones;
    // loadTermBasesFromJson then adds their rows.
    for (auto it = statusMap.constBegin(); it != statusMap.constEnd(); ++it) {
        if (!present.contains(it.key()))
            stale << it.key();
    }
    if (!goneRows.isEmpty()) {
        takeTermBaseRows(goneRows);
        rebuildTermIndex();
        updateTermHighlights();
    }
    if (stale.isEmpty()) {
        if (updateProject && !gone.isEmpty())
            removeTermBasesFromProject(gone);
        return;
    }
    // From here on the server's list is the set of references. It is taken over before the
    // request, so it also holds the bases whose terms are still on their way.
    m_refCloudTermBaseIds = statusMap.keys();
    queryCloudTerms(stale, [this](const QJsonArray& data) {
        if (data.isEmpty() || !loadTermBasesFromJson(data))
            return;
        TermBaseEntries paths;
        for (int row = 0; row < ui->termBaseList->count(); ++row)
            paths << qMakePair(termBaseItemAt(row)->termBase().id, termBaseItemAt(row)->path());
        setTermBasePathsInProject(paths);
        const TermBaseItemWidget* current = currentTermBaseItem();
        // Filling the table again brings in new rows, and those are visible. If the user had
        // searched this base, the search is run again so that the filter survives a background
        // refresh.
        if (m_searchedTermBaseId > 0 && current && current->termBase().id == m_searchedTermBaseId)
            runTermSearch();
    });
}

// Row menu -------------------------------------------------------------------------------------

void SubtitleEditPage::on_termBaseList_currentItemChanged(QListWidgetItem* /*current*/,
                                                          QListWidgetItem* /*previous*/)
{
    fillTermsTable();
    const TermBaseItemWidget* item = currentTermBaseItem();
    // The button leads to the base's page on the server, so it is hidden for a local base and when
    // no row is current.
    ui->cloudTermBaseMoreButton->setVisible(item && item->source() == kCloudSource);
}

void SubtitleEditPage::on_termBaseList_customContextMenuRequested(const QPoint& pos)
{
    // The menu acts on the current row and not on the one at the given position; the position only
    // decides where the menu appears.
    TermBaseItemWidget* item = currentTermBaseItem();
    if (!item)
        return;
    // The actions keep the id and not the row or the widget. popup returns at once, and the poll
    // may remove or move rows while the menu is open; an action whose base has gone then does
    // nothing.
    const qint64 id = item->termBase().id;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("termBaseRowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A cloud base in an online project gets no close entry here. Its set of bases comes from the
    // task, and the next poll would fetch a closed one again.
    if (item->source() == kLocalSource || !isOnlineProject()) {
        menu->addAction(tr("Close term base"), this, [this, id] {
            const int row = termBaseRowById(id);
            if (row >= 0)
                closeTermBaseRow(row);
        });
    }
    menu->addAction(tr("Export term base"), this, [this, id] {
        if (TermBaseItemWidget* target = termBaseItemById(id))
            exportTermBase(target);
    });
    if (item->source() == kCloudSource) {
        menu->addAction(tr("Refresh term base"), this, [this, id] {
            // Fetches the terms without comparing times first, so this also brings back the
            // server's state when the times are equal.
            queryCloudTerms({id}, [this](const QJsonArray& data) {
                updateTermBasesFromJson(data);
                refreshMatchedTerms();
            });
        });
    }
    menu->popup(ui->termBaseList->viewport()->mapToGlobal(pos));
}

void SubtitleEditPage::closeTermBaseRow(int row)
{
    const TermBaseItemWidget* item = termBaseItemAt(row);
    // Source and id are copied before the row goes, as taking it out deletes the widget they come
    // from. For the same reason the project's record is changed first, while the path can still be
    // read.
    const bool cloud = item->source() == kCloudSource;
    const qint64 id = item->termBase().id;
    removeTermBaseFromProject(-1, item->path());
    takeTermBaseRows({row});
    rebuildTermIndex();
    updateTermHighlights();
    refreshMatchedTerms();
    if (cloud)
        m_refCloudTermBaseIds.removeAll(id);
}

void SubtitleEditPage::exportTermBase(TermBaseItemWidget* item)
{
    // The macro only marks the key for translation and passes it on unchanged; chooseTermBaseFile
    // does the lookup.
    const QString path = chooseTermBaseFile(true, QT_TRANSLATE_NOOP("Application", "TermBaseSeparateFilter"));
    if (path.isEmpty())
        return;
    std::unique_ptr<TermBaseParserBase> parser =
        TermBaseParserBase::create(TermBaseParserBase::typeOfFile(path));
    // The export is a separate copy. The row keeps its own path and the project is not changed, so
    // later edits still go to the original file. A path without a parser is reported as a failed
    // write.
    if (parser)
        parser->write(item->termBase(), path);
    if (!parser || !parser->lastWriteOk())
        m_host->inform(TermBaseParserBase::withNote(tr("The term base file could not be written: %1")
                                    .arg(QDir::toNativeSeparators(path)),
                                parser.get()),
                       this);
    else if (!parser->lastNote().isEmpty())
        m_host->inform(parser->lastNote(), this);
}

void SubtitleEditPage::on_manageCloudTermBasesButton_clicked()
{
    if (!checkLogin())
        return;
    emit navigate(GlobalSettings::instance()->value(GlobalSettings::WorkHost)
                  + QStringLiteral("/#/think-tank/term-base"));
    emit switchTab(ZORVU::MainWindowTab(3));
}

void SubtitleEditPage::on_cloudTermBaseMoreButton_clicked()
{
    const TermBaseItemWidget* item = currentTermBaseItem();
    if (!item || item->source() != kCloudSource)
        return;
    emit navigateInNewTab(GlobalSettings::instance()->value(GlobalSettings::WorkHost)
                          + QStringLiteral("/#/maintain-term/")
                          + QString::number(item->termBase().id) + QStringLiteral("?name=")
                          + QString::fromLatin1(QUrl::toPercentEncoding(item->termBase().name)));
    emit switchTab(ZORVU::MainWindowTab(3));
}

// The terms table ------------------------------------------------------------------------------

void SubtitleEditPage::fillTermsTable()
{
    // removeRows keeps the headers, which clear() on the model would drop as well. Rows added
    // afterwards are visible, so filling the table also ends the effect of an earlier search on
    // it.
    m_termsModel->removeRows(0, m_termsModel->rowCount());
    if (const TermBaseItemWidget* item = currentTermBaseItem()) {
        for (const TBCtx::Term& term : item->termBase().terms())
            appendTermRow(term);
    }
}

void SubtitleEditPage::appendTermRow(const TBCtx::Term& term)
{
    QList<QStandardItem*> cells;
    // Each column gets an item even if its text stays empty, because updateTermRow and
    // runTermSearch use the items without a null check.
    for (int column = 0; column < 7; ++column)
        cells << new QStandardItem;
    m_termsModel->appendRow(cells);
    updateTermRow(m_termsModel->rowCount() - 1, term);
}

void SubtitleEditPage::updateTermRow(int row, const TBCtx::Term& term)
{
    // The order must match the headers set in initTerms, as the position in this list is the
    // column number.
    const QStringList texts = {term.originalText, term.translateText, term.category, term.remark,
                               term.reference,    term.statusStr,     term.objection};
    for (int column = 0; column < texts.size(); ++column)
        m_termsModel->item(row, column)->setText(texts.at(column));
    m_termsModel->item(row, 0)->setData(term.id, kTermIdRole);
}

// m_allTerms and m_termToBase are copies, so a change to a row or a base is not seen by the
// highlights and the matching until this has run. If two bases hold a term with the same id, the
// base further down the list wins in the map.
void SubtitleEditPage::rebuildTermIndex()
{
    m_allTerms.clear();
    m_termToBase.clear();
    for (int row = 0; row < ui->termBaseList->count(); ++row) {
        const TBCtx::TermBase& base = termBaseItemAt(row)->termBase();
        const QList<TBCtx::Term> terms = base.terms();
        m_allTerms += terms;
        for (const TBCtx::Term& term : terms)
            m_termToBase.insert(term.id, base.id);
    }
}

// Works from m_allTerms, so rebuildTermIndex has to come first. The table receives one complete
// list of conditions each time, which is why the user's own highlighted words are added here next
// to the terms.
void SubtitleEditPage::updateTermHighlights()
{
    QList<HighlightHelper::HighlightCondition> conditions;
    if (ui->termBaseList->count() > 0) {
        m_confirmedTermWords.clear();
        m_termTranslations.clear();
        QStringList originals;
        QStringList translations;
        for (const TBCtx::Term& term : qAsConst(m_allTerms)) {
            // Only these two status values put a term's original and its other forms into
            // m_confirmedTermWords. The highlight keywords are collected whatever the status is.
            const bool confirmed = term.status == 2 || term.status == 3;
            if (!term.originalText.isEmpty()) {
                originals << term.originalText;
                if (confirmed)
                    m_confirmedTermWords.insert(term.originalText);
            }
            // The other forms of an original are highlighted like the original itself. A term
            // "run" with the forms "runs" and "running" gives three keywords, and with status 2 or
            // 3 all of them count as confirmed.
            originals += term.declension;
            if (confirmed) {
                for (const QString& form : term.declension)
                    m_confirmedTermWords.insert(form);
            }
            if (!term.translateText.isEmpty()) {
                translations << term.translateText;
                m_termTranslations.insert(term.translateText);
            }
        }
        sortKeywords(originals);
        sortKeywords(translations);
        conditions << termCondition(originals, 2) << termCondition(translations, 1);
    }
    // Added independently of the term bases, so the user's words stay highlighted even when the
    // panel is empty.
    if (m_wordsHighlightDialog->isHighlightActive()) {
        HighlightHelper::HighlightCondition words;
        words.keywords = m_wordsHighlightDialog->words();
        words.wholeWord = m_wordsHighlightDialog->isWholeWord();
        words.caseSensitive = false;
        words.scope = m_wordsHighlightDialog->textScope();
        words.type = 1;
        conditions << words;
    }
    ui->subtitleTable->setHighlightConditions(conditions);
}

// The common end of an edit to one base. It needs the change to be in the row's base already: the
// file is written from there, the index is copied from there, and the highlights and the popup
// then use the index.
void SubtitleEditPage::refreshTerms(qint64 baseId)
{
    saveTermBaseFile(baseId);
    rebuildTermIndex();
    updateTermHighlights();
    refreshMatchedTerms();
}

void SubtitleEditPage::runTermSearch()
{
    const QString keyword = ui->termKeywordEdit->text();
    if (keyword.isEmpty()) {
        on_resetSearchTermButton_clicked();
        return;
    }
    // Rows are hidden and not removed, so row numbers still match the model and a reset only has
    // to show them again. One matching column of the seven is enough, in either letter case.
    for (int row = 0; row < m_termsModel->rowCount(); ++row) {
        bool found = false;
        for (int column = 0; column < m_termsModel->columnCount() && !found; ++column)
            found = m_termsModel->item(row, column)->text().contains(keyword, Qt::CaseInsensitive);
        ui->termsTable->setRowHidden(row, !found);
    }
    const TermBaseItemWidget* item = currentTermBaseItem();
    // Remembers which base the filter belongs to. After a refresh, syncCloudTermBases runs the
    // search again only if this base is still the current one; -1 means that no search is active.
    m_searchedTermBaseId = item ? item->termBase().id : -1;
}

void SubtitleEditPage::on_searchTermButton_clicked()
{
    runTermSearch();
}

void SubtitleEditPage::on_termKeywordEdit_returnPressed()
{
    runTermSearch();
}

void SubtitleEditPage::on_resetSearchTermButton_clicked()
{
    ui->termKeywordEdit->clear();
    for (int row = 0; row < m_termsModel->rowCount(); ++row)
        ui->termsTable->setRowHidden(row, false);
    m_searchedTermBaseId = -1;
}

// Term editing ---------------------------------------------------------------------------------

void SubtitleEditPage::on_addTermButton_clicked()
{
    TermBaseItemWidget* item = currentTermBaseItem();
    if (!item) {
        m_host->inform(tr("Please select a term base!"), this);
        return;
    }
    std::unique_ptr<QWidget> widget(m_host->createDialog(EditPageHost::Dialog::TermAdd, this));
    auto* dialog = qobject_cast<TermEditDialog*>(widget.get());
    if (dialog->exec() != QDialog::Accepted)
        return;
    TBCtx::Term term = dialog->term();
    const qint64 baseId = item->termBase().id;
    if (item->source() == kCloudSource) {
        // Nothing is shown yet. The row and its file change once the server has accepted the term
        // and given it an id, so a refused term leaves no trace.
        addTermToCloudBase(baseId, term, false);
        return;
    }
    // The id is assigned by the base and has to be in the term before the row is made, since the
    // table hands that id back when the term is edited or removed.
    term.id = item->termBase().addTerm(term);
    appendTermRow(term);
    refreshTerms(baseId);
}

// A term from the edit boxes' selection keeps the declension as entered and names its base in
// the toast; one from the add button takes the server's declension.
void SubtitleEditPage::addTermToCloudBase(qint64 baseId, const TBCtx::Term& term,
                                          bool fromSelection)
{
    // The work spans two requests, and the page or the row can disappear during either of them.
    // Each step therefore checks the page and looks the base up again by id, and no widget pointer
    // is carried from one reply to the next.
    QPointer<SubtitleEditPage> self(this);
    auto added = [self, baseId, fromSelection](TBCtx::Term term, const QJsonObject& data) {
        TermBaseItemWidget* item = self ? self->termBaseItemById(baseId) : nullptr;
        if (!item)
            return;
        // The server's id is taken over because later edits and removals of this term are
        // addressed by it.
        term.id = jsonId(data.value("termId"));
        term.statusStr = data.value("statusStr").toString();
        if (!fromSelection)
            term.declension = declensionOf(data.value("declension").toString());
        item->termBase().addTerm(term);
        if (self->currentTermBaseItem() == item)
            self->appendTermRow(term);
        // Taking over the server's new time keeps the next poll from seeing the page's own change
        // as a newer version and fetching the whole base again.
        item->setLastModifyTime(jsonId(data.value("lastModifyTimeNum")));
        self->refreshTerms(baseId);
    };
    auto toastAdded = [self, baseId, fromSelection] {
        TermBaseItemWidget* item = self ? self->termBaseItemById(baseId) : nullptr;
        if (!item)
            return;
        self->showMessage(fromSelection
                              ? tr("[%1] : Add term successfully").arg(item->termBase().name)
                              : tr("Add term successfully"));
    };
    // The server is asked first whether the original is already in the base. A new term has no id
    // yet, so -1 stands where an edit passes the id of the term being changed.
    ServerRequest::queryTermByOriginalForConflict(
        term, baseId, -1,
        [self, baseId, term, fromSelection, added, toastAdded](const QJsonDocument& reply) {
            TermBaseItemWidget* item = self ? self->termBaseItemById(baseId) : nullptr;
            if (!item)
                return;
            const int type = reply.object().value("data").toObject().value("type").toInt();
            // 3 sends the term, 2 is a conflict that the user has to settle, and 1 reports success
            // without sending anything. Other values do nothing.
            if (type == 3) {
                ServerRequest::addTerm(
                    baseId, term,
                    [added, toastAdded, term](const QJsonDocument& addReply) {
                        added(term, addReply.object().value("data").toObject());
                        toastAdded();
                    },
                    [](int code, const QString& message) {
                        qDebug() << "ServerRequest::addTerm error" << code << message;
                    });
            } else if (type == 2) {
                // A selection can go to several bases at once, so its conflicts are gathered with
                // the name of each base. The add button concerns one base and shows its conflict
                // directly.
                if (fromSelection)
                    self->appendConflictTerm(baseId, item->termBase().name, term);
                else
                    self->showTermConflict(baseId, term);
            } else if (type == 1) {
                toastAdded();
            }
        },
        [self](int /*code*/, const QString& message) {
            if (self)
                self->showMessage(message);
        });
}

void SubtitleEditPage::on_editTermButton_clicked()
{
    TermBaseItemWidget* item = currentTermBaseItem();
    if (!item) {
        m_host->inform(tr("Please select a term base!"), this);
        return;
    }
    const QModelIndex index = ui->termsTable->currentIndex();
    if (!index.isValid())
        return;
    const int row = index.row();
    const qint64 termId = m_termsModel->item(row, 0)->data(kTermIdRole).toLongLong();
    TBCtx::Term term;
    // Gives a copy to edit, so a cancelled dialog changes nothing. An id the base does not know
    // ends the edit here.
    if (!item->termBase().term(termId, term))
        return;
    std::unique_ptr<QWidget> widget(m_host->createDialog(EditPageHost::Dialog::TermEdit, this));
    auto* dialog = qobject_cast<TermEditDialog*>(widget.get());
    dialog->setTerm(term);
    if (dialog->exec() != QDialog::Accepted)
        return;
    TBCtx::Term edited = dialog->term();
    // Set again after the dialog so that the result replaces the old term and does not depend on
    // the dialog passing the id through.
    edited.id = termId;
    const qint64 baseId = item->termBase().id;
    if (item->source() == kLocalSource) {
        item->termBase().updateTerm(termId, edited);
        updateTermRow(row, edited);
        refreshTerms(baseId);
        return;
    }
    QPointer<SubtitleEditPage> self(this);
    ServerRequest::queryTermByOriginalForConflict(
        edited, baseId, termId,
        [self, baseId, edited](const QJsonDocument& reply) {
            if (!self || !self->isTermBaseLoaded(baseId))
                return;
            // Only type 2 stops the edit; all other answers go on to save. This differs from
            // adding, where each answer leads to its own step.
            if (reply.object().value("data").toObject().value("type").toInt() == 2)
                self->showTermConflict(baseId, edited);
            else
                self->saveCloudTerm(baseId, edited);
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::queryTermByOriginalForConflict error" << code << message;
        });
}

void SubtitleEditPage::saveCloudTerm(qint64 baseId, const TBCtx::Term& term)
{
    QPointer<SubtitleEditPage> self(this);
    ServerRequest::saveTerm(
        term.id, term,
        [self, baseId, term](const QJsonDocument& reply) {
            TermBaseItemWidget* item = self ? self->termBaseItemById(baseId) : nullptr;
            if (!item)
                return;
            const QJsonObject data = reply.object().value("data").toObject();
            // Starts from the text the user entered and takes the forms and the status from the
            // server, which decides both.
            TBCtx::Term saved = term;
            saved.declension = declensionOf(data.value("declension").toString());
            saved.statusStr = data.value("statusStr").toString();
            item->termBase().updateTerm(saved.id, saved);
            if (self->currentTermBaseItem() == item) {
                // The row is looked up by id because the table may have been refilled or changed
                // since the request was sent. If the term has no row now, just the base is
                // updated.
                const QModelIndexList rows = self->m_termsModel->match(
                    self->m_termsModel->index(0, 0), kTermIdRole, saved.id, 1, Qt::MatchExactly);
                if (!rows.isEmpty())
                    self->updateTermRow(rows.first().row(), saved);
            }
            item->setLastModifyTime(jsonId(data.value("lastModifyTimeNum")));
            self->refreshTerms(baseId);
            self->showMessage(tr("Modify term successfully"));
        },
        [self](int /*code*/, const QString& message) {
            if (self)
                self->showMessage(message);
        });
}

void SubtitleEditPage::on_termsTable_doubleClicked(const QModelIndex& /*index*/)
{
    on_editTermButton_clicked();
}

// Used directly for a local base and after the server's reply for a cloud one. The base loses each
// term in any case, while the table is changed only if it shows this base.
void SubtitleEditPage::removeTermsById(TermBaseItemWidget* item, const QList<qint64>& termIds)
{
    for (qint64 id : termIds) {
        item->termBase().removeTerm(id);
        if (currentTermBaseItem() != item)
            continue;
        // The row is looked up anew for each id, as each removal moves the rows below it up. Row
        // numbers taken before the loop would go wrong after the first removal.
        const QModelIndexList rows =
            m_termsModel->match(m_termsModel->index(0, 0), kTermIdRole, id, 1, Qt::MatchExactly);
        if (!rows.isEmpty())
            m_termsModel->removeRow(rows.first().row());
    }
    refreshTerms(item->termBase().id);
    showMessage(tr("Remove term successfully"));
}

void SubtitleEditPage::on_removeTermButton_clicked()
{
    TermBaseItemWidget* item = currentTermBaseItem();
    if (!item) {
        m_host->inform(tr("Please select a term base!"), this);
        return;
    }
    QList<int> rows;
    for (const QModelIndex& index : ui->termsTable->selectionModel()->selectedRows()) {
        // A search hides rows without ending their selection. Hidden rows are left out, so that a
        // term the user cannot see is not deleted.
        if (!ui->termsTable->isRowHidden(index.row()))
            rows << index.row();
    }
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    QList<qint64> termIds;
    // Rows are turned into ids before anything is removed or sent, since row numbers may no longer
    // fit when the reply arrives.
    for (int row : qAsConst(rows))
        termIds << m_termsModel->item(row, 0)->data(kTermIdRole).toLongLong();
    if (item->source() == kLocalSource) {
        removeTermsById(item, termIds);
        return;
    }
    const qint64 baseId = item->termBase().id;
    QPointer<SubtitleEditPage> self(this);
    ServerRequest::removeTerms(
        termIds,
        [self, baseId, termIds](const QJsonDocument& reply) {
            TermBaseItemWidget* target = self ? self->termBaseItemById(baseId) : nullptr;
            if (!target)
                return;
            // Here the reply's "data" is the new modification time itself, whereas adding and
            // saving return an object with the time as one of its fields.
            target->setLastModifyTime(jsonId(reply.object().value("data")));
            self->removeTermsById(target, termIds);
        },
        [self](int /*code*/, const QString& message) {
            if (self)
                self->showMessage(message);
        });
}

void SubtitleEditPage::onAddToTerms()
{
    // Only the original needs a selection. The translation box may have none, and the dialog then
    // opens with an empty translation.
    if (!originalEdit()->textCursor().hasSelection()) {
        m_host->inform(tr("Please select texts!"), this);
        return;
    }
    if (ui->termBaseList->count() == 0) {
        m_host->inform(tr("There are no term bases in smart base!"), this);
        return;
    }
    std::unique_ptr<QWidget> widget(m_host->createDialog(EditPageHost::Dialog::TermAdd, this));
    auto* dialog = qobject_cast<TermEditDialog*>(widget.get());
    TBCtx::Term proposed;
    proposed.originalText = selectedTextOf(originalEdit());
    proposed.translateText = selectedTextOf(translationEdit());
    dialog->setTerm(proposed);
    dialog->setTermBaseListVisible(true);
    dialog->setSelectedTermBaseIds(m_lastChosenTermBaseIds);
    QList<QPair<QString, qint64>> bases;
    for (int row = 0; row < ui->termBaseList->count(); ++row)
        bases << qMakePair(termBaseItemAt(row)->termBase().name, termBaseItemAt(row)->termBase().id);
    dialog->setTermBases(bases);
    if (dialog->exec() != QDialog::Accepted)
        return;
    // Must come before the requests below, because their replies add to this list; conflicts left
    // from the previous term would otherwise be shown with the new ones.
    clearConflictTerms();
    m_lastChosenTermBaseIds = dialog->selectedTermBaseIds();
    const TBCtx::Term term = dialog->term();
    bool localChanged = false;
    for (qint64 id : qAsConst(m_lastChosenTermBaseIds)) {
        // An id without a row is passed over. Cloud bases go their own way and refresh the panel
        // when their replies arrive, so the loop does not wait for them.
        TermBaseItemWidget* item = termBaseItemById(id);
        if (!item)
            continue;
        if (item->source() == kCloudSource) {
            addTermToCloudBase(id, term, true);
            continue;
        }
        TBCtx::Term added = term;
        added.id = item->termBase().addTerm(term);
        if (currentTermBaseItem() == item)
            appendTermRow(added);
        saveTermBaseFile(id);
        localChanged = true;
    }
    // The index and the highlights are rebuilt once for all local bases. If only cloud bases were
    // chosen there is nothing new to show yet.
    if (localChanged) {
        rebuildTermIndex();
        updateTermHighlights();
        refreshMatchedTerms();
    }
}

// Matched terms --------------------------------------------------------------------------------

void SubtitleEditPage::refreshMatchedTerms()
{
    // While the popup is hidden, a change to the terms does not start a match, so it is not
    // brought up by a change in the background.
    if (m_matchedTermDialog->isVisible())
        checkMatchedTerms();
}

// The popup of matched terms, and the term keys that insert from it, follow the current line.
void SubtitleEditPage::refreshCurrentLineTerms()
{
    const int row = ui->subtitleTable->currentRow();
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    if (!ui->showMatchedTermButton->isChecked() || row < 0 || row >= model->rowCount())
        return;
    // Sends the line as the model holds it, while checkMatchedTerms replaces its texts with what
    // stands in the edit boxes.
    emit checkCurrentMatchedTerms(model->dialogAt(row), m_allTerms);
}

void SubtitleEditPage::checkMatchedTerms()
{
    const int row = ui->subtitleTable->currentRow();
    if (!ui->showMatchedTermButton->isChecked() || row < 0)
        return;
    SubCtx::SubtitleDialog line = ui->subtitleTable->subtitleModel()->dialogAt(row);
    // The line is a copy. Putting the text of the boxes into it lets typing that has not reached
    // the model count for the matching, without changing the document.
    line.ext.translation = translationEdit()->toPlainText();
    line.ext.original = originalEdit()->toPlainText();
    emit checkCurrentMatchedTerms(line, m_allTerms);
}

void SubtitleEditPage::onFinishedCheckMatchedTerms(const QList<TBCtx::Term>& terms)
{
    m_matchedTermDialog->setVisible(!terms.isEmpty());
    // The map from term to base is handed over together with the matches, so both come from the
    // same state of the panel.
    m_matchedTermDialog->setTermBaseIds(m_termToBase);
    m_matchedTermDialog->setMatchedTerms(terms);
    // Kept apart from visibility: leaving the edit page hides the popup, and onMainStackChanged
    // needs to know on return whether there was something to show.
    m_matchedTermDialog->setHasTerms(!terms.isEmpty());
    if (!terms.isEmpty())
        m_matchedTermDialog->copyFirstTerm();
}

void SubtitleEditPage::on_showMatchedTermButton_clicked()
{
    const bool checked = ui->showMatchedTermButton->isChecked();
    if (!checked)
        m_matchedTermDialog->hide();
    emit showMatchedTerm(checked);
}

// The project's record -------------------------------------------------------------------------

// A local project's file is watched by the main window's periodic task; it must not see this
// page's own write as a change from outside.
void SubtitleEditPage::changeProjectTermBases(const std::function<void()>& change)
{
    const bool local = m_projectData.taskId == -1;
    // The order matters for a local project: pause the watcher, change and save, note the file's
    // new time, then start the watcher again. Started earlier, it would compare the new file with
    // the old time.
    if (local && m_window)
        m_window->setPeriodicTaskActive(false);
    change();
    // Copied even if the project has no file yet. In that case the change lives in memory only,
    // and a later save from the table still includes it.
    copyProjectReferencesToTable();
    const QString path = m_projectData.projectFilePath();
    if (!path.isEmpty())
        m_projectManage->saveProject();
    if (!local)
        return;
    if (!path.isEmpty())
        m_projectLastModified = QFileInfo(path).lastModified();
    if (m_window)
        m_window->setPeriodicTaskActive(true);
}

// The term bases and the correction template change in the project data alone; the table's copy
// of the document, from which Save and the exports start, must not bring the old ones back.
void SubtitleEditPage::copyProjectReferencesToTable()
{
    SubCtx::SubtitleData project;
    // Without project data the table's document is left as it is, so its lists are not overwritten
    // with empty ones.
    if (!m_projectData.firstPartData(project))
        return;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // Reads the whole document, replaces three fields and writes it back, so everything else the
    // user has changed in the table is kept.
    SubCtx::SubtitleData document = model->documentInfo();
    document.offlineTermBases = project.offlineTermBases;
    document.onlineTermBases = project.onlineTermBases;
    document.correction = project.correction;
    model->setDocumentInfo(document);
}

void SubtitleEditPage::addTermBaseToProject(qint64 id, const QString& path)
{
    changeProjectTermBases([this, id, path] { m_projectData.setTermBasePath(id, path); });
}

void SubtitleEditPage::setTermBasePathsInProject(const TermBaseEntries& entries)
{
    // All entries go through one call, so the project is saved once and the watcher paused once
    // however many there are. An empty list still saves the project.
    changeProjectTermBases([this, entries] {
        for (const auto& entry : entries)
            m_projectData.setTermBasePath(entry.first, entry.second);
    });
}

void SubtitleEditPage::removeTermBaseFromProject(qint64 id, const QString& path)
{
    changeProjectTermBases([this, id, path] { m_projectData.removeTermBase(id, path); });
}

void SubtitleEditPage::removeTermBasesFromProject(const TermBaseEntries& entries)
{
    changeProjectTermBases([this, entries] {
        for (const auto& entry : entries)
            m_projectData.removeTermBase(entry.first, entry.second);
    });
}

// Meant for entries whose file is no longer on the disk, as loadDocumentTermBases finds them;
// bases that are closed or gone on the server go through removeTermBaseFromProject or
// removeTermBasesFromProject instead.
void SubtitleEditPage::clearTermBasePathsInProject(const TermBaseEntries& entries)
{
    changeProjectTermBases([this, entries] {
        for (const auto& entry : entries)
            m_projectData.clearTermBasePath(entry.first, entry.second);
    });
}

void SubtitleEditPage::addOnlineTermBasesToProject(const QList<SubCtx::OnlineTermBase>& entries)
{
    changeProjectTermBases([this, entries] {
        for (const SubCtx::OnlineTermBase& entry : entries)
            m_projectData.addOnlineTermBase(entry);
    });
}

// The matched-term window floats over the whole window; it belongs to the edit page alone.
void SubtitleEditPage::onMainStackChanged(int index)
{
    if (index != 1) {
        m_matchedTermDialog->hide();
        return;
    }
    // On return the popup comes back only if the button is still on and the last match found
    // something; no new match is started here.
    m_matchedTermDialog->setVisible(ui->showMatchedTermButton->isChecked()
                                    && m_matchedTermDialog->hasTerms());
}
