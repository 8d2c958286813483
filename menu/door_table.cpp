#include "menu/door_table.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

void checkSlot(int n) {
    if (n < 1 || n > kMaxDoors) {
        std::fprintf(stderr, "door %d is outside the door table (1 to %d)\n", n, kMaxDoors);
        std::abort();
    }
}

}  // namespace

DoorTable::DoorTable() : slots_(kMaxDoors) {}

DoorRecord& DoorTable::door(int n) {
    checkSlot(n);
    return slots_[n - 1];
}

const DoorRecord& DoorTable::door(int n) const {
    checkSlot(n);
    return slots_[n - 1];
}

bool DoorTable::append(const DoorRecord& record) {
    return append(DoorRecord(record));
}

bool DoorTable::append(DoorRecord&& record) {
    if (isFull()) return false;
    ++count_;
    slots_[count_ - 1] = std::move(record);
    return true;
}

bool DoorTable::insertAt(int n, const DoorRecord& record) {
    if (isFull() || n < 1 || n > count_) return false;
    DoorRecord stored = record;  // the record may be one of the doors that move
    ++count_;
    // From the top down, so that every door moves before its slot is reused.
    for (int to = count_; to > n; --to) slots_[to - 1] = std::move(slots_[to - 2]);
    slots_[n - 1] = std::move(stored);
    return true;
}

void DoorTable::markDeleted(int n) {
    if (n < 1 || n > count_) return;
    DoorRecord& record = slots_[n - 1];
    record.description = kDeletedMark;
    record.ppeFlag = " ";
    record.highlightCode = " ";
    record.shortcut.assign(kShortcutWidth, ' ');
}
