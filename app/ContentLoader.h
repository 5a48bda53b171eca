#pragma once

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

// Loads the game's content (GameContent::Load) on a thread of its own, so that a window can open in the
// meantime. The thread only reads the files and builds the records and templates; nothing of the game
// runs until Finish has handed them over. Its log lines are held and written by Finish, on the caller's
// thread, where a load in place would have written them.
class ContentLoader {
public:
    ContentLoader() = default;
    // Waits for a load still running; its lines are dropped.
    ~ContentLoader();
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    // Starts loading `dir`. Whatever the load reads that a run sets up (the sound and picture caches,
    // whether sounds are audible) must be set before.
    void Start(const std::filesystem::path& dir);
    // Waits for the load, writes its log lines, and returns what GameContent::Load returned, with its
    // message in *error.
    bool Finish(std::string* error);
    // How much the process's heap in use grew while the load ran, whoever allocated it; valid after
    // Finish. What the load keeps, for telling it apart from what the window's start took meanwhile.
    size_t heapGrowth() const { return _heapGrowth; }

private:
    void Load(const std::filesystem::path& dir);

    std::thread _thread;
    std::vector<LogLine> _lines;
    std::string _error;
    bool _loaded = false;
    size_t _heapGrowth = 0;
};
