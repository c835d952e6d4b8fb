#include "Frames/cloud/taskeditdialog.h"
#include "Frames/cloud/taskform.h"

#include "core/common_files.h"
#include "core/languagehelper.h"
#include "media/common_mediafiles.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

TaskEditDialog::Clock& clockSource()
{
    static TaskEditDialog::Clock clock;
    return clock;
}

void addUnselectable(QComboBox* combo, const QString& text)
{
    combo->addItem(text, -1);
    if (auto* model = qobject_cast<QStandardItemModel*>(combo->model())) {
        QStandardItem* item = model->item(combo->count() - 1);
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    }
}

} // namespace

TaskEditDialog::TaskEditDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    buildForm();
    m_taskTypeCombo->addItem(tr("Video task"), 2);
    m_taskTypeCombo->addItem(tr("Document task"), 1);
    on_taskTypeCombo_currentIndexChanged(m_taskTypeCombo->currentIndex());
    fillLanguageBoxes(m_fromCombo, m_toCombo);
    connect(m_taskTypeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TaskEditDialog::on_taskTypeCombo_currentIndexChanged);
    connect(m_fromCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TaskEditDialog::on_fromLanguageCombo_currentIndexChanged);
    m_dropProxy = new DragDropProxy(this);
    m_dropProxy->setTarget(this);
    connect(m_dropProxy, &DragDropProxy::dropTriggered, this, &TaskEditDialog::onDrop);
    connect(m_password.no, &QRadioButton::clicked, this, &TaskEditDialog::onPwdRaidoBtnClicked);
    connect(m_password.yes, &QRadioButton::clicked, this, &TaskEditDialog::onPwdRaidoBtnClicked);
    m_password.no->setChecked(true);
    setPasswordVisible(false);
    clearMarks();
    setupDeadline(m_deadlineEdit);
}

void TaskEditDialog::buildForm()
{
    setObjectName(QStringLiteral("TaskEditDialog"));
    setWindowTitle(tr("Task edit"));
    resize(698, 395);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    m_taskNameEdit = TaskForm::lineEdit(QStringLiteral("taskNameEdit"), this);
    m_taskTypeCombo = TaskForm::comboBox(QStringLiteral("taskTypeCombo"), this);
    grid->addWidget(new QLabel(starred(tr("Task name")), this), 0, 0);
    grid->addWidget(m_taskNameEdit, 0, 2);
    grid->addWidget(new QLabel(tr("Type"), this), 0, 5);
    grid->addWidget(m_taskTypeCombo, 0, 6);
    m_nameNotify = TaskForm::notifyLabel(QStringLiteral("takeNameNotifyLabel"), tr("Task name is required"), this);
    grid->addWidget(m_nameNotify, 1, 2);

    auto* languageLabel = new QLabel(starred(tr("Language")), this);
    languageLabel->setObjectName(QStringLiteral("srcLanguageCombo"));
    grid->addWidget(languageLabel, 2, 0);
    m_fromCombo = TaskForm::comboBox(QStringLiteral("fromLanguageCombo"), this);
    m_toCombo = TaskForm::comboBox(QStringLiteral("toLanguageCombo"), this);
    auto* languages = new QHBoxLayout;
    auto* arrow = new QLabel(QStringLiteral("→"), this);
    arrow->setMinimumWidth(30);
    arrow->setAlignment(Qt::AlignCenter);
    languages->addWidget(m_fromCombo, 1);
    languages->addWidget(arrow);
    languages->addWidget(m_toCombo, 1);
    grid->addLayout(languages, 2, 2, 1, 5);
    m_languageNotify = TaskForm::notifyLabel(QStringLiteral("languageNotifyLabel"),
                                   tr("Language direction is required"), this);
    grid->addWidget(m_languageNotify, 3, 2);

    auto fileRow = [&](int row, QLabel*& label, const QString& labelName, const QString& text,
                       QLineEdit*& edit, const QString& editName, QPushButton*& button,
                       const char* buttonName) {
        label = new QLabel(text, this);
        label->setObjectName(labelName);
        edit = TaskForm::lineEdit(editName, this);
        button = Common::folderButton(buttonName, this);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 2, 1, 4);
        grid->addWidget(button, row, 6, Qt::AlignLeft);
    };
    fileRow(4, m_videoLabel, QStringLiteral("videoFileLabel"), tr("Video or audio file"),
            m_videoEdit, QStringLiteral("videoFileEdit"), m_videoBrowse,
            "browseVideoFileButton");
    fileRow(5, m_subtitleLabel, QStringLiteral("subtitleFileLabel"), tr("Subtitle file"),
            m_subtitleEdit, QStringLiteral("subtitleFileEdit"), m_subtitleBrowse,
            "browseSubtitleFileButton");
    fileRow(6, m_docLabel, QStringLiteral("docFileLabel"), tr("Document file"), m_docEdit,
            QStringLiteral("docFileEdit"), m_docBrowse, "browseDocFileButton");
    connect(m_videoBrowse, &QPushButton::clicked, this, &TaskEditDialog::on_browseVideoFileButton_clicked);
    connect(m_subtitleBrowse, &QPushButton::clicked, this, &TaskEditDialog::on_browseSubtitleFileButton_clicked);
    connect(m_docBrowse, &QPushButton::clicked, this, &TaskEditDialog::on_browseDocFileButton_clicked);

    m_password = TaskForm::PasswordRows::addTo(grid, 7, 2, 1, this);
    m_deadlineEdit = new QDateTimeEdit(this);
    m_deadlineEdit->setObjectName(QStringLiteral("dateTimeEdit"));
    grid->addWidget(new QLabel(starred(tr("DeadLine")), this), 11, 0);
    grid->addWidget(m_deadlineEdit, 11, 2);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = TaskForm::fixedButton(QStringLiteral("okButton"), tr("Ok"), 80, this);
    auto* close = TaskForm::fixedButton(QStringLiteral("closeButton"), tr("Close"), 80, this);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TaskEditDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &TaskEditDialog::on_closeButton_clicked);
}

void TaskEditDialog::setClock(Clock clock)
{
    clockSource() = std::move(clock);
}

QDateTime TaskEditDialog::now()
{
    return clockSource() ? clockSource()() : QDateTime::currentDateTime();
}

int TaskEditDialog::packLanguages(int source, int target)
{
    return (source << 16) | ((target == -1 ? source : target) & 0xffff);
}

void TaskEditDialog::fillLanguageBoxes(QComboBox* from, QComboBox* to)
{
    const QSignalBlocker blockFrom(from);
    const QSignalBlocker blockTo(to);
    addUnselectable(from, tr("Please select a source language"));
    addUnselectable(to, tr("Please select a target language"));
    to->addItem(tr("No translation"), -1);
    for (const LanguageInfo& language : LanguageHelper::instance()->knownLanguages()) {
        from->addItem(language.name, language.id);
        to->addItem(language.name, language.id);
    }
    from->setCurrentIndex(0);
    to->setCurrentIndex(0);
}

void TaskEditDialog::followSource(QComboBox* from, QComboBox* to)
{
    auto* list = qobject_cast<QListView*>(to->view());
    for (int row = 0; list && row < to->count(); ++row)
        list->setRowHidden(row, false);
    const int source = from->currentData().toInt();
    if (source == -1 || from->currentIndex() < 0)
        return;
    const int hidden = to->findData(source);
    if (list && hidden > 1)
        list->setRowHidden(hidden, true);
    to->setCurrentIndex(1);
}

bool TaskEditDialog::languagesChosen(QComboBox* from, QComboBox* to)
{
    return from->currentIndex() > 0 && to->currentIndex() > 0;
}

void TaskEditDialog::markLanguageBoxes(QComboBox* from, QComboBox* to)
{
    for (QComboBox* box : {from, to}) {
        if (box->currentIndex() <= 0)
            box->setStyleSheet(errorMark());
    }
}

void TaskEditDialog::setupDeadline(QDateTimeEdit* edit)
{
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QString::fromLatin1(DeadlineFormat));
    edit->setFixedHeight(TaskForm::RowHeight);
    const QDateTime start = now();
    edit->setMinimumDateTime(start);
    edit->setDateTime(start.addDays(1));
}

QString TaskEditDialog::errorMark()
{
    return QStringLiteral("border-width: 1px; border-style: solid; border-color: red");
}

QString TaskEditDialog::redNotice(const QString& text)
{
    return QStringLiteral("<span style=\"color:#ff4844;\">%1</span>").arg(text.toHtmlEscaped());
}

QString TaskEditDialog::starred(const QString& text)
{
    return text.toHtmlEscaped() + QStringLiteral("<span style=\"color:#ff4844;\">*</span>");
}

void TaskEditDialog::setVideoRowsVisible(bool visible)
{
    for (QWidget* widget : {static_cast<QWidget*>(m_videoLabel), static_cast<QWidget*>(m_videoEdit),
                            static_cast<QWidget*>(m_videoBrowse), static_cast<QWidget*>(m_subtitleLabel),
                            static_cast<QWidget*>(m_subtitleEdit), static_cast<QWidget*>(m_subtitleBrowse),
                            static_cast<QWidget*>(m_password.encryptionLabel), static_cast<QWidget*>(m_password.frame)})
        widget->setVisible(visible);
    for (QWidget* widget : {static_cast<QWidget*>(m_docLabel), static_cast<QWidget*>(m_docEdit),
                            static_cast<QWidget*>(m_docBrowse)})
        widget->setVisible(!visible);
}

void TaskEditDialog::on_taskTypeCombo_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    const bool video = m_taskTypeCombo->itemData(index).toInt() == 2;
    setVideoRowsVisible(video);
    setPasswordVisible(video && m_password.yes->isChecked());
}

void TaskEditDialog::setPasswordVisible(bool visible)
{
    m_password.setRowsVisible(visible);
}

void TaskEditDialog::onPwdRaidoBtnClicked()
{
    setPasswordVisible(sender() == m_password.yes);
}

void TaskEditDialog::on_fromLanguageCombo_currentIndexChanged(int /*index*/)
{
    followSource(m_fromCombo, m_toCombo);
}

void TaskEditDialog::clearMarks()
{
    for (QLabel* label : {m_nameNotify, m_languageNotify, m_password.notice})
        label->hide();
    for (QWidget* widget : {static_cast<QWidget*>(m_taskNameEdit), static_cast<QWidget*>(m_fromCombo),
                            static_cast<QWidget*>(m_toCombo), static_cast<QWidget*>(m_password.confirmation)})
        widget->setStyleSheet(QString());
}

void TaskEditDialog::on_okButton_clicked()
{
    clearMarks();
    if (m_taskNameEdit->text().trimmed().isEmpty()) {
        m_nameNotify->show();
        m_taskNameEdit->setStyleSheet(errorMark());
        return;
    }
    if (!languagesChosen(m_fromCombo, m_toCombo)) {
        m_languageNotify->show();
        markLanguageBoxes(m_fromCombo, m_toCombo);
        return;
    }
    if (!m_password.password->isHidden() && m_password.password->text() != m_password.confirmation->text()) {
        m_password.notice->show();
        m_password.confirmation->setStyleSheet(errorMark());
        return;
    }
    accept();
}

void TaskEditDialog::on_closeButton_clicked()
{
    reject();
}

void TaskEditDialog::setTaskData(const TaskData& data)
{
    m_taskNameEdit->setText(data.taskName);
    const int type = m_taskTypeCombo->findData(data.taskType);
    if (type >= 0)
        m_taskTypeCombo->setCurrentIndex(type);
    QPair<int, int> pair;
    if (data.languages != -1 && LanguageHelper::instance()->splitLanguageAccent(data.languages, &pair)) {
        const int source = m_fromCombo->findData(pair.first);
        if (source > 0)
            m_fromCombo->setCurrentIndex(source);
        if (pair.second == pair.first) {
            m_toCombo->setCurrentIndex(1);
        } else {
            const int target = m_toCombo->findData(pair.second);
            if (target > 1)
                m_toCombo->setCurrentIndex(target);
        }
    }
    m_videoEdit->setText(data.videoFile);
    m_subtitleEdit->setText(data.subtitleFile);
    m_docEdit->setText(data.docFile);
    const bool video = data.taskType == 2;
    m_password.encryptionLabel->setVisible(video);
    m_password.frame->setVisible(video);
    (data.password.isEmpty() ? m_password.no : m_password.yes)->setChecked(true);
    m_password.password->setText(data.password);
    m_password.confirmation->setText(data.password);
    setPasswordVisible(video && !data.password.isEmpty());
    const QDateTime deadline =
        QDateTime::fromString(data.deadline, QStringLiteral("yyyy-MM-dd hh:mm"));
    if (deadline.isValid())
        m_deadlineEdit->setDateTime(deadline);
}

TaskEditDialog::TaskData TaskEditDialog::taskData() const
{
    TaskData data;
    data.taskName = m_taskNameEdit->text();
    data.taskType = m_taskTypeCombo->currentData().toInt();
    data.languages = packLanguages(m_fromCombo->currentData().toInt(), m_toCombo->currentData().toInt());
    if (data.taskType == 2) {
        data.videoFile = m_videoEdit->text();
        data.subtitleFile = m_subtitleEdit->text();
        if (m_password.yes->isChecked())
            data.password = m_password.confirmation->text();
    } else if (data.taskType == 1) {
        data.docFile = m_docEdit->text();
    }
    data.deadline = m_deadlineEdit->dateTime().toString(QString::fromLatin1(DeadlineFormat));
    return data;
}

void TaskEditDialog::takeNameFrom(const QString& path)
{
    if (m_taskNameEdit->text().isEmpty())
        m_taskNameEdit->setText(QFileInfo(path).completeBaseName());
}

void TaskEditDialog::browseInto(QLineEdit* edit, const char* filterKey)
{
    const QString file = Common::getOpenFileName(this, QString(), QString(), Common::fileFilter(filterKey));
    if (file.isEmpty())
        return;
    edit->setText(QDir::toNativeSeparators(file));
    takeNameFrom(file);
}

void TaskEditDialog::on_browseVideoFileButton_clicked()
{
    browseInto(m_videoEdit, "VideoAudioFileFilter");
}

void TaskEditDialog::on_browseSubtitleFileButton_clicked()
{
    browseInto(m_subtitleEdit, "SrtAssZvumlFileFilter");
}

void TaskEditDialog::on_browseDocFileButton_clicked()
{
    browseInto(m_docEdit, "DocFileFilter");
}

void TaskEditDialog::onDrop(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    const QString file = QDir::toNativeSeparators(urls.first().toLocalFile());
    if (Common::isVideoFile(file) || Common::isAudioFile(file))
        m_videoEdit->setText(file);
    else if (Common::isSrtAssOrProjectFile(file))
        m_subtitleEdit->setText(file);
    else if (Common::isDocumentFile(file))
        m_docEdit->setText(file);
    takeNameFrom(file);
}
