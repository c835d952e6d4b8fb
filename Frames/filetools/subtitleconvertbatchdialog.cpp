/*
 * Builds the window where the files, formats and options of a batch conversion are set, and keeps
 * the options in step with the formats. buildForm() creates the named widgets,
 * connectSlotsByName() wires them, and setUp() fills them with the slots already live. Each way of
 * changing the file list from the window ends in followFirstFile(), which sets the source format;
 * that change rebuilds the destination list, and the destination in turn decides which options are
 * visible. Both format boxes carry item values of their own numbering, which formatNumberOfItem()
 * and suffixOfItem() turn into parser format numbers and file endings.
 */
#include "Frames/filetools/subtitleconvertbatchdialog.h"

#include "ass/assstylemanager.h"
#include "ass/styletemplatecombobox.h"
#include "core/common_files.h"
#include "core/languagehelper.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/loadingframe.h"
#include "widgets/subtitletimeedit.h"
#include "widgets/common_views.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>


namespace {

// Item values, not parser format numbers. They have to match the keys 6 and 7 of
// formatNumberOfItem() and suffixOfItem().
const int kProjectValue = 6;
const int kPremiereValue = 7;


using Common::named;
using Common::listCombo;

QPushButton* button(const QString& text, QWidget* parent, const char* name, QSize size)
{
    auto* result = named(new QPushButton(text, parent), name);
    result->setFixedHeight(size.height());
    Common::fixWidthAtLeast(result, size.width());
    // Push buttons in a QDialog are auto-default, so Return in the output folder field would
    // otherwise press one of them.
    result->setAutoDefault(false);
    return result;
}

} // namespace

SubtitleConvertBatchDialog::SubtitleConvertBatchDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    buildForm();
    // Needs the object names given in buildForm(), and comes before setUp() so that filling the
    // destination box already runs its slot.
    QMetaObject::connectSlotsByName(this);
    setUp();
}

SubtitleConvertBatchDialog::~SubtitleConvertBatchDialog() = default;

// SRT is 1 in the boxes but 0 for the parsers, ASS 2 and 1, CSV 4 and 5. An unknown value, such as
// the 0 of a box without a selection, gives -1.
int SubtitleConvertBatchDialog::formatNumberOfItem(int value)
{
    static const QHash<int, int> numbers = {{1, 0}, {2, 1}, {3, 2}, {4, 5}, {6, 6}, {7, 11}};
    return numbers.value(value, -1);
}

QString SubtitleConvertBatchDialog::suffixOfItem(int value)
{
    static const QHash<int, QString> suffixes = {
        {1, QStringLiteral(".srt")}, {2, QStringLiteral(".ass")},   {3, QStringLiteral(".vtt")},
        {4, QStringLiteral(".csv")}, {6, QStringLiteral(".zvuml")}, {7, QStringLiteral(".xml")}};
    return suffixes.value(value);
}

void SubtitleConvertBatchDialog::buildForm()
{
    setWindowTitle(tr("Subtitle convert batch"));
    resize(1040, 701);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);

    auto* options = new QHBoxLayout;
    m_srcFormatCombo = listCombo(this, "srcFormatCombo");
    m_destFormatCombo = listCombo(this, "destFormatCombo");
    m_textCodecCombo = listCombo(this, "textCodecCombo");
    m_keepAssCodeCheck = named(new QCheckBox(this), "keepAssCodeCheck");
    m_retainEmptyLineCheck = named(new QCheckBox(this), "retainEmptyLineCheck");
    m_exportAsSingleCheck = named(new QCheckBox(this), "exportAsSingleCheck");
    m_assTemplateCombo = named(new StyleTemplateComboBox(this), "assTemplateCombo");
    m_assTemplateCombo->setMinimumWidth(100);
    m_offsetTimeCheck = named(new QCheckBox(this), "offsetTimeCheck");
    m_offsetTimeEdit = named(new SubtitleTimeEdit(this), "offsetTimeEdit");
    m_offsetTimeEdit->setFixedWidth(140);
    options->addWidget(new QLabel(tr("Source format"), this));
    options->addWidget(m_srcFormatCombo);
    options->addWidget(new QLabel(tr("Destination format"), this));
    options->addWidget(m_destFormatCombo);
    options->addWidget(new QLabel(tr("Text codec"), this));
    options->addWidget(m_textCodecCombo);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_keepAssCodeCheck, m_retainEmptyLineCheck,
                                                           m_exportAsSingleCheck, m_assTemplateCombo,
                                                           m_offsetTimeCheck, m_offsetTimeEdit})
        options->addWidget(widget);
    options->addStretch();
    outer->addLayout(options);

    m_frameFrame = named(new QFrame(this), "frameFrame");
    m_frameFrame->setFrameShape(QFrame::StyledPanel);
    auto* frameRow = new QHBoxLayout(m_frameFrame);
    m_frameRateComboBox = listCombo(m_frameFrame, "frameRateComboBox");
    // Rates outside the list can be typed in; a run converts the box's text, not an item value.
    m_frameRateComboBox->setEditable(true);
    m_frameRateComboBox->setMinimumWidth(120);
    m_widthSpinbox = named(new QSpinBox(m_frameFrame), "widthSpinbox");
    m_heightSpinbox = named(new QSpinBox(m_frameFrame), "heightSpinbox");
    for (QSpinBox* spin : {m_widthSpinbox, m_heightSpinbox}) {
        // Must be set before setUp() enters 1920 and 1080: a spin box ends at 99 by default and
        // would cut both down to that.
        spin->setRange(0, 99999);
        spin->setAlignment(Qt::AlignRight);
        spin->setMinimumWidth(120);
    }
    frameRow->addWidget(new QLabel(tr("Frame Rate:"), m_frameFrame));
    frameRow->addWidget(m_frameRateComboBox);
    frameRow->addWidget(new QLabel(tr("Video resolution"), m_frameFrame));
    frameRow->addWidget(new QLabel(tr("Width:"), m_frameFrame));
    frameRow->addWidget(m_widthSpinbox);
    frameRow->addWidget(new QLabel(tr("Height:"), m_frameFrame));
    frameRow->addWidget(m_heightSpinbox);
    frameRow->addStretch();
    outer->addWidget(m_frameFrame);

    // Visible when a plain subtitle file is to become a ZVUML project. The two boxes are read by
    // convertFile() for its other destinations as well, so they need valid selections even while
    // hidden.
    m_frameLang = named(new QFrame(this), "frameLang");
    m_frameLang->setFrameShape(QFrame::StyledPanel);
    auto* langRow = new QHBoxLayout(m_frameLang);
    m_originalLangComboBox = listCombo(m_frameLang, "originalLangComboBox");
    m_transLangComboBox = listCombo(m_frameLang, "transLangComboBox");
    m_originalLangComboBox->setFixedHeight(28);
    m_transLangComboBox->setFixedHeight(28);
    langRow->addWidget(new QLabel(tr("Original language"), m_frameLang));
    langRow->addWidget(m_originalLangComboBox);
    langRow->addWidget(new QLabel(tr("Translation language"), m_frameLang));
    langRow->addWidget(m_transLangComboBox);
    langRow->addStretch();
    outer->addWidget(m_frameLang);

    auto* outputRow = new QHBoxLayout;
    m_outputDirEdit = named(new QLineEdit(this), "outputDirEdit");
    m_outputDirBrowseButton = Common::folderButton("outputDirBrowseButton", this);
    outputRow->addWidget(new QLabel(tr("Output dir"), this));
    outputRow->addWidget(m_outputDirEdit, 1);
    outputRow->addWidget(m_outputDirBrowseButton);
    outer->addLayout(outputRow);

    m_subFileList = named(new QListWidget(this), "subFileList");
    m_subFileList->setAcceptDrops(true);
    m_subFileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_subFileList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_subFileList->setTextElideMode(Qt::ElideMiddle);
    outer->addWidget(m_subFileList, 1);

    auto* buttons = new QHBoxLayout;
    const QSize size(80, 28);
    m_addDirButton = button(tr("Add directory"), this, "addDirButton", size);
    m_addFileButton = button(tr("Add file"), this, "addFileButton", size);
    m_removeButton = button(tr("Remove file"), this, "removeButton", size);
    m_clearButton = button(tr("Clear"), this, "clearButton", size);
    m_startButton = button(tr("Start"), this, "startButton", size);
    buttons->addWidget(m_addDirButton);
    buttons->addWidget(m_addFileButton);
    buttons->addWidget(m_removeButton);
    buttons->addWidget(m_clearButton);
    buttons->addStretch();
    buttons->addWidget(m_startButton);
    outer->addLayout(buttons);
}

void SubtitleConvertBatchDialog::setUp()
{
    m_subFileList->installEventFilter(this);
    // Drops on an item view arrive at its viewport, so a filter on the list alone would miss them.
    m_subFileList->viewport()->installEventFilter(this);
    {
        // With its signal live, the first addItem() would run the source slot, which adds a ZVUML
        // destination; the destination list would then start with ZVUML and get it a second time
        // below.
        const QSignalBlocker blocker(m_srcFormatCombo);
        m_srcFormatCombo->addItem(QStringLiteral("SRT"), 1);
        m_srcFormatCombo->addItem(QStringLiteral("ASS"), 2);
        m_srcFormatCombo->addItem(QStringLiteral("WebVTT"), 3);
        m_srcFormatCombo->addItem(QStringLiteral("ZVUML"), kProjectValue);
        m_srcFormatCombo->setCurrentIndex(1);
    }
    // The first entry becomes current at once, and its signal runs the destination slot: the
    // template box and the frame panel are hidden from here on until another destination asks for
    // them.
    addDestinationItem(QStringLiteral("SRT"), 1);
    addDestinationItem(QStringLiteral("ASS"), 2);
    addDestinationItem(QStringLiteral("WebVTT"), 3);
    addDestinationItem(QStringLiteral("CSV"), 4);
    addDestinationItem(QStringLiteral("ZVUML"), kProjectValue);
    m_exportAsSingleCheck->hide();
    m_textCodecCombo->addItems(Encoding::outputNames());
    for (const LanguageInfo& language : LanguageHelper::instance()->knownLanguages()) {
        const QString text =
            language.id == 16 ? QCoreApplication::translate("Application", "chs") : language.name;
        m_originalLangComboBox->addItem(text, language.id);
        m_transLangComboBox->addItem(text, language.id);
    }
    m_originalLangComboBox->setCurrentIndex(m_originalLangComboBox->findData(16));
    m_transLangComboBox->setCurrentIndex(m_transLangComboBox->findData(0));
    // Child of the list, so it floats above the entries; resizeEvent() centres it and repeats the
    // 250 by 80.
    m_loadingFrame = new LoadingFrame(m_subFileList);
    m_loadingFrame->setFixedSize(250, 80);
    m_loadingFrame->hide();
    m_frameLang->hide();
    // The combo box is the receiver, so the connection ends when the dialog and with it the box is
    // destroyed.
    connect(AssStyleManager::instance(), &AssStyleManager::styleUpdated, m_assTemplateCombo,
            &StyleTemplateComboBox::reload);
    m_keepAssCodeCheck->setText(tr("Keep ass code"));
    m_retainEmptyLineCheck->setText(tr("Retain Empty Line"));
    m_exportAsSingleCheck->setText(tr("Export multi languages"));
    m_offsetTimeCheck->setText(tr("Offset timeline"));
    m_offsetTimeEdit->setSignVisible(true);
    m_offsetTimeEdit->setEnabled(false);
    m_frameRateComboBox->addItems({QStringLiteral("23.976"), QStringLiteral("24"), QStringLiteral("25"),
                                   QStringLiteral("29.97"), QStringLiteral("30"), QStringLiteral("50"),
                                   QStringLiteral("59.94"), QStringLiteral("60")});
    m_widthSpinbox->setValue(1920);
    m_heightSpinbox->setValue(1080);
    // Closing the window switches the offset off again, while the file list and the other options
    // stay.
    connect(this, &QDialog::rejected, this, &SubtitleConvertBatchDialog::reset);
}

void SubtitleConvertBatchDialog::addDestinationItem(const QString& text, int value, int index)
{
    if (index < 0)
        m_destFormatCombo->addItem(text, value);
    else
        m_destFormatCombo->insertItem(index, text, value);
}

// An absent value is ignored, so callers need not look first. Removing the current entry makes the
// box choose another one, which runs the destination slot.
void SubtitleConvertBatchDialog::removeDestinationValue(int value)
{
    const int index = m_destFormatCombo->findData(value);
    if (index >= 0)
        m_destFormatCombo->removeItem(index);
}

// Gives 0, which is no entry's value, when nothing is selected.
int SubtitleConvertBatchDialog::sourceValue() const
{
    return m_srcFormatCombo->currentData().toInt();
}

int SubtitleConvertBatchDialog::destinationValue() const
{
    return m_destFormatCombo->currentData().toInt();
}

void SubtitleConvertBatchDialog::reset()
{
    m_offsetTimeCheck->setChecked(false);
}

void SubtitleConvertBatchDialog::on_offsetTimeCheck_toggled(bool checked)
{
    m_offsetTimeEdit->setEnabled(checked);
}

// The value 6 stands for two things in the destination list: with a project source it keeps the
// project's own subtitle format, otherwise it makes a ZVUML project. The old entry is therefore
// removed first and added again under the fitting label, so one entry at most has that value.
void SubtitleConvertBatchDialog::on_srcFormatCombo_currentIndexChanged(int)
{
    m_frameLang->hide();
    const bool project = sourceValue() == kProjectValue;
    m_exportAsSingleCheck->setVisible(project);
    removeDestinationValue(kProjectValue);
    if (project) {
        addDestinationItem(tr("Keep the original format"), kProjectValue, 0);
        m_destFormatCombo->setCurrentIndex(0);
        addDestinationItem(tr("Premiere Pro Xml Native Sequence(*.xml)"), kPremiereValue);
    } else {
        addDestinationItem(QStringLiteral("ZVUML"), kProjectValue);
        removeDestinationValue(kPremiereValue);
    }
    if (!project && destinationValue() == kProjectValue)
        m_frameLang->show();
}

// Hides both panels first, then shows what the destination needs: SRT and CSV the keep-code box,
// ASS the template box, Premiere the frame panel. convertProject() later tests whether the
// keep-code and template boxes are hidden, so a change here also changes what is converted.
void SubtitleConvertBatchDialog::on_destFormatCombo_currentIndexChanged(int)
{
    m_frameLang->hide();
    m_frameFrame->hide();
    const int value = destinationValue();
    m_keepAssCodeCheck->setVisible(value == 1 || value == 4);
    m_assTemplateCombo->setVisible(value == 2);
    if (value == kProjectValue && sourceValue() != kProjectValue)
        m_frameLang->show();
    if (value == kPremiereValue)
        m_frameFrame->show();
}

void SubtitleConvertBatchDialog::on_outputDirBrowseButton_clicked()
{
    const QString folder = Common::getExistingDirectory(this);
    if (!folder.isEmpty())
        m_outputDirEdit->setText(QDir::toNativeSeparators(folder));
}

// The item text is the only store of a path. Duplicates are not filtered: a file listed twice is
// converted twice, and the second output is then written under another name.
void SubtitleConvertBatchDialog::addFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        m_subFileList->addItem(QDir::toNativeSeparators(path));
}

void SubtitleConvertBatchDialog::addDirectory(const QString& folder)
{
    const QList<QFileInfo> found =
        Common::listFiles(folder, {QStringLiteral("*.srt"), QStringLiteral("*.ass"), QStringLiteral("*.ssa"),
                                   QStringLiteral("*.vtt"), QStringLiteral("*.zvuml")});
    for (const QFileInfo& file : found)
        m_subFileList->addItem(QDir::toNativeSeparators(file.absoluteFilePath()));
}

QStringList SubtitleConvertBatchDialog::files() const
{
    QStringList paths;
    for (int row = 0; row < m_subFileList->count(); ++row)
        paths << m_subFileList->item(row)->text();
    return paths;
}

void SubtitleConvertBatchDialog::on_addFileButton_clicked()
{
    addFiles(Common::getOpenFileNames(this, tr("Add subtitle file"), QString(),
                                      QCoreApplication::translate("Application", "SrtAssVttZvumlFileFilter")));
    followFirstFile();
}

void SubtitleConvertBatchDialog::on_addDirButton_clicked()
{
    const QString folder = Common::getExistingDirectory(this);
    if (!folder.isEmpty())
        addDirectory(folder);
    followFirstFile();
}

void SubtitleConvertBatchDialog::on_removeButton_clicked()
{
    // The pointers are copied out first, because deleting a QListWidgetItem also takes it out of
    // the list.
    const QList<QListWidgetItem*> selected = m_subFileList->selectedItems();
    if (!selected.isEmpty() && Common::questionBox(tr("Are you sure to remove?"), this))
        qDeleteAll(selected);
    followFirstFile();
}

void SubtitleConvertBatchDialog::on_clearButton_clicked()
{
    if (Common::questionBox(tr("Are you sure to clear?"), this))
        m_subFileList->clear();
    followFirstFile();
}

// Reverse of formatNumberOfItem() for the four source formats: a first file detected as 0 gives
// item value 1, SRT. An empty list and any other format end at 2, ASS. The result replaces a
// source format chosen by hand.
void SubtitleConvertBatchDialog::followFirstFile()
{
    static const QHash<int, int> sourceOfFormat = {{0, 1}, {1, 2}, {2, 3}, {6, kProjectValue}};
    const int format = m_subFileList->count() > 0
                           ? SubtitleParserBase::detectFormat(m_subFileList->item(0)->text())
                           : -1;
    m_srcFormatCombo->setCurrentIndex(m_srcFormatCombo->findData(sourceOfFormat.value(format, 2)));
}

bool SubtitleConvertBatchDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Both events have to be accepted or no drop follows. Returning true keeps them from the
    // list's own handling, which could refuse them.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData()->hasUrls()) {
            for (const QUrl& url : drop->mimeData()->urls()) {
                const QFileInfo file(url.toLocalFile());
                // A URL that is not a local file gives an empty path, which is neither file nor
                // folder and is passed over.
                if (file.isFile() && Common::isSrtAssOrProjectFile(file.filePath()))
                    addFiles({file.absoluteFilePath()});
                else if (file.isDir())
                    addDirectory(file.absoluteFilePath());
            }
            followFirstFile();
            drop->acceptProposedAction();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SubtitleConvertBatchDialog::resizeEvent(QResizeEvent* event)
{
    // A list of 1000 by 400 puts the frame at 375, 160. m_loadingFrame is null until setUp(), but
    // the resize() in buildForm() sends no event before the window is first shown.
    m_loadingFrame->move((m_subFileList->width() - 250) / 2, (m_subFileList->height() - 80) / 2);
    QDialog::resizeEvent(event);
}

// The loop processes events between files: nothing may change the list or the formats meanwhile.
void SubtitleConvertBatchDialog::setRunning(bool running)
{
    // The output folder, codec and offset may still be edited: the run took copies of them before
    // this call.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_subFileList, m_srcFormatCombo, m_destFormatCombo, m_startButton, m_clearButton,
             m_addFileButton, m_addDirButton, m_removeButton})
        widget->setEnabled(!running);
    m_loadingFrame->setVisible(running);
}
