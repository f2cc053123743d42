// The living room: a thing caught by a finger while it flies home (or comes in) stays in that
// finger, whether it is an item, the table or a tool.
#include "minigames/house/living_room.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/device.h"

using engine::Vec2;

namespace {

struct LivingRoom : testing_support::GameDevice {
    Living_Room_View* room = nullptr;

    // A fresh room; the instruction popup has opened, and each case sets the stage it needs.
    void enter() {
        auto scene = Living_Room_View::createScene();
        ASSERT_NE(scene, nullptr);
        room = static_cast<Living_Room_View*>(scene->getChildren().front());
        if (director.getRunningScene()) {
            director.replaceScene(std::move(scene));
            frames(1);
        } else {
            director.runWithScene(std::move(scene));
        }
        run(1.1);
    }
    // Picked up at `from`, carried to `to` in a few moves and let go there: it flies home.
    void letGoAway(Vec2 from, Vec2 to) {
        down(from.x, from.y);
        for (int i = 1; i <= 4; ++i) move(from + (to - from) * (i / 4.0f));
        up(to.x, to.y);
    }
};

TEST_F(LivingRoom, AThingCaughtOnItsWayIsNotPulledOutOfTheFinger) {
    struct Case {
        const char* name;
        int stage;
        std::function<engine::Sprite*(LivingRoom&)> sendOff;  // starts its flight
        double caughtAfter;
    };
    const Case cases[] = {
        {"paper ball", 1,
         [](LivingRoom& t) {
             t.letGoAway({281, 512}, {420, 620});
             return t.room->itemSprites[0];
         },
         0.2},
        {"table", 3,
         [](LivingRoom& t) {
             t.letGoAway({585, 217}, {800, 250});
             return t.room->tabelSprite;
         },
         0.2},
        {"broom coming in", 4,
         [](LivingRoom& t) {
             t.room->ToolCome(0);
             return t.room->broom;
         },
         0.8},
        {"mop coming in", 5,
         [](LivingRoom& t) {
             t.room->ToolCome(0);
             return t.room->mop;
         },
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enter());
        room->stage = c.stage;
        engine::Sprite* thing = c.sendOff(*this);
        const Vec2 start = thing->getPosition();
        run(c.caughtAfter);
        const Vec2 caught = thing->getPosition();
        ASSERT_NE(caught, start);  // on its way
        down(caught.x, caught.y);
        EXPECT_EQ(thing->getOpacity(), 254);
        run(1.5);  // longer than any of the flights
        EXPECT_EQ(thing->getPosition(), caught);
        up(caught.x, caught.y);
    }
}

}  // namespace
