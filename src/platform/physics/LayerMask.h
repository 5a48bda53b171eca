#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

// The names of the 32 physics layers and masks built from them, as Unity's LayerMask.
class LayerMask {
public:
    static constexpr int layerCount = 32;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or a number out of range.
    static std::string LayerToName(int layer);
    // The bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);

private:
    friend class Physics;
    static void ResetNames();

    static inline std::array<std::string, layerCount> _names{"Default"};
};
