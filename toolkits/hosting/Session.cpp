/*
 * Owns the application and runs framework code for widgets under a hold that delays the
 * destruction of freed components. Pump and ShowForm both go through Run, so they share its hold
 * and its error handling.
 */
#include "toolkits/hosting/Session.h"

#include <exception>
#include <optional>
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

// Hosted_ and ErrorReport_ are declared after the application and would be destroyed before it;
// the reset lets it go while they still exist.
TSession::~TSession() { Application_.reset(); }

// One counter serves all prefixes, so no number is given twice.
std::string TSession::UniqueName(std::string_view prefix) { return std::string(prefix) + std::to_string(++NamesGiven_); }

void TSession::Run(const std::function<void()>& work) {
  // The framework holds back the destruction of what is freed meanwhile; once no framework
  // code is on the stack any more, what it kept goes.
  struct TRunHold {
    host::TDeferredFrees& Frees;
    std::optional<host::TDeferredFrees::THold> Holding;
    explicit TRunHold(host::TDeferredFrees& frees) : Frees(frees) { Holding.emplace(&Frees); }
    ~TRunHold() {
      // The own hold must go first, or Holding would still be true; inside another Run it stays
      // true and the outer one destroys what was kept.
      Holding.reset();
      if (!Frees.Holding()) Frees.DestroyKept();
    }
  } hold(Application_->DeferredFrees());
  if (!ErrorReport_) {
    work();
    return;
  }
  try {
    work();
  } catch (const std::exception& error) {
    // Reported while the hold still stands.
    ErrorReport_(error.what());
  } catch (...) {
    ErrorReport_("an unknown error");
  }
}

void TSession::FreeWhenIdle(host::TComponent* component) { host::TComponent::Free(component); }

void TSession::Pump() {
  if (Pumping_) return;
  Run([this] {
    Pumping_ = true;
    // Clears the flag even when ProcessMessages throws; otherwise every later Pump would return at
    // once.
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
