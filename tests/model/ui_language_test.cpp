#include "model/ui_language.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lumenfold {
namespace {

TEST(UiLanguageTest, ChoosesTheLanguageTheLocaleVariablesAskFor) {
  struct Case {
    LocaleVariables variables;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    const char* chosen;
  };
  const Case cases[] = {
      // The locale's own language, whatever its territory, code set or modifier.
      {{"", "", "", "de_DE.UTF-8"}, "de"},
      {{"", "", "", "de_AT.UTF-8"}, "de"},
      {{"", "", "", "fr_CA.UTF-8"}, "fr"},
      {{"", "", "", "es_MX"}, "es"},
      {{"", "", "", "de_DE@euro"}, "de"},
      {{"", "", "", "fr-BE"}, "fr"},
      {{"", "", "", "ES_es.utf8"}, "es"},
      {{"", "", "", "de"}, "de"},
      // English and languages without words of their own get the English words.
      {{"", "", "", "en_US.UTF-8"}, ""},
      {{"", "", "", "pl_PL.UTF-8"}, ""},
      {{"", "", "", "deu"}, ""},
      {{"", "", "", ""}, ""},
      {{"", "", "", "C.UTF-8"}, ""},
      {{"", "", "", "POSIX"}, ""},
      {{"", "", "", "_.@"}, ""},
      // LC_ALL over LC_MESSAGES over LANG.
      {{"", "fr_FR.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8"}, "fr"},
      {{"", "", "es_ES.UTF-8", "de_DE.UTF-8"}, "es"},
      {{"", "C", "", "de_DE.UTF-8"}, ""},
      // LANGUAGE's list in its order, its first entry with words winning.
      {{"fr:de", "", "", "de_DE.UTF-8"}, "fr"},
      {{"pl:es_ES:de", "", "", "de_DE.UTF-8"}, "es"},
      {{"pt_BR:pl", "", "", "de_DE.UTF-8"}, "de"},
      {{"en_GB:de", "", "", "de_DE.UTF-8"}, ""},
      {{"de", "", "", "en_US.UTF-8"}, "de"},
      {{"::fr::", "", "", "en_US.UTF-8"}, "fr"},
      {{"es", "", "fr_FR.UTF-8", ""}, "es"},
      // ... but not in the C locale, or with no locale at all.
      {{"de", "", "", "C"}, ""},
      {{"de", "POSIX", "", "fr_FR.UTF-8"}, ""},
      {{"fr", "", "", ""}, ""},
  };
  for (const Case& c : cases) {
    const LocaleVariables& v = c.variables;
    EXPECT_EQ(UiLanguageFor(v), c.chosen) << "LANGUAGE=" << v.language << " LC_ALL=" << v.lcAll
                                          << " LC_MESSAGES=" << v.lcMessages << " LANG=" << v.lang;
  }
}

// The program's start reads the real environment.
TEST(UiLanguageTest, ReadsTheProcessEnvironment) {
  const LocaleVariables saved = LocaleVariablesFromEnvironment();
  const auto restore = [](const char* name, const std::string& value) {
    if (value.empty()) {
      unsetenv(name);
    } else {
      setenv(name, value.c_str(), 1);
    }
  };
  unsetenv("LANGUAGE");
  unsetenv("LC_ALL");
  setenv("LC_MESSAGES", "es_ES.UTF-8", 1);
  setenv("LANG", "de_DE.UTF-8", 1);
  const LocaleVariables read = LocaleVariablesFromEnvironment();
  const std::string chosen = SystemUiLanguage();
  restore("LANGUAGE", saved.language);
  restore("LC_ALL", saved.lcAll);
  restore("LC_MESSAGES", saved.lcMessages);
  restore("LANG", saved.lang);
  EXPECT_EQ(read.lcMessages, "es_ES.UTF-8");
  EXPECT_EQ(read.lang, "de_DE.UTF-8");
  EXPECT_EQ(read.language, "");
  EXPECT_EQ(chosen, "es");
}

}  // namespace
}  // namespace lumenfold
