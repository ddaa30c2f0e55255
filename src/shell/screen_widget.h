#pragma once

#include <QWidget>
#include <optional>
#include <span>
#include <vector>

#include "platform/image.h"
#include "shell/screen_kit.h"

namespace lumenfold {

struct Program;
struct Shell;

// One window painted from art with image buttons. Subclasses give their
// button table and actions; painting, the pressed look, the click and the
// strict hit test are shared here.
class ScreenWidget : public QWidget {
  Q_OBJECT

 public:
  ScreenWidget(Shell& shell, const char* className, const QString& title, QWidget* parent,
               Qt::WindowFlags flags = {});

  // Paints background, buttons and extras onto any surface (used by the
  // paint event and by tests that look at a screen's pixels).
  void PaintScreen(Surface& surface);

 protected:
  virtual std::span<const Button> Buttons() const { return {}; }
  // The background art; a screen without one paints nothing at all.
  virtual std::optional<Art> Background() const { return std::nullopt; }
  // A selected choice shows its second art.
  virtual bool IsSelected(const Button&) const { return false; }
  virtual bool GivesPressFeedback(const Button&) const { return true; }
  // The main menu clicks before showing the pressed art.
  virtual bool ClickBeforePressedArt() const { return false; }
  // The rectangle a press is tested against; the release uses the button's.
  virtual HitRect PressRect(const Button& button) const { return button.hit; }
  virtual void RunAction(int /*action*/) {}
  // Whatever a screen draws over its buttons (thumbnails, labels).
  virtual void PaintExtras(Surface& /*surface*/) {}

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  // The press and release rules, for screens that filter their events.
  void PressAt(QPoint point);
  void ReleaseAt(QPoint point);
  void DrawButton(Surface& surface, const Button& button, bool pressed) const;
  const Image* ArtImage(Art art) const;

  Shell& shell_;
  Program& program_;

 private:
  std::vector<const Button*> pressed_;
};

}  // namespace lumenfold
