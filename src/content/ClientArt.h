#pragma once

#include <string_view>

class Material;

// The shared look of the clients and their mouths: the named materials (enamel, gums, skins, lips,
// furs, eyes, the teeth issue markers and the "Face_Base" slot every face starts with), one card
// sprite per client, painted by code, the mood emoji of the stress widget ("Emoji_Calm",
// "Emoji_Worried", "Emoji_Scared"), the tooth of the task slots ("Emoji_Tooth") and the white rounded panels
// the interface tints.
class ClientArt {
public:
    // Adds what is not there yet, so a second call keeps the objects records already point to.
    static void Register();
    // The registered material, or null with a message.
    static Material* FindMaterial(std::string_view name);

    static constexpr int cardSize = 64;
    static constexpr int emojiSize = 128;
    // A 8:1 pill and a disc, white with soft edges.
    static constexpr const char* pill = "UI_Pill";
    static constexpr const char* disc = "UI_Disc";
};
