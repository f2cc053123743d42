// Which pictures to decode before they are needed. Each screen's pictures, those it builds with
// and those its popups and animations show later, are listed in the assets' "screen_pictures.txt"
// (written by scripts/screen-pictures from the playthroughs, and checked against them by the
// reliability tests). While a screen runs, the pictures of every screen that can follow it are
// decoded a little each frame, so that the next one finds them all decoded; a screen that
// chooses what follows only at a tap (the menus) asks for that screen's at the tap.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/flow.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace app {

// The asset file of the lists.
extern const char* const kScreenPicturesFile;

// The lists by screen name, as the file holds them: a line that starts a screen holds its name,
// each line under it that starts with white space one picture; lines starting with # are notes.
using ScreenPictures = std::map<std::string, std::vector<std::string>>;
ScreenPictures parseScreenPictures(const std::string& text);
ScreenPictures readScreenPictures(const engine::Files& files);

// The screens that can follow a screen before it chooses among the menus' icons: its flow
// table's next where the screen hands over to it (by itself, through its play button or its
// back button), the loading screen after a next button, and the game the loading screen opens.
// The room menu, where a mini-game's exit popup leads, is asked for when the popup opens (the
// question stays up a moment; held through every game it would cost 5 MB all the time).
std::vector<Screen> followersOf(Screen screen);

// What the running scene wants decoded ahead: its own pictures, those of its followers and, when
// it has chosen one (a menu's icon), those of `chosen`.
std::vector<std::string> picturesAhead(const engine::Scene* scene, Screen chosen = Screen::None);

// A menu has chosen what opens next: its pictures are decoded from now on too.
void prepareScreen(Screen chosen);

}  // namespace app
