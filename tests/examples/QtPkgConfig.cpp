// The Qt widgets built with nothing but what `pkg-config glasscontrols-qt` says: a glass
// button "Funny" in a window, offscreen, shows and clicks.
#include <QApplication>
#include <QVBoxLayout>

#include <iostream>

#include "GlassQt.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);  // owned by the window
  auto* button = new GlassQt::GlassButton(QStringLiteral("Funny"), &window);
  layout->addWidget(button);
  int clicks = 0;
  QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
  window.show();
  button->clickByMnemonic();
  const QImage picture = button->grab().toImage();
  std::cout << "clicks: " << clicks << ", picture " << picture.width() << "x" << picture.height() << "\n";
  return clicks == 1 && picture.size() == button->size() ? 0 : 1;
}
