#pragma once

#include <QString>

namespace tarvo {

class ProgramFolder;
struct Settings;

// Where the default norm library comes from and goes to.
namespace normdefaults {

// The sample library that the build places beside the program.
QString sampleLibraryPath(const ProgramFolder &folder);

// Start-up: remembers the configuration file that 设为默认定额库 writes to,
// and, while no default library is set and the file holds no DEK entry of
// the user's own, points settings.dek at the sample library (when it is
// there), so a new user sees a working norm tree. Nothing is written.
void initialise(const ProgramFolder &folder, Settings &settings);

// The configuration file remembered by initialise() (empty before).
QString configFile();
void setConfigFile(const QString &path);

// Writes `libraryPath` as System/DEK into the configuration file, keeping the
// rest of the file. Returns an empty text, or the reason naming the file.
QString storeDefaultLibrary(const QString &libraryPath);

} // namespace normdefaults
} // namespace tarvo
