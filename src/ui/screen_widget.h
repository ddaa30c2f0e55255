#pragma once

#include <QMouseEvent>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/image.h"
#include "ui/screen_kit.h"

namespace lumenfold {

struct Program;
struct Shell;

// One window painted from art with image buttons. Subclasses give their
// button table and actions; painting, the pressed look, the click and the
// strict hit test are shared here.
// The 800x600 pixel a mouse event's position lies in.
QPoint ScreenPixelOf(const QMouseEvent* event);

// A place on a screen the keyboard reaches: a button or one of the screen's
// own cells. Pressing it is a click at its centre, so it looks, sounds and
// acts exactly as the mouse's click does.
struct FocusStop {
  HitRect hit;
  QString name;  // what a screen reader says
  QString description;
  bool checkable = false;  // a choice of a row, or a toggle
  bool checked = false;
};

class ScreenWidget : public QWidget {
  Q_OBJECT

 public:
  ScreenWidget(Shell& shell, const char* className, const QString& title, QWidget* parent,
               Qt::WindowFlags flags = {});

  // Paints background, buttons and extras onto any surface (used by the
  // paint event and by tests that look at a screen's pixels).
  virtual void PaintScreen(Surface& surface);

  // What the keyboard can reach, in reading order: by default every shown
  // button, in table order.
  virtual std::vector<FocusStop> FocusStops() const;
  // The screen's name for a screen reader ("Main menu").
  virtual QString ScreenName() const { return windowTitle(); }
  // The stop the keyboard is on, when the screen has the focus.
  std::optional<int> FocusedStop() const;
  // Presses a stop as a click at its centre would; the right button asks
  // what a right-click asks (deleting a project).
  void PressStop(int index, Qt::MouseButton button = Qt::LeftButton);

 protected:
  virtual std::span<const Button> Buttons() const { return {}; }
  // The background art; a screen without one paints nothing at all.
  virtual std::optional<Art> Background() const { return std::nullopt; }
  // A selected choice shows its second art.
  virtual bool IsSelected(const Button&) const { return false; }
  // A choice row whose value matches none of its buttons is not drawn.
  virtual bool IsShown(const Button&) const { return true; }
  // Whether a press shows the button's second art, and whether it clicks.
  virtual bool GivesPressFeedback(const Button&) const { return true; }
  virtual bool ClicksOnPress(const Button&) const { return true; }
  // The rectangle a press is tested against; the release uses the button's.
  virtual HitRect PressRect(const Button& button) const { return button.hit; }
  // The main menu clicks before showing the pressed art.
  virtual bool ClickBeforePressedArt() const { return false; }
  // Whether the release redraws the button before the actions run.
  virtual bool RedrawnOnRelease(const Button&) const { return true; }
  virtual void RunAction(int /*action*/) {}
  // The actions of a release at the point; by default every button hit, in
  // table order.
  virtual void RunReleaseActions(QPoint point);
  // Whatever a screen draws over its buttons (thumbnails, labels).
  virtual void PaintExtras(Surface& /*surface*/) {}
  // The button Escape presses, by its action; none where a screen has no Back.
  virtual std::optional<int> BackAction() const { return std::nullopt; }
  // The help page F1 opens: a file of the help folder with its section.
  virtual std::string HelpSection() const { return "screens.html"; }
  // The shown buttons as stops, for screens that add their own cells.
  std::vector<FocusStop> ButtonStops() const;

  // Tab, Shift+Tab, Return, Space, the arrows, Escape and F1 (a screen that
  // takes keys of its own gives it the rest). True when the key was used.
  bool HandleKeyboardKey(QKeyEvent* event);
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  // The press and release rules, for screens that filter their events.
  void PressAt(QPoint point);
  void ReleaseAt(QPoint point);
  // Paints the keyboard's focus ring over the art.
  void PaintFocusRing(Surface& surface) const;
  // Shows one button's pressed art at once, or takes it back.
  void ShowPressed(const Button& button);
  void ClearPressed(const Button& button);
  // The colour shown where no art is drawn (black unless a window says otherwise).
  void SetClassBackground(const QColor& color);
  void DrawButton(Surface& surface, const Button& button) const;
  const Image* ArtImage(Art art) const;
  // Whether the surface has more device pixels than screen pixels (HiDPI,
  // or the scaled full-screen stage).
  static bool DrawsDense(Surface& surface);
  // The picture to draw for the art: its 2x picture where the surface has
  // more device pixels than screen pixels and one exists, else ArtImage.
  const Image* DrawnArt(Surface& surface, Art art) const;
  // Whether this screen is shown with more device pixels than screen
  // pixels: a HiDPI display, or the full-screen stage scaled up.
  bool ShowsDeviceDetail() const;
  // Paints the region now, before returning, also when the screens are
  // scaled up in full-screen, so that feedback is on screen before any
  // sound or action.
  void RepaintNow(const QRegion& region);

  Shell& shell_;
  Program& program_;

 private:
  QRect ArtRect(const Button& button) const;
  // A click at the point, sent as the mouse's own press and release.
  void ClickAt(QPoint point, Qt::MouseButton button = Qt::LeftButton);
  void MoveFocus(int index);
  // The nearest stop in the arrow's direction whose row (or column) the
  // focused stop shares; none at the end of a row.
  std::optional<int> StopInDirection(int key) const;

  std::vector<const Button*> pressed_;
  int focusedStop_ = 0;
  // A press sent by PressStop is the keyboard's, not the mouse's.
  bool pressingStop_ = false;
};

}  // namespace lumenfold
