#pragma once
// The bulletin that the bulletin generator writes from the bundled sample BBS
// directory, made once per test program in a scratch copy of the sample.

#include <filesystem>
#include <string>

// The path of the sample bulletin; empty when it could not be made.
std::string sampleBulletinPath();
// Its bytes.
std::string sampleBulletin();
