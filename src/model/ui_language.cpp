#include "model/ui_language.h"

#include <algorithm>
#include <cstdlib>

namespace lumenfold {

namespace {

// "de_DE.UTF-8@euro", "de-AT" or "DE" -> "de": the letters before the
// territory, code set and modifier, in lower case.
std::string LanguageOf(std::string_view locale) {
  const size_t end = std::min(locale.find_first_of("_-.@"), locale.size());
  std::string language(locale.substr(0, end));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(c | 0x20); });
  return language;
}

bool HasWords(std::string_view language) {
  return language == "en" ||
         std::find(kUiLanguages.begin(), kUiLanguages.end(), language) != kUiLanguages.end();
}

// English is the words of the source: "en" chooses "".
std::string Chosen(std::string_view language) {
  return language == "en" ? std::string() : std::string(language);
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::string UiLanguageFor(const LocaleVariables& variables) {
  const std::string& locale = !variables.lcAll.empty()        ? variables.lcAll
                              : !variables.lcMessages.empty() ? variables.lcMessages
                                                              : variables.lang;
  const std::string language = LanguageOf(locale);
  // The C locale asks for untranslated words, whatever LANGUAGE says.
  if (locale.empty() || language == "c" || language == "posix") return {};
  std::string_view preferences = variables.language;
  while (!preferences.empty()) {
    const size_t colon = std::min(preferences.find(':'), preferences.size());
    const std::string preferred = LanguageOf(preferences.substr(0, colon));
    if (HasWords(preferred)) return Chosen(preferred);
    preferences.remove_prefix(std::min(colon + 1, preferences.size()));
  }
  return HasWords(language) ? Chosen(language) : std::string();
}

LocaleVariables LocaleVariablesFromEnvironment() {
  return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

std::string SystemUiLanguage() {
  return UiLanguageFor(LocaleVariablesFromEnvironment());
}

}  // namespace lumenfold
