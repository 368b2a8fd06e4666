// GLib's option parser behind TCommandLine: the entries, the parse and what it leaves behind.
#include "cli/CommandLine.h"

#include <ostream>
#include <variant>

#include "GlassVersion.h"

namespace cli {
namespace {

struct TStrvRelease {
  void operator()(gchar** strv) const { g_strfreev(strv); }
};
struct TErrorRelease {
  void operator()(GError* error) const { g_error_free(error); }
};
struct TTextRelease {
  void operator()(gchar* text) const { g_free(text); }
};

// "FILE" for the usage line's "[FILE]".
std::string ArgumentName(std::string_view usage) {
  if (usage.starts_with('[') && usage.ends_with(']')) usage = usage.substr(1, usage.size() - 2);
  return std::string(usage);
}

}  // namespace

// Where the parser writes one option, and where its value goes afterwards.
struct TCommandLine::TSlot {
  std::string Name;
  char ShortName = 0;
  std::string Description;
  std::string ValueName;
  std::variant<std::optional<std::string>*, bool*, std::vector<std::string>*> Target;
  gchar* Text = nullptr;   // a value option's text, owned
  gboolean Flag = FALSE;
  gchar** List = nullptr;  // the remaining arguments, owned

  ~TSlot() {
    g_free(Text);
    g_strfreev(List);
  }
};

// A library's option group and the flag asking for its help.
struct TCommandLine::TGroup {
  GOptionGroup* Group = nullptr;  // owned by the context once it exists, until then by us
  bool Adopted = false;
  bool ShowHelp = false;

  ~TGroup() {
    if (!Adopted && Group != nullptr) g_option_group_unref(Group);
  }
};

TCommandLine::TCommandLine(std::string program, std::string parameters, std::string summary)
    : Program_(std::move(program)), Parameters_(std::move(parameters)), Summary_(std::move(summary)) {
  AddFlag("help", 'h', Help_, "Show this help and exit");
  AddFlag("version", 'V', Version_, "Show the version and exit");
}

TCommandLine::~TCommandLine() {
  Context_.reset();  // before the slots it writes into
}

void TCommandLine::AddValue(const char* name, char shortName, std::optional<std::string>& value,
                            const char* description, const char* valueName) {
  Slots_.push_back(TSlot{name, shortName, description, valueName, &value});
}

void TCommandLine::AddFlag(const char* name, char shortName, bool& value, const char* description) {
  Slots_.push_back(TSlot{name, shortName, description, "", &value});
}

void TCommandLine::AddArguments(std::vector<std::string>& values, const char* name) {
  Slots_.push_back(TSlot{G_OPTION_REMAINING, 0, "", name, &values});
}

void TCommandLine::AddGroup(GOptionGroup* group, const char* name, const char* helpDescription) {
  if (Groups_.empty()) AddFlag("help-all", 0, HelpAll_, "Show all help options");
  TGroup& added = Groups_.emplace_back();
  added.Group = group;
  AddFlag((std::string("help-") + name).c_str(), 0, added.ShowHelp, helpDescription);
}

GOptionContext* TCommandLine::Context() {
  if (Context_) return Context_.get();
  for (TSlot& slot : Slots_) {
    GOptionEntry entry{slot.Name.c_str(), slot.ShortName, 0, G_OPTION_ARG_NONE, nullptr, slot.Description.c_str(),
                       slot.ValueName.empty() ? nullptr : slot.ValueName.c_str()};
    if (std::holds_alternative<bool*>(slot.Target)) {
      entry.arg_data = &slot.Flag;
    } else if (std::holds_alternative<std::vector<std::string>*>(slot.Target)) {
      entry.arg = G_OPTION_ARG_FILENAME_ARRAY;
      entry.arg_data = &slot.List;
    } else {
      // Values are bytes as given: file names and names in form descriptions need no
      // conversion from the locale's character set.
      entry.arg = G_OPTION_ARG_FILENAME;
      entry.arg_data = &slot.Text;
    }
    Entries_.push_back(entry);
  }
  Entries_.push_back(GOptionEntry{});

  Context_.reset(g_option_context_new(Parameters_.empty() ? nullptr : Parameters_.c_str()));
  g_option_context_set_summary(Context_.get(), Summary_.c_str());
  if (!Description_.empty()) g_option_context_set_description(Context_.get(), Description_.c_str());
  // --help and its kin are ours: GLib's own would print and leave the program in the middle
  // of the parse, before anything is cleaned up.
  g_option_context_set_help_enabled(Context_.get(), FALSE);
  g_option_context_add_main_entries(Context_.get(), Entries_.data(), nullptr);
  for (TGroup& group : Groups_) {
    g_option_context_add_group(Context_.get(), group.Group);
    group.Adopted = true;
  }
  return Context_.get();
}

std::optional<int> TCommandLine::Parse(int argc, char** argv, std::ostream& out, std::ostream& err) {
  g_set_prgname(Program_.c_str());
  GOptionContext* context = Context();

  std::unique_ptr<gchar*, TStrvRelease> args{g_new0(gchar*, static_cast<gsize>(argc) + 1)};
  for (int i = 0; i < argc; ++i) args.get()[i] = g_strdup(argv[i]);
  gchar** strv = args.release();
  GError* rawError = nullptr;
  const bool parsed = g_option_context_parse_strv(context, &strv, &rawError);
  args.reset(strv);
  const std::unique_ptr<GError, TErrorRelease> error{rawError};
  if (!parsed) return ReportUsageError(error ? error->message : "cannot read the arguments", err);

  // An empty value names nothing (no file, no control, no choice): a usage error like a
  // missing one, before the program makes anything of it.
  for (TSlot& slot : Slots_) {
    if (auto* flag = std::get_if<bool*>(&slot.Target)) {
      **flag = slot.Flag != FALSE;
    } else if (auto* text = std::get_if<std::optional<std::string>*>(&slot.Target)) {
      if (slot.Text == nullptr) continue;
      if (*slot.Text == '\0') return ReportUsageError("Empty argument for --" + slot.Name, err);
      **text = std::string(slot.Text);
    } else if (auto* list = std::get_if<std::vector<std::string>*>(&slot.Target)) {
      for (gchar** item = slot.List; item != nullptr && *item != nullptr; ++item) {
        if (**item == '\0') return ReportUsageError("Empty argument for " + ArgumentName(slot.ValueName), err);
        (*list)->emplace_back(*item);
      }
    }
  }
  for (const TGroup& group : Groups_) {
    if (!group.ShowHelp) continue;
    const std::unique_ptr<gchar, TTextRelease> text{g_option_context_get_help(context, FALSE, group.Group)};
    out << text.get();
    return 0;
  }
  if (Help_ || HelpAll_) {
    out << Help(HelpAll_);
    return 0;
  }
  if (Version_) {
    out << VersionText();
    return 0;
  }
  // Without a slot for them, arguments that are not options are left behind after argv[0],
  // behind the "--" that ended the options if there was one.
  if (strv[0] != nullptr && strv[1] != nullptr) {
    const bool endOfOptions = std::string_view(strv[1]) == "--";
    if (!endOfOptions || strv[2] != nullptr)
      return ReportUsageError("unexpected argument '" + std::string(strv[endOfOptions ? 2 : 1]) + "'", err);
  }
  return std::nullopt;
}

int TCommandLine::ReportUsageError(std::string_view message, std::ostream& err) const {
  err << Program_ << ": " << message << "\n"
      << "Try '" << Program_ << " --help' for more information.\n";
  return UsageErrorExit;
}

std::string TCommandLine::Help(bool all) {
  const std::unique_ptr<gchar, TTextRelease> text{g_option_context_get_help(Context(), !all, nullptr)};
  return text ? std::string(text.get()) : std::string();
}

std::string TCommandLine::VersionText() const {
  return Program_ + " (Glass controls) " GLASS_CONTROLS_VERSION "\n"
         "Copyright the Glass controls authors.\n"
         "Released under the MIT License; there is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace cli
