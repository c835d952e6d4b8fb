/*
 * Reads the item list a drop carries and emits one signal per record before the base class applies
 * the drop, so directly connected slots run while the table is still unchanged.
 */
#include "widgets/customtablewidget.h"

#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>

namespace {

const QString itemListFormat = QStringLiteral("application/x-qabstractitemmodeldatalist");

} // namespace

CustomTableWidget::CustomTableWidget(QWidget* parent) : QTableWidget(parent) {}

CustomTableWidget::~CustomTableWidget() = default;

void CustomTableWidget::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data && data->hasFormat(itemListFormat)) {
        const QByteArray bytes = data->data(itemListFormat);
        QDataStream stream(bytes);
        while (!stream.atEnd()) {
            int row = 0;
            int col = 0;
            QMap<int, QVariant> roles;
            // The roles go unused but must be read, or the next record would start inside this
            // one's map.
            stream >> row >> col >> roles;
            // Another program may offer the format with bytes of its own.
            if (stream.status() != QDataStream::Ok)
                break;
            emit dropTriggered(row, col);
        }
    }
    QTableWidget::dropEvent(event);
}
