/*
 * Joins a form to a GtkWidget and runs its framework code through the one session of the process.
 * The host's constructor sets the window's callbacks before it shows the form: OnBeneath passes
 * what GTK drew below to a backdrop form, and OnDraw pumps the session so that pending painting is
 * done. Work from outside enters through Run, which goes by way of the widget's window.
 */
#include "toolkits/gtk3/widgets/WidgetHost.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace glass::gtk {

TWidgetRuntime::TWidgetRuntime()
    : Session_(std::make_unique<host::TGtkDisplay>(host::TGtkDisplay::TInsideWidgets{})),
      Display_(static_cast<host::TGtkDisplay&>(Session_.Display())) {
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
    : Form_(&form), Window_(TWidgetRuntime::Get().Display(), widget, form.Handle()) {
  hosting::TSession& session = TWidgetRuntime::Get().Session();
  // For other forms OnBeneath stays unset, and so OnWholeBeneath is not called for them either.
  if (auto* backdrop = dynamic_cast<hosting::TBackdropForm*>(Form_))
    Window_.OnBeneath = [this, backdrop](const gfx::TPixelRows& beneath, std::span<const gfx::TRect> drawn) {
      for (const gfx::TRect& part : drawn) backdrop->SetBackdrop(beneath, part, gfx::TPoint{part.Left, part.Top});
      const gfx::TRect whole{0, 0, beneath.Width, beneath.Height};
      // Needs one rectangle equal to the whole: two halves that together cover the widget do not
      // count.
      if (OnWholeBeneath && std::find(drawn.begin(), drawn.end(), whole) != drawn.end()) OnWholeBeneath(beneath);
    };
  Window_.OnDraw = [this, &session] { Window_.Run([&session] { session.Pump(); }); };
  // The application paints the forms it knows.
  session.ShowForm(form);
}

void TWidgetHost::Run(const std::function<void(host::TApplication&)>& work) {
  Window_.Run([&] { work(TWidgetRuntime::Get().Application()); });
}

void TWidgetHost::Repaint() {
  Run([](host::TApplication& app) { app.ProcessMessages(); });
}

}  // namespace glass::gtk
