/*
 * Fills a label once, in Start, so FontMrg must have read its table by then; changing id
 * afterwards does not update the text.
 */
#include "flow/AutoFont.h"

#include "flow/FontMrg.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void AutoFont::Start() {
    Text* label = GetComponent<Text>();
    if (label == nullptr) {
        Log::Error("AutoFont " + name() + ": no Text on its object for the key \"" + id + "\"");
        return;
    }
    label->SetText(FontMrg::GetObjectInfoByID(id));
}
