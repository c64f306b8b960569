/*
 * The fixture owns a QTemporaryDir for its whole life. It holds non-owning pointers to the doubles
 * that SetUp hands over to the program's services, so the accessors are usable only after SetUp
 * has run.
 */
#pragma once
// Base fixture: a fresh temporary data folder and settings, with the service doubles installed.

#include "support/Doubles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

class TestEnv : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds a path straight under the temporary folder; dataPath puts a data/ folder in between.
    QString tempPath(const QString& relative) const { return dir_.path() + u'/' + relative; }
    QString dataPath(const QString& relative) const;

    FakeDialogs& dialogs() const { return *dialogs_; }
    FakeShell& shell() const { return *shell_; }
    FakeLinePrinter& printer() const { return *printer_; }
    MemorySettings& settings() const { return *settings_; }
    FakeInstanceGuard& instanceGuard() const { return *guard_; }

private:
    QTemporaryDir dir_;
    FakeDialogs* dialogs_ = nullptr;
    FakeShell* shell_ = nullptr;
    FakeLinePrinter* printer_ = nullptr;
    MemorySettings* settings_ = nullptr;
    FakeInstanceGuard* guard_ = nullptr;
};

}  // namespace testing_support
