#pragma once

class GameObject;
class Window;

// The client collection and the window that announces a newly met client, built in code in units of the
// 1080 x 1920 reference canvas: the main menu's button into the collection, the collection's window with
// its bar of clients met and a card per client, and the announcement with the client's name and a burst.
class CollectionWindowBuilder {
public:
    static constexpr const char* cardTemplate = "ClientCard";

    // On the main menu, at its lower right, across from the shop's button.
    static void BuildOpenButton(GameObject& menu);
    // The collection's window and the announcement; each takes the place of `mainMenu` while open.
    static void Build(GameObject& canvas, Window* mainMenu);

    // The card template; safe to call again.
    static void RegisterCardTemplate();
};
