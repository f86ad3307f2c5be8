/*
 * Matches a key press against shortcuts by comparing whole key sequences. ActionsAbove collects
 * the candidate actions, SequencesOf turns the press into one or two sequences, and IsCommandKey
 * looks for one of these among the shortcuts of the enabled actions.
 */
#include "app/command_keys.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace app {
namespace {

// Symbols that a US layout gives for a key with Shift, and the key itself.
struct ShiftedSymbol {
    Qt::Key symbol;
    Qt::Key key;
};
constexpr ShiftedSymbol kShiftedSymbols[] = {{Qt::Key_BraceLeft, Qt::Key_BracketLeft},
                                             {Qt::Key_BraceRight, Qt::Key_BracketRight},
                                             {Qt::Key_Plus, Qt::Key_Equal}};

QList<QKeySequence> SequencesOf(const QKeyEvent& key) {
    // Qt marks keypad keys with a modifier of their own; left in, a keypad arrow would not equal a
    // shortcut bound to the plain arrow.
    const auto mods = key.modifiers() & ~Qt::KeypadModifier;
    const auto pressed = static_cast<Qt::Key>(key.key());
    QList<QKeySequence> sequences = {QKeySequence(QKeyCombination(mods, pressed))};
    if (mods & Qt::ShiftModifier) {
        for (const ShiftedSymbol& s : kShiftedSymbols) {
            if (s.symbol == pressed) sequences << QKeySequence(QKeyCombination(mods, s.key));
        }
    }
    return sequences;
}

}  // namespace

bool IsCommandKey(const QKeyEvent& key, const QList<QAction*>& actions) {
    if (key.key() == 0 || key.key() == Qt::Key_unknown) return false;
    const QList<QKeySequence> pressed = SequencesOf(key);
    for (const QAction* action : actions) {
        // A disabled command does not claim its key, which stays with the focused field.
        if (!action->isEnabled()) continue;
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (pressed.contains(shortcut)) return true;
        }
    }
    return false;
}

QList<QAction*> ActionsAbove(const QWidget* widget, const QWidget* top) {
    QList<QAction*> actions;
    // Goes from the inside out. If `top` is not among the parents, the walk ends at the window
    // without a parent.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        actions += w->actions();
        if (w == top) break;
    }
    return actions;
}

}  // namespace app
