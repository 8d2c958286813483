/*
 * Keeps the doors in a vector that grows on demand, while count_ says how many of its slots are
 * the menu. The vector holds at least count_ slots, which lets insertAt and markDeleted index it
 * directly. Growth goes through slot and store, which reserve all kMaxDoors first, so that the
 * records do not move in memory.
 */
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

// What a slot that was never used holds.
const DoorRecord kEmptySlot{};

}  // namespace

DoorTable::DoorTable() = default;

DoorTable::DoorTable(const DoorTable& other) {
    *this = other;
}

DoorTable& DoorTable::operator=(const DoorTable& other) {
    if (this == &other) return *this;
    // A plain vector copy need not leave spare room, and later growth would then invalidate
    // references to doors.
    if (slots_.capacity() < static_cast<std::size_t>(kMaxDoors)) slots_.reserve(kMaxDoors);
    slots_.assign(other.slots_.begin(), other.slots_.end());
    count_ = other.count_;
    return *this;
}

DoorTable::DoorTable(DoorTable&& other) noexcept
    : slots_(std::move(other.slots_)), count_(std::exchange(other.count_, 0)) {
    other.slots_.clear();
}

DoorTable& DoorTable::operator=(DoorTable&& other) noexcept {
    if (this == &other) return *this;
    slots_ = std::move(other.slots_);
    count_ = std::exchange(other.count_, 0);
    other.slots_.clear();
    return *this;
}

// Using a slot does not make it a door: slot 5 of a table with 3 builds slots 4 and 5 empty, and
// count_ stays 3.
DoorRecord& DoorTable::slot(int n) {
    checkSlot(n);
    const auto wanted = static_cast<std::size_t>(n);
    if (wanted > slots_.size()) {
        // Room for every slot is set aside with the first one; a table that
        // was moved from has given its room away.
        if (slots_.capacity() < static_cast<std::size_t>(kMaxDoors)) slots_.reserve(kMaxDoors);
        slots_.resize(wanted);
    }
    return slots_[wanted - 1];
}

// Does not check n or change count_; the callers do both. The slot may already exist above the
// count, and is then overwritten.
void DoorTable::store(int n, DoorRecord&& record) {
    const auto index = static_cast<std::size_t>(n - 1);
    if (index < slots_.size()) {
        slots_[index] = std::move(record);
        return;
    }
    if (index > slots_.size()) slot(n - 1);
    if (slots_.capacity() < static_cast<std::size_t>(kMaxDoors)) slots_.reserve(kMaxDoors);
    slots_.push_back(std::move(record));
}

DoorRecord& DoorTable::door(int n) {
    return slot(n);
}

// A const table cannot build slots, so an unused one reads as the shared empty record.
const DoorRecord& DoorTable::door(int n) const {
    checkSlot(n);
    const auto index = static_cast<std::size_t>(n - 1);
    return index < slots_.size() ? slots_[index] : kEmptySlot;
}

bool DoorTable::append(const DoorRecord& record) {
    return append(DoorRecord(record));
}

bool DoorTable::append(DoorRecord&& record) {
    if (isFull()) return false;
    store(count_ + 1, std::move(record));
    ++count_;
    return true;
}

void DoorTable::clear() {
    slots_.clear();
    count_ = 0;
}

bool DoorTable::insertAt(int n, const DoorRecord& record) {
    if (isFull() || n < 1 || n > count_) return false;
    DoorRecord stored = record;  // the record may be one of the doors that move
    // Builds the slot that the top door moves into. Inserting at 2 of 3 doors moves 3 to 4, then 2
    // to 3, and frees slot 2.
    store(count_ + 1, DoorRecord{});
    ++count_;
    // From the top down, so that every door moves before its slot is reused.
    for (int to = count_; to > n; --to) slots_[to - 1] = std::move(slots_[to - 2]);
    slots_[n - 1] = std::move(stored);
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
