/*
 * Each test gets a fresh setup. SetUp clears program state and the window registry, then builds a
 * Services set of fakes whose paths lie inside the fixture's temporary folder and installs it. The
 * fixture keeps non-owning pointers to the fakes for its accessors. TearDown clears the registry
 * and installs an empty Services set.
 */
#include "support/TestEnv.h"

#include "app/ProgramValues.h"
#include "app/WindowRegistry.h"

#include <QDir>

namespace testing_support {

void TestEnv::SetUp()
{
    // ASSERT_TRUE ends SetUp right here on failure, so no services are installed over a folder
    // that does not exist.
    ASSERT_TRUE(dir_.isValid());
    app::resetProgram();
    app::windows().clear();

    app::Services s;
    s.paths = std::make_unique<TempPaths>(dir_.path());
    QDir().mkpath(s.paths->dataFolder());
    QDir().mkpath(s.paths->runtimeFolder());
    auto dialogs = std::make_unique<FakeDialogs>();
    auto shell = std::make_unique<FakeShell>();
    auto printer = std::make_unique<FakeLinePrinter>();
    auto settings = std::make_unique<MemorySettings>();
    auto guard = std::make_unique<FakeInstanceGuard>();
    // The raw pointers are taken before the unique_ptrs move into Services; after the move, these
    // pointers are the fixture's only way to reach the doubles.
    dialogs_ = dialogs.get();
    shell_ = shell.get();
    printer_ = printer.get();
    settings_ = settings.get();
    guard_ = guard.get();
    s.dialogs = std::move(dialogs);
    s.shell = std::move(shell);
    s.printer = std::move(printer);
    s.settings = std::move(settings);
    s.instanceGuard = std::move(guard);
    installExtraDoubles(s);
    app::installServices(std::move(s));
}

void TestEnv::TearDown()
{
    app::windows().clear();
    app::installServices(app::Services{});
}

QString TestEnv::dataPath(const QString& relative) const
{
    return dir_.path() + QStringLiteral("/data/") + relative;
}

}  // namespace testing_support
