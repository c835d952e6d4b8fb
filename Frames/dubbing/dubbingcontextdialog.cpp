#include "Frames/dubbing/dubbingcontextdialog.h"

#include "core/languagehelper.h"
#include "net/blockingrequest.h"
#include "net/serverrequest_requests.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

DubbingContextDialog::DubbingContextDialog(QWidget* parent, int mode, QString* currentFile,
                                           ModifiedHandler modified,
                                           InputArgsProvider inputArgs)
    : QWidget(parent)
    , m_mode(mode)
    , m_currentFile(currentFile)
    , m_modified(std::move(modified))
    , m_inputArgs(std::move(inputArgs))
{
    setWindowTitle(mode == 0 ? tr("Smart dubbing") : tr("Clone dubbing"));
    auto* layout = new QVBoxLayout(this);
    m_dragCheck = new QCheckBox(tr("Drag"), this);
    m_dragCheck->setObjectName(QStringLiteral("dragChk"));
    layout->addWidget(m_dragCheck);
    layout->addStretch();
}

int DubbingContextDialog::mode() const
{
    return m_mode;
}

void DubbingContextDialog::setModel(SubtitleModelBase* model)
{
    m_model = model;
}

SubtitleModelBase* DubbingContextDialog::model() const
{
    return m_model;
}

void DubbingContextDialog::setDuration(int ms)
{
    m_duration = ms;
}

int DubbingContextDialog::duration() const
{
    return m_duration;
}

bool DubbingContextDialog::hasVoices(int languageId) const
{
    return !m_voices.value(languageId).isEmpty();
}

bool DubbingContextDialog::loadVoices(int languageId)
{
    LanguageInfo language;
    if (!LanguageHelper::instance()->findById(languageId, &language))
        return false;
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("getDubLanguageCode"),
        [&language](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::getDubLanguageCode(language.code, success, failure);
        },
        m_waitLimitMs);
    if (!answer.succeeded)
        return false;
    QStringList voices;
    for (const QJsonValue& voice : answer.reply.object().value(QStringLiteral("data")).toArray())
        voices << voice.toObject().value(QStringLiteral("voiceCode")).toString();
    m_voices.insert(languageId, voices);
    return true;
}

void DubbingContextDialog::setServerWaitLimit(int ms)
{
    m_waitLimitMs = ms;
}

void DubbingContextDialog::refreshDubTable() {}

void DubbingContextDialog::setAudioFile(const QString& path)
{
    m_audioFile = path;
}

QString DubbingContextDialog::audioFile() const
{
    return m_audioFile;
}

bool DubbingContextDialog::isBusy() const
{
    return m_busy;
}

void DubbingContextDialog::stopAll()
{
    m_busy = false;
}

QCheckBox* DubbingContextDialog::dragCheckBox() const
{
    return m_dragCheck;
}

void DubbingContextDialog::updateExtColumns(int, SubtitleTableModel*) {}
