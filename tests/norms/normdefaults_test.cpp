/*
 * Tests that normdefaults::initialise fills settings.dek with the path of the sample library
 * beside the program when the user has named none. The value it keeps depends on the configuration
 * file: a missing file or one without the key falls back to the sample, while an empty key and a
 * path already in the settings stay as they are. When no sample file exists nothing is filled in.
 */
#include "norms/normdefaults.h"

#include "settings/settings.h"
#include "platform/programfolder.h"

#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// An ASSERT inside a void helper returns only from this helper, and the test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// The sample library stands in until the user names a library of their own,
// also after the configuration file came into being for other reasons.
TEST(NormDefaults, SampleLibraryUntilTheUserSetsOne)
{
    QTemporaryDir dir;
    // The trailing slash makes the temporary directory stand in as the program folder path.
    const ProgramFolder folder(dir.path() + u'/');
    const QString sample = normdefaults::sampleLibraryPath(folder);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(sample).path()));
    writeFile(sample, "library");

    struct Case {
        const char *ini; // nullptr: no configuration file
        QString dekSetting;
        QString expected;
    };
    const Case cases[] = {
        {nullptr, QString(), sample},
        {"[File]\nFile0=/x/a.Fac\n", QString(), sample},
        {"[System]\nDEK=\n", QString(), QString()},
        {"[system]\ndek=/x/own.DEK\n", QStringLiteral("/x/own.DEK"), QStringLiteral("/x/own.DEK")},
    };
    for (const Case &c : cases) {
        // The file is removed first so each case sees only its own configuration, or none at all.
        QFile::remove(folder.configFile());
        if (c.ini)
            writeFile(folder.configFile(), c.ini);
        Settings settings;
        settings.dek = c.dekSetting;
        normdefaults::initialise(folder, settings);
        EXPECT_EQ(settings.dek, c.expected) << (c.ini ? c.ini : "no file");
    }
    QFile::remove(folder.configFile());
    QFile::remove(sample);
    Settings settings;
    normdefaults::initialise(folder, settings);
    EXPECT_EQ(settings.dek, QString()) << "no sample beside the program: nothing";
    // Leaves normdefaults with an empty configuration file path once the test is done.
    normdefaults::setConfigFile(QString());
}
