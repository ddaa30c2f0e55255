// The program in German: the translators a German desktop gets, then the
// create screen's buttons pressed as a user presses them.

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMarginsF>
#include <QMessageBox>
#include <QPageSize>
#include <QPushButton>
#include <QTest>

#include "model/composition.h"
#include "model/settings.h"
#include "screen_fixture.h"
#include "support/composition_fixtures.h"
#include "ui/create_screen_buttons.h"
#include "ui/navigation.h"
#include "ui/program_translations.h"

namespace lumenfold {
namespace {

using testing::ScreenTest;

class GermanScreenTest : public ScreenTest {
 protected:
  bool WaitsForExposure() const override { return false; }
  void PrepareProgram() override {
    ScreenTest::PrepareProgram();
    program().uiLanguage = "de";
    // The screens take their words as they are made.
    const Status installed = translations.Install(program().uiLanguage, LUMENFOLD_STAGE_DIR "/");
    ASSERT_TRUE(installed) << installed.Reason();
  }
  void SetUp() override {
    ScreenTest::SetUp();
    ShowScreen(shell, ScreenId::Create);
    ChangePrintSize(shell, std::int32_t(PrintSize::Size6X4));
    program().composition.photo = testing::HalvesPhoto();
  }
  void Press(int action) {
    const HitRect& r = kCreateButtons[std::size_t(action)].hit;
    QTest::mouseClick(shell.windows.create, Qt::LeftButton, {},
                      {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }

  ProgramTranslations translations;
};

TEST_F(GermanScreenTest, MessagesNotesAndTitlesComeOutGerman) {
  services().saveFileAnswers = {std::nullopt};
  Press(kCreateSaveJpeg);
  Press(kCreateEmail);
  ASSERT_EQ(services().saveFileRequests.size(), 1u);
  EXPECT_EQ(services().saveFileRequests[0].filters.at(0).label, "JPG-Dateien");
  ASSERT_EQ(services().notes.size(), 1u);
  EXPECT_EQ(services().notes[0], QStringLiteral("FRAME_0.jpg in app gespeichert"));
  ASSERT_EQ(services().messages.size(), 1u);
  EXPECT_EQ(services().messages[0].first,
            QStringLiteral("Lumenfold – In die Zwischenablage kopieren"));
  EXPECT_TRUE(services().messages[0].second.startsWith(
      QStringLiteral("Ihre Lumenfold-Kreation liegt jetzt in der Zwischenablage.")))
      << services().messages[0].second.toStdString();
  EXPECT_EQ(shell.windows.create->windowTitle(), QStringLiteral("Lumenfold – Gestalten"));
  EXPECT_EQ(shell.windows.projectBrowser->windowTitle(),
            QStringLiteral("Lumenfold – Meine Projekte"));
}

// The reason too: a file that is no photo, opened as a user opens a photo.
TEST_F(GermanScreenTest, APhotoThatDoesNotOpenIsToldWhyInGerman) {
  install.WriteFile("notes.jpg", "shopping list");
  services().openFileAnswers = {install.PathOf("notes.jpg")};
  Press(kCreateLoadPhoto);
  ASSERT_EQ(services().messages.size(), 1u);
  EXPECT_EQ(services().messages[0].first, QStringLiteral("Lumenfold"));
  EXPECT_EQ(services().messages[0].second,
            QStringLiteral("Die Datei %1 konnte nicht geöffnet werden: sie ist kein Foto, das "
                           "Lumenfold lesen kann.")
                .arg(QString::fromStdString(install.PathOf("notes.jpg"))));
}

// A print too large for the paper: the question and the note in German,
// with the numbers as a German locale writes them.
TEST_F(GermanScreenTest, APrintTooLargeForThePaperIsAskedAndToldInGerman) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  ChangePrintSize(shell, std::int32_t(PrintSize::Size8X10));
  services().printerPaper = QPageSize(QPageSize::A4);
  const double margin = 4.2 / 25.4;
  services().printerMargins = QMarginsF(margin, margin, margin, margin);
  services().printerPdfPaths = {install.PathOf("printed.pdf")};
  services().yesNoAnswers = {true};
  Press(kCreatePrint);
  QLocale::setDefault(QLocale::c());
  ASSERT_EQ(services().messages.size(), 1u);
  EXPECT_EQ(services().messages[0].first, QStringLiteral("Lumenfold – Drucken"));
  const QString& question = services().messages[0].second;
  EXPECT_TRUE(question.startsWith(QStringLiteral(
      "Der bedruckbare Bereich dieses Papiers fasst den Abzug im Format 8 x 10 Zoll nicht in "
      "Originalgröße.\n\nStattdessen so drucken: 7,9 x 9,9 Zoll (")))
      << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("auf 99\u00a0% der Originalgröße verkleinert")))
      << question.toStdString();
  ASSERT_EQ(services().notes.size(), 1u);
  EXPECT_TRUE(
      services().notes[0].startsWith(QStringLiteral("Gedruckt auf printed.pdf: 7,9 x 9,9 Zoll (")))
      << services().notes[0].toStdString();
}

// Qt's own dialogs speak the language too: its catalogue is installed with
// the program's.
TEST_F(GermanScreenTest, QtsOwnDialogsAreGerman) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Lumenfold"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));

  QFileDialog files;
  files.setOption(QFileDialog::DontUseNativeDialog);
  QStringList labels;
  for (const QLabel* label : files.findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("Suchen in:"))) << labels.join(u'|').toStdString();

  QColorDialog colours;
  colours.setOption(QColorDialog::DontUseNativeDialog);
  EXPECT_EQ(colours.windowTitle(), QStringLiteral("Farbauswahl"));
}

// English is the source's words: removing the translators gives them back.
TEST_F(GermanScreenTest, EnglishInstallsNoTranslator) {
  ASSERT_TRUE(translations.Install("", LUMENFOLD_STAGE_DIR "/"));
  EXPECT_TRUE(translations.Files().isEmpty());
  services().saveFileAnswers = {std::nullopt};
  Press(kCreateSaveJpeg);
  ASSERT_EQ(services().notes.size(), 1u);
  EXPECT_EQ(services().notes[0], QStringLiteral("Saved FRAME_0.jpg in app"));
}

}  // namespace
}  // namespace lumenfold
