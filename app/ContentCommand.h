#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// `molar content check` validates every content file; `molar content funnel` rebuilds the combined
// mapping's stage list from the control and variant lists and writes it back into its content file.
// Returns the process exit status: 0, or 2 for bad content or a bad command line.
int RunContentCommand(const std::vector<std::string>& args, const std::filesystem::path& contentDir,
                      std::ostream& out, std::ostream& err);
