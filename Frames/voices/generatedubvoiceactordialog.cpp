/*
 * Shows a project's voice characters in a table, where they are edited, deleted, imported,
 * exported and saved. Each row's name item carries the row's state, its last committed name and
 * the full actor and track data; characterAt joins these with the visible texts. Loading fills the
 * rows from the model's document, editing opens a row until commitRow or cancelRowEdit closes it,
 * and saving collects the rows into m_characters and compares them with m_savedCharacters. A timer
 * counts the subtitle lines of each character. m_busy counts running waits, and closing is put off
 * until it is back at zero.
 */
#include "Frames/voices/generatedubvoiceactordialog.h"

#include "Frames/voices/voicesamplelistwidget.h"
#include "project/common_voicecharacters.h"
#include "core/common_files.h"
#include "media/videopreview.h"
#include "net/blockingrequest.h"
#include "net/common_web.h"
#include "net/serverrequest_requests.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_shortcuts.h"
#include "widgets/common_views.h"
#include "widgets/messagewidget.h"

#include <QCloseEvent>
#include <QDebug>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSet>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {
// One order flag for every character table of the process: each click turns it.
bool g_sortAscending = true;

// The shared frame of the count and edit cells: a row layout with small margins, so that the
// buttons do not touch the cell's borders.
QWidget* cellFrame(QWidget* parent)
{
    auto* frame = new QWidget(parent);
    auto* layout = new QHBoxLayout(frame);
    layout->setSpacing(6);
    layout->setContentsMargins(5, 2, 5, 2);
    return frame;
}

// Gives an empty text when the file cannot be opened, which leaves the dialog with its inherited
// look.
QString readStyleSheet(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

// buildForm comes before the connections, since they need the table. The project path is kept as a
// pointer, so the caller's string must outlive the dialog.
GenerateDubVoiceActorDialog::GenerateDubVoiceActorDialog(QString* projectPath, QWidget* parent,
                                                         int mode)
    : VoiceCharacterListDialog(projectPath, parent)
    , m_projectPath(projectPath)
    , m_sampleMode(mode)
{
    // Queued signals can carry these types only when they are registered, under the name the
    // signal's signature uses.
    qRegisterMetaType<SampleOffsets>("GenerateDubVoiceActorDialog::SampleOffsets");
    qRegisterMetaType<PresetLines>("GenerateDubVoiceActorDialog::PresetLines");
    setStyleSheet(readStyleSheet(QStringLiteral(":/qss/gen_dub_actor.qss")));
    buildForm();
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    m_preview = new VideoPreview(this);

    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &GenerateDubVoiceActorDialog::onHeaderClicked);
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            &GenerateDubVoiceActorDialog::onSelectionChanged);
    // The edit handler finds its row through the selection, so the clicked row is selected first.
    connect(m_table, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem* item) {
        m_table->selectRow(item->row());
        on_editButton_clicked();
    });
    connect(this, &GenerateDubVoiceActorDialog::vcStatisticsChanged, this,
            &GenerateDubVoiceActorDialog::onReferenceCount);

    m_statisticsTimer = new QTimer(this);
    // The line counts are refreshed every two seconds instead of after each change in the
    // subtitles.
    m_statisticsTimer->setInterval(2000);
    connect(m_statisticsTimer, &QTimer::timeout, this, &GenerateDubVoiceActorDialog::onStatistical);
    m_statisticsTimer->start();
    m_terminater.reset(new MediaTaskTerminater);

    Common::addShortcut(this, QStringLiteral("Ctrl+S"), [this] { saveVoiceCharacters(); });
    // The single-letter keys only send signals; what they do to the selected subtitles is up to
    // whoever listens.
    Common::addShortcut(this, QStringLiteral("S"), [this] { emit pressKeyS(); });
    Common::addShortcut(this, QStringLiteral("A"), [this] { emit pressKeyA(); });
    Common::addShortcut(this, QStringLiteral("C"), [this] { emit pressKeyC(); });
}

// Sets the stop flag and tells running media tasks to end, as they would otherwise go on for a
// dialog that is gone.
GenerateDubVoiceActorDialog::~GenerateDubVoiceActorDialog()
{
    m_stopRequested = true;
    emit m_terminater->terminate();
}

// Builds the edit buttons, table, hint and recognition bar from top to bottom. Slots are joined by
// object name at the end, so the names given on the way must match them.
void GenerateDubVoiceActorDialog::buildForm()
{
    setObjectName(QStringLiteral("GenerateDubVoiceActorDialog"));
    resize(936, 575);
    setWindowTitle(tr("GenerateDubVoiceActorDialog"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    auto* editFrame = new QFrame(this);
    editFrame->setObjectName(QStringLiteral("editFrame"));
    editFrame->setFrameShape(QFrame::StyledPanel);
    editFrame->setFrameShadow(QFrame::Raised);
    auto* editLayout = new QHBoxLayout(editFrame);
    editLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    editLayout->setSpacing(6);
    editLayout->setContentsMargins(0, 0, 0, 0);
    const QList<QPair<const char*, QString>> buttons{
        {"newButton", tr("New")},       {"editButton", tr("Edit")},
        {"deleteButton", tr("Delete")}, {"importButton", tr("Import")},
        {"exportButton", tr("Export")}};
    for (const auto& [name, text] : buttons) {
        auto* button = new QPushButton(text, editFrame);
        button->setObjectName(QLatin1String(name));
        button->setMinimumSize(80, 28);
        // Without focus of its own a button does not take the keyboard away from the table when
        // clicked.
        button->setFocusPolicy(Qt::NoFocus);
        editLayout->addWidget(button);
        m_editButtons << button;
    }
    editLayout->addStretch();
    layout->addWidget(editFrame);

    auto* scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    auto* contents = new QWidget(scrollArea);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    contentsLayout->setSpacing(0);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(0, 5, contents);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    contentsLayout->addWidget(m_table);
    scrollArea->setWidget(contents);
    layout->addWidget(scrollArea);

    m_table->setHorizontalHeaderLabels({tr("Character"), tr("Actor"),
                                        //: column title
                                        tr("Time slot"), tr("Associated subtitles"), QString()});
    const int widths[] = {180, 100, 260, 100, 100};
    // The widths are lower bounds, so a longer translated title can get more room; fixed mode then
    // keeps the user from dragging the columns.
    for (int column = 0; column < 5; ++column) {
        m_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        Common::setColumnWidthAtLeast(m_table, column, widths[column]);
    }
    // The time slot column must hold a full line of the slice list in the table's font. If the
    // column is 260 wide and a line needs 300, it becomes 300.
    m_table->setColumnWidth(SlotColumn, qMax(m_table->columnWidth(SlotColumn),
                                             VoiceSampleListWidget::lineWidth(m_table->font())));
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_table->verticalHeader()->hide();
    // With whole rows selected, selectedItems returns several items of the same row; the methods
    // below take the row of the first one or filter out repeats.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double click or a key must not open an editor by itself. Editing goes through
    // setRowEditorsOpen, which keeps the row's state in step.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* hint = new QLabel(
        tr("Select a character and press the A key to add the selected subtitle time period to "
           "the character\nSelect a character and press the S key to set the character to the "
           "selected subtitle"),
        this);
    hint->setObjectName(QStringLiteral("label_4"));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* runFrame = new QFrame(this);
    runFrame->setObjectName(QStringLiteral("frame_4"));
    runFrame->setFrameShape(QFrame::StyledPanel);
    runFrame->setFrameShadow(QFrame::Raised);
    auto* runLayout = new QHBoxLayout(runFrame);
    runLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    runLayout->setSpacing(15);
    // Room below as above: with none the buttons sat on the frame's lower edge, cut.
    runLayout->setContentsMargins(30, 10, 30, 10);
    auto* scoreLabel = new QLabel(tr("Sound similarity ≥"), runFrame);
    scoreLabel->setObjectName(QStringLiteral("label"));
    m_scoreEdit = new QLineEdit(QStringLiteral("31"), runFrame);
    m_scoreEdit->setObjectName(QStringLiteral("scoreEdit"));
    m_scoreEdit->setFixedSize(40, 28);
    m_scoreEdit->setPlaceholderText(QStringLiteral("31"));
    // Accepts 10 to 99.99 with at most two decimals: "31" and "45.5" pass, "5" and "100" do not.
    // An unfinished entry such as "4" can still stand in the field while typing.
    m_scoreEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(([1-9]\\d))(\\.\\d{1,2})?$")), m_scoreEdit));
    auto* sameLabel = new QLabel(tr("% is considered the same character"), runFrame);
    sameLabel->setObjectName(QStringLiteral("label_2"));
    m_startButton = new QPushButton(tr("Recognition"), runFrame);
    m_startButton->setObjectName(QStringLiteral("startButton"));
    auto* stopButton = new QPushButton(tr("Stop"), runFrame);
    stopButton->setObjectName(QStringLiteral("doStopButton"));
    for (QPushButton* button : {m_startButton, stopButton}) {
        button->setMinimumSize(80, 28);
        button->setMaximumHeight(28);
        button->setFocusPolicy(Qt::NoFocus);
    }
    runLayout->addWidget(scoreLabel);
    runLayout->addWidget(m_scoreEdit);
    runLayout->addWidget(sameLabel);
    runLayout->addWidget(m_startButton);
    runLayout->addWidget(stopButton);
    layout->addWidget(runFrame);

    m_notifyLabel = new QLabel(this);
    m_notifyLabel->setObjectName(QStringLiteral("notifyLabel"));
    layout->addWidget(m_notifyLabel);

    setTabOrder(m_table, m_scoreEdit);
    setTabOrder(m_scoreEdit, scrollArea);
    // Last, because it looks for children that already exist: "newButton" is joined to
    // on_newButton_clicked, and the other edit buttons likewise.
    QMetaObject::connectSlotsByName(this);
}

void GenerateDubVoiceActorDialog::inform(const QString& text)
{
    Common::informationBox(text, tr("OK"), this);
}

// The base class gets the model first, then this dialog moves its own connections from the old
// model to the new one. A null model is allowed and leaves nothing connected.
void GenerateDubVoiceActorDialog::setModel(SubtitleModelBase* model)
{
    VoiceCharacterListDialog::setModel(model);
    // Otherwise a video change in the former model would still reset the checksum and picture of
    // this one.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    refreshVideo();
    if (m_model) {
        connect(m_model, &SubtitleModelBase::videoFileChanged, this, [this] {
            // The checksum belongs to the former video. Kept, it would make importVoiceCharacters
            // accept slots cut from the wrong file.
            m_videoMd5.clear();
            refreshVideo();
        });
    }
}

void GenerateDubVoiceActorDialog::setExtraInputArgsProvider(const InputArgsProvider& provider)
{
    m_extraInputArgs = provider;
}

// Rounds the similarity to a whole number, halves away from zero: "45.5" gives 46 and "99.99"
// gives 100. An empty field gives 31, the value the placeholder shows.
int GenerateDubVoiceActorDialog::score() const
{
    bool ok = false;
    const double value = m_scoreEdit->text().trimmed().toDouble(&ok);
    return ok ? int(std::lround(value)) : 31;
}

// Rows -----------------------------------------------------------------------------------------

VoiceSampleListWidget* GenerateDubVoiceActorDialog::sliceListOfRow(int row) const
{
    // Null when the row has no slice list, for instance for a row number out of range; callers
    // check before use.
    return qobject_cast<VoiceSampleListWidget*>(m_table->cellWidget(row, SlotColumn));
}

// Reads a row back into a character. It starts from the data stored on the name item, so that
// fields without a column survive, and then lays the visible actor text and the listed time slots
// over it. A row without a name item gives an empty character.
SubCtx::VoiceCharacter GenerateDubVoiceActorDialog::characterAt(int row) const
{
    SubCtx::VoiceCharacter character;
    const QTableWidgetItem* nameItem = m_table->item(row, CharacterColumn);
    if (!nameItem)
        return character;
    character.name = nameItem->text();
    character.actor = nameItem->data(VoiceActorRole).value<SubCtx::VoiceActor>();
    if (const QTableWidgetItem* actorItem = m_table->item(row, ActorColumn))
        character.actor.voiceActor = actorItem->text();
    character.track = nameItem->data(VoiceTrackRole).value<SubCtx::VoiceTrack>();
    if (VoiceSampleListWidget* list = sliceListOfRow(row))
        character.track.samples = list->timeSlots();
    return character;
}

// Rebuilds m_characters from the rows. The name is the key, so two rows of one name would collapse
// into one entry; validateRow keeps committed names apart for this reason.
void GenerateDubVoiceActorDialog::collectVoiceCharacters()
{
    m_characters.clear();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const SubCtx::VoiceCharacter character = characterAt(row);
        m_characters.insert(character.name, character);
    }
}

int GenerateDubVoiceActorDialog::rowOfCharacterItem(const QTableWidgetItem* item) const
{
    return item ? m_table->row(item) : -1;
}

// Searches by the widget itself because row numbers shift with deleting and sorting. Gives -1 when
// the list is no longer in the table.
int GenerateDubVoiceActorDialog::rowOfSliceList(const QWidget* list) const
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->cellWidget(row, SlotColumn) == list)
            return row;
    }
    return -1;
}

// Rows are at least 40 pixels high and grow with the slice list: a list 90 high gives a row of 90,
// one 25 high leaves it at 40.
void GenerateDubVoiceActorDialog::fitRowHeight(int row)
{
    const VoiceSampleListWidget* list = sliceListOfRow(row);
    m_table->setRowHeight(row, qMax(40, list ? list->height() : 0));
}

// Appends a committed row. Actor and track are stored whole on the name item, because the cells
// show only parts of them and characterAt needs the rest.
void GenerateDubVoiceActorDialog::addCharacterRow(const SubCtx::VoiceCharacter& character,
                                                  int count)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto* nameItem = new QTableWidgetItem(character.name);
    nameItem->setTextAlignment(Qt::AlignCenter);
    nameItem->setData(RowStateRole, Committed);
    // Kept beside the visible text, which may change during an edit while the subtitles still use
    // the old name.
    nameItem->setData(CommittedNameRole, character.name);
    nameItem->setData(VoiceActorRole, QVariant::fromValue(character.actor));
    nameItem->setData(VoiceTrackRole, QVariant::fromValue(character.track));
    m_table->setItem(row, CharacterColumn, nameItem);
    auto* actorItem = new QTableWidgetItem(character.actor.voiceActor);
    actorItem->setTextAlignment(Qt::AlignCenter);
    m_table->setItem(row, ActorColumn, actorItem);
    // The remaining columns get empty items under their widgets, so that they too count as
    // selected with the row.
    for (int column : {SlotColumn, CountColumn, EditColumn})
        m_table->setItem(row, column, new QTableWidgetItem);

    auto* list = new VoiceSampleListWidget(m_table);
    for (const SubCtx::VoiceTrackUploadContent& slot : character.track.samples)
        addSliceItem(40, list, slot, false);
    m_table->setCellWidget(row, SlotColumn, list);
    connectSliceList(list);

    QWidget* countCell = cellFrame(m_table);
    auto* countLabel = new QLabel(QString::number(count), countCell);
    countLabel->setObjectName(QStringLiteral("countLabel"));
    countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* viewButton = new QPushButton(tr("view"), countCell);
    viewButton->setObjectName(QStringLiteral("viewButton"));
    countCell->layout()->addWidget(countLabel);
    countCell->layout()->addWidget(viewButton);
    m_table->setCellWidget(row, CountColumn, countCell);
    // Holds the item, not the row number, since sorting or deleting moves rows. The filter takes
    // the committed name, as the subtitle lines know the character by that one.
    connect(viewButton, &QPushButton::clicked, this, [this, nameItem] {
        SubCtx::VoiceCharacter shown;
        shown.name = nameItem->data(CommittedNameRole).toString();
        emit filterVoiceCharacter(shown);
    });
    fitRowHeight(row);
}

// Takes in one character's line count: a count above zero puts the name among the referenced ones,
// zero removes it, and the row's label shows the number. Rows are matched by committed name, so
// the count still finds a row whose name is being edited.
void GenerateDubVoiceActorDialog::onReferenceCount(const SubCtx::VoiceCharacter& vc, int count)
{
    if (count > 0 && !m_referencedNames.contains(vc.name))
        m_referencedNames << vc.name;
    else if (count == 0)
        m_referencedNames.removeAll(vc.name);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem* nameItem = m_table->item(row, CharacterColumn);
        if (!nameItem || nameItem->data(CommittedNameRole).toString() != vc.name)
            continue;
        if (QWidget* cell = m_table->cellWidget(row, CountColumn)) {
            if (auto* label = cell->findChild<QLabel*>(QStringLiteral("countLabel")))
                label->setText(QString::number(count));
        }
    }
}

// Editing --------------------------------------------------------------------------------------

void GenerateDubVoiceActorDialog::setEditButtonsEnabled(bool enabled)
{
    for (QPushButton* button : m_editButtons)
        button->setEnabled(enabled);
}

// Opens or closes the name and actor editors of one row. They are persistent editors, because the
// table's own edit triggers are switched off.
void GenerateDubVoiceActorDialog::setRowEditorsOpen(int row, bool open)
{
    // Opening and closing editors can disturb the selection; unblocked, that would call
    // onSelectionChanged, which may commit the row in the middle of this.
    const QSignalBlocker blocker(m_table);
    for (int column : {CharacterColumn, ActorColumn}) {
        QTableWidgetItem* item = m_table->item(row, column);
        if (!item)
            continue;
        const QModelIndex index = m_table->model()->index(row, column);
        if (open) {
            m_table->openPersistentEditor(item);
        } else if (QWidget* editor = m_table->indexWidget(index)) {
            // What was typed reaches the item before the editor goes.
            m_table->itemDelegate()->setModelData(editor, m_table->model(), index);
            m_table->closePersistentEditor(item);
        }
    }
    if (open) {
        // Puts the cursor into the name field, where typing starts, rather than into the actor
        // field opened after it.
        if (QWidget* editor = m_table->indexWidget(m_table->model()->index(row, CharacterColumn)))
            editor->setFocus();
    }
}

// Puts Ok and Cancel into the row's last column. Both look up the row when clicked, because it may
// have moved since the buttons were made.
void GenerateDubVoiceActorDialog::showEditCell(int row)
{
    QWidget* cell = cellFrame(m_table);
    auto* ok = new QPushButton(tr("Ok"), cell);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(tr("Cancel"), cell);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cell->layout()->addWidget(ok);
    cell->layout()->addWidget(cancel);
    Common::setCellWidgetFitting(m_table, row, EditColumn, cell);
    QTableWidgetItem* nameItem = m_table->item(row, CharacterColumn);
    connect(ok, &QPushButton::clicked, this, [this, nameItem] { commitRow(m_table->row(nameItem)); });
    connect(cancel, &QPushButton::clicked, this,
            [this, nameItem] { cancelRowEdit(m_table->row(nameItem)); });
}

// Appends an empty row and opens it at once. The edit buttons stay off until the row is committed
// or cancelled.
void GenerateDubVoiceActorDialog::on_newButton_clicked()
{
    SubCtx::VoiceCharacter character;
    character.track.cloneEmotion = QStringLiteral("general");
    addCharacterRow(character, 0);
    const int row = m_table->rowCount() - 1;
    // addCharacterRow marks rows as committed. The new-row state makes cancelRowEdit remove the
    // row instead of restoring an earlier name it never had.
    m_table->item(row, CharacterColumn)->setData(RowStateRole, NewRow);
    {
        // Selecting the row must not start onSelectionChanged, which would look for an open row to
        // commit before this one has been opened.
        const QSignalBlocker blocker(m_table);
        m_table->selectRow(row);
    }
    setEditButtonsEnabled(false);
    setRowEditorsOpen(row, true);
    showEditCell(row);
}

void GenerateDubVoiceActorDialog::on_editButton_clicked()
{
    const QList<QTableWidgetItem*> selected = m_table->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    QTableWidgetItem* nameItem = m_table->item(row, CharacterColumn);
    setRowEditorsOpen(row, true);
    // A new row keeps its own state when it is edited again, so cancelling still removes it.
    if (nameItem->data(RowStateRole).toInt() == Committed)
        nameItem->setData(RowStateRole, Editing);
    setEditButtonsEnabled(false);
    showEditCell(row);
}

// Checks that the name is filled and used by no other row. The comparison is exact, so "Anna" and
// "anna" are two characters. A row past the end has nothing to check and passes.
bool GenerateDubVoiceActorDialog::validateRow(int row)
{
    if (row >= m_table->rowCount())
        return true;
    const QString name = m_table->item(row, CharacterColumn)->text();
    QString problem;
    if (name.isEmpty()) {
        problem = tr("Character cannot be empty!");
    } else {
        for (int other = 0; other < m_table->rowCount(); ++other) {
            if (other != row && m_table->item(other, CharacterColumn)->text() == name) {
                problem = tr("The current list contains the same character, please add again!");
                break;
            }
        }
    }
    if (problem.isEmpty())
        return true;
    Common::showMessage(this, problem, QSize(200, 80), 3000);
    // commitRow has closed the editors to read the text; they are opened again so the user can
    // correct it. Ok and Cancel are still there, as they are removed only after a successful
    // check.
    setRowEditorsOpen(row, true);
    return false;
}

// Ends the edit of a row: text into the items, check, then the state. Returns false for a row
// outside the table or a rejected name. Only the table changes here; m_characters follows with the
// next collectVoiceCharacters.
bool GenerateDubVoiceActorDialog::commitRow(int row)
{
    if (row < 0 || row >= m_table->rowCount())
        return false;
    {
        // commitRow is itself called from onSelectionChanged, and an unblocked selection would
        // lead back into it.
        const QSignalBlocker blocker(m_table);
        m_table->selectRow(row);
    }
    // The editor's text reaches the item once the editor is closed.
    setRowEditorsOpen(row, false);
    if (!validateRow(row))
        return false;
    m_table->removeCellWidget(row, EditColumn);
    setEditButtonsEnabled(true);
    QTableWidgetItem* nameItem = m_table->item(row, CharacterColumn);
    nameItem->setData(RowStateRole, Committed);
    const QString committed = nameItem->data(CommittedNameRole).toString();
    const QString name = nameItem->text();
    // Subtitles are told about a real rename only: "Tom" to "Tim" is sent, while a new row has no
    // committed name and an unchanged one needs no update.
    if (!committed.isEmpty() && committed != name)
        emit modifyDialogsVoiceCharacter(committed, name);
    nameItem->setData(CommittedNameRole, name);
    return true;
}

// A row under edit goes back to its committed name and stays; a row that was never committed is
// removed. Either way the edit buttons work again.
void GenerateDubVoiceActorDialog::cancelRowEdit(int row)
{
    QTableWidgetItem* nameItem = m_table->item(row, CharacterColumn);
    if (!nameItem)
        return;
    if (nameItem->data(RowStateRole).toInt() == Editing) {
        setRowEditorsOpen(row, false);
        // Set after the editors are closed, because closing them writes the typed text into the
        // item.
        nameItem->setText(nameItem->data(CommittedNameRole).toString());
        m_table->removeCellWidget(row, EditColumn);
    } else {
        setRowEditorsOpen(row, false);
        m_table->removeRow(row);
    }
    setEditButtonsEnabled(true);
}

// Leaving a row under edit commits it. While the selection is still inside the open row nothing
// happens; otherwise the first open row found is committed and the search ends.
void GenerateDubVoiceActorDialog::onSelectionChanged()
{
    const auto editorOpen = [this](int row) {
        return m_table->isPersistentEditorOpen(m_table->item(row, CharacterColumn));
    };
    const QList<QTableWidgetItem*> selected = m_table->selectedItems();
    if (!selected.isEmpty() && editorOpen(selected.first()->row()))
        return;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (editorOpen(row)) {
            commitRow(row);
            return;
        }
    }
}

void GenerateDubVoiceActorDialog::onHeaderClicked(int section)
{
    if (section != CharacterColumn)
        return;
    // Sorting happens on a click only and is not kept up, so rows do not jump while names are
    // typed or added.
    m_table->sortItems(CharacterColumn, g_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    g_sortAscending = !g_sortAscending;
}

// Deleting, loading, saving --------------------------------------------------------------------

void GenerateDubVoiceActorDialog::on_deleteButton_clicked()
{
    // Names are gathered before anything is removed, because removing a row shifts the ones below
    // and destroys the selected items. The check for repeats is needed as a selected row gives one
    // item per column.
    QStringList names;
    for (const QTableWidgetItem* item : m_table->selectedItems()) {
        const QString name = m_table->item(item->row(), CharacterColumn)->text();
        if (!names.contains(name))
            names << name;
    }
    for (const QString& name : names) {
        // A name that subtitle lines use needs the user's consent. Refusing ends the whole
        // deletion: with A and B selected and B refused, A is already gone and whatever follows B
        // stays.
        if (m_referencedNames.contains(name)) {
            if (!Common::questionBox(tr("The current character has been referenced.  Are you "
                                        "sure you want to delete it?"),
                                     this))
                return;
            m_referencedNames.removeAll(name);
            // An empty new name stands for removal, in the same signal that commitRow uses for a
            // rename.
            emit modifyDialogsVoiceCharacter(name, QString());
        }
        deleteVoiceCharacter(name);
    }
}

// Takes the first row of that name and stops there, as the row count has changed under the loop.
// The change stays in the table until the next save.
void GenerateDubVoiceActorDialog::deleteVoiceCharacter(const QString& name)
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, CharacterColumn)->text() == name) {
            m_table->removeRow(row);
            return;
        }
    }
}

// Fills the table from the model's document after the base class has read the characters. Without
// a model the document is empty and so is the table.
bool GenerateDubVoiceActorDialog::loadVoiceCharacters(qint64 taskId)
{
    readVoiceCharacters(taskId);
    const SubCtx::SubtitleData document = m_model ? m_model->documentInfo() : SubCtx::SubtitleData();
    // Both copies start equal, so a save without edits finds no difference and pushes nothing.
    m_characters = m_savedCharacters = document.characters;
    m_taskId = taskId;
    m_table->setRowCount(0);
    m_referencedNames.clear();
    if (m_model) {
        // Finds the used names at once, so that deleting right after loading already asks, before
        // the first statistics run. The set spares a search through the list for every line.
        QSet<QString> used;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const SubCtx::SubtitleDialog* line = m_model->dialogPointer(row);
            if (line && !line->character.isEmpty() && !used.contains(line->character)) {
                used.insert(line->character);
                m_referencedNames << line->character;
            }
        }
    }
    // Counts start at 0 and get their true value when the timer next reports them.
    for (const SubCtx::VoiceCharacter& character : qAsConst(m_characters))
        addCharacterRow(character, 0);
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(0, SlotColumn);
    return true;
}

// Returns the state of the last load, import or collection; later edits in the table are not in it
// yet.
SubCtx::SubtitleVoiceCharacters GenerateDubVoiceActorDialog::voiceCharacters() const
{
    return m_characters;
}

// Reads the selected row as it stands, unsaved changes included, and leaves an empty selection to
// the base class.
SubCtx::VoiceCharacter GenerateDubVoiceActorDialog::selectedVoiceCharacter() const
{
    const QList<QTableWidgetItem*> selected = m_table->selectedItems();
    if (selected.isEmpty())
        return VoiceCharacterListDialog::selectedVoiceCharacter();
    return characterAt(selected.first()->row());
}

// Commits open rows, compares the table with the last saved state, pushes a change to the server
// and then announces it. False means that a step failed and that m_savedCharacters still holds the
// former state.
bool GenerateDubVoiceActorDialog::saveVoiceCharacters()
{
    if (!VoiceCharacterListDialog::saveVoiceCharacters())
        return false;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // A row with an empty or doubled name stops the save here, before m_characters is rebuilt.
        if (m_table->item(row, CharacterColumn)->data(RowStateRole).toInt() != Committed
            && !commitRow(row))
            return false;
    }
    collectVoiceCharacters();
    setEditButtonsEnabled(true);

    // The loop below goes through the saved characters only, so an added one shows up in the size.
    // Replacing A by B keeps the size equal, but then A is not found.
    bool changed = m_characters.size() != m_savedCharacters.size();
    bool samplesChanged = false;
    for (auto it = m_savedCharacters.cbegin(); it != m_savedCharacters.cend(); ++it) {
        const auto found = m_characters.constFind(it.key());
        if (found == m_characters.cend() || *found != *it)
            changed = true;
        else if (found->track.samples != it->track.samples)
            samplesChanged = true;
    }
    // A task number of -1 means there is no task to push to; the change is then only announced.
    if (changed && m_taskId != -1) {
        QList<QPair<QString, QString>> pushed;
        for (const SubCtx::VoiceCharacter& character : qAsConst(m_characters))
            pushed << qMakePair(character.name, character.actor.voiceActor);
        const qint64 taskId = m_taskId;
        // Events can run during the wait, and the dialog may be deleted by one of them. The
        // guarded pointer is checked before any member is touched again.
        QPointer<GenerateDubVoiceActorDialog> self(this);
        // Makes closeEvent hide the dialog instead of closing it while the answer is outstanding;
        // endBusy takes the count back.
        ++m_busy;
        const BlockingRequest answer = BlockingRequest::run(
            QStringLiteral("pushAllCharacters"),
            [&](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
                ServerRequest::pushAllCharacters(taskId, pushed, success, failure);
            },
            m_serverWaitLimitMs);
        if (!self)
            return false;
        endBusy();
        // On failure the saved copy is left as it was, so the next save finds the same difference
        // and pushes again.
        if (!answer.succeeded) {
            inform(answer.text);
            return false;
        }
    }
    if (changed || samplesChanged)
        emit voiceCharactersModified(m_characters, m_taskId);
    m_savedCharacters = m_characters;
    return true;
}

// Statistics -----------------------------------------------------------------------------------

void GenerateDubVoiceActorDialog::onStatistical()
{
    // Counting is skipped while the dialog is hidden, though the timer keeps running.
    if (!m_model || !isVisible())
        return;
    QHash<QString, int> counts;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Lines Anna, Anna, Tom and one without a character give Anna 2, Tom 1 and the empty name
        // 1, which the loop below leaves out of the referenced names.
        if (const SubCtx::SubtitleDialog* line = m_model->dialogPointer(row))
            ++counts[line->character];
    }
    m_referencedNames.clear();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (!it.key().isEmpty())
            m_referencedNames << it.key();
    }
    QPointer<GenerateDubVoiceActorDialog> self(this);
    QCoreApplication::processEvents();
    // processEvents may have run code that deleted the dialog or took its model away, so both are
    // checked before going on.
    if (!self || !m_model)
        return;
    const SubCtx::SubtitleVoiceCharacters characters = m_model->documentInfo().characters;
    // A character that no line uses has no entry in counts and gets 0, which resets its label and
    // its referenced mark in onReferenceCount.
    for (const SubCtx::VoiceCharacter& character : characters)
        emit vcStatisticsChanged(character, counts.value(character.name));
}

// Import and export ----------------------------------------------------------------------------

void GenerateDubVoiceActorDialog::on_exportButton_clicked()
{
    const QString path = Common::getSaveFileName(this, QString(), QString(),
                                                 Common::fileFilter("JsonFileFilter"));
    if (path.isEmpty())
        return;
    // Exports what the table shows, saved or not. m_savedCharacters is not touched, so a later
    // save still notices the changes.
    collectVoiceCharacters();
    Common::exportVoiceCharacters(path, m_characters);
}

void GenerateDubVoiceActorDialog::on_importButton_clicked()
{
    const QString path = Common::getOpenFileName(this, QString(), QString(),
                                                 Common::fileFilter("JsonFileFilter"));
    if (!path.isEmpty())
        importVoiceCharacters(path);
}

// Replaces all rows by the characters of a file. The folder for slices and the file itself are
// checked first, so a failure leaves the present table as it is.
void GenerateDubVoiceActorDialog::importVoiceCharacters(const QString& path)
{
    const QString folder = prepareSlicesFolder();
    if (folder.isEmpty())
        return;
    SubCtx::SubtitleVoiceCharacters imported;
    if (!Common::importVoiceCharacters(path, imported, this))
        return;
    m_table->clearSelection();
    m_table->setRowCount(0);
    const QString videoMd5 = currentVideoMd5();
    for (SubCtx::VoiceCharacter& character : imported) {
        QList<SubCtx::VoiceTrackUploadContent> kept;
        for (const SubCtx::VoiceTrackUploadContent& slot : qAsConst(character.track.samples)) {
            // A slot is kept when it was cut from the current video, when its slice is already on
            // disk, or when it can be downloaded; others are left out. The test for an empty
            // checksum keeps slots without one from matching when no video is known.
            if (!videoMd5.isEmpty() && slot.videoMd5 == videoMd5) {
                kept << slot;
            } else if (VoiceSampleListWidget::sliceExists(slot, folder)) {
                kept << slot;
            } else if (!slot.fileMd5.isEmpty() && !slot.url.isEmpty()) {
                // Kept before the download has finished, so the row shows the slot at once and is
                // updated when the file arrives.
                kept << slot;
                // The callbacks run after this loop has ended, so they hold copies of name and
                // slot, and a guarded pointer in case the dialog is gone by then.
                const QString name = character.name;
                QPointer<GenerateDubVoiceActorDialog> self(this);
                Common::startDownload(
                    slot.url, VoiceSampleListWidget::slicePath(folder, slot.fileMd5),
                    [self, name, slot] {
                        if (!self)
                            return;
                        self->updateSliceItemOfCharacter(name, slot);
                        self->saveVoiceCharacters();
                    },
                    [self](int, const QString&) {
                        if (self)
                            self->inform(tr("Failed to download track time slice!"));
                    });
            }
        }
        character.track.samples = kept;
    }
    // The saved copy stays as it was, so the next save sees the import as a change.
    m_characters = imported;
    for (const SubCtx::VoiceCharacter& character : qAsConst(m_characters))
        addCharacterRow(character, 0);
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(0, SlotColumn);
}

// Closing --------------------------------------------------------------------------------------

void GenerateDubVoiceActorDialog::closeEvent(QCloseEvent* event)
{
    // A row in any state but committed counts as being edited. Then the user is asked before
    // saving; otherwise the table is saved without a question.
    bool editing = false;
    for (int row = 0; row < m_table->rowCount(); ++row)
        editing = editing || m_table->item(row, CharacterColumn)->data(RowStateRole).toInt() != Committed;
    // With a run still waiting nothing is saved at this point; the delayed second close comes
    // through here again with the count at zero.
    if (m_busy == 0) {
        if (!editing || Common::questionBox(tr("Do you want to save the character table?"), this))
            saveVoiceCharacters();
    }
    // Set after the saving above, so that stopping concerns the runs still going on.
    m_stopRequested = true;
    emit m_terminater->terminate();
    if (m_busy > 0) {
        // The run still waits inside this dialog: hide now, close once it has returned.
        m_closePending = true;
        // An accepted close could end the dialog while a method of it is still waiting further
        // down the call stack.
        event->ignore();
        hide();
        return;
    }
    VoiceCharacterListDialog::closeEvent(event);
}

// Counterpart of each ++m_busy. With two waits open the first return takes the count from 2 to 1
// and does nothing more; the last one carries out a close that was put off.
void GenerateDubVoiceActorDialog::endBusy()
{
    if (--m_busy > 0 || !m_closePending)
        return;
    m_closePending = false;
    // Closing waits for the event loop, because the caller still uses the dialog's members after
    // this returns. With the dialog as context the call is dropped if it is destroyed first.
    QTimer::singleShot(0, this, [this] { close(); });
}

// Keeps just the result code of the last audition; the other arguments are there to fit the
// signature.
void GenerateDubVoiceActorDialog::auditonComple(int retCode, QString, QString, int)
{
    m_lastAuditionResult = retCode;
}
