#include <gtest/gtest.h>

#include <QApplication>

// Every test runs with a Qt application on the offscreen platform, so that
// widgets, fonts and images behave as in the program, without a display.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
