#pragma once

#include <string_view>

class Material;

// The shared look of the clients and their mouths: the named materials (enamel, gums, skins, lips,
// furs, eyes, the teeth issue markers and the "Face_Base" slot every face starts with) and one card
// sprite per client, painted by code.
class ClientArt {
public:
    // Adds what is not there yet, so a second call keeps the objects records already point to.
    static void Register();
    // The registered material, or null with a message.
    static Material* FindMaterial(std::string_view name);

    static constexpr int cardSize = 64;
};
