#pragma once
// What the phone's activity does for the game, on a desktop: the calls with
// a desktop meaning get a handler, the rest stay unregistered so the game
// finds them absent (docs/desktop-activity.md has the table).
namespace app {

void installDesktopActivity();

}  // namespace app
