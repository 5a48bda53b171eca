#pragma once

class GameObject;
class MoreGameButton;
class PushHotItemWindow;

// The publisher's extras in the game's screens: the hot-item window over the main menu between stages,
// and the more-games button of the finish screen.
class HotItemWindowBuilder {
public:
    static constexpr const char* windowName = "HotItemWindow";
    static constexpr const char* closeButtonName = "HotItemCloseButton";
    static constexpr const char* moreGamesButtonName = "MoreGameButton";

    static PushHotItemWindow& Build(GameObject& canvas);
    static MoreGameButton& BuildMoreGamesButton(GameObject& finishWindow);
};
