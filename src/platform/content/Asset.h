#pragma once

#include <concepts>
#include <string>

// A named configuration object loaded from content files; other records refer to it by name.
class Asset {
public:
    virtual ~Asset() = default;

    // Its name in the content files ("control/03"). Not `name`: records such as a client have a field of
    // that name for what the player sees.
    std::string assetName;
    // The content file it came from, as shown in error messages ("content/stages/control.json").
    std::string file;
};

template <class T>
concept AssetClass = std::derived_from<T, Asset>;
