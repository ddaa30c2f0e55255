#include "model/help_pages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <map>
#include <set>

#include "base/text_codec.h"
#include "model/ui_language.h"
#include "support/scripted_services.h"
#include "support/temp_install.h"

namespace lumenfold {
namespace {

TEST(HelpPagesTest, EachButtonHasItsOwnPageInTheStagedHelp) {
  std::set<std::string_view> files;
  for (const HelpPage page : kHelpPages) {
    files.insert(HelpPageFile(page));
    const QUrl url(QString::fromStdString(HelpPageUrl(LUMENFOLD_STAGE_DIR "/", "", page)));
    ASSERT_TRUE(url.isLocalFile()) << url.toString().toStdString();
    EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile()) << url.toLocalFile().toStdString();
  }
  EXPECT_EQ(files.size(), kHelpPages.size());
}

// Install folders are the user's: every character a URL gives a meaning to
// must come out escaped, so the browser opens that very file.
TEST(HelpPagesTest, UrlsKeepEveryCharacterOfTheInstallFolder) {
  struct Case {
    const char* folder;
    HelpPage page;
    const char* url;
  };
  const Case cases[] = {
      {"/home/ann/.local/share/lumenfold/", HelpPage::Home,
       "file:///home/ann/.local/share/lumenfold/help/index.html"},
      {"/opt/lumenfold", HelpPage::GetFrames, "file:///opt/lumenfold/help/frames.html"},
      {"/media/My Photos/Lumen fold/", HelpPage::Support,
       "file:///media/My%20Photos/Lumen%20fold/help/support.html"},
      {"/srv/a#b?c%d/", HelpPage::Updates, "file:///srv/a%23b%3Fc%25d/help/updates.html"},
      {"/home/zo\xc3\xab/lumenfold/", HelpPage::Home,
       "file:///home/zo%C3%AB/lumenfold/help/index.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string url = HelpPageUrl(c.folder, "", c.page);
    EXPECT_EQ(url, c.url);
    const QString back = QUrl(QString::fromStdString(url)).toLocalFile();
    EXPECT_TRUE(back.startsWith(
        PathToQString(c.folder).chopped(std::string_view(c.folder).ends_with('/') ? 1 : 0)))
        << back.toStdString();
  }
}

// Each page opens in the UI language where that language has the page, and
// in English for a page or a language that has none.
TEST(HelpPagesTest, ThePageOfTheUiLanguageOpensElseTheEnglishOne) {
  testing::TempInstall install;
  for (const char* page : {"help/screens.html", "help/index.html", "help/keys.html",
                           "help/de/screens.html", "help/de/index.html", "help/fr/screens.html"}) {
    install.WriteFile(page, "<!DOCTYPE html>");
  }
  // A language folder that is the help folder's parent must not be taken.
  install.WriteFile("keys.html", "not a help page");
  const std::string folder = install.Folder();
  struct Case {
    std::string_view language;
    std::string_view section;
    std::string_view opens;  // under the install folder
  };
  const Case cases[] = {
      {"de", "screens.html#create", "help/de/screens.html#create"},
      {"de", "index.html", "help/de/index.html"},
      {"fr", "screens.html#options", "help/fr/screens.html#options"},
      {"", "screens.html#create", "help/screens.html#create"},
      // German has no keys page, French no home page: English stands in.
      {"de", "keys.html", "help/keys.html"},
      {"fr", "index.html", "help/index.html"},
      // Spanish has no pages at all; the English one opens.
      {"es", "screens.html#my-projects", "help/screens.html#my-projects"},
      // Not a language: never a path of its own.
      {"..", "keys.html", "help/keys.html"},
      {"de/..", "keys.html", "help/keys.html"},
      {"DE", "screens.html", "help/screens.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::string(c.section));
    EXPECT_EQ(HelpSectionUrl(folder, c.language, c.section),
              QUrl::fromLocalFile(PathToQString(folder))
                  .resolved(QUrl(QString::fromUtf8(c.opens.data(), qsizetype(c.opens.size()))))
                  .toString(QUrl::FullyEncoded)
                  .toStdString());
  }
  EXPECT_EQ(HelpPagePath(folder, "de", HelpPage::Home), folder + "help/de/index.html");
  EXPECT_EQ(HelpPagePath(folder, "fr", HelpPage::Home), folder + "help/index.html");

  // Without a browser, the message names the page in the language it opens.
  testing::ScriptedServices services;
  services.browserWorks = false;
  OpenHelpSection(services, folder, "de", "screens.html#create");
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_TRUE(services.messages[0].second.endsWith(PathToQString(folder + "help/de/screens.html")))
      << services.messages[0].second.toStdString();
}

// What a help page links to and which anchors it offers others.
struct PageLinks {
  std::multiset<std::string> links;
  std::set<std::string> anchors;
};

std::string Utf8(const QString& text) {
  return text.toStdString();
}

QString ReadPage(const QString& path, bool* validUtf8) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  auto decode = QStringDecoder(QStringDecoder::Utf8);
  const QString text = decode(bytes);
  *validUtf8 = !decode.hasError();
  return text;
}

PageLinks LinksOf(const QString& text) {
  PageLinks found;
  static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
  static const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]*)\""));
  for (const QRegularExpressionMatch& match : href.globalMatch(text)) {
    found.links.insert(Utf8(match.captured(1)));
  }
  for (const QRegularExpressionMatch& match : id.globalMatch(text)) {
    found.anchors.insert(Utf8(match.captured(1)));
  }
  return found;
}

// The links a translation of an English page must have: the same pages and
// sections in its own folder, and the one stylesheet of the help folder.
std::multiset<std::string> TranslatedLinks(const std::multiset<std::string>& english) {
  std::multiset<std::string> translated;
  for (const std::string& link : english) {
    translated.insert(
        QString::fromStdString(link).section('#', 0, 0).endsWith(".html") ? link : "../" + link);
  }
  return translated;
}

// Every English page has its translation in each language, as valid UTF-8
// saying so and naming its language, with the same links and anchors: so no
// page links to a page or section that is missing, a translation never
// sends its reader to the English pages, and F1's sections are found in
// every language.
TEST(HelpPagesTest, EveryLanguageHasEveryPageWithTheSameLinksAndAnchors) {
  const QString help = QStringLiteral(LUMENFOLD_STAGE_DIR "/help/");
  const QStringList english = QDir(help).entryList({QStringLiteral("*.html")}, QDir::Files);
  ASSERT_FALSE(english.isEmpty()) << "no help staged in " << Utf8(help);
  std::map<QString, PageLinks> englishLinks;
  for (const QString& page : english) {
    bool validUtf8 = false;
    englishLinks[page] = LinksOf(ReadPage(help + page, &validUtf8));
    EXPECT_TRUE(validUtf8) << Utf8(page);
  }
  // Every English link leads to a page or section that is there.
  for (const auto& [page, links] : englishLinks) {
    for (const std::string& link : links.links) {
      const QString file = QString::fromStdString(link).section('#', 0, 0);
      const std::string anchor = Utf8(QString::fromStdString(link).section('#', 1));
      EXPECT_TRUE(QFileInfo(help + file).isFile()) << Utf8(page) << " -> " << link;
      if (!anchor.empty() && englishLinks.count(file) != 0) {
        EXPECT_EQ(englishLinks[file].anchors.count(anchor), 1u) << Utf8(page) << " -> " << link;
      }
    }
  }
  for (const std::string_view language : kUiLanguages) {
    const QString folder = QString::fromLatin1(language.data(), qsizetype(language.size()));
    const QStringList pages =
        QDir(help + folder).entryList({QStringLiteral("*.html")}, QDir::Files);
    EXPECT_EQ(Utf8(pages.join(' ')), Utf8(english.join(' ')))
        << language << " has other pages than English";
    for (const QString& page : english) {
      SCOPED_TRACE(std::string(language) + "/" + Utf8(page));
      bool validUtf8 = false;
      const QString text = ReadPage(help + folder + '/' + page, &validUtf8);
      ASSERT_FALSE(text.isEmpty());
      EXPECT_TRUE(validUtf8);
      EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
      EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"%1\">").arg(folder)));
      // UTF-8 read as Latin-1 and saved again shows as "Ã¤" for "ä".
      EXPECT_FALSE(text.contains(QChar(0xC3))) << "text encoded twice";
      const PageLinks links = LinksOf(text);
      EXPECT_EQ(links.links, TranslatedLinks(englishLinks[page].links));
      EXPECT_EQ(links.anchors, englishLinks[page].anchors);
    }
  }
}

}  // namespace
}  // namespace lumenfold
