#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "support/temp_install.h"
#include "ui/back_window.h"
#include "ui/screen_widget.h"
#include "ui/window_set.h"

namespace lumenfold::testing {

// Every art its own flat colour, so that a pixel tells which art is drawn
// there: backgrounds fill the screen, button art is 8x8.
inline QColor ArtColor(Art art) {
  return QColor(10 + int(art), 90, 200);
}
inline constexpr QColor kNoArt{0, 0, 0};

inline void FillArtSet(ArtSet& artSet) {
  for (std::size_t i = 0; i < kArtCount; ++i) {
    const Art art = Art(i);
    const bool background = i <= std::size_t(kLastArtBeforeThumbnail) || art == Art::PopFontBg;
    Image image(background ? QSize(800, 600) : QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    image.fill(ArtColor(art));
    artSet[art] = image;
  }
}

// Every window-level test: a program over scripted services with its whole
// window set, shown unless the test says otherwise.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install.LoadSettings();
    PrepareProgram();
    CreateWindowSet(shell, {1024, 768});
    if (!ShowsWindows()) return;
    shell.windows.back->show();
    // repaint() paints only a window that is on the screen.
    if (WaitsForExposure()) {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.windows.back.get()));
    }
  }

  // Before the windows exist: the art, settings and services the test
  // needs. By default every art is its own flat colour and a click sound is
  // on disk.
  virtual void PrepareProgram() {
    install.WriteFile("GameArt/click.wav", QByteArray("RIFF....WAVE"));
    FillArtSet(install.program.art);
  }
  virtual bool ShowsWindows() const { return true; }
  // Tests that watch the window's first paint themselves start before it.
  virtual bool WaitsForExposure() const { return true; }

  Program& program() { return install.program; }
  ScriptedServices& services() { return install.services; }

  // What the screen would paint now.
  QImage Paint(ScreenWidget* screen) {
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    Surface surface(&image);
    screen->PaintScreen(surface);
    return image;
  }

  // What is on the display now: the back window's backing store, with
  // nothing painted anew.
  QImage OnScreen() {
    QWidget* back = shell.windows.back.get();
    return back->screen()->grabWindow(back->winId(), 0, 0, 800, 600).toImage();
  }

  void Click(QWidget* screen, QPoint at) { QTest::mouseClick(screen, Qt::LeftButton, {}, at); }

  TempInstall install;
  Shell shell{install.program, nullptr, {}};
};

}  // namespace lumenfold::testing
