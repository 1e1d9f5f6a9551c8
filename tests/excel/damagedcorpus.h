#pragma once

// Damaged and hostile workbooks made from sound ones: cuts at record
// boundaries and sector edges, wrong record lengths, out-of-range indexes,
// huge dimensions, NaN and infinite numbers, sector loops, broken zips and a
// decompression bomb. Shared by the damaged-file test and the benchmark that
// measures time and memory per file.

#include "excel/gridexchange.h"
#include "excel/olecontainer.h"
#include "excel/xlswriter.h"
#include "platform/datagrid.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace tarvo::test {

struct DamagedFile {
    QString name;
    QByteArray bytes;
};

namespace damaged {

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Offsets of the records of a BIFF stream.
inline QVector<qsizetype> recordStarts(const QByteArray &stream)
{
    QVector<qsizetype> starts;
    for (qsizetype at = 0; at + 4 <= stream.size();
         at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2))
        starts.append(at);
    return starts;
}

inline quint16 typeAt(const QByteArray &stream, qsizetype at)
{
    return qFromLittleEndian<quint16>(stream.constData() + at);
}

inline QByteArray wrap(const QByteArray &stream)
{
    QByteArray file;
    QString reason;
    excel::ole::writeSingleStream("Workbook", stream, &file, &reason);
    return file;
}

inline QByteArray record(quint16 type, const QByteArray &body)
{
    QByteArray r(4, '\0');
    qToLittleEndian<quint16>(type, r.data());
    qToLittleEndian<quint16>(quint16(body.size()), r.data() + 2);
    return r + body;
}

// A NUMBER record for (row, col) holding the given double.
inline QByteArray numberRecord(int row, int col, double value)
{
    QByteArray body(14, '\0');
    qToLittleEndian<quint16>(quint16(row), body.data());
    qToLittleEndian<quint16>(quint16(col), body.data() + 2);
    qToLittleEndian<quint16>(15, body.data() + 4);
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint64>(bits, body.data() + 6);
    return record(0x0203, body);
}

// The stream with `extra` put in front of its last EOF record (the last
// sheet's end; some writers pad the stream after it).
inline QByteArray beforeLastEof(const QByteArray &stream, const QByteArray &extra)
{
    qsizetype lastEof = stream.size();
    for (qsizetype at : recordStarts(stream)) {
        if (typeAt(stream, at) == 0x000A)
            lastEof = at;
    }
    QByteArray s = stream;
    s.insert(lastEof, extra);
    return s;
}

} // namespace damaged

// `fixtures` is the folder of the sound workbooks.
inline QVector<DamagedFile> damagedWorkbooks(const QString &fixtures)
{
    using namespace damaged;
    QVector<DamagedFile> out;
    auto add = [&out](const QString &name, const QByteArray &bytes) { out.append({name, bytes}); };

    // Sound streams: the fixtures and one of ours with merges and looks.
    QVector<QPair<QString, QByteArray>> streams;
    for (const char *name : {"takeoff-libreoffice.xls", "takeoff-gnumeric.xls", "takeoff-xlwt.xls"}) {
        QByteArray stream;
        QString reason;
        if (excel::ole::readStream(fileBytes(fixtures + QLatin1Char('/') + QLatin1String(name)), "Workbook",
                                   &stream, &reason))
            streams.append({QString::fromLatin1(name), stream});
    }
    {
        DataGrid grid;
        grid.setColCount(4);
        grid.setRowCount(40);
        for (int r = 0; r < 40; ++r) {
            grid.setText(1, r, QStringLiteral("第%1行 工程量").arg(r));
            grid.setText(2, r, QString::number(r * 1.25));
        }
        grid.addMergedArea(QRect(0, 0, 3, 1));
        const excel::ExcelSheet sheet = excel::sheetFromGrid(grid, QRect(0, 0, 4, 40), excel::GridExportOptions());
        QByteArray stream;
        QString reason;
        excel::XlsWriter::workbookStream({&sheet}, &stream, &reason);
        streams.append({QStringLiteral("ours.xls"), stream});
    }

    for (const auto &[name, stream] : streams) {
        const QVector<qsizetype> starts = recordStarts(stream);
        // Cut at every record boundary.
        for (qsizetype at : starts)
            add(QStringLiteral("%1-cut-%2").arg(name).arg(at), wrap(stream.left(at)));
        // Wrong lengths: one longer than the record, and the largest there is.
        for (int i = 1; i < starts.size() && i < 25; i += 3) {
            for (quint16 length : {quint16(qFromLittleEndian<quint16>(stream.constData() + starts[i] + 2) + 1),
                                   quint16(0xFFFF)}) {
                QByteArray s = stream;
                qToLittleEndian<quint16>(length, s.data() + starts[i] + 2);
                add(QStringLiteral("%1-length-%2-%3").arg(name).arg(i).arg(length), wrap(s));
            }
        }
        // Out-of-range indexes and counts in the first record of each kind.
        struct Patch {
            quint16 type;
            int offset;
            int bytes;
            quint32 value;
            const char *what;
        };
        const Patch patches[] = {
            {0x00FD, 6, 4, 0xFFFFFFFFu, "sst-index"},  {0x0085, 0, 4, 0x7FFFFFFFu, "sheet-offset"},
            {0x00E5, 0, 2, 0xFFFFu, "merge-count"},    {0x007D, 2, 2, 0xFFFFu, "colinfo-last"},
            {0x0203, 4, 2, 0xFFFFu, "xf-index"},       {0x00FD, 2, 2, 0x0100u, "column-256"},
            {0x00FC, 4, 4, 0xFFFFFFFFu, "sst-count"},  {0x00FC, 8, 2, 0xFFFFu, "sst-string-length"},
            {0x00BD, 2, 2, 0xFFF0u, "mulrk-first"},    {0x0031, 14, 1, 0xFFu, "font-name-length"},
            {0x0809, 0, 2, 0x0500u, "biff5-version"},  {0x041E, 2, 2, 0xFFFFu, "format-length"},
            {0x00E0, 0, 2, 0xFFFFu, "xf-font"},        {0x0092, 0, 2, 0xFFFFu, "palette-count"},
        };
        for (const Patch &p : patches) {
            for (qsizetype at : starts) {
                const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
                if (typeAt(stream, at) != p.type || length < p.offset + p.bytes)
                    continue;
                QByteArray s = stream;
                char *d = s.data() + at + 4 + p.offset;
                if (p.bytes == 4)
                    qToLittleEndian<quint32>(p.value, d);
                else if (p.bytes == 2)
                    qToLittleEndian<quint16>(quint16(p.value), d);
                else
                    *d = char(p.value);
                add(QStringLiteral("%1-%2").arg(name, QLatin1String(p.what)), wrap(s));
                break;
            }
        }
        // Huge dimensions and numbers that are not numbers.
        add(name + QStringLiteral("-huge"), wrap(beforeLastEof(stream, numberRecord(65535, 255, 1))));
        add(name + QStringLiteral("-nan"), wrap(beforeLastEof(stream, numberRecord(2, 2, std::nan("")))));
        add(name + QStringLiteral("-inf"),
            wrap(beforeLastEof(stream, numberRecord(3, 2, std::numeric_limits<double>::infinity()))));
        add(name + QStringLiteral("-minus-inf"),
            wrap(beforeLastEof(stream, numberRecord(4, 2, -std::numeric_limits<double>::infinity()))));
    }

    // The compound file itself: cut at sector edges, damaged header, sector loops.
    for (const char *name : {"takeoff-libreoffice.xls", "takeoff-gnumeric.xls"}) {
        const QByteArray file = fileBytes(fixtures + QLatin1Char('/') + QLatin1String(name));
        for (qsizetype at = 0; at < file.size(); at += 512)
            add(QStringLiteral("%1-file-cut-%2").arg(QLatin1String(name)).arg(at), file.left(at + 7));
        for (int offset : {0x1E, 0x2C, 0x30, 0x3C, 0x44, 0x4C}) {
            QByteArray f = file;
            qToLittleEndian<quint32>(0x7FFFFFF0u, f.data() + offset);
            add(QStringLiteral("%1-header-%2").arg(QLatin1String(name)).arg(offset), f);
        }
        if (file.size() >= 1024) {
            const quint32 fatSector = qFromLittleEndian<quint32>(file.constData() + 0x4C);
            const qsizetype fat = (qsizetype(fatSector) + 1) * 512;
            for (int i = 0; i < 16 && fat + 4 * i + 4 <= file.size(); ++i) {
                QByteArray f = file;
                qToLittleEndian<quint32>(quint32(i), f.data() + fat + 4 * i); // points at itself
                add(QStringLiteral("%1-sector-loop-%2").arg(QLatin1String(name)).arg(i), f);
                QByteArray g = file;
                qToLittleEndian<quint32>(quint32((i + 1) % 4), g.data() + fat + 4 * i); // a short cycle
                add(QStringLiteral("%1-sector-cycle-%2").arg(QLatin1String(name)).arg(i), g);
            }
        }
    }
    add(QStringLiteral("text-named-xls"), QByteArray("序号,定额编号,项目名称\r\n1,A1-12,挖土方\r\n"));
    add(QStringLiteral("empty"), QByteArray());

    // Zips: cut, damaged central directory.
    for (const char *name : {"takeoff-openpyxl.xlsx", "takeoff-libreoffice.xlsx", "takeoff-gnumeric.xlsx"}) {
        const QByteArray file = fileBytes(fixtures + QLatin1Char('/') + QLatin1String(name));
        for (qsizetype at = 0; at < file.size(); at += 400)
            add(QStringLiteral("%1-cut-%2").arg(QLatin1String(name)).arg(at), file.left(at));
        const qsizetype directory = file.lastIndexOf("PK\x01\x02");
        for (int delta : {10, 20, 24, 28, 42}) {
            QByteArray f = file;
            if (directory >= 0 && directory + delta + 4 <= f.size()) {
                qToLittleEndian<quint32>(0xFFFFFF00u, f.data() + directory + delta);
                add(QStringLiteral("%1-directory-%2").arg(QLatin1String(name)).arg(delta), f);
            }
        }
        // Flipped bytes through the compressed data.
        for (qsizetype at = 100; at < file.size(); at += 700) {
            QByteArray f = file;
            f[at] = char(f[at] ^ 0x5A);
            add(QStringLiteral("%1-flip-%2").arg(QLatin1String(name)).arg(at), f);
        }
    }
    return out;
}

} // namespace tarvo::test
