/*
 * Exercises the KxObject basics: reference counts kept on the object and managed through KxRef,
 * the KXAssert macro, the log sink hook and KxSingleton. Tracked increments a caller-owned counter
 * in its destructor, so a test can see exactly when the last reference let go.
 */
#include <gtest/gtest.h>

#include "platform/KxAssert.h"
#include "platform/KxLog.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"
#include "platform/KxSingleton.h"

namespace {

struct Tracked : KxObject {
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }
    int* deaths_;
};

TEST(ObjectModel, RefCountsOwnersAndDeletesWithTheLast)
{
    int deaths = 0;
    {
        KxRef<Tracked> a = kxMake<Tracked>(&deaths);
        EXPECT_EQ(a->retainCount(), 1u);
        KxRef<Tracked> b = a;
        EXPECT_EQ(a->retainCount(), 2u);
        // Moving into a base-class ref transfers the reference without a retain. The count stays 2
        // and b is left empty.
        KxRef<KxObject> base = std::move(b);
        EXPECT_EQ(a->retainCount(), 2u);
        EXPECT_FALSE(b);
        base = nullptr;
        EXPECT_EQ(a->retainCount(), 1u);
        EXPECT_EQ(deaths, 0);
    }
    // Leaving the scope drops a, the last owner, and the object is deleted exactly once.
    EXPECT_EQ(deaths, 1);
}

TEST(ObjectModel, DetachAndAdoptKeepTheCount)
{
    int deaths = 0;
    KxRef<Tracked> a = kxMake<Tracked>(&deaths);
    // detach hands out the raw pointer with its reference still counted, and adopt takes that
    // reference over without retaining again. Releasing once then deletes the object.
    Tracked* raw = a.detach();
    EXPECT_EQ(raw->retainCount(), 1u);
    KxRef<Tracked> again = KxRef<Tracked>::adopt(raw);
    again = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(ObjectModel, AssertionThrowsInTestsWithItsMessage)
{
    try {
        // In tests a failed KXAssert throws KxAssertionError carrying the message, and a true
        // condition does nothing.
        KXAssert(1 + 1 == 3, "Argument must be non-nil");
        FAIL() << "no assertion";
    } catch (const KxAssertionError& e) {
        EXPECT_STREQ(e.what(), "Argument must be non-nil");
    }
    EXPECT_NO_THROW(KXAssert(true, "never"));
}

std::vector<std::pair<KxLogLevel, std::string>> logged;
void recordLog(KxLogLevel level, const std::string& text) { logged.emplace_back(level, text); }

TEST(ObjectModel, LogSinkSeesFormattedLines)
{
    logged.clear();
    // kxSetLogSink returns the previous sink so it can be put back after capture. KXLOG formats
    // printf-style.
    KxLogSink old = kxSetLogSink(recordLog);
    KXLOG("level %d of %s", 3, "pack0");
    KXLOGERROR("bad file");
    kxSetLogSink(old);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].first, KxLogLevel::Info);
    EXPECT_EQ(logged[0].second, "level 3 of pack0");
    EXPECT_EQ(logged[1].first, KxLogLevel::Error);
}

struct Counter : KxObject {
    int value = 0;
};

TEST(ObjectModel, SingletonIsMadeOnceAndPurged)
{
    Counter* first = KxSingleton<Counter>::shared();
    first->value = 7;
    EXPECT_EQ(KxSingleton<Counter>::shared(), first);
    // After purge the singleton no longer exists, and the next shared() makes a fresh one, so
    // value is back to 0.
    KxSingleton<Counter>::purge();
    EXPECT_FALSE(KxSingleton<Counter>::exists());
    EXPECT_EQ(KxSingleton<Counter>::shared()->value, 0);
}

} // namespace
