#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

class AudioClip;

// The clips the game made at start-up, by name, for records to refer to. Kept apart from Resources because
// sources share a clip with the mixer while it plays (shared ownership), where Resources owns outright.
class AudioClips {
public:
    static void Add(std::shared_ptr<AudioClip> clip);
    // Null when no clip has that name.
    static std::shared_ptr<AudioClip> Find(std::string_view name);
    static void Clear();

private:
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Table();
};
