// The GTK display's translations that need no display: key values to virtual keys, the
// shift state of key events, menu captions to mnemonic labels, screen pixels to cairo's layout.
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "toolkits/gtk3/display/GtkKeyMap.h"
#include "toolkits/gtk3/display/GtkPixelCopy.h"
#include "toolkits/gtk3/display/GtkPopupMenu.h"
#include "host/core/Messages.h"

namespace host::gtk {
namespace {

// Small and capital letters share one virtual key, and neither implies Shift: letter case is left
// to the event's modifiers. ISO_Left_Tab is the one entry that implies it, because X sends that
// key value for Shift+Tab and the virtual key alone would read as a plain Tab.
TEST(GtkKeyMap, MapsKeyValuesToVirtualKeys) {
  struct Case {
    unsigned Keyval;
    std::uint16_t Key;
    bool ImpliesShift;
  };
  // Codes written as numbers follow the Windows layout: letters and digits use their ASCII
  // capitals and digits, and F12 is VK_F1 + 11 = 0x7B. Keypad Enter and right Shift fold into the
  // general key.
  const Case cases[] = {
      {GDK_KEY_a, 0x41, false},           {GDK_KEY_z, 0x5A, false},         {GDK_KEY_A, 0x41, false},
      {GDK_KEY_Z, 0x5A, false},           {GDK_KEY_0, 0x30, false},         {GDK_KEY_9, 0x39, false},
      {GDK_KEY_F1, VK_F1, false},         {GDK_KEY_F12, 0x7B, false},       {GDK_KEY_Return, VK_RETURN, false},
      {GDK_KEY_KP_Enter, VK_RETURN, false}, {GDK_KEY_Tab, VK_TAB, false},   {GDK_KEY_ISO_Left_Tab, VK_TAB, true},
      {GDK_KEY_Escape, VK_ESCAPE, false}, {GDK_KEY_space, VK_SPACE, false}, {GDK_KEY_Left, VK_LEFT, false},
      {GDK_KEY_Up, VK_UP, false},         {GDK_KEY_Right, VK_RIGHT, false}, {GDK_KEY_Down, VK_DOWN, false},
      {GDK_KEY_Home, VK_HOME, false},     {GDK_KEY_End, VK_END, false},     {GDK_KEY_Page_Up, VK_PRIOR, false},
      {GDK_KEY_Page_Down, VK_NEXT, false}, {GDK_KEY_BackSpace, VK_BACK, false}, {GDK_KEY_Delete, VK_DELETE, false},
      {GDK_KEY_Insert, VK_INSERT, false}, {GDK_KEY_Shift_R, VK_SHIFT, false}, {GDK_KEY_Control_L, VK_CONTROL, false},
      {GDK_KEY_Alt_L, VK_MENU, false},
  };
  for (const Case& c : cases) {
    const auto mapped = VirtualKeyFromKeyval(c.Keyval);
    // Ends the test here, since the next two lines dereference the optional.
    ASSERT_TRUE(mapped.has_value()) << gdk_keyval_name(c.Keyval);
    EXPECT_EQ(mapped->Key, c.Key) << gdk_keyval_name(c.Keyval);
    EXPECT_EQ(mapped->ImpliesShift, c.ImpliesShift) << gdk_keyval_name(c.Keyval);
  }
}

// An empty optional means there is no virtual key, which differs from a mapping to key 0. F13 pins
// the end of the function key range just after F12.
TEST(GtkKeyMap, LeavesKeysWithoutCodeUnmapped) {
  for (unsigned keyval : {GDK_KEY_VoidSymbol, GDK_KEY_adiaeresis, GDK_KEY_F13, GDK_KEY_Caps_Lock})
    EXPECT_FALSE(VirtualKeyFromKeyval(keyval).has_value()) << gdk_keyval_name(keyval);
}

// GDK reports the modifiers as they were just before the event, while the expected state is the
// one after it. A pressed modifier key therefore has to be added and a released one removed:
// Shift_L pressed with modifiers 0 gives ssShift, and released with GDK_SHIFT_MASK gives nothing.
TEST(GtkKeyMap, KeyEventShiftState) {
  struct Case {
    const char* What;
    unsigned Modifiers;
    unsigned Keyval;
    bool Pressed;
    TShiftState Expected;
  };
  const Case cases[] = {
      {"ctrl+f", GDK_CONTROL_MASK, GDK_KEY_f, true, {TShiftFlag::ssCtrl}},
      {"shift+alt+x", GDK_SHIFT_MASK | GDK_MOD1_MASK, GDK_KEY_X, true, {TShiftFlag::ssShift, TShiftFlag::ssAlt}},
      {"held mouse buttons do not count", GDK_BUTTON1_MASK | GDK_BUTTON3_MASK, GDK_KEY_a, true, {}},
      {"shift+tab arrives as ISO_Left_Tab", GDK_SHIFT_MASK, GDK_KEY_ISO_Left_Tab, true, {TShiftFlag::ssShift}},
      {"Shift pressed counts itself", 0, GDK_KEY_Shift_L, true, {TShiftFlag::ssShift}},
      {"Shift released no longer counts", GDK_SHIFT_MASK, GDK_KEY_Shift_L, false, {}},
      {"Control pressed with Shift held", GDK_SHIFT_MASK, GDK_KEY_Control_R, true,
       {TShiftFlag::ssShift, TShiftFlag::ssCtrl}},
      {"Alt released", GDK_MOD1_MASK | GDK_CONTROL_MASK, GDK_KEY_Alt_L, false, {TShiftFlag::ssCtrl}},
  };
  for (const Case& c : cases) {
    const auto mapped = VirtualKeyFromKeyval(c.Keyval);
    ASSERT_TRUE(mapped.has_value()) << c.What;
    // Takes the whole mapping rather than the bare key, so that ImpliesShift can contribute to the
    // state as well.
    EXPECT_EQ(KeyEventShiftState(c.Modifiers, *mapped, c.Pressed).Bits(), c.Expected.Bits()) << c.What;
  }
}

// Unlike the key events above, where held mouse buttons are dropped, pointer events keep them. GDK
// numbers the middle button 2 and the right one 3.
TEST(GtkKeyMap, PointerShiftStateKeepsButtons) {
  const TShiftState s = ShiftStateFromModifiers(GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_SHIFT_MASK);
  EXPECT_EQ(s.Bits(),
            (TShiftState{TShiftFlag::ssLeft, TShiftFlag::ssMiddle, TShiftFlag::ssRight, TShiftFlag::ssShift}).Bits());
}

TEST(GtkPopupMenu, MnemonicLabels) {
  struct Case {
    const char* Caption;
    const char* Label;
  };
  // "&&&x" reads from the left: the first pair is a literal ampersand, the third marks x, giving
  // "&_x". A literal underscore must be doubled or GTK would take it as a mnemonic mark. In "a&_b"
  // the mark is dropped and the underscore stays escaped, and an ampersand at the end has nothing
  // to mark and vanishes.
  const Case cases[] = {
      {"&Funny", "_Funny"},  {"This ", "This "},     {"B&&C", "B&C"},   {"snake_case", "snake__case"},
      {"a&_b", "a__b"},      {"end&", "end"},        {"&&&x", "&_x"},   {"", ""},
      {"x&y&z", "x_y_z"},
  };
  for (const Case& c : cases) EXPECT_EQ(MnemonicLabel(c.Caption), c.Label) << c.Caption;
}

// A 3 × 2 screen with distinct channels in every pixel.
struct TScreenFixture {
  std::vector<gfx::TRGB24> Pixels{{0x01, 0x02, 0x03}, {0x11, 0x12, 0x13}, {0x21, 0x22, 0x23},
                                  {0x31, 0x32, 0x33}, {0x41, 0x42, 0x43}, {0x51, 0x52, 0x53}};
  // Points into Pixels, so Pixels must be declared first and must not be resized; a copied fixture
  // would still refer to the original's pixels. The stride is 3 pixels of 3 bytes, with no
  // padding.
  gfx::TPixelRows Rows{reinterpret_cast<std::uint8_t*>(Pixels.data()), 3 * 3, 3, 2};
};

// Reads through memcpy because the byte buffer is not an array of words. The result is in native
// byte order, as cairo defines its pixels, so the expected values hold on either endianness. The
// caller keeps x and y within the buffer.
std::uint32_t WordAt(const std::vector<std::uint8_t>& bytes, std::ptrdiff_t stride, int x, int y) {
  std::uint32_t word = 0;
  std::memcpy(&word, bytes.data() + stride * y + 4 * x, sizeof word);
  return word;
}

TEST(GtkPixelCopy, PutsRedGreenBlueIntoTheirBitsOpaque) {
  TScreenFixture screen;
  constexpr std::ptrdiff_t stride = 16;  // wider than the row, as cairo may pad
  // The 0xEE fill makes a stray write into the padding visible.
  std::vector<std::uint8_t> bytes(stride * 2, 0xEE);
  const gfx::TRect copied = CopyRowsToRgb24(screen.Rows, TRgb24Image{bytes, 3, 2, stride}, gfx::TRect{0, 0, 3, 2});
  EXPECT_EQ(copied, (gfx::TRect{0, 0, 3, 2}));
  // The pixel {0x01, 0x02, 0x03} has its first channel in the low byte and its third in bits 16 to
  // 23, below an opaque 0xFF.
  EXPECT_EQ(WordAt(bytes, stride, 0, 0), 0xFF030201u);
  EXPECT_EQ(WordAt(bytes, stride, 2, 0), 0xFF232221u);
  EXPECT_EQ(WordAt(bytes, stride, 1, 1), 0xFF434241u);
  EXPECT_EQ(bytes[12], 0xEE) << "padding after the row is left alone";
}

TEST(GtkPixelCopy, CopiesOnlyTheAreaCutToBothImages) {
  TScreenFixture screen;
  constexpr std::ptrdiff_t stride = 8;
  std::vector<std::uint8_t> bytes(stride * 2, 0);  // a 2 × 2 target, smaller than the screen
  // The top is raised from -5 to 0 and the right edge cut from 9 to the target's width of 2, which
  // leaves the single pixel (1, 0). Uncut, the negative row would address memory before both
  // buffers.
  const gfx::TRect copied = CopyRowsToRgb24(screen.Rows, TRgb24Image{bytes, 2, 2, stride}, gfx::TRect{1, -5, 9, 1});
  EXPECT_EQ(copied, (gfx::TRect{1, 0, 2, 1}));
  EXPECT_EQ(WordAt(bytes, stride, 0, 0), 0u);
  EXPECT_EQ(WordAt(bytes, stride, 1, 0), 0xFF131211u);
  EXPECT_EQ(WordAt(bytes, stride, 1, 1), 0u);
}

// Rows long enough for whole groups of four pixels and a rest, from any first column: each
// word holds its own pixel.
TEST(GtkPixelCopy, CopiesLongRowsPixelByPixel) {
  // From column 0 there are 11 pixels, two groups of four and a rest of 3; from column 1 a rest of
  // 2; from column 3 exactly two groups and no rest.
  constexpr int width = 11;
  std::vector<gfx::TRGB24> pixels(width);
  // The channel offsets 0, 0x40 and 0x80 keep the three ranges apart, so a swapped channel or a
  // shifted column shows up. Column 5 becomes 0xFF854505.
  for (int x = 0; x < width; ++x)
    pixels[x] = gfx::TRGB24{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(0x40 + x), static_cast<std::uint8_t>(0x80 + x)};
  const gfx::TPixelRows rows{reinterpret_cast<std::uint8_t*>(pixels.data()), 3 * width, width, 1};
  for (const int left : {0, 1, 3}) {
    std::vector<std::uint8_t> bytes(4 * width, 0);
    CopyRowsToRgb24(rows, TRgb24Image{bytes, width, 1, 4 * width}, gfx::TRect{left, 0, width, 1});
    for (int x = 0; x < width; ++x)
      EXPECT_EQ(WordAt(bytes, 4 * width, x, 0), x < left ? 0u : 0xFF000000u | (0x80u + x) << 16 | (0x40u + x) << 8 | x)
          << "from column " << left << ", at " << x;
  }
}

// Two rows at stride 12 need 24 bytes and there are 10. In the second call the stride of 4 is also
// shorter than a row of 3 × 4 = 12 bytes. The empty rectangle tells the caller that nothing was
// copied.
TEST(GtkPixelCopy, RefusesATargetTooSmallForItsSize) {
  TScreenFixture screen;
  std::vector<std::uint8_t> bytes(10, 0);
  EXPECT_TRUE(CopyRowsToRgb24(screen.Rows, TRgb24Image{bytes, 3, 2, 12}, gfx::TRect{0, 0, 3, 2}).IsEmpty());
  EXPECT_TRUE(CopyRowsToRgb24(screen.Rows, TRgb24Image{bytes, 3, 2, 4}, gfx::TRect{0, 0, 3, 2}).IsEmpty());
}

}  // namespace
}  // namespace host::gtk
