#include "model/help_pages.h"
#include <QCoreApplication>

#include <QUrl>
#include <algorithm>

#include "base/files.h"
#include "base/paths.h"
#include "base/system_services.h"
#include "base/text_codec.h"
#include "model/ui_language.h"

namespace lumenfold {
namespace {

// Only a language the program has words in names a folder of the path
// (English, "", is the help folder itself).
bool IsTranslatedLanguage(std::string_view language) {
  return std::find(kUiLanguages.begin(), kUiLanguages.end(), language) != kUiLanguages.end();
}

// "screens.html#create" as its file and its fragment ("" when it has none).
struct SectionParts {
  std::string_view file;
  std::string_view fragment;
  bool hasFragment = false;
};

SectionParts SplitSection(std::string_view section) {
  const std::size_t hash = section.find('#');
  if (hash == std::string_view::npos) return {section, {}, false};
  return {section.substr(0, hash), section.substr(hash + 1), true};
}

std::string HelpFilePath(std::string_view installFolder, std::string_view language,
                         std::string_view file) {
  return JoinPath(installFolder, {kHelpFolder, HelpFileInLanguage(installFolder, language, file)});
}

}  // namespace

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

std::string HelpFileInLanguage(std::string_view installFolder, std::string_view language,
                               std::string_view file) {
  if (IsTranslatedLanguage(language)) {
    std::string translated(language);
    translated += '/';
    translated += file;
    if (FileExists(JoinPath(installFolder, {kHelpFolder, translated}))) return translated;
  }
  return std::string(file);
}

std::string HelpPagePath(std::string_view installFolder, std::string_view language, HelpPage page) {
  return HelpFilePath(installFolder, language, HelpPageFile(page));
}

std::string HelpPageUrl(std::string_view installFolder, std::string_view language, HelpPage page) {
  return HelpSectionUrl(installFolder, language, HelpPageFile(page));
}

std::string HelpSectionUrl(std::string_view installFolder, std::string_view language,
                           std::string_view section) {
  const SectionParts parts = SplitSection(section);
  QUrl url = QUrl::fromLocalFile(PathToQString(HelpFilePath(installFolder, language, parts.file)));
  if (parts.hasFragment) {
    url.setFragment(QString::fromUtf8(parts.fragment.data(), qsizetype(parts.fragment.size())));
  }
  return url.toString(QUrl::FullyEncoded).toStdString();
}

void OpenHelpSection(SystemServices& services, std::string_view installFolder,
                     std::string_view language, std::string_view section) {
  if (services.OpenWebPage(HelpSectionUrl(installFolder, language, section))) return;
  const std::string path = HelpFilePath(installFolder, language, SplitSection(section).file);
  services.ShowMessage(
      QCoreApplication::translate("Help", "Lumenfold Help"),
      QCoreApplication::translate("Help",
                                  "Lumenfold found no web browser to show this page. You can "
                                  "open it in your browser yourself:") +
          QStringLiteral("\n\n") + PathToQString(path));
}

void OpenHelpPage(SystemServices& services, std::string_view installFolder,
                  std::string_view language, HelpPage page) {
  OpenHelpSection(services, installFolder, language, HelpPageFile(page));
}

}  // namespace lumenfold
