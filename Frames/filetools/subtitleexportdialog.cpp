/*
 * Builds the export dialog's form and keeps its options in step with the chosen format. The
 * constructor creates the widgets, restores stored choices and starts a background probe of the
 * video's frame rate. The format list is filled afterwards by initFormatCombo() or
 * initXmlSequenceFormats(), and the first entry added triggers subFormatChange(), which shows the
 * options that fit. Format numbers travel as item data of the format combo, and the small
 * predicates at the top sort them into groups. The probe's answer is kept in m_videoFrameRate, so
 * it can be applied both on arrival and at later format changes.
 */
#include "Frames/filetools/subtitleexportdialog.h"

#include "ass/styletemplatecombobox.h"
#include "core/globalsettings.h"
#include "document/projectdata.h"
#include "formats/encoding.h"
#include "media/common_audio.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

// Kept as text because the strings fill the combo directly; applyVideoFrameRate() parses each
// entry back to a number to find the video's rate.
const QStringList kFrameRates = {QStringLiteral("23.976"), QStringLiteral("24"),
                                 QStringLiteral("25"),     QStringLiteral("29.97"),
                                 QStringLiteral("30"),     QStringLiteral("50"),
                                 QStringLiteral("59.94"),  QStringLiteral("60")};

// These formats get their options from showTextOptions(). The list shares no number with
// isSequenceFormat(), so the order in which subFormatChange() tests the two groups does not
// matter. Formats 1, 6 and 12 belong to neither and have their own branches there.
bool isTextFormat(int format)
{
    static const QList<int> formats = {0, 2, 3, 4, 5, 7, 8, 13, 16, 17, 18};
    return formats.contains(format);
}

// Every number from 100 up counts as a sequence, so a new format numbered 103 would get the
// sequence options without a change here.
bool isSequenceFormat(int format)
{
    return format == 11 || format == 15 || format >= 100;
}

// Cuts across the two groups: 8, 17 and 18 are text formats that also need a rate, and all
// sequences need one. Format 12 is left out because its page has a TV standard list instead.
bool usesFrameRate(int format)
{
    return format == 8 || format == 17 || format == 18 || isSequenceFormat(format);
}

GlobalSettings* settings()
{
    return GlobalSettings::instance();
}

// Drops the file name and keeps the folder: "/media/film/a.mp4" gives "/media/film", written with
// the platform's separators.
QString nativeFolderOf(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

using Common::named;
using Common::listCombo;

// Stores each text's position as its item data, starting at 0 for an empty combo. The order of the
// texts therefore defines the codes: inserting an entry in the middle renumbers those after it.
void fillData(QComboBox* combo, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        combo->addItem(texts.at(i), i);
}

} // namespace

// The model must not be null, since its document info is read in the initializer list. The project
// may be null; subFormatChange() checks it before asking for the part count.
SubtitleExportDialog::SubtitleExportDialog(ProjectData* project, SubtitleModelBase* model,
                                           const QString& videoPath, const QString& subtitlePath,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_project(project),
      m_model(model),
      m_videoPath(videoPath),
      m_subtitlePath(subtitlePath),
      m_header(model->documentInfo())
{
    // Has to come first: everything below works on the widgets created here.
    buildForm();
    // For a document of format 6 with subtype 1 the style template is locked on the combo's first
    // entry. subFormatChange() shows that combo only for subtype 0, and addFormats() preselects
    // format 1 for the same kind of document.
    if (m_header.format == 6 && m_header.subType == 1) {
        m_styleTemplateCombo->insertKeepOriginalItem();
        m_styleTemplateCombo->setCurrentIndex(0);
        m_styleTemplateCombo->setEnabled(false);
    }
    fillCodecs(m_header.charset);
    m_assCheck->setChecked(settings()->value(GlobalSettings::ExportSrtKeepAss) == QLatin1String("1"));
    // The two radio buttons share a parent and so exclude each other. With a video path, checking
    // this one clears the default set in buildOutputPathBox(); without one, naming by subtitle
    // file stays chosen.
    m_byVideoRadio->setChecked(!videoPath.isEmpty());
    m_bySubtitleRadio->setChecked(videoPath.isEmpty());
    restorePathMode();
    m_combineCheck->hide();
    m_styleTemplateLabel->hide();
    m_styleTemplateCombo->hide();
    m_splitSpin->setValue(1);
    m_prefixCheck->hide();
    fillFixedLists();
    m_frameRateLabel->hide();
    m_frameRateCombo->hide();
    m_stack->setCurrentIndex(0);
    // Connected while the format combo is still empty. The first item added later moves its index
    // from -1 to 0, and that change sets up the options for the initial format.
    connect(m_formatCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SubtitleExportDialog::subFormatChange);
    videoResolutionVisible(false);
    // Qt pairs slots with children by object name, so the child "closeButton" reaches
    // on_closeButton_clicked(). The widgets must exist by now, and renaming one of these objects
    // or slots without the other drops the connection.
    QMetaObject::connectSlotsByName(this);
    startFrameRateProbe();
}

SubtitleExportDialog::~SubtitleExportDialog()
{
    // The probe reads the video alone; its answer is not needed any more.
    m_frameRateProbe.disconnect(this);
    // A function started with QtConcurrent::run cannot be cancelled, so destruction blocks until a
    // running probe has ended. When no video was given there is no probe and this returns at once.
    m_frameRateProbe.waitForFinished();
}

void SubtitleExportDialog::buildForm()
{
    resize(530, 500);
    // The minimum and maximum share the height 500, so the dialog can be resized only in width,
    // from 530 to 605.
    setMinimumSize(530, 500);
    setMaximumSize(605, 500);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(12);
    outer->setContentsMargins(11, 11, 11, 15);

    auto* formatBox = named(new QGroupBox(tr("Format"), this), "groupBox");
    auto* formatRow = new QHBoxLayout(formatBox);
    formatRow->addWidget(named(new QLabel(tr("Subtitle Format:"), formatBox), "label"));
    m_formatCombo = listCombo(formatBox, "subFormatComboBox");
    formatRow->addWidget(m_formatCombo, 1);
    outer->addWidget(formatBox);

    auto* optionsBox = named(new QGroupBox(tr("Options"), this), "groupBox_2");
    auto* optionsLayout = new QVBoxLayout(optionsBox);
    m_stack = named(new QStackedWidget(optionsBox), "stackedWidget");
    // The order of the two pages is fixed by their use: subFormatChange() selects index 0 for the
    // general options and index 1 for format 12.
    m_stack->addWidget(buildGeneralPage());
    m_stack->addWidget(buildEbuPage());
    optionsLayout->addWidget(m_stack);
    outer->addWidget(optionsBox, 1);

    outer->addWidget(buildOutputPathBox());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_exportButton = named(new QPushButton(tr("Export"), this), "exportButton");
    m_closeButton = named(new QPushButton(tr("Close"), this), "closeButton");
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a field
    // would then click one. Turning this off for both keeps Enter from starting an export or
    // closing the dialog.
    m_exportButton->setAutoDefault(false);
    m_closeButton->setAutoDefault(false);
    buttons->addWidget(m_exportButton);
    buttons->addWidget(m_closeButton);
    outer->addLayout(buttons);
}

QWidget* SubtitleExportDialog::buildGeneralPage()
{
    // Created without a parent because QStackedWidget::addWidget() takes ownership of the page in
    // buildForm().
    auto* page = named(new QWidget, "page");
    auto* row = new QHBoxLayout(page);
    auto* grid = new QGridLayout;
    m_codecLabel = named(new QLabel(tr("Text codec:"), page), "label_2");
    m_codecCombo = listCombo(page, "codecCombo");
    m_codecCombo->setFixedSize(120, 28);
    m_splitLabel = named(new QLabel(tr("Split number:"), page), "label_3");
    m_splitSpin = named(new QSpinBox(page), "splitSpinBox");
    m_splitSpin->setRange(1, 99);
    m_prefixCheck = named(new QCheckBox(tr("Subtitle prefix export"), page), "dubPrefixExportCheckBox");
    m_frameRateLabel = named(new QLabel(tr("Frame Rate:"), page), "labelFrameRate");
    m_frameRateCombo = listCombo(page, "frameRateComboBox");
    // Must be editable before fillFixedLists() runs: QComboBox::lineEdit() returns null for a
    // combo that is not editable, and the validator is set through it.
    m_frameRateCombo->setEditable(true);
    m_assCheck = named(new QCheckBox(tr("keep ass"), page), "assCheckBox");
    m_separateCheck = named(new QCheckBox(tr("Original Translate Separate"), page), "separateCheckBox");
    m_styleTemplateLabel = named(new QLabel(tr("Style template:"), page), "labelStyleTemplate");
    m_styleTemplateCombo = named(new StyleTemplateComboBox(page), "styleTemplateCombo");
    m_combineCheck = named(new QCheckBox(tr("Combined into one part"), page), "checkBoxCombine");
    grid->addWidget(m_codecLabel, 0, 0);
    grid->addWidget(m_codecCombo, 0, 1);
    grid->addWidget(m_splitLabel, 1, 0);
    grid->addWidget(m_splitSpin, 1, 1);
    grid->addWidget(m_prefixCheck, 2, 0, 1, 2);
    grid->addWidget(m_frameRateLabel, 3, 0);
    grid->addWidget(m_frameRateCombo, 3, 1);
    grid->addWidget(m_assCheck, 4, 0, 1, 2);
    grid->addWidget(m_separateCheck, 5, 0, 1, 2);
    grid->addWidget(m_styleTemplateLabel, 6, 0);
    grid->addWidget(m_styleTemplateCombo, 6, 1);
    grid->addWidget(m_combineCheck, 7, 0, 1, 2);
    // The stretch goes to the empty row below the last option, so the visible rows stay together
    // at the top when others are hidden.
    grid->setRowStretch(8, 1);
    row->addLayout(grid);

    auto* side = new QGridLayout;
    m_videoLabel = named(new QLabel(tr("Video resolution"), page), "videoLbl");
    m_widthLabel = named(new QLabel(tr("Width:"), page), "widthLbl");
    m_widthSpin = named(new QSpinBox(page), "widthSpinbox");
    m_widthSpin->setRange(0, 99999);
    m_heightLabel = named(new QLabel(tr("Height:"), page), "heightLbl");
    m_heightSpin = named(new QSpinBox(page), "heightSpinbox");
    m_heightSpin->setRange(0, 99999);
    m_retainEmptyCheck = named(new QCheckBox(tr("Retain Empty Line"), page), "retainEmptyLineCheckBox");
    side->addWidget(m_videoLabel, 0, 0, 1, 2);
    side->addWidget(m_widthLabel, 1, 0);
    side->addWidget(m_widthSpin, 1, 1);
    side->addWidget(m_heightLabel, 2, 0);
    side->addWidget(m_heightSpin, 2, 1);
    side->addWidget(m_retainEmptyCheck, 3, 0, 1, 2);
    side->setRowStretch(4, 1);
    row->addLayout(side);
    return page;
}

QWidget* SubtitleExportDialog::buildEbuPage()
{
    auto* page = named(new QWidget, "page_2");
    auto* grid = new QGridLayout(page);
    m_ebuCodePageCombo = listCombo(page, "codecCombo2");
    m_timecodeOffsetEdit = named(new SubtitleTimeEdit(page), "timecodeOffsetEdit");
    m_timecodeOffsetEdit->setFixedSize(120, 28);
    m_timecodeOffsetEdit->setValue(0);
    m_tvStandardCombo = listCombo(page, "TVStandardCombo");
    m_offsetEndCheck = named(new QCheckBox(tr("Offset end time"), page), "timecodeOffsetCheck");
    m_offsetEndCheck->setChecked(true);
    m_displayStandardCombo = listCombo(page, "displayStandardCombo");
    m_lineWrapCombo = listCombo(page, "lineWrapTypeCombo");
    m_maxCharEdit = named(new QLineEdit(QStringLiteral("42"), page), "maxCharPerRowEdit");
    m_translateAlignmentsCheck = named(new QCheckBox(tr("Translate Alignments"), page),
                                       "translateAlignmentsCheck");
    m_translateAlignmentsCheck->setChecked(true);
    grid->addWidget(named(new QLabel(tr("Text codec:"), page), "label_4"), 0, 0);
    grid->addWidget(m_ebuCodePageCombo, 0, 1);
    grid->addWidget(named(new QLabel(tr("Timecode offset:"), page), "label_15"), 0, 2);
    grid->addWidget(m_timecodeOffsetEdit, 0, 3);
    grid->addWidget(named(new QLabel(tr("TV Standard:"), page), "label_5"), 1, 0);
    grid->addWidget(m_tvStandardCombo, 1, 1);
    grid->addWidget(m_offsetEndCheck, 1, 2, 1, 2);
    grid->addWidget(named(new QLabel(tr("Display Standard:"), page), "label_10"), 2, 0);
    grid->addWidget(m_displayStandardCombo, 2, 1);
    grid->addWidget(named(new QLabel(tr("Line Wrap Type:"), page), "label_12"), 2, 2);
    grid->addWidget(m_lineWrapCombo, 2, 3);
    grid->addWidget(named(new QLabel(tr("Max char per row:"), page), "label_13"), 3, 0);
    grid->addWidget(m_maxCharEdit, 3, 1);
    grid->addWidget(m_translateAlignmentsCheck, 3, 2, 1, 2);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* SubtitleExportDialog::buildOutputPathBox()
{
    auto* box = named(new QGroupBox(tr("Output path"), this), "groupBox_4");
    auto* layout = new QVBoxLayout(box);
    auto* naming = new QHBoxLayout;
    m_bySubtitleRadio = named(new QRadioButton(tr("By subtitle file"), box), "bySubtitleRadio");
    m_byVideoRadio = named(new QRadioButton(tr("By video file"), box), "byVideoRadio");
    m_bySubtitleRadio->setChecked(true);
    naming->addWidget(m_bySubtitleRadio);
    naming->addWidget(m_byVideoRadio);
    naming->addStretch();
    layout->addLayout(naming);
    auto* folder = new QHBoxLayout;
    m_pathModeCombo = listCombo(box, "outputPathModeCombo");
    m_outputPathEdit = named(new QLineEdit(box), "outputPathEdit");
    // The folder is changed through the mode combo alone, which keeps the text in step with the
    // selected mode.
    m_outputPathEdit->setReadOnly(true);
    folder->addWidget(m_pathModeCombo);
    folder->addWidget(m_outputPathEdit, 1);
    layout->addLayout(folder);
    return box;
}

// Offers the writable codecs plus the document's own charset when the list lacks it. The
// comparison ignores case, so a document marked "utf-8" does not add a second entry beside
// "UTF-8".
void SubtitleExportDialog::fillCodecs(const QString& documentCharset)
{
    QStringList codecs = Encoding::outputNames();
    const bool listed = codecs.contains(documentCharset, Qt::CaseInsensitive);
    if (!documentCharset.isEmpty() && !listed)
        codecs.prepend(documentCharset);
    m_codecCombo->addItems(codecs);
    // The index is looked up after the possible prepend, which shifts every position by one. UTF-8
    // is the preselection even when the document's own charset was added in front.
    m_codecCombo->setCurrentIndex(codecs.indexOf(QStringLiteral("UTF-8")));
}

void SubtitleExportDialog::restorePathMode()
{
    // Filling the combo and setting its index would otherwise emit change signals while the form
    // is still being set up.
    const QSignalBlocker blocker(m_pathModeCombo);
    fillData(m_pathModeCombo, {tr("Last export path"), tr("Video path"), tr("Subtitle path"),
                               tr("Custom Direction")});
    // The item data equals the row, so the stored number serves directly as an index. A setting
    // that is empty or not a number reads as 0, the last export path.
    const int mode = settings()->value(GlobalSettings::ExportPathMode).toInt();
    m_pathModeCombo->setCurrentIndex(mode);
    const QString lastPath = settings()->value(GlobalSettings::LastExportPath);
    // The video or subtitle folder is used only while the file still exists; otherwise the field
    // falls back to the last export path.
    if (mode == 1 && QFileInfo::exists(m_videoPath))
        m_outputPathEdit->setText(nativeFolderOf(m_videoPath));
    else if (mode == 2 && QFileInfo::exists(m_subtitlePath))
        m_outputPathEdit->setText(nativeFolderOf(m_subtitlePath));
    else
        m_outputPathEdit->setText(lastPath);
    // In custom mode the last export path becomes the starting folder of the directory picker. In
    // the other modes m_customFolder stays empty until the user picks one.
    if (mode == 3)
        m_customFolder = lastPath;
}

void SubtitleExportDialog::fillFixedLists()
{
    m_frameRateCombo->addItems(kFrameRates);
    m_frameRateCombo->setCurrentIndex(0);
    m_frameRateCombo->lineEdit()->setValidator(new QIntValidator(1, 999, m_frameRateCombo));
    fillData(m_ebuCodePageCombo,
             {tr("ISO 6937-2 (Latin/Western Europe)"), tr("ISO 8859-5 (Cyrillic)"),
              tr("ISO 8859-6 (Arabic)"), tr("ISO 8859-7 (Greek)"), tr("ISO 8859-8 (Hebrew)")});
    // The row order is the code returned by tvStandardOfFrameRate(): 25 fps is row 2, 29.97
    // non-dropframe row 3 and 30 row 5. Reordering these texts means changing that function too.
    fillData(m_tvStandardCombo,
             {tr("23.976 fps (non-standard, STL24.01)"), tr("24 fps (non-standard, STL24.01)"),
              tr("25 fps (STL25.01)"), tr("29.97 fps (non-dropframe, STL30.01)"),
              tr("29.97 fps (dropframe, STL30.01)"), tr("30 fps (STL30.01)")});
    fillData(m_displayStandardCombo,
             {tr("Open subtitles"), tr("Level-1 teletext"), tr("Level-2 teletext")});
    fillData(m_lineWrapCombo,
             {tr("Automatically wrap long lines (ASS)"),
              tr("Automatically wrap long lines (Balanced)"), tr("Abort if any lines are too long"),
              tr("Skip lines that are too long")});
    for (QComboBox* combo :
         {m_ebuCodePageCombo, m_tvStandardCombo, m_displayStandardCombo, m_lineWrapCombo})
        Common::fitComboPopupWidth(combo);
    // Accepts a whole number from 1 up without a leading zero: "42" passes, while "0" and "042"
    // cannot be typed. The field can still be emptied, because a validator lets through text that
    // may yet become valid.
    m_maxCharEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[1-9]\\d*$")), m_maxCharEdit));
}

void SubtitleExportDialog::initFormatCombo()
{
    setWindowTitle(tr("Export subtitle"));
    addFormats({{tr("SubRip(*.srt)"), 0},
                {tr("Advanced Sub Station Alpha(*.ass)"), 1},
                {tr("Text(*.txt)"), 4},
                {tr("CSV(*.csv)"), 5},
                {tr("WebVtt(*.vtt)"), 2},
                {tr("Spruce STL(*.stl)"), 7},
                {tr("MicroDVD(*.sub)"), 8},
                {tr("Avid Caption(*.txt)"), 17},
                {tr("Ulead Video Studio(*.utf)"), 0},
                {tr("EBU Tech 3264(*.stl)"), 12},
                {tr("You Tube sbv(*.sbv)"), 16},
                {tr("Script File(*.txt)"), 18},
                {tr("ZVU(*.zvuml)"), 6}});
}

void SubtitleExportDialog::initXmlSequenceFormats()
{
    // Formats 3 and 13 are listed here but count as text formats, so choosing them shows the text
    // options rather than frame rate and resolution.
    setWindowTitle(tr("export XML sequence"));
    addFormats({{tr("Final Cut Pro Xml(*.xml)"), 11},
                {tr("Final Cut Pro Xml 1.9(*.fcpxml)"), 15},
                {tr("TTML(*.ttml)"), 3},
                {tr("Premiere Pro XML + PRTL(*.xml)"), 100},
                {tr("Premiere Pro Xml Native Sequence(*.xml)"), 101},
                {tr("Edius Xml + ETL(*.xml)"), 102},
                {tr("EBU-TT-D(*.ttml)"), 13}});
}

// Adding the first format already selects it and runs subFormatChange(). The format number is
// stored as item data since it differs from the row: in the XML list, row 0 holds format 11.
void SubtitleExportDialog::addFormats(const QList<QPair<QString, int>>& formats)
{
    for (const auto& format : formats)
        m_formatCombo->addItem(format.first, format.second);
    if (m_header.format != 6 || m_header.subType != 1)
        return;
    // A document of format 6 with subtype 1 starts on format 1 where that is offered. The XML list
    // has no such entry, so findData() returns -1 and the first row stays selected.
    const int ass = m_formatCombo->findData(1);
    if (ass >= 0)
        m_formatCombo->setCurrentIndex(ass);
}

// An empty combo has no current data and reads as 0, the same number as SubRip.
int SubtitleExportDialog::currentFormat() const
{
    return m_formatCombo->currentData().toInt();
}

void SubtitleExportDialog::videoResolutionVisible(bool visible)
{
    for (QWidget* widget : {static_cast<QWidget*>(m_videoLabel), static_cast<QWidget*>(m_widthLabel),
                            static_cast<QWidget*>(m_widthSpin), static_cast<QWidget*>(m_heightLabel),
                            static_cast<QWidget*>(m_heightSpin)})
        widget->setVisible(visible);
}

void SubtitleExportDialog::subFormatChange(int /*index*/)
{
    // Starts from a common state: the optional widgets are hidden, and the branches below show
    // again what the format needs. A new optional widget has to join this reset, or it would
    // linger after switching to another format.
    videoResolutionVisible(false);
    m_frameRateLabel->hide();
    m_frameRateCombo->hide();
    m_frameRateCombo->setEditable(true);
    m_stack->setCurrentIndex(0);
    for (QWidget* widget :
         {static_cast<QWidget*>(m_separateCheck), static_cast<QWidget*>(m_prefixCheck),
          static_cast<QWidget*>(m_styleTemplateLabel), static_cast<QWidget*>(m_styleTemplateCombo),
          static_cast<QWidget*>(m_combineCheck), static_cast<QWidget*>(m_retainEmptyCheck),
          static_cast<QWidget*>(m_assCheck)})
        widget->hide();

    const int format = currentFormat();
    // Format 12 has a page of its own, so the visibility of the general page's widgets need not be
    // settled here. The next change to another format works it out afresh.
    if (format == 12) {
        m_stack->setCurrentIndex(1);
        return;
    }
    const bool project = format == 6;
    // Set in both directions because an earlier choice may have hidden them. Going from format
    // 100, which hides the split number, to SubRip brings it back here.
    for (QWidget* widget : {static_cast<QWidget*>(m_codecLabel), static_cast<QWidget*>(m_codecCombo),
                            static_cast<QWidget*>(m_splitLabel), static_cast<QWidget*>(m_splitSpin)})
        widget->setVisible(!project);
    if (project) {
        // Combining makes sense only with several parts, so the box appears for a project of two
        // or more.
        m_combineCheck->setVisible(m_project && m_project->partCount() > 1);
    } else if (format == 1) {
        // Separating the texts acts only for SRT and ASS, whose writers have a separated form.
        m_separateCheck->show();
        m_retainEmptyCheck->show();
        m_styleTemplateLabel->setVisible(m_header.subType == 0);
        m_styleTemplateCombo->setVisible(m_header.subType == 0);
    } else if (isTextFormat(format)) {
        showTextOptions(format);
    } else if (isSequenceFormat(format)) {
        showSequenceOptions(format);
    }
}

void SubtitleExportDialog::showTextOptions(int format)
{
    m_retainEmptyCheck->show();
    // A subset of the text formats: 7, 8, 16, 17 and 18 do not get the box.
    static const QList<int> keepAss = {0, 2, 3, 4, 5, 13};
    m_assCheck->setVisible(keepAss.contains(format));
    m_separateCheck->setVisible(format == 0);
    m_prefixCheck->setVisible(format == 5);
    if (usesFrameRate(format)) {
        m_frameRateLabel->show();
        m_frameRateCombo->show();
        applyVideoFrameRate();
    }
}

void SubtitleExportDialog::showSequenceOptions(int format)
{
    m_frameRateLabel->show();
    m_frameRateCombo->show();
    applyVideoFrameRate();
    videoResolutionVisible(true);
    applyVideoResolution();
    // Has to follow the general step in subFormatChange() that shows the split number for every
    // format but 6 and 12. Formats 11 and 15 keep it; 100 and above hide it.
    if (format >= 100) {
        m_splitLabel->hide();
        m_splitSpin->hide();
    }
}

// Reading the media information of a long film takes seconds: it is done once, off the window.
void SubtitleExportDialog::startFrameRateProbe()
{
    if (m_videoPath.isEmpty())
        return;
    // Connected before the future is set, so a probe that ends quickly cannot finish unnoticed.
    // The handler runs in the dialog's thread and may touch the widgets.
    connect(&m_frameRateProbe, &QFutureWatcher<QString>::finished, this, [this] {
        m_videoFrameRate = m_frameRateProbe.result();
        // The visibility test alone is not enough: isVisible() is false for a widget whose dialog
        // is not on screen yet, so the format is asked as well.
        if (m_frameRateCombo->isVisible() || usesFrameRate(currentFormat()))
            applyVideoFrameRate();
        bool ok = false;
        const double rate = m_videoFrameRate.toDouble(&ok);
        // Without a readable rate the TV standard stays as it was. With "25" the code is 2, and
        // the row "25 fps (STL25.01)" is selected.
        if (ok)
            m_tvStandardCombo->setCurrentIndex(
                m_tvStandardCombo->findData(tvStandardOfFrameRate(rate)));
    });
    // The worker gets its own copy of the path and so does not reach into the dialog from the
    // other thread.
    const QString video = m_videoPath;
    m_frameRateProbe.setFuture(
        QtConcurrent::run([video] { return Common::videoConstantFrameRate(video); }));
}

// The comparisons are exact, so the rate has to be the rounded value: 29.97 gives 3, whereas
// 29.97003 falls through to 0, as do 23.976 and 50.
int SubtitleExportDialog::tvStandardOfFrameRate(double rate)
{
    if (rate == 25)
        return 2;
    if (rate == 29.97)
        return 3;
    if (rate == 30)
        return 5;
    return rate == 24 ? 1 : 0;
}

// Selects the listed rate equal to the video's. Until the probe has answered, the text is empty,
// does not parse and nothing changes; the probe's handler then calls this again.
void SubtitleExportDialog::applyVideoFrameRate()
{
    bool ok = false;
    const double rate = m_videoFrameRate.toDouble(&ok);
    if (!ok)
        return;
    for (int i = 0; i < m_frameRateCombo->count(); ++i) {
        // Compared as numbers rather than text, so a probed "25.000" finds the entry "25". A rate
        // outside the list, such as 12.5, leaves the current selection in place.
        if (m_frameRateCombo->itemText(i).toDouble() == rate) {
            m_frameRateCombo->setCurrentIndex(i);
            return;
        }
    }
}

// Runs each time a sequence format is chosen, so the spin boxes then return to the size held in
// the settings. A size that is unset or has a zero side is replaced by 1920 x 1080.
void SubtitleExportDialog::applyVideoResolution()
{
    QSize size = settings()->videoSize;
    if (!size.isValid() || size.width() <= 0 || size.height() <= 0)
        size = QSize(1920, 1080);
    m_widthSpin->setValue(size.width());
    m_heightSpin->setValue(size.height());
}

void SubtitleExportDialog::on_closeButton_clicked()
{
    reject();
}

// Bound to activated, which Qt emits for a user's choice and not for setCurrentIndex(); restoring
// the mode therefore never opens the directory picker. Choosing the current entry again also emits
// it, so a custom folder can be picked anew.
void SubtitleExportDialog::on_outputPathModeCombo_activated(int index)
{
    switch (index) {
    case 0:
        m_outputPathEdit->setText(
            QDir::toNativeSeparators(settings()->value(GlobalSettings::LastExportPath)));
        break;
    case 1:
        m_outputPathEdit->setText(nativeFolderOf(m_videoPath));
        break;
    case 2:
        m_outputPathEdit->setText(nativeFolderOf(m_subtitlePath));
        break;
    case 3: {
        // The previous custom folder is shown before the picker opens. Cancelling returns an empty
        // string, and both the field and m_customFolder then keep that folder.
        m_outputPathEdit->setText(m_customFolder);
        const QString folder = Common::getExistingDirectory(
            this, tr("Open Directory"), m_customFolder,
            QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
        if (!folder.isEmpty()) {
            m_customFolder = QDir::toNativeSeparators(folder);
            m_outputPathEdit->setText(m_customFolder);
        }
        break;
    }
    default:
        m_outputPathEdit->clear();
    }
}
