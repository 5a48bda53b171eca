#pragma once

#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/render/ResourceCodecs.h"

// Which emojis the client pops while being treated, and how long a bubble shows one.
struct EmojisConfig : Asset {
    std::vector<Sprite*> happyEmojies;
    std::vector<Sprite*> scaredEmojies;
    std::vector<Sprite*> angryEmojies;
    Sprite* goldenGrillsStartEmoji = nullptr;
    Sprite* decayStartEmoji = nullptr;
    Sprite* plaqueStartEmoji = nullptr;
    float appearAniamtionTime = 0.5f;
    float stayAnimationTime = 3;
    float hideAnimationTime = 0.5f;
    // Longer than a bubble's whole show, so one bubble never has two emojis to show at once.
    float minimumTimeDelayBetweenEmojis = 5;

    MOLAR_FIELDS(EmojisConfig, happyEmojies, scaredEmojies, angryEmojies, goldenGrillsStartEmoji, decayStartEmoji,
                 plaqueStartEmoji, appearAniamtionTime, stayAnimationTime, hideAnimationTime,
                 minimumTimeDelayBetweenEmojis)
};
