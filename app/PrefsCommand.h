#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// `molar prefs list | get KEY | set KEY VALUE [--string] | delete KEY` on the store in dataDir.
// Returns 0 on success, 1 when the key is absent or the store cannot be used, 2 on a usage error.
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);
