// The order of the screens, in one table: every screen, the Which_view value its next button
// writes, and the screen that follows it. The loading screen, both menus, the next buttons, the
// two hand-overs a game makes by itself and the tests all read it here.
//
// To put a mini-game into the chain: give it a value in Screen (in the order of kFlow), a row in
// kFlow, and register its class under the row's name (QUILLOPA_SCREEN). A row out of place is a
// compile error; a name that no screen registers fails the flow test, which names it.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/director.h"
#include "engine/node.h"

namespace app {

enum class Screen {
    None,
    // The way in.
    ZorvathLoadingLandscape,
    HelloWorld,
    Level_Screen,
    SubLevel_Screen,
    Loading_Ad_Screen,
    // The chain of mini-games.
    Living_Room_View,
    Fridge_View,
    Bathroom_Cleaning_View,
    Tub_cleaning,
    Washbasin_Cleaning,
    Toilet_View,
    Dish_Wash_view,
    Garden_View,
    FenceView,
    Bag_Hidden_Object,
    Bag_Pack_View,
};

struct FlowStep {
    Screen screen;
    const char* name;  // its class name, as the screen registry knows it
    // What its next button writes into Which_view before the loading screen opens (0: none).
    int whichView;
    // What follows it: through its next button and the loading screen, by itself when it is
    // complete, or through its own play button.
    Screen next;
    // A screen that hands over by itself does it with this transition.
    engine::Transition transition = engine::Transition::None;
    float seconds = 0.0f;
};

inline constexpr FlowStep kFlow[] = {
    {Screen::None, "", 0, Screen::None},
    {Screen::ZorvathLoadingLandscape, "ZorvathLoadingLandscape", 0, Screen::HelloWorld},
    {Screen::HelloWorld, "HelloWorld", 0, Screen::Level_Screen},
    {Screen::Level_Screen, "Level_Screen", 0, Screen::None},                // its icons: kRoomMenu
    {Screen::SubLevel_Screen, "SubLevel_Screen", 0, Screen::Level_Screen},  // its back button
    {Screen::Loading_Ad_Screen, "Loading_Ad_Screen", 0, Screen::None},      // what Which_view names
    {Screen::Living_Room_View, "Living_Room_View", 1, Screen::Fridge_View},
    {Screen::Fridge_View, "Fridge_View", 2, Screen::Bathroom_Cleaning_View},
    {Screen::Bathroom_Cleaning_View, "Bathroom_Cleaning_View", 3, Screen::Tub_cleaning},
    {Screen::Tub_cleaning, "Tub_cleaning", 4, Screen::Washbasin_Cleaning},
    {Screen::Washbasin_Cleaning, "Washbasin_Cleaning", 5, Screen::Toilet_View},
    {Screen::Toilet_View, "Toilet_View", 6, Screen::Dish_Wash_view},
    {Screen::Dish_Wash_view, "Dish_Wash_view", 7, Screen::Garden_View},
    // The garden's next button never grows: the fence moves in from the top by itself.
    {Screen::Garden_View, "Garden_View", 0, Screen::FenceView, engine::Transition::MoveInFromTop,
     2.0f},
    {Screen::FenceView, "FenceView", 8, Screen::Bag_Hidden_Object},
    // All six found, bag packing fades in by itself.
    {Screen::Bag_Hidden_Object, "Bag_Hidden_Object", 0, Screen::Bag_Pack_View,
     engine::Transition::Fade, 0.5f},
    {Screen::Bag_Pack_View, "Bag_Pack_View", 0, Screen::None},  // the end of the chain
};
inline constexpr std::size_t kScreenCount = sizeof(kFlow) / sizeof(kFlow[0]);

// The rooms of level selection, icon 1 to 6, and the jobs of the bathroom menu, icon 1 to 4.
inline constexpr Screen kRoomMenu[6] = {Screen::Living_Room_View, Screen::Fridge_View,
                                        Screen::SubLevel_Screen,  Screen::Garden_View,
                                        Screen::Dish_Wash_view,   Screen::Bag_Hidden_Object};
inline constexpr Screen kBathroomMenu[4] = {Screen::Bathroom_Cleaning_View,
                                            Screen::Washbasin_Cleaning, Screen::Tub_cleaning,
                                            Screen::Toilet_View};

// Each row stands at the place of its screen.
constexpr bool flowInOrder() {
    for (std::size_t i = 0; i < kScreenCount; ++i)
        if (static_cast<std::size_t>(kFlow[i].screen) != i) return false;
    return static_cast<std::size_t>(Screen::Bag_Pack_View) + 1 == kScreenCount;
}
static_assert(flowInOrder(), "app::kFlow needs one row for every Screen, in the order of Screen");

constexpr const FlowStep& flowOf(Screen screen) {
    return kFlow[static_cast<std::size_t>(screen)];
}
constexpr int whichViewOf(Screen screen) {
    return flowOf(screen).whichView;
}
constexpr Screen nextOf(Screen screen) {
    return flowOf(screen).next;
}
// The mini-game the loading screen opens for a Which_view value: what follows the screen whose
// next button writes it. None for a value no next button writes.
constexpr Screen gameForWhichView(int value) {
    if (value == 0) return Screen::None;
    for (const FlowStep& step : kFlow)
        if (step.whichView == value) return step.next;
    return Screen::None;
}

// The screen's class name ("" for None).
inline const char* nameOf(Screen screen) {
    return flowOf(screen).name;
}
// A new scene of the screen, through the screen registry; null for None, a screen that is not
// registered, or one whose creation failed.
std::unique_ptr<engine::Scene> createScreen(Screen screen);

}  // namespace app
