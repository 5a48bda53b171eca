#pragma once

class GameObject;

// The skins shop, built in code in units of the 1080 x 1920 reference canvas: the shop button with its
// badge on the main menu, and the shop window over the whole canvas with a tab, a page of nine skin tiles,
// a price and an unlock button for each of teeth, gems and chairs.
class ShopWindowBuilder {
public:
    // On the main menu's window object.
    static void BuildOpenButton(GameObject& menu);
    // On the canvas, after the windows it must cover.
    static GameObject& Build(GameObject& canvas);
};
