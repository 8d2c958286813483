#pragma once
// Code page 437 characters as the UTF-8 glyphs of a text or web page output.

#include <string_view>

#include "viewer/byte_output.h"

// Appends the glyphs of a run of characters; for a web page the characters
// that HTML text cannot hold as they are ("<", ">", "&") go as their
// character references.
void appendGlyphs(ByteOutput& out, std::string_view run, bool html);
