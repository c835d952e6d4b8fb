/*
 * Edits one concat task and turns the form into an FFmpegContext::Params record and back. Adding,
 * modifying or removing rows of the parts table goes through updateSchemes, which rebuilds the
 * output, bit-rate and resolution lists; selecting an entry there copies the media values stored
 * on that row's video item into the number edits. params reads the form, loadParams writes it, and
 * okProblem guards Ok. The advanced arguments and the watermark live in function statics and not
 * in the dialog, so all instances share them.
 */
#include "Frames/video/videoconcattaskdialog.h"

#include "Frames/video/advvideomakesettingdialog.h"
#include "Frames/video/videoconcatinputdialog.h"
#include "Frames/video/watermarkdialog.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "media/common_mediafiles.h"
#include "media/mediatool.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"
#include "widgets/questionbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLineEdit* numberEdit(const char* name, int top, QWidget* parent)
{
    auto* edit = Common::named(new QLineEdit(parent), name);
    edit->setValidator(new QIntValidator(0, top, edit));
    return edit;
}

QComboBox* schemeCombo(const char* name, QWidget* parent, bool editable = false)
{
    auto* combo = Common::named(new QComboBox(parent), name);
    combo->setEditable(editable);
    combo->setView(new QListView(combo));
    return combo;
}

} // namespace

// The static is built on the first call and handed out by reference, so callers assign straight
// through it. The constructor refills it, so loadParams has to run after construction to bring
// back a task's own arguments.
QStringList& VideoConcatTaskDialog::sharedAdvancedArgs()
{
    static QStringList arguments;
    return arguments;
}

// Unlike the arguments, this is not reset by the constructor: the settings accepted last stay for
// the next dialog until loadParams or the watermark dialog replaces them.
FFmpegContext::WatermarkParams& VideoConcatTaskDialog::sharedWatermark()
{
    static FFmpegContext::WatermarkParams watermark;
    return watermark;
}

VideoConcatTaskDialog::VideoConcatTaskDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_filesTable(Common::named(new QTableWidget(0, 2, this), "filesTable"))
    , m_outputFileCombo(schemeCombo("outputFileCombo", this, true))
    , m_crfValueSpin(Common::named(new QSpinBox(this), "crfValueSpin"))
    , m_bitRateSchemeCombo(schemeCombo("bitRateSchemeCombo", this))
    , m_videoBitRateEdit(numberEdit("videoBitRateEdit", 999999, this))
    , m_audioBitRateEdit(numberEdit("audioBitRateEdit", 999999, this))
    , m_resolutionSchemeCombo(schemeCombo("resolutionSchemeCombo", this))
    , m_videoWidthEdit(numberEdit("videoWidthEdit", 99999, this))
    , m_videoHeightEdit(numberEdit("videoHeightEdit", 99999, this))
    , m_watermarkCheck(Common::named(new QCheckBox(this), "watermarkCheck"))
    , m_watermarkButton(Common::namedButton("watermarkButton", tr("Watermark"), this, QSize(80, 28)))
    , m_audioNormalizeCheck(Common::named(new QCheckBox(tr("Audio normalize"), this), "audioNormalizeCheck"))
    , m_audioNormalizeSpin(Common::named(new QSpinBox(this), "audioNormalizeSpin"))
{
    setWindowTitle(tr("Video concat task"));
    resize(875, 651);
    buildForm();
    sharedAdvancedArgs() = AdvVideoMakeSettingDialog().customArgs();

    DragDropProxy::forFirstFile(m_filesTable, this, [this](const QString& path) {
        // A real video stream, not only a cover picture.
        if (!path.isEmpty() && Common::isVideoFile(path))
            addFileRow({QDir::toNativeSeparators(path), QString()});
    });
    // Matches slots to widgets by object name, such as crfRadio to on_crfRadio_toggled, so it must
    // follow buildForm. A renamed widget would lose its slot at run time, not at compile time.
    QMetaObject::connectSlotsByName(this);
}

void VideoConcatTaskDialog::buildForm()
{
    auto* layout = new QVBoxLayout(this);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(Common::namedButton("addFilesButton", tr("Add files"), this, QSize(80, 28)));
    fileButtons->addWidget(Common::namedButton("modifyFilesButton", tr("Modify files"), this, QSize(80, 28)));
    fileButtons->addWidget(Common::namedButton("removeFilesButton", tr("Remove files"), this, QSize(80, 28)));
    fileButtons->addWidget(Common::namedButton("clearFilesButton", tr("Clear files"), this, QSize(80, 28)));
    fileButtons->addStretch();
    layout->addLayout(fileButtons);

    m_filesTable->setHorizontalHeaderLabels({tr("Video file"), tr("Subtitle file")});
    m_filesTable->setColumnWidth(0, 350);
    m_filesTable->setColumnWidth(1, 350);
    m_filesTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_filesTable->setAlternatingRowColors(true);
    m_filesTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_filesTable->setShowGrid(false);
    layout->addWidget(m_filesTable, 1);

    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(new QLabel(tr("Output"), this));
    outputRow->addWidget(m_outputFileCombo, 1);
    outputRow->addWidget(Common::namedButton("outputFileBrowseButton", QStringLiteral("..."), this, QSize(50, 28)));
    layout->addLayout(outputRow);

    layout->addWidget(buildModeGroup());
    auto* schemes = new QHBoxLayout;
    schemes->addWidget(buildSchemeGroup(tr("Bit rate"), m_bitRateSchemeCombo, tr("Video bit rate"), m_videoBitRateEdit,
                                        tr("Audio bit rate"), m_audioBitRateEdit, tr("kb/s")));
    schemes->addWidget(buildSchemeGroup(tr("Resolution"), m_resolutionSchemeCombo, tr("Video width"),
                                        m_videoWidthEdit, tr("Video height"), m_videoHeightEdit, tr("pixel")));
    layout->addLayout(schemes);
    layout->addWidget(buildMiscGroup());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Common::namedButton("okButton", tr("Ok"), this, QSize(80, 28)));
    buttons->addWidget(Common::namedButton("cancelButton", tr("Cancel"), this, QSize(80, 28)));
    layout->addLayout(buttons);
}

// Each entry ties an object name, a label and a rate mode together. params and loadParams walk
// m_modeRadios, so a new mode in this list reaches both without further code.
QWidget* VideoConcatTaskDialog::buildModeGroup()
{
    auto* group = new QGroupBox(tr("Mode"), this);
    auto* row = new QHBoxLayout(group);
    const std::initializer_list<std::tuple<const char*, QString, int>> modes = {
        {"abrRadio", tr("ABR"), FFmpegContext::Abr},
        {"gpuRadio", tr("GPU"), FFmpegContext::Hwaccel},
        {"GPU2PassRadio", tr("GPU-2Pass"), FFmpegContext::Gpu2Pass},
        {"twoPassRadio", tr("2Pass"), FFmpegContext::TwoPass},
        {"crfRadio", tr("CRF"), FFmpegContext::Crf}};
    for (const auto& [name, text, mode] : modes) {
        auto* radio = Common::named(new QRadioButton(text, group), name);
        row->addWidget(radio);
        m_modeRadios << qMakePair(radio, mode);
    }
    // The radios share the group box as parent, so checking one unchecks the rest. The first
    // entry, ABR, is the start mode, and the CRF spin is disabled by hand because
    // on_crfRadio_toggled is not connected yet.
    m_modeRadios.first().first->setChecked(true);
    m_crfValueSpin->setRange(0, 51);
    m_crfValueSpin->setValue(23);
    m_crfValueSpin->setEnabled(false);
    row->addWidget(m_crfValueSpin);
    row->addStretch();
    return group;
}

// The combo and the edits are made with the dialog as parent; adding them to the grid moves them
// under the group box, where the lookup by object name still finds them as descendants.
QWidget* VideoConcatTaskDialog::buildSchemeGroup(const QString& title, QComboBox* combo, const QString& firstLabel,
                                                 QLineEdit* first, const QString& secondLabel, QLineEdit* second,
                                                 const QString& unit)
{
    auto* group = new QGroupBox(title, this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("Scheme"), group), 0, 0);
    grid->addWidget(combo, 0, 1, 1, 2);
    grid->addWidget(new QLabel(firstLabel, group), 1, 0);
    grid->addWidget(first, 1, 1);
    grid->addWidget(new QLabel(unit, group), 1, 2);
    grid->addWidget(new QLabel(secondLabel, group), 2, 0);
    grid->addWidget(second, 2, 1);
    grid->addWidget(new QLabel(unit, group), 2, 2);
    return group;
}

QWidget* VideoConcatTaskDialog::buildMiscGroup()
{
    auto* group = new QGroupBox(tr("Misc."), this);
    auto* row = new QHBoxLayout(group);
    // The watermark and normalise boxes start unchecked and send no toggled signal, so the widgets
    // that depend on them are disabled by hand.
    m_watermarkButton->setEnabled(false);
    row->addWidget(m_watermarkCheck);
    row->addWidget(m_watermarkButton);
    row->addWidget(Common::namedButton("advancedButton", tr("Advanced setting"), group, QSize(80, 28)));
    row->addWidget(m_audioNormalizeCheck);
    m_audioNormalizeSpin->setRange(0, 10000);
    m_audioNormalizeSpin->setValue(100);
    m_audioNormalizeSpin->setEnabled(false);
    row->addWidget(m_audioNormalizeSpin);
    auto* question = Common::named(new QuestionButton(group), "audioNormalizeQuestionButton");
    question->setFixedSize(12, 12);
    question->setTip(tr("Audio normalize, the range is 0-100."));
    row->addWidget(question);
    row->addStretch();
    return group;
}

// The record

FFmpegContext::Params VideoConcatTaskDialog::params() const
{
    // Table order is the order of the parts. Both cells are read without a null check, which holds
    // because addFileRow gives every row two items.
    FFmpegContext::Params params;
    for (int row = 0; row < m_filesTable->rowCount(); ++row)
        params.inputs << qMakePair(m_filesTable->item(row, 0)->text(), m_filesTable->item(row, 1)->text());
    params.output = m_outputFileCombo->currentText();
    for (const auto& [radio, mode] : m_modeRadios)
        if (radio->isChecked())
            params.rateMode = mode;
    params.crf = m_crfValueSpin->value();
    // The edits show units of 1024 bits per second: 2000 becomes 2048000. The largest value that
    // can be typed, 999999, gives 1023998976 and still fits an int.
    params.videoBitrate = m_videoBitRateEdit->text().toInt() * 1024;
    params.audioBitrate = m_audioBitRateEdit->text().toInt() * 1024;
    params.width = m_videoWidthEdit->text().toInt();
    params.height = m_videoHeightEdit->text().toInt();
    // The picture settings come from the shared record, but whether they are used comes from the
    // box, so a copy is adjusted and the shared one left alone.
    FFmpegContext::WatermarkParams watermark = sharedWatermark();
    watermark.enabled = m_watermarkCheck->isChecked();
    params.watermarks = {watermark};
    // The volume is set only when the box is checked; loadParams takes a value below 0 as switched
    // off, and 0 as switched on.
    if (m_audioNormalizeCheck->isChecked())
        params.volume = m_audioNormalizeSpin->value();
    params.extraArgs = sharedAdvancedArgs();
    return params;
}

void VideoConcatTaskDialog::loadParams(const FFmpegContext::Params& params)
{
    // The rows go in first because each addFileRow refreshes the lists, which empties the output
    // edit and fills the bit rates and sizes from the first part. The stored values written below
    // then replace them; the other way round they would be lost.
    m_filesTable->setRowCount(0);
    for (const QPair<QString, QString>& input : params.inputs)
        addFileRow(input);
    m_outputFileCombo->setCurrentText(params.output);
    for (const auto& [radio, mode] : m_modeRadios)
        if (mode == params.rateMode)
            radio->setChecked(true);
    m_crfValueSpin->setValue(params.crf);
    m_videoBitRateEdit->setText(QString::number(params.videoBitrate / 1024));
    m_audioBitRateEdit->setText(QString::number(params.audioBitrate / 1024));
    m_videoWidthEdit->setText(QString::number(params.width));
    m_videoHeightEdit->setText(QString::number(params.height));
    if (!params.watermarks.isEmpty()) {
        sharedWatermark() = params.watermarks.first();
        // With signals on, setChecked(true) would reach on_watermarkCheck_toggled and open the
        // watermark dialog while a task is loading. Blocking also skips the enabling of the
        // button, so that is done by hand below.
        const QSignalBlocker blocker(m_watermarkCheck);
        m_watermarkCheck->setChecked(params.watermarks.first().enabled);
        m_watermarkButton->setEnabled(m_watermarkCheck->isChecked());
    }
    sharedAdvancedArgs() = params.extraArgs;
    m_audioNormalizeCheck->setChecked(params.volume >= 0);
    if (params.volume >= 0)
        m_audioNormalizeSpin->setValue(params.volume);
}

void VideoConcatTaskDialog::addFileRow(const QPair<QString, QString>& files)
{
    const int row = m_filesTable->rowCount();
    m_filesTable->insertRow(row);
    m_filesTable->setItem(row, 0, new QTableWidgetItem(files.first));
    m_filesTable->setItem(row, 1, new QTableWidgetItem(files.second));
    // The media values must be on the item before updateSchemes runs, since rebuilding the combos
    // selects the first part again and reads them.
    storeMediaInfo(row);
    updateSchemes();
}

// Probes the file once and keeps the numbers on the video item, so choosing a scheme later needs
// no new probe. An entry missing from the map becomes 0, which okProblem refuses if it reaches the
// edits.
void VideoConcatTaskDialog::storeMediaInfo(int row)
{
    QTableWidgetItem* video = m_filesTable->item(row, 0);
    const QMap<int, QVariant> info = MediaTool::mediaInfo(video->text());
    video->setData(VideoBitRateRole, info.value(MediaTool::VideoBitRate).toInt());
    video->setData(AudioBitRateRole, info.value(MediaTool::AudioBitRate).toInt());
    video->setData(WidthRole, info.value(MediaTool::DisplayWidth).toInt());
    video->setData(HeightRole, info.value(MediaTool::DisplayHeight).toInt());
}

// Each refresh also fills the bit-rate and size edits from the first part, as its combo
// items are selected again.
void VideoConcatTaskDialog::updateSchemes()
{
    // Clearing sends index -1 to the scheme slots, which ignore it. The first addItem then makes
    // index 0 current and so copies the values of row 0; adding the other parts leaves the edits
    // alone.
    m_outputFileCombo->clear();
    m_bitRateSchemeCombo->clear();
    m_resolutionSchemeCombo->clear();
    for (int row = 0; row < m_filesTable->rowCount(); ++row) {
        const QString video = m_filesTable->item(row, 0)->text();
        m_outputFileCombo->addItem(Common::derivedFilePath(video, tr("_merge"), QStringLiteral("mp4")));
        const QString name = QFileInfo(video).fileName();
        // The row number travels as item data, so the slots find the right part even when two
        // files share a name.
        m_bitRateSchemeCombo->addItem(name, row);
        m_resolutionSchemeCombo->addItem(name, row);
    }
    if (m_outputFileCombo->currentText().isEmpty() && m_outputFileCombo->count() > 0)
        m_outputFileCombo->setCurrentIndex(0);
}

// Parts

void VideoConcatTaskDialog::on_addFilesButton_clicked()
{
    VideoConcatInputDialog input(this);
    if (Common::execDialog(&input) == QDialog::Accepted)
        addFileRow(input.files());
}

void VideoConcatTaskDialog::on_modifyFilesButton_clicked()
{
    const int row = m_filesTable->currentRow();
    if (row < 0)
        return;
    VideoConcatInputDialog input(this);
    input.setFiles({m_filesTable->item(row, 0)->text(), m_filesTable->item(row, 1)->text()});
    if (Common::execDialog(&input) != QDialog::Accepted)
        return;
    m_filesTable->item(row, 0)->setText(input.files().first);
    m_filesTable->item(row, 1)->setText(input.files().second);
    storeMediaInfo(row);
    updateSchemes();
}

void VideoConcatTaskDialog::on_filesTable_itemDoubleClicked(QTableWidgetItem*)
{
    on_modifyFilesButton_clicked();
}

void VideoConcatTaskDialog::on_removeFilesButton_clicked()
{
    QList<int> rows = Common::selectedRows(m_filesTable);
    // Removing from the bottom up keeps the remaining numbers valid: with rows 1 and 3 picked, 3
    // goes first and 1 still means the same part, while the other order would shift row 3 to 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : qAsConst(rows))
        m_filesTable->removeRow(row);
    updateSchemes();
}

void VideoConcatTaskDialog::on_clearFilesButton_clicked()
{
    if (!Common::questionBox(tr("Are you sure to clear?"), this))
        return;
    m_filesTable->setRowCount(0);
    updateSchemes();
}

void VideoConcatTaskDialog::on_outputFileBrowseButton_clicked()
{
    const QString path = Common::getSaveFileName(this, QString(), QString(), Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        m_outputFileCombo->setCurrentText(QDir::toNativeSeparators(path));
}

// Settings

void VideoConcatTaskDialog::on_crfRadio_toggled(bool checked)
{
    m_crfValueSpin->setEnabled(checked);
}

// Runs on a user's choice and when the list is rebuilt. The stored rate is divided by 1024 for
// display, so 1500000 shows as 1464, and it overwrites numbers typed by hand.
void VideoConcatTaskDialog::on_bitRateSchemeCombo_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    const QTableWidgetItem* video = m_filesTable->item(m_bitRateSchemeCombo->itemData(index).toInt(), 0);
    if (!video)
        return;
    m_videoBitRateEdit->setText(QString::number(video->data(VideoBitRateRole).toInt() / 1024));
    m_audioBitRateEdit->setText(QString::number(video->data(AudioBitRateRole).toInt() / 1024));
}

void VideoConcatTaskDialog::on_resolutionSchemeCombo_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    const QTableWidgetItem* video = m_filesTable->item(m_resolutionSchemeCombo->itemData(index).toInt(), 0);
    if (!video)
        return;
    m_videoWidthEdit->setText(QString::number(video->data(WidthRole).toInt()));
    m_videoHeightEdit->setText(QString::number(video->data(HeightRole).toInt()));
}

// The dialog opens through a zero timer, after the toggle has been handled, because a modal loop
// started inside the slot would hold up the checkbox's own signal handling.
void VideoConcatTaskDialog::on_watermarkCheck_toggled(bool checked)
{
    m_watermarkButton->setEnabled(checked);
    if (checked)
        QTimer::singleShot(0, this, &VideoConcatTaskDialog::on_watermarkButton_clicked);
}

void VideoConcatTaskDialog::on_watermarkButton_clicked()
{
    // Cancel returns before the shared watermark or the box changes. After Ok the box stays
    // checked only if the picture exists; as it is checked already in that case, setChecked sends
    // no signal and the dialog does not open again.
    WatermarkDialog dialog(this);
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    sharedWatermark() = dialog.watermarkParams();
    const QString picture = sharedWatermark().picture;
    m_watermarkCheck->setChecked(!picture.isEmpty() && QFileInfo::exists(picture));
}

void VideoConcatTaskDialog::on_advancedButton_clicked()
{
    AdvVideoMakeSettingDialog dialog(this);
    dialog.setArgs(sharedAdvancedArgs());
    if (Common::execDialog(&dialog) == QDialog::Accepted)
        sharedAdvancedArgs() = dialog.customArgs();
}

void VideoConcatTaskDialog::on_audioNormalizeCheck_toggled(bool checked)
{
    m_audioNormalizeSpin->setEnabled(checked);
}

// Returns the first problem found, or an empty string when the task is complete. An empty edit and
// a typed 0 both read as 0 and are refused alike, and the bit rates are required in every mode,
// CRF included.
QString VideoConcatTaskDialog::okProblem() const
{
    if (m_filesTable->rowCount() == 0)
        return tr("Please add one video at least!");
    if (m_outputFileCombo->currentText().isEmpty())
        return tr("Please input output file!");
    if (m_videoBitRateEdit->text().toInt() == 0 || m_audioBitRateEdit->text().toInt() == 0)
        return tr("Please input bit rate!");
    if (m_videoWidthEdit->text().toInt() == 0 || m_videoHeightEdit->text().toInt() == 0)
        return tr("Please input resolution!");
    return {};
}

void VideoConcatTaskDialog::on_okButton_clicked()
{
    const QString problem = okProblem();
    if (!problem.isEmpty()) {
        Common::informationBox(problem, tr("OK"), this);
        return;
    }
    accept();
}

void VideoConcatTaskDialog::on_cancelButton_clicked()
{
    reject();
}
