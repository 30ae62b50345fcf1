// The id table behind the key binder's lookups: every id found again with its
// first value, whatever the ids look like, through every growth of the table.
#include "keybinder/id_table.h"

#include <gtest/gtest.h>

#include <vector>

TEST(IdTable, FindsEveryIdWithItsFirstValue)
{
    const struct
    {
        const char* name;
        int first;
        int step;
    } runs[] = {
        {"consecutive menu ids", 10000, 1},
        {"negative automatic ids", -32000, 1},
        {"ids a power of two apart", 0, 1 << 12},
        {"ids around zero", -500, 1},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        IdTable<int> table;
        EXPECT_EQ(table.Find(run.first), nullptr) << "empty";
        std::vector<int> ids;
        for (int i = 0; i < 5000; ++i)
            ids.push_back(run.first + i * run.step);
        for (size_t i = 0; i < ids.size(); ++i)
            table.Insert(ids[i], int(i));
        // A second value for an id does not replace the first.
        for (size_t i = 0; i < ids.size(); i += 7)
            table.Insert(ids[i], -1);
        EXPECT_EQ(table.Size(), ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            const int* value = table.Find(ids[i]);
            ASSERT_NE(value, nullptr) << ids[i];
            EXPECT_EQ(*value, int(i));
        }
        EXPECT_EQ(table.Find(run.first - 1), nullptr);
        EXPECT_EQ(table.Find(ids.back() + run.step), nullptr);

        table.Clear();
        EXPECT_EQ(table.Size(), 0u);
        EXPECT_EQ(table.Find(ids[0]), nullptr);
        table.Insert(ids[0], 42);
        EXPECT_EQ(*table.Find(ids[0]), 42);
    }
}
