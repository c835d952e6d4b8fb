/*
 * Shows voice characters in a table, either as a two-column chooser with one tick (m_selectMode 1)
 * or as an editor with a panel for the selected row (0). In the editor, items and cell widgets
 * hold the unsaved state, and collectVoiceCharacters turns them into m_characters on save or
 * export. Choosing a language asks for its dialect tree through requestDubInfo; applyDubInfo
 * delivers it and the first dialect, voice and style follow. setDubInfoMap has to precede
 * loadVoiceCharacters, or stored dialects are not requested. One audition runs at a time, from
 * startAudition to auditonComple.
 */
#include "Frames/voices/voiceactorlistdialog.h"

#include "ui_voiceactorlistdialog.h"

#include "Frames/voices/voicecharacterobserver.h"

#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "net/blockingrequest.h"
#include "net/serverrequest_requests.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/messagewidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace {

// The order is also the order of the header texts in setUpTable. The chooser creates just the
// first two columns, so name and actor must stay in front.
enum Column {
    NameColumn,
    ActorColumn,
    LanguageColumn,
    DialectColumn,
    VoiceColumn,
    StyleColumn,
    SpeedColumn,
    VolumeColumn,
    PitchColumn,
    AuditionColumn,
    StatisticsColumn,
    ColumnCount
};

// The name item carries data the table does not show. This role holds the name as last loaded or
// saved, which is how a save recognises a rename; the track role passes the track through an edit
// untouched.
constexpr int kSavedNameRole = 1002;
constexpr int kTrackRole = 1004;
// The language and dialect positions the row was filled with; they stand while the row's
// language offers no choice for them (a position outside the list, a tree not yet arrived).
constexpr int kStoredLanguageRole = 1010;
constexpr int kStoredAccentRole = 1011;
// True while the row's dialect box is empty because its tree has not arrived. Saving then uses the
// stored position and not the box.
constexpr int kAwaitingTreeRole = 1012;
// The code behind a displayed voice or style name, used alike on table items and on the entries of
// the two panel lists.
constexpr int kCodeRole = Qt::UserRole;
// The audition text of a row lives as a property on its play button, since no cell displays it.
const char* const kAuditionProperty = "audition";
constexpr double kLeastRate = 0.1;

void toast(QWidget* parent, const QString& text)
{
    Common::showMessage(parent, text, QSize(200, 80), 3000);
}

QTableWidgetItem* centredItem(const QString& text = {})
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Turns a stored language position into an id. Position 0 is the entry for no dubbing, so the
// languages start at 1: with three known languages, 3 gives the last one's id, while 0 and 4 give
// -1.
int languageIdAt(int position)
{
    const QList<LanguageInfo> languages = LanguageHelper::instance()->knownLanguages();
    return position >= 1 && position <= languages.size() ? languages.at(position - 1).id : -1;
}

// The result points into the given list, so it is valid just as long as that list lives unchanged.
// Of two nodes with equal names the first is taken.
const DubSpeakerInfo* findByName(const QList<DubSpeakerInfo>& nodes, const QString& name)
{
    for (const DubSpeakerInfo& node : nodes) {
        if (node.name == name)
            return &node;
    }
    return nullptr;
}

QString rateText(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

// The chooser works on the characters of the given document and has no edit panel, timer or cell
// widgets. Code that reads those widgets must therefore stay behind a check of m_selectMode.
VoiceActorListDialog::VoiceActorListDialog(const SubCtx::SubtitleData& document, QWidget* parent,
                                           const QString& title)
    : VoiceCharacterListDialog(nullptr, parent)
    , ui(new Ui::VoiceActorListDialog)
    , m_selectMode(1)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_characters = m_loadedCharacters = document.characters;
    setWindowTitle(title);
    setUpTable(2);
    ui->tableWidget->setColumnWidth(NameColumn, 260);
    ui->tableWidget->setColumnWidth(ActorColumn, 280);
    for (const SubCtx::VoiceCharacter& character : qAsConst(m_characters))
        addCharacterRow(character, 0);
    ui->editFrame->hide();
    ui->notifyLabel->hide();
    static_cast<QHBoxLayout*>(ui->frame_2->layout())->insertStretch(0);
    ui->saveButton->setText(tr("Ok"));
    // Connected after the rows are in place, so that filling them does not call the slot.
    connect(ui->tableWidget, &QTableWidget::itemChanged, this,
            &VoiceActorListDialog::onItemChanged);
}

// The editor starts without rows; they come from loadVoiceCharacters, an import or the new button.
// Its rate validator takes up to two decimals and no leading zeros: "0.5" and "12.75" pass, "0",
// "05" and "1.234" do not.
VoiceActorListDialog::VoiceActorListDialog(QWidget* parent)
    : VoiceCharacterListDialog(nullptr, parent)
    , ui(new Ui::VoiceActorListDialog)
    , m_selectMode(0)
    , m_rateValidator(new QRegularExpressionValidator(
          QRegularExpression(QStringLiteral("^([1-9]\\d*(\\.\\d{1,2})?|(0(\\.(\\d{1,2}))))$")), this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setUpTable(ColumnCount);
    buildEditPanel();
    setMinimumSize(1120, 700);
    connect(ui->tableWidget, &QTableWidget::itemSelectionChanged, this,
            &VoiceActorListDialog::onSelectionChanged);
    connect(this, &VoiceActorListDialog::vcStatisticsChanged, this,
            &VoiceActorListDialog::onStatisticsChanged);
    relayRenamesToMainWindow();
    // Every two seconds the lines are counted again, which keeps both the displayed counts and
    // m_referencedNames in step with the document.
    m_statisticsTimer = new QTimer(this);
    m_statisticsTimer->setInterval(2000);
    connect(m_statisticsTimer, &QTimer::timeout, this, &VoiceActorListDialog::onStatistical);
    m_statisticsTimer->start();
}

VoiceActorListDialog::~VoiceActorListDialog()
{
    delete ui;
}

void VoiceActorListDialog::setUpTable(int columns)
{
    QTableWidget* table = ui->tableWidget;
    table->setColumnCount(columns);
    const QStringList headers{tr("character name"), tr("actor"),          tr("language"),
                              tr("dialect"),        tr("Voice actor"),    tr("Speaking style"),
                              tr("Speaking rate"),  tr("Volume"),         tr("Pitch"),
                              tr("Audition"),       tr("Associated subtitles")};
    table->setHorizontalHeaderLabels(headers.mid(0, columns));
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
}

// Builds the panel below the table and ties it to the selected row. Typing goes straight into the
// table cells, so the panel holds no state of its own that a save would have to collect.
void VoiceActorListDialog::buildEditPanel()
{
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("frame"));
    m_panel->setFrameStyle(6);
    m_panel->setStyleSheet(QStringLiteral("QFrame#frame{border: 1px solid rgb(102, 102, 102)};"));
    auto* grid = new QGridLayout(m_panel);
    grid->setContentsMargins(0, 10, 35, 10);
    const auto label = [this](const QString& text, Qt::Alignment alignment) {
        auto* result = new QLabel(text, m_panel);
        result->setAlignment(alignment);
        return result;
    };
    m_nameEdit = new QLineEdit(m_panel);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_actorEdit = new QLineEdit(m_panel);
    m_actorEdit->setObjectName(QStringLiteral("actorEdit"));
    m_auditionEdit = new QTextEdit(m_panel);
    m_auditionEdit->setObjectName(QStringLiteral("auditionEdit"));
    m_auditionEdit->setMaximumHeight(70);
    m_voiceList = new QListWidget(m_panel);
    m_voiceList->setObjectName(QStringLiteral("voiceList"));
    m_styleList = new QListWidget(m_panel);
    m_styleList->setObjectName(QStringLiteral("styleList"));
    m_auditionButton = new QPushButton(tr("audition"), m_panel);
    m_auditionButton->setObjectName(QStringLiteral("auditionButton"));
    grid->addWidget(label(tr("Actor:"), Qt::AlignRight | Qt::AlignVCenter), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1, 1, 10);
    grid->addWidget(label(tr("Charactor Voice:"), Qt::AlignRight | Qt::AlignVCenter), 1, 0);
    grid->addWidget(m_actorEdit, 1, 1, 1, 10);
    grid->addWidget(label(tr("Audition:"), Qt::AlignRight | Qt::AlignTop), 2, 0);
    grid->addWidget(m_auditionEdit, 2, 1, 1, 10);
    grid->addWidget(label(tr("Voice actor:"), Qt::AlignRight | Qt::AlignVCenter), 3, 0);
    grid->addWidget(m_voiceList, 3, 1, 4, 4);
    grid->addWidget(label(tr("Speaking style:"), Qt::AlignRight | Qt::AlignVCenter), 3, 6);
    grid->addWidget(m_styleList, 3, 7, 4, 4);
    grid->addWidget(m_auditionButton, 9, 8);
    // Adding the two buttons to this grid moves them out of their place in the form and makes them
    // children of the panel.
    grid->addWidget(ui->saveButton, 9, 9);
    grid->addWidget(ui->closeButton, 9, 10);
    // The cast relies on the form's top layout being a QVBoxLayout; the panel is placed directly
    // after frame_2.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->insertWidget(outer->indexOf(ui->frame_2) + 1, m_panel);

    // textEdited fires for typing but not for setText, so loading a row into the panel does not
    // write back to the table. The audition field has just textChanged, which also fires for
    // setPlainText and clear, hence the signal blockers wherever it is filled by code.
    connect(m_nameEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int row = selectedRow();
        if (row >= 0)
            ui->tableWidget->item(row, NameColumn)->setText(text);
    });
    connect(m_actorEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int row = selectedRow();
        if (row >= 0)
            ui->tableWidget->item(row, ActorColumn)->setText(text);
    });
    connect(m_auditionEdit, &QTextEdit::textChanged, this, [this] {
        const int row = selectedRow();
        if (row >= 0)
            playButton(row)->setProperty(kAuditionProperty, m_auditionEdit->toPlainText());
    });
    connect(m_voiceList, &QListWidget::currentRowChanged, this,
            &VoiceActorListDialog::onVoiceRowChanged);
    connect(m_styleList, &QListWidget::currentRowChanged, this,
            &VoiceActorListDialog::onStyleRowChanged);
    connect(m_auditionButton, &QPushButton::clicked, this, &VoiceActorListDialog::startAudition);
}

// The map is borrowed, not copied: it must outlive its use here, and trees added to it later are
// seen by treeOf. With a null map fillRows sends no requests.
void VoiceActorListDialog::setDubInfoMap(const DubInfoMap* dubInfo)
{
    m_dubInfo = dubInfo;
}

// Rows

void VoiceActorListDialog::addCharacterRow(const SubCtx::VoiceCharacter& character, int count)
{
    QTableWidget* table = ui->tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    // Columns that show a widget get an item as well, so item(row, column) is never null for a row
    // made here and later code can use it unchecked.
    for (int column = 0; column < table->columnCount(); ++column)
        table->setItem(row, column, centredItem());
    QTableWidgetItem* name = table->item(row, NameColumn);
    name->setText(character.name);
    name->setData(kSavedNameRole, character.name);
    name->setData(kTrackRole, QVariant::fromValue(character.track));
    name->setData(kStoredLanguageRole, character.actor.language);
    name->setData(kStoredAccentRole, character.actor.accent);
    if (m_selectMode == 1) {
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        name->setCheckState(Qt::Unchecked);
    }
    table->item(row, ActorColumn)->setText(character.actor.voiceActor);
    if (m_selectMode == 1)
        return;

    auto* language = new QComboBox(table);
    fillLanguageCombo(language, character.actor.language);
    table->setCellWidget(row, LanguageColumn, language);
    // The handler receives the combo box and not the row number, because deleting a row above
    // shifts the numbers. rowOfWidget finds the current row when the signal comes.
    connect(language, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, language] { onLanguageChanged(language); });

    auto* dialect = new QComboBox(table);
    table->setCellWidget(row, DialectColumn, dialect);
    table->item(row, VoiceColumn)->setText(character.actor.voice);
    table->item(row, StyleColumn)->setText(character.actor.style);
    // With the tree already known the row is complete at once. Otherwise the dialect box stays
    // empty and fillRows decides whether the row waits for a tree.
    const int languageId = languageIdOfRow(row);
    if (languageId != -1 && !treeOf(languageId).isEmpty()) {
        fillDialectCombo(row, treeOf(languageId));
        resolveRowVoice(row, treeOf(languageId));
    }
    connect(dialect, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, dialect] { onDialectChanged(dialect); });

    addNumberCell(row, SpeedColumn, character.actor.speed);
    addNumberCell(row, VolumeColumn, character.actor.volume);
    addNumberCell(row, PitchColumn, character.actor.pitch);
    auto* play = new QPushButton(table);
    play->setIcon(QIcon(QStringLiteral(":/icons/play_original.png")));
    play->setStyleSheet(QStringLiteral("QPushButton{border-radius:0px; border: none;}"));
    play->setProperty(kAuditionProperty, character.actor.audition);
    connect(play, &QPushButton::clicked, this, &VoiceActorListDialog::startAudition);
    table->setCellWidget(row, AuditionColumn, play);
    addStatisticsCell(row, count);
}

// The position is the index in this box: entry 0 means no dubbing and carries -1, and entry n is
// known language n - 1, matching languageIdAt. A position outside the list selects nothing, and
// the stored one survives on the name item.
void VoiceActorListDialog::fillLanguageCombo(QComboBox* combo, int position)
{
    combo->addItem(tr("No dubbing required"), -1);
    for (const LanguageInfo& language : LanguageHelper::instance()->knownLanguages())
        combo->addItem(language.name, language.id);
    combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);
    Common::fitComboPopupWidth(combo);
}

// The dialect entries of a tree, the stored position chosen; the row then has its choice.
void VoiceActorListDialog::fillDialectCombo(int row, const QList<DubSpeakerInfo>& tree)
{
    QComboBox* combo = dialectCombo(row);
    // Clearing and refilling move the current index. Unblocked, that would reach onDialectChanged
    // and wipe a voice and style the user did not touch.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const DubSpeakerInfo& dialect : tree)
        combo->addItem(dialect.name, dialect.code);
    // With two dialects, a stored position of 1 selects the second, while 5 selects none.
    // applyDubInfo uses the same role to ask for the first dialect after a language change.
    const int accent = ui->tableWidget->item(row, NameColumn)->data(kStoredAccentRole).toInt();
    combo->setCurrentIndex(accent >= 0 && accent < combo->count() ? accent : -1);
    ui->tableWidget->item(row, NameColumn)->setData(kAwaitingTreeRole, false);
    Common::fitComboPopupWidth(combo);
}

// Codes for the voice and style names of a row as filled.
void VoiceActorListDialog::resolveRowVoice(int row, const QList<DubSpeakerInfo>& tree)
{
    const int accent = dialectCombo(row)->currentIndex();
    if (accent < 0 || accent >= tree.size())
        return;
    QTableWidgetItem* voiceItem = ui->tableWidget->item(row, VoiceColumn);
    QTableWidgetItem* styleItem = ui->tableWidget->item(row, StyleColumn);
    const DubSpeakerInfo* voice = findByName(tree.at(accent).children, voiceItem->text());
    if (!voice)
        return;
    voiceItem->setData(kCodeRole, voice->code);
    if (const DubSpeakerInfo* style = findByName(voice->children, styleItem->text()))
        styleItem->setData(kCodeRole, style->code);
}

// The value is shown with two decimals, and the text is what a save reads back: 1 appears as
// "1.00", and 1.256 comes back as 1.26.
void VoiceActorListDialog::addNumberCell(int row, int column, double value)
{
    auto* edit = new QLineEdit(rateText(value), ui->tableWidget);
    edit->setValidator(m_rateValidator);
    edit->setPlaceholderText(QStringLiteral("0.1-N"));
    edit->setAlignment(Qt::AlignCenter);
    ui->tableWidget->setCellWidget(row, column, edit);
}

void VoiceActorListDialog::addStatisticsCell(int row, int count)
{
    auto* cell = new QWidget(ui->tableWidget);
    auto* layout = new QHBoxLayout(cell);
    layout->setSpacing(6);
    layout->setContentsMargins(5, 2, 5, 2);
    auto* countLabel = new QLabel(QString::number(count), cell);
    countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* view = new QPushButton(tr("view"), cell);
    view->setFlat(true);
    view->setStyleSheet(QStringLiteral(
        "QPushButton{font-size:14px; background:transparent; border:none; color:#3b96ec;}"
        "QPushButton:hover{color:#7598db;} QPushButton:pressed{color:#3598db;}"));
    layout->addWidget(countLabel);
    layout->addWidget(view);
    ui->tableWidget->setCellWidget(row, StatisticsColumn, cell);
    // A persistent index follows the row when others are inserted or removed, and becomes invalid
    // once its own row is gone; the observer then gets a character without a name.
    const QPersistentModelIndex index(
        ui->tableWidget->model()->index(row, NameColumn));
    auto* observer = new VoiceCharacterObserver(
        [index] {
            SubCtx::VoiceCharacter character;
            // The saved name is used and not the typed one, because the document's lines carry the
            // old name until the rename is saved.
            if (index.isValid())
                character.name = index.data(kSavedNameRole).toString();
            return character;
        },
        countLabel, view, cell);
    connect(observer, &VoiceCharacterObserver::filterVoiceCharacter, this,
            &VoiceActorListDialog::filterVoiceCharacter);
}

// Looking rows up

int VoiceActorListDialog::selectedRow() const
{
    // Takes the top row of the first selected range, so with several ranges the others do not
    // count. Without a selection the result is -1, which callers have to test.
    const QList<QTableWidgetSelectionRange> ranges = ui->tableWidget->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

// Compares pointers only. A widget that is no longer in the column gives -1.
int VoiceActorListDialog::rowOfWidget(QWidget* widget, int column) const
{
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        if (ui->tableWidget->cellWidget(row, column) == widget)
            return row;
    }
    return -1;
}

// Null for a row of the chooser, which has no such column. The same holds for the other cell
// widget getters below.
QComboBox* VoiceActorListDialog::languageCombo(int row) const
{
    return qobject_cast<QComboBox*>(ui->tableWidget->cellWidget(row, LanguageColumn));
}

QComboBox* VoiceActorListDialog::dialectCombo(int row) const
{
    return qobject_cast<QComboBox*>(ui->tableWidget->cellWidget(row, DialectColumn));
}

QLineEdit* VoiceActorListDialog::numberEdit(int row, int column) const
{
    return qobject_cast<QLineEdit*>(ui->tableWidget->cellWidget(row, column));
}

QPushButton* VoiceActorListDialog::playButton(int row) const
{
    return qobject_cast<QPushButton*>(ui->tableWidget->cellWidget(row, AuditionColumn));
}

// -1 stands for two cases that are treated alike: no entry selected, and the entry for no dubbing.
int VoiceActorListDialog::languageIdOfRow(int row) const
{
    QComboBox* combo = languageCombo(row);
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
}

// The shared map wins as long as it holds a non-empty tree; otherwise a tree received by this
// dialog is used. An unknown language gives an empty list.
QList<DubSpeakerInfo> VoiceActorListDialog::treeOf(int lang) const
{
    if (m_dubInfo && !m_dubInfo->value(lang).isEmpty())
        return m_dubInfo->value(lang);
    return m_receivedTrees.value(lang);
}

// QList::value returns a default node for an index outside the list, so an unselected dialect (-1)
// or an unknown tree ends in an empty voice list without a separate check.
QList<DubSpeakerInfo> VoiceActorListDialog::voicesOfRow(int row) const
{
    QComboBox* dialect = dialectCombo(row);
    return dialect ? treeOf(languageIdOfRow(row)).value(dialect->currentIndex()).children
                   : QList<DubSpeakerInfo>();
}

// Entries are added in tree order, which lets a list row serve as index into voicesOfRow. Callers
// block the list's signals: marking the current voice would otherwise run onVoiceRowChanged and
// replace the row's stored style by the first one.
void VoiceActorListDialog::fillVoiceList(const QList<DubSpeakerInfo>& voices,
                                         const QString& current)
{
    m_voiceList->clear();
    for (const DubSpeakerInfo& voice : voices) {
        auto* item = new QListWidgetItem(voice.name, m_voiceList);
        item->setData(kCodeRole, voice.code);
        if (voice.name == current)
            m_voiceList->setCurrentItem(item);
    }
}

// Works like fillVoiceList. A name that matches nothing leaves the list without a current entry,
// and here too the callers block the signals.
void VoiceActorListDialog::fillStyleList(const QList<DubSpeakerInfo>& styles,
                                         const QString& current)
{
    m_styleList->clear();
    for (const DubSpeakerInfo& style : styles) {
        auto* item = new QListWidgetItem(style.name, m_styleList);
        item->setData(kCodeRole, style.code);
        if (style.name == current)
            m_styleList->setCurrentItem(item);
    }
}

// The voice cascade

void VoiceActorListDialog::onLanguageChanged(QComboBox* combo)
{
    const int row = rowOfWidget(combo, LanguageColumn);
    if (row < 0)
        return;
    // Choosing no dubbing empties everything that depends on the language and ends any waiting for
    // a tree. An answer still under way for this row is turned away later, because the row's
    // language no longer matches.
    if (combo->currentData().toInt() == -1) {
        {
            const QSignalBlocker voices(m_voiceList);
            const QSignalBlocker styles(m_styleList);
            m_voiceList->clear();
            m_styleList->clear();
        }
        for (int column : {VoiceColumn, StyleColumn}) {
            ui->tableWidget->item(row, column)->setText(QString());
            ui->tableWidget->item(row, column)->setData(kCodeRole, QVariant());
        }
        const QSignalBlocker blocker(dialectCombo(row));
        dialectCombo(row)->clear();
        ui->tableWidget->item(row, NameColumn)->setData(kAwaitingTreeRole, false);
        return;
    }
    TreeRequest request;
    request.lang = combo->currentData().toInt();
    request.row = QPersistentModelIndex(ui->tableWidget->model()->index(row, NameColumn));
    // Queued before the signal is sent, because a listener that already has the tree may answer
    // during the emit, and applyDubInfo must then find the request.
    m_treeRequests << request;
    emit requestDubInfo(request.lang);
}

// A row waiting since the list was filled takes the first tree of its language that has
// dialects, whoever asked for it; an empty answer leaves it waiting with its stored choice.
// A changed row takes the answer to its own request, the oldest of that language first.
void VoiceActorListDialog::applyDubInfo(int lang, QList<DubSpeakerInfo> tree)
{
    if (!tree.isEmpty()) {
        // Kept so that treeOf can serve later rows and choices of this language even when the
        // shared map does not hold the tree.
        m_receivedTrees.insert(lang, tree);
        for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
            QTableWidgetItem* name = ui->tableWidget->item(row, NameColumn);
            if (name->data(kAwaitingTreeRole).toBool() && languageIdOfRow(row) == lang) {
                fillDialectCombo(row, tree);
                resolveRowVoice(row, tree);
            }
        }
    }
    // One answer settles one request. With 5, 7 and 5 waiting, an answer for 5 takes the first
    // entry and leaves 7 and 5, so a second row changed to the same language is served by the next
    // answer.
    int pending = -1;
    for (int i = 0; i < m_treeRequests.size() && pending < 0; ++i) {
        if (m_treeRequests.at(i).lang == lang)
            pending = i;
    }
    if (pending < 0)
        return;
    const TreeRequest request = m_treeRequests.takeAt(pending);
    // A request sent while the list was being filled belongs to no single row; the loop above has
    // already served the rows that were waiting.
    if (request.filling)
        return;
    // The row was deleted while its tree was under way.
    if (!request.row.isValid())
        return;
    const int row = request.row.row();
    // The old voice and style belong to the previous language. They go even if the answer turns
    // out to be outdated, since the row's language was changed in any case.
    for (int column : {VoiceColumn, StyleColumn}) {
        ui->tableWidget->item(row, column)->setText(QString());
        ui->tableWidget->item(row, column)->setData(kCodeRole, QVariant());
    }
    // The user has picked yet another language in the meantime. That choice queued its own
    // request, so this answer must not fill the dialect box.
    if (languageIdOfRow(row) != lang)
        return;
    // Selects the first dialect of the new language, or none if the tree is empty. It must be set
    // before fillDialectCombo, which reads the position from this role.
    ui->tableWidget->item(row, NameColumn)->setData(kStoredAccentRole, tree.isEmpty() ? -1 : 0);
    fillDialectCombo(row, tree);
    const QSignalBlocker styles(m_styleList);
    m_styleList->clear();
    // The first voice is chosen for the changed row only; another selected row keeps its own.
    const QSignalBlocker voices(m_voiceList);
    fillVoiceList(tree.value(0).children, QString());
    if (m_voiceList->count() > 0) {
        m_voiceList->setCurrentRow(0);
        if (selectedRow() == row)
            onVoiceRowChanged(0);
    }
}

void VoiceActorListDialog::onDialectChanged(QComboBox* combo)
{
    const int row = selectedRow();
    const int comboRow = rowOfWidget(combo, DialectColumn);
    if (row < 0 || comboRow < 0)
        return;
    for (int column : {VoiceColumn, StyleColumn}) {
        ui->tableWidget->item(row, column)->setText(QString());
        ui->tableWidget->item(row, column)->setData(kCodeRole, QVariant());
    }
    const QList<DubSpeakerInfo> tree = treeOf(languageIdOfRow(comboRow));
    const QSignalBlocker voices(m_voiceList);
    fillVoiceList(tree.value(combo->currentIndex()).children, QString());
    if (m_voiceList->count() > 0) {
        m_voiceList->setCurrentRow(0);
        onVoiceRowChanged(0);
    }
}

// Copies the chosen voice into the selected row, its name as text and its code as data, and goes
// on to the first style of that voice. Clearing the list reports -1, which is ignored so that the
// row keeps its voice.
void VoiceActorListDialog::onVoiceRowChanged(int index)
{
    const int row = selectedRow();
    if (row < 0 || index < 0)
        return;
    QListWidgetItem* voice = m_voiceList->item(index);
    QTableWidgetItem* voiceItem = ui->tableWidget->item(row, VoiceColumn);
    voiceItem->setText(voice->text());
    voiceItem->setData(kCodeRole, voice->data(kCodeRole));
    // List entries hold just a name and a code, so the styles are looked up in the tree again. The
    // size check covers a list that is longer than the voices now known for the row.
    const QList<DubSpeakerInfo> voices = voicesOfRow(row);
    const QList<DubSpeakerInfo> styles =
        index < voices.size() ? voices.at(index).children : QList<DubSpeakerInfo>();
    // The signals stay blocked while the first style is selected and onStyleRowChanged is called
    // directly, so the row is written exactly once. A voice without styles leaves the style cell
    // as it was.
    const QSignalBlocker blocker(m_styleList);
    fillStyleList(styles, QString());
    if (m_styleList->count() > 0) {
        m_styleList->setCurrentRow(0);
        onStyleRowChanged(0);
    }
}

// The last step of the chain. The text is what gets stored with the character; the code goes into
// an audition and into selectedVoiceCharacter.
void VoiceActorListDialog::onStyleRowChanged(int index)
{
    const int row = selectedRow();
    if (row < 0 || index < 0)
        return;
    QListWidgetItem* style = m_styleList->item(index);
    QTableWidgetItem* styleItem = ui->tableWidget->item(row, StyleColumn);
    styleItem->setText(style->text());
    styleItem->setData(kCodeRole, style->data(kCodeRole));
}

// Loads the selected row into the panel. The lists are filled with their signals blocked, so
// looking at a row does not change its voice or style.
void VoiceActorListDialog::onSelectionChanged()
{
    const int row = selectedRow();
    if (row < 0 || m_selectMode == 1)
        return;
    m_nameEdit->setText(ui->tableWidget->item(row, NameColumn)->text());
    m_actorEdit->setText(ui->tableWidget->item(row, ActorColumn)->text());
    {
        const QSignalBlocker voices(m_voiceList);
        const QSignalBlocker styles(m_styleList);
        m_voiceList->clear();
        m_styleList->clear();
        // Index 0 is the entry for no dubbing and -1 means no choice; in both cases the two lists
        // stay empty.
        if (languageCombo(row)->currentIndex() > 0) {
            const QList<DubSpeakerInfo> voiceNodes = voicesOfRow(row);
            const QString voiceName = ui->tableWidget->item(row, VoiceColumn)->text();
            fillVoiceList(voiceNodes, voiceName);
            if (const DubSpeakerInfo* voice = findByName(voiceNodes, voiceName))
                fillStyleList(voice->children, ui->tableWidget->item(row, StyleColumn)->text());
        }
    }
    const QSignalBlocker audition(m_auditionEdit);
    m_auditionEdit->setPlainText(playButton(row)->property(kAuditionProperty).toString());
}

// Keeps at most one character ticked: a new tick clears the others. Removing a tick passes the
// first check and does nothing, so having none ticked is possible.
void VoiceActorListDialog::onItemChanged(QTableWidgetItem* item)
{
    if (item->column() != NameColumn || item->checkState() != Qt::Checked)
        return;
    // Unchecking the other rows changes items too; the blocker keeps those changes from calling
    // this slot again.
    const QSignalBlocker blocker(ui->tableWidget);
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        if (row != item->row())
            ui->tableWidget->item(row, NameColumn)->setCheckState(Qt::Unchecked);
    }
}

// Loading

void VoiceActorListDialog::removeAllRows()
{
    ui->tableWidget->setRowCount(0);
    m_treeRequests.clear();
}

void VoiceActorListDialog::clearEditPanel()
{
    // The chooser has no panel, so there is nothing to clear.
    if (!m_panel)
        return;
    // Without the blockers the cleared audition field would write an empty text to the play button
    // of the selected row.
    const QSignalBlocker voices(m_voiceList);
    const QSignalBlocker styles(m_styleList);
    const QSignalBlocker audition(m_auditionEdit);
    m_nameEdit->clear();
    m_actorEdit->clear();
    m_auditionEdit->clear();
    m_voiceList->clear();
    m_styleList->clear();
}

// Starts over from the document of the model and does nothing without one. The task id is kept for
// saving, where -1 means that the server is not told.
void VoiceActorListDialog::loadVoiceCharacters(qint64 taskId)
{
    SubtitleModelBase* source = model();
    if (!source)
        return;
    // m_loadedCharacters is the baseline charactersChanged compares with, so both sets must start
    // equal.
    m_characters = m_loadedCharacters = source->documentInfo().characters;
    m_taskId = taskId;
    removeAllRows();
    clearEditPanel();
    // Gathers the names that at least one line uses; deleting such a character asks the user
    // first.
    QStringList names;
    for (int row = 0; row < source->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = source->dialogPointer(row);
        if (line && !line->character.isEmpty() && !names.contains(line->character))
            names << line->character;
    }
    m_referencedNames = names;
    fillRows();
}

// Every row is shown at once; the rows whose dialect tree is not known yet get their dialects
// when it arrives, and keep their stored positions until then.
void VoiceActorListDialog::fillRows()
{
    QList<int> requested;
    for (const SubCtx::VoiceCharacter& character : qAsConst(m_characters)) {
        addCharacterRow(character, 0);
        const int id = languageIdAt(character.actor.language);
        // Nothing to wait for: the language needs no dubbing or is unknown, no dialect was stored,
        // no map is set, or the tree was already used by addCharacterRow.
        if (id == -1 || character.actor.accent == -1 || !m_dubInfo || !treeOf(id).isEmpty())
            continue;
        ui->tableWidget->item(ui->tableWidget->rowCount() - 1, NameColumn)
            ->setData(kAwaitingTreeRole, true);
        // Several rows of one language share a single request; the answer fills each row that
        // carries the waiting mark.
        if (requested.contains(id))
            continue;
        requested << id;
        TreeRequest request;
        request.lang = id;
        request.filling = true;
        m_treeRequests << request;
    }
    // Sent after all rows are in place and marked. An answer may come back during the emit, and
    // applyDubInfo must then see every row that waits for it.
    for (int id : qAsConst(requested))
        emit requestDubInfo(id);
}

// Saving

bool VoiceActorListDialog::validateRow(int row)
{
    if (row >= ui->tableWidget->rowCount())
        return true;
    const QString name = ui->tableWidget->item(row, NameColumn)->text();
    if (name.isEmpty()) {
        toast(this, tr("Name cannot be empty!"));
        return false;
    }
    for (int other = 0; other < ui->tableWidget->rowCount(); ++other) {
        if (other != row && ui->tableWidget->item(other, NameColumn)->text() == name) {
            toast(this, tr("The current list contains the same character, please add again!"));
            return false;
        }
    }
    return true;
}

// A rate the engine cannot speak with is refused before anything is stored.
bool VoiceActorListDialog::validateRates(int row)
{
    for (int column : {SpeedColumn, VolumeColumn, PitchColumn}) {
        QLineEdit* edit = numberEdit(row, column);
        // The validator lets values such as "0.05" through, so speed and pitch need this lower
        // limit as well. Volume is exempt: "0.00" is accepted there and refused in the other two.
        // An empty field fails hasAcceptableInput.
        const bool tooLow = column != VolumeColumn && edit->text().toDouble() < kLeastRate;
        if (!edit->hasAcceptableInput() || tooLow) {
            toast(this, QStringLiteral("0.1-N"));
            return false;
        }
    }
    return true;
}

// Builds the character in the form it is stored: language and dialect as positions, voice and
// style as names. selectedVoiceCharacter delivers ids and codes instead, so the two results must
// not be mixed.
SubCtx::VoiceCharacter VoiceActorListDialog::storedCharacterOfRow(int row) const
{
    QTableWidget* table = ui->tableWidget;
    const QTableWidgetItem* name = table->item(row, NameColumn);
    SubCtx::VoiceCharacter character;
    character.name = name->text();
    character.track = name->data(kTrackRole).value<SubCtx::VoiceTrack>();
    SubCtx::VoiceActor& actor = character.actor;
    actor.voiceActor = table->item(row, ActorColumn)->text();
    const int language = languageCombo(row)->currentIndex();
    // A language position the box could not show is written back unchanged and not lost as -1.
    actor.language = language >= 0 ? language : name->data(kStoredLanguageRole).toInt();
    // With language 3 chosen, a stored dialect of 2 and the tree still missing, the empty dialect
    // box would give -1. The waiting mark makes the save keep 2.
    actor.accent = name->data(kAwaitingTreeRole).toBool() || language < 0
        ? name->data(kStoredAccentRole).toInt()
        : dialectCombo(row)->currentIndex();
    actor.voice = table->item(row, VoiceColumn)->text();
    actor.style = table->item(row, StyleColumn)->text();
    actor.speed = numberEdit(row, SpeedColumn)->text().toDouble();
    actor.volume = numberEdit(row, VolumeColumn)->text().toDouble();
    actor.pitch = numberEdit(row, PitchColumn)->text().toDouble();
    actor.audition = playButton(row)->property(kAuditionProperty).toString();
    return character;
}

// Rebuilds m_characters from the table, which also drops deleted rows. In the chooser the result
// is empty.
void VoiceActorListDialog::collectVoiceCharacters()
{
    m_characters.clear();
    if (m_selectMode == 1)
        return;
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        const SubCtx::VoiceCharacter character = storedCharacterOfRow(row);
        m_characters.insert(character.name, character);
    }
}

// With equal sizes it is enough to look up each loaded character: if all are found unchanged,
// there is no room for a new one. A rename shows as a missing key.
bool VoiceActorListDialog::charactersChanged() const
{
    if (m_characters.size() != m_loadedCharacters.size())
        return true;
    for (auto it = m_loadedCharacters.cbegin(); it != m_loadedCharacters.cend(); ++it) {
        if (!m_characters.contains(it.key()) || m_characters.value(it.key()) != it.value())
            return true;
    }
    return false;
}

// Sends the name and actor of each character and waits for the answer, at most kServerWaitLimitMs.
// On failure the message is shown and saveVoiceCharacters stops before it reports the characters
// as modified.
bool VoiceActorListDialog::pushCharacters()
{
    QList<QPair<QString, QString>> pairs;
    for (const SubCtx::VoiceCharacter& character : qAsConst(m_characters))
        pairs << qMakePair(character.name, character.actor.voiceActor);
    const qint64 taskId = m_taskId;
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("pushAllCharacters"),
        [taskId, &pairs](ServerRequest::SuccessCallback success,
                         ServerRequest::FailureCallback failure) {
            ServerRequest::pushAllCharacters(taskId, pairs, success, failure);
        },
        kServerWaitLimitMs);
    if (answer.succeeded)
        return true;
    qWarning() << "ServerRequest::pushAllCharacters error" << answer.code << answer.text;
    Common::informationBox(answer.text.isEmpty() ? tr("Network error") : answer.text, tr("OK"),
                           this);
    m_changed = false;
    return false;
}

// Goes row by row through validation and renames, then collects, compares, pushes and reports. It
// returns false for a refused row or a failed push, and true without sending anything if nothing
// differs from the loaded set.
bool VoiceActorListDialog::saveVoiceCharacters()
{
    QTableWidget* table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (!validateRow(row) || (m_selectMode == 0 && !validateRates(row)))
            return false;
        QTableWidgetItem* name = table->item(row, NameColumn);
        const QString saved = name->data(kSavedNameRole).toString();
        // A row from the new button has no saved name, so naming it is not a rename. If "Ann" was
        // saved and "Anna" is typed, the lines are moved to "Anna" and the saved name follows, so
        // the next save does not report the rename again.
        if (!saved.isEmpty() && saved != name->text()) {
            m_referencedNames.removeAll(saved);
            m_referencedNames << name->text();
            emit modifyDialogsVoiceCharacter(saved, name->text());
        }
        name->setData(kSavedNameRole, name->text());
    }
    collectVoiceCharacters();
    // Gives back the import and export buttons that on_newButton_clicked switched off.
    setEditButtonsEnabled(true);
    m_changed = charactersChanged();
    if (!m_changed)
        return true;
    if (m_taskId != -1 && !pushCharacters())
        return false;
    emit voiceCharactersModified(m_characters, m_taskId);
    return true;
}

SubCtx::SubtitleVoiceCharacters VoiceActorListDialog::voiceCharacters() const
{
    return m_characters;
}

// Delivers the character for use and not for storage. The chooser returns name and actor of the
// ticked row; the editor returns the selected row in full. If nothing is ticked or selected the
// character has no name.
SubCtx::VoiceCharacter VoiceActorListDialog::selectedVoiceCharacter() const
{
    QTableWidget* table = ui->tableWidget;
    SubCtx::VoiceCharacter character;
    if (m_selectMode == 1) {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, NameColumn)->checkState() == Qt::Checked) {
                character.name = table->item(row, NameColumn)->text();
                character.actor.voiceActor = table->item(row, ActorColumn)->text();
                break;
            }
        }
        return character;
    }
    const QList<QTableWidgetItem*> selected = table->selectedItems();
    if (selected.isEmpty())
        return character;
    const int row = selected.first()->row();
    const QTableWidgetItem* name = table->item(row, NameColumn);
    character.name = name->text();
    character.track = name->data(kTrackRole).value<SubCtx::VoiceTrack>();
    SubCtx::VoiceActor& actor = character.actor;
    actor.voiceActor = table->item(row, ActorColumn)->text();
    // From here on ids and codes are used where storedCharacterOfRow has positions and names: the
    // language id, the voice code joined with the dialect code, and the style code.
    actor.language = languageIdOfRow(row);
    actor.voice = SubCtx::joinedVoiceCodes(table->item(row, VoiceColumn)->data(kCodeRole).toString(),
                                           dialectCombo(row)->currentData().toString());
    actor.style = table->item(row, StyleColumn)->data(kCodeRole).toString();
    actor.speed = numberEdit(row, SpeedColumn)->text().toDouble();
    actor.volume = numberEdit(row, VolumeColumn)->text().toDouble();
    actor.pitch = numberEdit(row, PitchColumn)->text().toDouble();
    actor.audition = playButton(row)->property(kAuditionProperty).toString();
    return character;
}

// Ticks a character in the chooser by name. Setting the tick runs onItemChanged, which clears any
// other; an unknown name leaves the ticks as they are.
void VoiceActorListDialog::checkVoiceCharacter(const QString& name)
{
    if (m_selectMode != 1)
        return;
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        if (ui->tableWidget->item(row, NameColumn)->text() == name) {
            ui->tableWidget->item(row, NameColumn)->setCheckState(Qt::Checked);
            return;
        }
    }
}

void VoiceActorListDialog::setEditButtonsEnabled(bool enabled)
{
    for (QPushButton* button : {ui->newButton, ui->importButton, ui->exportButton,
                                ui->deleteButton, ui->saveButton})
        button->setEnabled(enabled);
}

// Audition

void VoiceActorListDialog::setAuditionButtonsEnabled(bool enabled)
{
    m_auditionButton->setEnabled(enabled);
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row)
        playButton(row)->setEnabled(enabled);
}

// Speaks the panel's text with the voice of the selected row, using the values in the cells
// whether saved or not. Without a row, a text or a language nothing is sent.
void VoiceActorListDialog::startAudition()
{
    const int row = selectedRow();
    const QString text = m_auditionEdit->toPlainText().trimmed();
    if (row < 0 || text.isEmpty())
        return;
    SubCtx::SubtitleDialog line;
    // Text and voice must go to the same side of the line, original or translation, as the global
    // setting says.
    const bool translation = GlobalSettings::instance()->dubTargetIsTranslation;
    (translation ? line.ext.translation : line.ext.original) = text;
    SubCtx::DubData& record = translation ? line.dubTrans : line.dubOrigin;
    record.lang = languageIdOfRow(row);
    record.langCode = dialectCombo(row)->currentData().toString();
    record.voiceCode = ui->tableWidget->item(row, VoiceColumn)->data(kCodeRole).toString();
    record.styleCode = ui->tableWidget->item(row, StyleColumn)->data(kCodeRole).toString();
    record.speed = numberEdit(row, SpeedColumn)->text().trimmed().toDouble();
    record.volume = numberEdit(row, VolumeColumn)->text().trimmed().toDouble();
    record.pitch = numberEdit(row, PitchColumn)->text().trimmed().toDouble();
    record.videoScale = 1.0;
    record.status = 1;
    if (record.lang == -1)
        return;
    // The line is stored and the buttons disabled before the signal goes out. An answer that comes
    // during the emit needs both, as auditonComple ignores results while the button is enabled.
    m_auditionLine = line;
    setAuditionButtonsEnabled(false);
    emit dubDialog(-1, line);
}

// An enabled button means this dialog has no audition running, so the result is not for it.
// Otherwise the buttons are released first, whether the audition worked or not.
void VoiceActorListDialog::auditonComple(int retCode, QString errStr, QString filepath,
                                         int duration)
{
    if (!m_auditionButton || m_auditionButton->isEnabled())
        return;
    setAuditionButtonsEnabled(true);
    if (retCode == 0) {
        const bool translation = GlobalSettings::instance()->dubTargetIsTranslation;
        SubCtx::DubData& record = translation ? m_auditionLine.dubTrans : m_auditionLine.dubOrigin;
        // The kept line becomes a finished one, with the file path in the record's text, and can
        // be played like any other.
        record.status = 3;
        record.text = filepath;
        record.duration = duration;
        emit playSound(m_auditionLine);
        return;
    }
    Common::informationBox(errStr.isEmpty() ? tr("Failed to generate temporary dubbing file")
                                            : errStr,
                           tr("OK"), nullptr);
    // This code additionally clears the model's serial number, after the user has seen the
    // message.
    if (retCode == 2 && model())
        model()->setDubSerialNo(QString());
}

// Line counts

void VoiceActorListDialog::onStatistical()
{
    SubtitleModelBase* source = model();
    if (!source || !isVisible())
        return;
    QHash<QString, int> counts;
    for (int row = 0; row < source->rowCount(); ++row) {
        if (const SubCtx::SubtitleDialog* line = source->dialogPointer(row))
            ++counts[line->character];
    }
    QCoreApplication::processEvents();
    const SubCtx::SubtitleVoiceCharacters characters = source->documentInfo().characters;
    // A character no line uses is missing from the counts, and value() gives 0 for it. That zero
    // is sent too, since it is what removes the name from m_referencedNames.
    for (const SubCtx::VoiceCharacter& character : characters)
        emit vcStatisticsChanged(character, counts.value(character.name));
    VoiceCharacterObserver::showCounts(ui->tableWidget->findChildren<VoiceCharacterObserver*>(),
                                       characters, counts);
}

// Corrects the list of used names at each count. Between two counts, renaming and deleting update
// it themselves.
void VoiceActorListDialog::onStatisticsChanged(const SubCtx::VoiceCharacter& character, int count)
{
    if (count > 0 && !m_referencedNames.contains(character.name))
        m_referencedNames << character.name;
    else if (count == 0)
        m_referencedNames.removeAll(character.name);
}

// Buttons

void VoiceActorListDialog::on_newButton_clicked()
{
    addCharacterRow(SubCtx::VoiceCharacter(), 0);
    ui->tableWidget->selectRow(ui->tableWidget->rowCount() - 1);
    setEditButtonsEnabled(false);
    for (QPushButton* button : {ui->saveButton, ui->deleteButton, ui->newButton})
        button->setEnabled(true);
    clearEditPanel();
}

void VoiceActorListDialog::on_deleteButton_clicked()
{
    // The names are gathered before anything is removed, because removing a row destroys the items
    // the selection returned. The selection lists one item per column, so each name would
    // otherwise appear many times.
    QStringList names;
    for (const QTableWidgetItem* item : ui->tableWidget->selectedItems()) {
        const QString name = ui->tableWidget->item(item->row(), NameColumn)->text();
        if (!names.contains(name))
            names << name;
    }
    for (const QString& name : qAsConst(names)) {
        if (m_referencedNames.contains(name)) {
            // Declining ends the whole deletion; rows of names handled earlier in the loop are
            // already gone.
            if (!Common::questionBox(tr("The current character has been referenced.  Are you "
                                        "sure you want to delete it?"),
                                     this))
                return;
            m_referencedNames.removeAll(name);
            // The lines are told at once, with an empty name as the replacement, whereas
            // m_characters follows at the next save or export.
            emit modifyDialogsVoiceCharacter(name, QString());
        }
        for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
            if (ui->tableWidget->item(row, NameColumn)->text() == name) {
                ui->tableWidget->removeRow(row);
                break;
            }
        }
        clearEditPanel();
    }
}

void VoiceActorListDialog::on_importButton_clicked()
{
    const QString filter = QCoreApplication::translate("Application", "JsonFileFilter");
    const QString path = Common::getOpenFileName(this, QString(), QString(), filter);
    if (path.isEmpty())
        return;
    // The file's reader tells the user itself when the file is not a character file.
    SubCtx::SubtitleVoiceCharacters imported;
    // The present rows are removed only after the file has been read, so a refused file leaves the
    // table as it was.
    if (!readCharacterFile(path, imported))
        return;
    removeAllRows();
    clearEditPanel();
    // The loaded baseline is left alone, so imported characters that differ from it count as
    // changes at the next save.
    m_characters = imported;
    fillRows();
}

void VoiceActorListDialog::on_exportButton_clicked()
{
    const QString filter = QCoreApplication::translate("Application", "JsonFileFilter");
    const QString path = Common::getSaveFileName(this, QString(), QString(), filter);
    if (path.isEmpty())
        return;
    // Writes the table as it stands, including edits that have not been saved yet.
    collectVoiceCharacters();
    writeCharacterFile(path, m_characters);
}

// In the chooser this is the button labelled "Ok" and closes the dialog, after which
// selectedVoiceCharacter can be read. In the editor it saves and the dialog stays open.
void VoiceActorListDialog::on_saveButton_clicked()
{
    if (m_selectMode == 1)
        accept();
    else
        saveVoiceCharacters();
}

void VoiceActorListDialog::on_closeButton_clicked()
{
    close();
}

// Saves and then makes the language cell of the selected row current, or that of the first row if
// none is selected. An empty table has no cell to go to.
void VoiceActorListDialog::onConfirmVoiceActors()
{
    saveVoiceCharacters();
    const int row = selectedRow();
    if (row >= 0)
        ui->tableWidget->setCurrentCell(row, LanguageColumn);
    else if (ui->tableWidget->rowCount() > 0)
        ui->tableWidget->setCurrentCell(0, LanguageColumn);
}
