/*
 * Shows which subtitle lines would change if a minimum gap were enforced, and keeps that result
 * for the opener to read. A change of the spacing box gives the preview model a new minimum; the
 * count message, the row filter and modifiedDialogs then all read the model. The frame rate box is
 * a side calculator that rewrites its own label and leaves the preview alone. The on_ slots are
 * wired by object name, so the names given in buildForm must match the slot names.
 */
#include "Frames/checker/rowspacingadjustdialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "table/spacingpreviewmodel.h"
#include "widgets/common_views.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

RowSpacingAdjustDialog::RowSpacingAdjustDialog(SubtitleModelBase* model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_preview(new SpacingPreviewModel(
          model,
          {tr("Index"), tr("Start time"), tr("End time"), tr("Next spacing"), tr("Dialog text")},
          this))
{
    buildForm();
    // The lookup finds only children that already exist, so it follows buildForm. It also precedes
    // the two calls below, because their change signals write the first frame rate text and the
    // first preview.
    QMetaObject::connectSlotsByName(this);
    // The first item added to an empty combo box becomes current, which fires the text slot: 1000
    // / 23.976 is 41.7, shown as 42 ms.
    m_fpsCombo->addItems({"23.976", "24", "25", "29.97", "30", "59.94", "60"});
    // The spin box starts at its minimum, so this change always runs the first recomputation.
    m_spacingSpin->setValue(100);
}

void RowSpacingAdjustDialog::buildForm()
{
    setWindowTitle(tr("Adjust row spacing"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(LineDialogForm::namedLabel("label", tr("Row spacing"), this));
    m_spacingSpin = new QSpinBox(this);
    m_spacingSpin->setObjectName(QStringLiteral("spacingSpin"));
    m_spacingSpin->setRange(0, 1000);
    top->addWidget(m_spacingSpin);
    top->addWidget(LineDialogForm::namedLabel("label_2", tr("ms"), this));
    top->addStretch();
    top->addWidget(LineDialogForm::namedLabel("label_3", tr("Frame rate assistant"), this));
    m_fpsCombo = new QComboBox(this);
    m_fpsCombo->setObjectName(QStringLiteral("fpsCombo"));
    // Other rates can be typed in, so updateFrameRateText has to cope with text that is no number.
    m_fpsCombo->setEditable(true);
    m_fpsCombo->setView(new QListView(m_fpsCombo));
    top->addWidget(m_fpsCombo);
    m_fpsDescLabel =
        LineDialogForm::namedLabel("fpsDescLabel", tr("Frame rate description"), this);
    top->addWidget(m_fpsDescLabel);
    top->addStretch();
    layout->addLayout(top);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("subtitleTable"));
    // The model comes before the widths: without it the header has no sections, and setting a
    // width would do nothing.
    m_table->setModel(m_preview);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->hide();
    // One width for each title passed to the preview model in the constructor; another column
    // needs a change there, here and in the loop bound.
    const int widths[] = {80, 230, 230, 120, 400};
    for (int column = 0; column < 5; ++column)
        m_table->setColumnWidth(column, widths[column]);
    // Follows the fixed widths because it may only raise the one set for the end column.
    widenEndColumnToChangedEnds();
    // Every column in view, and up to a dozen lines, without scrolling.
    m_table->horizontalHeader()->setStretchLastSection(true);
    // A table of 3 lines asks room for 5 and one of 40 asks room for 12.
    Common::askRoomForColumnsAndRows(m_table, qBound(5, m_preview->rowCount(), 12));
    layout->addWidget(m_table);

    auto* bottom = new QHBoxLayout;
    m_onlyModifiedCheck = new QCheckBox(tr("Display modified rows"), this);
    m_onlyModifiedCheck->setObjectName(QStringLiteral("onlyModifiedCheck"));
    bottom->addWidget(m_onlyModifiedCheck);
    bottom->addStretch();
    m_msgLabel = LineDialogForm::namedLabel("msgLabel", QString(), this);
    bottom->addWidget(m_msgLabel);
    bottom->addStretch();
    bottom->addWidget(LineDialogForm::fixedButton("okButton", tr("Ok"), {80, 30}, this));
    bottom->addWidget(LineDialogForm::fixedButton("closeButton", tr("Close"), {80, 30}, this));
    layout->addLayout(bottom);
}

QList<QPair<int, SubCtx::SubtitleDialog>> RowSpacingAdjustDialog::modifiedDialogs() const
{
    return m_preview->changedLines();
}

void RowSpacingAdjustDialog::recompute()
{
    // The model goes first, as the count and the row filter below read its new state.
    m_preview->setMinimum(m_spacingSpin->value());
    m_msgLabel->setText(tr("%1 row(s) modified").arg(m_preview->changedCount()));
    updateRowVisibility();
}

void RowSpacingAdjustDialog::updateRowVisibility()
{
    const bool onlyModified = m_onlyModifiedCheck->isChecked();
    for (int row = 0; row < m_preview->rowCount(); ++row) {
        // Unticking the box makes this false for each row, which brings the hidden ones back.
        const bool hidden = onlyModified && !m_preview->isChanged(row);
        // Touching only the rows that change keeps a spin step over a long table quick.
        if (m_table->isRowHidden(row) != hidden)
            m_table->setRowHidden(row, hidden);
    }
}

void RowSpacingAdjustDialog::updateFrameRateText()
{
    bool ok = false;
    // The conversion uses the C locale, so "23,976" with a comma fails and falls back to 25.
    double rate = m_fpsCombo->currentText().toFloat(&ok);
    // The lower bound also keeps zero out of the division below. Empty text gives 25.000 fps and
    // 40 ms.
    if (!ok || rate < 1 || rate > 1000)
        rate = 25;
    m_fpsDescLabel->setText(tr("Frame rate is %1 fps, the duration of a frame is %2 ms.")
                                .arg(QString::number(rate, 'f', 3))
                                .arg(qRound(1000 / rate)));
}

void RowSpacingAdjustDialog::on_spacingSpin_valueChanged(int)
{
    recompute();
}

void RowSpacingAdjustDialog::on_fpsCombo_currentTextChanged(const QString&)
{
    updateFrameRateText();
}

void RowSpacingAdjustDialog::on_onlyModifiedCheck_toggled(bool)
{
    updateRowVisibility();
}

void RowSpacingAdjustDialog::on_okButton_clicked()
{
    accept();
}

void RowSpacingAdjustDialog::on_closeButton_clicked()
{
    reject();
}

// A changed end shows the old and the new time side by side: cut, the new one is lost.
void RowSpacingAdjustDialog::widenEndColumnToChangedEnds()
{
    // Applies the style and its font first; otherwise the text could be measured in a different
    // font from the one drawn.
    m_table->ensurePolished();
    const QString changedEnd = QStringLiteral("00:00:00,000->00:00:00,000");
    // Item text is inset on both sides by the focus frame margin plus one pixel.
    const int cellMargins =
        2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1);
    const int needed = m_table->fontMetrics().horizontalAdvance(changedEnd) + cellMargins + 8;
    const int column = SpacingPreviewModel::EndCell;
    // Never narrows the column: a need of 310 replaces 230, a need of 200 leaves it.
    m_table->setColumnWidth(column, qMax(m_table->columnWidth(column), needed));
}
