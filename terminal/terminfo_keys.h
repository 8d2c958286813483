#pragma once
// The key capabilities of the terminal description loaded for the display:
// every one it has, standard or extended, in the order the decoder counts
// them.

#include <vector>

#include "terminal/key_decoder.h"

// From the description that is current in the terminfo layer, valid while
// it stays loaded. Where the description gives two standard capabilities
// the same sequence the later one counts, and an extended one only counts
// for a sequence no standard one has, as the terminfo library counts them.
std::vector<KeyCapability> terminfoKeyCapabilities();
