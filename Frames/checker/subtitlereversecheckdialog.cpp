/*
 * Lists the lines a linguist object reports as mismatched, each ticked, and emits the source rows
 * of those still ticked when Process is pressed. A table row differs from its source row, so the
 * index cell carries the source number. The ticks in that column are the selection itself, and the
 * Select all box is derived from them. The model is read again after the signal to count what
 * really changed, so it must outlive the dialog's work.
 */
#include "Frames/checker/subtitlereversecheckdialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "core/globalsettings.h"
#include "formats/subtitlelinguistbase.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_boxes.h"
#include "widgets/common_views.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// Lies above Qt::UserRole, clear of Qt's own roles. Table row 0 may stand for source row 7, and
// this is where the 7 is kept.
constexpr int kSourceRowRole = 5000;

} // namespace

SubtitleReverseCheckDialog::SubtitleReverseCheckDialog(SubtitleModelBase* model, QWidget* parent)
    : QDialog(parent), m_model(model)
{
    buildForm();
    LineDialogForm::setPlainDialogFlags(this);
    // Needs the named children from buildForm. From here on cell changes reach their slot, which
    // is why collectRows silences the table while it fills it.
    QMetaObject::connectSlotsByName(this);
    collectRows();
}

void SubtitleReverseCheckDialog::buildForm()
{
    setWindowTitle(tr("Subtitle reverse check"));
    auto* layout = new QVBoxLayout(this);
    m_table = new QTableWidget(0, 4, this);
    m_table->setObjectName(QStringLiteral("subtitleTable"));
    m_table->setHorizontalHeaderLabels({tr("Index"), tr("From"), tr("To"), tr("Subtitle")});
    m_table->horizontalHeaderItem(3)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int widths[] = {100, 120, 120, 510};
    for (int column = 0; column < 4; ++column)
        m_table->setColumnWidth(column, widths[column]);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->hide();
    // Rows inserted later by addRow take this height.
    m_table->verticalHeader()->setDefaultSectionSize(50);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table);

    auto* bottom = new QHBoxLayout;
    m_selectAllCheck = new QCheckBox(tr("Select all"), this);
    m_selectAllCheck->setObjectName(QStringLiteral("selectAllCheck"));
    bottom->addWidget(m_selectAllCheck);
    bottom->addStretch();
    bottom->addWidget(LineDialogForm::fixedButton("processButton", tr("Process"), {80, 30}, this));
    bottom->addWidget(LineDialogForm::fixedButton("closeButton", tr("Close"), {80, 30}, this));
    layout->addLayout(bottom);
}

void SubtitleReverseCheckDialog::collectRows()
{
    const TranslationProperty pair = GlobalSettings::instance()->translationProperty;
    // Leaves the table empty. Process then has no ticked rows and so never reads through a null
    // model.
    if (pair.translationLanguage == -1 || !m_model)
        return;
    SubCtx::SubtitleData document;
    m_model->subtitleData(document, {});
    const std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistBase::create(pair));
    // The numbers index primaryPart.dialogs but serve as model rows from here on, so both must
    // keep the same order.
    const QList<int> rows = linguist->findMismatches(document.primaryPart.dialogs);
    {
        // The box follows once at the end instead of recounting for every added row.
        const QSignalBlocker quiet(m_table);
        // The blocker stops only the table widget's own signals; its inner model still tells the
        // view about new rows.
        for (const int row : rows)
            addRow(row);
    }
    updateSelectAllState();
    // Every column in view, and up to eight lines, without scrolling.
    Common::askRoomForColumnsAndRows(m_table, qBound(3, m_table->rowCount(), 8));
}

void SubtitleReverseCheckDialog::addRow(int sourceRow)
{
    using Column = SubtitleTableModel::SubtitleTableColumn;
    const int sourceColumns[] = {Column::IndexColumn, Column::FromColumn, Column::ToColumn,
                                 Column::DialogColumn};
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    for (int column = 0; column < 4; ++column) {
        // The text is copied once, so a later change in the model does not show here.
        auto* item = new QTableWidgetItem(
            m_model->index(sourceRow, sourceColumns[column]).data().toString());
        if (column == 0) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            item->setData(kSourceRowRole, sourceRow);
        }
        m_table->setItem(row, column, item);
    }
}

void SubtitleReverseCheckDialog::updateSelectAllState()
{
    int checked = 0;
    int unchecked = 0;
    // The conditional picks one of the two counters itself, so each row raises exactly one. The
    // item exists because addRow fills all four cells.
    for (int row = 0; row < m_table->rowCount(); ++row)
        ++(m_table->item(row, 0)->checkState() == Qt::Checked ? checked : unchecked);
    // Three ticked and one unticked row give the partial state; an empty table ends up as Checked.
    // Setting the state from code does not emit clicked, so the rows are not changed in return.
    if (checked == 0 && unchecked > 0)
        m_selectAllCheck->setCheckState(Qt::Unchecked);
    else if (unchecked == 0)
        m_selectAllCheck->setCheckState(Qt::Checked);
    else
        m_selectAllCheck->setCheckState(Qt::PartiallyChecked);
}

void SubtitleReverseCheckDialog::on_selectAllCheck_clicked(bool checked)
{
    {
        // Without the blocker each tick would trigger a recount of the whole table.
        const QSignalBlocker quiet(m_table);
        for (int row = 0; row < m_table->rowCount(); ++row)
            m_table->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    m_table->viewport()->update();
    // Once a partial state was shown, the box has three states, and a click on an unticked box
    // lands on the partial one with checked true. All rows are ticked by then, so this call turns
    // it into a full tick.
    updateSelectAllState();
}

void SubtitleReverseCheckDialog::on_processButton_clicked()
{
    QList<int> rows;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem* item = m_table->item(row, 0);
        if (item->checkState() == Qt::Checked)
            rows << item->data(kSourceRowRole).toInt();
    }
    // The page may refuse some or all rows (a locked content): only lines that changed count.
    QList<SubCtx::SubExtData> before;
    for (const int row : qAsConst(rows))
        before << m_model->dialogAt(row).ext;
    // The count below holds only if the receiver swaps the texts before emit returns; with a
    // queued connection it would compare unchanged lines.
    emit reverseSubtitleRequested(rows);
    int swapped = 0;
    // Both lists share the index i. With 5 rows sent and 2 refused the count is 3; a line with two
    // equal texts looks the same after a swap and is not counted.
    for (int i = 0; i < rows.size(); ++i) {
        const SubCtx::SubExtData after = m_model->dialogAt(rows.at(i)).ext;
        if (after.original != before.at(i).original
            || after.translation != before.at(i).translation)
            ++swapped;
    }
    Common::informationBox(tr("Process completed, %1 line(s) swapped").arg(swapped), tr("Ok"),
                           this, QString());
    // Processing ends in reject too, so the result code does not tell the opener that rows were
    // sent.
    reject();
}

void SubtitleReverseCheckDialog::on_closeButton_clicked()
{
    reject();
}

void SubtitleReverseCheckDialog::on_subtitleTable_cellChanged(int, int column)
{
    // Only the index column has check boxes.
    if (column == 0)
        updateSelectAllState();
}
