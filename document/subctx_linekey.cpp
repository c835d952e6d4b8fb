#include "document/subctx_linekey.h"

#include <QUuid>

#include <atomic>

namespace SubCtx {

QString newLineKey()
{
    static const QUuid base = QUuid::createUuid();
    static std::atomic<quint64> counter{0};
    // The count goes into the node field, the last 48 bits, so version and variant stay those of
    // a random UUID; distinct counts give distinct keys.
    const quint64 count = ++counter;
    QUuid key = base;
    for (int i = 0; i < 6; ++i)
        key.data4[7 - i] ^= static_cast<uchar>(count >> (8 * i));
    return key.toString();
}

} // namespace SubCtx
