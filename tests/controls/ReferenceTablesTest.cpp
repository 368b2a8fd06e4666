// The property tables of the guides against the class registry: every published property and
// event of each class a form uses is in its table, nothing else is, and every value after
// construction written as a single form value (`alNone`, `16`) is what a new one has.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDisplay.h"
#include "controls/glassbutton/GlassButtonRegistry.h"
#include "controls/vistapanel/VistaPanelRegistry.h"
#include "host/catalog/FrameworkClasses.h"
#include "host/streaming/FormParser.h"
#include "host/streaming/FormWriter.h"
#include "host/streaming/PropertyInfo.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/streaming/SameText.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace {

// Names is compared in both directions with the published properties. AfterConstruction holds a
// subset of those names, since rows with several names or a value in prose leave no entry.
struct TDocumentedClass {
  std::set<std::string> Names;                           // table rows and the Events: line
  std::map<std::string, std::string> AfterConstruction;  // name -> a single `form value`
};

// Returns the text between each pair of backticks in order, without the backticks. An opening
// backtick with no partner ends the scan, and what follows it is dropped.
std::vector<std::string> Backticked(const std::string& text) {
  std::vector<std::string> words;
  for (std::size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open)) {
    const std::size_t close = text.find('`', open + 1);
    if (close == std::string::npos) break;
    words.push_back(text.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return words;
}

// The row must start with a pipe, which is cut off so that no empty cell comes first. For "|
// `Align` | `alNone` |" the result is two trimmed cells, and the closing pipe adds no third. A
// pipe inside backticks would still split the cell.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row.substr(1));
  for (std::string cell; std::getline(in, cell, '|');) {
    const auto first = cell.find_first_not_of(' ');
    const auto last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return cells;
}

// "### TClass" sections of a guide: the first table after the heading and its Events: line.
std::map<std::string, TDocumentedClass> ReadTables(const std::string& path) {
  std::map<std::string, TDocumentedClass> classes;
  std::ifstream in(path);
  // A guide that cannot be opened fails the test here, but reading goes on and returns an empty
  // map.
  EXPECT_TRUE(in) << path;
  std::string line;
  // Points into the map, which is sound because std::map keeps its elements in place when others
  // are added. Null means the current section is not about a class, and its lines are skipped.
  TDocumentedClass* current = nullptr;
  int defaultColumn = -1;
  bool inTable = false, tableDone = false, inEvents = false;
  while (std::getline(in, line)) {
    // A heading of any level ends the current section, so a table below a deeper heading is not
    // counted for the class above it.
    if (line.rfind("#", 0) == 0) {
      current = nullptr;
      inEvents = false;
      if (line.rfind("### ", 0) == 0) {
        std::string name = line.substr(4);
        name.erase(std::remove(name.begin(), name.end(), '`'), name.end());
        // Keeps the first word only; without a space, find returns npos and substr keeps the whole
        // name.
        name = name.substr(0, name.find(' '));
        if (name.size() > 1 && name[0] == 'T') current = &classes[name];
        inTable = tableDone = false;
        defaultColumn = -1;
      }
      continue;
    }
    if (current == nullptr) continue;
    if (!tableDone && line.rfind("|", 0) == 0) {
      const std::vector<std::string> cells = Cells(line);
      if (!inTable) {
        inTable = true;
        for (std::size_t i = 0; i < cells.size(); ++i)
          if (cells[i] == "After construction" || cells[i] == "Default") defaultColumn = static_cast<int>(i);
        continue;
      }
      // The separator row below the header has no names to collect.
      if (line.find("---") != std::string::npos) continue;
      const std::vector<std::string> names = Backticked(cells[0]);
      for (const std::string& name : names) current->Names.insert(name);
      // A value shared by several names in one row is not recorded, only the names are.
      if (names.size() == 1 && defaultColumn >= 0 && defaultColumn < static_cast<int>(cells.size())) {
        const std::string& cell = cells[defaultColumn];
        // The backtick count rejects cells such as "`0` or `1`", which start and end with a
        // backtick but hold two values.
        if (cell.size() > 2 && cell.front() == '`' && cell.back() == '`' && Backticked(cell).size() == 1)
          current->AfterConstruction[names[0]] = cell.substr(1, cell.size() - 2);
      }
      continue;
    }
    // Blank lines between heading and table do not count, since inTable is still false there.
    // After the first table ends, later ones in the section are ignored.
    if (inTable && line.rfind("|", 0) != 0) tableDone = true;
    if (line.rfind("Events:", 0) == 0) inEvents = true;
    if (line.empty()) inEvents = false;
    // An event list may wrap over several lines and ends at a blank one. The On prefix leaves out
    // other backticked words in that text.
    if (inEvents)
      for (const std::string& name : Backticked(line))
        if (name.rfind("On", 0) == 0) current->Names.insert(name);
  }
  return classes;
}

class ReferenceTables : public ::testing::Test {
 protected:
  void SetUp() override {
    host::RegisterFrameworkClasses(Registry);
    lu::RegisterGlassButton(Registry);
    lu::RegisterVistaPanel(Registry);
    // A class with a section in both guides keeps only the one from reference.md, because it is
    // read second and replaces the whole entry instead of merging.
    for (const char* guide : {"/docs/using.md", "/docs/reference.md"})
      for (auto& [name, documented] : ReadTables(std::string(GLASS_SOURCE_DIR) + guide))
        Documented.insert_or_assign(name, documented);
  }

  // Members are initialised in this order, and it matters: the application is built on the display
  // and the form is created through the application.
  host::THeadlessDisplay Display;
  host::TApplication Application{Display};
  host::TForm* Form = Application.CreateForm<host::TForm>();
  host::TClassRegistry Registry;
  std::map<std::string, TDocumentedClass> Documented;
};

constexpr const char* kFormClasses[] = {"TluGlassButton", "TluVistaPanel", "TForm",   "TImageList",
                                        "TPopupMenu",     "TMenuItem",     "TAction", "TActionList"};

TEST_F(ReferenceTables, ListEveryPublishedPropertyAndEventAndNothingElse) {
  for (const char* className : kFormClasses) {
    SCOPED_TRACE(className);
    const host::TClassInfo* info = Registry.Find(className);
    ASSERT_NE(info, nullptr);
    // Checked before the lookup below, because operator[] would add an empty entry for a missing
    // class and report every property instead of the absent table.
    ASSERT_TRUE(Documented.contains(className)) << "no table for " << className;
    std::set<std::string> published;
    for (const host::TPropertyInfo* property : info->PublishedProperties()) published.insert(property->Name());
    const std::set<std::string>& documented = Documented[className].Names;
    for (const std::string& name : published)
      EXPECT_TRUE(documented.contains(name)) << className << "." << name << " is published but not in the table";
    for (const std::string& name : documented)
      EXPECT_TRUE(published.contains(name)) << className << "." << name << " is in the table but not published";
  }
}

// A documented value after construction: a new instance stores it, or (when it equals the
// declared default, which is never stored) storing it after setting it is left out too.
TEST_F(ReferenceTables, GiveTheValuesOfANewInstance) {
  const host::TReferenceScope scope{*Form, *Registry.Find("TForm")};
  int checked = 0;
  for (const char* className : kFormClasses) {
    const host::TClassInfo* info = Registry.Find(className);
    ASSERT_NE(info, nullptr);
    for (const auto& [name, value] : Documented[className].AfterConstruction) {
      SCOPED_TRACE(std::string(className) + "." + name + " = " + value);
      const host::TPropertyInfo* property = info->FindProperty(name);
      ASSERT_NE(property, nullptr);
      // References and object values are not compared as single values and do not count as
      // checked.
      if (property->IsReference() || property->Kind() == host::TPropertyKind::Object) continue;
      // TForm is tested on the fixture's own form; other classes get a new instance created with
      // that form as argument.
      host::TComponent* fresh = std::string_view(className) == "TForm" ? Form : info->Create(Form);
      if (const auto stored = property->Store(*fresh, name, scope)) {
        EXPECT_TRUE(host::SameText(host::FormatFormValue(*stored), value))
            << "a new one has " << host::FormatFormValue(*stored);
      } else {
        // Nothing stored means the new instance has the declared default, so the documented value
        // is parsed from a one-property form text and applied. If Store then returns a value, the
        // table names something other than the default.
        host::TComponent* other = std::string_view(className) == "TForm" ? Form : info->Create(Form);
        const std::string text = "object X: " + std::string(className) + "\n  " + name + " = " + value + "\nend\n";
        const host::TFormValue parsed = host::ParseForm(text, "table").Properties.at(0).Value;
        property->Apply(*other, parsed, name);
        EXPECT_FALSE(property->Store(*other, name, scope).has_value())
            << "a new one has the declared default, which " << value << " is not";
      }
      ++checked;
    }
  }
  // Guards against passing without a single comparison, for instance when the value column is
  // renamed and AfterConstruction stays empty.
  EXPECT_GT(checked, 0);
}

}  // namespace
