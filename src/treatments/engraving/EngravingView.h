#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GemSpot;

// A pattern of gem spots shown on a tooth to be engraved; the tooth is as accurate as its worst spot.
class EngravingView : public Component {
public:
    // Matched against the tooth's argument for the engraving.
    std::string id;

    void Awake() override;

    // The lowest score of the spots; 0 for a pattern without spots, which has nothing to show for itself.
    float TotalAccuracy() const;
    void HidePlaceholders();
    const std::vector<Ref<GemSpot>>& definedGemSpots() const { return _definedGemSpots; }

private:
    std::vector<Ref<GemSpot>> _definedGemSpots;
};
