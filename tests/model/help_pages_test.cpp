/*
 * Checks that help page addresses lead to real files. One test walks the whole page list against
 * the help staged on disk; the other builds addresses for invented install folders, compares them
 * with exact text and turns them back into paths.
 */
#include "model/help_pages.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QUrl>
#include <set>

#include "base/text_codec.h"

namespace lumenfold {
namespace {

TEST(HelpPagesTest, EachButtonHasItsOwnPageInTheStagedHelp) {
  std::set<std::string_view> files;
  for (const HelpPage page : kHelpPages) {
    files.insert(HelpPageFile(page));
    const QUrl url(QString::fromStdString(HelpPageUrl(LUMENFOLD_STAGE_DIR "/", page)));
    ASSERT_TRUE(url.isLocalFile()) << url.toString().toStdString();
    EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile()) << url.toLocalFile().toStdString();
  }
  // The set drops repeated names, so two pages sharing one file would leave it smaller than the
  // page list.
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
    const std::string url = HelpPageUrl(c.folder, c.page);
    EXPECT_EQ(url, c.url);
    const QString back = QUrl(QString::fromStdString(url)).toLocalFile();
    // The way back must undo the escapes: a%23b%3Fc%25d has to read a#b?c%d again. A closing slash
    // is cut from the folder first, so "/opt/lumenfold" and folders written with a slash are
    // compared alike.
    EXPECT_TRUE(back.startsWith(
        PathToQString(c.folder).chopped(std::string_view(c.folder).ends_with('/') ? 1 : 0)))
        << back.toStdString();
  }
}

}  // namespace
}  // namespace lumenfold
