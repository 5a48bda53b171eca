/*
 * Holds the fixed cast of clients as a table of looks, built once on first use and shared
 * read-only from then on. Two helpers turn the table's rows into ClientLook records, one for
 * people and one for animals, each filling in what its kind has in common. The looks refer to
 * materials by name only, and the ids lead on to the names of cards and asset files, so a changed
 * string here has effects well beyond the table.
 */
#include "content/ClientCatalog.h"

#include <cctype>

namespace {

// A person is displayed under the id itself. Ears, snout and the animal flag are not set here and
// keep ClientLook's defaults. The last two floats are the mouth's width and the lips' thickness;
// lips_ carries the underscore because lips is already the material's name.
ClientLook Human(std::string id, std::string skin, std::string lips, std::string hair, std::string cloth,
                 float width, float height, float mouth, float lips_, Color background) {
    ClientLook look;
    // The id is copied first and moved on the next line; the other way round, look.id would be
    // taken from a string already emptied.
    look.id = id;
    look.displayName = std::move(id);
    look.skin = std::move(skin);
    look.lips = std::move(lips);
    look.hair = std::move(hair);
    look.cloth = std::move(cloth);
    look.faceWidth = width;
    look.faceHeight = height;
    look.mouthWidth = mouth;
    look.lipThickness = lips_;
    look.cardBackground = background;
    return look;
}

// An animal has a separate display name, so "Cat" appears as "Mimi" while its card and asset still
// go by "Cat". Hair is not set.
ClientLook Animal(std::string id, std::string name, std::string fur, std::string lips, EarShape ears,
                  std::string earMaterial, bool snout, std::string cloth, float width, Color background) {
    ClientLook look;
    look.id = std::move(id);
    look.displayName = std::move(name);
    look.animal = true;
    // Fur goes into the skin field, so code that reads the skin needs no case for animals.
    look.skin = std::move(fur);
    look.lips = std::move(lips);
    look.ears = ears;
    // May differ from the fur, as with the panda's black ears on white; if empty, the card falls
    // back to the fur's colour.
    look.earMaterial = std::move(earMaterial);
    look.snout = snout;
    look.cloth = std::move(cloth);
    look.faceWidth = width;
    // Face height, mouth width and lip thickness are the same for each animal; only the face's
    // width varies by row.
    look.faceHeight = 1.0f;
    look.mouthWidth = 1.02f;
    look.lipThickness = 0.8f;
    look.cardBackground = background;
    return look;
}

// Material names must match those ClientArt registers, letter for letter, as nothing checks them
// here. Ids must be unique even when case is ignored: AddCard skips a card name it already has,
// and AssetName lowers the case, so "Max" and "MAX" would share one asset.
std::vector<ClientLook> Build() {
    return {
        Human("Lily", "Skin_Porcelain", "Lips_Rose", "Hair_Blonde", "Cloth_Pink", 0.96f, 1.0f, 0.97f, 1.0f,
              {0.99f, 0.86f, 0.90f}),
        Human("Max", "Skin_Light", "Lips_Nude", "Hair_Brown", "Cloth_Blue", 1.08f, 1.02f, 1.03f, 0.85f,
              {0.80f, 0.88f, 0.99f}),
        Human("Mia", "Skin_Warm", "Lips_Coral", "Hair_Black", "Cloth_Yellow", 0.94f, 0.96f, 0.98f, 1.1f,
              {1.0f, 0.95f, 0.78f}),
        Human("Leo", "Skin_Tan", "Lips_Brown", "Hair_Black", "Cloth_Green", 1.1f, 1.05f, 1.04f, 0.9f,
              {0.82f, 0.95f, 0.82f}),
        Human("Zoe", "Skin_Brown", "Lips_Berry", "Hair_Black", "Cloth_Purple", 0.98f, 1.04f, 1.0f, 1.15f,
              {0.90f, 0.84f, 0.99f}),
        Human("Sam", "Skin_Olive", "Lips_Nude", "Hair_Brown", "Cloth_Teal", 1.04f, 0.98f, 1.0f, 0.9f,
              {0.80f, 0.96f, 0.95f}),
        Human("Ava", "Skin_Light", "Lips_Red", "Hair_Red", "Cloth_White", 0.95f, 1.02f, 0.99f, 1.1f,
              {0.99f, 0.88f, 0.82f}),
        Human("Ben", "Skin_Deep", "Lips_Plum", "Hair_Black", "Cloth_Red", 1.1f, 1.0f, 1.05f, 1.05f,
              {0.99f, 0.82f, 0.80f}),
        Human("Ivy", "Skin_Porcelain", "Lips_Berry", "Hair_Brown", "Cloth_Teal", 0.93f, 0.98f, 0.96f, 1.0f,
              {0.84f, 0.97f, 0.90f}),
        Human("Tom", "Skin_Warm", "Lips_Nude", "Hair_Grey", "Cloth_Blue", 1.06f, 1.06f, 1.02f, 0.85f,
              {0.86f, 0.90f, 0.96f}),
        Animal("Cat", "Mimi", "Fur_Ginger", "Lips_AnimalPink", EarShape::Pointed, "Fur_Ginger", false,
               "Cloth_Blue", 1.0f, {0.99f, 0.92f, 0.80f}),
        Animal("Dog", "Buddy", "Fur_Golden", "Lips_AnimalDark", EarShape::Floppy, "Fur_Brown", true,
               "Cloth_Red", 1.05f, {0.92f, 0.96f, 0.84f}),
        Animal("Bear", "Bao", "Fur_Brown", "Lips_AnimalDark", EarShape::Round, "Fur_Brown", true,
               "Cloth_Green", 1.12f, {0.94f, 0.88f, 0.80f}),
        Animal("Rabbit", "Tutu", "Fur_White", "Lips_AnimalPink", EarShape::Long, "Fur_White", false,
               "Cloth_Pink", 0.95f, {0.88f, 0.94f, 0.99f}),
        Animal("Panda", "Panpan", "Fur_White", "Lips_AnimalDark", EarShape::Round, "Fur_Black", true,
               "Cloth_Yellow", 1.1f, {0.86f, 0.98f, 0.86f}),
        Animal("Fox", "Fifi", "Fur_Orange", "Lips_AnimalDark", EarShape::Pointed, "Fur_Orange", true,
               "Cloth_Teal", 0.96f, {0.99f, 0.90f, 0.82f}),
        Animal("Monkey", "Momo", "Fur_Monkey", "Lips_AnimalPink", EarShape::Round, "Fur_Cream", false,
               "Cloth_Purple", 1.0f, {0.96f, 0.90f, 0.99f}),
        Animal("Tiger", "Huhu", "Fur_Tiger", "Lips_AnimalDark", EarShape::Round, "Fur_Tiger", true,
               "Cloth_White", 1.08f, {0.99f, 0.95f, 0.80f}),
        Human("Mei", "Skin_Light", "Lips_Rose", "Hair_Black", "Cloth_Red", 0.95f, 1.0f, 0.98f, 1.0f,
              {0.99f, 0.84f, 0.84f}),
        Human("Jun", "Skin_Warm", "Lips_Nude", "Hair_Black", "Cloth_Blue", 1.05f, 1.03f, 1.02f, 0.9f,
              {0.82f, 0.90f, 0.99f}),
        Human("Lan", "Skin_Porcelain", "Lips_Coral", "Hair_Black", "Cloth_Purple", 0.94f, 0.99f, 0.97f, 1.05f,
              {0.92f, 0.86f, 0.99f}),
        Human("Hao", "Skin_Tan", "Lips_Brown", "Hair_Black", "Cloth_Green", 1.09f, 1.04f, 1.04f, 0.9f,
              {0.84f, 0.96f, 0.86f}),
        Human("Xin", "Skin_Light", "Lips_Red", "Hair_Brown", "Cloth_Yellow", 0.97f, 1.01f, 1.0f, 1.1f,
              {1.0f, 0.96f, 0.80f}),
        Human("Bo", "Skin_Olive", "Lips_Plum", "Hair_Black", "Cloth_White", 1.07f, 1.0f, 1.03f, 0.95f,
              {0.88f, 0.92f, 0.92f}),
    };
}

}  // namespace

// The list is built on the first call, and C++ makes that safe even when threads arrive together.
// The same vector is returned each time, so references to its looks stay good while the program
// runs.
const std::vector<ClientLook>& ClientCatalog::All() {
    static const std::vector<ClientLook> looks = Build();
    return looks;
}

// Built from the id, not the display name: the cat gives "clients/cat", not "clients/mimi".
std::string ClientCatalog::AssetName(const ClientLook& look) {
    std::string lower = look.id;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for letters outside ASCII.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "clients/" + lower;
}
