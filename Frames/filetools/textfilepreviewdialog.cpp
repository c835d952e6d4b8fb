/*
 * Builds the preview dialog in code, guesses the file's character set and shows the decoded text
 * with a language pair taken from its parsed lines. The constructor creates the widgets, fills the
 * boxes and loads the first preview before it connects the slots, so the setup triggers none of
 * them. After that a new choice in the encoding box runs loadPreview again, which replaces text,
 * codec name and languages together or, if reading fails, leaves them as they were. The static
 * helpers work only on their arguments, so other dialogs can use them too.
 */
#include "Frames/filetools/textfilepreviewdialog.h"

#include "Frames/cloud/translationpropertydialog.h"
#include "document/subctx_lines.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "widgets/common_views.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

namespace {

using Common::named;

// The box resizes with its contents, which matters because its items are added only after
// buildForm has returned.
QComboBox* fittedCombo(QWidget* parent, const char* name)
{
    QComboBox* combo = Common::listCombo(parent, name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

QPushButton* fixedButton(const QString& text, QWidget* parent, const char* name)
{
    auto* button = named(new QPushButton(text, parent), name);
    button->setFixedSize(70, 28);
    return button;
}

} // namespace

TextFilePreviewDialog::TextFilePreviewDialog(const QString& filePath, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_filePath(filePath)
{
    buildForm();
    TranslationPropertyDialog::fillLanguageCombos(m_fromLangCombo, m_toLangCombo);
    m_lineAlignCombo->addItem(tr("Translation line first(common)"));
    m_lineAlignCombo->addItem(tr("Original line first"));
    // The label is found by the object name given in buildForm; renaming it there would make this
    // a call on a null pointer.
    findChild<QLabel*>(QStringLiteral("lineAlignLabel"))->hide();
    // The hidden box stays on its first item, and that is why translationProperty() reports the
    // translation line as first.
    m_lineAlignCombo->hide();
    selectDetectedCodec();
    // Qt matches slots called on_object_signal to children by object name. The children must exist
    // by now, and renaming one leaves its slot unconnected.
    QMetaObject::connectSlotsByName(this);
}

void TextFilePreviewDialog::buildForm()
{
    setObjectName(QStringLiteral("TextFilePreviewDialog"));
    setWindowTitle(tr("Text preview"));
    resize(831, 595);

    m_codecCombo = named(new QComboBox(this), "codecCombo");
    Common::setListPopup(m_codecCombo);
    m_codecCombo->setFixedSize(150, 28);
    m_autoDetectInfo = named(new QLabel(tr("Auto detect"), this), "autoDetectInfo");
    auto* codecRow = new QHBoxLayout;
    codecRow->addWidget(named(new QLabel(tr("Text encoding:"), this), "label"));
    codecRow->addWidget(m_codecCombo);
    codecRow->addWidget(m_autoDetectInfo, 1);

    m_contentEdit = named(new QPlainTextEdit(this), "contentEdit");
    m_contentEdit->setReadOnly(true);

    auto* languageFrame = named(new QFrame(this), "languageFrame");
    languageFrame->setMinimumWidth(100);
    m_fromLangCombo = fittedCombo(languageFrame, "fromLangCombo");
    m_toLangCombo = fittedCombo(languageFrame, "toLangCombo");
    m_lineAlignCombo = fittedCombo(languageFrame, "lineAlignCombo");
    auto* languages = new QHBoxLayout(languageFrame);
    languages->setContentsMargins(0, 0, 0, 0);
    languages->addWidget(named(new QLabel(tr("Languages: from"), languageFrame), "label_2"));
    languages->addWidget(m_fromLangCombo);
    languages->addWidget(named(new QLabel(tr("to"), languageFrame), "label_3"));
    languages->addWidget(m_toLangCombo);
    languages->addWidget(fixedButton(tr("Swap"), languageFrame, "swapButton"));
    languages->addSpacing(15);
    languages->addWidget(named(new QLabel(tr("Line alignment"), languageFrame), "lineAlignLabel"));
    languages->addWidget(m_lineAlignCombo);

    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(languageFrame);
    bottomRow->addStretch(1);
    bottomRow->addWidget(fixedButton(tr("Ok"), this, "okButton"));
    bottomRow->addWidget(fixedButton(tr("Close"), this, "closeButton"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(codecRow);
    layout->addWidget(m_contentEdit, 1);
    layout->addLayout(bottomRow);
}

// The file is read once in the guessed set; filling the box selects nothing of its own, so the
// first item's preview, at once replaced by the guess, is never made.
void TextFilePreviewDialog::selectDetectedCodec()
{
    QString unused;
    const QString detected = Encoding::readFileAuto(m_filePath, unused);
    {
        const QSignalBlocker blocker(m_codecCombo);
        m_codecCombo->addItems(Encoding::choiceNames());
        // setCurrentText() on a box that is not editable only selects an existing item, so a
        // detected name missing from the list is added first.
        if (m_codecCombo->findText(detected, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            m_codecCombo->addItem(detected);
        m_codecCombo->setCurrentText(detected);
    }
    m_autoDetectInfo->setText(tr("Detected encoding: %1").arg(detected));
    // The signals were blocked while the box was set, so the first preview has to be asked for
    // here.
    loadPreview(detected);
}

void TextFilePreviewDialog::loadPreview(const QString& codecName)
{
    QString decoded;
    // Nothing has been assigned yet at this point, so codecName() keeps naming the set of the text
    // still on show.
    if (!Encoding::readFile(m_filePath, codecName.toLatin1(), decoded))
        return;
    m_content = std::move(decoded);
    m_codecName = codecName;
    m_contentEdit->setPlainText(previewOf(m_content, tr("(omitted...)")));

    const std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::createForFile(m_filePath));
    reader->setTranslationProperty({-1, -1, true, false});
    SubCtx::SubtitleData document;
    // The parser gets the whole text, not the shortened preview, so lines beyond the cut count for
    // the languages too.
    reader->parse(m_content, document);
    int original = document.languages.originalLanguage;
    int translation = document.languages.translationLanguage;
    // Languages are guessed from the lines only if the file names neither; if it names one, that
    // one stands and the other stays -1.
    if (original == -1 && translation == -1)
        SubCtx::detectLanguages(document.primaryPart.dialogs, original, translation);
    selectLanguages(m_fromLangCombo, m_toLangCombo, original, translation);
}

// A text of exactly 5120 characters is returned whole; one of 5121 is cut to 5120 and the notice
// follows.
QString TextFilePreviewDialog::previewOf(const QString& text, const QString& omittedNotice)
{
    if (text.size() > kPreviewLength)
        return text.left(kPreviewLength) + omittedNotice;
    return text;
}

void TextFilePreviewDialog::selectLanguages(QComboBox* original, QComboBox* translation,
                                            int originalId, int translationId)
{
    // findData() gives -1 for an unknown id, and qMax turns that into the first item instead of an
    // empty selection.
    original->setCurrentIndex(qMax(0, original->findData(originalId)));
    const bool ignored = translationId == -1 || translationId == originalId;
    translation->setCurrentIndex(ignored ? 0 : qMax(0, translation->findData(translationId)));
}

void TextFilePreviewDialog::swapLanguages(QComboBox* original, QComboBox* translation)
{
    const int originalIndex = original->currentIndex();
    const int translationIndex = translation->currentIndex();
    if (translationIndex <= 0)
        return;
    // The translation box has one extra item in front, so the same language sits one place further
    // down there. Original 4 and translation 2 become original 1 and translation 5. This holds
    // only while both boxes list the languages in the same order.
    original->setCurrentIndex(translationIndex - 1);
    translation->setCurrentIndex(originalIndex + 1);
}

// The ids come from the item data of the boxes, so a choice made by hand replaces the detected
// pair.
TranslationProperty TextFilePreviewDialog::translationProperty() const
{
    return {m_fromLangCombo->currentData().toInt(), m_toLangCombo->currentData().toInt(),
            m_lineAlignCombo->currentIndex() == 0, false};
}

QString TextFilePreviewDialog::codecName() const
{
    return m_codecName;
}

void TextFilePreviewDialog::on_codecCombo_currentIndexChanged(const QString& text)
{
    loadPreview(text);
}

void TextFilePreviewDialog::on_okButton_clicked()
{
    accept();
}

void TextFilePreviewDialog::on_closeButton_clicked()
{
    reject();
}

void TextFilePreviewDialog::on_swapButton_clicked()
{
    swapLanguages(m_fromLangCombo, m_toLangCombo);
}
