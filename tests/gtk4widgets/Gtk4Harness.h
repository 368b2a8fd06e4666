// What the GTK 4 widget tests share: GTK on the X server the test runs under (GSK's cairo
// renderer), a window's pixels as GSK renders them, formrender's render of a form, and real
// pointer and key input through xdotool.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace glassapp::testing {

// Pixels as 0xAARRGGBB words, rows top-down.
struct TPixels {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Words;
  std::uint32_t At(int x, int y) const { return Words[static_cast<std::size_t>(y) * Width + x]; }
  TPixels Crop(int x, int y, int width, int height) const;
};

// The largest difference of one channel (red, green, blue) between two pictures of one size,
// and where it is.
struct TDifference {
  int Largest = 0;
  int X = -1, Y = -1;
};
TDifference Compare(const TPixels& a, const TPixels& b);

// GTK is initialised on the test's X server (once a process).
void InitialiseGtk();
// Runs GTK's main context until done holds or the time is up; done once more at the end.
bool Iterate(const std::function<bool()>& done, int timeoutMs = 5000);
// Runs what is pending for a while (input that has to arrive, frames that have to show).
void Settle(int ms = 200);

// A window without decorations at the screen's top-left, of background colour css (a CSS
// colour), holding child; shown and laid out when it returns.
GtkWidget* ShowWindow(GtkWidget* child, const std::string& css);
// The window's pixels as its renderer draws them now, in device pixels.
TPixels Capture(GtkWidget* window);
// Where widget lies in its window (logical pixels).
graphene_rect_t Bounds(GtkWidget* widget);
// The window's device pixels under widget.
TPixels PixelsOf(GtkWidget* window, GtkWidget* widget);

// formrender's render of the form description, inactive (no control has the focus), at a
// device scale.
TPixels RenderForm(const std::string& description, int scale = 1);

// xdotool's pointer and keys on the screen (the window lies at the screen's top-left; points
// in the window's logical pixels).
void MovePointer(int x, int y);
void Click(int x, int y);
void Key(const std::string& keys);
// The left button or a key held down and let go, each a step of its own.
void PressButton();
void ReleaseButton();
void KeyDown(const std::string& key);
void KeyUp(const std::string& key);

}  // namespace glassapp::testing
