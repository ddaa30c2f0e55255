#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

// Every test runs with a Qt application on the offscreen platform, so that
// widgets, fonts and images behave as in the program, without a display.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // Numbers are written the same whatever the locale of the one who runs
  // the tests; a test of another locale's numbers sets its own.
  QLocale::setDefault(QLocale::c());
  return RUN_ALL_TESTS();
}
