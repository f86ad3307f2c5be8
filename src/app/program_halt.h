// The viewer's end after an engine error: the "Program halted." box, the tables closed (which
// logs out of the semaphore files), the number on stderr and as exit status. A halt that comes
// while a window draws on screen waits until the drawing is over: a box opened there would paint
// the window again from inside its own paint.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace app {

// Raised by the halt inside a drawing: the drawing swallows it like every error it meets, and
// the halt follows from the event loop.
class HaltAfterDrawing : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Ends the halted program with the error number. The program's own closes the tables, writes
// the number on stderr and exits; tests observe it.
using HaltEnd = std::function<void(int number)>;

// Installs the viewer's halt as the engine's halt handler.
void InstallViewerHalt(HaltEnd end = {});

// Whether a halt waits for its drawing to end.
bool HaltPending();
// Carries out a waiting halt now (the event loop does it once the drawing is over); nothing when
// none waits.
void RunPendingHalt();

}  // namespace app
