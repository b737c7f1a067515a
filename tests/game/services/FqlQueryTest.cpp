/*
 * Tests parseFqlQuery, which accepts only the form "select FIELD from TABLE where uid == DIGITS"
 * and returns the field, table and uid as strings, or an empty optional for anything else. It
 * refuses empty, non-digit or space-padded uids, doubled or leading spaces, a missing or
 * hyphenated field, upper-case keywords and a single equals sign.
 */
#include <gtest/gtest.h>

#include "game/services/FqlQuery.h"

TEST(FqlQuery, ReadsTheOneFormAndItsParts)
{
    const std::optional<FqlQuery> query = parseFqlQuery("select status_update from permissions where uid == 1000012");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->field, "status_update");
    EXPECT_EQ(query->table, "permissions");
    EXPECT_EQ(query->uid, "1000012");
    // A 19-digit uid passes, while the 20-digit one in the next test is refused.
    EXPECT_TRUE(parseFqlQuery("select name from user where uid == 1234567890123456789")) << "19 digits";
}

TEST(FqlQuery, RefusesEverythingElse)
{
    for (const char* text : {
             "",
             "select name from user where uid == ",
             "select name from user where uid == 12345678901234567890",
             "select name from user where uid == 12x",
             "select name from user where uid == 12 ",
             "select  name from user where uid == 12",
             "select na-me from user where uid == 12",
             "select from user where uid == 12",
             "SELECT name from user where uid == 12",
             "select name from user where uid = 12",
             " select name from user where uid == 12",
         })
        EXPECT_FALSE(parseFqlQuery(text)) << '"' << text << '"';
}
