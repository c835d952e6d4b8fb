/*
 * Shows two subtitle files side by side so that they can be compared, edited and saved. Each half
 * is a Side, a model with its table, path box, status label and compare box, and the same helpers
 * serve both. A file arrives through the browse button or a drop on a table; loadSubtitleFile then
 * reads and shows it. Both halves share one undo stack, which a successful load on either side
 * clears. Undo, redo, loading and a change of compare box all end in updateCompareResult. Buttons
 * reach their slots through object names, so renaming only one of the two breaks the link.
 */
#include "Frames/filetools/mixsubtitledialog.h"

#include "Frames/filetools/textfilepreviewdialog.h"

#include "Frames/filetools/mixsubtitledelegate.h"
#include "Frames/filetools/mixsubtitlemodel.h"
#include "core/common_files.h"
#include "core/delaytask.h"
#include "core/languagehelper.h"
#include "formats/common_subtitlefiles.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/messagewidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QToolTip>
#include <QUndoStack>
#include <QVBoxLayout>

#include <memory>

namespace {

// One instance for the whole process, built on first use. An entry left unset means the built-in
// behaviour in runPreview, revealFile and execChild.
MixSubtitleDialog::Services& services()
{
    static MixSubtitleDialog::Services current;
    return current;
}

QPushButton* namedButton(const char* name, const QString& text, int width, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // connectSlotsByName later pairs this name with a slot: closeButton goes with
    // on_closeButton_clicked.
    button->setObjectName(QLatin1String(name));
    // At least the form's width: a translation's longer words widen it rather than being cut.
    button->setMinimumWidth(width);
    button->setFixedHeight(28);
    // Push buttons in a QDialog are auto-default otherwise, and Enter could press one of them.
    button->setAutoDefault(false);
    return button;
}

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QString sideName(const QString& prefix, const char* name)
{
    // "left" and "BrowseButton" give leftBrowseButton, the name inside
    // on_leftBrowseButton_clicked.
    return prefix + QLatin1String(name);
}

} // namespace

void MixSubtitleDialog::setServices(const Services& replacement)
{
    // The whole set is replaced, so an entry not filled in the new one falls back to its default.
    services() = replacement;
}

const QPair<QString, QString>& MixSubtitleDialog::defaultTag()
{
    static const QPair<QString, QString> tag(QStringLiteral("默认标记"), QStringLiteral("默认标记"));
    return tag;
}

MixSubtitleDialog::MixSubtitleDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MixSubtitleDialog"));
    setWindowTitle(tr("Mix Subtitle"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1399, 681);
    m_undoStack = new QUndoStack(this);
    m_toolTipTask = new DelayTask(DelayTask::Restart, this);
    m_toolTipTask->setInterval(500);
    // Both models have to exist before buildForm, which hands them to the tables.
    m_left.model = new MixSubtitleModel(this);
    m_right.model = new MixSubtitleModel(this);
    // The two sheets form one text, so where two rules weigh the same the one from
    // mix_subtitle.qss wins.
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_making.qss"))
                  + Common::readTextFile(QStringLiteral(":/qss/mix_subtitle.qss")));
    buildForm();
    // Needs the tables, their selection models and the undo and redo buttons, all of which
    // buildForm makes.
    coupleTables();
    addShortcuts();
    // Runs after buildForm because it searches the existing children by object name; a widget
    // added later would not be connected.
    QMetaObject::connectSlotsByName(this);
}

MixSubtitleDialog::~MixSubtitleDialog() = default;

void MixSubtitleDialog::buildForm()
{
    auto* main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout_3"));
    main->setSpacing(6);
    main->setContentsMargins(11, 11, 11, 11);
    auto* halves = new QHBoxLayout;
    halves->setObjectName(QStringLiteral("horizontalLayout_7"));
    halves->addWidget(buildHalf(m_left, QStringLiteral("left"), tr("Left compare content"), true));
    halves->addWidget(
        buildHalf(m_right, QStringLiteral("right"), tr("Right compare content"), false));
    main->addLayout(halves);

    auto* bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout_6"));
    bottom->addStretch();
    m_undoButton = namedButton("undoButton", tr("Undo"), 80, this);
    m_redoButton = namedButton("redoButton", tr("Redo"), 80, this);
    // A new stack has nothing to undo or redo, and its signals report changes only, so the
    // starting state is set by hand.
    m_undoButton->setEnabled(false);
    m_redoButton->setEnabled(false);
    bottom->addWidget(m_undoButton);
    bottom->addWidget(m_redoButton);
    bottom->addStretch();
    bottom->addWidget(namedButton("mixButton", tr("Mix"), 80, this));
    bottom->addWidget(namedButton("closeButton", tr("Close"), 70, this));
    main->addLayout(bottom);
}

// Builds one half and stores in side the widgets that are needed later. The prefix keeps the
// object names of the halves apart; left picks the direction of the copy buttons and, through
// setUpTable, which columns are hidden.
QWidget* MixSubtitleDialog::buildHalf(Side& side, const QString& prefix,
                                      const QString& compareLabel, bool left)
{
    auto* half = new QWidget(this);
    auto* column = new QVBoxLayout(half);
    column->setContentsMargins(0, 0, 0, 0);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(
        namedLabel(left ? QStringLiteral("label") : QStringLiteral("label_2"), tr("Subtitle:"),
                   half));
    side.fileEdit = new QLineEdit(half);
    side.fileEdit->setObjectName(sideName(prefix, "SubFileEdit"));
    // saveSide writes to the path in this box, so it must not be changed by typing;
    // loadSubtitleFile sets it.
    side.fileEdit->setReadOnly(true);
    side.fileEdit->setFixedHeight(28);
    fileRow->addWidget(side.fileEdit);
    fileRow->addWidget(
        Common::folderButton(qPrintable(sideName(prefix, "BrowseButton")), half));
    column->addLayout(fileRow);

    side.table = new QTableView(half);
    side.table->setObjectName(sideName(prefix, "SubTable"));
    setUpTable(side, left);
    column->addWidget(side.table);

    auto* statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(0, 0, 0, 0);
    side.statusLabel =
        namedLabel(sideName(prefix, "StatusLabel"), tr("No subtitle loaded"), half);
    statusRow->addWidget(side.statusLabel);
    statusRow->addStretch();
    statusRow->addWidget(namedLabel(left ? QStringLiteral("label_3") : QStringLiteral("label_4"),
                                    compareLabel, half));
    side.compareCombo = new QComboBox(half);
    side.compareCombo->setObjectName(sideName(prefix, "CompareCombo"));
    side.compareCombo->setView(new QListView(side.compareCombo));
    side.compareCombo->setFixedHeight(28);
    // Filled before connectSlotsByName runs, so the index change from -1 to 0 does not reach the
    // compare slot while the form is still unfinished.
    side.compareCombo->addItems({tr("All"), tr("Translation"), tr("Original")});
    statusRow->addWidget(side.compareCombo);
    column->addLayout(statusRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    // qPrintable points into a temporary that lives until the end of the statement; namedButton
    // copies the name before that.
    buttonRow->addWidget(
        namedButton(qPrintable(sideName(prefix, "InsertBeforeButton")), tr("Insert before"), 80,
                    half));
    buttonRow->addWidget(
        namedButton(qPrintable(sideName(prefix, "InsertAfterButton")), tr("Insert after"), 80,
                    half));
    buttonRow->addWidget(
        namedButton(qPrintable(sideName(prefix, "RemoveButton")), tr("Remove lines"), 80, half));
    buttonRow->addWidget(
        namedButton(qPrintable(sideName(prefix, "SaveFileButton")), tr("Save file"), 80, half));
    if (left) {
        buttonRow->addWidget(
            namedButton("copyAssToRightButton", tr("Copy ass code ->"), 120, half));
        buttonRow->addWidget(namedButton("copyToRightButton", tr("Copy ->"), 80, half));
    } else {
        buttonRow->addWidget(
            namedButton("copyAssToLeftButton", tr("<- Copy ass code"), 120, half));
        buttonRow->addWidget(namedButton("copyToLeftButton", tr("<- Copy"), 80, half));
    }
    column->addLayout(buttonRow);
    return half;
}

void MixSubtitleDialog::setUpTable(Side& side, bool left)
{
    QTableView* table = side.table;
    table->setModel(side.model);
    table->setItemDelegate(new MixSubtitleDelegate(table));
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // Editing in the cell is off; a double click goes to onTableViewDoubleClicked instead.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setGridStyle(Qt::NoPen);
    table->verticalHeader()->setDefaultSectionSize(40);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->hide();
    table->setAutoScroll(false);
    table->setAcceptDrops(true);
    table->viewport()->setAcceptDrops(true);
    // Without tracking, mouse moves arrive only while a button is held, and eventFilter could not
    // offer a tool tip on hovering.
    table->viewport()->setMouseTracking(true);
    // The filter sits on both objects, since mouse and drop events of a scroll area go to its
    // viewport; sideOf accepts either.
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);

    const QStringList headers{tr("Index"),         tr("Start time"),      tr("End time"),
                              tr("Subtitle"),      tr("Subtitle diff"),   tr("Start time diff"),
                              tr("End time diff")};
    // One width per column, in the order of the headers. A new column needs an entry here too, or
    // the loop below reads past the end of the array.
    const int widths[] = {80, 120, 120, 400, 100, 100, 100};
    side.model->setHorizontalHeaderLabels(headers);
    for (int column = 0; column < MixSubtitleModel::ColumnCount; ++column)
        Common::setColumnWidthAtLeast(table, column, widths[column]);
    // Both sides use the same model class; the columns from TextDiffColumn on are shown on the
    // right only.
    if (left)
        for (int column = MixSubtitleModel::TextDiffColumn;
             column < MixSubtitleModel::ColumnCount; ++column)
            table->hideColumn(column);
    connect(table, &QTableView::doubleClicked, this, &MixSubtitleDialog::onTableViewDoubleClicked);
    connect(table, &QTableView::customContextMenuRequested, this,
            &MixSubtitleDialog::onTableViewContextMenuRequested);
}

void MixSubtitleDialog::coupleTables()
{
    // Each bar drives the other. valueChanged is emitted only when the value really changes, which
    // ends the exchange.
    connect(m_left.table->verticalScrollBar(), &QScrollBar::valueChanged,
            m_right.table->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_right.table->verticalScrollBar(), &QScrollBar::valueChanged,
            m_left.table->verticalScrollBar(), &QScrollBar::setValue);
    // Selects in one table the current row of the other. The partner's own selectionChanged then
    // calls back with the roles swapped, and the test for equal rows stops it there. selectRow
    // ignores a row the partner does not have, so a shorter table keeps its selection.
    const auto follow = [](QTableView* from, QTableView* to) {
        const int row = Common::currentRow(from);
        if (row == Common::currentRow(to))
            return;
        // Only here, so that the partner scrolls to the row but a click never scrolls.
        to->setAutoScroll(true);
        to->selectRow(row);
        to->setAutoScroll(false);
    };
    // These connections belong to the present selection models. Calling setModel on a table again
    // would give it a new one and leave the coupling behind.
    connect(m_left.table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, follow] { follow(m_left.table, m_right.table); });
    connect(m_right.table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, follow] { follow(m_right.table, m_left.table); });
    connect(m_undoStack, &QUndoStack::canUndoChanged, m_undoButton, &QPushButton::setEnabled);
    connect(m_undoStack, &QUndoStack::canRedoChanged, m_redoButton, &QPushButton::setEnabled);
}

void MixSubtitleDialog::addShortcuts()
{
    // The connection holds its own copy of the action, and the shortcut is a child of the dialog,
    // so both last as long as the window.
    const auto add = [this](QKeySequence::StandardKey key, std::function<void()> action) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    // The button's state is the test, so key and button agree on whether there is a step to undo.
    add(QKeySequence::Undo, [this] {
        if (m_undoButton->isEnabled())
            on_undoButton_clicked();
    });
    add(QKeySequence::Redo, [this] {
        if (m_redoButton->isEnabled())
            on_redoButton_clicked();
    });
    // Copy, Delete and Paste act on the table with the keyboard focus and do nothing when neither
    // table has it.
    add(QKeySequence::Copy, [this] {
        if (Side* side = focusedSide())
            copyDialog(*side);
    });
    add(QKeySequence::Delete, [this] {
        if (Side* side = focusedSide())
            removeDialogs(*side);
    });
    add(QKeySequence::Paste, [this] {
        if (Side* side = focusedSide())
            pasteDialog(*side);
    });
}

MixSubtitleDialog::FilePreview MixSubtitleDialog::runPreview(QWidget* parent, const QString& path)
{
    if (services().previewFile)
        return services().previewFile(parent, path);
    TextFilePreviewDialog dialog(path, parent);
    FilePreview preview;
    // The codec and languages below are filled in after a cancel as well, so a caller has to check
    // accepted before using them.
    preview.accepted = execChild(dialog) == QDialog::Accepted;
    preview.codecName = dialog.codecName();
    preview.languages = dialog.translationProperty();
    return preview;
}

void MixSubtitleDialog::revealFile(const QString& path)
{
    if (services().showInExplorer)
        services().showInExplorer(path);
    else
        Common::showInExplorer(path);
}

// Runs a child dialog modally, or lets a replaced execDialog supply the result. Callers compare it
// with QDialog::Accepted, so a replacement must return the same codes.
int MixSubtitleDialog::execChild(QDialog& dialog)
{
    return services().execDialog ? services().execDialog(dialog) : dialog.exec();
}

void MixSubtitleDialog::on_leftBrowseButton_clicked()
{
    browse(m_left);
}

void MixSubtitleDialog::on_rightBrowseButton_clicked()
{
    browse(m_right);
}

void MixSubtitleDialog::browse(Side& side)
{
    const QString path = Common::getOpenFileName(
        this, tr("Open"), QString(),
        QCoreApplication::translate("Application", "SrtAssZvumlFileFilter"));
    if (!path.isEmpty())
        loadSubtitleFile(path, side);
}

// Puts a file on one side. A project file skips the preview and brings its own languages; any
// other file needs an accepted preview, whose codec and languages are then used.
void MixSubtitleDialog::loadSubtitleFile(const QString& path, Side& side)
{
    const bool project = Common::isProjectFile(path);
    FilePreview preview;
    if (!project) {
        preview = runPreview(this, path);
        if (!preview.accepted)
            return;
    }
    // The file is read in full before anything changes, so a bad file leaves both sides and
    // their history as they were.
    SubCtx::SubtitleData document;
    if (!readDocument(path, preview, document)) {
        Common::informationBox(
            tr("The file cannot be read as subtitles:\n%1").arg(QDir::toNativeSeparators(path)),
            tr("OK"), this);
        return;
    }
    m_undoStack->clear();
    side.fileEdit->setText(QDir::toNativeSeparators(path));
    side.model->setTranslationProperty(project ? document.languages : preview.languages);
    side.model->load(document);
    // The label reads the languages back from the model, so it shows what the side really holds.
    updateStatusLabel(side.statusLabel, side.model->translationProperty());
    updateCompareResult(0);
}

// Fills document and returns false when reading or parsing fails. A codec picked in the preview is
// used as given; project files, and previews with an empty codec name, go through readFileAuto.
bool MixSubtitleDialog::readDocument(const QString& path, const FilePreview& preview,
                                     SubCtx::SubtitleData& document)
{
    const bool project = Common::isProjectFile(path);
    QString text;
    if (project || preview.codecName.isEmpty()) {
        if (Encoding::readFileAuto(path, text).isEmpty())
            return false;
    } else if (!Encoding::readFile(path, preview.codecName.toLatin1(), text)) {
        return false;
    }
    const std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::createForFile(path));
    // The reader gets the chosen languages before it parses. For a project they are taken from the
    // parsed document instead.
    if (!project)
        reader->setTranslationProperty(preview.languages);
    if (!reader->parse(text, document))
        return false;
    // Done for every format, so a model is given only merged documents.
    document.mergeParts();
    return true;
}

void MixSubtitleDialog::updateStatusLabel(QLabel* label, const TranslationProperty& property)
{
    LanguageInfo original;
    LanguageHelper::instance()->findById(property.originalLanguage, &original);
    QString translation = tr("Ignored");
    LanguageInfo info;
    // -1 stands for no translation and skips the lookup. Both it and an id that is not found leave
    // the text at Ignored.
    if (property.translationLanguage != -1
        && LanguageHelper::instance()->findById(property.translationLanguage, &info))
        translation = info.name;
    label->setText(tr("Original: %1 Translation: %2").arg(original.name, translation));
}

void MixSubtitleDialog::on_leftCompareCombo_currentIndexChanged(int)
{
    updateCompareResult(0);
}

void MixSubtitleDialog::on_rightCompareCombo_currentIndexChanged(int)
{
    updateCompareResult(0);
}

void MixSubtitleDialog::on_leftSaveFileButton_clicked()
{
    saveSide(m_left);
}

void MixSubtitleDialog::on_rightSaveFileButton_clicked()
{
    saveSide(m_right);
}

void MixSubtitleDialog::saveSide(const Side& side)
{
    // The box shows native separators, which are turned back before writing. An empty box means
    // there is no path to save to.
    const QString path = side.fileEdit->text();
    if (path.isEmpty()) {
        Common::informationBox(tr("No subtitle file is loaded on this side."), tr("OK"), this);
        return;
    }
    // Answering no returns before anything is written. Other formats are written over the file in
    // the box without a question.
    if (side.model->documentInfo().format == 6
        && !Common::questionBox(tr("The current file is a ZVUML project file. If it is saved, the "
                                   "Part information will be lost. Are you sure to save it?"),
                                this))
        return;
    if (!side.model->saveToFile(QDir::fromNativeSeparators(path))) {
        Common::informationBox(tr("The file cannot be written:\n%1").arg(path), tr("OK"), this);
        return;
    }
    Common::showMessage(this, tr("Save successfully."), QSize(200, 80), 3000);
}

void MixSubtitleDialog::on_undoButton_clicked()
{
    m_undoStack->undo();
    // The step may have changed either side, so the comparison is worked out again.
    updateCompareResult(0);
}

void MixSubtitleDialog::on_redoButton_clicked()
{
    m_undoStack->redo();
    updateCompareResult(0);
}

void MixSubtitleDialog::on_closeButton_clicked()
{
    // The window is only hidden: both models, their edits and the undo history stay for the next
    // time it is shown.
    hide();
}

MixSubtitleDialog::Side* MixSubtitleDialog::sideOf(QObject* tableOrViewport)
{
    // The left side has to come first. Its filter is installed while the right half is not yet
    // built, and a match on the left returns before m_right.table is used.
    for (Side* side : {&m_left, &m_right})
        if (tableOrViewport == side->table || tableOrViewport == side->table->viewport())
            return side;
    return nullptr;
}

MixSubtitleDialog::Side* MixSubtitleDialog::focusedSide()
{
    // The focus is on the table itself, not on its viewport. With the focus in a box or on a
    // button the result is null, which callers must check.
    if (m_left.table->hasFocus())
        return &m_left;
    if (m_right.table->hasFocus())
        return &m_right;
    return nullptr;
}

bool MixSubtitleDialog::eventFilter(QObject* watched, QEvent* event)
{
    Side* side = sideOf(watched);
    if (!side)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events. Anything
        // with URLs is accepted here; the kind of file is checked only in dropFile.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasUrls())
            break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop:
        return dropFile(*side, event);
    case QEvent::MouseMove:
        // rowAt and columnAt expect viewport coordinates, so moves seen on the table itself are
        // passed over. The cell is fixed now, while showCellToolTip asks for the cursor position
        // when it runs.
        if (watched == side->table->viewport()) {
            const QPoint position = static_cast<QMouseEvent*>(event)->pos();
            const int row = side->table->rowAt(position.y());
            const int column = side->table->columnAt(position.x());
            m_toolTipTask->post([this, side, row, column] { showCellToolTip(*side, row, column); });
        }
        break;
    case QEvent::Leave:
        if (watched == side->table->viewport()) {
            // Hidden directly here, not by way of the task.
            QToolTip::hideText();
            m_toolTipTask->post(nullptr);
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Returning true tells eventFilter that the drop is dealt with; a drop without URLs returns false
// and goes on to the table.
bool MixSubtitleDialog::dropFile(Side& side, QEvent* event)
{
    const auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drop->mimeData()->urls();
    if (urls.isEmpty())
        return false;
    // Only the first URL counts. toLocalFile is empty for one that is not a local file, such as a
    // web address, and nothing is loaded then.
    const QString path = urls.first().toLocalFile();
    if (!path.isEmpty() && (Common::isSubtitleFile(path) || Common::isTextFile(path)))
        loadSubtitleFile(path, side);
    // Also true for a file of an unsuitable kind, which is ignored without a message.
    return true;
}

void MixSubtitleDialog::showCellToolTip(const Side& side, int row, int column)
{
    // rowAt gives -1 below the last row, so empty space hides the tip, as does any column but the
    // text.
    if (row < 0 || column != MixSubtitleModel::TextColumn) {
        QToolTip::hideText();
        return;
    }
    const QStandardItem* cell = side.model->item(row, MixSubtitleModel::TextColumn);
    // item gives null for an empty cell, or for a row that has been removed since the mouse moved.
    // showText with an empty string hides the tip, so neither case needs its own branch.
    QToolTip::showText(QCursor::pos(), cell ? cell->text() : QString(), side.table);
}
