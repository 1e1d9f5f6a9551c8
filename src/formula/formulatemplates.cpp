/*
 * Builds the custom-variable list from the first formula template file found in a list of folders,
 * or from a built-in list. loadFormulaTemplates locates the file with findFormulaFile, reads at
 * most one byte past the size limit, and hands the bytes to parseFormulaTemplateFile. That
 * function rejects binary content, decodes the bytes as UTF-8 or else GBK, and returns the
 * non-blank lines. Any failure along the way gives the built-in lines plus an error naming the
 * file. FormulaTemplate::fromLine later splits one picked line into its fields.
 */
#include "formula/formulatemplates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace tarvo {

namespace {

// Returns an empty path when the folder is empty or holds no match. The exact name is tried first.
// Otherwise entryList is filtered by the name, and each result is compared again without regard to
// case. Hidden and system files are included, and sorting by name makes the first match in name
// order win.
QString findFormulaFile(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    const QString fileName = QString::fromUtf16(kFormulaFileName);
    const QString exact = dir.filePath(fileName);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList matches =
        dir.entryList({fileName}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : matches) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

// Tab, line breaks and a DOS end-of-file mark are text; other control
// characters mean the file is not a text file.
bool isBinaryByte(unsigned char b)
{
    // Bytes from 0x20 up, including every high byte of UTF-8 or GBK text, pass.
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x1A;
}

} // namespace

FormulaTemplate FormulaTemplate::fromLine(const QString &line)
{
    FormulaTemplate t;
    // The mark may be anywhere in the line, and the fields are still split from a header line.
    t.isHeader = line.contains(u'─');
    const QStringList fields = line.split(u'\\');
    const auto field = [&fields](int i) { return i < fields.size() ? fields.at(i).trimmed() : QString(); };
    t.variable = field(0);
    t.itemName = field(1);
    t.formula = field(2);
    t.description = field(3);
    t.hasFormula = fields.size() >= 3;
    return t;
}

QString formulaTemplateHeader()
{
    return QStringLiteral("──变量名─────项目名称────计算公式────说明────");
}

QString builtInTemplateNotice()
{
    return QStringLiteral("───【本变量为系统默认,请到\"自定义变量\"菜单添加】────");
}

QStringList builtInFormulaTemplates()
{
    return {
        QStringLiteral("SM \\ 扇形的面积 \\ (J/360)*pi*R^2 \\J:角度,R:半径"),
        QStringLiteral("GM \\ 弓形的面积 \\ 0.5*(r*(0.0175*r*n-b)+b*h) \\n:中心角,b:弦长,h:高"),
        QStringLiteral("PM \\ 抛物线形面积 \\ 2/3*b*h \\b:宽度,h:高度"),
        QStringLiteral("YM \\ 圆面积公式 \\ 0.7854*D^2 \\D:直径"),
        QStringLiteral("OM \\ 隅角面积公式 \\ 0.2146*D^2 \\D:直径"),
    };
}

std::optional<QStringList> parseFormulaTemplateFile(const QByteArray &content, QString *why)
{
    QByteArrayView bytes(content);
    // A DOS end-of-file mark ends the text.
    const qsizetype eof = bytes.indexOf('\x1A');
    // The cut comes before the binary check, so bytes after the mark are neither checked nor
    // decoded.
    if (eof >= 0)
        bytes = bytes.first(eof);
    for (char c : bytes) {
        if (isBinaryByte(static_cast<unsigned char>(c))) {
            if (why)
                *why = QStringLiteral("含有二进制数据，不是文本文件");
            return std::nullopt;
        }
    }

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // hasError reports invalid UTF-8 anywhere in the bytes; the GBK decoder then decodes all of
    // them again.
    if (utf8.hasError()) {
        QStringDecoder gbk("GBK");
        if (gbk.isValid()) {
            text = gbk.decode(bytes);
        } else {
            // Without a GBK codec, keep what UTF-8 made of it rather than nothing.
            text = QString::fromUtf8(bytes);
        }
    }
    // A UTF-8 byte-order mark decodes to U+FEFF, so it is removed only after decoding.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QStringList entries;
    // Splitting on '\n' and dropping one trailing '\r' handles both LF and CRLF endings. Kept
    // lines are stored untrimmed.
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            entries.append(line.toString());
    }
    // An empty or all-blank file gives an empty list rather than nullopt, so loading shows only
    // the header.
    return entries;
}

FormulaTemplateList loadFormulaTemplates(const QStringList &folders)
{
    FormulaTemplateList list;
    QString path;
    // The first folder with a match wins, and later folders are not tried even if that file proves
    // unusable.
    for (const QString &folder : folders) {
        path = findFormulaFile(folder);
        if (!path.isEmpty())
            break;
    }

    // This leaves error as already set, so a failed file yields both the message and the built-in
    // lines.
    const auto builtIn = [&list] {
        list.lines = QStringList{builtInTemplateNotice(), formulaTemplateHeader()} + builtInFormulaTemplates();
        list.builtIn = true;
    };
    if (path.isEmpty()) {
        builtIn();
        return list;
    }

    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    // A directory with the file's name fails isFile(); its errorString is empty, so the fixed
    // fallback reason is shown.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        list.error = QStringLiteral("无法读取公式模板文件“%1”：%2")
                         .arg(shown, file.errorString().isEmpty() ? QStringLiteral("不是文件") : file.errorString());
        builtIn();
        return list;
    }
    // Read one byte more than allowed: the size reported for special files
    // cannot be trusted, the count read can.
    const QByteArray content = file.read(kMaxFormulaFileSize + 1);
    // For example, a content size of exactly kMaxFormulaFileSize is accepted, while
    // kMaxFormulaFileSize + 1 bytes read means the file is larger.
    if (content.size() > kMaxFormulaFileSize) {
        list.error = QStringLiteral("公式模板文件“%1”过大（超过 %2 KB），未读取。")
                         .arg(shown).arg(kMaxFormulaFileSize / 1024);
        builtIn();
        return list;
    }
    if (file.error() != QFileDevice::NoError) {
        list.error = QStringLiteral("无法读取公式模板文件“%1”：%2").arg(shown, file.errorString());
        builtIn();
        return list;
    }
    QString why;
    const std::optional<QStringList> entries = parseFormulaTemplateFile(content, &why);
    if (!entries) {
        list.error = QStringLiteral("公式模板文件“%1”已损坏：%2。").arg(shown, why);
        builtIn();
        return list;
    }
    // Lines from a file get the header but no notice, and only this path records the file in path.
    list.lines = QStringList{formulaTemplateHeader()} + *entries;
    list.path = path;
    list.builtIn = false;
    return list;
}

} // namespace tarvo
