/*
 * Carries out parsed script commands in order on a form in a headless display. Run hands each
 * command to Execute, which passes input to the display for the form's window, sets properties
 * through the form reader's code or takes pictures, and ReportShown then prints the menus and
 * messages that have appeared. An exception ends the run at once: earlier commands keep their
 * effect, and what the failing one showed is not reported. SnapshotPng and WriteOutput also serve
 * the program's own picture and description output.
 */
#include "tools/formrender/ScriptRunner.h"

#include <iostream>
#include <stdexcept>

#include "cli/InputFile.h"
#include "host/catalog/FrameworkClasses.h"
#include "host/codecs/ImageCodecs.h"
#include "host/streaming/FormError.h"
#include "host/streaming/FormParser.h"
#include "host/streaming/FormReader.h"
#include "host/streaming/SameText.h"

namespace formrender {
namespace {

// The alignment as form descriptions store it.
std::string_view AlignmentName(host::TPopupAlignment alignment) {
  const std::vector<std::string>& names = host::PopupAlignmentNames();
  const auto index = static_cast<std::size_t>(alignment);
  // The names are indexed by the enum's value, so their order must follow the enum; a value
  // outside the list falls back to the first name.
  return index < names.size() ? std::string_view(names[index]) : std::string_view(names.front());
}

// The control's rectangle (border included) in the form's client coordinates.
gfx::TRect RectInForm(const host::TCustomForm& form, const host::TControl& control) {
  if (&control == &form) return form.ClientRect();
  gfx::TRect r = control.BoundsRect();
  // Each parent between the control and the form adds its position and border; the form's own
  // position is left out. A control at 10,5 in a panel at 20,30 with a border of 2 ends up at
  // 32,37.
  for (const host::TWinControl* p = control.Parent(); p && p != &form; p = p->Parent()) {
    const int border = p->BorderWidth();
    gfx::OffsetRect(r, p->Left() + border, p->Top() + border);
  }
  return r;
}

}  // namespace

void TScriptRunner::Run(const std::vector<TScriptCommand>& commands) {
  for (const TScriptCommand& command : commands) {
    Execute(command);
    ReportShown();
  }
}

void TScriptRunner::ReportShown() {
  const auto& menus = Display_.Menus();
  // The counters outlive the call, so each entry is printed once. This relies on the display's
  // lists only growing.
  for (; MenusReported_ < menus.size(); ++MenusReported_) {
    const host::TPopupMenuRequest& r = menus[MenusReported_].Request;
    Out_ << "menu " << r.MenuName << " at " << r.ScreenPoint.X << "," << r.ScreenPoint.Y << " "
         << AlignmentName(r.Alignment);
    if (const int highlighted = menus[MenusReported_].Highlighted; highlighted >= 0)
      Out_ << " highlighting " << highlighted;
    Out_ << "\n";
  }
  const auto& messages = Display_.Messages();
  for (; MessagesReported_ < messages.size(); ++MessagesReported_) Out_ << "message " << messages[MessagesReported_].Text << "\n";
  Out_.flush();
}

host::TControl& TScriptRunner::FindControl(const std::string& name, const TScriptCommand& command) const {
  if (host::SameText(name, Form_.Name())) return Form_;
  // The cast gives null both for a missing component and for one that is no control, so both get
  // the same message.
  auto* control = dynamic_cast<host::TControl*>(Form_.FindComponent(name));
  if (control == nullptr)
    throw EScriptError(command.Line, command.Column, "the form has no control named '" + name + "'");
  return *control;
}

void TScriptRunner::SetProperty(const TScriptCommand& command) {
  // ParseScript has made sure of a dot with something on either side. The first dot divides:
  // "Panel1.Font.Size" gives the target Panel1 and the property "Font.Size".
  const std::size_t dot = command.Name.find('.');
  const std::string target = command.Name.substr(0, dot);
  const std::string property = command.Name.substr(dot + 1);
  // Any component will do here, unlike in FindControl, which accepts only controls.
  host::TComponent* component = host::SameText(target, Form_.Name()) ? &Form_ : Form_.FindComponent(target);
  if (component == nullptr)
    throw EScriptError(command.Line, command.Column, "the form has no component named '" + target + "'");
  // The property carries its script position and command.Parsed has its own, so the error caught
  // below can be reported with e.Line() and e.Column() unchanged.
  const host::TFormProperty stored{property, command.Parsed, command.Line, command.NameColumn};
  try {
    host::ApplyStoredProperty(Registry_, Form_, *component, stored, "script");
  } catch (const host::EFormError& e) {
    throw EScriptError(e.Line(), e.Column(), "cannot set " + command.Name + ": " + e.Message());
  }
  Display_.Wait(0);
  Form_.Application()->ProcessMessages();
}

void TScriptRunner::Execute(const TScriptCommand& c) {
  using Kind = TScriptCommand::Kind;
  switch (c.What) {
    case Kind::Move: Display_.MovePointer(Form_.Handle(), c.X, c.Y); break;
    case Kind::Press: Display_.Press(Form_.Handle(), c.Button, c.X, c.Y); break;
    case Kind::Release: Display_.Release(Form_.Handle(), c.Button, c.X, c.Y); break;
    case Kind::DoubleClick: Display_.DoubleClick(Form_.Handle(), c.X, c.Y); break;
    case Kind::KeyDown: Display_.KeyDown(Form_.Handle(), c.Key, c.Shift); break;
    case Kind::KeyUp: Display_.KeyUp(Form_.Handle(), c.Key, c.Shift); break;
    case Kind::Key: Display_.Key(Form_.Handle(), c.Key, c.Shift); break;
    case Kind::Activate: Display_.Activate(Form_.Handle()); break;
    case Kind::Deactivate: Display_.Deactivate(Form_.Handle()); break;
    case Kind::Resize: Display_.Resize(Form_.Handle(), c.X, c.Y); break;
    case Kind::MenuChoose: Display_.AnswerNextMenu(c.X); break;
    case Kind::MenuDismiss: Display_.AnswerNextMenu(-1); break;
    case Kind::Set: SetProperty(c); break;
    case Kind::Focus: {
      auto* win = dynamic_cast<host::TWinControl*>(&FindControl(c.Name, c));
      // A control that is no TWinControl is refused like one that cannot take the focus at the
      // moment.
      if (win == nullptr || !win->CanFocus())
        throw EScriptError(c.Line, c.Column, "'" + c.Name + "' cannot take the focus");
      win->SetFocus();
      Form_.Application()->ProcessMessages();
      break;
    }
    case Kind::Snap: {
      // Without a name the null pointer asks SnapshotPng for the whole client area.
      const host::TControl* control = c.Name.empty() ? nullptr : &FindControl(c.Name, c);
      std::vector<std::uint8_t> png;
      try {
        png = SnapshotPng(Form_, control);
      } catch (const ENothingToSnap& e) {
        throw EScriptError(c.Line, c.Column, e.what());
      }
      // Kept apart from the block above because main ends with a different exit code for an output
      // error. The picture is complete before the output is touched, so a failed snap leaves an
      // existing file alone.
      try {
        WriteOutput(c.Value, png);
      } catch (const std::exception& e) {
        throw EScriptOutputError(c.Line, c.Column, e.what());
      }
      break;
    }
  }
}

std::vector<std::uint8_t> SnapshotPng(host::TCustomForm& form, const host::TControl* control) {
  // Pending messages are handled first so that the picture shows their effect.
  if (host::TApplication* app = form.Application()) app->ProcessMessages();
  const gfx::TPixelRows screen = form.Screen().Rows();
  gfx::TRect area{0, 0, screen.Width, screen.Height};
  // Clipping keeps the pixel access below within the screen: a control from 90 to 130 on a form
  // 100 wide yields a picture 10 wide.
  if (control) area = gfx::Intersect(RectInForm(form, *control), area);
  if (area.IsEmpty()) throw ENothingToSnap("nothing to snap: the area is empty or outside the form");
  gfx::TPixelRows part;
  // part is a window onto the screen's own pixels, not a copy. Left is added before the cast, so
  // it counts in the row's elements rather than bytes, and the stride stays the screen's because
  // its rows are still that far apart.
  part.Top = reinterpret_cast<std::uint8_t*>(screen.Row(area.Top) + area.Left);
  part.Stride = screen.Stride;
  part.Width = area.Width();
  part.Height = area.Height();
  return host::EncodePngRgb(part);
}

void WriteOutput(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::cout.flush();  // what was printed comes first on a shared standard output
  // A false result means that the path is not standard output, and only then is a file written.
  if (!cli::WriteStandardOutput(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
    host::WriteFile(path, bytes);
}

}  // namespace formrender
