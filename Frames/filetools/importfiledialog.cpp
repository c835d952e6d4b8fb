/*
 * Lets the user settle how a subtitle file, a plain text or recognised image subtitles become a
 * project. The constructor builds the whole form first and then fills or hides parts of it by kind
 * of input; loadPreview decodes and parses the input to fill the preview and the language boxes.
 * For file and text input, a change in the codec box runs loadPreview again. OK copies codec,
 * path, template, output kind and layout into members before accept(), while the language pair is
 * read from the live boxes.
 */
#include "Frames/filetools/importfiledialog.h"

#include "Frames/cloud/translationpropertydialog.h"
#include "Frames/filetools/textfilepreviewdialog.h"
#include "ass/styletemplatecombobox.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "document/subctx_lines.h"
#include "document/subctx_time.h"
#include "formats/ebu3264parser.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "widgets/buttoniconproxy.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Three values of m_format change the path taken: 4 offers the line layouts, 12 goes to
// Ebu3264Parser, and 14 makes loadPreview pick a parser from the input itself.
constexpr int kTextFormat = 4;
constexpr int kEbuStlFormat = 12;
constexpr int kUnknownFormat = 14;

using Common::named;

// The hide methods find labels by this object name through findChild, so a name has to be changed
// in both places.
QLabel* label(const QString& text, QWidget* parent, const char* name)
{
    return named(new QLabel(text, parent), name);
}

template <typename Combo>
Combo* listCombo(Combo* combo, const char* name)
{
    named(combo, name);
    Common::setListPopup(combo);
    combo->setFixedHeight(28);
    return combo;
}

QString userDataPath()
{
    return GlobalSettings::instance()->value(GlobalSettings::UserDataPath);
}

} // namespace

// The form must exist before anything in it is filled or hidden, and the input must be stored
// before the set-up methods read it. Given text goes to m_content at once; for a file, m_content
// is filled when the file is decoded or by setSubtitleData.
ImportFileDialog::ImportFileDialog(const QString& input, bool inputIsText, bool appendMode,
                                   bool fromImageSubtitles, const QString& recognizedSubtitlePath,
                                   QWidget* parent, int format, bool deferPreview)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint),
      m_inputIsText(inputIsText),
      m_appendMode(appendMode),
      m_format(format)
{
    buildForm();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_making.qss")));
    if (inputIsText)
        m_content = input;
    else
        m_inputPath = input;
    // Qt ties slots such as on_okButton_clicked to children by object name, so this has to run
    // after buildForm. A renamed widget would lose its slot without a compile error.
    QMetaObject::connectSlotsByName(this);
    // Two paths are in play: the input names the project and its folder, and then m_inputPath
    // switches to the recognised file, which is previewed and returned by filePath(). Reversing
    // the steps would name the project after the recognised file. The codec box is not filled
    // here, so the codec is given outright.
    if (fromImageSubtitles) {
        setUpImageSubtitles();
        m_inputPath = recognizedSubtitlePath;
        loadPreview(QStringLiteral("UTF-8"));
        return;
    }
    setUpFileInput();
    // A deferred dialog shows no content until setSubtitleData brings the parsed document, which
    // spares a second parse for formats other than 12.
    if (!deferPreview)
        loadPreview(m_codecCombo->currentText());
}

void ImportFileDialog::buildForm()
{
    setObjectName(QStringLiteral("ImportFileDialog"));
    setWindowTitle(tr("New Project"));
    resize(1102, 658);
    auto* columns = new QHBoxLayout;
    columns->addWidget(buildProjectColumn());
    columns->addWidget(buildPreviewColumn(), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto& [text, name] : {std::pair{tr("Ok"), "okButton"}, {tr("Close"), "closeButton"}}) {
        auto* button = named(new QPushButton(text, this), name);
        button->setFixedSize(90, 28);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

QWidget* ImportFileDialog::buildProjectColumn()
{
    auto* column = new QWidget(this);
    m_projectInfoLabel = label(tr("Input engineering information"), column, "labelProjectInfo");
    m_projectEdit = named(new QLineEdit(column), "lineEditProject");
    m_savePathEdit = named(new QLineEdit(column), "lineEditSavePath");
    m_savePathEdit->setMinimumWidth(310);
    for (QLineEdit* edit : {m_projectEdit, m_savePathEdit})
        edit->setFixedHeight(28);
    auto* browse = named(new QPushButton(column), "browseSavePathButton");
    browse->setFixedSize(20, 13);
    m_fromLangCombo = listCombo(new QComboBox(column), "fromLangCombo");
    m_toLangCombo = listCombo(new QComboBox(column), "toLangCombo");
    m_swapButton = named(new QPushButton(tr("Swap"), column), "swapButton");
    m_swapButton->setFixedSize(80, 30);
    m_swapButton->setIconSize(QSize(14, 14));

    auto* grid = new QGridLayout;
    grid->addWidget(label(tr("Project File Name:"), column, "labelProjectFileName"), 0, 0);
    grid->addWidget(m_projectEdit, 0, 1, 1, 2);
    grid->addWidget(label(tr("SavePosition:"), column, "labelSavePosition"), 1, 0);
    grid->addWidget(m_savePathEdit, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->addWidget(label(tr("Original language:"), column, "labelSubtitleRows"), 2, 0);
    grid->addWidget(m_fromLangCombo, 2, 1, 1, 2);
    grid->addWidget(m_swapButton, 3, 1, Qt::AlignLeft);
    grid->addWidget(label(tr("Translation language:"), column, "labelTrans"), 4, 0);
    grid->addWidget(m_toLangCombo, 4, 1, 1, 2);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_projectInfoLabel);
    layout->addLayout(grid);
    layout->addWidget(label(tr("option"), column, "labelOption"));
    layout->addWidget(buildOptionFrame());
    layout->addStretch(1);
    return column;
}

// Builds the output choice and the input layout choice in one frame. Each set of radio buttons has
// its own QButtonGroup, because radio buttons with the same parent otherwise exclude one another,
// and picking a layout would clear the SRT or ASS choice.
QFrame* ImportFileDialog::buildOptionFrame()
{
    m_optionFrame = named(new QFrame(this), "frameOption");
    m_optionFrame->setFrameShape(QFrame::StyledPanel);
    m_optionFrame->setMinimumSize(450, 260);
    m_assRadio = named(new QRadioButton(tr("ASS Subtitle"), m_optionFrame), "radioBtnAss");
    m_srtRadio =
        named(new QRadioButton(tr("SRT Subtitle"), m_optionFrame), "radioButtonSRTSubtitle");
    m_srtRadio->setChecked(true);
    auto* outputGroup = named(new QButtonGroup(this), "buttonGroup_2");
    outputGroup->addButton(m_assRadio);
    outputGroup->addButton(m_srtRadio);
    m_templateCombo = listCombo(new StyleTemplateComboBox(m_optionFrame), "comboBoxStyleTemplate");
    m_templateCombo->setFixedWidth(120);
    m_templateCombo->setEnabled(false);
    const auto description = [this](const QString& text, const char* name) {
        QLabel* described = label(text, m_optionFrame, name);
        described->setWordWrap(true);
        return described;
    };
    auto* middle = named(new QFrame(m_optionFrame), "frameMiddle");
    middle->setFrameShape(QFrame::HLine);

    auto* layouts = new QButtonGroup(this);
    // The position in this list is the number inputLayout() reports, so reordering changes what
    // callers receive: "text with a timestamp" is 4.
    const QList<QPair<QString, const char*>> layoutRadios = {
        {tr("every line as a dialog"), "everyLineRadio"},
        {tr("empty lines split dialogs"), "emptyLineRadio"},
        {tr("one translation and one original"), "transOriginalRadio"},
        {tr("one original and one translation"), "originalTransRadio"},
        {tr("text with a timestamp"), "timeCodeRadio"}};
    auto* layoutGrid = new QGridLayout;
    for (const auto& [text, name] : layoutRadios) {
        auto* radio = named(new QRadioButton(text, m_optionFrame), name);
        layouts->addButton(radio);
        // The size is read before the append, so it is the index of this button: 0 and 1 fill the
        // first row, 2 and 3 the second, and 4 starts the third.
        layoutGrid->addWidget(radio, m_layoutRadios.size() / 2, m_layoutRadios.size() % 2);
        m_layoutRadios << radio;
    }

    auto* assRow = new QHBoxLayout;
    assRow->addWidget(m_assRadio);
    assRow->addWidget(label(tr("Style Template"), m_optionFrame, "label_8"));
    assRow->addWidget(m_templateCombo);
    assRow->addStretch(1);
    auto* layout = new QVBoxLayout(m_optionFrame);
    layout->addWidget(label(tr("convert to:"), m_optionFrame, "labelSubtitleType"));
    layout->addLayout(assRow);
    layout->addWidget(description(tr("Contains subtitle style information. You can also adjust "
                                     "the style of subtitle position, font, size, etc"),
                                  "labelASSSubtitle"));
    layout->addWidget(m_srtRadio);
    layout->addWidget(description(tr("Contains only the timeline and caption content, unable to "
                                     "adjust the caption position, font, font size, and other "
                                     "styles"),
                                  "labelSRTSubtitle"));
    layout->addWidget(middle);
    layout->addWidget(label(tr("input:"), m_optionFrame, "labelInput"));
    layout->addLayout(layoutGrid);
    layout->addStretch(1);
    return m_optionFrame;
}

QWidget* ImportFileDialog::buildPreviewColumn()
{
    auto* column = new QWidget(this);
    m_codecCombo = listCombo(new QComboBox(column), "codecCombo");
    m_codecCombo->setMinimumWidth(360);
    m_codecHint = label(QString(), column, "labelTextEncodingIllustrate");
    m_codecHint->setWordWrap(true);
    m_codecHint->setFixedHeight(60);
    m_contentEdit = named(new QPlainTextEdit(column), "contentEdit");
    m_contentEdit->setReadOnly(true);
    auto* codecRow = new QHBoxLayout;
    QLabel* codecLabel = label(tr("Text encoding:"), column, "label");
    codecLabel->setMinimumWidth(80);
    codecRow->addWidget(codecLabel);
    codecRow->addWidget(m_codecCombo, 1);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label(tr("Content Preview"), column, "labelContentPreview"));
    layout->addLayout(codecRow);
    layout->addWidget(m_codecHint);
    layout->addWidget(m_contentEdit, 1);
    return column;
}

// Only the last suffix is dropped: /subs/show.s01.srt gives the project name show.s01 and the
// folder /subs.
void ImportFileDialog::setUpNameAndFolder(const QString& path)
{
    const QFileInfo file(path);
    m_projectEdit->setText(file.completeBaseName());
    m_savePathEdit->setText(file.absolutePath());
}

// Has to run before languages are selected, as it fills the boxes they are selected in. It also
// checks layout 0, so OK finds a checked layout even when the radio buttons are hidden.
void ImportFileDialog::setUpLanguagesAndIcons()
{
    TranslationPropertyDialog::fillLanguageCombos(m_fromLangCombo, m_toLangCombo);
    const QPixmap normal(QStringLiteral(":/icons/dialog_flip.png"));
    (new ButtonIconProxy(this))
        ->setIcons(m_swapButton, normal, QPixmap(QStringLiteral(":/icons/dialog_flip_hover.png")),
                   QPixmap(QStringLiteral(":/icons/dialog_flip_pressed.png")), normal);
    m_layoutRadios.first()->setChecked(true);
}

void ImportFileDialog::setUpFileInput()
{
    if (m_inputIsText) {
        m_projectEdit->setText(tr("untitled"));
        m_savePathEdit->setText(userDataPath());
    } else {
        m_assInput = QFileInfo(m_inputPath).suffix() == QLatin1String("ass");
        setUpNameAndFolder(m_inputPath);
    }
    setUpLanguagesAndIcons();
    if (!m_inputIsText && Common::isAssFile(m_inputPath)) {
        m_templateCombo->insertKeepOriginalItem();
        m_templateCombo->setCurrentIndex(0);
        m_templateCombo->setEnabled(false);
    }
    fillCodecs();
    if (m_format == kEbuStlFormat)
        hideCodecControls();
    if (m_inputIsText || m_format != kTextFormat)
        hideLayouts();
    // Appending hides the output choice, so the SRT default stands. For a new project from an ASS
    // file, setChecked does not emit clicked, so preselecting ASS leaves the template box locked.
    if (m_appendMode) {
        setWindowTitle(tr("open_text"));
        m_projectInfoLabel->setText(tr("option"));
        hideProjectControls();
    } else if (m_assInput) {
        m_assRadio->setChecked(true);
    }
    // This comes after fillCodecs because filling the box changes its current text, and such a
    // change would decode and parse the file. The constructor makes the first load itself.
    connect(m_codecCombo, &QComboBox::currentTextChanged, this, &ImportFileDialog::loadPreview);
}

void ImportFileDialog::setUpImageSubtitles()
{
    setUpNameAndFolder(m_inputPath);
    setUpLanguagesAndIcons();
    hideCodecControls();
    hideLayouts();
}

// Selects the detected character set. A result of latin1 is replaced by UTF-8 in the box and the
// hint, so the first preview is decoded as UTF-8. Given text has no bytes to decode again, so its
// box shows UTF-8 and is locked.
void ImportFileDialog::fillCodecs()
{
    QString detected = QStringLiteral("UTF-8");
    if (!m_inputIsText) {
        QString unused;
        detected = Encoding::readFileAuto(m_inputPath, unused);
        if (detected == QLatin1String("latin1"))
            detected = QStringLiteral("UTF-8");
    }
    m_codecCombo->addItems(Encoding::choiceNames());
    // A box that is not editable ignores setCurrentText for a text it does not hold, so a detected
    // name absent from the list is added first.
    if (m_codecCombo->findText(detected, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_codecCombo->addItem(detected);
    m_codecCombo->setCurrentText(detected);
    m_codecHint->setText(tr("The system guesses that the file encoding is %1(it has been "
                            "selected automatically). If you find a messy code, please try to "
                            "manually select another code")
                             .arg(detected));
    m_codecCombo->setEnabled(!m_inputIsText);
}

// The names must match those given in buildOptionFrame, as findChild yields null for an unknown
// one. The minimum height falls from 260 to 140 because the radio rows no longer need room.
void ImportFileDialog::hideLayouts()
{
    findChild<QLabel*>(QStringLiteral("labelInput"))->hide();
    for (QRadioButton* radio : qAsConst(m_layoutRadios))
        radio->hide();
    m_optionFrame->setMinimumHeight(140);
}

// Leaves the preview side and, for a text file, the layout choice. The hidden widgets keep their
// values and OK still reads them, so projectFilePath() is filled in append mode too.
void ImportFileDialog::hideProjectControls()
{
    for (const char* name :
         {"labelProjectFileName", "lineEditProject", "labelSavePosition", "lineEditSavePath",
          "browseSavePathButton", "labelSubtitleRows", "fromLangCombo", "labelTrans",
          "toLangCombo", "swapButton", "labelSubtitleType", "radioBtnAss",
          "radioButtonSRTSubtitle", "labelASSSubtitle", "labelSRTSubtitle", "label_8",
          "comboBoxStyleTemplate", "frameMiddle", "labelOption"})
        findChild<QWidget*>(QLatin1String(name))->hide();
}

void ImportFileDialog::hideCodecControls()
{
    findChild<QLabel*>(QStringLiteral("label"))->hide();
    m_codecCombo->hide();
    m_codecHint->hide();
}

// Decodes the input, shows its start and parses all of it to choose the languages. Another codec
// starts again from the file and not from the text decoded before, so a wrong choice loses
// nothing.
void ImportFileDialog::loadPreview(const QString& codecName)
{
    if (m_format == kEbuStlFormat) {
        showEbuPreview();
        return;
    }
    if (!m_inputIsText) {
        QString decoded;
        // When reading fails, the former m_content, preview and languages all stay, so they still
        // belong together.
        if (!Encoding::readFile(m_inputPath, codecName.toLatin1(), decoded))
            return;
        m_content = std::move(decoded);
    }
    showText(m_content);
    // A known format names its parser directly. With 14, given text is parsed as plain text,
    // having no file to judge by, and a file is left to createForFile.
    std::unique_ptr<SubtitleParserBase> reader;
    if (m_format != kUnknownFormat)
        reader.reset(SubtitleParserBase::create(m_format));
    else if (m_inputIsText)
        reader.reset(SubtitleParserBase::create(kTextFormat));
    else
        reader.reset(SubtitleParserBase::createForFile(m_inputPath));
    SubCtx::SubtitleData document;
    reader->parse(m_content, document);
    selectLanguagesOf(document);
}

// The parser takes the raw bytes, so the codec plays no part. The preview is put together from the
// parsed lines in the SRT pattern: a number from 1, the time range, the original text and a blank
// line. No language is chosen here; setSubtitleData does that after its call of loadPreview.
void ImportFileDialog::showEbuPreview()
{
    Ebu3264Parser reader;
    SubCtx::SubtitleData document;
    reader.read(Common::readFile(m_inputPath), document);
    const QString lineBreak = QStringLiteral("\r\n");
    const QString comma = QStringLiteral(",");
    QString text;
    int number = 0;
    for (const SubCtx::SubtitleDialog& line : qAsConst(document.primaryPart.dialogs))
        text += QString::number(++number) + lineBreak + SubCtx::timeToString(line.start, comma)
                + QStringLiteral(" --> ") + SubCtx::timeToString(line.end, comma) + lineBreak
                + line.ext.original + lineBreak + lineBreak;
    showText(text);
}

void ImportFileDialog::showText(const QString& text)
{
    m_contentEdit->setPlainText(TextFilePreviewDialog::previewOf(text, tr("(omitted...)")));
}

void ImportFileDialog::setSubtitleData(const SubCtx::SubtitleData& document, const QString& text,
                                       const QString& codecName)
{
    {
        // Without the blocker, selecting the codec would start loadPreview and read the file
        // again. For a name not in the list findText gives -1, which qMax turns into the first
        // entry.
        const QSignalBlocker blocker(m_codecCombo);
        const int index =
            m_codecCombo->findText(codecName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        m_codecCombo->setCurrentIndex(qMax(0, index));
    }
    if (m_format == kEbuStlFormat) {
        loadPreview(codecName);
        TextFilePreviewDialog::selectLanguages(m_fromLangCombo, m_toLangCombo,
                                               document.languages.originalLanguage,
                                               document.languages.translationLanguage);
        return;
    }
    if (!m_inputIsText)
        m_content = text;
    showText(text);
    selectLanguagesOf(document);
}

// A file holding translations only is seen as a file in the translation's language.
void ImportFileDialog::selectLanguagesOf(const SubCtx::SubtitleData& document)
{
    // Here -1 stands for a language not known. Detection runs when both are -1; a document that
    // names at least one is shown as it is, with no default put in.
    int original = document.languages.originalLanguage;
    int translation = document.languages.translationLanguage;
    const QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    if (original == -1 && translation == -1) {
        SubCtx::detectLanguages(lines, original, translation);
        const bool noOriginalText =
            std::none_of(lines.cbegin(), lines.cend(), [](const SubCtx::SubtitleDialog& line) {
                return !line.ext.original.isEmpty();
            });
        // Detection is tried again on a copy whose original text is replaced by the translation,
        // which leaves the caller's document alone. An empty document also gets here, as none_of
        // is true for an empty list.
        if (original == -1 && translation == -1 && noOriginalText) {
            QList<SubCtx::SubtitleDialog> translations = lines;
            for (SubCtx::SubtitleDialog& line : translations)
                line.ext.original = line.ext.translation;
            SubCtx::detectLanguages(translations, original, translation);
        }
        // A subtitle file in one language is the original of a project to be translated into
        // the language the program works in, not into none.
        const int working = GlobalSettings::instance()->translationProperty.translationLanguage;
        // With original 3 and working language 5 the pair becomes 3 and 5. With working language 3
        // the translation stays -1, so a language is not paired with itself.
        if (isSubtitleFileInput() && translation == -1 && working != original)
            translation = working;
    }
    TextFilePreviewDialog::selectLanguages(m_fromLangCombo, m_toLangCombo, original, translation);
}

bool ImportFileDialog::isSubtitleFileInput() const
{
    return !m_inputIsText && m_format != kTextFormat;
}

// Dots inside a name are accepted, as in show.s01. An empty name passes too, because
// on_okButton_clicked puts "untitled" in its place.
bool ImportFileDialog::isRefusedName(const QString& name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QChar(0))
           || name == QLatin1String(".") || name == QLatin1String("..");
}

void ImportFileDialog::on_okButton_clicked()
{
    QString name = m_projectEdit->text();
    // The name becomes one file in the chosen folder, never a path out of it.
    if (isRefusedName(name)) {
        Common::informationBox(
            tr("The project name cannot contain \"/\", and cannot be \".\" or \"..\"."),
            tr("Ok"), this);
        return;
    }
    QString folder = m_savePathEdit->text();
    if (folder.isEmpty())
        folder = userDataPath();
    if (name.isEmpty())
        name = tr("untitled");
    // The folder /subs and the name ep1 give /subs/ep1.zvuml. The path is just put together here;
    // no file is created.
    m_projectFilePath =
        QDir::toNativeSeparators(folder + QLatin1Char('/') + name + QStringLiteral(".zvuml"));
    m_styleTemplateName = m_templateCombo->currentData().toString();
    m_assSelected = m_assRadio->isChecked();
    m_codecName = m_codecCombo->currentText();
    for (int layout = 0; layout < m_layoutRadios.size(); ++layout) {
        if (m_layoutRadios.at(layout)->isChecked()) {
            m_inputLayout = layout;
            break;
        }
    }
    accept();
}

void ImportFileDialog::on_closeButton_clicked()
{
    reject();
}

void ImportFileDialog::on_swapButton_clicked()
{
    TextFilePreviewDialog::swapLanguages(m_fromLangCombo, m_toLangCombo);
}

// A typed folder that does not exist makes the chooser start in the user data folder. Cancelling
// returns an empty path, and the field then keeps its text.
void ImportFileDialog::on_browseSavePathButton_clicked()
{
    const QFileInfo current(m_savePathEdit->text());
    const QString start = current.exists() ? current.absolutePath() : userDataPath();
    const QString chosen =
        Common::getExistingDirectory(this, tr("Open Directory"), start,
                                     QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!chosen.isEmpty())
        m_savePathEdit->setText(chosen);
}

void ImportFileDialog::on_radioBtnAss_clicked()
{
    updateTemplateBox();
}

void ImportFileDialog::on_radioButtonSRTSubtitle_clicked()
{
    updateTemplateBox();
}

// A template goes with ASS output alone, and an input with the ass suffix keeps the box locked
// even when the user clicks SRT and then ASS again.
void ImportFileDialog::updateTemplateBox()
{
    m_templateCombo->setEnabled(m_assRadio->isChecked() && !m_assInput);
}

QString ImportFileDialog::codecName() const
{
    return m_codecName;
}

QString ImportFileDialog::projectFilePath() const
{
    return m_projectFilePath;
}

QString ImportFileDialog::styleTemplateName() const
{
    return m_styleTemplateName;
}

bool ImportFileDialog::isAssSelected() const
{
    return m_assSelected;
}

int ImportFileDialog::inputLayout() const
{
    return m_inputLayout;
}

TranslationProperty ImportFileDialog::translationProperty() const
{
    return {m_fromLangCombo->currentData().toInt(), m_toLangCombo->currentData().toInt(), true,
            false};
}

QString ImportFileDialog::content() const
{
    return m_content;
}

QString ImportFileDialog::filePath() const
{
    return m_inputPath;
}
