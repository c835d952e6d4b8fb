#include "Frames/linedialogs/newprojectdialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "ass/styletemplatecombobox.h"
#include "core/languagehelper.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kProjectSuffix = QStringLiteral(".zvuml");

QString userDataPath()
{
    return GlobalSettings::instance()->value(GlobalSettings::UserDataPath);
}

using LineDialogForm::namedLabel;

QLabel* explanation(const char* objectName, const QString& text, QWidget* parent)
{
    QLabel* label = namedLabel(objectName, text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel{color:#D7D7D7;font-size:14px;}"));
    return label;
}

QComboBox* languageCombo(const char* objectName, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(objectName));
    combo->setView(new QListView(combo));
    return combo;
}

} // namespace

NewProjectDialog::NewProjectDialog(int mode, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    setWindowTitle(tr("new project"));
    LineDialogForm::setPlainDialogFlags(this);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_making.qss")));
    buildForm();
    fillLanguages();
    if (m_mode == 2) {
        m_lineCountSpin->hide();
        m_lineCountLabel->hide();
    }
}

void NewProjectDialog::setProjectFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    m_savePathEdit->setText(info.absolutePath());
    m_projectNameEdit->setText(info.completeBaseName());
}

void NewProjectDialog::getProjectInfo(QString& projectFile, QString& styleTemplate, bool& isAss,
                                      int& originalLanguage, int& translationLanguage,
                                      int& lineCount) const
{
    projectFile = m_projectFile;
    styleTemplate = m_styleTemplate;
    isAss = m_isAss;
    originalLanguage = m_originalLanguage;
    translationLanguage = m_translationLanguage;
    lineCount = m_mode == 2 ? 0 : m_lineCount;
}

void NewProjectDialog::on_browseSavePathButton_clicked()
{
    const QString current = m_savePathEdit->text();
    const QString start = !current.isEmpty() && QFileInfo::exists(current)
                              ? QFileInfo(current).absolutePath()
                              : userDataPath();
    const QString folder = Common::getExistingDirectory(
        this, tr("Open Directory"), start,
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        m_savePathEdit->setText(folder);
}

void NewProjectDialog::on_pushButtonOK_clicked()
{
    m_projectFile = chosenProjectPath();
    m_styleTemplate = m_styleTemplateCombo->currentTemplate();
    m_lineCount = m_lineCountSpin->value();
    m_isAss = m_assRadio->isChecked();
    m_originalLanguage = m_fromLangCombo->currentData().toInt();
    m_translationLanguage = m_toLangCombo->currentData().toInt();
    done(1);
}

void NewProjectDialog::on_pushButtonCancel_clicked()
{
    done(-1);
}

void NewProjectDialog::on_radioButtonAss_clicked()
{
    if (m_assRadio->isChecked())
        m_styleTemplateCombo->setEnabled(true);
}

void NewProjectDialog::on_radioButtonSRTSubtitle_clicked()
{
    if (m_srtRadio->isChecked())
        m_styleTemplateCombo->setEnabled(false);
}

// "Yes" to replacing keeps the path and leaves the old file in place: the project's own save
// replaces it all at once, so a cancelled or failed creation loses nothing.
QString NewProjectDialog::chosenProjectPath()
{
    QString folder = m_savePathEdit->text();
    if (folder.isEmpty())
        folder = userDataPath();
    QString name = m_projectNameEdit->text();
    if (name.isEmpty())
        name = tr("untitled");
    const QString path = QDir::toNativeSeparators(folder + '/' + name + kProjectSuffix);
    if (!QFileInfo::exists(path))
        return path;
    if (Common::questionBox(
            tr("\"%1\" already exists. Would you like to replace it?").arg(path), this))
        return path;
    for (int number = 2;; ++number) {
        const QString numbered =
            QDir::toNativeSeparators(folder + '/' + name + QString::number(number) + kProjectSuffix);
        if (!QFileInfo::exists(numbered))
            return numbered;
    }
}

void NewProjectDialog::buildForm()
{
    setFixedSize(640, 420);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;

    m_projectNameEdit = new QLineEdit(tr("untitled"), this);
    m_projectNameEdit->setObjectName(QStringLiteral("lineEditProject"));
    grid->addWidget(namedLabel("labelProjectFileName", tr("Project File Name:"), this), 0, 0);
    grid->addWidget(m_projectNameEdit, 0, 1);

    m_assRadio = new QRadioButton(tr("ASS Subtitle"), this);
    m_assRadio->setObjectName(QStringLiteral("radioButtonAss"));
    m_assRadio->setChecked(true);
    m_srtRadio = new QRadioButton(tr("SRT Subtitle"), this);
    m_srtRadio->setObjectName(QStringLiteral("radioButtonSRTSubtitle"));
    auto* types = new QButtonGroup(this);
    types->addButton(m_assRadio);
    types->addButton(m_srtRadio);
    m_styleTemplateCombo = new StyleTemplateComboBox(this);
    m_styleTemplateCombo->setObjectName(QStringLiteral("comboBoxStyleTemplate"));
    auto* assRow = new QHBoxLayout;
    assRow->addWidget(m_assRadio);
    assRow->addWidget(namedLabel("label_6", tr("Style Template"), this));
    assRow->addWidget(m_styleTemplateCombo);
    assRow->addStretch();
    auto* typeColumn = new QVBoxLayout;
    typeColumn->addLayout(assRow);
    typeColumn->addWidget(explanation(
        "labelASSSubtitle",
        tr("Contains subtitle style information. You can also adjust the style of subtitle "
           "position, font, size, etc"),
        this));
    typeColumn->addWidget(m_srtRadio);
    typeColumn->addWidget(explanation(
        "labelSRTSubtitle",
        tr("Contains only the timeline and caption content, unable to adjust the caption "
           "position, font, font size, and other styles"),
        this));
    grid->addWidget(namedLabel("labelSubtitleType", tr("Built-in Subtitle Type:"), this), 1, 0,
                    Qt::AlignTop);
    grid->addLayout(typeColumn, 1, 1);

    m_fromLangCombo = languageCombo("fromLangCombo", this);
    m_toLangCombo = languageCombo("toLangCombo", this);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(m_fromLangCombo);
    languageRow->addWidget(namedLabel("label", tr("Translation language:"), this));
    languageRow->addWidget(m_toLangCombo);
    languageRow->addStretch();
    grid->addWidget(namedLabel("labelSubtitleRows", tr("Original language:"), this), 2, 0);
    grid->addLayout(languageRow, 2, 1);

    m_lineCountSpin = new QSpinBox(this);
    m_lineCountSpin->setObjectName(QStringLiteral("spinBoxRow"));
    m_lineCountSpin->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_lineCountSpin->setRange(1, 100000);
    m_lineCountSpin->setValue(10);
    m_lineCountLabel = namedLabel("labelLineCount", tr("Line count:"), this);
    grid->addWidget(m_lineCountLabel, 3, 0);
    grid->addWidget(m_lineCountSpin, 3, 1, Qt::AlignLeft);

    m_savePathEdit = new QLineEdit(userDataPath(), this);
    m_savePathEdit->setObjectName(QStringLiteral("lineEditSavePath"));
    auto* browseButton = new QPushButton(this);
    browseButton->setObjectName(QStringLiteral("browseSavePathButton"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_savePathEdit);
    pathRow->addWidget(browseButton);
    grid->addWidget(namedLabel("labelSavePosition", tr("SavePosition:"), this), 4, 0);
    grid->addLayout(pathRow, 4, 1);
    layout->addLayout(grid);
    layout->addStretch();

    const auto [ok, cancel] = LineDialogForm::addButtonRow(layout, tr("OK"), "pushButtonCancel",
                                                           tr("Cancel"), {80, 28}, this);
    ok->setObjectName(QStringLiteral("pushButtonOK"));
    connect(browseButton, &QPushButton::clicked, this,
            &NewProjectDialog::on_browseSavePathButton_clicked);
    connect(ok, &QPushButton::clicked, this, &NewProjectDialog::on_pushButtonOK_clicked);
    connect(cancel, &QPushButton::clicked, this, &NewProjectDialog::on_pushButtonCancel_clicked);
    connect(m_assRadio, &QRadioButton::clicked, this, &NewProjectDialog::on_radioButtonAss_clicked);
    connect(m_srtRadio, &QRadioButton::clicked, this,
            &NewProjectDialog::on_radioButtonSRTSubtitle_clicked);
}

void NewProjectDialog::fillLanguages()
{
    m_toLangCombo->addItem(tr("Ignored"), -1);
    for (const LanguageInfo& language : LanguageHelper::instance()->knownLanguages()) {
        m_fromLangCombo->addItem(language.name, language.id);
        m_toLangCombo->addItem(language.name, language.id);
    }
    m_fromLangCombo->setCurrentIndex(0);
    m_toLangCombo->setCurrentIndex(2);
}
