#include "toolkits/hosting/generator/PropertyTypes.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>

#include "toolkits/hosting/PropertyBridge.h"
#include "toolkits/hosting/PropertySummaries.h"

namespace glass::hosting {
namespace {

// An enumeration or a set as the toolkits declare it.
struct TValueType {
  std::string Name;
  bool IsSet = false;
  std::vector<std::string> Values;
  std::string FirstProperty;  // where it was found, for the documentation and errors
};

std::string Snake(std::string_view camel) { return SeparatedLowerCase(camel, '_'); }

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string LowerFirst(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string UpperFirst(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

const host::TClassInfo& ClassOf(const TGeneratorInput& input, const TWidgetClass& widget) {
  const host::TClassInfo* info = input.Registry->Find(widget.ClassName);
  if (info == nullptr) throw std::runtime_error("no registered class " + widget.ClassName);
  return *info;
}

std::vector<std::string_view> LeftOutOf(const TWidgetClass& widget, bool withOwn) {
  std::vector<std::string_view> leftOut(PlacementProperties().begin(), PlacementProperties().end());
  if (withOwn)
    for (const std::string& name : widget.LeftOut) leftOut.push_back(name);
  return leftOut;
}

std::vector<TBridgedProperty> Published(const TGeneratorInput& input, const TWidgetClass& widget, bool withOwn) {
  const std::vector<std::string_view> leftOut = LeftOutOf(widget, withOwn);
  return BridgedProperties(ClassOf(input, widget), leftOut);
}

bool IsValueType(const TBridgedProperty& property) {
  return property.Kind == TBridgedKind::Enumeration || property.Kind == TBridgedKind::Set;
}

// Adds the property's type to types unless it is there; one name always means one list.
void Collect(const TBridgedProperty& property, std::vector<TValueType>& types) {
  const auto names = property.ValueNames();
  TValueType type{property.TypeName(), property.Kind == TBridgedKind::Set,
                  std::vector<std::string>(names.begin(), names.end()), property.Name()};
  const auto found = std::find_if(types.begin(), types.end(), [&](const TValueType& t) { return t.Name == type.Name; });
  if (found == types.end()) {
    types.push_back(std::move(type));
  } else if (found->Values != type.Values || found->IsSet != type.IsSet) {
    throw std::runtime_error("the type " + type.Name + " of " + property.Name() + " has other values than that of " +
                             found->FirstProperty);
  }
}

// Every enumeration and set the widgets' properties take, in the order first met.
std::vector<TValueType> GtkTypes(const TGeneratorInput& input) {
  std::vector<TValueType> types;
  for (const TWidgetClass& widget : input.Classes)
    for (const TBridgedProperty& property : Published(input, widget, false))
      if (IsValueType(property)) Collect(property, types);
  return types;
}

struct TCNames {
  std::string Type, Lower, Upper, Macro;
};

TCNames CNamesOf(const TGeneratorInput& input, const TValueType& type) {
  const std::string lowerPrefix = Snake(input.Prefix);
  const std::string snake = Snake(type.Name);
  return TCNames{input.Prefix + type.Name, lowerPrefix + "_" + snake, Upper(lowerPrefix + "_" + snake),
                 Upper(lowerPrefix) + "_TYPE_" + Upper(snake)};
}

std::string CValueName(const TCNames& names, std::string_view stored) {
  return names.Upper + "_" + Upper(Snake(ValueStem(stored)));
}

// The Qt names of a set: the enumeration of its members and the flags type.
std::string QtFlagName(const std::string& setName) {
  if (setName.size() > 1 && setName.back() == 's') return setName.substr(0, setName.size() - 1);
  return setName + "Flag";
}

std::string QtType(const TBridgedProperty& property) {
  switch (property.Kind) {
    case TBridgedKind::Integer: return "int";
    case TBridgedKind::Boolean: return "bool";
    case TBridgedKind::String: return "QString";
    case TBridgedKind::Color: return "QColor";
    case TBridgedKind::Enumeration:
    case TBridgedKind::Set: return property.TypeName();
  }
  return "int";
}

std::string QtParameter(const TBridgedProperty& property) {
  const std::string type = QtType(property);
  return property.Kind == TBridgedKind::String || property.Kind == TBridgedKind::Color ? "const " + type + "&" : type;
}

struct TQtAccessors {
  std::string Property, Getter, Setter, Notify;
};

TQtAccessors QtAccessorsOf(const TWidgetClass& widget, const TBridgedProperty& property) {
  const std::string name = LowerFirst(property.Name());
  std::string getter = name;
  for (const auto& [published, accessor] : widget.Accessors)
    if (published == property.Name()) getter = accessor;
  return TQtAccessors{name, getter, "set" + UpperFirst(getter), getter + "Changed"};
}

std::string RangeText(const host::TIntegerRange& range) {
  return std::to_string(range.Min) + " to " + std::to_string(range.Max);
}

}  // namespace

void WriteGtkHeader(const TGeneratorInput& input, std::ostream& out) {
  out << "/* Generated from the controls' property registry: do not edit. The enumerations and sets\n"
         " * the widgets' properties take; each value's nick is the name form descriptions store. */\n"
         "#pragma once\n\n#include <glib-object.h>\n\nG_BEGIN_DECLS\n\n";
  for (const TValueType& type : GtkTypes(input)) {
    const TCNames names = CNamesOf(input, type);
    out << "/**\n * " << names.Type << ":\n";
    for (const std::string& value : type.Values) out << " * @" << CValueName(names, value) << ": " << value << "\n";
    out << " *\n * The " << (type.IsSet ? "members of the set" : "values") << " the property `" << type.FirstProperty
        << "` takes; the nicks are the names form descriptions store.\n */\n";
    out << "typedef enum {\n";
    for (std::size_t i = 0; i < type.Values.size(); ++i) {
      out << "  " << CValueName(names, type.Values[i]);
      if (type.IsSet) out << " = 1 << " << i;
      out << (i + 1 < type.Values.size() ? ",\n" : "\n");
    }
    out << "} " << names.Type << ";\n\n";
  }
  for (const TValueType& type : GtkTypes(input)) {
    const TCNames names = CNamesOf(input, type);
    out << "GType " << names.Lower << "_get_type (void) G_GNUC_CONST;\n";
    out << "#define " << names.Macro << " (" << names.Lower << "_get_type ())\n";
  }
  out << "\nG_END_DECLS\n";
}

void WriteGtkSource(const TGeneratorInput& input, const std::string& headerName, std::ostream& out) {
  out << "// Generated from the controls' property registry: do not edit.\n"
      << "#include \"" << headerName << "\"\n\nnamespace {\n\n"
      << "template <const GEnumValue* Values>\nGType EnumType(const char* name) {\n"
      << "  static gsize type = 0;\n"
      << "  if (g_once_init_enter(&type)) g_once_init_leave(&type, g_enum_register_static(name, Values));\n"
      << "  return type;\n}\n\n"
      << "template <const GFlagsValue* Values>\nGType FlagsType(const char* name) {\n"
      << "  static gsize type = 0;\n"
      << "  if (g_once_init_enter(&type)) g_once_init_leave(&type, g_flags_register_static(name, Values));\n"
      << "  return type;\n}\n\n";
  const std::vector<TValueType> types = GtkTypes(input);
  for (const TValueType& type : types) {
    const TCNames names = CNamesOf(input, type);
    out << "constexpr " << (type.IsSet ? "GFlagsValue " : "GEnumValue ") << type.Name << "Values[] = {\n";
    for (std::size_t i = 0; i < type.Values.size(); ++i) {
      const std::string c = CValueName(names, type.Values[i]);
      out << "    {" << c << ", \"" << c << "\", \"" << type.Values[i] << "\"},\n";
    }
    out << "    {0, nullptr, nullptr}};\n";
  }
  out << "\n}  // namespace\n\n";
  for (const TValueType& type : types) {
    const TCNames names = CNamesOf(input, type);
    out << "GType " << names.Lower << "_get_type() { return " << (type.IsSet ? "FlagsType<" : "EnumType<")
        << type.Name << "Values>(\"" << names.Type << "\"); }\n";
  }
  const std::string& function = input.RegisterFunction;
  const auto scope = function.rfind("::");
  if (scope != std::string::npos)
    out << "\nnamespace " << function.substr(0, scope) << " {\nvoid " << function.substr(scope + 2) << "();\n}\n";
  out << "\nvoid " << function << "() {\n";
  for (const TValueType& type : types) out << "  g_type_ensure(" << CNamesOf(input, type).Lower << "_get_type());\n";
  out << "}\n";
}

void WriteQtHeader(const TGeneratorInput& input, std::ostream& out) {
  const std::string ns = input.QtNamespace;
  const std::string macro = Upper(ns);
  out << "// Generated from the controls' property registry: do not edit. Each widget class puts\n"
         "// its macro after Q_OBJECT: the control's published properties as Qt properties, with\n"
         "// the enumerations and flags they take (keys are the names form descriptions store).\n"
         "// Integers outside their range are refused, the value left as it was. Each property\n"
         "// notifies its change through <name>Changed.\n"
         "#pragma once\n\n#include <QColor>\n#include <QFlags>\n#include <QObject>\n#include <QString>\n\n"
      << "namespace " << ns << "::detail {\nclass TPublishedControl;\n}\n\n";
  std::vector<std::string> flags;
  for (const TWidgetClass& widget : input.Classes) {
    const std::vector<TBridgedProperty> properties = Published(input, widget, true);
    out << "// " << ns << "::" << widget.Widget << ":\n";
    for (const TBridgedProperty& property : properties) {
      out << "//   " << QtAccessorsOf(widget, property).Property;
      if (property.Kind == TBridgedKind::Integer) out << " (" << RangeText(property.Range()) << ")";
      const std::string_view summary = PropertySummary(widget.ClassName, property.Name());
      if (!summary.empty()) out << ": " << summary;
      out << "\n";
    }
    out << "#define " << macro << "_PUBLISHED_" << widget.Widget << " \\\n";
    for (const TBridgedProperty& property : properties) {
      const TQtAccessors names = QtAccessorsOf(widget, property);
      out << "  Q_PROPERTY(" << QtType(property) << " " << names.Property << " READ " << names.Getter << " WRITE "
          << names.Setter << " NOTIFY " << names.Notify << ") \\\n";
    }
    out << " public: \\\n";
    std::vector<std::string> declared;
    for (const TBridgedProperty& property : properties) {
      if (!IsValueType(property)) continue;
      if (std::find(declared.begin(), declared.end(), property.TypeName()) != declared.end()) continue;
      declared.push_back(property.TypeName());
      const auto values = property.ValueNames();
      if (property.Kind == TBridgedKind::Enumeration) {
        // A fixed underlying type: a value from outside (setProperty, a .ui file) that is no
        // key is still a value of the type, which the setter then refuses.
        out << "  enum " << property.TypeName() << " : int {";
        for (std::size_t i = 0; i < values.size(); ++i) out << (i ? ", " : " ") << values[i];
        out << " }; \\\n  Q_ENUM(" << property.TypeName() << ") \\\n";
      } else {
        const std::string flag = QtFlagName(property.TypeName());
        out << "  enum " << flag << " : int {";
        for (std::size_t i = 0; i < values.size(); ++i) out << (i ? ", " : " ") << values[i] << " = 0x" << std::hex << (1u << i) << std::dec;
        out << " }; \\\n  Q_DECLARE_FLAGS(" << property.TypeName() << ", " << flag << ") \\\n  Q_FLAG("
            << property.TypeName() << ") \\\n";
        flags.push_back(ns + "::" + widget.Widget + "::" + property.TypeName());
      }
    }
    for (const TBridgedProperty& property : properties) {
      const TQtAccessors names = QtAccessorsOf(widget, property);
      out << "  " << QtType(property) << " " << names.Getter << "() const; \\\n";
      out << "  void " << names.Setter << "(" << QtParameter(property) << " value); \\\n";
    }
    out << " Q_SIGNALS: \\\n";
    for (const TBridgedProperty& property : properties)
      out << "  void " << QtAccessorsOf(widget, property).Notify << "(); \\\n";
    out << " private: \\\n  " << ns << "::detail::TPublishedControl published() const;\n\n";
  }
  out << "#define " << macro << "_PUBLISHED_OUTSIDE";
  for (const std::string& flag : flags) out << " \\\n  Q_DECLARE_OPERATORS_FOR_FLAGS(" << flag << ")";
  out << "\n";
}

void WriteQtSource(const TGeneratorInput& input, const std::string& headerName, std::ostream& out) {
  out << "// Generated from the controls' property registry: do not edit.\n"
      << "#include \"" << headerName << "\"\n\n#include \"toolkits/qt6/widgets/PublishedControl.h\"\n\n"
      << "namespace " << input.QtNamespace << " {\n";
  for (const TWidgetClass& widget : input.Classes) {
    const std::string& w = widget.Widget;
    for (const TBridgedProperty& property : Published(input, widget, true)) {
      const TQtAccessors names = QtAccessorsOf(widget, property);
      const std::string quoted = "\"" + property.Name() + "\"";
      const std::string type = QtType(property);
      const bool nested = IsValueType(property);
      const std::string returned = nested ? w + "::" + type : type;
      // Plain kinds read and write through the view's accessor of their name.
      const char* plain = property.Kind == TBridgedKind::Integer   ? "Integer"
                          : property.Kind == TBridgedKind::Boolean ? "Boolean"
                          : property.Kind == TBridgedKind::String  ? "String"
                          : property.Kind == TBridgedKind::Color   ? "Color"
                                                                   : nullptr;
      std::string read, write;
      if (plain != nullptr) {
        read = std::string("published().") + plain + "(" + quoted + ")";
        write = std::string("published().Set") + plain + "(" + quoted + ", value)";
      } else if (property.Kind == TBridgedKind::Enumeration) {
        read = "static_cast<" + type + ">(published().Enumeration(" + quoted + "))";
        write = "published().SetEnumeration(" + quoted + ", static_cast<int>(value))";
      } else {
        read = type + "::fromInt(static_cast<int>(published().Set(" + quoted + ")))";
        write = "published().SetSet(" + quoted + ", static_cast<unsigned>(value.toInt()))";
      }
      out << returned << " " << w << "::" << names.Getter << "() const { return " << read << "; }\n";
      // A write that takes changes the look; one that changes the value notifies it.
      out << "void " << w << "::" << names.Setter << "(" << QtParameter(property) << " value) {\n"
          << "  const " << returned << " before = " << names.Getter << "();\n"
          << "  if (!" << write << ") return;\n  update();\n"
          << "  if (" << names.Getter << "() != before) Q_EMIT " << names.Notify << "();\n}\n";
    }
  }
  out << "}  // namespace " << input.QtNamespace << "\n";
}

namespace {

// "GlassButton=TluGlassButton:Caption,AutoSize@Style=panelStyle"
TWidgetClass ParsedClass(std::string_view text) {
  TWidgetClass widget;
  const auto eq = text.find('=');
  if (eq == std::string_view::npos) throw std::runtime_error("expected WIDGET=CLASS, found '" + std::string(text) + "'");
  widget.Widget = text.substr(0, eq);
  std::string_view rest = text.substr(eq + 1);
  std::string_view accessors;
  if (const auto at = rest.find('@'); at != std::string_view::npos) {
    accessors = rest.substr(at + 1);
    rest = rest.substr(0, at);
  }
  std::string_view leftOut;
  if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
    leftOut = rest.substr(colon + 1);
    rest = rest.substr(0, colon);
  }
  widget.ClassName = rest;
  auto each = [](std::string_view list, auto&& take) {
    while (!list.empty()) {
      const auto comma = list.find(',');
      take(list.substr(0, comma));
      list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
  };
  each(leftOut, [&](std::string_view name) { widget.LeftOut.emplace_back(name); });
  each(accessors, [&](std::string_view pair) {
    const auto sep = pair.find('=');
    if (sep == std::string_view::npos) throw std::runtime_error("expected PROPERTY=accessor, found '" + std::string(pair) + "'");
    widget.Accessors.emplace_back(pair.substr(0, sep), pair.substr(sep + 1));
  });
  return widget;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int RunGenerator(const host::TClassRegistry& registry, int argc, char** argv) {
  TGeneratorInput input;
  input.Registry = &registry;
  std::map<std::string, std::string> outputs;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string option = argv[i];
      if (i + 1 >= argc) throw std::runtime_error("option " + option + " needs a value");
      const std::string value = argv[++i];
      if (option == "--class")
        input.Classes.push_back(ParsedClass(value));
      else if (option == "--prefix")
        input.Prefix = value;
      else if (option == "--qt-include")
        input.QtClassHeader = value;
      else if (option == "--register")
        input.RegisterFunction = value;
      else if (option == "--gtk-header" || option == "--gtk-source" || option == "--qt-header" || option == "--qt-source")
        outputs[option] = value;
      else
        throw std::runtime_error("unknown option " + option);
    }
    if (input.Classes.empty()) throw std::runtime_error("no --class given");
  } catch (const std::exception& error) {
    std::cerr << argv[0] << ": " << error.what() << "\n";
    return 2;
  }
  try {
    auto write = [&](const std::string& option, auto&& writer) {
      const auto found = outputs.find(option);
      if (found == outputs.end()) return;
      std::ofstream file(found->second, std::ios::binary | std::ios::trunc);
      writer(file);
      file.close();
      if (!file) throw std::runtime_error("cannot write '" + found->second + "'");
    };
    const std::string gtkHeader = outputs.count("--gtk-header") ? BaseName(outputs["--gtk-header"]) : "";
    const std::string qtHeader = outputs.count("--qt-header") ? BaseName(outputs["--qt-header"]) : "";
    write("--gtk-header", [&](std::ostream& out) { WriteGtkHeader(input, out); });
    write("--gtk-source", [&](std::ostream& out) { WriteGtkSource(input, gtkHeader, out); });
    write("--qt-header", [&](std::ostream& out) { WriteQtHeader(input, out); });
    write("--qt-source", [&](std::ostream& out) {
      WriteQtSource(input, input.QtClassHeader.empty() ? qtHeader : input.QtClassHeader, out);
    });
  } catch (const std::exception& error) {
    std::cerr << argv[0] << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace glass::hosting
