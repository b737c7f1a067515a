// The online services against the loopback server: documents and settings in fresh folders,
// "server.base" set to the test's LoopbackHttpServer, the network reachable (overridable),
// addresses recorded instead of opened, and fresh handlers and service stand-ins. Console
// lines are captured.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

class NetTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Online (reachable through a gateway) or offline (no default route).
    void setOnline(bool online);
    // The console lines (standard output), in order.
    const std::vector<std::string>& consoleLines() const { return log_->infos(); }
    bool logged(const std::string& line) const;

    TempDir documents_;
    TempDir config_;
    LoopbackHttpServer server_;
    std::optional<LogCapture> log_;
};
