/*
 * Checks that a sort type's title is the translation of one text id for its kind, with names and
 * modification dates tried in both orders.
 */
#include "Zerezozu/Domain/Extensions/SortType+Utils.h"

#include <gtest/gtest.h>

using ZerezozuCore::SortOrder;
using ZerezozuCore::SortType;

TEST(SortTypeUtilsTests, TitleNamesTheKindWhateverTheDirection) {
    struct Case {
        SortType sortType;
        const char *key;
    };
    const Case cases[] = {
        {SortType::name(SortOrder::forward), "common_name"},
        {SortType::name(SortOrder::reverse), "common_name"},
        {SortType::createdAt(SortOrder::forward), "common_date_created"},
        {SortType::updatedAt(SortOrder::forward), "common_date_modified"},
        {SortType::updatedAt(SortOrder::reverse), "common_date_modified"},
        {SortType::lastUsedAt(SortOrder::reverse), "common_recently_used"},
        {SortType::custom(), "common_manual"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // Without a loaded translation qtTrId returns the id itself, so the kinds are still told
        // apart.
        EXPECT_EQ(title(c.sortType), qtTrId(c.key));
    }
}
