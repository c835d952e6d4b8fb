#pragma once

// Reads a ".sup" stream back into segments and describes each one in a line, for tests that
// compare whole display sets.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>

namespace PgsSegments {

struct Segment {
    qint32 pts = 0;
    qint32 dts = 0;
    quint8 type = 0;
    QByteArray payload;
};

enum Type : quint8 { Pds = 0x14, Ods = 0x15, Pcs = 0x16, Wds = 0x17, End = 0x80 };

inline int be16(const QByteArray& bytes, int at)
{
    return quint8(bytes.at(at)) << 8 | quint8(bytes.at(at + 1));
}

inline qint32 be32(const QByteArray& bytes, int at)
{
    return qint32(quint32(be16(bytes, at)) << 16 | quint32(be16(bytes, at + 2)));
}

// Empty when the bytes are not a whole number of segments.
inline QVector<Segment> parse(const QByteArray& stream)
{
    QVector<Segment> segments;
    int at = 0;
    while (at + 13 <= stream.size() && stream.mid(at, 2) == "PG") {
        Segment segment;
        segment.pts = be32(stream, at + 2);
        segment.dts = be32(stream, at + 6);
        segment.type = quint8(stream.at(at + 10));
        const int size = be16(stream, at + 11);
        segment.payload = stream.mid(at + 13, size);
        segments.append(segment);
        at += 13 + size;
    }
    return at == stream.size() ? segments : QVector<Segment>();
}

inline QVector<Segment> parseFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? parse(file.readAll()) : QVector<Segment>();
}

inline QVector<Segment> ofType(const QVector<Segment>& segments, quint8 type)
{
    QVector<Segment> matching;
    for (const Segment& segment : segments) {
        if (segment.type == type)
            matching.append(segment);
    }
    return matching;
}

// Type, PTS, DTS and the fields that tell display sets apart: composition number, state and
// object/window ids of a PCS, the window count of a WDS, the palette version of a PDS, the
// object id of an ODS.
inline QString describe(const Segment& s)
{
    const QByteArray& p = s.payload;
    switch (s.type) {
    case Pcs: {
        QString text = QStringLiteral("PCS %1 %2 c%3 s%4")
                           .arg(s.pts)
                           .arg(s.dts)
                           .arg(be16(p, 5))
                           .arg(quint8(p.at(7)), 2, 16, QLatin1Char('0'));
        for (int k = 0; k < quint8(p.at(10)); ++k)
            text += QStringLiteral(" o%1w%2").arg(be16(p, 11 + 8 * k)).arg(int(p.at(13 + 8 * k)));
        return text;
    }
    case Wds:
        return QStringLiteral("WDS %1 %2 n%3").arg(s.pts).arg(s.dts).arg(int(p.at(0)));
    case Pds:
        return QStringLiteral("PDS %1 %2 v%3").arg(s.pts).arg(s.dts).arg(quint8(p.at(1)));
    case Ods:
        return QStringLiteral("ODS %1 %2 id%3").arg(s.pts).arg(s.dts).arg(be16(p, 0));
    case End:
        return QStringLiteral("END %1 %2").arg(s.pts).arg(s.dts);
    }
    return QStringLiteral("?");
}

inline QStringList describeAll(const QVector<Segment>& segments)
{
    QStringList lines;
    for (const Segment& segment : segments)
        lines.append(describe(segment));
    return lines;
}

} // namespace PgsSegments
