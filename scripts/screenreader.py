#!/usr/bin/python3
"""Reads a running program's accessibility tree as a screen reader sees it over AT-SPI, acts on
it as assistive technology does, and prints what a screen reader is told meanwhile. Started by
screenreader.sh, which gives it a display, an accessibility bus and the program.

screenreader.py APPLICATION [ACTION...], each ACTION one of
  tree                    print every window's tree: role, name, description, value, labels
  press:WINDOW/BUTTON     activate the button, as a screen reader's "activate" does
  value:WINDOW/BAR=N      set the scroll bar's value through its Value interface
  text:WINDOW/EDIT=TEXT   set the edit's text through its EditableText interface
WINDOW is a window title, BAR, BUTTON and EDIT are accessible names.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

TOLD = (
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:property-change:accessible-value",
    "object:value-changed",
)


def find_application(name, timeout=60):
    """The program on the accessibility bus, once its bridge has registered it there."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name:
                return application
        time.sleep(0.2)
    sys.exit("no application %s on the accessibility bus after %d s: the program did not start "
             "or its accessibility bridge is off" % (name, timeout))


def descendants(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from descendants(child)


def labels(obj):
    found = []
    for relation in obj.getRelationSet():
        kind = relation.getRelationType().value_nick
        if kind in ("label-for", "labelled-by"):
            targets = (relation.getTarget(i) for i in range(relation.getNTargets()))
            found.append("%s %s" % (kind, ", ".join('"%s"' % t.name for t in targets)))
    # A group box labels each of its children, which the tree shows anyway.
    return [line for line in found if line != 'labelled-by "%s"' % obj.parent.name
            and not (obj.getRoleName() == "panel" and line.startswith("label-for"))]


def reading(obj):
    text = '%s "%s"' % (obj.getRoleName(), obj.name)
    if obj.description:
        text += ', description "%s"' % obj.description
    try:
        text += ", value %g" % obj.queryValue().currentValue
    except NotImplementedError:
        pass
    if obj.getRoleName() == "text":
        text += ', text "%s"' % obj.queryText().getText(0, -1)
    relations = labels(obj)
    if relations:
        text += "  (" + "; ".join(relations) + ")"
    return text


def print_tree(obj, depth=0):
    print("  " * depth + reading(obj))
    for child in obj:
        if child is not None:
            print_tree(child, depth + 1)


def control(application, path, role):
    title, name = path.split("/", 1)
    for window in application:
        if window.name == title:
            for obj in descendants(window):
                if obj.name == name and obj.getRoleName() == role:
                    return obj
    sys.exit("no %s %s" % (role, path))


def on_event(event):
    obj = event.source
    if event.type.startswith("object:property-change:accessible-name"):
        told = 'name "%s"' % obj.name
    elif event.type.startswith("object:property-change:accessible-description"):
        # Qt 6.4 sends the object, not the text, with this event; a reader reads the text anew.
        told = 'description "%s"' % obj.description
    else:
        told = "value %g" % obj.queryValue().currentValue
    print('  told: %s "%s" %s' % (obj.getRoleName(), obj.name, told))


def let_events_arrive(seconds=1.0):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        context.iteration(False)
        time.sleep(0.01)


def main():
    application = find_application(sys.argv[1])
    for kind in TOLD:
        pyatspi.Registry.registerEventListener(on_event, kind)
    for action in sys.argv[2:]:
        if action == "tree":
            for window in application:
                print_tree(window)
            continue
        verb, argument = action.split(":", 1)
        print("%s %s" % (verb, argument))
        if verb == "press":
            control(application, argument, "push button").queryAction().doAction(0)
        elif verb == "value":
            path, number = argument.rsplit("=", 1)
            control(application, path, "scroll bar").queryValue().currentValue = float(number)
        elif verb == "text":
            path, text = argument.split("=", 1)
            control(application, path, "text").queryEditableText().setTextContents(text)
        else:
            sys.exit("unknown action " + action)
        let_events_arrive()


main()
