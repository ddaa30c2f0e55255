// The program's catalogues: every word of the sources finished in every
// language, keeping what the program fills in and its name, and the staged
// catalogues loading with those words.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "base/image.h"
#include "model/frame_library.h"
#include "model/screen_words.h"
#include "model/ui_language.h"
#include "ui/create_screen.h"
#include "ui/program.h"
#include "ui/program_translations.h"

namespace lumenfold {
namespace {

struct Message {
  QString context;
  QString source;
  QString translation;
  QString type;  // "unfinished", "vanished", "obsolete"; empty when finished
};

std::vector<Message> ReadCatalogue(const QString& path, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = path + QStringLiteral(": ") + file.errorString();
    return {};
  }
  std::vector<Message> messages;
  QXmlStreamReader xml(&file);
  QString context;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"context") {
      context.clear();
    } else if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"message") {
      messages.push_back({context, {}, {}, {}});
    } else if (xml.name() == u"source" && !messages.empty()) {
      messages.back().source = xml.readElementText();
    } else if (xml.name() == u"translation" && !messages.empty()) {
      messages.back().type = xml.attributes().value(QStringLiteral("type")).toString();
      messages.back().translation = xml.readElementText();
    }
  }
  if (xml.hasError()) error = path + QStringLiteral(": ") + xml.errorString();
  return messages;
}

// The program's own words, and the screens' words (drawn into the art and
// read to screen readers).
constexpr const char* kCatalogues[] = {"lumenfold", "screen_words"};

QString CataloguePath(const char* catalogue, std::string_view language) {
  return QStringLiteral(LUMENFOLD_TRANSLATIONS_DIR "/%1_%2.ts")
      .arg(QString::fromLatin1(catalogue),
           QString::fromUtf8(language.data(), qsizetype(language.size())));
}

// "%1", "%2"... as a sorted list: a translation must fill in each of them.
QStringList Placeholders(const QString& text) {
  static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
  QStringList found;
  for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
    found << match.captured();
  }
  found.sort();
  return found;
}

TEST(TranslationsTest, EveryWordIsTranslatedInEachLanguageKeepingWhatIsFilledIn) {
  for (const char* catalogue : kCatalogues) {
    SCOPED_TRACE(catalogue);
    std::map<std::string, std::set<std::pair<QString, QString>>> keys;
    for (const std::string_view language : kUiLanguages) {
      QString error;
      const std::vector<Message> messages =
          ReadCatalogue(CataloguePath(catalogue, language), error);
      ASSERT_TRUE(error.isEmpty()) << error.toStdString();
      EXPECT_GT(messages.size(), 50u) << language;
      for (const Message& m : messages) {
        const std::string where =
            std::string(language) + " " + m.context.toStdString() + ": " + m.source.toStdString();
        keys[std::string(language)].insert({m.context, m.source});
        EXPECT_TRUE(m.type.isEmpty()) << where << " is " << m.type.toStdString();
        EXPECT_FALSE(m.translation.trimmed().isEmpty()) << where;
        EXPECT_EQ(Placeholders(m.translation), Placeholders(m.source))
            << where << " -> " << m.translation.toStdString();
        EXPECT_EQ(m.translation.contains(u"Lumenfold"), m.source.contains(u"Lumenfold"))
            << where << " -> " << m.translation.toStdString();
        EXPECT_EQ(m.translation.count(u'\n'), m.source.count(u'\n'))
            << where << " -> " << m.translation.toStdString();
      }
    }
    // The same words in every language.
    for (const std::string_view language : kUiLanguages) {
      EXPECT_EQ(keys[std::string(language)], keys["de"]) << language;
    }
  }
}

// The catalogue check catches what it is there for.
TEST(TranslationsTest, PlaceholdersAreFoundWhereverTheyStand) {
  EXPECT_EQ(Placeholders(QStringLiteral("%2 of %1, %1%")),
            (QStringList{QStringLiteral("%1"), QStringLiteral("%1"), QStringLiteral("%2")}));
  EXPECT_TRUE(Placeholders(QStringLiteral("100 % sure, %0")).isEmpty());
}

TEST(TranslationsTest, TheStagedCataloguesGiveTheWordsOfEachLanguage) {
  struct Case {
    const char* language;
    const char* saveProject;
    const char* yes;         // Qt's own
    const char* framePhoto;  // the screens' (built in)
  };
  const Case cases[] = {
      {"de", "Projekt speichern", "&Ja", "Foto rahmen"},
      {"fr", "Enregistrer le projet", "&Oui", "Encadrer une photo"},
      {"es", "Guardar proyecto", "&S\u00ed", "Enmarcar una foto"},
  };
  ProgramTranslations translations;
  for (const Case& c : cases) {
    const Status installed = translations.Install(c.language, LUMENFOLD_STAGE_DIR "/");
    ASSERT_TRUE(installed) << c.language << ": " << installed.Reason();
    EXPECT_EQ(QCoreApplication::translate("Projects", "Save Project"),
              QString::fromUtf8(c.saveProject))
        << c.language;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(c.yes))
        << c.language;
    EXPECT_EQ(ButtonName(Art::FramePhoto), QString::fromUtf8(c.framePhoto)) << c.language;
  }
  translations.Remove();
  EXPECT_EQ(QCoreApplication::translate("Projects", "Save Project"),
            QStringLiteral("Save Project"));
}

// Words the program draws itself (not in the art) fit their places in
// every language, in the fonts they are drawn with.
TEST(TranslationsTest, DrawnWordsFitTheirPlaceInEveryLanguage) {
  const QFont notice = MakeFont(MakeMessageFont());
  const QFont hint = FillHintFont(MakeLabelFont());
  ProgramTranslations translations;
  for (const std::string_view language :
       {std::string_view(), kUiLanguages[0], kUiLanguages[1], kUiLanguages[2]}) {
    ASSERT_TRUE(translations.Install(language, LUMENFOLD_STAGE_DIR "/")) << language;
    const QString noticeWords = QCoreApplication::translate("Frames", kIndexNoticeText.data());
    EXPECT_LE(QFontMetricsF(notice).horizontalAdvance(noticeWords), kIndexNoticeRect.width())
        << language << ": " << noticeWords.toStdString();
    // The hint's rounded box keeps a few pixels each side.
    EXPECT_LE(QFontMetricsF(hint).horizontalAdvance(FillHintText()), kFillHintRect.width() - 16)
        << language << ": " << FillHintText().toStdString();
  }
}

// An install without the catalogues says so and keeps the English words.
TEST(TranslationsTest, AMissingCatalogueIsNamedAndTheWordsStayEnglish) {
  ProgramTranslations translations;
  const Status installed = translations.Install("de", "/nonexistent/lumenfold/");
  ASSERT_FALSE(installed);
  EXPECT_NE(installed.Reason().find("/nonexistent/lumenfold/translations/lumenfold_de.qm"),
            std::string::npos)
      << installed.Reason();
  EXPECT_EQ(QCoreApplication::translate("Projects", "Save Project"),
            QStringLiteral("Save Project"));
}

}  // namespace
}  // namespace lumenfold
