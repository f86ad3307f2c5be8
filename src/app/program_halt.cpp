/*
 * Brings the program to its end after an engine error: first the box, then the installed end
 * function or the built-in one. Outside a drawing this happens at once; inside one the halt is
 * stored, RunPendingHalt is posted to the event loop and an exception leaves the drawing.
 */
#include "app/program_halt.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

#include "dbf/engine_error.h"
#include "dbf/work_areas.h"
#include "ui/error_box.h"
#include "ui/screen_drawing.h"

namespace app {
namespace {

struct Halt {
    int number;
    std::string message;
};

struct HaltState {
    HaltEnd end;
    std::optional<Halt> pending;
};

HaltState& State() {
    static HaltState state;
    return state;
}

void EndProgram(int number) {
    // std::exit runs no destructors of locals on the stack, so the tables are closed explicitly
    // first.
    dbf::CloseAllAreas();
    std::fprintf(stderr, "Program halted: error %d\n", number);
    std::exit(dbf::ExitStatusForError(number));
}

void ShowAndEnd(int number, const std::string& message) {
    ui::ShowProgramHalted(message);
    HaltState& s = State();
    if (s.end) {
        s.end(number);
    } else {
        EndProgram(number);
    }
}

void PostPendingHalt() {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &RunPendingHalt, Qt::QueuedConnection);
}

void OnEngineHalt(int number, const std::string& message) {
    if (!ui::InsideScreenDrawing()) {
        ShowAndEnd(number, message);
        return;
    }
    HaltState& s = State();
    // The first halt is kept; a later one in the meantime is not stored or posted again, but still
    // throws.
    if (!s.pending) {
        s.pending = Halt{number, message};
        PostPendingHalt();
    }
    throw HaltAfterDrawing(message);
}

}  // namespace

void InstallViewerHalt(HaltEnd end) {
    State().end = std::move(end);
    State().pending.reset();
    dbf::SetHaltHandler(OnEngineHalt);
}

bool HaltPending() { return State().pending.has_value(); }

void RunPendingHalt() {
    if (ui::InsideScreenDrawing()) {
        // An event loop inside a drawing: still too early.
        if (HaltPending()) PostPendingHalt();
        return;
    }
    // Emptied before the box opens, so a second call finds nothing and the halt is carried out
    // once.
    std::optional<Halt> halt = std::exchange(State().pending, std::nullopt);
    if (halt) ShowAndEnd(halt->number, halt->message);
}

}  // namespace app
