/*
 * Holds the one clip played as background music, shared by pointer and listed among the asset's
 * fields.
 */
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// The background music.
struct MusicConfig : Asset {
    std::shared_ptr<AudioClip> theme;

    MOLAR_FIELDS(MusicConfig, theme)
};
