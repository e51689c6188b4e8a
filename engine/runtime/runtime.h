#pragma once
// The one owner of the process-wide state of the engine: the director, the
// picture, frame, layout and font caches, the asset folder and search paths,
// the writable folder, audio, the platform bridge, the random source, the
// clock, the settings store and the log. reset() returns all of it to the
// state the process started in, so a test, a benchmark round or a runner
// starts the same way every time.
//
// Game statics register their own reset next to their definition:
//
//   KLMapScene* KLMapScene::Instance = nullptr;
//   static const bool kInstanceReset = eng::runtime::onReset([] { KLMapScene::Instance = nullptr; });
#include <functional>

namespace eng::runtime {

// Ends the running scene first (its nodes' destructors run), then runs the
// registered resets in the order they were registered, then resets the
// engine's own singletons.
void reset();

// Adds a reset to run on every reset(); returns true so that it can
// initialise a constant at namespace scope.
bool onReset(std::function<void()> reset);

}  // namespace eng::runtime
