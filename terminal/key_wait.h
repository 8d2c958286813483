#pragma once
// The wait for a key between screens of a program that otherwise only writes
// to the terminal as a stream (the bulletin viewer's pages). The terminal's
// modes are changed for the wait only, and given back on every way out of it,
// an interrupting signal included.

enum class KeyWaitResult {
    Key,         // any key: go on
    Stop,        // q, Q or Escape: the reader has seen enough
    NoTerminal,  // no terminal to read a key from (or it went away)
};

// Reads one key from the controlling terminal, unechoed.
KeyWaitResult waitForKey();
