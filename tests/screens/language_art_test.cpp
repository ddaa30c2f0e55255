#include <gtest/gtest.h>

#include <QAccessible>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <map>

#include "formats/art_sources.h"
#include "formats/pack_writer.h"
#include "model/art.h"
#include "model/screen_words.h"
#include "screen_fixture.h"
#include "support/frame_fixtures.h"
#include "support/temp_install.h"
#include "ui/back_window.h"
#include "ui/navigation.h"
#include "ui/program_translations.h"
#include "ui/screen_widget.h"
#include "ui/window_set.h"

namespace lumenfold {
namespace {

using testing::SolidImageFile;
using testing::TempInstall;

const QColor kStock(200, 30, 30);
const QColor kStockTwice(30, 30, 200);
const QColor kOwn(30, 160, 30);
const QColor kGerman(240, 200, 20);
const QColor kGermanTwice(250, 120, 0);

// Where the German words lie on the main menu's background, in screen
// pixels; the rest of the layer is clear.
const QRect kWords(100, 40, 200, 30);

// A words layer of the main menu's background (stored one column wider, as
// every packed picture is), at `scale`.
QByteArray WordsLayer(int scale, QColor ink) {
  QImage layer(800 * scale + 1, 600 * scale, QImage::Format_ARGB32);
  layer.fill(Qt::transparent);
  QPainter(&layer).fillRect(QRect(kWords.topLeft() * scale, kWords.size() * scale), ink);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  layer.save(&buffer, "PNG");
  return bytes;
}

struct LanguageCase {
  const char* name;
  const char* language;
  bool ownBackground;    // someone's own main_bg.png in the stock pack
  bool staleTwiceLayer;  // the German 2x pack was drawn with another 1x layer
  QColor words;          // at 1x, where the German words lie
  QColor elsewhere;      // at 1x, everywhere else
  QColor wordsTwice;     // the same on a dense screen
  QColor elsewhereTwice;
};

// The stock packs at 1x and 2x, and German packs holding a words layer of
// the main menu's background only (its other pictures are the stock ones).
void WriteArt(const TempInstall& install, const LanguageCase& c) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(install.PathOf("GameArt"))));
  const QByteArray stock = SolidImageFile(801, 600, kStock);
  const QByteArray exit = SolidImageFile(9, 8, kStock);
  ASSERT_TRUE(
      WritePack(install.PathOf("GameArt/lf_00.lf8"),
                {{"exit.png", exit},
                 {"main_bg.png", c.ownBackground ? SolidImageFile(801, 600, kOwn) : stock}}));
  ASSERT_TRUE(WritePack(
      install.PathOf("GameArt/lf_00@2x.lf8"),
      {{"main_bg.png", SolidImageFile(1601, 1200, kStockTwice)},
       {"exit.png", SolidImageFile(17, 16, kStockTwice)},
       {std::string(kArtSourcesMember),
        WriteArtSources({{"main_bg.png", Crc32Of(stock)}, {"exit.png", Crc32Of(exit)}})}}));
  const QByteArray layer = WordsLayer(1, kGerman);
  ASSERT_TRUE(WritePack(
      install.PathOf("GameArt/" + LanguageArtPackName("de", 1)),
      {{"main_bg.png", layer},
       {std::string(kArtSourcesMember), WriteArtSources({{"main_bg.png", Crc32Of(stock)}})}}));
  const std::uint32_t drawnWith = c.staleTwiceLayer ? Crc32Of(layer) ^ 1 : Crc32Of(layer);
  ASSERT_TRUE(
      WritePack(install.PathOf("GameArt/" + LanguageArtPackName("de", 2)),
                {{"main_bg.png", WordsLayer(2, kGermanTwice)},
                 {std::string(kArtSourcesMember), WriteArtSources({{"main_bg.png", drawnWith}})}}));
}

QImage PaintMainMenu(Shell& shell, double pixelRatio) {
  QImage shot(QSize(800, 600) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
  shot.setDevicePixelRatio(pixelRatio);
  shot.fill(Qt::black);
  Surface surface(&shot);
  static_cast<ScreenWidget*>(shell.windows.mainMenu)->PaintScreen(surface);
  return shot;
}

class LanguageArtTest : public ::testing::TestWithParam<LanguageCase> {};

// The main menu in the UI language: its words layer over the stock
// background where the language has one, the stock art for every picture
// it has none of, and only over the very picture it was made over.
TEST_P(LanguageArtTest, TheMainMenuShowsTheWordsOfItsLanguage) {
  const LanguageCase& c = GetParam();
  TempInstall install;
  install.LoadSettings();
  WriteArt(install, c);
  install.program.splashPending = false;
  install.program.uiLanguage = c.language;
  Shell shell{install.program, nullptr, {}};
  CreateWindowSet(shell, {1024, 768});
  LoadAllArt(install.program.Creation(), install.program.uiLanguage, install.program.art);
  LoadDoubleArt(install.program.packs, install.program.settings.installFolder, install.program.art);

  const QPoint inWords = kWords.center();
  const QPoint outside(600, 400);
  const QImage plain = PaintMainMenu(shell, 1);
  EXPECT_EQ(plain.pixelColor(inWords), c.words);
  EXPECT_EQ(plain.pixelColor(outside), c.elsewhere);
  const QImage dense = PaintMainMenu(shell, 2);
  EXPECT_EQ(dense.pixelColor(inWords * 2), c.wordsTwice);
  EXPECT_EQ(dense.pixelColor(outside * 2), c.elsewhereTwice);
  // A picture the language pack does not hold is the stock one.
  ASSERT_TRUE(install.program.art[Art::Exit].has_value());
  EXPECT_EQ(install.program.art[Art::Exit]->pixelColor(2, 2), kStock);
  EXPECT_EQ(install.program.art.doubleImages[std::size_t(Art::Exit)].pixelColor(4, 4), kStockTwice);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageArtTest,
    ::testing::Values(
        LanguageCase{"German", "de", false, false, kGerman, kStock, kGermanTwice, kStockTwice},
        // No pack for French here: the stock art throughout.
        LanguageCase{"FrenchWithoutAPack", "fr", false, false, kStock, kStock, kStockTwice,
                     kStockTwice},
        LanguageCase{"English", "", false, false, kStock, kStock, kStockTwice, kStockTwice},
        // Someone's own background keeps its looks: no German words over it,
        // and no stock 2x picture either.
        LanguageCase{"GermanOverOwnBackground", "de", true, false, kOwn, kOwn, kOwn, kOwn},
        // A 2x layer drawn with another 1x layer is not taken: the lettered
        // 1x picture is scaled up instead.
        LanguageCase{"GermanWithAStaleTwiceLayer", "de", false, true, kGerman, kStock, kGerman,
                     kStock}),
    [](const ::testing::TestParamInfo<LanguageCase>& param) { return param.param.name; });

// A screen reader on a German desktop hears the buttons by their German
// words, and the canvas described in German.
class GermanScreenWordsTest : public testing::ScreenTest {
 protected:
  void PrepareProgram() override {
    ScreenTest::PrepareProgram();
    program().splashPending = false;
    program().uiLanguage = "de";
    // As start-up does; the screens take their words as they are made.
    static_cast<void>(translations_.Install(program().uiLanguage, LUMENFOLD_STAGE_DIR "/"));
  }

  std::map<QString, QAccessibleInterface*> ButtonsOf(QWidget* screen) {
    std::map<QString, QAccessibleInterface*> buttons;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(screen);
    for (int i = 0; window != nullptr && i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      if (child != nullptr && child->role() == QAccessible::PushButton) {
        buttons[child->text(QAccessible::Name)] = child;
      }
    }
    return buttons;
  }

  ProgramTranslations translations_;
};

TEST_F(GermanScreenWordsTest, ScreenReadersHearTheButtonsInGerman) {
  ASSERT_TRUE(translations_.Files().contains(":/translations/screen_words_de.qm"))
      << translations_.Files().join(", ").toStdString();
  std::map<QString, QAccessibleInterface*> menu = ButtonsOf(shell.windows.mainMenu);
  for (const char* name :
       {"Foto rahmen", "Erst den Rahmen", "Rahmen holen", "Meine Projekte", "Optionen"}) {
    EXPECT_TRUE(menu.count(QString::fromUtf8(name))) << name;
  }
  EXPECT_FALSE(menu.count(QStringLiteral("Frame a Photo")));

  EnterCreateScreen(shell);
  std::map<QString, QAccessibleInterface*> create = ButtonsOf(shell.windows.create);
  for (const char* name : {"Zoom +", "JPG sichern", "HD sichern", "Drucken", "Rand", "Drehen",
                           "Nächster Rahmen", "Zurück", "6 × 4"}) {
    EXPECT_TRUE(create.count(QString::fromUtf8(name))) << name;
  }
  ASSERT_TRUE(create.count(QStringLiteral("Kippen")));
  const QString flip = create[QStringLiteral("Kippen")]->text(QAccessible::Description);
  EXPECT_TRUE(flip == "von links nach rechts" || flip == "von oben nach unten")
      << flip.toStdString();

  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(shell.windows.create);
  QString canvas;
  for (int i = 0; i < window->childCount(); ++i) {
    if (window->child(i)->role() == QAccessible::Graphic) {
      canvas = window->child(i)->text(QAccessible::Description);
    }
  }
  EXPECT_EQ(canvas, QStringLiteral("Abzug 6 × 4, kein Rahmen, 0 Texte"));
}

// Only the languages the program has words for: the name of a language
// pack becomes a path.
TEST(LanguageArtPackNameTest, NamesOnlyTheLanguagesWithWords) {
  const struct {
    const char* language;
    int scale;
    const char* pack;
  } cases[] = {
      {"de", 1, "lf_00_de.lf8"},
      {"fr", 2, "lf_00_fr@2x.lf8"},
      {"es", 1, "lf_00_es.lf8"},
      {"", 1, ""},
      {"en", 1, ""},
      {"../de", 1, ""},
      {"de/..", 2, ""},
      {"DE", 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageArtPackName(c.language, c.scale), c.pack) << c.language;
  }
}

}  // namespace
}  // namespace lumenfold
