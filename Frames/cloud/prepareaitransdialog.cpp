#include "Frames/cloud/prepareaitransdialog.h"

#include "Frames/cloud/aitranslatesubtitle.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "net/blockingrequest.h"
#include "net/serverrequest_requests.h"
#include "widgets/common_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

using GS = GlobalSettings;

QPointer<QObject>& registeredWorker()
{
    static QPointer<QObject> worker;
    return worker;
}

QString linkText(const QString& text)
{
    return QStringLiteral("<a href=\"#\" style=\"color:#3c82ff;\">%1</a>").arg(text.toHtmlEscaped());
}

QString languageCode(int id)
{
    LanguageInfo info;
    LanguageHelper::instance()->findById(id, &info);
    return info.code;
}

QLabel* namedLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QComboBox* languageCombo(const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setFixedHeight(28);
    combo->setView(new QListView(combo));
    return combo;
}

QString aiNoticeUrl()
{
    return GS::instance()->value(GS::MainHost) + QStringLiteral("/html/AINotice/index.html");
}

} // namespace

PrepareAITransDialog::PrepareAITransDialog(const QString& videoPath, int minutes, QWidget* parent)
    : QWidget(parent), m_minutes(minutes)
{
    buildForm();
    m_freeTipLabel->hide();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/prepare_ai_trans.qss"),
                                       QStringLiteral("UTF-8")));
    const QFileInfo file(videoPath);
    m_videoLabel->setText(file.fileName());
    m_videoLabel->setToolTip(videoPath);
    m_taskNameEdit->setText(file.completeBaseName());
    showCost(m_minutes);
    initLanguages(false);
}

PrepareAITransDialog::PrepareAITransDialog(AITranslateSubtitle* page)
    : QWidget(page)
{
    setAttribute(Qt::WA_StyledBackground);
    buildForm();
    m_freeTipLabel->hide();
    placeForPage();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/prepare_ai_trans.qss"),
                                       QStringLiteral("UTF-8")));
    m_costLabel->setText(QStringLiteral("--"));
    initLanguages(true);
    m_createTaskButton->hide();
    m_closeButton->hide();
    m_generateButton = new QPushButton(tr("Start generating captions"), this);
    m_generateButton->setObjectName(QStringLiteral("generatorSubtitleBtn"));
    m_generateButton->setMinimumSize(400, 40);
    m_generateButton->setEnabled(false);
    connect(m_generateButton, &QPushButton::clicked, this, &PrepareAITransDialog::onGenerateClicked);
    m_layout->insertWidget(1, m_generateButton, 0, Qt::AlignHCenter);
    m_grid->removeWidget(m_noticeLabel);
    m_layout->insertWidget(2, m_noticeLabel);
}

void PrepareAITransDialog::setResultQueryWorker(QObject* worker)
{
    registeredWorker() = worker;
}

void PrepareAITransDialog::buildForm()
{
    setObjectName(QStringLiteral("PrepareAITransDialog"));
    setWindowTitle(tr("AI translate"));
    resize(535, 438);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(12);
    m_layout->setContentsMargins(75, 15, 75, 15);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(12);
    m_layout->addLayout(m_grid);

    m_grid->addWidget(namedLabel(tr("Video file:"), "label", this), 0, 0);
    m_videoLabel = namedLabel(QString(), "videoLabel", this);
    m_videoLabel->setFixedHeight(28);
    m_grid->addWidget(m_videoLabel, 0, 1);
    m_grid->addWidget(namedLabel(tr("Task name:"), "label_2", this), 1, 0);
    m_taskNameEdit = new QLineEdit(this);
    m_taskNameEdit->setObjectName(QStringLiteral("taskNameEdit"));
    m_taskNameEdit->setFixedHeight(28);
    m_taskNameEdit->setMaxLength(60);
    m_grid->addWidget(m_taskNameEdit, 1, 1);
    m_grid->addWidget(namedLabel(tr("Language:"), "label_4", this), 2, 0);
    m_fromLanguageCombo = languageCombo("fromLanguageCombo", this);
    m_grid->addWidget(m_fromLanguageCombo, 2, 1);
    m_grid->addWidget(namedLabel(tr("Accent:"), "label_5", this), 3, 0);
    m_accentCombo = languageCombo("accentCombo", this);
    m_grid->addWidget(m_accentCombo, 3, 1);
    m_grid->addWidget(namedLabel(tr("Translate to"), "label_3", this), 4, 0);
    m_toLanguageCombo = languageCombo("toLanguageCombo", this);
    m_grid->addWidget(m_toLanguageCombo, 4, 1);
    m_longSentenceCheck = new QCheckBox(
        tr("Keep sentences long before translation to \nimprove translation accuracy. However, "
           "\nafter translation, it is necessary to manually \nre - break the sentence"),
        this);
    m_longSentenceCheck->setObjectName(QStringLiteral("LongSentencecheckBox"));
    m_grid->addWidget(m_longSentenceCheck, 5, 0, 1, 2);

    m_grid->addWidget(namedLabel(tr("Cost AI"), "label_8", this), 6, 0);
    auto* costRow = new QHBoxLayout;
    m_costLabel = namedLabel(QStringLiteral("---"), "castAIValueLabel", this);
    costRow->addWidget(m_costLabel);
    costRow->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_viewHowToLabel = namedLabel(linkText(tr("View how to get AI value")), "viewHowToLabel", this);
    costRow->addWidget(m_viewHowToLabel);
    costRow->addStretch(1);
    m_grid->addLayout(costRow, 6, 1);

    m_freeTipLabel = namedLabel(
        tr("The video has been intelligently translated, and this task is free"), "freeTipLbl", this);
    m_grid->addWidget(m_freeTipLabel, 9, 0, 1, 2);

    m_agreementRow = new QHBoxLayout;
    m_acceptedCheck = new QCheckBox(tr("I have read and accepted"), this);
    m_acceptedCheck->setObjectName(QStringLiteral("aiAcceptedCheck"));
    m_acceptedCheck->setChecked(true);
    m_acceptedCheck->setStyleSheet(QStringLiteral("QCheckBox{padding-left:0px}"));
    m_agreementRow->addWidget(m_acceptedCheck);
    m_explanationLabel = namedLabel(linkText(tr("AI explanation")), "aiExplanationLabel", this);
    m_agreementRow->addWidget(m_explanationLabel);
    m_agreementRow->addStretch(1);
    m_grid->addLayout(m_agreementRow, 10, 1);
    m_noticeLabel = namedLabel(
        tr("<font color=\"#ff4844\">It will cost when upload repeatedly.</font>"), "label_6", this);
    m_grid->addWidget(m_noticeLabel, 11, 1);

    m_layout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch(1);
    m_createTaskButton = new QPushButton(tr("Start translate"), this);
    m_createTaskButton->setObjectName(QStringLiteral("createTaskButton"));
    m_createTaskButton->setMinimumSize(70, 28);
    m_buttonRow->addWidget(m_createTaskButton);
    m_closeButton = new QPushButton(tr("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setMinimumSize(70, 28);
    m_buttonRow->addWidget(m_closeButton);
    m_layout->addLayout(m_buttonRow);
    QMetaObject::connectSlotsByName(this);
}

void PrepareAITransDialog::placeForPage()
{
    m_agreementRow->removeWidget(m_acceptedCheck);
    m_agreementRow->removeWidget(m_explanationLabel);
    m_grid->addWidget(m_acceptedCheck, 10, 0);
    m_grid->addWidget(m_explanationLabel, 10, 1);
    // The stretch that pushed Start and Close to the right.
    if (QSpacerItem* stretch = m_buttonRow->itemAt(0)->spacerItem())
        stretch->changeSize(0, 0);
}

void PrepareAITransDialog::initLanguages(bool blockSource)
{
    {
        QSignalBlocker blocker(blockSource ? m_fromLanguageCombo : nullptr);
        for (const LanguageInfo& info : LanguageHelper::instance()->knownLanguages())
            m_fromLanguageCombo->addItem(QApplication::translate("QApplication", info.name.toUtf8()),
                                         info.id);
        bool valid = false;
        const int stored = GS::instance()->value(GS::AITransFromLanguage).toInt(&valid);
        const int index = valid && stored >= 0 && stored < m_fromLanguageCombo->count() ? stored : 0;
        m_fromLanguageCombo->setCurrentIndex(index);
    }
    connect(m_accentCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PrepareAITransDialog::refreshCost);
    if (QObject* worker = registeredWorker()) {
        connect(this, SIGNAL(aiQueryResult(QString, QString, QString)), worker,
                SLOT(doAiQueryResult(QString, QString, QString)));
        connect(worker, SIGNAL(finishedAiQueryResult(int)), this, SLOT(onAiQueryResult(int)));
    }
}

void PrepareAITransDialog::setFilePath(const QString& path)
{
    m_filePath = path;
    const QFileInfo file(path);
    m_videoLabel->setText(file.fileName());
    m_videoLabel->setToolTip(path);
    m_taskNameEdit->setText(file.completeBaseName());
}

void PrepareAITransDialog::setMinutes(int minutes)
{
    m_minutes = minutes;
    showCost(minutes);
}

void PrepareAITransDialog::setMd5(const QString& md5)
{
    m_md5 = md5;
}

QString PrepareAITransDialog::taskName() const
{
    return m_taskNameEdit->text();
}

QString PrepareAITransDialog::accentKey() const
{
    return m_accentCombo->count() ? m_accentCombo->currentData().toString() : QString();
}

QString PrepareAITransDialog::destLang() const
{
    const int source = m_fromLanguageCombo->currentData().toInt();
    const int target = m_toLanguageCombo->currentData().toInt();
    return source == target ? QStringLiteral("-1") : languageCode(target);
}

void PrepareAITransDialog::showCost(int minutes)
{
    m_costLabel->setText(tr("%1 minute").arg(minutes, 0, 10, QLatin1Char(' ')));
}

QPushButton* PrepareAITransDialog::queryButton() const
{
    return m_generateButton ? m_generateButton : m_createTaskButton;
}

bool PrepareAITransDialog::refreshCost()
{
    m_freeTipLabel->hide();
    showCost(m_minutes);
    if (m_md5.isEmpty() || !m_queryGate)
        return false;
    queryButton()->setEnabled(false);
    m_queryPending = true;
    emit aiQueryResult(accentKey(), m_md5, destLang());
    return true;
}

void PrepareAITransDialog::onAiQueryResult(int time)
{
    if (!m_queryPending)
        return;
    m_queryPending = false;
    queryButton()->setEnabled(true);
    if (time == 0) {
        m_freeTipLabel->setText(tr("The video has been intelligently translated, and this task is free"));
        m_freeTipLabel->show();
        m_costLabel->setText(tr("%1 minute").arg(QStringLiteral("0")));
    } else if (time < 0) {
        // The estimate stays: only the service can tell that a task is free.
        m_freeTipLabel->setText(tr("Whether this task is free could not be learnt from the service"));
        m_freeTipLabel->show();
    }
}

void PrepareAITransDialog::setGenerateEnabled(bool on)
{
    if (m_generateButton)
        m_generateButton->setEnabled(on);
}

void PrepareAITransDialog::reloadLanguages()
{
    on_fromLanguageCombo_currentIndexChanged(m_fromLanguageCombo->currentIndex());
}

void PrepareAITransDialog::on_fromLanguageCombo_currentIndexChanged(int index)
{
    m_queryGate = false;
    const int source = m_fromLanguageCombo->itemData(index).toInt();
    m_toLanguageCombo->clear();
    m_toLanguageCombo->addItem(tr("No translation"), -1);
    for (const LanguageInfo& info : LanguageHelper::instance()->knownLanguages()) {
        if (info.id != source)
            m_toLanguageCombo->addItem(
                QApplication::translate("QApplication", info.name.toUtf8()), info.id);
    }
    loadAccents();
    m_queryGate = true;
    refreshCost();
}

void PrepareAITransDialog::on_toLanguageCombo_currentIndexChanged(int index)
{
    if (index != -1)
        refreshCost();
}

void PrepareAITransDialog::loadAccents()
{
    const QString code = languageCode(m_fromLanguageCombo->currentData().toInt());
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("listLanguageAccents"),
        [&](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::listLanguageAccents(code, success, failure);
        },
        m_waitLimitMs);
    m_accentCombo->clear();
    if (!answer.succeeded) {
        qDebug() << "ServerRequest::listLanguageAccents error" << code << answer.code << answer.text;
        if (answer.code == 402)
            inform(answer.text);
        return;
    }
    qDebug() << "ServerRequest::listLanguageAccents ok" << code;
    for (const QJsonValue& element : answer.reply.object().value(QStringLiteral("data")).toArray()) {
        const QJsonObject accent = element.toObject();
        m_accentCombo->addItem(accent.value(QStringLiteral("value")).toString(),
                               accent.value(QStringLiteral("key")).toString());
    }
}

void PrepareAITransDialog::inform(const QString& text, bool critical)
{
    const QString ok = QApplication::translate("Common", "OK");
    critical ? Common::criticalBox(text, ok, this) : Common::informationBox(text, ok, this);
}

void PrepareAITransDialog::on_createTaskButton_clicked()
{
    if (!GS::instance()->hasLogin()) {
        inform(tr("Please login!"));
        emit tryLogin();
        return;
    }
    if (taskName().isEmpty()) {
        inform(tr("Please input a task name!"));
        return;
    }
    if (accentKey().isEmpty()) {
        inform(tr("Please check your accent settings!"));
        loadAccents();
        return;
    }
    if (!m_acceptedCheck->isChecked()) {
        inform(tr("Please accept the AI explanation!"));
        return;
    }
    GS::instance()->setValue(GS::AITransFromLanguage,
                             QString::number(m_fromLanguageCombo->currentIndex()));
    emit accept();
}

void PrepareAITransDialog::onGenerateClicked()
{
    if (!m_acceptedCheck->isChecked()) {
        inform(tr("Please check the \"Intelligent Transcription Service Agreement\""), true);
        return;
    }
    on_createTaskButton_clicked();
}

void PrepareAITransDialog::on_closeButton_clicked()
{
    emit reject();
}

void PrepareAITransDialog::on_aiExplanationLabel_linkActivated(const QString&)
{
    QDesktopServices::openUrl(QUrl(aiNoticeUrl() + QStringLiteral("?isShowWindow=1")));
}

void PrepareAITransDialog::on_viewHowToLabel_linkActivated(const QString&)
{
    QDesktopServices::openUrl(QUrl(aiNoticeUrl()));
}

bool PrepareAITransDialog::createTask(const QString& serialNo)
{
    const QString name = taskName();
    m_createTaskButton->setEnabled(false);
    const int source = m_fromLanguageCombo->currentData().toInt();
    const int target = m_toLanguageCombo->currentData().toInt();
    const bool isTrans = target != -1;
    const QString origLang = languageCode(source);
    const QString dest = source == target ? QString() : languageCode(target);
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("createTask"),
        [&](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::createTask(name, origLang, dest, isTrans, -1, QString(), serialNo,
                                      m_longSentenceCheck->isChecked(), accentKey(), success,
                                      failure);
        },
        m_waitLimitMs);
    // A reply without a task id would hand on an upload that belongs to no task.
    const qint64 taskId =
        answer.reply.object().value(QStringLiteral("data")).toVariant().toLongLong();
    if (answer.succeeded && taskId > 0) {
        m_createdTaskId = taskId;
        return true;
    }
    m_createTaskButton->setEnabled(true);
    releaseConsumption(serialNo);
    if (answer.succeeded)
        inform(tr("The task was not created: the service gave no task id."));
    else if (answer.timedOut)
        inform(tr("The task was not created: the service did not answer in time."));
    else
        inform(answer.text);
    return false;
}

// The minutes were charged for a task that does not exist; a second try would charge again.
void PrepareAITransDialog::releaseConsumption(const QString& serialNo)
{
    if (serialNo.isEmpty())
        return;
    ServerRequest::closeConsume(
        serialNo,
        [serialNo](const QJsonDocument&) { qDebug() << "ServerRequest::closeConsume ok" << serialNo; },
        [serialNo](int code, const QString& text) {
            qDebug() << "ServerRequest::closeConsume error" << serialNo << code << text;
        });
}

void PrepareAITransDialog::setNotice(const QString& text)
{
    m_noticeLabel->setText(text);
    m_acceptedCheck->setStyleSheet(QStringLiteral("QCheckBox{font-size: 12px;}"));
    for (QLabel* label : {m_explanationLabel, m_viewHowToLabel, m_noticeLabel})
        label->setStyleSheet(QStringLiteral("QLabel{font-size: 12px;}"));
}
