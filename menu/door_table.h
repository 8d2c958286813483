#pragma once
// The editor's door table: kMaxDoors slots numbered from 1 and the door count.
// Doors 1 to count are the menu; slots above the count are never saved.
// A slot is only built once it is used: a menu of a few doors costs a few
// records, and room for all kMaxDoors is set aside when the first slot is
// built, so that a reference to a door stays good while later slots come
// into use. A table that never holds a door (one that the doors read from
// the file are moved into) costs no room at all.

#include <vector>

#include "menu/door_record.h"

class DoorTable {
  public:
    DoorTable();
    DoorTable(const DoorTable& other);
    DoorTable& operator=(const DoorTable& other);
    // The table moved from is left empty.
    DoorTable(DoorTable&& other) noexcept;
    DoorTable& operator=(DoorTable&& other) noexcept;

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
    // No doors, and every slot empty again.
    void clear();

    // Moves doors n to count one number up and stores the record as door n,
    // 1 <= n <= count. False, and the table unchanged, when the table is full
    // or n names no door.
    bool insertAt(int n, const DoorRecord& record);

    // Marks door n, 1 <= n <= count, deleted: it keeps its place until the
    // table is saved, which leaves it out. Any other n changes nothing.
    void markDeleted(int n);

  private:
    // Slot n, built (with those below it) when it is first used.
    DoorRecord& slot(int n);
    // Stores the record as slot n; a slot not built yet is built from it.
    void store(int n, DoorRecord&& record);

    std::vector<DoorRecord> slots_;  // the slots in use so far, from slot 1
    int count_ = 0;
};
