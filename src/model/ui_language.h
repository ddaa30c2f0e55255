#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lumenfold {

// The languages the program has its own words in, besides English (the
// words of the source, used where none of these is asked for).
inline constexpr std::array<std::string_view, 3> kUiLanguages = {"de", "fr", "es"};

// The locale variables that choose the language of a program's messages,
// each as the environment holds it ("" when unset).
struct LocaleVariables {
  std::string language;    // LANGUAGE: a list of preferences, "de_AT:de:fr"
  std::string lcAll;       // LC_ALL
  std::string lcMessages;  // LC_MESSAGES
  std::string lang;        // LANG
};

// The language of the program's words for these variables: "de", "fr",
// "es", or "" for English. As the C library chooses message catalogues:
// the first set one of LC_ALL, LC_MESSAGES, LANG is the locale; unless that
// locale is "C" or "POSIX", the LANGUAGE list comes first, in its order,
// and its first entry with words (English included) wins; then the
// locale's own language. Anything not understood is English.
std::string UiLanguageFor(const LocaleVariables& variables);

// The variables of this process's environment.
LocaleVariables LocaleVariablesFromEnvironment();

// UiLanguageFor(LocaleVariablesFromEnvironment()): chosen once at start.
std::string SystemUiLanguage();

}  // namespace lumenfold
