/*
 * Finds originals that occur more than once with differing translations and lists one line for
 * each translation. A check groups the model's rows by original, then each group by translation,
 * and fills the table from the resulting row numbers, with -1 standing for an empty separator row.
 * Each listed line keeps its model row and its key as item data. When the user moves to it later,
 * the key is looked up in the model as it is then, and the row found is sent out by signal. The
 * model has to be set before a check can list anything.
 */
#include "Frames/checker/consistencycheckdialog.h"

#include "table/subtitlemodelbase.h"
#include "table/subtitletablemodel.h"
#include "widgets/messagewidget.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kColumns = 4;

// Keys in the order they first appeared, each with its rows in ascending order.
class OrderedGroups {
public:
    // The hash gives a key's position in m_rows, and the vector keeps the order of first
    // appearance, which a QHash alone would not. Keys "Hi", "Yes", "Hi" at rows 0, 1, 2 give {0,
    // 2} and {1}.
    void add(const QString& key, int row)
    {
        auto it = m_index.find(key);
        if (it == m_index.end()) {
            // The size before the append is the index the new group is about to get, so these two
            // lines must stay in this order.
            it = m_index.insert(key, m_rows.size());
            m_rows.append(QVector<int>());
        }
        m_rows[it.value()].append(row);
    }
    const QVector<QVector<int>>& rows() const { return m_rows; }

private:
    QHash<QString, int> m_index;
    QVector<QVector<int>> m_rows;
};

// The original without its override blocks; only a text with a brace can hold one.
QString groupingKey(const SubCtx::SubtitleDialog& line)
{
    if (!line.ext.original.contains(QLatin1Char('{')))
        return line.ext.original;
    // removeAssTags() changes the dialog it is called on, so it works on a scratch one holding
    // just the original; the model's line stays untouched.
    SubCtx::SubtitleDialog stripped;
    stripped.ext.original = line.ext.original;
    stripped.removeAssTags();
    return stripped.ext.original;
}

} // namespace

ConsistencyCheckDialog::ConsistencyCheckDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Consistency check"));
    resize(927, 520);

    auto* label = new QLabel(tr("Consistency check description"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);

    m_table = new QTableWidget(0, kColumns, this);
    m_table->setObjectName(QStringLiteral("resultTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setMinimumSectionSize(40);
    m_table->verticalHeader()->setDefaultSectionSize(40);
    m_table->setHorizontalHeaderLabels({tr("Index"), tr("From"), tr("To"), tr("Dialog")});
    const int widths[kColumns] = {80, 120, 120, 400};
    for (int column = 0; column < kColumns; ++column)
        m_table->setColumnWidth(column, widths[column]);
    connect(m_table, &QTableWidget::currentItemChanged, this,
            [this](QTableWidgetItem* current) { onCurrentItemChanged(current); });

    auto* checkButton = new QPushButton(tr("Check"), this);
    checkButton->setObjectName(QStringLiteral("checkButton"));
    checkButton->setFixedSize(80, 28);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(checkButton);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(label);
    layout->addWidget(m_table);
    layout->addLayout(bottom);
    QMetaObject::connectSlotsByName(this);
}

void ConsistencyCheckDialog::setModel(SubtitleModelBase* model)
{
    m_model = model;
}

void ConsistencyCheckDialog::reset()
{
    m_table->setRowCount(0);
}

// Example: rows 0, 2 and 3 share the original "Hi" with translations "A", "C", "A", and rows 1 and
// 4 share "Yes", both with "B". "Hi" has two variants, so 0, 2 and -1 are listed and errors
// becomes 2; "Yes" has one variant and is left out.
QVector<int> ConsistencyCheckDialog::inconsistentRows(const SubtitleModelBase& model, int& errors)
{
    OrderedGroups byOriginal;
    for (int row = 0; row < model.rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = model.dialogPointer(row);
        // A row without a dialog gets the empty key and is skipped, like a line whose original is
        // empty. Grouped rows therefore have a dialog, which the second pass relies on when it
        // dereferences the pointer.
        const QString key = line ? groupingKey(*line) : QString();
        if (!key.isEmpty())
            byOriginal.add(key, row);
    }

    QVector<int> listed;
    errors = 0;
    for (const QVector<int>& group : byOriginal.rows()) {
        if (group.size() < 2)
            continue;
        OrderedGroups byTranslation;
        // Translations are compared exactly as stored, tags included, and an empty one counts as a
        // variant of its own.
        for (int row : group)
            byTranslation.add(model.dialogPointer(row)->ext.translation, row);
        const QVector<QVector<int>>& variants = byTranslation.rows();
        if (variants.size() < 2)
            continue;
        // One row stands for each variant, the first that has it; further lines with the same
        // translation are not listed.
        for (const QVector<int>& variant : variants)
            listed.append(variant.first());
        listed.append(-1);
        errors += variants.size();
    }
    return listed;
}

void ConsistencyCheckDialog::on_checkButton_clicked()
{
    reset();
    if (!m_model)
        return;
    int errors = 0;
    const QVector<int> rows = inconsistentRows(*m_model, errors);
    // Repainting is held back while the rows are filled in and must be switched on again
    // afterwards, or the table would stay frozen.
    m_table->setUpdatesEnabled(false);
    m_table->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        setResultRow(i, rows.at(i));
    m_table->setUpdatesEnabled(true);
    const QString text = errors > 0 ? tr("Check completed, there are %1 error(s)").arg(errors)
                                    : tr("Check completed, no errors");
    Common::showMessage(this, text, QSize(200, 80), 3000);
}

void ConsistencyCheckDialog::setResultRow(int tableRow, int modelRow)
{
    for (int column = 0; column < kColumns; ++column) {
        auto* item = new QTableWidgetItem;
        // Separator cells get no row data, and by that onCurrentItemChanged() knows to ignore
        // them.
        if (modelRow < 0) {
            m_table->setItem(tableRow, column, item);
            continue;
        }
        item->setText(
            m_model->index(modelRow, SubtitleTableModel::IndexColumn + column).data().toString());
        if (column != SubtitleTableModel::DialogColumn)
            item->setTextAlignment(Qt::AlignCenter);
        if (column == 0) {
            // The row is where the later search starts; the key is what identifies the line once
            // rows have moved.
            item->setData(kRowRole, modelRow);
            item->setData(kKeyRole, m_model->dialogPointer(modelRow)->key);
        }
        m_table->setItem(tableRow, column, item);
    }
}

void ConsistencyCheckDialog::onCurrentItemChanged(QTableWidgetItem* current)
{
    // There is no current item when the table has been emptied, for example by reset().
    if (!current)
        return;
    const QTableWidgetItem* first = m_table->item(current->row(), 0);
    if (!first || !first->data(kRowRole).isValid())
        return;
    const int row = currentRowOf(first->data(kKeyRole).toString(), first->data(kRowRole).toInt());
    if (row >= 0)
        emit dialogRowSelected(row);
}

// Lines inserted or removed since the check move the listed line away from its row; a line
// that is gone selects nothing rather than the line now in its place.
int ConsistencyCheckDialog::currentRowOf(const QString& key, int checkedRow) const
{
    if (!m_model)
        return -1;
    const auto holdsKey = [this, &key](int row) {
        const SubCtx::SubtitleDialog* line = m_model->dialogPointer(row);
        return line && line->key == key;
    };
    const int rows = m_model->rowCount();
    // Without a key the line cannot be recognised, so its old row is used as long as the model
    // still has that many rows.
    if (key.isEmpty())
        return checkedRow < rows ? checkedRow : -1;
    // Searched outwards from the row it had: edits usually move a line by a few rows.
    for (int distance = 0; distance <= std::max(rows, checkedRow); ++distance) {
        // The row below is tried before the one above. A line checked at row 5 and now at 7 is
        // found after 5, 6 and 4; numbers outside the model are skipped by the range test.
        for (int row : {checkedRow + distance, checkedRow - distance}) {
            if (row >= 0 && row < rows && holdsKey(row))
                return row;
        }
    }
    return -1;
}
