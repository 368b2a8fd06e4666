// The form example of docs/form-syntax.md, read from the page itself: it loads as written, with
// the values, references and event it shows, and its picture reaches the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DemoFormFixture.h"
#include "host/streaming/FormReader.h"

namespace glassapp::testing {
namespace {

// The first fenced block after the "## Example" heading.
std::string ExampleOfFormSyntaxPage() {
  std::ifstream in(std::string(GLASS_SOURCE_DIR) + "/docs/form-syntax.md");
  const std::string page{std::istreambuf_iterator<char>(in), {}};
  const std::size_t heading = page.find("\n## Example\n");
  const std::size_t start = page.find("```\n", heading);
  const std::size_t end = page.find("\n```", start + 4);
  if (heading == std::string::npos || start == std::string::npos || end == std::string::npos) return {};
  return page.substr(start + 4, end - start - 4 + 1);
}

TEST(DocsFormExample, LoadsAsWritten) {
  const std::string text = ExampleOfFormSyntaxPage();
  ASSERT_FALSE(text.empty()) << "no example block on docs/form-syntax.md";
  TDemoApp demo;
  host::TCustomForm& root = LoadFormText(demo.App, demo.Registry, text, "form-syntax.md");
  auto& form = dynamic_cast<TForm1&>(root);
  EXPECT_EQ(form.ClientWidth(), 240);
  EXPECT_EQ(form.ClientHeight(), 120);
  ASSERT_NE(form.luVistaPanel4, nullptr);
  ASSERT_NE(form.luGlassButton1, nullptr);
  ASSERT_NE(form.Action1, nullptr);
  EXPECT_EQ(form.luVistaPanel4->Style(), lu::TvgStyle::vgImage);
  EXPECT_EQ(form.luVistaPanel4->Picture().Width(), 8);
  EXPECT_EQ(form.luGlassButton1->Parent(), form.luVistaPanel4);
  EXPECT_EQ(form.luGlassButton1->Action(), form.Action1);
  EXPECT_EQ(form.luGlassButton1->Caption(), "Click me... not");  // from the action
  EXPECT_EQ(form.Action1->OnExecute, host::TNotifyEvent::Bind(&form, &TForm1::Action1Execute));

  // The panel tiles the picture: its colours, not the panel's gradient colours, are on screen.
  form.Show();
  demo.App.ProcessMessages();
  const gfx::TRGB24 corner = form.Screen().Rows().Row(2)[2];
  EXPECT_GT(corner.B, corner.R) << "the picture is blue";
}

}  // namespace
}  // namespace glassapp::testing
