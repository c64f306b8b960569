/*
 * Drives XdgAssociations against temporary data, config and system folders. The checks cover the
 * desktop entry it writes, the MIME package and the mimeapps.list defaults. Tool lookup and
 * program runs are replaced by lambdas, so refresh records its commands in runs instead of
 * starting anything. The fixture installs a paths object whose executable path the Exec line must
 * carry, quoted and escaped. Further cases cover writing nothing on a second run, keeping other
 * programs' lines, refreshing only the changed database with tools that exist, following the XDG
 * environment, failing whole on a full disk, and refusing an unreadable command.
 */
#include "platform/XdgAssociations.h"

#include "app/Services.h"
#include "common/modFileAssociations.h"
#include "support/FullDisk.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using platform::XdgAssociations;
using namespace modFileAssociations;

namespace {

// An executable whose path needs every kind of quoting.
class AwkwardPaths : public testing_support::TempPaths {
public:
    using TempPaths::TempPaths;
    // The path holds a space, a double quote, a dollar, a percent sign, a backtick and a
    // backslash, so every escape rule of the Exec line shows in one entry.
    QString executablePath() const override { return QStringLiteral("/opt/my \"best\" $player 100%/to`ne\\quill"); }
};

// An executable at a path the test chooses.
class ProgramAt : public testing_support::TempPaths {
public:
    ProgramAt(const QString& root, const QString& program) : TempPaths(root), program_(program) {}
    // Lets each case put a different executable path into the Exec line.
    QString executablePath() const override { return program_; }

private:
    QString program_;
};

// An unreadable file yields a placeholder text rather than an empty string, so a comparison
// against expected content fails visibly.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(missing)");
}

// Creates the parent folders first, since the XDG subfolders do not exist in a fresh temporary
// tree. The ASSERT here ends only this helper, not the calling test.
void writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

class XdgAssociationsTest : public testing_support::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // Replaced before any instance is made, because the Exec line checked later carries this
        // executable path.
        app::services().paths = std::make_unique<AwkwardPaths>(tempPath(QStringLiteral("root")));
        // A system database that knows MP3 (under an alias) and MP2, as Debian's does.
        const QString system = tempPath(QStringLiteral("system"));
        // The aliases file gives two alias-to-type pairs. The two XML files make audio/mpeg and
        // audio/mp2 known types, which is what keeps them out of the package.
        writeFile(system + QStringLiteral("/mime/aliases"), QStringLiteral("audio/mp3 audio/mpeg\naudio/x-mp2 audio/mp2\n"));
        writeFile(system + QStringLiteral("/mime/audio/mpeg.xml"), QStringLiteral("<mime-type/>"));
        writeFile(system + QStringLiteral("/mime/audio/mp2.xml"), QStringLiteral("<mime-type/>"));
        // Data home, config home, then the system data folders as a one-element list.
        folders = {tempPath(QStringLiteral("data")), tempPath(QStringLiteral("config")), {system}};
    }

    std::unique_ptr<XdgAssociations> make()
    {
        // The lookup returns /usr/bin/<tool> only for names in tools and an empty string
        // otherwise, so removing a name from tools makes that tool unavailable.
        return std::make_unique<XdgAssociations>(
            folders, [this](const QString& tool) { return tools.contains(tool) ? QStringLiteral("/usr/bin/") + tool : QString(); },
            [this](const QString& program, const QStringList& arguments) {
                // Each run is recorded as the program and its space-joined arguments.
                runs << program + u' ' + arguments.join(u' ');
            });
    }

    void registerAll(XdgAssociations& associations)
    {
        // Registers every file type, and each create is expected to succeed.
        for (FileType type : AllFileTypes)
            EXPECT_TRUE(associations.create(Tonequill_File_Association(type)));
    }

    QString desktopEntry() const { return folders.dataHome + QStringLiteral("/applications/tonequill.desktop"); }
    QString package() const { return folders.dataHome + QStringLiteral("/mime/packages/tonequill.xml"); }
    QString mimeApps() const { return folders.configHome + QStringLiteral("/mimeapps.list"); }

    XdgAssociations::Folders folders;
    QStringList tools{QStringLiteral("update-mime-database"), QStringLiteral("update-desktop-database")};
    // Filled only by the runner lambda; cleared by nothing, so it accumulates over the whole test.
    QStringList runs;
};

TEST_F(XdgAssociationsTest, WritesTheEntryThePackageAndTheDefaultsWithTheProgramQuoted)
{
    auto associations = make();
    registerAll(*associations);

    EXPECT_EQ(readAll(desktopEntry()),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Tonequill\n"
              "Exec=\"/opt/my \\\\\"best\\\\\" \\\\$player 100%%/to\\\\`ne\\\\\\\\quill\" %F\n"
              "Terminal=false\n"
              "NoDisplay=true\n"
              "MimeType=audio/mpeg;audio/mp2;audio/mp1;audio/plf;\n");

    // Only the types the system lacks go into the package.
    const QString xml = readAll(package());
    // MP1 and PLF are the types the system folder does not define, so each gets a mime-type block
    // with a comment and a glob.
    EXPECT_TRUE(xml.contains("<mime-type type=\"audio/mp1\">\n        <comment>Tonequill MP1 File</comment>\n"
                             "        <glob pattern=\"*.mp1\"/>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<mime-type type=\"audio/plf\">\n        <comment>Tonequill Playlist File</comment>\n"
                             "        <glob pattern=\"*.plf\"/>"));
    EXPECT_FALSE(xml.contains("audio/mpeg"));
    // The trailing quote makes this match only a type attribute for audio/mp2.
    EXPECT_FALSE(xml.contains("audio/mp2\""));

    EXPECT_EQ(readAll(mimeApps()),
              "[Default Applications]\n"
              "audio/mpeg=tonequill.desktop;\n"
              "audio/mp2=tonequill.desktop;\n"
              "audio/mp1=tonequill.desktop;\n"
              "audio/plf=tonequill.desktop;\n");

    // The tools run in this order, each on the folder it rebuilds.
    associations->refresh();
    EXPECT_EQ(runs, (QStringList{QStringLiteral("/usr/bin/update-mime-database ") + folders.dataHome + QStringLiteral("/mime"),
                                 QStringLiteral("/usr/bin/update-desktop-database ") + folders.dataHome + QStringLiteral("/applications")}));
}

TEST_F(XdgAssociationsTest, TheProgramIsQuotedOnlyWhenItsPathHoldsAReservedCharacter)
{
    // The Exec line as the file holds it: inside quotes ", `, $ and \ take a backslash, then the
    // file's own escapes double every backslash; a percent sign is doubled everywhere.
    struct Case {
        const char* name;
        QString program;
        QString exec;
    } cases[] = {
        {"plain", "/usr/bin/tonequill", "/usr/bin/tonequill"},
        {"percent", "/opt/100%/tonequill", "/opt/100%%/tonequill"},
        {"letters beyond ASCII and an equals sign", QStringLiteral("/opt/t\u00F6ne=quill/tq"),
         QStringLiteral("/opt/t\u00F6ne=quill/tq")},
        {"space", "/opt/Tone Quill/tq", "\"/opt/Tone Quill/tq\""},
        {"tab", "/opt/a\tb/tq", "\"/opt/a\\tb/tq\""},
        {"newline", "/opt/a\nb/tq", "\"/opt/a\\nb/tq\""},
        {"double quote", "/opt/a\"b/tq", "\"/opt/a\\\\\"b/tq\""},
        {"single quote", "/home/o'brien/tq", "\"/home/o'brien/tq\""},
        {"backslash", "/opt/a\\b/tq", "\"/opt/a\\\\\\\\b/tq\""},
        {"dollar", "/opt/a$b/tq", "\"/opt/a\\\\$b/tq\""},
        {"backtick", "/opt/a`b/tq", "\"/opt/a\\\\`b/tq\""},
        {"percent and space", "/opt/100% sure/tq", "\"/opt/100%% sure/tq\""},
    };
    // Any of these shell-reserved characters makes execArgument wrap the path in double quotes and
    // change nothing else.
    for (const char reserved : {'>', '<', '~', '|', '&', ';', '*', '?', '#', '(', ')'}) {
        const QString program = QStringLiteral("/opt/a") + QLatin1Char(reserved) + QStringLiteral("b/tq");
        EXPECT_EQ(XdgAssociations::execArgument(program), u'"' + program + u'"') << reserved;
    }
    // A new ProgramAt per case, and MP3 only, so the entry's single Exec line belongs to this
    // case's path. In the tab case the real tab is written as the two-character escape \t inside
    // quotes. A bare percent sign is only doubled, without quotes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::services().paths = std::make_unique<ProgramAt>(tempPath(QStringLiteral("root")), c.program);
        EXPECT_TRUE(make()->create(Tonequill_File_Association(FileType::MP3)));
        const QString entry = readAll(desktopEntry());
        EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=") + c.exec + QStringLiteral(" %F\n"))) << entry.toStdString();
    }
}

TEST_F(XdgAssociationsTest, ASecondRunWritesNothingAndRefreshesNothing)
{
    registerAll(*make());
    // The files are backdated two days, so any rewrite would show as a newer modification time.
    const QDateTime past = QDateTime::currentDateTime().addDays(-2);
    for (const QString& path : {desktopEntry(), package(), mimeApps()}) {
        QFile file(path);
        // The file is opened because QFile::setFileTime works only on an open file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }

    // A new instance, as at the next start, and the keeper's passes after it.
    auto associations = make();
    // A fresh instance, then three create-and-refresh passes. None may write a file or run a tool
    // when the content on disk already matches.
    for (int pass = 0; pass < 3; ++pass) {
        registerAll(*associations);
        associations->refresh();
    }
    for (const QString& path : {desktopEntry(), package(), mimeApps()})
        EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch()) << path.toStdString();
    EXPECT_TRUE(runs.isEmpty());
}

TEST_F(XdgAssociationsTest, KeepsEveryLineOfOtherApplications)
{
    const QString before = QStringLiteral(
        "# my choices\n"
        "[Added Associations]\n"
        "audio/mpeg=vlc.desktop;\n"
        "\n"
        "[Default Applications]\n"
        "text/html=firefox.desktop;\n"
        "audio/mpeg=vlc.desktop;rhythmbox.desktop;\n"
        "\n"
        "[Removed Associations]\n"
        "audio/mp2=other.desktop;\n");
    writeFile(mimeApps(), before);
    // An existing entry with a key the writer does not produce and a MIME type of its own.
    writeFile(desktopEntry(), QStringLiteral("[Desktop Entry]\nName=Tonequill\nComment=kept\nMimeType=audio/ogg;\n"));

    auto associations = make();
    EXPECT_TRUE(associations->create(Tonequill_File_Association(FileType::MP3)));
    EXPECT_TRUE(associations->create(Tonequill_File_Association(FileType::PLF)));

    // tonequill.desktop is put first on the existing audio/mpeg line, and vlc and rhythmbox follow
    // in their order. The new audio/plf line goes at the end of the Default section, before its
    // blank line. The comment line and the Added and Removed sections are left byte for byte.
    EXPECT_EQ(readAll(mimeApps()),
              "# my choices\n"
              "[Added Associations]\n"
              "audio/mpeg=vlc.desktop;\n"
              "\n"
              "[Default Applications]\n"
              "text/html=firefox.desktop;\n"
              "audio/mpeg=tonequill.desktop;vlc.desktop;rhythmbox.desktop;\n"
              "audio/plf=tonequill.desktop;\n"
              "\n"
              "[Removed Associations]\n"
              "audio/mp2=other.desktop;\n");
    const QString entry = readAll(desktopEntry());
    EXPECT_TRUE(entry.contains("Comment=kept\n"));
    // The Comment key is kept. The MimeType list keeps audio/ogg first and appends the registered
    // types.
    EXPECT_TRUE(entry.contains("MimeType=audio/ogg;audio/mpeg;audio/plf;\n"));
}

TEST_F(XdgAssociationsTest, RefreshesOnlyWithToolsThatExistAndOnlyTheChangedDatabase)
{
    // Only the MIME tool can be found, so update-desktop-database is never run even when the entry
    // changes.
    tools = {QStringLiteral("update-mime-database")};
    auto associations = make();
    associations->refresh();
    // Refresh before any create has nothing changed to rebuild.
    EXPECT_TRUE(runs.isEmpty());  // nothing written yet

    registerAll(*associations);
    associations->refresh();
    EXPECT_EQ(runs, QStringList{QStringLiteral("/usr/bin/update-mime-database ") + folders.dataHome + QStringLiteral("/mime")});

    // Another program takes MP3 over: only the defaults change, no database to rebuild.
    writeFile(mimeApps(), QStringLiteral("[Default Applications]\naudio/mpeg=vlc.desktop;\n"));
    EXPECT_TRUE(associations->create(Tonequill_File_Association(FileType::MP3)));
    associations->refresh();
    // Still the one earlier run: changing the defaults rebuilds no database.
    EXPECT_EQ(runs.size(), 1);
    EXPECT_TRUE(readAll(mimeApps()).contains("audio/mpeg=tonequill.desktop;vlc.desktop;"));
}

TEST_F(XdgAssociationsTest, FollowsTheXdgFoldersOfTheEnvironment)
{
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", folders.dataHome.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", folders.configHome.toLocal8Bit());
    // Built with no folders given, so it takes its folders from the environment set just above.
    XdgAssociations associations;
    EXPECT_EQ(associations.desktopEntryPath(QStringLiteral("Tonequill")), desktopEntry());
    EXPECT_EQ(associations.mimeAppsPath(), mimeApps());
    qputenv("XDG_DATA_HOME", oldData);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(XdgAssociationsTest, AFullDiskFailsAndLeavesTheUsersDefaultsWhole)
{
    using testing_support::FullDisk;
    // Other programs' defaults, under and over the 16 KiB a buffered writer holds back until it
    // closes the file.
    for (int types : {3, 1000}) {
        SCOPED_TRACE(types);
        QString before = QStringLiteral("[Default Applications]\n");
        for (int i = 0; i < types; ++i)
            before += QStringLiteral("application/x-type-%1=other.desktop;\n").arg(i);
        writeFile(mimeApps(), before);
        {
            // The disk stays full only inside this block, so the reads below see the real files.
            FullDisk disk(FullDisk::Kind::FileSizeLimit, {});
            disk.fill();
            EXPECT_FALSE(make()->create(Tonequill_File_Association(FileType::MP3)));
        }
        // The user's file keeps its exact old content after the failed create.
        EXPECT_EQ(readAll(mimeApps()), before);
        EXPECT_FALSE(QFileInfo::exists(desktopEntry()));
        // Hidden files are listed too, so no temporary or partial file may be left beside
        // mimeapps.list.
        EXPECT_EQ(QDir(folders.configHome).entryList(QDir::Files | QDir::Hidden), QStringList{"mimeapps.list"});
    }
}

TEST_F(XdgAssociationsTest, RefusesACommandItCannotReadAndWritesNothing)
{
    auto associations = make();
    platform::FileAssociation association = Tonequill_File_Association(FileType::MP3);
    // The association gets a single Open verb whose command is this text.
    association.verbs = {{QStringLiteral("Open"), QStringLiteral("tonequill %1")}};
    // Refused before anything is written: neither the entry nor the defaults file exists
    // afterwards.
    EXPECT_FALSE(associations->create(association));
    EXPECT_FALSE(QFileInfo::exists(desktopEntry()));
    EXPECT_FALSE(QFileInfo::exists(mimeApps()));
}

}  // namespace
