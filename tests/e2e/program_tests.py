#!/usr/bin/env python3
"""End-to-end cases of glassdemo as a desktop program: the display named by --display, a form
description given as FILE, and one instance per session (a second start hands its request to
the running one and ends).

  program_tests.py --demo PATH/glassdemo --formrender PATH/formrender
                   --close-tool PATH/x_close_window CASE
"""

import os
import subprocess
import sys

import e2e

# A form of its own: a panel that looks the same whether the window is active or not, so
# the headless render is the reference without any input.
SECOND_FORM = """object Second: TForm
  Caption = 'Second'
  Left = 100
  Top = 120
  ClientWidth = 160
  ClientHeight = 90
  object Panel: TluVistaPanel
    Left = 8
    Top = 8
    Width = 144
    Height = 74
    Style = vgSimple
    Color1 = clTeal
    Color2 = clNavy
  end
end
"""
SECOND_AREA = (100, 120, 160, 90)
START_SECONDS = 60  # a start under the sanitizers is slow


def add_arguments(parser):
    parser.add_argument("--demo", required=True, help="the glassdemo program")
    parser.add_argument("--formrender", required=True, help="the headless renderer")
    parser.add_argument("--close-tool", required=True, help="x_close_window, which asks a window to close")


def write_second_form(args):
    path = os.path.join(args.artifacts, "second.form")
    with open(path, "w") as f:
        f.write(SECOND_FORM)
    return path


def expect_second_form(args, desktop, path):
    window = desktop.find_window("Second", timeout=START_SECONDS)
    if desktop.geometry(window) != SECOND_AREA:
        raise e2e.E2EError("the window of %s is at %r, expected %r" % (path, desktop.geometry(window), SECOND_AREA))
    reference = e2e.render_reference("%s --form %s --out {png}" % (args.formrender, path), args.artifacts, "second")
    e2e.wait_for_image(desktop, SECOND_AREA, reference, "the form of %s" % path, args.artifacts)


def close_and_expect_clean_exit(args, x, program, title):
    window = e2e.Desktop(x).find_window(title)
    x.run(args.close_tool, window)
    e2e.assert_clean_exit(program, program.wait_exit(timeout=30))


def display_option(args):
    # Without DISPLAY in the environment, --display names the server.
    with e2e.XServer() as x:
        with e2e.Program(x, [args.demo, "--display", x.display], {"DISPLAY": None}) as program:
            e2e.Desktop(x).find_window("Form1", timeout=START_SECONDS)
            close_and_expect_clean_exit(args, x, program, "Form1")


def open_file(args):
    # FILE's form is the main window; closing it ends the program.
    path = write_second_form(args)
    with e2e.XServer() as x:
        with e2e.Program(x, [args.demo, path]) as program:
            desktop = e2e.Desktop(x)
            expect_second_form(args, desktop, path)
            close_and_expect_clean_exit(args, x, program, "Second")


def single_instance(args):
    path = write_second_form(args)
    broken = os.path.join(args.artifacts, "broken.form")
    with open(broken, "w") as f:
        f.write("object Broken: TForm\n  Left = \nend\n")
    with e2e.XServer() as x, e2e.SessionBus() as bus:
        session = {"DBUS_SESSION_BUS_ADDRESS": bus.address}

        def start_again(*arguments):
            try:
                return subprocess.run([args.demo, *arguments], env=x.env(session), capture_output=True, text=True,
                                      timeout=START_SECONDS)
            except subprocess.TimeoutExpired:
                raise e2e.E2EError("glassdemo %s did not hand its request over and end" % " ".join(arguments))

        with e2e.Program(x, [args.demo], session) as first:
            desktop = e2e.Desktop(x)
            desktop.find_window("Form1", timeout=START_SECONDS)

            again = start_again()
            if again.returncode != 0:
                raise e2e.E2EError("a second start ended with %d: %s" % (again.returncode, again.stderr))
            desktop.find_window("Form1")  # still exactly one
            first.check_running()

            opened = start_again(path)
            if opened.returncode != 0:
                raise e2e.E2EError("a start with a file ended with %d: %s" % (opened.returncode, opened.stderr))
            expect_second_form(args, desktop, path)

            # A bad file is reported by the start that was given it; the running one goes on.
            bad = start_again(broken)
            if bad.returncode != 2 or "broken.form:3:1:" not in bad.stderr:
                raise e2e.E2EError("a start with a broken file: exit %d, stderr %r" % (bad.returncode, bad.stderr))
            first.check_running()

            close_and_expect_clean_exit(args, x, first, "Form1")


CASES = {f.__name__: f for f in (display_option, open_file, single_instance)}

if __name__ == "__main__":
    sys.exit(e2e.run_case(CASES, description=__doc__, add_arguments=add_arguments, deadline_seconds=170))
