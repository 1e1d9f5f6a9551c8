#include "app/printercheck.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace tarvo {

bool printerAvailable()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return true;
    // Not assumed: a printer set to PDF output must really accept the format.
    QPrinter pdf(QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    return pdf.outputFormat() == QPrinter::PdfFormat && pdf.isValid();
}

} // namespace tarvo
