/*
 * Stores a shared clip in JSON as its name alone and turns the name back into the shared clip by
 * looking it up in AudioClips; a null pointer is written and read as JSON null.
 */
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/content/FieldCodec.h"

// Records name the clips that code made and added to AudioClips before the content is loaded.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static nlohmann::json Write(const std::shared_ptr<AudioClip>& clip) {
        return clip ? nlohmann::json(clip->name()) : nlohmann::json(nullptr);
    }
    static bool Read(const nlohmann::json& json, std::shared_ptr<AudioClip>& clip, FieldReader& reader) {
        if (json.is_null()) {
            clip = nullptr;
            return true;
        }
        if (!json.is_string()) return reader.Expected("the name of an audio clip or null", json);
        const std::string& name = json.get_ref<const std::string&>();
        // The lookup goes into a local first, so a name that is not found leaves the caller's clip
        // as it was.
        std::shared_ptr<AudioClip> found = AudioClips::Find(name);
        if (!found) return reader.Fail("no audio clip named \"" + name + "\"");
        clip = std::move(found);
        return true;
    }
};
