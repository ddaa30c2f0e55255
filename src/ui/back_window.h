#pragma once

#include <QWidget>

namespace lumenfold {

struct Shell;

// The window that holds the screens; closing it ends the program.
class BackWindow : public QWidget {
  Q_OBJECT

 public:
  BackWindow(Shell& shell, bool fullScreen);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Shell& shell_;
};

}  // namespace lumenfold
