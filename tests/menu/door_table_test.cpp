/*
 * Tests the in-memory table of doors, which has a count and 500 slots numbered from 1, with the
 * doors in the slots up to the count. Appending and inserting raise the count, marking as deleted
 * keeps it, and clearing empties the slots again. door(n) gives a reference to the slot itself, so
 * several tests check what such a reference sees while doors shift, the table grows, or its
 * contents are moved to another table.
 */
#include "menu/door_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/door_record_print.h"

namespace {

DoorRecord named(const std::string& description) {
    return {description, "C:\\PPE\\", "1", "Y", "*", "SHORT"};
}

DoorTable tableOf(const std::vector<std::string>& descriptions) {
    DoorTable table;
    for (const auto& description : descriptions) EXPECT_TRUE(table.append(named(description)));
    return table;
}

std::vector<std::string> descriptions(const DoorTable& table) {
    std::vector<std::string> out;
    for (int n = 1; n <= table.count(); ++n) out.push_back(table.door(n).description);
    return out;
}

DoorTable fullTable() {
    DoorTable table;
    for (int n = 1; n <= kMaxDoors; ++n) table.append(named("door " + std::to_string(n)));
    return table;
}

TEST(DoorTable, StartsWithNoDoorsAndEverySlotEmpty) {
    const DoorTable table;
    EXPECT_EQ(table.count(), 0);
    for (int n : {1, 2, 250, kMaxDoors}) EXPECT_EQ(table.door(n), DoorRecord{}) << n;
}

TEST(DoorTable, AppendStoresTheDoorUnderTheNewCount) {
    DoorTable table = tableOf({"A", "B"});
    EXPECT_TRUE(table.append(named("C")));
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(table.door(3), named("C"));
    EXPECT_EQ(descriptions(table), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(DoorTable, InsertMovesTheDoorsFromThatNumberUp) {
    struct Case {
        int at;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {1, {"X", "A", "B", "C", "D", "E"}},
        {3, {"A", "B", "X", "C", "D", "E"}},
        {5, {"A", "B", "C", "D", "X", "E"}},
    };
    for (const Case& c : cases) {
        DoorTable table = tableOf({"A", "B", "C", "D", "E"});
        // The doors from named() differ in their description alone, so the last one gets a
        // shortcut of its own; a shift that left the other fields behind would show here.
        table.door(5).shortcut = "LAST";
        EXPECT_TRUE(table.insertAt(c.at, named("X"))) << c.at;
        EXPECT_EQ(table.count(), 6);
        EXPECT_EQ(descriptions(table), c.after) << c.at;
        // All six fields move together.
        EXPECT_EQ(table.door(6).shortcut, "LAST") << c.at;
    }
}

TEST(DoorTable, InsertOfADoorOfTheTableItselfStoresItAsItWas) {
    DoorTable table = tableOf({"A", "B", "C"});
    // The argument refers to slot 2 of the table being shifted. Once A has moved into that slot
    // the reference would read A and give A, A, B, C, so the door has to be copied before the
    // shift.
    EXPECT_TRUE(table.insertAt(1, table.door(2)));
    EXPECT_EQ(descriptions(table), (std::vector<std::string>{"B", "A", "B", "C"}));
}

// Valid numbers run from 1 to the count, because an insert pushes an existing door up. With three
// doors 4 is refused, and an empty table refuses 1; a door at the end comes in by append.
TEST(DoorTable, InsertOutsideTheDoorsChangesNothing) {
    for (int at : {0, -1, 4, 500}) {
        DoorTable table = tableOf({"A", "B", "C"});
        EXPECT_FALSE(table.insertAt(at, named("X"))) << at;
        EXPECT_EQ(descriptions(table), (std::vector<std::string>{"A", "B", "C"})) << at;
    }
    DoorTable empty;
    EXPECT_FALSE(empty.insertAt(1, named("X")));
    EXPECT_EQ(empty.count(), 0);
}

TEST(DoorTable, AFullTableRefusesAppendAndInsert) {
    DoorTable table = fullTable();
    ASSERT_EQ(table.count(), kMaxDoors);
    EXPECT_TRUE(table.isFull());
    const std::vector<std::string> before = descriptions(table);

    EXPECT_FALSE(table.append(named("one too many")));
    EXPECT_FALSE(table.insertAt(1, named("one too many")));
    EXPECT_FALSE(table.insertAt(kMaxDoors, named("one too many")));
    EXPECT_EQ(table.count(), kMaxDoors);
    EXPECT_EQ(descriptions(table), before);
}

TEST(DoorTable, TheLastFreeSlotCanBeFilledByInsert) {
    DoorTable table = fullTable();
    table.markDeleted(kMaxDoors);  // deleting keeps the slot: still full
    EXPECT_FALSE(table.insertAt(1, named("X")));

    DoorTable almost;
    for (int n = 1; n < kMaxDoors; ++n) almost.append(named("door " + std::to_string(n)));
    // 499 doors leave one slot free. X takes number 499, and the door that had it moves to 500.
    EXPECT_TRUE(almost.insertAt(kMaxDoors - 1, named("X")));
    EXPECT_EQ(almost.count(), kMaxDoors);
    EXPECT_EQ(almost.door(kMaxDoors - 1).description, "X");
    EXPECT_EQ(almost.door(kMaxDoors).description, "door 499");
}

// Category and path stay as they were; the other four fields are overwritten, the shortcut with
// eight blanks. The doors behind keep their numbers.
TEST(DoorTable, MarkDeletedBlanksTheDoorButKeepsItsPlace) {
    DoorTable table = tableOf({"A", "B", "C"});
    table.door(2).category = "7";
    table.door(2).ppePath = "C:\\PPE\\GAME\\";
    table.markDeleted(2);

    EXPECT_EQ(table.count(), 3);
    const DoorRecord& door = table.door(2);
    EXPECT_EQ(door.description, "DELETED");
    EXPECT_EQ(door.ppeFlag, " ");
    EXPECT_EQ(door.highlightCode, " ");
    EXPECT_EQ(door.shortcut, "        ");
    EXPECT_EQ(door.category, "7");
    EXPECT_EQ(door.ppePath, "C:\\PPE\\GAME\\");
    EXPECT_EQ(table.door(3), named("C"));
}

TEST(DoorTable, MarkDeletedOutsideTheDoorsChangesNothing) {
    for (int n : {0, 4, kMaxDoors, -3}) {
        DoorTable table = tableOf({"A", "B", "C"});
        table.markDeleted(n);
        EXPECT_EQ(descriptions(table), (std::vector<std::string>{"A", "B", "C"})) << n;
        // Slots 4 and 500 can be read and must still be empty, while door(0) or door(-3) would
        // stop the program.
        if (n >= 1 && n <= kMaxDoors) {
            EXPECT_EQ(table.door(n), DoorRecord{});
        }
    }
}

TEST(DoorTable, ADoorIsChangedInPlace) {
    DoorTable table = tableOf({"A", "B"});
    table.door(2) = named("Changed");
    table.door(1).shortcut = "NEW";
    EXPECT_EQ(table.door(2), named("Changed"));
    EXPECT_EQ(table.door(1).shortcut, "NEW");
    EXPECT_EQ(table.count(), 2);
}

TEST(DoorTable, ADoorStaysInItsPlaceWhileTheTableGrows) {
    DoorTable table = tableOf({"A"});
    // A reference belongs to a slot and not to a door: after the insert at 1 this one reads X, and
    // the one to slot 500 reads the door that was number 499. Growing must therefore not move the
    // storage.
    DoorRecord& first = table.door(1);
    const DoorRecord& unused = table.door(kMaxDoors);
    for (int n = 2; n < kMaxDoors; ++n) table.append(named("door " + std::to_string(n)));
    EXPECT_TRUE(table.insertAt(1, named("X")));
    EXPECT_EQ(&first, &table.door(1));
    EXPECT_EQ(first, named("X"));
    EXPECT_EQ(&unused, &table.door(kMaxDoors));
    EXPECT_EQ(unused, named("door 499"));
}

TEST(DoorTable, ASlotAboveTheCountKeepsWhatWasWrittenUntilADoorTakesIt) {
    DoorTable table = tableOf({"A"});
    // Writing above the count does not raise it. The append that reaches slot 3 replaces the whole
    // record, so nothing of ABOVE is left in it.
    table.door(3).shortcut = "ABOVE";
    const DoorTable& view = table;
    EXPECT_EQ(view.door(2), DoorRecord{});
    EXPECT_EQ(view.door(3).shortcut, "ABOVE");
    EXPECT_EQ(view.door(4), DoorRecord{});
    EXPECT_EQ(table.count(), 1);

    EXPECT_TRUE(table.append(named("B")));
    EXPECT_TRUE(table.append(named("C")));
    EXPECT_EQ(table.door(3), named("C"));

    table.clear();
    EXPECT_EQ(table.count(), 0);
    for (int n : {1, 3, kMaxDoors}) EXPECT_EQ(view.door(n), DoorRecord{}) << n;
}

TEST(DoorTable, CopiesAndMovesAreWholeTablesOfTheirOwn) {
    const DoorTable original = tableOf({"A", "B"});
    DoorTable copy = original;
    DoorRecord& copied = copy.door(1);
    for (int n = 3; n <= kMaxDoors; ++n) copy.append(named("door " + std::to_string(n)));
    EXPECT_EQ(&copied, &copy.door(1));
    EXPECT_EQ(descriptions(original), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(copy.count(), kMaxDoors);

    DoorTable moved = std::move(copy);
    EXPECT_EQ(moved.count(), kMaxDoors);
    // The move hands over the storage itself, so a reference taken from the copy now refers to the
    // door in the new table.
    EXPECT_EQ(&copied, &moved.door(1));
    // The table moved from can be cleared and used again.
    copy.clear();  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(copy.count(), 0);
    EXPECT_TRUE(copy.append(named("again")));
    DoorRecord& again = copy.door(1);
    for (int n = 2; n <= kMaxDoors; ++n) copy.append(named("door " + std::to_string(n)));
    EXPECT_EQ(&again, &copy.door(1));

    copy = original;
    EXPECT_EQ(descriptions(copy), (std::vector<std::string>{"A", "B"}));
    // Assigning the shorter table must also empty the slots above its count, which held doors 3 to
    // 500 before.
    EXPECT_EQ(copy.door(3), DoorRecord{});
}

TEST(DoorTableDeathTest, ANumberOutsideTheSlotsStopsTheProgram) {
    DoorTable table;
    EXPECT_DEATH(table.door(0), "outside the door table");
    EXPECT_DEATH(table.door(kMaxDoors + 1), "outside the door table");
}

}  // namespace
