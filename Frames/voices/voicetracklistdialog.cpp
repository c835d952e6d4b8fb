/*
 * Keeps the characters with cloned voices as rows of a table, where the name item carries the
 * hidden data of a row (state, committed name, actor, voice id, audition file) and an inner list
 * carries its time slots. characterAt turns a row back into a character, and
 * syncCharactersFromTable rebuilds the stored map from the rows. A row is opened for editing, then
 * leaves that state through commitRow or cancelRow, with the toolbar buttons off in between.
 * Dubbing requests go by signal to a worker in its own thread, and a timer refreshes the line
 * counts. The worker has to exist before a model is set.
 */
#include "Frames/voices/voicetracklistdialog.h"

#include "ui_voicetracklistdialog.h"

#include "Frames/cloud/accountinfowidget.h"
#include "Frames/dubbing/dubbingworker.h"
#include "Frames/voices/emotionitemdelegate.h"
#include "Frames/voices/generatedubvoiceactordialog.h"
#include "Frames/voices/voicecharacterobserver.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/mediataskterminater.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_boxes.h"
#include "widgets/common_shortcuts.h"
#include "widgets/common_views.h"
#include "widgets/messagewidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QTime>
#include <QTimer>

namespace {

// The values index the header labels and the widths in setUpTable, so a new column goes before
// ColumnCount and needs an entry in both.
enum Column {
    CharacterColumn,
    EmotionColumn,
    TimeSlotColumn,
    AuditionColumn,
    StatisticsColumn,
    EditColumn,
    ColumnCount
};

// Pixels for one slot line, and the least height of a slot list, which is also the height of a row
// without slots.
constexpr int kSliceItemHeight = 26;
constexpr int kLeastSliceListHeight = 40;

// Reads milliseconds as a time of day: 61500 becomes 00:01:01,500. A value outside one day gives
// an invalid time and so an empty text.
QString slotTime(int ms)
{
    return QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("hh:mm:ss,zzz"));
}

QString slotText(const SubCtx::VoiceTrackUploadContent& slot)
{
    return slotTime(slot.from) + QLatin1Char('-') + slotTime(slot.to);
}

// Hands back the cell and, through the pointer, its layout for the caller to fill. The cell owns
// the layout, so nothing but the cell has to be freed.
QWidget* rowCellWidget(QWidget* parent, QHBoxLayout** layout)
{
    auto* cell = new QWidget(parent);
    *layout = new QHBoxLayout(cell);
    (*layout)->setSpacing(6);
    (*layout)->setContentsMargins(5, 2, 5, 2);
    return cell;
}

// The object name is more than a label: updateRow looks up the audition button by it, and style
// sheet rules can address it.
QPushButton* namedButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The first click of the process sorts ascending.
bool& characterSortAscending()
{
    // Being static, the direction is shared by the dialogs of the process and outlives them, so
    // reopening the list continues from the last order.
    static bool ascending = false;
    return ascending;
}

} // namespace

VoiceTrackListDialog::VoiceTrackListDialog(QString* currentFile, QWidget* parent)
    : VoiceCharacterListDialog(currentFile, parent)
    , ui(new Ui::VoiceTrackListDialog)
{
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/voice_track.qss"), QStringLiteral("UTF-8")));
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    relayRenamesToMainWindow();
    // A second relay beside the one for renames, this time for voice ids. The names are matched at
    // run time, so renaming either signal breaks the link without a compile error.
    if (QObject* window = AccountInfoWidget::mainWindow())
        connect(this, SIGNAL(updateDialogsVoiceId(QString, QString)), window,
                SIGNAL(updateMainModelVoiceId(QString, QString)));
    setUpWorker();
    setUpTable();
    // Has to exist before rows are added: their labels may need the digest of the video, and
    // hashing it takes this object.
    m_terminater.reset(new MediaTaskTerminater);
    setUpCloning();
    // The order matters: the handlers and fillTimeSlotCombo take index 1 to mean the translation.
    ui->transCombo->addItems({tr("original"), tr("translation")});
    // Both stay off until setTrialEnabled finds a single selected row with slots.
    ui->timeSlotCombo->setEnabled(false);
    ui->transCombo->setEnabled(false);
    m_statisticsTimer = new QTimer(this);
    m_statisticsTimer->setInterval(2000);
    connect(m_statisticsTimer, &QTimer::timeout, this, &VoiceTrackListDialog::onStatistical);
    m_statisticsTimer->start();
    Common::addShortcut(this, QStringLiteral("Ctrl+S"), [this] { saveVoiceCharacters(); });
    Common::addShortcut(this, QStringLiteral("A"), [this] { emit pressKeyA(); });
    Common::addShortcut(this, QStringLiteral("S"), [this] { emit pressKeyS(); });
    Common::addShortcut(this, QStringLiteral("C"), [this] { emit pressKeyC(); });
}

// A worker still busy after the wait keeps running detached and ends by itself: deleting a
// running thread would abort the process.
VoiceTrackListDialog::~VoiceTrackListDialog()
{
    // Queued, because the worker lives in its own thread and its slots have to run there.
    QMetaObject::invokeMethod(m_worker, "onDubTerminate", Qt::QueuedConnection);
    QMetaObject::invokeMethod(m_worker, "onEliminateTerminate", Qt::QueuedConnection);
    // Cut before the wait, so that a result arriving late does not reach a dialog that is being
    // destroyed.
    disconnect(m_worker, nullptr, this, nullptr);
    m_workerThread->quit();
    if (m_workerThread->wait(kThreadStopWaitMs)) {
        // The thread has ended, so nothing runs in the worker any more and it can be deleted from
        // here.
        delete m_worker;
    } else {
        // The thread is a child of the dialog, whose destructor would delete it; without a parent
        // it lives on until it finishes, and then both objects are deleted.
        m_workerThread->setParent(nullptr);
        connect(m_workerThread, &QThread::finished, m_worker, &QObject::deleteLater);
        connect(m_workerThread, &QThread::finished, m_workerThread, &QObject::deleteLater);
    }
    delete ui;
}

void VoiceTrackListDialog::setUpWorker()
{
    // The line travels to another thread in a queued call, which copies it and therefore needs the
    // type registered by name.
    qRegisterMetaType<SubCtx::SubtitleDialog>("SubCtx::SubtitleDialog");
    m_workerThread = new QThread(this);
    m_workerThread->setObjectName(QStringLiteral("voiceTrackWorkerThread"));
    m_workerThread->start(QThread::InheritPriority);
    // The worker gets the pointer to the project path rather than its text, as the host may change
    // the path later.
    m_worker = DubbingWorker::create(projectFilePathPointer(), 1);
    m_worker->setExtraInputArgsCallback([] { return QStringList(); });
    // Once moved, signals between dialog and worker are delivered through the event loop of the
    // receiving side, so auditonComple runs in the dialog's thread.
    m_worker->moveToThread(m_workerThread);
    connect(this, &VoiceTrackListDialog::dubDialog, m_worker, &DubbingWorker::onDubDialog);
    connect(m_worker, &DubbingWorker::dubDialogComplete, this,
            &VoiceTrackListDialog::auditonComple);
}

void VoiceTrackListDialog::setUpTable()
{
    QTableWidget* table = ui->tableWidget;
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({tr("Character"), tr("Emotion"),
                                      tr("Time slot", "column title"), tr("Audition"),
                                      tr("Associated subtitles"), QString()});
    // One width for each Column value, in the same order, 790 pixels in all.
    const int widths[ColumnCount] = {180, 100, 260, 50, 100, 100};
    for (int column = 0; column < ColumnCount; ++column) {
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        Common::setColumnWidthAtLeast(table, column, widths[column]);
    }
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Clicks and keys do not open a cell; editing starts through setRowEditors, which also keeps
    // the row state and the buttons in step.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &VoiceTrackListDialog::onHeaderClicked);
    connect(table, &QTableWidget::itemSelectionChanged, this,
            &VoiceTrackListDialog::onSelectionChanged);
    connect(table, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem* item) {
        // on_editButton_clicked works on the first selected item, so the clicked one is made
        // current first. If another row was open, this also commits it.
        ui->tableWidget->setCurrentItem(item);
        on_editButton_clicked();
    });
    connect(this, &VoiceTrackListDialog::vcStatisticsChanged, this,
            &VoiceTrackListDialog::onStatisticsChanged);
}

void VoiceTrackListDialog::setModel(SubtitleModelBase* model)
{
    // Without this the previous document would go on refreshing the slot labels when its video
    // changes.
    if (SubtitleModelBase* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    // The base stores the model first, because refreshVideo reads it back through model().
    VoiceCharacterListDialog::setModel(model);
    if (auto* table = qobject_cast<SubtitleTableModel*>(model))
        m_worker->setModel(table);
    refreshVideo();
    if (model) {
        connect(model, &SubtitleModelBase::videoFileChanged, this, [this] {
            // currentVideoMd5 hashes the file only while the cached digest is empty, so the old
            // digest has to go before the labels are redrawn.
            m_videoMd5.clear();
            refreshVideo();
        });
    }
}

// Rows

void VoiceTrackListDialog::addRow(const SubCtx::VoiceCharacter& character, int count)
{
    QTableWidget* table = ui->tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    // Cells that will be covered by a widget get an item too; code such as rowInEdit and
    // characterAt reads items without testing for null.
    for (int column = 0; column < ColumnCount; ++column)
        table->setItem(row, column, new QTableWidgetItem);
    QTableWidgetItem* name = table->item(row, CharacterColumn);
    name->setText(character.name);
    name->setTextAlignment(Qt::AlignCenter);
    // Rows start as committed; on_newButton_clicked changes the state afterwards for a row the
    // user has yet to name.
    name->setData(RowStateRole, Committed);
    // The name the subtitle lines know this character by. It stays put while the visible text is
    // edited, so commitRow can tell a rename from an unchanged name.
    name->setData(CommittedNameRole, character.name);
    name->setData(VoiceActorRole, QVariant::fromValue(character.actor));
    name->setData(VoiceIdRole, character.track.voiceId);
    name->setData(CloneAuditionRole, character.track.cloneAudition);
    name->setData(UpdateMd5Role, character.track.cloneUpdateMd5);
    name->setData(VerifiedRole, character.track.verified);
    QTableWidgetItem* emotion = table->item(row, EmotionColumn);
    // The cell shows a label while the character stores a key; characterAt converts back with
    // keyOfLabel.
    emotion->setText(EmotionItemDelegate::labelOfKey(character.track.cloneEmotion));
    emotion->setTextAlignment(Qt::AlignCenter);
    table->setItemDelegateForColumn(EmotionColumn, new EmotionItemDelegate(table));

    auto* slices = new QListWidget(this);
    slices->setObjectName(QStringLiteral("slicesWidget"));
    // Stored slots are taken over without a duplicate check, so loading does not drop any of them.
    for (const SubCtx::VoiceTrackUploadContent& slot : character.track.samples)
        addSliceItem(kLeastSliceListHeight, slices, slot, false);
    fitSliceListHeight(slices);
    table->setCellWidget(row, TimeSlotColumn, slices);
    table->setRowHeight(row, character.track.samples.isEmpty() ? kLeastSliceListHeight
                                                               : slices->height());
    addAuditionCell(row, character.track.cloneAudition);
    addCountCell(row, count);
}

void VoiceTrackListDialog::addAuditionCell(int row, const QString& audition)
{
    QHBoxLayout* layout = nullptr;
    QWidget* cell = rowCellWidget(ui->tableWidget, &layout);
    QPushButton* play = namedButton("auditionButton", QString(), cell);
    play->setFixedSize(20, 20);
    // Without an audition file there is nothing to play; updateRow enables the button once a file
    // is known.
    play->setEnabled(!audition.isEmpty());
    layout->addWidget(play);
    ui->tableWidget->setCellWidget(row, AuditionColumn, cell);
    // A persistent index follows its row through sorting and through removals above it, and turns
    // invalid when the row goes. A captured row number would point to the wrong character after
    // the first sort.
    const QPersistentModelIndex index(ui->tableWidget->model()->index(row, CharacterColumn));
    connect(play, &QPushButton::clicked, this, [this, index] {
        if (index.isValid())
            playFile(index.data(CloneAuditionRole).toString());
    });
}

void VoiceTrackListDialog::addCountCell(int row, int count)
{
    QHBoxLayout* layout = nullptr;
    QWidget* cell = rowCellWidget(ui->tableWidget, &layout);
    auto* label = new QLabel(QString::number(count), cell);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPushButton* view = namedButton("viewButton", tr("view"), cell);
    view->setFlat(true);
    layout->addWidget(label);
    layout->addWidget(view);
    ui->tableWidget->setCellWidget(row, StatisticsColumn, cell);
    const QPersistentModelIndex index(ui->tableWidget->model()->index(row, CharacterColumn));
    // The observer is a child of the cell and disappears with it, and onStatistical finds it by
    // searching the table's children.
    auto* observer = new VoiceCharacterObserver(
        [index] {
            // The committed name is used, not the visible text, since lines are counted under the
            // old name until a rename is committed. A removed row yields an empty character.
            SubCtx::VoiceCharacter character;
            if (index.isValid())
                character.name = index.data(CommittedNameRole).toString();
            return character;
        },
        label, view, cell);
    connect(observer, &VoiceCharacterObserver::filterVoiceCharacter, this,
            &VoiceTrackListDialog::filterVoiceCharacter);
}

bool VoiceTrackListDialog::addSliceItem(int minimumHeight, QListWidget* list,
                                        const SubCtx::VoiceTrackUploadContent& slot,
                                        bool checkDuplicate)
{
    // A slot is refused when the same range is listed for the same video, or for any video if the
    // slot names none. With checkDuplicate off, the loop ends before its first step.
    for (int i = 0; checkDuplicate && i < list->count(); ++i) {
        const auto existing = list->item(i)->data(SliceRole).value<SubCtx::VoiceTrackUploadContent>();
        if (existing.from == slot.from && existing.to == slot.to
            && (existing.videoMd5 == slot.videoMd5 || slot.videoMd5.isEmpty()))
            return false;
    }
    auto* item = new QListWidgetItem(list);
    // The line itself cannot be selected, which leaves the selection to the table; the buttons on
    // top still react.
    item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    item->setData(SliceRole, QVariant::fromValue(slot));
    auto* frame = new QFrame(list);
    auto* layout = new QHBoxLayout(frame);
    layout->setSpacing(6);
    layout->setContentsMargins(5, 0, 5, 0);
    auto* time = new QLabel(frame);
    time->setObjectName(QStringLiteral("timeLbl"));
    layout->addWidget(time);
    QPushButton* remove = namedButton("removeButton", QString(), frame);
    remove->setFixedSize(16, 16);
    QPushButton* listen = namedButton("listenButton", QString(), frame);
    listen->setFixedSize(16, 16);
    QPushButton* play = namedButton("playButton", QString(), frame);
    play->setFixedSize(20, 20);
    layout->addWidget(remove);
    layout->addWidget(listen);
    layout->addWidget(play);
    list->setItemWidget(item, frame);
    // The label is reached through the item's widget, so this has to come after setItemWidget.
    refreshSliceLabel(list, item);
    connect(remove, &QPushButton::clicked, this, [this, list, item] { removeSliceItem(list, item); });
    connect(listen, &QPushButton::clicked, this, [this, item] {
        playSlice(item->data(SliceRole).value<SubCtx::VoiceTrackUploadContent>());
    });
    connect(play, &QPushButton::clicked, this, [this, item] {
        const auto current = item->data(SliceRole).value<SubCtx::VoiceTrackUploadContent>();
        // A range has meaning in its own video alone, so a slot of another or unknown video plays
        // nothing.
        if (!current.videoMd5.isEmpty() && current.videoMd5 == currentVideoMd5())
            emit playRange(current.from, current.to);
    });
    // The list grows with each slot: three slots need 78 pixels.
    list->setFixedHeight(qMax(kSliceItemHeight * list->count(), minimumHeight));
    return true;
}

void VoiceTrackListDialog::refreshSliceLabel(QListWidget* list, QListWidgetItem* item)
{
    auto* time = list->itemWidget(item)->findChild<QLabel*>(QStringLiteral("timeLbl"));
    const auto slot = item->data(SliceRole).value<SubCtx::VoiceTrackUploadContent>();
    const QString md5 = currentVideoMd5();
    // A slot of another video reads 0-0. While the digest of the current video is unknown, the
    // stored range is shown instead.
    time->setText(!md5.isEmpty() && md5 != slot.videoMd5 ? QStringLiteral("0-0") : slotText(slot));
    // The label turns grey when the slot has no slice name or its file is not on disk.
    const bool sliceExists = !slot.fileMd5.isEmpty() && QFileInfo::exists(sliceFilePath(slot));
    time->setStyleSheet(sliceExists ? QString() : QStringLiteral("QLabel{color:#aaaaaa;}"));
}

void VoiceTrackListDialog::fitSliceListHeight(QListWidget* list)
{
    list->setFixedHeight(qMax(kSliceItemHeight * list->count(), kLeastSliceListHeight));
}

void VoiceTrackListDialog::removeSliceItem(QListWidget* list, QListWidgetItem* item)
{
    // takeItem hands the item to the caller, so it is deleted here; the later steps then see the
    // list without it.
    delete list->takeItem(list->row(item));
    saveVoiceCharacters();
    if (list->count() == 0) {
        // With the last slot gone there is no range left to try, so the trial controls go off and
        // the text is emptied.
        setTrialEnabled(false);
        ui->textEdit->clear();
    }
    fitSliceListHeight(list);
    // The row is looked up now, because sorting or deleting may have moved the list since the
    // button was connected.
    const int row = rowOfSliceList(list);
    if (row >= 0)
        ui->tableWidget->setRowHeight(row, list->height());
}

QListWidget* VoiceTrackListDialog::sliceList(int row) const
{
    // Yields null for a row outside the table or without a list, which callers test for.
    return qobject_cast<QListWidget*>(ui->tableWidget->cellWidget(row, TimeSlotColumn));
}

int VoiceTrackListDialog::rowOfSliceList(const QListWidget* list) const
{
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        if (sliceList(row) == list)
            return row;
    }
    return -1;
}

int VoiceTrackListDialog::rowOfName(const QString& name) const
{
    // Compares the visible text, not the committed name, and takes the first exact match; -1 means
    // there is none.
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        if (ui->tableWidget->item(row, CharacterColumn)->text() == name)
            return row;
    }
    return -1;
}

// Selection and editing

void VoiceTrackListDialog::onSelectionChanged()
{
    // selectedItems returns an item per cell, so one selected row yields several entries; they are
    // reduced to distinct rows.
    QList<int> rows;
    for (const QTableWidgetItem* item : ui->tableWidget->selectedItems()) {
        if (!rows.contains(item->row()))
            rows << item->row();
    }
    const int first = rows.isEmpty() ? -1 : rows.first();
    bool ok = false;
    // A trial needs exactly one row. fillTimeSlotCombo reports whether that row has slots, and
    // that answer switches the trial controls.
    if (rows.size() == 1) {
        ok = fillTimeSlotCombo(first);
        // A new audition depends on a voice id, which a row without a finished clone does not
        // have.
        ui->auditionNewButton->setEnabled(
            !ui->tableWidget->item(first, CharacterColumn)->data(VoiceIdRole).toString().isEmpty());
    } else {
        ui->textEdit->clear();
    }
    setTrialEnabled(ok);
    // Selecting the open row itself must not end its editing.
    if (first >= 0 && rowInEdit(first))
        return;
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        if (rowInEdit(row)) {
            // Moving to another row commits the open one. If its name is refused, commitRow leaves
            // that row selected and open.
            commitRow(row);
            return;
        }
    }
}

void VoiceTrackListDialog::setTrialEnabled(bool enabled)
{
    ui->cloneButton->setEnabled(enabled);
    ui->timeSlotCombo->setEnabled(enabled);
    ui->transCombo->setEnabled(enabled);
}

bool VoiceTrackListDialog::rowInEdit(int row) const
{
    // Both states other than Committed count, so a new row and a reopened one are treated alike.
    return ui->tableWidget->item(row, CharacterColumn)->data(RowStateRole).toInt() != Committed;
}

void VoiceTrackListDialog::onHeaderClicked(int section)
{
    if (section != CharacterColumn)
        return;
    bool& ascending = characterSortAscending();
    // Flipped before sorting, so the stored value is the order now on screen.
    ascending = !ascending;
    ui->tableWidget->sortItems(CharacterColumn, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void VoiceTrackListDialog::on_newButton_clicked()
{
    SubCtx::VoiceCharacter character;
    // Starts with the first emotion of the table, so that the cell has a valid label from the
    // beginning.
    character.track.cloneEmotion = EmotionItemDelegate::emotionTable().first().second;
    addRow(character, 0);
    const int row = ui->tableWidget->rowCount() - 1;
    // This state makes cancelRow remove the row, as there is no earlier name to return to.
    ui->tableWidget->item(row, CharacterColumn)->setData(RowStateRole, NewInEdit);
    ui->tableWidget->selectRow(row);
    setEditButtonsEnabled(false);
    setRowEditors(row, true);
    setRowEditButtons(row, true);
}

void VoiceTrackListDialog::on_editButton_clicked()
{
    const QList<QTableWidgetItem*> selected = ui->tableWidget->selectedItems();
    if (selected.isEmpty())
        return;
    editRow(selected.first()->row());
}

void VoiceTrackListDialog::editRow(int row)
{
    QTableWidgetItem* name = ui->tableWidget->item(row, CharacterColumn);
    setRowEditors(row, true);
    // A new row keeps its own state here; marked as an existing one, it would survive a cancel
    // with an empty name.
    if (name->data(RowStateRole).toInt() == Committed)
        name->setData(RowStateRole, EditingExisting);
    setEditButtonsEnabled(false);
    setRowEditButtons(row, true);
}

bool VoiceTrackListDialog::commitRow(int row)
{
    // The typed text is still in the open editors and has to reach the items before validateRow
    // reads them.
    commitEditors(row);
    {
        // selectRow would make the table report a selection change, and onSelectionChanged calls
        // commitRow for an open row; blocking the signals prevents that loop.
        const QSignalBlocker blocker(ui->tableWidget);
        ui->tableWidget->selectRow(row);
    }
    // On refusal the state, the editors and the Ok and Cancel buttons all stay, so the user can
    // correct the name.
    if (!validateRow(row))
        return false;
    setRowEditButtons(row, false);
    setRowEditors(row, false);
    setEditButtonsEnabled(true);
    QTableWidgetItem* name = ui->tableWidget->item(row, CharacterColumn);
    name->setData(RowStateRole, Committed);
    const QString committed = name->data(CommittedNameRole).toString();
    // Changing Anna to Anne emits both names so that the lines can follow. A new row has no
    // committed name, so nothing is emitted for it.
    if (!committed.isEmpty() && committed != name->text())
        emit modifyDialogsVoiceCharacter(committed, name->text());
    // From here on the new name is the one the next rename is compared with.
    name->setData(CommittedNameRole, name->text());
    return true;
}

void VoiceTrackListDialog::cancelRow(int row)
{
    QTableWidgetItem* name = ui->tableWidget->item(row, CharacterColumn);
    if (name->data(RowStateRole).toInt() == EditingExisting) {
        setRowEditors(row, false);
        // A commit that failed validation has already written the typed name into the item, so the
        // committed one is put back.
        name->setText(name->data(CommittedNameRole).toString());
        name->setData(RowStateRole, Committed);
        setRowEditButtons(row, false);
    } else {
        setRowEditors(row, false);
        // Removing the row also destroys its cell widgets and invalidates the persistent indexes
        // held by its buttons.
        ui->tableWidget->removeRow(row);
    }
    setEditButtonsEnabled(true);
}

bool VoiceTrackListDialog::validateRow(int row)
{
    QTableWidget* table = ui->tableWidget;
    // A row that no longer exists has nothing to check and passes.
    if (row >= table->rowCount())
        return true;
    const QString name = table->item(row, CharacterColumn)->text();
    QString problem;
    if (name.isEmpty())
        problem = tr("Character cannot be empty!");
    // Names have to be unique because syncCharactersFromTable uses them as keys; of two equal
    // names one character would be lost. The loop ends at the first problem.
    for (int other = 0; problem.isEmpty() && other < table->rowCount(); ++other) {
        if (other != row && table->item(other, CharacterColumn)->text() == name)
            problem = tr("The current list contains the same character, please add again!");
    }
    if (problem.isEmpty())
        return true;
    Common::showMessage(this, problem, QSize(200, 80), 3000);
    // The row stays open for correction, and the name editor gets the focus again.
    setRowEditors(row, true);
    return false;
}

void VoiceTrackListDialog::setRowEditors(int row, bool open)
{
    QTableWidget* table = ui->tableWidget;
    // Changing the flags of an item makes the table report a changed item; that is held back here.
    const QSignalBlocker blocker(table);
    for (int column : {CharacterColumn, EmotionColumn}) {
        QTableWidgetItem* item = table->item(row, column);
        item->setFlags(open ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
        if (open)
            table->openPersistentEditor(item);
        else
            table->closePersistentEditor(item);
    }
    if (open) {
        // The cursor goes to the name, the field that must not stay empty.
        if (QWidget* editor = table->indexWidget(table->model()->index(row, CharacterColumn)))
            editor->setFocus();
    }
}

// Persistent editors write their text only when told to.
void VoiceTrackListDialog::commitEditors(int row)
{
    QTableWidget* table = ui->tableWidget;
    for (int column : {CharacterColumn, EmotionColumn}) {
        const QModelIndex index = table->model()->index(row, column);
        // The delegate is asked for per cell, as the emotion column has its own. A cell without an
        // open editor keeps its value.
        if (QWidget* editor = table->indexWidget(index))
            table->itemDelegate(index)->setModelData(editor, table->model(), index);
    }
}

void VoiceTrackListDialog::setRowEditButtons(int row, bool show)
{
    QTableWidget* table = ui->tableWidget;
    if (!show) {
        if (QWidget* cell = table->cellWidget(row, EditColumn)) {
            table->removeCellWidget(row, EditColumn);
            // This can run inside the click of the Ok or Cancel button in this very cell, so the
            // cell is deleted later, once that click has been handled.
            cell->deleteLater();
        }
        return;
    }
    QHBoxLayout* layout = nullptr;
    QWidget* cell = rowCellWidget(table, &layout);
    QPushButton* ok = namedButton("okButton", tr("Ok"), cell);
    QPushButton* cancel = namedButton("cancelButton", tr("Cancel"), cell);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    Common::setCellWidgetFitting(table, row, EditColumn, cell);
    // The row number is taken from the index at the click, so the buttons still act on their own
    // row after others were removed.
    const QPersistentModelIndex index(table->model()->index(row, CharacterColumn));
    connect(ok, &QPushButton::clicked, this, [this, index] {
        if (index.isValid())
            commitRow(index.row());
    });
    connect(cancel, &QPushButton::clicked, this, [this, index] {
        if (index.isValid())
            cancelRow(index.row());
    });
}

void VoiceTrackListDialog::setEditButtonsEnabled(bool enabled)
{
    // Saving, importing and exporting are off together with the edit buttons, so they cannot be
    // started from the toolbar with a half-edited row.
    for (QPushButton* button : {ui->newButton, ui->editButton, ui->deleteButton,
                                ui->importButton, ui->exportButton, ui->saveButton})
        button->setEnabled(enabled);
}

void VoiceTrackListDialog::on_deleteButton_clicked()
{
    QStringList names;
    for (const QTableWidgetItem* item : ui->tableWidget->selectedItems()) {
        // Names are collected first, since removing a row shifts the numbers of those below it;
        // the row is then looked up again for each name.
        const QString name = ui->tableWidget->item(item->row(), CharacterColumn)->text();
        if (!names.contains(name))
            names << name;
    }
    for (const QString& name : qAsConst(names)) {
        if (m_referencedNames.contains(name)) {
            // A refusal ends the whole run: rows handled earlier stay removed, this one and the
            // rest stay in the table.
            if (!Common::questionBox(tr("The current character has been referenced.  Are you "
                                        "sure you want to delete it?"),
                                     this))
                return;
            // Taken off the list at once, without waiting for the next count.
            m_referencedNames.removeAll(name);
            emit modifyDialogsVoiceCharacter(name, QString());
        }
        const int row = rowOfName(name);
        if (row >= 0)
            ui->tableWidget->removeRow(row);
    }
}

// Characters of the rows

SubCtx::VoiceCharacter VoiceTrackListDialog::characterAt(int row) const
{
    SubCtx::VoiceCharacter character;
    // A row outside the table gives a default character instead of reading a missing item.
    if (row < 0 || row >= ui->tableWidget->rowCount())
        return character;
    const QTableWidgetItem* name = ui->tableWidget->item(row, CharacterColumn);
    character.name = name->text();
    character.actor = name->data(VoiceActorRole).value<SubCtx::VoiceActor>();
    character.track.voiceId = name->data(VoiceIdRole).toString();
    character.track.cloneAudition = name->data(CloneAuditionRole).toString();
    character.track.cloneUpdateMd5 = name->data(UpdateMd5Role).toString();
    character.track.verified = name->data(VerifiedRole).toBool();
    // The cell holds the visible label, which has to be turned back into the key that is stored.
    character.track.cloneEmotion =
        EmotionItemDelegate::keyOfLabel(ui->tableWidget->item(row, EmotionColumn)->text());
    QListWidget* slices = sliceList(row);
    for (int i = 0; slices && i < slices->count(); ++i)
        character.track.samples << slices->item(i)->data(SliceRole).value<SubCtx::VoiceTrackUploadContent>();
    return character;
}

void VoiceTrackListDialog::syncCharactersFromTable()
{
    // The map is rebuilt from nothing, so characters whose rows were deleted drop out. Text still
    // in an open editor is not included until commitEditors has written it.
    m_characters.clear();
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        const SubCtx::VoiceCharacter character = characterAt(row);
        m_characters.insert(character.name, character);
    }
}

void VoiceTrackListDialog::updateRow(const SubCtx::VoiceCharacter& character)
{
    // Brings the clone data of a finished step into the row, matched by visible name. Name, actor
    // and emotion stay as the table has them, and an unknown name changes nothing.
    const int row = rowOfName(character.name);
    if (row < 0)
        return;
    QTableWidgetItem* name = ui->tableWidget->item(row, CharacterColumn);
    name->setData(VoiceIdRole, character.track.voiceId);
    name->setData(CloneAuditionRole, character.track.cloneAudition);
    name->setData(UpdateMd5Role, character.track.cloneUpdateMd5);
    name->setData(VerifiedRole, character.track.verified);
    // The button was enabled or disabled when the cell was built, so it has to be switched when
    // the file changes.
    if (QWidget* cell = ui->tableWidget->cellWidget(row, AuditionColumn))
        cell->findChild<QPushButton*>(QStringLiteral("auditionButton"))
            ->setEnabled(!character.track.cloneAudition.isEmpty());
    // Slots are matched by slice name and replaced in place; a slot with no match is not added.
    for (const SubCtx::VoiceTrackUploadContent& slot : character.track.samples)
        updateSliceItem(sliceList(row), slot);
}

void VoiceTrackListDialog::updateSliceItem(QListWidget* list,
                                           const SubCtx::VoiceTrackUploadContent& slot)
{
    // The first item with the same slice name takes the new slot, and its label is redrawn because
    // the file may exist by now.
    for (int i = 0; list && i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (item->data(SliceRole).value<SubCtx::VoiceTrackUploadContent>().fileMd5 == slot.fileMd5) {
            item->setData(SliceRole, QVariant::fromValue(slot));
            refreshSliceLabel(list, item);
            return;
        }
    }
}

void VoiceTrackListDialog::updateSlice(const QString& name,
                                       const SubCtx::VoiceTrackUploadContent& slot)
{
    const int row = rowOfName(name);
    if (row >= 0)
        updateSliceItem(sliceList(row), slot);
}

SubCtx::VoiceCharacter VoiceTrackListDialog::selectedVoiceCharacter() const
{
    const QList<QTableWidgetItem*> selected = ui->tableWidget->selectedItems();
    // Read straight from the first selected row, so it can be ahead of voiceCharacters; with no
    // selection it is a default character.
    return selected.isEmpty() ? SubCtx::VoiceCharacter() : characterAt(selected.first()->row());
}

SubCtx::SubtitleVoiceCharacters VoiceTrackListDialog::voiceCharacters() const
{
    // Returns the stored map, not the table: edits in the rows appear here after
    // syncCharactersFromTable.
    return m_characters;
}

// Time slots and the trial text

void VoiceTrackListDialog::addTimeSlot(const SubCtx::SubtitleDialog& line)
{
    // The slot goes to the first selected row; without a selection the line is ignored.
    const QList<QTableWidgetItem*> selected = ui->tableWidget->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    QListWidget* slices = sliceList(row);
    SubCtx::VoiceTrackUploadContent slot;
    // Records which video the range belongs to, so that its label and play button can tell later
    // whether it applies.
    slot.videoMd5 = currentVideoMd5();
    slot.from = line.start;
    slot.to = line.end;
    // A range listed already is refused, and then neither the combo box nor the saved data is
    // touched.
    if (!slices || !addSliceItem(kLeastSliceListHeight, slices, slot, true))
        return;
    // The row is only made taller here; removeSliceItem brings it down again.
    if (ui->tableWidget->rowHeight(row) < slices->height())
        ui->tableWidget->setRowHeight(row, slices->height());
    fillTimeSlotCombo(row);
    QList<int> rows;
    for (const QTableWidgetItem* item : ui->tableWidget->selectedItems()) {
        if (!rows.contains(item->row()))
            rows << item->row();
    }
    if (rows.size() == 1)
        setTrialEnabled(true);
    saveVoiceCharacters();
}

bool VoiceTrackListDialog::fillTimeSlotCombo(int row)
{
    // Clearing and filling the box would fire its index handler for passing states, so the signals
    // are held and the text for the first slot is set in the loop.
    const QSignalBlocker blocker(ui->timeSlotCombo);
    ui->timeSlotCombo->clear();
    QListWidget* slices = sliceList(row);
    // The box is empty by now, and false tells the caller to switch the trial controls off.
    if (!slices || slices->count() == 0)
        return false;
    for (int i = 0; i < slices->count(); ++i) {
        const auto slot = slices->item(i)->data(SliceRole).value<SubCtx::VoiceTrackUploadContent>();
        ui->timeSlotCombo->addItem(slotText(slot), QVariant::fromValue(slot));
        if (i == 0)
            fillTrialText(slot, ui->transCombo->currentIndex() == 1);
    }
    return true;
}

void VoiceTrackListDialog::fillTrialText(const SubCtx::VoiceTrackUploadContent& slot,
                                         bool translation)
{
    SubtitleModelBase* source = model();
    if (!source)
        return;
    for (int row = 0; row < source->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = source->dialogPointer(row);
        // Both ends have to agree exactly: a slot of 1000-2500 does not find a line of 1000-2400.
        // Without a match the text box keeps what it shows.
        if (line && line->start == slot.from && line->end == slot.to) {
            ui->textEdit->setPlainText(translation ? line->ext.translation : line->ext.original);
            return;
        }
    }
}

void VoiceTrackListDialog::on_timeSlotCombo_currentIndexChanged(int index)
{
    // The index is -1 when the box is emptied, and then there is no slot to read.
    if (index >= 0)
        fillTrialText(ui->timeSlotCombo->itemData(index).value<SubCtx::VoiceTrackUploadContent>(),
                      ui->transCombo->currentIndex() == 1);
}

void VoiceTrackListDialog::on_transCombo_currentIndexChanged(int index)
{
    // The new index is compared directly, so the text switches between original and translation
    // for the slot now selected.
    if (ui->timeSlotCombo->count() > 0)
        fillTrialText(ui->timeSlotCombo->currentData().value<SubCtx::VoiceTrackUploadContent>(),
                      index == 1);
}

// Line counts

void VoiceTrackListDialog::onStatistical()
{
    SubtitleModelBase* source = model();
    // The timer keeps running while the dialog is hidden, so the walk over the lines is skipped
    // then.
    if (!source || !isVisible())
        return;
    QHash<QString, int> counts;
    for (int row = 0; row < source->rowCount(); ++row) {
        // Counts all lines in one pass. Lines of A, A, B and one without a character give A 2, B 1
        // and 1 under the empty name.
        if (const SubCtx::SubtitleDialog* line = source->dialogPointer(row))
            ++counts[line->character];
    }
    QStringList names = counts.keys();
    // The empty name stands for lines without a character and must not count as a referenced one.
    names.removeAll(QString());
    m_referencedNames = names;
    QCoreApplication::processEvents();
    const SubCtx::SubtitleVoiceCharacters characters = source->documentInfo().characters;
    // A character without lines is reported with 0, which takes it off the referenced names.
    for (const SubCtx::VoiceCharacter& character : characters)
        emit vcStatisticsChanged(character, counts.value(character.name));
    // The observers are looked up anew each time, so rows added or removed since the last count
    // are covered.
    VoiceCharacterObserver::showCounts(ui->tableWidget->findChildren<VoiceCharacterObserver*>(),
                                       characters, counts);
}

void VoiceTrackListDialog::onStatisticsChanged(const SubCtx::VoiceCharacter& character, int count)
{
    // Keeps the names on_deleteButton_clicked asks about in step with the counts, without entering
    // a name twice.
    if (count > 0 && !m_referencedNames.contains(character.name))
        m_referencedNames << character.name;
    else if (count == 0)
        m_referencedNames.removeAll(character.name);
}

// The video

void VoiceTrackListDialog::refreshVideo()
{
    // The path is stored before the labels are redrawn, because redrawing may hash the file it
    // names.
    m_videoPath = model() ? model()->documentInfo().videoPath : QString();
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        QListWidget* slices = sliceList(row);
        for (int i = 0; slices && i < slices->count(); ++i)
            refreshSliceLabel(slices, slices->item(i));
    }
}

QString VoiceTrackListDialog::currentVideoMd5()
{
    // Hashing reads the video file, so the digest is kept after the first call. With no path or no
    // such file it stays empty, and the next call tries again.
    if (m_videoMd5.isEmpty() && !m_videoPath.isEmpty() && QFileInfo::exists(m_videoPath))
        m_videoMd5 = Common::fileMd5(m_videoPath, m_terminater);
    return m_videoMd5;
}

QString VoiceTrackListDialog::slicesFolder() const
{
    const QFileInfo project(projectFilePath());
    // For a project /work/show.v2.srt the folder is /work/show.v2_Detect: just the last suffix is
    // dropped. The path is read at each call, so the folder follows the project.
    return project.absoluteDir().filePath(project.completeBaseName() + QStringLiteral("_Detect"));
}

QString VoiceTrackListDialog::sliceFilePath(const SubCtx::VoiceTrackUploadContent& slot) const
{
    // Slices are named by their own digest, so callers test fileMd5 for being empty before they
    // rely on this path.
    return QDir(slicesFolder()).filePath(slot.fileMd5 + QStringLiteral(".flac"));
}

// Closing

void VoiceTrackListDialog::closeEvent(QCloseEvent* event)
{
    // The question about saving is asked only when a row is still open; the loop stops at the
    // first one.
    bool editing = false;
    for (int row = 0; row < ui->tableWidget->rowCount() && !editing; ++row)
        editing = rowInEdit(row);
    if (editing && Common::questionBox(tr("Do you want to save the sound track table?"), this))
        saveVoiceCharacters();
    // Asks running media work to stop before the busy count is tested, so that a postponed close
    // does not wait for the full job.
    emit m_terminater->terminate();
    if (m_recognition)
        m_recognition->onStop();
    if (m_busy > 0) {
        // A cut or a recognition still waits inside this dialog: hide now, close once it returned.
        m_closePending = true;
        // An ignored event keeps the dialog alive for the call still using it. The base handler is
        // skipped as well, so windowClosed is not emitted yet.
        event->ignore();
        hide();
        return;
    }
    VoiceCharacterListDialog::closeEvent(event);
}

void VoiceTrackListDialog::on_saveButton_clicked()
{
    saveVoiceCharacters();
}

void VoiceTrackListDialog::on_closeButton_clicked()
{
    // Goes through closeEvent, so the button asks and waits just as the window frame does.
    close();
}
