// A Qt program with the glass widgets: the window of glasswindow.ui (a vista panel holding a
// glass button, compiled by uic) and, below it, a glass button "Funny" made in code.
//
//   glass_qt_example                    shows the window
//   glass_qt_example --check FORMRENDER checks, offscreen, what a user relies on: the button
//                                       at rest shows formrender's pixels of the same form,
//                                       glossyLevel changes its pixels, a click emits
//                                       clicked, the .ui file loads through QUiLoader
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUiLoader>
#include <QVBoxLayout>

#include <iostream>
#include <memory>

#include "GlassQt.h"
#include "ui_glasswindow.h"

namespace {

// The window: the designed part from the .ui file, and one button made here.
class TExampleWindow : public QWidget {
 public:
  TExampleWindow() {
    ui.setupUi(this);
    funny = new GlassQt::GlassButton(QStringLiteral("Funny"), this);  // owned by the window
    funny->setFixedSize(100, 30);
    funny->setFlat(false);
    layout()->addWidget(funny);
    QObject::connect(ui.funnyButton, &QAbstractButton::clicked, [this] { ++clicks; });
  }
  Ui::GlassWindow ui;
  GlassQt::GlassButton* funny = nullptr;
  int clicks = 0;
};

// Pixel by pixel: QImage's own comparison also weighs metadata such as the colour space.
bool SamePixels(const QImage& a, const QImage& b) {
  if (a.isNull() || a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

bool Check(bool ok, const char* what) {
  std::cout << (ok ? "ok:     " : "FAILED: ") << what << "\n";
  return ok;
}

// formrender's picture of a form of the window's colour holding the same button.
QImage Reference(const QString& formrender, const QColor& background, const QFont& font) {
  const QString colour = QString::asprintf("$00%02X%02X%02X", background.blue(), background.green(), background.red());
  const QString description =
      QStringLiteral("object Form1: TForm\n  ClientWidth = 100\n  ClientHeight = 30\n  Color = %1\n"
                     "  Font.Name = '%2'\n  Font.Height = -%3\n"
                     "  object Funny: TluGlassButton\n    Width = 100\n    Height = 30\n"
                     "    Caption = 'Funny'\n    Flat = False\n  end\nend\n")
          .arg(colour, font.family())
          .arg(font.pixelSize());
  QTemporaryDir directory;
  QFile form(directory.filePath("funny.form"));
  if (!form.open(QIODevice::WriteOnly)) return {};
  form.write(description.toUtf8());
  form.close();
  const QString picture = directory.filePath("funny.png");
  QProcess process;
  process.start(formrender, {"--form", form.fileName(), "--out", picture, "--control", "Funny"});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return QImage(picture).convertToFormat(QImage::Format_RGB888);
}

int RunChecks(const QString& formrender) {
  TExampleWindow window;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  window.funny->setFont(font);
  window.funny->setFocusPolicy(Qt::NoFocus);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  // At rest: the pointer away from the button (offscreen, it may start wherever).
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(window.funny, &leave);
  bool ok = true;

  const QImage atRest = window.funny->grab().toImage().convertToFormat(QImage::Format_RGB888);
  const QImage reference = Reference(formrender, window.palette().color(QPalette::Window), font);
  ok &= Check(SamePixels(atRest, reference), "the button at rest shows formrender's pixels");

  QTest::mouseMove(window.funny, QPoint(50, 15));
  const QImage hovered = window.funny->grab().toImage();
  window.funny->setProperty("glossyLevel", 50);
  ok &= Check(!SamePixels(window.funny->grab().toImage(), hovered), "glossyLevel changes the button's pixels");

  QSignalSpy clicked(window.funny, &QAbstractButton::clicked);
  QTest::mouseClick(window.funny, Qt::LeftButton, {}, QPoint(50, 15));
  ok &= Check(clicked.count() == 1, "a click emits clicked");
  QTest::mouseClick(window.ui.funnyButton, Qt::LeftButton);
  ok &= Check(window.clicks == 1, "the button of the .ui file (compiled by uic) clicks");

  QUiLoader loader;
  loader.addPluginPath(QStringLiteral(GLASS_EXAMPLE_DESIGNER_PLUGINS));
  QFile ui(QStringLiteral(GLASS_EXAMPLE_UI));
  std::unique_ptr<QWidget> loaded(ui.open(QIODevice::ReadOnly) ? loader.load(&ui) : nullptr);
  auto* loadedButton = loaded ? loaded->findChild<GlassQt::GlassButton*>("funnyButton") : nullptr;
  ok &= Check(loadedButton != nullptr && loadedButton->glossyLevel() == 50 &&
                  loaded->findChild<GlassQt::VistaPanel*>("panel") != nullptr,
              "the .ui file loads through QUiLoader with both widgets and their properties");
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() == 3 && arguments[1] == QLatin1String("--check")) return RunChecks(arguments[2]);
  if (arguments.size() != 1) {
    std::cerr << "usage: glass_qt_example [--check FORMRENDER]\n";
    return 2;
  }
  TExampleWindow window;
  window.show();
  return QApplication::exec();
}
