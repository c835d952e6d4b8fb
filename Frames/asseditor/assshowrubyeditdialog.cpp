/*
 * Shows one ruby as a table row, base word beside kana, with controls for its attributes. The
 * AssRubyRef stored on the word item is the working copy: an edit goes through setRubyValue into
 * that ref, rebuildResult then copies it to m_result, and a signal follows, so a receiver can call
 * editResult at once. Loading runs with signals blocked so that it does not pass for an edit. Call
 * setVertical before setRuby, since refilling the combos resets their selection.
 */
#include "Frames/asseditor/assshowrubyeditdialog.h"

#include "Frames/asseditor/assrubyitemdelegate.h"
#include "ui_assshowrubyeditdialog.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {

// Lies above Qt::UserRole (256), so it does not clash with the roles Qt itself uses on an item.
const int kRubyRefRole = 9500;
// Not an attribute name: this key makes setRubyValue change the ruby's text instead of its
// attribute map.
const QString kTextKey = QStringLiteral("txt");

// Clearing and refilling would emit currentIndexChanged, which changeAttribute would take for a
// choice by the user. The first entry ends up selected.
void fillCombo(QComboBox* combo, const QList<QPair<QString, int>>& entries)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const auto& entry : entries)
        combo->addItem(entry.first, entry.second);
    combo->setCurrentIndex(0);
}

void selectData(QComboBox* combo, const QVariant& value)
{
    const QSignalBlocker blocker(combo);
    bool isNumber = false;
    const int data = value.toString().toInt(&isNumber);
    // The value is matched against the entry's data, not its row: "2" selects row 1 (Top) in the
    // vertical list and row 2 (Left) in the horizontal one. Text that is no number, or a number
    // not in the list, leaves nothing selected.
    combo->setCurrentIndex(isNumber ? combo->findData(data) : -1);
}

QTableWidgetItem* centredItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

AssShowRubyEditDialog::AssShowRubyEditDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::AssShowRubyEditDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    QTableWidget* table = ui->rubyMapTableWidget;
    table->setColumnCount(2);
    table->setColumnWidth(0, 280);
    table->setColumnWidth(1, 280);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view does not take ownership of a delegate, so the table is made its parent and deletes
    // it.
    table->setItemDelegateForColumn(1, new AssRubyItemDelegate(table));
    fillCombo(ui->rubyAlignmentCombo,
              {{tr("Center"), 0}, {tr("Right"), 1}, {tr("Left"), 2}, {tr("Scattered"), 3}});
    fillCombo(ui->rubyOrientationCombo, {{tr("on right"), 0}, {tr("on left"), 1}});
    connect(table, &QTableWidget::cellChanged, this, &AssShowRubyEditDialog::onKanaChanged);
    connect(table, &QTableWidget::itemSelectionChanged, this,
            &AssShowRubyEditDialog::updateSelection);
    connectAttributeControls();
}

AssShowRubyEditDialog::~AssShowRubyEditDialog()
{
    delete ui;
}

// Each control hands changeAttribute its key and its value as a string, the form loadAttributes
// converts back.
void AssShowRubyEditDialog::connectAttributeControls()
{
    connect(ui->rubyFontComboWin, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& font) { changeAttribute(QStringLiteral("ruby_fn"), font.family()); });
    connect(ui->rubyFontSizeSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double size) {
                changeAttribute(QStringLiteral("ruby_fs"), QString::number(size, 'g', 6));
            });
    connect(ui->rubyColorButton, &ColorButton::colorChanged, this,
            [this](const QColor&, const QColor& color) {
                // HexArgb keeps the alpha, in front: opaque red becomes "#ffff0000".
                changeAttribute(QStringLiteral("ruby_fc"), color.name(QColor::HexArgb));
            });
    const QList<QPair<QComboBox*, QString>> combos{{ui->rubyOrientationCombo, "ruby_fd"},
                                                   {ui->rubyAlignmentCombo, "ruby_fa"}};
    // The lambdas capture the pair by value, because the list and the loop variable are gone by
    // the time a signal arrives.
    for (const auto& combo : combos)
        connect(combo.first, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, combo] {
                    // The entry's data is stored, not its row, so choosing Top in the vertical
                    // list stores "2" although it stands at row 1.
                    changeAttribute(combo.second,
                                    QString::number(combo.first->currentData().toInt()));
                });
    const QList<QPair<QSpinBox*, QString>> offsets{{ui->rubyOffsetHSpinBox, "ruby_fshp"},
                                                   {ui->rubyOffsetVSpinBox, "ruby_fsvp"}};
    for (const auto& offset : offsets)
        connect(offset.first, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, offset](int value) { changeAttribute(offset.second, QString::number(value)); });
}

// The stored numbers are the same in both directions and only the labels change: alignment 1 is
// Right or Bottom, 2 is Left or Top.
void AssShowRubyEditDialog::setVertical(bool vertical)
{
    if (vertical) {
        fillCombo(ui->rubyOrientationCombo, {{tr("on right"), 0}, {tr("on left"), 1}});
        fillCombo(ui->rubyAlignmentCombo,
                  {{tr("Center"), 0}, {tr("Top"), 2}, {tr("Bottom"), 1}, {tr("Scattered"), 3}});
    } else {
        fillCombo(ui->rubyOrientationCombo, {{tr("on top"), 0}, {tr("on bottom"), 1}});
        fillCombo(ui->rubyAlignmentCombo,
                  {{tr("Center"), 0}, {tr("Right"), 1}, {tr("Left"), 2}, {tr("Scattered"), 3}});
    }
}

// A key that is absent leaves its control showing what it showed before. The blockers keep the
// loaded values from being written back as edits.
void AssShowRubyEditDialog::loadAttributes(const QVariantMap& attributes)
{
    const auto has = [&attributes](const char* key) { return attributes.contains(QLatin1String(key)); };
    const auto value = [&attributes](const char* key) { return attributes.value(QLatin1String(key)); };
    if (has("ruby_fn")) {
        const QSignalBlocker blocker(ui->rubyFontComboWin);
        ui->rubyFontComboWin->setCurrentText(value("ruby_fn").toString());
    }
    if (has("ruby_fs")) {
        const QSignalBlocker blocker(ui->rubyFontSizeSpin);
        ui->rubyFontSizeSpin->setValue(value("ruby_fs").toString().toDouble());
    }
    if (has("ruby_fc")) {
        const QSignalBlocker blocker(ui->rubyColorButton);
        ui->rubyColorButton->setColor(QColor(value("ruby_fc").toString()));
    }
    if (has("ruby_fd"))
        selectData(ui->rubyOrientationCombo, value("ruby_fd"));
    if (has("ruby_fa"))
        selectData(ui->rubyAlignmentCombo, value("ruby_fa"));
    const QList<QPair<QSpinBox*, const char*>> offsets{{ui->rubyOffsetHSpinBox, "ruby_fshp"},
                                                       {ui->rubyOffsetVSpinBox, "ruby_fsvp"}};
    for (const auto& offset : offsets)
        if (has(offset.second)) {
            const QSignalBlocker blocker(offset.first);
            offset.first->setValue(value(offset.second).toString().toInt());
        }
}

void AssShowRubyEditDialog::setRuby(const AssRubyRef& ref)
{
    loadAttributes(ref.ruby.attributes);
    QTableWidget* table = ui->rubyMapTableWidget;
    {
        // Filling the cells would otherwise emit cellChanged and run onKanaChanged, announcing a
        // change nobody made.
        const QSignalBlocker blocker(table);
        // clear() drops the header items too, which is why the labels are set again on every load.
        table->clear();
        table->setRowCount(0);
        table->setHorizontalHeaderLabels({tr("Word:"), tr("Ruby Kana:")});
        table->insertRow(0);
        QTableWidgetItem* word = centredItem(ref.baseText);
        word->setData(kRubyRefRole, QVariant::fromValue(ref));
        // Leaving out ItemIsEditable keeps the base word fixed; only the kana cell can be typed
        // in.
        word->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        table->setItem(0, 0, word);
        table->setItem(0, 1, centredItem(ref.ruby.text));
    }
    rebuildResult();
    table->selectRow(0);
    // Called directly, so that the ids and the enabled state fit the new ruby even if selecting
    // the row emits nothing.
    updateSelection();
    // A ruby without text opens straight in its kana cell, ready for typing.
    if (ref.ruby.text.isEmpty())
        table->editItem(table->item(0, 1));
}

QList<AssRubyRef> AssShowRubyEditDialog::editResult() const
{
    return m_result;
}

void AssShowRubyEditDialog::onKanaChanged(int row, int column)
{
    if (column != 1)
        return;
    // The stored ref still holds the old text at this point; only its id is needed to address the
    // row.
    const AssRubyRef ref = ui->rubyMapTableWidget->item(row, 0)->data(kRubyRefRole).value<AssRubyRef>();
    setRubyValue(kTextKey, ui->rubyMapTableWidget->item(row, 1)->text(), {ref.ruby.id});
    rebuildResult();
    emit rubyChanged();
    // The text may have become empty or stopped being so, which decides whether the ruby counts as
    // selected for attribute changes.
    updateSelection();
}

// Collects the ids that attribute changes apply to. Rubies without text are passed over and an id
// is taken once; if none remains, the attribute controls are disabled.
void AssShowRubyEditDialog::updateSelection()
{
    m_selectedIds.clear();
    QTableWidget* table = ui->rubyMapTableWidget;
    for (const QModelIndex& index : table->selectionModel()->selectedRows()) {
        const AssRubyRef ref = table->item(index.row(), 0)->data(kRubyRefRole).value<AssRubyRef>();
        if (!ref.ruby.text.isEmpty() && !m_selectedIds.contains(ref.ruby.id))
            m_selectedIds.append(ref.ruby.id);
    }
    setAttributesEnabled(!m_selectedIds.isEmpty());
}

void AssShowRubyEditDialog::setAttributesEnabled(bool enabled)
{
    for (QWidget* control : QList<QWidget*>{
             ui->clearRubyPushButton, ui->rubyAlignmentCombo, ui->rubyOffsetHSpinBox,
             ui->rubyOffsetVSpinBox, ui->rubyOrientationCombo, ui->rubyFontComboWin,
             ui->rubyFontSizeSpin, ui->rubyColorButton})
        control->setEnabled(enabled);
}

void AssShowRubyEditDialog::changeAttribute(const QString& key, const QString& value)
{
    setRubyValue(key, value, m_selectedIds);
    rebuildResult();
    // The signal carries a single id, so it is sent only when exactly one ruby is selected.
    if (m_selectedIds.size() == 1)
        emit rubyAttrChanged(key, value, m_selectedIds.first());
}

void AssShowRubyEditDialog::setRubyValue(const QString& key, const QString& value,
                                         const QList<int>& ids)
{
    QTableWidget* table = ui->rubyMapTableWidget;
    // setText and setData below emit cellChanged, which would lead back through onKanaChanged into
    // this method.
    const QSignalBlocker blocker(table);
    for (int row = 0; row < table->rowCount(); ++row) {
        // value() returns a copy, so the changed ref has to be written back to the item at the end
        // of the round.
        AssRubyRef ref = table->item(row, 0)->data(kRubyRefRole).value<AssRubyRef>();
        if (!ids.contains(ref.ruby.id))
            continue;
        if (key == kTextKey) {
            ref.ruby.text = value;
            table->item(row, 1)->setText(value);
        } else {
            ref.ruby.attributes.insert(key, value);
        }
        table->item(row, 0)->setData(kRubyRefRole, QVariant::fromValue(ref));
    }
}

void AssShowRubyEditDialog::rebuildResult()
{
    m_result.clear();
    const QTableWidget* table = ui->rubyMapTableWidget;
    for (int row = 0; row < table->rowCount(); ++row)
        m_result.append(table->item(row, 0)->data(kRubyRefRole).value<AssRubyRef>());
}

// Connected by name in setupUi. Only the text is emptied; the attributes stay in the stored ref.
void AssShowRubyEditDialog::on_clearRubyPushButton_clicked()
{
    setRubyValue(kTextKey, QString(), m_selectedIds);
    rebuildResult();
    emit rubyChanged();
}
