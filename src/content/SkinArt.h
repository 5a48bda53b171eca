#pragma once

#include <string>

// The looks the skins records name, drawn and built by code: per tooth skin a material ("Skin_Tooth_<id>",
// and a shinier "Skin_ToothBling_<id>") and a shop picture ("Skin_ToothIcon_<id>"); per gem skin a
// material, a template ("Skin_Gem_<id>") and a picture ("Skin_GemIcon_<id>"); per chair skin the
// upholstery picture the chair wears ("Skin_Chair_<id>") and the chair drawn in it ("Skin_ChairIcon_<id>");
// and the shop's small pictures (lock, video, check mark, tab icons). Tooth skin 0 is the plain enamel
// the teeth are built with, and chair skin 0 the chair's own blue.
class SkinArt {
public:
    static constexpr int skinCount = 9;
    static constexpr int iconSize = 128;
    static constexpr int upholsterySize = 64;

    static constexpr const char* lockIcon = "UI_SkinLock";
    static constexpr const char* videoIcon = "UI_SkinVideo";
    static constexpr const char* checkIcon = "UI_SkinCheck";
    static constexpr const char* frame = "UI_SkinFrame";
    static constexpr const char* tile = "UI_SkinTile";

    static std::string ToothMaterial(int id, bool bling);
    static std::string ToothIcon(int id);
    static std::string GemTemplate(int id);
    static std::string GemIcon(int id);
    static std::string ChairPicture(int id);
    static std::string ChairIcon(int id);

    // Adds what is not there yet, so a second call keeps the objects records already point to; needs
    // ClientArt's materials.
    static void Register();
};
