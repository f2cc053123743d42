// A thing is carried by the finger that picked it up: a second finger resting on the screen (a
// palm, the other hand) that moves or lifts neither drags it nor lets it go.
#include <gtest/gtest.h>

#include "minigames/house/fence.h"
#include "minigames/house/living_room.h"
#include "minigames/scaffold.h"
#include "support/device.h"

using engine::Vec2;
using testing_support::GameDevice;

namespace {

struct Carrying : GameDevice {
    // Finger 1 lands beside what finger 0 carries, wanders and lifts; finger 0 still carries it.
    void palmComesAndGoes(Vec2 palm) {
        down(palm.x, palm.y, 1);
        move({palm.x + 40, palm.y + 10}, 1);
        up(palm.x + 40, palm.y + 10, 1);
        run(1.5);  // long enough for any flight home to end
    }
};

TEST_F(Carrying, TheFencePieceStaysWithItsFingerWhileAPalmComesAndGoes) {
    show(FenceView::createScene());
    auto* fence = static_cast<FenceView*>(director.getRunningScene());
    frames(1);
    tap(480, 440);  // the panel opens
    run(1.0);
    down(779, 390);  // post 1 in the tray
    ASSERT_EQ(fence->selectedPiece, 1);
    move({600, 380}, 0);
    palmComesAndGoes({560, 660});
    EXPECT_EQ(fence->panelPiece(1)->getOpacity(), minigames::kHeld);
    EXPECT_EQ(fence->fencePiece(1)->getPosition(), Vec2(600, 380)) << "neither moved nor sent home";
    // The carrying finger takes it on into its place.
    move({450, 370}, 0);
    move({308, 365}, 0);
    up(308, 365);
    EXPECT_EQ(fence->panelPiece(1)->getOpacity(), minigames::kDone);
}

TEST_F(Carrying, TheLivingRoomsThingStaysWithItsFingerWhileAPalmComesAndGoes) {
    show(Living_Room_View::createScene());
    auto* room = static_cast<Living_Room_View*>(director.getRunningScene()->getChildren().front());
    run(1.6);
    tap(875, 548);  // the instruction popup closes
    run(3.0);
    down(281, 512);  // item 1
    ASSERT_EQ(room->selectedItem, 1);
    move({400, 450}, 0);
    palmComesAndGoes({700, 120});
    EXPECT_EQ(room->itemSprites[0]->getOpacity(), minigames::kHeld);
    EXPECT_EQ(room->itemSprites[0]->getPosition(), Vec2(400, 450));
    move({420, 440}, 0);
    EXPECT_EQ(room->itemSprites[0]->getPosition(), Vec2(420, 440)) << "it still follows";
    // Its own finger lifting sends it home as before.
    up(420, 440);
    run(1.5);
    EXPECT_EQ(room->itemSprites[0]->getPosition(), Vec2(281, 512));
}

}  // namespace
