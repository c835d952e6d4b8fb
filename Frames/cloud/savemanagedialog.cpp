#include "Frames/cloud/savemanagedialog.h"

#include "core/mediataskterminater.h"
#include "net/serverrequest_fields.h"
#include "net/serverrequest_requests.h"
#include "widgets/common_boxes.h"

#include <QAbstractItemDelegate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

#include <utility>

namespace {

constexpr int kSaveAgainAfterMs = 5000;
constexpr int kRowHeight = 50;
constexpr int kBottomHeight = 80;
constexpr int kColumnWidths[] = {160, 100, 160, 160, 160};
enum Column { NameColumn, TypeColumn, TimeColumn, OperatorColumn, OperationColumn, ColumnCount };

const char* const kLinkButtonStyle =
    "QPushButton{ font-size:14px; background:transparent; border:none; color:#3b96ec; } "
    "QPushButton:hover{ color:#7598db; } QPushButton:pressed{ color:#3598db; }";

QPushButton* linkButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setStyleSheet(QLatin1String(kLinkButtonStyle));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

SaveManageDialog::SnapshotInfo SaveManageDialog::SnapshotInfo::fromJson(const QJsonObject& object)
{
    SnapshotInfo info;
    info.mid = ServerRequest::replyInt64(object.value(QStringLiteral("mid")));
    info.nickname = object.value(QStringLiteral("nickname")).toString();
    info.realName = object.value(QStringLiteral("realName")).toString();
    info.pic = object.value(QStringLiteral("pic")).toString();
    info.orderNo = object.value(QStringLiteral("orderNo")).toInt();
    info.snapId = ServerRequest::replyInt64(object.value(QStringLiteral("snapId")));
    info.snapName = object.value(QStringLiteral("snapName")).toString();
    info.taskId = ServerRequest::replyInt64(object.value(QStringLiteral("taskId")));
    info.isCurrent = object.value(QStringLiteral("isCurrent")).toInt();
    info.createTime = object.value(QStringLiteral("createTime")).toString();
    info.typeStr = object.value(QStringLiteral("typeStr")).toString();
    return info;
}

SaveManageDialog::SaveManageDialog(qint64 taskId, QWidget* parent)
    : QDialog(parent)
    , m_taskId(taskId)
    , m_requestTerminator(QSharedPointer<MediaTaskTerminater>::create())
    , m_table(new QTableWidget(this))
    , m_bottomFrame(new QFrame(this))
    , m_saveButton(new QPushButton(tr("Save now"), m_bottomFrame))
    , m_closeButton(new QPushButton(tr("Close"), m_bottomFrame))
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Save manager"));
    resize(776, 475);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_bottomFrame->setObjectName(QStringLiteral("bottomFrame"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));

    m_table->setColumnCount(ColumnCount);
    m_table->setHorizontalHeaderLabels(
        {tr("Archive name"), tr("Create type"), tr("Create time"), tr("Operator"), tr("Operation")});
    for (int column = 0; column < ColumnCount; ++column)
        m_table->setColumnWidth(column, kColumnWidths[column]);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);

    m_bottomFrame->setFixedHeight(kBottomHeight);
    auto* bottom = new QHBoxLayout(m_bottomFrame);
    bottom->addStretch();
    bottom->addWidget(m_saveButton);
    bottom->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(m_bottomFrame);
    QMetaObject::connectSlotsByName(this);
}

SaveManageDialog::~SaveManageDialog()
{
    abortRequests();
}

void SaveManageDialog::abortRequests()
{
    // An aborted request fails at once: its guard must already see a terminator of its own.
    const QSharedPointer<MediaTaskTerminater> pending =
        std::exchange(m_requestTerminator, QSharedPointer<MediaTaskTerminater>::create());
    emit pending->terminate();
}

qint64 SaveManageDialog::taskId() const
{
    return m_taskId;
}

std::function<bool()> SaveManageDialog::replyGuard()
{
    QPointer<SaveManageDialog> self(this);
    const QSharedPointer<MediaTaskTerminater> sent = m_requestTerminator;
    return [self, sent] { return self && self->m_requestTerminator == sent; };
}

ServerRequest::FailureCallback SaveManageDialog::failureReport(const char* request)
{
    return [this, live = replyGuard(), request](int code, const QString& message) {
        qDebug().noquote() << QStringLiteral("ServerRequest::%1 error").arg(QLatin1String(request))
                           << code << message;
        if (live())
            inform(message);
    };
}

void SaveManageDialog::refresh()
{
    ServerRequest::listTaskSnapshot(
        m_taskId,
        [this, live = replyGuard()](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::listTaskSnapshot ok";
            if (live())
                showSnapshots(reply.object());
        },
        failureReport("listTaskSnapshot"), m_requestTerminator);
}

void SaveManageDialog::showSnapshots(const QJsonObject& reply)
{
    stopEditing();
    m_table->setRowCount(0);
    for (const QJsonValue& element : reply.value(QStringLiteral("data")).toArray())
        addRow(SnapshotInfo::fromJson(element.toObject()));
}

void SaveManageDialog::addRow(const SnapshotInfo& snapshot)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    const QString texts[] = {snapshot.snapName, snapshot.typeStr, snapshot.createTime,
                             snapshot.nickname + QLatin1Char('\n') + snapshot.realName, QString()};
    for (int column = 0; column < ColumnCount; ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_table->setItem(row, column, item);
    }
    QWidget* cell = operationCell(row, snapshot);
    m_table->setCellWidget(row, OperationColumn, cell);
    // Squeezed below their texts the link buttons cut their words off.
    if (m_table->columnWidth(OperationColumn) < cell->sizeHint().width())
        m_table->setColumnWidth(OperationColumn, cell->sizeHint().width());
}

QWidget* SaveManageDialog::operationCell(int row, const SnapshotInfo& snapshot)
{
    auto* cell = new QWidget(m_table);
    auto* layout = new QHBoxLayout(cell);
    layout->setSpacing(6);
    layout->setContentsMargins(5, 2, 5, 2);
    QPushButton* revertButton = linkButton(tr("revert"), cell);
    QPushButton* renameButton = linkButton(tr("rename"), cell);
    QPushButton* removeButton = linkButton(tr("remove"), cell);
    revertButton->setObjectName(QStringLiteral("revertButton"));
    renameButton->setObjectName(QStringLiteral("renameButton"));
    removeButton->setObjectName(QStringLiteral("removeButton"));
    layout->addWidget(revertButton);
    layout->addWidget(renameButton);
    layout->addWidget(removeButton);
    connect(revertButton, &QPushButton::clicked, this, [this, snapshot] { revert(snapshot); });
    connect(renameButton, &QPushButton::clicked, this,
            [this, row, snapshot] { rename(row, snapshot); });
    connect(removeButton, &QPushButton::clicked, this, [this, snapshot] { remove(snapshot); });
    return cell;
}

void SaveManageDialog::on_saveButton_clicked()
{
    ServerRequest::generateTaskSnapshot(
        m_taskId,
        [this, live = replyGuard()](const QJsonDocument&) {
            qDebug() << "ServerRequest::generateTaskSnapshot ok";
            if (!live())
                return;
            m_saveButton->setEnabled(false);
            refresh();
            QTimer::singleShot(kSaveAgainAfterMs, this, [this] { m_saveButton->setEnabled(true); });
        },
        failureReport("generateTaskSnapshot"), m_requestTerminator);
}

void SaveManageDialog::on_closeButton_clicked()
{
    close();
}

void SaveManageDialog::done(int result)
{
    // However the dialog ends (Close, the window's close, Escape), replies still on their way
    // must not fill a table nobody looks at.
    abortRequests();
    stopEditing();
    QDialog::done(result);
}

void SaveManageDialog::rename(int row, const SnapshotInfo& snapshot)
{
    QTableWidgetItem* item = m_table->item(row, NameColumn);
    if (!item)
        return;
    stopEditing();
    const QString before = item->text();
    m_table->editItem(item);
    m_nameEditor = m_table->indexWidget(m_table->model()->index(row, NameColumn));
    if (!m_nameEditor)
        return;
    m_editRow = row;
    // The delegate says when editing ends, after writing a committed text into the cell; an
    // abandoned edit leaves the cell as it was.
    m_editorWatch = connect(
        m_table->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
        [this, row, snapshot, before](QWidget* editor) {
            if (editor != m_nameEditor)
                return;
            disconnect(m_editorWatch);
            m_nameEditor = nullptr;
            QMetaObject::invokeMethod(
                this, [this, row, snapshot, before] { renameEdited(row, snapshot, before); },
                Qt::QueuedConnection);
        });
}

void SaveManageDialog::renameEdited(int row, const SnapshotInfo& snapshot, const QString& before)
{
    QTableWidgetItem* item = m_table->item(row, NameColumn);
    if (!item)
        return;
    const QString name = item->text();
    if (name.isEmpty()) {
        inform(tr("Snap name cannot be empty"));
        rename(row, snapshot);
        return;
    }
    if (name == before)
        return;
    ServerRequest::renameSnapshot(
        snapshot.snapId, name,
        [](const QJsonDocument&) { qDebug() << "ServerRequest::renameSnapshot ok"; },
        failureReport("renameSnapshot"), m_requestTerminator);
}

void SaveManageDialog::remove(const SnapshotInfo& snapshot)
{
    ServerRequest::removeSnapshot(
        snapshot.snapId,
        [this, live = replyGuard()](const QJsonDocument&) {
            qDebug() << "ServerRequest::removeSnapshot ok";
            if (live())
                refresh();
        },
        failureReport("removeSnapshot"), m_requestTerminator);
}

void SaveManageDialog::revert(const SnapshotInfo& snapshot)
{
    if (!Common::questionBox(tr("Are you sure you want to restore to the current version?"), this))
        return;
    ServerRequest::revertSnapshot(
        snapshot.snapId,
        [this, live = replyGuard()](const QJsonDocument&) {
            qDebug() << "ServerRequest::revertSnapshot ok";
            if (!live())
                return;
            inform(tr("recovery was successful"));
            refresh();
        },
        failureReport("revertSnapshot"), m_requestTerminator);
}

void SaveManageDialog::inform(const QString& text)
{
    Common::informationBox(text, tr("OK"), this);
}

void SaveManageDialog::stopEditing()
{
    if (!m_nameEditor)
        return;
    disconnect(m_editorWatch);
    // Closes the editor without writing its text into the cell.
    m_table->closePersistentEditor(m_table->item(m_editRow, NameColumn));
    m_nameEditor = nullptr;
}
