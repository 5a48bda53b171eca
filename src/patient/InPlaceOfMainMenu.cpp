/*
 * Ties another window's opening and closing to the main menu and its push item; each handler keeps
 * its own Ref to the menu, and a null menu is skipped while the push item is still switched.
 */
#include "patient/InPlaceOfMainMenu.h"

#include "flow/Window.h"
#include "monetization/ZorPushItem.h"

void InPlaceOfMainMenu::Follow(Window& window, Ref<Window> mainMenu, std::vector<Subscription>& subscriptions) {
    subscriptions.push_back(window.Opened.Subscribe([mainMenu] { Take(mainMenu); }));
    subscriptions.push_back(window.Closed.Subscribe([mainMenu] {
        if (mainMenu != nullptr) mainMenu->Open();
        ZorPushItem::ShowCurrentZorPushItem();
    }));
}

void InPlaceOfMainMenu::Take(const Ref<Window>& mainMenu) {
    if (mainMenu != nullptr && mainMenu->IsOpened()) mainMenu->Close();
    ZorPushItem::HideCurrentZorPushItem();
}
