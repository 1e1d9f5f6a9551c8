/*
 * Wraps libgsf to read and write the OLE2 compound file around an .xls workbook. The read paths go
 * through openInfile, which checks the signature, wraps the caller's bytes in a memory input and
 * parses the directory. readStream then copies one top-level stream out in chunks, and hasStream
 * only tests that the stream exists. writeSingleStream builds a new compound file in memory that
 * holds one stream. Each libgsf object sits in a GPtr, so every early return drops its reference.
 */
#include "excel/olecontainer.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <cstring>
#include <memory>

namespace tarvo::excel::ole {

namespace {

// Deleter for GPtr: drops one GObject reference and ignores null, so an empty pointer can be reset
// or destroyed.
struct GObjectUnref {
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

// The eight bytes that hasSignature compares with the start of the file.
const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// libgsf reports damage through the GLib log as well as through GError;
// the GError is what we show, so the log lines are dropped.
void silenceGsfLog()
{
    // The static is initialised once per process, so the handlers are installed on first use only.
    static const bool once = [] {
        g_log_set_handler("libgsf:msole", GLogLevelFlags(G_LOG_LEVEL_MASK),
                          [](const gchar *, GLogLevelFlags, const gchar *, gpointer) {}, nullptr);
        g_log_set_handler("libgsf", GLogLevelFlags(G_LOG_LEVEL_MASK),
                          [](const gchar *, GLogLevelFlags, const gchar *, gpointer) {}, nullptr);
        // Some of its messages carry no domain; glib reaches us only through libgsf.
        g_log_set_handler(nullptr, GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE),
                          [](const gchar *, GLogLevelFlags, const gchar *, gpointer) {}, nullptr);
        return true;
    }();
    (void)once;
}

// Opens the compound file in bytes for reading, or returns null with *reason set. FALSE leaves the
// buffer owned by the caller, so bytes must outlive the returned infile.
GPtr<GsfInfile> openInfile(QByteArrayView bytes, QString *reason)
{
    silenceGsfLog();
    // This check runs before libgsf sees the data, so a file that is not a compound file gets this
    // plain message instead of a parse error.
    if (!hasSignature(bytes)) {
        *reason = QStringLiteral("不是 Excel 97-2003 工作簿（复合文档）");
        return nullptr;
    }
    GPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8 *>(bytes.data()),
                                              gsf_off_t(bytes.size()), FALSE));
    if (!input) {
        *reason = QStringLiteral("无法读取文件内容");
        return nullptr;
    }
    GError *error = nullptr;
    GPtr<GsfInfile> infile(gsf_infile_msole_new(input.get(), &error));
    if (!infile) {
        *reason = QStringLiteral("复合文档结构损坏");
        // libgsf can fail without filling error; the general reason is then given alone.
        if (error) {
            *reason += QStringLiteral("：") + QString::fromUtf8(error->message);
            g_error_free(error);
        }
        return nullptr;
    }
    return infile;
}

} // namespace

bool hasSignature(QByteArrayView bytes)
{
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

bool hasStream(QByteArrayView bytes, const char *name)
{
    // The reason is discarded: any failure to open counts as the stream being absent.
    QString reason;
    GPtr<GsfInfile> infile = openInfile(bytes, &reason);
    if (!infile)
        return false;
    GPtr<GsfInput> child(gsf_infile_child_by_name(infile.get(), name));
    return bool(child);
}

bool readStream(QByteArrayView bytes, const char *name, QByteArray *stream, QString *reason)
{
    GPtr<GsfInfile> infile = openInfile(bytes, reason);
    if (!infile)
        return false;
    GPtr<GsfInput> child(gsf_infile_child_by_name(infile.get(), name));
    if (!child) {
        *reason = QStringLiteral("文件中没有工作簿数据流（%1）").arg(QLatin1String(name));
        return false;
    }
    const gsf_off_t size = gsf_input_size(child.get());
    // Example: a 2 MB file cannot hold a 10 MB stream, so a damaged directory never makes this
    // allocate more than the file's own size.
    if (size < 0 || size > bytes.size()) {
        *reason = QStringLiteral("工作簿数据流的长度（%1 字节）超出文件长度").arg(qint64(size));
        return false;
    }
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    gsf_off_t done = 0;
    while (done < size) {
        // Reads at most 1 << 16 bytes at a time; a 150000-byte stream is read as 65536, 65536 and
        // 18928 bytes.
        const size_t chunk = size_t(qMin<gsf_off_t>(size - done, 1 << 16));
        if (!gsf_input_read(child.get(), chunk, reinterpret_cast<guint8 *>(data.data() + done))) {
            *reason = QStringLiteral("工作簿数据流损坏（在第 %1 字节处中断）").arg(qint64(done));
            return false;
        }
        done += gsf_off_t(chunk);
    }
    *stream = std::move(data);
    return true;
}

bool writeSingleStream(const char *name, const QByteArray &stream, QByteArray *file, QString *reason)
{
    silenceGsfLog();
    GPtr<GsfOutput> sink(gsf_output_memory_new());
    GPtr<GsfOutfile> outfile(gsf_outfile_msole_new(sink.get()));
    if (!outfile) {
        *reason = QStringLiteral("无法建立复合文档");
        return false;
    }
    GPtr<GsfOutput> child(gsf_outfile_new_child(outfile.get(), name, FALSE));
    bool ok = child
        && gsf_output_write(child.get(), size_t(stream.size()),
                            reinterpret_cast<const guint8 *>(stream.constData()));
    // ok accumulates: each close is still attempted after a failed write, and any failure fails
    // the whole call.
    ok = child && gsf_output_close(child.get()) && ok;
    // The stream is closed and released before the container is closed, and the container before
    // the sink's bytes are taken, because the file is finished only after both closes.
    child.reset();
    ok = gsf_output_close(GSF_OUTPUT(outfile.get())) && ok;
    outfile.reset();
    if (!ok) {
        *reason = QStringLiteral("无法写入复合文档");
        return false;
    }
    const guint8 *data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    const gsf_off_t size = gsf_output_size(sink.get());
    *file = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    return true;
}

} // namespace tarvo::excel::ole
