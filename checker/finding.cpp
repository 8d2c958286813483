/*
 * Maps a severity to the lower-case word that both reports print for it.
 */
#include "checker/finding.h"

const char* severityName(Severity severity) {
    switch (severity) {
        case Severity::Note:
            return "note";
        case Severity::Warning:
            return "warning";
        case Severity::Error:
            return "error";
    }
    return "note";
}
