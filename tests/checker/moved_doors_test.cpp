// Which door of the menu as it was before the editor's last session is which
// door now, after Insert, Delete and Change.

#include "checker/moved_doors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<BulletinTable> tableOf(const std::vector<std::string>& names) {
    auto table = std::make_unique<BulletinTable>();
    for (const std::string& name : names) table->row(++table->doorCount).name = name;
    return table;
}

TEST(MatchDoors, FollowsEachDoorThroughInsertsDeletesAndChanges) {
    struct Case {
        std::string what;
        std::vector<std::string> before;
        std::vector<std::string> now;
        std::vector<int> match;
    };
    const Case cases[] = {
        {"unchanged", {"A", "B", "C"}, {"A", "B", "C"}, {1, 2, 3}},
        {"inserted first", {"A", "B"}, {"N", "A", "B"}, {2, 3}},
        {"inserted inside", {"A", "B", "C"}, {"A", "N", "M", "B", "C"}, {1, 4, 5}},
        {"deleted", {"A", "B", "C"}, {"A", "C"}, {1, 0, 2}},
        {"deleted last", {"A", "B"}, {"A"}, {1, 0}},
        // A name changed in place keeps its number; the blanks after a name do
        // not tell doors apart.
        {"renamed", {"A", "B", "C"}, {"A", "B2", "C"}, {1, 2, 3}},
        {"padded", {"A    ", "B"}, {"A", "B   "}, {1, 2}},
        {"deleted and inserted elsewhere", {"A", "B", "C"}, {"N", "A", "C"}, {2, 0, 3}},
        {"one name twice", {"X", "X"}, {"N", "X", "X"}, {2, 3}},
        {"emptied", {"A", "B"}, {}, {0, 0}},
        {"new menu", {}, {"A"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(matchDoors(*tableOf(c.before), *tableOf(c.now)), c.match);
    }
}

}  // namespace
