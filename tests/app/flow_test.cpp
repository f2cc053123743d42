// The flow table: every row names a registered screen that builds as itself, and the chain of
// mini-games runs as the next buttons and the two hand-overs make it.
#include "app/flow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/screen_registry.h"
#include "support/device.h"

namespace {

using app::Screen;
using testing_support::GameDevice;

struct Flow : GameDevice {};

TEST_F(Flow, EveryRowNamesARegisteredScreenThatBuildsAsItself) {
    std::set<std::string> named;
    for (const app::FlowStep& step : app::kFlow) {
        if (step.screen == Screen::None) continue;
        SCOPED_TRACE(step.name);
        named.insert(step.name);
        EXPECT_TRUE(app::ScreenRegistry::has(step.name)) << "no screen registers " << step.name;
        auto scene = app::createScreen(step.screen);
        ASSERT_NE(scene, nullptr) << step.name << " builds nothing";
        EXPECT_EQ(app::screenName(scene.get()), step.name);
    }
    EXPECT_EQ(named.size(), app::kScreenCount - 1) << "a name stands in two rows";
}

TEST_F(Flow, TheChainRunsFromTheLivingRoomToBagPacking) {
    std::vector<std::string> chain;
    for (Screen s = Screen::Living_Room_View; s != Screen::None; s = app::nextOf(s))
        chain.push_back(app::nameOf(s));
    EXPECT_EQ(chain, (std::vector<std::string>{
                         "Living_Room_View", "Fridge_View", "Bathroom_Cleaning_View",
                         "Tub_cleaning", "Washbasin_Cleaning", "Toilet_View", "Dish_Wash_view",
                         "Garden_View", "FenceView", "Bag_Hidden_Object", "Bag_Pack_View"}));
    // The loading screen opens for each value the game after the one that writes it.
    for (int value = -1; value <= 9; ++value) {
        SCOPED_TRACE(value);
        const Screen opened = app::gameForWhichView(value);
        if (value < 1 || value > 8) {
            EXPECT_EQ(opened, Screen::None);
            continue;
        }
        int writers = 0;
        for (const app::FlowStep& step : app::kFlow)
            if (step.whichView == value) {
                ++writers;
                EXPECT_EQ(step.next, opened);
            }
        EXPECT_EQ(writers, 1);
    }
    // The garden and the hidden objects hand over by themselves, with their transitions.
    EXPECT_EQ(app::flowOf(Screen::Garden_View).transition, engine::Transition::MoveInFromTop);
    EXPECT_EQ(app::flowOf(Screen::Bag_Hidden_Object).transition, engine::Transition::Fade);
}

}  // namespace
