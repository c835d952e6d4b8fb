/*
 * Builds a three-column table and asks the server for the task's templates; the reply arrives
 * later and setTemplates turns it into rows. What the user sees sits in cell widgets, while the
 * id, address, name and time sit as role data on the items beneath them. Ok reads that data from
 * the checked row into m_choice and accepts. The modify button asks for a new name, sends it to
 * the server, and changes the row after a successful answer.
 */
#include "Frames/checker/changecorrecttemplatedialog.h"

#include "Frames/checker/correcttemplatestore.h"
#include "Frames/checker/uploadtoclouddialog.h"
#include "net/serverrequest_requests.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// These indexes must agree with the order of the header labels and with the column count of 3
// given to the table in the constructor.
constexpr int kNameColumn = 0;
constexpr int kTimeColumn = 1;
constexpr int kButtonColumn = 2;

// A cell widget is stretched over its whole cell, so the child sits in a holder whose layout
// applies the margins. The layout makes the holder the child's parent, and setCellWidget later
// takes the holder, so nothing here needs deleting.
QWidget* cellWidgetHolding(QWidget* child, const QMargins& margins)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setSpacing(0);
    layout->setContentsMargins(margins);
    layout->addWidget(child);
    return holder;
}

} // namespace

ChangeCorrectTemplateDialog::ChangeCorrectTemplateDialog(qint64 taskId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_taskId(taskId)
{
    setWindowTitle(tr("change correct template"));
    // The width is locked, so the columns are sized to fit it: 200 + 140 + 100 = 440 of 480
    // pixels. The resize below therefore just sets the starting height.
    setFixedWidth(480);
    resize(480, 373);

    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("correctTemplateTable"));
    m_table->setMinimumHeight(250);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->setHorizontalHeaderLabels({tr("Template"), tr("Modified"), QString()});
    m_table->setColumnWidth(kNameColumn, 200);
    m_table->setColumnWidth(kTimeColumn, 140);
    m_table->setColumnWidth(kButtonColumn, 100);

    auto* okButton = new QPushButton(tr("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setFixedSize(80, 28);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setFixedSize(80, 28);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(layout->contentsMargins().left(), 15,
                               layout->contentsMargins().right(),
                               layout->contentsMargins().bottom());
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    // Connects on_okButton_clicked and on_cancelButton_clicked through the object names set above,
    // so it has to run after the buttons exist and are named. Renaming a button without its slot
    // silently drops the connection.
    QMetaObject::connectSlotsByName(this);

    // The reply may come after the dialog has been deleted; the guarded pointer is then null and
    // the reply is dropped. A failed request is just logged, which leaves the table empty.
    QPointer<ChangeCorrectTemplateDialog> self(this);
    ServerRequest::queryCorrectTemplates(
        taskId,
        [self](const QJsonDocument& reply) {
            if (!self)
                return;
            qInfo() << "ServerRequest::queryCorrectTemplates ok";
            // If "data" is missing or is not an array, toArray gives an empty array and no row is
            // added.
            self->setTemplates(reply.object().value(QStringLiteral("data")).toArray());
        },
        [](int code, const QString& message) {
            qWarning() << "ServerRequest::queryCorrectTemplates error" << code << message;
        });
}

ChangeCorrectTemplateDialog::Choice ChangeCorrectTemplateDialog::chosenTemplate() const
{
    return m_choice;
}

void ChangeCorrectTemplateDialog::setTemplates(const QJsonArray& records)
{
    // Rows are appended below those already in the table, and values that are not objects are
    // skipped without leaving a gap.
    for (const QJsonValue& record : records) {
        if (record.isObject())
            appendRow(record.toObject());
    }
}

void ChangeCorrectTemplateDialog::appendRow(const QJsonObject& record)
{
    // The row count before the insertion is the index of the new row: with two rows present, the
    // new one is row 2.
    const int row = m_table->rowCount();
    const QString name = record.value(QStringLiteral("templateName")).toString();
    const qint64 time = CorrectTemplateStore::int64Of(record.value(QStringLiteral("lastModifyTimeNum")));
    m_table->insertRow(row);
    m_table->setRowHeight(row, 40);

    // The item gets no display text, since the radio button placed over it shows the name. Ok and
    // the rename read the item's roles and not the label.
    auto* nameItem = new QTableWidgetItem;
    nameItem->setData(kNameRole, name);
    nameItem->setData(kIdRole, CorrectTemplateStore::int64Of(record.value(QStringLiteral("templateId"))));
    nameItem->setData(kUrlRole, record.value(QStringLiteral("template")).toString());
    m_table->setItem(row, kNameColumn, nameItem);
    auto* radio = new QRadioButton(name);
    // Each radio button has its own holder as parent, so Qt could not make them exclusive across
    // rows; onRaidoBtnClicked does that instead. With this off, clicking the checked button clears
    // it and may leave no row chosen.
    radio->setAutoExclusive(false);
    radio->setContentsMargins(10, 0, 0, 0);
    radio->setChecked(CorrectTemplateStore::int64Of(record.value(QStringLiteral("isUse"))) == 1);
    connect(radio, &QRadioButton::clicked, this, &ChangeCorrectTemplateDialog::onRaidoBtnClicked);
    m_table->setCellWidget(row, kNameColumn, cellWidgetHolding(radio, QMargins(10, 0, 0, 0)));

    auto* timeItem = new QTableWidgetItem(
        QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    // The cell text stops at the minute, so the full millisecond value is kept here for Ok to
    // return.
    timeItem->setData(kTimeRole, time);
    m_table->setItem(row, kTimeColumn, timeItem);

    m_table->setItem(row, kButtonColumn, new QTableWidgetItem);
    auto* modify = new QPushButton(tr("modify"));
    modify->setFixedSize(80, 30);
    connect(modify, &QPushButton::clicked, this, &ChangeCorrectTemplateDialog::onBtnClicked);
    m_table->setCellWidget(row, kButtonColumn, cellWidgetHolding(modify, QMargins()));
}

// The signal comes from the button, but the table knows just the holder around it, so the match is
// made by ancestry. A null widget matches no row.
int ChangeCorrectTemplateDialog::rowOfCellWidget(const QWidget* widget, int column) const
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QWidget* cell = m_table->cellWidget(row, column);
        if (cell && widget && cell->isAncestorOf(widget))
            return row;
    }
    return -1;
}

QRadioButton* ChangeCorrectTemplateDialog::radioButtonAt(int row) const
{
    QWidget* cell = m_table->cellWidget(row, kNameColumn);
    return cell ? cell->findChild<QRadioButton*>() : nullptr;
}

// Takes the topmost checked row. With none checked the dialog stays open and m_choice keeps its
// old value, which at first has the id -1.
void ChangeCorrectTemplateDialog::on_okButton_clicked()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QRadioButton* radio = radioButtonAt(row);
        if (!radio || !radio->isChecked())
            continue;
        const QTableWidgetItem* nameItem = m_table->item(row, kNameColumn);
        m_choice.name = nameItem->data(kNameRole).toString();
        m_choice.templateId = nameItem->data(kIdRole).toLongLong();
        m_choice.url = nameItem->data(kUrlRole).toString();
        m_choice.lastModifyTime = m_table->item(row, kTimeColumn)->data(kTimeRole).toLongLong();
        accept();
        return;
    }
    Common::informationBox(tr("Please select a template!"), tr("Ok"), this, QString());
}

void ChangeCorrectTemplateDialog::on_cancelButton_clicked()
{
    reject();
}

void ChangeCorrectTemplateDialog::onBtnClicked()
{
    // sender() is valid just while a signal is being handled; if it is null or not a widget, the
    // lookup gives -1 and the click is ignored.
    const int row = rowOfCellWidget(qobject_cast<QWidget*>(sender()), kButtonColumn);
    if (row < 0)
        return;
    const QTableWidgetItem* nameItem = m_table->item(row, kNameColumn);
    UploadToCloudDialog prompt(nameItem->data(kNameRole).toString(), this);
    if (Common::execDialog(&prompt) != QDialog::Accepted)
        return;
    const QString name = prompt.name();
    QPointer<ChangeCorrectTemplateDialog> self(this);
    // The row is found again by its id: rows do not move, but the answer may come late.
    const qint64 templateId = nameItem->data(kIdRole).toLongLong();
    ServerRequest::saveCorrectTemplate(
        m_taskId, templateId, name, QString(),
        [self, row, templateId, name](const QJsonDocument&) {
            if (self && row < self->m_table->rowCount()
                && self->m_table->item(row, kNameColumn)->data(kIdRole).toLongLong() == templateId)
                self->renameRow(row, name);
        },
        [self](int /*code*/, const QString& message) {
            // On failure the row keeps its old name, because nothing was changed before the
            // answer.
            if (self)
                Common::informationBox(message, tr("Ok"), self, QString());
        });
}

// Changes both copies of the name: the role that Ok and the next rename read, and the label the
// user sees.
void ChangeCorrectTemplateDialog::renameRow(int row, const QString& name)
{
    m_table->item(row, kNameColumn)->setData(kNameRole, name);
    if (QRadioButton* radio = radioButtonAt(row))
        radio->setText(name);
}

void ChangeCorrectTemplateDialog::onRaidoBtnClicked()
{
    auto* clicked = qobject_cast<QRadioButton*>(sender());
    if (!clicked || !clicked->isChecked())
        return;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QRadioButton* radio = radioButtonAt(row);
        // setChecked emits toggled but not clicked, so clearing the other rows does not call this
        // slot again.
        if (radio && radio != clicked)
            radio->setChecked(false);
    }
}
