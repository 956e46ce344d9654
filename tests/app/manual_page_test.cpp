// The manual page lists the options of --help, each with all of its meaning, in roff that
// shows the text as it is.
#include "app/manual_page.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "test_support.h"

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Roff back to plain text: font changes dropped, escaped minus signs and backslashes as
// they print.
std::string Plain(const std::string& roff) {
  std::string text;
  for (size_t k = 0; k < roff.size(); ++k) {
    if (roff[k] != '\\' || k + 1 >= roff.size()) {
      text += roff[k];
      continue;
    }
    const char next = roff[++k];
    if (next == 'f' && k + 1 < roff.size()) {
      ++k;  // \fB, \fI, \fR
    } else if (next == '-') {
      text += '-';
    } else if (next == 'e') {
      text += '\\';
    }  // \& and \% print nothing
  }
  return text;
}

struct PageEntry {
  std::string term;
  std::string description;
};

// The entries under .SH OPTIONS: a .TP, its term line, then its text up to the next request.
std::vector<PageEntry> OptionEntries(const std::string& page) {
  std::vector<PageEntry> entries;
  bool inOptions = false;
  const std::vector<std::string> lines = LinesOf(page);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].starts_with(".SH")) inOptions = lines[k] == ".SH OPTIONS";
    if (!inOptions || lines[k] != ".TP" || k + 1 >= lines.size()) continue;
    PageEntry entry{Plain(lines[k + 1]), ""};
    for (size_t d = k + 2; d < lines.size() && !lines[d].starts_with("."); ++d) entry.description += Plain(lines[d]);
    entries.push_back(entry);
  }
  return entries;
}

// The option column of --help: "--name VALUE" of each entry line.
std::vector<std::string> HelpTerms() {
  std::vector<std::string> terms;
  for (const std::string& line : LinesOf(UsageText())) {
    if (!line.starts_with("  -")) continue;
    const std::string rest = line.substr(2);
    terms.push_back(rest.substr(0, rest.find("  ")));
  }
  return terms;
}

TEST(ManualPageTest, ListsEveryOptionOfHelpWithItsWholeMeaning) {
  const std::vector<PageEntry> entries = OptionEntries(ManualPage(UsageText(), "1.2.3"));
  std::vector<std::string> terms;
  for (const PageEntry& entry : entries) terms.push_back(entry.term);
  EXPECT_EQ(terms, HelpTerms());

  // A meaning that --help spreads over several lines stays whole, in one entry.
  for (const PageEntry& entry : entries) {
    if (entry.term != "--spawn F:T:X:Y") continue;
    EXPECT_NE(entry.description.find("with --stage: at play frame F"), std::string::npos) << entry.description;
    EXPECT_NE(entry.description.find("each from -10000 to 10000 (may be repeated)"), std::string::npos)
        << entry.description;
  }
}

TEST(ManualPageTest, TextThatLooksLikeRoffIsShownAsItIs) {
  const std::string page = ManualPage(
      "usage: game [options]\n"
      "  --odd X               .SH at the start, 'quotes and a \\ backslash\n"
      "                        'on the next line too\n",
      "9.9");
  const std::vector<PageEntry> entries = OptionEntries(page);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].term, "--odd X");
  EXPECT_EQ(entries[0].description, ".SH at the start, 'quotes and a \\ backslash 'on the next line too");
  const std::set<std::string> requests = {".TH", ".SH", ".TP", ".B", ".PP"};
  for (const std::string& line : LinesOf(page)) {
    if (!line.starts_with(".") && !line.starts_with("'")) continue;
    EXPECT_TRUE(requests.contains(line.substr(0, line.find(' ')))) << line;
  }
  EXPECT_EQ(page.find("\n.SH at"), std::string::npos);
  EXPECT_NE(page.find("\"VORTANE 9.9\""), std::string::npos);
  EXPECT_NE(page.find(".SH SYNOPSIS\n.B game\n"), std::string::npos);
}

}  // namespace
