#include "Frames/filetools/importfiledialog.h"

#include "Frames/cloud/translationpropertydialog.h"
#include "ass/styletemplatecombobox.h"
#include "formats/encoding.h"
#include "widgets/common_filechooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kProjectSuffix = QStringLiteral(".zvuml");

QStringList commonCharsets()
{
    return {QStringLiteral("UTF-8"),     QStringLiteral("UTF-16LE"),  QStringLiteral("UTF-16BE"),
            QStringLiteral("GB18030"),   QStringLiteral("Big5"),      QStringLiteral("Shift_JIS"),
            QStringLiteral("EUC-KR"),    QStringLiteral("windows-1252"),
            QStringLiteral("ISO-8859-1")};
}

} // namespace

ImportFileDialog::ImportFileDialog(const QString& input, int source, int originalLanguage,
                                   int translationLanguage, const QString& savePath,
                                   QWidget* parent, int subType, int inputLayout,
                                   const QString& detectedCharset)
    : QDialog(parent), m_input(input)
{
    setWindowTitle(tr("Import file"));
    auto* form = new QFormLayout(this);

    m_originalCombo = new QComboBox(this);
    m_originalCombo->setObjectName(QStringLiteral("originalCombo"));
    m_translationCombo = new QComboBox(this);
    m_translationCombo->setObjectName(QStringLiteral("translationCombo"));
    TranslationPropertyDialog::fillLanguageCombos(m_originalCombo, m_translationCombo);
    TranslationPropertyDialog::selectLanguage(m_originalCombo, originalLanguage);
    TranslationPropertyDialog::selectLanguage(m_translationCombo, translationLanguage);
    form->addRow(tr("Original:"), m_originalCombo);
    form->addRow(tr("Translation:"), m_translationCombo);

    m_charsetCombo = new QComboBox(this);
    m_charsetCombo->setObjectName(QStringLiteral("charsetCombo"));
    m_charsetCombo->setEditable(true);
    m_charsetCombo->addItems(commonCharsets());
    QString detected = detectedCharset;
    if (detected.isEmpty() || detected == QLatin1String("latin1")) {
        QString ignored;
        detected = Encoding::readFileAuto(input, ignored);
    }
    if (detected == QLatin1String("latin1") || detected.isEmpty())
        detected = QStringLiteral("UTF-8");
    if (m_charsetCombo->findText(detected) < 0)
        m_charsetCombo->insertItem(0, detected);
    m_charsetCombo->setCurrentText(detected);
    form->addRow(tr("Character set:"), m_charsetCombo);

    m_layoutCombo = new QComboBox(this);
    m_layoutCombo->setObjectName(QStringLiteral("layoutCombo"));
    m_layoutCombo->addItem(tr("One subtitle per line"), 0);
    m_layoutCombo->addItem(tr("Subtitles separated by empty lines"), 1);
    m_layoutCombo->addItem(tr("Translation and original in turns"), 2);
    m_layoutCombo->addItem(tr("Original and translation in turns"), 3);
    m_layoutCombo->addItem(tr("Lines with time stamps"), 4);
    m_layoutCombo->setCurrentIndex(qBound(0, inputLayout, 4));
    form->addRow(tr("Layout:"), m_layoutCombo);
    if (source != TextFile) {
        form->labelForField(m_layoutCombo)->hide();
        m_layoutCombo->hide();
    }

    m_srtRadio = new QRadioButton(tr("SRT"), this);
    m_srtRadio->setObjectName(QStringLiteral("srtRadio"));
    m_assRadio = new QRadioButton(tr("ASS"), this);
    m_assRadio->setObjectName(QStringLiteral("assRadio"));
    (subType == 1 ? m_assRadio : m_srtRadio)->setChecked(true);
    m_templateCombo = new StyleTemplateComboBox(this);
    m_templateCombo->setObjectName(QStringLiteral("templateCombo"));
    m_templateCombo->setEnabled(subType == 1);
    connect(m_assRadio, &QRadioButton::toggled, m_templateCombo, &QWidget::setEnabled);
    auto* kind = new QHBoxLayout;
    kind->addWidget(m_srtRadio);
    kind->addWidget(m_assRadio);
    kind->addWidget(m_templateCombo, 1);
    form->addRow(tr("Project type:"), kind);

    const QFileInfo inputInfo(input);
    m_folderEdit = new QLineEdit(savePath.isEmpty() ? inputInfo.absolutePath() : savePath, this);
    m_folderEdit->setObjectName(QStringLiteral("folderEdit"));
    auto* browse = new QPushButton(tr("Browse"), this);
    connect(browse, &QPushButton::clicked, this, &ImportFileDialog::browseFolder);
    auto* folder = new QHBoxLayout;
    folder->addWidget(m_folderEdit, 1);
    folder->addWidget(browse);
    form->addRow(tr("Save to:"), folder);
    m_nameEdit = new QLineEdit(inputInfo.completeBaseName(), this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    form->addRow(tr("Project name:"), m_nameEdit);

    m_errorLabel = new QLabel(this);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->hide();
    form->addRow(m_errorLabel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportFileDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void ImportFileDialog::browseFolder()
{
    const QString chosen =
        Common::getExistingDirectory(this, tr("Save to"), m_folderEdit->text());
    if (!chosen.isEmpty())
        m_folderEdit->setText(chosen);
}

void ImportFileDialog::accept()
{
    const QFileInfo folder(m_folderEdit->text());
    if (!folder.isDir() || !folder.isWritable()) {
        m_errorLabel->setText(tr("The folder does not exist or cannot be written."));
        m_errorLabel->show();
        return;
    }
    // A name is a file name, never a path into another folder.
    const QString name = m_nameEdit->text().trimmed();
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..")) {
        m_errorLabel->setText(tr("The project name may not contain \"/\" or \"\\\"."));
        m_errorLabel->show();
        return;
    }
    QString decoded;
    if (!Encoding::readFile(m_input, m_charsetCombo->currentText().toLatin1(), decoded)) {
        m_errorLabel->setText(tr("The file cannot be read in this character set."));
        m_errorLabel->show();
        return;
    }
    m_text = decoded;
    QDialog::accept();
}

bool ImportFileDialog::isAssSelected() const
{
    return m_assRadio->isChecked();
}

QString ImportFileDialog::styleTemplatePath() const
{
    return isAssSelected() ? m_templateCombo->currentTemplate() : QString();
}

QString ImportFileDialog::projectFilePath() const
{
    QString name = m_nameEdit->text().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("untitled");
    if (!name.endsWith(kProjectSuffix, Qt::CaseInsensitive))
        name += kProjectSuffix;
    return QDir(m_folderEdit->text()).filePath(name);
}

TranslationProperty ImportFileDialog::translationProperty() const
{
    TranslationProperty pair;
    pair.originalLanguage = m_originalCombo->currentData().toInt();
    pair.translationLanguage = m_translationCombo->currentData().toInt();
    return pair;
}

QString ImportFileDialog::text() const
{
    return m_text;
}

QString ImportFileDialog::charset() const
{
    return m_charsetCombo->currentText();
}

int ImportFileDialog::inputLayout() const
{
    return m_layoutCombo->currentData().toInt();
}
