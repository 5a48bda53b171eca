#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

class AssetDatabase;
struct Template;

// Finds authored values that load fine but make the game play wrong: issues that are silently dropped,
// counts that cannot be drawn, stress that fails every stage at once, treatments that never complete.
// Each fault is one line: "<file>: <record>.<field>: <what is wrong>", with the stage list and the
// player's stage number added for a stage.
class ContentFaults {
public:
    // The tooth ids of each teeth template, as built; a template missing here has its ids left unchecked.
    using TeethIds = std::map<const Template*, std::set<int>>;

    static std::vector<std::string> Find(const AssetDatabase& assets, const TeethIds& teethIds);
};
