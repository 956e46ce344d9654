/*
 * Turns the usage text into a roff man page. The first line gives the program name and synopsis,
 * each option line with its continuations becomes a tagged paragraph, and fixed sections on the
 * game, its files, environment and exit status follow. Lines splits the text, Entries groups it
 * into term and description, Term and Escaped render those with bold options and italic values,
 * and ManualPage joins the sections in order.
 */
#include "app/manual_page.h"

#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kUsagePrefix = "usage: ";

struct Entry {
  std::string term;         // "--screenshot N:FILE"
  std::string description;  // its lines joined by spaces
};

// Only spaces are stripped, not tabs.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A final newline adds no empty line, while blank lines inside stay as empty views, so "a\n\nb"
// gives "a", "", "b". The views point into `text`.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// An entry's line starts with its option after the indent; a continuation starts with
// more spaces.
bool StartsEntry(std::string_view line) { return Trimmed(line).starts_with("-") && line.starts_with("  -"); }

std::vector<Entry> Entries(const std::vector<std::string_view>& lines) {
  std::vector<Entry> entries;
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    if (StartsEntry(line)) {
      const std::string_view rest = Trimmed(line);
      const size_t gap = rest.find("  ");
      entries.push_back({std::string(Trimmed(rest.substr(0, gap))),
                         gap == std::string_view::npos ? std::string() : std::string(Trimmed(rest.substr(gap)))});
    } else if (!entries.empty() && !Trimmed(line).empty()) {
      std::string& description = entries.back().description;
      if (!description.empty()) description += ' ';
      description += Trimmed(line);
    }
  }
  return entries;
}

// Text as roff shows it as it is: backslashes doubled, option dashes as real minus signs
// (so that the page can be searched and copied), and no line taken for a request.
std::string Escaped(std::string_view text) {
  std::string escaped;
  bool wordStart = true;
  bool inOption = false;
  for (char c : text) {
    // A word starts at the beginning or after a space, '(', ',' or quote. A word led by a dash
    // escapes every dash in it, so "--no-sound" gets three \- while "x-y" keeps its hyphen.
    if (wordStart) inOption = c == '-';
    if (c == '\\') {
      escaped += "\\e";
    } else if (c == '-' && inOption) {
      escaped += "\\-";
    } else {
      escaped += c;
    }
    wordStart = c == ' ' || c == '(' || c == ',' || c == '\'';
  }
  // \& is a zero-width character that stops roff from reading a leading '.' or quote as a request.
  if (!escaped.empty() && (escaped.front() == '.' || escaped.front() == '\'')) escaped.insert(0, "\\&");
  return escaped;
}

// "--screenshot N:FILE" as bold option and italic value; "--help, -h" as two options.
std::string Term(std::string_view term) {
  std::string text;
  bool first = true;
  while (!term.empty()) {
    const size_t space = term.find(' ');
    std::string_view word = term.substr(0, space);
    term = space == std::string_view::npos ? std::string_view() : term.substr(space + 1);
    const bool comma = word.ends_with(',');
    // The comma goes after the font reset so it prints in roman: "--help, -h" becomes
    // \fB\-\-help\fR, \fB\-h\fR.
    if (comma) word.remove_suffix(1);
    if (!first) text += ' ';
    text += word.starts_with('-') ? "\\fB" : "\\fI";
    text += Escaped(word) + "\\fR";
    if (comma) text += ',';
    first = false;
  }
  return text;
}

// Fixed roff sections. \fB, \fI and \fR switch to bold, italic and roman, and \% keeps a word from
// being hyphenated.
constexpr const char* kDescription =
    ".SH DESCRIPTION\n"
    "A single-player, vertically scrolling 2D shooting game. Steer your ship up the play field\n"
    "through six stages, cut enemies down with the blade, chain kills for a growing score\n"
    "multiplier, soak bullets with the barrier and face a boss at the end of every stage.\n"
    ".PP\n"
    "Keys: the cursor keys move; Z fires the sub weapon and confirms in menus; X swings the\n"
    "blade and goes back in menus; C raises the barrier; Space pauses; Esc quits. Z, X, C and\n"
    "Space can be changed on the configuration page, as can the joypad buttons.\n";

constexpr const char* kFiles =
    ".SH FILES\n"
    "The game reads its data archives (Data01.dat, Data02.dat, Data03.dat) and stage maps\n"
    "from the folder given with \\fB\\-\\-data\\fR; without it, from the program's own folder\n"
    "when they lie there (a build folder), else from \\fI../share/vortane\\fR relative to\n"
    "the program's folder (an installation).\n"
    ".PP\n"
    "The save files \\fIsave_data.dat\\fR (settings), \\fIsave_data99.dat\\fR (ranking) and\n"
    "\\fI\\%vortane_options.txt\\fR (keyboard keys, window size) live in the data folder, except\n"
    "for an installed game, which keeps them in \\fI\\%$XDG_DATA_HOME/vortane\\fR\n"
    "(\\fI\\%~/.local/share/vortane\\fR when XDG_DATA_HOME is unset, empty or relative). There\n"
    "the first start copies the save files the installation ships; it never replaces one.\n";

constexpr const char* kEnvironment =
    ".SH ENVIRONMENT\n"
    ".TP\n"
    ".B XDG_DATA_HOME\n"
    "where an installed game's save folder \\fIvortane\\fR is made (an absolute path).\n"
    ".TP\n"
    ".B HOME\n"
    "the save folder is \\fI$HOME/.local/share/vortane\\fR when XDG_DATA_HOME gives none.\n";

constexpr const char* kExitStatus =
    ".SH EXIT STATUS\n"
    "0 after a normal end; 1 when a trace or replay line cannot be written; 2 for a bad\n"
    "option, for missing data archives and for an installed game with no save folder;\n"
    "255 when no window can be opened.\n";

}  // namespace

std::string ManualPage(const char* usage, const char* version) {
  const std::vector<std::string_view> lines = Lines(usage);
  std::string_view synopsis = lines.empty() ? std::string_view() : lines[0];
  if (synopsis.starts_with(kUsagePrefix)) synopsis.remove_prefix(kUsagePrefix.size());
  // For example, "vortane [--data DIR]" gives program "vortane" and arguments "[--data DIR]". An
  // empty usage, or a synopsis with no space, leaves the arguments empty.
  const size_t space = synopsis.find(' ');
  const std::string_view program = synopsis.substr(0, space);
  const std::string_view arguments = space == std::string_view::npos ? std::string_view() : synopsis.substr(space + 1);

  // The .TH fields are the title, section 6, an empty date, a footer with the version, and the
  // manual name.
  std::string page = ".TH VORTANE 6 \"\" \"VORTANE " + std::string(version) + "\" \"Games\"\n";
  page += ".SH NAME\n" + std::string(program) + " \\- vertically scrolling 2D shooting game\n";
  page += ".SH SYNOPSIS\n.B " + std::string(program) + "\n" + Escaped(arguments) + "\n";
  page += kDescription;
  page += ".SH OPTIONS\n";
  // Each option becomes a .TP paragraph: the term is the tag line and its description the indented
  // body.
  for (const Entry& entry : Entries(lines)) page += ".TP\n" + Term(entry.term) + "\n" + Escaped(entry.description) + "\n";
  page += kFiles;
  page += kEnvironment;
  page += kExitStatus;
  return page;
}
