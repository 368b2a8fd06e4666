// Asks a top-level window to close, as a window manager's close button does: sends it the
// WM_DELETE_WINDOW protocol message. Usage: x_close_window WINDOW-ID
#include <X11/Xlib.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

struct TDisplayClose {
  // unique_ptr skips its deleter for a null pointer, so a failed XOpenDisplay does not reach
  // XCloseDisplay.
  void operator()(Display* display) const { XCloseDisplay(display); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: x_close_window WINDOW-ID\n";
    return 2;
  }
  char* end = nullptr;
  const unsigned long window = std::strtoul(argv[1], &end, 0);
  // Base 0 accepts decimal, 0x hexadecimal and octal ids. The end pointer exposes empty input and
  // trailing characters; zero is None in X, not a window.
  if (end == argv[1] || *end != '\0' || window == 0) {
    std::cerr << "x_close_window: not a window id: " << argv[1] << '\n';
    return 2;
  }
  const std::unique_ptr<Display, TDisplayClose> display{XOpenDisplay(nullptr)};
  if (!display) {
    std::cerr << "x_close_window: cannot open the display\n";
    return 1;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  if (!XSendEvent(display.get(), window, False, NoEventMask, &event)) {
    std::cerr << "x_close_window: sending the message failed\n";
    return 1;
  }
  // XSendEvent just queues the request. Waiting here lets an error such as BadWindow arrive before
  // success is returned.
  XSync(display.get(), False);
  return 0;
}
