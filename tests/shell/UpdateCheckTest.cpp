/*
 * Drives the update check end to end against a loopback HTTP server that returns canned replies, a
 * refusal or silence. A check is started with Command2 on FrmCheckForUpdates and polled until
 * check().running() turns false. The tests then read the state label, the version labels, the
 * downloaded description in Updates, and any connection error. SetUp replaces the app's HTTP
 * service with a DeferredHttp that builds the module-backed client, so each test sets UpdateServer
 * before a check begins. Further tests cover the start-up's own check, shown through a modal
 * runner, and the description parser with its build comparison.
 */
#include "shell/UpdateCheck.h"

#include "StartupFixture.h"
#include "common/modCodingPlatform.h"
#include "platform/DeferredHttp.h"
#include "shell/FrmCheckForUpdates.h"
#include "shell/FrmUpdatesFound.h"
#include "support/FullDisk.h"
#include "support/LocalHttpServer.h"
#include "support/MediaFixtures.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using testing_support::LocalHttpServer;
using testing_support::waitUntil;

namespace {

// Newer carries version 1.2, build 700 and a beta text. Same matches the running program's 1.1 and
// 692. Malformed has no sections at all.
const QByteArray Newer = "[Version]\r\nValue=1.2\r\n\r\n[Build]\r\nValue=700\r\n\r\n[Beta Version]\r\nValue=Beta 2\r\n";
const QByteArray Same = "[Version]\r\nValue=1.1\r\n[Build]\r\nValue=692\r\n";
const QByteArray Malformed = "<html><body>Moved</body></html>";

// Builds a handler that gives the same answer for every path. std::nullopt stands for a server
// that never replies.
LocalHttpServer::Handler serving(std::optional<QByteArray> answer)
{
    return [answer](const QString&) { return answer; };
}

class UpdateCheckTest : public testing_support::StartupEnv {
protected:
    void SetUp() override
    {
        StartupEnv::SetUp();
        // The program's way: the connection test of its own, downloads through the module.
        app::services().http = std::make_unique<platform::DeferredHttp>(
            [] { return platform::DeferredHttp::moduleHttp({QStringLiteral(TONEQUILL_MODULE_FOLDER)}); });
    }
    // Each check reads the server address from the UpdateServer setting, so this must run before
    // the check starts.
    void useServer(const LocalHttpServer& server) { set(QStringLiteral("UpdateServer"), server.address()); }
    QString updateFile() { return dataPath(QStringLiteral("Updates/tqupdate.upd")); }

    // Runs one check in the dialog and waits for its end.
    void check(FrmCheckForUpdates& dialog)
    {
        dialog.Command2->click();
        // The wait is capped at 10 seconds so that a check that never ends fails the test instead
        // of hanging it.
        ASSERT_TRUE(waitUntil([&] { return !dialog.check().running(); }, 10000));
    }
};

TEST_F(UpdateCheckTest, TheDialogsStatesAgainstALocalServer)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> reply;
        const char* state;
        bool noConnection;
        const char* available;  // version | build | description after the check
        bool fullDisk = false;
    };
    // A 404, a 1 MB body, no reply and a write that fails all end as "Ready" with the connection
    // error. Only a 200 reply of normal size writes the description. A missing beta text shows as
    // "0" while a missing version or build shows empty.
    const Case cases[] = {
        {"update found", LocalHttpServer::reply(200, Newer), "Update Found", false, "1.2|700|Beta 2"},
        {"none found", LocalHttpServer::reply(200, Same), "No Update Found", false, "1.1|692|0"},
        {"malformed", LocalHttpServer::reply(200, Malformed), "No Update Found", false, "||0"},
        {"status 404", LocalHttpServer::reply(404, Newer), "Ready", true, "||"},
        {"1 MB reply", LocalHttpServer::reply(200, Newer + QByteArray(1 << 20, ' ')), "Ready", true, "||"},
        {"never answers", std::nullopt, "Ready", true, "||"},
        // The description cannot be written: the check ends as a failed download does.
        {"full disk", LocalHttpServer::reply(200, Newer), "Ready", true, "||", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(serving(c.reply));
        useServer(server);
        dialogs().messages.clear();
        FrmCheckForUpdates dialog;
        // A short transfer timeout lets the no-reply case end in half a second.
        dialog.check().transferTimeoutMs = 500;
        dialog.show();
        EXPECT_EQ(dialog.Label15->text(), "Ready");
        EXPECT_EQ(dialog.Label6->text(), "692");

        dialog.Command2->click();
        EXPECT_EQ(dialog.Label15->text(), "Checking...");
        EXPECT_FALSE(dialog.Command1->isEnabled());
        EXPECT_FALSE(dialog.Command2->isEnabled());
        // Escape during a running check must not close the dialog.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
        EXPECT_TRUE(dialog.isVisible());
        {
            // The size limit is set only for the full-disk case, and it lasts only until the wait
            // ends, so the file checks below run without it.
            testing_support::FullDisk disk(testing_support::FullDisk::Kind::FileSizeLimit, {});
            if (c.fullDisk)
                disk.fill();
            ASSERT_TRUE(waitUntil([&] { return !dialog.check().running(); }, 10000));
        }

        EXPECT_EQ(dialog.Label15->text(), c.state);
        EXPECT_EQ(dialog.Command2->text(), QString(c.state) == u"Update Found" ? "&Download" : "&Check >");
        EXPECT_TRUE(dialog.Command1->isEnabled());
        EXPECT_EQ(dialog.Label11->text() + u'|' + dialog.Label12->text() + u'|' + dialog.Label13->text(), c.available);
        EXPECT_EQ(server.paths, QStringList{"/updates/tqupdate.upd"});
        if (c.noConnection) {
            ASSERT_EQ(dialogs().messages.size(), 1u);
            EXPECT_EQ(dialogs().messages[0].title, "Internet Connection Error");
            EXPECT_EQ(dialogs().messages[0].text,
                      "Your computer is not currently connected to the Internet.\r\n\r\n"
                      "Please sign onto the Internet before trying to get the latest updates.\r\n");
            EXPECT_FALSE(QFile::exists(updateFile()));
        } else {
            EXPECT_TRUE(dialogs().messages.empty());
            QFile written(updateFile());
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            // The written file is the reply's body. The first blank line in the raw reply ends its
            // headers, so the body starts four bytes past it.
            EXPECT_EQ(written.readAll(), c.reply->mid(c.reply->indexOf("\r\n\r\n") + 4));
        }
    }
}

TEST_F(UpdateCheckTest, DownloadOpensTheProgramsPackageAddressAndNoneFoundMayCheckAgain)
{
    QByteArray answer = LocalHttpServer::reply(200, Same);
    LocalHttpServer server([&](const QString&) { return std::optional<QByteArray>(answer); });
    useServer(server);
    FrmCheckForUpdates dialog;
    dialog.show();
    // The Updates folder is removed to show that the check makes it again before writing.
    QDir(dataPath(QStringLiteral("Updates"))).removeRecursively();  // made again before the download
    check(dialog);
    EXPECT_EQ(dialog.Label15->text(), "No Update Found");
    EXPECT_TRUE(QFile::exists(updateFile()));

    // The description names another package; the program's own address is opened all the same.
    answer = LocalHttpServer::reply(200, Newer + "[Package]\r\nValue=http://elsewhere.example/x.exe\r\n");
    check(dialog);
    EXPECT_EQ(dialog.Label15->text(), "Update Found");
    dialog.Command2->click();
    EXPECT_EQ(shell().opened, QStringList{server.address() + "/tonequill.zip"});
    EXPECT_FALSE(dialog.isVisible());
}

// Closing mid-check stops it without a message. The label keeps "Checking..." because nothing
// finishes the check afterwards.
TEST_F(UpdateCheckTest, ClosingTheDialogEndsTheCheck)
{
    LocalHttpServer server(serving(std::nullopt));
    useServer(server);
    FrmCheckForUpdates dialog;
    dialog.show();
    dialog.Command2->click();
    ASSERT_TRUE(waitUntil([&] { return server.paths.size() == 1; }, 5000));
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.check().running());
    testing_support::processEventsFor(200);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(dialog.Label15->text(), "Checking...");
}

// The port of a server that was just destroyed refuses connections, and an empty address has no
// server. Both end as "Ready" with the single connection error.
TEST_F(UpdateCheckTest, AServerThatRefusesOrNoServerCountsAsNoConnection)
{
    quint16 port = 0;
    {
        LocalHttpServer closed(serving(std::nullopt));
        port = closed.port();
    }
    for (const QString& address : {QStringLiteral("http://127.0.0.1:%1").arg(port), QString()}) {
        set(QStringLiteral("UpdateServer"), address);
        dialogs().messages.clear();
        FrmCheckForUpdates dialog;
        check(dialog);
        EXPECT_EQ(dialog.Label15->text(), "Ready");
        EXPECT_EQ(dialogs().messages.size(), 1u);
    }
}

// With CheckForUpdatesOnProgramLoad at 0, the start-up never connects. At 1 it offers the newer
// build through the modal runner. Unchecking Check16 stores 0 at once, Command2 opens the package
// address, and the start-up goes on with the build shown on the splash.
TEST_F(UpdateCheckTest, StartUpOffersANewerBuildAndIsSilentOtherwise)
{
    LocalHttpServer server(serving(LocalHttpServer::reply(200, Newer)));
    useServer(server);
    set(QStringLiteral("CheckForUpdatesOnProgramLoad"), QStringLiteral("0"));
    QStringList offered;
    modCodingPlatform::setModalRunner([&](QWidget& window) {
        auto* found = qobject_cast<FrmUpdatesFound*>(&window);
        ASSERT_NE(found, nullptr);
        offered << found->Label5->text() + u'|' + found->Label6->text() + u'|' + found->Label7->text();
        EXPECT_TRUE(found->Check16->isChecked());
        found->Check16->click();
        EXPECT_EQ(stored("CheckForUpdatesOnProgramLoad"), "0");  // written at once
        found->Command2->click();
    });
    ASSERT_TRUE(start());
    EXPECT_EQ(server.connections, 0);
    EXPECT_TRUE(offered.isEmpty());

    FrmSettingsLoader::Unload_Long_Lived_Windows();
    set(QStringLiteral("CheckForUpdatesOnProgramLoad"), QStringLiteral("1"));
    ASSERT_TRUE(start());
    // The runner is cleared right after the second start so that later modal windows are not
    // handled by this test's lambda.
    modCodingPlatform::setModalRunner({});
    EXPECT_EQ(offered, QStringList{"1.2|700|Beta 2"});
    EXPECT_EQ(shell().opened, QStringList{server.address() + "/tonequill.zip"});
    EXPECT_EQ(loader->Label12->text(), "700");
    EXPECT_TRUE(main().isVisible());  // the start-up went on after the dialog
    EXPECT_TRUE(dialogs().messages.empty());
}

// Section and key names match without regard to case, and a value is trimmed. The first Value in a
// section wins, so the build is 700abc and not 800. An empty Value reads as missing, a
// 60-character beta text is cut to 49 characters, and a Value before any section is ignored.
// isNewer is true only for a build that reads as a higher number, so 700abc beats 692, while an
// equal, empty or non-numeric build does not.
TEST(UpdateDescription, ReadsItsThreeValuesAsAProfileReaderWould)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/tqupdate.upd";
    auto read = [&](const QByteArray& text) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        const UpdateCheck::Description d = UpdateCheck::readDescription(path);
        return d.version.value_or("-") + u'|' + d.build.value_or("-") + u'|' + d.buildDescription.value_or("-");
    };
    EXPECT_EQ(read("[version]\nvalue = 2.0 \n[BUILD]\nVALUE=700abc\nValue=800\n"), "2.0|700abc|0");
    EXPECT_EQ(read("[Build]\nValue=\n[Beta Version]\nValue=" + QByteArray(60, 'x') + "\n"), "-|-|" + QString(49, u'x'));
    EXPECT_EQ(read("Value=900\n[Other]\nValue=1\n"), "-|-|0");
    EXPECT_TRUE(UpdateCheck::isNewer("692", "700abc"));
    EXPECT_FALSE(UpdateCheck::isNewer("692", "692"));
    EXPECT_FALSE(UpdateCheck::isNewer("692", ""));
    EXPECT_FALSE(UpdateCheck::isNewer("692", "abc"));
}

}  // namespace
