#include "PrefsCommand.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr const char* kUsage =
    "molar prefs: usage: molar prefs list | get KEY | set KEY VALUE [--string] | delete KEY\n";

// Digits with an optional sign: meant as a number, whether or not it fits.
bool LooksLikeWholeNumber(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Keys are names the game looks up: an empty one, or one with a line break or another control
// character, can only be a slip, and would make "list" unreadable.
bool IsUsableKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::optional<int> ParseInt(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // from_chars takes a minus sign but not a plus.
    std::string_view number = text[0] == '+' ? digits : text;
    int value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

std::string JsonQuoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\b':
                quoted += "\\b";
                break;
            case '\f':
                quoted += "\\f";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    quoted += escape;
                } else {
                    quoted += c;
                }
        }
    }
    quoted += '"';
    return quoted;
}

bool IsWellFormed(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    const std::string& verb = args[0];
    if (verb == "list") return args.size() == 1;
    if (verb == "get" || verb == "delete") return args.size() == 2;
    if (verb == "set") return args.size() == 3 || (args.size() == 4 && args[3] == "--string");
    return false;
}

// Set and DeleteKey only log a failed write; reading back with a default the value cannot equal tells
// the command whether it reached the store.
bool Stored(const std::string& key, const std::string& value, bool forceString) {
    std::optional<int> number = forceString ? std::nullopt : ParseInt(value);
    if (number) {
        Prefs::SetInt(key, *number);
        return Prefs::GetInt(key, *number == 0 ? 1 : 0) == *number;
    }
    Prefs::SetString(key, value);
    return Prefs::GetString(key, value + "?") == value;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string& verb = args[0];
    if (verb == "list") {
        for (const Prefs::Entry& entry : Prefs::All()) {
            out << entry.key << " = "
                << (entry.isInt ? std::to_string(entry.intValue) : JsonQuoted(entry.stringValue)) << '\n';
        }
        return 0;
    }
    const std::string& key = args[1];
    if (verb == "get") {
        if (!Prefs::HasKey(key)) {
            err << "no such key: " << key << '\n';
            return 1;
        }
        // An int answers with itself whatever the default; a string answers with each default in turn.
        const int number = Prefs::GetInt(key, 0);
        if (number == Prefs::GetInt(key, 1)) {
            out << number << '\n';
        } else {
            out << Prefs::GetString(key) << '\n';
        }
        return 0;
    }
    if (verb == "set") {
        if (!Stored(key, args[2], args.size() == 4)) {
            err << "molar prefs: could not store " << key << " in " << Prefs::path().string() << '\n';
            return 1;
        }
        return 0;
    }
    Prefs::DeleteKey(key);
    if (Prefs::HasKey(key)) {
        err << "molar prefs: could not delete " << key << " from " << Prefs::path().string() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err) {
    if (!IsWellFormed(args)) {
        err << kUsage;
        return 2;
    }
    if (args[0] != "list" && !IsUsableKey(args[1])) {
        err << "molar prefs: a key must be non-empty, without line breaks or other control characters\n";
        return 2;
    }
    // A number that does not fit would be stored as text, which the game then reads as no value at all
    // (a balance of 3000000000 would come back as 0).
    if (args[0] == "set" && args.size() == 3 && LooksLikeWholeNumber(args[2]) && !ParseInt(args[2])) {
        err << "molar prefs: " << args[2]
            << " does not fit a stored whole number (-2147483648 to 2147483647); add --string to store it as text\n";
        return 2;
    }
    std::string problem;
    if (!DataDirectory::Ensure(dataDir, &problem)) {
        err << "molar prefs: " << problem << '\n';
        return 1;
    }
    const std::filesystem::path file = DataDirectory::PrefsFile(dataDir);
    // A store that cannot be written still answers list and get, from the copy read into memory.
    if (!Prefs::Open(file) && (args[0] == "set" || args[0] == "delete")) {
        Prefs::Close();
        err << "molar prefs: cannot save to " << file.string() << '\n';
        return 1;
    }
    const int status = Run(args, out, err);
    Prefs::Close();
    return status;
}
