// Command lines in the GNU manner on GLib's option parser: --help on standard output, --version,
// "--name=value" and "--name value", and exit code 2 with a one-line hint after a usage error.
// The programs glassdemo, formrender and artworkgen read their arguments through it.
#pragma once

#include <glib.h>

#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

inline constexpr int UsageErrorExit = 2;

// A usage error found after the options were read (a needed option missing, two that do not
// go together); the program reports it through TCommandLine::ReportUsageError.
class EUsage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TCommandLine {
 public:
  // program: the name in messages and in the help; parameters: what follows "[OPTION…]" in
  // the usage line besides the arguments of AddArguments (may be empty); summary: one
  // sentence on what the program does.
  TCommandLine(std::string program, std::string parameters, std::string summary);
  ~TCommandLine();
  TCommandLine(const TCommandLine&) = delete;
  TCommandLine& operator=(const TCommandLine&) = delete;

  // Everything is declared before Parse or Help.
  // Text shown after the options (examples, exit status).
  void SetDescription(std::string text) { Description_ = std::move(text); }
  // An option with a value, taken as given (bytes, not converted from the locale).
  void AddValue(const char* name, char shortName, std::optional<std::string>& value, const char* description,
                const char* valueName);
  void AddFlag(const char* name, char shortName, bool& value, const char* description);
  // Arguments that are not options, shown as name in the usage line. Without this call any
  // such argument is a usage error.
  void AddArguments(std::vector<std::string>& values, const char* name);
  // A library's own options (GTK's --display and the like), parsed with the rest and listed
  // by --help-all and --help-NAME. Takes the group over.
  void AddGroup(GOptionGroup* group, const char* name, const char* helpDescription);

  // Reads argv. Returns the exit code when the program should stop: 0 after --help (help on
  // out) or --version (version on out), UsageErrorExit after a usage error (message and hint
  // on err): an unknown option, a value missing or empty, an argument without a slot. Returns nothing when the program should go on with the values filled in.
  std::optional<int> Parse(int argc, char** argv, std::ostream& out, std::ostream& err);

  // "program: message" and "Try 'program --help' for more information." on err; returns
  // UsageErrorExit.
  int ReportUsageError(std::string_view message, std::ostream& err) const;

  // The help of the main options, or of every group (all) or of one group.
  std::string Help(bool all = false);
  std::string VersionText() const;

 private:
  struct TSlot;
  struct TGroup;
  struct TContextRelease {
    void operator()(GOptionContext* context) const { g_option_context_free(context); }
  };
  GOptionContext* Context();

  std::string Program_;
  std::string Parameters_;
  std::string Summary_;
  std::string Description_;
  std::deque<TSlot> Slots_;  // stable addresses for the parser to write into
  std::deque<TGroup> Groups_;
  std::vector<GOptionEntry> Entries_;
  std::unique_ptr<GOptionContext, TContextRelease> Context_;
  bool Help_ = false;
  bool HelpAll_ = false;
  bool Version_ = false;
};

}  // namespace cli
