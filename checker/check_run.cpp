/*
 * Carries one run from the arguments to the exit status and the two output texts, without printing
 * them. The checks are not told the BBS directory, so runCheck changes into it before it calls
 * checkBbsDirectory, which joins the findings of the separate checks into one list for the report.
 */
#include "checker/check_run.h"

#include <algorithm>

#include "checker/check_report.h"
#include "checker/door_menu_check.h"
#include "checker/saved_session_check.h"
#include "checker/usage_check.h"
#include "dos/dos_directories.h"
#include "dos/dos_error.h"
#include "dos/dos_files.h"

Findings checkBbsDirectory(const CheckOptions& options) {
    Findings findings = checkDoorMenu().findings;
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    const Findings saved = checkSavedSession();
    findings.insert(findings.end(), saved.begin(), saved.end());
    if (options.usageDirectory) {
        const Findings usage = checkUsageFiles(*options.usageDirectory);
        findings.insert(findings.end(), usage.begin(), usage.end());
    }
    // The programs find their files without regard to case; the sysop must
    // find them with ls, so each file is named as the disk spells it.
    for (Finding& finding : findings) {
        // A file that is not on the disk keeps the name its check gave it.
        if (const dos::PathLookup onDisk = dos::findPath(finding.file); onDisk.exists)
            finding.file = onDisk.path;
    }
    return findings;
}

CheckOutput runCheck(int argc, const char* const argv[]) {
    const CheckOptions options = parseCheckOptions(argc, argv);
    if (!options.error.empty()) {
        return {kExitCouldNotCheck,
                {},
                "vantacheck: " + options.error + "\nTry 'vantacheck --help'.\n"};
    }
    // Answered before the change of directory, so a missing BBS directory does not matter here.
    // With both options given, help wins.
    if (options.help) return {kExitClean, checkUsageText(), {}};
    if (options.version) return {kExitClean, std::string("vantacheck ") + VANTA_VERSION + "\n", {}};

    if (const std::int16_t error = dos::changeDirectory(options.bbsDirectory)) {
        return {kExitCouldNotCheck,
                {},
                "vantacheck: cannot check the BBS directory '" + options.bbsDirectory +
                    "': " + dos::errorName(error) + "\n"};
    }
    const Findings findings = checkBbsDirectory(options);
    const std::string report = options.format == ReportFormat::Json
                                   ? jsonReport(findings, options.quiet)
                                   : textReport(findings, options.quiet);
    return {exitStatusFor(findings), report, {}};
}
