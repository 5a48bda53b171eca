#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"

// How an animal's head is told apart from a human's: the ears it wears.
enum class EarShape { None, Pointed, Round, Long, Floppy };

// The look of one client, shared by its card, body and face so that all three agree: the names of its
// materials and the proportions of its face.
struct ClientLook {
    // PascalCase: "Body_<id>", "Face_<id>", "Card_<id>"; the content asset is "clients/<lowercase id>".
    std::string id;
    std::string displayName;
    bool animal = false;
    std::string skin;
    std::string lips;
    std::string cloth;
    // Humans only; may be empty.
    std::string hair;
    // Animals only.
    EarShape ears = EarShape::None;
    std::string earMaterial;
    bool snout = false;
    // Around 1: the face shell's breadth and height, the mouth opening's width and the lips' thickness.
    float faceWidth = 1.0f;
    float faceHeight = 1.0f;
    float mouthWidth = 1.0f;
    float lipThickness = 1.0f;
    Color cardBackground = Color::white;
};

// Every client the content may name, in the order of the longer roster.
class ClientCatalog {
public:
    static const std::vector<ClientLook>& All();
    static std::string AssetName(const ClientLook& look);
};
