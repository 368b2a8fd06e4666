// A small program for the end-to-end tests of the GTK display: one form with a pad that
// paints itself in one colour, turns hot under the pointer, shows a frame while focused,
// opens a message box on a left click and a popup menu on a right click, and logs what it
// receives on standard output, one event a line. With --structure-keys, keys on the pad
// change the control tree for the accessibility tests: N creates a pad "extra", R moves it
// between the form and a box, H hides or shows the box, C renames the pad, X frees "extra".
//
//   e2e_probe [--menu-alignment left|right|center] [--structure-keys] [--face-pad]
//   e2e_probe --headless-snapshot out.png [--size WxH] [--hot] [--ppi N] [--face-pad]
//
// --face-pad adds a pad in the system colour clBtnFace. On the desktop F9 sets the display's
// window scale to 2 and F10 back to 1, as a monitor of another scale would (GDK on X11), and
// F11 switches GTK to the stock theme's dark variant, as a desktop's theme setting would, and
// F12 sets the font resolution to 120 dots per inch, as a desktop's text scale would.

#include <charconv>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "toolkits/gtk3/display/GtkDisplay.h"
#include "backends/headless/HeadlessDisplay.h"
#include "host/codecs/ImageCodecs.h"
#include "host/drawing/Canvas.h"
#include "host/window/Application.h"
#include "host/window/Controls.h"
#include "host/window/Dialogs.h"
#include "host/window/Forms.h"
#include "host/window/Menus.h"

namespace {

using namespace host;

constexpr gfx::TColor FormColor = 0x00D8E0E8;
constexpr gfx::TColor PadColor = 0x00C08040;     // red 0x40, green 0x80, blue 0xC0
constexpr gfx::TColor PadHotColor = 0x002060A0;  // red 0xA0, green 0x60, blue 0x20
constexpr gfx::TColor FocusFrameColor = 0x000000F0;
constexpr gfx::TColor StripColor = 0x00308030;
constexpr int FocusFrameWidth = 3;

void Log(std::string_view line) { std::cout << line << std::endl; }

std::string Hex(unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", value);
  return buffer;
}

std::string ShiftText(TShiftState shift) {
  std::string text;
  if (shift.Contains(TShiftFlag::ssShift)) text += " shift";
  if (shift.Contains(TShiftFlag::ssCtrl)) text += " ctrl";
  if (shift.Contains(TShiftFlag::ssAlt)) text += " alt";
  return text;
}

// A windowed control filled with one colour: hot while the pointer is over it, framed while
// it has the focus; it wants every key, so that each one reaches it and is logged.
class TProbePad : public TCustomControl {
 public:
  TProbePad(TComponent* owner, gfx::TColor color, gfx::TColor hotColor)
      : TCustomControl(owner), Color_(color), HotColor_(hotColor) {}

  TPopupMenu* Menu = nullptr;
  TPopupAlignment MenuAlignment = TPopupAlignment::paLeft;
  bool ShowsMessage = false;
  std::function<void(std::uint16_t)> OnDesktopKey;

  void WndProc(TMessage& message) override {
    switch (message.Msg) {
      case CM_MOUSEENTER:
        Hot_ = true;
        Log(Name() + " enter");
        Invalidate();
        break;
      case CM_MOUSELEAVE:
        Hot_ = false;
        Log(Name() + " leave");
        Invalidate();
        break;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        Invalidate();
        break;
      case WM_GETDLGCODE:
        message.Result = DLGC_WANTALLKEYS;
        return;
      default:
        break;
    }
    TCustomControl::WndProc(message);
  }

  void KeyDown(std::uint16_t& key, TShiftState shift) override {
    Log("keydown " + Hex(key) + ShiftText(shift));
    if (OnDesktopKey) OnDesktopKey(key);
    TCustomControl::KeyDown(key, shift);
  }
  void KeyUp(std::uint16_t& key, TShiftState shift) override {
    Log("keyup " + Hex(key) + ShiftText(shift));
    TCustomControl::KeyUp(key, shift);
  }
  void Click() override {
    Log(Name() + " click");
    if (!ShowsMessage) return;
    ShowMessage("hello");
    Log("message box closed");
  }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    Log(Name() + " down " + std::to_string(static_cast<int>(button)) + " " + std::to_string(x) + "," +
        std::to_string(y) + (shift.Contains(TShiftFlag::ssDouble) ? " double" : ""));
    TCustomControl::MouseDown(button, shift, x, y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    TCustomControl::MouseUp(button, shift, x, y);
    if (button != TMouseButton::mbRight || Menu == nullptr) return;
    const gfx::TPoint at = ClientToScreen(gfx::TPoint{x, y});
    Log("menu at " + std::to_string(at.X) + "," + std::to_string(at.Y));
    Menu->SetAlignment(MenuAlignment);
    Menu->Popup(at.X, at.Y);
    Log("menu closed");
  }

 protected:
  void Paint() override {
    Canvas().Brush().SetColor(Hot_ ? HotColor_ : Color_);
    Canvas().FillRect(ClientRect());
    if (!Focused()) return;
    Canvas().Brush().SetColor(FocusFrameColor);
    const gfx::TRect r = ClientRect();
    Canvas().FillRect(gfx::TRect{r.Left, r.Top, r.Right, r.Top + FocusFrameWidth});
    Canvas().FillRect(gfx::TRect{r.Left, r.Bottom - FocusFrameWidth, r.Right, r.Bottom});
    Canvas().FillRect(gfx::TRect{r.Left, r.Top, r.Left + FocusFrameWidth, r.Bottom});
    Canvas().FillRect(gfx::TRect{r.Right - FocusFrameWidth, r.Top, r.Right, r.Bottom});
  }

 private:
  gfx::TColor Color_;
  gfx::TColor HotColor_;
  bool Hot_ = false;
};

class TProbeForm : public TForm {
 public:
  TProbeForm(TComponent* owner, bool facePad) : TForm(owner) {
    SetName("Form1");
    SetBounds(206, 154, 425, 239);
    SetCaption("Form1");
    SetColor(FormColor);
    OnActivate = TNotifyEvent::Bind(this, &TProbeForm::FormActivated);
    OnDeactivate = TNotifyEvent::Bind(this, &TProbeForm::FormDeactivated);
    OnResize = TNotifyEvent::Bind(this, &TProbeForm::FormResized);

    Pad = TComponent::Create<TProbePad>(this, PadColor, PadHotColor);
    Pad->SetName("pad");
    Pad->SetBounds(40, 40, 120, 80);
    Pad->SetTabStop(true);
    Pad->ShowsMessage = true;
    Pad->SetParent(this);

    // Realigns to the bottom edge when the window is resized.
    auto* strip = TComponent::Create<TProbePad>(this, StripColor, StripColor);
    strip->SetName("strip");
    strip->SetHeight(30);
    strip->SetAlign(TAlign::alBottom);
    strip->SetParent(this);

    if (facePad) {
      auto* face = TComponent::Create<TProbePad>(this, gfx::clBtnFace, gfx::clBtnFace);
      face->SetName("face");
      face->SetBounds(200, 40, 60, 40);
      face->SetParent(this);
    }

    Menu = TComponent::Create<TPopupMenu>(this);
    for (const auto& [caption, enabled] : std::vector<std::pair<std::string, bool>>{
             {"&Alpha", true}, {"B&&C_d", true}, {"&Disabled", false}, {"&Last", true}}) {
      auto* item = TComponent::Create<TMenuItem>(this);
      item->SetCaption(caption);
      item->SetEnabled(enabled);
      item->OnClick = TNotifyEvent::Bind(this, &TProbeForm::MenuItemClicked);
      Menu->Add(item);
    }
    Pad->Menu = Menu;
  }

  TProbePad* Pad = nullptr;
  TPopupMenu* Menu = nullptr;

  void EnableStructureKeys() {
    Box = TComponent::Create<TCustomControl>(this);
    Box->SetName("box");
    Box->ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
    Box->SetBounds(200, 40, 180, 120);
    Box->SetParent(this);
    Pad->OnKeyDown = TKeyEvent::Bind(this, &TProbeForm::StructureKey);
  }

 private:
  void StructureKey(TObject*, std::uint16_t& key, TShiftState) {
    switch (key) {
      case 'N':
        if (Extra) return;
        Extra = TComponent::Create<TProbePad>(this, PadHotColor, PadColor);
        Extra->SetName("extra");
        Extra->SetBounds(10, 10, 60, 40);
        Extra->SetTabStop(true);
        Extra->SetParent(this);
        Log("extra created");
        return;
      case 'R':
        if (!Extra) return;
        Extra->SetParent(Extra->Parent() == this ? Box : static_cast<TWinControl*>(this));
        Log(std::string("extra in ") + (Extra->Parent() == Box ? "box" : "form"));
        return;
      case 'H':
        Box->SetVisible(!Box->Visible());
        Log(Box->Visible() ? "box shown" : "box hidden");
        return;
      case 'C':
        Pad->SetCaption(Pad->Caption() == "pad" ? "renamed" : "pad");
        Log("pad caption " + Pad->Caption());
        return;
      case 'X':
        if (!Extra) return;
        TComponent::Free(std::exchange(Extra, nullptr));
        Log("extra freed");
        return;
      default:
        return;
    }
  }

  TCustomControl* Box = nullptr;
  TProbePad* Extra = nullptr;

  void FormActivated(TObject*) { Log("activate"); }
  void FormDeactivated(TObject*) { Log("deactivate"); }
  void FormResized(TObject*) { Log("resize " + std::to_string(ClientWidth()) + "x" + std::to_string(ClientHeight())); }
  void MenuItemClicked(TObject* sender) {
    for (int i = 0; i < Menu->Count(); ++i)
      if (Menu->Items(i) == sender) {
        Log("menu item " + std::to_string(i));
        SetCaption("chose " + std::to_string(i));
      }
  }
};

struct TOptions {
  std::optional<std::string> SnapshotPath;
  std::optional<std::pair<int, int>> Size;
  bool Hot = false;
  bool StructureKeys = false;
  int PixelsPerInch = 96;
  bool FacePad = false;
  TPopupAlignment MenuAlignment = TPopupAlignment::paLeft;
};

std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int w = 0, h = 0;
  const auto [wEnd, wErr] = std::from_chars(text.data(), text.data() + x, w);
  const auto [hEnd, hErr] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  if (wErr != std::errc{} || hErr != std::errc{} || wEnd != text.data() + x || hEnd != text.data() + text.size() ||
      w <= 0 || h <= 0 || w > 4096 || h > 4096)
    return std::nullopt;
  return std::pair{w, h};
}

std::optional<TOptions> ParseOptions(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--headless-snapshot" && hasValue) {
      options.SnapshotPath = argv[++i];
    } else if (arg == "--size" && hasValue) {
      options.Size = ParseSize(argv[++i]);
      if (!options.Size) return std::nullopt;
    } else if (arg == "--hot") {
      options.Hot = true;
    } else if (arg == "--structure-keys") {
      options.StructureKeys = true;
    } else if (arg == "--face-pad") {
      options.FacePad = true;
    } else if (arg == "--ppi" && hasValue) {
      const std::string_view value = argv[++i];
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.PixelsPerInch);
      if (error != std::errc{} || end != value.data() + value.size() || options.PixelsPerInch < 24 ||
          options.PixelsPerInch > 960)
        return std::nullopt;
    } else if (arg == "--menu-alignment" && hasValue) {
      const std::string_view value = argv[++i];
      if (value == "left") options.MenuAlignment = TPopupAlignment::paLeft;
      else if (value == "right") options.MenuAlignment = TPopupAlignment::paRight;
      else if (value == "center") options.MenuAlignment = TPopupAlignment::paCenter;
      else return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// The form as the real window shows it after its first activation (and the given resize
// and hover), rendered in memory.
void WriteHeadlessSnapshot(const TOptions& options) {
  THeadlessDisplay display;
  display.SetPixelsPerInch(options.PixelsPerInch);
  TApplication app(display);
  app.SetTitle("probe");
  auto* form = app.CreateForm<TProbeForm>(options.FacePad);
  form->Show();
  app.ProcessMessages();
  display.Activate(form->Handle());
  if (options.Size) display.Resize(form->Handle(), options.Size->first, options.Size->second);
  if (options.Hot) display.MovePointer(form->Handle(), form->Pad->Left() + 1, form->Pad->Top() + 1);
  WriteFile(*options.SnapshotPath, EncodePngRgb(form->Screen().Rows()));
}

// A 2 x 1 icon: opaque red, then half-transparent blue.
constexpr std::uint8_t ProbeIcon[] = {0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x80};

int RunOnDesktop(const TOptions& options) {
  TGtkDisplay display;
  display.SetIconRgba(2, 1, ProbeIcon);
  TApplication app(display);
  app.SetTitle("probe");
  auto* form = app.CreateForm<TProbeForm>(options.FacePad);
  form->Pad->MenuAlignment = options.MenuAlignment;
  if (options.StructureKeys) form->EnableStructureKeys();
  form->Pad->OnDesktopKey = [](std::uint16_t key) {
    GdkDisplay* gdk = gdk_display_get_default();
    if ((key == VK_F1 + 8 || key == VK_F1 + 9) && gdk && GDK_IS_X11_DISPLAY(gdk))
      gdk_x11_display_set_window_scale(gdk, key == VK_F1 + 8 ? 2 : 1);
    if (key == VK_F1 + 10)
      g_object_set(gtk_settings_get_default(), "gtk-theme-name", "Adwaita", "gtk-application-prefer-dark-theme",
                   TRUE, nullptr);
    if (key == VK_F1 + 11) g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", 120 * 1024, nullptr);
  };
  app.Run();
  Log("terminated");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TOptions> options = ParseOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: e2e_probe [--menu-alignment left|right|center] [--structure-keys] [--face-pad]\n"
                 "       e2e_probe --headless-snapshot out.png [--size WxH] [--hot] [--ppi N] [--face-pad]\n";
    return 2;
  }
  try {
    if (options->SnapshotPath) {
      WriteHeadlessSnapshot(*options);
      return 0;
    }
    return RunOnDesktop(*options);
  } catch (const std::exception& error) {
    std::cerr << "e2e_probe: " << error.what() << '\n';
    return 1;
  }
}
