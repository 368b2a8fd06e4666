#include "toolkits/hosting/Session.h"

#include <exception>
#include <utility>

#include "controls/glassbutton/GlassButtonRegistry.h"
#include "controls/vistapanel/VistaPanelRegistry.h"
#include "host/catalog/FrameworkClasses.h"
#include "host/window/Forms.h"

namespace glass::hosting {

TSession::TSession(std::unique_ptr<host::IDisplayBackend> display)
    : Display_(std::move(display)), Application_(std::make_unique<host::TApplication>(*Display_)) {
  host::RegisterFrameworkClasses(Registry_);
  lu::RegisterGlassButton(Registry_);
  lu::RegisterVistaPanel(Registry_);
}

TSession::~TSession() {
  Application_.reset();
  Doomed_.clear();
}

std::string TSession::UniqueName(std::string_view prefix) { return std::string(prefix) + std::to_string(++NamesGiven_); }

void TSession::Run(const std::function<void()>& work) {
  struct TDepth {
    TSession& Session;
    explicit TDepth(TSession& session) : Session(session) { ++Session.RunDepth_; }
    ~TDepth() {
      if (--Session.RunDepth_ > 0) return;
      while (!Session.Doomed_.empty()) {
        host::TComponent* doomed = Session.Doomed_.back();
        Session.Doomed_.pop_back();
        host::TComponent::Free(doomed);
      }
    }
  };
  TDepth depth(*this);
  if (!ErrorReport_) {
    work();
    return;
  }
  try {
    work();
  } catch (const std::exception& error) {
    ErrorReport_(error.what());
  } catch (...) {
    ErrorReport_("an unknown error");
  }
}

void TSession::FreeWhenIdle(host::TComponent* component) {
  if (component == nullptr) return;
  if (RunDepth_ > 0) {
    Doomed_.push_back(component);
    return;
  }
  host::TComponent::Free(component);
}

void TSession::Pump() {
  if (Pumping_) return;
  Run([this] {
    Pumping_ = true;
    struct TReset {
      bool& Flag;
      ~TReset() { Flag = false; }
    } reset{Pumping_};
    Application_->ProcessMessages();
  });
}

void TSession::ShowForm(host::TCustomForm& form) {
  Run([&] {
    Application_->RegisterForm(&form);
    form.Show();
  });
}

THostedForm* TSession::HostedFormOf(const void* widget) const {
  const auto found = Hosted_.find(widget);
  return found == Hosted_.end() ? nullptr : found->second;
}

}  // namespace glass::hosting
