// The phone's back button and the level select's page turns: which screen takes them is game behaviour,
// the same whichever shell hands them on.
#pragma once

namespace mervalo {

class Main;

// Back goes one screen at a time: the open dialog closes, the level select gives way to the main menu, and
// on a board the in-game menu opens (never the level itself). False when nothing took it: the game ends.
bool goBack(Main& main);
// A page turn of the level select (the wheel, the arrow keys): -1 back, +1 on, while it shows with no dialog
// over it. False when nothing turned.
bool turnLevelSelectPage(Main& main, int step);
// The level select's page while it shows, else -1.
int levelSelectPage(const Main& main);

}  // namespace mervalo
