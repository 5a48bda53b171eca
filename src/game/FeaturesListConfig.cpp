/*
 * Answers flag queries from two layers: a value stored in Prefs under the flag's id wins, and
 * otherwise featuresList decides. SetConfigFromKeyValuePairs and SetFeature write only to the
 * list, so a stored value goes on masking whatever they set. Neither adds entries; an id absent
 * from the list stays absent.
 */
#include "game/FeaturesListConfig.h"

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The text of a remote value as the A/B tooling prints it: booleans capitalised, strings raw.
std::string ValueText(const nlohmann::json& value) {
    if (value.is_null()) return "";
    if (value.is_boolean()) return BoolText(value.get<bool>());
    // Taken raw because dump() would put quotes around a string.
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// Case-insensitive "true"/"false" with surrounding white space ignored.
bool TryParseBool(std::string_view text, bool& result) {
    // A NUL character is trimmed like white space. The parameter is unsigned because std::isspace
    // is undefined for negative char values.
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0 || c == '\0'; };
    while (!text.empty() && isSpace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    auto equalsIgnoreCase = [&](std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   // Only the input is lowered, so the words compared against must be in lower
                   // case.
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (equalsIgnoreCase("true")) {
        result = true;
        return true;
    }
    if (equalsIgnoreCase("false")) {
        result = false;
        return true;
    }
    // `result` is left untouched when the text is neither word.
    return false;
}

}  // namespace

bool FeaturesListConfig::IsFeatureEnabled(std::string_view featureId) const {
    // Any stored value other than 1 turns the flag off, even if the list enables it.
    if (Prefs::HasKey(featureId)) return Prefs::GetInt(featureId, 0) == 1;
    for (const FeaturesDefinitions& feature : featuresList) {
        // The first entry with the id decides; later duplicates are not consulted.
        if (feature.FeatureId == featureId) return feature.IsEnabled;
    }
    return false;
}

void FeaturesListConfig::SetConfigFromKeyValuePairs(const std::map<std::string, nlohmann::json>* keyValuePairs) {
    if (keyValuePairs == nullptr) {
        Log::Error("(ABTest) Trying to load emtpy ab test parameters. Please make sure parameters are sent correctly");
        return;
    }
    // Walks the list rather than the map, so remote parameters with no matching entry are ignored.
    for (FeaturesDefinitions& feature : featuresList) {
        auto found = keyValuePairs->find(feature.FeatureId);
        if (found == keyValuePairs->end()) continue;
        const std::string id = feature.FeatureId;
        const nlohmann::json& value = found->second;
        Log::Info("(ABTest) Feature " + id + "trying to parse");
        Log::Info("(ABTest) Feature " + id + " loaded with value: " + ValueText(value));
        if (value.is_boolean()) {
            Log::Info("(ABTest) Feature " + id + "is boolean " + BoolText(value.get<bool>()));
            feature = FeaturesDefinitions(id, value.get<bool>());
        } else if (value.is_string()) {
            bool parsed = false;
            // Text such as "yes" or "1" does not parse; the flag keeps its value and no error is
            // logged.
            if (TryParseBool(value.get<std::string>(), parsed)) {
                Log::Info("(ABTest) Feature " + id + "parsed from string");
                feature = FeaturesDefinitions(id, parsed);
            }
        } else {
            // Numbers, null, arrays and objects end up here, so a numeric 1 does not count as
            // true.
            Log::Error("(ABTest) Feature " + id + " could not be parsed");
        }
    }
    // Reports the list's values, which may differ from what IsFeatureEnabled returns for a flag
    // stored in Prefs.
    std::string summary = "(ABTest) Config loaded. Parameters: ";
    for (const FeaturesDefinitions& feature : featuresList) {
        summary += feature.FeatureId + " = " + BoolText(feature.IsEnabled) + "; ";
    }
    Log::Info(summary);
}

void FeaturesListConfig::SetFeature(std::string_view featureId, bool featureValue) {
    for (FeaturesDefinitions& feature : featuresList) {
        if (feature.FeatureId == featureId) feature = FeaturesDefinitions(std::string(featureId), featureValue);
    }
}
