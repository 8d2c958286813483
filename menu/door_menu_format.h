#pragma once
// What every program that reads the door menu file knows of it: its name in
// the current directory, how many doors it may hold, and how wide a door's
// description is (the first columns of its line, which the bulletin shows as
// the door's name).

#include <cstddef>

inline constexpr char kDoorMenuFile[] = "vanta.cfg";
inline constexpr int kMaxDoors = 500;
inline constexpr std::size_t kDescriptionWidth = 41;
