#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWidget>

#include "ui/qt_system_services.h"

namespace lumenfold {
namespace {

class NoteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(800, 600);
    window_.show();
    child_ = new QWidget(&window_);  // a screen: the note goes over the whole window
    child_->setGeometry(0, 0, 800, 600);
    child_->show();
    services_.SetDialogParent(child_);
  }
  QWidget window_;
  QWidget* child_ = nullptr;
  QtSystemServices services_;
};

TEST_F(NoteTest, ANoteShowsOverTheWindowAndGoesByItself) {
  services_.SetNoteMilliseconds(30);
  services_.ShowNote(QStringLiteral("Saved beach-framed.jpg in Pictures"));
  QWidget* note = services_.NoteOnShow();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(qobject_cast<QLabel*>(note)->text(),
            QStringLiteral("Saved beach-framed.jpg in Pictures"));
  EXPECT_EQ(note->parentWidget(), &window_);
  EXPECT_TRUE(window_.rect().contains(note->geometry())) << note->geometry().x();
  EXPECT_GT(note->geometry().top(), 300);  // near the bottom, off the buttons of the middle
  // It takes no click and no key: the screen under it keeps them.
  EXPECT_TRUE(note->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(note->focusPolicy(), Qt::NoFocus);
  QTRY_VERIFY_WITH_TIMEOUT(services_.NoteOnShow() == nullptr, 5000);
}

TEST_F(NoteTest, ANewerNoteReplacesTheOneOnShow) {
  services_.SetNoteMilliseconds(60 * 1000);
  services_.ShowNote(QStringLiteral("first"));
  QWidget* first = services_.NoteOnShow();
  services_.ShowNote(QStringLiteral("second, a longer line"));
  ASSERT_EQ(services_.NoteOnShow(), first);  // one note, not a pile
  EXPECT_EQ(qobject_cast<QLabel*>(first)->text(), QStringLiteral("second, a longer line"));
  EXPECT_EQ(window_.findChildren<QLabel*>().size(), 1);
}

TEST(NoteWithoutWindowTest, WithoutAWindowNothingIsShown) {
  QtSystemServices services;
  services.ShowNote(QStringLiteral("nowhere"));
  EXPECT_EQ(services.NoteOnShow(), nullptr);
}

}  // namespace
}  // namespace lumenfold
