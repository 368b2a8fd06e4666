#!/usr/bin/env python3
"""End-to-end cases for any program that shows one main window: where it appears, that it
shows exactly what a headless render of the same form shows, and that closing it ends the
process cleanly.

  window_tests.py --program PATH [--program-args ARGS] [--title Form1]
                  [--geometry 206,154,425,239] --reference-command 'CMD ... {png}'
                  --close-tool PATH/x_close_window  placement|pixels|close

The reference command must write a PNG of the form's client area, in the state after the
window's first activation, to the path it is given in place of {png}.
"""

import shlex
import sys

import e2e


def add_arguments(parser):
    parser.add_argument("--program", required=True, help="the program under test")
    parser.add_argument("--program-args", default="", help="its arguments, as one shell-quoted string")
    parser.add_argument("--title", default="Form1", help="the main window's title")
    parser.add_argument("--geometry", default="206,154,425,239",
                        help="expected left,top,width,height of the client area on the screen")
    parser.add_argument("--reference-command", help="writes the expected client-area PNG to {png}")
    parser.add_argument("--close-tool", help="x_close_window, which asks a window to close")


def expected_geometry(args):
    return tuple(int(v) for v in args.geometry.split(","))


def start(args, xserver):
    return e2e.Program(xserver, [args.program] + shlex.split(args.program_args))


def placement(args):
    with e2e.XServer() as x, start(args, x) as program:
        desktop = e2e.Desktop(x)
        window = desktop.find_window(args.title)
        program.check_running()
        # No window manager, so no frame: the window's area is its client area.
        actual = desktop.geometry(window)
        if actual != expected_geometry(args):
            raise e2e.E2EError("window %r at %s, expected %s" % (args.title, actual, expected_geometry(args)))


def pixels(args):
    if not args.reference_command:
        raise e2e.E2EError("pixels needs --reference-command")
    expected = e2e.render_reference(args.reference_command, args.artifacts, "reference")
    with e2e.XServer() as x, start(args, x):
        desktop = e2e.Desktop(x)
        desktop.move(e2e.SCREEN_SIZE[0] - 1, e2e.SCREEN_SIZE[1] - 1)
        desktop.focus(desktop.find_window(args.title))
        e2e.wait_for_image(desktop, expected_geometry(args), expected, "the activated window", args.artifacts)


def close(args):
    if not args.close_tool:
        raise e2e.E2EError("close needs --close-tool")
    with e2e.XServer() as x, start(args, x) as program:
        desktop = e2e.Desktop(x)
        window = desktop.find_window(args.title)
        desktop.focus(window)
        x.run(args.close_tool, window)
        e2e.assert_clean_exit(program, program.wait_exit())


if __name__ == "__main__":
    sys.exit(e2e.run_case({"placement": placement, "pixels": pixels, "close": close},
                          description=__doc__, add_arguments=add_arguments))
