/*
 * Joins the error's name and the file into one line.
 */
#include "bulletin_input/file_failure.h"

#include "dos/dos_error.h"

std::string failureReport(const FileFailure& failure) {
    return std::string("vantablt: ") + dos::errorName(failure.error) + ": " + failure.file;
}
