#include "model/help_pages.h"

#include <QUrl>

#include "base/paths.h"
#include "base/system_services.h"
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
  return "index.html";
}

std::string HelpPagePath(std::string_view installFolder, HelpPage page) {
  return JoinPath(installFolder, {kHelpFolder, HelpPageFile(page)});
}

std::string HelpPageUrl(std::string_view installFolder, HelpPage page) {
  return HelpSectionUrl(installFolder, HelpPageFile(page));
}

std::string HelpSectionUrl(std::string_view installFolder, std::string_view section) {
  const std::size_t hash = section.find('#');
  const std::string_view file = section.substr(0, hash);
  const std::string path = JoinPath(installFolder, {kHelpFolder, file});
  QUrl url = QUrl::fromLocalFile(PathToQString(path));
  if (hash != std::string_view::npos) {
    url.setFragment(
        QString::fromUtf8(section.substr(hash + 1).data(), qsizetype(section.size() - hash - 1)));
  }
  return url.toString(QUrl::FullyEncoded).toStdString();
}

void OpenHelpSection(SystemServices& services, std::string_view installFolder,
                     std::string_view section) {
  if (services.OpenWebPage(HelpSectionUrl(installFolder, section))) return;
  const std::string path =
      JoinPath(installFolder, {kHelpFolder, section.substr(0, section.find('#'))});
  services.ShowMessage(
      QStringLiteral("Lumenfold Help"),
      QStringLiteral("Lumenfold found no web browser to show this page. You can open it in "
                     "your browser yourself:\n\n") +
          PathToQString(path));
}

void OpenHelpPage(SystemServices& services, std::string_view installFolder, HelpPage page) {
  OpenHelpSection(services, installFolder, HelpPageFile(page));
}

}  // namespace lumenfold
