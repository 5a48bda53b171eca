#pragma once

#include <vector>

class GameObject;
class QuitGameWindow;
class Window;

// The quit window: the question, a quit and a stay button (the back key presses the stay button) and a
// native ad; with the back key's controller beside it.
class QuitWindowBuilder {
public:
    static constexpr const char* windowName = "QuitGameWindow";
    static constexpr const char* quitButtonName = "QuitGameButton";
    static constexpr const char* stayButtonName = "StayInGameButton";

    // `blockingPopUps`: the windows that keep the back key while they are open; the quit window adds itself.
    static QuitGameWindow& Build(GameObject& canvas, const std::vector<Window*>& blockingPopUps);
};
