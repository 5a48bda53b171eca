#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class AudioClip;

// The game's sound effects and its theme, synthesised by code (no sound files ship with the game) and added
// to AudioClips under their names for the records to refer to. Made once per version into WAV files under
// the cache directory when one is set; later starts read those back instead of synthesising again.
// Until a run asks for audible clips (the window build does), the bank adds silent ones of the same names
// and lengths: headless runs and tests play into SilentAudio, which needs only a clip's length, and
// synthesising a 32 s theme in every test process would cost more than the test.
class SoundBank {
public:
    // Bumped whenever a sound's recipe changes, so that stale cached files are not played.
    static constexpr int version = 1;

    struct ClipInfo {
        std::string name;
        bool loop;
    };
    // Every clip the bank makes, in a fixed order.
    static const std::vector<ClipInfo>& Clips();

    // An empty path: no cache, synthesise in memory.
    static void SetCacheDirectory(std::filesystem::path directory);
    static void SetAudible(bool audible) { _audible = audible; }
    // Adds every clip to AudioClips; clips already there are kept.
    static void Register();
    // Synthesises one clip afresh; null for a name the bank does not make.
    static std::shared_ptr<AudioClip> Make(const std::string& name);
    // The clip's length of silence; null as Make.
    static std::shared_ptr<AudioClip> MakeSilent(const std::string& name);

private:
    static inline std::filesystem::path _cacheDirectory;
    static inline bool _audible = false;
};
