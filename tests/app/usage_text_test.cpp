// The options --help prints, the option table of README.md and the options the parser
// reads are three lists of one thing; these tests keep them in step.
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "test_support.h"

namespace {

using OptionNames = std::set<std::string>;

// Probing past the end gives false, so callers may look one character beyond a name.
bool LowerAt(std::string_view text, size_t at) {
  return at < text.size() && std::islower(static_cast<unsigned char>(text[at]));
}

// Returns 2 for a "--" prefix and 1 otherwise, so "-h" and "--help" share one code path.
size_t DashesAt(std::string_view text, size_t at) { return text.substr(at, 2) == "--" ? 2 : 1; }

// A dash after a space, a quote mark or a separator, then a small letter.
bool StartsOptionName(std::string_view text, size_t at) {
  // The start of the text counts as a boundary. A letter or digit before the dash rejects "x-y",
  // "a--b" and "1-6", and a single quote is not a boundary, so "'-'" is no option.
  if (at > 0 && std::string_view(" \t\n`,(|[").find(text[at - 1]) == std::string_view::npos) return false;
  return LowerAt(text, at + DashesAt(text, at));
}

// Digits and dashes continue a name, so "--blade-auto" is read whole.
bool InOptionName(std::string_view text, size_t at) {
  if (at >= text.size()) return false;
  return LowerAt(text, at) || std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '-';
}

// Every `--name` and one-letter `-x` that stands as a word of the text: "1-6", "-10000" and
// the inner dash of "--blade-auto" are not options.
OptionNames OptionNamesIn(std::string_view text) {
  OptionNames names;
  for (size_t at = 0; at < text.size(); ++at) {
    // "-10000" fails here because a digit, not a small letter, follows the dash.
    if (text[at] != '-' || !StartsOptionName(text, at)) continue;
    size_t end = at + DashesAt(text, at);
    while (InOptionName(text, end)) ++end;
    const std::string name(text.substr(at, end - at));
    // "-ab" is scanned to three characters and dropped because it has one dash and more than one
    // letter.
    if (name.size() == 2 || name.starts_with("--")) names.insert(name);
    // Jumping to the name's end keeps its inner dashes from being tried as new names.
    at = end;
  }
  return names;
}

// The first cell of every row of the first table under "## Command line" ("|" inside a
// cell is written "\|").
std::string ReadmeOptionColumn(const std::string& readme) {
  const size_t section = readme.find("\n## Command line\n");
  if (section == std::string::npos) return "";
  const size_t header = readme.find("\n| option", section);
  const size_t nextSection = readme.find("\n## ", section + 1);
  // A table header found only after the next "## " section belongs to another section and is
  // ignored.
  if (header == std::string::npos || header > nextSection) return "";
  std::string column;
  size_t line = readme.find('\n', header + 1);          // the |---| line
  // Rows start after the separator line, and the loop stops at the first line that does not begin
  // with "|".
  for (line = readme.find('\n', line + 1); line != std::string::npos && readme[line + 1] == '|';
       line = readme.find('\n', line + 1)) {
    size_t cellEnd = line + 2;
    while (cellEnd < readme.size() && !(readme[cellEnd] == '|' && readme[cellEnd - 1] != '\\')) ++cellEnd;
    column += readme.substr(line + 2, cellEnd - line - 2) + "\n";
  }
  return column;
}

// The option literals the parser compares against: "--name" or "-x" as a whole string.
OptionNames ParserOptionLiterals(const std::string& source) {
  OptionNames names;
  for (size_t open = source.find("\"-"); open != std::string::npos; open = source.find("\"-", open + 1)) {
    const size_t close = source.find('"', open + 1);
    if (close == std::string::npos) break;
    const std::string literal = source.substr(open + 1, close - open - 1);
    // Only a literal that is one whole option name counts, so strings such as "--spawn: '" or
    // "-10" are skipped.
    if (OptionNamesIn(literal) == OptionNames{literal}) names.insert(literal);
  }
  return names;
}

std::string Listed(const OptionNames& names) {
  std::string text;
  for (const std::string& name : names) text += " " + name;
  // Failure messages read " (none)" rather than ending blank.
  return text.empty() ? " (none)" : text;
}

OptionNames Missing(const OptionNames& from, const OptionNames& in) {
  OptionNames missing;
  for (const std::string& name : from) {
    if (!in.contains(name)) missing.insert(name);
  }
  return missing;
}

TEST(UsageTextTest, OptionNamesAreFoundOnlyWhereTheyStandAsWords) {
  const struct {
    const char* text;
    OptionNames names;
  } cases[] = {
      {"  --headless            run without a window", {"--headless"}},
      {"with it: --difficulty 1-4, --weapon A|B", {"--difficulty", "--weapon"}},
      {"--blade-auto off|half|full", {"--blade-auto"}},
      {"`-h`, `--help`, `--version`", {"-h", "--help", "--version"}},
      {"each from -10000 to 10000 (1-6) play-field", {}},
      {"the x-y plane, top-down; a--b", {}},
      {"| `--weapon A\\|B` |", {"--weapon"}},
      {"KEYS '-' or names; -ab is no option", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(OptionNamesIn(c.text), c.names);
  }
}

TEST(UsageTextTest, TheReadmeOptionTableListsExactlyTheOptionsOfHelp) {
  const OptionNames help = OptionNamesIn(UsageText());
  const OptionNames readme = OptionNamesIn(ReadmeOptionColumn(ReadFile(VORTANE_SOURCE_DIR "/README.md")));
  ASSERT_FALSE(readme.empty()) << "no option table under \"## Command line\" in README.md";
  // The check runs in both directions, so an option missing from either list names itself.
  EXPECT_EQ(Missing(help, readme), OptionNames{}) << "in --help, not in README.md's option table:"
                                                  << Listed(Missing(help, readme));
  EXPECT_EQ(Missing(readme, help), OptionNames{}) << "in README.md's option table, not in --help:"
                                                  << Listed(Missing(readme, help));
}

TEST(UsageTextTest, HelpListsEveryOptionTheParserReadsAndNoOther) {
  const OptionNames help = OptionNamesIn(UsageText());
  const OptionNames parsed = ParserOptionLiterals(ReadFile(VORTANE_SOURCE_DIR "/app/command_line.cpp"));
  // Without this guard, an empty scan of the source would make the next check pass vacuously.
  ASSERT_TRUE(parsed.contains("--headless")) << "no option literals found in app/command_line.cpp";
  EXPECT_EQ(Missing(parsed, help), OptionNames{}) << "read by the parser, not in --help:"
                                                  << Listed(Missing(parsed, help));
  for (const std::string& option : help) {
    SCOPED_TRACE(option);
    // Each option is passed alone, so it may fail for a missing value; it must only never be
    // rejected as unknown, which catches help entries the parser does not read.
    std::vector<const char*> arguments = {"vortane", option.c_str()};
    const ParsedCommandLine result = ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
    EXPECT_FALSE(result.error.starts_with("unknown option")) << result.error;
  }
}

}  // namespace
