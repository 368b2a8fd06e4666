/*
 * Runs a program as a GtkApplication and turns its activate and open signals into calls of
 * OnActivate and OnOpen. Run builds an argument list of the program and at most one file, and GLib
 * decides which signal that becomes and in which instance. Exceptions from the handlers are held
 * in a TRequests on Run's stack while GTK's frames unwind, and raised again once the application
 * has returned.
 */
#include "toolkits/gtk3/display/GtkDesktopApplication.h"

#include <gtk/gtk.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "toolkits/gtk3/display/GtkHandles.h"

namespace host {
namespace {

// The requests' handlers and the first exception one raised; GTK's C frames lie between.
struct TRequests {
  TGtkDesktopApplication& Owner;
  std::exception_ptr Failure;

  template <class Work>
  void Guarded(Work work) {
    // After a failure the later requests are dropped, so the exception kept is the first.
    if (Failure) return;
    try {
      work();
    } catch (...) {
      Failure = std::current_exception();
    }
  }
};

void ActivateRequested(GApplication*, gpointer data) {
  auto& requests = *static_cast<TRequests*>(data);
  requests.Guarded([&] {
    // An unset handler makes the request do nothing.
    if (requests.Owner.OnActivate) requests.Owner.OnActivate();
  });
}

void OpenRequested(GApplication*, GFile** files, gint count, const gchar*, gpointer data) {
  auto& requests = *static_cast<TRequests*>(data);
  // Each file is guarded by itself, but a failure on one also skips those after it. A file with no
  // local path gives null here and becomes such a failure.
  for (gint i = 0; i < count; ++i) {
    const std::unique_ptr<char, decltype(&g_free)> path{g_file_get_path(files[i]), &g_free};
    requests.Guarded([&] {
      if (path == nullptr) throw std::runtime_error("only local files can be opened");
      if (requests.Owner.OnOpen) requests.Owner.OnOpen(path.get());
    });
  }
}

}  // namespace

GOptionGroup* GtkOptionGroup() { return gtk_get_option_group(FALSE); }

std::optional<std::string> GtkDisplayArgument() {
  const char* name = gdk_get_display_arg_name();
  return name != nullptr ? std::optional<std::string>(name) : std::nullopt;
}

TGtkDesktopApplication::TGtkDesktopApplication(std::string applicationId) : ApplicationId_(std::move(applicationId)) {
  // Set before any window exists, because windows take their class from these names.
  g_set_prgname(ApplicationId_.c_str());
  gdk_set_program_class(ApplicationId_.c_str());
}

TGtkDesktopApplication::~TGtkDesktopApplication() = default;

int TGtkDesktopApplication::Run(const char* programPath, const std::optional<std::string>& file) {
  // The signal handlers hold its address, so it has to outlive the application object declared
  // after it.
  TRequests requests{*this, nullptr};
  const gtk::TGObjectPtr<GtkApplication> application{
      gtk_application_new(ApplicationId_.c_str(), G_APPLICATION_HANDLES_OPEN)};
  g_signal_connect(application.get(), "activate", G_CALLBACK(ActivateRequested), &requests);
  g_signal_connect(application.get(), "open", G_CALLBACK(OpenRequested), &requests);
  // The program's own options are read already: the application sees the program and the
  // file alone, an absolute path, so nothing in it reads as an option.
  std::string fileArgument = file.value_or("");
  std::vector<char*> arguments{const_cast<char*>(programPath)};
  if (file) arguments.push_back(fileArgument.data());
  // C convention: the list ends in null, which the count leaves out. With a file the vector holds
  // 3 entries and the count is 2.
  arguments.push_back(nullptr);
  const int status =
      g_application_run(G_APPLICATION(application.get()), static_cast<int>(arguments.size()) - 1, arguments.data());
  // Only here are GTK's frames gone, so only here may the exception travel on.
  if (requests.Failure) std::rethrow_exception(requests.Failure);
  return status;
}

}  // namespace host
