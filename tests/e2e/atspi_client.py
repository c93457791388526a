"""A screen reader's view of the program over AT-SPI: finds the window and its picture by
role and name, reads the picture's description before and after Draw House and after Sell
Double Glazing answered Yes, and presses buttons the way an assistive tool does. Presses on
the main window while the question is open must do nothing, and a closed box leaves the tree.

Usage: atspi_client.py PROGRAM_NAME; exits 1 with a line on what failed."""

import sys
import time

import pyatspi

NAME = sys.argv[1]
TITLE = "Demo of the visitor pattern"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    fail(what)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == NAME:
            return app
    return None


def find(root, role, name):
    return pyatspi.findDescendant(
        root, lambda node: node is not None and node.getRole() == role and node.name == name)


def frames(app, title):
    return [child for child in app if child is not None and
            child.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
            and child.name == title]


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%s offers no Press action, only %s" % (button.name, names))
    action.doAction(names.index("Press"))


app = wait_for("%s never appeared on the accessibility bus" % NAME, application)
window = wait_for("no frame titled '%s'" % TITLE, lambda: frames(app, TITLE))[0]
picture = wait_for("no image named 'House picture'",
                   lambda: find(window, pyatspi.ROLE_IMAGE, "House picture"))

if picture.description != "Nothing drawn yet.":
    fail("before drawing the picture says: %r" % picture.description)

changes = []
pyatspi.Registry.registerEventListener(
    lambda event: changes.append(event.source.name),
    "object:property-change:accessible-description")


def listen(seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pyatspi.Registry.pumpQueuedEvents()
        time.sleep(0.02)


def described(words):
    return lambda: words in picture.description


press(find(window, pyatspi.ROLE_PUSH_BUTTON, "Draw House"))
wait_for("after Draw House the picture says: %r" % picture.description,
         described("Top left window: wood, white frame."))
if "red walls" not in picture.description or "Left door: wood, black frame." not in \
        picture.description:
    fail("the drawn picture is told as: %r" % picture.description)
listen(0.5)
if changes.count("House picture") != 1:
    fail("Draw House announced %d description changes, not one" % changes.count("House picture"))

sell = find(window, pyatspi.ROLE_PUSH_BUTTON, "Sell Double Glazing")
press(sell)
question = wait_for("Sell Double Glazing asked nothing", lambda: frames(app, "Confirm"))

# The question is open: a second Sell and a Close must both do nothing.
press(sell)
press(find(window, pyatspi.ROLE_PUSH_BUTTON, "Close"))
listen(1.0)
if len(frames(app, "Confirm")) != 1:
    fail("a second press opened %d questions" % len(frames(app, "Confirm")))
if not frames(app, TITLE):
    fail("Close went through while the question was open")

press(find(question[0], pyatspi.ROLE_PUSH_BUTTON, "Yes"))
wait_for("after Sell + Yes the picture says: %r" % picture.description,
         described("Left door: plastic, white frame."))
if "wood" in picture.description:
    fail("after Sell + Yes wood is still told: %r" % picture.description)

# A box that has closed leaves the tree, each of the times it is shown.
wait_for("the answered question stays in the accessibility tree",
         lambda: not frames(app, "Confirm"))
for showing in range(2):
    press(find(window, pyatspi.ROLE_PUSH_BUTTON, "Paint House"))
    colours = wait_for("Paint House asked for no colour", lambda: frames(app, "Select Color"))
    press(find(colours[0], pyatspi.ROLE_PUSH_BUTTON, "Cancel"))
    wait_for("the cancelled colour dialog stays in the accessibility tree",
             lambda: not frames(app, "Select Color"))

press(find(window, pyatspi.ROLE_PUSH_BUTTON, "Close"))
print("PASS: the picture told as: " + picture.description)
