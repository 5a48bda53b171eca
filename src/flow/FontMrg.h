#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

struct TextAsset;

// The table of label texts, keyed by their English wording, read once from its text asset so that the
// shown wording changes without touching the code. Labels with an AutoFont and code look texts up here.
class FontMrg : public Component {
public:
    // The most recently created table; null when none lives.
    static inline Ref<FontMrg> _instance = nullptr;

    // One "key=text" a line.
    TextAsset* objectsInfoListText = nullptr;
    std::unordered_map<std::string, std::string> objectInfoDict;

    ~FontMrg() override;
    void Awake() override;

    // The text for the key, or an empty text when the key (or the table) is missing.
    static std::string GetObjectInfoByID(std::string_view id);

    // Adds the table's lines to objectInfoDict; a line that is not "key=text" is logged and skipped.
    void ReadTable(const TextAsset& table);
};
