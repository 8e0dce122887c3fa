#pragma once

#include <Qt>

// What the step model offers its views (the tree, the code pane, the diagram): a tree whose
// top-level rows are the blocks (one user action each, "Aktion 3") and whose child rows are a
// block's steps, in order.
namespace ereignisweg {

enum StepColumn { NumberColumn, PartColumn, ObjectColumn, CallColumn, PlaceColumn, ColumnCount };

enum StepRole {
    // int(Part) of a step row; invalid on a block row.
    PartRole = Qt::UserRole + 1,
    // The participant that makes the call and the one that takes it, as a sequence diagram
    // names them: "User", "FarbForm", "modell".
    CallerRole,
    CalleeRole,
    // The class of the callee, for a diagram's participant heading: "TFarbForm", "TFarbe".
    CalleeClassRole,
    // "setRGB(255, 128, 0)", "Anzeigen".
    CallRole,
    // What the step read, set or left: "hält 255, 128, 0", "FarbBox ← #FF8000".
    ValuesRole,
    // The statement that made the step: "stage0/uForm.cpp:37" (PlaceRole), its path relative
    // to the checkout and its line.
    PlaceRole,
    FileRole,
    LineRole,
    // The whole row as a screen reader hears it, once.
    SpokenRole,
    // A block row: its number (0 is the program's start).
    BlockNumberRole,
    // The statement that called the step: its file and line (0 if it came from outside the
    // lesson), "folder/window.cpp:60" (FromRole).
    CallFileRole,
    CallLineRole,
    FromRole,
    // How deep in the calls: 0 for a function called from outside the lesson.
    DepthRole,
};

} // namespace ereignisweg
