#pragma once
// The key sequences of the terminal description loaded for the display:
// every key capability it has, standard or extended, with the PC key each
// stands for.

#include <vector>

#include "terminal/key_decoder.h"

// From the description that is current in the terminfo layer. Where the
// description gives two standard capabilities the same sequence the later
// one counts, and an extended one only counts for a sequence no standard
// one has, as curses counted them.
std::vector<KeySequence> terminfoKeySequences();
