#include "menu/door_table.h"

#include <algorithm>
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

DoorRecord& DoorTable::door(int n) {
    checkSlot(n);
    return slots_[static_cast<std::size_t>(n - 1)];
}

const DoorRecord& DoorTable::door(int n) const {
    checkSlot(n);
    return slots_[static_cast<std::size_t>(n - 1)];
}

bool DoorTable::append(const DoorRecord& record) {
    return append(DoorRecord(record));
}

bool DoorTable::append(DoorRecord&& record) {
    if (isFull()) return false;
    slots_[static_cast<std::size_t>(count_)] = std::move(record);
    ++count_;
    return true;
}

void DoorTable::clear() {
    slots_.assign(kMaxDoors, DoorRecord{});
    count_ = 0;
}

bool DoorTable::insertAt(int n, const DoorRecord& record) {
    if (isFull() || n < 1 || n > count_) return false;
    DoorRecord stored = record;  // the record may be one of the doors that move
    const auto at = slots_.begin() + (n - 1);
    std::move_backward(at, slots_.begin() + count_, slots_.begin() + (count_ + 1));
    *at = std::move(stored);
    ++count_;
    return true;
}

void DoorTable::markDeleted(int n) {
    if (n < 1 || n > count_) return;
    DoorRecord& record = slots_[n - 1];
    // The path and category stay, and so does the count, so other doors keep their numbers.
    record.description = kDeletedMark;
    record.ppeFlag = " ";
    record.highlightCode = " ";
    record.shortcut.assign(kShortcutWidth, ' ');
}
