#pragma once

namespace tarvo {

// True when the program can print: an installed printer, or printing into a
// PDF file, which Qt always offers and which counts as a printer here. The
// worksheet commands that need a printer (New, Open) ask this first.
bool printerAvailable();

} // namespace tarvo
