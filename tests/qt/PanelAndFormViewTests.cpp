// GlassQt::VistaPanel with glass buttons inside it, GlassQt::FormView, and .ui files naming
// both widgets read through QUiLoader with the Designer plugin.
#include <QApplication>
#include <QBuffer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QUiLoader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GlassQt.h"
#include "QtFormRender.h"
#include "QtTestWidgets.h"

namespace GlassQt::testing {
namespace {

// The %1 sits at the start of a line, right after the Frames line, so it takes either nothing or
// one whole property line with its own line break. The values must match those TPanelWindow sets
// on its widgets, since the two pictures are compared pixel by pixel. Colours here are written
// blue, green, red: $00F0D8B0 is QColor(0xB0, 0xD8, 0xF0) there.
constexpr const char* kPanelForm =
    "object Form1: TForm\n"
    "  ClientWidth = 160\n  ClientHeight = 60\n  Color = clWhite\n"
    "  Font.Name = 'DejaVu Sans'\n  Font.Height = -12\n"
    "  object Panel1: TluVistaPanel\n"
    "    Left = 0\n    Top = 0\n    Width = 160\n    Height = 60\n"
    "    Style = vgGlass\n    Color1 = clWhite\n    Color2 = $00F0D8B0\n    Color3 = $00E0B070\n"
    "    Color4 = $00C08040\n    Frames = [frBottom]\n%1"
    "    object Button1: TluGlassButton\n"
    "      Left = 30\n      Top = 15\n      Width = 100\n      Height = 30\n"
    "      Caption = 'Funny'\n      Flat = False\n      Glossy = True\n"
    "    end\n"
    "  end\n"
    "end\n";

struct TPanelWindow {
  // inContainer: the button lies in a plain QWidget (which paints nothing) on the panel.
  explicit TPanelWindow(int opacity, bool inContainer = false) {
    window.setFixedSize(160, 60);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    panel = new GlassQt::VistaPanel(&window);  // owned by the window
    panel->setGeometry(0, 0, 160, 60);
    panel->setProperty("style", "vgGlass");
    panel->setColor1(Qt::white);
    panel->setColor2(QColor(0xB0, 0xD8, 0xF0));
    panel->setColor3(QColor(0x70, 0xB0, 0xE0));
    panel->setColor4(QColor(0x40, 0x80, 0xC0));
    panel->setFrames(GlassQt::VistaPanel::frBottom);
    panel->setOpacity(opacity);
    QWidget* holder = panel;
    QPoint at(30, 15);
    if (inContainer) {
      holder = new QWidget(panel);  // owned by the panel
      holder->setGeometry(20, 10, 120, 40);
      at -= holder->pos();
    }
    button = new GlassQt::GlassButton("Funny", holder);  // owned by its holder
    button->setFont(TestFont());
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(QRect(at, QSize(100, 30)));
    button->setFlat(false);
    button->setGlossy(true);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    PointerAway(button);
  }
  QWidget window;
  GlassQt::VistaPanel* panel = nullptr;
  GlassQt::GlassButton* button = nullptr;
};

struct TPanelCase {
  int Opacity;
  bool InContainer;
};

class PanelWithButton : public ::testing::TestWithParam<TPanelCase> {};

// Opaque, the panel paints every pixel; translucent, it shows the window beneath it too. A
// container that paints nothing between panel and button changes no pixel.
TEST_P(PanelWithButton, PanelAndButtonEqualFormrendersPanelAndButtonForm) {
  const int opacity = GetParam().Opacity;
  TPanelWindow w(opacity, GetParam().InContainer);
  const QString opacityLine = opacity == 255 ? QString() : QString("    Opacity = %1\n").arg(opacity);
  const QString form = QString(kPanelForm).arg(opacityLine);
  const QImage button = RenderControl(form, "Button1");
  const QImage panel = RenderControl(form, "Panel1");
  ASSERT_FALSE(button.isNull());
  ASSERT_FALSE(panel.isNull());
  EXPECT_EQ(FirstDifference(Pixels(w.button->grab().toImage()), button), std::string());
  // The panel's picture holds its children, as formrender's does.
  EXPECT_EQ(FirstDifference(Pixels(w.panel->grab().toImage()), panel), std::string());
}

INSTANTIATE_TEST_SUITE_P(Opacities, PanelWithButton,
                         ::testing::Values(TPanelCase{255, false}, TPanelCase{140, false}, TPanelCase{255, true},
                                         TPanelCase{140, true}),
                         [](const ::testing::TestParamInfo<TPanelCase>& info) {
                           return std::to_string(info.param.Opacity) + (info.param.InContainer ? "_in_container" : "");
                         });

// What the window shows (Qt's backing store), not a fresh render of the widget.
QImage OnScreen(QWidget& window, const QRect& area) {
  // Changed properties lead to paint events that wait in the queue. They have to be handled first,
  // or the grab would show the picture from before the change.
  QApplication::processEvents();
  return Pixels(window.screen()->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height()).toImage());
}

// WCAG's relative luminance of a pixel.
double Luminance(QRgb pixel) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

// Under a dark palette (white button text) a glass button on the pale panel still reads:
// its caption's darkest pixel stands at least 4.5:1 against the panel beneath.
TEST(VistaPanelWidget, ACaptionReadsOverThePalePanelUnderADarkPalette) {
  const QPalette saved = QApplication::palette();
  QPalette dark = saved;
  dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::WindowText, Qt::white);
  QApplication::setPalette(dark);
  {
    TPanelWindow w(255);
    const QImage button = w.button->grab().toImage();
    const QImage panel = w.panel->grab().toImage();
    double beneath = 0;
    for (int x = 0; x < 100; ++x) beneath += Luminance(panel.pixel(30 + x, 8)) / 100;
    double darkest = 1;
    for (int y = 8; y < 22; ++y)
      for (int x = 30; x < 70; ++x) darkest = std::min(darkest, Luminance(button.pixel(x, y)));
    EXPECT_GE((beneath + 0.05) / (darkest + 0.05), 4.5) << "beneath " << beneath << ", darkest " << darkest;
  }
  QApplication::setPalette(saved);
}

// A dark palette for the whole application: white text of every role on dark grey.
struct TDarkPalette {
  TDarkPalette() {
    QPalette dark = saved;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    for (const QPalette::ColorRole text : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
      dark.setColor(text, Qt::white);
    QApplication::setPalette(dark);
    QApplication::processEvents();  // the widgets hear of it
  }
  ~TDarkPalette() {
    QApplication::setPalette(saved);
    QApplication::processEvents();
  }
  TDarkPalette(const TDarkPalette&) = delete;
  TDarkPalette& operator=(const TDarkPalette&) = delete;
  const QPalette saved = QApplication::palette();
};

// The mean luminance of what lies beside the button at (30, 15, 100, 30): four columns each
// side over its rows, the panel or form it lies on.
double BesideTheButton(const QImage& image) {
  double sum = 0;
  int count = 0;
  for (int y = 15; y < 45; ++y)
    for (const int x : {26, 27, 28, 29, 130, 131, 132, 133}) {
      sum += Luminance(image.pixel(x, y));
      ++count;
    }
  return sum / count;
}

// The contrast of the caption's inkiest pixel (the one farthest from beneath) against beneath.
double CaptionContrast(const QImage& image, double beneath) {
  double best = 1;
  for (int y = 15 + 8; y < 15 + 22; ++y)
    for (int x = 30 + 30; x < 30 + 70; ++x) {
      const double pixel = Luminance(image.pixel(x, y));
      best = std::max(best, (std::max(pixel, beneath) + 0.05) / (std::min(pixel, beneath) + 0.05));
    }
  return best;
}

// kPanelForm on the theme's button face, the panel's own lines added.
QString PanelOnButtonFace(const char* panelLines) {
  return QString(kPanelForm).replace("Color = clWhite", "Color = clBtnFace").arg(panelLines);
}

struct TDarkForm {
  const char* Name;
  const char* PanelLines;
};

class FormViewUnderADarkPalette : public ::testing::TestWithParam<TDarkForm> {};

// Under a dark palette (white text of the theme) the captions of a form view still read: the
// inkiest pixel of the caption stands at least 4.5:1 against what lies beneath the button,
// black over a pale panel, the palette's white over the dark form. So it is for a view shown
// when the palette changes, and for one loaded under it.
TEST_P(FormViewUnderADarkPalette, CaptionsRead) {
  const QString description = PanelOnButtonFace(GetParam().PanelLines);
  GlassQt::FormView view;
  ASSERT_TRUE(view.loadText(description));
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const TDarkPalette dark;
  for (const bool reloaded : {false, true}) {
    if (reloaded) {
      ASSERT_TRUE(view.loadText(description));
    }
    const QImage shown = view.grab().toImage();
    const double beneath = BesideTheButton(shown);
    EXPECT_GE(CaptionContrast(shown, beneath), 4.5)
        << (reloaded ? "loaded under it" : "after the palette changed") << ", beneath " << beneath;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Beneath, FormViewUnderADarkPalette,
    ::testing::Values(TDarkForm{"PalePanel", ""},
                      // The panel as clear as glass: the dark form shows through it.
                      TDarkForm{"ClearPanelOverTheDarkForm", "    Opacity = 0\n"}),
    [](const ::testing::TestParamInfo<TDarkForm>& info) { return std::string(info.param.Name); });

// The black a dark palette gave a caption is the view's, not the description's: a colour the
// program sets since stays, and the light palette gives the theme's colour back.
TEST(FormViewUnderADarkPaletteColours, GivenColoursStayAndTheThemesComesBack) {
  GlassQt::FormView view;
  ASSERT_TRUE(view.loadText(PanelOnButtonFace("")));
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const auto fontColour = [&view] { return view.controlProperty("Button1", "Font.Color").toStdString(); };
  {
    const TDarkPalette dark;
    EXPECT_EQ(fontColour(), "clBlack");
  }
  EXPECT_EQ(fontColour(), "clWindowText");
  EXPECT_EQ(view.controlProperty("Button1", "ParentFont").toStdString(), "True");
  {
    const TDarkPalette dark;
    ASSERT_TRUE(view.setControlProperty("Button1", "Font.Color", "clRed"));
  }
  EXPECT_EQ(fontColour(), "clRed");
}

// After the panel's setters nothing here touches the button or asks it to repaint. Its pixels on
// the screen can become right only if the panel's change leads to a repaint of the button too.
TEST(VistaPanelWidget, AChangeOfThePanelReachesTheGlassButtonsOnIt) {
  TPanelWindow w(255);
  const QRect buttonArea(30, 15, 100, 30);
  const QImage before = OnScreen(w.window, buttonArea);
  // The starting point: screen and fresh render agree, so a difference at the end comes from the
  // change and not from the two ways of taking the picture.
  EXPECT_EQ(FirstDifference(before, Pixels(w.button->grab().toImage())), std::string());
  w.panel->setPanelStyle(GlassQt::VistaPanel::vgSimple);
  w.panel->setColor1(QColor(200, 20, 20));
  w.panel->setColor2(QColor(120, 0, 0));
  const QImage after = OnScreen(w.window, buttonArea);
  // Both checks are needed. This one shows that the change is visible in the button's area at all;
  // the next one shows that the screen holds the new look and not a stale or half-updated one.
  EXPECT_NE(FirstDifference(before, after), std::string());
  EXPECT_EQ(FirstDifference(after, Pixels(w.button->grab().toImage())), std::string());
}

TEST(VistaPanelWidget, PropertiesCarryTheStoredNames) {
  GlassQt::VistaPanel panel;
  EXPECT_TRUE(panel.setProperty("style", "vgSimple"));
  EXPECT_EQ(panel.panelStyle(), GlassQt::VistaPanel::vgSimple);
  // A flags property accepts its key names joined by "|", and the result must equal the same flags
  // combined in code.
  EXPECT_TRUE(panel.setProperty("frames", "frLeft|frBottom"));
  EXPECT_EQ(panel.frames(), GlassQt::VistaPanel::Frames(GlassQt::VistaPanel::frLeft | GlassQt::VistaPanel::frBottom));
  // An opacity beyond the range is accepted and cut to the limit: setProperty returns true for 300
  // and the panel then holds 255.
  EXPECT_TRUE(panel.setProperty("opacity", 300));
  EXPECT_EQ(panel.opacity(), 255);
}

// OkButton covers x 20 to 99 and OtherButton x 110 to 189, both y 20 to 49. GlossyLevel, Flat,
// ShadowStyle and the font are left out on purpose of the tests below, which read their defaults;
// adding them here changes what those tests expect.
constexpr const char* kViewForm =
    "object ViewForm: TForm\n"
    "  ClientWidth = 200\n  ClientHeight = 80\n  Color = clBtnFace\n"
    "  object OkButton: TluGlassButton\n"
    "    Left = 20\n    Top = 20\n    Width = 80\n    Height = 30\n    Caption = '&Ok'\n    TabStop = True\n"
    "  end\n"
    "  object OtherButton: TluGlassButton\n"
    "    Left = 110\n    Top = 20\n    Width = 80\n    Height = 30\n    Caption = 'Other'\n    TabStop = True\n"
    "  end\n"
    "end\n";

TEST(FormViewWidget, ShowsTheFormAndReportsClicksByName) {
  GlassQt::FormView view;
  ASSERT_TRUE(view.loadText(kViewForm)) << view.errorString().toStdString();
  // The hint is the form's ClientWidth and ClientHeight, and the names come in the order of the
  // description.
  EXPECT_EQ(view.sizeHint(), QSize(200, 80));
  EXPECT_EQ(view.controlNames(), QStringList({"OkButton", "OtherButton"}));
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QSignalSpy clicked(&view, &GlassQt::FormView::controlClicked);
  // The middle of OtherButton: 110 + 80 / 2 = 150 and 20 + 30 / 2 = 35. The click is sent to the
  // view itself, which has to work out the control under that point.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(150, 35));
  ASSERT_EQ(clicked.count(), 1);
  // The first index picks the emitted signal, the second its argument, here the control's name.
  EXPECT_EQ(clicked.at(0).at(0).toString(), QString("OtherButton"));
}

TEST(FormViewWidget, ReadsAndSetsPublishedPropertiesByName) {
  GlassQt::FormView view;
  ASSERT_TRUE(view.loadText(kViewForm));
  // This view is not shown, so it gets the form's size by hand before it is grabbed.
  view.resize(200, 80);
  const QImage before = Pixels(view.grab().toImage());
  // Values come back as text in the syntax of a description, which is why the caption keeps its
  // quotes. The form sets neither GlossyLevel nor a font, so 37 and -11 are defaults, and the dot
  // in Font.Height reaches into a nested property.
  EXPECT_EQ(view.controlProperty("OkButton", "GlossyLevel"), QString("37"));
  EXPECT_EQ(view.controlProperty("OkButton", "Caption"), QString("'&Ok'"));
  EXPECT_EQ(view.controlProperty("OkButton", "Font.Height"), QString("-11"));
  ASSERT_TRUE(view.setControlProperty("OkButton", "Flat", "False"));
  EXPECT_EQ(view.controlProperty("OkButton", "Flat"), QString("False"));
  // Reading the value back would not prove that the drawing uses it; the changed picture does.
  EXPECT_NE(FirstDifference(before, Pixels(view.grab().toImage())), std::string());
  ASSERT_TRUE(view.setControlProperty("OkButton", "ShadowStyle", "ssDrop"));
  EXPECT_EQ(view.controlProperty("OkButton", "ShadowStyle"), QString("ssDrop"));
}

// One access that must fail. A null Value selects controlProperty(), anything else
// setControlProperty().
struct TBadAccess {
  const char* Control;
  const char* Property;
  const char* Value;  // null: a read
  const char* Error;  // part of the message
};

class FormViewErrors : public ::testing::TestWithParam<TBadAccess> {};

TEST_P(FormViewErrors, NameTheProblemAndChangeNothing) {
  const TBadAccess& bad = GetParam();
  GlassQt::FormView view;
  ASSERT_TRUE(view.loadText(kViewForm));
  if (bad.Value == nullptr) {
    // An empty string is all a failed read returns, so the reason has to come from errorString(),
    // checked below for reads and sets alike.
    EXPECT_EQ(view.controlProperty(bad.Control, bad.Property), QString());
  } else {
    EXPECT_FALSE(view.setControlProperty(bad.Control, bad.Property, bad.Value));
  }
  EXPECT_TRUE(view.errorString().contains(bad.Error)) << view.errorString().toStdString();
  // ssNone is the default, as kViewForm sets no ShadowStyle. After the ssSideways row this shows
  // that the refused value was not stored.
  EXPECT_EQ(view.controlProperty("OkButton", "ShadowStyle"), QString("ssNone"));
}

INSTANTIATE_TEST_SUITE_P(
    Accesses, FormViewErrors,
    ::testing::Values(TBadAccess{"NoSuch", "Caption", nullptr, "no component named 'NoSuch'"},
                    TBadAccess{"OkButton", "NoSuch", nullptr, "no published property 'NoSuch'"},
                    TBadAccess{"OkButton", "ShadowStyle", "ssSideways", "ShadowStyle"},
                    TBadAccess{"OkButton", "GlossyLevel", "'text'", "GlossyLevel"},
                    TBadAccess{"NoSuch", "Caption", "'x'", "no component named 'NoSuch'"}));

TEST(FormViewWidget, RefusesABadDescriptionAndKeepsWhatItShowed) {
  GlassQt::FormView view;
  ASSERT_TRUE(view.loadText(kViewForm));
  EXPECT_FALSE(view.loadText("object Broken: TForm\n  Width = \nend\n", "broken.form"));
  EXPECT_TRUE(view.errorString().contains("broken.form")) << view.errorString().toStdString();
  EXPECT_EQ(view.controlNames(), QStringList({"OkButton", "OtherButton"}));
  EXPECT_FALSE(view.load("/no/such/file.form"));
  EXPECT_TRUE(view.errorString().contains("/no/such/file.form"));
  // A root that is no form is refused where the reader refuses it, with its place.
  EXPECT_FALSE(view.loadText("object Lone: TluGlassButton\nend\n", "lone.form"));
  EXPECT_EQ(view.errorString(), QString("lone.form:1:1: expected a form as the root, found TluGlassButton"));
  EXPECT_EQ(view.controlNames(), QStringList({"OkButton", "OtherButton"}));
}

TEST(FormViewWidget, LoadsFromAFile) {
  GlassQt::FormView view;
  // GLASS_SOURCE_DIR is a string literal that the compiler joins with the rest of the path, so the
  // test reads the example in the source tree.
  ASSERT_TRUE(view.load(GLASS_SOURCE_DIR "/examples/second.form")) << view.errorString().toStdString();
  EXPECT_TRUE(view.controlNames().contains("CloseButton"));
  EXPECT_EQ(view.source(), QString(GLASS_SOURCE_DIR "/examples/second.form"));
}

// Saves of a watched source: a new file renamed over it, a broken save written in place (the
// form stays, the error names the file's line), a repaired one; switched off, saves are not seen.
TEST(FormViewWidget, WatchShowsEachSaveOfItsSource) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("view.form");
  const auto save = [&](const QString& text, bool byRename) {
    const QString written = byRename ? dir.filePath("view.form.new") : path;
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    if (byRename) {
      ASSERT_EQ(std::rename(written.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
    }
  };
  const QString form = QString::fromUtf8(kViewForm);
  save(form, false);
  GlassQt::FormView view;
  ASSERT_TRUE(view.load(path)) << view.errorString().toStdString();
  view.setWatch(true);
  EXPECT_TRUE(view.watch());
  QSignalSpy failed(&view, &GlassQt::FormView::reloadFailed);
  const auto caption = [&] { return view.controlProperty("OkButton", "Caption"); };

  save(QString(form).replace("'&Ok'", "'&Yes'"), true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return caption() == "'&Yes'"; }, 5000)) << caption().toStdString();

  save("object ViewForm: TForm\n  ClientWidth = \nend\n", false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, 5000));
  EXPECT_TRUE(failed.at(0).at(0).toString().startsWith(path + ":3:1: ")) << failed.at(0).at(0).toString().toStdString();
  EXPECT_EQ(caption(), QString("'&Yes'"));
  EXPECT_EQ(view.source(), path);

  save(QString(form).replace("'&Ok'", "'&Again'"), false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return caption() == "'&Again'"; }, 5000)) << caption().toStdString();

  view.setWatch(false);
  save(form, true);
  QTest::qWait(700);
  EXPECT_EQ(caption(), QString("'&Again'"));
  EXPECT_EQ(failed.count(), 1);
}

TEST(FormViewWidget, LoadsFromAQtResource) {
  GlassQt::FormView view;
  ASSERT_TRUE(view.load(":/forms/second.form")) << view.errorString().toStdString();
  EXPECT_TRUE(view.controlNames().contains("CloseButton"));
  EXPECT_EQ(view.sizeHint(), QSize(240, 120));
  QSignalSpy clicked(&view, &GlassQt::FormView::controlClicked);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(120, 59));
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.at(0).at(0).toString(), QString("CloseButton"));
}

TEST(UiFiles, LoadBothWidgetsWithTheirPropertiesThroughQUiLoader) {
  QUiLoader loader;
  loader.clearPluginPaths();
  loader.addPluginPath(GLASS_DESIGNER_PLUGIN_DIR);
  QFile file(GLASS_SOURCE_DIR "/examples/qt/glasswindow.ui");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::unique_ptr<QWidget> window(loader.load(&file));
  ASSERT_NE(window, nullptr) << loader.errorString().toStdString();
  auto* panel = window->findChild<GlassQt::VistaPanel*>("panel");
  auto* button = window->findChild<GlassQt::GlassButton*>("funnyButton");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QString("&Funny"));
  EXPECT_EQ(button->glossyLevel(), 50);
  EXPECT_EQ(button->shadowStyle(), GlassQt::GlassButton::ssGlow);
  EXPECT_TRUE(button->glossy());
  EXPECT_EQ(panel->panelStyle(), GlassQt::VistaPanel::vgGlass);
  EXPECT_EQ(panel->frames(), GlassQt::VistaPanel::Frames(GlassQt::VistaPanel::frBottom));
  EXPECT_EQ(button->parentWidget(), panel);
}

}  // namespace
}  // namespace GlassQt::testing
