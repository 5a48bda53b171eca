/*
 * Keeps one process-wide table from clip name to shared clip, which Add fills, Find searches and
 * Clear empties.
 */
#include "platform/audio/AudioClips.h"

#include "platform/audio/AudioClip.h"

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& AudioClips::Table() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> table;
    return table;
}

void AudioClips::Add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    // Copied while `clip` still holds the object; a later clip of the same name replaces the
    // earlier one.
    std::string name = clip->name();
    Table()[std::move(name)] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioClips::Find(std::string_view name) {
    auto& table = Table();
    auto found = table.find(name);
    return found == table.end() ? nullptr : found->second;
}

void AudioClips::Clear() {
    Table().clear();
}
