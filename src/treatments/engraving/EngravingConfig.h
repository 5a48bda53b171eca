#pragma once

#include <string_view>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/render/ResourceCodecs.h"
#include "platform/scene/Resources.h"

// The gem patterns a tooth can be given, and how gems are dropped, shown and scored against their spots.
// Distances are in world units, as the spots and gems sit on the teeth.
struct EngravingConfig : Asset {
    // The pattern templates. A pattern is registered under its own id, the argument a stage gives the tooth.
    std::vector<const Template*> _engravingViews;
    float gemAppearDistance = 0.5f;
    float gemFlyInSpeed = 8;
    float raycastDistance = 0.5f;
    float gemPlaceDelayTimer = 0.2f;
    float gemScale = 1;
    float gemPerfectDistance = 0.1f;
    float gemMaximumDistance = 0.5f;

    MOLAR_FIELDS(EngravingConfig, _engravingViews, gemAppearDistance, gemFlyInSpeed, raycastDistance,
                 gemPlaceDelayTimer, gemScale, gemPerfectDistance, gemMaximumDistance)

    // The first pattern of the catalogue with this id; nullptr when none has it.
    const Template* GetView(std::string_view id) const;
};
