#pragma once

#include <string>

#include "platform/content/Asset.h"

// The whole text of a *.txt content file, such as a table of label texts. It is named after its file
// without the extension ("content/text/Texts.txt" is "Texts"), so records refer to it as to any asset.
struct TextAsset : Asset {
    std::string text;
};
