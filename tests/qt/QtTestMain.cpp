// The Qt widget tests run inside one QApplication, on the platform QT_QPA_PLATFORM names
// (offscreen unless it names one).
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef GLASS_QT_SCALE_FACTOR
  qputenv("QT_SCALE_FACTOR", GLASS_QT_SCALE_FACTOR);
#endif
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
