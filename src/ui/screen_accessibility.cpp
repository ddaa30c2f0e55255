#include "ui/screen_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "model/screen_words.h"
#include "ui/canvas_widget.h"
#include "ui/program.h"
#include "ui/screen_widget.h"

namespace lumenfold {
namespace {

// One focus stop of a screen. It has no object of its own: it asks its
// screen for the stop's words and state each time, so it is never stale.
class StopAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  StopAccessible(ScreenWidget* screen, int index) : screen_(screen), index_(index) {}

  bool isValid() const override { return Stop().has_value(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return screen_ ? screen_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return screen_ ? QAccessible::queryAccessibleInterface(screen_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text kind) const override {
    const std::optional<FocusStop> stop = Stop();
    if (!stop) return {};
    if (kind == QAccessible::Name) return stop->name;
    if (kind == QAccessible::Description) return stop->description;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    const std::optional<FocusStop> stop = Stop();
    if (!stop) return {};
    const HitRect& hit = stop->hit;
    const QRect local(hit.left, hit.top, hit.right - hit.left, hit.bottom - hit.top);
    return QRect(screen_->mapToGlobal(local.topLeft()), local.size());
  }

  QAccessible::Role role() const override { return QAccessible::PushButton; }

  QAccessible::State state() const override {
    QAccessible::State state;
    const std::optional<FocusStop> stop = Stop();
    if (!stop) {
      state.invalid = true;
      return state;
    }
    state.focusable = true;
    state.focused = screen_->FocusedStop() == index_;
    state.invisible = !screen_->isVisible();
    state.checkable = stop->checkable || stop->checked;
    state.checked = stop->checked;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && screen_) screen_->PressStop(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  std::optional<FocusStop> Stop() const {
    if (!screen_) return std::nullopt;
    const std::vector<FocusStop> stops = screen_->FocusStops();
    if (index_ < 0 || index_ >= int(stops.size())) return std::nullopt;
    return stops[std::size_t(index_)];
  }

  QPointer<ScreenWidget> screen_;
  int index_;
};

// A screen: its real child widgets (the canvas, the text field) first,
// then its stops.
class ScreenAccessible final : public QAccessibleWidget {
 public:
  explicit ScreenAccessible(ScreenWidget* screen)
      : QAccessibleWidget(screen, QAccessible::Window), screen_(screen) {}
  ~ScreenAccessible() override {
    for (QAccessible::Id id : stopIds_) QAccessible::deleteAccessibleInterface(id);
  }
  ScreenAccessible(const ScreenAccessible&) = delete;
  ScreenAccessible& operator=(const ScreenAccessible&) = delete;

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return screen_->ScreenName();
    return QAccessibleWidget::text(kind);
  }

  int childCount() const override { return WidgetChildren() + StopCount(); }

  QAccessibleInterface* child(int index) const override {
    const int widgets = WidgetChildren();
    if (index < widgets) return QAccessibleWidget::child(index);
    return StopInterface(index - widgets);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < stopIds_.size(); ++i) {
      if (QAccessible::accessibleInterface(stopIds_[i]) == child) {
        return WidgetChildren() + int(i);
      }
    }
    return QAccessibleWidget::indexOfChild(child);
  }

  QAccessibleInterface* focusChild() const override {
    if (const std::optional<int> stop = screen_->FocusedStop()) return StopInterface(*stop);
    return QAccessibleWidget::focusChild();
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < StopCount(); ++i) {
      QAccessibleInterface* stop = StopInterface(i);
      if (stop != nullptr && stop->rect().contains(x, y)) return stop;
    }
    return QAccessibleWidget::childAt(x, y);
  }

  int IndexOfStop(int stop) const { return WidgetChildren() + stop; }

 private:
  int WidgetChildren() const { return QAccessibleWidget::childCount(); }
  int StopCount() const { return int(screen_->FocusStops().size()); }

  QAccessibleInterface* StopInterface(int stop) const {
    if (stop < 0 || stop >= StopCount()) return nullptr;
    while (int(stopIds_.size()) <= stop) {
      auto* stopInterface = new StopAccessible(screen_, int(stopIds_.size()));
      stopIds_.push_back(QAccessible::registerAccessibleInterface(stopInterface));
    }
    return QAccessible::accessibleInterface(stopIds_[std::size_t(stop)]);
  }

  ScreenWidget* screen_;
  mutable std::vector<QAccessible::Id> stopIds_;
};

// The canvas: a picture of the creation, described in words.
class CanvasAccessible final : public QAccessibleWidget {
 public:
  explicit CanvasAccessible(CanvasWidget* canvas)
      : QAccessibleWidget(canvas, QAccessible::Graphic), canvas_(canvas) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) {
      return QCoreApplication::translate("Canvas", "Creation");
    }
    if (kind == QAccessible::Description) return canvas_->Description();
    return QAccessibleWidget::text(kind);
  }

 private:
  CanvasWidget* canvas_;
};

QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
  if (auto* screen = qobject_cast<ScreenWidget*>(object)) return new ScreenAccessible(screen);
  if (auto* canvas = dynamic_cast<CanvasWidget*>(object)) return new CanvasAccessible(canvas);
  return nullptr;
}

}  // namespace

void InstallScreenAccessibility() {
  QAccessible::installFactory(MakeAccessible);
}

void RemoveScreenAccessibility() {
  QAccessible::removeFactory(MakeAccessible);
}

void NotifyAccessibleFocus(ScreenWidget* screen, int stop) {
  if (!QAccessible::isActive() || !screen->hasFocus()) return;
  auto* screenInterface =
      dynamic_cast<ScreenAccessible*>(QAccessible::queryAccessibleInterface(screen));
  if (screenInterface == nullptr) return;
  QAccessibleEvent event(screen, QAccessible::Focus);
  event.setChild(screenInterface->IndexOfStop(stop));
  QAccessible::updateAccessibility(&event);
}

}  // namespace lumenfold
