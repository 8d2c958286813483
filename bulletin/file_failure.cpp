/*
 * Puts a failure into words, naming kTooManyDoors here itself and leaving every other number to
 * dos::errorName.
 */
#include "bulletin/file_failure.h"

#include "platform/dos_error.h"

const char* failureName(std::int16_t error) {
    if (error == kTooManyDoors) return "More than 500 doors in the door menu";
    return dos::errorName(error);
}

std::string failureReport(const FileFailure& failure) {
    return std::string("vantablt: ") + failureName(failure.error) + ": " + failure.file;
}
