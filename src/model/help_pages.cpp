/*
 * Maps each help page to an HTML file name and joins install folder, help folder and name into the
 * file URL a browser opens.
 */
#include "model/help_pages.h"

#include <QUrl>

#include "base/paths.h"
#include "base/text_codec.h"

namespace lumenfold {

std::string_view HelpPageFile(HelpPage page) {
  switch (page) {
    case HelpPage::Home:
      return "index.html";
    case HelpPage::GetFrames:
      return "frames.html";
    case HelpPage::Support:
      return "support.html";
    case HelpPage::Updates:
      return "updates.html";
  }
  // Only a value outside the enum gets here; it falls back to the home page.
  return "index.html";
}

std::string HelpPageUrl(std::string_view installFolder, HelpPage page) {
  const std::string path = JoinPath(installFolder, {kHelpFolder, HelpPageFile(page)});
  return QUrl::fromLocalFile(PathToQString(path)).toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace lumenfold
