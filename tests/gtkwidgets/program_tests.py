#!/usr/bin/env python3
"""The GTK widgets in C++ programs linked to the widget library, under a private Xvfb: whole
lifetimes (an empty form view finalized and shown, a create/destroy soak of glass buttons with
the resident memory measured after warm-up) and redraws (a part, a scroll, a popup going away,
a crossfade) against a full redraw.

Cases: empty_view, soak, corner, scroll, popup, crossfade, first_crossfade, backdrop.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e  # noqa: E402


def add_arguments(parser):
    parser.add_argument("--lifetimes", required=True, help="the widget_lifetimes program")
    parser.add_argument("--redraws", required=True, help="the widget_redraws program")
    parser.add_argument("--count", type=int, default=20000, help="buttons the soak creates after warm-up")
    parser.add_argument("--max-growth-kb", type=int, default=4096,
                        help="the resident memory the soak may grow by; -1: not checked")


def run(program, *arguments, timeout):
    with e2e.XServer() as x:
        result = subprocess.run([program] + [str(a) for a in arguments], env=x.env(), capture_output=True,
                                text=True, timeout=timeout)
    sys.stdout.write(result.stdout)
    if result.returncode != 0:
        raise e2e.E2EError("%s %s exited %d: %s%s" % (program, " ".join(map(str, arguments)),
                                                      result.returncode, result.stdout, result.stderr[-4000:]))
    warnings = [line for line in result.stderr.splitlines() if "WARNING" in line or "CRITICAL" in line]
    if warnings:
        raise e2e.E2EError("GLib warnings: %r" % warnings)


def empty_view(args):
    """A form view that never loaded a form is finalized, destroyed and shown empty."""
    run(args.lifetimes, "empty-view", timeout=60)


def soak(args):
    """Glass buttons (half with a menu model and all with a tooltip) created, shown, drawn
    and destroyed: the resident memory stays flat after warm-up."""
    run(args.lifetimes, "soak", args.count, args.max_growth_kb, timeout=560)


def redraw_case(name, doc):
    def case(args):
        run(args.redraws, name, timeout=60)
    case.__name__, case.__doc__ = name, doc
    return case


REDRAWS = [redraw_case("corner", "A redraw of a corner or a strip of a button leaves a full redraw's pixels."),
           redraw_case("scroll", "Buttons cut by a GtkScrolledWindow's edge after a scroll show a full redraw's "
                                 "pixels."),
           redraw_case("popup", "A popup (as a tooltip is) going away over a button's corner leaves a full "
                                "redraw's pixels."),
           redraw_case("crossfade", "Inside a GtkStack crossfade between two equal pages a button shows what a "
                                    "full redraw shows."),
           redraw_case("first_crossfade", "Inside a GtkStack crossfade to a page never shown before, its button's "
                                          "first draw shows what a full redraw shows."),
           redraw_case("backdrop", "A button whose background changes shows the new one, as a button shown "
                                   "over it from the start does.")]
CASES = {f.__name__: f for f in [empty_view, soak] + REDRAWS}

if __name__ == "__main__":
    sys.exit(e2e.run_case(CASES, description=__doc__, add_arguments=add_arguments, deadline_seconds=580))
