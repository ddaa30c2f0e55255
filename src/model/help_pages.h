#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lumenfold {

class SystemServices;

// The help pages installed with the content, in install / "help". They
// stand in for the product site's pages (model/web_site.h), whose addresses
// are kept for the day the site exists.
//
// The English pages sit in the help folder itself; each translation sits in
// a folder named after its language ("help/de/screens.html"), holding the
// same file names, so the links between pages stay inside one language. A
// page the language has none of is shown in English.
inline constexpr std::string_view kHelpFolder = "help";

enum class HelpPage {
  Home,       // the options screen's web-site button
  GetFrames,  // the main menu's frame packs button
  Support,    // the options screen's support button
  Updates,    // the options screen's updates button
};

inline constexpr std::array<HelpPage, 4> kHelpPages = {HelpPage::Home, HelpPage::GetFrames,
                                                       HelpPage::Support, HelpPage::Updates};

// The page's file name in the help folder.
std::string_view HelpPageFile(HelpPage page);

// Which file of the help folder shows `file` ("screens.html") in the UI
// language ("de", "fr", "es", or "" for English): "de/screens.html" where
// that translation is installed under the install folder, else the English
// "screens.html".
std::string HelpFileInLanguage(std::string_view installFolder, std::string_view language,
                               std::string_view file);

// The page's file under the install folder, in the UI language where it has
// that page.
std::string HelpPagePath(std::string_view installFolder, std::string_view language, HelpPage page);

// The page as a file:// URL (percent-encoded, for the desktop's browser)
// under the install folder, in the UI language where it has that page.
std::string HelpPageUrl(std::string_view installFolder, std::string_view language, HelpPage page);

// A section of a help page ("screens.html#create", what F1 opens on each
// screen) as a file:// URL under the install folder, in the UI language
// where it has that page.
std::string HelpSectionUrl(std::string_view installFolder, std::string_view language,
                           std::string_view section);

// Opens the page or section in the desktop's browser; when no launcher takes
// it, a message gives the page's path, so that the user can open it by hand.
void OpenHelpSection(SystemServices& services, std::string_view installFolder,
                     std::string_view language, std::string_view section);
void OpenHelpPage(SystemServices& services, std::string_view installFolder,
                  std::string_view language, HelpPage page);

}  // namespace lumenfold
