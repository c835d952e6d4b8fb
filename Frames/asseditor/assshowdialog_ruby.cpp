// The ruby page of the line editor: the original with its rubies marked in a rich text box,
// the table of rubies, and the ruby setting dialog they open.

#include "Frames/asseditor/assrubyitemdelegate.h"
#include "Frames/asseditor/assshowdialog.h"
#include "Frames/asseditor/assshowrubyeditdialog.h"
#include "document/subctx_overridetags.h"
#include "formats/assparser.h"
#include "table/subtitlemodelbase.h"
#include "ui_assshowdialog.h"
#include "widgets/common_dialogs.h"

#include <QDebug>
#include <QMenu>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Data role under which the word cell in column 0 carries its whole AssRubyRef. It has to stay
// above Qt::UserRole to keep clear of Qt's own roles.
const int kRubyRefRole = 9500;
// applyLineAttribute combines the id with 0x30000 by a bitwise or, so an id has to fit in the low
// 16 bits.
const int kLastRubyId = 65534;

QTableWidgetItem* centredItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// A row without a word cell gives a default reference; callers check for ruby id 0 before using
// the result.
AssRubyRef rowRef(const QTableWidget* table, int row)
{
    const QTableWidgetItem* item = table->item(row, 0);
    return item ? item->data(kRubyRefRole).value<AssRubyRef>() : AssRubyRef();
}

AssTextChar cellFromFormat(QChar character, const QTextCharFormat& format)
{
    // The format holds weak pointers, which become shared ones here, and null if the piece or ruby
    // is gone. m_rubyCells is what keeps them alive between reads.
    return {character, format.property(CellPieceProperty).value<QWeakPointer<AssPieceInfo>>(),
            format.property(CellRubyProperty).value<QWeakPointer<AssRuby>>(),
            format.property(CellHoriProperty).toBool()};
}

} // namespace

// One map for all dialogs, living until the program ends. It is returned by reference because the
// callers write into it.
QVariantMap& AssShowDialog::rememberedRubyAttributes()
{
    static QVariantMap attributes;
    return attributes;
}

void AssShowDialog::connectRubyPage()
{
    QTableWidget* table = ui->rubyMapTableWidget;
    // A view does not own its delegates, so the table is made the parent that deletes this one.
    table->setItemDelegateForColumn(1, new AssRubyItemDelegate(table));
    connect(ui->rubyTextEdit, &QTextEdit::textChanged, this, &AssShowDialog::applyRubyEditorText);
    connect(ui->rubyTextEdit, &QTextEdit::selectionChanged, this, [this] {
        ui->addRubyPushButton->setEnabled(ui->rubyTextEdit->textCursor().hasSelection());
    });
    connect(table, &QTableWidget::cellChanged, this, &AssShowDialog::onRubyItemChanged);
    connect(table, &QTableWidget::cellDoubleClicked, this, &AssShowDialog::onRubyCellDoubleClicked);
    connect(table, &QWidget::customContextMenuRequested, this, &AssShowDialog::showRubyMenu);
}

void AssShowDialog::loadRubyPage(const SubCtx::SubtitleDialog& line)
{
    const AssRubyItems& rubies = line.ext.ruby.items();
    {
        // Each insertText would otherwise fire textChanged, and applyRubyEditorText would read a
        // half-filled document and send it on as a change of the row.
        const QSignalBlocker blocker(ui->rubyTextEdit);
        fillRubyEditor(piecesToCells(line.ext.originalPieces, rubies));
    }
    fillRubyTable(AssParser::collectRubySpans(line.ext.originalPieces, rubies));
    const bool locked = m_contentLocked || (m_model && m_model->subtitleLock().lockContent);
    // Typing into the plain original would lose the link between characters and their rubies, so
    // the editor is read-only while the line has any, as well as under a content lock.
    originalEditor()->setReadOnly(line.hasRuby || locked);
}

void AssShowDialog::fillRubyTable(const QList<AssRubyRef>& refs)
{
    QTableWidget* table = ui->rubyMapTableWidget;
    // Filling cells fires cellChanged, which onRubyItemChanged would take for an edit and commit.
    const QSignalBlocker blocker(table);
    // clear() drops the header labels along with the items, which is why they are set again on
    // each fill.
    table->clear();
    table->setRowCount(0);
    table->setHorizontalHeaderLabels({tr("Word"), tr("Ruby Kana")});
    for (const AssRubyRef& ref : refs) {
        const int row = table->rowCount();
        table->insertRow(row);
        // The cell shows a line feed as a visible \n, while the stored reference keeps the real
        // base text, whose length applyRubyRef relies on.
        QTableWidgetItem* word =
            centredItem(QString(ref.baseText).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
        word->setData(kRubyRefRole, QVariant::fromValue(ref));
        // Leaving out the editable flag means the word cannot be typed over; only the kana column
        // can be edited in place.
        word->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        table->setItem(row, 0, word);
        table->setItem(row, 1, centredItem(ref.ruby.text));
    }
    table->resizeRowsToContents();
}

void AssShowDialog::fillRubyEditor(const AssTextCells& cells)
{
    QTextEdit* editor = ui->rubyTextEdit;
    editor->clear();
    QTextCursor cursor(editor->document());
    // Characters go in one at a time, each with its own format, so that readRubyCells can recover
    // piece, ruby and hori mark for every single one.
    for (const AssTextChar& cell : cells) {
        QTextCharFormat format;
        if (cell.ruby) {
            format.setAnchor(true);
            format.setAnchorHref(cell.ruby->text);
            format.setForeground(QColor(QStringLiteral("blue")));
            format.setBackground(QColor(QStringLiteral("gold")));
            format.setProperty(CellRubyProperty, QVariant::fromValue(cell.ruby.toWeakRef()));
        }
        if (cell.piece)
            format.setProperty(CellPieceProperty, QVariant::fromValue(cell.piece.toWeakRef()));
        format.setProperty(CellHoriProperty, cell.hori);
        cursor.insertText(QString(cell.character), format);
    }
    // The formats hold only weak pointers, so this copy has to own the pieces and rubies. Without
    // it they could be gone by the next read.
    m_rubyCells = cells;
}

// Reads block by block: a line feed's format is the char format of the block it opens, which
// QTextCursor::charFormat at the start of a block would not give.
AssTextCells AssShowDialog::readRubyCells()
{
    QTextDocument* document = ui->rubyTextEdit->document();
    if (document->isEmpty()) {
        m_rubyCells.clear();
        return {};
    }
    const QString text = ui->rubyTextEdit->toPlainText();
    // A lone character without a piece is one typed into an emptied editor. It is parsed again to
    // get a piece, and the caret is put back because refilling clears the document.
    if (text.size() == 1
        && !document->begin().begin().fragment().charFormat().hasProperty(CellPieceProperty)) {
        const int position = ui->rubyTextEdit->textCursor().position();
        // This function runs inside the textChanged slot, so refilling without the blocker would
        // call it again.
        const QSignalBlocker blocker(ui->rubyTextEdit);
        fillRubyEditor(piecesToCells(AssParser::parseTextPieces(text), {}));
        QTextCursor cursor = ui->rubyTextEdit->textCursor();
        cursor.setPosition(position);
        ui->rubyTextEdit->setTextCursor(cursor);
    }
    AssTextCells cells;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Each block after the first adds one line feed cell, so cell indexes match cursor
        // positions: "ab" and "c" in two blocks give four cells.
        if (block != document->begin())
            cells.append(cellFromFormat(QLatin1Char('\n'), block.charFormat()));
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            for (const QChar c : fragment.fragment().text())
                cells.append(cellFromFormat(c, fragment.fragment().charFormat()));
    }
    m_rubyCells = cells;
    return cells;
}

void AssShowDialog::applyRubyRef(AssTextCells& cells, const AssRubyRef& ref)
{
    int start = ref.start;
    int end = ref.start + ref.baseText.size();
    // A reference that no longer fits the cells is ignored as a whole, not clipped.
    if (start < 0 || end > cells.size())
        return;
    widenToWholePairs(cells, start, end);
    // All cells of the range share one new AssRuby, so a later attribute change through one cell
    // reaches the rest. An empty ruby text gives a null pointer, which removes the marks; deleting
    // a ruby works this way.
    const QSharedPointer<AssRuby> ruby =
        ref.ruby.text.isEmpty()
            ? QSharedPointer<AssRuby>()
            : QSharedPointer<AssRuby>::create(AssRuby{ref.ruby.id, ref.ruby.text, ref.ruby.attributes});
    for (int i = start; i < end; ++i)
        cells[i].ruby = ruby;
}

// The single way a ruby is set, changed or removed: the editor's cells are read, the reference is
// stamped on them, and the pieces and ruby items of m_line are rebuilt from the result.
void AssShowDialog::commitRubyRef(const AssRubyRef& ref)
{
    AssTextCells cells = readRubyCells();
    applyRubyRef(cells, ref);
    const AssCellPieces result = cellsToPieces(cells);
    m_line.ext.originalPieces = keepCharlessPieces(m_line.ext.originalPieces, result.pieces);
    m_line.ext.ruby.setItems(result.rubyItems);
    // The page must be reloaded before updateRubyState, which reads the cells back from the ruby
    // editor.
    loadRubyPage(m_line);
    updateRubyState();
}

void AssShowDialog::setRubyEditorReadOnlyState()
{
    const bool locked = m_contentLocked || (m_model && m_model->subtitleLock().lockContent);
    originalEditor()->setReadOnly(m_line.hasRuby || locked);
}

void AssShowDialog::updateRubyState()
{
    bool hasRuby = false;
    // Decides from the cells now in the ruby editor: one ruby with a nonzero id is enough.
    for (const AssTextChar& cell : readRubyCells())
        hasRuby = hasRuby || (cell.ruby && cell.ruby->id != 0);
    m_line.hasRuby = hasRuby;
    setRubyEditorReadOnlyState();
    emitModifiedRow(translationEditor()->toPlainText(), originalEditor()->toPlainText());
}

// Runs on each edit in the ruby text box. The cells become pieces, the pieces refill the table and
// m_line, and the plain original editor and the row follow from them.
void AssShowDialog::applyRubyEditorText()
{
    const AssCellPieces result = cellsToPieces(readRubyCells());
    fillRubyTable(AssParser::collectRubySpans(result.pieces, result.rubyItems));
    m_line.hasRuby = hasRubyMark(result.pieces);
    m_line.ext.originalPieces = keepCharlessPieces(m_line.ext.originalPieces, result.pieces);
    setRubyEditorReadOnlyState();
    const QString original =
        AssParser::piecesToText(m_line.ext.originalPieces).replace(QLatin1Char('\n'), QStringLiteral("\\N"));
    {
        // Keeps the mirrored text from being handled as typing in the original editor.
        const QSignalBlocker blocker(originalEditor());
        originalEditor()->setPlainText(original);
    }
    emitModifiedRow(translationEditor()->toPlainText(), original);
}

// Returns the lowest free id, so gaps are reused: with 1, 2 and 4 taken it gives 3. Zero means
// that no id is left.
int AssShowDialog::nextRubyId(const AssRubyItems& rubyItems)
{
    for (int id = 1; id <= kLastRubyId; ++id)
        if (!rubyItems.contains(id))
            return id;
    return 0;
}

QVariantMap AssShowDialog::newRubyAttributes(int selectionStart) const
{
    // Attributes from the last edited ruby win as a whole; the defaults below are built only while
    // none are remembered.
    if (!rememberedRubyAttributes().isEmpty())
        return rememberedRubyAttributes();
    QVariantMap attributes;
    QString original = m_line.ext.original;
    // The tags are taken out of a copy so that the line feed's index can be compared with the
    // selection, which counts visible characters. For "ab", line feed, "cd" a selection at 0 gives
    // "0" and one at 3 gives "1".
    SubCtx::replaceAssTags(original, QString());
    const int lineFeed = original.indexOf(QLatin1Char('\n'));
    if (lineFeed != -1)
        attributes.insert(QStringLiteral("ruby_fd"),
                          selectionStart < lineFeed ? QStringLiteral("0") : QStringLiteral("1"));
    if (!hasValidRow())
        return attributes;
    const QString styleName =
        m_model->dialogAt(m_currentRow).assFields.value(QStringLiteral("Style")).toString();
    for (const SubCtx::SubtitleStyle& style : m_model->documentInfo().styles) {
        if (style.value(QStringLiteral("Name")).toString() != styleName)
            continue;
        // A ruby starts at half the size of the row's style, cut to a whole number: 45 gives 22. A
        // missing or zero size adds no attribute.
        const double size = style.value(QStringLiteral("Fontsize")).toDouble();
        if (size != 0)
            attributes.insert(QStringLiteral("ruby_fs"), QString::number(int(size / 2)));
        break;
    }
    return attributes;
}

void AssShowDialog::on_addRubyPushButton_clicked()
{
    const QTextCursor cursor = ui->rubyTextEdit->textCursor();
    AssRubyRef ref;
    ref.start = cursor.selectionStart();
    // selectedText() marks a block break with a paragraph separator. Swapping it one for one for a
    // line feed keeps the length equal to the number of cells.
    ref.baseText = cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    ref.ruby.id = nextRubyId(m_line.ext.ruby.items());
    if (ref.ruby.id == 0) {
        qDebug() << "addRuby: Maximum Ruby number reached!";
        return;
    }
    ref.ruby.attributes = newRubyAttributes(ref.start);
    editRuby(ref);
    // Refilling the ruby editor happens with its signals blocked, so the selectionChanged handler
    // may not have run and the button is updated by hand.
    ui->addRubyPushButton->setEnabled(ui->rubyTextEdit->textCursor().hasSelection());
}

void AssShowDialog::on_clearRubyPushButton_clicked()
{
    const AssTextCells cells = readRubyCells();
    const QTextCursor cursor = ui->rubyTextEdit->textCursor();
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    if (!cursor.hasSelection()) {
        const AssCellPieces pieces = cellsToPieces(cells);
        start = end = 0;
        // Without a selection the ruby around the caret is cleared. The span is half open: start 2
        // and length 3 cover caret positions 2, 3 and 4.
        for (const AssRubyRef& ref : AssParser::collectRubySpans(pieces.pieces, pieces.rubyItems))
            if (ref.start <= cursor.position()
                && cursor.position() < ref.start + ref.baseText.size()) {
                start = ref.start;
                end = ref.start + ref.baseText.size();
                break;
            }
    }
    if (start == end)
        return;
    AssRubyRef ref;
    ref.start = start;
    // Only the length of this filler is used by applyRubyRef. The spaces never reach the line, and
    // the empty ruby text is what clears the marks.
    ref.baseText = QString(end - start, QLatin1Char(' '));
    commitRubyRef(ref);
}

void AssShowDialog::editRuby(const AssRubyRef& ref)
{
    AssShowRubyEditDialog dialog(this);
    dialog.setVertical(m_line.vertical);
    dialog.setRuby(ref);
    connect(&dialog, &AssShowRubyEditDialog::rubyChanged, this, &AssShowDialog::onRubyChanged);
    connect(&dialog, &AssShowRubyEditDialog::rubyAttrChanged, this,
            &AssShowDialog::onRubyAttrChanged);
    Common::execDialog(&dialog);
}

void AssShowDialog::onRubyChanged()
{
    // sender() names the dialog only while the slot is running through its signal, so this cannot
    // be called directly.
    auto* dialog = qobject_cast<AssShowRubyEditDialog*>(sender());
    const QList<AssRubyRef> result = dialog ? dialog->editResult() : QList<AssRubyRef>();
    if (result.isEmpty()) {
        qDebug() << "AssShowDialog::editRuby - get edit result error!";
        return;
    }
    // Replaces the remembered set as a whole, so the next new ruby starts with these attributes.
    rememberedRubyAttributes() = result.first().ruby.attributes;
    commitRubyRef(result.first());
}

void AssShowDialog::onRubyAttrChanged(const QString& rubyAttrKey, const QString& rubyAttrValue,
                                      int rubyIndex)
{
    // Updates m_line and signals the row; the call after it brings the cells, the table and the
    // remembered attributes in line. No text changes, so nothing is rebuilt.
    applyLineAttribute(rubyAttrKey, rubyAttrValue, rubyIndex);
    updateRubyAttribute(rubyAttrKey, rubyAttrValue, rubyIndex);
    requestFrameLater(true, false);
}

void AssShowDialog::updateRubyAttribute(const QString& key, const QString& value, int id)
{
    // Stops at the first cell with the id, which relies on the cells of one ruby sharing its
    // AssRuby.
    for (const AssTextChar& cell : m_rubyCells)
        if (cell.ruby && cell.ruby->id == id) {
            cell.ruby->attributes.insert(key, value);
            break;
        }
    QTableWidget* table = ui->rubyMapTableWidget;
    // setData fires cellChanged for column 0, and onRubyItemChanged would then take the word
    // itself as the new ruby text.
    const QSignalBlocker blocker(table);
    for (int row = 0; row < table->rowCount(); ++row) {
        AssRubyRef ref = rowRef(table, row);
        if (ref.ruby.id != id)
            continue;
        ref.ruby.attributes.insert(key, value);
        table->item(row, 0)->setData(kRubyRefRole, QVariant::fromValue(ref));
        break;
    }
    rememberedRubyAttributes().insert(key, value);
}

void AssShowDialog::onRubyItemChanged(int row, int column)
{
    AssRubyRef ref = rowRef(ui->rubyMapTableWidget, row);
    if (ref.ruby.id == 0) {
        qDebug() << "itemChanged: error ruby id!";
        return;
    }
    // Kana trimmed down to nothing removes the ruby, as applyRubyRef treats an empty text as no
    // ruby. The commit refills the table, so items taken from it before are gone afterwards.
    ref.ruby.text = ui->rubyMapTableWidget->item(row, column)->text().trimmed();
    commitRubyRef(ref);
}

void AssShowDialog::onRubyCellDoubleClicked(int row, int column)
{
    // Only the word opens the dialog; the kana column is edited in place.
    if (column != 0)
        return;
    const AssRubyRef ref = rowRef(ui->rubyMapTableWidget, row);
    if (ref.ruby.id == 0) {
        qDebug() << "editRuby: error ruby id!";
        return;
    }
    editRuby(ref);
}

void AssShowDialog::showRubyMenu(const QPoint& position)
{
    QTableWidget* table = ui->rubyMapTableWidget;
    const QTableWidgetItem* item = table->itemAt(position);
    if (!item)
        return;
    // The actions keep the row number rather than the item and look the reference up when they
    // run.
    const int row = item->row();
    QMenu menu(this);
    menu.addAction(tr("Edit ruby"), this, [this, row] { onRubyCellDoubleClicked(row, 0); });
    menu.addAction(tr("Delete ruby"), this, [this, table, row] {
        AssRubyRef ref = rowRef(table, row);
        if (ref.ruby.id == 0)
            return;
        ref.ruby.text.clear();
        commitRubyRef(ref);
    });
    menu.exec(QCursor::pos());
}
