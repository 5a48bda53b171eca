/*
 * Finds a pattern template by exact name, skipping null entries in the catalogue.
 */
#include "treatments/engraving/EngravingConfig.h"

const Template* EngravingConfig::GetView(std::string_view id) const {
    for (const Template* view : _engravingViews) {
        if (view != nullptr && view->name == id) return view;
    }
    return nullptr;
}
