// The lists of each screen's pictures, and the screens whose pictures are decoded ahead.
#include "app/pictures_ahead.h"

#include <gtest/gtest.h>

#include "app/globals.h"

namespace {

TEST(PicturesAhead, ReadsScreensAndTheirIndentedPictures) {
    const app::ScreenPictures lists = app::parseScreenPictures(
        "# a note\n"
        "    before any screen.png\n"
        "Garden_View\r\n"
        "    garden_bg.png\r\n"
        "\tTap Here.png\n"
        "\n"
        "   \n"
        "FenceView\n"
        "# a note inside\n"
        "    FEnce_BG.png\n"
        "Garden_View\n"
        "    flower.png");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists.at("Garden_View"),
              (std::vector<std::string>{"garden_bg.png", "Tap Here.png", "flower.png"}));
    EXPECT_EQ(lists.at("FenceView"), (std::vector<std::string>{"FEnce_BG.png"}));
    EXPECT_TRUE(app::parseScreenPictures("").empty());
}

TEST(PicturesAhead, WhatFollowsEachScreenBeforeAnyTap) {
    using app::Screen;
    Which_view = app::whichViewOf(Screen::Fridge_View);
    const struct {
        Screen screen;
        std::vector<Screen> followers;
    } cases[] = {
        {Screen::ZorvathLoadingLandscape, {Screen::HelloWorld}},
        {Screen::HelloWorld, {Screen::Level_Screen}},
        {Screen::Level_Screen, {}},                                     // chosen at a tap
        {Screen::SubLevel_Screen, {Screen::Level_Screen}},              // its back button
        {Screen::Loading_Ad_Screen, {Screen::Bathroom_Cleaning_View}},  // what Which_view names
        {Screen::Living_Room_View, {Screen::Loading_Ad_Screen}},        // its next button
        {Screen::Garden_View, {Screen::FenceView}},                     // by itself
        {Screen::Bag_Hidden_Object, {Screen::Bag_Pack_View}},
        {Screen::Bag_Pack_View, {}},  // the end: only its exit popup leads on
        {Screen::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::nameOf(c.screen));
        EXPECT_EQ(app::followersOf(c.screen), c.followers);
    }
    app::resetGlobals();
}

}  // namespace
