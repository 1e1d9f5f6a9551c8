/*
 * Sends the pages of a ReportLayout to a paged paint device and builds PDF files from a
 * GridReport. print() clamps the asked page range, gives the device the layout's paper and paints
 * each page through ReportLayout::paintPage(). writePdf() lays the report out once, renders the
 * PDF into memory through print(), and writes the file only after the whole PDF has been produced.
 */
#include "platform/reportprinter.h"

#include "platform/reportlayout.h"
#include "platform/safefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>

namespace tarvo::reportprinter {

bool print(const ReportLayout &layout, QPagedPaintDevice &device, int fromPage, int toPage)
{
    const int pages = layout.pageCount();
    // Only when both bounds are 0 or below does the call mean every page; otherwise each bound is
    // clamped into 1..pages, so fromPage 0 and toPage 3 of a 5-page layout prints pages 1 to 3. A
    // layout with no page ends with toPage 0 and returns false.
    if (fromPage <= 0 && toPage <= 0) {
        fromPage = 1;
        toPage = pages;
    }
    fromPage = std::max(fromPage, 1);
    toPage = std::min(toPage, pages);
    if (fromPage > toPage)
        return false;
    device.setPageLayout(layout.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = fromPage; page <= toPage; ++page) {
        // painter.begin() already opened the first page, so only the pages after it need
        // newPage().
        if (page > fromPage && !device.newPage())
            return false;
        layout.paintPage(painter, page - 1);
    }
    return painter.end();
}

bool writePdf(const GridReport &report, const QString &path, QString *error)
{
    const ReportLayout layout(report);
    if (layout.pageCount() == 0) {
        if (error)
            *error = QStringLiteral("无法写出 %1: 页面上没有打印表格的位置").arg(path);
        return false;
    }
    // The PDF goes to memory first, so a failed layout or painting never touches the file at
    // `path`.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Tarvo工程量计算稿"));
        writer.setTitle(report.documentName);
        if (!print(layout, writer)) {
            if (error)
                *error = QStringLiteral("无法写出 %1: PDF 生成失败").arg(path);
            return false;
        }
    }
    return writeFileAtomically(path, buffer.data(), error);
}

} // namespace tarvo::reportprinter
