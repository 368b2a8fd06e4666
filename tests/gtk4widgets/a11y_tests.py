#!/usr/bin/env python3
"""The GTK 4 glass button as assistive technology reads it, through AT-SPI with pyatspi under a
private D-Bus session and accessibility bus (tests/e2e's harness), beside a stock GtkButton:
the push button role, the caption as the name, its states, and a press action that clicks it.

  a11y_tests.py --scene tests/gtk4widgets/a11y_scene.py --typelibdir DIR --libdir DIR accessible

Without dbus-run-session, the AT-SPI bus launcher or pyatspi the case is skipped (exit 77, the
reason on standard error).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import a11y_tests  # noqa: E402
import e2e  # noqa: E402

SESSION_MARK = "GLASS_GTK4_A11Y_SESSION"


def add_arguments(parser):
    parser.add_argument("--scene", required=True, help="tests/gtk4widgets/a11y_scene.py")
    parser.add_argument("--typelibdir", required=True, help="the folder of Glass-4.0.typelib")
    parser.add_argument("--libdir", required=True, help="the folder of the GTK 4 widget library")


def scene(x, args):
    env = {"GI_TYPELIB_PATH": args.typelibdir,
           "LD_LIBRARY_PATH": args.libdir + os.pathsep + os.environ.get("LD_LIBRARY_PATH", ""),
           "NO_AT_BRIDGE": None, "GTK_THEME": None, "GSK_RENDERER": "cairo", "GTK_A11Y": "atspi"}
    return e2e.Program(x, [sys.executable, args.scene], extra_env=env)


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return None, []
    names = []
    for i in range(action.nActions):
        try:
            names.append(action.getName(i))
        except Exception as error:  # noqa: BLE001  (what GTK answers is the finding)
            names.append("<no name: %s>" % error)
    return action, names


def accessible(args):
    """A push button named by the caption without its "&", with a stock button's states at rest
    and insensitive, pressed while held down; its actions are a stock button's ("click"), which
    clicks it once and then runs its action, and insensitive not at all."""
    with e2e.XServer() as x, a11y_tests.AccessibilityBus(x), scene(x, args) as program:
        program.wait_for_line("ready", timeout=20)
        reader = a11y_tests.Reader(program)

        def button(name):
            def find():
                for _, node in a11y_tests.walk(reader.application()):
                    if node.name == name:
                        return node
                return None
            return e2e.wait_until(find, 15, "an accessible named %r" % name)
        stock, stock_off, funny, off, held, menu = (button(name) for name in ("Stock", "Stock off", "Funny", "Off", "Held",
                                                                              "Menu"))
        report = []
        for node in (stock, stock_off, funny, off, held, menu):
            _, names = actions_of(node)
            report.append("%s: role %r states %r actions %r" % (node.name, node.getRoleName(),
                                                                sorted(a11y_tests.states_of(node)), names))
        print("\n".join(report), file=sys.stderr)
        for node in (funny, off, menu):
            if node.getRoleName() != stock.getRoleName():
                raise e2e.E2EError("%s has the role %r, a stock button %r" % (node.name, node.getRoleName(),
                                                                             stock.getRoleName()))
        # The states a stock button has at rest and insensitive (the focus aside).
        states = {node.name: a11y_tests.states_of(node) - {"focused"} for node in (stock, stock_off, funny, off, menu)}
        for glass, like in (("Funny", "Stock"), ("Menu", "Stock"), ("Off", "Stock off")):
            if states[glass] != states[like]:
                raise e2e.E2EError("%s has the states %r, a stock button %r" % (glass, sorted(states[glass]),
                                                                               sorted(states[like])))
        # A button held down says so; the stock button its action follows is no child of it.
        if "pressed" not in a11y_tests.states_of(held) and "checked" not in a11y_tests.states_of(held):
            raise e2e.E2EError("the button held down is %r" % sorted(a11y_tests.states_of(held)))
        if funny.childCount != 0:
            raise e2e.E2EError("the button with an action has %d accessible children" % funny.childCount)
        _, stock_names = actions_of(stock)
        action, names = actions_of(funny)
        if names != stock_names or not names:
            raise e2e.E2EError("the glass button's actions are %r, a stock button's %r" % (names, stock_names))
        # Insensitive, the press action clicks nothing.
        off_action, _ = actions_of(off)
        mark = program.mark()
        if off_action is not None:
            try:
                off_action.doAction(0)
            except Exception:  # noqa: BLE001  (GTK may refuse it outright; a click is what fails)
                pass
        action.doAction(0)
        program.wait_for_line("action funny", mark)
        if program.since(mark) != ["clicked Funny", "action funny"]:
            raise e2e.E2EError("the press actions clicked %r" % program.since(mark))


CASES = {f.__name__: f for f in (accessible,)}


def main():
    return a11y_tests.run_on_private_bus(CASES, __doc__, add_arguments, SESSION_MARK)


if __name__ == "__main__":
    sys.exit(main())
