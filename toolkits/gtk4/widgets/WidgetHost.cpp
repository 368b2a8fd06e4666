/*
 * Binds a form to a GTK widget. One runtime, shared by the whole process, holds the session and
 * display, and each host owns a widget window whose callbacks lead back into them. A draw pumps
 * the session inside the window's Run; for a hosted form the window can also pass in the pixels
 * beneath, or ask for an enclosing form's screen rows.
 */
#include "toolkits/gtk4/widgets/WidgetHost.h"

#include <cmath>
#include <memory>
#include <string_view>

namespace glass::gtk4 {

TWidgetRuntime::TWidgetRuntime()
    : Session_(std::make_unique<host::gtk4::TGtk4Display>()),
      Display_(static_cast<host::gtk4::TGtk4Display&>(Session_.Display())) {
  // Exceptions stay out of GTK's C frames: they are reported as warnings.
  Session_.SetErrorReport([](std::string_view error) {
    g_warning("glass widgets: %.*s", static_cast<int>(error.size()), error.data());
  });
  Display_.SetGuard([this](const std::function<void()>& work) { Session_.Run(work); });
}

TWidgetRuntime& TWidgetRuntime::Get() {
  // Made on first use and kept until the process ends.
  static TWidgetRuntime runtime;
  return runtime;
}

TWidgetHost::TWidgetHost(GtkWidget* widget, host::TCustomForm& form)
    : Form_(form), Window_(TWidgetRuntime::Get().Display(), widget, form.Handle()) {
  hosting::TSession& session = TWidgetRuntime::Get().Session();
  Window_.OnDraw = [this, &session] { Window_.Run([&session] { session.Pump(); }); };
  session.ShowForm(form);
}

TWidgetHost::TWidgetHost(GtkWidget* widget, hosting::THostedForm& hosted) : TWidgetHost(widget, hosted.Form()) {
  // These callbacks keep a reference to hosted, so it must outlive their use by the window.
  Window_.OnBeneath = [&hosted](const gfx::TPixelRows& image, const gfx::TRect& source, gfx::TPoint origin) {
    hosted.SetBackdrop(image, source, origin);
  };
  Window_.PaintsEveryPixel = [&hosted] { return hosted.PaintsEveryPixel(); };
  Window_.FindOpaqueBeneath = [this] { return OpaqueBeneath(); };
}

std::optional<host::gtk4::TOpaqueBeneath> TWidgetHost::OpaqueBeneath() const {
  const hosting::TSession& session = TWidgetRuntime::Get().Session();
  GtkWidget* widget = Window_.Widget();
  for (GtkWidget* around = gtk_widget_get_parent(widget); around != nullptr; around = gtk_widget_get_parent(around)) {
    hosting::THostedForm* beneath = session.HostedFormOf(around);
    if (beneath == nullptr) continue;
    // The search ends at the nearest hosted form even when it is not opaque: a picture from
    // further out would lack what that form paints in between.
    if (!beneath->PaintsEveryPixel()) return std::nullopt;
    double x = 0, y = 0;
    if (!gtk_widget_translate_coordinates(widget, around, 0, 0, &x, &y)) return std::nullopt;
    const int scale = Window_.Scale();
    // The offset goes from logical to device pixels: 10.25 at scale 2 is 20.5, which rounds to 21.
    return host::gtk4::TOpaqueBeneath{beneath->Form().Screen().Rows(),
                                      gfx::TPoint{static_cast<int>(std::lround(x * scale)),
                                                  static_cast<int>(std::lround(y * scale))}};
  }
  return std::nullopt;
}

void TWidgetHost::Run(const std::function<void(host::TApplication&)>& work) {
  Window_.Run([&] { work(TWidgetRuntime::Get().Application()); });
}

void TWidgetHost::Repaint() {
  Run([](host::TApplication& app) { app.ProcessMessages(); });
}

}  // namespace glass::gtk4
