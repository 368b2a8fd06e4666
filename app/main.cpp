// glassdemo: the demo's main window on the desktop, or the form a description file holds.
//
//   glassdemo [OPTION…] [FILE]
//   glassdemo --watch FILE
//
// A single-instance GtkApplication: started while another glassdemo runs on the same desktop
// session, it hands its request over and ends; the running one raises its main window, or
// opens FILE in a window of its own. The built-in form's description and the icon are
// compiled in. A FILE that cannot be read is reported here, before anything is handed over.
// With --watch the program runs on its own, neither handing over nor taking requests, so that
// the errors of each save reach the terminal it was started from.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/MainForm.h"
#include "app/Resources.h"
#include "app/WatchedForm.h"
#include "toolkits/gtk3/display/GtkDesktopApplication.h"
#include "toolkits/gtk3/display/GtkDisplay.h"
#include "toolkits/gtk3/display/GtkQuietWatch.h"
#include "backends/headless/HeadlessDisplay.h"
#include "cli/CommandLine.h"
#include "cli/InputFile.h"
#include "host/codecs/ImageCodecs.h"
#include "host/streaming/FormError.h"
#include "host/streaming/FormParser.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"
#include "toolkits/hosting/FileWatch.h"

namespace {

// The desktop ID: the name of the .desktop file, the metainfo and the icon, and the name the
// running instance is found under on the session bus.
constexpr const char* kApplicationId = "io.github.glasscontrols.GlassDemo";
constexpr const char* kProgram = "glassdemo";

constexpr const char* kDescription =
    "FILE is a form description (see formrender(1) and the form syntax page); its root must be\n"
    "a form. Without FILE the demo's own window is shown. With --watch the form is shown again\n"
    "each time FILE is saved, in the same place; a save that does not read is reported and the\n"
    "last good form stays.\n"
    "\n"
    "Exit status: 0 after the main window closed or the request went to the running instance,\n"
    "1 without a display or after a failure, 2 after a bad argument or description.";

std::string ReadTextFile(const std::string& path) { return cli::ReadInputFile(path, host::MaxFormTextSize); }

// Loads the description once without a display, so that its errors are reported by the
// process that was given it.
void CheckFormText(const std::string& text, const std::string& fileName) {
  host::THeadlessDisplay display;
  host::TApplication application(display);
  host::TClassRegistry registry;
  glassapp::RegisterDemoClasses(registry);
  glassapp::LoadFormText(application, registry, text, fileName);
}

// The demo in the running instance: the display, the application and the forms it shows.
class TDemo {
 public:
  bool Running() const { return Application_ != nullptr; }
  int ExitStatus() const { return ExitStatus_; }

  // Shows the built-in form, or the form of the file at path, and returns when the main
  // form has closed.
  void Run(const std::optional<std::string>& path) {
    try {
      host::TGtkDisplay display;
      SetProgramIcon(display);
      host::TApplication application(display);
      Prepare(application);
      if (path)
        glassapp::LoadFormText(application, Registry_, ReadTextFile(*path), *path);
      else
        glassapp::LoadForm1(application, Registry_);
      const TRunningScope running(*this, display, application);
      application.Run();
    } catch (const std::exception& e) {
      Fail(e.what());
    }
  }

  // Shows the form of the file at path and shows it again after each save, until it is
  // closed. Reload errors go to standard error as well as into the window's caption.
  void Watch(const std::string& path) {
    try {
      host::TGtkDisplay display;
      SetProgramIcon(display);
      host::TApplication application(display);
      Prepare(application);
      glassapp::TWatchedForm form(application, Registry_, path);
      glass::hosting::TFileWatch watch(path);
      bool reported = false;
      const host::TQuietDescriptorWatch loop(watch.Descriptor(), [&] { return watch.Take(); }, [&] {
        try {
          ReportReload(form, form.Reload(), reported);
          if (watch.FolderGone()) std::cerr << kProgram << ": " << path << ": its folder went; no longer watched\n";
        } catch (const std::exception& e) {
          // Exceptions must not cross GLib's C frames: the program ends with the reason.
          Fail(e.what());
          application.Terminate();
          display.WakeUp();
        }
      });
      application.Run();
    } catch (const std::exception& e) {
      Fail(e.what());
    }
  }

  // Another start asked for the demo again: its main window comes to the front.
  void Raise() {
    if (Running() && Application_->MainForm() != nullptr) Display_->Raise(Application_->MainForm()->Handle());
  }

  // Another start asked for a file: its form opens in a window of its own.
  void Open(const std::string& path) {
    try {
      host::TCustomForm& form = glassapp::LoadFormText(*Application_, Registry_, ReadTextFile(path), path);
      form.Show();
      Application_->ProcessMessages();
      Display_->Raise(form.Handle());
    } catch (const std::exception& e) {
      // The request came from another process, which checked the file; it changed since.
      std::cerr << kProgram << ": " << e.what() << '\n';
    }
  }

  void Fail(const std::string& message) {
    std::cerr << kProgram << ": " << message << '\n';
    ExitStatus_ = EXIT_FAILURE;
  }

 private:
  static void SetProgramIcon(host::TGtkDisplay& display) {
    const host::TRgbaImage icon = host::DecodePng(glassapp::resources::ProgramIcon());
    display.SetIconRgba(icon.Width, icon.Height, icon.Pixels);
  }

  void Prepare(host::TApplication& application) {
    application.Initialize();
    // On Linux the window backend gives every top-level window its own taskbar entry, and
    // there is no manifest to carry.
    application.SetMainFormOnTaskBar(true);
    application.SetTitle(kProgram);
    glassapp::RegisterDemoClasses(Registry_);
  }

  // A failed reload is reported each time; a good one only after a failure, to say it is over.
  static void ReportReload(const glassapp::TWatchedForm& form, glassapp::TWatchedForm::TOutcome outcome,
                           bool& reported) {
    if (outcome == glassapp::TWatchedForm::TOutcome::Failed) {
      std::cerr << kProgram << ": " << *form.Error() << '\n';
      reported = true;
    } else if (outcome == glassapp::TWatchedForm::TOutcome::Reloaded && std::exchange(reported, false)) {
      std::cerr << kProgram << ": " << form.Path() << ": read again\n";
    }
  }

  // Requests from other starts reach the demo only while its loop runs.
  struct TRunningScope {
    TDemo& Demo;
    TRunningScope(TDemo& demo, host::TGtkDisplay& display, host::TApplication& application) : Demo(demo) {
      Demo.Display_ = &display;
      Demo.Application_ = &application;
    }
    ~TRunningScope() {
      Demo.Display_ = nullptr;
      Demo.Application_ = nullptr;
    }
    TRunningScope(const TRunningScope&) = delete;
    TRunningScope& operator=(const TRunningScope&) = delete;
  };

  host::TClassRegistry Registry_;
  host::TGtkDisplay* Display_ = nullptr;
  host::TApplication* Application_ = nullptr;
  int ExitStatus_ = EXIT_SUCCESS;
};

// Opens the display the command line or the environment names; says why not otherwise.
bool OpenDisplay() {
  if (host::TGtkDisplay::DisplayAvailable()) return true;
  if (const std::optional<std::string> named = host::GtkDisplayArgument())
    std::cerr << kProgram << ": cannot open the display '" << *named << "'\n";
  else if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    std::cerr << kProgram << ": no display available (DISPLAY is not set)\n";
  else
    std::cerr << kProgram << ": no display available (cannot open it)\n";
  return false;
}

int RunProgram(int argc, char** argv) {
  std::vector<std::string> files;
  bool watch = false;
  cli::TCommandLine commandLine(kProgram, "", "Show the glass controls demo window, or the form described in FILE.");
  commandLine.SetDescription(kDescription);
  commandLine.AddFlag("watch", 0, watch, "Show FILE again each time it is saved (runs on its own)");
  commandLine.AddArguments(files, "[FILE]");
  // GTK's options: --display, --gtk-module, --class, --name and the debugging ones.
  commandLine.AddGroup(host::GtkOptionGroup(), "gtk", "Show GTK+ Options");
  if (const std::optional<int> exit = commandLine.Parse(argc, argv, std::cout, std::cerr)) return *exit;
  if (files.size() > 1) return commandLine.ReportUsageError("unexpected argument '" + files[1] + "'", std::cerr);
  // GTK's own option: an empty name would be reported as a display that cannot be opened.
  if (host::GtkDisplayArgument() == std::string())
    return commandLine.ReportUsageError("Empty argument for --display", std::cerr);
  if (watch && files.empty()) return commandLine.ReportUsageError("--watch needs a FILE", std::cerr);
  if (watch && files[0] == "-") return commandLine.ReportUsageError("--watch needs a file, not standard input", std::cerr);

  std::optional<std::string> file;
  if (!files.empty()) {
    try {
      // "-" is a file name here: the running instance is handed a path to open.
      file = std::filesystem::absolute(files[0]).string();
      CheckFormText(ReadTextFile(files[0]), files[0]);
    } catch (const cli::EInput& e) {
      std::cerr << kProgram << ": " << e.what() << '\n';
      return cli::UsageErrorExit;
    } catch (const host::EFormError& e) {
      std::cerr << kProgram << ": " << e.what() << '\n';
      return cli::UsageErrorExit;
    }
  }

  host::TGtkDesktopApplication desktop(kApplicationId);
  if (!OpenDisplay()) return EXIT_FAILURE;
  TDemo demo;
  if (watch) {
    demo.Watch(files[0]);
    return demo.ExitStatus();
  }
  desktop.OnActivate = [&demo] {
    if (demo.Running())
      demo.Raise();
    else
      demo.Run(std::nullopt);
  };
  desktop.OnOpen = [&demo](const std::string& path) {
    if (demo.Running())
      demo.Open(path);
    else
      demo.Run(path);
  };
  const int status = desktop.Run(argv[0], file);
  return status != 0 ? status : demo.ExitStatus();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return RunProgram(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << kProgram << ": " << e.what() << '\n';
    return EXIT_FAILURE;
  }
}
