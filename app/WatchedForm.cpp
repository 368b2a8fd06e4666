#include "app/WatchedForm.h"

#include <exception>

#include "cli/InputFile.h"
#include "graphics/Color.h"
#include "host/streaming/FormParser.h"
#include "host/streaming/FormReader.h"

namespace glassapp {

TWatchedForm::TWatchedForm(host::TApplication& application, const host::TClassRegistry& registry, std::string path)
    : Application_(application), Registry_(registry), Path_(std::move(path)) {
  LastText_ = cli::ReadInputFile(Path_, host::MaxFormTextSize);
  Form_ = &Read(LastText_);
  Application_.RegisterForm(Form_);
  Caption_ = Form_->Caption();
  DesignSize_ = {Form_->Width(), Form_->Height()};
}

TWatchedForm::~TWatchedForm() = default;

host::TCustomForm& TWatchedForm::Read(const std::string& text) const {
  return host::CreateFormFromText<host::TCustomForm>(Registry_, text, Application_, Path_, "a form");
}

TWatchedForm::TOutcome TWatchedForm::Reload() {
  std::string text;
  try {
    text = cli::ReadInputFile(Path_, host::MaxFormTextSize);
  } catch (const cli::EInput& e) {
    // Gone or unreadable for now: the next save brings it back.
    LastText_.clear();
    ShowError(e.what());
    return TOutcome::Failed;
  }
  if (text == LastText_) return Error_ ? TOutcome::Failed : TOutcome::Unchanged;
  LastText_ = text;
  host::TCustomForm* next = nullptr;
  try {
    next = &Read(text);
  } catch (const std::exception& e) {
    // Located for a description that does not read (host::EFormError); whatever else stops
    // the reader is reported as it is, and the form stays all the same.
    ShowError(e.what());
    return TOutcome::Failed;
  }
  Replace(*next);
  return TOutcome::Reloaded;
}

void TWatchedForm::Replace(host::TCustomForm& next) {
  host::TCustomForm& previous = *Form_;
  const TFormSize design{next.Width(), next.Height()};
  const bool showing = previous.Showing();
  // The old window's place, in device pixels, taken to the new description's resolution
  // (the form scales its size, not its place, to the screen as it shows).
  gfx::TPoint place{previous.Left(), previous.Top()};
  if (showing && previous.HandleAllocated()) place = Application_.ClientOriginOnScreen(previous.Handle());
  int width = design.Width, height = design.Height;
  if (design == DesignSize_) {
    width = gfx::MulDiv(previous.Width(), next.PixelsPerInch(), previous.PixelsPerInch());
    height = gfx::MulDiv(previous.Height(), next.PixelsPerInch(), previous.PixelsPerInch());
  }
  // A showing form hands its native window over to the new one, which so stays where it is
  // on the screen (a window manager would place a new window's frame there, its client area
  // lower by the frame's height) and stays the same window to the desktop and to readers.
  if (showing && previous.HandleAllocated()) {
    next.SetBounds(place.X, place.Y, width, height);
    Application_.Backend().WindowHandedOver(previous.Handle(), next.Handle(), host::TDisplayLink::Describe(next));
  }
  // The main form goes first, so that the new one takes its part.
  host::TComponent::Free(&previous);
  Form_ = &next;
  Application_.RegisterForm(Form_);
  Caption_ = next.Caption();
  DesignSize_ = design;
  Error_.reset();
  next.SetBounds(place.X, place.Y, width, height);
  if (showing) {
    next.Show();
    Application_.ProcessMessages();
  }
}

void TWatchedForm::ShowError(std::string error) {
  Error_ = std::move(error);
  // The first line only: a caption is one line.
  const std::string line = Error_->substr(0, Error_->find('\n'));
  Form_->SetCaption(Caption_.empty() ? line : Caption_ + " \u2014 " + line);
}

}  // namespace glassapp
