// The term bases of the batch terms check: local files, the copies of cloud bases a project
// names, and cloud bases chosen in the list of the account's bases. A loaded file is only read;
// a non-TBX source is converted into the TBX copy the user names.

#include "Frames/termbase/termscheckpage.h"

#include "Frames/termbase/termbaseitemwidget.h"
#include "Frames/termbase/termbaselanguagesedit.h"
#include "Frames/termbase/termbasesdialog.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "net/serverrequest_requests.h"
#include "termbase/cloudtermjson.h"
#include "termbase/termbaseparserbase.h"
#include "termbase/xlsxtermbaseparser.h"
#include "ui_termscheckpage.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/messagewidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QJsonDocument>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QtDebug>

namespace {

constexpr int kLocalSource = 0;
constexpr int kCloudSource = 1;

// Used by both term queries: a failed request is only logged, and the list and m_allTerms stay as
// they were.
void logQueryTermsError(int code, const QString& message)
{
    qDebug() << "ServerRequest::queryTerms error" << code << message;
}

} // namespace

TermBaseItemWidget* TermsCheckPage::termBaseItemAt(int row) const
{
    // A row out of range gives null. The loops over the list use the result untested, which relies
    // on addTermBaseItem giving each row it adds a chip.
    QListWidgetItem* item = ui->termBaseList->item(row);
    return item ? qobject_cast<TermBaseItemWidget*>(ui->termBaseList->itemWidget(item)) : nullptr;
}

TermBaseItemWidget* TermsCheckPage::addTermBaseItem(const TBCtx::TermBase& base, int source,
                                                    const QString& path)
{
    // Adds the row and appends the base's terms to m_allTerms, so a base that is already filled
    // needs no rebuild. The close connection captures the item and not its row number, because
    // rows shift when an earlier one is removed.
    auto* item = new QListWidgetItem;
    item->setSizeHint(QSize(0, 50));
    auto* chip = new TermBaseItemWidget;
    chip->setCloseButtonVisible(true);
    chip->setSource(source);
    chip->setTermBase(base);
    chip->setPath(path);
    chip->setLastModifyTime(base.lastModifyTime);
    connect(chip, &TermBaseItemWidget::tryClose, this, [this, item] { removeTermBaseItem(item); });
    ui->termBaseList->addItem(item);
    ui->termBaseList->setItemWidget(item, chip);
    m_allTerms << base.terms();
    return chip;
}

void TermsCheckPage::removeTermBaseItem(QListWidgetItem* item)
{
    const int row = ui->termBaseList->row(item);
    if (row < 0)
        return;
    delete ui->termBaseList->takeItem(row);
    // m_allTerms is one flat list over all chips, so after a removal it is put together again from
    // those that remain.
    rebuildAllTerms();
}

void TermsCheckPage::rebuildAllTerms()
{
    m_allTerms.clear();
    for (int row = 0; row < ui->termBaseList->count(); ++row)
        m_allTerms << termBaseItemAt(row)->termBase().terms();
}

void TermsCheckPage::selectLastTermBaseRow()
{
    if (ui->termBaseList->count() > 0)
        ui->termBaseList->setCurrentRow(ui->termBaseList->count() - 1);
}

bool TermsCheckPage::hasLocalTermBase(const QString& path) const
{
    for (int row = 0; row < ui->termBaseList->count(); ++row) {
        const TermBaseItemWidget* chip = termBaseItemAt(row);
        // Only local chips count, so a file already loaded as the copy of a cloud base can still
        // be added as a local one. hasTermBaseFile compares the path alone.
        if (chip->source() == kLocalSource && chip->path() == path)
            return true;
    }
    return false;
}

bool TermsCheckPage::hasTermBaseFile(const QString& path) const
{
    for (int row = 0; row < ui->termBaseList->count(); ++row) {
        if (termBaseItemAt(row)->path() == path)
            return true;
    }
    return false;
}

bool TermsCheckPage::hasCloudTermBase(qint64 baseId) const
{
    const TermBaseItemWidget* chip = termBaseItemById(baseId);
    return chip && chip->source() == kCloudSource;
}

bool TermsCheckPage::hasTermBaseId(qint64 baseId) const
{
    return termBaseItemById(baseId) != nullptr;
}

TermBaseItemWidget* TermsCheckPage::termBaseItemById(qint64 baseId) const
{
    for (int row = 0; row < ui->termBaseList->count(); ++row) {
        TermBaseItemWidget* chip = termBaseItemAt(row);
        if (chip->termBase().id == baseId)
            return chip;
    }
    return nullptr;
}

// Local files ----------------------------------------------------------------------------------

void TermsCheckPage::on_loadLocalTermBasesButton_clicked()
{
    const QString path = Common::getOpenFileName(
        this, QString(), QString(), QCoreApplication::translate("Application", "TermBaseFilter"));
    if (path.isEmpty())
        return;
    // Reported here because loadLocalTermBase passes over a duplicate silently. This test is also
    // the wider one, as it counts the files of cloud copies.
    if (hasTermBaseFile(path)) {
        inform(tr("The termbase file already exists!"));
        return;
    }
    loadLocalTermBase(path);
    selectLastTermBaseRow();
}

// A file that reads as nothing is not loaded, so a broken or foreign file is never taken for an
// empty base.
bool TermsCheckPage::readTermBaseFile(TBCtx::TermBase& base, const QString& path,
                                      const QList<int>* mapping)
{
    // Reads into a base whose name the caller has already set, and reports a failure itself, so
    // callers just stop on false. The parser may be null; the cast then gives null too, and the
    // test before read covers it.
    std::unique_ptr<TermBaseParserBase> parser =
        TermBaseParserBase::create(TermBaseParserBase::typeOfFile(path));
    if (auto* xlsx = dynamic_cast<XlsxTermBaseParser*>(parser.get()); xlsx && mapping)
        xlsx->setColumnMapping(*mapping);
    if (parser && parser->read(path, base) && base.termCount() > 0)
        return true;
    inform(TermBaseParserBase::withNote(
        tr("The term base file could not be read: %1").arg(QDir::toNativeSeparators(path)),
        parser.get()));
    return false;
}

void TermsCheckPage::loadLocalTermBase(const QString& path)
{
    // An empty path, a missing file or a local duplicate is passed over without a message, which
    // lets projects and drops hand in paths unchecked.
    if (path.isEmpty() || !QFileInfo(path).isFile() || hasLocalTermBase(path))
        return;
    const int type = TermBaseParserBase::typeOfFile(path);
    TBCtx::TermBase base;
    base.name = QFileInfo(path).completeBaseName();
    QString target = path;
    QList<int> mapping;
    // These two formats are converted: the user confirms the languages, names a TBX file, and only
    // then is the source read and the copy written. Cancelling either dialog ends the load with
    // nothing written or listed.
    if (type == TermBaseParserBase::Xlsx || type == TermBaseParserBase::Text) {
        TermBaseLanguagesEdit languages(this);
        const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
        languages.setLanguages(pair.originalLanguage, pair.translationLanguage);
        languages.setXlsxMode(type == TermBaseParserBase::Xlsx);
        // The columns a sheet's header names are what the user is first offered.
        if (type == TermBaseParserBase::Xlsx)
            languages.setColumnMapping(XlsxTermBaseParser::headerColumns(path));
        if (Common::execDialog(&languages) != QDialog::Accepted)
            return;
        base.originalLanguage = languages.originalLanguage();
        base.translationLanguage = languages.translationLanguage();
        mapping = languages.columnMapping();
        // The chooser says why it comes up, as the notice may be gone behind it.
        const QString why = tr("You opened a non-tbx term base, please save as a tbx file.");
        Common::showMessage(this, why, QSize(200, 80), 3000);
        target = Common::getSaveFileName(this, why, QString(),
                                         QCoreApplication::translate("Application", "TbxFilter"));
        if (target.isEmpty())
            return;
        // completeBaseName cuts only the last suffix, so a copy saved as a.b.tbx names the base
        // a.b.
        base.name = QFileInfo(target).completeBaseName();
    }
    // The source is read before the target is written, so an unreadable one produces no TBX copy.
    // Only spreadsheets get the column mapping; other types are read without one.
    if (!readTermBaseFile(base, path, type == TermBaseParserBase::Xlsx ? &mapping : nullptr))
        return;
    if (target != path) {
        std::unique_ptr<TermBaseParserBase> tbx =
            TermBaseParserBase::create(TermBaseParserBase::Tbx);
        tbx->write(base, target);
        // The base is listed only once its copy is written. From then on the chip carries the path
        // of the copy, and duplicate checks compare with that, not with the source.
        if (!tbx->lastWriteOk()) {
            inform(TermBaseParserBase::withNote(tr("The term base file could not be written: %1")
                                                    .arg(QDir::toNativeSeparators(target)),
                                                tbx.get()));
            return;
        }
        if (!tbx->lastNote().isEmpty())
            inform(tbx->lastNote());
    }
    addTermBaseItem(base, kLocalSource, target);
}

void TermsCheckPage::dropTermBases(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls) {
        const QFileInfo info(url.toLocalFile());
        if (info.isFile() && Common::isTermBaseFile(info.filePath()))
            loadLocalTermBase(info.absoluteFilePath());
    }
    if (!urls.isEmpty())
        selectLastTermBaseRow();
}

// The bases a project names ------------------------------------------------------------------

void TermsCheckPage::loadDocumentTermBases(const SubCtx::SubtitleData& document)
{
    // With a login the cloud bases are asked from the server and arrive later; without one the
    // copy named by the project is read at once. Several projects may name the same base, and the
    // methods called here pass over one that is already listed.
    for (const QString& path : document.offlineTermBases)
        loadLocalTermBase(path);
    for (const SubCtx::OnlineTermBase& entry : document.onlineTermBases) {
        if (GlobalSettings::instance()->hasLogin())
            queryDocumentTermBase(document, entry.id.toLongLong());
        else
            loadCloudTermBaseCopy(entry);
    }
}

void TermsCheckPage::queryDocumentTermBase(const SubCtx::SubtitleData& document, qint64 baseId)
{
    // The request carries the project's own task id and token, so a project lacking either asks
    // for nothing.
    if (hasCloudTermBase(baseId) || document.task.id.isEmpty() || document.task.token.isEmpty())
        return;
    const qint64 taskId = document.task.id.toLongLong();
    // A task id of -1 is what on_loadCloudTermBasesButton_clicked sends, with an empty token, for
    // a request tied to no project, so it is not accepted as a project's task here.
    if (taskId == -1)
        return;
    // The reply can arrive after the page is gone, which the QPointer detects. The document is
    // captured by value because its project may have been removed by then.
    QPointer<TermsCheckPage> self(this);
    ServerRequest::queryTerms(
        {baseId}, taskId, document.task.token,
        [self, document, baseId](const QJsonDocument& reply) {
            if (self)
                self->readDocumentTermDetailReply(document, baseId,
                                                  reply.object().value("data").toArray());
        },
        logQueryTermsError);
}

void TermsCheckPage::readDocumentTermDetailReply(const SubCtx::SubtitleData& document,
                                                 qint64 requestedId, const QJsonArray& data)
{
    for (const QJsonValue& element : data) {
        const QJsonObject object = element.toObject();
        const QJsonObject termBase = object.value("termBase").toObject();
        TBCtx::TermBase base;
        base.id = CloudTermJson::idOf(termBase.value("baseId"));
        // Only the base asked for, and only once when two projects asked for it.
        if (base.id != requestedId || hasCloudTermBase(base.id))
            continue;
        base.name = termBase.value("tname").toString();
        base.lastModifyTime = CloudTermJson::idOf(termBase.value("lastModifyTimeNum"));
        base.originalLanguage = document.languages.originalLanguage;
        base.translationLanguage = document.languages.translationLanguage;
        for (const QJsonValue& term : object.value("terms").toArray())
            base.addTerm(CloudTermJson::termOf(term.toObject()));
        // The base already holds its terms here, so the append in addTermBaseItem is enough and
        // m_allTerms needs no rebuild. The languages came from the project, not from the reply.
        addTermBaseItem(base, kCloudSource, QString());
    }
}

void TermsCheckPage::loadCloudTermBaseCopy(const SubCtx::OnlineTermBase& entry)
{
    // Reads a file from disk but lists it as a cloud base under the id from the project, so that
    // hasCloudTermBase finds it when another project names the same base.
    if (entry.id.isEmpty() || entry.path.isEmpty() || !QFileInfo(entry.path).isFile())
        return;
    const qint64 id = entry.id.toLongLong();
    if (hasCloudTermBase(id))
        return;
    TBCtx::TermBase base;
    base.id = id;
    base.name = QFileInfo(entry.path).completeBaseName();
    base.lastModifyTime = entry.updateTime.toMSecsSinceEpoch();
    if (readTermBaseFile(base, entry.path, nullptr))
        addTermBaseItem(base, kCloudSource, entry.path);
}

// Cloud bases ----------------------------------------------------------------------------------

bool TermsCheckPage::checkLogin()
{
    if (GlobalSettings::instance()->hasLogin())
        return true;
    // The result is false even if the user agrees to log in: tryLogin only asks for the login, and
    // the calling action has to be started again afterwards.
    if (Common::questionBox(tr("You should log in first. Log in?"), this))
        emit tryLogin();
    return false;
}

void TermsCheckPage::on_loadCloudTermBasesButton_clicked()
{
    if (!checkLogin())
        return;
    TermBasesDialog dialog(this);
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    QList<qint64> ids;
    // Leaves out bases already listed, whatever their source, and repeated ids. If 7 is loaded and
    // 7, 9 and 9 are chosen, only 9 is requested.
    for (qint64 id : dialog.selectedTermBaseIds()) {
        if (!hasTermBaseId(id) && !ids.contains(id))
            ids << id;
    }
    if (ids.isEmpty())
        return;
    QPointer<TermsCheckPage> self(this);
    ServerRequest::queryTerms(
        ids, -1, QString(),
        [self, ids](const QJsonDocument& reply) {
            if (self)
                self->readTermDetailReply(ids, reply.object().value("data").toArray());
        },
        logQueryTermsError);
}

void TermsCheckPage::readTermDetailReply(const QList<qint64>& requestedIds,
                                         const QJsonArray& data)
{
    // Works in two passes: first each new base gets a chip, then fillCloudTerms finds the chips by
    // id and fills them. Filling changes the bases inside the chips and not m_allTerms, so the
    // rebuild has to follow it, or the checks would miss the new terms.
    for (const QJsonValue& element : data) {
        const QJsonObject termBase = element.toObject().value("termBase").toObject();
        const qint64 id = CloudTermJson::idOf(termBase.value("baseId"));
        // A base not asked for, or loaded meanwhile, gets no second chip.
        if (requestedIds.contains(id) && !hasTermBaseId(id))
            addCloudTermBase(termBase);
    }
    fillCloudTerms(data);
    rebuildAllTerms();
    selectLastTermBaseRow();
}

TermBaseItemWidget* TermsCheckPage::addCloudTermBase(const QJsonObject& termBase)
{
    const TBCtx::TermBase base = CloudTermJson::termBaseOf(termBase);
    // Creates the folder for the copies, while the path itself is only recorded in the chip; this
    // method writes no term base file.
    QDir().mkpath(CloudTermJson::copiesFolder());
    return addTermBaseItem(base, kCloudSource, CloudTermJson::copyPath(base.id, base.name));
}

void TermsCheckPage::fillCloudTerms(const QJsonArray& data)
{
    for (const QJsonValue& element : data) {
        const QJsonObject object = element.toObject();
        const QJsonObject termBase = object.value("termBase").toObject();
        TermBaseItemWidget* chip = termBaseItemById(CloudTermJson::idOf(termBase.value("baseId")));
        if (!chip)
            continue;
        chip->setLastModifyTime(CloudTermJson::idOf(termBase.value("lastModifyTimeNum")));
        // A reference to the chip's own base, so the changes stay in the chip. Clearing first
        // makes a repeated reply replace the terms instead of doubling them. The caller must run
        // rebuildAllTerms afterwards.
        TBCtx::TermBase& base = chip->termBase();
        base.clearTerms();
        for (const QJsonValue& term : object.value("terms").toArray())
            base.addTerm(CloudTermJson::termOf(term.toObject()));
    }
}
