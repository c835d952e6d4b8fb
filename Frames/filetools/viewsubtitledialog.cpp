/*
 * Reads one subtitle file into m_document and mirrors its primary lines in a four-column table. A
 * browse click or a drop ends in loadFile, which gets languages and codec from a preview unless
 * the file is a project, parses the text, stores the result and has showLines rebuild the rows.
 * Table row n stands for primaryPart.dialogs.at(n), and doCopy depends on this when it turns
 * selected rows back into lines. The form must be built before the model is attached and before
 * slots are connected by name.
 */
#include "Frames/filetools/viewsubtitledialog.h"

#include "Frames/filetools/textfilepreviewdialog.h"
#include "core/common_files.h"
#include "document/subctx_lines.h"
#include "document/subctx_time.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "table/subtitletableeditor.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

QStandardItem* centredItem(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// The set the preview showed the text in; the file's own guess when that set cannot read it.
QString readText(const QString& path, const QString& codecName)
{
    // An empty codec name, which loadFile passes for project files, skips the first read and goes
    // straight to detection.
    QString text;
    if (codecName.isEmpty() || !Encoding::readFile(path, codecName.toLatin1(), text))
        Encoding::readFileAuto(path, text);
    return text;
}

} // namespace

ViewSubtitleDialog::ViewSubtitleDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    buildForm();
    setAcceptDrops(true);
    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHorizontalHeaderLabels(
        {tr("Index"), tr("Start time"), tr("End time"), tr("Dialog text")});
    // The model must be set before the widths, because the header has no sections until the model
    // supplies its four columns.
    m_table->setModel(m_model);
    // Index gets 80 pixels and the two time columns 120 each; the text column takes what remains
    // through the stretched last section.
    for (int column = 0; column < 3; ++column)
        m_table->setColumnWidth(column, column == 0 ? 80 : 120);
    m_table->horizontalHeader()->setStretchLastSection(true);
    new QShortcut(QKeySequence::Copy, this, this, &ViewSubtitleDialog::doCopy);
    auto* drops = new DragDropProxy(this);
    drops->setTarget(this);
    connect(drops, &DragDropProxy::dropTriggered, this, &ViewSubtitleDialog::onDropped);
    // Binds the on_<objectName>_<signal> slots, so it has to run after buildForm has created and
    // named the children. Renaming "closeButton", for example, would silently detach
    // on_closeButton_clicked.
    QMetaObject::connectSlotsByName(this);
}

void ViewSubtitleDialog::buildForm()
{
    setObjectName(QStringLiteral("ViewSubtitleDialog"));
    setWindowTitle(tr("View subtitle"));
    resize(800, 576);
    m_fileEdit = new QLineEdit(this);
    m_fileEdit->setObjectName(QStringLiteral("fileEdit"));
    m_fileEdit->setFixedHeight(28);
    auto* browse = Common::folderButton("browseButton", this);
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(new QLabel(tr("Subtitle file"), this));
    topRow->addWidget(m_fileEdit, 1);
    topRow->addWidget(browse);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("subtitleTable"));
    // With this policy the table emits customContextMenuRequested, which the slot connected by
    // name answers with the Copy menu.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Whole rows are selected because doCopy works on lines, not on single cells.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->setAutoScroll(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->setDefaultSectionSize(40);

    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(70, 28);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addStretch(1);
    bottomRow->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topRow);
    layout->addWidget(m_table, 1);
    layout->addLayout(bottomRow);
}

// Nothing shown is touched until the preview has been accepted, so the early return keeps path,
// table and m_document in step. The translation order comes from the parsed document for a project
// and from the preview's choice for other files.
void ViewSubtitleDialog::loadFile(const QString& path)
{
    const bool project = Common::isProjectFile(path);
    TranslationProperty languages;
    QString codecName;
    if (!project) {
        TextFilePreviewDialog preview(path, this);
        if (Common::execDialog(&preview) <= 0)
            return;
        languages = preview.translationProperty();
        codecName = preview.codecName();
    }
    // For display only: on Windows C:/subs/a.srt appears with backslashes, while the reader keeps
    // working on the unchanged path.
    m_fileEdit->setText(QDir::toNativeSeparators(path));
    const std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::createForFile(path));
    // The languages chosen in the preview have to reach the reader before parse runs.
    if (!project)
        reader->setTranslationProperty(languages);
    // A fresh document each time: what a reader leaves of an earlier file never shows.
    SubCtx::SubtitleData document;
    reader->parse(readText(path, codecName), document);
    // m_document is replaced before the rows are rebuilt, since showLines reads from it and doCopy
    // later indexes it by table row.
    m_document = std::move(document);
    showLines(project ? m_document.languages.translationLineFirst
                      : languages.translationLineFirst);
}

// Appends one row per line in document order, with no sorting or skipping; that keeps row numbers
// valid as indexes for doCopy.
void ViewSubtitleDialog::showLines(bool translationFirst)
{
    m_model->removeRows(0, m_model->rowCount());
    const QString comma = QStringLiteral(",");
    // Incremented before use, so table row 0 is labelled 1.
    int number = 0;
    for (const SubCtx::SubtitleDialog& line : qAsConst(m_document.primaryPart.dialogs))
        m_model->appendRow({centredItem(QString::number(++number)),
                            centredItem(SubCtx::timeToString(line.start, comma)),
                            centredItem(SubCtx::timeToString(line.end, comma)),
                            new QStandardItem(SubCtx::joinTexts(line.ext, translationFirst))});
    // Fresh rows start at the default height of 40, so the heights are fitted again after each
    // load.
    m_table->resizeRowsToContents();
}

void ViewSubtitleDialog::on_browseButton_clicked()
{
    const QString path = Common::getOpenFileName(this, QString(), QString(),
                                                 Common::fileFilter("SrtAssZvumlFileFilter"));
    if (!path.isEmpty())
        loadFile(path);
}

void ViewSubtitleDialog::on_closeButton_clicked()
{
    close();
}

void ViewSubtitleDialog::onDropped(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    // Only the first of several dropped files is loaded. A URL that is not a local file yields an
    // empty path here.
    const QString path = urls.first().toLocalFile();
    if (Common::isSrtAssOrProjectFile(path))
        loadFile(path);
}

void ViewSubtitleDialog::on_subtitleTable_customContextMenuRequested(const QPoint& position)
{
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu has to outlive this method; it deletes itself on closing,
    // otherwise each right click would leave another child on the dialog.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Copy"), this, &ViewSubtitleDialog::doCopy);
    // The table reports the position in viewport coordinates, below the header, so the viewport
    // has to do the mapping.
    menu->popup(m_table->viewport()->mapToGlobal(position));
}

void ViewSubtitleDialog::doCopy()
{
    QList<int> rows = Common::selectedRows(m_table);
    // The selection may list rows in the order they were picked: 7, 2, 4 becomes 2, 4, 7, so the
    // copied lines keep the document's order.
    std::sort(rows.begin(), rows.end());
    const QList<SubCtx::SubtitleDialog>& lines = m_document.primaryPart.dialogs;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The count goes first as a fixed 32-bit value, then the lines one after another; code that
    // reads this format must follow the same order. Three selected rows give 3 and three lines,
    // and an empty selection gives just 0.
    out << qint32(rows.size());
    for (int row : qAsConst(rows))
        out << lines.at(row);
    auto* data = new QMimeData;
    data->setData(QLatin1String(SubtitleTableEditor::kMimeType), bytes);
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
}
