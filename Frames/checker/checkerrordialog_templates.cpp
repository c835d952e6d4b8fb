// The window's check templates: files, the cloud copies of its task and their cache files.

#include "Frames/checker/changecorrecttemplatedialog.h"
#include "Frames/checker/checkerrordialog.h"
#include "Frames/checker/correcttemplatestore.h"
#include "Frames/checker/uploadtoclouddialog.h"
#include "core/common_files.h"
#include "net/serverrequest_requests.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtDebug>

namespace {

// Export and import both take their filter from here, so the file dialogs of the two offer the
// same kind of file.
QString templateFilter()
{
    return Common::fileFilter("CheckErrorTemplateFilter");
}

// A free function, so the reply callbacks of the requests can call it with the window they still
// hold as parent.
void showServiceMessage(const QString& message, QWidget* parent)
{
    Common::informationBox(message, CheckErrorDialog::tr("Ok"), parent, QString());
}

} // namespace

// The id is taken over even when the file cannot be read; the form then keeps the rules it had.
// The name, the modify time and the address are left alone.
void CheckErrorDialog::loadCachedTemplate(qint64 templateId, const QString& path)
{
    m_templateId = templateId;
    QJsonObject object;
    if (CorrectTemplateStore::readTemplateFile(path, object))
        applyTemplateJson(QJsonDocument(object));
}

// Only records what is related to the project. Nothing is loaded until fetchCorrectTemplate()
// runs, which reads the address stored here.
void CheckErrorDialog::setCorrectTemplate(qint64 templateId, qint64 lastModifyTime,
                                          const QString& url)
{
    m_templateId = templateId;
    m_lastModifyTime = lastModifyTime;
    m_templateUrl = url;
}

QString CheckErrorDialog::relatedTemplateName() const
{
    return m_templateName;
}

QString CheckErrorDialog::relatedTemplateUrl() const
{
    return m_templateUrl;
}

// Starts the download and returns at once; the body arrives later in onTemplateFetched(). An empty
// address means there is nothing to fetch and is passed over without a warning, while one that is
// not http or https is logged. Errors are only logged, so the form keeps its rules.
void CheckErrorDialog::fetchCorrectTemplate()
{
    if (m_templateUrl.isEmpty())
        return;
    if (!CorrectTemplateStore::isFetchableUrl(m_templateUrl)) {
        qWarning() << "ServerRequest::getCorrectTemplateData refused: not an http(s) address";
        return;
    }
    // The answer can come after the window was destroyed. The guarded pointer is null by then,
    // where a captured `this` would dangle.
    QPointer<CheckErrorDialog> self(this);
    ServerRequest::getCorrectTemplateData(
        m_templateUrl,
        [self](const QByteArray& body) {
            if (self)
                self->onTemplateFetched(body);
        },
        [](int code, const QString& message) {
            qWarning() << "ServerRequest::getCorrectTemplateData error" << code << message;
        });
}

void CheckErrorDialog::onTemplateFetched(const QByteArray& body)
{
    qInfo() << "ServerRequest::getCorrectTemplateData ok" << body.size() << "bytes";
    QJsonObject object;
    // Parsed before anything is changed: a body that is not a JSON object reaches neither the form
    // nor the cache file.
    if (!CorrectTemplateStore::parseTemplate(body, object)) {
        qWarning() << "ServerRequest::getCorrectTemplateData: not a template," << body.size()
                   << "bytes ignored";
        return;
    }
    applyTemplateJson(QJsonDocument(object));
    // The cache receives the bytes as they were delivered, not the form's state written out again.
    cacheRelatedTemplate(body);
}

// Builds the file path from the current id and name, so both members must be set before the call.
// An empty path from cachePath() makes writeCache() fail and ends here too.
void CheckErrorDialog::cacheRelatedTemplate(const QByteArray& content)
{
    const QString path = CorrectTemplateStore::cachePath(m_templateId, m_templateName);
    if (!CorrectTemplateStore::writeCache(path, content)) {
        qWarning() << "CheckErrorDialog: template cache not written for" << m_templateId;
        return;
    }
    // Emitted only after the file was written, so a receiver is never given the path of a failed
    // write.
    emit relateCorrectTemplate(m_templateId, m_lastModifyTime, path);
}

void CheckErrorDialog::on_exportButton_clicked()
{
    const QString path = Common::getSaveFileName(this, QString(), QString(), templateFilter());
    // An empty path means the user cancelled, which is no failure and shows no message.
    if (path.isEmpty())
        return;
    const QByteArray bytes = templateJson().toJson();
    if (!Common::writeFile(path, bytes))
        Common::informationBox(tr("Export failed."), tr("Ok"), this, QString());
}

void CheckErrorDialog::on_importButton_clicked()
{
    const QString path = Common::getOpenFileName(this, QString(), QString(), templateFilter());
    QJsonObject object;
    if (!path.isEmpty() && CorrectTemplateStore::readTemplateFile(path, object))
        applyTemplateJson(QJsonDocument(object));
}

void CheckErrorDialog::on_saveCloudButton_clicked()
{
    UploadToCloudDialog prompt(QString(), this);
    if (Common::execDialog(&prompt) != QDialog::Accepted)
        return;
    // The id -1 asks for a new template; on success the answer brings the id that replaces
    // m_templateId.
    sendTemplateToCloud(-1, prompt.name());
}

void CheckErrorDialog::on_updateButton_clicked()
{
    // m_templateId starts at -1, so without a related template there is nothing to update.
    if (m_templateId < 0)
        return;
    sendTemplateToCloud(m_templateId, m_templateName);
}

void CheckErrorDialog::sendTemplateToCloud(qint64 templateId, const QString& name)
{
    // The text is taken once and captured by value: the copy cached on success is the one
    // uploaded, even if the rules were edited while the request was under way.
    const QByteArray content = templateText().toUtf8();
    QPointer<CheckErrorDialog> self(this);
    ServerRequest::saveCorrectTemplate(
        m_taskId, templateId, name, QString::fromUtf8(content),
        [self, name, content](const QJsonDocument& reply) {
            if (!self)
                return;
            const QJsonObject data = reply.object().value(QStringLiteral("data")).toObject();
            const qint64 savedId = CorrectTemplateStore::int64Of(data.value(QStringLiteral("templateId")));
            // int64Of() gives 0 for a missing or unreadable id, so such an answer leaves the
            // window's template members unchanged.
            if (savedId <= 0) {
                qWarning() << "ServerRequest::saveCorrectTemplate: the answer names no template";
                return;
            }
            // Id, time and name have to be stored before cacheRelatedTemplate(), which reads all
            // three for the path and the signal.
            self->m_templateId = savedId;
            self->m_lastModifyTime =
                CorrectTemplateStore::int64Of(data.value(QStringLiteral("lastModifyTime")));
            self->m_templateName = name;
            self->cacheRelatedTemplate(content);
        },
        [self](int code, const QString& message) {
            qWarning() << "ServerRequest::saveCorrectTemplate error" << code << message;
            if (self)
                showServiceMessage(message, self);
        });
}

void CheckErrorDialog::on_changeTemplateButton_clicked()
{
    ChangeCorrectTemplateDialog chooser(m_taskId, this);
    if (Common::execDialog(&chooser) != QDialog::Accepted)
        return;
    const ChangeCorrectTemplateDialog::Choice choice = chooser.chosenTemplate();
    if (choice.url.isEmpty())
        return;
    // Set before the fetch: it reads the address, and its answer is cached and related under the
    // id, name and time stored here.
    m_templateId = choice.templateId;
    m_lastModifyTime = choice.lastModifyTime;
    m_templateName = choice.name;
    m_templateUrl = choice.url;
    fetchCorrectTemplate();

    // Tells the service about the choice without waiting for the download above. The two answers
    // may come in either order, and the success message speaks for this request alone.
    QPointer<CheckErrorDialog> self(this);
    ServerRequest::changeCorrectTemplate(
        m_taskId, choice.templateId,
        [self](const QJsonDocument&) {
            if (self)
                showServiceMessage(tr("Change the template successfully"), self);
        },
        [self](int code, const QString& message) {
            qWarning() << "ServerRequest::changeCorrectTemplate error" << code << message;
            if (self)
                showServiceMessage(message, self);
        });
}
