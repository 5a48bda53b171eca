/*
 * Picks an emoji for moments of the treatment and sends it to the left or the right bubble. The
 * handlers set up in Awake choose a sprite and pass it to RequesteEmoji, which drops it while the
 * delay timer runs. The side comes from the last tool position received, and Update counts the
 * timer down.
 */
#include "patient/EmojisController.h"

#include "flow/StagesController.h"
#include "patient/EmojisConfig.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "teeth/TeethController.h"
#include "tools/ToolMover.h"
#include "treatments/sharpening/SharpeningFragment.h"

void EmojisController::Inject(Container& container) {
    _config = container.Resolve<EmojisConfig>();
}

void EmojisController::Awake() {
    // No config means no subscriptions, so the handlers below can read _config unchecked.
    if (_config == nullptr) {
        Log::Error("EmojisController: no EmojisConfig bound; the client shows no emojis");
        return;
    }
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition, int) {
            // Stages without an emoji give null and stop here, so they do not start the delay and
            // block the next real emoji.
            if (Sprite* emoji = StartEmoji(current)) RequesteEmoji(emoji);
        }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([this](int, bool success, bool) {
        if (Sprite* emoji = AnyOf(success ? _config->happyEmojies : _config->angryEmojies)) RequesteEmoji(emoji);
    }));
    _subscriptions.push_back(SharpeningFragment::Removed.Subscribe([this](bool shouldBePeeled) {
        if (shouldBePeeled) return;
        if (Sprite* emoji = AnyOf(_config->angryEmojies)) RequesteEmoji(emoji);
    }));
    _subscriptions.push_back(ToolMover::ToolNormalizedPositionChanged.Subscribe(
        [this](float x, float) { _showingOnRight = x > 0.5f; }));
}

void EmojisController::OnDestroy() { _subscriptions.clear(); }

void EmojisController::Update() { _showEmojisDelayTimer -= Time::deltaTime(); }

void EmojisController::RequesteEmoji(Sprite* sprite) {
    // A dropped request is not kept for later. The timer starts at 0, so the first request passes,
    // and it runs on below zero between emojis, hence the test for above zero.
    if (_showEmojisDelayTimer > 0 || _config == nullptr) return;
    if (_showingOnRight) {
        RequesteEmojiOnRight.Raise(sprite);
    } else {
        RequesteEmojiOnLeft.Raise(sprite);
    }
    // With a delay of 5, an emoji raised at second 10 blocks requests until second 15.
    _showEmojisDelayTimer = _config->minimumTimeDelayBetweenEmojis;
}

Sprite* EmojisController::StartEmoji(ToothIssueDefinition stage) const {
    switch (stage) {
        case ToothIssueDefinition::Plaque:
            return _config->plaqueStartEmoji;
        case ToothIssueDefinition::Decay:
            return _config->decayStartEmoji;
        case ToothIssueDefinition::GoldenGrill:
        case ToothIssueDefinition::Engravings:
            return _config->goldenGrillsStartEmoji;
        case ToothIssueDefinition::Caries:
        case ToothIssueDefinition::Braces:
        case ToothIssueDefinition::ShapeChange:
            return AnyOf(_config->scaredEmojies);
        case ToothIssueDefinition::None:
        case ToothIssueDefinition::Destruction:
        case ToothIssueDefinition::SuckWater:
            return nullptr;
    }
    // The switch has no default, so a value outside the listed cases ends here and shows nothing.
    return nullptr;
}

Sprite* EmojisController::AnyOf(const std::vector<Sprite*>& pool) const {
    // An empty pool has no index to draw, so it gives null, which the callers take as no emoji.
    if (pool.empty()) return nullptr;
    return pool[Random::Range(0, static_cast<int>(pool.size()))];
}
