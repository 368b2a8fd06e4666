// A program on the desktop as GTK runs one: a single-instance GtkApplication under a
// reverse-DNS ID, and GTK's own command-line options.
#pragma once

#include <glib.h>

#include <functional>
#include <optional>
#include <string>

namespace host {

// GTK's options for a command line (--display, --gtk-module, --class, --name and the
// debugging ones), parsed before any display is opened. The caller owns the group.
GOptionGroup* GtkOptionGroup();
// The display named by --display, if one was.
std::optional<std::string> GtkDisplayArgument();

// Started while another instance with the same ID runs on the session bus, Run hands its
// request (activate, or open a file) to that one and returns; otherwise this process is the
// running instance and gets the requests, its own first. Without a session bus every start
// runs alone.
class TGtkDesktopApplication {
 public:
  // Also names the program for the desktop (window class, Wayland application ID), so that
  // the windows match the .desktop file of that name; create it before the display opens.
  explicit TGtkDesktopApplication(std::string applicationId);
  ~TGtkDesktopApplication();
  TGtkDesktopApplication(const TGtkDesktopApplication&) = delete;
  TGtkDesktopApplication& operator=(const TGtkDesktopApplication&) = delete;

  // Requests, in the running instance. Each may run a loop of its own until the program is
  // done; requests from other starts arrive inside it.
  std::function<void()> OnActivate;
  std::function<void(const std::string& path)> OnOpen;

  // Runs the request: activate, or open file (an absolute path). Returns the application's
  // exit code; an exception raised by a request is raised again here.
  int Run(const char* programPath, const std::optional<std::string>& file);

 private:
  std::string ApplicationId_;
};

}  // namespace host
