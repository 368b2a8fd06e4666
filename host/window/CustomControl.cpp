// TCustomControl: a canvas bound to the paint's device context around the paint hook.
#include "host/window/Controls.h"

#include "host/drawing/PaintScopes.h"

namespace host {


namespace {

// A canvas on the control's own window, obtained on demand and given back after the
// message that asked for it.
class TControlCanvas : public TCanvas {
 public:
  explicit TControlCanvas(TWinControl& control) : Control_(control) {}
  ~TControlCanvas() override {
    if (Tracker_) Tracker_->ForgetCanvas(this);
  }

 protected:
  void CreateHandle() override {
    IControlServices* app = Control_.Services();
    if (app == nullptr) return;
    if (Tracker_ && Tracker_ != app) Tracker_->ForgetCanvas(this);
    HWND window = Control_.Handle();
    HDC dc = app->GetDC(window);
    if (dc == nullptr) return;
    SetHandle(dc);
    app->TrackCanvasHandle(this, window);
    Tracker_ = app;
  }

 private:
  TWinControl& Control_;
  IControlServices* Tracker_ = nullptr;  // the services that hand the context back
};

}  // namespace

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), Canvas_(std::make_unique<TControlCanvas>(*this)) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC dc) {
  const TCanvasBinding binding(*Canvas_, dc);
  Paint();
}

}  // namespace host
