/*
 * Builds the separation page and looks after its two waveform tables and its path fields. The
 * constructor puts the input at row 0 of the input table and a voice and a music row into the
 * output table, then wires their signals; separated versions are later appended below row 0.
 * Opening another input stores the version choice of the previous one, drops its result rows,
 * resets the output rows and starts the load, whose waveformCreated signal leads to earlier
 * results being restored. Lengths reported by input-table waveforms go through syncDurations,
 * which keeps the rows and the axis of a table equally long.
 */
#include "Frames/dubbing/spleeterguipage.h"
#include "ui_spleeterguipage.h"

#include "core/common_files.h"
#include "core/mediataskterminater.h"
#include "media/common_mediafiles.h"
#include "media/videopreview.h"
#include "timeline/audioaxisitemwidget.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformwidget.h"
#include "widgets/common_filechooser.h"
#include "widgets/dragdropproxy.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScrollBar>

namespace {
// One minute, used as the axis length of a new or reset row until a media length is reported.
constexpr int defaultDurationMs = 60000;
// makeResultRow passes this mode as a plain 0, so a change here has to be made there too.
constexpr int inputMode = 0;
constexpr int outputMode = 1;
}

SpleeterGuiPage::SpleeterGuiPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::SpleeterGuiPage)
    , m_terminater(new MediaTaskTerminater)
    , m_showInFolder(&Common::showInExplorer)
{
    ui->setupUi(this);
    // A widget of our own class paints the ground its sheet gives it only when asked to.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/spleeter_gui.qss"), QStringLiteral("UTF-8")));
    // The kind travels as item data and is read back by currentKind. The order matters as well:
    // index 1 must stay the voice entry, because the constructor and the start of a separation
    // select it by index.
    ui->comboBox->addItem(tr("music"), int(MusicKind));
    ui->comboBox->addItem(tr("voice"), int(VoiceKind));
    ui->comboBox->setCurrentIndex(1);

    auto* inputDrops = new DragDropProxy(this);
    // Drags over a table arrive at its viewport.
    inputDrops->setTarget(ui->inputTableWidget->viewport());
    connect(inputDrops, &DragDropProxy::dropTriggered, this, &SpleeterGuiPage::dropOnInput);
    auto* pageDrops = new DragDropProxy(this);
    pageDrops->setTarget(this);
    connect(pageDrops, &DragDropProxy::dropTriggered, this, &SpleeterGuiPage::dropOnPage);

    setUpTable(ui->inputTableWidget);
    // This row stays at index 0 for the life of the page. The rest of the code takes row 0 as the
    // input and every row from 1 on as a separated version.
    AudioWaveformItemWidget* input = addRow(ui->inputTableWidget, inputMode, AudioWaveformItemWidget::SoundTrack, 1);
    AudioWaveformWidget* inputWave = input->waveformWidget();
    connect(inputWave, &AudioWaveformWidget::setDuration, this, &SpleeterGuiPage::setInputDuration);
    connect(inputWave, &AudioWaveformWidget::waveformCreated, this, &SpleeterGuiPage::onInputCreated);
    connect(inputWave, &AudioWaveformWidget::rangeSelectModeChanged, this, &SpleeterGuiPage::inputDragCheck);
    connectSelection(ui->inputTableWidget, inputWave);
    connect(input, &AudioWaveformItemWidget::queryOpenFile, this, [this] {
        const QString path = Common::getOpenFileName(this, tr("video file"), QString(),
                                                     Common::fileFilter("VideoFileFilter"));
        if (!path.isEmpty())
            setInputFile(path);
    });
    connect(ui->inputTableWidget, &QTableWidget::cellPressed, this,
            [this](int row) { onCellPressed(ui->inputTableWidget, row); });
    connect(ui->inputTableWidget, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { setFocusRow(ui->inputTableWidget, row); });
    connect(qApp, &QApplication::focusChanged, this, &SpleeterGuiPage::onFocusChanged);

    setUpTable(ui->outputTableWidget);
    ui->outputTableWidget->setDragDropMode(QAbstractItemView::DropOnly);
    ui->outputTableWidget->setAcceptDrops(true);
    // Voice comes first here but second in the combo box, so a row's kind has to be taken from its
    // tag and not from its position.
    const QList<QPair<int, QString>> outputs = {{VoiceKind, tr("voice")}, {MusicKind, tr("music")}};
    for (const auto& output : outputs) {
        AudioWaveformItemWidget* row = addRow(ui->outputTableWidget, outputMode, AudioWaveformItemWidget::Standby, 1);
        row->setTag(output.first);
        row->setName(output.second);
        connectSelection(ui->outputTableWidget, row->waveformWidget());
        connect(row, &AudioWaveformItemWidget::queryOpenFile, this, [this, row] { openOutputTrack(row); });
    }
    connect(ui->outputTableWidget, &QTableWidget::cellPressed, this,
            [this](int row) { onCellPressed(ui->outputTableWidget, row); });
    connect(ui->outputTableWidget, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { setFocusRow(ui->outputTableWidget, row); });
    connect(ui->outputTableWidget, &CustomTableWidget::dropTriggered, this, &SpleeterGuiPage::dropInputWave);

    // Wheel events reach the viewport first.
    for (QTableWidget* table : {ui->inputTableWidget, static_cast<QTableWidget*>(ui->outputTableWidget)}) {
        table->installEventFilter(this);
        table->viewport()->installEventFilter(this);
    }

    m_preview = new VideoPreview(this);
    connect(m_preview, &VideoPreview::notify, this, &SpleeterGuiPage::readFFplayOutput);
    // Exit code 0 clears the play cursor; with another code this handler leaves it where it is.
    connect(m_preview, &VideoPreview::exit, this, [this](int code) {
        if (code == 0)
            clearPlayCursor();
    });
}

SpleeterGuiPage::~SpleeterGuiPage()
{
    // The choice is read from the rows of the input table, which are reached through ui, so it has
    // to be stored before ui is deleted. The child widgets themselves still exist here, as the
    // QWidget base destroys them later.
    const QString file = inputFile();
    if (!file.isEmpty())
        saveResultSelection(file);
    delete ui;
}

void SpleeterGuiPage::setShowInFolder(std::function<void(const QString& path)> show)
{
    m_showInFolder = std::move(show);
}

QTableWidget* SpleeterGuiPage::inputTable() const
{
    return ui->inputTableWidget;
}

QTableWidget* SpleeterGuiPage::outputTable() const
{
    return ui->outputTableWidget;
}

// Gives null for a null table, a row outside 0 to rowCount - 1, or a cell whose widget is of
// another class, so loops over a table can skip such rows with one test.
AudioWaveformItemWidget* SpleeterGuiPage::rowItem(QTableWidget* table, int row) const
{
    if (!table || row < 0 || row >= table->rowCount())
        return nullptr;
    return qobject_cast<AudioWaveformItemWidget*>(table->cellWidget(row, 0));
}

void SpleeterGuiPage::setUpTable(QTableWidget* table)
{
    auto* axis = new AudioAxisItemWidget(Qt::Horizontal, table);
    // tableHScale and syncDurations find the axis again by casting the table's horizontal header,
    // so the header has to remain an AudioAxisItemWidget.
    table->setHorizontalHeader(axis);
    table->setColumnCount(1);
    // Section 0 exists only once the column count is set, so this call cannot move above it.
    axis->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // A whole waveform is a single wide cell; scrolling by item would jump over it in one step.
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->horizontalScrollBar()->setSingleStep(5);
    table->verticalScrollBar()->setSingleStep(5);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps the view from scrolling by itself when a drag comes near its edge.
    table->setAutoScroll(false);
}

// The cell also holds an item: the drag out of the input table carries the item's position.
AudioWaveformItemWidget* SpleeterGuiPage::addRow(QTableWidget* table, int mode, int trackType, int number)
{
    auto* row = new AudioWaveformItemWidget(table);
    row->setTrackType(mode, trackType, number);
    row->setAxisDuration(defaultDurationMs);
    row->setHScale(tableHScale(table));
    // The old row count is the index of the appended row. makeResultRow relies on the new row
    // being the last one when it hides it.
    const int index = table->rowCount();
    table->insertRow(index);
    table->setItem(index, 0, new QTableWidgetItem);
    table->setCellWidget(index, 0, row);
    table->setRowHeight(index, row->sizeHint().height());
    // The new row starts at the default length while its neighbours may be longer, so all are
    // brought to the longest again. With a 90000 ms track present, the new row gets 90000 instead
    // of 60000.
    syncDurations(table, defaultDurationMs);
    return row;
}

// Ties a waveform to its own table, so a new selection there clears the other rows of that table
// only. The input and the output table can each hold a selection at the same time.
void SpleeterGuiPage::connectSelection(QTableWidget* table, AudioWaveformWidget* waveform)
{
    connect(waveform, &AudioWaveformWidget::rangeSelectd, this,
            [this, table, waveform] { clearOtherSelections(table, waveform); });
}

QString SpleeterGuiPage::inputFile() const
{
    AudioWaveformItemWidget* input = rowItem(ui->inputTableWidget, 0);
    return input ? input->waveformWidget()->sourceFile() : QString();
}

// A combo box without a current item yields 0, which equals neither MusicKind nor VoiceKind.
int SpleeterGuiPage::currentKind() const
{
    return ui->comboBox->currentData().toInt();
}

// Waveforms connect to this slot directly because syncDurations asks for sender(). Calling it
// through a lambda on another object or a queued helper would lose the waveform that reported the
// length.
void SpleeterGuiPage::setInputDuration(int duration)
{
    syncDurations(ui->inputTableWidget, duration);
}

void SpleeterGuiPage::setInputFile(const QString& path)
{
    AudioWaveformItemWidget* input = rowItem(ui->inputTableWidget, 0);
    if (!input)
        return;
    // Must run before the rows are removed and the new file is loaded: the choice is worked out
    // from the result rows, and the old path comes from the input row.
    const QString previous = inputFile();
    if (!previous.isEmpty())
        saveResultSelection(previous);
    removeResultRows();
    resetOutputRows();
    input->loadFile(path);
}

void SpleeterGuiPage::removeResultRows()
{
    QTableWidget* table = ui->inputTableWidget;
    // Goes from the last row up because removing a row shifts those below it. With three rows it
    // removes 2, then 1, and stops before the input at 0.
    for (int row = table->rowCount() - 1; row >= 1; --row)
        table->removeRow(row);
}

// Empties the output tracks for a new input but keeps the rows themselves, with their tags and
// connections.
void SpleeterGuiPage::resetOutputRows()
{
    QTableWidget* table = ui->outputTableWidget;
    for (int i = 0; i < table->rowCount(); ++i) {
        AudioWaveformItemWidget* row = rowItem(table, i);
        if (!row)
            continue;
        row->setChecked(false);
        row->waveformWidget()->resetWaveform();
        row->updateFileLabel();
        row->setHScale(tableHScale(table));
        row->waveformWidget()->setRangeSelectMode(false);
        row->update();
    }
    // Comes after the loop so that the lengths it compares are those left by the reset and not
    // those of the former tracks.
    syncDurations(table, defaultDurationMs);
}

// Separation, patching and mixing are blocked together while a separation runs. Opening another
// input is not blocked here, which is why the separation checks afterwards that the input is still
// the same.
void SpleeterGuiPage::setControlsEnabled(bool enabled)
{
    ui->startSeparationButton->setEnabled(enabled);
    ui->replaceSelectedButton->setEnabled(enabled);
    ui->synthesisOutputPushButton->setEnabled(enabled);
}

// Failures are shown in red. An empty style sheet takes the red away again, and an empty text
// clears the notice.
void SpleeterGuiPage::setInputNotify(bool ok, const QString& text)
{
    ui->inputOpNotifyLabel->setText(text);
    ui->inputOpNotifyLabel->setStyleSheet(ok ? QString() : QStringLiteral("QLabel { color:#ed554e }"));
}

// Falls back to 50 when the header is not an audio axis.
float SpleeterGuiPage::tableHScale(QTableWidget* table) const
{
    auto* axis = qobject_cast<AudioAxisItemWidget*>(table->horizontalHeader());
    return axis ? axis->hScale() : 50.0f;
}

// Sets the range of each row except the kept one to {0, 0}, leaving at most one selected row in
// the table.
void SpleeterGuiPage::clearOtherSelections(QTableWidget* table, AudioWaveformWidget* keep)
{
    for (int i = 0; i < table->rowCount(); ++i) {
        AudioWaveformItemWidget* row = rowItem(table, i);
        if (!row || row->waveformWidget() == keep)
            continue;
        row->waveformWidget()->setSelectedPixelRange({0, 0});
        row->waveformWidget()->update();
    }
}

void SpleeterGuiPage::syncDurations(QTableWidget* table, int duration)
{
    int longest = duration;
    for (int i = 0; i < table->rowCount(); ++i) {
        AudioWaveformItemWidget* row = rowItem(table, i);
        // The waveform that sent the signal is left out because the passed duration stands for it.
        // If rows hold 40000 and 90000 ms and the second now reports 30000, the result is 40000;
        // counting its stored length could keep the table at 90000.
        if (row && row->waveformWidget() != sender())
            longest = std::max(longest, row->waveformWidget()->mediaDuration());
    }
    for (int i = 0; i < table->rowCount(); ++i) {
        if (AudioWaveformItemWidget* row = rowItem(table, i))
            row->setAxisDuration(longest);
    }
    if (auto* axis = qobject_cast<AudioAxisItemWidget*>(table->horizontalHeader())) {
        axis->setAxisDuration(longest);
        // The column takes its width from its contents, so it is measured again after the rows got
        // their new length.
        axis->resizeSections(QHeaderView::ResizeToContents);
    }
}

void SpleeterGuiPage::on_comboBox_currentIndexChanged(int)
{
    QTableWidget* table = ui->inputTableWidget;
    // Also covers the constructor: adding the first combo item changes the index before the table
    // has been given its rows.
    if (table->rowCount() < 2)
        return;
    const int kind = currentKind();
    // Starts at 1 so that the input stays visible whichever kind is chosen. Versions of the other
    // kind are only hidden and keep their audio and selection state.
    for (int i = 1; i < table->rowCount(); ++i) {
        AudioWaveformItemWidget* row = rowItem(table, i);
        table->setRowHidden(i, !row || row->tag() != kind);
    }
}

// Fields

void SpleeterGuiPage::dropOnInput(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty())
        setInputFile(urls.first().toLocalFile());
}

// Looks at the first dropped file only and sorts it by type into the video or the subtitle field;
// any other type leaves both fields alone.
void SpleeterGuiPage::dropOnPage(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(urls.first().toLocalFile());
    if (Common::isVideoFile(path))
        ui->videoPathEdit->setText(path);
    else if (Common::isSrtAssOrProjectFile(path))
        ui->subtitlePathEdit->setText(path);
}

void SpleeterGuiPage::openOutputTrack(AudioWaveformItemWidget* row)
{
    const QString path = Common::getOpenFileName(this, tr("audio file"), QString(),
                                                 Common::fileFilter("AudioFileFilter"));
    if (!path.isEmpty())
        row->loadFile(path);
}

void SpleeterGuiPage::on_browseVideoButton_clicked()
{
    const QString folder = QFileInfo(ui->videoPathEdit->text()).absolutePath();
    const QString path =
        Common::getOpenFileName(this, tr("video file"), folder, Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        ui->videoPathEdit->setText(QDir::toNativeSeparators(path));
}

void SpleeterGuiPage::on_browseSubtitleButton_clicked()
{
    // Starts in the folder of the current subtitle, else in that of the video, else with no folder
    // given.
    QString folder;
    if (!ui->subtitlePathEdit->text().isEmpty())
        folder = QFileInfo(ui->subtitlePathEdit->text()).absolutePath();
    else if (!ui->videoPathEdit->text().isEmpty())
        folder = QFileInfo(ui->videoPathEdit->text()).absolutePath();
    const QString path =
        Common::getOpenFileName(this, tr("subtitle file"), folder, Common::fileFilter("SrtAssZvumlFileFilter"));
    if (!path.isEmpty())
        ui->subtitlePathEdit->setText(QDir::toNativeSeparators(path));
}

void SpleeterGuiPage::on_browseOutputButton_clicked()
{
    // Without a video the mix is sound only, so the dialog offers WAV files;
    // on_videoPathEdit_textChanged keeps the suffix to the same rule.
    const bool audioOnly = ui->videoPathEdit->text().trimmed().isEmpty();
    const QString path = Common::getSaveFileName(this, tr("output file"), ui->outputEdit->text(),
                                                 Common::fileFilter(audioOnly ? "WavFileFilter" : "VideoFileFilter"));
    if (!path.isEmpty())
        ui->outputEdit->setText(path);
}

// Keeps the output suffix in step with the presence of a video, also when the field is filled by a
// drop or the browse button. Clearing the video turns mix.mp4 into mix.wav; entering one turns
// mix.wav into mix.mp4.
void SpleeterGuiPage::on_videoPathEdit_textChanged(const QString& text)
{
    const QString out = ui->outputEdit->text().trimmed();
    if (out.isEmpty())
        return;
    QString suffix;
    if (text.isEmpty() && Common::isVideoFile(out))
        suffix = QStringLiteral(".wav");
    else if (!text.isEmpty() && Common::isAudioFile(out))
        suffix = QStringLiteral(".mp4");
    // The output already fits, or its type is neither audio nor video, so the user's name is left
    // untouched.
    if (suffix.isEmpty())
        return;
    const QFileInfo info(out);
    // completeBaseName drops only the last suffix, so mix.final.wav becomes mix.final.mp4.
    ui->outputEdit->setText(QDir::toNativeSeparators(info.path() + "/" + info.completeBaseName() + suffix));
}
