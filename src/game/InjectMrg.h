#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

struct ToolsSetConfig;
struct SkinsConfig;
struct CameraConfig;
struct EngravingConfig;
struct BracesConfig;

// Direct references to a few records for components that were not filled by injection, and the flags
// that mark the first face and teeth of an app run.
class InjectMrg : public Component {
public:
    ToolsSetConfig* _toolSetConfig = nullptr;
    SkinsConfig* _skinsConfig = nullptr;
    CameraConfig* _cameraConfig = nullptr;
    EngravingConfig* _engravingConfig = nullptr;
    BracesConfig* _bracesConfig = nullptr;

    // The InjectMrg created last; cleared when it goes, so nobody reads a destroyed one.
    static inline Ref<InjectMrg> instance = nullptr;
    static inline bool isFirstGenFace = true;
    static inline bool isFirstGenTeeth = true;

    void Awake() override;
    void OnDestroy() override;
};
