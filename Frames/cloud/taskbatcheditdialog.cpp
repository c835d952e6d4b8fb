#include "Frames/cloud/taskbatcheditdialog.h"

#include "Frames/cloud/taskeditdialog.h"
#include "Frames/cloud/taskform.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPushButton* sectionLine(QWidget* parent)
{
    auto* line = new QPushButton(parent);
    line->setFlat(true);
    line->setFixedHeight(1);
    line->setFocusPolicy(Qt::NoFocus);
    line->setStyleSheet(QStringLiteral("background:#5c5c5c; border:none;"));
    return line;
}

} // namespace

TaskBatchEditDialog::TaskBatchEditDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    buildForm();
    TaskEditDialog::fillLanguageBoxes(m_fromCombo, m_toCombo);
    connect(m_fromCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TaskBatchEditDialog::on_fromLanguageCombo_currentIndexChanged);
    connect(m_password.no, &QRadioButton::clicked, this, &TaskBatchEditDialog::onPwdRaidoBtnClicked);
    connect(m_password.yes, &QRadioButton::clicked, this, &TaskBatchEditDialog::onPwdRaidoBtnClicked);
    m_password.no->setChecked(true);
    setPasswordVisible(false);
    clearMarks();
    TaskEditDialog::setupDeadline(m_deadlineEdit);
}

void TaskBatchEditDialog::buildForm()
{
    setObjectName(QStringLiteral("TaskBatchEditDialog"));
    setWindowTitle(tr("Task batch edit"));
    resize(540, 360);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* tip = new QLabel(
        QStringLiteral("<span style=\"color:#D7D7D7;\">%1</span>")
            .arg(tr("Tip: if you need to upload subtitle files in batch, please place the subtitle "
                    "files in the selected file directory, and the subtitle file name must be "
                    "consistent with the audio / video file name, and the software will "
                    "automatically match according to the file name.")
                     .toHtmlEscaped()),
        this);
    tip->setObjectName(QStringLiteral("label_2"));
    tip->setWordWrap(true);
    QFont small = tip->font();
    small.setPointSize(8);
    tip->setFont(small);
    layout->addWidget(tip);
    layout->addSpacing(6);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    auto* languageLabel = new QLabel(TaskEditDialog::starred(tr("Language")), this);
    languageLabel->setObjectName(QStringLiteral("srcLanguageCombo"));
    m_fromCombo = TaskForm::comboBox(QStringLiteral("fromLanguageCombo"), this);
    m_toCombo = TaskForm::comboBox(QStringLiteral("toLanguageCombo"), this);
    auto* arrow = new QLabel(QStringLiteral("→"), this);
    arrow->setMinimumWidth(30);
    arrow->setAlignment(Qt::AlignCenter);
    grid->addWidget(languageLabel, 0, 0);
    grid->addWidget(m_fromCombo, 0, 1);
    grid->addWidget(arrow, 0, 2);
    grid->addWidget(m_toCombo, 0, 3);
    m_languageNotify = TaskForm::notifyLabel(QStringLiteral("languageNotifyLabel"),
                                   tr("Language direction is required"), this);
    grid->addWidget(m_languageNotify, 1, 1, 1, 3);

    auto* folderLabel = new QLabel(tr("File directory"), this);
    folderLabel->setObjectName(QStringLiteral("fileDirLabel"));
    m_folderEdit = TaskForm::lineEdit(QStringLiteral("fileDir"), this);
    auto* browse = Common::folderButton("addDirButton", this);
    grid->addWidget(folderLabel, 2, 0);
    grid->addWidget(m_folderEdit, 2, 1, 1, 2);
    grid->addWidget(browse, 2, 3, Qt::AlignLeft);
    m_folderNotify = TaskForm::notifyLabel(QStringLiteral("fileDirNotifyLabel"),
                                 tr("File directory is required"), this);
    grid->addWidget(m_folderNotify, 3, 1, 1, 3);

    auto* section = new QHBoxLayout;
    section->addWidget(sectionLine(this), 1);
    section->addWidget(new QLabel(tr("Video and audio task setting"), this));
    section->addWidget(sectionLine(this), 1);
    grid->addLayout(section, 4, 0, 1, 4);

    m_password = TaskForm::PasswordRows::addTo(grid, 5, 1, 3, this);
    m_deadlineEdit = new QDateTimeEdit(this);
    m_deadlineEdit->setObjectName(QStringLiteral("dateTimeEdit"));
    grid->addWidget(new QLabel(TaskEditDialog::starred(tr("DeadLine")), this), 9, 0);
    grid->addWidget(m_deadlineEdit, 9, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = TaskForm::fixedButton(QStringLiteral("okButton"), tr("Ok"), 80, this);
    auto* close = TaskForm::fixedButton(QStringLiteral("closeButton"), tr("Close"), 80, this);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TaskBatchEditDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &TaskBatchEditDialog::on_closeButton_clicked);
    connect(browse, &QPushButton::clicked, this, &TaskBatchEditDialog::on_addDirButton_clicked);
}

void TaskBatchEditDialog::setPasswordVisible(bool visible)
{
    m_password.setRowsVisible(visible);
}

void TaskBatchEditDialog::onPwdRaidoBtnClicked()
{
    setPasswordVisible(sender() == m_password.yes);
}

void TaskBatchEditDialog::on_fromLanguageCombo_currentIndexChanged(int /*index*/)
{
    TaskEditDialog::followSource(m_fromCombo, m_toCombo);
}

void TaskBatchEditDialog::on_addDirButton_clicked()
{
    // A cancelled chooser empties the edit, as a typed folder would be replaced too.
    m_folderEdit->setText(Common::getExistingDirectory(this, QString(), QString(),
                                                       QFileDialog::ShowDirsOnly));
}

void TaskBatchEditDialog::clearMarks()
{
    for (QLabel* label : {m_languageNotify, m_folderNotify, m_password.notice})
        label->hide();
    for (QWidget* widget : {static_cast<QWidget*>(m_fromCombo), static_cast<QWidget*>(m_toCombo),
                            static_cast<QWidget*>(m_password.confirmation)})
        widget->setStyleSheet(QString());
}

void TaskBatchEditDialog::on_okButton_clicked()
{
    clearMarks();
    if (!TaskEditDialog::languagesChosen(m_fromCombo, m_toCombo)) {
        m_languageNotify->show();
        TaskEditDialog::markLanguageBoxes(m_fromCombo, m_toCombo);
        return;
    }
    const QString folder = m_folderEdit->text().trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_folderNotify->show();
        m_folderNotify->setStyleSheet(TaskEditDialog::errorMark());
        return;
    }
    if (!m_password.password->isHidden() && m_password.password->text() != m_password.confirmation->text()) {
        m_password.notice->show();
        m_password.confirmation->setStyleSheet(TaskEditDialog::errorMark());
        return;
    }
    accept();
}

void TaskBatchEditDialog::on_closeButton_clicked()
{
    reject();
}

TaskBatchEditDialog::BatchSettings TaskBatchEditDialog::batchSettings()
{
    m_settings.folder = m_folderEdit->text().trimmed();
    m_settings.languages = TaskEditDialog::packLanguages(m_fromCombo->currentData().toInt(),
                                                         m_toCombo->currentData().toInt());
    m_settings.password = m_password.yes->isChecked() ? m_password.confirmation->text() : QString();
    m_settings.deadline =
        m_deadlineEdit->dateTime().toString(QString::fromLatin1(TaskEditDialog::DeadlineFormat));
    return m_settings;
}
