#pragma once

class GameObject;

// The studio's screens, in units of the 1080 x 1920 reference canvas: the progress toward the next upgrade
// with the profit bonus on the main menu, and the window that announces an upgrade. Registers the
// upgrades' pictures ("Studio_Upgrade_<n>") that the upgrade list names.
class StudioViewsBuilder {
public:
    static constexpr const char* windowName = "StudioUpgraded";
    static constexpr const char* closeButtonName = "StudioUpgradeCloseButton";
    static constexpr const char* progressName = "StudioProgress";
    static constexpr int pictureCount = 6;

    // The pictures, by name, before the records that name them load; they get their look once a window
    // is built. Safe to call again.
    static void Register();
    // On the main menu: a bar and a percentage toward the next upgrade, and the studio's profit bonus.
    static void BuildProgress(GameObject& menu);
    // Over the whole canvas, closed until an upgrade is bought and the next stage asked for.
    static GameObject& BuildWindow(GameObject& canvas);
};
