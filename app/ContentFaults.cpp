/*
 * Goes through the loaded records type by type and turns each value that fails a check into one
 * line of text. Find builds a Report over its own vector, hands it to the Check functions in a
 * fixed order and returns the vector; no check stops at the first fault, so one call gathers them
 * all. The stage checks also lean on two outside sources, the first TeethConfig and the tooth ids
 * of the built templates, and skip the comparisons for which a source is absent.
 */
#include "ContentFaults.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "content/GameContent.h"
#include "content/MainScene.h"
#include "economy/GoldConfig.h"
#include "flow/CameraConfig.h"
#include "flow/StagesInstaller.h"
#include "game/StageConfig.h"
#include "patient/StressConfig.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Enum.h"
#include "platform/physics/PhysicsSettings.h"
#include "teeth/TeethConfig.h"
#include "treatments/caries/HoleConfig.h"
#include "treatments/deadtooth/DeadToothConfig.h"
#include "treatments/water/WaterConfig.h"

namespace {

// Above this the stress of a stage fills the bar in a fraction of a second: the stage is lost before the
// player can see why.
constexpr float maxStageStress = 10;
// The displacement of a tooth is the template's limit times this; beyond it teeth leave the jaw.
constexpr float maxTeethDistortion = 1;
// Outside this the camera sees either a pinhole or the whole room; no tooth can be aimed at.
constexpr float minFieldOfView = 10;
constexpr float maxFieldOfView = 120;

// Stream formatting drops trailing zeros, so a limit of 0.02 prints as "0.02" where std::to_string
// would print "0.020000".
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Words the faults and appends them to the list. The range checks take the field's name as text,
// so a renamed field has to be renamed in the call as well.
class Report {
public:
    explicit Report(std::vector<std::string>& lines) : _lines(lines) {}

    void Add(const Asset& asset, const std::string& field, const std::string& what,
             const std::string& context = {}) {
        // A stress of 12 in record S of file f gives "f: S.stress: 12 is outside 0..10 (L, stage
        // 3)". The blank before the bracket comes with the context, so an empty context leaves no
        // trailing space.
        _lines.push_back(asset.file + ": " + asset.assetName + "." + field + ": " + what + context);
    }

    void Positive(const Asset& asset, const char* field, float value) {
        // The good case is spelled out and negated because NaN compares false with everything: a
        // plain "value <= 0" would let it pass. isfinite adds infinity to what is reported.
        if (!(std::isfinite(value) && value > 0)) Add(asset, field, Number(value) + " is not above 0");
    }

    void NotNegative(const Asset& asset, const char* field, float value) {
        if (!(std::isfinite(value) && value >= 0)) Add(asset, field, Number(value) + " is below 0");
    }

    void Within(const Asset& asset, const char* field, float value, float low, float high,
                const std::string& context = {}) {
        // Both ends belong to the range: for 0..10, the values 0 and 10 pass.
        if (!(std::isfinite(value) && value >= low && value <= high)) {
            Add(asset, field, Number(value) + " is outside " + Number(low) + ".." + Number(high), context);
        }
    }

private:
    // Not owned: the vector must outlive the report, which is why Find declares it first.
    std::vector<std::string>& _lines;
};

// Where the player meets a stage: the first list that holds it, and the stage number shown (from 1).
std::string StageContext(StagesInstaller* installer, const StageConfig& stage) {
    // Without an installer the stage is still checked; its lines just do not say where it is
    // played.
    if (installer == nullptr) return {};
    for (const auto& [name, list] : installer->Lists()) {
        // Compares addresses, not contents: two stages with equal values are still told apart, and
        // the caller must pass the record itself, never a copy.
        const auto found = std::find(list->begin(), list->end(), &stage);
        if (found != list->end()) {
            return std::string(" (") + name + ", stage " + std::to_string(found - list->begin() + 1) + ")";
        }
    }
    // A stage that no list holds gets an empty context, not a fault.
    return {};
}

// `teeth` may be null and `teethIds` may lack the client's template; the checks that need them are
// then left out and the others still run.
void CheckStage(Report& report, const StageConfig& stage, const std::string& context, const TeethConfig* teeth,
                const ContentFaults::TeethIds& teethIds) {
    report.Within(stage, "stress", stage.stress, 0, maxStageStress, context);
    report.Within(stage, "teethDistortion", stage.teethDistortion, 0, maxTeethDistortion, context);
    // Pairs each count with its field name so that one loop serves all eight ranges. The names
    // repeat the members' exact spelling, "topGoldenGrillsdMax" included, so that a reported name
    // can be searched for.
    const struct {
        const char* minName;
        int min;
        const char* maxName;
        int max;
    } bounds[] = {
        {"topPlagueMin", stage.topPlagueMin, "topPlagueMax", stage.topPlagueMax},
        {"topCariesMin", stage.topCariesMin, "topCariesMax", stage.topCariesMax},
        {"topDecayedMin", stage.topDecayedMin, "topDecayedMax", stage.topDecayedMax},
        {"topGoldenGrillsMin", stage.topGoldenGrillsMin, "topGoldenGrillsdMax", stage.topGoldenGrillsdMax},
        {"botPlagueMin", stage.botPlagueMin, "botPlagueMax", stage.botPlagueMax},
        {"botCariesMin", stage.botCariesMin, "botCariesMax", stage.botCariesMax},
        {"botDecayedMin", stage.botDecayedMin, "botDecayedMax", stage.botDecayedMax},
        {"botGoldenGrillsMin", stage.botGoldenGrillsMin, "botGoldenGrillsdMax", stage.botGoldenGrillsdMax},
    };
    for (const auto& bound : bounds) {
        if (bound.min < 0) report.Add(stage, bound.minName, std::to_string(bound.min) + " is a negative count", context);
        if (bound.max < 0) report.Add(stage, bound.maxName, std::to_string(bound.max) + " is a negative count", context);
        // Equal bounds pass. A min of 3 with a max of 1 gives one line, while -1 with -2 gives
        // three: two negative counts and the wrong order.
        if (bound.min > bound.max) {
            report.Add(stage, bound.minName,
                       std::to_string(bound.min) + " is above " + bound.maxName + " " + std::to_string(bound.max),
                       context);
        }
    }
    // Null means the ids are unknown and go unchecked. That differs from an empty set, which
    // stands for a template built without teeth and makes every nonzero id a fault.
    const std::set<int>* ids = nullptr;
    if (stage.client != nullptr && stage.client->teethTemplate != nullptr) {
        const auto found = teethIds.find(stage.client->teethTemplate);
        if (found != teethIds.end()) ids = &found->second;
    }
    for (size_t i = 0; i < stage.teethIssues.size(); ++i) {
        const ToothIssue& entry = stage.teethIssues[i];
        const std::string field = "teethIssues[" + std::to_string(i) + "]";
        if (entry.issue == ToothIssueDefinition::None) {
            report.Add(stage, field + ".issue", "None is no issue to treat", context);
        }
        // None is left out here because it was reported just above. An empty issuesOrder is left
        // out too, since CheckTeeth reports it once and each issue of each stage would otherwise
        // repeat it.
        if (teeth != nullptr && !teeth->issuesOrder.empty() && entry.issue != ToothIssueDefinition::None &&
            std::find(teeth->issuesOrder.begin(), teeth->issuesOrder.end(), entry.issue) == teeth->issuesOrder.end()) {
            report.Add(stage, field + ".issue",
                       std::string(EnumName(entry.issue)) + " is not in " + teeth->assetName + ".issuesOrder", context);
        }
        // The cases form a chain, so an id gets at most one line: missing first, then unknown to
        // the template, then disabled.
        if (entry.id == 0) {
            report.Add(stage, field + ".id", "no tooth id", context);
        } else if (ids != nullptr && ids->count(entry.id) == 0) {
            // `ids` is set only after the client and its template were found not to be null, so
            // both can be followed here without another test.
            report.Add(stage, field + ".id",
                       "no tooth " + std::to_string(entry.id) + " in " + stage.client->teethTemplate->name, context);
        } else if (teeth != nullptr && std::find(teeth->gldDisabledTeeth.begin(), teeth->gldDisabledTeeth.end(),
                                                 entry.id) != teeth->gldDisabledTeeth.end()) {
            report.Add(stage, field + ".id",
                       "tooth " + std::to_string(entry.id) + " is in " + teeth->assetName + ".gldDisabledTeeth",
                       context);
        }
    }
}

void CheckTeeth(Report& report, const TeethConfig& teeth) {
    // The empty case has to come first: front() on an empty vector is undefined.
    if (teeth.issuesOrder.empty()) {
        report.Add(teeth, "issuesOrder", "empty: no stage could ever be cleaned");
    } else if (teeth.issuesOrder.front() != ToothIssueDefinition::None) {
        report.Add(teeth, "issuesOrder", "does not begin with None, which ends the cleaning");
    }
    report.Within(teeth, "maxDisplacementX", teeth.maxDisplacementX, 0, 0.02f);
    report.Within(teeth, "maxDisplacementY", teeth.maxDisplacementY, 0, 0.02f);
    report.Within(teeth, "maxDisplacementZ", teeth.maxDisplacementZ, 0, 0.02f);
    report.Within(teeth, "maxDistortionX", teeth.maxDistortionX, 0, 45);
    report.Within(teeth, "maxDistortionY", teeth.maxDistortionY, 0, 45);
    report.Within(teeth, "maxDistortionZ", teeth.maxDistortionZ, 0, 45);
    report.Within(teeth, "minDisproportion", teeth.minDisproportion, -0.5f, 0.5f);
    report.Within(teeth, "maxDisproportion", teeth.maxDisproportion, -0.5f, 0.5f);
    // Each bound has its own range check, but a pair such as 0.3 and 0.2 passes both and is caught
    // only by this comparison.
    if (teeth.minDisproportion > teeth.maxDisproportion) {
        report.Add(teeth, "minDisproportion", "is above maxDisproportion");
    }
}

// Only the limit must be above zero; for the two speeds and the wait time, zero is a valid
// setting.
void CheckStress(Report& report, const StressConfig& stress) {
    report.Positive(stress, "stressLimit", stress.stressLimit);
    report.NotNegative(stress, "stressIncreaseSpeed", stress.stressIncreaseSpeed);
    report.NotNegative(stress, "stressDecreaseSpeed", stress.stressDecreaseSpeed);
    report.NotNegative(stress, "stressDecreseWaitTime", stress.stressDecreseWaitTime);
}

void CheckPhysics(Report& report, const PhysicsSettings& physics) {
    // Names must match exactly, upper and lower case included.
    auto known = [&](const std::string& layer) {
        return std::find(physics.layers.begin(), physics.layers.end(), layer) != physics.layers.end();
    };
    for (size_t i = 0; i < physics.ignoredPairs.size(); ++i) {
        const LayerPair& pair = physics.ignoredPairs[i];
        const std::string field = "ignoredPairs[" + std::to_string(i) + "]";
        // The two ends are tested separately, so a pair with two unknown names gives two lines.
        if (!known(pair.a)) report.Add(physics, field + ".a", "no layer named \"" + pair.a + "\" in layers");
        if (!known(pair.b)) report.Add(physics, field + ".b", "no layer named \"" + pair.b + "\" in layers");
    }
}

void CheckGold(Report& report, const GoldConfig& gold) {
    ForEachField(gold, [&](const char* field, const auto& value) {
        // The type is tested at compile time, after decay_t has stripped the const reference from
        // `value`. Fields of other types generate no check, and a new int field that ForEachField
        // visits is covered without a change here.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>) {
            if (value < 0) report.Add(gold, field, std::to_string(value) + " is a negative income");
        }
    });
}

bool HasTextEntry(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The key must have at least one character: "play=Start" has its sign at position 4 and
        // counts, "=Start" has it at 0 and does not. The text after the sign may be empty.
        const auto equals = line.find('=');
        if (equals != std::string::npos && equals > 0) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> ContentFaults::Find(const AssetDatabase& assets, const TeethIds& teethIds) {
    std::vector<std::string> lines;
    Report report(lines);
    auto* installer = assets.Find<StagesInstaller>(GameContent::stagesInstallerName);
    const auto teethConfigs = assets.All<TeethConfig>();
    // Every TeethConfig is checked on its own, but stages are compared with the first one only, or
    // with none when there is no such record.
    const TeethConfig* teeth = teethConfigs.empty() ? nullptr : teethConfigs.front();
    for (const TeethConfig* config : teethConfigs) CheckTeeth(report, *config);
    // Goes over the records, not the lists, so a stage that stands in several lists is reported
    // once, under the first of them.
    for (const StageConfig* stage : assets.All<StageConfig>()) {
        CheckStage(report, *stage, StageContext(installer, *stage), teeth, teethIds);
    }
    for (const StressConfig* stress : assets.All<StressConfig>()) CheckStress(report, *stress);
    for (const CameraConfig* camera : assets.All<CameraConfig>()) {
        report.Within(*camera, "defaultFOV", camera->defaultFOV, minFieldOfView, maxFieldOfView);
        report.Within(*camera, "focusedFOV", camera->focusedFOV, minFieldOfView, maxFieldOfView);
    }
    for (const HoleConfig* hole : assets.All<HoleConfig>()) {
        report.Positive(*hole, "cleanSpeed", hole->cleanSpeed);
        report.Positive(*hole, "fillSpeed", hole->fillSpeed);
    }
    for (const DeadToothConfig* dead : assets.All<DeadToothConfig>()) {
        report.Positive(*dead, "pullingSpeed", dead->pullingSpeed);
        report.Positive(*dead, "replaceAnimationSpeed", dead->replaceAnimationSpeed);
    }
    for (const WaterConfig* water : assets.All<WaterConfig>()) {
        report.Positive(*water, "suckMoveSpeed", water->suckMoveSpeed);
        report.Positive(*water, "suckScaleSpeed", water->suckScaleSpeed);
    }
    for (const PhysicsSettings* physics : assets.All<PhysicsSettings>()) CheckPhysics(report, *physics);
    for (const GoldConfig* gold : assets.All<GoldConfig>()) CheckGold(report, *gold);
    if (const auto* table = assets.Find<TextAsset>(MainScene::textTableName)) {
        // Written past Report because the fault concerns the whole file: there is no field to
        // name.
        if (!HasTextEntry(table->text)) lines.push_back(table->file + ": no \"key=text\" line: every label would be blank");
    }
    return lines;
}
