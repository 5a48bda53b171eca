#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/events/Subscription.h"
#include "tutorial/GuideType.h"

class Button;
class GameObject;
class MaskImage;
class Text;
class Tooth;

// Runs the tutorial's guiding hand and pauses the game while it shows the way: the first time each taught
// treatment comes up, it darkens the screen around the tooth, shows a hint and a gesture, and holds the
// tool, the camera and the dead tooth until the player taps the hole. A step shown once is never shown again.
class GuideMrg : public Component {
public:
    static inline Event<bool, bool> OnStartGuiding{"GuideMrg.OnStartGuiding"};
    static inline Event<> WaitAniStop{"GuideMrg.WaitAniStop"};

    static inline GuideMrg* instance = nullptr;

    static constexpr const char* key_2 = "ToothIssueDefinition_2";
    static constexpr const char* key_3_0 = "ToothIssueDefinition_3_0";
    static constexpr const char* key_3_1 = "ToothIssueDefinition_3_1";
    static constexpr const char* key_3_2 = "ToothIssueDefinition_3_2";
    static constexpr const char* key_4 = "ToothIssueDefinition_4";
    static constexpr const char* key_6 = "ToothIssueDefinition_6";
    static constexpr const char* key_6_1 = "ToothIssueDefinition_6_1";

    Ref<MaskImage> maskImage;
    Ref<Button> clickToStartBtn;
    Ref<GameObject> ani_right_up;
    Ref<GameObject> ani_down;
    Ref<GameObject> ani_up;
    Ref<GameObject> ani_click;
    Ref<Text> guideTip;

    const std::vector<int> showGuide_2_toothId{42};
    const std::vector<int> showGuide_3_toothId{23, 43, 33, 13};
    const std::vector<int> showGuide_4_toothId{11, 21, 22, 12};
    const std::vector<int> showGuide_6_toothId{11};

    const std::string showGuide_2_tip = "这里有颗蛀牙，快修补它吧";
    const std::string showGuide_4_tip = "给蓝色牙齿贴上金片";
    const std::string showGuide_3_tip_0 = "将工具移至坏牙";
    const std::string showGuide_3_tip_11 = "向上滑动拔掉坏牙";
    const std::string showGuide_3_tip_12 = "向下滑动拔掉坏牙";
    const std::string showGuide_3_tip_21 = "往上滑动种牙";
    const std::string showGuide_3_tip_22 = "往下滑动种牙";
    const std::string showGuide_6_tip = "按照图案给牙齿镶钻";

    bool shownGuide_2 = false;
    bool shownGuide_3_0 = false;
    bool shownGuide_3_1 = false;
    bool shownGuide_3_2 = false;
    bool shownGuide_4 = false;
    bool shownGuide_6 = false;
    bool shownGuide_6_1 = false;
    bool allShown = false;

    GuideType curGuideType = GuideType::none;
    Ref<GameObject> target;
    bool ignoreX = false;
    Ref<Button> targetBtn;

    // The hole's anchor is lifted 0.8 above a tooth in the lower half of the screen and lowered 0.9 below
    // one in the upper half, in units of a full-size mouth; a smaller mouth scales them down so the hole
    // stays over the tooth instead of leaving the screen.
    float anchorOffsetScale = 1.0f;

    int rectSize_width = 0;
    int rectSize_height = 0;

    bool isUpTooth = false;
    bool isFirstLevel = true;
    bool isFirstTask = true;
    bool waitCamStop = false;
    bool isPlayingGame = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ClickToStart();
    void ShowGuideUI(float delay = 0.0f);
    void SetGuideUI();
    void ResetGuideUI();

    // The hole's size for a step, in pixels.
    Vector2 HoleSize(GuideType type) const;
    const std::vector<Ref<GameObject>>& anchors() const { return _anchors; }

private:
    void OnToothGenerate(const std::vector<Tooth*>& teeth);
    void OnCleaningStageChanged(ToothIssueDefinition current);
    void OnDeadTooth(int toothId, GuideType step);
    void OnEngravingAcceptShown(Button* button);
    void Pend(GuideType type, GameObject* tooth, bool ignore);
    void LoadShown();
    void SetTipPos(Vector2 screenPoint);
    void ShowAcceptPointer();
    bool allDeadToothShown() const { return shownGuide_3_0 && shownGuide_3_1 && shownGuide_3_2; }

    std::vector<Ref<GameObject>> showGuide_2_toothTrans;
    std::vector<Ref<GameObject>> showGuide_4_toothTrans;
    std::vector<Ref<GameObject>> showGuide_6_toothTrans;
    std::map<int, Ref<GameObject>> showGuide_3_toothTrans;
    std::vector<Ref<GameObject>> _anchors;
    unsigned long long _acceptWait = 0;
    bool _acceptWaiting = false;
    std::vector<Subscription> _subscriptions;
};
