#pragma once

#include <QPointer>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

// What the program's windows showed and what its objects held at a moment of the road, taken
// from the running program as a debugger reads it, so that a recorded step can be looked at
// again after the program has gone on.
namespace ereignisweg {

// One control of a window as it looked.
struct ControlLook {
    QString text;   // a label's caption, an edit's text, a button's or a group's title
    int value = 0;  // a bar's position
    QRgb fill = 0;  // a colour shape's fill
    QRect geometry; // in its parent
    bool visible = true;
    bool enabled = true;

    bool operator==(const ControlLook&) const = default;
};

class WindowTwin;

// One window of the program as it looked: its controls in the order of its twin's.
struct WindowLook {
    QPointer<QWidget> window; // the live window; empty once it has gone
    QString name;             // "farbForm"
    QString title;
    QSize size;
    std::vector<ControlLook> controls;
    // Draws the look as the window draws itself; shared by all looks of the same window.
    std::shared_ptr<WindowTwin> twin;

    bool sameAs(const WindowLook& other) const
    {
        return twin == other.twin && title == other.title && size == other.size &&
               controls == other.controls;
    }
};

// A field of a lesson object as its class's debug information places it.
struct FieldLook {
    enum class Kind {
        Value,   // a number the object holds: rot 255
        Owns,    // a model the object owns (std::unique_ptr), or none
        Borrows, // a model it refers to without owning it, or none
        Slot,    // a notification slot: the window and function it calls, or none
    };
    Kind kind = Kind::Value;
    QString name;                 // "rot", "modell", "OnAenderung1"
    std::int32_t value = 0;       // Value
    const void* target = nullptr; // Owns, Borrows: the model; Slot: the window object
    QString function;             // Slot: the function it calls, "Anzeigen"

    bool operator==(const FieldLook&) const = default;
};

// A window or a model, as the "Objekte" pane draws it: a box with its fields.
struct ObjectLook {
    const void* address = nullptr;
    bool isModel = false;
    QString name;      // "farbForm", "modell von farbForm"
    QString className; // "TfarbForm", "TFarbe"
    std::vector<FieldLook> fields;

    bool operator==(const ObjectLook&) const = default;
};

// Everything at one moment. Moments that show the same share their parts.
struct Moment {
    std::vector<std::shared_ptr<const WindowLook>> windows; // the shown windows, oldest first
    std::shared_ptr<const std::vector<ObjectLook>> objects;
};

// The program's objects that take part, as the recorder knows them.
struct LiveObjects {
    struct Window {
        QWidget* widget = nullptr;
        QString className; // the lesson class, "TfarbForm"
    };
    struct Model {
        const void* address = nullptr;
        QString name; // "modell von farbForm"
    };
    std::vector<Window> windows;
    std::vector<Model> models; // alive now
};

// The windows and models with their fields, read from the objects' memory at the offsets that
// the lesson map gives: owned and borrowed models, the model's numbers and its notification slots.
// Only the live models are read; a pointer to anything else shows as one to an unknown object.
std::vector<ObjectLook> lookAtObjects(const LiveObjects& live);

} // namespace ereignisweg
