/*
 * Checks that nested KxLogCapture scopes hold error lines, which take() hands back and empties,
 * while info lines still reach the log, and that errors reach the log only once no capture is
 * open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KxLog.h"
#include "tests/support/LogCapture.h"

TEST(KxLogCapture, HoldsErrorsForTheCaptureAroundItUntilTakenOrEnded)
{
    LogCapture log;
    {
        KxLogCapture outer;
        KXLOGERROR("first");
        {
            KxLogCapture inner;
            KXLOGERROR("second");
            KXLOG("an info line passes");
            KXLOGERROR("third");
            EXPECT_EQ(inner.take(), (std::vector<std::string>{"second", "third"}));
            // Logged after take(), so inner still holds it when it ends; it then passes up to
            // outer rather than to the log.
            KXLOGERROR("fourth");
        }
        EXPECT_TRUE(log.errors().empty());
        EXPECT_EQ(log.infos(), std::vector<std::string>{"an info line passes"});
        EXPECT_EQ(outer.take(), (std::vector<std::string>{"first", "fourth"}));
        KXLOGERROR("fifth");
    }
    // With outer gone, no capture is open and the error reaches LogCapture.
    EXPECT_EQ(log.errors(), std::vector<std::string>{"fifth"});
}
