/*
 * Tests where ProgramFolder puts the config file, the backup folder and Formula.dat. They go in
 * the program folder when it can be written, and otherwise in the user folder given second. Every
 * returned folder ends in a slash, and formulaDatCandidates lists the folder in use first and the
 * other one after it.
 */
#include "platform/programfolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;

TEST(ProgramFolder, WritableProgramFolderHoldsEverything)
{
    QTemporaryDir program;
    QTemporaryDir user;
    const ProgramFolder folder(program.path(), user.path() + "/"); // with or without slash
    const QString p = program.path() + "/";
    const QString u = user.path() + "/";

    EXPECT_FALSE(folder.usesUserDataFolder());
    EXPECT_EQ(folder.programFolder(), p);
    EXPECT_EQ(folder.configFile(), p + "BrindoConfig.ini");
    EXPECT_EQ(folder.backupFolder(), p + "备份/");
    EXPECT_EQ(folder.formulaDatFile(), p + "Formula.dat");
    // Both folders are listed, the writable program folder ahead of the user folder.
    EXPECT_EQ(folder.formulaDatCandidates(), QStringList({p + "Formula.dat", u + "Formula.dat"}));
}

TEST(ProgramFolder, UserFolderStandsInForAReadOnlyProgramFolder)
{
    QTemporaryDir tmp;
    // A path below a plain file can be written by nobody, not even root.
    QFile blocker(tmp.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Neither this path nor its parent can ever be created, so the program folder counts as
    // read-only without existing.
    const QString program = tmp.filePath("file/bin");
    const QString user = tmp.filePath("user/data");

    const ProgramFolder folder(program, user);
    const QString u = user + "/";
    EXPECT_TRUE(folder.usesUserDataFolder());
    EXPECT_EQ(folder.programFolder(), program + "/");
    EXPECT_EQ(folder.configFile(), u + "BrindoConfig.ini");
    EXPECT_EQ(folder.backupFolder(), u + "备份/");
    EXPECT_EQ(folder.formulaDatCandidates(),
              QStringList({u + "Formula.dat", program + "/Formula.dat"}));

    // Building the ProgramFolder creates nothing; makeDataFolder creates the user folder together
    // with its missing parent.
    EXPECT_FALSE(QFileInfo::exists(user));
    EXPECT_TRUE(folder.makeDataFolder());
    EXPECT_TRUE(QFileInfo(user).isDir());

    // Without a user folder the program folder is used anyway.
    const ProgramFolder alone(program);
    EXPECT_FALSE(alone.usesUserDataFolder());
    EXPECT_EQ(alone.configFile(), program + "/BrindoConfig.ini");
    // With no second folder there is only the one candidate.
    EXPECT_EQ(alone.formulaDatCandidates(), QStringList({program + "/Formula.dat"}));
}
