/*
 * Gathers the gem spots below the pattern and combines their scores, so a single empty spot brings
 * the whole pattern to 0.
 */
#include "treatments/engraving/EngravingView.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "treatments/engraving/GemSpot.h"

void EngravingView::Awake() {
    for (GemSpot* spot : gameObject().GetComponentsInChildren<GemSpot>(true))
        _definedGemSpots.push_back(spot);
    if (_definedGemSpots.empty()) Log::Error("EngravingView " + id + ": a pattern without gem spots");
}

float EngravingView::TotalAccuracy() const {
    bool any = false;
    // Starts at the highest score, so any spot can only lower it: 1, 0.75 and 0.5 give 0.5.
    float worst = 1;
    for (const GemSpot* spot : _definedGemSpots) {
        if (spot == nullptr) continue;
        worst = std::min(worst, spot->currentAccuracy());
        any = true;
    }
    return any ? worst : 0.0f;
}

void EngravingView::HidePlaceholders() {
    for (GemSpot* spot : _definedGemSpots) {
        if (spot != nullptr) spot->ShowPlaceholder(false);
    }
}
