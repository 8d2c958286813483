#pragma once
// The editor's door table: kMaxDoors slots numbered from 1 and the door count.
// Doors 1 to count are the menu; slots above the count are never saved.
// Every slot is there from the start, so a reference to a door stays good
// while later slots come into use.

#include <vector>

#include "menu/door_record.h"

class DoorTable {
  public:
    // A table moved from is only cleared, assigned or dropped.

    int count() const { return count_; }
    bool isFull() const { return count_ >= kMaxDoors; }

    // Door n, 1 <= n <= kMaxDoors, to read or to change in place. A number outside
    // the slots is a fault of the caller and stops the program.
    DoorRecord& door(int n);
    const DoorRecord& door(int n) const;

    // Stores the record as door count + 1. False, and the table unchanged,
    // when all kMaxDoors slots are doors already.
    bool append(const DoorRecord& record);
    // The same for a record made to be stored (a door read from the file):
    // its texts move in instead of being copied.
    bool append(DoorRecord&& record);
    // No doors, and every slot empty again (also for a table moved from).
    void clear();

    // Moves doors n to count one number up and stores the record as door n,
    // 1 <= n <= count. False, and the table unchanged, when the table is full
    // or n names no door.
    bool insertAt(int n, const DoorRecord& record);

    // Marks door n, 1 <= n <= count, deleted: it keeps its place until the
    // table is saved, which leaves it out. Any other n changes nothing.
    void markDeleted(int n);

  private:
    std::vector<DoorRecord> slots_ = std::vector<DoorRecord>(kMaxDoors);  // slot n at n - 1
    int count_ = 0;
};
