#pragma once

#include <QStringList>

class QIODevice;

namespace tarvo {

// tarvo-cli: batch use of the worksheet libraries.
//
//   tarvo-cli eval FORMULA [NAME=VALUE ...]
//   tarvo-cli edit IN CELL=TEXT ... [-o OUT]
//   tarvo-cli recalc IN [--passes N] [--optimized] [-o OUT]
//   tarvo-cli convert IN OUT
//   tarvo-cli dek build IN.csv OUT.DEK   (a norm library from a CSV table)
//   tarvo-cli dek list LIB.DEK           (a norm library's outline)
//   tarvo-cli handbook [TOPIC]           (the handbook's topics, or one table as CSV)
//   tarvo-cli summary IN --by KIND [-o OUT] (see summarycommand.h)
//
// Files are ".Fac" worksheets or ".csv" tables, chosen by extension (any
// letter case); without -o the result goes to `out` as CSV.
//
// `args` are the arguments after the program name. Results go to `out`,
// messages the program would show in a box and errors to `err`. Returns the
// exit code: 0 on success, 1 when eval's formula gives "公式错误" (printed
// all the same), 2 on a usage or file error, in which case nothing is
// written, or when a write to `out` fails or comes back short. File names
// are used as given; main() decodes them from the command line with
// localname so that any name the file system holds works.
int runCli(const QStringList &args, QIODevice &out, QIODevice &err);

} // namespace tarvo
